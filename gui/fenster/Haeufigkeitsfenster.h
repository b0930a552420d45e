// Haeufigkeitsfenster: the letter frequencies of one pane beside those of German and English.
//
// The window counts the pane's displayed lines as the ciphers see them (A-Z after the
// program's uppercasing), draws the shares as bars next to the two languages' references,
// and gives the index of coincidence against German, English and random letters. It counts
// again whenever the chosen pane changes. The chart is saved as PNG or SVG and the figures
// are copied as a tab-separated table, for a spreadsheet or a worksheet.
#pragma once

#include "Analyse.h"

#include <QWidget>

class Dateidialog;
class QBarSet;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class TMemo;

class THaeufigkeitsfenster : public QWidget
{
    Q_OBJECT

public:
    // Counts `klar` or `code`, whichever the user picks; Chiffretext first. Both panes
    // outlive the window (the main window owns both).
    THaeufigkeitsfenster(TMemo* klar, TMemo* code, QWidget* parent);

    QComboBox* CB_Quelle;
    QChartView* V_Diagramm;
    QLabel* L_Buchstaben;
    QLabel* L_Koinzidenz;
    QLabel* L_Deutung;
    QPushButton* B_Speichern;
    QPushButton* B_Kopieren;
    QPushButton* B_Schliessen;
    Dateidialog* sd_diagramm;

    // Counts the chosen pane now and redraws.
    void Aktualisiere();
    const analyse::Statistik& Statistik() const { return statistik_; }

    // The figures as lines of tab-separated cells: one row per letter, then the indices.
    QString Tabelle() const;
    // Writes the chart to `pfad`, as SVG when the name ends in ".svg", else as PNG; throws
    // std::runtime_error with the file's name when it cannot be written.
    void SpeichereDiagramm(const QString& pfad) const;

    // The handlers of the buttons.
    void B_SpeichernClick(QObject* Sender);
    void B_KopierenClick(QObject* Sender);

private:
    TMemo* klar_;
    TMemo* code_;
    QChart* diagramm_;
    QBarSet* text_;
    QTimer* spaeter_;
    analyse::Statistik statistik_;

    TMemo& Quelle() const;
};
