// Anwendung: what the program sets up before its window opens, and its command line.
//
// The program is German throughout, so Qt's own dialogs and menus (file dialogs, the panes'
// context menu, the command line's help) are always shown through Qt's German translation;
// the texts the window sets itself are never looked up and stay as written. Name, version
// and icon identify the program to the desktop, which finds its menu entry by the desktop
// file's name.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

#include <optional>

class QCoreApplication;

namespace Anwendung
{
// The id of the desktop file, the metainfo and the installed icon.
inline const QString Kennung = QStringLiteral("de.kryptographie.Kryptographie");

// The version CMake gives the project.
QString Version();

// Installs Qt's German translation into the running application; false if it is missing.
bool LadeUebersetzungen();

// The program's icon, drawn from its SVG at the sizes a desktop asks for.
QIcon Symbol();

// Name, version, desktop file, translations and, for a window program, the window icon; Qt's
// own user settings (the file dialog's) are neither read nor written.
void RichteEin();

// True when the arguments need no window: --help, --version, or a command line that is
// wrong, whose message is printed without a display. Qt's own window options (-platform,
// -style, ...) need the window's application, which takes them out first.
bool NurAuskunft(int argc, const char* const* argv);

// Reads the arguments after the program name: the file to load, or none. --help and
// --version print their text and end the program, as do unknown options and surplus
// arguments, with a German message on standard error and exit code 1. A word after a
// single dash is one option ("-platform"), as Qt's own options are.
std::optional<QString> LiesBefehlszeile(const QStringList& argumente);
} // namespace Anwendung
