// Hilfe: the manual and the "Über" box of the menu "Hilfe".
//
// The manual's examples are not written out by hand: each is run through the engine's own
// operation when the manual is built, so a worked example can never disagree with what
// the commands do.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace Hilfe
{
// The manual as HTML: the panes and files, each cipher with a worked example, the key rules.
QString Anleitung();

// The text of the "Über" box: name and version, what the program is, its licence.
QString Ueber();
} // namespace Hilfe

// The manual's window, kept by the main window and shown again on each call; it takes no
// input away from the main window.
class Anleitungsfenster : public QDialog
{
    Q_OBJECT

public:
    explicit Anleitungsfenster(QWidget* parent);

private:
    QTextBrowser* T_Anleitung;
};
