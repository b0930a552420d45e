// Analyse: the letter shares of a pane beside German and English, and Knacken. The language
// data load on the first use, never with the first view.

let umgebung = null;
let referenz = null;
let ladend = null;
const $ = (id) => document.getElementById(id);

export function richteEin(u) {
    umgebung = u;
    $('AnalyseSchliessen').addEventListener('click', () => { $('Analyse').hidden = true; });
    for (const r of document.querySelectorAll('input[name=Analysequelle]')) r.addEventListener('change', zeichne);
}

async function ladeReferenz() {
    if (referenz) return referenz;
    if (!ladend) ladend = fetch('modell/referenz.json').then((a) => {
        if (!a.ok) throw new Error('Cannot open file modell/referenz.json');
        return a.json();
    });
    referenz = await ladend;
    return referenz;
}

export async function zeige(teil) {
    $('Analyse').hidden = false;
    try {
        await ladeReferenz();
    } catch (fehler) {
        ladend = null;
        return umgebung.zeigeFehler(fehler.message);
    }
    zeichne();
    richteKnackenEin();
    (teil === 'Knacken' ? $('Knacken') : $('Haeufigkeit')).scrollIntoView({ block: 'nearest' });
}

export function textGeaendert() {
    if (!$('Analyse').hidden && referenz) zeichne();
}

// Letters are 'A'..'Z' after uppercasing 'a'..'z', as in the engine.
export function zaehle(text) {
    const anzahl = new Array(26).fill(0);
    let buchstaben = 0;
    for (let i = 0; i < text.length; ++i) {
        let c = text.charCodeAt(i);
        if (c >= 97 && c <= 122) c -= 32;
        if (c >= 65 && c <= 90) { ++anzahl[c - 65]; ++buchstaben; }
    }
    let summe = 0;
    for (const n of anzahl) summe += n * (n - 1);
    const koinzidenz = buchstaben < 2 ? 0 : summe / (buchstaben * (buchstaben - 1));
    return { anzahl, buchstaben, koinzidenz, anteil: anzahl.map((n) => (buchstaben ? n / buchstaben : 0)) };
}

const prozent = (x) => (100 * x).toLocaleString('de-DE', { minimumFractionDigits: 1, maximumFractionDigits: 1 });
const dezimal = (x) => x.toLocaleString('de-DE', { minimumFractionDigits: 4, maximumFractionDigits: 4 });

function zeichne() {
    const quelle = document.querySelector('input[name=Analysequelle]:checked').value;
    const pane = quelle === 'M_Klar' ? umgebung.klar : umgebung.code;
    const s = zaehle(pane.value);
    const de = referenz.de.anteile;
    const en = referenz.en.anteile;
    const hoechst = Math.max(0.01, ...s.anteil, ...de, ...en);
    const B = 720, H = 260, L = 34, U = 22, O = 8;
    const breite = (B - L - 4) / 26;
    const y = (a) => O + (H - O - U) * (1 - a / hoechst);
    let svg = `<svg viewBox="0 0 ${B} ${H}" width="${B}" height="${H}" xmlns="http://www.w3.org/2000/svg" font-size="11" font-family="DejaVu Sans, sans-serif" aria-hidden="true">`;
    for (let t = 0; t <= hoechst + 1e-9; t += 0.05) {
        svg += `<line x1="${L}" x2="${B}" y1="${y(t)}" y2="${y(t)}" stroke="#ddd"/><text x="${L - 4}" y="${y(t) + 4}" text-anchor="end">${Math.round(t * 100)} %</text>`;
    }
    for (let i = 0; i < 26; ++i) {
        const x = L + i * breite;
        const w = breite / 3 - 1;
        const balken = (a, dx, farbe) => `<rect x="${x + dx}" y="${y(a)}" width="${w}" height="${H - U - y(a)}" fill="${farbe}"/>`;
        svg += balken(s.anteil[i], 1, '#1f5fbf') + balken(de[i], 1 + w + 1, '#e0a020') + balken(en[i], 1 + 2 * (w + 1), '#59a14f');
        svg += `<text x="${x + breite / 2}" y="${H - 6}" text-anchor="middle">${String.fromCharCode(65 + i)}</text>`;
    }
    svg += `<rect x="${B - 230}" y="4" width="10" height="10" fill="#1f5fbf"/><text x="${B - 216}" y="13">${quelle === 'M_Klar' ? 'Klartext' : 'Chiffretext'}</text>`;
    svg += `<rect x="${B - 140}" y="4" width="10" height="10" fill="#e0a020"/><text x="${B - 126}" y="13">Deutsch</text>`;
    svg += `<rect x="${B - 70}" y="4" width="10" height="10" fill="#59a14f"/><text x="${B - 56}" y="13">Englisch</text>`;
    $('Diagramm').innerHTML = svg + '</svg>';
    const haeufigste = s.anzahl.map((n, i) => [n, i]).sort((a, b) => b[0] - a[0] || a[1] - b[1]).slice(0, 3)
        .filter(([n]) => n > 0).map(([n, i]) => `${String.fromCharCode(65 + i)} ${prozent(s.anteil[i])} %`);
    $('DiagrammText').textContent = `Buchstabenanteile im ${quelle === 'M_Klar' ? 'Klartext' : 'Chiffretext'}: ${s.buchstaben} Buchstaben` +
        (haeufigste.length ? `, am häufigsten ${haeufigste.join(', ')}` : '') +
        `. Koinzidenzindex ${dezimal(s.koinzidenz)} (Deutsch ${dezimal(referenz.de.koinzidenz)}, ` +
        `Englisch ${dezimal(referenz.en.koinzidenz)}, Zufall ${dezimal(1 / 26)}).`;
    let t = '<caption>Buchstabenanteile in Prozent</caption><tr><th scope="col">Buchstabe</th><th scope="col">Anzahl</th>' +
        '<th scope="col">Anteil</th><th scope="col">Deutsch</th><th scope="col">Englisch</th></tr>';
    for (let i = 0; i < 26; ++i)
        t += `<tr><th scope="row">${String.fromCharCode(65 + i)}</th><td>${s.anzahl[i]}</td><td>${prozent(s.anteil[i])}</td>` +
            `<td>${prozent(de[i])}</td><td>${prozent(en[i])}</td></tr>`;
    $('Anteile').innerHTML = t;
}

// ---------------------------------------------------------------------------------------
// Knacken: in a worker, so the page stays usable; "Abbrechen" ends the worker.

let arbeiter = null;
let letztesErgebnis = null;
const NAMEN = { caesar: 'Cäsar', schluesselwort: 'Schlüsselwort', vigenere: 'Vigenère', schleppnetz: 'Schleppnetz', rsa: 'RSA', substitution: 'Ersetzung', unbekannt: 'unbekannt' };
const SPRACHEN = { de: 'Deutsch', en: 'Englisch' };
const zeichen = (codes) => String.fromCharCode(...codes);

function richteKnackenEin() {
    const bereit = referenz && referenz.knacken;
    for (const id of ['KnackenStart', 'Knackverfahren']) $(id).disabled = !bereit || arbeiter !== null;
    $('KnackenHinweis').textContent = bereit ? 'Knacken sucht den Schlüssel des Chiffretexts ohne ihn zu kennen. ' +
        'Beim ersten Mal werden die Sprachmodelle geladen (etwa 24 MB).' :
        'Knacken ist in dieser Fassung der Seite nicht eingeschaltet.';
    if (!richteKnackenEin.verbunden) {
        richteKnackenEin.verbunden = true;
        $('KnackenStart').addEventListener('click', knacke);
        $('KnackenAbbrechen').addEventListener('click', brichAb);
        $('KnackSchluessel').addEventListener('input', vorschau);
        $('Uebernehmen').addEventListener('click', uebernimm);
    }
}

function laeuft(ja) {
    $('KnackenStart').disabled = ja;
    $('Knackverfahren').disabled = ja;
    $('KnackenAbbrechen').disabled = !ja;
    $('KnackenFortschritt').hidden = !ja;
    $('Analyse').setAttribute('aria-busy', ja ? 'true' : 'false');
}

function knacke() {
    const bytes = umgebung.engine.bytes(umgebung.code.value);
    if (!arbeiter) {
        arbeiter = new Worker('knacker.js', { type: 'module' });
        arbeiter.onmessage = nimmNachricht;
        arbeiter.onerror = (e) => { beende(); umgebung.zeigeFehler(e.message || 'Knacken failed'); };
    }
    $('KnackenFortschritt').value = 0;
    $('KnackenErgebnis').textContent = 'Knacken …';
    $('Kandidaten').innerHTML = '';
    $('Laengen').innerHTML = '';
    laeuft(true);
    document.documentElement.dataset.knacken = 'laeuft';
    arbeiter.postMessage({ art: 'knacke', bytes, methode: $('Knackverfahren').value, sprache: 'auto' });
}

function beende() {
    if (arbeiter) arbeiter.terminate();
    arbeiter = null;
    laeuft(false);
}

function brichAb() {
    beende();
    $('KnackenErgebnis').textContent = 'Abgebrochen.';
    document.documentElement.dataset.knacken = 'abgebrochen';
}

function nimmNachricht({ data }) {
    if (data.art === 'fortschritt') $('KnackenFortschritt').value = data.anteil;
    else if (data.art === 'phase') $('KnackenErgebnis').textContent = data.text;
    else if (data.art === 'fehler') {
        laeuft(false);
        document.documentElement.dataset.knacken = 'fehler';
        $('KnackenErgebnis').textContent = '';
        umgebung.zeigeFehler(data.meldung);
    } else if (data.art === 'ergebnis') {
        laeuft(false);
        zeigeErgebnis(data.ergebnis, data.dauer);
        document.documentElement.dataset.knacken = 'fertig';
    }
}

function zeigeErgebnis(e, dauer) {
    letztesErgebnis = e;
    if (e.methode.startsWith('rsa')) {
        $('KnackenErgebnis').textContent = 'Der Text ist eine RSA-Zahlenliste; sie knackt das Programm Kryptographie ' +
            '(„Analyse“ › „Knacken“) und „krypto knacke rsa“, diese Seite noch nicht.';
        return;
    }
    if (!e.kandidaten.length) {
        $('KnackenErgebnis').textContent = 'Der Text enthält keinen Buchstaben.';
        return;
    }
    const bester = e.kandidaten[0];
    $('KnackenErgebnis').textContent = `Verfahren: ${NAMEN[e.methode]}, Sprache: ${SPRACHEN[e.sprache]}, ` +
        `Schlüssel: ${zeichen(bester.schluessel)}` + (e.methode !== 'caesar' ? ` (Länge ${e.schluessellaenge})` : '') +
        `, ${e.sicherheit}; ${e.buchstaben} Buchstaben, ${(dauer / 1000).toLocaleString('de-DE', { maximumFractionDigits: 2 })} s.`;
    let t = '<caption>Kandidaten, der beste zuerst</caption><tr><th scope="col">Schlüssel</th><th scope="col">Sprache</th>' +
        '<th scope="col">Bewertung</th><th scope="col">Erste Zeile</th><th scope="col"></th></tr>';
    e.kandidaten.forEach((k, i) => {
        const html = (x) => x.replace(/[&<>]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;' }[c]));
        t += `<tr><td>${html(zeichen(k.schluessel))}</td><td>${SPRACHEN[k.sprache]}</td>` +
            `<td>${k.bewertung === null ? '–' : k.bewertung.toLocaleString('de-DE', { maximumFractionDigits: 3 })}</td>` +
            `<td class="links">${html(zeichen(k.ersteZeile).slice(0, 60))}</td>` +
            `<td><button type="button" data-kandidat="${i}">Wählen</button></td></tr>`;
    });
    $('Kandidaten').innerHTML = t;
    zeichneLaengen(e);
    for (const knopf of $('Kandidaten').querySelectorAll('button'))
        knopf.addEventListener('click', () => waehle(Number(knopf.dataset.kandidat)));
    waehle(0);
}

function waehle(i) {
    $('KnackSchluessel').value = zeichen(letztesErgebnis.kandidaten[i].schluessel);
    $('KnackSchluessel').disabled = false;
    vorschau();
}

// The decryption command of the method found, as the menu runs it.
function befehlDesVerfahrens() {
    return umgebung.befehle.find((b) => b.verfahren === letztesErgebnis.methode && !b.chiffrieren);
}

function vorschau() {
    if (!letztesErgebnis) return;
    if (!befehlDesVerfahrens()) {
        // A method without a menu command: the breaker's own first line, nothing to take over.
        const k = letztesErgebnis.kandidaten.find((x) => zeichen(x.schluessel) === $('KnackSchluessel').value);
        $('KnackVorschau').textContent = k ? zeichen(k.ersteZeile) : '';
        $('Uebernehmen').disabled = true;
        return;
    }
    const r = umgebung.engine.befehl(befehlDesVerfahrens().nummer, umgebung.code.value, $('KnackSchluessel').value);
    $('KnackVorschau').textContent = r.ok ? r.text.split('\n').slice(0, 12).join('\n') : r.meldung;
    $('Uebernehmen').disabled = !r.ok;
}

function uebernimm() {
    const befehl = befehlDesVerfahrens();
    if (befehl) umgebung.fuehreAus(befehl, $('KnackSchluessel').value);
}

// Vigenère and Schleppnetz: the evidence per key length, the length found lit. The bars are
// the best score a key of that length reached, from the worst (empty) to the best (full);
// for Vigenère the dots are the mean index of coincidence of the letters that share a key
// position.
function zeichneLaengen(e) {
    const l = e.laengen.filter((x) => x.bewertung !== null);
    if (!l.length) { $('Laengen').innerHTML = ''; return; }
    const B = 720, H = 170, L = 34, U = 20, O = 8;
    const breite = (B - L) / l.length;
    const min = Math.min(...l.map((x) => x.bewertung));
    const max = Math.max(...l.map((x) => x.bewertung));
    const y = (a) => O + (H - O - U) * (1 - a);
    const ic = e.methode === 'vigenere' ? Math.max(0.08, ...l.map((x) => x.koinzidenz)) : 0;
    let svg = `<svg viewBox="0 0 ${B} ${H}" width="${B}" height="${H}" xmlns="http://www.w3.org/2000/svg" font-size="11" font-family="DejaVu Sans, sans-serif" aria-hidden="true">`;
    svg += `<line x1="${L}" x2="${B}" y1="${y(0)}" y2="${y(0)}" stroke="#999"/>`;
    l.forEach((x, i) => {
        const a = max > min ? (x.bewertung - min) / (max - min) : 1;
        const gefunden = x.laenge === e.schluessellaenge;
        svg += `<rect x="${L + i * breite + 2}" y="${y(a)}" width="${breite - 4}" height="${y(0) - y(a)}" fill="${gefunden ? '#e0a020' : '#1f5fbf'}"/>`;
        if (ic) svg += `<circle cx="${L + (i + 0.5) * breite}" cy="${y(x.koinzidenz / ic)}" r="3" fill="#59a14f"/>`;
        svg += `<text x="${L + (i + 0.5) * breite}" y="${H - 5}" text-anchor="middle">${x.laenge}</text>`;
    });
    svg += '</svg>';
    $('Laengen').innerHTML = '<h4>Belege je Schlüssellänge</h4>' + svg +
        `<p>Balken: die beste Bewertung eines Schlüssels dieser Länge (Länge ${e.schluessellaenge} hervorgehoben)` +
        (ic ? '; Punkte: der mittlere Koinzidenzindex der Buchstaben, die sich eine Schlüsselstelle teilen.' : '.') + '</p>';
}
