#include "Memo.h"

#include "Einzeiler.h"
#include "Fehlerbox.h"
#include "Textdatei.h"
#include "Zeilengruppen.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <stdexcept>

// Serves the engine's calls. Reading the lines needs a layout of the whole text, so the
// lines are taken once and kept until the text or the pane's width changes.
class TMemo::Zeilenadapter final : public Zeilenliste
{
public:
    explicit Zeilenadapter(TMemo& memo) : memo_(memo)
    {
        QObject::connect(memo.document(), &QTextDocument::contentsChanged, &memo,
                         [this] { Vergessen(); });
    }

    int32_t Anzahl() const override { return Stand().Anzahl(); }
    std::string Zeile(int32_t i) const override { return Stand().Zeile(i); }

    void Hinzufuegen(const std::string& zeile) override
    {
        const QString text = AusWindows1252(zeile);
        if (memo_.document()->characterCount() - 1 + text.size() + 1 > Kapazitaet)
            throw std::runtime_error("Text exceeds memo capacity");
        QTextCursor cursor(memo_.document());
        cursor.movePosition(QTextCursor::End);
        // An empty last block means the pane is empty or its text ends with a line break.
        if (memo_.document()->lastBlock().text().isEmpty())
            cursor.insertText(text + u'\n');
        else
            cursor.insertText(u'\n' + text);
    }

    void Leeren() override { memo_.clear(); }

    void Vergessen() { stand_.reset(); }

private:
    const Zeilenpuffer& Stand() const
    {
        if (!stand_)
            stand_ = memo_.Schnappschuss();
        return *stand_;
    }

    TMemo& memo_;
    mutable std::optional<Zeilenpuffer> stand_;
};

namespace
{

// The pane's measure for lines that surely fit. A pane never shown yet has not laid out
// its text at its own width: the pane places its viewport on its own resize, and the
// viewport's resize sets the layout's width, which is the viewport's.
Einzeiler Messung(const TMemo& memo)
{
    for (QWidget* teil : {static_cast<QWidget*>(const_cast<TMemo*>(&memo)), memo.viewport()})
        if (teil->testAttribute(Qt::WA_PendingResizeEvent))
        {
            // Cleared first, as the toolkit does when it shows the widget: the pane's own
            // resize handler measures too.
            teil->setAttribute(Qt::WA_PendingResizeEvent, false);
            QResizeEvent groesse(teil->size(), QSize());
            QCoreApplication::sendEvent(teil, &groesse);
        }
    return Einzeiler(memo.document()->defaultFont(),
                     memo.viewport()->width() - 2 * memo.document()->documentMargin());
}

} // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    zeilen_ = std::make_unique<Zeilenadapter>(*this);
}

void TMemo::TeileGruppen(int von, int bis, const Einzeiler* nurWennNicht)
{
    if (!hatGruppen_)
        return;
    // Opened at the first split, so that all splits are one undo step and a range without
    // joined blocks changes nothing.
    std::optional<QTextCursor> schreiber;
    // Plain numbers: a cursor object would move with the edits.
    const QTextCursor cursor = textCursor();
    const int anker = cursor.anchor();
    const int stelle = cursor.position();
    const int spalte = cursor.verticalMovementX();
    QTextBlock block = document()->findBlock(von);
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
                schreiber.emplace(document());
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
    QTextCursor wieder(document());
    wieder.setPosition(anker);
    wieder.setPosition(stelle, QTextCursor::KeepAnchor);
    wieder.setVerticalMovementX(spalte);
    setTextCursor(wieder);
}

void TMemo::Bearbeite(int von, int bis, const std::function<void()>& bearbeitung)
{
    // The split is an undo step of its own, before the edit: the toolkit must not handle a
    // key while an edit block holds changed blocks, whose layouts it then reads stale.
    if (!bearbeitet_)
        TeileGruppen(von, bis, nullptr);
    bearbeitet_ = true;
    bearbeitung();
    bearbeitet_ = false;
}

void TMemo::BearbeiteAmCursor(const std::function<void()>& bearbeitung)
{
    const QTextCursor cursor = textCursor();
    Bearbeite(cursor.selectionStart(), cursor.selectionEnd(), bearbeitung);
}

TMemo::~TMemo() = default;

Zeilenliste& TMemo::Zeilen()
{
    return *zeilen_;
}

Zeilenpuffer TMemo::Schnappschuss() const
{
    const Einzeiler einzeiler = Messung(*this);
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    // One copy of the whole text instead of one per block.
    const QString alles = document()->toRawText();
    Zeilenpuffer zeilen;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    {
        // The block's text without its closing separator.
        const QStringView text = QStringView(alles).mid(block.position(), block.length() - 1);
        // Each part between line separators is a line, if each surely fits.
        if (JederTeilPasst(text, einzeiler))
        {
            JederTeil(text, [&](qsizetype anfang, qsizetype laenge)
                      { zeilen.HaengeAn(NachWindows1252(text.mid(anfang, laenge))); });
            continue;
        }
        // Lays the block out at the pane's width if it is not yet.
        layout->blockBoundingRect(block);
        const QTextLayout* zeilenbau = block.layout();
        bool nachTrenner = true;
        for (int i = 0; i < zeilenbau->lineCount(); ++i)
        {
            const QTextLine zeile = zeilenbau->lineAt(i);
            QStringView teil = text.mid(zeile.textStart(), zeile.textLength());
            // A line that a line separator ends holds it as its last character. After a line
            // that fills the width (trailing blanks may overhang) the separator alone wraps
            // onto a line of its own: that is the same break, not an empty line.
            const bool trenner = teil.endsWith(QChar(kZeilentrenner));
            if (trenner)
                teil.chop(1);
            if (!(trenner && teil.isEmpty() && !nachTrenner))
                zeilen.HaengeAn(NachWindows1252(teil));
            nachTrenner = trenner;
        }
    }
    // The empty line after a closing line break is no line of its own.
    if (zeilen.Anzahl() > 0 && zeilen.Sicht(static_cast<std::size_t>(zeilen.Anzahl() - 1)).empty())
        zeilen.EntferneLetzte();
    return zeilen;
}

void TMemo::ErsetzeZeilen(const Zeilenpuffer& zeilen)
{
    const std::size_t anzahl = static_cast<std::size_t>(zeilen.Anzahl());
    if (zeilen.Textlaenge() + anzahl > static_cast<std::size_t>(Kapazitaet))
        throw std::runtime_error("Text exceeds memo capacity");
    QString text(static_cast<qsizetype>(zeilen.Textlaenge() + anzahl), Qt::Uninitialized);
    QChar* schreib = text.data();
    for (std::size_t i = 0; i < anzahl; ++i)
    {
        for (const char code : zeilen.Sicht(i))
            *schreib++ = Windows1252Zeichen(static_cast<unsigned char>(code));
        *schreib++ = u'\n';
    }
    hatGruppen_ = Gruppiere(text, Messung(*this));
    setPlainText(text);
}

QString TMemo::Text() const
{
    QString text;
    text.reserve(document()->characterCount());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    {
        if (block != document()->begin())
            text += u'\n';
        text += block.text();
    }
    text.replace(QChar(kZeilentrenner), u'\n');
    return text;
}

void TMemo::SetzeText(const QString& text)
{
    SetzeDarstellbarenText(Darstellbar(text));
}

void TMemo::SetzeDarstellbarenText(const QString& text)
{
    setPlainText(text);
    hatGruppen_ = false;
}

bool TMemo::Passt(qsizetype zeichen) const
{
    const QTextCursor cursor = textCursor();
    // The document counts one separator after the last block.
    const qsizetype jetzt = document()->characterCount() - 1;
    return jetzt - (cursor.selectionEnd() - cursor.selectionStart()) + zeichen <= Kapazitaet;
}

void TMemo::resizeEvent(QResizeEvent* ereignis)
{
    zeilen_->Vergessen();
    QPlainTextEdit::resizeEvent(ereignis);
    if (ereignis->size().width() != ereignis->oldSize().width())
        PasseGruppenAn();
}

void TMemo::changeEvent(QEvent* ereignis)
{
    if (ereignis->type() == QEvent::FontChange)
        zeilen_->Vergessen();
    QPlainTextEdit::changeEvent(ereignis);
    if (ereignis->type() == QEvent::FontChange)
        PasseGruppenAn();
}

void TMemo::PasseGruppenAn()
{
    if (!hatGruppen_)
        return;
    const Einzeiler einzeiler = Messung(*this);
    TeileGruppen(0, document()->characterCount(), &einzeiler);
}

namespace
{

// Typing, as the toolkit takes it: Ctrl without Alt makes a shortcut of any key.
bool IstTippen(const QKeyEvent& taste)
{
    const QString text = taste.text();
    const auto umschalter = taste.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    return !text.isEmpty() && text.front().unicode() >= 0x20 && text.front().unicode() != 0x7F &&
           umschalter != Qt::ControlModifier;
}

// Whether a key may change the text, so that joined lines around the cursor are split
// first. Moves, selections, copy, undo and redo never split: undo and redo restore states
// that were kept.
bool AendertText(const QKeyEvent& taste)
{
    if (taste.matches(QKeySequence::Undo) || taste.matches(QKeySequence::Redo))
        return false;
    if (taste.matches(QKeySequence::Cut) || taste.matches(QKeySequence::Paste))
        return true;
    switch (taste.key())
    {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        break;
    }
    return IstTippen(taste);
}

} // namespace

void TMemo::keyPressEvent(QKeyEvent* ereignis)
{
    // The line separator is a line break like any other in this pane.
    if (ereignis->matches(QKeySequence::InsertLineSeparator))
    {
        QKeyEvent umbruch(ereignis->type(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        keyPressEvent(&umbruch);
        ereignis->setAccepted(umbruch.isAccepted());
        return;
    }
    const QString passend = Darstellbar(ereignis->text());
    auto taste = [&]
    {
        if (passend == ereignis->text())
        {
            QPlainTextEdit::keyPressEvent(ereignis);
            return;
        }
        QKeyEvent ersatz(ereignis->type(), ereignis->key(), ereignis->modifiers(),
                         ereignis->nativeScanCode(), ereignis->nativeVirtualKey(),
                         ereignis->nativeModifiers(), passend, ereignis->isAutoRepeat(),
                         static_cast<quint16>(ereignis->count()));
        QPlainTextEdit::keyPressEvent(&ersatz);
        ereignis->setAccepted(ersatz.isAccepted());
    };
    // A full pane takes no more keys; Enter adds one line break.
    const bool umbruch = ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter;
    const qsizetype zuwachs = umbruch ? 1 : IstTippen(*ereignis) ? passend.size() : 0;
    if (zuwachs > 0 && !Passt(zuwachs))
    {
        ereignis->accept();
        return;
    }
    if (AendertText(*ereignis))
        BearbeiteAmCursor(taste);
    else
        taste();
}

void TMemo::inputMethodEvent(QInputMethodEvent* ereignis)
{
    const QString passend = Darstellbar(ereignis->commitString());
    auto eingabe = [&]
    {
        if (passend == ereignis->commitString())
        {
            QPlainTextEdit::inputMethodEvent(ereignis);
            return;
        }
        QInputMethodEvent ersatz(ereignis->preeditString(), ereignis->attributes());
        ersatz.setCommitString(passend, ereignis->replacementStart(),
                               ereignis->replacementLength());
        QPlainTextEdit::inputMethodEvent(&ersatz);
        ereignis->setAccepted(ersatz.isAccepted());
    };
    if (ereignis->commitString().isEmpty())
        eingabe();
    else if (!Passt(passend.size()))
        ereignis->accept();
    else
        BearbeiteAmCursor(eingabe);
}

void TMemo::insertFromMimeData(const QMimeData* quelle)
{
    if (!quelle->hasText())
        return;
    QMimeData passend;
    passend.setText(Darstellbar(quelle->text()));
    // A CR LF is one line break in the pane. A paste (or a drop from elsewhere) that would
    // not fit changes nothing; a move within the pane took its text away first.
    if (!Passt(passend.text().size() - passend.text().count(QStringLiteral("\r\n"))))
    {
        Fehlerbox::Zeige(window(), QStringLiteral("Text exceeds memo capacity"));
        return;
    }
    BearbeiteAmCursor([&] { QPlainTextEdit::insertFromMimeData(&passend); });
}

void TMemo::dropEvent(QDropEvent* ereignis)
{
    // A move takes the dragged text away, and the drop point may lie elsewhere.
    const QTextCursor auswahl = textCursor();
    const int ziel = cursorForPosition(ereignis->position().toPoint()).position();
    const int von = std::min(auswahl.selectionStart(), ziel);
    const int bis = std::max(auswahl.selectionEnd(), ziel);
    Bearbeite(von, bis, [&] { QPlainTextEdit::dropEvent(ereignis); });
}
