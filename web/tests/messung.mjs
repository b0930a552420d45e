// Measurements of the page in headless chromium, printed as a table: the first view (bytes
// transferred, time until the page takes commands), a 1 MiB Vigenère command against krypto
// on the same text, a Knacken of 200 letters against krypto knacke, and the tab's peak
// memory (the renderer processes' peak resident set).
//
//   node messung.mjs SEITENORDNER KRYPTO
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { nurLokal, starteBrowser, starteServer } from './browser.mjs';

const ordner = resolve(process.argv[2] || '../../build-web/seite');
const krypto = resolve(process.argv[3] || '../../build/cli/krypto');
const arbeit = mkdtempSync(join(tmpdir(), 'krypto-messung-'));
const LAEUFE = 5;
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const ms = (x) => `${x.toFixed(x < 10 ? 2 : 0)} ms`;

// A text of 1 MiB: German-looking words in lines of about 60 characters, fixed seed.
function text(bytes) {
    let saat = 42;
    const zufall = (n) => { saat = (saat * 1103515245 + 12345) % 2147483648; return Math.floor((saat / 2147483648) * n); };
    const silben = ['der', 'die', 'und', 'ein', 'sch', 'ung', 'ver', 'ten', 'gen', 'ich', 'ber', 'ach', 'Wal', 'Hau', 'ste'];
    let t = '';
    let zeile = 0;
    while (t.length < bytes) {
        const wort = Array.from({ length: 1 + zufall(3) }, () => silben[zufall(silben.length)]).join('');
        t += wort;
        zeile += wort.length;
        if (zeile > 60) { t += '\r\n'; zeile = 0; } else { t += ' '; ++zeile; }
    }
    return Buffer.from(t.slice(0, bytes), 'latin1');
}

function kryptoZeit(args, eingabe) {
    const zeiten = [];
    for (let i = 0; i < LAEUFE + 1; ++i) {
        const anfang = process.hrtime.bigint();
        const r = spawnSync(krypto, args, { input: eingabe, maxBuffer: 1 << 28 });
        if (r.status !== 0) throw new Error(`krypto ${args.join(' ')}: ${r.stderr}`);
        if (i > 0) zeiten.push(Number(process.hrtime.bigint() - anfang) / 1e6);
    }
    return median(zeiten);
}

// The peak resident set of the browser's renderer processes, from /proc.
function rendererSpitze(browserPid) {
    const kinder = (pid) => {
        try { return readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/).filter(Boolean).map(Number); } catch { return []; }
    };
    const alle = [];
    const offen = [browserPid];
    while (offen.length) { const p = offen.pop(); alle.push(p); offen.push(...kinder(p)); }
    let spitze = 0;
    for (const pid of alle) {
        try {
            const cmd = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
            if (!cmd.includes('--type=renderer')) continue;
            const hwm = /VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
            if (hwm) spitze = Math.max(spitze, Number(hwm[1]) * 1024);
        } catch { /* ended */ }
    }
    return spitze;
}

const { browser, schliesse } = await starteBrowser();
const server = await starteServer(ordner);
const zeilen = [];

// First view: a fresh profile, nothing cached.
{
    const page = await browser.newPage();
    const fremde = [];
    await nurLokal(page, fremde);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    const anfang = Date.now();
    await page.goto(server.url);
    await page.waitForFunction(() => document.documentElement.dataset.bereit === '1');
    const bereit = await page.evaluate(() => performance.now());
    const wand = Date.now() - anfang;
    await new Promise((w) => setTimeout(w, 500));
    // The service worker's own copies of the same files are counted too.
    zeilen.push(['Erste Ansicht: übertragen (Seite, ohne die Kopien des Service Workers)', `${(bytes / 1024).toFixed(0)} KiB`, '≤ 1 MB']);
    zeilen.push(['Erste Ansicht: bis die Seite Befehle annimmt (performance.now)', ms(bereit), `${wand} ms mit Start des Tabs`]);
    await page.close();
}

const page = await browser.newPage();
await page.goto(server.url);
await page.waitForFunction(() => document.documentElement.dataset.bereit === '1');
const spitzen = [['nach der ersten Ansicht', rendererSpitze(browser.process().pid)]];

// 1 MiB Vigenère: the page's command (engine and the pane taking the result) against krypto.
{
    const mib = text(1 << 20);
    writeFileSync(join(arbeit, 'mib.txt'), mib);
    await page.evaluate((t) => { document.getElementById('M_Klar').value = t; }, mib.toString('latin1').replace(/\r\n/g, '\n'));
    const seite = [];
    const nurEngine = [];
    let erster = null;
    for (let i = 0; i < LAEUFE + 1; ++i) {
        await page.evaluate(() => { document.getElementById('M_Code').value = ''; });
        const t = await page.evaluate(async () => {
            const s = window.kryptoSeite;
            const befehl = s.befehle.find((b) => b.id === 'MI_VigenereChiffre');
            const a = performance.now();
            await s.fuehreAus(befehl, 'Geheimnisvolle');
            await new Promise((w) => requestAnimationFrame(() => setTimeout(w, 0)));
            return performance.now() - a;
        });
        const e = await page.evaluate(() => {
            const a = performance.now();
            window.kryptoSeite.engine.befehl(4, document.getElementById('M_Klar').value, 'Geheimnisvolle');
            return performance.now() - a;
        });
        if (i > 0) { seite.push(t); nurEngine.push(e); } else erster = [t, e];
    }
    const k = kryptoZeit(['vigenere', '-c', '-s', 'Geheimnisvolle'], mib);
    zeilen.push(['Vigenère 1 MiB: Befehl in der Seite (bis das Feld das Ergebnis zeigt)', ms(median(seite)), `${(median(seite) / k).toFixed(1).replace('.', ',')} × krypto`]);
    zeilen.push(['Vigenère 1 MiB: nur die Maschine in WebAssembly, mit Umwandlung der Bytes', ms(median(nurEngine)), `${(median(nurEngine) / k).toFixed(1).replace('.', ',')} × krypto`]);
    zeilen.push(['Vigenère 1 MiB: der erste Befehl der Seite (Maschine noch nicht optimiert übersetzt)', ms(erster[0]), `Maschine ${ms(erster[1])}`]);
    zeilen.push(['Vigenère 1 MiB: krypto vigenere -c (ganzer Prozess)', ms(k), '']);
    spitzen.push(['nach den Befehlen auf 1 MiB', rendererSpitze(browser.process().pid)]);
}

// Knacken of 200 letters: the first (with loading the models) and the following ones.
{
    const brief = 'Am Montag treffen wir uns um acht Uhr am alten Brunnen hinter dem Rathaus.\r\n' +
        'Bringe bitte die Karte und den Schluessel mit, denn ohne beides finden wir\r\n' +
        'den Weg durch den Wald nicht. Wer zu spaet kommt, wartet allein auf der Bruecke am Fluss.\r\n';
    const geheim = spawnSync(krypto, ['vigenere', '-c', '-s', 'LAMPE'], { input: Buffer.from(brief, 'latin1') }).stdout;
    await page.evaluate((t) => { document.getElementById('M_Code').value = t; }, geheim.toString('latin1').replace(/\r\n/g, '\n'));
    await page.click('#MI_Analyse');
    await page.click('#MI_Knacken');
    await page.waitForFunction(() => !document.getElementById('KnackenStart').disabled);
    await page.select('#Knackverfahren', 'vigenere');
    const zeiten = [];
    const rein = [];
    for (let i = 0; i < LAEUFE + 1; ++i) {
        const a = Date.now();
        await page.click('#KnackenStart');
        await page.waitForFunction(() => document.documentElement.dataset.knacken === 'fertig' &&
            !document.getElementById('KnackenStart').disabled, { timeout: 180000 });
        zeiten.push(Date.now() - a);
        rein.push(await page.evaluate(() => Number(/([\d,]+) s\.$/.exec(document.getElementById('KnackenErgebnis').textContent)[1].replace(',', '.')) * 1000));
        await page.evaluate(() => { delete document.documentElement.dataset.knacken; });
    }
    const k = kryptoZeit(['knacke', 'vigenere'], geheim);
    zeilen.push(['Knacken 200 Buchstaben (Vigenère), erstes Mal: Modelle laden und knacken', ms(zeiten[0]), '']);
    zeilen.push(['Knacken 200 Buchstaben, danach: Klick bis Ergebnis', ms(median(zeiten.slice(1))), `${(median(zeiten.slice(1)) / k).toFixed(1).replace('.', ',')} × krypto`]);
    zeilen.push(['Knacken 200 Buchstaben, danach: nur der Knacker im Worker', ms(median(rein.slice(1))), `${(median(rein.slice(1)) / k).toFixed(1).replace('.', ',')} × krypto`]);
    zeilen.push(['Knacken 200 Buchstaben: krypto knacke vigenere (ganzer Prozess, lädt die Modelle)', ms(k), '']);
}

spitzen.push(['nach dem Knacken', rendererSpitze(browser.process().pid)]);
for (const [wann, spitze] of spitzen)
    zeilen.push([`Spitze des Speichers des Tabs (Renderer-Prozess, VmHWM), ${wann}`, `${(spitze / 1048576).toFixed(0)} MiB`, '']);

await page.close();
await schliesse();
server.ende();
rmSync(arbeit, { recursive: true, force: true });

const breite = Math.max(...zeilen.map((z) => z[0].length));
console.log(`| ${'Messung'.padEnd(breite)} | Wert | Vergleich |`);
console.log(`|${'-'.repeat(breite + 2)}|------|-----------|`);
for (const [a, b, c] of zeilen) console.log(`| ${a.padEnd(breite)} | ${b} | ${c} |`);
