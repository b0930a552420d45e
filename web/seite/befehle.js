// The cipher commands of "Symmetrisch" and "Asymmetrisch" as the window has them: where the
// item sits, what the prompt asks, which way the command runs. `nummer` is the engine's.

// One example key: p = 13, q = 23, e = 5, so n = 299 and d = 53; a modulus above 255 brings
// every character code back.
export const VORGABE = {
    verschiebung: '3',
    schluesselwort: 'Geheimnisvolle',
    primzahlen: '13,23',
    oeffentlicherExponent: '5',
    oeffentlicherSchluessel: '5,299',
    privaterSchluessel: '53,299',
};

const WORT = 'Das Schlüsselwort lautet:';
const VERSCHIEBUNG = 'Verschiebung um wie viel Zeichen:';

export const BEFEHLE = [
    ['MI_CaesarChiffre', 'MI_Caesar', 'Chiffrieren Cäsar-Methode', VERSCHIEBUNG, VORGABE.verschiebung],
    ['MI_CaesarDechiffre', 'MI_Caesar', 'Dechiffrieren Cäsar-Methode', VERSCHIEBUNG, VORGABE.verschiebung],
    ['MI_SchluesselwortChiffre', 'MI_Schluesselwort', 'Chiffrieren Schlüsselwort-Methode', WORT, VORGABE.schluesselwort],
    ['MI_Schluesselwortdechiffre', 'MI_Schluesselwort', 'Dechiffrieren Schlüsselwort-Methode', WORT, VORGABE.schluesselwort],
    ['MI_VigenereChiffre', 'MI_Vigenere', 'Chiffrieren Vigenére-Methode', WORT, VORGABE.schluesselwort],
    ['MI_VigenereDechiffre', 'MI_Vigenere', 'Dechiffrieren Vigenére-Methode', WORT, VORGABE.schluesselwort],
    ['MI_SchleppnetzChiffre', 'MI_Schleppnetz', 'Chiffrieren Schleppnetz-Methode', WORT, VORGABE.schluesselwort],
    ['MI_SchleppnetzDechiffre', 'MI_Schleppnetz', 'Dechiffrieren Schleppnetz-Methode', WORT, VORGABE.schluesselwort],
    ['MI_RSAChiffre', 'MI_RSA', 'Chiffrieren RSA-Methode',
        'Geben Sie mit Komma getrennt den öffentlichen Schlüssel ein (e,m):', VORGABE.oeffentlicherSchluessel],
    ['MI_RSADechiffre', 'MI_RSA', 'DeChiffrieren RSA-Methode',
        'Geben Sie mit Komma getrennt den privaten\rSchlüssel ein (d,m):', VORGABE.privaterSchluessel],
].map(([id, untermenue, caption, prompt, vorgabe], nummer) => ({
    id, untermenue, caption, prompt, vorgabe, nummer,
    chiffrieren: nummer % 2 === 0,
    verfahren: ['caesar', 'schluesselwort', 'vigenere', 'schleppnetz', 'rsa'][nummer >> 1],
}));

export const SCHLUESSELERZEUGUNG = {
    caption: 'Schlüssel genereieren für RSA-Methode',
    primzahlPrompt: 'Geben Sie mit Komma getrennt zwei Primzahlen (p,q) an:',
    exponentPrompt: (schranke) => `Wählen Sie eine Primzahl als öffentlichen\rSchlüssel (e < ${schranke})`,
};

// Why the keys do not bring every code back, by RSASchluesselMangel; '' for Keiner.
export function warnung(mangel) {
    const anfang = 'Achtung: Diese Schlüssel geben nicht jedes Zeichen zurück, ';
    switch (mangel) {
    case 0: return '';
    case 1: return anfang + 'denn p und q sind nicht beide Primzahlen.';
    case 2: return anfang + 'denn p und q sind gleich.';
    case 3: return anfang + 'denn e hat einen gemeinsamen Teiler mit (p - 1)·(q - 1).';
    case 4: return anfang + 'denn n = p·q ist nicht größer als 255.';
    default: return anfang + 'denn e muss größer als 0 sein.';
    }
}

// The information box's text: one carriage return per line break.
export function schluesselmeldung(e, n, d, mangel) {
    let meldung = `Die Schlüssel für das RSA-Verfahren lauten:\r\röffentlicher Schlüssel: ${e},${n}` +
        `\rprivater Schlüssel: ${d},${n}`;
    if (mangel !== 0) meldung += '\r\r' + warnung(mangel);
    return meldung;
}

// The error box's text: a '.' after a message whose last character comes after '.'.
export function fehlertext(meldung) {
    return meldung.length > 0 && meldung.charCodeAt(meldung.length - 1) > 46 ? meldung + '.' : meldung;
}
