// Knackfenster: breaks the Chiffretext pane and hands the found key to the menu's command.
//
// "Knacken" takes the pane's displayed lines once and runs the breaker of analyse/ on a
// worker thread, which reports its progress and stops when "Abbrechen" sets its flag; the
// result comes back to the window's thread through the future's watcher, and only there
// does anything touch a widget. The window lists the ranked candidates with the first line
// of their plaintext and, for Vigenère and Schleppnetz, charts the evidence per key length.
// The key of the chosen candidate can be edited; every change decrypts the beginning of
// the text again at once. "Übernehmen" runs the cipher's Dechiffrieren command with that
// key, exactly as the menu would, so the Klartext pane changes as by any command.
#pragma once

#include "Analyse.h"
#include "Zeilenpuffer.h"

#include <QFuture>
#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QButtonGroup;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
template <class T> class QFutureWatcher;
class TForm1;
class TRSATafel;

class TKnackfenster : public QWidget
{
    Q_OBJECT

public:
    // Breaks `form`'s Chiffretext pane and runs its commands; the form outlives the window.
    explicit TKnackfenster(TForm1* form);
    ~TKnackfenster() override;

    QComboBox* CB_Methode;
    QComboBox* CB_Sprache;
    QSpinBox* SE_Laenge;
    QLineEdit* E_RSASchluessel; // RSA: the public key e,n for the attacks that use it
    QPushButton* B_Knacken;
    QPushButton* B_Abbrechen;
    QProgressBar* PB_Fortschritt;
    QLabel* L_Ergebnis;
    QTableWidget* T_Kandidaten;
    QChartView* V_Laengen;
    TRSATafel* RSA_Tafel;
    QLineEdit* E_Schluessel;
    QLabel* L_Alphabet;
    QLabel* L_Bewertung;
    // Schleppnetz: per key letter with a close rival a row of its letters, one click each;
    // the characters that letter decides are marked in the preview in the row's colour.
    QWidget* W_Plaetze;
    // Key letters that decide nothing, and other keys that give the same plaintext.
    QLabel* L_Gleichwertig;
    QPlainTextEdit* M_Vorschau;
    QPushButton* B_Uebernehmen;
    QPushButton* B_Schliessen;

    void B_KnackenClick(QObject* Sender);
    void B_AbbrechenClick(QObject* Sender);
    void B_UebernehmenClick(QObject* Sender);

    // Whether the window waits for a breaker's run.
    bool Laeuft() const;
    // The last run's result; empty before the first.
    const analyse::Ergebnis& Ergebnis() const { return ergebnis_; }

    // What a run hands back to the window's thread.
    struct Antwort
    {
        analyse::Ergebnis ergebnis;
        QString fehler; // the message of a breaker that threw, else empty
    };

Q_SIGNALS:
    // After a run's result (complete, cancelled or failed) is on show.
    void Fertig();

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

private:
    TForm1* form_;
    QChart* laengen_;
    QFutureWatcher<Antwort>* beobachter_;
    QFuture<Antwort> lauf_;
    // Whether the window waits for lauf_: not after "Abbrechen", which returns at once.
    bool wartet_ = false;
    // Runs cancelled but perhaps not yet ended; the window outlives none of them.
    std::vector<QFuture<Antwort>> abgebrochene_;
    std::shared_ptr<std::atomic<bool>> abbrechen_;
    // The lines the last run broke; the preview decrypts their beginning.
    std::shared_ptr<const Zeilenpuffer> zeilen_;
    analyse::Ergebnis ergebnis_;
    // Set when the Chiffretext pane changed after the last run took its lines: the results
    // are those of another text.
    bool veraltet_ = false;

    void Zeige(const Antwort& antwort);
    void MarkiereVeraltet();
    void ZeigeLaengen();
    void WaehleKandidat(int zeile);
    void ZeigeVorschau();
    // The rows of W_Plaetze and L_Gleichwertig for the result.
    void ZeigePlaetze();
    // The marks in the preview and the pressed letters, for the key in the field.
    void MarkierePlaetze();
    // Key letter `position` of the field's key set to `buchstabe`.
    void WechsleBuchstabe(int position, char buchstabe);
    std::vector<std::pair<int, QButtonGroup*>> platzgruppen_;
    // The key in the field, when the result's method can run it.
    std::optional<QString> GueltigerSchluessel() const;
    // RSA: the public key of the field for the options; nullopt when empty, throws when it
    // is no pair of numbers.
    std::optional<analyse::RSASchluessel> RSASchluessel() const;
    // The RSA attacks without a private key show their plaintext as it is.
    bool ZeigeRSAKlartext();
    void SetzeLaufend(bool laufend);
    // The panes' least heights, in lines of the window's font.
    void Mindesthoehen();
    // The candidates' table as tall as its rows.
    void PasseKandidatenAn();
    // The splitter's shares after a result: the lesson takes what the others leave.
    void VerteileHoehen();
    bool gebaut_ = false;
};

// Test seam, used only by tests of the window.
namespace KnackfensterTest
{
using Knacker = std::function<analyse::Ergebnis(const Zeilenliste&, analyse::Methode,
                                                const analyse::Optionen&)>;
// While set, a run calls `knacker` on its worker thread instead of analyse::Knacke.
void SetzeKnacker(Knacker knacker);
} // namespace KnackfensterTest
