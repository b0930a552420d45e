// The page against krypto: every menu command through clicks and typed keys, compared byte for
// byte with build/cli/krypto on the same texts and keys; open and save of Windows-1252 and
// UTF-8 files; undo; the explanation of one character; a phone-sized viewport; offline.
//
//   node seite.test.mjs SEITENORDNER KRYPTO
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { nurLokal, starteBrowser, starteServer } from './browser.mjs';

const ordner = resolve(process.argv[2] || '../../build-web/seite');
const krypto = resolve(process.argv[3] || '../../build/cli/krypto');
const arbeit = mkdtempSync(join(tmpdir(), 'krypto-seite-'));
const downloads = join(arbeit, 'downloads');

let fehlschlaege = 0;
let bestanden = 0;
async function fall(name, arbeitsschritt) {
    try {
        await arbeitsschritt();
        ++bestanden;
        console.log(`ok   ${name}`);
    } catch (fehler) {
        ++fehlschlaege;
        console.log(`FAIL ${name}\n     ${String(fehler.stack || fehler).split('\n').slice(0, 6).join('\n     ')}`);
    }
}

// ---------------------------------------------------------------------------------------
// krypto, the reference

const NAMEN = ['caesar', 'schluesselwort', 'vigenere', 'schleppnetz', 'rsa'];
const MENUPFAD = {
    caesar: ['MI_Symmetrisch', 'MI_Monoalphabetisch', 'MI_Caesar'],
    schluesselwort: ['MI_Symmetrisch', 'MI_Monoalphabetisch', 'MI_Schluesselwort'],
    vigenere: ['MI_Symmetrisch', 'MI_Polyalphabetisch', 'MI_Vigenere'],
    schleppnetz: ['MI_Symmetrisch', 'MI_Polyalphabetisch', 'MI_Schleppnetz'],
    rsa: ['MI_Asymmetrisch', 'MI_RSA'],
};
const EINTRAG = {
    caesar: ['MI_CaesarChiffre', 'MI_CaesarDechiffre'],
    schluesselwort: ['MI_SchluesselwortChiffre', 'MI_Schluesselwortdechiffre'],
    vigenere: ['MI_VigenereChiffre', 'MI_VigenereDechiffre'],
    schleppnetz: ['MI_SchleppnetzChiffre', 'MI_SchleppnetzDechiffre'],
    rsa: ['MI_RSAChiffre', 'MI_RSADechiffre'],
};

// The file krypto writes for the source bytes, or its message.
function mitKrypto(verfahren, chiffrieren, schluessel, quelle) {
    const ein = join(arbeit, 'ein.txt');
    const aus = join(arbeit, 'aus.txt');
    writeFileSync(ein, quelle);
    rmSync(aus, { force: true });
    const r = spawnSync(krypto, [verfahren, chiffrieren ? '-c' : '-d', `--schluessel=${schluessel}`, ein, aus],
        { encoding: 'buffer' });
    if (r.status === 0) return { ok: true, bytes: readFileSync(aus) };
    return { ok: false, meldung: r.stderr.toString('utf8').replace(/^krypto: /, '').replace(/\n$/, '') };
}

// Pane text as the page's Windows-1252 file would hold it.
const w1252 = (text) => Buffer.from(text.replace(/\n/g, '\r\n'), 'latin1');

// ---------------------------------------------------------------------------------------
// The page

const { browser, schliesse } = await starteBrowser();
const server = await starteServer(ordner);
const fremde = [];
let page;

async function neueSeite(ansicht = { width: 1100, height: 800 }) {
    if (page) await page.close();
    page = await browser.newPage();
    await page.setViewport(ansicht);
    await nurLokal(page, fremde);
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    page.on('pageerror', (f) => console.log('     page error: ' + f.message));
    await page.goto(server.url);
    await page.waitForFunction(() => document.documentElement.dataset.bereit === '1');
}

const wert = (id) => page.$eval('#' + id, (e) => e.value);

async function klicke(id) {
    await page.waitForSelector('#' + id, { visible: true });
    await page.click('#' + id);
}

async function menue(pfad) {
    for (const id of pfad) await klicke(id);
}

// Types into a pane, replacing what it holds; Enter makes a line break.
async function tippe(pane, text) {
    await page.click('#' + pane);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    await page.keyboard.press('Delete');
    const zeilen = text.split('\n');
    for (let i = 0; i < zeilen.length; ++i) {
        if (i) await page.keyboard.press('Enter');
        if (zeilen[i]) await page.keyboard.type(zeilen[i]);
    }
}

// Opens a file into a pane through "Datei" › "Öffnen".
async function oeffne(pane, bytes, name = 'text.txt') {
    const datei = join(arbeit, name);
    writeFileSync(datei, bytes);
    const [wahl] = await Promise.all([
        page.waitForFileChooser(),
        menue(['Datei1', 'ffnen1', pane === 'M_Klar' ? 'MI_KlartextOeffnen' : 'MI_ChiffretextOeffnen']),
    ]);
    const vorher = await wert(pane);
    await wahl.accept([datei]);
    await page.waitForFunction((id, v) => document.getElementById(id).value !== v || window.__geoeffnet,
        { timeout: 3000 }, pane, vorher).catch(() => {});
}

// Saves a pane through "Datei" › "Speichern" and returns the downloaded bytes.
async function speichere(pane) {
    rmSync(downloads, { recursive: true, force: true });
    await menue(['Datei1', 'Speichern1', pane === 'M_Klar' ? 'MI_KlartextSpeichern' : 'MI_ChiffretextSpeichern']);
    for (let versuch = 0; versuch < 200; ++versuch) {
        try {
            // Chromium puts an empty file under the final name while it still writes the
            // .crdownload beside it.
            const namen = readdirSync(downloads);
            if (namen.length && !namen.some((n) => n.endsWith('.crdownload'))) {
                const bytes = readFileSync(join(downloads, namen[0]));
                await new Promise((w) => setTimeout(w, 30));
                if (readdirSync(downloads).length === namen.length && readFileSync(join(downloads, namen[0])).equals(bytes))
                    return bytes;
            }
        } catch { /* not there yet */ }
        await new Promise((w) => setTimeout(w, 25));
    }
    throw new Error('no download');
}

async function prompt() {
    await page.waitForSelector('#EingabeBox[open]');
    return page.evaluate(() => ({
        caption: document.getElementById('EingabeTitel').textContent,
        prompt: document.getElementById('Aufforderung').textContent,
        vorgabe: document.getElementById('Antwort').value,
        ausgewaehlt: (() => { const f = document.getElementById('Antwort'); return f.selectionStart === 0 && f.selectionEnd === f.value.length; })(),
        fokus: document.activeElement.id,
    }));
}

// Answers the open prompt by typing (the default is selected, so typing replaces it).
async function antworte(text, weg = 'Enter') {
    await prompt();
    const vorher = await page.evaluate(() => Number(document.documentElement.dataset.eingaben || 0));
    if (text !== null) {
        if (text === '') await page.keyboard.press('Backspace');
        else await page.keyboard.type(text);
    }
    if (weg === 'Enter') await page.keyboard.press('Enter');
    else if (weg === 'Escape') await page.keyboard.press('Escape');
    else await klicke(weg);
    await page.waitForFunction((n) => Number(document.documentElement.dataset.eingaben || 0) > n, {}, vorher);
    await fertig();
}

// Until the command has ended, or waits in a box.
async function fertig() {
    await page.waitForFunction(() => document.documentElement.dataset.beschaeftigt !== '1' ||
        document.querySelector('dialog[open]') !== null);
}

async function meldung() {
    await page.waitForSelector('#Meldungsbox[open]');
    const m = await page.evaluate(() => ({
        titel: document.getElementById('MeldungTitel').textContent,
        text: document.getElementById('MeldungText').textContent,
    }));
    await page.keyboard.press('Enter');
    await page.waitForSelector('#Meldungsbox:not([open])');
    return m;
}

async function keineMeldung() {
    await new Promise((w) => setTimeout(w, 30));
    assert.equal(await page.$('#Meldungsbox[open]'), null, 'unexpected message box');
}

// Runs a command through the menu by clicks, or by F10 and the arrow keys.
async function befehl(verfahren, chiffrieren, schluessel, { tasten = false } = {}) {
    const ziel = EINTRAG[verfahren][chiffrieren ? 0 : 1];
    if (!tasten) {
        await menue([...MENUPFAD[verfahren], ziel]);
    } else {
        await page.mouse.move(1, 790);
        await page.keyboard.press('F10');
        const oben = ['Datei1', 'MI_Symmetrisch', 'MI_Asymmetrisch'];
        for (let i = 0; i < oben.indexOf(MENUPFAD[verfahren][0]); ++i) await page.keyboard.press('ArrowRight');
        await page.keyboard.press('ArrowDown');
        const unter = { caesar: [0, 0], schluesselwort: [0, 1], vigenere: [1, 0], schleppnetz: [1, 1], rsa: [0] }[verfahren];
        for (const schritte of unter) {
            for (let i = 0; i < schritte; ++i) await page.keyboard.press('ArrowDown');
            await page.keyboard.press('ArrowRight');
        }
        if (!chiffrieren) await page.keyboard.press('ArrowDown');
        assert.equal(await page.evaluate(() => document.activeElement.id), ziel);
        await page.keyboard.press('Enter');
    }
    return antworte(schluessel);
}

// ---------------------------------------------------------------------------------------
// The cases

const VORGABEN = {
    caesar: ['Chiffrieren Cäsar-Methode', 'Dechiffrieren Cäsar-Methode', 'Verschiebung um wie viel Zeichen:', '3', '3'],
    schluesselwort: ['Chiffrieren Schlüsselwort-Methode', 'Dechiffrieren Schlüsselwort-Methode', 'Das Schlüsselwort lautet:', 'Geheimnisvolle', 'Geheimnisvolle'],
    vigenere: ['Chiffrieren Vigenére-Methode', 'Dechiffrieren Vigenére-Methode', 'Das Schlüsselwort lautet:', 'Geheimnisvolle', 'Geheimnisvolle'],
    schleppnetz: ['Chiffrieren Schleppnetz-Methode', 'Dechiffrieren Schleppnetz-Methode', 'Das Schlüsselwort lautet:', 'Geheimnisvolle', 'Geheimnisvolle'],
    rsa: ['Chiffrieren RSA-Methode', 'DeChiffrieren RSA-Methode', null, '5,299', '53,299'],
};

// A little generator with a fixed seed, so a failure repeats.
let saat = 20261225;
const zufall = (n) => { saat = (saat * 1103515245 + 12345) % 2147483648; return Math.floor((saat / 2147483648) * n); };
function zufallstext() {
    const zeilen = [];
    const anzahl = 1 + zufall(4);
    for (let z = 0; z < anzahl; ++z) {
        let zeile = '';
        const laenge = zufall(40);
        for (let i = 0; i < laenge; ++i) {
            const art = zufall(10);
            if (art < 6) zeile += String.fromCharCode((zufall(2) ? 65 : 97) + zufall(26));
            else if (art < 8) zeile += ' ';
            else zeile += String.fromCharCode(32 + zufall(224));
        }
        zeilen.push(zeile);
    }
    return Buffer.from(zeilen.join('\r\n') + (zufall(2) ? '\r\n' : ''), 'latin1');
}
function zufallsschluessel(verfahren, chiffrieren) {
    if (verfahren === 'caesar') return String(zufall(60) - 20);
    if (verfahren === 'rsa') return chiffrieren ? ['5,299', '7,323', '17,3233'][zufall(3)] : ['53,299', '55,323', '2753,3233'][zufall(3)];
    let wort = '';
    const laenge = zufall(12);
    for (let i = 0; i < laenge; ++i) wort += String.fromCharCode((zufall(2) ? 65 : 97) + zufall(26));
    return wort;
}

await neueSeite();

await fall('the first view: the panes, their labels and the menu bar', async () => {
    const a = await page.evaluate(() => ({
        titel: document.title,
        labels: [...document.querySelectorAll('label[for^=M_]')].map((l) => l.textContent + '>' + l.htmlFor),
        clear: [document.getElementById('B_ClearKlartext').textContent, document.getElementById('B_ClearCodetext').textContent],
        menues: [...document.querySelectorAll('#MainMenu1 > li > [role=menuitem]')].map((k) => k.textContent),
        fokus: document.activeElement.id,
        umbruch: [getComputedStyle(document.getElementById('M_Klar')).whiteSpace, document.getElementById('M_Code').getAttribute('wrap')],
    }));
    assert.equal(a.titel, 'Kryptographie');
    assert.deepEqual(a.labels, ['Klartext>M_Klar', 'Chiffretext>M_Code']);
    assert.deepEqual(a.clear, ['Clear', 'Clear']);
    assert.deepEqual(a.menues, ['Datei', 'Symmetrisch', 'Asymmetrisch', 'Analyse', 'Erklärung', 'Hilfe']);
    assert.equal(a.fokus, 'M_Klar');
    assert.deepEqual(a.umbruch, ['pre', 'off']);
});

await fall('the menus hold the items of the window, in order', async () => {
    const baum = await page.evaluate(() => {
        const lies = (ul) => [...ul.children].map((li) => {
            if (li.getAttribute('role') === 'separator') return '-';
            const k = li.firstElementChild;
            const u = k.nextElementSibling;
            return u ? { [k.textContent]: lies(u) } : k.textContent;
        });
        return lies(document.getElementById('MainMenu1')).slice(0, 3);
    });
    const cd = ['Chiffrieren', 'Dechiffrieren'];
    assert.deepEqual(baum, [
        { Datei: [{ 'Öffnen': ['Klartext', 'Chiffretext'] }, { Speichern: ['Klartext', 'Chiffretext'] }, '-', 'Beenden'] },
        { Symmetrisch: [{ Monoalphabetisch: [{ 'Cäsar': cd }, { 'Schlüsselwort': cd }] },
            { Polyalphabetisch: [{ 'Vigenére': cd }, { Schleppnetz: cd }] }] },
        { Asymmetrisch: [{ RSA: [...cd, 'Schlüssel generieren'] }] },
    ]);
});

// Each command once with typed text and its default answer, compared with krypto; the
// prompts' captions, texts and defaults as the window has them.
const TEXTE = {
    caesar: 'Veni, vidi, vici.\nZebra am Zaun',
    schluesselwort: 'Treffpunkt am Brunnen\nÄrger über Öl',
    vigenere: 'Angriff im Morgengrauen\n\nzweite Zeile',
    schleppnetz: 'Treffpunkt am Brunnen, 12 Uhr',
    rsa: 'Hallo\nWelt',
};
for (const verfahren of NAMEN) {
    for (const chiffrieren of [true, false]) {
        await fall(`${verfahren} ${chiffrieren ? 'Chiffrieren' : 'Dechiffrieren'}: typed text, default answer, same bytes as krypto`, async () => {
            const quelle = chiffrieren ? 'M_Klar' : 'M_Code';
            let text = TEXTE[verfahren];
            if (!chiffrieren) {
                // The cipher text comes from krypto itself.
                const r = mitKrypto(verfahren, true, VORGABEN[verfahren][3], w1252(text));
                text = r.bytes.toString('latin1').replace(/\r\n/g, '\n');
            }
            if (verfahren === 'rsa' && !chiffrieren) await oeffne(quelle, w1252(text));
            else await tippe(quelle, text);
            assert.equal(await wert(quelle), text);
            await menue([...MENUPFAD[verfahren], EINTRAG[verfahren][chiffrieren ? 0 : 1]]);
            const p = await prompt();
            const [cc, cd, pt, vc, vd] = VORGABEN[verfahren];
            assert.equal(p.caption, chiffrieren ? cc : cd);
            if (pt) assert.equal(p.prompt, pt);
            else assert.equal(p.prompt, chiffrieren ? 'Geben Sie mit Komma getrennt den öffentlichen Schlüssel ein (e,m):'
                : 'Geben Sie mit Komma getrennt den privaten\nSchlüssel ein (d,m):');
            assert.equal(p.vorgabe, chiffrieren ? vc : vd);
            assert.ok(p.ausgewaehlt, 'the default is selected');
            assert.equal(p.fokus, 'Antwort');
            await klicke('OK');
            await fertig();
            await keineMeldung();
            const erwartet = mitKrypto(verfahren, chiffrieren, chiffrieren ? vc : vd, w1252(text));
            assert.ok(erwartet.ok);
            assert.deepEqual(await speichere(chiffrieren ? 'M_Code' : 'M_Klar'), erwartet.bytes);
        });
    }
}

// Random texts (every printable Windows-1252 code) and random keys, opened from files,
// half of them answered through the keyboard path of the menus.
for (let k = 0; k < 16; ++k) {
    const verfahren = NAMEN[k % 5];
    const chiffrieren = k % 2 === 0 || verfahren !== 'rsa';
    const schluessel = zufallsschluessel(verfahren, chiffrieren);
    let bytes = zufallstext();
    if (!chiffrieren) bytes = mitKrypto('rsa', true, { '53,299': '5,299', '55,323': '7,323', '2753,3233': '17,3233' }[schluessel], bytes).bytes;
    await fall(`random ${k}: ${verfahren} ${chiffrieren ? '-c' : '-d'} -s '${schluessel}' on ${bytes.length} bytes${k % 2 ? ' (keys)' : ''}`, async () => {
        const quelle = chiffrieren ? 'M_Klar' : 'M_Code';
        await oeffne(quelle, bytes);
        await befehl(verfahren, chiffrieren, schluessel, { tasten: k % 2 === 1 });
        const erwartet = mitKrypto(verfahren, chiffrieren, schluessel, bytes);
        if (!erwartet.ok) {
            assert.equal((await meldung()).text, erwartet.meldung + (erwartet.meldung.at(-1) > '.' ? '.' : ''));
            return;
        }
        await keineMeldung();
        assert.deepEqual(await speichere(chiffrieren ? 'M_Code' : 'M_Klar'), erwartet.bytes);
    });
}

// The failures: the same English message as krypto (and the window) in the error box, with
// its '.', and neither pane changed.
const FEHLER = [
    ['caesar', true, 'drei'],
    ['caesar', true, ''],
    ['caesar', false, '3 '],
    ['rsa', true, '5 ,299'],
    ['rsa', true, '5299'],
    ['rsa', true, 'x,y'],
    ['rsa', true, '5,299,1'],
    ['rsa', false, '53,0'],
];
for (const [verfahren, chiffrieren, schluessel] of FEHLER) {
    await fall(`failure: ${verfahren} ${chiffrieren ? '-c' : '-d'} '${schluessel}'`, async () => {
        await tippe('M_Klar', 'Hallo');
        await tippe('M_Code', chiffrieren ? 'bleibt' : '65');
        const vorher = [await wert('M_Klar'), await wert('M_Code')];
        await befehl(verfahren, chiffrieren, schluessel);
        const erwartet = mitKrypto(verfahren, chiffrieren, schluessel, w1252(chiffrieren ? vorher[0] : vorher[1]));
        assert.equal(erwartet.ok, false);
        const m = await meldung();
        assert.equal(m.titel, 'Kryptographie');
        assert.equal(m.text, erwartet.meldung + (erwartet.meldung.at(-1) > '.' ? '.' : ''));
        assert.deepEqual([await wert('M_Klar'), await wert('M_Code')], vorher);
    });
}

await fall('Cancel and Esc end the command; nothing changes', async () => {
    await tippe('M_Klar', 'abc');
    await tippe('M_Code', 'xyz');
    await menue([...MENUPFAD.caesar, 'MI_CaesarChiffre']);
    await antworte('5', 'Cancel');
    await menue([...MENUPFAD.vigenere, 'MI_VigenereChiffre']);
    await antworte(null, 'Escape');
    await keineMeldung();
    assert.deepEqual([await wert('M_Klar'), await wert('M_Code')], ['abc', 'xyz']);
});

await fall('an empty Klartext empties the Chiffretext; an answer takes at most 255 characters', async () => {
    await tippe('M_Klar', '');
    await tippe('M_Code', 'alt');
    await menue([...MENUPFAD.vigenere, 'MI_VigenereChiffre']);
    await page.keyboard.type('A'.repeat(300));
    assert.equal((await wert('Antwort')).length, 255);
    await page.keyboard.press('Enter');
    await fertig();
    assert.equal(await wert('M_Code'), '');
});

await fall('Ctrl+Z undoes a command, Clear and Open; Ctrl+Y redoes', async () => {
    await tippe('M_Klar', 'Hallo');
    await tippe('M_Code', 'vorher');
    await befehl('caesar', true, '1');
    assert.equal(await wert('M_Code'), 'IBMMP\n');
    await page.click('#M_Code');
    await page.keyboard.down('Control'); await page.keyboard.press('KeyZ'); await page.keyboard.up('Control');
    assert.equal(await wert('M_Code'), 'vorher');
    await page.keyboard.down('Control'); await page.keyboard.press('KeyY'); await page.keyboard.up('Control');
    assert.equal(await wert('M_Code'), 'IBMMP\n');
    await klicke('B_ClearCodetext');
    assert.equal(await wert('M_Code'), '');
    await page.click('#M_Code');
    await page.keyboard.down('Control'); await page.keyboard.press('KeyZ'); await page.keyboard.up('Control');
    assert.equal(await wert('M_Code'), 'IBMMP\n');
    await oeffne('M_Code', Buffer.from('neu', 'latin1'));
    assert.equal(await wert('M_Code'), 'neu');
    await page.click('#M_Code');
    await page.keyboard.down('Control'); await page.keyboard.press('KeyZ'); await page.keyboard.up('Control');
    assert.equal(await wert('M_Code'), 'IBMMP\n');
});

await fall('a Windows-1252 file opens and saves back byte for byte; LF and lone CR become CR LF', async () => {
    const alle = [];
    for (let b = 1; b < 256; ++b) if (b !== 10 && b !== 13) alle.push(b);
    const datei = Buffer.concat([Buffer.from(alle), Buffer.from('\r\nzweite Zeile\r\n\r\n€‰ŽžŸ\r\nEnde', 'latin1')]);
    await oeffne('M_Klar', datei, 'alle.txt');
    assert.deepEqual(await speichere('M_Klar'), datei);
    await oeffne('M_Klar', Buffer.from('a\nb\rc\n\rd', 'latin1'));
    assert.equal(await wert('M_Klar'), 'a\nb\nc\n\nd');
    assert.deepEqual(await speichere('M_Klar'), Buffer.from('a\r\nb\r\nc\r\n\r\nd', 'latin1'));
    await oeffne('M_Code', Buffer.alloc(0));
    assert.deepEqual(await speichere('M_Code'), Buffer.alloc(0));
});

await fall('a UTF-8 file is read as UTF-8; characters outside Windows-1252 become "?"', async () => {
    await oeffne('M_Klar', Buffer.from('Grüße – 5 €\r\nΩ und 😀\n', 'utf8'), 'utf8.txt');
    assert.equal(await wert('M_Klar'), 'Grüße – 5 €\n? und ?\n');
    assert.deepEqual(await speichere('M_Klar'), Buffer.from('Gr\xfc\xdfe \x96 5 \x80\r\n? und ?\r\n', 'latin1'));
    // Valid UTF-8 by chance, but of no Windows-1252 character ("ß“" is DF 93): Windows-1252.
    await oeffne('M_Klar', Buffer.from('Gro\xdf\x93', 'latin1'));
    assert.equal(await wert('M_Klar'), 'Groß“');
    // Invalid UTF-8 (a lone 0xFC) is Windows-1252.
    await oeffne('M_Klar', Buffer.from('Gr\xfc\xdfe \xe2\x82\xac', 'latin1'));
    assert.equal(await wert('M_Klar'), 'Grüße â‚¬');
});

await fall('typed and pasted characters outside Windows-1252 become "?"', async () => {
    await tippe('M_Klar', 'a€bΩ😀c');
    assert.equal(await wert('M_Klar'), 'a€b??c');
});

await fall('Schlüssel generieren: the defaults show the prompts\' example key; p = 1 warns', async () => {
    await tippe('M_Klar', 'bleibt');
    await menue(['MI_Asymmetrisch', 'MI_RSA', 'MI_RSASchluesselgenereierung']);
    let p = await prompt();
    assert.deepEqual([p.caption, p.prompt, p.vorgabe], ['Schlüssel genereieren für RSA-Methode',
        'Geben Sie mit Komma getrennt zwei Primzahlen (p,q) an:', '13,23']);
    await page.keyboard.press('Enter');
    p = await prompt();
    assert.deepEqual([p.prompt, p.vorgabe], ['Wählen Sie eine Primzahl als öffentlichen\nSchlüssel (e < 264)', '5']);
    await page.keyboard.press('Enter');
    let m = await meldung();
    assert.equal(m.titel, 'Information');
    assert.equal(m.text + '\n', execFileSync(krypto, ['rsa-schluessel', '13,23', '5'], { encoding: 'utf8' }));
    await menue(['MI_Asymmetrisch', 'MI_RSA', 'MI_RSASchluesselgenereierung']);
    await antworte('1,23');
    p = await prompt();
    assert.equal(p.prompt, 'Wählen Sie eine Primzahl als öffentlichen\nSchlüssel (e < 0)');
    await antworte(' +7');
    m = await meldung();
    assert.equal(m.text + '\n', execFileSync(krypto, ['rsa-schluessel', '1,23', '7'], { encoding: 'utf8' }));
    await menue(['MI_Asymmetrisch', 'MI_RSA', 'MI_RSASchluesselgenereierung']);
    await antworte('13');
    assert.equal((await meldung()).text, "'' is not a valid integer value.");
    assert.equal(await wert('M_Klar'), 'bleibt');
});

await fall('Erklärung: the derivation of the character at the caret, with the tableau', async () => {
    await tippe('M_Klar', 'Hallo');
    await befehl('vigenere', true, 'Geheimnisvolle');
    await menue(['MI_Erklaerung', 'MI_Erklaeren']);
    await page.click('#M_Klar');
    await page.evaluate(() => { const k = document.getElementById('M_Klar'); k.setSelectionRange(0, 0); k.dispatchEvent(new Event('select')); });
    await page.waitForFunction(() => document.getElementById('Herleitung').textContent.includes('Zeichen 1: »H«'));
    const text = await page.$eval('#Herleitung', (e) => e.textContent);
    assert.match(text, /Klartext Zeile 1, Zeichen 1: »H« \(Code 72\) → Chiffretext Zeile 1, Zeichen 1: »N«/);
    assert.match(text, /Schlüsselwort der Länge 14 ist das Stelle 1: »G«/);
    assert.match(text, /Rechnung: 7 \+ 6 = 13; 13 mod 26 = 13\. Ergebnis: 65 \+ 13 = 78 → »N«\./);
    assert.match(text, /Im Tableau: Zeile G, Spalte H → »N«\./);
    const hell = await page.$$eval('.tableau td.hell', (z) => z.map((e) => e.textContent));
    assert.deepEqual(hell, ['N']);
    // The caret in the Chiffretext pane explains the same place from the other side.
    await page.click('#M_Code');
    await page.evaluate(() => { const k = document.getElementById('M_Code'); k.setSelectionRange(1, 1); k.dispatchEvent(new Event('select')); });
    await page.waitForFunction(() => document.getElementById('Herleitung').textContent.includes('Zeichen 2:'));
    assert.match(await page.$eval('#Herleitung', (e) => e.textContent), /Klartext Zeile 1, Zeichen 2: »a« \(Code 97\)/);
    // "Weiter" and "Zurück" step through the source's characters.
    await klicke('B_Weiter');
    await page.waitForFunction(() => document.getElementById('Herleitung').textContent.includes('Zeichen 3: »l«'));
    await klicke('B_Zurueck');
    await klicke('B_Zurueck');
    await page.waitForFunction(() => document.getElementById('Herleitung').textContent.includes('Zeichen 1: »H«'));
    await tippe('M_Klar', 'anders');
    await page.waitForFunction(() => document.getElementById('Herleitung').textContent.includes('geändert'));
});

await fall('Häufigkeitsanalyse draws the shares of a pane beside German and English', async () => {
    await tippe('M_Code', 'EEEE AB');
    await menue(['MI_Analyse', 'MI_Haeufigkeitsanalyse']);
    await page.waitForSelector('#Diagramm svg');
    const t = await page.$eval('#DiagrammText', (e) => e.textContent);
    assert.match(t, /6 Buchstaben, am häufigsten E 66,7 %, A 16,7 %, B 16,7 %/);
    // The same figures as krypto analyse: the text's index and the languages'.
    const k = JSON.parse(spawnSync(krypto, ['analyse', '--json'], { input: Buffer.from('EEEE AB', 'latin1') }).stdout.toString('utf8'));
    const komma = (x) => x.toFixed(4).replace('.', ',');
    assert.ok(t.includes(`Koinzidenzindex ${komma(k.koinzidenzindex)} (Deutsch ${komma(k.referenz.de)}, Englisch ${komma(k.referenz.en)}`), t);
});

// About 200 letters of German, written for this test.
const BRIEF = 'Am Montag treffen wir uns um acht Uhr am alten Brunnen hinter dem Rathaus.\n' +
    'Bringe bitte die Karte und den Schluessel mit, denn ohne beides finden wir\n' +
    'den Weg durch den Wald nicht. Wer zu spaet kommt, wartet allein auf der Bruecke am Fluss.\n';

await fall('Knacken of a Vigenère text in the worker: the key and plaintext of krypto knacke; Übernehmen', async () => {
    const geheim = mitKrypto('vigenere', true, 'LAMPE', w1252(BRIEF)).bytes;
    await oeffne('M_Code', geheim);
    await tippe('M_Klar', 'vorher');
    await menue(['MI_Analyse', 'MI_Knacken']);
    await page.waitForFunction(() => !document.getElementById('KnackenStart').disabled);
    await page.select('#Knackverfahren', 'vigenere');
    await klicke('KnackenStart');
    await page.waitForFunction(() => ['fertig', 'fehler'].includes(document.documentElement.dataset.knacken), { timeout: 120000 });
    const r = spawnSync(krypto, ['knacke', 'vigenere', '--json'], { input: geheim });
    const erwartet = JSON.parse(r.stdout.toString('utf8'));
    const gefunden = await wert('KnackSchluessel');
    assert.equal(gefunden, erwartet.schluessel);
    assert.equal(gefunden, 'LAMPE');
    assert.match(await page.$eval('#KnackenErgebnis', (e) => e.textContent), /Verfahren: Vigenère, Sprache: Deutsch, Schlüssel: LAMPE \(Länge 5\)/);
    // Editing a key letter changes the preview; Übernehmen runs Dechiffrieren, which Ctrl+Z undoes.
    await page.click('#KnackSchluessel', { clickCount: 3 });
    await page.keyboard.type('LAMPF');
    await page.waitForFunction(() => !document.getElementById('KnackVorschau').textContent.startsWith('AM MONTAG'));
    await page.keyboard.press('Backspace');
    await page.keyboard.type('E');
    await page.waitForFunction(() => document.getElementById('KnackVorschau').textContent.startsWith('AM MONTAG TREFFEN'));
    await klicke('Uebernehmen');
    await page.waitForFunction(() => document.getElementById('M_Klar').value.startsWith('AM MONTAG'));
    assert.deepEqual(w1252(await wert('M_Klar')), mitKrypto('vigenere', false, 'LAMPE', geheim).bytes);
    await page.click('#M_Klar');
    await page.keyboard.down('Control'); await page.keyboard.press('KeyZ'); await page.keyboard.up('Control');
    assert.equal(await wert('M_Klar'), 'vorher');
});

await fall('Knacken shows its progress and "Abbrechen" stops it', async () => {
    const lang = mitKrypto('schleppnetz', true, 'GEHEIMNISVOLLE', w1252(BRIEF.repeat(8))).bytes;
    await oeffne('M_Code', lang);
    await page.select('#Knackverfahren', 'schleppnetz');
    await klicke('KnackenStart');
    await page.waitForFunction(() => !document.getElementById('KnackenAbbrechen').disabled);
    assert.equal(await page.$eval('#KnackenFortschritt', (e) => e.hidden), false);
    await klicke('KnackenAbbrechen');
    assert.equal(await page.$eval('#KnackenErgebnis', (e) => e.textContent), 'Abgebrochen.');
    assert.equal(await page.$eval('#KnackenStart', (e) => e.disabled), false);
});

await fall('Hilfe says that the page\'s lines are the text\'s lines', async () => {
    await menue(['MI_Hilfe', 'MI_Anleitung']);
    await page.waitForSelector('#Anleitung[open]');
    const t = await page.$eval('#AnleitungText', (e) => e.textContent);
    assert.match(t, /Jede Zeile eines Textfelds ist genau eine Zeile des Textes/);
    assert.match(t, /YHQL, YLGL, YLFL\./);
    await page.keyboard.press('Escape');
});

await fall('a long line stays one line: no wrapping changes the result', async () => {
    const lang = 'abc '.repeat(500);
    await oeffne('M_Klar', Buffer.from(lang, 'latin1'));
    await befehl('caesar', true, '3');
    assert.deepEqual(await speichere('M_Code'), mitKrypto('caesar', true, '3', Buffer.from(lang, 'latin1')).bytes);
});

await fall('a 360-pixel phone: panes stacked, nothing wider than the screen, menus reachable', async () => {
    await neueSeite({ width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    const m = await page.evaluate(() => {
        const k = document.getElementById('M_Klar').getBoundingClientRect();
        const c = document.getElementById('M_Code').getBoundingClientRect();
        return { gestapelt: c.top >= k.bottom, breite: document.documentElement.scrollWidth, rechts: Math.max(k.right, c.right) };
    });
    assert.ok(m.gestapelt, 'panes stacked');
    assert.ok(m.breite <= 360 && m.rechts <= 360, `fits: ${JSON.stringify(m)}`);
    await page.tap('#M_Klar');
    await page.keyboard.type('Hallo');
    for (const id of ['MI_Symmetrisch', 'MI_Polyalphabetisch', 'MI_Vigenere', 'MI_VigenereChiffre']) await page.tap('#' + id);
    await antworte(null);
    assert.equal(await wert('M_Code'), 'NESPW\n');
    const rand = await page.evaluate(() => Math.max(...[...document.querySelectorAll('[role=menu]')].map((u) => u.getBoundingClientRect().right)));
    assert.ok(rand <= 360, 'menus within the screen');
});

await fall('at 200% zoom (640 CSS pixels wide) the panes and buttons stay usable', async () => {
    await neueSeite({ width: 640, height: 400, deviceScaleFactor: 2 });
    const m = await page.evaluate(() => ({
        breite: document.documentElement.scrollWidth,
        knopf: document.getElementById('B_ClearCodetext').getBoundingClientRect().right,
    }));
    assert.ok(m.breite <= 640 && m.knopf <= 640, JSON.stringify(m));
});

await fall('tab order: menu bar, Klartext, Chiffretext, the two Clear buttons', async () => {
    await neueSeite();
    const reihe = [await page.evaluate(() => document.activeElement.id)];
    for (let i = 0; i < 3; ++i) { await page.keyboard.press('Tab'); reihe.push(await page.evaluate(() => document.activeElement.id)); }
    await page.focus('#M_Klar');
    await page.keyboard.down('Shift'); await page.keyboard.press('Tab'); await page.keyboard.up('Shift');
    reihe.unshift(await page.evaluate(() => document.activeElement.id));
    assert.deepEqual(reihe, ['Datei1', 'M_Klar', 'M_Code', 'B_ClearKlartext', 'B_ClearCodetext']);
});

await fall('once loaded, the page works offline (service worker)', async () => {
    const p = await browser.newPage();
    await p.goto(server.url);
    await p.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null || false, { timeout: 10000 })
        .catch(async () => { await p.reload(); await p.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 }); });
    await p.setOfflineMode(true);
    await p.reload();
    await p.waitForFunction(() => document.documentElement.dataset.bereit === '1', { timeout: 10000 });
    await p.setOfflineMode(false);
    await p.close();
});

await fall('no request left 127.0.0.1', async () => {
    assert.deepEqual(fremde, []);
});

await page.close();
await schliesse();
server.ende();
rmSync(arbeit, { recursive: true, force: true });
console.log(`\n${bestanden} passed, ${fehlschlaege} failed`);
process.exit(fehlschlaege ? 1 : 0);
