// Drucken: "Unterricht" › "Drucken …": either pane, the frequency chart, the Knacken result
// or the explanation through Qt's print dialog, which also prints to a PDF file.
//
// A small dialog asks what to print (only what is there: a window that was never opened has
// nothing to print); the print dialog then chooses printer or file. Panes and the explanation
// are laid out as text over as many pages as they need; the chart is drawn as vectors and
// the Knacken window as a picture, each scaled to the page's width.
#pragma once

#include <QString>

class QPrinter;
class TForm1;

namespace Drucken
{

enum class Was
{
    Klartext,
    Chiffretext,
    Haeufigkeiten,
    Knacken,
    Erklaerung,
};

// The chooser, then the print dialog, then the printing; Cancel in either prints nothing.
void Drucke(TForm1& fenster);

// Prints `was` on a printer that is set up; throws std::runtime_error when it cannot.
void DruckeAuf(QPrinter& drucker, TForm1& fenster, Was was);

// Test seam: the next print dialog opens (and is shown) with "print to file" and this PDF.
void SetzeNaechsteDatei(const QString& pfad);

} // namespace Drucken
