// A fresh main window for each test, shown and active, whose error boxes are collected in
// `boxen` instead of being shown. A test class derives from it next to QObject and calls
// Oeffne() from init() and Schliesse() from cleanup().
#pragma once

#include "Dateidialog.h"
#include "Fehlerbox.h"
#include "U_GUI.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

#include <memory>

class Testfenster
{
protected:
    std::unique_ptr<TForm1> form;
    QStringList boxen;

    // True once the window is active. Every box must carry the application's title.
    bool Oeffne()
    {
        boxen.clear();
        Fehlerbox::SetzeAbfangen(
            [this](const QString& titel, const QString& text)
            {
                QCOMPARE(titel, Fehlerbox::Titel());
                // The busy cursor of the failed work must not stay over the message.
                QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
                boxen.append(text);
            });
        form = std::make_unique<TForm1>();
        form->show();
        QApplication::setActiveWindow(form.get());
        return QTest::qWaitForWindowActive(form.get());
    }

    void Schliesse()
    {
        // A busy cursor left behind would stay over the whole application.
        const bool wartezeigerBlieb = QGuiApplication::overrideCursor() != nullptr;
        while (QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::restoreOverrideCursor();
        form.reset();
        Fehlerbox::SetzeAbfangen({});
        Dateidialog::VergissNaechsteWahl();
        QVERIFY(!wartezeigerBlieb);
    }
};
