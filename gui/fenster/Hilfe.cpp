#include "Hilfe.h"

#include "Anwendung.h"
#include "Textdatei.h"
#include "U_Chiffre.h"
#include "Vergroesserung.h"
#include "Zeilenpuffer.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <functional>

namespace
{

using Operation = std::function<void(const Zeilenliste&, Zeilenliste&)>;

// The lines an operation makes of `text`, one per line.
QStringList Wende(const Operation& operation, const QStringList& text)
{
    std::vector<std::string> zeilen;
    for (const QString& zeile : text)
        zeilen.push_back(NachWindows1252(zeile));
    const Zeilenpuffer quelle(zeilen);
    Zeilenpuffer ziel;
    operation(quelle, ziel);
    QStringList ergebnis;
    for (int32_t i = 0; i < ziel.Anzahl(); ++i)
        ergebnis.append(AusWindows1252(ziel.Zeile(i)));
    return ergebnis;
}

QString Vorschrift(const QStringList& zeilen)
{
    return QStringLiteral("<pre>") + zeilen.join(u'\n').toHtmlEscaped() + QStringLiteral("</pre>");
}

// One worked example: the plain text, its encryption, and the decryption of that.
QString Beispiel(const QString& schluessel, const QStringList& klartext,
                 const Operation& chiffrieren, const Operation& dechiffrieren)
{
    const QStringList chiffretext = Wende(chiffrieren, klartext);
    return QStringLiteral("<p>Beispiel mit dem Schlüssel <b>%1</b>. Klartext:</p>")
               .arg(schluessel.toHtmlEscaped()) +
           Vorschrift(klartext) + QStringLiteral("<p>Chiffrieren ergibt:</p>") +
           Vorschrift(chiffretext) + QStringLiteral("<p>Dechiffrieren ergibt wieder:</p>") +
           Vorschrift(Wende(dechiffrieren, chiffretext));
}

QString RSABeispiel()
{
    int32_t n = 0;
    int32_t d = 0;
    Chiffre::ErzeugeRSASchluessel(13, 23, 5, n, d);
    const QString oeffentlich = QStringLiteral("5,%1").arg(n);
    const QString privat = QStringLiteral("%1,%2").arg(d).arg(n);
    const QStringList klartext{QStringLiteral("Hallo")};
    const QStringList zahlen =
        Wende([n](const Zeilenliste& q, Zeilenliste& z) { Chiffre::ChiffriereMitRSA(q, z, 5, n); },
              klartext);
    const QStringList zurueck = Wende([n, d](const Zeilenliste& q, Zeilenliste& z)
                                      { Chiffre::DechiffriereMitRSA(q, z, d, n); },
                                      zahlen);
    return QStringLiteral(
               "<p>Beispiel: „Schlüssel generieren“ mit den Primzahlen 13,23 und dem "
               "Exponenten 5 ergibt den öffentlichen Schlüssel <b>%1</b> und den privaten "
               "Schlüssel <b>%2</b>. Der Klartext</p>")
               .arg(oeffentlich, privat) +
           Vorschrift(klartext) +
           QStringLiteral("<p>wird mit %1 zu diesen Zahlen, je Zeichen eine und zuletzt die "
                          "für das Zeilenende (das Zeichen mit dem Code 13):</p>")
               .arg(oeffentlich) +
           Vorschrift(zahlen) +
           QStringLiteral("<p>Mit %1 dechiffriert ergibt das wieder:</p>").arg(privat) +
           Vorschrift(zurueck);
}

} // namespace

QString Hilfe::Anleitung()
{
    const QStringList caesarText{QStringLiteral("Veni, vidi, vici.")};
    const QStringList wortText{QStringLiteral("Treffpunkt am Brunnen")};
    const QString wort = QStringLiteral("Geheimnisvolle");
    const std::string w = NachWindows1252(wort);
    QString html;
    html += QStringLiteral(
        "<h1>Anleitung</h1>"
        "<p>Kryptographie verschlüsselt einen Text mit klassischen Verfahren und mit einem "
        "kleinen RSA und entschlüsselt ihn wieder.</p>"
        "<h2>Die beiden Textfelder</h2>"
        "<p>Links steht der <b>Klartext</b>, der lesbare Text, rechts der <b>Chiffretext</b>, "
        "der verschlüsselte. Beide Felder lassen sich beschreiben. <i>Chiffrieren</i> liest "
        "immer den Klartext und ersetzt den ganzen Chiffretext; <i>Dechiffrieren</i> liest den "
        "Chiffretext und ersetzt den ganzen Klartext. Jeder Befehl fragt nach seinem "
        "Schlüssel; „Cancel“ bricht den Befehl ab, ohne etwas zu ändern. „Clear“ unter einem "
        "Feld leert nur dieses Feld.</p>"
        "<p>Eine Zeile, die breiter als das Feld ist, wird umbrochen, und jede angezeigte "
        "Zeile zählt als eigene Zeile: Im Ergebnis stehen an diesen Stellen echte "
        "Zeilenumbrüche.</p>"
        "<p>Die Verfahren für Buchstaben ändern nur die Buchstaben A bis Z; Kleinbuchstaben "
        "werden dabei zu Großbuchstaben, Umlaute, ß, Ziffern, Leer- und Satzzeichen bleiben, "
        "wie sie sind.</p>"
        "<h2>Dateien</h2>"
        "<p>„Datei“ → „Öffnen“ lädt eine Textdatei in den Klartext oder den Chiffretext, "
        "„Datei“ → „Speichern“ schreibt ein Feld in eine Datei. Die Dateien sind einfache "
        "Textdateien im Zeichensatz Windows-1252 mit Zeilenenden CR LF; Dateien mit LF- oder "
        "CR-Zeilenenden werden ebenfalls gelesen. Ein Dateiname ohne Endung erhält „.txt“. "
        "Im Dateinamenfeld filtert ein Muster wie <tt>*.txt</tt> oder <tt>*</tt> die Liste. "
        "Eine Datei kann auch beim Start übergeben werden: <tt>Kryptographie DATEI</tt> "
        "lädt sie in den Klartext.</p>");

    html += QStringLiteral(
        "<h2>Cäsar</h2>"
        "<p>Jeder Buchstabe wird um eine feste Zahl von Stellen im Alphabet verschoben; nach "
        "Z geht es mit A weiter. Der Schlüssel ist die Verschiebung, eine ganze Zahl. Von 0 "
        "bis 26 macht Dechiffrieren das Chiffrieren rückgängig; 0 und 26 ändern nichts. "
        "Größere oder negative Verschiebungen werden angenommen, können aber Buchstaben in "
        "Zeichen wie „(“ oder „@“ verwandeln, die das Dechiffrieren nicht mehr "
        "zurückholt.</p>");
    html += Beispiel(
        QStringLiteral("3"), caesarText,
        [](const Zeilenliste& q, Zeilenliste& z) { Chiffre::ChiffriereCaesar(q, z, 3); },
        [](const Zeilenliste& q, Zeilenliste& z) { Chiffre::DechiffriereCaesar(q, z, 3); });

    const QString alphabet = AusWindows1252(BildeSchluesselalphabet(w));
    html +=
        QStringLiteral("<h2>Schlüsselwort</h2>"
                       "<p>Aus dem Schlüsselwort wird ein Geheimalphabet gebildet: erst seine "
                       "Buchstaben in der Reihenfolge ihres ersten Auftretens, dann die übrigen "
                       "Buchstaben von A bis Z. Der n-te Buchstabe des Alphabets ersetzt den n-ten "
                       "Buchstaben. Zeichen, die keine Buchstaben A bis Z sind, zählen im "
                       "Schlüsselwort nicht. Zu „%1“ gehört das Alphabet</p>"
                       "<pre>ABCDEFGHIJKLMNOPQRSTUVWXYZ\n%2</pre>")
            .arg(wort.toHtmlEscaped(), alphabet.toHtmlEscaped());
    html += Beispiel(
        wort, wortText,
        [w](const Zeilenliste& q, Zeilenliste& z)
        { Chiffre::ChiffriereSchluesselalphabet(q, z, w); },
        [w](const Zeilenliste& q, Zeilenliste& z)
        { Chiffre::DechiffriereSchluesselalphabet(q, z, w); });

    html += QStringLiteral(
        "<h2>Vigenère</h2>"
        "<p>Das Schlüsselwort wird Zeichen für Zeichen immer wieder unter den Text gelegt; "
        "jeder Buchstabe wird um den Abstand des Schlüsselbuchstabens von A verschoben "
        "(A um 0, B um 1, …, Z um 25). Jedes Zeichen des Textes, auch ein Leerzeichen, "
        "verbraucht einen Schlüsselbuchstaben, und der Schlüssel läuft über die Zeilenenden "
        "hinweg weiter. Ein Schlüsselwort aus Buchstaben macht das Verfahren umkehrbar; "
        "Leerzeichen, Ziffern oder Umlaute im Schlüsselwort können Buchstaben zu anderen "
        "Zeichen machen, die nicht zurückkommen. Das Schlüsselwort darf nicht leer "
        "sein.</p>");
    html += Beispiel(
        wort, wortText,
        [w](const Zeilenliste& q, Zeilenliste& z) { Chiffre::ChiffriereVigenere(q, z, w); },
        [w](const Zeilenliste& q, Zeilenliste& z) { Chiffre::DechiffriereVigenere(q, z, w); });

    html += QStringLiteral(
        "<h2>Schleppnetz</h2>"
        "<p>Wie Vigenère, doch das Schlüsselwort wird nur einmal verwendet: danach dient der "
        "Klartext selbst als Schlüssel (Autokey). Das Zeichen an Stelle j wird mit dem "
        "Klartextzeichen an Stelle j − L verschlüsselt, L ist die Länge des Schlüsselworts; "
        "war dieses Zeichen kein Buchstabe, wird nicht verschoben. Ein falscher Buchstabe im "
        "Chiffretext verdirbt deshalb beim Dechiffrieren auch jeden L-ten Buchstaben danach. "
        "Das Schlüsselwort darf nicht leer sein.</p>");
    html += Beispiel(
        wort, wortText,
        [w](const Zeilenliste& q, Zeilenliste& z) { Chiffre::ChiffriereSchleppnetz(q, z, w); },
        [w](const Zeilenliste& q, Zeilenliste& z) { Chiffre::DechiffriereSchleppnetz(q, z, w); });

    html += QStringLiteral(
        "<h2>RSA</h2>"
        "<p>Ein Schlüsselpaar besteht aus Exponent und Modul, geschrieben mit Komma und ohne "
        "Leerzeichen: der öffentliche Schlüssel <b>e,m</b> zum Chiffrieren, der private "
        "Schlüssel <b>d,m</b> zum Dechiffrieren. „Asymmetrisch“ → „RSA“ → „Schlüssel "
        "generieren“ fragt nach zwei Primzahlen p und q und nach einem öffentlichen "
        "Exponenten e und zeigt beide Schlüssel: m = p·q, und d ist so gewählt, dass e·d bei "
        "Division durch (p − 1)·(q − 1) den Rest 1 lässt.</p>"
        "<p>Jedes Zeichen wird einzeln verschlüsselt: sein Code c (0 bis 255) wird zu "
        "c<sup>e</sup> mod m, eine Zahl je Zeile; nach jeder Textzeile folgt die "
        "verschlüsselte 13 als Zeilenende.</p>");
    html += RSABeispiel();
    html += QStringLiteral(
        "<h3>Regeln für die Schlüssel</h3>"
        "<ul>"
        "<li>p und q müssen verschiedene Primzahlen sein, und e darf keinen gemeinsamen "
        "Teiler mit (p − 1)·(q − 1) haben. Das Programm prüft das nicht, es warnt nur: "
        "Ungeeignete Zahlen ergeben Schlüssel, die den Text nicht zurückgeben.</li>"
        "<li><b>m muss mindestens 256 sein.</b> Dechiffrieren gibt nur die Codes kleiner als "
        "m genau zurück, ein größerer Code c kommt als Rest c mod m zurück. Da ein Zeichen "
        "einen Code von 0 bis 255 hat, braucht es m ≥ 256, damit jedes Zeichen, auch Umlaute "
        "und ß, zurückkommt. Das Beispiel 13·23 = 299 erfüllt das. Ist m höchstens 13, "
        "endet nie eine Zeile.</li>"
        "<li>m darf höchstens 46341 sein. Gerechnet wird mit ganzen Zahlen von 32 Bit; beim "
        "Dechiffrieren wird eine Zahl unter m mit einer Zahl unter m multipliziert, und "
        "über 46341 läuft dieses Produkt über 2<sup>31</sup> − 1 hinaus. Dann kommen "
        "Zeichen falsch zurück.</li>"
        "<li>Die Rechenzeit wächst mit dem Exponenten: Jede Einheit von e oder d kostet "
        "eine Multiplikation je Zeichen. Ein großes d lässt das Programm lange "
        "rechnen.</li>"
        "<li>Ein Schlüssel, der kein Zahlenpaar ist, etwa mit einem Leerzeichen vor dem "
        "Komma, wird mit einer Fehlermeldung abgewiesen, und kein Feld ändert sich.</li>"
        "</ul>"
        "<h2>Analyse und Erklärung</h2>"
        "<p>„Analyse“ → „Häufigkeitsanalyse“ zeigt, wie oft jeder Buchstabe in einem Feld "
        "vorkommt, neben den Anteilen im Deutschen und Englischen, dazu den "
        "Koinzidenzindex. „Analyse“ → „Knacken“ sucht zum Chiffretext das Verfahren und den "
        "Schlüssel; „Übernehmen“ dechiffriert mit dem gewählten Schlüssel in den "
        "Klartext. Ein kurzer Text gibt dabei oft einen falschen Schlüssel.</p>"
        "<p>„Beliebiges Alphabet“ knackt auch ein Geheimalphabet, das kein Schlüsselwort "
        "erzeugt, etwa aus einem Rätselheft. Der gefundene Schlüssel ist ein Schlüsselwort "
        "aus bis zu 26 Buchstaben, das „Schlüsselwort“ → „Dechiffrieren“ versteht.</p>"
        "<p>Bei Schleppnetz entscheidet ein Schlüsselbuchstabe nur die Buchstaben seiner "
        "Kette (jedes L-te Zeichen) bis zum ersten Zeichen, das kein Buchstabe ist. Eine "
        "kurze Kette passt oft zu mehreren Buchstaben („Wer kommt“ oder „Der kommt“). Dann "
        "steht unter „Unentschieden“ eine Reihe von Buchstaben, die der Text fast gleich gut "
        "findet, und die Zeichen, die dieser Schlüsselbuchstabe entscheidet, sind im Klartext "
        "in derselben Farbe hinterlegt; ein Klick auf einen Buchstaben setzt ihn in den "
        "Schlüssel, und der Klartext ändert sich sofort. Ein solches Ergebnis heißt nie "
        "„sicher“. Ein Schlüsselbuchstabe, der gar kein Zeichen entscheidet, ist frei: "
        "„TEE“ und „TEA“ geben dann denselben Klartext.</p>"
        "<h3>RSA knacken: drei Wege</h3>"
        "<p>Das RSA dieses Programms verschlüsselt jedes Zeichen einzeln, ohne Zufall: "
        "gleiche Zeichen ergeben gleiche Zahlen. Steht im Chiffretext eine Zahlenliste, "
        "erkennt „Knacken“ das RSA und zeigt drei Lektionen.</p>"
        "<ul>"
        "<li><b>Mit dem Wörterbuch</b> („RSA mit Wörterbuch“, öffentlicher Schlüssel e,n im "
        "Feld): Wer den öffentlichen Schlüssel hat, verschlüsselt selbst alle Codes 0 bis "
        "255 und schlägt jede Zahl des Textes in dieser Tabelle nach. Dazu muss man n nicht "
        "zerlegen; die Tabelle zeigt jedes Zeichen mit Code und Zahl. Gibt ein Schlüssel "
        "zwei Codes dieselbe Zahl, stehen diese Zeichen als ?.</li>"
        "<li><b>Durch Faktorisieren</b> („RSA durch Faktorisieren“): n ist hier kleiner als "
        "2<sup>31</sup>, also findet die Probedivision p und q sofort. Daraus folgen "
        "φ = (p − 1)·(q − 1) und mit dem erweiterten Euklid d, genau wie bei „Schlüssel "
        "generieren“; die Tabelle zeigt die Schritte. „Übernehmen“ dechiffriert mit (d,n) "
        "über „RSA“ → „Dechiffrieren“, und Strg+Z nimmt es zurück. Das Diagramm zeigt, wie "
        "lange dieser Rechner für ein n von 16 bis 62 Bit braucht, und verlängert die Linie "
        "als Schätzung bis zu echten Schlüsseln von 2048 Bit: Dort hilft das Verfahren nicht "
        "mehr. Ein n, das eine Primzahl, das Quadrat einer Primzahl (p = q) oder kein Produkt "
        "zweier Primzahlen ist, wird mit einer Meldung abgewiesen.</li>"
        "<li><b>Ohne Schlüssel</b> (Feld leer): Jede Zahl steht immer für dasselbe Zeichen, "
        "und die letzte Zahl ist das Zeilenende. Die Zahlen sind also eine feste Ersetzung "
        "der Zeichencodes und lassen sich wie ein Geheimalphabet mit dem Sprachmodell lösen. "
        "Das Diagramm stellt die häufigsten Zahlen neben die häufigsten Buchstaben. Groß- "
        "und Satzzeichen werden nach ihrer Stellung im Wort geraten. Je länger der Text, "
        "desto besser gelingt es.</li>"
        "<li><b>Den Schlüssel aus den Zahlen</b>: RSA ist multiplikativ. Haben die Codes "
        "zweier Zeichengruppen dasselbe Produkt, etwa „n“ · „.“ = 110 · 46 = 5060 = "
        "115 · 44 = „s“ · „,“, dann stimmen auch die Produkte ihrer Zahlen modulo n überein: "
        "n teilt c(n)·c(.) − c(s)·c(,). Der größte gemeinsame Teiler einiger solcher "
        "Differenzen aus den häufigen, sicher gelösten Zeichen ist n. Zerlegt in p · q, geben "
        "diskrete Logarithmen modulo p und q den Exponenten e und die "
        "Schlüsselherleitung d. Passt jede Zahl des Texts zu genau einem Code, ist der "
        "Klartext exakt; liest er sich dann wie die Sprache, heißt das Ergebnis „sicher“, "
        "und „Übernehmen“ dechiffriert mit (d,n) wie beim Faktorisieren. Ein kurzer Text "
        "hat oft zu wenige solche Gruppen; dann bleibt es bei der Lösung als Ersetzung.</li>"
        "</ul>"
        "<p>„Erklärung“ → „Erklären“ zeigt für das Zeichen an der Schreibmarke, wie der "
        "letzte Befehl es berechnet hat: Schlüsselstelle, Verschiebung oder die Rechnung "
        "mit e oder d und m. „Exportieren …“ schreibt diese Erklärung in eine Datei.</p>"
        "<h2>Unterricht</h2>"
        "<p>„Unterricht“ → „Arbeitsblätter erstellen …“ macht für jeden Schüler einer "
        "Namensliste (oder für eine Anzahl von Blättern) Aufgaben mit eigenem Text und "
        "eigenem Schlüssel: verschlüsseln, entschlüsseln, knacken (mit Hinweisen nach Wahl) "
        "oder einen RSA-Schlüssel aus p, q und e berechnen. Jede Aufgabe zum Knacken hat der "
        "Knacker vorher sicher geknackt. Gespeichert werden die Blätter und die Lösungen als "
        "PDF und HTML und eine Tabelle (CSV); dieselbe Saat ergibt dieselben Blätter. Mit "
        "dem Prüfcode einer Aufgabe sagt „Lösung prüfen …“, ob eine Lösung stimmt, ohne sie "
        "zu verraten. „Drucken …“ druckt ein Textfeld, das Häufigkeitsdiagramm, das Ergebnis "
        "von Knacken oder die Erklärung, auf Papier oder in eine PDF-Datei.</p>"
        "<p>Für den Beamer zeigen „Größer“ (Strg++ oder Strg+=), „Kleiner“ (Strg+-) und "
        "„Normale Größe“ (Strg+0) das Programm mit allen seinen Fenstern in Stufen von 100 % "
        "bis 300 %. Die Textfelder werden dabei nur größer gezeichnet: Sie brechen die Zeilen "
        "an denselben Stellen um wie bei 100 %, und jeder Befehl ergibt dasselbe. Größer wird "
        "es nur, solange jedes Fenster des Programms ganz auf den Bildschirm passt; die Stufe "
        "gilt, bis das Programm endet.</p>"
        "<h2>Tastatur</h2>"
        "<p>Alt oder F10 führt in die Menüleiste; der unterstrichene Buchstabe wählt einen "
        "Eintrag. Tab wechselt zwischen den Feldern und Knöpfen.</p>");
    return html;
}

QString Hilfe::Ueber()
{
    return QStringLiteral("Kryptographie %1\n\n"
                          "Ein Lehrprogramm für klassische Chiffren (Cäsar, Schlüsselwort, "
                          "Vigenère, Schleppnetz) und ein kleines RSA.\n\n"
                          "Lizenz: GNU General Public License, Version 3 oder später "
                          "(GPL-3.0-or-later).")
        .arg(Anwendung::Version());
}

Anleitungsfenster::Anleitungsfenster(QWidget* parent)
    : QDialog(parent), T_Anleitung(new QTextBrowser(this))
{
    setWindowTitle(QStringLiteral("Anleitung"));
    setSizeGripEnabled(true);
    T_Anleitung->setObjectName(QStringLiteral("T_Anleitung"));
    T_Anleitung->setAccessibleName(QStringLiteral("Anleitung"));
    T_Anleitung->setHtml(Hilfe::Anleitung());

    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(T_Anleitung);
    spalte->addWidget(knoepfe);
    resize(560, 520);
    Vergroesserung::InPixeln(this);
}
