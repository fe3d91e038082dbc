// What the web edition costs, measured in the installed Chromium:
//   - the share of one core the whole browser (every process) takes while
//     the page runs the idle monitor at 1 MHz;
//   - the size of the module and the scripts the page loads;
//   - emulated instructions per second of the module running the idle
//     monitor flat out, beside the native tarrarun running the same
//     instructions in the same run, and the rate the page's run loop
//     reaches at "Maximum".
//
//   node cost.mjs SITE_DIR [TARRARUN] [SECONDS]
//
// A measurement, not a test: it prints figures for the README.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const tarrarun = process.argv[3];
const seconds = Number(process.argv[4] || 20);
const ticksPerSecond = 100; // Linux USER_HZ: /proc times are in these

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css' };
const server = http.createServer((request, response) => {
    const file = path.join(site, new URL(request.url, 'http://127.0.0.1').pathname.replace(/\/$/, '/index.html'));
    fs.readFile(file, (error, data) => {
        if (error) { response.writeHead(404).end(); return; }
        response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
        response.end(data);
    });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/`;

// Processor time of a process and all its descendants, in seconds.
function treeCpuSeconds(rootPid) {
    const children = new Map();
    const times = new Map();
    for (const entry of fs.readdirSync('/proc')) {
        if (!/^\d+$/.test(entry)) continue;
        let stat;
        try { stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8'); } catch { continue; }
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        const pid = Number(entry), ppid = Number(fields[1]);
        times.set(pid, (Number(fields[11]) + Number(fields[12])) / ticksPerSecond);
        if (!children.has(ppid)) children.set(ppid, []);
        children.get(ppid).push(pid);
    }
    let total = 0;
    const stack = [rootPid];
    while (stack.length) {
        const pid = stack.pop();
        total += times.get(pid) || 0;
        stack.push(...(children.get(pid) || []));
    }
    return total;
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-extensions'],
});
try {
    const page = await browser.newPage();
    const pid = browser.process().pid;
    // What the browser itself costs here: a page that only asks for every
    // animation frame (headless Chromium composites in software, so frames
    // are not free).
    await page.setContent('<script>function f() { requestAnimationFrame(f); } requestAnimationFrame(f);</script>');
    await sleep(2000);
    const baseBefore = treeCpuSeconds(pid);
    const baseWall = Date.now();
    await sleep(seconds * 500);
    const baseShare = (treeCpuSeconds(pid) - baseBefore) / ((Date.now() - baseWall) / 1000);
    console.log(`Empty page asking for every frame: the browser takes ${(100 * baseShare).toFixed(1)} % of one core`);

    await page.goto(base, { waitUntil: 'load' });
    await page.waitForFunction(() => document.body.dataset.ready === 'true');
    await sleep(3000);

    // 1 MHz: the whole browser's processor time over the measuring window,
    // and the page's own work (script, layout, paint on its main thread).
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
    const cpuBefore = treeCpuSeconds(pid);
    const taskBefore = await metric('TaskDuration');
    const wallBefore = Date.now();
    await sleep(seconds * 1000);
    const wall = (Date.now() - wallBefore) / 1000;
    const share = (treeCpuSeconds(pid) - cpuBefore) / wall;
    const taskShare = ((await metric('TaskDuration')) - taskBefore) / wall;
    const rate = await page.evaluate(() => tarrabox.kiloHertz());
    console.log(`1 MHz: the browser takes ${(100 * share).toFixed(1)} % of one core; the page's main thread is busy ` +
        `${(100 * taskShare).toFixed(1)} % of the time (run loop measures ${rate} kHz)`);

    // Sizes of what the page loads.
    const size = (name) => fs.statSync(path.join(site, name)).size;
    const wasm = size('tarraweb.wasm'), glue = size('tarraweb.js'), app = size('app.js');
    console.log(`Size: tarraweb.wasm ${wasm} + tarraweb.js ${glue} + app.js ${app} = ${wasm + glue + app} bytes`);

    // Flat out: the module's own speed on the idle monitor, and the page's
    // run loop at Maximum.
    const count = 20000000;
    const wasmRun = await page.evaluate((n) => {
        tarrabox.reset();
        const start = performance.now();
        const cycles = tarrabox.runInstructions(n);
        return { ms: performance.now() - start, cycles };
    }, count);
    const wasmRate = count / (wasmRun.ms / 1000);
    console.log(`Module: ${(wasmRate / 1e6).toFixed(1)} million instructions/s (${count} instructions, ${wasmRun.cycles} cycles, ${wasmRun.ms.toFixed(0)} ms)`);
    await page.select('#speed', '0');
    await sleep(4000);
    const maximum = await page.evaluate(() => tarrabox.kiloHertz());
    const cyclesPerInstruction = wasmRun.cycles / count;
    console.log(`Page at Maximum: ${maximum} kHz, about ${(maximum * 1000 / cyclesPerInstruction / 1e6).toFixed(1)} million instructions/s`);
    if (tarrarun) {
        const start = process.hrtime.bigint();
        execFileSync(tarrarun, ['--instructions', String(count), '--timeout', '60'], { stdio: 'ignore' });
        const ms = Number(process.hrtime.bigint() - start) / 1e6;
        console.log(`Native tarrarun: ${(count / (ms / 1000) / 1e6).toFixed(1)} million instructions/s (${count} instructions, ${ms.toFixed(0)} ms with its start)`);
    }
} finally {
    await browser.close();
    server.close();
}
