// The busy cursor while a command works on a large text, which can take seconds; it is
// gone again before any message box appears, however the work ends.
#pragma once

#include <QGuiApplication>

class Wartezeiger
{
public:
    Wartezeiger() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Wartezeiger() { QGuiApplication::restoreOverrideCursor(); }
    Wartezeiger(const Wartezeiger&) = delete;
    Wartezeiger& operator=(const Wartezeiger&) = delete;
};
