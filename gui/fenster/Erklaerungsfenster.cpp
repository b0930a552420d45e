#include "Erklaerungsfenster.h"

#include "Befehle.h"
#include "Dateidialog.h"
#include "Fehlerbox.h"
#include "Memo.h"
#include "Textdatei.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

using erklaerung::Befehlserklaerung;
using erklaerung::Herleitung;
using erklaerung::Stelle;
using H = verfahren::Herleitungsart;

namespace
{

// The kind of derivation that explains the command's cipher.
H ArtVon(const erklaerung::Auftrag& a)
{
    return verfahren::Finde(a.verfahren).herleitung;
}

// At most so many characters go into one export; more would make a worksheet of hundreds
// of pages.
constexpr int kExportHoechstens = 400;

const QColor Partnerfarbe(255, 224, 102);
const QColor Stellenfarbe(128, 180, 255);
const QColor Schluesselfarbe(120, 220, 120);
const QColor Tafelfarbe(255, 244, 200);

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

// A character as the learner reads it: the glyph in quotes, or its name.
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

QString Tabelle(const QStringList& kopf, const std::vector<QStringList>& zeilen, int hell = -1)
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
    html += Absatz(QStringLiteral("Letzte Zeile: ggT(φ, e) = %1 = φ·%2 + e·(%3). Der Faktor von e "
                                  "ist y = %3.")
                       .arg(Zahl(s.ggT), Zahl(s.euklid.back().x), Zahl(s.y)));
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

// The key laid under the text: for the places given, their characters, keys and outputs.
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

QString Befehlstext(const Chiffrierbefehl& befehl, const erklaerung::Auftrag& a)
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
    return QStringLiteral("Letzter Befehl: %1 — %2").arg(befehl.Caption, schluessel);
}

erklaerung::Auftrag AuftragAus(const Chiffrierbefehl& befehl, const QString& antwort)
{
    erklaerung::Auftrag a;
    a.verfahren = befehl.Art;
    a.dechiffrieren = befehl.Weg == Richtung::Dechiffrieren;
    const std::string bytes = NachWindows1252(antwort);
    const verfahren::Schluessel schluessel = verfahren::LiesSchluessel(befehl.Verfahren->form, bytes);
    switch (befehl.Verfahren->form)
    {
    case verfahren::Schluesselform::Ganzzahl:
        a.verschiebung = schluessel.zahl;
        break;
    case verfahren::Schluesselform::Wort:
        a.schluesselwort = schluessel.wort;
        break;
    case verfahren::Schluesselform::Zahlenpaar:
        a.exponent = schluessel.zahl;
        a.modul = schluessel.modul;
        break;
    }
    return a;
}

// The document position of each line's first character: the lines lie in the text in order,
// each followed by a block or line separator unless the pane merely wrapped it there.
std::vector<int> Anfaenge(const TMemo& pane, const Zeilenpuffer& zeilen)
{
    const QString text = pane.document()->toRawText();
    std::vector<int> anfang;
    anfang.reserve(static_cast<std::size_t>(zeilen.Anzahl()));
    qsizetype stelle = 0;
    for (int32_t i = 0; i < zeilen.Anzahl(); ++i)
    {
        anfang.push_back(static_cast<int>(stelle));
        stelle += static_cast<qsizetype>(zeilen.Sicht(static_cast<std::size_t>(i)).size());
        if (stelle < text.size() &&
            (text[stelle] == QChar::ParagraphSeparator || text[stelle] == QChar::LineSeparator))
            ++stelle;
    }
    return anfang;
}

// A target pane holds each result line followed by one separator.
std::vector<int> ZielAnfaenge(const Zeilenpuffer& zeilen)
{
    std::vector<int> anfang;
    int stelle = 0;
    for (int32_t i = 0; i < zeilen.Anzahl(); ++i)
    {
        anfang.push_back(stelle);
        stelle += static_cast<int>(zeilen.Sicht(static_cast<std::size_t>(i)).size()) + 1;
    }
    return anfang;
}

QString Paneltext(const Zeilenpuffer& zeilen)
{
    QString text;
    for (int32_t i = 0; i < zeilen.Anzahl(); ++i)
        text += AusWindows1252(zeilen.Sicht(static_cast<std::size_t>(i))) + u'\n';
    return text;
}

Stelle StelleBei(const std::vector<int>& anfang, int position)
{
    const auto nach = std::upper_bound(anfang.begin(), anfang.end(), position);
    if (nach == anfang.begin())
        return {0, 0};
    const auto zeile = static_cast<int32_t>(nach - anfang.begin() - 1);
    return {zeile, position - anfang[static_cast<std::size_t>(zeile)]};
}

QTableWidget* NeueTafel(QWidget* eltern, const char* name, const QString& titel)
{
    auto* tafel = new QTableWidget(eltern);
    tafel->setObjectName(QString::fromLatin1(name));
    tafel->setAccessibleName(titel);
    tafel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tafel->setSelectionMode(QAbstractItemView::NoSelection);
    tafel->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tafel->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return tafel;
}

void Fuelle(QTableWidget* tafel, const QStringList& kopf, const std::vector<QStringList>& zeilen)
{
    tafel->clear();
    tafel->setColumnCount(static_cast<int>(kopf.size()));
    tafel->setRowCount(static_cast<int>(zeilen.size()));
    tafel->setHorizontalHeaderLabels(kopf);
    for (std::size_t r = 0; r < zeilen.size(); ++r)
        for (qsizetype c = 0; c < zeilen[r].size(); ++c)
        {
            auto* zelle = new QTableWidgetItem(zeilen[r][c]);
            zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tafel->setItem(static_cast<int>(r), static_cast<int>(c), zelle);
        }
    // The columns share the width, none narrower than the widest entry; when the window is
    // too narrow for that, the table scrolls instead of cutting numbers short.
    const QFontMetrics schrift(tafel->font());
    int breiteste = 0;
    for (const QString& text : kopf)
        breiteste = std::max(breiteste, schrift.horizontalAdvance(text));
    for (const QStringList& zeile : zeilen)
        for (const QString& text : zeile)
            breiteste = std::max(breiteste, schrift.horizontalAdvance(text));
    const int rand = tafel->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, tafel);
    tafel->horizontalHeader()->setMinimumSectionSize(breiteste + 2 * rand + 2);
    tafel->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

// The height a table needs to show all its rows without scrolling.
int Tafelhoehe(QTableWidget* tafel)
{
    tafel->resizeRowsToContents();
    return tafel->horizontalHeader()->sizeHint().height() + tafel->verticalHeader()->length() +
           2 * tafel->frameWidth();
}

void Hell(QTableWidget* tafel, int zeile, int spalte, const QColor& farbe, bool fett = false)
{
    if (QTableWidgetItem* zelle = tafel->item(zeile, spalte))
    {
        zelle->setBackground(farbe);
        if (fett)
        {
            QFont schrift = tafel->font();
            schrift.setBold(true);
            zelle->setFont(schrift);
        }
    }
}

} // namespace

struct Erklaerungsfenster::Stand
{
    const Chiffrierbefehl* befehl = nullptr;
    QString antwort;
    erklaerung::Auftrag auftrag;
    std::optional<Befehlserklaerung> erklaerung;
    QString fehler;
    std::vector<int> quellAnfang;
    std::vector<int> zielAnfang;
    // Set by any change of either pane after the command: the panes no longer show what the
    // command read and wrote. (A pane splitting joined lines back counts too, to be safe.)
    bool geaendert = false;
};

Erklaerungsfenster::Erklaerungsfenster(TMemo* klar, TMemo* code, QWidget* hauptfenster)
    : QWidget(hauptfenster, Qt::Window), klar_(klar), code_(code)
{
    setObjectName(QStringLiteral("Erklaerungsfenster"));
    setWindowTitle(QStringLiteral("Erklärung"));
    BaueOberflaeche();
    for (TMemo* pane : {klar_, code_})
    {
        connect(pane, &QPlainTextEdit::cursorPositionChanged, this,
                [this, pane]
                {
                    if (isVisible())
                        Folge(pane);
                });
        connect(pane->document(), &QTextDocument::contentsChanged, this,
                [this]
                {
                    if (stand_)
                        stand_->geaendert = true;
                });
    }
    ZeigeNichts(QStringLiteral("Noch kein Befehl ausgeführt. Führen Sie einen Befehl aus dem Menü "
                               "„Symmetrisch“ oder „Asymmetrisch“ aus und setzen Sie den Cursor "
                               "in eines der beiden Textfelder."));
}

Erklaerungsfenster::~Erklaerungsfenster() = default;

void Erklaerungsfenster::BaueOberflaeche()
{
    auto* spalte = new QVBoxLayout(this);
    L_Befehl = new QLabel(this);
    L_Befehl->setObjectName(QStringLiteral("L_Befehl"));
    L_Befehl->setWordWrap(true);
    L_Befehl->setTextFormat(Qt::PlainText);
    L_Stelle = new QLabel(this);
    L_Stelle->setObjectName(QStringLiteral("L_Stelle"));
    L_Stelle->setWordWrap(true);
    L_Stelle->setTextFormat(Qt::PlainText);
    T_Herleitung = new QTextBrowser(this);
    T_Herleitung->setObjectName(QStringLiteral("T_Herleitung"));
    T_Herleitung->setAccessibleName(QStringLiteral("Herleitung"));

    S_Tafel = new QStackedWidget(this);
    S_Tafel->setObjectName(QStringLiteral("S_Tafel"));
    S_Tafel->addWidget(new QWidget(S_Tafel));
    G_Alphabete = NeueTafel(S_Tafel, "G_Alphabete", QStringLiteral("Alphabete"));
    G_Tableau = NeueTafel(S_Tafel, "G_Tableau", QStringLiteral("Vigenère-Tableau"));
    G_Potenz = NeueTafel(S_Tafel, "G_Potenz", QStringLiteral("Quadrieren und Multiplizieren"));
    G_Euklid = NeueTafel(S_Tafel, "G_Euklid", QStringLiteral("Erweiterter Euklid"));
    for (QTableWidget* tafel : {G_Alphabete, G_Tableau, G_Potenz, G_Euklid})
        S_Tafel->addWidget(tafel);

    // The tableau: row = key letter (its shift), column = plain letter.
    G_Tableau->setRowCount(26);
    G_Tableau->setColumnCount(26);
    QStringList buchstaben;
    for (int i = 0; i < 26; ++i)
        buchstaben << Buchstabe(i);
    G_Tableau->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    G_Tableau->setHorizontalHeaderLabels(buchstaben);
    G_Tableau->setVerticalHeaderLabels(buchstaben);
    for (int r = 0; r < 26; ++r)
        for (int c = 0; c < 26; ++c)
        {
            auto* zelle = new QTableWidgetItem(Buchstabe((r + c) % 26));
            zelle->setTextAlignment(Qt::AlignCenter);
            G_Tableau->setItem(r, c, zelle);
        }
    // Rows of one height, measured once: rows sized to their contents would be measured
    // again for every cell lit.
    G_Tableau->resizeRowToContents(0);
    G_Tableau->verticalHeader()->setDefaultSectionSize(G_Tableau->rowHeight(0));
    G_Tableau->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    B_Zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    B_Zurueck->setObjectName(QStringLiteral("B_Zurueck"));
    B_Weiter = new QPushButton(QStringLiteral("&Weiter"), this);
    B_Weiter->setObjectName(QStringLiteral("B_Weiter"));
    B_Exportieren = new QPushButton(QStringLiteral("E&xportieren …"), this);
    B_Exportieren->setObjectName(QStringLiteral("B_Exportieren"));
    B_Schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    B_Schliessen->setObjectName(QStringLiteral("B_Schliessen"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(B_Zurueck);
    knoepfe->addWidget(B_Weiter);
    knoepfe->addStretch();
    knoepfe->addWidget(B_Exportieren);
    knoepfe->addWidget(B_Schliessen);

    spalte->addWidget(L_Befehl);
    spalte->addWidget(L_Stelle);
    // The user shares the height between the derivation and the table.
    teiler_ = new QSplitter(Qt::Vertical, this);
    teiler_->setObjectName(QStringLiteral("Teiler"));
    teiler_->addWidget(T_Herleitung);
    teiler_->addWidget(S_Tafel);
    teiler_->setChildrenCollapsible(false);
    teiler_->setStretchFactor(0, 1);
    teiler_->setStretchFactor(1, 1);
    spalte->addWidget(teiler_, 1);
    // A new kind of table gets the height it needs, as far as the derivation keeps some.
    connect(teiler_, &QSplitter::splitterMoved, this, [this] { geteiltVonHand_ = true; });
    spalte->addLayout(knoepfe);

    connect(B_Weiter, &QPushButton::clicked, this, [this] { Weiter(); });
    connect(B_Zurueck, &QPushButton::clicked, this, [this] { Zurueck(); });
    connect(B_Exportieren, &QPushButton::clicked, this,
            [this] { Sicher(this, [&] { ExportiereMitDialog(); }); });
    connect(B_Schliessen, &QPushButton::clicked, this, &QWidget::close);
    auto* schliessen = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(schliessen, &QShortcut::activated, this, &QWidget::close);

    // Sized by its font, so that it stays readable at any scaling.
    const int zeile = fontMetrics().height();
    resize(zeile * 56, zeile * 62);
}

TMemo* Erklaerungsfenster::Quellpane() const
{
    return stand_ && stand_->auftrag.dechiffrieren ? code_ : klar_;
}

TMemo* Erklaerungsfenster::Zielpane() const
{
    return Quellpane() == klar_ ? code_ : klar_;
}

TMemo* Erklaerungsfenster::Klarpane() const
{
    return klar_;
}

void Erklaerungsfenster::NimmBefehl(const Chiffrierbefehl& befehl, const QString& antwort)
{
    schluessel_.reset();
    aktuell_.reset();
    auto stand = std::make_unique<Stand>();
    stand->befehl = &befehl;
    stand->antwort = antwort;
    stand->auftrag = AuftragAus(befehl, antwort);
    stand_ = std::move(stand);
    aktivePane_ = Quellpane();
    if (isVisible())
        Folge(aktivePane_);
}

void Erklaerungsfenster::NimmSchluesselerzeugung(int32_t p, int32_t q, int32_t e)
{
    schluessel_ = erklaerung::ErklaereSchluessel(p, q, e);
    if (isVisible())
        ZeigeSchluessel();
}

const Befehlserklaerung* Erklaerungsfenster::Aktuell(QString& grund)
{
    if (!stand_)
    {
        grund = QStringLiteral("Noch kein Befehl ausgeführt.");
        return nullptr;
    }
    Stand& s = *stand_;
    if (s.geaendert && s.fehler.isEmpty())
        s.fehler = QStringLiteral("Der Text hat sich seit dem letzten Befehl geändert. Führen "
                                  "Sie den Befehl erneut aus, um ihn erklärt zu bekommen.");
    if (s.fehler.isEmpty() && !s.erklaerung)
    {
        try
        {
            s.erklaerung.emplace(s.auftrag, Quellpane()->Schnappschuss());
            // Taking the lines may lay out a pane, which changes no character.
            s.geaendert = false;
        }
        catch (const std::exception& fehler)
        {
            s.fehler = Fehlerbox::Meldung(fehler);
        }
        // The lines taken now must be the ones the command took, so that its result is what
        // the target pane shows (a pane of another width would show other lines).
        if (s.erklaerung && Paneltext(s.erklaerung->Ergebnis()) != Zielpane()->Text())
            s.fehler =
                QStringLiteral("Die Zeilen des Textfelds sind nicht mehr die, die der Befehl "
                               "gelesen hat (etwa nach einer anderen Breite). Führen Sie "
                               "den Befehl erneut aus.");
        if (s.erklaerung && s.fehler.isEmpty())
        {
            s.quellAnfang = Anfaenge(*Quellpane(), s.erklaerung->Quelle());
            s.zielAnfang = ZielAnfaenge(s.erklaerung->Ergebnis());
        }
    }
    if (!s.fehler.isEmpty())
    {
        grund = s.fehler;
        return nullptr;
    }
    return &*s.erklaerung;
}

void Erklaerungsfenster::ZeigeNichts(const QString& grund)
{
    aktuell_.reset();
    if (stand_)
        L_Befehl->setText(Befehlstext(*stand_->befehl, stand_->auftrag));
    else
        L_Befehl->setText(QStringLiteral("Letzter Befehl: keiner"));
    L_Stelle->clear();
    T_Herleitung->setHtml(Absatz(Html(grund)));
    S_Tafel->setCurrentIndex(0);
    B_Weiter->setEnabled(false);
    B_Zurueck->setEnabled(false);
    LoescheMarken();
    TeileHoehe();
}

std::optional<Stelle> Erklaerungsfenster::StelleAm(const Befehlserklaerung& e, TMemo* pane,
                                                   int position) const
{
    const bool rsa = IstRSA(e);
    if (pane == Quellpane())
    {
        Stelle s = StelleBei(stand_->quellAnfang, position);
        // A cipher line is one number, wherever the caret stands in it.
        if (rsa && e.Befehl().dechiffrieren)
            s.zeichen = 0;
        return s;
    }
    Stelle z = StelleBei(stand_->zielAnfang, position);
    if (rsa && !e.Befehl().dechiffrieren)
        z.zeichen = 0;
    std::optional<Stelle> stelle = e.QuelleVon(z);
    // At the end of a line the character before the caret.
    if (!stelle && z.zeichen > 0)
        stelle = e.QuelleVon({z.zeile, z.zeichen - 1});
    return stelle;
}

void Erklaerungsfenster::Folge(TMemo* pane)
{
    if (schluessel_)
        return ZeigeSchluessel();
    QString grund;
    const Befehlserklaerung* e = Aktuell(grund);
    if (!e)
        return ZeigeNichts(grund);
    aktivePane_ = pane;
    const bool rsa = IstRSA(*e);
    std::optional<Stelle> stelle = StelleAm(*e, pane, pane->textCursor().selectionStart());
    if (stelle && !e->Erklaerbar(*stelle) && stelle->zeile < e->Quelle().Anzahl())
    {
        const auto laenge =
            static_cast<int32_t>(e->Quelle().Sicht(static_cast<std::size_t>(stelle->zeile)).size());
        stelle->zeichen = std::min(stelle->zeichen, rsa ? laenge : laenge - 1);
    }
    if (!stelle || !e->Erklaerbar(*stelle))
        return ZeigeNichts(QStringLiteral("An dieser Stelle steht kein Zeichen, das der Befehl "
                                          "umgewandelt hat (etwa eine leere Zeile)."));
    Zeige(*stelle);
}

void Erklaerungsfenster::Zeige(Stelle stelle)
{
    QString grund;
    const Befehlserklaerung* e = Aktuell(grund);
    if (!e)
        return ZeigeNichts(grund);
    const erklaerung::Auftrag& a = e->Befehl();
    const Herleitung h = e->Erklaere(stelle);
    aktuell_ = stelle;

    L_Befehl->setText(Befehlstext(*stand_->befehl, a));
    QString ort = Ort(Quellname(*e), stelle);
    if (IstRSA(*e) && a.dechiffrieren)
        ort = QStringLiteral("Chiffretext Zeile %1").arg(stelle.zeile + 1);
    if (h.ziel)
        ort += QStringLiteral("  →  ") +
               (IstRSA(*e) && !a.dechiffrieren
                    ? QStringLiteral("Chiffretext Zeile %1").arg(h.ziel->zeile + 1)
                    : Ort(Zielname(*e), *h.ziel));
    L_Stelle->setText(ort);

    QString html = Herleitungshtml(*e, h, false);
    if (h.schluessel)
    {
        // The key stream of the line, some characters either side of this one.
        std::vector<Stelle> umgebung;
        const auto laenge =
            static_cast<int32_t>(e->Quelle().Sicht(static_cast<std::size_t>(stelle.zeile)).size());
        for (int32_t j = std::max(0, stelle.zeichen - 12);
             j < std::min(laenge, stelle.zeichen + 13); ++j)
            umgebung.push_back({stelle.zeile, j});
        html += Absatz(QStringLiteral("Der Schlüssel unter dem Text dieser Zeile:")) +
                Schluesselstromhtml(*e, umgebung, stelle);
    }
    T_Herleitung->setHtml(html);

    switch (ArtVon(a))
    {
    case H::Verschiebung:
    case H::Alphabet:
    {
        const std::string geheim = e->Geheimalphabet();
        std::vector<QStringList> zeilen(2);
        QStringList kopf;
        for (int i = 0; i < 26; ++i)
        {
            kopf << QString::number(i + 1);
            zeilen[0] << Buchstabe(i);
            zeilen[1] << QString(QChar(static_cast<char16_t>(
                static_cast<unsigned char>(geheim[static_cast<std::size_t>(i)]))));
        }
        Fuelle(G_Alphabete, kopf, zeilen);
        G_Alphabete->setVerticalHeaderLabels({QStringLiteral("Klar"), QStringLiteral("Geheim")});
        if (h.buchstabe)
        {
            const int spalte = ArtVon(a) == H::Alphabet
                                   ? h.alphabetstelle
                                   : (a.dechiffrieren ? h.rest : h.index);
            Hell(G_Alphabete, 0, spalte, Partnerfarbe, true);
            Hell(G_Alphabete, 1, spalte, Partnerfarbe, true);
        }
        S_Tafel->setCurrentWidget(G_Alphabete);
        if (ArtVon(a) == H::Alphabet)
            T_Herleitung->append(Alphabetbauhtml(*e));
        break;
    }
    case H::Schluesselwort:
    case H::Laufschluessel:
    {
        // Only the row and column lit before are put out again: the whole tableau's 676
        // cells on every caret move would make the caret lag.
        std::optional<std::pair<int, int>> hell;
        if (h.buchstabe)
            hell = std::pair{h.versatz, a.dechiffrieren ? h.rest : h.index};
        if (hell != tableauHell_)
        {
            if (tableauHell_)
                for (int i = 0; i < 26; ++i)
                    for (QTableWidgetItem* zelle : {G_Tableau->item(tableauHell_->first, i),
                                                    G_Tableau->item(i, tableauHell_->second)})
                    {
                        zelle->setBackground(QBrush());
                        zelle->setData(Qt::FontRole, QVariant());
                    }
            if (hell)
            {
                const auto [zeile, spalte] = *hell;
                for (int i = 0; i < 26; ++i)
                {
                    Hell(G_Tableau, zeile, i, Tafelfarbe);
                    Hell(G_Tableau, i, spalte, Tafelfarbe);
                }
                Hell(G_Tableau, zeile, spalte, Partnerfarbe, true);
                G_Tableau->scrollToItem(G_Tableau->item(zeile, spalte),
                                        QAbstractItemView::PositionAtCenter);
            }
            tableauHell_ = hell;
        }
        S_Tafel->setCurrentWidget(G_Tableau);
        break;
    }
    case H::Zeichenpotenz:
        Fuelle(G_Potenz, Potenzkopf(), Potenzzeilen(h.rsa->potenz));
        S_Tafel->setCurrentWidget(G_Potenz);
        break;
    }

    // The marks: this place, its partner, and for Schleppnetz the key's plain character.
    LoescheMarken();
    const bool rsa = IstRSA(*e);
    auto laengeIn = [](const Zeilenpuffer& zeilen, int32_t zeile)
    { return static_cast<int>(zeilen.Sicht(static_cast<std::size_t>(zeile)).size()); };
    auto quelllaenge = [&](Stelle s)
    {
        if (rsa && a.dechiffrieren)
            return laengeIn(e->Quelle(), s.zeile);
        return s.zeichen < laengeIn(e->Quelle(), s.zeile) ? 1 : 0;
    };
    auto ziellaenge = [&](Stelle z)
    {
        if (rsa && !a.dechiffrieren)
            return laengeIn(e->Ergebnis(), z.zeile);
        return z.zeichen < laengeIn(e->Ergebnis(), z.zeile) ? 1 : 0;
    };
    Markiere(Quellpane(),
             stand_->quellAnfang[static_cast<std::size_t>(stelle.zeile)] + stelle.zeichen,
             quelllaenge(stelle), Quellpane() == aktivePane_ ? Stellenfarbe : Partnerfarbe, true);
    if (h.ziel)
        Markiere(Zielpane(),
                 stand_->zielAnfang[static_cast<std::size_t>(h.ziel->zeile)] + h.ziel->zeichen,
                 ziellaenge(*h.ziel), Zielpane() == aktivePane_ ? Stellenfarbe : Partnerfarbe,
                 true);
    if (h.schluessel &&
        h.schluessel->quelle != erklaerung::Schluesselherkunft::Quelle::Schluesselwort)
    {
        const Stelle k = h.schluessel->klarstelle;
        const std::vector<int>& anfang = a.dechiffrieren ? stand_->zielAnfang : stand_->quellAnfang;
        Markiere(Klarpane(), anfang[static_cast<std::size_t>(k.zeile)] + k.zeichen, 1,
                 Schluesselfarbe, false);
    }

    B_Weiter->setEnabled(e->Naechste(stelle).has_value());
    B_Zurueck->setEnabled(e->Vorige(stelle).has_value());
    TeileHoehe();
}

void Erklaerungsfenster::ZeigeSchluessel()
{
    LoescheMarken();
    aktuell_.reset();
    const erklaerung::Schluesselherleitung& s = *schluessel_;
    L_Befehl->setText(
        QStringLiteral("Letzter Befehl: Schlüssel generieren — p = %1, q = %2, e = %3")
            .arg(Zahl(s.p), Zahl(s.q), Zahl(s.e)));
    L_Stelle->setText(QStringLiteral("Herleitung des privaten Schlüssels"));
    T_Herleitung->setHtml(Schluesselhtml(s, false));
    Fuelle(G_Euklid, Euklidkopf(), Euklidzeilen(s));
    for (int c = 0; c < G_Euklid->columnCount(); ++c)
        Hell(G_Euklid, G_Euklid->rowCount() - 1, c, Partnerfarbe);
    S_Tafel->setCurrentWidget(G_Euklid);
    B_Weiter->setEnabled(false);
    B_Zurueck->setEnabled(false);
    TeileHoehe();
}

void Erklaerungsfenster::Markiere(TMemo* pane, int position, int laenge, const QColor& farbe,
                                  bool neu)
{
    QList<QTextEdit::ExtraSelection> marken =
        neu ? QList<QTextEdit::ExtraSelection>{} : pane->extraSelections();
    // A line end has no character to colour; its empty mark still names the place.
    QTextEdit::ExtraSelection marke;
    marke.cursor = QTextCursor(pane->document());
    marke.cursor.setPosition(position);
    marke.cursor.setPosition(position + laenge, QTextCursor::KeepAnchor);
    marke.format.setBackground(farbe);
    marken.append(marke);
    pane->setExtraSelections(marken);
}

void Erklaerungsfenster::LoescheMarken()
{
    klar_->setExtraSelections({});
    code_->setExtraSelections({});
}

void Erklaerungsfenster::Gehe(std::optional<Stelle> stelle)
{
    QString grund;
    const Befehlserklaerung* e = Aktuell(grund);
    if (!stelle || !e)
        return;
    TMemo* pane = aktivePane_ ? aktivePane_ : Quellpane();
    const bool rsa = IstRSA(*e);
    const erklaerung::Auftrag& a = e->Befehl();
    int position = 0;
    int laenge = 0;
    if (pane == Quellpane())
    {
        const auto zeile = e->Quelle().Sicht(static_cast<std::size_t>(stelle->zeile));
        position = stand_->quellAnfang[static_cast<std::size_t>(stelle->zeile)] + stelle->zeichen;
        laenge = rsa && a.dechiffrieren ? static_cast<int>(zeile.size())
                 : static_cast<std::size_t>(stelle->zeichen) < zeile.size() ? 1
                                                                            : 0;
    }
    else
    {
        const Stelle z = *e->Ziel(*stelle);
        const auto zeile = e->Ergebnis().Sicht(static_cast<std::size_t>(z.zeile));
        position = stand_->zielAnfang[static_cast<std::size_t>(z.zeile)] + z.zeichen;
        laenge = rsa && !a.dechiffrieren ? static_cast<int>(zeile.size())
                 : static_cast<std::size_t>(z.zeichen) < zeile.size() ? 1
                                                                      : 0;
    }
    // The character is selected, so it shows in the pane; the selection's start is the place.
    QTextCursor cursor(pane->document());
    cursor.setPosition(position);
    cursor.setPosition(position + laenge, QTextCursor::KeepAnchor);
    pane->setTextCursor(cursor);
    Folge(pane);
}

void Erklaerungsfenster::Weiter()
{
    QString grund;
    if (const Befehlserklaerung* e = Aktuell(grund); e && aktuell_)
        Gehe(e->Naechste(*aktuell_));
}

void Erklaerungsfenster::Zurueck()
{
    QString grund;
    if (const Befehlserklaerung* e = Aktuell(grund); e && aktuell_)
        Gehe(e->Vorige(*aktuell_));
}

void Erklaerungsfenster::Erklaere()
{
    // The first time beside the main window, so that both panes stay in sight.
    if (!schonGezeigt_)
    {
        schonGezeigt_ = true;
        if (QWidget* haupt = parentWidget())
        {
            // Within the screen, at any scaling: as large as fits, right of the main window
            // where there is room.
            const QRect bildschirm = haupt->screen()->availableGeometry();
            resize(size().boundedTo(bildschirm.size() * 9 / 10));
            QPoint ort = haupt->frameGeometry().topRight() + QPoint(fontMetrics().height() / 2, 0);
            ort.setX(std::max(bildschirm.left(),
                              std::min(ort.x(), bildschirm.right() - frameGeometry().width())));
            ort.setY(std::max(bildschirm.top(),
                              std::min(ort.y(), bildschirm.bottom() - frameGeometry().height())));
            move(ort);
        }
    }
    show();
    raise();
    activateWindow();
    if (schluessel_)
        ZeigeSchluessel();
    else
        Folge(aktivePane_ ? aktivePane_ : Quellpane());
}

void Erklaerungsfenster::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    gemessen_ = {};
    TeileHoehe();
}

void Erklaerungsfenster::TeileHoehe()
{
    // Once the user has moved the divider, it stays where they put it.
    if (geteiltVonHand_)
        return;
    const QList<int> teile = teiler_->sizes();
    const int hoehe = teile.value(0) + teile.value(1);
    if (hoehe <= 0)
        return;
    // The table shows all its rows where it can; the derivation takes what its text needs
    // and at least a few lines, so that the room left over is under the table, not between.
    const int mindestens = fontMetrics().height() * 6;
    auto* tafel = qobject_cast<QTableWidget*>(S_Tafel->currentWidget());
    // Measuring a table's rows costs more than a caret move may; a table of the same kind
    // and rows as last time needs what it needed then.
    if (tafel && (tafel != gemessen_.tafel || tafel->rowCount() != gemessen_.zeilen))
        gemessen_ = {tafel, tafel->rowCount(), Tafelhoehe(tafel)};
    const int tafelBraucht = tafel ? std::min(gemessen_.hoehe, hoehe - mindestens) : 0;
    const int textBraucht = static_cast<int>(T_Herleitung->document()->size().height()) +
                            2 * T_Herleitung->frameWidth() + fontMetrics().height();
    const int oben =
        tafel ? std::max(mindestens, std::min(textBraucht, hoehe - tafelBraucht)) : hoehe;
    teiler_->setSizes({oben, hoehe - oben});
}

void Erklaerungsfenster::hideEvent(QHideEvent* ereignis)
{
    LoescheMarken();
    QWidget::hideEvent(ereignis);
}

QString Erklaerungsfenster::ExportHtml()
{
    const QString kopf =
        QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Erklärung</title>"
                       "</head><body><h1>Erklärung</h1>");
    const QString fuss = QStringLiteral("</body></html>");
    if (schluessel_)
    {
        const erklaerung::Schluesselherleitung& s = *schluessel_;
        return kopf +
               Absatz(QStringLiteral("RSA – Schlüssel generieren: p = %1, q = %2, e = %3")
                          .arg(Zahl(s.p), Zahl(s.q), Zahl(s.e))) +
               Schluesselhtml(s, true) + fuss;
    }
    QString grund;
    const Befehlserklaerung* e = Aktuell(grund);
    if (!e)
        return {};
    // The places: those selected in the pane the caret was last in, else the current line.
    TMemo* pane = aktivePane_ ? aktivePane_ : Quellpane();
    const QTextCursor cursor = pane->textCursor();
    std::vector<Stelle> stellen;
    auto stelleAm = [&](int position) -> std::optional<Stelle>
    {
        const std::optional<Stelle> s = StelleAm(*e, pane, position);
        return s && e->Erklaerbar(*s) ? s : std::nullopt;
    };
    if (cursor.hasSelection())
    {
        std::optional<Stelle> von;
        for (int p = cursor.selectionStart(); p < cursor.selectionEnd() && !von; ++p)
            von = stelleAm(p);
        std::optional<Stelle> bis;
        for (int p = cursor.selectionEnd() - 1; p >= cursor.selectionStart() && !bis; --p)
            bis = stelleAm(p);
        for (auto s = von; s && bis && static_cast<int>(stellen.size()) < kExportHoechstens;
             s = e->Naechste(*s))
        {
            stellen.push_back(*s);
            if (*s == *bis)
                break;
        }
    }
    else if (std::optional<Stelle> hier = aktuell_ ? aktuell_ : stelleAm(cursor.position()))
    {
        // The source line; for RSA decryption the cipher lines of one plain line.
        auto gleich = [&](Stelle s)
        {
            if (IstRSA(*e) && e->Befehl().dechiffrieren)
                return e->Ziel(s).has_value() && e->Ziel(*hier).has_value() &&
                       e->Ziel(s)->zeile == e->Ziel(*hier)->zeile;
            return s.zeile == hier->zeile;
        };
        Stelle anfang = *hier;
        for (auto s = e->Vorige(anfang); s && gleich(*s); s = e->Vorige(*s))
            anfang = *s;
        for (std::optional<Stelle> s = anfang;
             s && gleich(*s) && static_cast<int>(stellen.size()) < kExportHoechstens;
             s = e->Naechste(*s))
            stellen.push_back(*s);
    }
    if (stellen.empty())
        return {};

    const erklaerung::Auftrag& a = e->Befehl();
    QString html = kopf + Absatz(Html(Befehlstext(*stand_->befehl, a)));
    if (ArtVon(a) == H::Verschiebung || ArtVon(a) == H::Alphabet)
    {
        html += Alphabettabelle(e->Geheimalphabet(), -1);
        if (ArtVon(a) == H::Alphabet)
            html += Alphabetbauhtml(*e);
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
            html += Schluesselstromhtml(*e, zeile, std::nullopt) + QStringLiteral("<br>");
        }
        html += QStringLiteral("<h2>Das Vigenère-Tableau</h2><p>Zeile: Schlüsselbuchstabe, "
                               "Spalte: Klartextbuchstabe.</p>") +
                Tableauhtml();
    }
    html += QStringLiteral("<h2>Zeichen für Zeichen</h2>");
    for (const Stelle& s : stellen)
    {
        const Herleitung h = e->Erklaere(s);
        html += QStringLiteral("<hr>") + Herleitungshtml(*e, h, true);
        if (ArtVon(a) == H::Verschiebung || ArtVon(a) == H::Alphabet)
            if (h.buchstabe)
                html += Alphabettabelle(e->Geheimalphabet(),
                                        ArtVon(a) == H::Alphabet
                                            ? h.alphabetstelle
                                            : (a.dechiffrieren ? h.rest : h.index));
    }
    return html + fuss;
}

void Erklaerungsfenster::Exportiere(const QString& pfad)
{
    const QString html = ExportHtml();
    if (html.isEmpty())
        throw std::runtime_error("Nothing to export: run a cipher command first");
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            (QStringLiteral("Cannot create file ") + pfad).toUtf8().toStdString());
    if (pfad.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
    {
        QPdfWriter pdf(&datei);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setTitle(QStringLiteral("Erklärung"));
        QTextDocument dokument;
        dokument.setHtml(html);
        dokument.print(&pdf);
    }
    else if (datei.write(html.toUtf8()) < 0)
        throw std::runtime_error("Stream write error");
    if (!datei.commit())
        throw std::runtime_error(
            (QStringLiteral("Cannot create file ") + pfad).toUtf8().toStdString());
}

void Erklaerungsfenster::ExportiereMitDialog()
{
    Dateidialog dialog(this, QFileDialog::AcceptSave);
    dialog.setWindowTitle(QStringLiteral("Erklärung exportieren"));
    dialog.setNameFilters(
        {QStringLiteral("HTML-Dateien (*.html)"), QStringLiteral("PDF-Dateien (*.pdf)")});
    dialog.setDefaultSuffix(QStringLiteral("html"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& filter)
            {
                dialog.setDefaultSuffix(filter.contains(QStringLiteral("pdf"))
                                            ? QStringLiteral("pdf")
                                            : QStringLiteral("html"));
            });
    if (const std::optional<QString> pfad = dialog.Waehle())
        Exportiere(*pfad);
}
