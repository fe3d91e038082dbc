// The web edition in a real browser: the installed Chromium, driven by
// puppeteer-core, opens the site from a server on 127.0.0.1 and uses it as a
// student would: keys clicked on the front panel, a source assembled in the
// editor, a tape saved as a download and loaded back as an upload.
//
//   node webtest.mjs SITE_DIR [SCREENSHOT.png]
//
// Prints "N passed, N failed" and exits non-zero on a failure.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const screenshot = process.argv[3];
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';

// ---- A static server for the site, on a free port of 127.0.0.1 ---------------
const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.css': 'text/css', '.ico': 'image/x-icon', '.png': 'image/png', '.asm': 'text/plain', '.txt': 'text/plain',
    '.s19': 'text/plain', '.bin': 'application/octet-stream',
};
// Files a course page would link to, served beside the site.
const fixtures = {
    '/fixtures/prog.s19': 'S1080110865597813FB4\nS9030110EB\n',
    '/fixtures/prog.sym': 'ENTRY   EQU $0110\n',
    '/fixtures/ranger.toml': 'title = "Ranger 55"\n[[case]]\nname = "écrit 55"\nexpect = { memory = ["0081: 55"] }\n',
};
function serve(root) {
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        if (fixtures[url.pathname]) {
            response.writeHead(200, { 'Content-Type': 'text/plain' });
            response.end(fixtures[url.pathname]);
            return;
        }
        let file = path.join(root, decodeURIComponent(url.pathname));
        if (!file.startsWith(root)) { response.writeHead(403).end(); return; }
        if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
        fs.readFile(file, (error, data) => {
            if (error) { response.writeHead(404).end(); return; }
            response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
            response.end(data);
        });
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- Checks ---------------------------------------------------------------------
let passed = 0, failed = 0;
function check(name, ok, detail) {
    if (ok) { ++passed; console.log(`ok   ${name}`); }
    else { ++failed; console.log(`FAIL ${name}${detail === undefined ? '' : ': ' + detail}`); }
}
async function waitFor(page, predicate, argument, timeout = 20000) {
    try {
        await page.waitForFunction(predicate, { timeout, polling: 50 }, argument);
        return true;
    } catch {
        return false;
    }
}
const displayText = (page) => page.$eval('#display-text', (e) => e.textContent);
const displayIs = (page, text, timeout) =>
    waitFor(page, (t) => document.getElementById('display-text').textContent === t, text, timeout);
async function click(page, keys) {
    for (const key of keys) await page.click(`[data-key="${key}"]`);
}
// "0100" -> ['0','1','0','0']
const digits = (text) => text.split('');

// The latch a character of the monitor's font puts in its digit: active-low
// segments a..g on bits 3,1,2,4,6,5,0, bit 7 set.
function latchOf(segments) {
    const bits = { a: 0x08, b: 0x02, c: 0x04, d: 0x10, e: 0x40, f: 0x20, g: 0x01 };
    let pattern = 0;
    for (const s of segments) pattern |= bits[s];
    return (~pattern & 0x7F) | 0x80;
}

const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'tarraweb-'));
const browser = await puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    // Root (CI) has no user namespace for the sandbox.
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-extensions'],
});
let exitCode = 1;
try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1400, height: 900 });
    const consoleErrors = [];
    page.on('pageerror', (error) => consoleErrors.push(String(error)));
    page.on('console', (message) => { if (message.type() === 'error') consoleErrors.push(message.text()); });
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

    await page.goto(base, { waitUntil: 'load' });
    check('the page starts the machine', await waitFor(page, () => document.body.dataset.ready === 'true'));
    check('the monitor signs on', await displayIs(page, '6809 uP'), await displayText(page));

    // Every key a button with its name.
    const names = await page.$$eval('button.key', (buttons) => buttons.map((b) => b.dataset.key));
    const expected = [...'0123456789ABCDEF', 'Mem', 'Reg', 'Go', 'Cnt', 'X', 'Bpt', 'Ofs', 'P', 'L', 'inc', 'dec', 'blank', 'NMI', 'Rst'];
    check('30 key buttons with their names', names.length === 30 && expected.every((n) => names.includes(n)), names.join(' '));

    // ---- A program keyed in on the front panel ----------------------------------
    // 0100: LDA #$2A; STA $80; SWI
    await click(page, ['Mem', ...digits('0100'), '8', '6', 'inc', '2', 'A', 'inc', '9', '7', 'inc', '8', '0', 'inc', '3', 'F', 'inc']);
    check('Mem shows the address after the last byte', await displayIs(page, '0105 00'), await displayText(page));
    await click(page, ['Go', ...digits('0100'), 'Go']);
    check('the program stops after its SWI', await displayIs(page, '0105 00'), await displayText(page));
    const ram = await page.evaluate(() => tarrabox.peek(0x80, 1));
    check('the program stored 2A at 0080', ram[0] === 0x2A, ram);
    const segments = await page.$$eval('[data-digit]', (d) => d.map((e) => e.dataset.segments));
    const zero = latchOf('abcdef'), one = latchOf('bc'), five = latchOf('acdfg');
    check('digit latches of "0105 00"', segments.join() === [zero, one, zero, five, zero, zero].map((v) => v.toString(16).toUpperCase()).join(), segments.join());
    const litInZero = await page.$$eval('[data-digit="0"] polygon.lit', (p) => p.map((e) => e.dataset.segment).join(''));
    check('digit 0 lights the segments of a 0', litInZero === 'abcdef', litInZero);
    const registers = await page.evaluate(() => tarrabox.registers());
    // The processor runs the monitor again, which waits for a key in ROM.
    check('registers() reads the processor', ['A', 'B', 'CC', 'DP', 'X', 'Y', 'U', 'S', 'PC'].every((r) => r in registers)
        && registers.PC >= 0xE000, JSON.stringify(registers));

    // ---- Keyboard ---------------------------------------------------------------------
    await page.keyboard.press('m');
    check('the PC key M presses Mem', await waitFor(page, () => /-- *$/.test(document.getElementById('display-text').textContent)),
        await displayText(page));
    await page.keyboard.press('Escape');
    // After a click the key's button has the focus: Space is still one
    // press of the blank key, not a click on that button as well.
    await displayIs(page, '6809 uP');
    await page.click('[data-key="blank"]');
    await waitFor(page, () => document.querySelectorAll('button.key.waiting').length === 0);
    const readBefore = (await page.evaluate(() => tarrabox.peek(0x07F1, 1)))[0];
    await page.keyboard.press('Space');
    await new Promise((r) => setTimeout(r, 300));
    const readAfter = (await page.evaluate(() => tarrabox.peek(0x07F1, 1)))[0];
    check('Space on a focused key is one press', readAfter === ((readBefore + 1) & 0xFF), `${readBefore} -> ${readAfter}`);

    // ---- The editor ------------------------------------------------------------------
    const broken = '        ORG $0200\n        LDA #1\n        FOO 3\n        SWI\n';
    await page.$eval('#editor', (e, text) => { e.value = text; e.dispatchEvent(new Event('input')); }, broken);
    await page.click('#asm-assemble');
    const errorLine = await page.$eval('#asm-errors', (e) => e.textContent);
    check('an error names its line', /ligne 3/.test(errorLine), errorLine);
    await page.click('#asm-errors a');
    const selected = await page.$eval('#editor', (e) => e.value.slice(0, e.selectionStart).split('\n').length);
    check('clicking the error goes to its line', selected === 3, selected);

    const source = [
        '        ORG     $0200',
        'START   LDX     #$0300',
        '        LDA     #5',
        'LOOP    STA     ,X+',
        '        DECA',
        '        BNE     LOOP',
        '        SWI',
        '        END     START',
    ].join('\n');
    await page.$eval('#editor', (e, text) => { e.value = text; e.dispatchEvent(new Event('input')); }, source);
    await page.click('#asm-run');
    check('the assembled program runs to its SWI', await displayIs(page, '020b 00'), await displayText(page));
    const loop = await page.evaluate(() => tarrabox.peek(0x0300, 5));
    check('the assembled program wrote 05 04 03 02 01', loop.join() === '5,4,3,2,1', loop.join());
    // The source drawn in colours under the text: the label, the operation,
    // the numbers, word for word the text itself.
    const colours = await page.$eval('#editor-colours', (e) => ({
        text: e.textContent,
        labels: Array.from(e.querySelectorAll('.tok-label')).map((s) => s.textContent),
        operations: Array.from(e.querySelectorAll('.tok-op')).map((s) => s.textContent),
        numbers: Array.from(e.querySelectorAll('.tok-number')).map((s) => s.textContent),
    }));
    check('the source is coloured, its text unchanged', colours.text.startsWith(source)
        && colours.labels.join() === 'START,LOOP' && colours.operations.join() === 'ORG,LDX,LDA,STA,DECA,BNE,SWI,END'
        && colours.numbers.join() === '$0200,$0300,5', JSON.stringify(colours));
    await page.click('#asm-save');
    const savedSource = path.join(downloads, 'programme.asm');
    const savedFrom = Date.now();
    while (!fs.existsSync(savedSource) && Date.now() - savedFrom < 10000) await new Promise((r) => setTimeout(r, 100));
    check('the source is saved as a download', fs.existsSync(savedSource) && fs.readFileSync(savedSource, 'utf8') === source);
    // The assembled program saved as S-records, and loaded back.
    await page.click('#cmd-save-program');
    await page.click('#save-program-go');
    const savedProgram = path.join(downloads, 'programme.s19');
    const programFrom = Date.now();
    while (!fs.existsSync(savedProgram) && Date.now() - programFrom < 10000) await new Promise((r) => setTimeout(r, 100));
    const records = fs.existsSync(savedProgram) ? fs.readFileSync(savedProgram, 'utf8') : '';
    check('the program is saved as S-records', /^S0/.test(records) && /\nS9030200FA/.test(records), records);
    const reloaded = await page.evaluate((text) => tarrabox.load(text, 'programme.s19'), records);
    check('the saved S-records load back', reloaded.ok, reloaded.message);
    const kept = await page.evaluate(() => localStorage.getItem('tarrabox.source'));
    check('the source is kept in the browser', kept === source);
    const hook = await page.evaluate(() => tarrabox.assemble(' LDA #1\n BAD\n'));
    check('tarrabox.assemble reports errors', hook.ok === false && hook.errors.length === 1 && hook.errors[0].line === 2,
        JSON.stringify(hook));

    // ---- The debugger pane -----------------------------------------------------------
    // A breakpoint on the loop's store stops the program there; a step goes on
    // by one instruction; registers can be edited while stopped.
    await page.click('#tab-debugger');
    await page.$eval('#bp-address', (e) => { e.value = '0205'; });
    await page.click('#bp-add');
    await page.click('#dbg-run');
    await click(page, ['Go', ...digits('0200'), 'Go']);
    const stoppedAt = await waitFor(page, () => document.getElementById('dbg-state').textContent.startsWith('Arrêté')
        && document.querySelector('[data-register="PC"]').value === '0205');
    check('a breakpoint stops the program', stoppedAt, await page.$eval('#dbg-state', (e) => e.textContent));
    const listed = await page.$eval('#breakpoint-list', (e) => e.textContent);
    check('the breakpoint list names the label', /0205 LOOP/.test(listed), listed);
    const sourceLink = await page.$eval('#dbg-source-line', (e) => (e.hidden ? '' : e.textContent));
    check('the stop shows the source line', /^ligne 4 : LOOP\s+STA\s+,X\+$/.test(sourceLink), sourceLink);
    const xBefore = await page.$eval('[data-register="X"]', (e) => e.value);
    await page.click('#dbg-step');
    const stepped = await waitFor(page, () => document.querySelector('[data-register="PC"]').value === '0207');
    const xAfter = await page.$eval('[data-register="X"]', (e) => e.value);
    check('a step runs one instruction', stepped && xBefore === '0300' && xAfter === '0301', `${xBefore} -> ${xAfter}`);
    await page.$eval('[data-register="A"]', (e) => { e.value = '7F'; e.dispatchEvent(new Event('change')); });
    const edited = await page.evaluate(() => tarrabox.registers().A);
    check('a register edited while stopped', edited === 0x7F, edited);

    // ---- Back in the machine's history ----------------------------------------------
    // The pane keeps the history while it is shown. Three steps forward
    // (DECA, BNE, STA ,X+), each state noted; "Pas arrière" brings back each
    // earlier one (registers and the RAM the STA wrote), "Revenir au
    // présent" the last.
    const machineState = () => page.evaluate(() => JSON.stringify({ registers: tarrabox.registers(), ram: tarrabox.peek(0x0300, 8) }));
    const pcIs = (value) => waitFor(page, (v) => document.querySelector('[data-register="PC"]').value === v, value);
    const states = [await machineState()];
    for (const pcAfter of ['0208', '0205', '0207']) {
        await page.click('#dbg-step');
        await pcIs(pcAfter);
        states.push(await machineState());
    }
    const wrote = JSON.parse(states[3]);
    check('three steps forward store A at 0301', wrote.registers.PC === 0x0207 && wrote.ram[1] === 0x7E
        && JSON.parse(states[2]).ram[1] !== 0x7E, states[3]);
    await page.click('#hist-step-back');
    check('"Pas arrière" goes back one instruction', await pcIs('0205') && await machineState() === states[2],
        await machineState());
    const backMessage = await page.$eval('#dbg-message', (e) => e.textContent);
    check('the step back is reported', /^Pas arrière : PC=0205, instruction n° [\d ]+ de l'historique$/.test(backMessage), backMessage);
    await page.click('#hist-step-back');
    await page.keyboard.down('Shift');
    await page.keyboard.press('F7');
    await page.keyboard.up('Shift');
    check('two more (the second by Maj+F7) give back the state before the steps', await pcIs('0207')
        && await machineState() === states[0], await machineState());
    // "here / newest instr. · cycles · back by", numbers grouped by three.
    const where = await page.$eval('#hist-where', (e) => e.textContent);
    const counts = /^([\d ]+) \/ ([\d ]+) instr\. · ([\d ]+) cycles · en arrière de 3 instr\.$/.exec(where);
    const number = (text) => Number(text.replace(/ /g, ''));
    const cyclesHere = await page.evaluate(() => tarrabox.cycles());
    check('the history line says how far back', counts !== null && number(counts[2]) - number(counts[1]) === 3
        && number(counts[3]) === cyclesHere, `${where} (${cyclesHere} cycles)`);
    const panelPc = await page.$eval('[data-register="PC"]', (e) => e.value);
    await page.click('#hist-present');
    check('"Revenir au présent" comes back after the three steps', await machineState() === states[3]
        && !/en arrière/.test(await page.$eval('#hist-where', (e) => e.textContent)), `${panelPc} -> ${await machineState()}`);

    // ---- A watchpoint -------------------------------------------------------------------
    // A write watch on 0303: running on, the loop's STA writes 0302, then
    // 0303, and the processor stops right after that instruction. The
    // breakpoint on the loop goes meanwhile (it comes back after).
    await page.click('#breakpoint-list button');
    await page.$eval('#watch-first', (e) => { e.value = '0303'; });
    await page.select('#watch-kind', '2');
    await page.click('#watch-add');
    const watchList = await page.$eval('#watch-list', (e) => e.textContent);
    check('the watchpoint is listed', /0303 écriture · Arrêts : 0/.test(watchList), watchList);
    await page.click('#dbg-run');
    const watchStop = await waitFor(page, () => /Watchpoint/.test(document.getElementById('dbg-state').textContent));
    const watchState = await page.$eval('#dbg-state', (e) => e.textContent);
    const atWatch = await page.evaluate(() => ({ registers: tarrabox.registers(), byte: tarrabox.peek(0x0303, 1)[0] }));
    check('a write watchpoint stops after the instruction that writes', watchStop && atWatch.registers.PC === 0x0207
        && atWatch.byte === 0x7C && atWatch.registers.X === 0x0304, JSON.stringify(atWatch));
    check('the stop text names the instruction and the write',
        /^Arrêté — Watchpoint: instruction at 0205, wrote 0303: [0-9A-F]{2} -> 7C$/.test(watchState), watchState);
    check('the watchpoint counts its stop', /Arrêts : 1/.test(await page.$eval('#watch-list', (e) => e.textContent)));
    // Two steps on (DECA, BNE), then "Retour arrière": back at that stop.
    await page.click('#dbg-step');
    await pcIs('0208');
    await page.click('#dbg-step');
    await pcIs('0205');
    await page.click('#hist-run-back');
    const runBack = await page.evaluate(() => ({ registers: tarrabox.registers(), byte: tarrabox.peek(0x0303, 1)[0] }));
    const runBackMessage = await page.$eval('#dbg-message', (e) => e.textContent);
    check('"Retour arrière" goes back to the watchpoint\'s stop', JSON.stringify(runBack) === JSON.stringify(atWatch),
        JSON.stringify(runBack));
    check('the run back is reported', /^Retour arrière à la surveillance mémoire : PC=0207/.test(runBackMessage), runBackMessage);
    // "Dernière écriture" from the watch list: before the STA that wrote 0303.
    await page.click('#watch-list button.last-write');
    const lastWrite = await page.evaluate(() => ({ pc: tarrabox.registers().PC, byte: tarrabox.peek(0x0303, 1)[0] }));
    check('"Dernière écriture" goes to the instruction that wrote the byte', lastWrite.pc === 0x0205 && lastWrite.byte !== 0x7C,
        JSON.stringify(lastWrite));
    await page.click('#hist-present');
    await page.click('#watch-list button.remove');
    check('"Supprimer" removes the watchpoint', await page.$eval('#watch-list', (e) => e.children.length) === 0);
    await page.$eval('#bp-address', (e) => { e.value = 'LOOP'; });
    await page.click('#bp-add');

    // ---- By source line ---------------------------------------------------------------
    // From LOOP's store, the next line's first instruction. A = 1: the DECA
    // makes it 0, so the loop falls through to the SWI afterwards.
    await page.$eval('[data-register="A"]', (e) => { e.value = '01'; e.dispatchEvent(new Event('change')); });
    await page.click('#dbg-line');
    const lineStepped = await waitFor(page, () => tarrabox.sourceLine() === 5);
    check('a line step goes to the next source line', lineStepped && (await page.evaluate(() => tarrabox.registers().PC)) === 0x0207,
        await page.evaluate(() => `${tarrabox.sourceLine()} ${tarrabox.registers().PC.toString(16)}`));
    const margin = await page.$eval('#editor-lines', (e) => e.textContent.split('\n')[4]);
    check('the margin points at the PC\'s line', margin === '\u25B6 5', JSON.stringify(margin));
    const noCode = await page.evaluate(() => tarrabox.toggleLineBreakpoint(1));
    check('a line without code takes no breakpoint', /^Ligne 1 : pas de code/.test(noCode), noCode);
    await page.type('#dis-address', 'START');
    await waitFor(page, () => document.querySelector('#disassembly li[data-address="0200"]'));
    const marked = await page.$$eval('#disassembly li.breakpoint', (items) => items.map((i) => i.dataset.address));
    check('the listing marks the breakpoint', marked.includes('0205'), marked.join());
    const listing = await page.$$eval('#disassembly li', (items) => items.map((i) => i.textContent));
    check('the listing names the labels', listing.some((l) => /LOOP/.test(l)) && listing.some((l) => /BNE\s+LOOP/.test(l)),
        listing.slice(0, 8).join(' | '));
    await page.click('#disassembly li.breakpoint');
    await page.click('#dbg-run');
    await page.click('#dbg-run');
    await page.click('#tab-editor');
    check('the program runs on to its SWI', await displayIs(page, '020b 00'), await displayText(page));
    // A breakpoint set in the editor's margin (the editor's pane shown, the
    // debugger's hidden), then the program started under the debugger.
    const marginBox = await page.$eval('#editor-lines', (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.left + r.width / 2, top: r.top + parseFloat(getComputedStyle(e).paddingTop), line: parseFloat(getComputedStyle(e).lineHeight) };
    });
    await page.mouse.click(marginBox.x, marginBox.top + marginBox.line * 6.5); // line 7: SWI at 020A
    const marginStatus = await page.$eval('#status', (e) => e.textContent);
    check('a click in the margin sets a breakpoint on the line', /^Point d'arrêt en 020A \(ligne 7\)$/.test(marginStatus), marginStatus);
    const marked7 = await page.$eval('#editor-lines', (e) => e.textContent.split('\n')[6]);
    check('the margin marks the breakpoint', marked7 === '\u25CF 7', JSON.stringify(marked7));
    await page.click('#tab-debugger');
    await page.click('#dbg-run');
    await click(page, ['Go', ...digits('0200'), 'Go']);
    const atSwi = await waitFor(page, () => document.getElementById('dbg-state').textContent.startsWith('Arrêté')
        && document.querySelector('[data-register="PC"]').value === '020A');
    check('the margin\'s breakpoint stops the program', atSwi, await page.$eval('#dbg-state', (e) => e.textContent));
    await page.evaluate(() => tarrabox.toggleLineBreakpoint(7));
    await page.click('#dbg-run');
    await page.click('#tab-editor');
    check('the program runs on past the removed breakpoint', await displayIs(page, '020b 00'), await displayText(page));

    // ---- A key at a past point: the recorded future goes, after a question ---------------
    // Two and a half seconds of machine time recorded at once, then the
    // slider to its start: a key pressed there would drop more than a
    // second of future. "Annuler" keeps it (and the key is not pressed);
    // consent drops it and the press waits for the held processor.
    await page.click('#tab-debugger');
    await page.click('#dbg-run');
    await page.evaluate(() => tarrabox.run(2500000));
    await page.$eval('#hist-slider', (e) => { e.value = e.min; e.dispatchEvent(new Event('input')); });
    const farBack = await page.$eval('#hist-where', (e) => e.textContent);
    let question = '';
    page.once('dialog', (dialog) => { question = dialog.message(); dialog.dismiss(); });
    await page.click('[data-key="5"]');
    const keptFuture = await page.evaluate(() => ({ where: document.getElementById('hist-where').textContent,
        waiting: document.querySelector('[data-key="5"]').classList.contains('waiting') }));
    check('a key far back asks before dropping the future',
        /efface la suite enregistrée \([\d ]+ cycles, \d+,\d s de temps machine\)/.test(question), `${farBack} | ${question}`);
    check('"Annuler" keeps the future and drops the key', /en arrière de/.test(keptFuture.where) && !keptFuture.waiting,
        JSON.stringify(keptFuture));
    page.once('dialog', (dialog) => dialog.accept());
    await page.click('[data-key="5"]');
    await waitFor(page, () => /^0 \/ 0 instr\./.test(document.getElementById('hist-where').textContent), undefined, 3000);
    const droppedFuture = await page.evaluate(() => ({ where: document.getElementById('hist-where').textContent,
        waiting: document.querySelector('[data-key="5"]').classList.contains('waiting') }));
    check('consent drops the future and takes the key', /^0 \/ 0 instr\./.test(droppedFuture.where) && droppedFuture.waiting,
        JSON.stringify(droppedFuture));
    await page.click('#tab-editor');

    // ---- A hidden tab pauses the machine, and does not make up for it -------------------
    const other = await browser.newPage();
    await other.bringToFront();
    await waitFor(page, () => document.visibilityState === 'hidden');
    const hiddenFrom = await page.evaluate(() => tarrabox.cycles());
    await new Promise((r) => setTimeout(r, 1000));
    const hiddenTo = await page.evaluate(() => tarrabox.cycles());
    check('a hidden tab runs nothing', hiddenTo === hiddenFrom, `${hiddenFrom} -> ${hiddenTo}`);
    await page.bringToFront();
    await other.close();
    await waitFor(page, () => document.visibilityState === 'visible');
    const shownFrom = Date.now();
    const shownAt = await page.evaluate(() => tarrabox.cycles());
    await new Promise((r) => setTimeout(r, 300));
    const shownCycles = (await page.evaluate(() => tarrabox.cycles())) - shownAt;
    const shownLimit = (Date.now() - shownFrom + 150) * 1000; // 1 MHz, plus a late frame
    check('the machine goes on without making up the time away', shownCycles > 0 && shownCycles < shownLimit,
        `${shownCycles} cycles in ${Date.now() - shownFrom} ms`);

    // ---- Another ROM, and the built-in one again -----------------------------------------
    // A branch to itself at E000, the reset vector pointing at it: the
    // processor stays there, and no monitor writes the display.
    const image = Array(2048).fill(0xFF);
    image[0] = 0x20; image[1] = 0xFE;
    image[0x7FE] = 0xE0; image[0x7FF] = 0x00;
    const rom = await page.evaluate((bytes) => tarrabox.load(bytes, 'loop.rom'), image);
    await new Promise((r) => setTimeout(r, 200));
    const pc = await page.evaluate(() => tarrabox.registers().PC);
    const lit = await page.$$eval('[data-digit] polygon.lit', (p) => p.length);
    check('another ROM runs, its digits dark until written', rom.ok && pc === 0xE000 && lit === 0,
        `${JSON.stringify(rom)} PC ${pc}, ${lit} segments lit`);
    await page.click('#cmd-builtin-rom');
    check('the built-in ROM signs on again', await displayIs(page, '6809 uP'), await displayText(page));

    // ---- A tape saved as a download and loaded as an upload --------------------------
    await page.evaluate(() => tarrabox.loadBinary([0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02, 0x03, 0x80], 0x0400, 'octets'));
    await page.select('#speed', '0');
    await click(page, ['P', ...digits('0400'), 'inc', ...digits('0407'), 'P']);
    const asked = await waitFor(page, () => !document.getElementById('tape-question').hidden, undefined, 30000);
    check('the machine asks to save the tape', asked);
    await page.click('#tape-save-yes');
    const tapeFile = path.join(downloads, 'tape.txt');
    const start = Date.now();
    while (!fs.existsSync(tapeFile) && Date.now() - start < 10000) await new Promise((r) => setTimeout(r, 100));
    const tape = fs.existsSync(tapeFile) ? fs.readFileSync(tapeFile, 'utf8') : '';
    check('the tape is downloaded', /^0000 1\n/.test(tape) && tape.split('\n').length > 300, tape.slice(0, 40));
    await page.click('#cmd-new');
    const cleared = await page.evaluate(() => tarrabox.peek(0x0400, 8));
    check('Nouveau clears the RAM', cleared.every((b) => b === 0), cleared.join());
    await displayIs(page, '6809 uP');
    await click(page, ['L']);
    await displayIs(page, 'rEAd --');
    const input = await page.$('#file-tape');
    await input.uploadFile(tapeFile);
    check('the uploaded tape loads', await displayIs(page, '600d --', 30000), await displayText(page));
    const back = await page.evaluate(() => tarrabox.peek(0x0400, 8));
    check('the tape restored the bytes', back.join() === '222,173,190,239,1,2,3,128', back.join());
    await page.select('#speed', '100');

    // ---- Program files ----------------------------------------------------------------
    // S-records (LDA #$55; STA $81; SWI at 0110, start 0110) and their symbols.
    const s19 = 'S1080110865597813FB4\nS9030110EB\n';
    const loaded = await page.evaluate((text) => tarrabox.load(text, 'prog.s19'), s19);
    const s19Bytes = await page.evaluate(() => tarrabox.peek(0x0110, 5));
    check('an S19 file loads into RAM', loaded.ok && s19Bytes.join() === '134,85,151,129,63', JSON.stringify(loaded) + ' ' + s19Bytes.join());
    const badRecord = await page.evaluate(() => tarrabox.load('S1080110865597813F00\n', 'bad.s19'));
    check('a bad checksum is refused with its line', !badRecord.ok && /ligne 1/.test(badRecord.message), badRecord.message);
    const symbols = await page.evaluate(() => tarrabox.load('ENTRY   EQU $0110\n', 'prog.sym'));
    check('a symbol file loads', symbols.ok, symbols.message);
    await page.evaluate(() => { tarrabox.press('Cnt'); });
    check('Cnt runs the loaded program from its start', await displayIs(page, '0115 00'), await displayText(page));
    const s19Ram = await page.evaluate(() => tarrabox.peek(0x81, 1));
    check('the S19 program ran', s19Ram[0] === 0x55, s19Ram);

    // ---- An exercise checked on the program loaded ------------------------------------
    const exerciseText = 'title = "Ranger 55"\n'
        + '[[case]]\nname = "écrit 55"\nexpect = { memory = ["0081: 55"] }\n'
        + '[[case]]\nname = "A vaut 56"\nexpect = { registers = { A = 0x56 } }\n';
    const checked = await page.evaluate((text) => tarrabox.checkExercise(text, 'ranger.toml'), exerciseText);
    check('an exercise runs its cases on the program loaded',
        checked.ok && checked.cases.length === 2 && checked.cases[0].passed && !checked.cases[1].passed
            && checked.cases[1].reason === 'A = 55 au lieu de 56', JSON.stringify(checked));
    const table = await page.$$eval('#exercise-cases tbody tr', (rows) => rows.map((r) => Array.from(r.cells).map((c) => c.textContent)));
    check('the cases are listed with their results', table.length === 2 && table[0][1] === 'réussi' && table[1][1] === 'échoué'
        && table[1][3] === 'A = 55 au lieu de 56' && /Cas réussis : 1 sur 2 ; points : 1 sur 2/.test(checked.message), JSON.stringify(table) + ' ' + checked.message);
    await page.click('#exercise-cases tbody tr:nth-child(2) button.open-case');
    const opened = await page.evaluate(() => ({ pc: tarrabox.registers().PC, a: tarrabox.registers().A,
        debugger: !document.getElementById('debugger-pane').hidden, state: document.getElementById('dbg-state').textContent }));
    check('a failed case opens in the debugger, held at the program\'s start',
        opened.pc === 0x0110 && opened.debugger && /^Arrêté/.test(opened.state), JSON.stringify(opened));
    const refusedExercise = await page.evaluate(() => tarrabox.checkExercise('title = "t"\n[[case]]\nname = "c"\nexpect = { registers = { Q = 1 } }\n', 'bad.toml'));
    check('a bad exercise file is refused with its line', !refusedExercise.ok && /^Exercice refusé : bad\.toml ; ligne 4/.test(refusedExercise.message), refusedExercise.message);
    await page.click('#tab-editor');
    const binary = await page.evaluate(() => tarrabox.loadBinary([0x12, 0x34], 0x0500, 'deux.bin'));
    const binaryBytes = await page.evaluate(() => tarrabox.peek(0x0500, 2));
    check('a binary loads at its address', binary.ok && binaryBytes.join() === '18,52', JSON.stringify(binary));
    const refusedKeys = await page.evaluate(() => tarrabox.typeKeys('Mem frobnicate'));
    const refusal = await page.$eval('#status', (e) => e.textContent);
    check('a key text with a wrong word is refused in French', refusedKeys === false && /ligne 1 : « frobnicate »/.test(refusal), refusal);

    // ---- A file dropped on the page ------------------------------------------------------
    const dropped = '        ORG $0300\nGO      LDA #$77\n        STA $0310\n        SWI\n        END GO\n';
    await page.evaluate((text) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([text], 'drop.asm'));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, dropped);
    check('a dropped source is assembled and run', await displayIs(page, '0306 00'), await displayText(page));
    const droppedRam = await page.evaluate(() => tarrabox.peek(0x0310, 1));
    check('the dropped program ran', droppedRam[0] === 0x77, droppedRam);

    // ---- A link with keys typed -------------------------------------------------------
    const linked = await browser.newPage();
    await linked.goto(base + '?keys=' + encodeURIComponent('Mem 0123'), { waitUntil: 'load' });
    check('?keys= types the keys', await displayIs(linked, '0123 00'), await displayText(linked));
    await linked.close();

    // ---- A link with a program, its symbols and keys ----------------------------------------
    const course = await browser.newPage();
    await course.goto(base + '?program=fixtures/prog.s19&symbols=fixtures/prog.sym&keys=Cnt', { waitUntil: 'load' });
    check('?program= loads and keys= runs it', await displayIs(course, '0115 00'), await displayText(course));
    const courseRam = await course.evaluate(() => tarrabox.peek(0x81, 1));
    check('the linked program ran', courseRam[0] === 0x55, courseRam);
    await course.click('#tab-debugger');
    await course.type('#dis-address', 'ENTRY');
    const courseListing = await course.$$eval('#disassembly li', (items) => items.map((i) => i.textContent).join(' | '));
    check('the linked symbols name the program', /ENTRY/.test(courseListing), courseListing.slice(0, 120));
    await course.close();

    // ---- A link with a program and an exercise -------------------------------------------
    const exerciseLink = await browser.newPage();
    await exerciseLink.goto(base + '?program=fixtures/prog.s19&exercise=fixtures/ranger.toml', { waitUntil: 'load' });
    await waitFor(exerciseLink, () => document.body.dataset.ready === 'true');
    const linkedCases = await exerciseLink.$$eval('#exercise-cases tbody tr', (rows) => rows.map((r) => r.cells[1].textContent));
    check('?exercise= checks the linked program', linkedCases.join() === 'réussi', linkedCases.join());
    await exerciseLink.close();

    // ---- The page in English, and back to French --------------------------------------------
    // Every text of the page (hidden ones too: the boxes that open later), in
    // English, with no French word left; the readers' reasons in English.
    const english = await browser.newPage();
    english.on('pageerror', (error) => consoleErrors.push(String(error)));
    await english.goto(base, { waitUntil: 'load' });
    await english.evaluate(() => localStorage.setItem('tarrabox.language', 'en'));
    await english.reload({ waitUntil: 'load' });
    check('the English page starts', await waitFor(english, () => document.body.dataset.ready === 'true'));
    const pageTexts = await english.evaluate(() => {
        const texts = [document.title];
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode())
            if (!node.parentElement.closest('script, textarea, #editor-lines')) texts.push(node.nodeValue.trim());
        for (const element of document.querySelectorAll('[title], [placeholder], [aria-label]'))
            for (const name of ['title', 'placeholder', 'aria-label']) texts.push(element.getAttribute(name) || '');
        return texts.filter((text) => text);
    });
    // The French words of the page's texts that English never uses (the
    // language menu names each language in its own words).
    const frenchWord = /[àâçéèêëîôùûœ«»]|\b(le|la|les|des|du|une|et|ou|pas|aucun|adresse|charger|sauver|ouvrir|programme|touches?|octets?|vitesse|bande|nouveau|lancer|taper|annuler|ajouter|supprimer|mémoire|éditeur|débogueur|arrêt|sortir|clavier|de|à)\b/i;
    const leftFrench = pageTexts.filter((text) => text !== 'Langue / Language' && text !== 'Français' && frenchWord.test(text));
    check('every text of the English page is English', leftFrench.length === 0, leftFrench.join(' | '));
    check('the English page names its commands in English',
        await english.$eval('#cmd-new', (e) => e.textContent) === 'New' && await english.$eval('#tab-editor', (e) => e.textContent) === 'Editor');
    const englishRefusal = await english.evaluate(() => tarrabox.load('S1080110865597813F00\n', 'bad.s19'));
    check('a refused file is explained in English', /^bad\.s19: line 1: checksum B4 expected, 00 read$/.test(englishRefusal.message), englishRefusal.message);
    const englishLoad = await english.evaluate(() => tarrabox.load('S1080110865597813FB4\nS9030110EB\n', 'prog.s19'));
    check('a loaded program is summed up in English', /0110-0114: 5 bytes; Total: 5 bytes; Start: 0110/.test(englishLoad.message), englishLoad.message);
    await english.evaluate(() => tarrabox.typeKeys('Mem frobnicate'));
    const englishKeys = await english.$eval('#status', (e) => e.textContent);
    check('a refused key text is explained in English', /frobnicate/.test(englishKeys) && !frenchWord.test(englishKeys), englishKeys);
    await Promise.all([english.waitForNavigation({ waitUntil: 'load' }), english.select('#language', 'fr')]);
    await waitFor(english, () => document.body.dataset.ready === 'true');
    check('choosing Français brings the French page back',
        await english.$eval('#cmd-new', (e) => e.textContent) === 'Nouveau'
            && await english.$eval('#language', (e) => e.value) === 'fr', await english.$eval('#cmd-new', (e) => e.textContent));
    await english.evaluate(() => localStorage.removeItem('tarrabox.language'));
    await english.close();

    // ---- The screenshot: the scrolling message -----------------------------------------
    if (screenshot) {
        const scroll = fs.readFileSync(new URL('../../docs/examples/scroll.asm', import.meta.url), 'utf8');
        await page.$eval('#editor', (e, text) => { e.value = text; e.dispatchEvent(new Event('input')); }, scroll);
        await page.click('#asm-run');
        await page.click('#show-info');
        await page.setViewport({ width: 1280, height: 700 });
        await waitFor(page, () => /HEL/.test(document.getElementById('display-text').textContent), undefined, 15000);
        // The frequency measured over a whole second at 1 MHz.
        await waitFor(page, () => /= (09[5-9]\d|10[0-4]\d) KHz/.test(document.getElementById('info-frequency').textContent),
            undefined, 5000);
        await waitFor(page, () => /HEL/.test(document.getElementById('display-text').textContent), undefined, 15000);
        await page.screenshot({ path: screenshot });
    }
    check('no error on the console', consoleErrors.length === 0, consoleErrors.join(' | '));
    exitCode = failed === 0 ? 0 : 1;
} catch (error) {
    check('the test ran to its end', false, error.stack);
} finally {
    await browser.close();
    server.close();
    fs.rmSync(downloads, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(exitCode);
