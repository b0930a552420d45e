#include "Zugriffstasten.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <functional>

namespace
{

// Round 0 takes plain letters, round 1 umlauts and digits too.
bool Taugt(QChar zeichen, int runde)
{
    if (runde == 0)
        return zeichen.unicode() < 128 && zeichen.isLetter();
    return zeichen.isLetterOrNumber();
}

qsizetype WaehleStelle(const QString& text, const QSet<QChar>& belegt)
{
    for (int runde = 0; runde < 2; ++runde)
    {
        // Word starts first, then any place.
        for (const bool nurWortanfang : {true, false})
            for (qsizetype i = 0; i < text.size(); ++i)
            {
                const bool wortanfang = i == 0 || !text[i - 1].isLetterOrNumber();
                if ((nurWortanfang && !wortanfang) || !Taugt(text[i], runde))
                    continue;
                if (!belegt.contains(text[i].toUpper()))
                    return i;
            }
    }
    return -1;
}

void MarkiereMenue(const QList<QAction*>& eintraege)
{
    QList<QAction*> beschriftet;
    QStringList texte;
    for (QAction* eintrag : eintraege)
        if (!eintrag->isSeparator() && !eintrag->text().isEmpty())
        {
            beschriftet.append(eintrag);
            texte.append(Zugriffstasten::OhneMarke(eintrag->text()));
        }
    const QStringList markiert = Zugriffstasten::Vergib(texte);
    for (qsizetype i = 0; i < beschriftet.size(); ++i)
    {
        beschriftet[i]->setText(markiert[i]);
        if (QMenu* untermenue = beschriftet[i]->menu())
            MarkiereMenue(untermenue->actions());
    }
}

} // namespace

QStringList Zugriffstasten::Vergib(const QStringList& beschriftungen)
{
    QSet<QChar> belegt;
    QStringList ergebnis;
    for (const QString& text : beschriftungen)
    {
        // A literal '&' in a caption must show as itself.
        QString geschuetzt = text;
        geschuetzt.replace(u'&', QStringLiteral("&&"));
        const qsizetype stelle = WaehleStelle(text, belegt);
        if (stelle < 0)
        {
            ergebnis.append(geschuetzt);
            continue;
        }
        belegt.insert(text[stelle].toUpper());
        const qsizetype vorher = text.left(stelle).count(u'&');
        geschuetzt.insert(stelle + vorher, u'&');
        ergebnis.append(geschuetzt);
    }
    return ergebnis;
}

QString Zugriffstasten::OhneMarke(const QString& beschriftung)
{
    QString text;
    for (qsizetype i = 0; i < beschriftung.size(); ++i)
    {
        if (beschriftung[i] == u'&' && i + 1 < beschriftung.size())
            ++i;
        text.append(beschriftung[i]);
    }
    return text;
}

void Zugriffstasten::VergibAlle(QMenuBar* leiste)
{
    MarkiereMenue(leiste->actions());
    // A screen reader names the bar, and each menu by its caption.
    leiste->setAccessibleName(QStringLiteral("Menüleiste"));
    std::function<void(const QList<QAction*>&)> benenne = [&](const QList<QAction*>& eintraege)
    {
        for (QAction* eintrag : eintraege)
            if (QMenu* menue = eintrag->menu())
            {
                if (menue->accessibleName().isEmpty())
                    menue->setAccessibleName(OhneMarke(menue->title()));
                benenne(menue->actions());
            }
    };
    benenne(leiste->actions());
}

namespace
{
// A window of its own that is no main window or dialog: Qt would expose it as a mere
// client area ("filler"), with no title a screen reader could say.
QAccessibleInterface* AlsFenster(const QString& klasse, QObject* objekt)
{
    if (!objekt || !objekt->isWidgetType())
        return nullptr;
    auto* fenster = static_cast<QWidget*>(objekt);
    if (klasse != QLatin1StringView(objekt->metaObject()->className()) || !fenster->isWindow() ||
        fenster->windowType() != Qt::Window || objekt->inherits("QMainWindow") ||
        objekt->inherits("QDialog"))
        return nullptr;
    return new QAccessibleWidget(fenster, QAccessible::Window);
}
} // namespace

void Zugriffstasten::MeldeFensterAn()
{
    static bool schon = false;
    if (!schon)
    {
        schon = true;
        QAccessible::installFactory(&AlsFenster);
    }
}

void Zugriffstasten::VergibFenster(QWidget* fenster)
{
    QList<QAbstractButton*> knoepfe; // a null entry: the label at the same place in namen
    QList<QLabel*> namen;
    QStringList texte;
    for (QWidget* teil : fenster->findChildren<QWidget*>())
    {
        // A dialog the window owns keeps its own keys.
        if (teil->window() != fenster)
            continue;
        auto* knopf = qobject_cast<QAbstractButton*>(teil);
        auto* name = knopf ? nullptr : qobject_cast<QLabel*>(teil);
        // A label of a field the keyboard cannot go to has no key to give.
        if (name && (!name->buddy() || !(name->buddy()->focusPolicy() & Qt::TabFocus)))
            name = nullptr;
        const QString text = knopf ? knopf->text() : name ? name->text() : QString();
        if (text.isEmpty())
            continue;
        knoepfe.append(knopf);
        namen.append(name);
        texte.append(OhneMarke(text));
    }
    const QStringList markiert = Vergib(texte);
    for (qsizetype i = 0; i < markiert.size(); ++i)
    {
        if (knoepfe[i])
            knoepfe[i]->setText(markiert[i]);
        else
            namen[i]->setText(markiert[i]);
    }
}
