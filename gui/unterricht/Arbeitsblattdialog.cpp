#include "Arbeitsblattdialog.h"

#include "Blaetter.h"
#include "Dateidialog.h"
#include "Druck.h"
#include "Fehlerbox.h"
#include "Texte.h"
#include "Verfahren.h"
#include "Wartezeiger.h"
#include "Zugriffstasten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

namespace
{

template <class T> T* Benannt(T* objekt, const char* name)
{
    objekt->setObjectName(QString::fromLatin1(name));
    return objekt;
}

QByteArray LiesDatei(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            (QStringLiteral("Cannot open file ") + QFileInfo(pfad).absoluteFilePath())
                .toStdString());
    return datei.readAll();
}

// What a set depends on, to tell whether the one drawn still fits the choices.
QString Schluessel(const unterricht::Einstellungen& e)
{
    QStringList arten;
    for (const auto& art : e.arten)
        arten << unterricht::Kuerzel(art);
    return QStringList{e.namen.join(u'\n'),           arten.join(u' '),
                       QString::number(e.saat),       e.titel,
                       e.datum.toString(Qt::ISODate), e.texte.join(u'\n')}
        .join(QChar(0));
}

constexpr int kVorschaubreite = 420;

} // namespace

Arbeitsblattdialog::Arbeitsblattdialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Arbeitsblattdialog"));
    setWindowTitle(QStringLiteral("Arbeitsblätter erstellen"));

    auto* schueler = new QGroupBox(QStringLiteral("Schüler"), this);
    RB_Klasse = Benannt(new QRadioButton(QStringLiteral("Namensliste:"), schueler), "RB_Klasse");
    E_Klasse = Benannt(new QLineEdit(schueler), "E_Klasse");
    E_Klasse->setPlaceholderText(QStringLiteral("ein Name je Zeile"));
    B_Klasse = Benannt(new QPushButton(QStringLiteral("Durchsuchen …"), schueler), "B_Klasse");
    RB_Anzahl =
        Benannt(new QRadioButton(QStringLiteral("Anzahl ohne Namen:"), schueler), "RB_Anzahl");
    SB_Anzahl = Benannt(new QSpinBox(schueler), "SB_Anzahl");
    SB_Anzahl->setRange(1, 500);
    SB_Anzahl->setValue(25);
    RB_Anzahl->setChecked(true);
    auto* schuelerraster = new QGridLayout(schueler);
    schuelerraster->addWidget(RB_Klasse, 0, 0);
    schuelerraster->addWidget(E_Klasse, 0, 1);
    schuelerraster->addWidget(B_Klasse, 0, 2);
    schuelerraster->addWidget(RB_Anzahl, 1, 0);
    schuelerraster->addWidget(SB_Anzahl, 1, 1);

    auto* aufgaben = new QGroupBox(QStringLiteral("Aufgaben"), this);
    CB_Verfahren = Benannt(new QComboBox(aufgaben), "CB_Verfahren");
    for (const verfahren::Beschreibung* v : verfahren::Alle())
        CB_Verfahren->addItem(unterricht::Verfahrensname(v->kennung),
                              unterricht::Verfahrenskuerzel(v->kennung));
    CB_Art = Benannt(new QComboBox(aufgaben), "CB_Art");
    CB_Art->addItem(QStringLiteral("verschlüsseln"), QStringLiteral("verschluesseln"));
    CB_Art->addItem(QStringLiteral("entschlüsseln"), QStringLiteral("entschluesseln"));
    CB_Art->addItem(QStringLiteral("knacken"), QStringLiteral("knacken"));
    CB_Art->addItem(QStringLiteral("RSA-Schlüssel berechnen"), QStringLiteral("schluessel"));
    CK_Methode = Benannt(new QCheckBox(QStringLiteral("Verfahren nennen"), aufgaben), "CK_Methode");
    CK_Laenge =
        Benannt(new QCheckBox(QStringLiteral("Schlüssellänge nennen"), aufgaben), "CK_Laenge");
    CK_Wort = Benannt(new QCheckBox(QStringLiteral("ein Wort verraten"), aufgaben), "CK_Wort");
    B_Hinzufuegen =
        Benannt(new QPushButton(QStringLiteral("Hinzufügen"), aufgaben), "B_Hinzufuegen");
    L_Aufgaben = Benannt(new QListWidget(aufgaben), "L_Aufgaben");
    L_Aufgaben->setMinimumHeight(90);
    B_Entfernen = Benannt(new QPushButton(QStringLiteral("Entfernen"), aufgaben), "B_Entfernen");
    auto* aufgabenraster = new QGridLayout(aufgaben);
    aufgabenraster->addWidget(CB_Verfahren, 0, 0);
    aufgabenraster->addWidget(CB_Art, 0, 1);
    aufgabenraster->addWidget(B_Hinzufuegen, 0, 2);
    auto* hinweise = new QHBoxLayout;
    hinweise->addWidget(CK_Methode);
    hinweise->addWidget(CK_Laenge);
    hinweise->addWidget(CK_Wort);
    aufgabenraster->addLayout(hinweise, 1, 0, 1, 3);
    aufgabenraster->addWidget(L_Aufgaben, 2, 0, 1, 2);
    aufgabenraster->addWidget(B_Entfernen, 2, 2, Qt::AlignTop);
    auto hinweiseAn = [this]
    {
        const bool knacken = CB_Art->currentData().toString() == u"knacken";
        for (QCheckBox* k : {CK_Methode, CK_Laenge, CK_Wort})
            k->setEnabled(knacken);
    };
    connect(CB_Art, &QComboBox::currentIndexChanged, this, hinweiseAn);
    hinweiseAn();

    auto* blatt = new QGroupBox(QStringLiteral("Blätter"), this);
    E_Titel = Benannt(new QLineEdit(QStringLiteral("Geheimschriften"), blatt), "E_Titel");
    DE_Datum = Benannt(new QDateEdit(QDate::currentDate(), blatt), "DE_Datum");
    DE_Datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    SB_Saat = Benannt(new QSpinBox(blatt), "SB_Saat");
    SB_Saat->setRange(0, 999999999);
    SB_Saat->setValue(static_cast<int>(QDateTime::currentSecsSinceEpoch() % 1000000));
    E_Texte = Benannt(new QLineEdit(blatt), "E_Texte");
    E_Texte->setPlaceholderText(QStringLiteral("leer: die mitgelieferten Sätze"));
    B_Texte = Benannt(new QPushButton(QStringLiteral("Durchsuchen …"), blatt), "B_Texte");
    auto* textzeile = new QHBoxLayout;
    textzeile->addWidget(E_Texte);
    textzeile->addWidget(B_Texte);
    auto* form = new QFormLayout(blatt);
    auto zeile = [&](const QString& text, QWidget* feld, QLayout* layout = nullptr)
    {
        auto* label = new QLabel(text, blatt);
        label->setBuddy(feld);
        if (layout)
            form->addRow(label, layout);
        else
            form->addRow(label, feld);
    };
    zeile(QStringLiteral("Titel:"), E_Titel);
    zeile(QStringLiteral("Datum:"), DE_Datum);
    zeile(QStringLiteral("Saat:"), SB_Saat);
    zeile(QStringLiteral("Eigene Texte:"), E_Texte, textzeile);

    L_Vorschau = Benannt(new QLabel(this), "L_Vorschau");
    L_Vorschau->setFixedSize(kVorschaubreite, qRound(kVorschaubreite * 297.0 / 210.0));
    L_Vorschau->setFrameShape(QFrame::Box);
    L_Vorschau->setAlignment(Qt::AlignCenter);
    L_Vorschau->setText(QStringLiteral("Die Vorschau zeigt die erste Seite."));
    L_Vorschau->setAccessibleName(QStringLiteral("Vorschau der ersten Seite"));
    L_Status = Benannt(new QLabel(this), "L_Status");
    L_Status->setWordWrap(true);

    B_Vorschau = Benannt(new QPushButton(QStringLiteral("Vorschau"), this), "B_Vorschau");
    B_Speichern = Benannt(new QPushButton(QStringLiteral("Speichern …"), this), "B_Speichern");
    B_Schliessen = Benannt(new QPushButton(QStringLiteral("Schließen"), this), "B_Schliessen");
    B_Vorschau->setDefault(true);

    auto* links = new QVBoxLayout;
    links->addWidget(schueler);
    links->addWidget(aufgaben);
    links->addWidget(blatt);
    links->addWidget(L_Status);
    links->addStretch();
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(B_Vorschau);
    knoepfe->addWidget(B_Speichern);
    knoepfe->addWidget(B_Schliessen);
    links->addLayout(knoepfe);
    auto* ganz = new QHBoxLayout(this);
    ganz->addLayout(links, 1);
    ganz->addWidget(L_Vorschau, 0, Qt::AlignTop);

    sd_blaetter = Benannt(new Dateidialog(this, QFileDialog::AcceptSave), "sd_blaetter");
    sd_blaetter->setDefaultSuffix(QStringLiteral("pdf"));
    sd_blaetter->setNameFilters({QStringLiteral("PDF-Dateien (*.pdf)")});
    od_klasse = Benannt(new Dateidialog(this, QFileDialog::AcceptOpen), "od_klasse");
    od_texte = Benannt(new Dateidialog(this, QFileDialog::AcceptOpen), "od_texte");

    connect(B_Hinzufuegen, &QPushButton::clicked, this,
            [this] { Sicher(this, [&] { Hinzufuegen(); }); });
    connect(B_Entfernen, &QPushButton::clicked, this, [this] { delete L_Aufgaben->currentItem(); });
    connect(B_Klasse, &QPushButton::clicked, this,
            [this]
            {
                if (const std::optional<QString> pfad = od_klasse->Waehle())
                {
                    E_Klasse->setText(*pfad);
                    RB_Klasse->setChecked(true);
                }
            });
    connect(B_Texte, &QPushButton::clicked, this,
            [this]
            {
                if (const std::optional<QString> pfad = od_texte->Waehle())
                    E_Texte->setText(*pfad);
            });
    connect(B_Vorschau, &QPushButton::clicked, this,
            [this] { Sicher(this, [&] { Erstelle(false); }); });
    connect(B_Speichern, &QPushButton::clicked, this,
            [this] { Sicher(this, [&] { Erstelle(true); }); });
    connect(B_Schliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(&arbeit_, &QFutureWatcher<unterricht::Satz>::finished, this,
            [this] { Sicher(this, [&] { Angekommen(); }); });

    Zugriffstasten::VergibFenster(this);
}

Arbeitsblattdialog::~Arbeitsblattdialog()
{
    // The worker only reads its own copy of the settings; the set it draws is dropped.
    arbeit_.waitForFinished();
}

void Arbeitsblattdialog::Hinzufuegen()
{
    QString kuerzel =
        CB_Verfahren->currentData().toString() + u':' + CB_Art->currentData().toString();
    if (CB_Art->currentData().toString() == u"knacken")
    {
        QStringList hinweise;
        if (CK_Methode->isChecked())
            hinweise << QStringLiteral("methode");
        if (CK_Laenge->isChecked())
            hinweise << QStringLiteral("laenge");
        if (CK_Wort->isChecked())
            hinweise << QStringLiteral("wort");
        if (!hinweise.isEmpty())
            kuerzel += u':' + hinweise.join(u',');
    }
    const unterricht::Aufgabenart art = unterricht::LiesAufgabenart(kuerzel);
    auto* eintrag = new QListWidgetItem(unterricht::Titel(art) + QStringLiteral("  (") +
                                            unterricht::Kuerzel(art) + u')',
                                        L_Aufgaben);
    eintrag->setData(Qt::UserRole, unterricht::Kuerzel(art));
    L_Aufgaben->setCurrentItem(eintrag);
}

unterricht::Einstellungen Arbeitsblattdialog::Einstellungen() const
{
    unterricht::Einstellungen e;
    if (RB_Klasse->isChecked())
    {
        if (E_Klasse->text().trimmed().isEmpty())
            throw unterricht::Eingabefehler("Es fehlt die Namensliste.");
        e.namen = unterricht::LiesNamensliste(LiesDatei(E_Klasse->text().trimmed()));
        if (e.namen.isEmpty())
            throw unterricht::Eingabefehler("Die Namensliste enthält keinen Namen.");
    }
    else
        for (int i = 0; i < SB_Anzahl->value(); ++i)
            e.namen << QString();
    for (int i = 0; i < L_Aufgaben->count(); ++i)
        e.arten.push_back(
            unterricht::LiesAufgabenart(L_Aufgaben->item(i)->data(Qt::UserRole).toString()));
    if (!E_Texte->text().trimmed().isEmpty())
    {
        e.texte = unterricht::LiesTexte(LiesDatei(E_Texte->text().trimmed()));
        if (e.texte.isEmpty())
            throw unterricht::Eingabefehler("Die Datei mit den Texten enthält keinen Text.");
    }
    e.titel = E_Titel->text().trimmed().isEmpty() ? QStringLiteral("Geheimschriften")
                                                  : E_Titel->text().trimmed();
    e.datum = DE_Datum->date();
    e.saat = static_cast<uint64_t>(SB_Saat->value());
    return e;
}

bool Arbeitsblattdialog::Arbeitet() const
{
    // Until the result has been taken, not only until the worker has stopped.
    return arbeitet_;
}

void Arbeitsblattdialog::Erstelle(bool danachSpeichern)
{
    if (arbeitet_)
        return;
    const unterricht::Einstellungen e = Einstellungen();
    if (e.arten.empty())
        throw unterricht::Eingabefehler("Es fehlen die Aufgaben: wählen und »Hinzufügen«.");
    if (satz_ && Schluessel(satz_->einstellungen) == Schluessel(e))
    {
        if (danachSpeichern)
            Speichere();
        return;
    }
    satz_.reset();
    speichernDanach_ = danachSpeichern;
    for (QPushButton* k : {B_Vorschau, B_Speichern})
        k->setEnabled(false);
    L_Status->setText(QStringLiteral("Die Aufgaben werden erstellt und die zum Knacken geprüft …"));
    arbeitet_ = true;
    arbeit_.setFuture(QtConcurrent::run([e] { return unterricht::ErzeugeSatz(e); }));
}

void Arbeitsblattdialog::Angekommen()
{
    arbeitet_ = false;
    for (QPushButton* k : {B_Vorschau, B_Speichern})
        k->setEnabled(true);
    try
    {
        satz_ = arbeit_.result();
    }
    catch (...)
    {
        L_Status->setText(QStringLiteral("Es wurden keine Blätter erstellt."));
        Q_EMIT Fertig();
        throw;
    }
    L_Status->setText(QStringLiteral("%1 Blätter mit je %2 Aufgaben (Saat %3).")
                          .arg(satz_->blaetter.size())
                          .arg(satz_->einstellungen.arten.size())
                          .arg(satz_->einstellungen.saat));
    ZeigeVorschau();
    Q_EMIT Fertig();
    if (std::exchange(speichernDanach_, false))
        Speichere();
}

void Arbeitsblattdialog::ZeigeVorschau()
{
    const Wartezeiger warte;
    const QImage bild = unterricht::Vorschau(unterricht::Arbeitsblaetter(*satz_), 0,
                                             qRound(L_Vorschau->width() * devicePixelRatio()));
    QPixmap seite = QPixmap::fromImage(bild);
    seite.setDevicePixelRatio(devicePixelRatio());
    L_Vorschau->setPixmap(seite);
}

void Arbeitsblattdialog::Speichere()
{
    const std::optional<QString> pfad = sd_blaetter->Waehle();
    if (!pfad)
        return;
    QString basis = *pfad;
    if (basis.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        basis.chop(4);
    for (const char* teil : {"-blaetter", "-loesungen"})
        if (basis.endsWith(QLatin1StringView(teil)))
            basis.chop(static_cast<qsizetype>(std::strlen(teil)));
    const Wartezeiger warte;
    const QStringList dateien = unterricht::SchreibeSatz(*satz_, basis);
    QStringList namen;
    for (const QString& datei : dateien)
        namen << QFileInfo(datei).fileName();
    L_Status->setText(QStringLiteral("Gespeichert: ") + namen.join(QStringLiteral(", ")));
}
