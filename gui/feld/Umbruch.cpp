#include "Umbruch.h"

#include "Textdatei.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace
{

constexpr char16_t kBlank = u' ';

} // namespace

Umbruch::Umbruch(const QFont& schrift, qreal zeilenbreite) : breite_(zeilenbreite)
{
    const QFontMetricsF masse(schrift);
    auto miss = [&](char16_t code)
    {
        Mass mass;
        const QChar zeichen(code);
        // Tabs, control characters and the soft hyphen take rules of their own.
        mass.messbar = zeilenbreite > 0 && zeichen.isPrint() && code != 0xAD;
        if (!mass.messbar)
            return mass;
        mass.vorschub = masse.horizontalAdvance(zeichen);
        mass.ueberhang = std::max<qreal>(0, -masse.rightBearing(zeichen));
        mass.schlicht = zeichen.isLetterOrNumber() || zeichen == u'"' || zeichen == u'\'';
        mass.schluss = QStringView(u".,;:!?").contains(zeichen);
        return mass;
    };
    for (char16_t code = 0; code < direkt_.size(); ++code)
        direkt_[code] = miss(code);
    std::size_t sonder = 0;
    for (int code = 0x80; code < 0xA0; ++code)
    {
        const char16_t zeichen = Windows1252Zeichen(static_cast<unsigned char>(code)).unicode();
        if (zeichen >= direkt_.size())
            sonder_[sonder++] = {zeichen, miss(zeichen)};
    }
}

void Umbruch::Bruchstellen(QStringView absatz, std::vector<char>& ja) const
{
    ja.assign(static_cast<std::size_t>(absatz.size()) + 1, 0);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, absatz);
    for (qsizetype stelle = finder.toNextBoundary(); stelle >= 0 && stelle <= absatz.size();
         stelle = finder.toNextBoundary())
        ja[static_cast<std::size_t>(stelle)] = 1;
}

qsizetype Umbruch::Zeilenende(QStringView absatz, qsizetype anfang, std::vector<char>& ja,
                              bool& jaBekannt) const
{
    const qsizetype laenge = absatz.size();
    // The line's width so far, its blanks included, and whether it holds more than blanks.
    qreal breite = 0;
    bool mitWort = false;
    qsizetype ende = anfang;
    for (qsizetype p = anfang; p < laenge;)
    {
        // A word runs to a blank or to a break opportunity; its blanks follow it. The
        // paragraph's break opportunities are taken once a word needs them. A word is
        // measured only as far as the line could hold it, so that a long one costs its
        // length once and not once per line.
        qsizetype q = p;
        qreal wort = 0;
        bool abgeschnitten = false;
        while (q < laenge && absatz[q] != kBlank)
        {
            const Mass& mass = Zeichen(absatz[q]);
            const bool amEnde = q + 1 == laenge || absatz[q + 1] == kBlank;
            if (!jaBekannt && !mass.schlicht && !(mass.schluss && amEnde))
            {
                Bruchstellen(absatz, ja);
                jaBekannt = true;
                q = p;
                wort = 0;
                continue;
            }
            wort += mass.vorschub;
            ++q;
            if (jaBekannt && ja[static_cast<std::size_t>(q)])
                break;
            if (breite + wort > breite_)
            {
                abgeschnitten = q < laenge && absatz[q] != kBlank;
                break;
            }
        }
        qsizetype e = q;
        qreal blanks = 0;
        while (!abgeschnitten && e < laenge && absatz[e] == kBlank)
            blanks += Zeichen(absatz[e++]).vorschub;

        // The first word of a line may overhang by its last glyph when blanks follow it.
        bool passt = q == p;
        if (!passt && !abgeschnitten)
        {
            const qreal ueberhang = Zeichen(absatz[q - 1]).ueberhang;
            passt = breite + wort + (mitWort || e == q ? ueberhang : 0) <= breite_;
        }
        if (passt)
        {
            breite += wort + blanks;
            mitWort = mitWort || q > p;
            ende = e;
            p = e;
            continue;
        }
        if (mitWort)
            break;
        // A word wider than the line breaks between characters, after at least one unless
        // the blanks before it fill the line already.
        qreal x = breite;
        qsizetype k = p;
        for (; k < q; ++k)
        {
            const Mass& mass = Zeichen(absatz[k]);
            if (x + mass.vorschub + mass.ueberhang > breite_ && (k > p || x > breite_))
                break;
            x += mass.vorschub;
        }
        ende = k == q && !abgeschnitten ? e : k;
        break;
    }
    return std::max(ende, anfang + 1);
}

bool Umbruch::Einzeilig(QStringView absatz) const
{
    for (const QChar zeichen : absatz)
        if (!Zeichen(zeichen).messbar)
            return false;
    std::vector<char> ja;
    bool jaBekannt = false;
    return absatz.isEmpty() || Zeilenende(absatz, 0, ja, jaBekannt) == absatz.size();
}

bool Umbruch::OhneWortgrenze(QStringView absatz) const
{
    bool schlicht = true;
    for (qsizetype i = 0; i < absatz.size(); ++i)
    {
        const Mass& mass = Zeichen(absatz[i]);
        if (!mass.messbar || absatz[i] == QChar(kBlank))
            return false;
        schlicht = schlicht && (mass.schlicht || (mass.schluss && i + 1 == absatz.size()));
    }
    if (schlicht)
        return true;
    std::vector<char> ja;
    Bruchstellen(absatz, ja);
    return std::find(ja.begin() + 1, ja.end() - 1, 1) == ja.end() - 1;
}
