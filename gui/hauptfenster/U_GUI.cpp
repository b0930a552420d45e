#include "U_GUI.h"
#include "Dialogplatz.h"

#include "Befehle.h"
#include "Dateidialog.h"
#include "Eingabe.h"
#include "Ergebnisgroesse.h"
#include "Erklaerungsfenster.h"
#include "Fehlerbox.h"
#include "Haeufigkeitsfenster.h"
#include "Hilfe.h"
#include "Knackfenster.h"
#include "Memo.h"
#include "Textdatei.h"
#include "Unterrichtsmenue.h"
#include "Vergroesserung.h"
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
#include <string_view>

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
    Dialogplatz::RichteEin();
    // After the placement, so that a window has its size for the step before it is placed.
    Vergroesserung::RichteEin();
    Zugriffstasten::MeldeFensterAn();
    // Stands in for an 8-point "MS Sans Serif"; every component takes the window's font.
    QFont schrift(QStringLiteral("DejaVu Sans"), 8);
    schrift.setStyleHint(QFont::SansSerif);
    Vergroesserung::SetzeSchrift(this, schrift);

    BaueKomponenten();
    BaueDateiMenue();
    BaueChiffreMenues();
    BaueAnalyseMenue();
    BaueErklaerungsMenue();
    BaueDateidialoge();
    RichteZugangEin();
    Unterricht = new Unterrichtsmenue(*this);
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
    Vergroesserung::FesteFlaeche(flaeche);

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
    // Every submenu after the one it opens from; nullptr hangs it on the menu bar.
    struct Menue
    {
        QMenu* TForm1::*glied;
        const char* name;
        QMenu* TForm1::*ueber;
        QString titel;
    };
    const Menue gliederung[] = {
        {&TForm1::MI_Symmetrisch, "MI_Symmetrisch", nullptr, QStringLiteral("Symmetrisch")},
        {&TForm1::MI_Monoalphabetisch, "MI_Monoalphabetisch", &TForm1::MI_Symmetrisch,
         QStringLiteral("Monoalphabetisch")},
        {&TForm1::MI_Polyalphabetisch, "MI_Polyalphabetisch", &TForm1::MI_Symmetrisch,
         QStringLiteral("Polyalphabetisch")},
        {&TForm1::MI_Asymmetrisch, "MI_Asymmetrisch", nullptr, QStringLiteral("Asymmetrisch")},
    };
    for (const Menue& menue : gliederung)
    {
        QMenu* neu = menue.ueber ? (this->*menue.ueber)->addMenu(menue.titel)
                                 : MainMenu1->addMenu(menue.titel);
        this->*menue.glied = Benannt(neu, menue.name);
    }
    auto menue = [this](const char* name)
    { return MainMenu1->findChild<QMenu*>(QLatin1StringView(name)); };
    // Each cipher's submenu where its texts place it, in the order of the engine's list.
    for (const Chiffretexte& texte : Befehl::Texte())
    {
        QMenu* ober = menue(texte.Obermenue);
        Q_ASSERT(ober);
        Benannt(ober->addMenu(texte.Menuetitel), texte.Untermenue);
    }
    MI_Caesar = menue("MI_Caesar");
    MI_Schluesselwort = menue("MI_Schluesselwort");
    MI_Vigenere = menue("MI_Vigenere");
    MI_Schleppnetz = menue("MI_Schleppnetz");
    MI_RSA = menue("MI_RSA");

    // The commands the window names have their handler; a command without one runs its row.
    struct Benannter
    {
        const char* objektname;
        Handler handler;
    };
    const Benannter handler[] = {
        {"MI_CaesarChiffre", &TForm1::CaeserChiffrieren},
        {"MI_CaesarDechiffre", &TForm1::CaeserDeChiffrieren},
        {"MI_SchluesselwortChiffre", &TForm1::SchluesselwortChiffrieren},
        {"MI_Schluesselwortdechiffre", &TForm1::SchluesselwortDeChiffrieren},
        {"MI_VigenereChiffre", &TForm1::VigenereChiffrieren},
        {"MI_VigenereDechiffre", &TForm1::VigenereDeChiffrieren},
        {"MI_SchleppnetzChiffre", &TForm1::SchleppnetzChiffrieren},
        {"MI_SchleppnetzDechiffre", &TForm1::SchleppnetzDeChiffrieren},
        {"MI_RSAChiffre", &TForm1::RSAChiffrieren},
        {"MI_RSADechiffre", &TForm1::RSADeChiffrieren},
    };
    for (const Chiffrierbefehl& befehl : Befehl::Alle())
    {
        QMenu* untermenue = menue(befehl.Untermenue);
        Q_ASSERT(untermenue);
        const QString text = befehl.Weg == Richtung::Chiffrieren ? QStringLiteral("Chiffrieren")
                                                                 : QStringLiteral("Dechiffrieren");
        QAction* aktion = Benannt(untermenue->addAction(text), befehl.Objektname);
        const auto eigener =
            std::find_if(std::begin(handler), std::end(handler),
                         [&](const Benannter& b)
                         { return std::string_view(b.objektname) == befehl.Objektname; });
        if (eigener != std::end(handler))
            Verbinde(aktion, eigener->handler);
        else
            connect(aktion, &QAction::triggered, this,
                    [this, &befehl] { Sicher(this, [&] { FuehreAus(befehl); }); });
    }
    auto aktion = [this](const char* name)
    { return MainMenu1->findChild<QAction*>(QLatin1StringView(name)); };
    MI_CaesarChiffre = aktion("MI_CaesarChiffre");
    MI_CaesarDechiffre = aktion("MI_CaesarDechiffre");
    MI_SchluesselwortChiffre = aktion("MI_SchluesselwortChiffre");
    MI_Schluesselwortdechiffre = aktion("MI_Schluesselwortdechiffre");
    MI_VigenereChiffre = aktion("MI_VigenereChiffre");
    MI_VigenereDechiffre = aktion("MI_VigenereDechiffre");
    MI_SchleppnetzChiffre = aktion("MI_SchleppnetzChiffre");
    MI_SchleppnetzDechiffre = aktion("MI_SchleppnetzDechiffre");
    MI_RSAChiffre = aktion("MI_RSAChiffre");
    MI_RSADechiffre = aktion("MI_RSADechiffre");

    MI_RSASchluesselgenereierung = Benannt(
        MI_RSA->addAction(QStringLiteral("Schlüssel generieren")), "MI_RSASchluesselgenereierung");
    Verbinde(MI_RSASchluesselgenereierung, &TForm1::MI_RSASchluesselgenereierungClick);
}

void TForm1::BaueAnalyseMenue()
{
    MI_Analyse = Benannt(MainMenu1->addMenu(QStringLiteral("Analyse")), "MI_Analyse");
    MI_Haeufigkeitsanalyse = Benannt(MI_Analyse->addAction(QStringLiteral("Häufigkeitsanalyse")),
                                     "MI_Haeufigkeitsanalyse");
    MI_Knacken = Benannt(MI_Analyse->addAction(QStringLiteral("Knacken")), "MI_Knacken");
    Verbinde(MI_Haeufigkeitsanalyse, &TForm1::MI_HaeufigkeitsanalyseClick);
    Verbinde(MI_Knacken, &TForm1::MI_KnackenClick);
}

void TForm1::BaueErklaerungsMenue()
{
    MI_Erklaerung = Benannt(MainMenu1->addMenu(QStringLiteral("Erklärung")), "MI_Erklaerung");
    MI_Erklaeren = Benannt(MI_Erklaerung->addAction(QStringLiteral("Erklären")), "MI_Erklaeren");
    MI_ErklaerungExportieren = Benannt(MI_Erklaerung->addAction(QStringLiteral("Exportieren …")),
                                       "MI_ErklaerungExportieren");
    Verbinde(MI_Erklaeren, &TForm1::MI_ErklaerenClick);
    Verbinde(MI_ErklaerungExportieren, &TForm1::MI_ErklaerungExportierenClick);

    Erklaerung = Benannt(new Erklaerungsfenster(M_Klar, M_Code, this), "Erklaerung");
    connect(this, &TForm1::BefehlAusgefuehrt, Erklaerung, &Erklaerungsfenster::NimmBefehl);
    connect(this, &TForm1::SchluesselErzeugt, Erklaerung,
            &Erklaerungsfenster::NimmSchluesselerzeugung);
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
    memo.SetzeDarstellbarenText(LeseTextdatei(pfad, TMemo::Kapazitaet));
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
    if (antwort)
        FuehreAus(befehl, *antwort);
}

void TForm1::FuehreAus(const Chiffrierbefehl& befehl, const QString& antwort)
{
    const bool chiffrieren = befehl.Weg == Richtung::Chiffrieren;
    const TMemo& quelle = chiffrieren ? *M_Klar : *M_Code;
    TMemo& ziel = chiffrieren ? *M_Code : *M_Klar;
    {
        const Wartezeiger warte;
        const Zeilenpuffer zeilen = quelle.Schnappschuss();
        const std::string parameter = NachWindows1252(antwort);
        PruefeErgebnisgroesse(befehl, zeilen, parameter, TMemo::Kapazitaet);
        Zeilenpuffer ergebnis;
        befehl.Ausfuehren(zeilen, ergebnis, parameter);
        ziel.ErsetzeZeilen(ergebnis);
    }
    Q_EMIT BefehlAusgefuehrt(befehl, antwort);
}

// The ten handlers the menu items call; each hands its row to the command runner.

void TForm1::CaeserChiffrieren(QObject*)
{
    FuehreAus(Befehl::Finde(Chiffrierart::Caesar, Richtung::Chiffrieren));
}

void TForm1::CaeserDeChiffrieren(QObject*)
{
    FuehreAus(Befehl::Finde(Chiffrierart::Caesar, Richtung::Dechiffrieren));
}

void TForm1::SchluesselwortChiffrieren(QObject*)
{
    FuehreAus(Befehl::Finde(Chiffrierart::Schluesselwort, Richtung::Chiffrieren));
}

void TForm1::SchluesselwortDeChiffrieren(QObject*)
{
    FuehreAus(Befehl::Finde(Chiffrierart::Schluesselwort, Richtung::Dechiffrieren));
}

void TForm1::VigenereChiffrieren(QObject*)
{
    FuehreAus(Befehl::Finde(Chiffrierart::Vigenere, Richtung::Chiffrieren));
}

void TForm1::VigenereDeChiffrieren(QObject*)
{
    FuehreAus(Befehl::Finde(Chiffrierart::Vigenere, Richtung::Dechiffrieren));
}

void TForm1::SchleppnetzChiffrieren(QObject*)
{
    FuehreAus(Befehl::Finde(Chiffrierart::Schleppnetz, Richtung::Chiffrieren));
}

void TForm1::SchleppnetzDeChiffrieren(QObject*)
{
    FuehreAus(Befehl::Finde(Chiffrierart::Schleppnetz, Richtung::Dechiffrieren));
}

void TForm1::RSAChiffrieren(QObject*)
{
    FuehreAus(Befehl::Finde(Chiffrierart::RSA, Richtung::Chiffrieren));
}

void TForm1::RSADeChiffrieren(QObject*)
{
    FuehreAus(Befehl::Finde(Chiffrierart::RSA, Richtung::Dechiffrieren));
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

    const std::optional<QString> exponent = InputBox(
        Caption, ExponentPrompt(Chiffre::Schranke(p, q)), Vorgabe::OeffentlicherExponent, this);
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
    Q_EMIT SchluesselErzeugt(p, q, e);
}

void TForm1::MI_ErklaerenClick(QObject*)
{
    Erklaerung->Erklaere();
}

void TForm1::MI_ErklaerungExportierenClick(QObject*)
{
    Erklaerung->ExportiereMitDialog();
}

namespace
{
void Hervor(QWidget& fenster)
{
    fenster.show();
    fenster.raise();
    fenster.activateWindow();
}
} // namespace

void TForm1::MI_HaeufigkeitsanalyseClick(QObject*)
{
    if (!haeufigkeitsfenster_)
        haeufigkeitsfenster_ = new THaeufigkeitsfenster(M_Klar, M_Code, this);
    else
        haeufigkeitsfenster_->Aktualisiere();
    Hervor(*haeufigkeitsfenster_);
}

void TForm1::MI_KnackenClick(QObject*)
{
    if (!knackfenster_)
        knackfenster_ = new TKnackfenster(this);
    Hervor(*knackfenster_);
}

void TForm1::MI_AnleitungClick(QObject*)
{
    if (!anleitung_)
        anleitung_ = Benannt(new Anleitungsfenster(this), "Anleitung");
    Hervor(*anleitung_);
}

void TForm1::MI_UeberClick(QObject*)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Über Kryptographie"), Hilfe::Ueber(),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("Ueber"));
    box.setTextFormat(Qt::PlainText);
    box.setIconPixmap(windowIcon().pixmap(64, 64));
    if (auto* symbol = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        symbol->setAccessibleName(QStringLiteral("Symbol von Kryptographie"));
    box.exec();
}
