#include "Blaetter.h"

#include "Analyse.h"
#include "Darstellung.h"
#include "Erklaerung.h"
#include "U_Chiffre.h"

#include <algorithm>
#include <cmath>

namespace unterricht
{
namespace
{

// Characters of a line on the sheet: 8 groups of five, or words up to this length.
constexpr int kZeilenbreite = 47;
// Points above a task and above each line of it on the printed sheet.
constexpr int kAufgabenabstand = 18;
constexpr int kZeilenabstand = 6;
constexpr int kSchritte = 8; // derivation rows on the solution sheet

QString E(const QString& text)
{
    return text.toHtmlEscaped();
}

QString E(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped();
}

QString Datum(const Einstellungen& e)
{
    return e.datum.isValid() ? e.datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The text as the sheet prints it, in lines of at most kZeilenbreite characters: groups of
// five for the polyalphabetic ciphers, whole words for the others.
std::vector<std::string> Zeilen(const std::string& text, bool gruppen)
{
    const std::string geschrieben = gruppen ? InGruppen(text) : text;
    std::vector<std::string> zeilen;
    std::string zeile;
    std::size_t anfang = 0;
    while (anfang < geschrieben.size())
    {
        std::size_t ende = geschrieben.find(' ', anfang);
        if (ende == std::string::npos)
            ende = geschrieben.size();
        const std::string wort = geschrieben.substr(anfang, ende - anfang);
        if (!zeile.empty() && zeile.size() + 1 + wort.size() > kZeilenbreite)
            zeilen.push_back(std::exchange(zeile, {}));
        if (!zeile.empty())
            zeile.push_back(' ');
        zeile.append(wort);
        anfang = ende + 1;
    }
    if (!zeile.empty())
        zeilen.push_back(zeile);
    return zeilen;
}

// The line to write on under a line of the sheet: a dash under every letter.
std::string Schreiblinie(const std::string& zeile)
{
    std::string linie = zeile;
    for (char& c : linie)
        if (c != ' ')
            c = '_';
    return linie;
}

bool Gruppiert(const Aufgabe& a)
{
    return a.art.verfahren == Verfahren::Vigenere || a.art.verfahren == Verfahren::Schleppnetz;
}

QString Schluesselangabe(const Aufgabe& a)
{
    if (a.art.verfahren == Verfahren::Caesar)
        return QStringLiteral("Verschiebung: <b>%1</b>").arg(E(a.schluessel));
    return QStringLiteral("Schlüsselwort: <b>%1</b>").arg(E(a.schluessel));
}

// The teacher's sheet names the cipher even where the pupil's keeps it back.
QString Aufgabenkopf(int nummer, const Aufgabe& a, bool mitVerfahren = false)
{
    Aufgabenart art = a.art;
    art.hinweise.methode = art.hinweise.methode || mitVerfahren;
    return QStringLiteral("<h2>Aufgabe %1 · %2</h2>").arg(nummer).arg(E(Titel(art)));
}

QString Prozent(double wert)
{
    return QString::number(wert * 100.0, 'f', 1).replace(u'.', u',') + QStringLiteral(" %");
}

QString Dezimal(double wert, int stellen)
{
    return QString::number(wert, 'f', stellen).replace(u'.', u',');
}

void Zeilenbausteine(std::vector<Baustein>& bausteine, const std::string& text, bool gruppen)
{
    for (const std::string& zeile : Zeilen(text, gruppen))
        bausteine.push_back({QStringLiteral("<p class=\"zeile\">%1</p><p class=\"linie\">%2</p>")
                                 .arg(E(zeile), E(Schreiblinie(zeile))),
                             false, kZeilenabstand});
}

QString Pruefcodezeile(const Aufgabe& a)
{
    return QStringLiteral("<p class=\"code\">Prüfcode: <b class=\"mono\">%1</b> – prüfe deine "
                          "Lösung mit »krypto pruefe %1« oder im Programm unter Unterricht › "
                          "Lösung prüfen …</p>")
        .arg(a.pruefcode);
}

QString Notizlinien(int anzahl)
{
    QString html = QStringLiteral("<p class=\"klein\">Notizen:</p>");
    for (int i = 0; i < anzahl; ++i)
        html += QStringLiteral("<p class=\"linie\">%1</p>").arg(QString(kZeilenbreite, u'_'));
    return html;
}

// A table of RSA numbers with empty rows under them for the pupil's work.
QString Zahlentabelle(const std::vector<QString>& kopf,
                      const std::vector<std::vector<QString>>& zeilen)
{
    // Widths in per cent: Qt reads a width in pixels of the device, which differ by device.
    const std::size_t spalten = zeilen.empty() ? 1 : std::max<std::size_t>(zeilen[0].size(), 6);
    const int breite = static_cast<int>(84 / spalten);
    QString html = QStringLiteral("<table class=\"gitter\" border=\"1\" cellspacing=\"0\" "
                                  "cellpadding=\"6\" width=\"%1%\">")
                       .arg(16 + breite * static_cast<int>(zeilen.empty() ? 0 : zeilen[0].size()));
    for (std::size_t r = 0; r < zeilen.size(); ++r)
    {
        html += QStringLiteral("<tr><th align=\"left\" width=\"16%\">%1</th>").arg(kopf[r]);
        for (const QString& zelle : zeilen[r])
            html += QStringLiteral("<td class=\"zahl\" align=\"center\" width=\"%1%\">%2</td>")
                        .arg(breite)
                        .arg(zelle.isEmpty() ? QStringLiteral("&nbsp;<br>&nbsp;") : zelle);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// The line end may break at its soft hyphen in a narrow cell of the table.
QString Zeichenname(unsigned char code)
{
    return code == 13 ? QStringLiteral("Zeilen\u00ADende") : QString(QChar::fromLatin1(char(code)));
}

void RSAAufgabenteile(std::vector<Baustein>& b, const Aufgabe& a, int nummer)
{
    const RSAAufgabe& r = *a.rsa;
    QString kopf = Aufgabenkopf(nummer, a);
    std::vector<QString> zahlen;
    std::vector<QString> leer;
    for (const int32_t zahl : r.zahlen)
    {
        zahlen.push_back(QString::number(zahl));
        leer.emplace_back();
    }
    const QString codes = QStringLiteral(
        "Die Codes der Buchstaben: A = 65, B = 66, …, Z = 90; der Code 13 beendet die Zeile.");
    switch (a.art.art)
    {
    case Art::Verschluesseln:
    {
        kopf += QStringLiteral("<p>Verschlüssele jedes Zeichen mit dem öffentlichen Schlüssel "
                               "<b>(e, n) = (%1, %2)</b>: Zahl = Code<sup>e</sup> mod n. Nach "
                               "dem Wort kommt das Zeilenende mit dem Code 13.</p>")
                    .arg(r.e)
                    .arg(r.n);
        std::vector<QString> zeichen;
        std::vector<QString> code;
        for (const char c : a.klartext + '\r')
        {
            zeichen.push_back(Zeichenname(static_cast<unsigned char>(c)));
            code.push_back(QString::number(static_cast<unsigned char>(c)));
        }
        b.push_back({kopf, true});
        b.push_back({Zahlentabelle(
            {QStringLiteral("Zeichen"), QStringLiteral("Code"), QStringLiteral("Zahl")},
            {zeichen, code, leer})});
        break;
    }
    case Art::Entschluesseln:
        kopf += QStringLiteral("<p>Entschlüssele die Zahlen mit dem privaten Schlüssel "
                               "<b>(d, n) = (%1, %2)</b>: Code = Zahl<sup>d</sup> mod n. %3</p>")
                    .arg(r.d)
                    .arg(r.n)
                    .arg(codes);
        b.push_back({kopf, true});
        b.push_back({Zahlentabelle(
            {QStringLiteral("Zahl"), QStringLiteral("Code"), QStringLiteral("Zeichen")},
            {zahlen, leer, leer})});
        break;
    default:
        kopf += QStringLiteral(
                    "<p>Gegeben sind die Primzahlen <b>p&nbsp;=&nbsp;%1</b> und "
                    "<b>q&nbsp;=&nbsp;%2</b> "
                    "und der öffentliche Exponent <b>e&nbsp;=&nbsp;%3</b>. Berechne n = p · q, φ = "
                    "(p − 1) · (q − 1) "
                    "und den privaten Exponenten d mit e · d mod φ = 1 (erweiterter euklidischer "
                    "Algorithmus). Entschlüssele dann die Zahlen: Code = Zahl<sup>d</sup> mod n. "
                    "%4</p>")
                    .arg(r.p)
                    .arg(r.q)
                    .arg(r.e)
                    .arg(codes);
        b.push_back({kopf, true});
        b.push_back(
            {QStringLiteral("<table class=\"gitter\" border=\"1\" cellspacing=\"0\" "
                            "cellpadding=\"8\" width=\"100%\"><tr><td width=\"33%\">n =</td>"
                            "<td width=\"33%\">φ =</td><td width=\"34%\">d =</td>"
                            "</tr></table>") +
                 Notizlinien(4),
             true});
        b.push_back({Zahlentabelle(
            {QStringLiteral("Zahl"), QStringLiteral("Code"), QStringLiteral("Zeichen")},
            {zahlen, leer, leer})});
        break;
    }
    b.push_back({Pruefcodezeile(a), false, kZeilenabstand});
}

void Aufgabenteile(std::vector<Baustein>& b, const Aufgabe& a, int nummer)
{
    if (a.rsa)
        return RSAAufgabenteile(b, a, nummer);
    QString kopf = Aufgabenkopf(nummer, a);
    const bool gruppen = Gruppiert(a);
    const QString luecken =
        gruppen ? QStringLiteral(" Die Lücken zwischen den Fünfergruppen gehören nicht zum Text.")
                : QString();
    switch (a.art.art)
    {
    case Art::Verschluesseln:
        kopf += QStringLiteral("<p>Verschlüssele den Klartext. Schreibe den Chiffretext unter "
                               "jede Zeile.%1</p><p>%2</p><p class=\"marke\">Klartext:</p>")
                    .arg(luecken, Schluesselangabe(a));
        break;
    case Art::Entschluesseln:
        kopf += QStringLiteral("<p>Entschlüssele den Chiffretext. Schreibe den Klartext unter "
                               "jede Zeile.%1</p><p>%2</p><p class=\"marke\">Chiffretext:</p>")
                    .arg(luecken, Schluesselangabe(a));
        break;
    default:
    {
        kopf += QStringLiteral("<p>Finde ohne Schlüssel heraus, was hier steht. Schreibe den "
                               "Klartext unter jede Zeile und notiere den Schlüssel.%1</p>")
                    .arg(luecken);
        QStringList hinweise;
        if (a.art.hinweise.methode)
            hinweise
                << QStringLiteral("Verschlüsselt mit %1.").arg(E(Verfahrensname(a.art.verfahren)));
        if (a.art.hinweise.laenge && a.art.verfahren != Verfahren::Caesar)
            hinweise
                << QStringLiteral("Das Schlüsselwort hat %1 Buchstaben.").arg(a.schluessel.size());
        if (a.art.hinweise.wort && !a.kribbe.empty())
            hinweise
                << QStringLiteral("Im Klartext kommt das Wort <b>%1</b> vor.").arg(E(a.kribbe));
        if (!hinweise.isEmpty())
            kopf += QStringLiteral("<p>Hinweis: %1</p>").arg(hinweise.join(u' '));
        kopf += QStringLiteral("<p class=\"marke\">Chiffretext:</p>");
        break;
    }
    }
    b.push_back({kopf, true});
    Zeilenbausteine(b, a.art.art == Art::Verschluesseln ? a.klartext : a.chiffretext, gruppen);
    if (a.art.art == Art::Knacken)
        b.push_back({Notizlinien(3) + QStringLiteral("<p>Schlüssel: ______________</p>"), true,
                     kZeilenabstand});
    b.push_back({Pruefcodezeile(a), false, kZeilenabstand});
}

// A task stays on one sheet whenever it fits on one.
template <class F> void Zusammen(std::vector<Baustein>& b, const Aufgabe& a, int nummer, F teile)
{
    const std::size_t anfang = b.size();
    teile(b, a, nummer);
    for (std::size_t i = anfang; i + 1 < b.size(); ++i)
        b[i].mitNaechstem = true;
    if (anfang < b.size())
        b[anfang].abstand = kAufgabenabstand;
}

// A sheet without a name (a count instead of a class list) leaves the line to fill in.
// A name stays on one line: it breaks neither at blanks nor at hyphens, and a long one is
// set smaller (about 80 characters still fit the width of the sheet at 10 points).
QString Namenszeile(const QString& name, int nummer)
{
    if (name.isEmpty())
        return QStringLiteral("Name: ______________________________ (Blatt %1)").arg(nummer);
    if (name.size() > 80)
        return QStringLiteral("Name: <b>%1</b>").arg(E(name));
    QString fest = E(name);
    fest.replace(u' ', QStringLiteral("&nbsp;")).replace(u'-', QChar(0x2011));
    const int punkte = name.size() <= 40 ? 14 : name.size() <= 55 ? 12 : 10;
    return QStringLiteral("Name:&nbsp;<b style=\"font-size: %1pt\">%2</b>").arg(punkte).arg(fest);
}

QString Kurzname(const QString& name, int nummer)
{
    return name.isEmpty() ? QStringLiteral("Blatt %1").arg(nummer) : name;
}

QString Kopf(const Satz& satz, const QString& name, int nummer, const QString& unterzeile)
{
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                          "<td><span class=\"titel\">%1</span></td>"
                          "<td align=\"right\">Datum: %2</td></tr></table>"
                          "<p class=\"name\">%3</p>%4")
        .arg(E(satz.einstellungen.titel), E(Datum(satz.einstellungen)), Namenszeile(name, nummer),
             unterzeile);
}

// ---- Solutions ---------------------------------------------------------------------------

QString Zeilenblock(const std::string& text, bool gruppen)
{
    QStringList zeilen;
    for (const std::string& zeile : Zeilen(text, gruppen))
        zeilen << E(zeile);
    return QStringLiteral("<span class=\"mono\">%1</span>")
        .arg(zeilen.join(QStringLiteral("<br>")));
}

QString Zeile(const QString& name, const QString& wert)
{
    return QStringLiteral("<tr><th align=\"left\" width=\"20%\">%1</th><td>%2</td></tr>")
        .arg(name, wert);
}

QString Haeufigkeiten(const std::string& chiffretext)
{
    const analyse::Statistik s = analyse::Zaehle(std::string_view(chiffretext));
    QString kopf;
    QString werte;
    for (std::size_t i = 0; i < 26; ++i)
    {
        kopf += QStringLiteral("<th>%1</th>").arg(QChar(static_cast<char16_t>(u'A' + i)));
        werte += QStringLiteral("<td align=\"center\">%1</td>").arg(s.anzahl[i]);
    }
    return QStringLiteral("<p class=\"marke\">Buchstaben im Chiffretext (%1 Buchstaben):</p>"
                          "<table class=\"gitter klein\" border=\"1\" cellspacing=\"0\" "
                          "cellpadding=\"2\"><tr>%2</tr><tr>%3</tr></table>")
        .arg(s.buchstaben)
        .arg(kopf, werte);
}

QString Laengenbelege(const analyse::Ergebnis& e, Verfahren v)
{
    if (e.laengen.empty())
        return {};
    QString html = QStringLiteral("<p class=\"marke\">Schlüssellänge:</p><table class=\"gitter "
                                  "klein\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">");
    QString laenge = QStringLiteral("<tr><th align=\"left\">Länge</th>");
    QString zeile1;
    QString zeile2;
    const bool vigenere = v == Verfahren::Vigenere;
    zeile1 = vigenere ? QStringLiteral("<tr><th align=\"left\">Koinzidenz</th>")
                      : QStringLiteral("<tr><th align=\"left\">Bewertung</th>");
    zeile2 = QStringLiteral("<tr><th align=\"left\">Kasiski</th>");
    int gezeigt = 0;
    for (const analyse::Laengenbeleg& l : e.laengen)
    {
        if (gezeigt++ == 12)
            break;
        const bool beste = l.laenge == e.schluessellaenge;
        const QString auf = beste ? QStringLiteral("<b>") : QString();
        const QString zu = beste ? QStringLiteral("</b>") : QString();
        laenge += QStringLiteral("<td align=\"center\">%1%2%3</td>").arg(auf).arg(l.laenge).arg(zu);
        const QString wert = vigenere                  ? Dezimal(l.koinzidenz, 3)
                             : std::isnan(l.bewertung) ? QStringLiteral("–")
                                                       : Dezimal(l.bewertung, 2);
        zeile1 += QStringLiteral("<td align=\"center\">%1%2%3</td>").arg(auf, wert, zu);
        zeile2 += QStringLiteral("<td align=\"center\">%1</td>").arg(l.kasiski);
    }
    html += laenge + QStringLiteral("</tr>") + zeile1 + QStringLiteral("</tr>");
    if (vigenere)
        html += zeile2 + QStringLiteral("</tr>");
    html += QStringLiteral("</table>");
    if (vigenere)
        html += QStringLiteral("<p class=\"klein\">Koinzidenz: mittlerer Koinzidenzindex der "
                               "Buchstaben mit derselben Schlüsselstelle (Deutsch etwa 0,076, "
                               "Zufall 0,038); Kasiski: wie viele Abstände wiederholter "
                               "Dreiergruppen die Länge teilt.</p>");
    else
        html += QStringLiteral("<p class=\"klein\">Bewertung: wie deutsch der beste Klartext "
                               "jeder Schlüssellänge klingt (größer ist besser).</p>");
    return html;
}

QString Herleitungszeile(const erklaerung::Herleitung& h, Verfahren v)
{
    const QString c = QString(QChar::fromLatin1(char(h.gross)));
    const QString p = QString(QChar::fromLatin1(char(h.ergebnis)));
    if (v == Verfahren::Schluesselwort)
        return QStringLiteral("<tr><td>%1</td><td>steht im Geheimalphabet an Stelle %2</td>"
                              "<td><b>%3</b></td></tr>")
            .arg(c)
            .arg(h.alphabetstelle + 1)
            .arg(p);
    QString herkunft;
    if (h.schluessel)
    {
        const auto& s = *h.schluessel;
        const QString k = QString(QChar::fromLatin1(char(s.schluessel)));
        switch (s.quelle)
        {
        case erklaerung::Schluesselherkunft::Quelle::Schluesselwort:
            herkunft = QStringLiteral("Schlüssel %1 (Schlüsselwort, Stelle %2)")
                           .arg(k)
                           .arg(s.wortstelle + 1);
            break;
        case erklaerung::Schluesselherkunft::Quelle::Klartext:
            herkunft = QStringLiteral("Schlüssel %1 (Klartext, Stelle %2)")
                           .arg(k)
                           .arg(s.klarstelle.zeichen + 1);
            break;
        case erklaerung::Schluesselherkunft::Quelle::KeinBuchstabe:
            herkunft = QStringLiteral("Schlüssel A (vorher kein Buchstabe)");
            break;
        }
    }
    else
        herkunft = QStringLiteral("Verschiebung %1").arg(h.versatz);
    return QStringLiteral("<tr><td>%1</td><td>%2: %3 + 26 − %4 = %5, Rest %6</td>"
                          "<td><b>%7</b></td></tr>")
        .arg(c, herkunft)
        .arg(h.index)
        .arg(h.versatz)
        .arg(h.summe)
        .arg(h.rest)
        .arg(p);
}

QString ErsteSchritte(const Aufgabe& a)
{
    erklaerung::Auftrag auftrag;
    auftrag.verfahren = a.art.verfahren;
    auftrag.dechiffrieren = true;
    if (a.art.verfahren == Verfahren::Caesar)
        auftrag.verschiebung = LiesGanzzahl(a.schluessel);
    else
        auftrag.schluesselwort = a.schluessel;
    const erklaerung::Befehlserklaerung erklaerung(
        auftrag, Zeilenpuffer(std::vector<std::string>{a.chiffretext}));
    QString html;
    if (a.art.verfahren == Verfahren::Vigenere || a.art.verfahren == Verfahren::Schleppnetz)
    {
        std::vector<erklaerung::Stelle> stellen;
        for (std::optional<erklaerung::Stelle> s = erklaerung.Erste(); s && stellen.size() < 20;
             s = erklaerung.Naechste(*s))
            stellen.push_back(*s);
        html += QStringLiteral("<p class=\"marke\">Der Schlüssel unter dem Chiffretext:</p>"
                               "<div class=\"klein mono\">") +
                darstellung::Schluesselstromhtml(erklaerung, stellen, std::nullopt) +
                QStringLiteral("</div>");
    }
    html += QStringLiteral("<p class=\"marke\">Die ersten Schritte der Entschlüsselung:"
                           "</p><table class=\"gitter klein\" border=\"1\" "
                           "cellspacing=\"0\" cellpadding=\"2\">");
    int zeilen = 0;
    for (std::optional<erklaerung::Stelle> s = erklaerung.Erste(); s && zeilen < kSchritte;
         s = erklaerung.Naechste(*s))
    {
        const erklaerung::Herleitung h = erklaerung.Erklaere(*s);
        if (!h.buchstabe)
            continue;
        html += Herleitungszeile(h, a.art.verfahren);
        ++zeilen;
    }
    return html + QStringLiteral("</table>");
}

// The evidence in pieces, each whole on a sheet: counts and what follows from them, the
// derivation's first steps, the breaker's verdict.
void Knackbeleg(std::vector<Baustein>& b, const Aufgabe& a)
{
    const analyse::Ergebnis& e = *a.beleg;
    QString html = Haeufigkeiten(a.chiffretext);
    if (a.art.verfahren == Verfahren::Caesar)
    {
        const analyse::Statistik s = analyse::Zaehle(std::string_view(a.chiffretext));
        const auto haeufigster = static_cast<std::size_t>(
            std::max_element(s.anzahl.begin(), s.anzahl.end()) - s.anzahl.begin());
        html += QStringLiteral("<p class=\"klein\">Häufigster Buchstabe: %1 (%2). Steht er für "
                               "E, ist die Verschiebung %3.</p>")
                    .arg(QChar(static_cast<char16_t>(u'A' + haeufigster)))
                    .arg(Prozent(s.anteil[haeufigster]))
                    .arg((haeufigster + 22) % 26);
    }
    else if (a.art.verfahren == Verfahren::Schluesselwort)
    {
        html += QStringLiteral("<p class=\"marke\">Geheimalphabet:</p><div class=\"klein\">") +
                darstellung::Alphabettabelle(BildeSchluesselalphabet(a.schluessel), -1) +
                QStringLiteral("</div>");
    }
    else
        html += Laengenbelege(e, a.art.verfahren);
    b.push_back({html});
    b.push_back(
        {ErsteSchritte(a) +
         QStringLiteral("<p class=\"klein\">Der Knacker des Programms fand den Schlüssel "
                        "%1 »%2«%3.</p>")
             .arg(e.sicherheit == analyse::Sicherheit::Sicher ? QStringLiteral("sicher")
                                                              : QStringLiteral("unsicher"))
             .arg(E(e.kandidaten.front().schluessel))
             .arg(a.versuche > 1
                      ? QStringLiteral(" (Text oder Schlüssel %1-mal gezogen)").arg(a.versuche)
                      : QString())});
}

QString Euklidtabelle(const RSAAufgabe& r)
{
    QString html =
        QStringLiteral(
            "<p class=\"marke\">Erweiterter euklidischer Algorithmus mit φ = %1 und e = %2 "
            "(in jeder Zeile a = φ · x + e · y):</p><div class=\"klein\">")
            .arg(r.phi)
            .arg(r.e) +
        darstellung::Tabelle(darstellung::Euklidkopf(), darstellung::Euklidzeilen(r.herleitung)) +
        QStringLiteral("</div>");
    html +=
        QStringLiteral("<p class=\"klein\">ggT = %1, y = %2%3, also d = %4; "
                       "Probe: e · d = %5, mod φ = %6.</p>")
            .arg(r.herleitung.ggT)
            .arg(r.herleitung.y)
            .arg(r.herleitung.anhebungen > 0 ? QStringLiteral(" (negativ: + φ)") : QString())
            .arg(r.d)
            .arg(r.herleitung.produktEd)
            .arg(r.herleitung.restEd ? QString::number(*r.herleitung.restEd) : QStringLiteral("–"));
    return html;
}

QString RSAEntschluesselung(const RSAAufgabe& r)
{
    std::vector<QString> zahlen;
    std::vector<QString> codes;
    std::vector<QString> zeichen;
    for (const int32_t zahl : r.zahlen)
    {
        const int32_t code = PotenzModulo(zahl, r.d, r.n);
        zahlen.push_back(QString::number(zahl));
        codes.push_back(QString::number(code));
        zeichen.push_back(Zeichenname(static_cast<unsigned char>(code & 0xFF)));
    }
    return Zahlentabelle(
        {QStringLiteral("Zahl"), QStringLiteral("Code"), QStringLiteral("Zeichen")},
        {zahlen, codes, zeichen});
}

void Loesungsteile(std::vector<Baustein>& b, const Aufgabe& a, int nummer)
{
    QString tabelle = QStringLiteral("<table class=\"gitter\" border=\"1\" cellspacing=\"0\" "
                                     "cellpadding=\"4\" width=\"100%\">");
    const bool gruppen = Gruppiert(a);
    if (a.rsa)
    {
        const RSAAufgabe& r = *a.rsa;
        tabelle += Zeile(QStringLiteral("Schlüssel"),
                         QStringLiteral("p = %1, q = %2, e = %3; n = %4, φ = %5, d = %6; "
                                        "öffentlich (%3, %4), privat (%6, %4)")
                             .arg(r.p)
                             .arg(r.q)
                             .arg(r.e)
                             .arg(r.n)
                             .arg(r.phi)
                             .arg(r.d));
        tabelle += Zeile(QStringLiteral("Klartext"), Zeilenblock(a.klartext, false));
        QStringList zahlen;
        for (const int32_t z : r.zahlen)
            zahlen << QString::number(z);
        tabelle += Zeile(QStringLiteral("Zahlen"),
                         QStringLiteral("<span class=\"mono\">%1</span>").arg(zahlen.join(u' ')));
    }
    else
    {
        tabelle +=
            Zeile(QStringLiteral("Schlüssel"),
                  QStringLiteral("<span class=\"mono\"><b>%1</b></span>").arg(E(a.schluessel)));
        tabelle += Zeile(QStringLiteral("Klartext"), Zeilenblock(a.klartext, gruppen));
        tabelle += Zeile(QStringLiteral("Chiffretext"), Zeilenblock(a.chiffretext, gruppen));
        if (!a.kribbe.empty())
            tabelle += Zeile(QStringLiteral("Wort"), E(a.kribbe));
    }
    tabelle += Zeile(QStringLiteral("Prüfcode"),
                     QStringLiteral("<span class=\"mono\">%1</span>").arg(a.pruefcode));
    tabelle += QStringLiteral("</table>");
    b.push_back({Aufgabenkopf(nummer, a, true) + tabelle, a.beleg.has_value() || a.rsa.has_value(),
                 kAufgabenabstand});
    if (a.beleg)
        Knackbeleg(b, a);
    if (a.rsa)
    {
        QString html;
        if (a.art.art == Art::RSASchluessel)
            html += Euklidtabelle(*a.rsa);
        if (a.art.art != Art::Verschluesseln)
            html += QStringLiteral("<p class=\"marke\">Entschlüsselung:</p>") +
                    RSAEntschluesselung(*a.rsa);
        else
            html += QStringLiteral("<p class=\"marke\">Probe mit dem privaten Schlüssel:</p>") +
                    RSAEntschluesselung(*a.rsa);
        b.push_back({html});
    }
}

QString Csvfeld(const QString& text)
{
    QString feld = text;
    feld.replace(u'"', QStringLiteral("\"\""));
    return u'"' + feld + u'"';
}

} // namespace

QString Stilvorlage()
{
    // Margins in px (a 96th of an inch, on paper too): the layout of the printed sheets
    // takes no points for them.
    return QStringLiteral(
        "body { font-family: 'DejaVu Sans', sans-serif; font-size: 12pt; color: black; "
        "background: white; }\n"
        "h2 { font-size: 14pt; font-weight: bold; margin-top: 21px; margin-bottom: 6px; }\n"
        "p { margin-top: 3px; margin-bottom: 3px; }\n"
        ".titel { font-size: 18pt; font-weight: bold; }\n"
        ".name { font-size: 14pt; margin-top: 8px; margin-bottom: 8px; }\n"
        ".zeile { font-family: 'DejaVu Sans Mono', monospace; font-size: 14pt; "
        "white-space: pre; margin-top: 8px; margin-bottom: 0px; }\n"
        ".linie { font-family: 'DejaVu Sans Mono', monospace; font-size: 14pt; "
        "white-space: pre; margin-top: 12px; margin-bottom: 4px; }\n"
        ".mono { font-family: 'DejaVu Sans Mono', monospace; }\n"
        ".marke { font-weight: bold; margin-top: 8px; }\n"
        ".klein { font-size: 10pt; }\n"
        ".code { margin-top: 10px; }\n"
        ".gitter { border-collapse: collapse; border-color: black; margin-top: 6px; }\n"
        "th { font-weight: bold; }\n"
        "td.zahl { font-family: 'DejaVu Sans Mono', monospace; font-size: 13pt; }\n"
        ".seite { page-break-before: always; }\n"
        "@page { size: A4; margin: 18mm; }\n");
}

Dokument Arbeitsblaetter(const Satz& satz)
{
    Dokument dokument;
    dokument.titel = satz.einstellungen.titel;
    dokument.fusszeile = satz.einstellungen.titel;
    int blattnummer = 0;
    for (const Blatt& blatt : satz.blaetter)
    {
        ++blattnummer;
        Seite seite;
        seite.fortsetzung = QStringLiteral("<p class=\"name\">%1 (Fortsetzung)</p>")
                                .arg(Namenszeile(blatt.name, blattnummer));
        seite.bausteine.push_back(
            {Kopf(satz, blatt.name, blattnummer,
                  QStringLiteral("<p class=\"klein\">Jede Aufgabe hat einen Prüfcode: Damit "
                                 "kannst du selbst nachsehen, ob deine Lösung stimmt, ohne "
                                 "dass er die Lösung verrät.</p>")),
             true});
        int nummer = 0;
        for (const Aufgabe& a : blatt.aufgaben)
            Zusammen(seite.bausteine, a, ++nummer, Aufgabenteile);
        dokument.seiten.push_back(std::move(seite));
    }
    return dokument;
}

Dokument Loesungsblaetter(const Satz& satz)
{
    Dokument dokument;
    dokument.titel = QStringLiteral("Lösungen: ") + satz.einstellungen.titel;
    dokument.fusszeile = QStringLiteral("Lösungen – nur für die Lehrkraft");
    int blattnummer = 0;
    for (const Blatt& blatt : satz.blaetter)
    {
        ++blattnummer;
        Seite seite;
        seite.fortsetzung =
            QStringLiteral("<p class=\"name\">Lösungen für <b>%1</b> (Fortsetzung)</p>")
                .arg(E(Kurzname(blatt.name, blattnummer)));
        seite.bausteine.push_back({Kopf(satz, Kurzname(blatt.name, blattnummer), blattnummer,
                                        QStringLiteral("<p class=\"klein\">Lösungen (Saat %1)</p>")
                                            .arg(satz.einstellungen.saat)),
                                   true});
        int nummer = 0;
        for (const Aufgabe& a : blatt.aufgaben)
            Loesungsteile(seite.bausteine, a, ++nummer);
        dokument.seiten.push_back(std::move(seite));
    }
    return dokument;
}

QByteArray AlsHtml(const Dokument& dokument)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\"><head><meta "
                                  "charset=\"utf-8\"><title>%1</title><style>\n%2</style>"
                                  "</head><body>\n")
                       .arg(E(dokument.titel), Stilvorlage());
    bool erste = true;
    for (const Seite& seite : dokument.seiten)
    {
        html += erste ? QStringLiteral("<div>\n") : QStringLiteral("<div class=\"seite\">\n");
        erste = false;
        for (const Baustein& b : seite.bausteine)
            html += b.html + u'\n';
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    return html.toUtf8();
}

QByteArray AlsCsv(const Satz& satz)
{
    QString csv = QStringLiteral("Name;Nr;Aufgabe;Schlüssel;Prüfcode;Klartext;Chiffretext\r\n");
    int blattnummer = 0;
    for (const Blatt& blatt : satz.blaetter)
    {
        ++blattnummer;
        int nummer = 0;
        for (const Aufgabe& a : blatt.aufgaben)
        {
            QString chiffre = QString::fromStdString(a.chiffretext);
            chiffre.replace(u'\n', u' ');
            const QStringList felder = {Csvfeld(Kurzname(blatt.name, blattnummer)),
                                        QString::number(++nummer),
                                        Csvfeld(Kuerzel(a.art)),
                                        Csvfeld(QString::fromStdString(a.schluessel)),
                                        Csvfeld(a.pruefcode),
                                        Csvfeld(QString::fromStdString(a.klartext)),
                                        Csvfeld(chiffre)};
            csv += felder.join(u';') + QStringLiteral("\r\n");
        }
    }
    return QByteArray("\xEF\xBB\xBF") + csv.toUtf8();
}

} // namespace unterricht
