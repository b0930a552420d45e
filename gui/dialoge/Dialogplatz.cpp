#include "Dialogplatz.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace
{

class Platzwart : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        // Qt has just placed the dialog (QDialog::setVisible) and not mapped it yet; a
        // dialog placed by hand keeps its place. A message box takes its size only as it
        // shows, so the dialog handles the event first.
        if (ereignis->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QDialog*>(objekt);
                dialog && dialog->isWindow() && !dialog->testAttribute(Qt::WA_Moved))
            {
                static_cast<QObject*>(dialog)->event(ereignis);
                Dialogplatz::Zentriere(dialog);
                return true;
            }
        return false;
    }
};

} // namespace

namespace Dialogplatz
{

void Zentriere(QWidget* fenster)
{
    const QWidget* ueber = fenster->parentWidget() ? fenster->parentWidget()->window() : nullptr;
    const QScreen* bildschirm =
        fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (!ueber && !bildschirm)
        return;
    // Before it is first mapped the dialog has no frame; it has that of the window below,
    // whose title bar and sides a dialog shares, less its resize handle at the bottom.
    QMargins rand;
    if (fenster->windowHandle() && !fenster->windowHandle()->frameMargins().isNull())
        rand = fenster->windowHandle()->frameMargins();
    else if (ueber && ueber->windowHandle())
    {
        rand = ueber->windowHandle()->frameMargins();
        rand.setBottom(rand.left());
    }
    QRect rahmen(QPoint(), fenster->size().grownBy(rand));
    rahmen.moveCenter(ueber ? ueber->frameGeometry().center()
                            : bildschirm->availableGeometry().center());
    // move() places the frame where the frame is known, else the window itself; a dialog
    // larger than the screen keeps its title bar on it.
    QPoint innen = rahmen.topLeft() + QPoint(rand.left(), rand.top());
    if (bildschirm)
    {
        const QRect platz = bildschirm->availableGeometry();
        innen.setX(std::max(innen.x(), platz.left() + rand.left()));
        innen.setY(std::max(innen.y(), platz.top() + rand.top()));
    }
    const bool vonHand = fenster->testAttribute(Qt::WA_Moved);
    fenster->move(innen - (fenster->geometry().topLeft() - fenster->pos()));
    // Still Qt's placement, not the user's.
    fenster->setAttribute(Qt::WA_Moved, vonHand);
}

void RichteEin()
{
    static Platzwart* wart = nullptr;
    if (!wart && qApp)
    {
        wart = new Platzwart(qApp);
        qApp->installEventFilter(wart);
    }
}

} // namespace Dialogplatz
