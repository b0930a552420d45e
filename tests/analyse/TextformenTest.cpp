// The generator's readers of manual pages and web pages: what they keep is the running text
// that the models learn from, and no markup.
#include "Textformen.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(Textformen, AManualPageKeepsItsSentencesWithoutRequestsAndEscapes)
{
    struct Fall
    {
        std::string roff, text;
    };
    const Fall faelle[] = {
        {".TH LS 1\n.SH BESCHREIBUNG\n.PP\n", ""},
        {"\\fBls\\fP listet \\fIalle\\fR Dateien auf.\n", "ls listet alle Dateien auf.\n"},
        {".B \"nur fett\"\n.BR ls (1)\n", "nur fett\nls (1)\n"},
        {"Ein\\-/Ausgabe \\(aqx\\(aq \\[lq]y\\[rq] \\*(Tm\n", "Ein-/Ausgabe x y \n"},
        {".\\\" ein Kommentar\nText \\\" noch einer\n", "Text \n"},
        {"\\&.profile im Verzeichnis C:\\e\n", ".profile im Verzeichnis C:\\\n"},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(generator::OhneRoff(fall.roff), fall.text) << fall.roff;
}

TEST(Textformen, AWebPageKeepsItsTextWithoutTagsCodeAndEntities)
{
    struct Fall
    {
        std::string html, text;
    };
    const Fall faelle[] = {
        {"<p>Das ist <b>fett</b> &amp; sch&ouml;n.</p>", " Das ist  fett  & sch\xC3\xB6n. "},
        {"Vor<pre>apt-get install</pre>nach", "Vor nach"},
        {"a<script>var b = 1 < 2;</script><style>p {}</style>c", "a  c"},
        {"&Auml;rger&nbsp;&szlig; &unbekannt; 3 &lt; 4", "\xC3\x84rger \xC3\x9F &unbekannt; 3 < 4"},
        {"offen <a href=", "offen  "},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(generator::OhneHtml(fall.html), fall.text) << fall.html;
}

} // namespace
