// Diagrammstil: the look the analysis windows give their charts.
//
// A chart has to read on a black-and-white print as well as on screen, so no series is told
// apart by its colour alone: each fill has its own grey level and pattern, each line its own
// dash style, and the legend names them all.
#pragma once

#include <QBrush>
#include <QPen>

class QChart;
class QSize;
class QWidget;

namespace Diagrammstil
{
// The fill of the n-th bar series of a chart (0, 1, 2, ...).
QBrush Fuellung(int reihe);
// A light solid fill, for bars that a dark one (Fuellung(0)) or a line stands out against.
QBrush Hell();
// The outline every bar gets, so that a light fill still has an edge.
QPen Umriss();
// The pen of the n-th line of a chart.
QPen Linie(int reihe);
// White background, legend below, no animation: what prints and what a test sees at once.
void Richte(QChart& diagramm);
// Lets the legend draw each line and scatter series as itself (its dash, its marker) rather
// than as a coloured square; call it after the series are added.
void ZeigeLinienInDerLegende(QChart& diagramm);
// The width the chart needs to draw its title, its legend in one row and each label of a
// category axis whole; a chart view narrower than this cuts them short.
int Mindestbreite(const QChart& diagramm);
// The size an analysis window opens with: the one asked for (in units of its font), but no
// more than most of the screen, so that a large scaling still shows the whole window.
QSize Fenstergroesse(const QWidget& fenster, int breite, int hoehe);
} // namespace Diagrammstil
