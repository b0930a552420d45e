// Umbruch: where a pane breaks a paragraph into displayed lines, computed without laying the
// text out.
//
// A pane's font has kerning and shaping off, so the toolkit's layout of Windows-1252 text is
// the sum of one advance per character, and its word wrap follows a few rules: a line takes
// words while they fit, a word's trailing blanks overhang the width, a glyph's negative right
// bearing must fit too, and a word wider than the line is broken between characters. Break
// opportunities inside a word come from the toolkit's own line-break analysis, asked only for
// words with characters other than letters, digits, quotes and a closing punctuation mark. A
// paragraph with a character this table does not measure (tab, control character, soft hyphen) is
// left to the real layout. Tests pin every line against QTextLayout.
#pragma once

#include <QFont>
#include <QStringView>

#include <array>
#include <vector>

// What Umbruch knows of one character of a pane's font.
struct Zeichenmass
{
    qreal vorschub = 0;
    // How far the glyph reaches past its advance.
    qreal ueberhang = 0;
    bool messbar = false;
    // Letters, digits and quotes: no break opportunity between two of them.
    bool schlicht = false;
    // Punctuation that may end such a word: no break opportunity before it.
    bool schluss = false;
};

class Umbruch
{
public:
    Umbruch(const QFont& schrift, qreal zeilenbreite);

    // Calls zeile(anfang, laenge) for every displayed line of a paragraph (a text without
    // line breaks; an empty one is one empty line) and returns true; returns false without
    // a call when the paragraph holds a character that only the real layout measures.
    template <class Zeile> bool Zeilen(QStringView absatz, Zeile&& zeile) const;

    // Whether the paragraph is one displayed line.
    bool Einzeilig(QStringView absatz) const;

    // Whether a word wider than the line is broken between characters in the same places
    // whether the pane wraps at word boundaries or anywhere: it holds no blank and no break
    // opportunity, and every character is measured here.
    bool OhneWortgrenze(QStringView absatz) const;

private:
    using Mass = Zeichenmass;

    const Mass& Zeichen(QChar zeichen) const
    {
        const char16_t code = zeichen.unicode();
        if (code < direkt_.size())
            return direkt_[code];
        for (const auto& [sonder, mass] : sonder_)
            if (sonder == code)
                return mass;
        return unbekannt_;
    }

    // Break opportunities of the paragraph: ja[i] when a line may begin at i.
    void Bruchstellen(QStringView absatz, std::vector<char>& ja) const;

    // One line from `anfang`, to the first character of the next line.
    qsizetype Zeilenende(QStringView absatz, qsizetype anfang, std::vector<char>& ja,
                         bool& jaBekannt) const;

    std::array<Mass, 256> direkt_{};
    std::array<std::pair<char16_t, Mass>, 32> sonder_{};
    Mass unbekannt_{};
    qreal breite_;
};

template <class Zeile> bool Umbruch::Zeilen(QStringView absatz, Zeile&& zeile) const
{
    for (const QChar zeichen : absatz)
        if (!Zeichen(zeichen).messbar)
            return false;
    if (absatz.isEmpty())
    {
        zeile(0, 0);
        return true;
    }
    std::vector<char> ja;
    bool jaBekannt = false;
    for (qsizetype anfang = 0; anfang < absatz.size();)
    {
        const qsizetype ende = Zeilenende(absatz, anfang, ja, jaBekannt);
        zeile(anfang, ende - anfang);
        anfang = ende;
    }
    return true;
}
