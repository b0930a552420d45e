// Unterrichtsmenue: the menu "Unterricht" of the main window, after "Erklärung": worksheets
// for a class (Arbeitsblattdialog), checking a solution (Pruefdialog) and printing (Drucken).
// Its items are MI_Arbeitsblaetter, MI_LoesungPruefen and MI_Drucken; each runs inside the
// window's error boundary.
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

private:
    TForm1& fenster_;
    // Made once, so that its choices stay while the window lives.
    Arbeitsblattdialog* arbeitsblaetter_ = nullptr;
};
