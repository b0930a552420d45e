// RSATafel: the Knacken window's lesson for an RSA attack.
//
// The dictionary attack lists the table it built, each character of the text with its code
// and its number under (e, n); factoring shows n = p·q, φ, the extended-Euclid table of the
// program's own key derivation and a chart of the factoring time measured on this machine
// for moduli of 16 to 62 bits, with the line carried on to real key sizes as an estimate;
// the attack without a key charts the numbers' frequencies beside the language's letter
// frequencies and lists which character each number was solved to. Drawn anew from each
// result; hidden for the letter ciphers.
#pragma once

#include "Analyse.h"

#include <QWidget>

class QChart;
class QChartView;
class QLabel;
class QTableWidget;

class TRSATafel : public QWidget
{
    Q_OBJECT

public:
    explicit TRSATafel(QWidget* eltern);

    QLabel* L_RSABefund;
    QTableWidget* T_RSATabelle;
    QChartView* V_RSADiagramm;

    // Shows the result's lesson; false (and hidden) when the result is no RSA attack's.
    bool Zeige(const analyse::Ergebnis& ergebnis);

protected:
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    QChart* diagramm_;
    // The explanation's full wrapped height at the lesson's width, which the splitter and the
    // scroll area then make room for; and the table as wide as its columns' texts.
    void PasseHoeheAn();
    void PasseBreiteAn();
    void ZeigeWoerterbuch(const analyse::Ergebnis& ergebnis);
    void ZeigeFaktoren(const analyse::Ergebnis& ergebnis);
    void ZeigeOhneSchluessel(const analyse::Ergebnis& ergebnis);
    void Tabelle(const QStringList& spalten, const std::vector<QStringList>& zeilen);
    void LeereDiagramm();
};
