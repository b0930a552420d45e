#include "Diagrammstil.h"

#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QBarCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLocale>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

namespace Diagrammstil
{

QBrush Fuellung(int reihe)
{
    // Dark and solid, hatched, dotted: apart in grey as well as in colour.
    struct Art
    {
        QColor farbe;
        Qt::BrushStyle muster;
    };
    static const std::array<Art, 4> arten = {{
        {QColor(0x1f, 0x3b, 0x73), Qt::SolidPattern},
        {QColor(0x9c, 0x2a, 0x1c), Qt::BDiagPattern},
        {QColor(0x2e, 0x6b, 0x30), Qt::Dense5Pattern},
        {QColor(0x55, 0x55, 0x55), Qt::CrossPattern},
    }};
    const Art& art = arten[static_cast<std::size_t>(reihe) % arten.size()];
    return QBrush(art.farbe, art.muster);
}

QBrush Hell()
{
    return QBrush(QColor(0xb4, 0xc6, 0xe0), Qt::SolidPattern);
}

QPen Umriss()
{
    QPen stift(Qt::black);
    stift.setWidthF(0.8);
    return stift;
}

QPen Linie(int reihe)
{
    static const std::array<Qt::PenStyle, 4> striche = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                        Qt::DashDotLine};
    static const std::array<QColor, 4> farben = {QColor(0x10, 0x10, 0x10), QColor(0x9c, 0x2a, 0x1c),
                                                 QColor(0x2e, 0x6b, 0x30),
                                                 QColor(0x1f, 0x3b, 0x73)};
    const auto i = static_cast<std::size_t>(reihe) % striche.size();
    QPen stift(farben[i]);
    stift.setStyle(striche[i]);
    stift.setWidthF(2);
    return stift;
}

void Richte(QChart& diagramm)
{
    diagramm.setTheme(QChart::ChartThemeLight);
    diagramm.setAnimationOptions(QChart::NoAnimation);
    diagramm.setBackgroundBrush(Qt::white);
    diagramm.legend()->setVisible(true);
    diagramm.legend()->setAlignment(Qt::AlignBottom);
    // Narrow frames: in a low window every pixel goes to the plot, which must stay tall
    // enough for the rotated axis titles.
    diagramm.setMargins(QMargins(4, 4, 4, 4));
    diagramm.layout()->setContentsMargins(0, 0, 0, 0);
    diagramm.setBackgroundRoundness(0);
    // Axis labels with a decimal comma, like every number in the windows.
    diagramm.setLocalizeNumbers(true);
    diagramm.setLocale(QLocale(QLocale::German, QLocale::Germany));
}

void ZeigeLinienInDerLegende(QChart& diagramm)
{
    for (QLegendMarker* marke : diagramm.legend()->markers())
        if (marke->type() != QLegendMarker::LegendMarkerTypeBar)
            marke->setShape(QLegend::MarkerShapeFromSeries);
}

int Mindestbreite(const QChart& diagramm)
{
    const QMargins rand = diagramm.margins();
    // Title and legend span the chart.
    int breite = QFontMetrics(diagramm.titleFont()).horizontalAdvance(diagramm.title());
    // The legend in one row: each marker's symbol, its text and a gap. Where the row does
    // not fit, the legend gives each marker an equal share and cuts the longer texts.
    const QFontMetrics legende(diagramm.legend()->font());
    int zeile = 0;
    for (QLegendMarker* marke : diagramm.legend()->markers())
        if (marke->series() && marke->series()->isVisible())
            zeile += legende.height() * 2 + legende.horizontalAdvance(marke->label());
    breite = std::max(breite, zeile);
    // A category axis gives each of its labels an equal share of the plot, which must hold
    // the widest; the vertical axes' labels and titles take their room beside the plot.
    int plot = 0;
    int seiten = 0;
    for (QAbstractAxis* achse : diagramm.axes())
    {
        const QFontMetrics beschriftung(achse->labelsFont());
        if (achse->orientation() == Qt::Vertical)
            seiten += beschriftung.height() * 2 + beschriftung.averageCharWidth() * 6;
        else if (auto* kategorien = qobject_cast<QBarCategoryAxis*>(achse))
        {
            int weiteste = 0;
            for (const QString& text : kategorien->categories())
                weiteste = std::max(weiteste, beschriftung.horizontalAdvance(text));
            plot = std::max(plot, static_cast<int>(kategorien->count()) * weiteste);
        }
    }
    breite = std::max(breite, plot + seiten);
    return breite + rand.left() + rand.right() + legende.averageCharWidth() * 2;
}

QSize Fenstergroesse(const QWidget& fenster, int breite, int hoehe)
{
    QSize groesse(breite, hoehe);
    if (const QScreen* schirm = fenster.screen())
        groesse = groesse.boundedTo(schirm->availableGeometry().size() * 0.9);
    return groesse;
}

} // namespace Diagrammstil
