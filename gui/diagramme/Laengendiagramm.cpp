#include "Laengendiagramm.h"

#include "Diagrammstil.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Laengendiagramm
{

using analyse::Methode;

namespace
{

// The score of the best key per length tried (lengths not tried left out), and the chosen
// length's point on its own, to mark it.
struct Bewertungsreihe
{
    QLineSeries* linie;
    QScatterSeries* gewaehlt;
    double tiefster = 0, hoechster = 0;
};

Bewertungsreihe Bewertungen(const analyse::Ergebnis& e)
{
    Bewertungsreihe reihe{new QLineSeries, new QScatterSeries};
    reihe.linie->setPointsVisible(true);
    reihe.gewaehlt->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    bool erster = true;
    for (std::size_t i = 0; i < e.laengen.size(); ++i)
    {
        const double wert = e.laengen[i].bewertung;
        if (std::isnan(wert))
            continue;
        reihe.linie->append(static_cast<double>(i), wert);
        if (e.laengen[i].laenge == e.schluessellaenge)
            reihe.gewaehlt->append(static_cast<double>(i), wert);
        reihe.tiefster = erster ? wert : std::min(reihe.tiefster, wert);
        reihe.hoechster = erster ? wert : std::max(reihe.hoechster, wert);
        erster = false;
    }
    return reihe;
}

QValueAxis* BewertungsAchse(const Bewertungsreihe& reihe)
{
    auto* achse = new QValueAxis;
    if (reihe.linie->count() == 0)
        achse->setRange(-1, 0);
    else
    {
        const double rand = std::max(0.05, (reihe.hoechster - reihe.tiefster) * 0.1);
        achse->setRange(reihe.tiefster - rand, reihe.hoechster + rand);
    }
    achse->applyNiceNumbers();
    achse->setTitleText(QStringLiteral("Bewertung"));
    return achse;
}

// The lengths tried at the points 0, 1, …, every one labelled where the plot is wide enough,
// else every second, fifth or tenth: a label that does not fit would be cut short.
void BeschrifteLaengen(QCategoryAxis& achse, const QChart& diagramm,
                       const std::vector<int>& laengen)
{
    const QFontMetricsF masse(achse.labelsFont());
    const double breiteste = masse.horizontalAdvance(QString::number(laengen.back()));
    const double jeLaenge = diagramm.plotArea().width() / static_cast<double>(laengen.size());
    int schritt = 10;
    for (const int versuch : {1, 2, 5})
        if (versuch * jeLaenge >= breiteste + masse.averageCharWidth())
        {
            schritt = versuch;
            break;
        }
    if (achse.count() > 0 && achse.property("schritt").toInt() == schritt)
        return;
    for (const QString& alt : achse.categoriesLabels())
        achse.remove(alt);
    for (std::size_t i = 0; i < laengen.size(); ++i)
        if (laengen[i] % schritt == 0)
            achse.append(QString::number(laengen[i]), static_cast<double>(i));
    achse.setProperty("schritt", schritt);
}

} // namespace

bool Zeichne(QChart& diagramm, const analyse::Ergebnis& e)
{
    diagramm.removeAllSeries();
    for (QAbstractAxis* achse : diagramm.axes())
    {
        diagramm.removeAxis(achse);
        delete achse;
    }
    const bool periodisch = e.methode == Methode::Vigenere || e.methode == Methode::Schleppnetz;
    if (!periodisch || e.laengen.empty())
        return false;

    // Each length at its index, labelled under its bar or point, as many labels as the
    // plot's width has room for, chosen again whenever it changes.
    std::vector<int> laengen;
    for (const analyse::Laengenbeleg& beleg : e.laengen)
        laengen.push_back(beleg.laenge);
    auto* achseX = new QCategoryAxis;
    achseX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    achseX->setRange(-0.5, static_cast<double>(laengen.size()) - 0.5);
    achseX->setStartValue(-0.5);
    achseX->setTitleText(QStringLiteral("Schlüssellänge"));
    // The labels are spaced to fit whole; Qt would cut them at well under their share.
    achseX->setTruncateLabels(false);
    diagramm.addAxis(achseX, Qt::AlignBottom);
    BeschrifteLaengen(*achseX, diagramm, laengen);
    QObject::connect(&diagramm, &QChart::plotAreaChanged, achseX,
                     [achseX, &diagramm, laengen]
                     { BeschrifteLaengen(*achseX, diagramm, laengen); });

    if (e.methode == Methode::Vigenere)
    {
        // Letters under one key position keep the language's index; a wrong length mixes
        // alphabets and falls toward random. Kasiski counts repeated trigram distances.
        diagramm.setTitle(QStringLiteral("Vigenère: Koinzidenzindex, Kasiski-Treffer und "
                                         "Bewertung je Schlüssellänge (gewählt: %1, dunkel)")
                              .arg(e.schluessellaenge));
        auto* balken = new QBarSeries;
        auto* index = new QBarSet(QStringLiteral("Koinzidenzindex"));
        double hoechster = analyse::Referenzkoinzidenz(analyse::Sprache::Deutsch);
        int kasiski = 1;
        for (const analyse::Laengenbeleg& beleg : e.laengen)
        {
            index->append(beleg.koinzidenz);
            hoechster = std::max(hoechster, beleg.koinzidenz);
            kasiski = std::max(kasiski, beleg.kasiski);
        }
        balken->append(index);
        diagramm.addSeries(balken);
        // The chosen length dark among light bars: apart in grey, and lines show on both.
        index->setBrush(Diagrammstil::Hell());
        index->setPen(Diagrammstil::Umriss());
        index->setSelectedColor(Diagrammstil::Fuellung(0).color());
        for (std::size_t i = 0; i < e.laengen.size(); ++i)
            if (e.laengen[i].laenge == e.schluessellaenge)
                index->selectBar(static_cast<int>(i));
        balken->attachAxis(achseX);
        // At most six steps of a round size, so that every label has room, and the Kasiski
        // axis in as many steps, so that both share one grid.
        double schritt = 0.01;
        for (double groesse : {0.01, 0.02, 0.025, 0.05, 0.1})
        {
            schritt = groesse;
            if (hoechster * 1.1 <= 6 * groesse)
                break;
        }
        const int stufen = std::max(2, static_cast<int>(std::ceil(hoechster * 1.1 / schritt)));
        auto* achseY = new QValueAxis;
        achseY->setRange(0, stufen * schritt);
        achseY->setTickCount(stufen + 1);
        achseY->setLabelFormat(QStringLiteral("%.2f"));
        achseY->setTitleText(QStringLiteral("Index"));
        diagramm.addAxis(achseY, Qt::AlignLeft);
        balken->attachAxis(achseY);

        const int n = static_cast<int>(e.laengen.size());
        auto bezug = [&](const QString& name, double wert, int stil)
        {
            auto* linie = new QLineSeries;
            linie->setName(name);
            linie->append(-0.5, wert);
            linie->append(n - 0.5, wert);
            diagramm.addSeries(linie);
            linie->setPen(Diagrammstil::Linie(stil));
            linie->attachAxis(achseX);
            linie->attachAxis(achseY);
        };
        bezug(QStringLiteral("Deutsch"), analyse::Referenzkoinzidenz(analyse::Sprache::Deutsch), 1);
        bezug(QStringLiteral("Zufall"), analyse::kZufallskoinzidenz, 2);

        auto* treffer = new QLineSeries;
        treffer->setName(QStringLiteral("Kasiski-Treffer"));
        treffer->setPointsVisible(true);
        for (int i = 0; i < n; ++i)
            treffer->append(i, e.laengen[static_cast<std::size_t>(i)].kasiski);
        diagramm.addSeries(treffer);
        treffer->setPen(Diagrammstil::Linie(0));
        const int kschritt = std::max(1, static_cast<int>(std::ceil(kasiski * 1.1 / stufen)));
        auto* achseK = new QValueAxis;
        achseK->setRange(0, kschritt * stufen);
        achseK->setTickCount(stufen + 1);
        achseK->setLabelFormat(QStringLiteral("%.0f"));
        achseK->setGridLineVisible(false);
        achseK->setTitleText(QStringLiteral("Kasiski"));
        diagramm.addAxis(achseK, Qt::AlignRight);
        treffer->attachAxis(achseX);
        treffer->attachAxis(achseK);

        // On a short text the columns' index is noisy and may peak at a wrong length; the
        // breaker's own score per length, which chose the key, shows why this one won.
        const Bewertungsreihe reihe = Bewertungen(e);
        if (reihe.linie->count() > 0)
        {
            // Short names, so that the six fit one row of the legend; each axis has its
            // series' name.
            reihe.linie->setName(QStringLiteral("Bewertung"));
            reihe.gewaehlt->setName(QStringLiteral("gewählte Länge"));
            diagramm.addSeries(reihe.linie);
            diagramm.addSeries(reihe.gewaehlt);
            reihe.linie->setPen(Diagrammstil::Linie(3));
            reihe.gewaehlt->setBrush(Qt::NoBrush);
            reihe.gewaehlt->setPen(Diagrammstil::Linie(1));
            auto* achseB = BewertungsAchse(reihe);
            achseB->setGridLineVisible(false);
            diagramm.addAxis(achseB, Qt::AlignRight);
            for (QAbstractSeries* teil : {static_cast<QAbstractSeries*>(reihe.linie),
                                          static_cast<QAbstractSeries*>(reihe.gewaehlt)})
            {
                teil->attachAxis(achseX);
                teil->attachAxis(achseB);
            }
        }
        else
        {
            delete reihe.linie;
            delete reihe.gewaehlt;
        }
    }
    else
    {
        // Schleppnetz keys have no index to show: every length is scored by its best key.
        diagramm.setTitle(
            QStringLiteral("Schleppnetz: Bewertung des besten Schlüssels je Länge (gewählt: %1)")
                .arg(e.schluessellaenge));
        const Bewertungsreihe reihe = Bewertungen(e);
        auto* linie = reihe.linie;
        auto* gewaehlt = reihe.gewaehlt;
        linie->setName(QStringLiteral("Bewertung (höher ist besser)"));
        gewaehlt->setName(QStringLiteral("gewählte Länge"));
        diagramm.addSeries(linie);
        diagramm.addSeries(gewaehlt);
        linie->setPen(Diagrammstil::Linie(0));
        gewaehlt->setBrush(Qt::NoBrush);
        gewaehlt->setPen(Diagrammstil::Linie(1));
        auto* achseY = BewertungsAchse(reihe);
        diagramm.addAxis(achseY, Qt::AlignLeft);
        for (QAbstractSeries* teil :
             {static_cast<QAbstractSeries*>(linie), static_cast<QAbstractSeries*>(gewaehlt)})
        {
            teil->attachAxis(achseX);
            teil->attachAxis(achseY);
        }
    }
    Diagrammstil::ZeigeLinienInDerLegende(diagramm);
    return true;
}

QString Beschreibung(const analyse::Ergebnis& e)
{
    const bool periodisch = e.methode == Methode::Vigenere || e.methode == Methode::Schleppnetz;
    if (!periodisch || e.laengen.empty())
        return {};
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    auto zahl = [&](double wert, int stellen) { return deutsch.toString(wert, 'f', stellen); };
    QString text = QStringLiteral("Schlüssellängen 1 bis %1. ").arg(e.laengen.back().laenge);
    // The lengths by the breaker's score, best first.
    std::vector<const analyse::Laengenbeleg*> rang;
    for (const analyse::Laengenbeleg& beleg : e.laengen)
        if (!std::isnan(beleg.bewertung))
            rang.push_back(&beleg);
    std::sort(rang.begin(), rang.end(),
              [](const auto* a, const auto* b) { return a->bewertung > b->bewertung; });
    text += QStringLiteral("Gewählt: Länge %1").arg(e.schluessellaenge);
    for (const analyse::Laengenbeleg* beleg : rang)
        if (beleg->laenge == e.schluessellaenge)
            text += QStringLiteral(", Bewertung %1").arg(zahl(beleg->bewertung, 3));
    if (rang.size() > 1)
    {
        const auto* zweite = rang[0]->laenge == e.schluessellaenge ? rang[1] : rang[0];
        text += QStringLiteral("; nächstbeste Länge %1 mit %2")
                    .arg(zweite->laenge)
                    .arg(zahl(zweite->bewertung, 3));
    }
    text += QStringLiteral(".");
    if (e.methode == Methode::Vigenere)
    {
        std::vector<const analyse::Laengenbeleg*> index;
        for (const analyse::Laengenbeleg& beleg : e.laengen)
            index.push_back(&beleg);
        std::stable_sort(index.begin(), index.end(),
                         [](const auto* a, const auto* b)
                         { return a->koinzidenz > b->koinzidenz; });
        QStringList hoechste;
        for (std::size_t i = 0; i < std::min<std::size_t>(3, index.size()); ++i)
            hoechste.append(
                QStringLiteral("%1 (%2)").arg(index[i]->laenge).arg(zahl(index[i]->koinzidenz, 3)));
        text += QStringLiteral(" Höchster Koinzidenzindex bei Länge ") +
                hoechste.join(QStringLiteral(", ")) + QStringLiteral(".");
    }
    return text;
}

} // namespace Laengendiagramm
