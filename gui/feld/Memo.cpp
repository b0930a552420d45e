#include "Memo.h"

#include "Einzeiler.h"
#include "Fehlerbox.h"
#include "Textdatei.h"
#include "Umbruch.h"
#include "Zeilengruppen.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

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

    void Leeren() override { memo_.Ersetze(QString(), true); }

    void Vergessen() { stand_.reset(); }

    const Zeilenpuffer& Stand() const
    {
        if (!stand_)
            stand_ = memo_.Miss();
        return *stand_;
    }

private:
    TMemo& memo_;
    mutable std::optional<Zeilenpuffer> stand_;
};

namespace
{

// A line's bytes, in a buffer that serves every line.
std::string_view Bytes(QStringView zeile, std::string& puffer)
{
    puffer.resize(static_cast<std::size_t>(zeile.size()));
    for (qsizetype i = 0; i < zeile.size(); ++i)
    {
        const char16_t zeichen = zeile[i].unicode();
        const int code = zeichen < 0x80 ? zeichen : Windows1252Code(zeichen);
        puffer[static_cast<std::size_t>(i)] = static_cast<char>(code < 0 ? '?' : code);
    }
    return puffer;
}

// The width that the pane's layout gives each line.
qreal Zeilenbreite(const TMemo& memo)
{
    return memo.viewport()->width() - 2 * memo.document()->documentMargin();
}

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
    return Einzeiler(memo.document()->defaultFont(), Zeilenbreite(memo));
}

} // namespace

namespace
{

// Without kerning and shaping a line is as wide as its characters' advances, which Umbruch
// adds up; the rest of the font comes from the window.
QFont Eigenschrift()
{
    QFont schrift;
    schrift.setKerning(false);
    schrift.setStyleStrategy(QFont::PreferNoShaping);
    return schrift;
}

// Enlarged, a pane keeps its viewport beside its frame, where nothing of it shows, and draws
// it scaled in the frame: a screen reader or magnifier would find a region of its own there,
// over whatever the window shows beside the pane. While the pane is enlarged its viewport
// says it is not shown and stands where it is drawn; the pane itself carries name and text.
class Sichtzugang : public QAccessibleWidget
{
public:
    explicit Sichtzugang(QWidget* sicht) : QAccessibleWidget(sicht, QAccessible::Client) {}

    QAccessible::State state() const override
    {
        QAccessible::State zustand = QAccessibleWidget::state();
        if (Feld())
            zustand.invisible = true;
        return zustand;
    }

    QRect rect() const override
    {
        const TMemo* feld = Feld();
        if (!feld)
            return QAccessibleWidget::rect();
        const QRect innen = feld->contentsRect();
        return {feld->mapToGlobal(innen.topLeft()), innen.size()};
    }

private:
    // The enlarged pane whose viewport this is, nullptr at 100 %.
    const TMemo* Feld() const
    {
        const auto* feld = qobject_cast<const TMemo*>(widget()->parentWidget());
        return feld && feld->viewport() == widget() && feld->Massstab() != 1 ? feld : nullptr;
    }
};

// The pane's text for screen readers, as the toolkit's plain text edit gives it, but with
// every place in the text where the pane draws it: enlarged, the toolkit's would lie on the
// hidden viewport beside the pane, and it finds no character at a point at all.
class Feldzugang : public QAccessibleWidget,
                   public QAccessibleTextInterface,
                   public QAccessibleEditableTextInterface
{
public:
    explicit Feldzugang(TMemo* feld) : QAccessibleWidget(feld, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (art == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(art);
    }

    QAccessible::State state() const override
    {
        QAccessible::State zustand = QAccessibleWidget::state();
        zustand.selectableText = true;
        zustand.multiLine = true;
        if (Feld().isReadOnly())
            zustand.readOnly = true;
        else
            zustand.editable = true;
        return zustand;
    }

    QString text(QAccessible::Text art) const override
    {
        if (art == QAccessible::Value)
            return Feld().Text();
        return QAccessibleWidget::text(art);
    }

    void setText(QAccessible::Text art, const QString& text) override
    {
        if (art == QAccessible::Value)
            Feld().ErsetzeStelle(0, characterCount(), text);
        else
            QAccessibleWidget::setText(art, text);
    }

    // The selection: the pane has at most one.
    void selection(int index, int* anfang, int* ende) const override
    {
        const QTextCursor cursor = Feld().textCursor();
        const bool da = index == 0 && cursor.hasSelection();
        *anfang = da ? cursor.selectionStart() : 0;
        *ende = da ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return Feld().textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int anfang, int ende) override { setSelection(0, anfang, ende); }
    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = Feld().textCursor();
        cursor.clearSelection();
        Feld().setTextCursor(cursor);
    }
    void setSelection(int index, int anfang, int ende) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = Feld().textCursor();
        cursor.setPosition(Begrenzt(anfang));
        cursor.setPosition(Begrenzt(ende), QTextCursor::KeepAnchor);
        Feld().setTextCursor(cursor);
    }

    int cursorPosition() const override { return Feld().textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = Feld().textCursor();
        cursor.setPosition(Begrenzt(position));
        Feld().setTextCursor(cursor);
    }

    QString text(int anfang, int ende) const override
    {
        QTextCursor cursor(Feld().document());
        cursor.setPosition(Begrenzt(anfang));
        cursor.setPosition(Begrenzt(ende), QTextCursor::KeepAnchor);
        QString text = cursor.selectedText();
        for (QChar& zeichen : text)
            if (zeichen == QChar::ParagraphSeparator || zeichen == QChar(kZeilentrenner))
                zeichen = u'\n';
        return text;
    }
    int characterCount() const override { return Feld().document()->characterCount() - 1; }

    // A line is a displayed line, as the engine reads the pane; words and sentences as the
    // toolkit finds them in the text.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType grenze, int* anfang,
                         int* ende) const override
    {
        if (grenze != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, grenze, anfang, ende);
        return Zeile(Begrenzt(offset), 0, anfang, ende);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType grenze, int* anfang,
                             int* ende) const override
    {
        if (grenze != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, grenze, anfang, ende);
        return Zeile(Begrenzt(offset), -1, anfang, ende);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType grenze, int* anfang,
                            int* ende) const override
    {
        if (grenze != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, grenze, anfang, ende);
        return Zeile(Begrenzt(offset), 1, anfang, ende);
    }

    QRect characterRect(int offset) const override { return Feld().Zeichenrechteck(offset); }
    int offsetAtPoint(const QPoint& punkt) const override { return Feld().ZeichenAn(punkt); }
    void scrollToSubstring(int anfang, int /*ende*/) override
    {
        Feld().ZeigeStelle(Begrenzt(anfang));
    }

    // One run over the whole text: the pane has one font, drawn at the step's size.
    QString attributes(int offset, int* anfang, int* ende) const override
    {
        *anfang = 0;
        *ende = characterCount();
        if (offset < 0 || offset > *ende)
        {
            *anfang = *ende = -1;
            return {};
        }
        const QFont schrift = Feld().document()->defaultFont();
        const qreal punkte = QFontInfo(schrift).pointSizeF() * Feld().Massstab();
        return QStringLiteral("font-family:\"%1\";font-size:%2pt;")
            .arg(QFontInfo(schrift).family())
            .arg(std::lround(punkte));
    }

    void deleteText(int anfang, int ende) override
    {
        Feld().ErsetzeStelle(Begrenzt(anfang), Begrenzt(ende), QString());
    }
    void insertText(int offset, const QString& text) override
    {
        Feld().ErsetzeStelle(Begrenzt(offset), Begrenzt(offset), text);
    }
    void replaceText(int anfang, int ende, const QString& text) override
    {
        Feld().ErsetzeStelle(Begrenzt(anfang), Begrenzt(ende), text);
    }

private:
    TMemo& Feld() const { return *static_cast<TMemo*>(widget()); }
    int Begrenzt(int position) const { return std::clamp(position, 0, characterCount()); }

    // The displayed line holding `position`, or the one before (-1) or after (+1) it, with
    // the line break that ends it.
    QString Zeile(int position, int schritt, int* anfang, int* ende) const
    {
        QTextDocument* dokument = Feld().document();
        auto gelegt = [dokument](const QTextBlock& b)
        {
            // Laid out, if the pane has not yet.
            dokument->documentLayout()->blockBoundingRect(b);
            return b.layout();
        };
        QTextBlock block = dokument->findBlock(position);
        const QTextLine hier = gelegt(block)->lineForTextPosition(position - block.position());
        int nummer = (hier.isValid() ? hier.lineNumber() : 0) + schritt;
        if (nummer < 0)
        {
            block = block.previous();
            nummer = block.isValid() ? gelegt(block)->lineCount() - 1 : 0;
        }
        else if (nummer >= gelegt(block)->lineCount())
        {
            block = block.next();
            nummer = 0;
        }
        if (!block.isValid() || nummer >= gelegt(block)->lineCount())
        {
            *anfang = *ende = -1;
            return {};
        }
        const QTextLine zeile = block.layout()->lineAt(nummer);
        const int von = block.position() + zeile.textStart();
        const bool letzte = nummer == block.layout()->lineCount() - 1;
        const int bis = von + zeile.textLength() + (letzte && block.next().isValid() ? 1 : 0);
        *anfang = von;
        *ende = bis;
        return text(von, bis);
    }
};

QAccessibleInterface* Sichtzugaenge(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1StringView("TMemo") && objekt && objekt->isWidgetType())
        return new Feldzugang(static_cast<TMemo*>(objekt));
    if (klasse != QLatin1StringView("QWidget") || !objekt || !objekt->isWidgetType())
        return nullptr;
    auto* sicht = static_cast<QWidget*>(objekt);
    const auto* feld = qobject_cast<const TMemo*>(sicht->parentWidget());
    return feld && feld->viewport() == sicht ? new Sichtzugang(sicht) : nullptr;
}

} // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    static const bool angemeldet = []
    {
        QAccessible::installFactory(&Sichtzugaenge);
        return true;
    }();
    (void)angemeldet;
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    zeilen_ = std::make_unique<Zeilenadapter>(*this);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int von, int /*weg*/, int dazu)
            {
                if (eigeneAenderung_)
                    return;
                // An edit of the user's own makes the text to redo a thing of the past.
                nachher_.reset();
                if (ueberall_)
                    PruefeUmbruchart(von, von + dazu);
            });
    setFont(Eigenschrift());
    // Enlarged, the pane draws what its hidden viewport would show.
    const auto zeichne = [this]
    {
        if (massstab_ != 1)
            update();
    };
    connect(this, &QPlainTextEdit::updateRequest, this, zeichne);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, zeichne);
    connect(this, &QPlainTextEdit::selectionChanged, this, zeichne);
    connect(document(), &QTextDocument::contentsChanged, this, zeichne);
}

void TMemo::Bearbeite(int von, int bis, const std::function<void()>& bearbeitung)
{
    // The split is an undo step of its own, before the edit: the toolkit must not handle a
    // key while an edit block holds changed blocks, whose layouts it then reads stale.
    if (hatGruppen_ && !bearbeitet_)
    {
        eigeneAenderung_ = true;
        VorBearbeitung(*this, von, bis);
        eigeneAenderung_ = false;
    }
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
    return zeilen_->Stand();
}

namespace
{

// A block of the document: where its text starts in the whole text, and its length without
// the closing separator.
struct Block
{
    qsizetype anfang;
    qsizetype laenge;
};

// The lines of a run of blocks that the tables alone can measure, and, in order, the blocks
// that need the real layout with the count of lines before each.
struct Teilmessung
{
    Zeilenpuffer zeilen;
    std::vector<std::pair<std::size_t, std::size_t>> offen; // (block, lines before it)
};

// Below this many characters one thread measures faster than several start.
constexpr qsizetype kParallelAb = qsizetype{256} * 1024;

// Measures the blocks [von, bis) that the tables can, from any thread: they only read the
// text and the font's tables.
void MissTeil(const QString& alles, const std::vector<Block>& bloecke, std::size_t von,
              std::size_t bis, const Umbruch& umbruch, const Einzeiler& einzeiler, bool gruppen,
              Teilmessung& teil)
{
    std::string puffer;
    for (std::size_t b = von; b < bis; ++b)
    {
        const QStringView text = QStringView(alles).mid(bloecke[b].anfang, bloecke[b].laenge);
        auto haengeAn = [&](qsizetype anfang, qsizetype laenge)
        { teil.zeilen.HaengeAn(Bytes(text.mid(anfang, laenge), puffer)); };
        // Only joined lines hold line separators: nothing else puts one into a pane.
        const bool getrennt = gruppen && text.contains(QChar(kZeilentrenner));
        if (!getrennt && umbruch.Zeilen(text, haengeAn))
            continue;
        // Each part between line separators is a line, if each surely fits.
        if (getrennt && JederTeilPasst(text, einzeiler))
        {
            JederTeil(text, haengeAn);
            continue;
        }
        teil.offen.emplace_back(b, static_cast<std::size_t>(teil.zeilen.Anzahl()));
    }
}

} // namespace

Zeilenpuffer TMemo::Miss() const
{
    const Einzeiler einzeiler = Messung(*this);
    const Umbruch umbruch(document()->defaultFont(), Zeilenbreite(*this));
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    // One copy of the whole text instead of one per block.
    const QString alles = document()->toRawText();
    std::vector<Block> bloecke;
    bloecke.reserve(static_cast<std::size_t>(document()->blockCount()));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        bloecke.push_back({block.position(), block.length() - 1});

    // A large text is measured in runs of blocks side by side; the blocks that only the real
    // layout measures are laid out here afterwards, on the window's thread.
    const std::size_t kerne = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
    const std::size_t anzahl =
        alles.size() < kParallelAb ? 1 : std::min<std::size_t>(kerne, bloecke.size());
    std::vector<Teilmessung> teile(std::max<std::size_t>(anzahl, 1));
    {
        std::vector<std::jthread> helfer;
        for (std::size_t t = 0; t < teile.size(); ++t)
        {
            const std::size_t von = bloecke.size() * t / teile.size();
            const std::size_t bis = bloecke.size() * (t + 1) / teile.size();
            auto arbeit = [&, von, bis, t]
            { MissTeil(alles, bloecke, von, bis, umbruch, einzeiler, hatGruppen_, teile[t]); };
            if (t + 1 == teile.size())
                arbeit();
            else
                helfer.emplace_back(arbeit);
        }
    }

    Zeilenpuffer zeilen;
    auto uebernimm = [&](const Zeilenpuffer& teil, std::size_t von, std::size_t bis)
    {
        for (std::size_t i = von; i < bis; ++i)
            zeilen.HaengeAn(teil.Sicht(i));
    };
    for (const Teilmessung& teil : teile)
    {
        std::size_t genommen = 0;
        for (const auto& [b, davor] : teil.offen)
        {
            uebernimm(teil.zeilen, genommen, davor);
            genommen = davor;
            // Lays the block out at the pane's width if it is not yet.
            const QTextBlock block = document()->findBlock(static_cast<int>(bloecke[b].anfang));
            const QStringView text = QStringView(alles).mid(bloecke[b].anfang, bloecke[b].laenge);
            layout->blockBoundingRect(block);
            const QTextLayout* zeilenbau = block.layout();
            bool nachTrenner = true;
            for (int i = 0; i < zeilenbau->lineCount(); ++i)
            {
                const QTextLine zeile = zeilenbau->lineAt(i);
                QStringView teilzeile = text.mid(zeile.textStart(), zeile.textLength());
                // A line that a line separator ends holds it as its last character. After a
                // line that fills the width (trailing blanks may overhang) the separator alone
                // wraps onto a line of its own: that is the same break, not an empty line.
                const bool trenner = teilzeile.endsWith(QChar(kZeilentrenner));
                if (trenner)
                    teilzeile.chop(1);
                if (!(trenner && teilzeile.isEmpty() && !nachTrenner))
                    zeilen.HaengeAn(NachWindows1252(teilzeile));
                nachTrenner = trenner;
            }
        }
        uebernimm(teil.zeilen, genommen, static_cast<std::size_t>(teil.zeilen.Anzahl()));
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
        {
            const auto byte = static_cast<unsigned char>(code);
            *schreib++ = byte < 0x80 ? QChar(char16_t{byte}) : Windows1252Zeichen(byte);
        }
        *schreib++ = u'\n';
    }
    Ersetze(std::move(text), true);
}

QString TMemo::Text() const
{
    // Blocks are parted by paragraph separators.
    QString text = document()->toRawText();
    if (text.size() == document()->characterCount())
        text.chop(1);
    for (QChar& zeichen : text)
        if (zeichen == QChar::ParagraphSeparator || zeichen == QChar(kZeilentrenner))
            zeichen = u'\n';
    return text;
}

void TMemo::SetzeDarstellbarenText(QString text)
{
    Ersetze(std::move(text), true);
}

void TMemo::SetzeText(const QString& text)
{
    QString darstellbar = Darstellbar(text);
    if (darstellbar.contains(u'\r'))
        darstellbar.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    Ersetze(std::move(darstellbar), true);
}

namespace
{

// A run of characters without a blank or a line break from which the toolkit's word wrap
// takes noticeable time: it measures the rest of such a word for every line it breaks.
constexpr qsizetype kLangesWort = 4096;

bool HatLangesWort(QStringView text)
{
    for (qsizetype anfang = 0; anfang < text.size();)
    {
        qsizetype ende = text.indexOf(u'\n', anfang);
        if (ende < 0)
            ende = text.size();
        // Only a line as long as such a word can hold one.
        if (ende - anfang >= kLangesWort)
        {
            qsizetype lauf = 0;
            for (const QChar zeichen : text.mid(anfang, ende - anfang))
            {
                lauf = zeichen == u' ' ? 0 : lauf + 1;
                if (lauf >= kLangesWort)
                    return true;
            }
        }
        anfang = ende + 1;
    }
    return false;
}

// Whether wrapping anywhere gives a paragraph the lines that word wrap gives it.
bool UeberallGleich(const Umbruch& umbruch, QStringView absatz)
{
    return umbruch.Einzeilig(absatz) || umbruch.OhneWortgrenze(absatz);
}

} // namespace

void TMemo::Ersetze(QString text, bool alsSchritt)
{
    if (alsSchritt)
    {
        vorher_ = Text();
        nachher_.reset();
    }
    const Einzeiler einzeiler = Messung(*this);
    bool ueberall = HatLangesWort(text);
    if (ueberall)
    {
        const Umbruch umbruch(document()->defaultFont(), Zeilenbreite(*this));
        for (qsizetype anfang = 0; ueberall && anfang <= text.size();)
        {
            qsizetype ende = text.indexOf(u'\n', anfang);
            if (ende < 0)
                ende = text.size();
            ueberall = UeberallGleich(umbruch, QStringView(text).mid(anfang, ende - anfang));
            anfang = ende + 1;
        }
    }
    hatGruppen_ = Gruppiere(text, einzeiler);
    eigeneAenderung_ = true;
    // The old and the new text are laid out wrapping anywhere in between, never a long word
    // at word boundaries.
    const auto art = [this](QTextOption::WrapMode umbruchart)
    {
        if (wordWrapMode() != umbruchart)
            setWordWrapMode(umbruchart);
    };
    if (ueberall)
        art(QTextOption::WrapAnywhere);
    setPlainText(text);
    if (!ueberall)
        art(QTextOption::WrapAtWordBoundaryOrAnywhere);
    ueberall_ = ueberall;
    eigeneAenderung_ = false;
}

void TMemo::PruefeUmbruchart(int von, int bis)
{
    const Umbruch umbruch(document()->defaultFont(), Zeilenbreite(*this));
    const QTextBlock ende = document()->findBlock(bis).next();
    for (QTextBlock block = document()->findBlock(von); block.isValid() && block != ende;
         block = block.next())
        if (!UeberallGleich(umbruch, block.text()))
        {
            ueberall_ = false;
            setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            return;
        }
}

bool TMemo::KannRueckgaengig() const
{
    return document()->isUndoAvailable() || vorher_.has_value();
}

bool TMemo::KannWiederholen() const
{
    return document()->isRedoAvailable() || nachher_.has_value();
}

void TMemo::Rueckgaengig()
{
    if (document()->isUndoAvailable())
    {
        undo();
        return;
    }
    if (!vorher_)
        return;
    QString text = std::move(*vorher_);
    vorher_.reset();
    QString jetzt = Text();
    Ersetze(std::move(text), false);
    nachher_ = std::move(jetzt);
}

void TMemo::Wiederholen()
{
    if (document()->isRedoAvailable())
    {
        redo();
        return;
    }
    if (!nachher_)
        return;
    QString text = std::move(*nachher_);
    nachher_.reset();
    QString jetzt = Text();
    Ersetze(std::move(text), false);
    vorher_ = std::move(jetzt);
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
    if (ueberall_)
        PruefeUmbruchart(0, document()->characterCount());
    if (!hatGruppen_)
        return;
    eigeneAenderung_ = true;
    TeileNichtGruppierbare(*this, Messung(*this));
    eigeneAenderung_ = false;
}

namespace
{

// Typing, as the toolkit takes it, or a little more: a key whose text starts with anything
// but a control character, or with a tab (the Tab key itself moves the focus, a tab as a key's
// text is typed); Ctrl without Alt makes a shortcut of any key.
bool IstTippen(const QKeyEvent& taste)
{
    const QString text = taste.text();
    const auto umschalter = taste.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const char16_t erstes = text.isEmpty() ? 0 : text.front().unicode();
    return ((erstes >= 0x20 && erstes != 0x7F) || erstes == u'\t') &&
           umschalter != Qt::ControlModifier;
}

// Keys that leave the text as it is: moves and selections, focus changes, copy, and the
// modifiers alone. Undo and redo are the pane's own. Every other key is taken as an edit.
bool LaesstText(const QKeyEvent& taste)
{
    switch (taste.key())
    {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return taste.matches(QKeySequence::Copy) || taste.matches(QKeySequence::SelectAll);
    }
}

bool IstWiederholen(const QKeyEvent& taste)
{
    const auto umschalter = taste.modifiers() & ~Qt::KeypadModifier;
    return taste.matches(QKeySequence::Redo) ||
           (taste.key() == Qt::Key_Y && umschalter == Qt::ControlModifier) ||
           (taste.key() == Qt::Key_Z && umschalter == (Qt::ControlModifier | Qt::ShiftModifier));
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
    if (ereignis->matches(QKeySequence::Undo) || IstWiederholen(*ereignis))
    {
        if (ereignis->matches(QKeySequence::Undo))
            Rueckgaengig();
        else
            Wiederholen();
        ereignis->accept();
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
    if (LaesstText(*ereignis))
        taste();
    else
        BearbeiteAmCursor(taste);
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
    if (ereignis->commitString().isEmpty() && ereignis->replacementLength() == 0)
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

void TMemo::contextMenuEvent(QContextMenuEvent* ereignis)
{
    std::unique_ptr<QMenu> menue(createStandardContextMenu(ereignis->pos()));
    // The toolkit's entries for these act on the document alone; here they take the pane's
    // own undo step and split joined lines before they edit.
    auto umlenken = [&](const char* name, bool aktiv, auto&& handlung)
    {
        for (QAction* aktion : menue->actions())
            if (aktion->objectName() == QLatin1String(name))
            {
                aktion->disconnect();
                aktion->setEnabled(aktiv);
                connect(aktion, &QAction::triggered, this, handlung);
            }
    };
    const bool auswahl = textCursor().hasSelection() && !isReadOnly();
    umlenken("edit-undo", KannRueckgaengig(), [this] { Rueckgaengig(); });
    umlenken("edit-redo", KannWiederholen(), [this] { Wiederholen(); });
    umlenken("edit-cut", auswahl, [this] { BearbeiteAmCursor([this] { cut(); }); });
    umlenken("edit-delete", auswahl,
             [this] { BearbeiteAmCursor([this] { textCursor().removeSelectedText(); }); });
    menue->setObjectName(QStringLiteral("Kontextmenue"));
    menue->exec(ereignis->globalPos());
}

void TMemo::Vergroessere(qreal massstab, qreal schriftfaktor)
{
    if (massstab == massstab_)
        return;
    const bool warNormal = massstab_ == 1;
    massstab_ = massstab;
    if (massstab == 1)
    {
        setViewportMargins(0, 0, 0, 0);
        setFont(Eigenschrift());
        unsetCursor();
        setAcceptDrops(false);
        update();
        return;
    }
    PasseLupeAn();
    if (warNormal)
    {
        // The font of 100 %, held while the window's grows.
        QFont schrift = font();
        if (schrift.pointSizeF() > 0)
            schrift.setPointSizeF(std::round(schrift.pointSizeF() / schriftfaktor * 100) / 100);
        else
            schrift.setPixelSize(
                static_cast<int>(std::lround(schrift.pixelSize() / schriftfaktor)));
        setFont(schrift);
        setCursor(Qt::IBeamCursor);
        // Drops land on the pane, not on the hidden viewport.
        setAcceptDrops(true);
    }
    update();
}

void TMemo::PasseLupeAn()
{
    const QRect innen = contentsRect();
    const QSize rahmen = size() - innen.size();
    const int breite = static_cast<int>(std::lround(width() / massstab_)) - rahmen.width();
    const int hoehe = static_cast<int>(std::lround(height() / massstab_)) - rahmen.height();
    const int rechterRand = width() - innen.right() - 1;
    // Left of the viewport the whole pane and its right frame, so that it starts where the
    // pane ends; its width and height those of 100 %.
    const int links = innen.width() + rechterRand;
    setViewportMargins(links, 0, innen.width() - links - breite, innen.height() - hoehe);
}

QPointF TMemo::InsFeld(QPointF punkt) const
{
    return (punkt - QPointF(contentsRect().topLeft())) / massstab_;
}

QRectF TMemo::AusFeld(const QRectF& feld) const
{
    return {QPointF(contentsRect().topLeft()) + feld.topLeft() * massstab_,
            feld.size() * massstab_};
}

void TMemo::ZeichneVergroessert(const QPaintEvent& ereignis)
{
    QPainter maler(this);
    const QRect innen = contentsRect();
    maler.setClipRect(innen.intersected(ereignis.rect()));
    maler.fillRect(innen, palette().brush(QPalette::Base));
    maler.translate(innen.topLeft());
    maler.scale(massstab_, massstab_);
    viewport()->render(&maler, QPoint(), QRegion(), QWidget::DrawWindowBackground);
}

bool TMemo::LeiteWeiter(QEvent* ereignis)
{
    std::unique_ptr<QEvent> weiter;
    switch (ereignis->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    {
        const auto* maus = static_cast<const QMouseEvent*>(ereignis);
        weiter = std::make_unique<QMouseEvent>(
            maus->type(), InsFeld(maus->position()), maus->scenePosition(), maus->globalPosition(),
            maus->button(), maus->buttons(), maus->modifiers(), maus->pointingDevice());
        break;
    }
    case QEvent::Wheel:
    {
        const auto* rad = static_cast<const QWheelEvent*>(ereignis);
        weiter = std::make_unique<QWheelEvent>(InsFeld(rad->position()), rad->globalPosition(),
                                               rad->pixelDelta(), rad->angleDelta(), rad->buttons(),
                                               rad->modifiers(), rad->phase(), rad->inverted(),
                                               rad->source(), rad->pointingDevice());
        break;
    }
    case QEvent::ContextMenu:
    {
        const auto* menue = static_cast<const QContextMenuEvent*>(ereignis);
        // One from the keyboard already stands at the caret.
        if (menue->reason() != QContextMenuEvent::Mouse)
            return QPlainTextEdit::event(ereignis);
        weiter = std::make_unique<QContextMenuEvent>(menue->reason(),
                                                     InsFeld(QPointF(menue->pos())).toPoint(),
                                                     menue->globalPos(), menue->modifiers());
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    {
        const auto* ziehen = static_cast<const QDropEvent*>(ereignis);
        const QPointF ort = InsFeld(ziehen->position());
        if (ereignis->type() == QEvent::Drop)
            weiter =
                std::make_unique<QDropEvent>(ort, ziehen->possibleActions(), ziehen->mimeData(),
                                             ziehen->buttons(), ziehen->modifiers());
        else if (ereignis->type() == QEvent::DragEnter)
            weiter = std::make_unique<QDragEnterEvent>(ort.toPoint(), ziehen->possibleActions(),
                                                       ziehen->mimeData(), ziehen->buttons(),
                                                       ziehen->modifiers());
        else
            weiter = std::make_unique<QDragMoveEvent>(ort.toPoint(), ziehen->possibleActions(),
                                                      ziehen->mimeData(), ziehen->buttons(),
                                                      ziehen->modifiers());
        break;
    }
    case QEvent::DragLeave:
        weiter = std::make_unique<QDragLeaveEvent>();
        break;
    default:
        return QPlainTextEdit::event(ereignis);
    }
    leitetWeiter_ = true;
    QCoreApplication::sendEvent(viewport(), weiter.get());
    leitetWeiter_ = false;
    ereignis->setAccepted(weiter->isAccepted());
    if (ereignis->type() == QEvent::DragEnter || ereignis->type() == QEvent::DragMove ||
        ereignis->type() == QEvent::Drop)
    {
        auto* ziehen = static_cast<QDropEvent*>(ereignis);
        ziehen->setDropAction(static_cast<QDropEvent*>(weiter.get())->dropAction());
        ziehen->setAccepted(weiter->isAccepted());
    }
    return true;
}

bool TMemo::event(QEvent* ereignis)
{
    if (massstab_ == 1)
        return QPlainTextEdit::event(ereignis);
    switch (ereignis->type())
    {
    case QEvent::Resize:
        // The viewport takes its size of 100 % before the text is laid out anew.
        PasseLupeAn();
        return QPlainTextEdit::event(ereignis);
    case QEvent::Paint:
    {
        const bool erledigt = QPlainTextEdit::event(ereignis);
        ZeichneVergroessert(*static_cast<QPaintEvent*>(ereignis));
        return erledigt;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::DragLeave:
        // What the viewport leaves goes on to the window, not back to it.
        if (leitetWeiter_)
            return QPlainTextEdit::event(ereignis);
        return LeiteWeiter(ereignis);
    default:
        return QPlainTextEdit::event(ereignis);
    }
}

QVariant TMemo::inputMethodQuery(Qt::InputMethodQuery frage) const
{
    QVariant antwort = QPlainTextEdit::inputMethodQuery(frage);
    if (massstab_ == 1 || (frage != Qt::ImCursorRectangle && frage != Qt::ImAnchorRectangle &&
                           frage != Qt::ImInputItemClipRectangle))
        return antwort;
    // The toolkit answers in the viewport's coordinates.
    return AusFeld(antwort.toRectF());
}

QRectF TMemo::Zeichenort(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid() || position < 0 || position >= document()->characterCount() - 1)
        return {};
    // The block's place as the pane draws it, laid out if it was not yet.
    const QPointF ursprung = blockBoundingGeometry(block).translated(contentOffset()).topLeft();
    const QTextLayout* layout = block.layout();
    const int innen = position - block.position();
    const QTextLine zeile = layout->lineForTextPosition(innen);
    if (!zeile.isValid())
        return {};
    const qreal links = zeile.cursorToX(innen);
    qreal breite = 0;
    if (innen + 1 <= zeile.textStart() + zeile.textLength())
        breite = zeile.cursorToX(innen + 1) - links;
    if (breite <= 0)
        // A line break, which has no width of its own: a blank's.
        breite = QFontMetricsF(document()->defaultFont()).horizontalAdvance(u' ');
    return {ursprung + layout->position() + QPointF(links, zeile.y()),
            QSizeF(breite, zeile.height())};
}

QRect TMemo::Zeichenrechteck(int position) const
{
    const QRectF ort = Zeichenort(position);
    if (ort.isEmpty())
        return {};
    if (massstab_ == 1)
        return ort.translated(viewport()->mapToGlobal(QPointF(0, 0))).toAlignedRect();
    return AusFeld(ort).translated(mapToGlobal(QPointF(0, 0))).toAlignedRect();
}

int TMemo::ZeichenAn(QPoint ort) const
{
    const QPointF punkt = massstab_ == 1 ? viewport()->mapFromGlobal(QPointF(ort))
                                         : InsFeld(mapFromGlobal(QPointF(ort)));
    if (!QRectF(viewport()->rect()).contains(punkt))
        return -1;
    // The caret's place nearest the point lies on one side or the other of the character.
    const int naechste = cursorForPosition(punkt.toPoint()).position();
    for (const int position : {naechste, naechste - 1})
        if (Zeichenort(position).contains(punkt))
            return position;
    return -1;
}

void TMemo::ZeigeStelle(int position)
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid() || QRectF(viewport()->rect()).contains(Zeichenort(position)))
        return;
    const QTextLine zeile = block.layout()->lineForTextPosition(position - block.position());
    // The scroll bar counts displayed lines.
    verticalScrollBar()->setValue(block.firstLineNumber() +
                                  (zeile.isValid() ? zeile.lineNumber() : 0));
}

bool TMemo::ErsetzeStelle(int von, int bis, const QString& text)
{
    if (isReadOnly() || von > bis)
        return false;
    QString darstellbar = Darstellbar(text);
    if (darstellbar.contains(u'\r'))
        darstellbar.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const qsizetype jetzt = document()->characterCount() - 1;
    if (jetzt - (bis - von) + darstellbar.size() > Kapazitaet)
        return false;
    Bearbeite(von, bis,
              [&]
              {
                  QTextCursor cursor(document());
                  cursor.setPosition(von);
                  cursor.setPosition(bis, QTextCursor::KeepAnchor);
                  cursor.insertText(darstellbar);
              });
    return true;
}
