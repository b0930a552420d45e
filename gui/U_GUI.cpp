#include "U_GUI.h"

#include "Dateidialog.h"
#include "Fehlerbox.h"
#include "Memo.h"
#include "Textdatei.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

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
    MI_Symmetrisch = Benannt(MainMenu1->addMenu(QStringLiteral("Symmetrisch")), "MI_Symmetrisch");
    MI_Asymmetrisch =
        Benannt(MainMenu1->addMenu(QStringLiteral("Asymmetrisch")), "MI_Asymmetrisch");
}

void TForm1::BaueDateidialoge()
{
    od_klar = Benannt(new Dateidialog(this, QFileDialog::AcceptOpen), "od_klar");
    sd_klar = Benannt(new Dateidialog(this, QFileDialog::AcceptSave), "sd_klar");
    od_code = Benannt(new Dateidialog(this, QFileDialog::AcceptOpen), "od_code");
    sd_code = Benannt(new Dateidialog(this, QFileDialog::AcceptSave), "sd_code");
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
    memo.SetzeText(LeseTextdatei(*pfad, TMemo::Kapazitaet));
}

void TForm1::Speichere(Dateidialog& dialog, const TMemo& memo)
{
    const std::optional<QString> pfad = dialog.Waehle();
    if (!pfad)
        return;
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
