// Hilfe › Anleitung: the window's manual, with the page's own line rule and file handling.
// The examples are computed by the engine when the manual first opens.

const html = (t) => String(t).replace(/[&<>]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;' }[c]));
const pre = (t) => `<pre>${html(t.replace(/\n$/, ''))}</pre>`;

export function anleitung(befehl) {
    const beispiel = (schluessel, klartext, c, d) => {
        const chiffre = befehl(c, klartext, schluessel);
        return `<p>Beispiel mit dem Schlüssel <b>${html(schluessel)}</b>. Klartext:</p>${pre(klartext)}` +
            `<p>Chiffrieren ergibt:</p>${pre(chiffre)}<p>Dechiffrieren ergibt wieder:</p>${pre(befehl(d, chiffre, schluessel))}`;
    };
    const zahlen = befehl(8, 'Hallo', '5,299');
    return `<h2 tabindex="-1">Anleitung</h2>
<p>Kryptographie verschlüsselt einen Text mit klassischen Verfahren und mit einem kleinen RSA und entschlüsselt ihn wieder.
Diese Seite rechnet mit derselben Maschine wie das Programm Kryptographie, Zeichen für Zeichen gleich; sie läuft ganz im Browser,
kein Text verlässt das Gerät, und nach dem ersten Laden geht sie auch ohne Netz.</p>
<h3>Die beiden Textfelder</h3>
<p>Links (auf einem schmalen Bildschirm oben) steht der <b>Klartext</b>, der lesbare Text, rechts (unten) der <b>Chiffretext</b>,
der verschlüsselte. Beide Felder lassen sich beschreiben. <i>Chiffrieren</i> liest immer den Klartext und ersetzt den ganzen
Chiffretext; <i>Dechiffrieren</i> liest den Chiffretext und ersetzt den ganzen Klartext. Jeder Befehl fragt nach seinem
Schlüssel; „Cancel“ bricht den Befehl ab, ohne etwas zu ändern. „Clear“ unter einem Feld leert nur dieses Feld.
Das Ergebnis eines Befehls, „Clear“ und „Öffnen“ macht Strg+Z im betroffenen Feld rückgängig.</p>
<p><b>Zeilen:</b> Jede Zeile eines Textfelds ist genau eine Zeile des Textes. Die Felder dieser Seite brechen lange Zeilen nicht um;
eine lange Zeile lässt sich waagrecht verschieben. Was im Feld eine Zeile ist, ist auch für die Verfahren eine Zeile, auf jedem
Bildschirm gleich. (Im Programm Kryptographie zählt dagegen jede angezeigte Zeile eines umbrochenen Feldes als eigene Zeile.)</p>
<p>Die Verfahren für Buchstaben ändern nur die Buchstaben A bis Z; Kleinbuchstaben werden dabei zu Großbuchstaben, Umlaute, ß,
Ziffern, Leer- und Satzzeichen bleiben, wie sie sind. Zeichen, die der Zeichensatz Windows-1252 nicht kennt, werden zu „?“.</p>
<h3>Dateien</h3>
<p>„Datei“ → „Öffnen“ lädt eine Textdatei vom Gerät in den Klartext oder den Chiffretext, „Datei“ → „Speichern“ lädt ein Feld als
Textdatei herunter. Gespeichert wird wie im Programm: Zeichensatz Windows-1252, Zeilenenden CR LF. Gelesen werden auch Dateien mit
LF- oder CR-Zeilenenden und Dateien in UTF-8.</p>
<h3>Cäsar</h3>
<p>Jeder Buchstabe wird um eine feste Zahl von Stellen im Alphabet verschoben; nach Z geht es mit A weiter. Der Schlüssel ist die
Verschiebung, eine ganze Zahl.</p>${beispiel('3', 'Veni, vidi, vici.', 0, 1)}
<h3>Schlüsselwort</h3>
<p>Aus dem Schlüsselwort wird ein Geheimalphabet gebildet: erst seine Buchstaben in der Reihenfolge ihres ersten Auftretens,
dann die übrigen Buchstaben von A bis Z. Der n-te Buchstabe des Alphabets ersetzt den n-ten Buchstaben.</p>
${beispiel('Geheimnisvolle', 'Treffpunkt am Brunnen', 2, 3)}
<h3>Vigenère</h3>
<p>Jedes Zeichen wird um den Buchstaben des Schlüsselworts an seiner Stelle verschoben (A um 0, B um 1, …); das Schlüsselwort
wiederholt sich über den ganzen Text, über Zeilenenden hinweg, und jedes Zeichen zählt mit.</p>
${beispiel('Geheimnisvolle', 'Treffpunkt am Brunnen', 4, 5)}
<h3>Schleppnetz</h3>
<p>Wie Vigenère, doch nach dem Schlüsselwort setzt der Klartext selbst den Schlüssel fort; ein Zeichen, das kein Buchstabe ist,
zählt als A.</p>${beispiel('Geheimnisvolle', 'Treffpunkt am Brunnen', 6, 7)}
<h3>RSA</h3>
<p>Jedes Zeichen wird für sich mit dem öffentlichen Schlüssel e,m zu einer Zahl: Code<sup>e</sup> mod m, eine Zahl je Zeile,
und nach jeder Zeile die Zahl für das Zeilenende (Code 13). „Schlüssel generieren“ leitet aus zwei Primzahlen p,q und einem
Exponenten e die beiden Schlüssel ab. Beispiel: 13,23 und 5 ergeben den öffentlichen Schlüssel <b>5,299</b> und den privaten
<b>53,299</b>. Der Klartext</p>${pre('Hallo')}<p>wird mit 5,299 zu diesen Zahlen:</p>${pre(zahlen)}
<p>Mit 53,299 dechiffriert ergibt das wieder:</p>${pre(befehl(9, zahlen, '53,299'))}
<h3>Analyse und Erklärung</h3>
<p>„Analyse“ → „Häufigkeitsanalyse“ zeigt die Anteile der Buchstaben eines Feldes neben Deutsch und Englisch, mit dem
Koinzidenzindex. „Analyse“ → „Knacken“ sucht den Schlüssel des Chiffretexts, ohne ihn zu kennen (Cäsar, Schlüsselwort,
Vigenère, Schleppnetz; beim ersten Mal lädt die Seite dafür die Sprachmodelle, etwa 24 MB); „Abbrechen“ hält die Suche an.
Der gefundene Schlüssel lässt sich Buchstabe für Buchstabe ändern, „Übernehmen“ führt damit „Dechiffrieren“ aus.
„Erklärung“ → „Erklären“ leitet nach einem Befehl das Zeichen am Cursor her, in beiden Feldern: Schlüssel,
Verschiebung, Rechnung, für Vigenère und Schleppnetz mit dem Tableau, für RSA die Potenz, nach „Schlüssel generieren“ den
erweiterten Euklid.</p>
<h3>Tastatur</h3>
<p>F10 erreicht die Menüleiste; die Pfeiltasten wandern durch die Menüs, Eingabe wählt, Esc schließt. Tab wechselt zwischen
Menüleiste, Textfeldern und Knöpfen. In einer Abfrage bestätigt Eingabe „OK“, Esc wählt „Cancel“.</p>`;
}
