// The page in Debian's chromium, headless, driven through the DevTools protocol; the folder
// served on 127.0.0.1 only, and every request elsewhere refused.
import puppeteer from 'puppeteer-core';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createServer } from 'node:net';

export const CHROMIUM = process.env.KRYPTO_CHROMIUM || '/usr/bin/chromium';

function freierPort() {
    return new Promise((fertig, fehler) => {
        const s = createServer();
        s.once('error', fehler);
        s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => fertig(port)); });
    });
}

// Serves `ordner` with python's static server, as scripts/web.sh does.
export async function starteServer(ordner) {
    const port = await freierPort();
    const prozess = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', ordner],
        { stdio: ['ignore', 'ignore', 'pipe'] });
    const url = `http://127.0.0.1:${port}/`;
    for (let versuch = 0; versuch < 100; ++versuch) {
        try {
            const a = await fetch(url);
            if (a.ok) break;
        } catch { /* not up yet */ }
        await new Promise((w) => setTimeout(w, 100));
    }
    return { url, port, ende: () => prozess.kill() };
}

export async function starteBrowser() {
    const profil = mkdtempSync(join(tmpdir(), 'krypto-chromium-'));
    const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--disable-default-apps', '--no-default-browser-check',
        '--disable-dev-shm-usage'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const starte = (mit) => puppeteer.launch({
        executablePath: CHROMIUM, headless: true, userDataDir: profil, args: mit,
        defaultViewport: { width: 1100, height: 800 },
    });
    let browser;
    try {
        browser = await starte(args);
    } catch (fehler) {
        // Where the kernel gives an ordinary user no namespaces (a container, a chroot),
        // chromium has no sandbox to start; the tests load only the page on 127.0.0.1, with
        // every other request refused, so they go on without it and say so.
        if (args.includes('--no-sandbox') || !/No usable sandbox/.test(String(fehler))) throw fehler;
        console.error('chromium: no usable sandbox for this user here; the tests run it without');
        browser = await starte([...args, '--no-sandbox']);
    }
    const schliesse = async () => {
        await browser.close();
        rmSync(profil, { recursive: true, force: true });
    };
    return { browser, schliesse };
}

// Requests beyond 127.0.0.1 fail; the test fails when one was tried.
export async function nurLokal(page, fremde) {
    await page.setRequestInterception(true);
    page.on('request', (anfrage) => {
        const url = new URL(anfrage.url());
        if (url.protocol === 'data:' || url.protocol === 'blob:' || url.hostname === '127.0.0.1') anfrage.continue();
        else { fremde.push(anfrage.url()); anfrage.abort(); }
    });
}
