// Laengendiagramm: the breaker window's chart of the evidence per key length.
//
// Vigenère shows the columns' index of coincidence per length as bars (the chosen length
// dark) against the German and random levels, the Kasiski counts on a second axis and the
// breaker's score of the best key of each length on a third, the chosen length marked;
// Schleppnetz, which has no index to show, that score alone. The lengths are labelled as
// densely as the plot's width allows, so that no label is cut short at any window size. The
// chart is drawn anew from a result, in the style of Diagrammstil.
#pragma once

#include "Analyse.h"

#include <QString>

class QChart;

namespace Laengendiagramm
{
// Clears `diagramm` and draws the result's evidence into it; false (and left empty) when the
// result has none to show: another method than Vigenère and Schleppnetz, or no lengths.
bool Zeichne(QChart& diagramm, const analyse::Ergebnis& ergebnis);
// What the chart shows, in words, for a screen reader: the chosen length and its score, the
// runner-up, and for Vigenère the lengths of the highest index. Empty where Zeichne draws
// nothing.
QString Beschreibung(const analyse::Ergebnis& ergebnis);
} // namespace Laengendiagramm
