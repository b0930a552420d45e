// The page: the window's two panes, its menus, prompts and boxes, over the engine in
// WebAssembly. A pane's lines are its text's lines: the panes never wrap.
import * as engine from './engine.js';
import { BEFEHLE, SCHLUESSELERZEUGUNG, VORGABE, fehlertext, schluesselmeldung } from './befehle.js';
import { istDarstellbar, darstellbar, textAusDatei, textFuerDatei } from './w1252.js';
import * as erklaerung from './erklaerung.js';
import * as analyse from './analyse.js';
import { anleitung } from './hilfe.js';

// The characters a pane holds at most, a line break counting one, as in the window.
const KAPAZITAET = 8 * 1024 * 1024;
const TITEL = 'Kryptographie';

const $ = (id) => document.getElementById(id);
const klar = $('M_Klar');
const code = $('M_Code');

// ---------------------------------------------------------------------------------------
// Panes

// Replacing the whole text (a command's result, Clear, Open) is one step that Ctrl+Z undoes
// once the edits typed since are undone, and Ctrl+Y (or Ctrl+Shift+Z) redoes, as in the
// window's panes; the pane keeps the one text before it. The browser's own undo would
// replay the replacement as an edit, which takes seconds for a long text.
const schritt = new Map();

function ersetze(pane, text) {
    if (pane.value === text) return;
    schritt.set(pane, { vorher: pane.value, nachher: text, rueckgaengig: false });
    pane.value = text;
    pane.setSelectionRange(0, 0);
    pane.scrollTop = 0;
    pane.scrollLeft = 0;
    pane.dispatchEvent(new CustomEvent('ersetzt'));
}

// Undoes (or redoes) the pane's replacement when the text is what it left; false otherwise,
// and the browser undoes the typed edits.
function schrittZurueck(pane, wiederholen) {
    const s = schritt.get(pane);
    if (!s || s.rueckgaengig !== wiederholen) return false;
    if (pane.value !== (wiederholen ? s.vorher : s.nachher)) return false;
    pane.value = wiederholen ? s.nachher : s.vorher;
    s.rueckgaengig = !wiederholen;
    pane.setSelectionRange(0, 0);
    pane.dispatchEvent(new CustomEvent('ersetzt'));
    return true;
}

function richteRueckgaengigEin(pane) {
    pane.addEventListener('keydown', (ereignis) => {
        if (!(ereignis.ctrlKey || ereignis.metaKey) || ereignis.altKey) return;
        const taste = ereignis.key.toLowerCase();
        const wiederholen = taste === 'y' || (taste === 'z' && ereignis.shiftKey);
        if (taste !== 'z' && taste !== 'y') return;
        if (schrittZurueck(pane, wiederholen)) ereignis.preventDefault();
    });
    pane.addEventListener('beforeinput', (ereignis) => {
        if (ereignis.inputType !== 'historyUndo' && ereignis.inputType !== 'historyRedo') return;
        if (schrittZurueck(pane, ereignis.inputType === 'historyRedo')) ereignis.preventDefault();
    });
}
richteRueckgaengigEin(klar);
richteRueckgaengigEin(code);

// Typing, pasting and dropping bring in code-page characters only ('?' for the others), and
// no more than the pane holds.
function bewache(pane) {
    pane.addEventListener('beforeinput', (ereignis) => {
        let daten = ereignis.data;
        if (daten == null && ereignis.dataTransfer) daten = ereignis.dataTransfer.getData('text/plain');
        if (daten == null) return;
        const sauber = darstellbar(daten).replace(/\r\n?/g, '\n');
        const auswahl = pane.selectionEnd - pane.selectionStart;
        if (pane.value.length - auswahl + sauber.length > KAPAZITAET) {
            ereignis.preventDefault();
            if (ereignis.inputType !== 'insertText') zeigeFehler('Text exceeds memo capacity');
            return;
        }
        if (sauber !== daten) {
            ereignis.preventDefault();
            document.execCommand('insertText', false, sauber);
        }
    });
}
bewache(klar);
bewache(code);

$('B_ClearKlartext').addEventListener('click', () => ersetze(klar, ''));
$('B_ClearCodetext').addEventListener('click', () => ersetze(code, ''));

// ---------------------------------------------------------------------------------------
// Boxes

let offeneBox = null;

function zeigeBox(dialog) {
    offeneBox = dialog;
    return new Promise((fertig) => {
        dialog.addEventListener('close', () => { offeneBox = null; fertig(); }, { once: true });
        dialog.showModal();
    });
}

function meldung(titel, text, symbol) {
    $('MeldungTitel').textContent = titel;
    $('MeldungText').textContent = text.replace(/\r\n?/g, '\n');
    $('MeldungSymbol').textContent = symbol;
    const box = $('Meldungsbox');
    box.dataset.art = symbol === '⛔' ? 'fehler' : 'information';
    const fertig = zeigeBox(box);
    $('MeldungOK').focus();
    return fertig;
}

function zeigeFehler(text) {
    return meldung(TITEL, fehlertext(text), '⛔');
}

// The modal prompt: the answer after OK, null after Cancel, Esc or closing.
function eingabe(caption, prompt, vorgabe) {
    const box = $('EingabeBox');
    $('EingabeTitel').textContent = caption;
    $('Aufforderung').textContent = prompt.replace(/\r\n?/g, '\n');
    const feld = $('Antwort');
    feld.value = vorgabe;
    box.returnValue = '';
    const fertig = zeigeBox(box);
    feld.focus();
    feld.select();
    return fertig.then(() => {
        const wurzel = document.documentElement;
        wurzel.dataset.eingaben = String(Number(wurzel.dataset.eingaben || 0) + 1);
        return box.returnValue === 'ok' ? feld.value : null;
    });
}
$('EingabeForm').addEventListener('submit', (ereignis) => {
    ereignis.preventDefault();
    $('EingabeBox').close('ok');
});
$('Cancel').addEventListener('click', () => $('EingabeBox').close(''));

// ---------------------------------------------------------------------------------------
// Commands

let letzterBefehl = null;

async function warte(arbeit) {
    document.body.classList.add('warte');
    await new Promise((weiter) => requestAnimationFrame(() => setTimeout(weiter, 0)));
    try {
        return arbeit();
    } finally {
        document.body.classList.remove('warte');
    }
}

export async function fuehreAus(befehl, antwort) {
    const quelle = befehl.chiffrieren ? klar : code;
    const ziel = befehl.chiffrieren ? code : klar;
    const quelltext = quelle.value;
    const ergebnis = await warte(() => engine.befehl(befehl.nummer, quelltext, antwort));
    if (!ergebnis.ok) return zeigeFehler(ergebnis.meldung);
    ersetze(ziel, ergebnis.text);
    let zeilen = 0;
    for (let i = ergebnis.text.indexOf('\n'); i >= 0; i = ergebnis.text.indexOf('\n', i + 1)) ++zeilen;
    // A screen reader hears what changed; the window shows nothing on success.
    $('Status').textContent = `${befehl.caption}: ${ziel === code ? 'Chiffretext' : 'Klartext'} ersetzt, ` +
        `${zeilen} ${zeilen === 1 ? 'Zeile' : 'Zeilen'}.`;
    letzterBefehl = { art: 'befehl', befehl, antwort, quelltext, zieltext: ziel.value };
    erklaerung.nimmBefehl(letzterBefehl);
    analyse.textGeaendert();
}

async function befehlMitPrompt(befehl) {
    const antwort = await eingabe(befehl.caption, befehl.prompt, befehl.vorgabe);
    if (antwort !== null) await fuehreAus(befehl, antwort);
}

// While a command of the menus runs, the page says so (for screen readers and the tests).
async function beschaeftigt(arbeit) {
    document.documentElement.dataset.beschaeftigt = '1';
    try {
        await arbeit();
    } finally {
        delete document.documentElement.dataset.beschaeftigt;
    }
}

async function schluesselGenerieren() {
    const { caption, primzahlPrompt, exponentPrompt } = SCHLUESSELERZEUGUNG;
    const erste = await eingabe(caption, primzahlPrompt, VORGABE.primzahlen);
    if (erste === null) return;
    const pq = engine.primzahlen(erste);
    if (!pq.ok) return zeigeFehler(pq.meldung);
    const zweite = await eingabe(caption, exponentPrompt(pq.schranke), VORGABE.oeffentlicherExponent);
    if (zweite === null) return;
    const s = engine.schluessel(pq.p, pq.q, zweite);
    if (!s.ok) return zeigeFehler(s.meldung);
    await meldung('Information', schluesselmeldung(s.e, s.n, s.d, s.mangel), 'ℹ️');
    letzterBefehl = { art: 'schluessel', p: pq.p, q: pq.q, e: s.e };
    erklaerung.nimmSchluessel(letzterBefehl);
}

// ---------------------------------------------------------------------------------------
// Files

const dateinamen = new Map([[klar, 'Klartext.txt'], [code, 'Chiffretext.txt']]);
let dateiziel = null;

function oeffne(pane) {
    dateiziel = pane;
    const wahl = $('Dateiwahl');
    wahl.value = '';
    wahl.click();
}

$('Dateiwahl').addEventListener('change', async () => {
    const datei = $('Dateiwahl').files[0];
    const pane = dateiziel;
    if (!datei || !pane) return;
    let bytes;
    try {
        bytes = new Uint8Array(await datei.arrayBuffer());
    } catch {
        return zeigeFehler('Cannot open file ' + datei.name);
    }
    if (bytes.length > 2 * KAPAZITAET) return zeigeFehler('Text exceeds memo capacity');
    const text = textAusDatei(bytes);
    if (text.length > KAPAZITAET) return zeigeFehler('Text exceeds memo capacity');
    dateinamen.set(pane, datei.name);
    ersetze(pane, text);
    analyse.textGeaendert();
});

// The pane's whole text as a download, exactly as the window saves it.
function speichere(pane) {
    const bytes = textFuerDatei(pane.value);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain; charset=windows-1252' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = dateinamen.get(pane);
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// ---------------------------------------------------------------------------------------
// Menus

const befehlsEintraege = (untermenue) => BEFEHLE.filter((b) => b.untermenue === untermenue).map((b) => ({
    id: b.id, text: b.chiffrieren ? 'Chiffrieren' : 'Dechiffrieren', tue: () => befehlMitPrompt(b),
}));

const MENUES = [
    { id: 'Datei1', text: 'Datei', unter: [
        { id: 'ffnen1', text: 'Öffnen', unter: [
            { id: 'MI_KlartextOeffnen', text: 'Klartext', tue: () => oeffne(klar) },
            { id: 'MI_ChiffretextOeffnen', text: 'Chiffretext', tue: () => oeffne(code) }] },
        { id: 'Speichern1', text: 'Speichern', unter: [
            { id: 'MI_KlartextSpeichern', text: 'Klartext', tue: () => speichere(klar) },
            { id: 'MI_ChiffretextSpeichern', text: 'Chiffretext', tue: () => speichere(code) }] },
        { id: 'N1', trenner: true },
        { id: 'Beenden1', text: 'Beenden', tue: () => window.close() }] },
    { id: 'MI_Symmetrisch', text: 'Symmetrisch', unter: [
        { id: 'MI_Monoalphabetisch', text: 'Monoalphabetisch', unter: [
            { id: 'MI_Caesar', text: 'Cäsar', unter: befehlsEintraege('MI_Caesar') },
            { id: 'MI_Schluesselwort', text: 'Schlüsselwort', unter: befehlsEintraege('MI_Schluesselwort') }] },
        { id: 'MI_Polyalphabetisch', text: 'Polyalphabetisch', unter: [
            { id: 'MI_Vigenere', text: 'Vigenére', unter: befehlsEintraege('MI_Vigenere') },
            { id: 'MI_Schleppnetz', text: 'Schleppnetz', unter: befehlsEintraege('MI_Schleppnetz') }] }] },
    { id: 'MI_Asymmetrisch', text: 'Asymmetrisch', unter: [
        { id: 'MI_RSA', text: 'RSA', unter: [...befehlsEintraege('MI_RSA'),
            { id: 'MI_RSASchluesselgenereierung', text: 'Schlüssel generieren', tue: schluesselGenerieren }] }] },
    { id: 'MI_Analyse', text: 'Analyse', unter: [
        { id: 'MI_Haeufigkeitsanalyse', text: 'Häufigkeitsanalyse', tue: () => analyse.zeige('Haeufigkeit') },
        { id: 'MI_Knacken', text: 'Knacken', tue: () => analyse.zeige('Knacken') }] },
    { id: 'MI_Erklaerung', text: 'Erklärung', unter: [
        { id: 'MI_Erklaeren', text: 'Erklären', tue: () => erklaerung.zeige() }] },
    { id: 'MI_Hilfe', text: 'Hilfe', unter: [
        { id: 'MI_Anleitung', text: 'Anleitung', tue: zeigeAnleitung },
        { id: 'MI_Ueber', text: 'Über Kryptographie', tue: () => meldung('Über Kryptographie',
            'Kryptographie __KRYPTO_VERSION__ im Browser\n\nEin Lehrprogramm für klassische Chiffren (Cäsar, ' +
            'Schlüsselwort, Vigenère, Schleppnetz) und ein kleines RSA.\n\nLizenz: GNU General Public License, ' +
            'Version 3 oder später (GPL-3.0-or-later).', 'ℹ️') }] },
];

const leiste = $('MainMenu1');
let fokusVorMenue = null;
// The menu that the pointer opened by passing over it, which the click that follows keeps open.
let imVorbeigehen = null;

function baueMenue(eintraege, liste, oben) {
    for (const eintrag of eintraege) {
        const li = document.createElement('li');
        li.setAttribute('role', 'none');
        if (eintrag.trenner) {
            li.setAttribute('role', 'separator');
            li.id = eintrag.id;
            liste.append(li);
            continue;
        }
        const knopf = document.createElement('button');
        knopf.type = 'button';
        knopf.id = eintrag.id;
        knopf.setAttribute('role', 'menuitem');
        knopf.tabIndex = -1;
        knopf.textContent = eintrag.text;
        li.append(knopf);
        if (oben) knopf.dataset.oben = '';
        if (eintrag.unter) {
            knopf.setAttribute('aria-haspopup', 'menu');
            knopf.setAttribute('aria-expanded', 'false');
            const menue = document.createElement('ul');
            menue.setAttribute('role', 'menu');
            menue.setAttribute('aria-label', eintrag.text);
            menue.hidden = true;
            baueMenue(eintrag.unter, menue, false);
            li.append(menue);
        } else {
            knopf.addEventListener('click', () => aktiviere(eintrag));
        }
        liste.append(li);
    }
}
baueMenue(MENUES, leiste, true);
leiste.querySelector('[role=menuitem]').tabIndex = 0;

const untermenue = (knopf) => knopf.nextElementSibling;
const eintraegeIn = (liste) => [...liste.children].map((li) => li.firstElementChild)
    .filter((k) => k && k.getAttribute('role') === 'menuitem');
const obenKnoepfe = () => eintraegeIn(leiste);
const istOffen = (knopf) => knopf.getAttribute('aria-expanded') === 'true';

function oeffneMenue(knopf) {
    const liste = knopf.closest('ul');
    for (const anderer of eintraegeIn(liste)) if (anderer !== knopf && istOffen(anderer)) schliesseMenue(anderer);
    knopf.setAttribute('aria-expanded', 'true');
    untermenue(knopf).hidden = false;
}

function schliesseMenue(knopf) {
    const menue = untermenue(knopf);
    for (const k of menue.querySelectorAll('[aria-expanded=true]')) {
        k.setAttribute('aria-expanded', 'false');
        untermenue(k).hidden = true;
    }
    knopf.setAttribute('aria-expanded', 'false');
    menue.hidden = true;
}

function schliesseAlle() {
    for (const k of obenKnoepfe()) if (istOffen(k)) schliesseMenue(k);
}

function menueOffen() {
    return obenKnoepfe().some(istOffen);
}

function zurueckZumText() {
    const ziel = fokusVorMenue && document.contains(fokusVorMenue) ? fokusVorMenue : klar;
    fokusVorMenue = null;
    ziel.focus();
}

function aktiviere(eintrag) {
    schliesseAlle();
    zurueckZumText();
    beschaeftigt(() => eintrag.tue()).catch((fehler) => zeigeFehler(String(fehler && fehler.message || fehler)));
}

function fokussiere(knopf) {
    for (const k of obenKnoepfe()) k.tabIndex = -1;
    const oben = knopf.closest('ul') === leiste ? knopf : null;
    (oben || obenKnoepfe().find(istOffen) || obenKnoepfe()[0]).tabIndex = 0;
    knopf.focus();
}

leiste.addEventListener('focusin', (ereignis) => {
    if (!leiste.contains(ereignis.relatedTarget) && ereignis.relatedTarget) fokusVorMenue = ereignis.relatedTarget;
});

leiste.addEventListener('click', (ereignis) => {
    const knopf = ereignis.target.closest('[role=menuitem]');
    if (!knopf || !knopf.hasAttribute('aria-haspopup')) return;
    // A click on an open menu of the bar closes it, unless the pointer opened it on its way
    // there; a submenu's item only opens.
    const oben = knopf.closest('ul') === leiste;
    if (oben && istOffen(knopf) && knopf !== imVorbeigehen) schliesseAlle();
    else oeffneMenue(knopf);
    imVorbeigehen = null;
    fokussiere(knopf);
});

// Moving the pointer over the bar while a menu is open switches menus; over an item with a
// submenu opens it.
let zeiger = null;
leiste.addEventListener('pointermove', (ereignis) => {
    if (ereignis.pointerType !== 'mouse') return;
    // Only a pointer that moves: a menu opening under a resting pointer keeps the keyboard's focus.
    const hier = ereignis.clientX + ',' + ereignis.clientY;
    if (hier === zeiger) return;
    zeiger = hier;
    const knopf = ereignis.target.closest('[role=menuitem]');
    if (!knopf || !menueOffen()) return;
    const liste = knopf.closest('ul');
    if (knopf.hasAttribute('aria-haspopup')) {
        if (!istOffen(knopf)) { oeffneMenue(knopf); imVorbeigehen = knopf; }
    } else {
        for (const k of eintraegeIn(liste)) if (istOffen(k)) schliesseMenue(k);
    }
    if (liste !== leiste) knopf.focus({ preventScroll: true });
});

leiste.addEventListener('keydown', (ereignis) => {
    const knopf = ereignis.target.closest('[role=menuitem]');
    if (!knopf) return;
    const liste = knopf.closest('ul');
    const geschwister = eintraegeIn(liste);
    const i = geschwister.indexOf(knopf);
    const inLeiste = liste === leiste;
    const oberster = obenKnoepfe().find((k) => k.parentElement.contains(knopf));
    const nachbar = (schritt) => {
        const oben = obenKnoepfe();
        const j = (oben.indexOf(oberster) + schritt + oben.length) % oben.length;
        const war = menueOffen();
        schliesseAlle();
        if (war || !inLeiste) {
            oeffneMenue(oben[j]);
            fokussiere(eintraegeIn(untermenue(oben[j]))[0]);
        } else fokussiere(oben[j]);
    };
    let erledigt = true;
    switch (ereignis.key) {
    case 'ArrowRight':
        if (inLeiste) nachbar(1);
        else if (knopf.hasAttribute('aria-haspopup')) { oeffneMenue(knopf); fokussiere(eintraegeIn(untermenue(knopf))[0]); }
        else nachbar(1);
        break;
    case 'ArrowLeft':
        if (inLeiste) nachbar(-1);
        else {
            const eltern = liste.previousElementSibling;
            if (eltern && eltern.closest('ul') !== leiste) { schliesseMenue(eltern); fokussiere(eltern); }
            else nachbar(-1);
        }
        break;
    case 'ArrowDown':
        if (inLeiste) { oeffneMenue(knopf); fokussiere(eintraegeIn(untermenue(knopf))[0]); }
        else fokussiere(geschwister[(i + 1) % geschwister.length]);
        break;
    case 'ArrowUp':
        if (inLeiste) { oeffneMenue(knopf); const u = eintraegeIn(untermenue(knopf)); fokussiere(u[u.length - 1]); }
        else fokussiere(geschwister[(i - 1 + geschwister.length) % geschwister.length]);
        break;
    case 'Home': fokussiere(geschwister[0]); break;
    case 'End': fokussiere(geschwister[geschwister.length - 1]); break;
    case 'Enter':
    case ' ':
        if (knopf.hasAttribute('aria-haspopup')) { oeffneMenue(knopf); fokussiere(eintraegeIn(untermenue(knopf))[0]); }
        else knopf.click();
        break;
    case 'Escape':
        if (inLeiste) { schliesseAlle(); zurueckZumText(); }
        else {
            const eltern = liste.previousElementSibling;
            schliesseMenue(eltern);
            fokussiere(eltern);
        }
        break;
    case 'Tab':
        schliesseAlle();
        erledigt = false;
        break;
    default:
        erledigt = false;
    }
    if (erledigt) ereignis.preventDefault();
});

document.addEventListener('pointerdown', (ereignis) => {
    if (!leiste.contains(ereignis.target)) schliesseAlle();
});

// F10 reaches the menu bar, as on the desktop.
document.addEventListener('keydown', (ereignis) => {
    if (ereignis.key === 'F10' && !offeneBox) {
        ereignis.preventDefault();
        fokusVorMenue = document.activeElement;
        fokussiere(obenKnoepfe()[0]);
    }
});

// ---------------------------------------------------------------------------------------
// Hilfe

let anleitungGebaut = false;
function zeigeAnleitung() {
    if (!anleitungGebaut) {
        $('AnleitungText').innerHTML = anleitung((nummer, text, antwort) => engine.befehl(nummer, text, antwort).text);
        anleitungGebaut = true;
    }
    zeigeBox($('Anleitung'));
    $('AnleitungText').querySelector('h2').focus();
}

// ---------------------------------------------------------------------------------------
// Start

async function starte() {
    await engine.lade();
    erklaerung.richteEin({ klar, code, engine, ersetze });
    analyse.richteEin({ klar, code, engine, fuehreAus, zeigeFehler, befehle: BEFEHLE });
    document.documentElement.dataset.bereit = '1';
    if ('serviceWorker' in navigator && location.protocol !== 'file:')
        navigator.serviceWorker.register('sw.js').catch(() => {});
}

klar.focus();
starte().catch((fehler) => {
    document.documentElement.dataset.bereit = 'fehler';
    zeigeFehler(String(fehler && fehler.message || fehler));
});

// For the tests and the measurements: the page's own entry points.
window.kryptoSeite = { fuehreAus, befehle: BEFEHLE, istDarstellbar, engine };
