// The breakers' worker: loads the language models on its first break, then breaks the texts
// it is sent. Progress goes to the page while a break runs; the page ends the worker for
// "Abbrechen".
import KnackModul from './knacker-wasm.js';

let m = null;

async function modellbytes() {
    const antwort = await fetch('modell/sprachmodell.bin.gz');
    if (!antwort.ok) throw new Error('Cannot open file modell/sprachmodell.bin.gz');
    const bytes = new Uint8Array(await antwort.arrayBuffer());
    // A server may have unpacked it already on the way.
    if (bytes[0] !== 0x1f || bytes[1] !== 0x8b) return bytes;
    const entpackt = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(entpackt).arrayBuffer());
}

async function bereit() {
    if (m) return;
    postMessage({ art: 'phase', text: 'Die Sprachmodelle werden geladen …' });
    const modul = await KnackModul();
    const bytes = await modellbytes();
    const ziel = modul._kn_modellpuffer(bytes.length);
    modul.HEAPU8.set(bytes, ziel);
    if (modul._kn_lade_modell() !== 0) throw new Error(ausgabe(modul));
    m = modul;
}

function ausgabe(modul) {
    const p = modul._kn_ausgabe();
    return new TextDecoder().decode(modul.HEAPU8.slice(p, p + modul._kn_ausgabelaenge()));
}

function cText(modul, text) {
    const bytes = new TextEncoder().encode(text + '\0');
    const p = modul._malloc(bytes.length);
    modul.HEAPU8.set(bytes, p);
    return p;
}

onmessage = async ({ data }) => {
    if (data.art !== 'knacke') return;
    try {
        await bereit();
        postMessage({ art: 'phase', text: 'Knacken …' });
        const p = m._malloc(Math.max(1, data.bytes.length));
        m.HEAPU8.set(data.bytes, p);
        const pm = cText(m, data.methode);
        const ps = cText(m, data.sprache);
        const beginn = performance.now();
        const rc = m._kn_knacke(p, data.bytes.length, pm, ps);
        const dauer = performance.now() - beginn;
        [p, pm, ps].forEach((z) => m._free(z));
        const text = ausgabe(m);
        if (rc !== 0) postMessage({ art: 'fehler', meldung: text });
        else postMessage({ art: 'ergebnis', ergebnis: JSON.parse(text), dauer });
    } catch (fehler) {
        postMessage({ art: 'fehler', meldung: String(fehler && fehler.message || fehler) });
    }
};
