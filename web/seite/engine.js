// The engine compiled to WebAssembly, called with bytes (see w1252.js).
import KryptoModul from './krypto.js';
import { ausBytes, nachBytes } from './w1252.js';

let m = null;

export async function lade() {
    m = await KryptoModul();
}

function mitBytes(listen, arbeit) {
    const zeiger = listen.map((bytes) => {
        const p = m._malloc(Math.max(1, bytes.length));
        m.HEAPU8.set(bytes, p);
        return p;
    });
    try {
        return arbeit(zeiger);
    } finally {
        zeiger.forEach((p) => m._free(p));
    }
}

function ausgabe() {
    const p = m._kr_ausgabe();
    return ausBytes(m.HEAPU8.subarray(p, p + m._kr_ausgabelaenge()));
}

// The text's Windows-1252 bytes, for the worker.
export const bytes = nachBytes;

// { ok, text } with the target pane's new text, or { ok: false, meldung }.
export function befehl(nummer, quelltext, antwort) {
    const t = nachBytes(quelltext);
    const a = nachBytes(antwort);
    const rc = mitBytes([t, a], ([pt, pa]) => m._kr_befehl(nummer, pt, t.length, pa, a.length));
    return rc === 0 ? { ok: true, text: ausgabe() } : { ok: false, meldung: ausgabe() };
}

// The first answer of the key generation: { ok, p, q, schranke } or { ok: false, meldung }.
export function primzahlen(antwort) {
    const a = nachBytes(antwort);
    const rc = mitBytes([a], ([pa]) => m._kr_primzahlen(pa, a.length));
    if (rc !== 0) return { ok: false, meldung: ausgabe() };
    const [p, q, schranke] = ausgabe().split(' ').map(Number);
    return { ok: true, p, q, schranke };
}

// The second answer: { ok, e, n, d, mangel } or { ok: false, meldung }.
export function schluessel(p, q, antwort) {
    const a = nachBytes(antwort);
    const rc = mitBytes([a], ([pa]) => m._kr_schluessel(p, q, pa, a.length));
    if (rc !== 0) return { ok: false, meldung: ausgabe() };
    const [e, n, d, mangel] = ausgabe().split(' ').map(Number);
    return { ok: true, e, n, d, mangel };
}

export function erklaerungSetzen(nummer, quelltext, antwort) {
    const t = nachBytes(quelltext);
    const a = nachBytes(antwort);
    const rc = mitBytes([t, a], ([pt, pa]) =>
        m._kr_erklaerung_setzen(nummer, pt, t.length, pa, a.length));
    return rc === 0 ? { ok: true } : { ok: false, meldung: ausgabe() };
}

// The derivation at a place (lines and characters from 0), or null.
export function erklaere(zeile, zeichen, imZiel) {
    const rc = m._kr_erklaere(zeile, zeichen, imZiel ? 1 : 0);
    if (rc !== 0) return null;
    return JSON.parse(ausgabe());
}

export function erklaereSchluessel(p, q, e) {
    const rc = m._kr_erklaere_schluessel(p, q, e);
    return rc === 0 ? JSON.parse(ausgabe()) : null;
}

// The source place after (schritt 1) or before (-1) one, or the first (zeile -1); null at
// the end.
export function nachbar(zeile, zeichen, schritt) {
    if (m._kr_nachbar(zeile, zeichen, schritt) !== 0) return null;
    const t = ausgabe();
    if (!t) return null;
    const [z, c] = t.split(' ').map(Number);
    return { zeile: z, zeichen: c };
}
