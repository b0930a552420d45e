// Text and bytes: the panes hold characters of the Windows-1252 code page only, the engine and
// the files hold one byte per character. Every byte has its character (the five codes that
// the code page leaves undefined keep their C1 control character), so bytes survive a trip
// through a pane; a character outside the code page becomes '?'.

const BEREICH_80 = [
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
    0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008d, 0x017d, 0x008f,
    0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
    0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
];

export const ZEICHEN = new Uint16Array(256);
for (let i = 0; i < 256; ++i) ZEICHEN[i] = i >= 0x80 && i < 0xa0 ? BEREICH_80[i - 0x80] : i;

const CODE = new Map();
for (let i = 0x80; i < 0xa0; ++i) CODE.set(ZEICHEN[i], i);

// The byte of a UTF-16 code unit, or -1 when the code page has none.
export function code(einheit) {
    if (einheit < 0x80 || (einheit >= 0xa0 && einheit <= 0xff)) return einheit;
    const c = CODE.get(einheit);
    return c === undefined ? -1 : c;
}

const FRAGEZEICHEN = 0x3f;

function istHoch(e) { return e >= 0xd800 && e <= 0xdbff; }
function istTief(e) { return e >= 0xdc00 && e <= 0xdfff; }

// Text to bytes, one per character; '?' for a character outside the code page (a surrogate
// pair is one character).
export function nachBytes(text) {
    const bytes = new Uint8Array(text.length);
    let n = 0;
    for (let i = 0; i < text.length; ++i) {
        const e = text.charCodeAt(i);
        const c = code(e);
        bytes[n++] = c < 0 ? FRAGEZEICHEN : c;
        if (istHoch(e) && i + 1 < text.length && istTief(text.charCodeAt(i + 1))) ++i;
    }
    return n === bytes.length ? bytes : bytes.subarray(0, n);
}

// Bytes to text, one character per byte.
export function ausBytes(bytes) {
    let text = '';
    const STUECK = 8192;
    const puffer = new Uint16Array(Math.min(STUECK, bytes.length));
    for (let anfang = 0; anfang < bytes.length; anfang += STUECK) {
        const ende = Math.min(bytes.length, anfang + STUECK);
        for (let i = anfang; i < ende; ++i) puffer[i - anfang] = ZEICHEN[bytes[i]];
        text += String.fromCharCode.apply(null, puffer.subarray(0, ende - anfang));
    }
    return text;
}

// Whether every character is one the code page holds.
export function istDarstellbar(text) {
    for (let i = 0; i < text.length; ++i) if (code(text.charCodeAt(i)) < 0) return false;
    return true;
}

// The text with each character outside the code page as '?'.
export function darstellbar(text) {
    return istDarstellbar(text) ? text : ausBytes(nachBytes(text));
}

// A printable character of Windows-1252 beyond ASCII. Only a sequence of such a character
// tells UTF-8: Windows-1252 text forms valid sequences by chance too ("ß“" is DF 93), but
// hardly ever one of these.
function imTextDerCodepage(punkt) {
    return (punkt >= 0xa0 && punkt <= 0xff) || (punkt > 0xff && punkt <= 0xffff && CODE.has(punkt));
}

// Valid UTF-8 that holds at least one sequence of several bytes for a character of
// Windows-1252: such a file is read as UTF-8, as the window reads it.
export function istUtf8(bytes) {
    let mehrbyte = false;
    for (let i = 0; i < bytes.length;) {
        const b = bytes[i];
        if (b < 0x80) { ++i; continue; }
        let folge, min;
        if (b >= 0xc2 && b <= 0xdf) { folge = 1; min = 0x80; }
        else if (b >= 0xe0 && b <= 0xef) { folge = 2; min = 0x800; }
        else if (b >= 0xf0 && b <= 0xf4) { folge = 3; min = 0x10000; }
        else return false;
        let wert = b & (0x3f >> folge);
        for (let k = 1; k <= folge; ++k) {
            const f = bytes[i + k];
            if (f === undefined || (f & 0xc0) !== 0x80) return false;
            wert = (wert << 6) | (f & 0x3f);
        }
        if (wert < min || wert > 0x10ffff || (wert >= 0xd800 && wert <= 0xdfff)) return false;
        mehrbyte = mehrbyte || imTextDerCodepage(wert);
        i += folge + 1;
    }
    return mehrbyte;
}

// File bytes to pane text: CR LF, a lone CR and a lone LF each become one '\n'. A UTF-8 file
// (see istUtf8) is decoded as such, without a leading byte-order mark.
export function textAusDatei(bytes) {
    let text;
    if (istUtf8(bytes)) {
        text = new TextDecoder('utf-8', { ignoreBOM: false }).decode(bytes);
        text = darstellbar(text);
    } else {
        text = ausBytes(bytes);
    }
    return text.indexOf('\r') < 0 ? text : text.replace(/\r\n?/g, '\n');
}

// Pane text to file bytes: each '\n' becomes CR LF; nothing is added.
export function textFuerDatei(text) {
    const bytes = nachBytes(text);
    let umbrueche = 0;
    for (let i = 0; i < bytes.length; ++i) if (bytes[i] === 10) ++umbrueche;
    if (umbrueche === 0) return bytes;
    const datei = new Uint8Array(bytes.length + umbrueche);
    let n = 0;
    for (let i = 0; i < bytes.length; ++i) {
        if (bytes[i] === 10) datei[n++] = 13;
        datei[n++] = bytes[i];
    }
    return datei;
}
