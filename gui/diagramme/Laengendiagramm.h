// Laengendiagramm: the breaker window's chart of the evidence per key length.
//
// Vigenère shows the columns' index of coincidence per length as bars (the chosen length
// dark) against the German and random levels, and the Kasiski counts on a second axis;
// Schleppnetz, which has no index to show, the score of the best key of each length. The
// chart is drawn anew from a result, in the style of Diagrammstil.
#pragma once

#include "Analyse.h"

class QChart;

namespace Laengendiagramm
{
// Clears `diagramm` and draws the result's evidence into it; false (and left empty) when the
// result has none to show: another method than Vigenère and Schleppnetz, or no lengths.
bool Zeichne(QChart& diagramm, const analyse::Ergebnis& ergebnis);
} // namespace Laengendiagramm
