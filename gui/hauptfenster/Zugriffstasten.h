// Zugriffstasten: access keys for every menu, given after all menus are built.
//
// The captions are written without access keys; this pass marks one letter in each caption
// of a menu (Alt+letter on the menu bar, the letter alone in an open menu), so that no two
// entries of one menu share a key and any menu added later is covered by the same pass.
// The visible caption and the name a screen reader hears stay the caption's text.
#pragma once

#include <QString>
#include <QStringList>

class QMenuBar;
class QWidget;

namespace Zugriffstasten
{
// The captions with one letter each marked by '&', no two alike (case ignored). A caption
// takes the first free letter that starts one of its words, else its first free letter,
// plain letters A-Z before umlauts and digits; one with no free letter stays unmarked.
QStringList Vergib(const QStringList& beschriftungen);

// The caption without its access-key mark.
QString OhneMarke(const QString& beschriftung);

// Marks every menu on the bar and, menu by menu, every entry below it; names the bar and
// its menus for screen readers.
void VergibAlle(QMenuBar* leiste);

// From now on the program's windows of their own are windows to a screen reader, named by
// their titles.
void MeldeFensterAn();

// Marks the buttons of a window of its own and the labels that name a field the keyboard
// can go to (their buddy), in the order they were made, no two alike; Alt+letter then
// presses the button or goes to the field.
void VergibFenster(QWidget* fenster);
} // namespace Zugriffstasten
