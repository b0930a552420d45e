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
    $('KnackenStart').addEventListener('click', () => {});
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

function richteKnackenEin() {
    const bereit = referenz && referenz.knacken;
    for (const id of ['KnackenStart', 'Knackverfahren', 'KnackSchluessel']) $(id).disabled = !bereit;
    $('Uebernehmen').disabled = true;
    $('KnackenHinweis').textContent = bereit ? '' :
        'Knacken ist in dieser Fassung der Seite noch nicht eingeschaltet: die Sprachmodelle, mit denen es ' +
        'Schlüssel bewertet, liegen noch nicht als Datendatei vor. Die Häufigkeitsanalyse oben braucht sie nicht. ' +
        'Im Programm Kryptographie und mit „krypto knacke“ lässt sich schon knacken.';
}
