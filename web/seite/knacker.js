// The breakers' worker: loads the language models on its first break, then breaks the texts
// it is sent. Progress goes to the page while a break runs; the page ends the worker for
// "Abbrechen".
import KnackModul from './knacker-wasm.js';

let m = null;

// The model file straight into the module's memory: unpacked piece by piece into the room
// the module makes for it, so that it is never held whole twice.
async function ladeModell(modul) {
    const antwort = await fetch('modell/sprachmodell.bin.gz');
    if (!antwort.ok) throw new Error('Cannot open file modell/sprachmodell.bin.gz');
    const gepackt = new Uint8Array(await antwort.arrayBuffer());
    let leser = null;
    let groesse = gepackt.length;
    // A server may have unpacked it already on the way; else gzip's last four bytes hold
    // the unpacked size.
    if (gepackt[0] === 0x1f && gepackt[1] === 0x8b) {
        const n = gepackt.length;
        groesse = (gepackt[n - 4] | (gepackt[n - 3] << 8) | (gepackt[n - 2] << 16) | (gepackt[n - 1] << 24)) >>> 0;
        leser = new Blob([gepackt]).stream().pipeThrough(new DecompressionStream('gzip')).getReader();
    }
    const ziel = modul._kn_modellpuffer(groesse);
    if (!leser) {
        modul.HEAPU8.set(gepackt, ziel);
    } else {
        let stelle = 0;
        for (;;) {
            const { done, value } = await leser.read();
            if (done) break;
            if (stelle + value.length > groesse) throw new Error('Cannot load the language model: the file is damaged');
            modul.HEAPU8.set(value, ziel + stelle);
            stelle += value.length;
        }
        if (stelle !== groesse) throw new Error('Cannot load the language model: the file is damaged');
    }
    if (modul._kn_lade_modell() !== 0) throw new Error(ausgabe(modul));
}

async function bereit() {
    if (m) return;
    postMessage({ art: 'phase', text: 'Die Sprachmodelle werden geladen …' });
    const modul = await KnackModul();
    await ladeModell(modul);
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
