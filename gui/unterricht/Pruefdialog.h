// Pruefdialog: "Unterricht" › "Lösung prüfen …": a pupil types a sheet's check code and a
// solution and learns whether they match, never the solution itself.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Pruefdialog : public QDialog
{
    Q_OBJECT

public:
    explicit Pruefdialog(QWidget* parent);

    QLineEdit* E_Code;
    QPlainTextEdit* M_Loesung;
    QLabel* L_Ergebnis;
    QPushButton* B_Pruefen;
    QPushButton* B_Schliessen;

    // Checks the fields and shows the answer.
    void Pruefe();
};
