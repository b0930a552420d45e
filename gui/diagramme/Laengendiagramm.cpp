#include "Laengendiagramm.h"

#include "Diagrammstil.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace Laengendiagramm
{

using analyse::Methode;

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

    QStringList laengen;
    for (const analyse::Laengenbeleg& beleg : e.laengen)
        laengen.append(QString::number(beleg.laenge));
    auto* achseX = new QBarCategoryAxis;
    achseX->append(laengen);
    achseX->setTitleText(QStringLiteral("Schlüssellänge"));
    diagramm.addAxis(achseX, Qt::AlignBottom);

    if (e.methode == Methode::Vigenere)
    {
        // Letters under one key position keep the language's index; a wrong length mixes
        // alphabets and falls toward random. Kasiski counts repeated trigram distances.
        diagramm.setTitle(
            QStringLiteral("Vigenère: Koinzidenzindex und Kasiski-Treffer je Schlüssellänge "
                           "(gewählt: %1, dunkel)")
                .arg(e.schluessellaenge));
        auto* balken = new QBarSeries;
        auto* index = new QBarSet(QStringLiteral("Koinzidenzindex der Spalten"));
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
        treffer->setName(QStringLiteral("Kasiski-Treffer (rechte Achse)"));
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
    }
    else
    {
        // Schleppnetz keys have no index to show: every length is scored by its best key.
        diagramm.setTitle(
            QStringLiteral("Schleppnetz: Bewertung des besten Schlüssels je Länge (gewählt: %1)")
                .arg(e.schluessellaenge));
        auto* linie = new QLineSeries;
        linie->setName(QStringLiteral("Bewertung (höher ist besser)"));
        linie->setPointsVisible(true);
        auto* gewaehlt = new QScatterSeries;
        gewaehlt->setName(QStringLiteral("gewählte Länge"));
        gewaehlt->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        double tiefster = 0;
        double hoechster = -1e300;
        bool erster = true;
        for (std::size_t i = 0; i < e.laengen.size(); ++i)
        {
            const double wert = e.laengen[i].bewertung;
            if (std::isnan(wert))
                continue;
            linie->append(static_cast<double>(i), wert);
            if (e.laengen[i].laenge == e.schluessellaenge)
                gewaehlt->append(static_cast<double>(i), wert);
            tiefster = erster ? wert : std::min(tiefster, wert);
            hoechster = erster ? wert : std::max(hoechster, wert);
            erster = false;
        }
        diagramm.addSeries(linie);
        diagramm.addSeries(gewaehlt);
        linie->setPen(Diagrammstil::Linie(0));
        gewaehlt->setBrush(Qt::NoBrush);
        gewaehlt->setPen(Diagrammstil::Linie(1));
        auto* achseY = new QValueAxis;
        const double rand = erster ? 1 : std::max(0.05, (hoechster - tiefster) * 0.1);
        achseY->setRange(erster ? -1 : tiefster - rand, erster ? 0 : hoechster + rand);
        achseY->applyNiceNumbers();
        achseY->setTitleText(QStringLiteral("Bewertung"));
        diagramm.addAxis(achseY, Qt::AlignLeft);
        for (QAbstractSeries* reihe :
             {static_cast<QAbstractSeries*>(linie), static_cast<QAbstractSeries*>(gewaehlt)})
        {
            reihe->attachAxis(achseX);
            reihe->attachAxis(achseY);
        }
    }
    Diagrammstil::ZeigeLinienInDerLegende(diagramm);
    return true;
}

} // namespace Laengendiagramm
