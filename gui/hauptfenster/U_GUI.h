// U_GUI: the main window of Kryptographie.
//
// Two panes side by side, M_Klar for plain text and M_Code for cipher text, each headed by a
// label and with a "Clear" button below, a menu bar and four file dialogs. Every menu item
// and button calls one handler through the error boundary (Sicher), so a failure ends in
// the error box and the window goes on. Every component's objectName is its member name,
// so tests find them with findChild<QAction*>("MI_KlartextOeffnen") and the like; a menu
// that opens a submenu is a QMenu of that name. The cipher menus are built from the command
// table (Befehle.h), and every cipher command, from a menu or from elsewhere, runs through
// FuehreAus. Once every menu is built, one pass gives all of them access keys; the menu
// "Hilfe" is built last and stays the last on the bar.
#pragma once

#include "Befehle.h"

#include <QMainWindow>

class Anleitungsfenster;
class Dateidialog;
class THaeufigkeitsfenster;
class TKnackfenster;
class Erklaerungsfenster;
class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class TMemo;
class Unterrichtsmenue;

class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The components, owned by the window for its whole life.
    QLabel* Label1;
    QLabel* Label2;
    TMemo* M_Klar;
    TMemo* M_Code;
    QPushButton* B_ClearKlartext;
    QPushButton* B_ClearCodetext;

    QMenuBar* MainMenu1;
    QMenu* Datei1;
    QMenu* ffnen1;
    QAction* MI_KlartextOeffnen;
    QAction* MI_ChiffretextOeffnen;
    QMenu* Speichern1;
    QAction* MI_KlartextSpeichern;
    QAction* MI_ChiffretextSpeichern;
    QAction* N1;
    QAction* Beenden1;
    QMenu* MI_Symmetrisch;
    QMenu* MI_Monoalphabetisch;
    QMenu* MI_Caesar;
    QAction* MI_CaesarChiffre;
    QAction* MI_CaesarDechiffre;
    QMenu* MI_Schluesselwort;
    QAction* MI_SchluesselwortChiffre;
    QAction* MI_Schluesselwortdechiffre;
    QMenu* MI_Polyalphabetisch;
    QMenu* MI_Vigenere;
    QAction* MI_VigenereChiffre;
    QAction* MI_VigenereDechiffre;
    QMenu* MI_Schleppnetz;
    QAction* MI_SchleppnetzChiffre;
    QAction* MI_SchleppnetzDechiffre;
    QMenu* MI_Asymmetrisch;
    QMenu* MI_RSA;
    QAction* MI_RSAChiffre;
    QAction* MI_RSADechiffre;
    QAction* MI_RSASchluesselgenereierung;
    QMenu* MI_Analyse;
    QAction* MI_Haeufigkeitsanalyse;
    QAction* MI_Knacken;
    QMenu* MI_Erklaerung;
    QAction* MI_Erklaeren;
    QAction* MI_ErklaerungExportieren;

    // The window "Erklärung", not modal; hidden until "Erklären" opens it.
    Erklaerungsfenster* Erklaerung;
    // The menu "Unterricht": worksheets, checking a solution, printing.
    Unterrichtsmenue* Unterricht;
    QMenu* MI_Hilfe;
    QAction* MI_Anleitung;
    QAction* MI_Ueber;

    Dateidialog* od_klar;
    Dateidialog* sd_klar;
    Dateidialog* od_code;
    Dateidialog* sd_code;

    // Handlers; each takes the component that fired and ignores it.
    void MI_KlartextOeffnenClick(QObject* Sender);
    void MI_ChiffretextOeffnenClick(QObject* Sender);
    void MI_KlartextSpeichernClick(QObject* Sender);
    void MI_ChiffretextSpeichernClick(QObject* Sender);
    void B_ClearKlartextClick(QObject* Sender);
    void B_ClearCodetextClick(QObject* Sender);
    void Beenden1Click(QObject* Sender);

    // The cipher commands: ask for the parameter, then rewrite the other pane.
    void CaeserChiffrieren(QObject* Sender);
    void CaeserDeChiffrieren(QObject* Sender);
    void SchluesselwortChiffrieren(QObject* Sender);
    void SchluesselwortDeChiffrieren(QObject* Sender);
    void VigenereChiffrieren(QObject* Sender);
    void VigenereDeChiffrieren(QObject* Sender);
    void SchleppnetzChiffrieren(QObject* Sender);
    void SchleppnetzDeChiffrieren(QObject* Sender);
    void RSAChiffrieren(QObject* Sender);
    void RSADeChiffrieren(QObject* Sender);
    // Derives an RSA key pair from two primes and a public exponent and shows it.
    void MI_RSASchluesselgenereierungClick(QObject* Sender);
    // Open (or bring up again) the analysis windows, objectNames "Haeufigkeitsfenster" and
    // "Knackfenster"; each is made once and lives as long as the window.
    void MI_HaeufigkeitsanalyseClick(QObject* Sender);
    void MI_KnackenClick(QObject* Sender);
    // Opens the window "Erklärung" at the caret's character; exports its explanation.
    void MI_ErklaerenClick(QObject* Sender);
    void MI_ErklaerungExportierenClick(QObject* Sender);

    // "Hilfe": the manual in a window of its own, and the "Über" box.
    void MI_AnleitungClick(QObject* Sender);
    void MI_UeberClick(QObject* Sender);

    // Loads a file given on the command line into M_Klar, as "Öffnen" > "Klartext" would
    // after choosing it, failure box included.
    void LadeKlartext(const QString& pfad);

    // Runs a command with the given answer, as if it had been typed into its prompt, which
    // is not shown: the source pane goes through the engine into a buffer, and only when the
    // engine succeeded does the buffer replace the target pane and BefehlAusgefuehrt follow.
    // A failure throws (a ChiffreFehler for bad answers) with both panes unchanged; callers
    // outside the menus run it inside Sicher, like any handler.
    void FuehreAus(const Chiffrierbefehl& befehl, const QString& antwort);

Q_SIGNALS:
    // After a command has replaced its target pane, with the row and the answer it ran with.
    void BefehlAusgefuehrt(const Chiffrierbefehl& befehl, const QString& antwort);
    // After the key generation has shown its keys, with the numbers it derived them from.
    void SchluesselErzeugt(int32_t p, int32_t q, int32_t e);

private:
    using Handler = void (TForm1::*)(QObject*);

    // Binds a menu item or button to a handler, run inside the error boundary.
    void Verbinde(QAction* eintrag, Handler handler);
    void Verbinde(QAbstractButton* knopf, Handler handler);

    void BaueKomponenten();
    void BaueDateiMenue();
    void BaueChiffreMenues();
    void BaueAnalyseMenue();
    void BaueErklaerungsMenue();
    void BaueDateidialoge();
    void BaueHilfeMenue();
    // Names for screen readers and the key that reaches the menu bar.
    void RichteZugangEin();

    Anleitungsfenster* anleitung_ = nullptr;

    // Asks with the row's prompt, then runs the answer; Cancel changes nothing.
    void FuehreAus(const Chiffrierbefehl& befehl);

    THaeufigkeitsfenster* haeufigkeitsfenster_ = nullptr;
    TKnackfenster* knackfenster_ = nullptr;

    static void Oeffne(Dateidialog& dialog, TMemo& memo);
    static void Lade(const QString& pfad, TMemo& memo);
    static void Speichere(Dateidialog& dialog, const TMemo& memo);
};
