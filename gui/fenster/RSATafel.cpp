#include "RSATafel.h"

#include "Diagrammstil.h"
#include "Erklaerung.h"
#include "Textdatei.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <map>

namespace
{

using analyse::Methode;

const QLocale Deutsch(QLocale::German, QLocale::Germany);

// How a character code reads in a table: the character itself, or what it stands for.
QString Zeichen(int code)
{
    switch (code)
    {
    case 13:
        return QStringLiteral("Zeilenende");
    case ' ':
        return QStringLiteral("Leerzeichen");
    default:
        break;
    }
    if (code < 32 || code == 127)
        return QStringLiteral("Steuerzeichen %1").arg(code);
    return AusWindows1252(std::string(1, static_cast<char>(code)));
}

// Key sizes of the estimate, and a year in seconds for its labels.
constexpr int kEchteGroessen[] = {128, 256, 512, 1024, 2048};
constexpr double kJahr = 365.25 * 24 * 3600;

QString Dauer(double sekunden)
{
    if (sekunden < 1e-3)
        return QStringLiteral("%1 µs").arg(Deutsch.toString(sekunden * 1e6, 'f', 0));
    if (sekunden < 1)
        return QStringLiteral("%1 ms").arg(Deutsch.toString(sekunden * 1e3, 'f', 1));
    if (sekunden < kJahr)
        return QStringLiteral("%1 s").arg(Deutsch.toString(sekunden, 'g', 3));
    return QStringLiteral("%1 Jahre").arg(Deutsch.toString(sekunden / kJahr, 'g', 2));
}

// c(a)·c(b): the numbers of the codes a and b.
QString Produkt(const std::vector<unsigned char>& codes)
{
    QStringList glieder;
    for (const unsigned char c : codes)
        glieder.append(QStringLiteral("c(%1)").arg(Zeichen(c)));
    return glieder.join(u'·');
}

// How the numbers alone gave the key away.
QString Herleitung(const analyse::RSABefund& b)
{
    QStringList text;
    text.append(QStringLiteral("Der Schlüssel steckt in den Zahlen: RSA ist multiplikativ. Wo "
                               "die Codes zweier Zeichengruppen dasselbe Produkt haben "
                               "(„n“ · „.“ = 110 · 46 = 115 · 44 = „s“ · „,“), stimmen auch die "
                               "Produkte ihrer Zahlen modulo n überein, n teilt also die "
                               "Differenz:"));
    for (const analyse::RSAModulbeleg& beleg : b.belege)
        text.append(QStringLiteral("n teilt %1 − %2 = %3")
                        .arg(Produkt(beleg.links), Produkt(beleg.rechts),
                             QString::fromStdString(beleg.differenz)));
    text.append(QStringLiteral("Der ggT ist %1; n = %2 teilt %3 von %4 solchen Differenzen. "
                               "n = p · q = %5 · %6, λ = kgV(p − 1, q − 1) = %7.")
                    .arg(QString::fromStdString(b.ggt))
                    .arg(b.schluessel.n)
                    .arg(b.teilt)
                    .arg(b.beziehungen)
                    .arg(b.p)
                    .arg(b.q)
                    .arg(b.lambda));
    text.append(QStringLiteral("Diskrete Logarithmen der Zahlen modulo p und q geben e = %1 "
                               "(modulo λ). Gefundener öffentlicher Schlüssel: (%1,%2).")
                    .arg(b.schluessel.e)
                    .arg(b.schluessel.n));
    if (b.d != 0)
        text.append(QStringLiteral("φ = (p − 1) · (q − 1) = %1; der erweiterte Euklid gibt d = %2, "
                                   "wie „Schlüssel generieren“ rechnet. Privater Schlüssel: "
                                   "(%2,%3); „Übernehmen“ dechiffriert damit.")
                        .arg(b.phi)
                        .arg(b.d)
                        .arg(b.schluessel.n));
    text.append(b.mehrdeutig ? QStringLiteral("Der Schlüssel kehrt sich nicht um: mehrere Codes "
                                              "geben dieselbe Zahl; solche Zeichen sind nach "
                                              "ihrer Stellung geraten.")
                             : QStringLiteral("Jede Zahl des Texts ist Code^e mod n genau eines "
                                              "Codes: der Klartext ist exakt."));
    return text.join(u'\n');
}

} // namespace

TRSATafel::TRSATafel(QWidget* eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("RSATafel"));
    L_RSABefund = new QLabel(this);
    L_RSABefund->setObjectName(QStringLiteral("L_RSABefund"));
    L_RSABefund->setTextFormat(Qt::PlainText);
    L_RSABefund->setWordWrap(true);
    L_RSABefund->setTextInteractionFlags(Qt::TextSelectableByMouse);
    T_RSATabelle = new QTableWidget(this);
    T_RSATabelle->setObjectName(QStringLiteral("T_RSATabelle"));
    T_RSATabelle->setAccessibleName(QStringLiteral("RSA-Tabelle"));
    T_RSATabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    T_RSATabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    T_RSATabelle->horizontalHeader()->setStretchLastSection(true);
    T_RSATabelle->verticalHeader()->hide();
    diagramm_ = new QChart;
    Diagrammstil::Richte(*diagramm_);
    V_RSADiagramm = new QChartView(diagramm_, this);
    V_RSADiagramm->setObjectName(QStringLiteral("V_RSADiagramm"));
    V_RSADiagramm->setAccessibleName(QStringLiteral("Zeit zum Zerlegen von n"));
    V_RSADiagramm->setRenderHint(QPainter::Antialiasing);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(L_RSABefund);
    auto* nebeneinander = new QHBoxLayout;
    nebeneinander->addWidget(T_RSATabelle, 1);
    nebeneinander->addWidget(V_RSADiagramm, 2);
    spalte->addLayout(nebeneinander, 1);
    const QFontMetrics masse = fontMetrics();
    // Five labels of the seconds or the percentages and both axis titles keep their room.
    V_RSADiagramm->setMinimumHeight(masse.height() * 14);
    hide();
}

bool TRSATafel::Zeige(const analyse::Ergebnis& ergebnis)
{
    LeereDiagramm();
    if (!ergebnis.rsa)
    {
        hide();
        return false;
    }
    switch (ergebnis.methode)
    {
    case Methode::RSAWoerterbuch:
        ZeigeWoerterbuch(ergebnis);
        break;
    case Methode::RSAFaktoren:
        ZeigeFaktoren(ergebnis);
        break;
    default:
        ZeigeOhneSchluessel(ergebnis);
        break;
    }
    show();
    PasseHoeheAn();
    PasseBreiteAn();
    return true;
}

void TRSATafel::resizeEvent(QResizeEvent* ereignis)
{
    QWidget::resizeEvent(ereignis);
    PasseHoeheAn();
}

void TRSATafel::PasseHoeheAn()
{
    const int breite = contentsRect().width();
    if (breite <= 0)
        return;
    // Exactly as tall: a taller label would centre its text in empty lines. The label's
    // height for a width never falls below its least height, so that goes first.
    L_RSABefund->setMinimumHeight(0);
    L_RSABefund->setMaximumHeight(QWIDGETSIZE_MAX);
    L_RSABefund->setFixedHeight(L_RSABefund->heightForWidth(breite));
}

void TRSATafel::PasseBreiteAn()
{
    QHeaderView* kopf = T_RSATabelle->horizontalHeader();
    const QAbstractItemView* ansicht = T_RSATabelle;
    int breite =
        2 * T_RSATabelle->frameWidth() + T_RSATabelle->verticalScrollBar()->sizeHint().width();
    for (int s = 0; s < T_RSATabelle->columnCount(); ++s)
        breite += std::max(kopf->sectionSizeHint(s), ansicht->sizeHintForColumn(s));
    T_RSATabelle->setMinimumWidth(breite);
}

void TRSATafel::LeereDiagramm()
{
    diagramm_->removeAllSeries();
    for (QAbstractAxis* achse : diagramm_->axes())
    {
        diagramm_->removeAxis(achse);
        delete achse;
    }
    diagramm_->setTitle(QString());
    V_RSADiagramm->setToolTip(QString());
}

void TRSATafel::Tabelle(const QStringList& spalten, const std::vector<QStringList>& zeilen)
{
    T_RSATabelle->clear();
    T_RSATabelle->setColumnCount(static_cast<int>(spalten.size()));
    T_RSATabelle->setHorizontalHeaderLabels(spalten);
    T_RSATabelle->setRowCount(static_cast<int>(zeilen.size()));
    for (int z = 0; z < T_RSATabelle->rowCount(); ++z)
        for (int s = 0; s < T_RSATabelle->columnCount(); ++s)
            T_RSATabelle->setItem(
                z, s, new QTableWidgetItem(zeilen[static_cast<std::size_t>(z)].value(s)));
}

void TRSATafel::ZeigeWoerterbuch(const analyse::Ergebnis& e)
{
    const analyse::RSABefund& b = *e.rsa;
    QStringList text;
    text.append(QStringLiteral("Wörterbuch: jeder Code 0 bis 255 mit dem öffentlichen Schlüssel "
                               "(%1,%2) verschlüsselt. Gleiche Zeichen geben gleiche Zahlen, also "
                               "liest man den Text in dieser Tabelle nach – ohne n zu zerlegen.")
                    .arg(b.schluessel.e)
                    .arg(b.schluessel.n));
    if (b.mehrdeutig)
        text.append(QStringLiteral("Dieser Schlüssel kehrt sich nicht um: mehrere Codes geben "
                                   "dieselbe Zahl; solche Zeichen stehen als ?."));
    if (!b.unbekannt.empty())
        text.append(QStringLiteral("%1 Zahlen des Texts gibt kein Code; sie stehen als ?.")
                        .arg(b.unbekannt.size()));
    L_RSABefund->setText(text.join(u'\n'));
    // The characters the text holds, each with its number and how often it occurs.
    std::map<int, int> anzahl;
    if (!e.kandidaten.empty())
        for (const std::string& zeile : e.kandidaten.front().klartext)
        {
            for (const char c : zeile)
                ++anzahl[static_cast<unsigned char>(c)];
            ++anzahl[13];
        }
    std::vector<QStringList> zeilen;
    for (const auto& [code, n] : anzahl)
        if (code != '?' || !b.mehrdeutig)
            zeilen.push_back({Zeichen(code), QString::number(code),
                              QString::number(b.woerterbuch[static_cast<std::size_t>(code)]),
                              QString::number(n)});
    Tabelle({QStringLiteral("Zeichen"), QStringLiteral("Code"),
             QStringLiteral("Zahl = Code^%1 mod %2").arg(b.schluessel.e).arg(b.schluessel.n),
             QStringLiteral("im Text")},
            zeilen);
    V_RSADiagramm->hide();
}

void TRSATafel::ZeigeFaktoren(const analyse::Ergebnis& e)
{
    const analyse::RSABefund& b = *e.rsa;
    L_RSABefund->setText(
        QStringLiteral("Faktorisieren: n = %1 = %2 · %3 (%4 Probedivisionen).\n"
                       "φ = (p − 1) · (q − 1) = %5; der erweiterte Euklid mit φ und e = %6 gibt "
                       "d = %7, wie „Schlüssel generieren“ rechnet. Privater Schlüssel: (%7,%1).")
            .arg(b.schluessel.n)
            .arg(b.p)
            .arg(b.q)
            .arg(Deutsch.toString(qulonglong(b.schritte)))
            .arg(b.phi)
            .arg(b.schluessel.e)
            .arg(b.d));
    std::vector<QStringList> zeilen;
    try
    {
        const erklaerung::Schluesselherleitung h =
            erklaerung::ErklaereSchluessel(b.p, b.q, b.schluessel.e);
        for (const erklaerung::Euklidzeile& z : h.euklid)
            zeilen.push_back({QString::number(z.a), QString::number(z.b),
                              z.quotient ? QString::number(*z.quotient) : QStringLiteral("–"),
                              QString::number(z.x), QString::number(z.y)});
        if (h.anhebungen > 0)
            zeilen.push_back(
                {QString(), QString(), QString(), QString(),
                 QStringLiteral("%1 + %2 · φ = d = %3").arg(h.y).arg(h.anhebungen).arg(h.d)});
    }
    catch (const std::exception&)
    {
        zeilen.clear();
    }
    Tabelle({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a ÷ b"),
             QStringLiteral("x (φ)"), QStringLiteral("y (e)")},
            zeilen);

    // The measured times and, on the same slope, an estimate for real key sizes. The bits
    // on a doubling scale, so that the measured part keeps its room; the seconds as powers
    // of ten, which span 150 of them.
    diagramm_->setTitle(QStringLiteral("n = p · q zerlegen (Pollard-Rho, dieser Rechner)"));
    V_RSADiagramm->setAccessibleName(QStringLiteral("Zeit zum Zerlegen von n"));
    V_RSADiagramm->setAccessibleDescription(QString());
    auto* gemessen = new QScatterSeries;
    // The measured range shows on the axis; a shorter legend leaves the table beside it room.
    gemessen->setName(QStringLiteral("gemessen"));
    gemessen->setMarkerSize(7);
    auto* schaetzung = new QLineSeries;
    schaetzung->setName(QStringLiteral("Schätzung, nicht gemessen"));
    // Fit log2(t) = a + bits/4 on the larger measurements, where the start-up cost fades.
    double summe = 0;
    int punkte = 0;
    double tiefst = 0;
    for (const auto& [bits, sekunden] : b.zeiten)
    {
        const double t = std::log10(std::max(sekunden, 1e-7));
        gemessen->append(bits, t);
        tiefst = std::min(tiefst, t);
        if (bits >= 40)
        {
            summe += std::log2(std::max(sekunden, 1e-7)) - bits / 4.0;
            ++punkte;
        }
    }
    const double a = punkte > 0 ? summe / punkte : std::log2(1e-6) - 40 / 4.0;
    auto log10Zeit = [a](int bits) { return (a + bits / 4.0) * std::log10(2.0); };
    QStringList schaetzwerte;
    for (int bits = 62; bits <= 2048; bits += 2)
        schaetzung->append(bits, log10Zeit(bits));
    for (const int bits : kEchteGroessen)
        schaetzwerte.append(
            QStringLiteral("%1 Bit: %2").arg(bits).arg(Dauer(std::pow(10.0, log10Zeit(bits)))));
    auto bezug = [&](const QString& name, double sekunden, int stil)
    {
        auto* linie = new QLineSeries;
        linie->setName(name);
        linie->append(16, std::log10(sekunden));
        linie->append(2048, std::log10(sekunden));
        diagramm_->addSeries(linie);
        linie->setPen(Diagrammstil::Linie(stil));
    };
    diagramm_->addSeries(schaetzung);
    diagramm_->addSeries(gemessen);
    bezug(QStringLiteral("ein Jahr"), kJahr, 2);
    bezug(QStringLiteral("Alter des Weltalls"), 13.8e9 * kJahr, 3);
    QPen strich = Diagrammstil::Linie(1);
    strich.setStyle(Qt::DashLine);
    schaetzung->setPen(strich);
    gemessen->setBrush(Diagrammstil::Fuellung(0));
    gemessen->setPen(Diagrammstil::Umriss());
    auto* achseX = new QLogValueAxis;
    achseX->setBase(2);
    achseX->setRange(16, 2048);
    achseX->setLabelFormat(QStringLiteral("%.0f"));
    achseX->setTitleText(QStringLiteral("Bits von n (dieses Programm: bis 31)"));
    auto* achseY = new QValueAxis;
    // Steps of 50 powers: five labels, which keep their room on a low chart.
    const double oben = std::ceil(log10Zeit(2048) / 50) * 50;
    const double unten = std::floor(tiefst / 50) * 50;
    achseY->setRange(unten, oben);
    achseY->setTickCount(static_cast<int>((oben - unten) / 50) + 1);
    // The powers of ten in the labels, so that the title stays one word that fits even a
    // low chart.
    achseY->setLabelFormat(QStringLiteral("10^%.0f"));
    achseY->setTitleText(QStringLiteral("Sekunden"));
    diagramm_->addAxis(achseX, Qt::AlignBottom);
    diagramm_->addAxis(achseY, Qt::AlignLeft);
    for (QAbstractSeries* reihe : diagramm_->series())
    {
        reihe->attachAxis(achseX);
        reihe->attachAxis(achseY);
    }
    Diagrammstil::ZeigeLinienInDerLegende(*diagramm_);
    if (!b.zeiten.empty())
        L_RSABefund->setText(
            L_RSABefund->text() +
            QStringLiteral("\nGeschätzt, nicht gemessen (Aufwand ∼ 2^(Bits/4)): ") +
            schaetzwerte.join(QStringLiteral(", ")) +
            QStringLiteral(" (echte Angreifer nehmen schnellere Siebverfahren; "
                           "2048 Bit gelten trotzdem als sicher)."));
    V_RSADiagramm->setVisible(!b.zeiten.empty());
    V_RSADiagramm->setMinimumWidth(Diagrammstil::Mindestbreite(*diagramm_));
}

void TRSATafel::ZeigeOhneSchluessel(const analyse::Ergebnis& e)
{
    const analyse::RSABefund& b = *e.rsa;
    if (e.kandidaten.empty())
    {
        L_RSABefund->setText(QStringLiteral("Zu wenige Zahlen, um sie ohne Schlüssel zu lösen. "
                                            "Mit dem öffentlichen Schlüssel geht es immer."));
        Tabelle({}, {});
        V_RSADiagramm->hide();
        return;
    }
    L_RSABefund->setText(
        QStringLiteral("Ohne Schlüssel: jede Zahl steht immer für dasselbe Zeichen, die letzte "
                       "(%1) für das Zeilenende. Die Zahlen sind also eine feste Ersetzung der "
                       "Zeichencodes, gelöst mit dem Sprachmodell wie ein Geheimalphabet. %2")
            .arg(b.zeilenende)
            .arg(b.gefunden ? QStringLiteral("Die häufigen Zeichen dieser Lösung verraten den "
                                             "Schlüssel:\n") +
                                  Herleitung(b)
                            : QStringLiteral("Groß- und Satzzeichen sind nach ihrer Stellung "
                                             "geraten.")));
    std::map<int32_t, unsigned char> code(b.zuordnung.begin(), b.zuordnung.end());
    uint64_t alle = 0;
    for (const auto& [zahl, n] : b.haeufigkeit)
        alle += n;
    std::vector<QStringList> zeilen;
    for (const auto& [zahl, n] : b.haeufigkeit)
    {
        const auto gefunden = code.find(zahl);
        zeilen.push_back(
            {QString::number(zahl), QString::number(n),
             Deutsch.toString(100.0 * static_cast<double>(n) / static_cast<double>(alle), 'f', 1) +
                 QStringLiteral(" %"),
             gefunden == code.end() ? QStringLiteral("?") : Zeichen(gefunden->second)});
    }
    Tabelle({QStringLiteral("Zahl"), QStringLiteral("Anzahl"), QStringLiteral("Anteil"),
             QStringLiteral("gelöst als")},
            zeilen);

    // The most frequent numbers beside the language's most frequent letters, rank by rank.
    diagramm_->setTitle(QStringLiteral("Häufigste Zahlen neben den häufigsten Buchstaben (%1)")
                            .arg(e.sprache == analyse::Sprache::Deutsch
                                     ? QStringLiteral("Deutsch")
                                     : QStringLiteral("Englisch")));
    const auto& anteile = analyse::Referenzanteile(e.sprache);
    std::vector<int> buchstaben(26);
    for (int i = 0; i < 26; ++i)
        buchstaben[static_cast<std::size_t>(i)] = i;
    std::sort(
        buchstaben.begin(), buchstaben.end(),
        [&](int x, int y)
        { return anteile[static_cast<std::size_t>(x)] > anteile[static_cast<std::size_t>(y)]; });
    // Letters only: the blank and the line end are no letters.
    uint64_t zeichenAlle = 0;
    std::vector<std::pair<int32_t, uint64_t>> buchstabenZahlen;
    for (const auto& [zahl, n] : b.haeufigkeit)
    {
        const auto gefunden = code.find(zahl);
        const int c = gefunden == code.end() ? -1 : gefunden->second;
        const bool buchstabe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (buchstabe)
        {
            buchstabenZahlen.emplace_back(zahl, n);
            zeichenAlle += n;
        }
    }
    const int rang = static_cast<int>(std::min<std::size_t>(12, buchstabenZahlen.size()));
    auto* zahlen = new QBarSet(QStringLiteral("Zahl im Text"));
    auto* sprache = new QBarSet(QStringLiteral("Buchstabe in der Sprache"));
    QStringList kategorien;
    QStringList beschreibung;
    double hoechster = 0;
    for (int i = 0; i < rang; ++i)
    {
        const auto& [zahl, n] = buchstabenZahlen[static_cast<std::size_t>(i)];
        const double anteil =
            static_cast<double>(n) / static_cast<double>(std::max<uint64_t>(1, zeichenAlle));
        const int bu = buchstaben[static_cast<std::size_t>(i)];
        zahlen->append(100 * anteil);
        sprache->append(100 * anteile[static_cast<std::size_t>(bu)]);
        hoechster =
            std::max({hoechster, 100 * anteil, 100 * anteile[static_cast<std::size_t>(bu)]});
        // The rank, as the numbers run to ten digits, and the letter of that rank; the
        // number itself is in the table, the tooltip and the description. On one line, which
        // fits the narrow share of the axis each label gets.
        kategorien.append(QStringLiteral("%1 %2").arg(i + 1).arg(QChar(u'A' + bu)));
        beschreibung.append(
            QStringLiteral("%1. Zahl %2: %3 % der Buchstabenzahlen; %4: %5 % in der Sprache")
                .arg(i + 1)
                .arg(zahl)
                .arg(Deutsch.toString(100 * anteil, 'f', 1))
                .arg(QChar(u'A' + bu))
                .arg(Deutsch.toString(100 * anteile[static_cast<std::size_t>(bu)], 'f', 1)));
    }
    auto* balken = new QBarSeries;
    balken->append(zahlen);
    balken->append(sprache);
    diagramm_->addSeries(balken);
    zahlen->setBrush(Diagrammstil::Fuellung(0));
    sprache->setBrush(Diagrammstil::Fuellung(1));
    zahlen->setPen(Diagrammstil::Umriss());
    sprache->setPen(Diagrammstil::Umriss());
    auto* achseX = new QBarCategoryAxis;
    achseX->append(kategorien);
    achseX->setTitleText(QStringLiteral("Rang der Zahl und Buchstabe gleichen Rangs"));
    // Qt cuts labels at well under their share of the axis; these few short ones fit whole.
    achseX->setTruncateLabels(false);
    auto* achseY = new QValueAxis;
    const int stufen = static_cast<int>(std::ceil(hoechster / 5 + 0.01));
    achseY->setRange(0, stufen * 5);
    achseY->setTickCount(stufen + 1);
    achseY->setLabelFormat(QStringLiteral("%.0f"));
    achseY->setTitleText(QStringLiteral("Prozent"));
    diagramm_->addAxis(achseX, Qt::AlignBottom);
    diagramm_->addAxis(achseY, Qt::AlignLeft);
    balken->attachAxis(achseX);
    balken->attachAxis(achseY);
    V_RSADiagramm->setAccessibleName(QStringLiteral("Häufigste Zahlen und Buchstaben"));
    V_RSADiagramm->setAccessibleDescription(beschreibung.join(QStringLiteral("\n")));
    connect(balken, &QBarSeries::hovered, V_RSADiagramm,
            [this, beschreibung](bool darueber, int index)
            { V_RSADiagramm->setToolTip(darueber ? beschreibung.value(index) : QString()); });
    V_RSADiagramm->show();
    V_RSADiagramm->setMinimumWidth(Diagrammstil::Mindestbreite(*diagramm_));
}
