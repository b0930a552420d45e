// Runs of short lines sharing one block of a pane's document.
//
// The document takes microseconds to build each block, and an RSA result holds a million
// one-number lines. So a command's result of more than kGruppierenAb lines has runs of lines
// that are Gruppierbar (short and without blanks, as numbers are) joined into one block,
// parted by the toolkit's line separator. Nothing wraps within such a block, so each part
// shows and edits as a block of its own would; the clipboard and TMemo::Text() give the
// separator as '\n'. Before an edit at such a block the pane splits it back into one block
// per line. What still tells a joined block from separate ones: word-wise moves and double
// clicks pass a separator as a blank, block-wise moves and a triple click take the whole
// block, and the split before the first edit there is an undo step of its own that changes
// no character.
#pragma once

#include "Einzeiler.h"

#include <QString>
#include <QStringView>

class QPlainTextEdit;

constexpr qsizetype kGruppierenAb = 10000;
constexpr qsizetype kGruppeZeilen = 64;
constexpr qsizetype kGruppeZeichen = 1024;
constexpr char16_t kZeilentrenner = 0x2028;

// In a text whose line breaks are all '\n', with more than kGruppierenAb lines, turns the
// break between two lines that both surely fit into a line separator, for runs of at most
// kGruppeZeilen lines and kGruppeZeichen characters. A break at the very end stays.
// Returns whether it joined any lines.
bool Gruppiere(QString& text, const Einzeiler& einzeiler);

// Calls teil(anfang, laenge) for each part of a block's text between line separators.
template <class Teil> void JederTeil(QStringView text, Teil&& teil)
{
    // By hand rather than by indexOf: most parts are a few characters long.
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QChar(kZeilentrenner))
        {
            teil(anfang, i - anfang);
            anfang = i + 1;
        }
    teil(anfang, text.size() - anfang);
}

// Whether bedingung(teil) holds for every part of a block's text.
template <class Bedingung> bool JederTeilErfuellt(QStringView text, Bedingung&& bedingung)
{
    bool erfuellt = true;
    JederTeil(text, [&](qsizetype anfang, qsizetype laenge)
              { erfuellt = erfuellt && bedingung(text.mid(anfang, laenge)); });
    return erfuellt;
}

// Whether a line may share a block: it surely fits on one displayed line and holds no
// blank, at which the toolkit would place the cursor differently near a separator.
bool Gruppierbar(QStringView zeile, const Einzeiler& einzeiler);

// Whether every part of a block's text surely fits on one displayed line.
bool JederTeilPasst(QStringView text, const Einzeiler& einzeiler);

// Whether every part of a block's text is Gruppierbar.
bool JederTeilGruppierbar(QStringView text, const Einzeiler& einzeiler);

// The one call before any edit of a pane's text at [von, bis], from every path that edits:
// splits the joined blocks there back into one block per line, as one undo step of its own
// that changes no character.
void VorBearbeitung(QPlainTextEdit& pane, int von, int bis);

// After a new width or font: splits the joined blocks that hold a part which may now wrap.
void TeileNichtGruppierbare(QPlainTextEdit& pane, const Einzeiler& einzeiler);
