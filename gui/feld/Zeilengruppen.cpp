#include "Zeilengruppen.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <optional>

bool Gruppiere(QString& text, const Einzeiler& einzeiler)
{
    if (text.count(u'\n') <= kGruppierenAb)
        return false;
    bool verbunden = false;
    QChar* zeichen = text.data();
    const qsizetype laenge = text.size();
    qsizetype gruppeZeilen = 0;
    qsizetype gruppeZeichen = 0;
    bool vorherPasst = false;
    qsizetype vorherigerUmbruch = -1;
    // By hand rather than by indexOf: most lines are a few characters long.
    for (qsizetype anfang = 0;;)
    {
        qsizetype ende = anfang;
        while (ende < laenge && zeichen[ende] != u'\n')
            ++ende;
        const qsizetype zeile = ende - anfang;
        const bool passt = Gruppierbar(QStringView(text).mid(anfang, zeile), einzeiler);
        // The break that closes the text keeps it ending in an empty block.
        const bool amEnde = ende == laenge && zeile == 0;
        if (vorherPasst && passt && !amEnde && gruppeZeilen < kGruppeZeilen &&
            gruppeZeichen + zeile < kGruppeZeichen)
        {
            zeichen[vorherigerUmbruch] = kZeilentrenner;
            verbunden = true;
            gruppeZeilen += 1;
            gruppeZeichen += zeile + 1;
        }
        else
        {
            gruppeZeilen = 1;
            gruppeZeichen = zeile + 1;
        }
        if (ende == laenge)
            return verbunden;
        vorherPasst = passt;
        vorherigerUmbruch = ende;
        anfang = ende + 1;
    }
}

bool JederTeilPasst(QStringView text, const Einzeiler& einzeiler)
{
    return JederTeilErfuellt(text, [&](QStringView teil) { return einzeiler.Passt(teil); });
}

bool Gruppierbar(QStringView zeile, const Einzeiler& einzeiler)
{
    return einzeiler.PasstOhneBlank(zeile);
}

bool JederTeilGruppierbar(QStringView text, const Einzeiler& einzeiler)
{
    return JederTeilErfuellt(text, [&](QStringView teil) { return Gruppierbar(teil, einzeiler); });
}

namespace
{

// Splits the joined blocks from the one before `von` to the one after `bis`, all of them or
// those with a part that is not Gruppierbar any more.
void TeileGruppen(QPlainTextEdit& pane, int von, int bis, const Einzeiler* nurWennNicht)
{
    // Opened at the first split, so that all splits are one undo step and a range without
    // joined blocks changes nothing.
    std::optional<QTextCursor> schreiber;
    // Plain numbers: a cursor object would move with the edits.
    const QTextCursor cursor = pane.textCursor();
    const int anker = cursor.anchor();
    const int stelle = cursor.position();
    const int spalte = cursor.verticalMovementX();
    QTextBlock block = pane.document()->findBlock(von);
    // A join with the block before or after reaches one further.
    if (block.previous().isValid())
        block = block.previous();
    for (; block.isValid(); block = block.next())
    {
        const QString text = block.text();
        if (text.contains(QChar(kZeilentrenner)) &&
            !(nurWennNicht != nullptr && JederTeilGruppierbar(text, *nurWennNicht)))
        {
            if (!schreiber)
            {
                schreiber.emplace(pane.document());
                schreiber->beginEditBlock();
            }
            // One for one: no position in the document moves.
            for (qsizetype i = text.size() - 1; i >= 0; --i)
                if (text[i] == QChar(kZeilentrenner))
                {
                    const int trenner = block.position() + static_cast<int>(i);
                    schreiber->setPosition(trenner);
                    schreiber->setPosition(trenner + 1, QTextCursor::KeepAnchor);
                    schreiber->insertText(QStringLiteral("\n"));
                }
        }
        if (block.position() > bis)
            break;
    }
    if (!schreiber)
        return;
    schreiber->endEditBlock();
    // A cursor just before a separator moved past the break that replaced it. The column
    // that up and down keep is kept too, as the edit that follows may be none.
    QTextCursor wieder(pane.document());
    wieder.setPosition(anker);
    wieder.setPosition(stelle, QTextCursor::KeepAnchor);
    wieder.setVerticalMovementX(spalte);
    pane.setTextCursor(wieder);
}

} // namespace

void VorBearbeitung(QPlainTextEdit& pane, int von, int bis)
{
    TeileGruppen(pane, von, bis, nullptr);
}

void TeileNichtGruppierbare(QPlainTextEdit& pane, const Einzeiler& einzeiler)
{
    TeileGruppen(pane, 0, pane.document()->characterCount(), &einzeiler);
}
