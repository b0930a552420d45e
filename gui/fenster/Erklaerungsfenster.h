// Erklaerungsfenster: the window "Erklärung", which shows why each character of the last
// command's result is what it is.
//
// The main window hands it every command that succeeded (the row and the answer) and every
// key generation; taking them costs nothing. Only when it is shown or exports does it build an
// erklaerung::Befehlserklaerung from the source pane's displayed lines, which hold what the
// command read as long as neither pane has changed since (it watches both). It then follows
// the caret in either pane: it maps the caret's place to a place in the source lines, shows
// that place's derivation, and marks the partner character in the other pane (and for
// Schleppnetz the plain character that gave the key). Positions in a pane and lines meet
// only through the pane's public interface: its displayed lines (Schnappschuss) and its
// document's text.
#pragma once

#include "Erklaerung.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct Chiffrierbefehl;
class QLabel;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTextBrowser;
class TMemo;

class Erklaerungsfenster : public QWidget
{
    Q_OBJECT

public:
    // A window of its own, not modal, over the main window.
    Erklaerungsfenster(TMemo* klar, TMemo* code, QWidget* hauptfenster);
    ~Erklaerungsfenster() override;

    // The command that just replaced its target pane, with the answer it ran with.
    void NimmBefehl(const Chiffrierbefehl& befehl, const QString& antwort);
    // A key generation that just showed its keys.
    void NimmSchluesselerzeugung(int32_t p, int32_t q, int32_t e);

    // Shows, raises and explains the character at the caret.
    void Erklaere();
    // The next and the previous character of the source, in the pane the caret was last in.
    void Weiter();
    void Zurueck();

    // The document for the worksheet: the selected characters (or the caret's line) with
    // their derivations and tables, or the key generation. Empty when there is nothing.
    QString ExportHtml();
    // Writes ExportHtml() as PDF when the name ends in ".pdf", else as HTML (UTF-8); the
    // file is replaced only once it is complete. Throws std::runtime_error on failure.
    void Exportiere(const QString& pfad);
    // Asks for the file and exports; Cancel does nothing.
    void ExportiereMitDialog();

protected:
    void showEvent(QShowEvent* ereignis) override;
    void hideEvent(QHideEvent* ereignis) override;

private:
    struct Stand;

    void BaueOberflaeche();
    // Shares the height between the derivation and the table shown.
    void TeileHoehe();
    // The explanation of the last command, built when first needed; nullptr with the reason
    // in `grund` when there is none or the panes have changed since.
    const erklaerung::Befehlserklaerung* Aktuell(QString& grund);
    // The source place that a position of a pane shows, not checked for Erklaerbar.
    std::optional<erklaerung::Stelle> StelleAm(const erklaerung::Befehlserklaerung& e, TMemo* pane,
                                               int position) const;
    void Folge(TMemo* pane);
    void Zeige(erklaerung::Stelle stelle);
    void ZeigeSchluessel();
    void ZeigeNichts(const QString& grund);
    void Gehe(std::optional<erklaerung::Stelle> stelle);
    void Markiere(TMemo* pane, int position, int laenge, const QColor& farbe, bool neu);
    void LoescheMarken();
    TMemo* Quellpane() const;
    TMemo* Zielpane() const;
    TMemo* Klarpane() const;

    TMemo* klar_;
    TMemo* code_;
    std::unique_ptr<Stand> stand_;
    std::optional<erklaerung::Schluesselherleitung> schluessel_;
    std::optional<erklaerung::Stelle> aktuell_;
    TMemo* aktivePane_ = nullptr;
    // The character that Weiter or Zurück selected (start, end): no selection of the user's.
    std::optional<std::pair<int, int>> eigeneAuswahl_;
    bool schonGezeigt_ = false;
    bool geteiltVonHand_ = false;
    // The tableau's lit row and column (the key's shift, the plain letter).
    std::optional<std::pair<int, int>> tableauHell_;
    // The height TeileHoehe last measured for a table with so many rows.
    struct Messung
    {
        QTableWidget* tafel = nullptr;
        int zeilen = 0;
        int hoehe = 0;
    } gemessen_;

    QLabel* L_Befehl;
    QLabel* L_Stelle;
    QTextBrowser* T_Herleitung;
    QSplitter* teiler_;
    QStackedWidget* S_Tafel;
    QTableWidget* G_Alphabete;
    QTableWidget* G_Tableau;
    QTableWidget* G_Potenz;
    QTableWidget* G_Euklid;
    QPushButton* B_Zurueck;
    QPushButton* B_Weiter;
    QPushButton* B_Exportieren;
    QPushButton* B_Schliessen;
};
