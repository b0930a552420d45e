// The fixtures of the window tests.
//
// Testordner: a fresh temporary folder for each test, gone with it. Testfenster: a fresh main
// window for each test, shown and active, in a Testordner, whose error boxes are answered by
// the error box's test seam and read back with Boxen(). A test class derives from one next
// to QObject and calls Oeffne() from init() and Schliesse() from cleanup().
#pragma once

#include "Dateidialog.h"
#include "Eingabe.h"
#include "Fehlerbox.h"
#include "U_GUI.h"

#include <QAction>
#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class Testordner
{
protected:
    std::unique_ptr<QTemporaryDir> ordner;

    QString Pfad(const QString& name) const { return ordner->filePath(name); }

    // False when no folder could be made.
    bool LegeOrdnerAn()
    {
        ordner = std::make_unique<QTemporaryDir>();
        return ordner->isValid();
    }

    void RaeumeOrdnerAuf() { ordner.reset(); }
};

class Testfenster : protected Testordner
{
protected:
    std::unique_ptr<TForm1> form;

    // True once the folder is there and the window is active.
    bool Oeffne()
    {
        if (!LegeOrdnerAn())
            return false;
        Fehlerbox::SetzeJedeAntwort(Fehlerbox::Antwort::Ok);
        form = std::make_unique<TForm1>();
        form->show();
        QApplication::setActiveWindow(form.get());
        return QTest::qWaitForWindowActive(form.get());
    }

    // Triggers a menu item by its name, as a click on it would.
    void Ausloesen(const QString& name)
    {
        QAction* eintrag = form->findChild<QAction*>(name);
        QVERIFY2(eintrag, qPrintable(name));
        eintrag->trigger();
    }

    // The texts of the error boxes since the window opened. Every box must carry the
    // application's title, and the busy cursor of the failed work must be gone before it.
    static QStringList Boxen()
    {
        QStringList texte;
        for (const Fehlerbox::Aufruf& box : Fehlerbox::Aufrufe())
        {
            QString text = box.Text;
            if (box.Titel != Fehlerbox::Titel())
                text += QStringLiteral(" [title ") + box.Titel + u']';
            if (box.UnterWartezeiger)
                text += QStringLiteral(" [under the busy cursor]");
            texte.append(text);
        }
        return texte;
    }

    void Schliesse()
    {
        // A busy cursor left behind would stay over the whole application.
        const bool wartezeigerBlieb = QGuiApplication::overrideCursor() != nullptr;
        while (QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::restoreOverrideCursor();
        form.reset();
        Fehlerbox::SetzeNaechsteAntworten({});
        Dateidialog::SetzeNaechsteWahlen({});
        EingabeTest::SetzeNaechsteAntworten({});
        RaeumeOrdnerAuf();
        QVERIFY(!wartezeigerBlieb);
    }
};
