// Answers the next modal dialog from inside its own event loop, as a user would.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

// Calls `antwort` with the modal dialog as soon as one is open. Whatever `antwort` does (or
// fails to do), the dialog is closed afterwards so that a failing test cannot hang.
inline void BeimNaechstenDialog(QObject* kontext, std::function<void(QWidget*)> antwort)
{
    auto* warten = new QTimer(kontext);
    warten->setInterval(10);
    QObject::connect(warten, &QTimer::timeout, kontext,
                     [warten, antwort = std::move(antwort)]
                     {
                         QWidget* dialog = QApplication::activeModalWidget();
                         if (!dialog)
                             return;
                         warten->stop();
                         warten->deleteLater();
                         QPointer<QWidget> offen(dialog);
                         // Under a window manager, once it has its frame.
                         if (!QTest::qWaitForWindowExposed(dialog) || !offen)
                             return;
                         (void)QTest::qWaitFor(
                             [&] { return !offen || offen->frameGeometry() != offen->geometry(); },
                             1000);
                         if (!offen)
                             return;
                         antwort(dialog);
                         if (offen && offen->isVisible())
                         {
                             if (auto* d = qobject_cast<QDialog*>(offen.data()))
                                 d->reject();
                             else
                                 offen->close();
                         }
                     });
    warten->start();
}
