#include "Zugriffstasten.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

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
}
