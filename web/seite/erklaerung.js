// Erklärung: the derivation of the character at the caret, in either pane, after a command;
// after "Schlüssel generieren" the derivation of the private key.
import { ZEICHEN } from './w1252.js';
import { warnung } from './befehle.js';

let umgebung = null;
let stand = null;
let gesetzt = false;
let letzterPane = null;
const $ = (id) => document.getElementById(id);

const html = (text) => String(text).replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c]));
const zahl = (z) => String(z).replace('-', '\u2212');
const glyphe = (c) => html(String.fromCharCode(ZEICHEN[c]));
const absatz = (t) => `<p>${t}</p>`;
const buchstabe = (i) => String.fromCharCode(65 + i);

function zeichen(c) {
    if (c === 13) return 'Zeilenende';
    if (c === 32) return '»␣« (Leerzeichen)';
    if (c < 32 || c === 127 || (c >= 128 && c < 160)) return `Zeichen mit Code ${c}`;
    return `»${glyphe(c)}«`;
}
const mitCode = (c) => `${zeichen(c)} (Code ${c})`;
const ort = (pane, s) => `${pane} Zeile ${s.zeile + 1}, Zeichen ${s.zeichen + 1}`;

function tabelle(kopf, zeilen, hell = -1) {
    let t = '<div class="tabellenrahmen"><table><tr>' + kopf.map((k) => `<th scope="col">${k}</th>`).join('') + '</tr>';
    zeilen.forEach((z, i) => {
        t += (i === hell ? '<tr class="zeilehell">' : '<tr>') + z.map((c) => `<td>${c}</td>`).join('') + '</tr>';
    });
    return t + '</table></div>';
}

export function richteEin(u) {
    umgebung = u;
    for (const pane of [u.klar, u.code]) {
        for (const art of ['keyup', 'click', 'select', 'focus', 'input', 'ersetzt', 'selectionchange'])
            pane.addEventListener(art, () => { if (art !== 'ersetzt') letzterPane = pane; plane(); });
    }
    $('ErklaerungSchliessen').addEventListener('click', () => { $('Erklaerung').hidden = true; });
    $('B_Weiter').addEventListener('click', () => schreite(1));
    $('B_Zurueck').addEventListener('click', () => schreite(-1));
}

export function nimmBefehl(b) {
    stand = b;
    gesetzt = false;
    plane();
}

export function nimmSchluessel(s) {
    stand = s;
    gesetzt = false;
    plane();
}

export function zeige() {
    $('Erklaerung').hidden = false;
    aktualisiere();
    $('Erklaerung').scrollIntoView({ block: 'nearest' });
}

let geplant = false;
function plane() {
    if (geplant || $('Erklaerung').hidden) return;
    geplant = true;
    requestAnimationFrame(() => { geplant = false; aktualisiere(); });
}

function nichts(text) {
    aktuell = null;
    $('Herleitung').innerHTML = absatz(html(text));
    $('Tafel').innerHTML = '';
}

function befehlstext(b, antwort) {
    let schluessel;
    if (b.verfahren === 'caesar') schluessel = `Verschiebung ${html(antwort)}`;
    else if (b.verfahren === 'rsa') schluessel = `Schlüssel (${b.chiffrieren ? 'e' : 'd'},m) = ${html(antwort)}`;
    else schluessel = `Schlüsselwort »${html(antwort)}«`;
    return `Letzter Befehl: ${html(b.caption)} — ${schluessel}`;
}

export function aktualisiere() {
    if (!stand) {
        $('ErklaerungBefehl').textContent = 'Letzter Befehl: keiner';
        return nichts('Noch kein Befehl ausgeführt. Führen Sie einen Befehl aus dem Menü „Symmetrisch“ ' +
            'oder „Asymmetrisch“ aus und setzen Sie den Cursor in eines der beiden Textfelder.');
    }
    if (stand.art === 'schluessel') return zeigeSchluessel();
    const { befehl: b, antwort } = stand;
    $('ErklaerungBefehl').innerHTML = befehlstext(b, antwort);
    const quelle = b.chiffrieren ? umgebung.klar : umgebung.code;
    const ziel = b.chiffrieren ? umgebung.code : umgebung.klar;
    if (quelle.value !== stand.quelltext || ziel.value !== stand.zieltext)
        return nichts('Der Text hat sich seit dem letzten Befehl geändert. Führen Sie den Befehl erneut aus, ' +
            'um ihn erklärt zu bekommen.');
    if (!gesetzt) {
        const r = umgebung.engine.erklaerungSetzen(b.nummer, stand.quelltext, antwort);
        if (!r.ok) return nichts(r.meldung);
        gesetzt = true;
    }
    const pane = letzterPane || quelle;
    const imZiel = pane === ziel;
    const vor = pane.value.slice(0, pane.selectionStart);
    const zeilennummer = vor.split('\n').length - 1;
    let spalte = vor.length - (vor.lastIndexOf('\n') + 1);
    const zeilen = pane.value.split('\n');
    const laenge = (zeilen[zeilennummer] || '').length;
    const rsa = b.verfahren === 'rsa';
    if (rsa && (imZiel === b.chiffrieren)) spalte = 0;
    else spalte = Math.min(spalte, rsa ? laenge : laenge - 1);
    const h = spalte < 0 ? null : umgebung.engine.erklaere(zeilennummer, spalte, imZiel);
    if (!h) return nichts('An dieser Stelle steht kein Zeichen, das der Befehl umgewandelt hat (etwa eine leere Zeile).');
    aktuell = h.quelle;
    zeigeHerleitung(b, h);
}

// The place explained last, in the source lines.
let aktuell = null;

// "Weiter" and "Zurück": the next or previous character of the source, with the caret put
// there in the source pane.
function schreite(schritt) {
    if (!stand || stand.art !== 'befehl' || !gesetzt) return;
    const da = umgebung.engine.nachbar(aktuell ? aktuell.zeile : -1, aktuell ? aktuell.zeichen : 0, schritt);
    if (!da) return;
    const quelle = stand.befehl.chiffrieren ? umgebung.klar : umgebung.code;
    const zeilen = quelle.value.split('\n');
    let stelle = 0;
    for (let i = 0; i < da.zeile; ++i) stelle += zeilen[i].length + 1;
    stelle += da.zeichen;
    quelle.setSelectionRange(stelle, stelle);
    letzterPane = quelle;
    aktualisiere();
}

function quellname(b) { return b.chiffrieren ? 'Klartext' : 'Chiffretext'; }
function zielname(b) { return b.chiffrieren ? 'Chiffretext' : 'Klartext'; }

function schluesseltext(b, h) {
    const k = h.schluessel;
    const nummer = k.nummer + 1;
    const laenge = h.wortlaenge;
    let t;
    if (b.verfahren === 'vigenere')
        t = `Schlüsselposition: dies ist Zeichen Nr. ${nummer} des Textes (jedes Zeichen zählt mit, auch ` +
            `Leerzeichen und Satzzeichen, über Zeilenenden hinweg); im Schlüsselwort der Länge ${laenge} ist das ` +
            `Stelle ${k.wortstelle + 1}: ${zeichen(k.zeichen)}.`;
    else if (k.quelle === 0)
        t = `Schlüssel: dies ist Zeichen Nr. ${nummer} des Textes, höchstens so weit wie das Schlüsselwort ` +
            `lang ist (${laenge}): dessen Zeichen Nr. ${nummer}, ${zeichen(k.zeichen)}.`;
    else
        t = `Schlüssel: dies ist Zeichen Nr. ${nummer} des Textes, weiter als das Schlüsselwort lang ist ` +
            `(${laenge}). Schlüssel ist das Klartextzeichen ${laenge} Stellen davor, Nr. ${nummer - laenge} ` +
            `(${ort('Klartext', k.klarstelle)}): ${zeichen(k.klarzeichen)}` +
            (k.quelle === 1 ? `, als Großbuchstabe ${zeichen(k.zeichen)}.` : ', kein Buchstabe: dafür steht »A«.');
    t += ` Verschiebung von ${zeichen(k.zeichen)}: ${k.zeichen} − 65 = ${zahl(k.rohversatz)}`;
    if (k.rohversatz !== k.versatz) t += ` ≡ ${k.versatz} (mod 26)`;
    return absatz(t + '.');
}

function buchstabenhtml(b, h) {
    let t = h.schluessel ? schluesseltext(b, h) : '';
    if (!h.buchstabe) return t + absatz(`${zeichen(h.zeichen)} ist kein Buchstabe und wird unverändert übernommen.`);
    let anfang = h.gross !== h.zeichen ? `Großgeschrieben: ${zeichen(h.gross)}. ` : '';
    anfang += `Buchstabennummer: ${buchstabe(h.index)} = ${h.index} (A = 0, …, Z = 25).`;
    t += absatz(anfang);
    const dech = !b.chiffrieren;
    if (b.verfahren === 'schluesselwort') {
        const alphabet = String.fromCharCode(...h.geheimalphabet);
        return t + (dech
            ? absatz(`Im Schlüsselalphabet ${alphabet} steht ${zeichen(h.gross)} an Stelle ${h.alphabetstelle + 1}; ` +
                `darüber, im Klaralphabet, steht <b>${zeichen(h.ergebnis)}</b>.`)
            : absatz(`Im Klaralphabet steht ${zeichen(h.gross)} an Stelle ${h.index + 1}; darunter, im ` +
                `Schlüsselalphabet ${alphabet}, steht <b>${zeichen(h.ergebnis)}</b>.`));
    }
    if (b.verfahren === 'caesar') {
        let v = `Verschiebung: ${zahl(h.verschiebung)}`;
        if (h.verschiebung !== h.versatz) v += ` ≡ ${h.versatz} (mod 26)`;
        t += absatz(v + '.');
    }
    t += absatz((dech ? `Rechnung: ${h.index} + 26 − ${h.versatz} = ${h.summe}; ${h.summe} mod 26 = ${h.rest}.`
        : `Rechnung: ${h.index} + ${h.versatz} = ${h.summe}; ${h.summe} mod 26 = ${h.rest}.`) +
        ` Ergebnis: 65 + ${h.rest} = ${65 + h.rest} → <b>${zeichen(h.ergebnis)}</b>.`);
    if (h.schluessel)
        t += absatz(dech ? `Im Tableau: in Zeile ${buchstabe(h.versatz)} steht ${zeichen(h.gross)} in Spalte ${buchstabe(h.rest)}.`
            : `Im Tableau: Zeile ${buchstabe(h.versatz)}, Spalte ${buchstabe(h.index)} → ${zeichen(h.ergebnis)}.`);
    return t;
}

function potenztext(p) {
    let t = absatz(`Potenz: ${zahl(p.basis)}<sup>${zahl(p.exponent)}</sup> mod ${zahl(p.modul)}`);
    if (p.exponent <= 0) return t + absatz('Der Exponent ist nicht größer als 0: das Ergebnis ist 1, ohne jede Rechnung.');
    const m = Math.abs(p.modul);
    let a = `Quadrieren und Multiplizieren über die Bits des Exponenten ${p.exponent} (binär ${p.exponent.toString(2)}), ` +
        'vom höchsten an: r beginnt mit 1; in jeder Zeile r := r² mod m, bei Bit 1 danach r := r·b mod m.';
    if (p.modul < 0 || p.basis < 0 || p.basis >= m)
        a += ` Gerechnet wird mit m = |${zahl(p.modul)}| = ${m} und b = |${zahl(p.basis)}| mod m = ${p.basisRest}.`;
    else a += ` Hier ist b = ${p.basisRest}.`;
    t += absatz(a);
    if (p.negiert) t += absatz(`Die Basis ist negativ und der Exponent ungerade: der Rest wird negativ, ${zahl(p.ergebnis)}.`);
    return t + absatz(`Ergebnis: <b>${zahl(p.ergebnis)}</b>`);
}

function potenztabelle(p) {
    return '<h3>Quadrieren und Multiplizieren</h3>' + tabelle(['Bit', 'r²', 'r² mod m', '· b', 'mod m = r'],
        p.schritte.map((s) => [s.bit, s.quadrat, s.quadratRest, s.multipliziert ? s.produkt : '–', s.rest]));
}

function tableau(zeile, spalte) {
    let t = '<h3>Vigenère-Tableau</h3><div class="tabellenrahmen"><table class="tableau" aria-label="Vigenère-Tableau"><tr><th></th>';
    for (let c = 0; c < 26; ++c) t += `<th scope="col"${c === spalte ? ' class="hell"' : ''}>${buchstabe(c)}</th>`;
    t += '</tr>';
    for (let r = 0; r < 26; ++r) {
        t += `<tr><th scope="row"${r === zeile ? ' class="hell"' : ''}>${buchstabe(r)}</th>`;
        for (let c = 0; c < 26; ++c) {
            const hell = (r === zeile && c === spalte) ? ' class="hell"' : (r === zeile || c === spalte) ? ' class="zeilehell"' : '';
            t += `<td${hell}>${buchstabe((r + c) % 26)}</td>`;
        }
        t += '</tr>';
    }
    return t + '</table></div>';
}

function alphabettabelle(geheim, hell) {
    let t = '<h3>Alphabete</h3><div class="tabellenrahmen"><table><tr><th scope="row">Klar</th>';
    for (let i = 0; i < 26; ++i) t += `<td${i === hell ? ' class="hell"' : ''}>${buchstabe(i)}</td>`;
    t += '</tr><tr><th scope="row">Geheim</th>';
    for (let i = 0; i < 26; ++i) t += `<td${i === hell ? ' class="hell"' : ''}>${String.fromCharCode(geheim[i])}</td>`;
    return t + '</tr></table></div>';
}

function zeigeHerleitung(b, h) {
    let t;
    let tafel = '';
    if (b.verfahren !== 'rsa') {
        t = absatz(`<b>${ort(quellname(b), h.quelle)}</b>: ${mitCode(h.zeichen)} → ${ort(zielname(b), h.ziel)}: ${zeichen(h.ergebnis)}`);
        t += buchstabenhtml(b, h);
        if (h.schluessel && h.buchstabe) tafel = tableau(h.versatz, b.chiffrieren ? h.index : h.rest);
        else if (h.geheimalphabet)
            tafel = alphabettabelle(h.geheimalphabet, !h.buchstabe ? -1 : b.chiffrieren ? h.index : h.rest);
    } else {
        const r = h.rsa;
        if (b.chiffrieren) {
            t = absatz(`<b>${ort(quellname(b), h.quelle)}</b>: ` + (r.zeilenende
                ? 'das Zeilenende; dafür steht die Markierung, die Code 13 verschlüsselt.' : mitCode(h.zeichen) + '.'));
            t += potenztext(r.potenz);
            t += absatz(`Geschrieben wird die Zahl ${zahl(r.zahl)} in Chiffretext Zeile ${h.ziel.zeile + 1}.`);
        } else {
            t = absatz(`<b>Chiffretext Zeile ${h.quelle.zeile + 1}</b>: die Zahl ${zahl(r.zahl)}.`);
            t += potenztext(r.potenz);
            let ende = `Davon zählen die unteren 8 Bit: ${zahl(r.potenz.ergebnis)} mod 256 = ${r.byte}`;
            if (r.zeilenende) ende += h.ziel ? ` = 13: das Zeilenende; hier endet Klartext Zeile ${h.ziel.zeile + 1}.` : ' = 13: ein Zeilenende.';
            else ende += ` → <b>${zeichen(r.byte)}</b>` + (h.ziel ? ` in ${ort('Klartext', h.ziel)}.` : '.');
            t += absatz(ende);
        }
        if (r.potenz.exponent > 0) tafel = potenztabelle(r.potenz);
    }
    $('Herleitung').innerHTML = t;
    $('Tafel').innerHTML = tafel;
}

function zeigeSchluessel() {
    const { p, q, e } = stand;
    $('ErklaerungBefehl').textContent = `Letzter Befehl: Schlüssel generieren — p = ${zahl(p)}, q = ${zahl(q)}, e = ${zahl(e)}`;
    const s = umgebung.engine.erklaereSchluessel(p, q, e);
    if (!s) return nichts('');
    let t = absatz(`n = p·q = ${zahl(s.p)}·${zahl(s.q)} = <b>${zahl(s.n)}</b>`);
    t += absatz(`φ = (p − 1)·(q − 1) = ${zahl(s.p - 1)}·${zahl(s.q - 1)} = <b>${zahl(s.phi)}</b>`);
    t += absatz(`Erweiterter euklidischer Algorithmus für a = φ = ${zahl(s.phi)} und b = e = ${zahl(s.e)}. In jeder ` +
        'Zeile gilt a = φ·x + e·y; die nächste Zeile nimmt b und den Rest a − (a ÷ b)·b, bis b = 0 ist.');
    const letzte = s.euklid[s.euklid.length - 1];
    if (letzte) t += absatz(`Letzte Zeile: ggT(φ, e) = ${zahl(s.ggT)} = φ·${zahl(letzte.x)} + e·(${zahl(s.y)}). Der Faktor von e ist y = ${zahl(s.y)}.`);
    if (s.anhebungen > 0) t += absatz(`y ist negativ; ${s.anhebungen}-mal |φ| addiert: d = ${zahl(s.y)} + ${s.anhebungen}·${Math.abs(s.phi)} = <b>${zahl(s.d)}</b>`);
    else t += absatz(`y ist nicht negativ: d = y = <b>${zahl(s.d)}</b>`);
    if (s.restEd !== null)
        t += absatz(`Probe: e·d = ${zahl(s.e)}·${zahl(s.d)} = ${zahl(s.produktEd)}; ${zahl(s.produktEd)} mod ${Math.abs(s.phi)} = <b>${zahl(s.restEd)}</b>` +
            (s.restEd === 1 ? ': d ist das Inverse von e modulo φ.' : ': nicht 1, d ist kein Inverses von e.'));
    else t += absatz('φ = 0: es gibt kein Inverses modulo φ.');
    t += absatz(`Öffentlicher Schlüssel: ${zahl(s.e)},${zahl(s.n)} — privater Schlüssel: ${zahl(s.d)},${zahl(s.n)}`);
    if (s.mangel !== 0) t += absatz(`<b>${html(warnung(s.mangel))}</b>`);
    $('Herleitung').innerHTML = t;
    $('Tafel').innerHTML = '<h3>Erweiterter Euklid</h3>' + tabelle(['a', 'b', 'a ÷ b', 'x', 'y'],
        s.euklid.map((z) => [zahl(z.a), zahl(z.b), z.quotient === null ? '–' : zahl(z.quotient), zahl(z.x), zahl(z.y)]),
        s.euklid.length - 1);
}
