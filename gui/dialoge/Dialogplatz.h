// Dialogplatz: where a dialog opens. Over the window it belongs to, frame centre on frame
// centre, or on the screen without one or where the dialog asks for it (the input prompt);
// under a window manager too, whose frame a dialog does not have yet when Qt places it.
#pragma once

class QWidget;

namespace Dialogplatz
{
// Places a top-level widget that is about to be shown.
void Zentriere(QWidget* fenster);
// The window opens centred on its screen even where it belongs to a window.
void AufDieSchirmmitte(QWidget* fenster);
// Makes a window that is about to be shown no larger than the screen and moves its frame
// wholly onto it.
void HalteAufDemSchirm(QWidget* fenster);
// From now on every dialog of the application that Qt would place itself opens so, and
// every window opens on the screen.
void RichteEin();
} // namespace Dialogplatz
