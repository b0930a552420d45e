#include "Diagrammstil.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLocale>
#include <QScreen>
#include <QWidget>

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

QSize Fenstergroesse(const QWidget& fenster, int breite, int hoehe)
{
    QSize groesse(breite, hoehe);
    if (const QScreen* schirm = fenster.screen())
        groesse = groesse.boundedTo(schirm->availableGeometry().size() * 0.9);
    return groesse;
}

} // namespace Diagrammstil
