#include "U_GUI.h"

#include "Befehle.h"
#include "Dateidialog.h"
#include "Eingabe.h"
#include "Fehlerbox.h"
#include "Hilfe.h"
#include "Memo.h"
#include "Textdatei.h"
#include "Wartezeiger.h"
#include "Zugriffstasten.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace
{

template <class T> T* Benannt(T* objekt, const char* name)
{
    objekt->setObjectName(QString::fromLatin1(name));
    return objekt;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Kryptographie"));
    // Stands in for an 8-point "MS Sans Serif"; every component takes the window's font.
    QFont schrift(QStringLiteral("DejaVu Sans"), 8);
    schrift.setStyleHint(QFont::SansSerif);
    setFont(schrift);

    BaueKomponenten();
    BaueDateiMenue();
    BaueChiffreMenues();
    BaueDateidialoge();
    RichteZugangEin();
    // Last: menus added above land before "Hilfe", and the pass covers them all.
    BaueHilfeMenue();
    Zugriffstasten::VergibAlle(MainMenu1);

    move(318, 186);
    resize(centralWidget()->minimumSize() + QSize(0, MainMenu1->sizeHint().height()));
}

void TForm1::BaueKomponenten()
{
    // Fixed places and sizes, so the components stay put when the window is resized.
    auto* flaeche = Benannt(new QWidget(this), "Flaeche");
    flaeche->setMinimumSize(511, 276);
    setCentralWidget(flaeche);

    auto beschriftung = [flaeche](const char* name, const QString& text, int links, int breite)
    {
        auto* label = Benannt(new QLabel(text, flaeche), name);
        // At least the given size, wider if this font needs it, so the text is never cut.
        label->setGeometry(links, 8, std::max(breite, label->sizeHint().width()), 13);
        return label;
    };
    Label1 = beschriftung("Label1", QStringLiteral("Klartext"), 16, 35);
    Label2 = beschriftung("Label2", QStringLiteral("Chiffretext"), 264, 47);

    M_Klar = Benannt(new TMemo(flaeche), "M_Klar");
    M_Klar->setGeometry(8, 24, 241, 217);
    M_Code = Benannt(new TMemo(flaeche), "M_Code");
    M_Code->setGeometry(256, 24, 241, 217);

    B_ClearKlartext = Benannt(new QPushButton(QStringLiteral("Clear"), flaeche), "B_ClearKlartext");
    B_ClearKlartext->setGeometry(96, 248, 75, 25);
    B_ClearCodetext = Benannt(new QPushButton(QStringLiteral("Clear"), flaeche), "B_ClearCodetext");
    B_ClearCodetext->setGeometry(344, 248, 75, 25);

    setTabOrder(M_Klar, M_Code);
    setTabOrder(M_Code, B_ClearKlartext);
    setTabOrder(B_ClearKlartext, B_ClearCodetext);
    M_Klar->setFocus();

    Verbinde(B_ClearKlartext, &TForm1::B_ClearKlartextClick);
    Verbinde(B_ClearCodetext, &TForm1::B_ClearCodetextClick);
}

void TForm1::BaueDateiMenue()
{
    MainMenu1 = Benannt(menuBar(), "MainMenu1");
    Datei1 = Benannt(MainMenu1->addMenu(QStringLiteral("Datei")), "Datei1");

    ffnen1 = Benannt(Datei1->addMenu(QStringLiteral("Öffnen")), "ffnen1");
    MI_KlartextOeffnen =
        Benannt(ffnen1->addAction(QStringLiteral("Klartext")), "MI_KlartextOeffnen");
    MI_ChiffretextOeffnen =
        Benannt(ffnen1->addAction(QStringLiteral("Chiffretext")), "MI_ChiffretextOeffnen");

    Speichern1 = Benannt(Datei1->addMenu(QStringLiteral("Speichern")), "Speichern1");
    MI_KlartextSpeichern =
        Benannt(Speichern1->addAction(QStringLiteral("Klartext")), "MI_KlartextSpeichern");
    MI_ChiffretextSpeichern =
        Benannt(Speichern1->addAction(QStringLiteral("Chiffretext")), "MI_ChiffretextSpeichern");

    N1 = Benannt(Datei1->addSeparator(), "N1");
    Beenden1 = Benannt(Datei1->addAction(QStringLiteral("Beenden")), "Beenden1");

    Verbinde(MI_KlartextOeffnen, &TForm1::MI_KlartextOeffnenClick);
    Verbinde(MI_ChiffretextOeffnen, &TForm1::MI_ChiffretextOeffnenClick);
    Verbinde(MI_KlartextSpeichern, &TForm1::MI_KlartextSpeichernClick);
    Verbinde(MI_ChiffretextSpeichern, &TForm1::MI_ChiffretextSpeichernClick);
    Verbinde(Beenden1, &TForm1::Beenden1Click);
}

void TForm1::BaueChiffreMenues()
{
    auto menue = [](QMenu* ueber, const char* name, const QString& titel)
    { return Benannt(ueber->addMenu(titel), name); };
    auto eintrag = [this](QMenu* menu, const char* name, const QString& titel, Handler handler)
    {
        QAction* aktion = Benannt(menu->addAction(titel), name);
        Verbinde(aktion, handler);
        return aktion;
    };
    const QString chiffrieren = QStringLiteral("Chiffrieren");
    const QString dechiffrieren = QStringLiteral("Dechiffrieren");

    MI_Symmetrisch = Benannt(MainMenu1->addMenu(QStringLiteral("Symmetrisch")), "MI_Symmetrisch");
    MI_Monoalphabetisch =
        menue(MI_Symmetrisch, "MI_Monoalphabetisch", QStringLiteral("Monoalphabetisch"));
    MI_Caesar = menue(MI_Monoalphabetisch, "MI_Caesar", QStringLiteral("Cäsar"));
    MI_CaesarChiffre =
        eintrag(MI_Caesar, "MI_CaesarChiffre", chiffrieren, &TForm1::CaeserChiffrieren);
    MI_CaesarDechiffre =
        eintrag(MI_Caesar, "MI_CaesarDechiffre", dechiffrieren, &TForm1::CaeserDeChiffrieren);
    MI_Schluesselwort =
        menue(MI_Monoalphabetisch, "MI_Schluesselwort", QStringLiteral("Schlüsselwort"));
    MI_SchluesselwortChiffre = eintrag(MI_Schluesselwort, "MI_SchluesselwortChiffre", chiffrieren,
                                       &TForm1::SchluesselwortChiffrieren);
    MI_Schluesselwortdechiffre = eintrag(MI_Schluesselwort, "MI_Schluesselwortdechiffre",
                                         dechiffrieren, &TForm1::SchluesselwortDeChiffrieren);

    MI_Polyalphabetisch =
        menue(MI_Symmetrisch, "MI_Polyalphabetisch", QStringLiteral("Polyalphabetisch"));
    MI_Vigenere = menue(MI_Polyalphabetisch, "MI_Vigenere", QStringLiteral("Vigenére"));
    MI_VigenereChiffre =
        eintrag(MI_Vigenere, "MI_VigenereChiffre", chiffrieren, &TForm1::VigenereChiffrieren);
    MI_VigenereDechiffre =
        eintrag(MI_Vigenere, "MI_VigenereDechiffre", dechiffrieren, &TForm1::VigenereDeChiffrieren);
    MI_Schleppnetz = menue(MI_Polyalphabetisch, "MI_Schleppnetz", QStringLiteral("Schleppnetz"));
    MI_SchleppnetzChiffre = eintrag(MI_Schleppnetz, "MI_SchleppnetzChiffre", chiffrieren,
                                    &TForm1::SchleppnetzChiffrieren);
    MI_SchleppnetzDechiffre = eintrag(MI_Schleppnetz, "MI_SchleppnetzDechiffre", dechiffrieren,
                                      &TForm1::SchleppnetzDeChiffrieren);

    MI_Asymmetrisch =
        Benannt(MainMenu1->addMenu(QStringLiteral("Asymmetrisch")), "MI_Asymmetrisch");
    MI_RSA = menue(MI_Asymmetrisch, "MI_RSA", QStringLiteral("RSA"));
    MI_RSAChiffre = eintrag(MI_RSA, "MI_RSAChiffre", chiffrieren, &TForm1::RSAChiffrieren);
    MI_RSADechiffre = eintrag(MI_RSA, "MI_RSADechiffre", dechiffrieren, &TForm1::RSADeChiffrieren);
    MI_RSASchluesselgenereierung =
        eintrag(MI_RSA, "MI_RSASchluesselgenereierung", QStringLiteral("Schlüssel generieren"),
                &TForm1::MI_RSASchluesselgenereierungClick);
}

void TForm1::BaueDateidialoge()
{
    od_klar = Benannt(new Dateidialog(this, QFileDialog::AcceptOpen), "od_klar");
    sd_klar = Benannt(new Dateidialog(this, QFileDialog::AcceptSave), "sd_klar");
    od_code = Benannt(new Dateidialog(this, QFileDialog::AcceptOpen), "od_code");
    sd_code = Benannt(new Dateidialog(this, QFileDialog::AcceptSave), "sd_code");
}

void TForm1::BaueHilfeMenue()
{
    MI_Hilfe = Benannt(MainMenu1->addMenu(QStringLiteral("Hilfe")), "MI_Hilfe");
    MI_Anleitung = Benannt(MI_Hilfe->addAction(QStringLiteral("Anleitung")), "MI_Anleitung");
    MI_Ueber = Benannt(MI_Hilfe->addAction(QStringLiteral("Über Kryptographie")), "MI_Ueber");
    Verbinde(MI_Anleitung, &TForm1::MI_AnleitungClick);
    Verbinde(MI_Ueber, &TForm1::MI_UeberClick);
}

void TForm1::RichteZugangEin()
{
    // A screen reader names a pane by its label, and tells the two "Clear" buttons apart.
    M_Klar->setAccessibleName(Label1->text());
    M_Code->setAccessibleName(Label2->text());
    Label1->setBuddy(M_Klar);
    Label2->setBuddy(M_Code);
    B_ClearKlartext->setAccessibleDescription(QStringLiteral("Klartext leeren"));
    B_ClearCodetext->setAccessibleDescription(QStringLiteral("Chiffretext leeren"));

    // F10 opens the first menu, as on other desktops; it is no command's shortcut.
    auto* menueleiste = Benannt(new QShortcut(QKeySequence(Qt::Key_F10), this), "F10");
    connect(menueleiste, &QShortcut::activated, this,
            [this]
            {
                if (!MainMenu1->actions().isEmpty())
                    MainMenu1->setActiveAction(MainMenu1->actions().constFirst());
            });
}

void TForm1::Verbinde(QAction* eintrag, Handler handler)
{
    connect(eintrag, &QAction::triggered, this,
            [this, eintrag, handler] { Sicher(this, [&] { (this->*handler)(eintrag); }); });
}

void TForm1::Verbinde(QAbstractButton* knopf, Handler handler)
{
    connect(knopf, &QAbstractButton::clicked, this,
            [this, knopf, handler] { Sicher(this, [&] { (this->*handler)(knopf); }); });
}

void TForm1::Oeffne(Dateidialog& dialog, TMemo& memo)
{
    const std::optional<QString> pfad = dialog.Waehle();
    if (!pfad)
        return;
    Lade(*pfad, memo);
}

void TForm1::Lade(const QString& pfad, TMemo& memo)
{
    const Wartezeiger warte;
    memo.SetzeText(LeseTextdatei(pfad, TMemo::Kapazitaet));
}

void TForm1::LadeKlartext(const QString& pfad)
{
    od_klar->MerkeDatei(pfad);
    Sicher(this, [&] { Lade(pfad, *M_Klar); });
}

void TForm1::Speichere(Dateidialog& dialog, const TMemo& memo)
{
    const std::optional<QString> pfad = dialog.Waehle();
    if (!pfad)
        return;
    const Wartezeiger warte;
    SchreibeTextdatei(*pfad, memo.Text());
}

void TForm1::MI_KlartextOeffnenClick(QObject*)
{
    Oeffne(*od_klar, *M_Klar);
}

void TForm1::MI_ChiffretextOeffnenClick(QObject*)
{
    Oeffne(*od_code, *M_Code);
}

void TForm1::MI_KlartextSpeichernClick(QObject*)
{
    Speichere(*sd_klar, *M_Klar);
}

void TForm1::MI_ChiffretextSpeichernClick(QObject*)
{
    Speichere(*sd_code, *M_Code);
}

void TForm1::B_ClearKlartextClick(QObject*)
{
    M_Klar->Zeilen().Leeren();
}

void TForm1::B_ClearCodetextClick(QObject*)
{
    M_Code->Zeilen().Leeren();
}

void TForm1::Beenden1Click(QObject*)
{
    close();
}

void TForm1::FuehreAus(const Chiffrierbefehl& befehl)
{
    const std::optional<QString> antwort =
        InputBox(befehl.Caption, befehl.Prompt, befehl.Vorgabe, this);
    if (!antwort)
        return;
    const bool chiffrieren = befehl.Weg == Richtung::Chiffrieren;
    const TMemo& quelle = chiffrieren ? *M_Klar : *M_Code;
    TMemo& ziel = chiffrieren ? *M_Code : *M_Klar;

    const Wartezeiger warte;
    const Zeilenpuffer zeilen = quelle.Schnappschuss();
    Zeilenpuffer ergebnis;
    befehl.Ausfuehren(zeilen, ergebnis, NachWindows1252(*antwort));
    ziel.ErsetzeZeilen(ergebnis);
}

void TForm1::CaeserChiffrieren(QObject*)
{
    FuehreAus(Befehl::CaesarChiffrieren);
}

void TForm1::CaeserDeChiffrieren(QObject*)
{
    FuehreAus(Befehl::CaesarDechiffrieren);
}

void TForm1::SchluesselwortChiffrieren(QObject*)
{
    FuehreAus(Befehl::SchluesselwortChiffrieren);
}

void TForm1::SchluesselwortDeChiffrieren(QObject*)
{
    FuehreAus(Befehl::SchluesselwortDechiffrieren);
}

void TForm1::VigenereChiffrieren(QObject*)
{
    FuehreAus(Befehl::VigenereChiffrieren);
}

void TForm1::VigenereDeChiffrieren(QObject*)
{
    FuehreAus(Befehl::VigenereDechiffrieren);
}

void TForm1::SchleppnetzChiffrieren(QObject*)
{
    FuehreAus(Befehl::SchleppnetzChiffrieren);
}

void TForm1::SchleppnetzDeChiffrieren(QObject*)
{
    FuehreAus(Befehl::SchleppnetzDechiffrieren);
}

void TForm1::RSAChiffrieren(QObject*)
{
    FuehreAus(Befehl::RSAChiffrieren);
}

void TForm1::RSADeChiffrieren(QObject*)
{
    FuehreAus(Befehl::RSADechiffrieren);
}

void TForm1::MI_RSASchluesselgenereierungClick(QObject*)
{
    using namespace Schluesselerzeugung;
    const std::optional<QString> primzahlen =
        InputBox(Caption, PrimzahlPrompt, Vorgabe::Primzahlen, this);
    if (!primzahlen)
        return;
    int32_t p = 0;
    int32_t q = 0;
    LiesZahlenpaar(NachWindows1252(*primzahlen), p, q);

    const std::optional<QString> exponent =
        InputBox(Caption, ExponentPrompt(Schranke(p, q)), Vorgabe::OeffentlicherExponent, this);
    if (!exponent)
        return;
    const int32_t e = LiesGanzzahl(NachWindows1252(*exponent));

    int32_t n = 0;
    int32_t d = 0;
    Chiffre::ErzeugeRSASchluessel(p, q, e, n, d);
    const QString meldung = Meldung(e, n, d, PruefeRSASchluessel(p, q, e, n, d));

    // The message breaks its lines with single carriage returns; the box shows them as lines.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"),
                    QString(meldung).replace(u'\r', u'\n'), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("Information"));
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

void TForm1::MI_AnleitungClick(QObject*)
{
    if (!anleitung_)
        anleitung_ = Benannt(new Anleitungsfenster(this), "Anleitung");
    anleitung_->show();
    anleitung_->raise();
    anleitung_->activateWindow();
}

void TForm1::MI_UeberClick(QObject*)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Über Kryptographie"), Hilfe::Ueber(),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("Ueber"));
    box.setTextFormat(Qt::PlainText);
    box.setIconPixmap(windowIcon().pixmap(64, 64));
    box.exec();
}
