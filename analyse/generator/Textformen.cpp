#include "Textformen.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace generator
{

// The running text of an HTML page: no tags, no scripts, styles or preformatted blocks
// (code and listings), the common entities decoded.
std::string OhneHtml(const std::string& seite)
{
    std::string text;
    for (std::size_t i = 0; i < seite.size();)
    {
        if (seite[i] == '<')
        {
            for (const char* block : {"<pre", "<script", "<style"})
            {
                const std::string anfang(block);
                if (seite.compare(i, anfang.size(), anfang) == 0)
                {
                    const auto ende = seite.find("</" + anfang.substr(1), i);
                    i = ende == std::string::npos ? seite.size() : ende;
                    break;
                }
            }
            const auto zu = seite.find('>', i);
            i = zu == std::string::npos ? seite.size() : zu + 1;
            text += ' ';
            continue;
        }
        if (seite[i] == '&')
        {
            static const std::pair<const char*, const char*> entitaeten[] = {
                {"&amp;", "&"},         {"&lt;", "<"},          {"&gt;", ">"},
                {"&quot;", "\""},       {"&nbsp;", " "},        {"&#160;", " "},
                {"&auml;", "\xC3\xA4"}, {"&ouml;", "\xC3\xB6"}, {"&uuml;", "\xC3\xBC"},
                {"&Auml;", "\xC3\x84"}, {"&Ouml;", "\xC3\x96"}, {"&Uuml;", "\xC3\x9C"},
                {"&szlig;", "\xC3\x9F"}};
            bool ersetzt = false;
            for (const auto& [name, zeichen] : entitaeten)
            {
                const std::string n(name);
                if (seite.compare(i, n.size(), n) == 0)
                {
                    text += zeichen;
                    i += n.size();
                    ersetzt = true;
                    break;
                }
            }
            if (ersetzt)
                continue;
        }
        text += seite[i++];
    }
    return text;
}

// The running text of a manual page in roff: request lines dropped (the arguments of the
// font requests .B, .I, .BR ... kept as text), font changes and special characters removed,
// "\-" a hyphen. Headings stay out: they are names of sections, not sentences.
std::string OhneRoff(const std::string& seite)
{
    std::string text;
    std::istringstream zeilen(seite);
    std::string zeile;
    while (std::getline(zeilen, zeile))
    {
        if (!zeile.empty() && (zeile[0] == '.' || zeile[0] == '\''))
        {
            const auto blank = zeile.find_first_of(" \t");
            const std::string anfrage =
                zeile.substr(1, blank == std::string::npos ? blank : blank - 1);
            static const char* schriften[] = {"B", "I", "BR", "IR", "RB", "BI", "IB", "RI"};
            bool schrift = false;
            for (const char* s : schriften)
                schrift = schrift || anfrage == s;
            if (!schrift || blank == std::string::npos)
                continue;
            zeile = zeile.substr(blank + 1);
            zeile.erase(std::remove(zeile.begin(), zeile.end(), '"'), zeile.end());
        }
        for (std::size_t i = 0; i < zeile.size(); ++i)
        {
            if (zeile[i] != '\\' || i + 1 == zeile.size())
            {
                text += zeile[i];
                continue;
            }
            const char art = zeile[++i];
            if (art == '-')
                text += '-';
            else if ((art == 'f' || art == '*') && i + 1 < zeile.size())
            {
                // \fB, \f(XY, \f[NAME]; the same forms for strings (\*).
                const char name = zeile[++i];
                if (name == '(')
                    i += 2;
                else if (name == '[')
                {
                    const auto zu = zeile.find(']', i);
                    i = zu == std::string::npos ? zeile.size() : zu;
                }
            }
            else if (art == '(')
                i += 2;
            else if (art == '[')
            {
                const auto zu = zeile.find(']', i);
                i = zu == std::string::npos ? zeile.size() : zu;
            }
            else if (art == '"')
                break; // a comment to the line's end
            else if (art == 'e' || art == '\\')
                text += '\\';
            // \&, \|, \^, \%, \c and the like are no text.
        }
        text += '\n';
    }
    return text;
}

} // namespace generator
