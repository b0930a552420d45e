#include "Erklaerungsfenster.h"

#include "Befehle.h"
#include "Darstellung.h"
#include "Dateidialog.h"
#include "Fehlerbox.h"
#include "Memo.h"
#include "Textdatei.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

using erklaerung::Befehlserklaerung;
using erklaerung::Herleitung;
using erklaerung::Stelle;
using H = verfahren::Herleitungsart;
using namespace darstellung;

namespace
{

// The kind of derivation that explains the command's cipher.
H ArtVon(const erklaerung::Auftrag& a)
{
    return verfahren::Finde(a.verfahren).herleitung;
}

// At most so many characters go into one export; more would make a worksheet of hundreds
// of pages.
constexpr int kExportHoechstens = 400;

constexpr const char* kNichtsZuExportieren =
    "Nichts zu exportieren: Führen Sie zuerst einen Befehl aus dem Menü „Symmetrisch“ oder "
    "„Asymmetrisch“ aus";

const QColor Partnerfarbe(255, 224, 102);
const QColor Stellenfarbe(128, 180, 255);
const QColor Schluesselfarbe(120, 220, 120);
const QColor Tafelfarbe(255, 244, 200);

erklaerung::Auftrag AuftragAus(const Chiffrierbefehl& befehl, const QString& antwort)
{
    erklaerung::Auftrag a;
    a.verfahren = befehl.Art;
    a.dechiffrieren = befehl.Weg == Richtung::Dechiffrieren;
    const std::string bytes = NachWindows1252(antwort);
    const verfahren::Schluessel schluessel =
        verfahren::LiesSchluessel(befehl.Verfahren->form, bytes);
    switch (befehl.Verfahren->form)
    {
    case verfahren::Schluesselform::Ganzzahl:
        a.verschiebung = schluessel.zahl;
        break;
    case verfahren::Schluesselform::Wort:
        a.schluesselwort = schluessel.wort;
        break;
    case verfahren::Schluesselform::Zahlenpaar:
        a.exponent = schluessel.zahl;
        a.modul = schluessel.modul;
        break;
    }
    return a;
}

// The document position of each line's first character: the lines lie in the text in order,
// each followed by a block or line separator unless the pane merely wrapped it there.
std::vector<int> Anfaenge(const TMemo& pane, const Zeilenpuffer& zeilen)
{
    const QString text = pane.document()->toRawText();
    std::vector<int> anfang;
    anfang.reserve(static_cast<std::size_t>(zeilen.Anzahl()));
    qsizetype stelle = 0;
    for (int32_t i = 0; i < zeilen.Anzahl(); ++i)
    {
        anfang.push_back(static_cast<int>(stelle));
        stelle += static_cast<qsizetype>(zeilen.Sicht(static_cast<std::size_t>(i)).size());
        if (stelle < text.size() &&
            (text[stelle] == QChar::ParagraphSeparator || text[stelle] == QChar::LineSeparator))
            ++stelle;
    }
    return anfang;
}

// A target pane holds each result line followed by one separator.
std::vector<int> ZielAnfaenge(const Zeilenpuffer& zeilen)
{
    std::vector<int> anfang;
    int stelle = 0;
    for (int32_t i = 0; i < zeilen.Anzahl(); ++i)
    {
        anfang.push_back(stelle);
        stelle += static_cast<int>(zeilen.Sicht(static_cast<std::size_t>(i)).size()) + 1;
    }
    return anfang;
}

QString Paneltext(const Zeilenpuffer& zeilen)
{
    QString text;
    for (int32_t i = 0; i < zeilen.Anzahl(); ++i)
        text += AusWindows1252(zeilen.Sicht(static_cast<std::size_t>(i))) + u'\n';
    return text;
}

Stelle StelleBei(const std::vector<int>& anfang, int position)
{
    const auto nach = std::upper_bound(anfang.begin(), anfang.end(), position);
    if (nach == anfang.begin())
        return {0, 0};
    const auto zeile = static_cast<int32_t>(nach - anfang.begin() - 1);
    return {zeile, position - anfang[static_cast<std::size_t>(zeile)]};
}

QTableWidget* NeueTafel(QWidget* eltern, const char* name, const QString& titel)
{
    auto* tafel = new QTableWidget(eltern);
    tafel->setObjectName(QString::fromLatin1(name));
    tafel->setAccessibleName(titel);
    tafel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tafel->setSelectionMode(QAbstractItemView::NoSelection);
    tafel->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tafel->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return tafel;
}

void Fuelle(QTableWidget* tafel, const QStringList& kopf, const std::vector<QStringList>& zeilen)
{
    tafel->clear();
    tafel->setColumnCount(static_cast<int>(kopf.size()));
    tafel->setRowCount(static_cast<int>(zeilen.size()));
    tafel->setHorizontalHeaderLabels(kopf);
    for (std::size_t r = 0; r < zeilen.size(); ++r)
        for (qsizetype c = 0; c < zeilen[r].size(); ++c)
        {
            auto* zelle = new QTableWidgetItem(zeilen[r][c]);
            zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tafel->setItem(static_cast<int>(r), static_cast<int>(c), zelle);
        }
    // The columns share the width, none narrower than the widest entry; when the window is
    // too narrow for that, the table scrolls instead of cutting numbers short.
    const QFontMetrics schrift(tafel->font());
    int breiteste = 0;
    for (const QString& text : kopf)
        breiteste = std::max(breiteste, schrift.horizontalAdvance(text));
    for (const QStringList& zeile : zeilen)
        for (const QString& text : zeile)
            breiteste = std::max(breiteste, schrift.horizontalAdvance(text));
    const int rand = tafel->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, tafel);
    tafel->horizontalHeader()->setMinimumSectionSize(breiteste + 2 * rand + 2);
    tafel->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

// The height a table needs to show all its rows without scrolling.
int Tafelhoehe(QTableWidget* tafel)
{
    tafel->resizeRowsToContents();
    return tafel->horizontalHeader()->sizeHint().height() + tafel->verticalHeader()->length() +
           2 * tafel->frameWidth();
}

void Hell(QTableWidget* tafel, int zeile, int spalte, const QColor& farbe, bool fett = false)
{
    if (QTableWidgetItem* zelle = tafel->item(zeile, spalte))
    {
        zelle->setBackground(farbe);
        if (fett)
        {
            QFont schrift = tafel->font();
            schrift.setBold(true);
            zelle->setFont(schrift);
        }
    }
}

// Where each section of the document starts and ends: a section opens with a heading or a
// rule and runs up to the next; a table stays in the section it stands in.
std::vector<std::pair<qreal, qreal>> Abschnitte(QTextDocument& dokument)
{
    QAbstractTextDocumentLayout* satz = dokument.documentLayout();
    std::vector<std::pair<qreal, qreal>> abschnitte;
    for (QTextFrame::iterator teil = dokument.rootFrame()->begin(); !teil.atEnd(); ++teil)
    {
        QRectF rahmen;
        bool neu = false;
        if (QTextFrame* kind = teil.currentFrame())
            rahmen = satz->frameBoundingRect(kind);
        else
        {
            const QTextBlock block = teil.currentBlock();
            rahmen = satz->blockBoundingRect(block);
            neu = block.blockFormat().headingLevel() > 0 ||
                  block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        }
        if (neu || abschnitte.empty())
            abschnitte.push_back({rahmen.top(), rahmen.bottom()});
        else
            abschnitte.back().second = std::max(abschnitte.back().second, rahmen.bottom());
    }
    return abschnitte;
}

// A4 pages on which no section is cut where a whole one fits on a page.
void SchreibePdf(const QString& html, QIODevice& ziel)
{
    QPdfWriter pdf(&ziel);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    pdf.setTitle(QStringLiteral("Erklärung"));
    QTextDocument dokument;
    dokument.documentLayout()->setPaintDevice(&pdf);
    QFont schrift(QStringLiteral("DejaVu Sans"), 8);
    schrift.setStyleHint(QFont::SansSerif);
    dokument.setDefaultFont(schrift);
    dokument.setHtml(html);
    const QRectF seite = pdf.pageLayout().paintRectPixels(pdf.resolution());
    dokument.setTextWidth(seite.width());

    // The pages' upper edges in the document.
    std::vector<qreal> anfaenge{0};
    for (const auto& [oben, unten] : Abschnitte(dokument))
    {
        if (unten - anfaenge.back() <= seite.height() || oben <= anfaenge.back())
            continue;
        anfaenge.push_back(oben);
        // A section taller than a page is cut where the page ends.
        while (unten - anfaenge.back() > seite.height())
            anfaenge.push_back(anfaenge.back() + seite.height());
    }
    const qreal ende = dokument.size().height();
    QPainter maler(&pdf);
    for (std::size_t i = 0; i < anfaenge.size(); ++i)
    {
        if (i > 0)
            pdf.newPage();
        const qreal oben = anfaenge[i];
        const qreal unten = i + 1 < anfaenge.size() ? anfaenge[i + 1] : ende;
        maler.save();
        maler.translate(0, -oben);
        dokument.drawContents(&maler, QRectF(0, oben, seite.width(), unten - oben));
        maler.restore();
    }
}

} // namespace

struct Erklaerungsfenster::Stand
{
    const Chiffrierbefehl* befehl = nullptr;
    QString antwort;
    erklaerung::Auftrag auftrag;
    std::optional<Befehlserklaerung> erklaerung;
    QString fehler;
    std::vector<int> quellAnfang;
    std::vector<int> zielAnfang;
    // Set by any change of either pane after the command: the panes no longer show what the
    // command read and wrote. (A pane splitting joined lines back counts too, to be safe.)
    bool geaendert = false;
};

Erklaerungsfenster::Erklaerungsfenster(TMemo* klar, TMemo* code, QWidget* hauptfenster)
    : QWidget(hauptfenster, Qt::Window), klar_(klar), code_(code)
{
    setObjectName(QStringLiteral("Erklaerungsfenster"));
    setWindowTitle(QStringLiteral("Erklärung"));
    BaueOberflaeche();
    for (TMemo* pane : {klar_, code_})
    {
        connect(pane, &QPlainTextEdit::cursorPositionChanged, this,
                [this, pane]
                {
                    if (isVisible())
                        Folge(pane);
                });
        connect(pane->document(), &QTextDocument::contentsChanged, this,
                [this]
                {
                    if (stand_)
                        stand_->geaendert = true;
                });
    }
    ZeigeNichts(QStringLiteral("Noch kein Befehl ausgeführt. Führen Sie einen Befehl aus dem Menü "
                               "„Symmetrisch“ oder „Asymmetrisch“ aus und setzen Sie den Cursor "
                               "in eines der beiden Textfelder."));
}

Erklaerungsfenster::~Erklaerungsfenster() = default;

void Erklaerungsfenster::BaueOberflaeche()
{
    auto* spalte = new QVBoxLayout(this);
    L_Befehl = new QLabel(this);
    L_Befehl->setObjectName(QStringLiteral("L_Befehl"));
    L_Befehl->setWordWrap(true);
    L_Befehl->setTextFormat(Qt::PlainText);
    L_Stelle = new QLabel(this);
    L_Stelle->setObjectName(QStringLiteral("L_Stelle"));
    L_Stelle->setWordWrap(true);
    L_Stelle->setTextFormat(Qt::PlainText);
    T_Herleitung = new QTextBrowser(this);
    T_Herleitung->setObjectName(QStringLiteral("T_Herleitung"));
    T_Herleitung->setAccessibleName(QStringLiteral("Herleitung"));

    S_Tafel = new QStackedWidget(this);
    S_Tafel->setObjectName(QStringLiteral("S_Tafel"));
    S_Tafel->addWidget(new QWidget(S_Tafel));
    G_Alphabete = NeueTafel(S_Tafel, "G_Alphabete", QStringLiteral("Alphabete"));
    G_Tableau = NeueTafel(S_Tafel, "G_Tableau", QStringLiteral("Vigenère-Tableau"));
    G_Potenz = NeueTafel(S_Tafel, "G_Potenz", QStringLiteral("Quadrieren und Multiplizieren"));
    G_Euklid = NeueTafel(S_Tafel, "G_Euklid", QStringLiteral("Erweiterter Euklid"));
    for (QTableWidget* tafel : {G_Alphabete, G_Tableau, G_Potenz, G_Euklid})
        S_Tafel->addWidget(tafel);

    // The tableau: row = key letter (its shift), column = plain letter.
    G_Tableau->setRowCount(26);
    G_Tableau->setColumnCount(26);
    QStringList buchstaben;
    for (int i = 0; i < 26; ++i)
        buchstaben << Buchstabe(i);
    G_Tableau->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    G_Tableau->setHorizontalHeaderLabels(buchstaben);
    G_Tableau->setVerticalHeaderLabels(buchstaben);
    for (int r = 0; r < 26; ++r)
        for (int c = 0; c < 26; ++c)
        {
            auto* zelle = new QTableWidgetItem(Buchstabe((r + c) % 26));
            zelle->setTextAlignment(Qt::AlignCenter);
            G_Tableau->setItem(r, c, zelle);
        }
    // Rows of one height, measured once: rows sized to their contents would be measured
    // again for every cell lit.
    G_Tableau->resizeRowToContents(0);
    G_Tableau->verticalHeader()->setDefaultSectionSize(G_Tableau->rowHeight(0));
    G_Tableau->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    B_Zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    B_Zurueck->setObjectName(QStringLiteral("B_Zurueck"));
    B_Weiter = new QPushButton(QStringLiteral("&Weiter"), this);
    B_Weiter->setObjectName(QStringLiteral("B_Weiter"));
    B_Exportieren = new QPushButton(QStringLiteral("E&xportieren …"), this);
    B_Exportieren->setObjectName(QStringLiteral("B_Exportieren"));
    B_Schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    B_Schliessen->setObjectName(QStringLiteral("B_Schliessen"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(B_Zurueck);
    knoepfe->addWidget(B_Weiter);
    knoepfe->addStretch();
    knoepfe->addWidget(B_Exportieren);
    knoepfe->addWidget(B_Schliessen);

    spalte->addWidget(L_Befehl);
    spalte->addWidget(L_Stelle);
    // The user shares the height between the derivation and the table.
    teiler_ = new QSplitter(Qt::Vertical, this);
    teiler_->setObjectName(QStringLiteral("Teiler"));
    teiler_->setAccessibleName(QStringLiteral("Herleitung und Tafel"));
    teiler_->addWidget(T_Herleitung);
    teiler_->addWidget(S_Tafel);
    teiler_->setChildrenCollapsible(false);
    teiler_->setStretchFactor(0, 1);
    teiler_->setStretchFactor(1, 1);
    spalte->addWidget(teiler_, 1);
    // A new kind of table gets the height it needs, as far as the derivation keeps some.
    connect(teiler_, &QSplitter::splitterMoved, this, [this] { geteiltVonHand_ = true; });
    spalte->addLayout(knoepfe);

    connect(B_Weiter, &QPushButton::clicked, this, [this] { Weiter(); });
    connect(B_Zurueck, &QPushButton::clicked, this, [this] { Zurueck(); });
    connect(B_Exportieren, &QPushButton::clicked, this,
            [this] { Sicher(this, [&] { ExportiereMitDialog(); }); });
    connect(B_Schliessen, &QPushButton::clicked, this, &QWidget::close);
    auto* schliessen = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(schliessen, &QShortcut::activated, this, &QWidget::close);

    // Sized by its font, so that it stays readable at any scaling.
    const int zeile = fontMetrics().height();
    resize(zeile * 56, zeile * 62);
}

TMemo* Erklaerungsfenster::Quellpane() const
{
    return stand_ && stand_->auftrag.dechiffrieren ? code_ : klar_;
}

TMemo* Erklaerungsfenster::Zielpane() const
{
    return Quellpane() == klar_ ? code_ : klar_;
}

TMemo* Erklaerungsfenster::Klarpane() const
{
    return klar_;
}

void Erklaerungsfenster::NimmBefehl(const Chiffrierbefehl& befehl, const QString& antwort)
{
    schluessel_.reset();
    aktuell_.reset();
    auto stand = std::make_unique<Stand>();
    stand->befehl = &befehl;
    stand->antwort = antwort;
    stand->auftrag = AuftragAus(befehl, antwort);
    stand_ = std::move(stand);
    aktivePane_ = Quellpane();
    if (isVisible())
        Folge(aktivePane_);
}

void Erklaerungsfenster::NimmSchluesselerzeugung(int32_t p, int32_t q, int32_t e)
{
    schluessel_ = erklaerung::ErklaereSchluessel(p, q, e);
    if (isVisible())
        ZeigeSchluessel();
}

const Befehlserklaerung* Erklaerungsfenster::Aktuell(QString& grund)
{
    if (!stand_)
    {
        grund = QStringLiteral("Noch kein Befehl ausgeführt.");
        return nullptr;
    }
    Stand& s = *stand_;
    if (s.geaendert && s.fehler.isEmpty())
        s.fehler = QStringLiteral("Der Text hat sich seit dem letzten Befehl geändert. Führen "
                                  "Sie den Befehl erneut aus, um ihn erklärt zu bekommen.");
    if (s.fehler.isEmpty() && !s.erklaerung)
    {
        try
        {
            s.erklaerung.emplace(s.auftrag, Quellpane()->Schnappschuss());
            // Taking the lines may lay out a pane, which changes no character.
            s.geaendert = false;
        }
        catch (const std::exception& fehler)
        {
            s.fehler = Fehlerbox::Meldung(fehler);
        }
        // The lines taken now must be the ones the command took, so that its result is what
        // the target pane shows (a pane of another width would show other lines).
        if (s.erklaerung && Paneltext(s.erklaerung->Ergebnis()) != Zielpane()->Text())
            s.fehler =
                QStringLiteral("Die Zeilen des Textfelds sind nicht mehr die, die der Befehl "
                               "gelesen hat (etwa nach einer anderen Breite). Führen Sie "
                               "den Befehl erneut aus.");
        if (s.erklaerung && s.fehler.isEmpty())
        {
            s.quellAnfang = Anfaenge(*Quellpane(), s.erklaerung->Quelle());
            s.zielAnfang = ZielAnfaenge(s.erklaerung->Ergebnis());
        }
    }
    if (!s.fehler.isEmpty())
    {
        grund = s.fehler;
        return nullptr;
    }
    return &*s.erklaerung;
}

void Erklaerungsfenster::ZeigeNichts(const QString& grund)
{
    aktuell_.reset();
    if (stand_)
        L_Befehl->setText(Befehlstext(stand_->befehl->Caption, stand_->auftrag));
    else
        L_Befehl->setText(QStringLiteral("Letzter Befehl: keiner"));
    L_Stelle->clear();
    T_Herleitung->setHtml(Absatz(Html(grund)));
    S_Tafel->setCurrentIndex(0);
    B_Weiter->setEnabled(false);
    B_Zurueck->setEnabled(false);
    LoescheMarken();
    TeileHoehe();
}

std::optional<Stelle> Erklaerungsfenster::StelleAm(const Befehlserklaerung& e, TMemo* pane,
                                                   int position) const
{
    const bool rsa = IstRSA(e);
    if (pane == Quellpane())
    {
        Stelle s = StelleBei(stand_->quellAnfang, position);
        // A cipher line is one number, wherever the caret stands in it.
        if (rsa && e.Befehl().dechiffrieren)
            s.zeichen = 0;
        return s;
    }
    Stelle z = StelleBei(stand_->zielAnfang, position);
    if (rsa && !e.Befehl().dechiffrieren)
        z.zeichen = 0;
    std::optional<Stelle> stelle = e.QuelleVon(z);
    // At the end of a line the character before the caret.
    if (!stelle && z.zeichen > 0)
        stelle = e.QuelleVon({z.zeile, z.zeichen - 1});
    return stelle;
}

void Erklaerungsfenster::Folge(TMemo* pane)
{
    if (schluessel_)
        return ZeigeSchluessel();
    QString grund;
    const Befehlserklaerung* e = Aktuell(grund);
    if (!e)
        return ZeigeNichts(grund);
    aktivePane_ = pane;
    const bool rsa = IstRSA(*e);
    std::optional<Stelle> stelle = StelleAm(*e, pane, pane->textCursor().selectionStart());
    if (stelle && !e->Erklaerbar(*stelle) && stelle->zeile < e->Quelle().Anzahl())
    {
        const auto laenge =
            static_cast<int32_t>(e->Quelle().Sicht(static_cast<std::size_t>(stelle->zeile)).size());
        stelle->zeichen = std::min(stelle->zeichen, rsa ? laenge : laenge - 1);
    }
    if (!stelle || !e->Erklaerbar(*stelle))
        return ZeigeNichts(QStringLiteral("An dieser Stelle steht kein Zeichen, das der Befehl "
                                          "umgewandelt hat (etwa eine leere Zeile)."));
    Zeige(*stelle);
}

void Erklaerungsfenster::Zeige(Stelle stelle)
{
    QString grund;
    const Befehlserklaerung* e = Aktuell(grund);
    if (!e)
        return ZeigeNichts(grund);
    const erklaerung::Auftrag& a = e->Befehl();
    const Herleitung h = e->Erklaere(stelle);
    aktuell_ = stelle;

    L_Befehl->setText(Befehlstext(stand_->befehl->Caption, a));
    QString ort = Ort(Quellname(*e), stelle);
    if (IstRSA(*e) && a.dechiffrieren)
        ort = QStringLiteral("Chiffretext Zeile %1").arg(stelle.zeile + 1);
    if (h.ziel)
        ort += QStringLiteral("  →  ") +
               (IstRSA(*e) && !a.dechiffrieren
                    ? QStringLiteral("Chiffretext Zeile %1").arg(h.ziel->zeile + 1)
                    : Ort(Zielname(*e), *h.ziel));
    L_Stelle->setText(ort);

    QString html = Herleitungshtml(*e, h, false);
    if (h.schluessel)
    {
        // The key stream of the line, some characters either side of this one.
        std::vector<Stelle> umgebung;
        const auto laenge =
            static_cast<int32_t>(e->Quelle().Sicht(static_cast<std::size_t>(stelle.zeile)).size());
        for (int32_t j = std::max(0, stelle.zeichen - 12);
             j < std::min(laenge, stelle.zeichen + 13); ++j)
            umgebung.push_back({stelle.zeile, j});
        html += Absatz(QStringLiteral("Der Schlüssel unter dem Text dieser Zeile:")) +
                Schluesselstromhtml(*e, umgebung, stelle);
    }
    T_Herleitung->setHtml(html);

    switch (ArtVon(a))
    {
    case H::Verschiebung:
    case H::Alphabet:
    {
        const std::string geheim = e->Geheimalphabet();
        std::vector<QStringList> zeilen(2);
        QStringList kopf;
        for (int i = 0; i < 26; ++i)
        {
            // Numbered as the derivation counts the letters: A = 0 … Z = 25.
            kopf << QString::number(i);
            zeilen[0] << Buchstabe(i);
            zeilen[1] << QString(QChar(static_cast<char16_t>(
                static_cast<unsigned char>(geheim[static_cast<std::size_t>(i)]))));
        }
        Fuelle(G_Alphabete, kopf, zeilen);
        G_Alphabete->setVerticalHeaderLabels({QStringLiteral("Klar"), QStringLiteral("Geheim")});
        if (h.buchstabe)
        {
            const int spalte =
                ArtVon(a) == H::Alphabet ? h.alphabetstelle : (a.dechiffrieren ? h.rest : h.index);
            Hell(G_Alphabete, 0, spalte, Partnerfarbe, true);
            Hell(G_Alphabete, 1, spalte, Partnerfarbe, true);
        }
        S_Tafel->setCurrentWidget(G_Alphabete);
        if (ArtVon(a) == H::Alphabet)
            T_Herleitung->append(Alphabetbauhtml(*e));
        break;
    }
    case H::Schluesselwort:
    case H::Laufschluessel:
    {
        // Only the row and column lit before are put out again: the whole tableau's 676
        // cells on every caret move would make the caret lag.
        std::optional<std::pair<int, int>> hell;
        if (h.buchstabe)
            hell = std::pair{h.versatz, a.dechiffrieren ? h.rest : h.index};
        if (hell != tableauHell_)
        {
            if (tableauHell_)
                for (int i = 0; i < 26; ++i)
                    for (QTableWidgetItem* zelle : {G_Tableau->item(tableauHell_->first, i),
                                                    G_Tableau->item(i, tableauHell_->second)})
                    {
                        zelle->setBackground(QBrush());
                        zelle->setData(Qt::FontRole, QVariant());
                    }
            if (hell)
            {
                const auto [zeile, spalte] = *hell;
                for (int i = 0; i < 26; ++i)
                {
                    Hell(G_Tableau, zeile, i, Tafelfarbe);
                    Hell(G_Tableau, i, spalte, Tafelfarbe);
                }
                Hell(G_Tableau, zeile, spalte, Partnerfarbe, true);
                G_Tableau->scrollToItem(G_Tableau->item(zeile, spalte),
                                        QAbstractItemView::PositionAtCenter);
            }
            tableauHell_ = hell;
        }
        S_Tafel->setCurrentWidget(G_Tableau);
        break;
    }
    case H::Zeichenpotenz:
        Fuelle(G_Potenz, Potenzkopf(), Potenzzeilen(h.rsa->potenz));
        S_Tafel->setCurrentWidget(G_Potenz);
        break;
    }

    // The marks: this place, its partner, and for Schleppnetz the key's plain character.
    LoescheMarken();
    const bool rsa = IstRSA(*e);
    auto laengeIn = [](const Zeilenpuffer& zeilen, int32_t zeile)
    { return static_cast<int>(zeilen.Sicht(static_cast<std::size_t>(zeile)).size()); };
    auto quelllaenge = [&](Stelle s)
    {
        if (rsa && a.dechiffrieren)
            return laengeIn(e->Quelle(), s.zeile);
        return s.zeichen < laengeIn(e->Quelle(), s.zeile) ? 1 : 0;
    };
    auto ziellaenge = [&](Stelle z)
    {
        if (rsa && !a.dechiffrieren)
            return laengeIn(e->Ergebnis(), z.zeile);
        return z.zeichen < laengeIn(e->Ergebnis(), z.zeile) ? 1 : 0;
    };
    Markiere(Quellpane(),
             stand_->quellAnfang[static_cast<std::size_t>(stelle.zeile)] + stelle.zeichen,
             quelllaenge(stelle), Quellpane() == aktivePane_ ? Stellenfarbe : Partnerfarbe, true);
    if (h.ziel)
        Markiere(Zielpane(),
                 stand_->zielAnfang[static_cast<std::size_t>(h.ziel->zeile)] + h.ziel->zeichen,
                 ziellaenge(*h.ziel), Zielpane() == aktivePane_ ? Stellenfarbe : Partnerfarbe,
                 true);
    if (h.schluessel &&
        h.schluessel->quelle != erklaerung::Schluesselherkunft::Quelle::Schluesselwort)
    {
        const Stelle k = h.schluessel->klarstelle;
        const std::vector<int>& anfang = a.dechiffrieren ? stand_->zielAnfang : stand_->quellAnfang;
        Markiere(Klarpane(), anfang[static_cast<std::size_t>(k.zeile)] + k.zeichen, 1,
                 Schluesselfarbe, false);
    }

    B_Weiter->setEnabled(e->Naechste(stelle).has_value());
    B_Zurueck->setEnabled(e->Vorige(stelle).has_value());
    TeileHoehe();
}

void Erklaerungsfenster::ZeigeSchluessel()
{
    LoescheMarken();
    aktuell_.reset();
    const erklaerung::Schluesselherleitung& s = *schluessel_;
    L_Befehl->setText(
        QStringLiteral("Letzter Befehl: Schlüssel generieren — p = %1, q = %2, e = %3")
            .arg(Zahl(s.p), Zahl(s.q), Zahl(s.e)));
    L_Stelle->setText(QStringLiteral("Herleitung des privaten Schlüssels"));
    T_Herleitung->setHtml(Schluesselhtml(s, false));
    Fuelle(G_Euklid, Euklidkopf(), Euklidzeilen(s));
    for (int c = 0; c < G_Euklid->columnCount(); ++c)
        Hell(G_Euklid, G_Euklid->rowCount() - 1, c, Partnerfarbe);
    S_Tafel->setCurrentWidget(G_Euklid);
    B_Weiter->setEnabled(false);
    B_Zurueck->setEnabled(false);
    TeileHoehe();
}

void Erklaerungsfenster::Markiere(TMemo* pane, int position, int laenge, const QColor& farbe,
                                  bool neu)
{
    QList<QTextEdit::ExtraSelection> marken =
        neu ? QList<QTextEdit::ExtraSelection>{} : pane->extraSelections();
    // A line end has no character to colour; its empty mark still names the place.
    QTextEdit::ExtraSelection marke;
    marke.cursor = QTextCursor(pane->document());
    marke.cursor.setPosition(position);
    marke.cursor.setPosition(position + laenge, QTextCursor::KeepAnchor);
    marke.format.setBackground(farbe);
    marken.append(marke);
    pane->setExtraSelections(marken);
}

void Erklaerungsfenster::LoescheMarken()
{
    klar_->setExtraSelections({});
    code_->setExtraSelections({});
}

void Erklaerungsfenster::Gehe(std::optional<Stelle> stelle)
{
    QString grund;
    const Befehlserklaerung* e = Aktuell(grund);
    if (!stelle || !e)
        return;
    TMemo* pane = aktivePane_ ? aktivePane_ : Quellpane();
    const bool rsa = IstRSA(*e);
    const erklaerung::Auftrag& a = e->Befehl();
    int position = 0;
    int laenge = 0;
    if (pane == Quellpane())
    {
        const auto zeile = e->Quelle().Sicht(static_cast<std::size_t>(stelle->zeile));
        position = stand_->quellAnfang[static_cast<std::size_t>(stelle->zeile)] + stelle->zeichen;
        laenge = rsa && a.dechiffrieren ? static_cast<int>(zeile.size())
                 : static_cast<std::size_t>(stelle->zeichen) < zeile.size() ? 1
                                                                            : 0;
    }
    else
    {
        const Stelle z = *e->Ziel(*stelle);
        const auto zeile = e->Ergebnis().Sicht(static_cast<std::size_t>(z.zeile));
        position = stand_->zielAnfang[static_cast<std::size_t>(z.zeile)] + z.zeichen;
        laenge = rsa && !a.dechiffrieren ? static_cast<int>(zeile.size())
                 : static_cast<std::size_t>(z.zeichen) < zeile.size() ? 1
                                                                      : 0;
    }
    // The character is selected, so it shows in the pane; the selection's start is the place.
    QTextCursor cursor(pane->document());
    cursor.setPosition(position);
    cursor.setPosition(position + laenge, QTextCursor::KeepAnchor);
    pane->setTextCursor(cursor);
    eigeneAuswahl_ = std::pair{cursor.selectionStart(), cursor.selectionEnd()};
    Folge(pane);
}

void Erklaerungsfenster::Weiter()
{
    QString grund;
    if (const Befehlserklaerung* e = Aktuell(grund); e && aktuell_)
        Gehe(e->Naechste(*aktuell_));
}

void Erklaerungsfenster::Zurueck()
{
    QString grund;
    if (const Befehlserklaerung* e = Aktuell(grund); e && aktuell_)
        Gehe(e->Vorige(*aktuell_));
}

void Erklaerungsfenster::Erklaere()
{
    // The first time beside the main window, so that both panes stay in sight.
    if (!schonGezeigt_)
    {
        schonGezeigt_ = true;
        if (QWidget* haupt = parentWidget())
        {
            // Within the screen, at any scaling: as large as fits, right of the main window
            // where there is room.
            const QRect bildschirm = haupt->screen()->availableGeometry();
            resize(size().boundedTo(bildschirm.size() * 9 / 10));
            QPoint ort = haupt->frameGeometry().topRight() + QPoint(fontMetrics().height() / 2, 0);
            ort.setX(std::max(bildschirm.left(),
                              std::min(ort.x(), bildschirm.right() - frameGeometry().width())));
            ort.setY(std::max(bildschirm.top(),
                              std::min(ort.y(), bildschirm.bottom() - frameGeometry().height())));
            move(ort);
        }
    }
    show();
    raise();
    activateWindow();
    if (schluessel_)
        ZeigeSchluessel();
    else
        Folge(aktivePane_ ? aktivePane_ : Quellpane());
}

void Erklaerungsfenster::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    gemessen_ = {};
    TeileHoehe();
}

void Erklaerungsfenster::TeileHoehe()
{
    // Once the user has moved the divider, it stays where they put it.
    if (geteiltVonHand_)
        return;
    const QList<int> teile = teiler_->sizes();
    const int hoehe = teile.value(0) + teile.value(1);
    if (hoehe <= 0)
        return;
    // The table shows all its rows where it can; the derivation takes what its text needs
    // and at least a few lines, so that the room left over is under the table, not between.
    const int mindestens = fontMetrics().height() * 6;
    auto* tafel = qobject_cast<QTableWidget*>(S_Tafel->currentWidget());
    // Measuring a table's rows costs more than a caret move may; a table of the same kind
    // and rows as last time needs what it needed then.
    if (tafel && (tafel != gemessen_.tafel || tafel->rowCount() != gemessen_.zeilen))
        gemessen_ = {tafel, tafel->rowCount(), Tafelhoehe(tafel)};
    const int tafelBraucht = tafel ? std::min(gemessen_.hoehe, hoehe - mindestens) : 0;
    const int textBraucht = static_cast<int>(T_Herleitung->document()->size().height()) +
                            2 * T_Herleitung->frameWidth() + fontMetrics().height();
    const int oben =
        tafel ? std::max(mindestens, std::min(textBraucht, hoehe - tafelBraucht)) : hoehe;
    teiler_->setSizes({oben, hoehe - oben});
}

void Erklaerungsfenster::hideEvent(QHideEvent* ereignis)
{
    LoescheMarken();
    QWidget::hideEvent(ereignis);
}

QString Erklaerungsfenster::ExportHtml()
{
    if (schluessel_)
        return Schluesseldokument(*schluessel_);
    QString grund;
    const Befehlserklaerung* e = Aktuell(grund);
    if (!e)
        return {};
    // The places: those selected in the pane the caret was last in, else the current line.
    TMemo* pane = aktivePane_ ? aktivePane_ : Quellpane();
    const QTextCursor cursor = pane->textCursor();
    std::vector<Stelle> stellen;
    auto stelleAm = [&](int position) -> std::optional<Stelle>
    {
        const std::optional<Stelle> s = StelleAm(*e, pane, position);
        return s && e->Erklaerbar(*s) ? s : std::nullopt;
    };
    const bool eigene = eigeneAuswahl_ && *eigeneAuswahl_ == std::pair{cursor.selectionStart(),
                                                                       cursor.selectionEnd()};
    if (cursor.hasSelection() && !eigene)
    {
        std::optional<Stelle> von;
        for (int p = cursor.selectionStart(); p < cursor.selectionEnd() && !von; ++p)
            von = stelleAm(p);
        std::optional<Stelle> bis;
        for (int p = cursor.selectionEnd() - 1; p >= cursor.selectionStart() && !bis; --p)
            bis = stelleAm(p);
        for (auto s = von; s && bis && static_cast<int>(stellen.size()) < kExportHoechstens;
             s = e->Naechste(*s))
        {
            stellen.push_back(*s);
            if (*s == *bis)
                break;
        }
    }
    else if (std::optional<Stelle> hier = aktuell_ ? aktuell_ : stelleAm(cursor.position()))
    {
        // The source line; for RSA decryption the cipher lines of one plain line.
        auto gleich = [&](Stelle s)
        {
            if (IstRSA(*e) && e->Befehl().dechiffrieren)
                return e->Ziel(s).has_value() && e->Ziel(*hier).has_value() &&
                       e->Ziel(s)->zeile == e->Ziel(*hier)->zeile;
            return s.zeile == hier->zeile;
        };
        Stelle anfang = *hier;
        for (auto s = e->Vorige(anfang); s && gleich(*s); s = e->Vorige(*s))
            anfang = *s;
        for (std::optional<Stelle> s = anfang;
             s && gleich(*s) && static_cast<int>(stellen.size()) < kExportHoechstens;
             s = e->Naechste(*s))
            stellen.push_back(*s);
    }
    if (stellen.empty())
        return {};
    return Dokument(*e, stand_->befehl->Caption, stellen);
}

void Erklaerungsfenster::Exportiere(const QString& pfad)
{
    const QString html = ExportHtml();
    if (html.isEmpty())
        throw std::runtime_error(kNichtsZuExportieren);
    // Made whole in memory, then written as every file is (only onto a plain file).
    QBuffer datei;
    datei.open(QIODevice::WriteOnly);
    if (pfad.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        SchreibePdf(html, datei);
    else
        datei.write(html.toUtf8());
    datei.close();
    SchreibeDatei(pfad, datei.data());
}

void Erklaerungsfenster::ExportiereMitDialog()
{
    // Before the file is asked for, so that nobody names a file for nothing.
    if (ExportHtml().isEmpty())
        throw std::runtime_error(kNichtsZuExportieren);
    Dateidialog dialog(this, QFileDialog::AcceptSave);
    dialog.setWindowTitle(QStringLiteral("Erklärung exportieren"));
    dialog.setNameFilters(
        {QStringLiteral("HTML-Dateien (*.html)"), QStringLiteral("PDF-Dateien (*.pdf)")});
    dialog.setDefaultSuffix(QStringLiteral("html"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& filter)
            {
                dialog.setDefaultSuffix(filter.contains(QStringLiteral("pdf"))
                                            ? QStringLiteral("pdf")
                                            : QStringLiteral("html"));
            });
    if (const std::optional<QString> pfad = dialog.Waehle())
        Exportiere(*pfad);
}
