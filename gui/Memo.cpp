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

// A text of many lines gets runs of them joined into one block, the lines within a block
// parted by the toolkit's line separator: the document builds each block in microseconds,
// and an RSA result holds a million one-number lines. Each part still shows, wraps and
// edits as a line of its own; Text() and the clipboard give the separator as '\n'.
constexpr qsizetype kGruppierenAb = 10000;
constexpr qsizetype kGruppeZeilen = 64;
constexpr qsizetype kGruppeZeichen = 1024;
constexpr char16_t kZeilentrenner = 0x2028;

// Decides line by line whether a line break stays one between blocks.
class Gruppierung
{
public:
    explicit Gruppierung(qsizetype zeilen) : an_(zeilen > kGruppierenAb) {}

    // The break that follows a line of `laenge` characters.
    QChar Umbruch(qsizetype laenge)
    {
        zeilen_ += 1;
        zeichen_ += laenge + 1;
        if (!an_ || zeilen_ >= kGruppeZeilen || zeichen_ >= kGruppeZeichen)
        {
            zeilen_ = 0;
            zeichen_ = 0;
            return u'\n';
        }
        return kZeilentrenner;
    }

private:
    bool an_;
    qsizetype zeilen_ = 0;
    qsizetype zeichen_ = 0;
};

// The text with every line break ('\n', CR LF or a lone CR) as Gruppierung decides.
QString Gruppiert(const QString& text)
{
    // CR LF is one break.
    const qsizetype zeilen = text.count(u'\n') + text.count(u'\r') - text.count(u"\r\n");
    if (zeilen <= kGruppierenAb)
        return text;
    Gruppierung gruppierung(zeilen);
    QString ergebnis(text.size(), Qt::Uninitialized);
    QChar* schreib = ergebnis.data();
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar zeichen = text[i];
        if (zeichen != u'\n' && zeichen != u'\r')
        {
            *schreib++ = zeichen;
            continue;
        }
        *schreib++ = gruppierung.Umbruch(i - anfang);
        if (zeichen == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        anfang = i + 1;
    }
    ergebnis.truncate(schreib - ergebnis.data());
    return ergebnis;
}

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
        // Each part between line separators is a line, if each surely fits.
        bool passt = true;
        for (qsizetype anfang = 0; passt && anfang <= text.size();)
        {
            qsizetype ende = text.indexOf(QChar(kZeilentrenner), anfang);
            if (ende < 0)
                ende = text.size();
            passt = einzeiler.Passt(text.mid(anfang, ende - anfang));
            anfang = ende + 1;
        }
        if (passt)
        {
            for (qsizetype anfang = 0; anfang <= text.size();)
            {
                qsizetype ende = text.indexOf(QChar(kZeilentrenner), anfang);
                if (ende < 0)
                    ende = text.size();
                zeilen.HaengeAn(NachWindows1252(text.mid(anfang, ende - anfang)));
                anfang = ende + 1;
            }
            continue;
        }
        // Lays the block out at the pane's width if it is not yet.
        layout->blockBoundingRect(block);
        const QTextLayout* zeilenbau = block.layout();
        for (int i = 0; i < zeilenbau->lineCount(); ++i)
        {
            const QTextLine zeile = zeilenbau->lineAt(i);
            QStringView teil = text.mid(zeile.textStart(), zeile.textLength());
            // A line that a line separator ends holds it as its last character.
            if (teil.endsWith(QChar(kZeilentrenner)))
                teil.chop(1);
            zeilen.HaengeAn(NachWindows1252(teil));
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
    Gruppierung gruppierung(static_cast<qsizetype>(anzahl));
    for (std::size_t i = 0; i < anzahl; ++i)
    {
        const std::string_view zeile = zeilen.Sicht(i);
        for (const char code : zeile)
            *schreib++ = Windows1252Zeichen(static_cast<unsigned char>(code));
        // The last line's break always ends a block, so the text ends in an empty block.
        *schreib++ = i + 1 == anzahl ? QChar(u'\n')
                                     : gruppierung.Umbruch(static_cast<qsizetype>(zeile.size()));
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
    text.replace(QChar(kZeilentrenner), u'\n');
    return text;
}

void TMemo::SetzeText(const QString& text)
{
    setPlainText(Gruppiert(Darstellbar(text)));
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
