#include "Knackfenster.h"

#include "Befehle.h"
#include "Diagrammstil.h"
#include "Eingabe.h"
#include "Fehlerbox.h"
#include "Knackerliste.h"
#include "Laengendiagramm.h"
#include "Memo.h"
#include "RSATafel.h"
#include "Textdatei.h"
#include "U_GUI.h"
#include "Zugriffstasten.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtConcurrentRun>

#include <algorithm>

namespace
{

using analyse::Methode;

const QLocale Deutsch(QLocale::German, QLocale::Germany);

// The lines the preview decrypts: enough to read, few enough for every key stroke. The key
// runs on from line to line, so the beginning decrypts the same alone as in the whole text.
constexpr int32_t Vorschauzeilen = 200;
constexpr int Fortschrittsschritte = 1000;

KnackfensterTest::Knacker& Ersatzknacker()
{
    static KnackfensterTest::Knacker knacker;
    return knacker;
}

QString Text(std::string_view bytes)
{
    return AusWindows1252(bytes);
}

QString Name(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString Sprachname(analyse::Sprache sprache)
{
    return sprache == analyse::Sprache::Deutsch ? QStringLiteral("Deutsch")
                                                : QStringLiteral("Englisch");
}

// The cipher of the engine's list whose Dechiffrieren takes a method's key.
std::optional<Chiffrierart> Art(Methode methode)
{
    // Any alphabet's key is a keyword (up to all 26 letters), factoring's the private key d,n.
    std::string_view kuerzel = analyse::Methodenkuerzel(methode);
    if (methode == Methode::Substitution)
        kuerzel = analyse::Methodenkuerzel(Methode::Schluesselwort);
    else if (methode == Methode::RSAFaktoren)
        kuerzel = analyse::Methodenkuerzel(Methode::RSA);
    const verfahren::Beschreibung* v = verfahren::FindeKurzname(kuerzel);
    if (v == nullptr || (!v->buchstabenchiffre && methode != Methode::RSAFaktoren))
        return std::nullopt;
    return v->kennung;
}

// The method whose key the answer's key field holds: keyless RSA that found the key from the
// numbers gives the private key, as factoring does.
Methode Schluesselmethode(const analyse::Ergebnis& e)
{
    if (e.methode == Methode::RSA && e.rsa && e.rsa->gefunden && e.rsa->d != 0)
        return Methode::RSAFaktoren;
    return e.methode;
}

// The most labels a vertical axis of the chart has, each of which needs a line's height
// between its neighbours; five before anything is drawn.
int Teilstriche(const QChart& diagramm)
{
    int teilstriche = 5;
    for (QAbstractAxis* achse : diagramm.axes(Qt::Vertical))
        if (const auto* werte = qobject_cast<const QValueAxis*>(achse))
            teilstriche = std::max(teilstriche, werte->tickCount());
    return teilstriche;
}

// The panes as tall as they must be is all the splitter asks of the window: the scroll
// area around it takes a layout's preferred heights as the least it may show, and the
// tables' and charts' preferred heights would make a window of any size scroll.
class Teiler : public QSplitter
{
public:
    using QSplitter::QSplitter;
    QSize sizeHint() const override { return minimumSizeHint(); }
};

} // namespace

void KnackfensterTest::SetzeKnacker(Knacker knacker)
{
    Ersatzknacker() = std::move(knacker);
}

TKnackfenster::TKnackfenster(TForm1* form)
    : QWidget(form, Qt::Window), form_(form), beobachter_(new QFutureWatcher<Antwort>(this)),
      abbrechen_(std::make_shared<std::atomic<bool>>(false))
{
    setObjectName(QStringLiteral("Knackfenster"));
    setWindowTitle(QStringLiteral("Knacken"));

    auto benannt = [](auto* objekt, const char* name)
    {
        objekt->setObjectName(QLatin1StringView(name));
        return objekt;
    };

    CB_Methode = benannt(new QComboBox(this), "CB_Methode");
    CB_Methode->setAccessibleName(QStringLiteral("Verfahren"));
    CB_Methode->addItem(QStringLiteral("Automatisch erkennen"), int(Methode::Unbekannt));
    for (const analyse::Knacker* knacker : analyse::Knackerliste())
        CB_Methode->addItem(Name(knacker->Name()), int(knacker->Art()));
    CB_Sprache = benannt(new QComboBox(this), "CB_Sprache");
    CB_Sprache->setAccessibleName(QStringLiteral("Sprache"));
    CB_Sprache->addItem(QStringLiteral("Automatisch"), -1);
    CB_Sprache->addItem(QStringLiteral("Deutsch"), int(analyse::Sprache::Deutsch));
    CB_Sprache->addItem(QStringLiteral("Englisch"), int(analyse::Sprache::Englisch));
    SE_Laenge = benannt(new QSpinBox(this), "SE_Laenge");
    SE_Laenge->setRange(1, 40);
    SE_Laenge->setValue(analyse::Optionen{}.maxLaenge);
    SE_Laenge->setToolTip(QStringLiteral(
        "Vigenère und Schleppnetz: die längsten Schlüsselwörter, die versucht werden"));

    E_RSASchluessel = benannt(new QLineEdit(this), "E_RSASchluessel");
    E_RSASchluessel->setMaxLength(TEingabeBox::MaxLaenge);
    E_RSASchluessel->setPlaceholderText(QStringLiteral("leer: ohne Schlüssel"));
    E_RSASchluessel->setToolTip(QStringLiteral(
        "RSA: der öffentliche Schlüssel e,n, für das Wörterbuch und das Faktorisieren"));

    B_Knacken = benannt(new QPushButton(QStringLiteral("Knacken"), this), "B_Knacken");
    B_Abbrechen = benannt(new QPushButton(QStringLiteral("Abbrechen"), this), "B_Abbrechen");
    PB_Fortschritt = benannt(new QProgressBar(this), "PB_Fortschritt");
    PB_Fortschritt->setAccessibleName(QStringLiteral("Fortschritt"));
    PB_Fortschritt->setRange(0, Fortschrittsschritte);
    PB_Fortschritt->setValue(0);
    L_Ergebnis = benannt(new QLabel(this), "L_Ergebnis");
    L_Ergebnis->setTextFormat(Qt::PlainText);
    L_Ergebnis->setWordWrap(true);
    L_Ergebnis->setText(QStringLiteral("Knacken bricht den Text des Felds Chiffretext."));

    T_Kandidaten = benannt(new QTableWidget(0, 4, this), "T_Kandidaten");
    T_Kandidaten->setAccessibleName(QStringLiteral("Kandidaten"));
    T_Kandidaten->setHorizontalHeaderLabels({QStringLiteral("Schlüssel"),
                                             QStringLiteral("Bewertung"), QStringLiteral("Sprache"),
                                             QStringLiteral("Erste Zeile des Klartexts")});
    T_Kandidaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    T_Kandidaten->setSelectionMode(QAbstractItemView::SingleSelection);
    T_Kandidaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    T_Kandidaten->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The plaintext's first line takes the width left and is cut there: the preview below
    // shows it whole, and the table needs no scroll bar under its rows.
    T_Kandidaten->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    T_Kandidaten->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The ranking weighs a longer key against its better fit; the preview's figure does not.
    T_Kandidaten->horizontalHeaderItem(1)->setToolTip(
        QStringLiteral("Logarithmische Wahrscheinlichkeit je Zeichen im Sprachmodell, abzüglich "
                       "eines Preises für jeden Schlüsselbuchstaben; höher ist besser"));

    laengen_ = new QChart;
    Diagrammstil::Richte(*laengen_);
    V_Laengen = benannt(new QChartView(laengen_, this), "V_Laengen");
    V_Laengen->setAccessibleName(QStringLiteral("Diagramm der Schlüssellängen"));
    V_Laengen->setRenderHint(QPainter::Antialiasing);
    V_Laengen->hide();
    RSA_Tafel = benannt(new TRSATafel(this), "RSA_Tafel");

    E_Schluessel = benannt(new QLineEdit(this), "E_Schluessel");
    E_Schluessel->setMaxLength(TEingabeBox::MaxLaenge);
    L_Alphabet = benannt(new QLabel(this), "L_Alphabet");
    L_Alphabet->setTextFormat(Qt::PlainText);
    L_Alphabet->setTextInteractionFlags(Qt::TextSelectableByMouse);
    L_Bewertung = benannt(new QLabel(this), "L_Bewertung");
    L_Bewertung->setTextFormat(Qt::PlainText);
    W_Plaetze = benannt(new QWidget(this), "W_Plaetze");
    W_Plaetze->setAccessibleName(QStringLiteral("Unentschiedene Schlüsselbuchstaben"));
    auto* plaetze = new QGridLayout(W_Plaetze);
    plaetze->setContentsMargins(0, 0, 0, 0);
    L_Gleichwertig = benannt(new QLabel(this), "L_Gleichwertig");
    L_Gleichwertig->setTextFormat(Qt::PlainText);
    L_Gleichwertig->setWordWrap(true);
    L_Gleichwertig->setTextInteractionFlags(Qt::TextSelectableByMouse);
    M_Vorschau = benannt(new QPlainTextEdit(this), "M_Vorschau");
    M_Vorschau->setReadOnly(true);
    M_Vorschau->setLineWrapMode(QPlainTextEdit::NoWrap);

    B_Uebernehmen = benannt(new QPushButton(QStringLiteral("Übernehmen"), this), "B_Uebernehmen");
    B_Uebernehmen->setToolTip(QStringLiteral("Dechiffriert den Chiffretext mit diesem Schlüssel in "
                                             "das Feld Klartext, wie der Menübefehl"));
    B_Schliessen = benannt(new QPushButton(QStringLiteral("Schließen"), this), "B_Schliessen");

    auto* wahl = new QHBoxLayout;
    auto* formular = new QFormLayout;
    formular->addRow(QStringLiteral("Verfahren:"), CB_Methode);
    formular->addRow(QStringLiteral("Sprache:"), CB_Sprache);
    formular->addRow(QStringLiteral("Höchste Schlüssellänge:"), SE_Laenge);
    formular->addRow(QStringLiteral("Öffentlicher RSA-Schlüssel (e,n):"), E_RSASchluessel);
    wahl->addLayout(formular, 1);
    auto* start = new QVBoxLayout;
    start->addWidget(B_Knacken);
    start->addWidget(B_Abbrechen);
    start->addStretch();
    wahl->addLayout(start);

    auto* teiler = benannt(new Teiler(Qt::Vertical, this), "S_Teiler");
    teiler->setAccessibleName(QStringLiteral("Kandidaten und Klartext"));
    teiler->addWidget(T_Kandidaten);
    teiler->addWidget(V_Laengen);
    teiler->addWidget(RSA_Tafel);
    auto* unten = new QWidget(this);
    auto* schluessel = new QFormLayout(unten);
    schluessel->setContentsMargins(0, 0, 0, 0);
    schluessel->addRow(QStringLiteral("Schlüssel:"), E_Schluessel);
    schluessel->addRow(QStringLiteral("Geheimalphabet:"), L_Alphabet);
    schluessel->addRow(QStringLiteral("Bewertung:"), L_Bewertung);
    schluessel->addRow(QStringLiteral("Unentschieden:"), W_Plaetze);
    schluessel->addRow(QStringLiteral("Gleichwertig:"), L_Gleichwertig);
    schluessel->addRow(QStringLiteral("Klartext:"), M_Vorschau);
    teiler->addWidget(unten);
    teiler->setChildrenCollapsible(false);
    // The candidates keep the height of their rows; the others share what the window gains
    // or loses in proportion to their heights, which VerteileHoehen sets after each run.
    teiler->setStretchFactor(0, 0);
    for (int i = 1; i < teiler->count(); ++i)
        teiler->setStretchFactor(i, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(B_Uebernehmen);
    knoepfe->addWidget(B_Schliessen);

    // The contents scroll only when the window cannot be as tall as they need, as with a
    // projector's large font on a small screen; otherwise they look as without.
    auto* aussen = new QVBoxLayout(this);
    auto* inhalt = benannt(new QWidget, "W_Inhalt");
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(aussen->contentsMargins());
    aussen->setContentsMargins(0, 0, 0, 0);
    spalte->addLayout(wahl);
    spalte->addWidget(PB_Fortschritt);
    spalte->addWidget(L_Ergebnis);
    spalte->addWidget(teiler, 1);
    spalte->addLayout(knoepfe);
    auto* rolle = benannt(new QScrollArea(this), "SA_Inhalt");
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidgetResizable(true);
    rolle->setWidget(inhalt);
    aussen->addWidget(rolle);

    Mindesthoehen();
    gebaut_ = true;
    const QFontMetrics masse = fontMetrics();
    teiler->setSizes(
        {masse.height() * 10, masse.height() * 22, masse.height() * 22, masse.height() * 14});
    resize(
        Diagrammstil::Fenstergroesse(*this, masse.averageCharWidth() * 130, masse.height() * 62));

    connect(B_Knacken, &QPushButton::clicked, this,
            [this] { Sicher(this, [this] { B_KnackenClick(B_Knacken); }); });
    connect(B_Abbrechen, &QPushButton::clicked, this,
            [this] { Sicher(this, [this] { B_AbbrechenClick(B_Abbrechen); }); });
    connect(B_Uebernehmen, &QPushButton::clicked, this,
            [this] { Sicher(this, [this] { B_UebernehmenClick(B_Uebernehmen); }); });
    connect(B_Schliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(T_Kandidaten, &QTableWidget::currentCellChanged, this,
            [this](int zeile) { Sicher(this, [this, zeile] { WaehleKandidat(zeile); }); });
    connect(E_Schluessel, &QLineEdit::textChanged, this,
            [this] { Sicher(this, [this] { ZeigeVorschau(); }); });
    // A run the window no longer waits for (cancelled) reports nothing more.
    connect(beobachter_, &QFutureWatcher<Antwort>::progressValueChanged, this,
            [this](int wert)
            {
                if (wartet_)
                    PB_Fortschritt->setValue(wert);
            });
    connect(beobachter_, &QFutureWatcher<Antwort>::finished, this,
            [this]
            {
                if (!wartet_)
                    return;
                wartet_ = false;
                const Antwort antwort = lauf_.resultCount() > 0 ? lauf_.result() : Antwort{};
                SetzeLaufend(false);
                Sicher(this, [&] { Zeige(antwort); });
                Q_EMIT Fertig();
            });

    connect(form_->M_Code->document(), &QTextDocument::contentsChange, this,
            [this](int, int entfernt, int hinzu)
            {
                if (entfernt > 0 || hinzu > 0)
                    MarkiereVeraltet();
            });

    Zugriffstasten::VergibFenster(this);
    SetzeLaufend(false);
    ZeigePlaetze();
    ZeigeVorschau();
}

void TKnackfenster::MarkiereVeraltet()
{
    if (veraltet_ || !zeilen_)
        return;
    veraltet_ = true;
    if (!Laeuft())
        L_Ergebnis->setText(L_Ergebnis->text() +
                            QStringLiteral(" · veraltet: der Chiffretext hat sich seit dem "
                                           "Knacken geändert"));
}

TKnackfenster::~TKnackfenster()
{
    // The worker reads only what it was given, but this window's watcher must not outlive
    // a run it still watches.
    abbrechen_->store(true);
    beobachter_->disconnect(this);
    lauf_.waitForFinished();
    for (auto& frueher : abgebrochene_)
        frueher.waitForFinished();
}

bool TKnackfenster::Laeuft() const
{
    return wartet_;
}

void TKnackfenster::Mindesthoehen()
{
    const QFontMetrics masse = fontMetrics();
    V_Laengen->setMinimumHeight(masse.height() * (9 + Teilstriche(*laengen_)));
    M_Vorschau->setMinimumHeight(masse.height() * 5);
    PasseKandidatenAn();
}

void TKnackfenster::PasseKandidatenAn()
{
    // As tall as the rows, up to five of them, which the splitter leaves as they are; before
    // a run as tall as three empty ones.
    constexpr int Hoechstens = 5;
    constexpr int Leer = 3;
    const int zeilen = T_Kandidaten->rowCount();
    int hoehe =
        2 * T_Kandidaten->frameWidth() + T_Kandidaten->horizontalHeader()->sizeHint().height();
    for (int z = 0; z < (zeilen == 0 ? Leer : std::min(zeilen, Hoechstens)); ++z)
        hoehe += z < zeilen ? T_Kandidaten->rowHeight(z)
                            : T_Kandidaten->verticalHeader()->defaultSectionSize();
    T_Kandidaten->setFixedHeight(hoehe);
    // The splitter keeps the share it last gave a pane, even above the pane's height.
    if (auto* teiler = qobject_cast<QSplitter*>(T_Kandidaten->parentWidget()))
    {
        QList<int> hoehen = teiler->sizes();
        if (!hoehen.isEmpty() && hoehen.front() != hoehe)
        {
            hoehen.front() = hoehe;
            teiler->setSizes(hoehen);
        }
    }
}

void TKnackfenster::changeEvent(QEvent* ereignis)
{
    // The lines these heights hold grow and shrink with the font.
    if (ereignis->type() == QEvent::FontChange && gebaut_)
        Mindesthoehen();
    QWidget::changeEvent(ereignis);
}

void TKnackfenster::closeEvent(QCloseEvent* ereignis)
{
    // A closed window keeps no breaker busy.
    abbrechen_->store(true);
    QWidget::closeEvent(ereignis);
}

void TKnackfenster::SetzeLaufend(bool laufend)
{
    B_Knacken->setEnabled(!laufend);
    B_Abbrechen->setEnabled(laufend);
    CB_Methode->setEnabled(!laufend);
    CB_Sprache->setEnabled(!laufend);
    SE_Laenge->setEnabled(!laufend);
    E_RSASchluessel->setEnabled(!laufend);
    B_Uebernehmen->setEnabled(!laufend && GueltigerSchluessel().has_value());
}

void TKnackfenster::B_KnackenClick(QObject*)
{
    if (Laeuft())
        return;
    // A key that is no pair of numbers ends here, before anything changes.
    const std::optional<analyse::RSASchluessel> rsaSchluessel = RSASchluessel();
    zeilen_ = std::make_shared<const Zeilenpuffer>(form_->M_Code->Schnappschuss());
    // Taking the lines may lay out the pane; only what changes from now on counts.
    veraltet_ = false;
    abbrechen_ = std::make_shared<std::atomic<bool>>(false);
    // Cancelled runs that have ended since are forgotten.
    abgebrochene_.erase(std::remove_if(abgebrochene_.begin(), abgebrochene_.end(),
                                       [](const QFuture<Antwort>& f) { return f.isFinished(); }),
                        abgebrochene_.end());

    const auto methode = static_cast<Methode>(CB_Methode->currentData().toInt());
    analyse::Optionen optionen;
    if (const int sprache = CB_Sprache->currentData().toInt(); sprache >= 0)
        optionen.sprache = static_cast<analyse::Sprache>(sprache);
    optionen.maxLaenge = SE_Laenge->value();
    optionen.rsaSchluessel = rsaSchluessel;
    optionen.faktorzeiten = true;
    KnackfensterTest::Knacker knacker =
        Ersatzknacker() ? Ersatzknacker() : KnackfensterTest::Knacker(&analyse::Knacke);

    PB_Fortschritt->setValue(0);
    L_Ergebnis->setText(QStringLiteral("Knacke …"));
    SetzeLaufend(true);
    // Everything the worker uses is its own copy or shared ownership; no widget in sight.
    lauf_ = QtConcurrent::run(
        [zeilen = zeilen_, flagge = abbrechen_, knacker = std::move(knacker), methode,
         optionen](QPromise<Antwort>& versprechen) mutable
        {
            versprechen.setProgressRange(0, Fortschrittsschritte);
            int zuletzt = 0;
            optionen.fortschritt = [&versprechen, &zuletzt](double anteil)
            {
                const int wert =
                    static_cast<int>(std::clamp(anteil, 0.0, 1.0) * Fortschrittsschritte);
                if (wert > zuletzt)
                {
                    zuletzt = wert;
                    versprechen.setProgressValue(wert);
                }
            };
            optionen.abbrechen = flagge.get();
            Antwort antwort;
            try
            {
                antwort.ergebnis = knacker(*zeilen, methode, optionen);
            }
            catch (const std::exception& fehler)
            {
                antwort.fehler = Fehlerbox::Meldung(fehler);
            }
            catch (...)
            {
                antwort.fehler = QStringLiteral("Unknown error");
            }
            versprechen.addResult(std::move(antwort));
        });
    wartet_ = true;
    beobachter_->setFuture(lauf_);
}

void TKnackfenster::B_AbbrechenClick(QObject*)
{
    abbrechen_->store(true);
    if (!wartet_)
        return;
    // The window waits no longer: the breaker stops at its next look at the flag, on its
    // own thread, and what it would still hand back is not shown. What was found so far is
    // not an answer, so nothing of it is shown as one.
    wartet_ = false;
    abgebrochene_.push_back(lauf_);
    Antwort antwort;
    antwort.ergebnis.abgebrochen = true;
    antwort.ergebnis.methode = static_cast<Methode>(CB_Methode->currentData().toInt());
    if (zeilen_)
        antwort.ergebnis.buchstaben = analyse::Zaehle(*zeilen_).buchstaben;
    SetzeLaufend(false);
    Sicher(this, [&] { Zeige(antwort); });
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT Fertig(); }, Qt::QueuedConnection);
}

void TKnackfenster::Zeige(const Antwort& antwort)
{
    if (!antwort.fehler.isEmpty())
    {
        L_Ergebnis->setText(QStringLiteral("Fehlgeschlagen."));
        Fehlerbox::Zeige(this, antwort.fehler);
        return;
    }
    ergebnis_ = antwort.ergebnis;
    const analyse::Ergebnis& e = ergebnis_;
    if (!e.abgebrochen)
        PB_Fortschritt->setValue(Fortschrittsschritte);

    QStringList teile;
    if (e.abgebrochen)
        teile.append(QStringLiteral("Abgebrochen"));
    const bool erkannt = CB_Methode->currentData().toInt() == int(Methode::Unbekannt);
    if (e.methode == Methode::Unbekannt && e.kandidaten.empty())
    {
        // A cancelled recognition has recognised nothing yet.
        if (!e.abgebrochen)
            teile.append(e.buchstaben == 0 ? QStringLiteral("Nichts zu knacken: im Chiffretext "
                                                            "steht kein Buchstabe")
                                           : QStringLiteral("Verfahren nicht erkannt"));
    }
    else
        teile.append(QStringLiteral("Verfahren: %1%2")
                         .arg(Name(analyse::Methodenname(e.methode)),
                              erkannt ? QStringLiteral(" (erkannt)") : QString()));
    if (e.methode == Methode::RSA)
        teile.append(e.kandidaten.empty()
                         ? QStringLiteral("eine RSA-Zahlenliste, zu kurz, um sie ohne Schlüssel "
                                          "zu lösen")
                     : e.rsa && e.rsa->gefunden
                         ? QStringLiteral("eine RSA-Zahlenliste, ohne Schlüssel: der Schlüssel "
                                          "(%1,%2) aus den Zahlen gefunden")
                               .arg(e.rsa->schluessel.e)
                               .arg(e.rsa->schluessel.n)
                         : QStringLiteral("eine RSA-Zahlenliste, ohne Schlüssel als Ersetzung "
                                          "der Zeichencodes gelöst"));
    if (!e.kandidaten.empty())
    {
        teile.append(QStringLiteral("Sprache: %1").arg(Sprachname(e.sprache)));
        teile.append(
            QStringLiteral("Ergebnis: %1").arg(Name(analyse::Sicherheitstext(e.sicherheit))));
        if (e.schluessellaenge > 0)
            teile.append(QStringLiteral("Schlüssellänge %1").arg(e.schluessellaenge));
        // The keyword as the dictionary has it, as krypto knacke names it.
        if (const analyse::Kandidat& bester = e.kandidaten.front(); !bester.wort.empty())
            teile.append(QStringLiteral("Schlüsselwort %1 aus dem Wort %2")
                             .arg(Text(bester.schluessel), Text(bester.wort)));
    }
    else if (!e.abgebrochen)
        teile.append(QStringLiteral("kein Kandidat"));
    teile.append((e.rsa ? QStringLiteral("%1 Zeichen") : QStringLiteral("%1 Buchstaben"))
                     .arg(Deutsch.toString(qulonglong(e.buchstaben))));
    if (e.gekuerzt)
        teile.append(QStringLiteral("gesucht in den ersten %1 Zeichen, entschlüsselt ganz")
                         .arg(Deutsch.toString(qulonglong(e.untersucht))));
    L_Ergebnis->setText(teile.join(QStringLiteral(" · ")));

    T_Kandidaten->setRowCount(0);
    T_Kandidaten->setRowCount(static_cast<int>(e.kandidaten.size()));
    for (int i = 0; i < T_Kandidaten->rowCount(); ++i)
    {
        const analyse::Kandidat& k = e.kandidaten[static_cast<std::size_t>(i)];
        QString ersteZeile = k.klartext.empty() ? QString() : Text(k.klartext.front());
        if (ersteZeile.size() > 120)
            ersteZeile = ersteZeile.left(120) + u'…';
        const QStringList zellen = {Text(k.schluessel), Deutsch.toString(k.bewertung, 'f', 3),
                                    Sprachname(k.sprache), ersteZeile};
        for (int spalte = 0; spalte < zellen.size(); ++spalte)
        {
            auto* zelle = new QTableWidgetItem(zellen[spalte]);
            if (!k.alphabet.empty())
                zelle->setToolTip(QStringLiteral("Geheimalphabet %1").arg(Text(k.alphabet)) +
                                  (k.wort.empty()
                                       ? QString()
                                       : QStringLiteral(", aus dem Wort %1").arg(Text(k.wort))));
            T_Kandidaten->setItem(i, spalte, zelle);
        }
    }
    PasseKandidatenAn();
    ZeigeLaengen();
    ZeigePlaetze();
    if (T_Kandidaten->rowCount() > 0)
    {
        T_Kandidaten->setCurrentCell(0, 0);
        // The same cell and the same key as last time send no signal, yet the text is new.
        WaehleKandidat(0);
    }
    else
        E_Schluessel->clear();
    // The key field may hold the same text as before (RSA without a private key: none).
    ZeigeVorschau();
    VerteileHoehen();
    if (veraltet_)
    {
        veraltet_ = false;
        MarkiereVeraltet();
    }
}

void TKnackfenster::VerteileHoehen()
{
    auto* teiler = qobject_cast<QSplitter*>(T_Kandidaten->parentWidget());
    if (!teiler || teiler->count() != 4)
        return;
    // The candidates their rows, the key and the preview what they need and a few lines
    // more, the lesson (chart or RSA table) the rest; the splitter then keeps these shares
    // as the window grows or shrinks.
    QList<int> hoehen = teiler->sizes();
    int alle = 0;
    for (const int h : hoehen)
        alle += h;
    QWidget* lektion = V_Laengen->isVisibleTo(this)   ? static_cast<QWidget*>(V_Laengen)
                       : RSA_Tafel->isVisibleTo(this) ? static_cast<QWidget*>(RSA_Tafel)
                                                      : nullptr;
    QWidget* unten = teiler->widget(3);
    hoehen[0] = T_Kandidaten->height();
    hoehen[1] = 0;
    hoehen[2] = 0;
    if (!lektion)
    {
        hoehen[3] = alle - hoehen[0];
    }
    else
    {
        const int schluessel = unten->minimumSizeHint().height() + fontMetrics().height() * 3;
        const int rest =
            std::max(alle - hoehen[0] - schluessel, lektion->minimumSizeHint().height());
        hoehen[lektion == V_Laengen ? 1 : 2] = rest;
        hoehen[3] = std::max(alle - hoehen[0] - rest, unten->minimumSizeHint().height());
    }
    teiler->setSizes(hoehen);
}

void TKnackfenster::ZeigeLaengen()
{
    V_Laengen->setVisible(Laengendiagramm::Zeichne(*laengen_, ergebnis_));
    // Narrower, the chart would cut its title and legend short; the window scrolls instead.
    V_Laengen->setMinimumWidth(Diagrammstil::Mindestbreite(*laengen_));
    Mindesthoehen();
    V_Laengen->setAccessibleDescription(Laengendiagramm::Beschreibung(ergebnis_));
    RSA_Tafel->Zeige(ergebnis_);
}

std::optional<analyse::RSASchluessel> TKnackfenster::RSASchluessel() const
{
    const QString text = E_RSASchluessel->text();
    if (text.trimmed().isEmpty())
        return std::nullopt;
    analyse::RSASchluessel schluessel;
    LiesZahlenpaar(NachWindows1252(text), schluessel.e, schluessel.n);
    return schluessel;
}

bool TKnackfenster::ZeigeRSAKlartext()
{
    if ((ergebnis_.methode != Methode::RSA && ergebnis_.methode != Methode::RSAWoerterbuch) ||
        Schluesselmethode(ergebnis_) != ergebnis_.methode)
        return false;
    L_Alphabet->setText(QStringLiteral("–"));
    L_Bewertung->setText(QStringLiteral("kein privater Schlüssel: der Klartext aus der Tabelle"));
    B_Uebernehmen->setEnabled(false);
    QStringList text;
    if (!ergebnis_.kandidaten.empty())
        for (const std::string& zeile : ergebnis_.kandidaten.front().klartext)
        {
            if (text.size() >= Vorschauzeilen)
                break;
            text.append(Text(zeile));
        }
    M_Vorschau->setPlainText(text.join(u'\n'));
    return true;
}

void TKnackfenster::WaehleKandidat(int zeile)
{
    if (zeile < 0 || zeile >= static_cast<int>(ergebnis_.kandidaten.size()))
        return;
    E_Schluessel->setText(Text(ergebnis_.kandidaten[static_cast<std::size_t>(zeile)].schluessel));
}

std::optional<QString> TKnackfenster::GueltigerSchluessel() const
{
    const Methode methode = Schluesselmethode(ergebnis_);
    if (!Art(methode))
        return std::nullopt;
    const QString schluessel = E_Schluessel->text();
    if (methode == Methode::Caesar || methode == Methode::RSAFaktoren)
    {
        try
        {
            if (methode == Methode::Caesar)
                LiesGanzzahl(NachWindows1252(schluessel));
            else
            {
                int32_t d = 0, n = 0;
                LiesZahlenpaar(NachWindows1252(schluessel), d, n);
            }
        }
        catch (const ChiffreFehler&)
        {
            return std::nullopt;
        }
    }
    else if (schluessel.isEmpty())
        return std::nullopt;
    return schluessel;
}

void TKnackfenster::ZeigeVorschau()
{
    // Marks belong to the text shown with a key of the answer's length; MarkierePlaetze sets
    // them again once that text stands.
    M_Vorschau->setExtraSelections({});
    M_Vorschau->setAccessibleDescription(QString());
    if (ZeigeRSAKlartext())
        return;
    const std::optional<QString> schluessel = GueltigerSchluessel();
    B_Uebernehmen->setEnabled(!Laeuft() && schluessel.has_value());
    const bool alphabet =
        ergebnis_.methode == Methode::Schluesselwort || ergebnis_.methode == Methode::Substitution;
    L_Alphabet->setText(alphabet && schluessel
                            ? Text(BildeSchluesselalphabet(NachWindows1252(*schluessel)))
                            : QStringLiteral("–"));
    if (!schluessel || !zeilen_)
    {
        L_Bewertung->setText(Art(Schluesselmethode(ergebnis_)) && !E_Schluessel->text().isEmpty()
                                 ? QStringLiteral("kein gültiger Schlüssel")
                                 : QStringLiteral("–"));
        M_Vorschau->clear();
        return;
    }

    Zeilenpuffer anfang;
    // RSA writes one line per character.
    const int32_t zeilen =
        std::min(zeilen_->Anzahl(), ergebnis_.rsa ? Vorschauzeilen * 100 : Vorschauzeilen);
    for (int32_t i = 0; i < zeilen; ++i)
        anfang.HaengeAn(zeilen_->Sicht(static_cast<std::size_t>(i)));
    const std::vector<std::string> klartext =
        analyse::Entschluessele(anfang, Schluesselmethode(ergebnis_), NachWindows1252(*schluessel));
    L_Bewertung->setText(
        QStringLiteral("%1 je Zeichen in %2 (der Klartext allein, ohne Schlüsselpreis)")
            .arg(Deutsch.toString(analyse::Bewerte(klartext, ergebnis_.sprache), 'f', 3),
                 Sprachname(ergebnis_.sprache)));
    QStringList text;
    for (const std::string& zeile : klartext)
        text.append(Text(zeile));
    M_Vorschau->setPlainText(text.join(u'\n'));
    MarkierePlaetze();
}

namespace
{

// A light background per marked key letter, dark text stays readable on each.
QColor Platzfarbe(std::size_t i)
{
    static const QColor farben[] = {QColor(0xff, 0xe0, 0x8a), QColor(0xb8, 0xe0, 0xff),
                                    QColor(0xc8, 0xf0, 0xc0), QColor(0xff, 0xc8, 0xd8),
                                    QColor(0xe0, 0xd0, 0xff), QColor(0xff, 0xd8, 0xb0)};
    return farben[i % std::size(farben)];
}

bool Markiert(const analyse::Schluesselplatz& platz)
{
    return platz.Unentschieden() && !platz.Frei();
}

} // namespace

void TKnackfenster::ZeigePlaetze()
{
    auto* raster = static_cast<QGridLayout*>(W_Plaetze->layout());
    while (QLayoutItem* teil = raster->takeAt(0))
    {
        delete teil->widget();
        delete teil;
    }
    for (auto& [position, gruppe] : platzgruppen_)
        delete gruppe;
    platzgruppen_.clear();

    const analyse::Ergebnis& e = ergebnis_;
    std::size_t markiert = 0;
    for (const analyse::Schluesselplatz& platz : e.plaetze)
    {
        if (!Markiert(platz))
            continue;
        auto* rahmen = new QFrame(W_Plaetze);
        rahmen->setObjectName(QStringLiteral("F_Platz%1").arg(platz.position + 1));
        rahmen->setAutoFillBackground(true);
        QPalette farbe = rahmen->palette();
        farbe.setColor(QPalette::Window, Platzfarbe(markiert));
        farbe.setColor(QPalette::WindowText, Qt::black);
        rahmen->setPalette(farbe);
        auto* zeile = new QHBoxLayout(rahmen);
        zeile->setContentsMargins(4, 2, 4, 2);
        auto* name = new QLabel(QStringLiteral("Buchstabe %1:").arg(platz.position + 1), rahmen);
        zeile->addWidget(name);
        auto* gruppe = new QButtonGroup(this);
        gruppe->setExclusive(true);
        for (const analyse::Schluesselplatz::Buchstabe& b : platz.buchstaben)
        {
            auto* knopf = new QToolButton(rahmen);
            const QString buchstabe = QString(QChar::fromLatin1(b.buchstabe));
            knopf->setObjectName(
                QStringLiteral("B_Platz%1_%2").arg(platz.position + 1).arg(buchstabe));
            knopf->setText(buchstabe);
            knopf->setCheckable(true);
            knopf->setAutoRaise(false);
            knopf->setAccessibleName(
                QStringLiteral("Schlüsselbuchstabe %1: %2").arg(platz.position + 1).arg(buchstabe));
            knopf->setToolTip(
                b.abstand <= 0
                    ? QStringLiteral("Schlüsselbuchstabe %1 auf %2 setzen: der beste hier")
                          .arg(platz.position + 1)
                          .arg(buchstabe)
                    : QStringLiteral("Schlüsselbuchstabe %1 auf %2 setzen: %3 Nats schlechter "
                                     "bewertet als der beste")
                          .arg(platz.position + 1)
                          .arg(buchstabe, Deutsch.toString(b.abstand, 'f', 1)));
            knopf->setAccessibleDescription(knopf->toolTip());
            gruppe->addButton(knopf);
            zeile->addWidget(knopf);
            const int position = platz.position;
            const char wert = b.buchstabe;
            connect(knopf, &QToolButton::clicked, this,
                    [this, position, wert]
                    { Sicher(this, [&] { WechsleBuchstabe(position, wert); }); });
        }
        platzgruppen_.emplace_back(platz.position, gruppe);
        constexpr int Spalten = 2;
        raster->addWidget(rahmen, static_cast<int>(markiert) / Spalten,
                          static_cast<int>(markiert) % Spalten);
        ++markiert;
    }
    if (markiert > 0)
        raster->setColumnStretch(std::min<int>(static_cast<int>(markiert), 2), 1);
    W_Plaetze->setVisible(markiert > 0);
    if (auto* name = qobject_cast<QFormLayout*>(W_Plaetze->parentWidget()->layout()))
        if (QWidget* beschriftung = name->labelForField(W_Plaetze))
            beschriftung->setVisible(markiert > 0);

    QStringList gleich;
    for (const int position : e.freiePositionen)
        gleich.append(QStringLiteral("Schlüsselbuchstabe %1 entscheidet kein Zeichen: jeder "
                                     "Buchstabe dort gibt denselben Klartext")
                          .arg(position + 1));
    if (!e.gleichwertig.empty())
    {
        QStringList schluessel;
        for (const std::string& s : e.gleichwertig)
            schluessel.append(Text(s));
        gleich.append(QStringLiteral("denselben Klartext geben auch %1")
                          .arg(schluessel.join(QStringLiteral(", "))));
    }
    L_Gleichwertig->setText(gleich.join(QStringLiteral("; ")));
    L_Gleichwertig->setVisible(!gleich.isEmpty());
    if (auto* name = qobject_cast<QFormLayout*>(L_Gleichwertig->parentWidget()->layout()))
        if (QWidget* beschriftung = name->labelForField(L_Gleichwertig))
            beschriftung->setVisible(!gleich.isEmpty());
}

void TKnackfenster::MarkierePlaetze()
{
    QList<QTextEdit::ExtraSelection> marken;
    QStringList beschreibung;
    const QString schluessel = E_Schluessel->text().toUpper();
    // The places belong to the best key; another length of key decides other characters.
    const bool passt = ergebnis_.methode == Methode::Schleppnetz && !ergebnis_.kandidaten.empty() &&
                       static_cast<std::size_t>(schluessel.size()) ==
                           ergebnis_.kandidaten.front().schluessel.size();
    std::size_t markiert = 0;
    QTextDocument* dokument = M_Vorschau->document();
    for (const analyse::Schluesselplatz& platz : ergebnis_.plaetze)
    {
        if (!Markiert(platz))
            continue;
        const QColor farbe = Platzfarbe(markiert++);
        if (!passt)
            continue;
        QStringList orte;
        for (const analyse::Textstelle& stelle : platz.stellen)
        {
            const QTextBlock block = dokument->findBlockByNumber(stelle.zeile);
            if (!block.isValid() || stelle.spalte >= block.length() - 1)
                continue;
            QTextEdit::ExtraSelection marke;
            marke.cursor = QTextCursor(block);
            marke.cursor.setPosition(block.position() + stelle.spalte);
            marke.cursor.setPosition(block.position() + stelle.spalte + 1, QTextCursor::KeepAnchor);
            marke.format.setBackground(farbe);
            marke.format.setForeground(Qt::black);
            marken.append(marke);
            orte.append(
                QStringLiteral("Zeile %1, Spalte %2").arg(stelle.zeile + 1).arg(stelle.spalte + 1));
        }
        const QChar jetzt = platz.position < schluessel.size() ? schluessel[platz.position] : u'?';
        QStringList andere;
        for (const analyse::Schluesselplatz::Buchstabe& b : platz.buchstaben)
            if (QChar::fromLatin1(b.buchstabe) != jetzt)
                andere.append(QString(QChar::fromLatin1(b.buchstabe)));
        beschreibung.append(
            QStringLiteral("Schlüsselbuchstabe %1 (%2, fast so gut %3) "
                           "entscheidet %4")
                .arg(platz.position + 1)
                .arg(jetzt)
                .arg(andere.join(QStringLiteral(", ")), orte.join(QStringLiteral("; "))));
    }
    M_Vorschau->setExtraSelections(marken);
    M_Vorschau->setAccessibleDescription(beschreibung.isEmpty()
                                             ? QString()
                                             : QStringLiteral("Markiert: ") +
                                                   beschreibung.join(QStringLiteral(". ")));
    for (auto& [position, gruppe] : platzgruppen_)
    {
        const QString jetzt =
            position < schluessel.size() ? QString(schluessel[position]) : QString();
        const QList<QAbstractButton*> knoepfe = gruppe->buttons();
        const bool dabei = std::any_of(knoepfe.begin(), knoepfe.end(),
                                       [&](QAbstractButton* k) { return k->text() == jetzt; });
        // No letter of the row is the key's: none shows pressed.
        gruppe->setExclusive(passt && dabei);
        for (QAbstractButton* knopf : knoepfe)
        {
            knopf->setEnabled(passt);
            knopf->setChecked(passt && knopf->text() == jetzt);
        }
    }
}

void TKnackfenster::WechsleBuchstabe(int position, char buchstabe)
{
    QString schluessel = E_Schluessel->text();
    if (position < 0 || position >= schluessel.size())
        return;
    schluessel[position] = QChar::fromLatin1(buchstabe);
    // The preview and the marks follow the field's change at once.
    E_Schluessel->setText(schluessel);
}

void TKnackfenster::B_UebernehmenClick(QObject*)
{
    const std::optional<QString> schluessel = GueltigerSchluessel();
    const std::optional<Chiffrierart> art = Art(Schluesselmethode(ergebnis_));
    if (!schluessel || !art || Laeuft())
        return;
    if (veraltet_)
    {
        // The key was found for another text; applied to this one it would garble it.
        QMessageBox frage(QMessageBox::Question, QStringLiteral("Knacken"),
                          QStringLiteral("Der Chiffretext hat sich seit dem Knacken geändert; "
                                         "der Schlüssel gehört zum alten Text. Den neuen Text "
                                         "knacken?"),
                          QMessageBox::NoButton, this);
        frage.setObjectName(QStringLiteral("Veraltet"));
        QPushButton* neu = frage.addButton(QStringLiteral("Neu knacken"), QMessageBox::AcceptRole);
        frage.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        frage.setDefaultButton(neu);
        frage.exec();
        if (frage.clickedButton() == neu)
            B_KnackenClick(B_Knacken);
        return;
    }
    form_->FuehreAus(Befehl::Finde(*art, Richtung::Dechiffrieren), *schluessel);
}
