// Vergroesserung: the whole program drawn larger for a projector, in steps from 100 % to
// 300 %.
//
// One step holds for every window of the program at once: the fonts grow with it (the
// application's font and every font a widget sets for itself), the main window's fixed places
// and sizes with them, and each window's size; every window stays on its screen. The panes
// (TMemo) keep their font and width of 100 % and only draw larger, so their displayed lines,
// and with them every command's result, stay the same at every step. A window made while a
// step holds opens at that step. The step lasts for the session.
#pragma once

#include <QFont>

#include <array>

class QWidget;

namespace Vergroesserung
{

inline constexpr std::array<int, 7> Stufen{100, 125, 150, 175, 200, 250, 300};

// The step in percent, and as a factor.
int Prozent();
qreal Faktor();

// Every window at this step (one of Stufen).
void Setze(int prozent);

// The next step up or down, and 100 %. A step up is taken only when the main window
// `fenster` and every other window made so far still fit wholly on their screens at it;
// returns whether the step changed.
bool Groesser(QWidget* fenster);
bool Kleiner();
void Normal();

// The main window's size at `prozent`, its frame included as far as known.
bool PasstAufDenSchirm(const QWidget* fenster, int prozent);

// The font `basis` has at 100 %, set on `widget` at the step that holds; it follows each step.
void SetzeSchrift(QWidget* widget, const QFont& basis);

// A widget without a layout whose children's places and sizes and whose own minimum size are
// pixels at 100 %; the window it stands in was sized in such pixels too.
void FesteFlaeche(QWidget* flaeche);

// A window sized in pixels at 100 %: it takes the step when it is shown.
void InPixeln(QWidget* fenster);

// From now on every window of the application opens at the step that holds.
void RichteEin();

} // namespace Vergroesserung
