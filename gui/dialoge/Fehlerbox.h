// Fehlerbox: the one boundary where every failure of a command ends.
//
// Handlers run inside Sicher(); whatever they throw is caught there, shown in a modal error
// box and dropped, so no exception unwinds through Qt and the program goes on. What the
// command had done before it failed stays done.
#pragma once

#include <QString>

#include <deque>
#include <exception>
#include <vector>

class QWidget;

class Fehlerbox
{
public:
    Fehlerbox() = delete;

    // The application's title: the program file's name without its folder and without
    // everything from its first '.', the letters after the first in lower case.
    static QString Titel(const QString& programmdatei);
    static QString Titel();

    // The box's text: a '.' is appended when the message ends in a character after '.'.
    static QString Text(const QString& meldung);

    // The message of an exception. The engine's messages are Windows-1252 bytes (they may
    // quote pane text); all others are UTF-8.
    static QString Meldung(const std::exception& fehler);

    // Shows the modal error box: error icon, one OK button, the application's title.
    static void Zeige(QWidget* eltern, const QString& meldung);

    // Test seam (Testnaht.h): while an answer is at hand, the box is not shown and its
    // caption, its text and whether a busy cursor was up are noted instead. OK is the box's
    // only answer.
    enum class Antwort
    {
        Ok
    };
    struct Aufruf
    {
        QString Titel;
        QString Text;
        bool UnterWartezeiger = false;
    };
    static void SetzeNaechsteAntworten(std::deque<Antwort> antworten);
    static void SetzeJedeAntwort(Antwort antwort);
    static const std::vector<Aufruf>& Aufrufe();
};

// Runs a handler; any exception it throws ends in the error box.
template <class Handler> void Sicher(QWidget* eltern, Handler&& handler) noexcept
{
    try
    {
        handler();
    }
    catch (const std::exception& fehler)
    {
        Fehlerbox::Zeige(eltern, Fehlerbox::Meldung(fehler));
    }
    catch (...)
    {
        Fehlerbox::Zeige(eltern, QStringLiteral("Unknown error"));
    }
}
