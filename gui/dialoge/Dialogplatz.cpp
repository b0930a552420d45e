#include "Dialogplatz.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace
{

// Set on a window that opens centred on the screen.
constexpr const char* kSchirmmitte = "krypto_schirmmitte";

class Platzwart : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        // Qt has just placed the window (for a dialog QDialog::setVisible) and not mapped
        // it yet. A message box takes its size only as it shows, so the window handles the
        // event first.
        // Qt measures a widget's frame once, which under a window manager may be before the
        // frame is there; a move brings the measure up to date.
        if (ereignis->type() == QEvent::Expose && objekt->isWindowType())
        {
            auto* fenster = static_cast<QWindow*>(objekt);
            QMoveEvent bewegt(fenster->position(), fenster->position());
            QCoreApplication::sendEvent(fenster, &bewegt);
            return false;
        }
        if (ereignis->type() != QEvent::Show || !objekt->isWidgetType())
            return false;
        auto* fenster = static_cast<QWidget*>(objekt);
        if (!fenster->isWindow() ||
            (fenster->windowType() != Qt::Window && fenster->windowType() != Qt::Dialog))
            return false;
        static_cast<QObject*>(fenster)->event(ereignis);
        // A window placed by hand keeps its place; the others open over the window they
        // belong to.
        if (fenster->parentWidget() && !fenster->testAttribute(Qt::WA_Moved))
            Dialogplatz::Zentriere(fenster);
        // The main window keeps its fixed place unless a real screen is too small for it.
        if (fenster->parentWidget() ||
            QGuiApplication::platformName() != QLatin1StringView("offscreen"))
            Dialogplatz::HalteAufDemSchirm(fenster);
        return true;
    }
};

// The frame a window has, or will have once a window manager has framed it: that of the
// window below, whose title bar and sides it shares; a dialog lacks the resize handle at
// the bottom.
QMargins Rahmen(const QWidget* fenster)
{
    if (fenster->windowHandle() && !fenster->windowHandle()->frameMargins().isNull())
        return fenster->windowHandle()->frameMargins();
    const QWidget* ueber = fenster->parentWidget() ? fenster->parentWidget()->window() : nullptr;
    if (ueber && ueber->windowHandle() && !ueber->windowHandle()->frameMargins().isNull())
    {
        QMargins rand = ueber->windowHandle()->frameMargins();
        if (const auto* dialog = qobject_cast<const QDialog*>(fenster);
            dialog && !dialog->isSizeGripEnabled())
            rand.setBottom(rand.left());
        return rand;
    }
    return {};
}

// For the first window, before any frame is known: a title bar and thin sides.
QMargins Geschaetzt(const QWidget* fenster)
{
    QMargins rand = Rahmen(fenster);
    if (rand.isNull() && QGuiApplication::platformName() == QLatin1StringView("xcb"))
        rand = {4, fenster->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenster), 4,
                4};
    return rand;
}

// Moves the window so that its frame starts at `rahmenOben`.
void Setze(QWidget* fenster, const QMargins& rand, QPoint rahmenOben)
{
    const QPoint innen = rahmenOben + QPoint(rand.left(), rand.top());
    const bool vonHand = fenster->testAttribute(Qt::WA_Moved);
    // move() places the frame where the frame is known, else the window itself.
    fenster->move(innen - (fenster->geometry().topLeft() - fenster->pos()));
    // Still the program's placement, not the user's.
    fenster->setAttribute(Qt::WA_Moved, vonHand);
}

} // namespace

namespace Dialogplatz
{

void Zentriere(QWidget* fenster)
{
    const QWidget* ueber = fenster->parentWidget() && !fenster->property(kSchirmmitte).toBool()
                               ? fenster->parentWidget()->window()
                               : nullptr;
    const QScreen* bildschirm =
        fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (!ueber && !bildschirm)
        return;
    const QMargins rand = Rahmen(fenster);
    QRect rahmen(QPoint(), fenster->size().grownBy(rand));
    rahmen.moveCenter(ueber ? ueber->frameGeometry().center()
                            : bildschirm->availableGeometry().center());
    Setze(fenster, rand, rahmen.topLeft());
}

void AufDieSchirmmitte(QWidget* fenster)
{
    fenster->setProperty(kSchirmmitte, true);
}

void HalteAufDemSchirm(QWidget* fenster)
{
    const QScreen* bildschirm = fenster->screen();
    if (!bildschirm)
        return;
    const QRect platz = bildschirm->availableGeometry();
    const QMargins rand = Geschaetzt(fenster);
    const QSize hoechstens = platz.size().shrunkBy(rand);
    if (fenster->width() > hoechstens.width() || fenster->height() > hoechstens.height())
        fenster->resize(fenster->size().boundedTo(hoechstens));
    QRect rahmen(fenster->geometry().topLeft() - QPoint(rand.left(), rand.top()),
                 fenster->size().grownBy(rand));
    const QRect vorher = rahmen;
    // The title bar stays on the screen even for a window that cannot shrink enough.
    rahmen.moveRight(std::min(rahmen.right(), platz.right()));
    rahmen.moveBottom(std::min(rahmen.bottom(), platz.bottom()));
    rahmen.moveLeft(std::max(rahmen.left(), platz.left()));
    rahmen.moveTop(std::max(rahmen.top(), platz.top()));
    if (rahmen.topLeft() != vorher.topLeft())
        Setze(fenster, rand, rahmen.topLeft());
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
