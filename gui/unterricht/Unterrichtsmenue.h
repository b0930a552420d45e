// Unterrichtsmenue: the menu "Unterricht" of the main window, after "Erklärung": worksheets
// for a class (Arbeitsblattdialog), checking a solution (Pruefdialog) and printing (Drucken).
// Its items are MI_Arbeitsblaetter, MI_LoesungPruefen and MI_Drucken; each runs inside the
// window's error boundary. After them, for the projector, MI_Groesser, MI_Kleiner and
// MI_NormaleGroesse (Vergroesserung.h); their keys Ctrl++ (also Ctrl+=), Ctrl+- and Ctrl+0
// belong to the window, as no menu item has a shortcut of its own, and each item names its
// key after a tab.
#pragma once

#include <QObject>

class Arbeitsblattdialog;
class QAction;
class QMenu;
class TForm1;

class Unterrichtsmenue : public QObject
{
    Q_OBJECT

public:
    // Adds the menu at the end of the window's menu bar.
    explicit Unterrichtsmenue(TForm1& fenster);

    QMenu* MI_Unterricht;
    QAction* MI_Arbeitsblaetter;
    QAction* MI_LoesungPruefen;
    QAction* MI_Drucken;
    QAction* MI_Groesser;
    QAction* MI_Kleiner;
    QAction* MI_NormaleGroesse;

private:
    TForm1& fenster_;
    // Made once, so that its choices stay while the window lives.
    Arbeitsblattdialog* arbeitsblaetter_ = nullptr;
};
