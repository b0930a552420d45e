#include "Darstellung.h"

#include "Befehle.h"
#include "Textdatei.h"

namespace darstellung
{

using H = verfahren::Herleitungsart;

namespace
{

// The kind of derivation that explains the command's cipher.
H ArtVon(const erklaerung::Auftrag& a)
{
    return verfahren::Finde(a.verfahren).herleitung;
}

} // namespace

QString Zahl(int64_t zahl)
{
    QString text = QString::number(zahl);
    if (zahl < 0)
        text.replace(0, 1, QChar(0x2212));
    return text;
}

QString Html(const QString& text)
{
    return text.toHtmlEscaped();
}

QString Zeichen(unsigned char code)
{
    if (code == 13)
        return QStringLiteral("Zeilenende");
    if (code == ' ')
        return QStringLiteral("»␣« (Leerzeichen)");
    if (code < 32 || code == 127 || (code >= 128 && code < 160))
        return QStringLiteral("Zeichen mit Code %1").arg(code);
    return QStringLiteral("»") + Html(QString(Windows1252Zeichen(code))) + QStringLiteral("«");
}

QString MitCode(unsigned char code)
{
    return Zeichen(code) + QStringLiteral(" (Code %1)").arg(code);
}

QString Buchstabe(int32_t index)
{
    return QString(QChar(u'A' + index));
}

QString Ort(const QString& pane, Stelle stelle)
{
    return QStringLiteral("%1 Zeile %2, Zeichen %3")
        .arg(pane)
        .arg(stelle.zeile + 1)
        .arg(stelle.zeichen + 1);
}

QString Absatz(const QString& text)
{
    return QStringLiteral("<p>") + text + QStringLiteral("</p>");
}

QString Tabelle(const QStringList& kopf, const std::vector<QStringList>& zeilen, int hell)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    for (const QString& spalte : kopf)
        html += QStringLiteral("<th>") + spalte + QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (std::size_t i = 0; i < zeilen.size(); ++i)
    {
        html += static_cast<int>(i) == hell ? QStringLiteral("<tr bgcolor=\"#fff4c8\">")
                                            : QStringLiteral("<tr>");
        for (const QString& zelle : zeilen[i])
            html += QStringLiteral("<td align=\"right\">") + zelle + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

bool IstRSA(const Befehlserklaerung& e)
{
    return ArtVon(e.Befehl()) == H::Zeichenpotenz;
}

QString Quellname(const Befehlserklaerung& e)
{
    return e.Befehl().dechiffrieren ? QStringLiteral("Chiffretext") : QStringLiteral("Klartext");
}

QString Zielname(const Befehlserklaerung& e)
{
    return e.Befehl().dechiffrieren ? QStringLiteral("Klartext") : QStringLiteral("Chiffretext");
}

// ---- the square-and-multiply table ---------------------------------------------------------

QStringList Potenzkopf()
{
    return {QStringLiteral("Bit"), QStringLiteral("r²"), QStringLiteral("r² mod m"),
            QStringLiteral("· b"), QStringLiteral("mod m = r")};
}

std::vector<QStringList> Potenzzeilen(const erklaerung::Potenz& p)
{
    std::vector<QStringList> zeilen;
    for (const erklaerung::Potenzschritt& s : p.schritte)
        zeilen.push_back({QString::number(s.bit), QString::number(s.quadrat),
                          QString::number(s.quadratRest),
                          s.multipliziert ? QString::number(s.produkt) : QStringLiteral("–"),
                          QString::number(s.rest)});
    return zeilen;
}

QString Potenztext(const erklaerung::Potenz& p, bool mitTabelle)
{
    QString html = Absatz(QStringLiteral("Potenz: %1<sup>%2</sup> mod %3")
                              .arg(Zahl(p.basis), Zahl(p.exponent), Zahl(p.modul)));
    if (p.exponent <= 0)
        return html + Absatz(QStringLiteral("Der Exponent ist nicht größer als 0: das Ergebnis "
                                            "ist 1, ohne jede Rechnung."));
    const uint64_t m = static_cast<uint64_t>(p.modul < 0 ? -int64_t{p.modul} : p.modul);
    QString anfang = QStringLiteral("Quadrieren und Multiplizieren über die Bits des Exponenten "
                                    "%1 (binär %2), vom höchsten an: r beginnt mit 1; in jeder "
                                    "Zeile r := r² mod m, bei Bit 1 danach r := r·b mod m.")
                         .arg(p.exponent)
                         .arg(QString::number(p.exponent, 2));
    if (p.modul < 0 || p.basis < 0 || static_cast<uint64_t>(p.basis) >= m)
        anfang += QStringLiteral(" Gerechnet wird mit m = |%1| = %2 und b = |%3| mod m = %4.")
                      .arg(Zahl(p.modul))
                      .arg(m)
                      .arg(Zahl(p.basis))
                      .arg(p.basisRest);
    else
        anfang += QStringLiteral(" Hier ist b = %1.").arg(p.basisRest);
    html += Absatz(anfang);
    if (mitTabelle)
        html += Tabelle(Potenzkopf(), Potenzzeilen(p));
    if (p.negiert)
        html += Absatz(QStringLiteral("Die Basis ist negativ und der Exponent ungerade: der "
                                      "Rest wird negativ, %1.")
                           .arg(Zahl(p.ergebnis)));
    return html + Absatz(QStringLiteral("Ergebnis: <b>%1</b>").arg(Zahl(p.ergebnis)));
}

// ---- the key generation ------------------------------------------------------------------

QStringList Euklidkopf()
{
    return {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a ÷ b"), QStringLiteral("x"),
            QStringLiteral("y")};
}

std::vector<QStringList> Euklidzeilen(const erklaerung::Schluesselherleitung& s)
{
    std::vector<QStringList> zeilen;
    for (const erklaerung::Euklidzeile& z : s.euklid)
        zeilen.push_back({Zahl(z.a), Zahl(z.b),
                          z.quotient ? Zahl(*z.quotient) : QStringLiteral("–"), Zahl(z.x),
                          Zahl(z.y)});
    return zeilen;
}

QString Schluesselhtml(const erklaerung::Schluesselherleitung& s, bool mitTabelle)
{
    QString html =
        Absatz(QStringLiteral("n = p·q = %1·%2 = <b>%3</b>").arg(Zahl(s.p), Zahl(s.q), Zahl(s.n)));
    html += Absatz(QStringLiteral("φ = (p − 1)·(q − 1) = %1·%2 = <b>%3</b>")
                       .arg(Zahl(int64_t{s.p} - 1), Zahl(int64_t{s.q} - 1), Zahl(s.phi)));
    html += Absatz(QStringLiteral("Erweiterter euklidischer Algorithmus für a = φ = %1 und "
                                  "b = e = %2. In jeder Zeile gilt a = φ·x + e·y; die nächste "
                                  "Zeile nimmt b und den Rest a − (a ÷ b)·b, bis b = 0 ist.")
                       .arg(Zahl(s.phi), Zahl(s.e)));
    if (mitTabelle)
        html += Tabelle(Euklidkopf(), Euklidzeilen(s), static_cast<int>(s.euklid.size()) - 1);
    // A negative factor in brackets: "φ·(−1) + e·53".
    auto faktor = [](int64_t zahl) { return zahl < 0 ? u'(' + Zahl(zahl) + u')' : Zahl(zahl); };
    html += Absatz(QStringLiteral("Letzte Zeile: ggT(φ, e) = %1 = φ·%2 + e·%3. Der Faktor von e "
                                  "ist y = %4.")
                       .arg(Zahl(s.ggT), faktor(s.euklid.back().x), faktor(s.y), Zahl(s.y)));
    if (s.anhebungen > 0)
        html +=
            Absatz(QStringLiteral("y ist negativ; %1-mal |φ| addiert: d = %2 + %1·%3 = <b>%4</b>")
                       .arg(Zahl(s.anhebungen), Zahl(s.y),
                            Zahl(s.phi < 0 ? -int64_t{s.phi} : s.phi), Zahl(s.d)));
    else
        html += Absatz(QStringLiteral("y ist nicht negativ: d = y = <b>%1</b>").arg(Zahl(s.d)));
    if (s.restEd)
        html += Absatz(QStringLiteral("Probe: e·d = %1·%2 = %3; %3 mod %4 = <b>%5</b>%6")
                           .arg(Zahl(s.e), Zahl(s.d), Zahl(s.produktEd),
                                Zahl(s.phi < 0 ? -int64_t{s.phi} : s.phi), Zahl(*s.restEd),
                                *s.restEd == 1
                                    ? QStringLiteral(": d ist das Inverse von e modulo φ.")
                                    : QStringLiteral(": nicht 1, d ist kein Inverses von e.")));
    else
        html += Absatz(QStringLiteral("φ = 0: es gibt kein Inverses modulo φ."));
    html += Absatz(QStringLiteral("Öffentlicher Schlüssel: %1,%2 — privater Schlüssel: %3,%2")
                       .arg(Zahl(s.e), Zahl(s.n), Zahl(s.d)));
    const QString warnung = Schluesselerzeugung::Warnung(s.mangel);
    if (!warnung.isEmpty())
        html += Absatz(QStringLiteral("<b>") + Html(warnung) + QStringLiteral("</b>"));
    return html;
}

// ---- the letter ciphers --------------------------------------------------------------------

QString Schluesseltext(const Befehlserklaerung& e, const erklaerung::Schluesselherkunft& k)
{
    using Q = erklaerung::Schluesselherkunft::Quelle;
    const auto laenge = static_cast<qsizetype>(GrossSchreiben(e.Befehl().schluesselwort).size());
    const int64_t nummer = k.nummer + 1;
    QString text;
    if (ArtVon(e.Befehl()) == H::Schluesselwort)
        text = QStringLiteral("Schlüsselposition: dies ist Zeichen Nr. %1 des Textes (jedes "
                              "Zeichen zählt mit, auch Leerzeichen und Satzzeichen, über "
                              "Zeilenenden hinweg); im Schlüsselwort der Länge %2 ist das "
                              "Stelle %3: %4.")
                   .arg(nummer)
                   .arg(laenge)
                   .arg(k.wortstelle + 1)
                   .arg(Zeichen(k.schluessel));
    else if (k.quelle == Q::Schluesselwort)
        text = QStringLiteral("Schlüssel: dies ist Zeichen Nr. %1 des Textes, höchstens so weit "
                              "wie das Schlüsselwort lang ist (%2): dessen Zeichen Nr. %1, %3.")
                   .arg(nummer)
                   .arg(laenge)
                   .arg(Zeichen(k.schluessel));
    else
    {
        text = QStringLiteral("Schlüssel: dies ist Zeichen Nr. %1 des Textes, weiter als das "
                              "Schlüsselwort lang ist (%2). Schlüssel ist das Klartextzeichen %2 "
                              "Stellen davor, Nr. %3 (%4): %5")
                   .arg(nummer)
                   .arg(laenge)
                   .arg(nummer - laenge)
                   .arg(Ort(QStringLiteral("Klartext"), k.klarstelle))
                   .arg(Zeichen(k.klarzeichen));
        text += k.quelle == Q::Klartext
                    ? QStringLiteral(", als Großbuchstabe %1.").arg(Zeichen(k.schluessel))
                    : QStringLiteral(", kein Buchstabe: dafür steht »A«.");
    }
    text += QStringLiteral(" Verschiebung von %1: %2 − 65 = %3")
                .arg(Zeichen(k.schluessel))
                .arg(k.schluessel)
                .arg(Zahl(k.rohversatz));
    if (k.rohversatz != k.versatz)
        text += QStringLiteral(" ≡ %1 (mod 26)").arg(k.versatz);
    return Absatz(text + u'.');
}

QString Buchstabenhtml(const Befehlserklaerung& e, const Herleitung& h)
{
    const erklaerung::Auftrag& a = e.Befehl();
    QString html;
    if (h.schluessel)
        html += Schluesseltext(e, *h.schluessel);
    if (!h.buchstabe)
        return html + Absatz(Zeichen(h.zeichen) +
                             QStringLiteral(" ist kein Buchstabe und wird unverändert "
                                            "übernommen."));
    QString anfang;
    if (h.gross != h.zeichen)
        anfang = QStringLiteral("Großgeschrieben: %1. ").arg(Zeichen(h.gross));
    anfang += QStringLiteral("Buchstabennummer: %1 = %2 (A = 0, …, Z = 25).")
                  .arg(Buchstabe(h.index))
                  .arg(h.index);
    html += Absatz(anfang);
    if (ArtVon(a) == H::Alphabet)
    {
        const QString alphabet = QString::fromLatin1(e.Geheimalphabet());
        html += a.dechiffrieren
                    ? Absatz(QStringLiteral("Im Schlüsselalphabet %1 steht %2 an Stelle %3; "
                                            "darüber, im Klaralphabet, steht <b>%4</b>.")
                                 .arg(alphabet, Zeichen(h.gross))
                                 .arg(h.alphabetstelle + 1)
                                 .arg(Zeichen(h.ergebnis)))
                    : Absatz(QStringLiteral("Im Klaralphabet steht %1 an Stelle %2; darunter, im "
                                            "Schlüsselalphabet %3, steht <b>%4</b>.")
                                 .arg(Zeichen(h.gross))
                                 .arg(h.index + 1)
                                 .arg(alphabet, Zeichen(h.ergebnis)));
        return html;
    }
    if (ArtVon(a) == H::Verschiebung)
    {
        QString text = QStringLiteral("Verschiebung: %1").arg(Zahl(a.verschiebung));
        if (a.verschiebung != h.versatz)
            text += QStringLiteral(" ≡ %1 (mod 26)").arg(h.versatz);
        html += Absatz(text + u'.');
    }
    html += Absatz((a.dechiffrieren ? QStringLiteral("Rechnung: %1 + 26 − %2 = %3; %3 mod 26 = %4.")
                                    : QStringLiteral("Rechnung: %1 + %2 = %3; %3 mod 26 = %4."))
                       .arg(h.index)
                       .arg(h.versatz)
                       .arg(h.summe)
                       .arg(h.rest) +
                   QStringLiteral(" Ergebnis: 65 + %1 = %2 → <b>%3</b>.")
                       .arg(h.rest)
                       .arg(65 + h.rest)
                       .arg(Zeichen(h.ergebnis)));
    if (h.schluessel)
        html +=
            Absatz(a.dechiffrieren
                       ? QStringLiteral("Im Tableau: in Zeile %1 steht %2 in Spalte %3.")
                             .arg(Buchstabe(h.versatz), Zeichen(h.gross), Buchstabe(h.rest))
                       : QStringLiteral("Im Tableau: Zeile %1, Spalte %2 → %3.")
                             .arg(Buchstabe(h.versatz), Buchstabe(h.index), Zeichen(h.ergebnis)));
    return html;
}

QString Alphabetbauhtml(const Befehlserklaerung& e)
{
    using A = erklaerung::Alphabetschritt::Art;
    QStringList teile;
    QString aufgefuellt;
    for (const erklaerung::Alphabetschritt& s : e.Alphabetbau())
        switch (s.art)
        {
        case A::Genommen:
            teile << Zeichen(s.zeichen) + QStringLiteral(" genommen");
            break;
        case A::Wiederholung:
            teile << Zeichen(s.zeichen) + QStringLiteral(" übersprungen (schon an Stelle %1)")
                                              .arg(s.erstesVorkommen + 1);
            break;
        case A::KeinBuchstabe:
            teile << Zeichen(s.zeichen) + QStringLiteral(" übersprungen (kein Buchstabe)");
            break;
        case A::Aufgefuellt:
            aufgefuellt += QChar(static_cast<char16_t>(s.zeichen));
            break;
        }
    QString html = Absatz(
        QStringLiteral("Bau des Schlüsselalphabets aus dem großgeschriebenen "
                       "Schlüsselwort: ") +
        (teile.isEmpty() ? QStringLiteral("keine Zeichen") : teile.join(QStringLiteral(", "))) +
        u'.');
    if (!aufgefuellt.isEmpty())
        html += Absatz(QStringLiteral("Danach die übrigen Buchstaben in alphabetischer "
                                      "Reihenfolge: %1.")
                           .arg(aufgefuellt));
    return html + Absatz(QStringLiteral("Schlüsselalphabet: <b>%1</b>")
                             .arg(QString::fromLatin1(e.Geheimalphabet())));
}

QString Alphabettabelle(const std::string& geheim, int hell)
{
    QString html =
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><th>Klar</th>");
    for (int i = 0; i < 26; ++i)
        html += (i == hell ? QStringLiteral("<td bgcolor=\"#ffe066\">") : QStringLiteral("<td>")) +
                Buchstabe(i) + QStringLiteral("</td>");
    html += QStringLiteral("</tr><tr><th>Geheim</th>");
    for (int i = 0; i < 26; ++i)
        html += (i == hell ? QStringLiteral("<td bgcolor=\"#ffe066\">") : QStringLiteral("<td>")) +
                QChar(static_cast<char16_t>(
                    static_cast<unsigned char>(geheim[static_cast<std::size_t>(i)]))) +
                QStringLiteral("</td>");
    return html + QStringLiteral("</tr></table>");
}

QString Schluesselstromhtml(const Befehlserklaerung& e, const std::vector<Stelle>& stellen,
                            std::optional<Stelle> hell)
{
    QString text, schluessel, aus;
    for (const Stelle& s : stellen)
    {
        const std::string strom = e.Schluesselstrom(s.zeile);
        const auto zeichen = static_cast<unsigned char>(e.Quelle().Sicht(
            static_cast<std::size_t>(s.zeile))[static_cast<std::size_t>(s.zeichen)]);
        const auto ergebnis = static_cast<unsigned char>(e.Ergebnis().Sicht(
            static_cast<std::size_t>(s.zeile))[static_cast<std::size_t>(s.zeichen)]);
        const QString zelle = hell && *hell == s ? QStringLiteral("<td bgcolor=\"#ffe066\"><b>")
                                                 : QStringLiteral("<td>");
        const QString ende =
            hell && *hell == s ? QStringLiteral("</b></td>") : QStringLiteral("</td>");
        auto glyphe = [](unsigned char code)
        { return code == ' ' ? QStringLiteral("␣") : Html(QString(Windows1252Zeichen(code))); };
        text += zelle + glyphe(zeichen) + ende;
        schluessel +=
            zelle + glyphe(static_cast<unsigned char>(strom[static_cast<std::size_t>(s.zeichen)])) +
            ende;
        aus += zelle + glyphe(ergebnis) + ende;
    }
    return QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><th>%1</th>")
               .arg(Quellname(e)) +
           text + QStringLiteral("</tr><tr><th>Schlüssel</th>") + schluessel +
           QStringLiteral("</tr><tr><th>%1</th>").arg(Zielname(e)) + aus +
           QStringLiteral("</tr></table>");
}

QString Tableauhtml()
{
    QString html =
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"1\"><tr><th></th>");
    for (int c = 0; c < 26; ++c)
        html += QStringLiteral("<th>") + Buchstabe(c) + QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (int r = 0; r < 26; ++r)
    {
        html += QStringLiteral("<tr><th>") + Buchstabe(r) + QStringLiteral("</th>");
        for (int c = 0; c < 26; ++c)
            html += QStringLiteral("<td>") + Buchstabe((r + c) % 26) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString Herleitungshtml(const Befehlserklaerung& e, const Herleitung& h, bool mitTabellen)
{
    const erklaerung::Auftrag& a = e.Befehl();
    QString html;
    if (ArtVon(a) != H::Zeichenpotenz)
    {
        html += Absatz(QStringLiteral("<b>%1</b>: %2 → %3: %4")
                           .arg(Ort(Quellname(e), h.quelle), MitCode(h.zeichen),
                                Ort(Zielname(e), *h.ziel), Zeichen(h.ergebnis)));
        return html + Buchstabenhtml(e, h);
    }
    const erklaerung::RSAHerleitung& r = *h.rsa;
    if (!a.dechiffrieren)
    {
        html += Absatz(QStringLiteral("<b>%1</b>: ").arg(Ort(Quellname(e), h.quelle)) +
                       (r.zeilenende ? QStringLiteral("das Zeilenende; dafür steht die Markierung, "
                                                      "die Code 13 verschlüsselt.")
                                     : MitCode(h.zeichen) + u'.'));
        html += Potenztext(r.potenz, mitTabellen);
        return html + Absatz(QStringLiteral("Geschrieben wird die Zahl %1 in Chiffretext Zeile %2.")
                                 .arg(Zahl(r.zahl))
                                 .arg(h.ziel->zeile + 1));
    }
    html += Absatz(QStringLiteral("<b>Chiffretext Zeile %1</b>: die Zahl %2.")
                       .arg(h.quelle.zeile + 1)
                       .arg(Zahl(r.zahl)));
    html += Potenztext(r.potenz, mitTabellen);
    QString ende = QStringLiteral("Davon zählen die unteren 8 Bit: %1 mod 256 = %2")
                       .arg(Zahl(r.potenz.ergebnis))
                       .arg(r.byte);
    if (r.zeilenende)
        ende += h.ziel ? QStringLiteral(" = 13: das Zeilenende; hier endet Klartext Zeile %1.")
                             .arg(h.ziel->zeile + 1)
                       : QStringLiteral(" = 13: ein Zeilenende.");
    else
        ende += QStringLiteral(" → <b>%1</b>").arg(Zeichen(r.byte)) +
                (h.ziel ? QStringLiteral(" in %1.").arg(Ort(QStringLiteral("Klartext"), *h.ziel))
                        : QStringLiteral("."));
    return html + Absatz(ende);
}

QString Befehlstext(const QString& caption, const erklaerung::Auftrag& a)
{
    QString schluessel;
    switch (verfahren::Finde(a.verfahren).form)
    {
    case verfahren::Schluesselform::Ganzzahl:
        schluessel = QStringLiteral("Verschiebung %1").arg(Zahl(a.verschiebung));
        break;
    case verfahren::Schluesselform::Zahlenpaar:
        schluessel = QStringLiteral("Schlüssel (%1,m) = %2,%3")
                         .arg(a.dechiffrieren ? QStringLiteral("d") : QStringLiteral("e"))
                         .arg(Zahl(a.exponent), Zahl(a.modul));
        break;
    case verfahren::Schluesselform::Wort:
        schluessel = QStringLiteral("Schlüsselwort »%1«").arg(AusWindows1252(a.schluesselwort));
        break;
    }
    return QStringLiteral("Letzter Befehl: %1 — %2").arg(caption, schluessel);
}

namespace
{

QString Kopf()
{
    // A page of its own in any browser: German, readable tables, no block split across a
    // printed page where the printer can help it.
    return QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">"
        "<title>Erklärung</title><style>"
        "body { font-family: sans-serif; font-size: 11pt; }"
        " table { border-collapse: collapse; margin: 0.3em 0; page-break-inside: avoid; }"
        " th, td { padding: 2px 4px; }"
        " p { margin: 0.3em 0; }"
        "</style></head><body><h1>Erklärung</h1>");
}

QString Fuss()
{
    return QStringLiteral("</body></html>");
}

} // namespace

QString Dokument(const Befehlserklaerung& e, const QString& caption,
                 const std::vector<Stelle>& stellen)
{
    const erklaerung::Auftrag& a = e.Befehl();
    QString html = Kopf() + Absatz(Html(Befehlstext(caption, a)));
    if (ArtVon(a) == H::Verschiebung || ArtVon(a) == H::Alphabet)
    {
        html += Alphabettabelle(e.Geheimalphabet(), -1);
        if (ArtVon(a) == H::Alphabet)
            html += Alphabetbauhtml(e);
    }
    if (ArtVon(a) == H::Schluesselwort || ArtVon(a) == H::Laufschluessel)
    {
        html += QStringLiteral("<h2>Der Schlüssel unter dem Text</h2>");
        // One table row per source line, so that a long range stays readable.
        for (std::size_t i = 0; i < stellen.size();)
        {
            std::vector<Stelle> zeile;
            for (; i < stellen.size() &&
                   (zeile.empty() || stellen[i].zeile == zeile.front().zeile) && zeile.size() < 40;
                 ++i)
                zeile.push_back(stellen[i]);
            html += Schluesselstromhtml(e, zeile, std::nullopt) + QStringLiteral("<br>");
        }
        html += QStringLiteral("<h2>Das Vigenère-Tableau</h2><p>Zeile: Schlüsselbuchstabe, "
                               "Spalte: Klartextbuchstabe.</p>") +
                Tableauhtml();
    }
    html += QStringLiteral("<h2>Zeichen für Zeichen</h2>");
    for (const Stelle& s : stellen)
    {
        const Herleitung h = e.Erklaere(s);
        html += QStringLiteral("<hr>") + Herleitungshtml(e, h, true);
        if (ArtVon(a) == H::Verschiebung || ArtVon(a) == H::Alphabet)
            if (h.buchstabe)
                html +=
                    Alphabettabelle(e.Geheimalphabet(), ArtVon(a) == H::Alphabet
                                                            ? h.alphabetstelle
                                                            : (a.dechiffrieren ? h.rest : h.index));
    }
    return html + Fuss();
}

QString Schluesseldokument(const erklaerung::Schluesselherleitung& s)
{
    return Kopf() +
           Absatz(QStringLiteral("RSA – Schlüssel generieren: p = %1, q = %2, e = %3")
                      .arg(Zahl(s.p), Zahl(s.q), Zahl(s.e))) +
           Schluesselhtml(s, true) + Fuss();
}

} // namespace darstellung
