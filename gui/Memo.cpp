#include "Memo.h"

#include "Textdatei.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <array>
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

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    zeilen_ = std::make_unique<Zeilenadapter>(*this);
}

TMemo::~TMemo() = default;

Zeilenliste& TMemo::Zeilen()
{
    return *zeilen_;
}

namespace
{

// Tells, without laying a block out, that its text surely fits on one displayed line: the
// sum of its characters' advances stays below half the line's width, a margin no kerning
// or rounding of the toolkit can use up. Only printable Latin-1 characters are measured;
// a tab, a control character or anything else leaves the block to the real layout.
class Einzeiler
{
public:
    Einzeiler(const QFont& schrift, qreal zeilenbreite) : grenze_(zeilenbreite / 2)
    {
        const QFontMetricsF masse(schrift);
        for (char16_t zeichen = 0; zeichen < breiten_.size(); ++zeichen)
        {
            const bool druckbar = (zeichen >= 0x20 && zeichen < 0x7F) || zeichen >= 0xA0;
            breiten_[zeichen] = druckbar ? masse.horizontalAdvance(QChar(zeichen)) : -1;
        }
    }

    bool Passt(QStringView text) const
    {
        qreal summe = 0;
        for (const QChar zeichen : text)
        {
            const char16_t code = zeichen.unicode();
            if (code >= breiten_.size() || breiten_[code] < 0)
                return false;
            summe += breiten_[code];
            if (summe >= grenze_)
                return false;
        }
        return true;
    }

private:
    std::array<qreal, 256> breiten_{};
    qreal grenze_;
};

} // namespace

Zeilenpuffer TMemo::Schnappschuss() const
{
    // A pane never shown yet has not laid out its text at its own width: the pane places
    // its viewport on its own resize, and the viewport's resize sets the layout's width.
    for (QWidget* teil : {static_cast<QWidget*>(const_cast<TMemo*>(this)), viewport()})
        if (teil->testAttribute(Qt::WA_PendingResizeEvent))
        {
            QResizeEvent groesse(teil->size(), QSize());
            QCoreApplication::sendEvent(teil, &groesse);
        }
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    // The layout's width is the viewport's (the pane wraps at its width).
    const Einzeiler einzeiler(document()->defaultFont(),
                              viewport()->width() - 2 * document()->documentMargin());
    // One copy of the whole text instead of one per block.
    const QString alles = document()->toRawText();
    Zeilenpuffer zeilen;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    {
        // The block's text without its closing separator.
        const QStringView text = QStringView(alles).mid(block.position(), block.length() - 1);
        // The empty block after a closing line break is no line of its own.
        if (text.isEmpty() && !block.next().isValid())
            break;
        if (einzeiler.Passt(text))
        {
            zeilen.HaengeAn(NachWindows1252(text));
            continue;
        }
        // Lays the block out at the pane's width if it is not yet.
        layout->blockBoundingRect(block);
        const QTextLayout* zeilenbau = block.layout();
        for (int i = 0; i < zeilenbau->lineCount(); ++i)
        {
            const QTextLine zeile = zeilenbau->lineAt(i);
            zeilen.HaengeAn(NachWindows1252(text.mid(zeile.textStart(), zeile.textLength())));
        }
    }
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
    return text;
}

void TMemo::SetzeText(const QString& text)
{
    setPlainText(Darstellbar(text));
}

void TMemo::resizeEvent(QResizeEvent* ereignis)
{
    zeilen_->Vergessen();
    QPlainTextEdit::resizeEvent(ereignis);
}

void TMemo::changeEvent(QEvent* ereignis)
{
    if (ereignis->type() == QEvent::FontChange)
        zeilen_->Vergessen();
    QPlainTextEdit::changeEvent(ereignis);
}

void TMemo::keyPressEvent(QKeyEvent* ereignis)
{
    const QString passend = Darstellbar(ereignis->text());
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
}

void TMemo::inputMethodEvent(QInputMethodEvent* ereignis)
{
    const QString passend = Darstellbar(ereignis->commitString());
    if (passend == ereignis->commitString())
    {
        QPlainTextEdit::inputMethodEvent(ereignis);
        return;
    }
    QInputMethodEvent ersatz(ereignis->preeditString(), ereignis->attributes());
    ersatz.setCommitString(passend, ereignis->replacementStart(), ereignis->replacementLength());
    QPlainTextEdit::inputMethodEvent(&ersatz);
    ereignis->setAccepted(ersatz.isAccepted());
}

void TMemo::insertFromMimeData(const QMimeData* quelle)
{
    if (!quelle->hasText())
        return;
    QMimeData passend;
    passend.setText(Darstellbar(quelle->text()));
    QPlainTextEdit::insertFromMimeData(&passend);
}
