// Memo: the editable, word-wrapping text pane of the window, and its line list.
//
// The engine sees a pane only through Zeilen(), whose lines are the pane's displayed lines:
// a text line wider than the pane is several lines. Commands read a pane once with
// Schnappschuss() and write a result once with ErsetzeZeilen(); both cost time in
// proportion to the text, as Umbruch.h computes the displayed lines without laying them out,
// and the lines are kept until the text, the width or the font changes. Every character that
// enters the pane (typed, pasted, dropped, loaded) is one the Windows-1252 code page holds;
// any other shows as '?'. A text of more than 10000 lines has runs of short lines share one
// block of the document (Zeilengruppen.h). A text whose every wrapping line is one word
// without a break opportunity (a line of a million letters) wraps anywhere, which breaks
// it in the same places in time of its length instead of its length squared.
//
// Replacing the whole text (a command's result, Clear, a loaded file) is one undoable step
// that keeps the old text: Ctrl+Z and the context menu's Undo bring it back once the edits
// typed since are undone, Ctrl+Y or Ctrl+Shift+Z and Redo give the new text again.
#pragma once

#include "Einzeiler.h"
#include "Zeilenliste.h"
#include "Zeilenpuffer.h"

#include <QPlainTextEdit>

#include <functional>
#include <memory>
#include <optional>

class TMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    // Characters a pane holds at most, a line break counting one: more from a file, a
    // command or a paste is refused with "Text exceeds memo capacity", typing beyond it adds
    // nothing. So whatever a pane holds saves to a file that loads back. A full pane loads in
    // about the time a plain editor takes to show the text, and edits without delay.
    static constexpr qsizetype Kapazitaet = qsizetype{8} * 1024 * 1024;

    explicit TMemo(QWidget* parent = nullptr);
    ~TMemo() override;

    // The pane's displayed lines as a Zeilenliste (count, get, add by the add rule, clear).
    Zeilenliste& Zeilen();

    // The displayed lines, taken once: what Zeilen() would give line by line.
    Zeilenpuffer Schnappschuss() const;

    // Replaces the text by the lines, each followed by a line break: the same as clearing
    // Zeilen() and adding each line. Throws std::runtime_error "Text exceeds memo capacity"
    // and keeps the text when the result would not fit.
    void ErsetzeZeilen(const Zeilenpuffer& zeilen);

    // The whole text, each hard line break as '\n'; wrapping adds nothing.
    QString Text() const;

    // Replaces the whole text; '\n' (also CR LF or a lone CR) is a hard line break, and a
    // character outside Windows-1252 becomes '?'.
    void SetzeText(const QString& text);

    // The same for a text known to hold only Windows-1252 characters and '\n' as its line
    // breaks, as a text read from a file does.
    void SetzeDarstellbarenText(QString text);

    // Undo and redo: the edits since the last replacement of the whole text first, then that
    // replacement.
    void Rueckgaengig();
    void Wiederholen();
    bool KannRueckgaengig() const;
    bool KannWiederholen() const;

    // Draws the pane `massstab` times as large while its displayed lines stay those of its
    // size divided by `massstab` and of its font at 100 %: `schriftfaktor` says how much
    // larger than at 100 % the font is that the pane takes from its window now. At 1 the pane
    // draws itself again, with the window's font. Mouse, wheel, context menu and drops on the
    // larger pane reach the text where it is drawn.
    void Vergroessere(qreal massstab, qreal schriftfaktor);
    qreal Massstab() const { return massstab_; }

    // Enlarged, the caret's rectangle is where the pane draws it: input methods and the
    // keyboard's context menu open there.
    QVariant inputMethodQuery(Qt::InputMethodQuery frage) const override;

    // For screen readers, at every step: where the pane draws the character at `position`
    // of its text (a line break included), in the screen's coordinates, empty for none; and
    // the position of the character drawn at the screen's point `ort`, -1 where none is.
    QRect Zeichenrechteck(int position) const;
    int ZeichenAn(QPoint ort) const;
    // Scrolls the character at `position` into view, the caret left where it is.
    void ZeigeStelle(int position);
    // Replaces the characters [von, bis) by `text` as an edit of the user's (characters
    // outside Windows-1252 as '?'); refused, with nothing changed, when the pane is read-only
    // or the text would exceed the capacity.
    bool ErsetzeStelle(int von, int bis, const QString& text);

protected:
    bool event(QEvent* ereignis) override;
    // Width and font decide the displayed lines.
    void resizeEvent(QResizeEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void inputMethodEvent(QInputMethodEvent* ereignis) override;
    void insertFromMimeData(const QMimeData* quelle) override;
    void dropEvent(QDropEvent* ereignis) override;
    void contextMenuEvent(QContextMenuEvent* ereignis) override;

private:
    // Whether replacing the selection by `zeichen` characters keeps the pane within its
    // capacity.
    bool Passt(qsizetype zeichen) const;

    class Zeilenadapter;
    std::unique_ptr<Zeilenadapter> zeilen_;

    // The displayed lines, computed.
    Zeilenpuffer Miss() const;

    // Replaces the whole text, whose line breaks are all '\n', as an undo step if asked.
    void Ersetze(QString text, bool alsSchritt);
    std::optional<QString> vorher_;
    std::optional<QString> nachher_;
    // Set while the pane itself changes the text; other changes are the user's edits.
    bool eigeneAenderung_ = false;

    // Whether the pane wraps anywhere; an edit that gives a block a word boundary where it
    // wraps ends that.
    bool ueberall_ = false;
    void PruefeUmbruchart(int von, int bis);

    // Joined lines (Zeilengruppen.h) are split back into one block each before an edit
    // at them, and when a new width or font leaves a part that may wrap.
    void Bearbeite(int von, int bis, const std::function<void()>& bearbeitung);
    void BearbeiteAmCursor(const std::function<void()>& bearbeitung);
    void PasseGruppenAn();
    bool bearbeitet_ = false;
    // Whether the last result was written with joined lines; edits never join lines.
    bool hatGruppen_ = false;

    // Enlarged, the text is laid out on a viewport of the size at 100 %, placed beside the
    // pane where it is never seen, and drawn scaled in the pane's frame.
    qreal massstab_ = 1;
    bool leitetWeiter_ = false;
    void PasseLupeAn();
    void ZeichneVergroessert(const QPaintEvent& ereignis);
    QPointF InsFeld(QPointF punkt) const;
    // Back: a rectangle of the viewport's coordinates where the enlarged pane draws it.
    QRectF AusFeld(const QRectF& feld) const;
    // The character's rectangle in the viewport's coordinates, those of 100 %.
    QRectF Zeichenort(int position) const;
    bool LeiteWeiter(QEvent* ereignis);
};
