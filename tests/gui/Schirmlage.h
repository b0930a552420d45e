// Where the program's windows stand on the screen, as the window tests check it: the added
// windows the menu opens, found by name, and whether one stands wholly on the screen once a
// window manager has framed and placed it.
#pragma once

#include "U_GUI.h"

#include <QGuiApplication>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

namespace schirmlage
{

struct Zusatzfenster
{
    const char* eintrag; // the menu item that opens it
    const char* name;
};

inline constexpr Zusatzfenster kZusatzfenster[] = {
    {"MI_Haeufigkeitsanalyse", "Haeufigkeitsfenster"},
    {"MI_Knacken", "Knackfenster"},
    {"MI_Erklaeren", "Erklaerungsfenster"},
    {"MI_Anleitung", "Anleitung"},
};

// The open window of that name, nullptr for none.
inline QWidget* Fenster(TForm1& form, const char* name)
{
    if (QLatin1StringView(name) == QLatin1StringView("Erklaerungsfenster"))
        return form.Erklaerung;
    for (QWidget* w : form.findChildren<QWidget*>(QLatin1StringView(name)))
        if (w->isWindow())
            return w;
    return nullptr;
}

// Whether the window, frame included, stands wholly within `schirm`. Under X the window
// manager frames a window a moment after it is shown, and answers a move a moment later.
inline bool Ganz(QWidget* fenster, const QRect& schirm)
{
    if (!QTest::qWaitForWindowExposed(fenster))
        return false;
    if (QGuiApplication::platformName() == QLatin1StringView("xcb"))
    {
        (void)QTest::qWaitFor([&] { return fenster->frameGeometry() != fenster->geometry(); },
                              1000);
        QTest::qWait(200);
    }
    return schirm.contains(fenster->frameGeometry());
}

// "x,y w×h on W×H", for a failure's message.
inline QString Lage(const QWidget* fenster, const QRect& schirm)
{
    const QRect r = fenster->frameGeometry();
    return QStringLiteral("%1,%2 %3x%4 on %5x%6")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(schirm.width())
        .arg(schirm.height());
}

} // namespace schirmlage
