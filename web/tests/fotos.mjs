// Screenshots of the page in headless chromium: a desktop size with a menu open, the prompt,
// a phone, Knacken and Erklärung.
//
//   node fotos.mjs SEITENORDNER KRYPTO ORDNER
import { spawnSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { starteBrowser, starteServer } from './browser.mjs';

const ordner = resolve(process.argv[2] || '../../build-web/seite');
const krypto = resolve(process.argv[3] || '../../build/cli/krypto');
const ziel = resolve(process.argv[4] || '../../build-web/fotos');
mkdirSync(ziel, { recursive: true });

const BRIEF = 'Am Montag treffen wir uns um acht Uhr am alten Brunnen hinter dem Rathaus.\n' +
    'Bringe bitte die Karte und den Schluessel mit, denn ohne beides finden wir\n' +
    'den Weg durch den Wald nicht. Wer zu spaet kommt, wartet allein auf der Bruecke am Fluss.\n';
const { browser, schliesse } = await starteBrowser();
const server = await starteServer(ordner);

async function seite(ansicht) {
    const page = await browser.newPage();
    await page.setViewport(ansicht);
    await page.goto(server.url);
    await page.waitForFunction(() => document.documentElement.dataset.bereit === '1');
    return page;
}
const setze = (page, id, text) => page.evaluate((i, t) => { document.getElementById(i).value = t; }, id, text);
async function befehl(page, id, antwort) {
    await page.evaluate(async (i, a) => {
        const s = window.kryptoSeite;
        await s.fuehreAus(s.befehle.find((b) => b.id === i), a);
    }, id, antwort);
}
const bild = (page, name, optionen = {}) => page.screenshot({ path: join(ziel, name), ...optionen });

// Desktop: both panes after a command, the menu open down to Vigenére.
{
    const page = await seite({ width: 1100, height: 640 });
    await setze(page, 'M_Klar', BRIEF);
    await befehl(page, 'MI_VigenereChiffre', 'Geheimnisvolle');
    for (const id of ['MI_Symmetrisch', 'MI_Polyalphabetisch', 'MI_Vigenere']) await page.click('#' + id);
    await bild(page, 'web-desktop.png');
    await page.click('#MI_VigenereDechiffre');
    await page.waitForSelector('#EingabeBox[open]');
    await bild(page, 'web-eingabe.png');
    await page.close();
}

// Phone: 360 pixels wide, the panes stacked.
{
    const page = await seite({ width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    await setze(page, 'M_Klar', 'Treffpunkt am Brunnen\num acht Uhr');
    await befehl(page, 'MI_SchleppnetzChiffre', 'Geheimnisvolle');
    await bild(page, 'web-telefon.png');
    for (const id of ['MI_Symmetrisch', 'MI_Monoalphabetisch']) await page.tap('#' + id);
    await bild(page, 'web-telefon-menue.png');
    await page.close();
}

// Knacken of a Vigenère text of about 200 letters.
{
    const page = await seite({ width: 1100, height: 900 });
    const geheim = spawnSync(krypto, ['vigenere', '-c', '-s', 'LAMPE'], { input: Buffer.from(BRIEF, 'latin1') }).stdout;
    await setze(page, 'M_Code', geheim.toString('latin1').replace(/\r\n/g, '\n'));
    await page.click('#MI_Analyse');
    await page.click('#MI_Knacken');
    await page.waitForFunction(() => !document.getElementById('KnackenStart').disabled);
    await page.click('#KnackenStart');
    await page.waitForFunction(() => document.documentElement.dataset.knacken === 'fertig', { timeout: 120000 });
    await bild(page, 'web-knacken.png', { fullPage: true });
    await page.close();
}

// Erklärung of one character of a Vigenère result, with the tableau.
{
    const page = await seite({ width: 1100, height: 900 });
    await setze(page, 'M_Klar', 'Hallo Welt');
    await befehl(page, 'MI_VigenereChiffre', 'Geheimnisvolle');
    await page.click('#MI_Erklaerung');
    await page.click('#MI_Erklaeren');
    await page.focus('#M_Klar');
    await page.evaluate(() => { const k = document.getElementById('M_Klar'); k.setSelectionRange(6, 6); k.dispatchEvent(new Event('select')); });
    await page.waitForFunction(() => document.getElementById('Herleitung').textContent.includes('Zeichen 7'));
    await bild(page, 'web-erklaerung.png', { fullPage: true });
    await page.close();
}

await schliesse();
server.ende();
console.log(`Screenshots in ${ziel}`);
