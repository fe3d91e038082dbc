// The page around the machine: the front panel, the files, the editor and
// the debugger. The machine itself (processor, chips, run loop, assembler,
// the keypad and segment wiring, the display's reading by shape) is the
// WebAssembly module built from the same C++ as the desktop; this file only
// draws what it reports and hands it the user's input.
'use strict';

(function () {
const $ = (id) => document.getElementById(id);
const hex = (value, digits) => value.toString(16).toUpperCase().padStart(digits, '0');
// The page's texts in the reader's language (translate.js): qsTr() gives a
// text's translation, arg() fills its %1, %2...
const qsTr = tarraLanguage.qsTr;
const arg = tarraLanguage.arg;

// The one rule for typed numbers: hexadecimal digits, optionally after one
// '$', blanks around ignored; null when the text is not one or is too large.
function parseHex(text, max) {
    const match = /^\s*\$?([0-9A-Fa-f]+)\s*$/.exec(text);
    if (!match) return null;
    const value = parseInt(match[1], 16);
    return value <= max ? value : null;
}

function setStatus(text) {
    $('status').textContent = text;
}

function download(name, data, type) {
    const blob = new Blob([data], { type: type || 'application/octet-stream' });
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
}

createTarrabox().then((Module) => {
    const machine = new Module.WebMachine();
    // The readers' reasons (a refused file's line and fault) come in French
    // from the machine, as the desktop's do; an English page takes the same
    // catalogue's English.
    const reader = (text) => (tarraLanguage.english ? Module.inEnglish(text) : text);
    const keypad = Module.keypadTable();
    const segmentBits = Module.segmentTable();

    // ---- The display ------------------------------------------------------
    // The desktop's drawing: each segment a long hexagon with pointed ends on
    // a centre line of a digit frame 1 wide and 2 high, the glass leaning
    // right; the fifth place is the gap between address and data digits.
    const halfThickness = 0.10, gap = 0.035, lean = 0.09;
    const segmentLines = [ // a to g: horizontal, x, y
        [true, 0, 0], [false, 1, 0], [false, 1, 1], [true, 0, 2], [false, 0, 1], [false, 0, 0], [true, 0, 1],
    ];
    function segmentPoints([horizontal, x, y]) {
        const h = halfThickness, start = gap, end = 1 - gap;
        const along = [[start, 0], [start + h, -h], [end - h, -h], [end, 0], [end - h, h], [start + h, h]];
        return along.map(([a, b]) => (horizontal ? [x + a, y + b] : [x + b, y + a]))
            .map(([px, py]) => `${(px + lean * (2 - py)).toFixed(3)},${py.toFixed(3)}`).join(' ');
    }
    const svgNs = 'http://www.w3.org/2000/svg';
    const digitElements = [];
    for (let digit = 0; digit < 6; ++digit) {
        const svg = document.createElementNS(svgNs, 'svg');
        svg.setAttribute('viewBox', `${-0.2} ${-0.25} ${1.2 + 2 * lean + 0.2} 2.5`);
        svg.setAttribute('class', 'digit' + (digit === 4 ? ' data' : ''));
        svg.dataset.digit = String(digit);
        svg.dataset.segments = 'FF';
        const segments = [];
        segmentLines.forEach((line, index) => {
            const polygon = document.createElementNS(svgNs, 'polygon');
            polygon.setAttribute('points', segmentPoints(line));
            polygon.dataset.segment = 'abcdefg'[index];
            svg.appendChild(polygon);
            segments.push(polygon);
        });
        $('digits').appendChild(svg);
        digitElements.push({ svg, segments });
    }
    let shownLatches = '';
    function paintDisplay() {
        const latches = machine.latches();
        const written = machine.digitsWritten();
        const key = latches.join(',') + '/' + written;
        if (key === shownLatches) return;
        shownLatches = key;
        latches.forEach((latch, digit) => {
            const element = digitElements[digit];
            element.svg.dataset.segments = hex(latch, 2);
            const shown = (written >> digit) & 1;
            element.segments.forEach((polygon, index) => {
                polygon.classList.toggle('lit', shown && (latch & segmentBits[index]) === 0);
            });
        });
        $('display-text').textContent = machine.displayText();
    }

    // ---- The keypad ---------------------------------------------------------
    const keyButtons = new Map();
    const extraKeys = { '+': 'inc', ArrowUp: 'inc', Enter: 'inc', '-': 'dec', ArrowDown: 'dec', Escape: 'NMI', F12: 'Rst' };
    const keyboardNames = { ' ': qsTr('Espace'), ArrowUp: qsTr('Haut'), ArrowDown: qsTr('Bas'), Enter: qsTr('Entrée'), Escape: qsTr('Échap') };
    keypad.forEach((key) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'key';
        button.dataset.key = key.name;
        button.textContent = key.text;
        if (key.text.length > 1) button.classList.add('word');
        const names = [];
        if (key.keyboard) names.push(keyboardNames[key.keyboard] || key.keyboard);
        for (const [keyboard, name] of Object.entries(extraKeys))
            if (name === key.name) names.push(keyboardNames[keyboard] || keyboard);
        if (names.length) button.title = arg(qsTr('Clavier : %1'), names.join(', '));
        $('keypad').appendChild(button);
        keyButtons.set(key.name, button);
    });
    for (const button of document.querySelectorAll('#buttons .key')) keyButtons.set(button.dataset.key, button);

    // A click on any key stops a text being typed, and is a press as well.
    function press(name) {
        if (machine.typing()) stopTyping();
        if (!machine.press(name)) return false;
        paintKeys();
        return true;
    }
    document.body.addEventListener('click', (event) => {
        const button = event.target.closest('button.key');
        if (button) press(button.dataset.key);
    });
    // The PC keyboard presses the same keys, except while the user types in
    // a field; a held key is one press; keys with Ctrl, Alt or Meta are the
    // browser's.
    document.addEventListener('keydown', (event) => {
        if (event.ctrlKey || event.altKey || event.metaKey) return;
        const target = event.target;
        if (target.closest && target.closest('input, textarea, select')) return;
        let name = extraKeys[event.key];
        if (!name && event.key.length === 1) {
            const upper = event.key.toUpperCase();
            const key = keypad.find((k) => k.keyboard === upper);
            if (key) name = key.name;
        }
        if (!name) return;
        event.preventDefault();
        if (!event.repeat) press(name);
    });
    // A key button keeps the focus after a click; Space or Return on it
    // must not click it as well as press the key they stand for.
    document.addEventListener('keyup', (event) => {
        if ((event.key === ' ' || event.key === 'Enter') && event.target.closest && event.target.closest('button.key'))
            event.preventDefault();
    });
    // A key stays shown pressed until the machine has read it.
    let shownWaiting = -1;
    function paintKeys() {
        const waiting = machine.waitingKeys();
        if (waiting === shownWaiting) return;
        shownWaiting = waiting;
        keypad.forEach((key, index) => keyButtons.get(key.name).classList.toggle('waiting', ((waiting >> index) & 1) === 1));
    }

    // ---- Typing a text as keys -------------------------------------------
    // The desktop's key scripts: key names, hexadecimal runs, wait:N, and
    // listing lines ("0100: 86 2A") typed with the monitor's Mem function.
    let typingShown = false;
    function typeKeys(text) {
        const result = machine.typeKeys(text);
        if (!result.ok) {
            setStatus(tarraLanguage.english ? result.messageEnglish : result.message);
            return false;
        }
        typingShown = true;
        return true;
    }
    function stopTyping() {
        machine.cancelTyping();
    }
    function serviceTyping() {
        if (!typingShown) return;
        if (machine.typing()) {
            setStatus(arg(qsTr('Frappe : %1 / %2 touches'), machine.typedKeys(), machine.keysToType()));
        } else {
            typingShown = false;
            setStatus(arg(qsTr('Frappe terminée : %1 touches'), machine.keysToType()));
        }
    }

    // ---- The run loop -------------------------------------------------------
    // The desktop's 4 ms tick with its cycle budgets, given by
    // requestAnimationFrame: as many ticks as the time since the last frame
    // holds (a frame late by more than a tenth of a second does not make up
    // for it). At Maximum each tick runs for 4 ms of work, two ticks a frame,
    // so the page keeps answering. A hidden tab gets no frames: the machine
    // pauses, and starts again without making up for the time away.
    const tickMilliseconds = 4;
    let lastFrame = null;
    let owed = 0;
    let paused = false; // a question from the machine is up
    function frame(now) {
        if (lastFrame !== null && !paused) {
            const elapsed = Math.min(now - lastFrame, 100);
            if (machine.speed() === 0) {
                machine.tick();
                machine.tick();
            } else {
                owed += elapsed;
                while (owed >= tickMilliseconds) {
                    machine.tick();
                    owed -= tickMilliseconds;
                }
            }
            serviceTyping();
            afterTicks();
        }
        lastFrame = now;
        // The display changes at the run loop's refresh (every 80 ms) at the
        // most, so at a paced speed a frame every 40 ms or so shows all of it
        // and keeps a press prompt: the page asks for the next frame a while
        // later instead of at every one the screen draws, which would make
        // the browser draw sixty frames a second for nothing. The time owed
        // is the time elapsed, so the pace stays true. At "Maximum" every
        // frame works.
        if (machine.speed() === 0) requestAnimationFrame(frame);
        else setTimeout(() => requestAnimationFrame(frame), framePause);
    }
    const framePause = 30;
    document.addEventListener('visibilitychange', () => {
        lastFrame = null;
        owed = 0;
    });

    // What the page shows follows the desktop's refresh: the display, the
    // information line and the debugger at every refresh the run loop asks
    // for (every twenty ticks), the keys held down at every frame.
    let lastRefresh = -1;
    function afterTicks() {
        paintKeys();
        const refresh = machine.refreshes();
        if (refresh === lastRefresh) return;
        lastRefresh = refresh;
        paintDisplay();
        paintInfo();
        if (!$('debugger-pane').hidden) paintDebugger();
        const illegal = machine.illegalReport();
        if (illegal.startsWith('held '))
            setStatus(arg(qsTr('Instruction illégale à %1 encore : processeur arrêté (Rst ou Nouveau le relance)'), illegal.slice(5)));
        else if (illegal)
            setStatus(arg(qsTr('Instruction illégale à %1 : le processeur redémarre'), illegal.split(' ')[0]));
        if (machine.takeTapeEnded()) setStatus(qsTr('End of Tape'));
        if (machine.takeRecordingEnded()) askToSaveTape();
        $('cmd-stop-tape').disabled = !machine.tapePlaying();
    }

    // ---- Information line ------------------------------------------------
    function paintInfo() {
        if ($('info').hidden) return;
        $('info-frequency').textContent = arg(qsTr('Processor Freq = %1 KHz '), String(machine.kiloHertz()).padStart(4, '0'));
        let tape = '';
        if (machine.tapePlaying()) tape = arg(qsTr('Reading Tape %1%'), machine.tapeProgress());
        else if (machine.tapeRecording()) tape = qsTr('Writing Tape');
        $('info-tape').textContent = tape;
        const b = Array.from(machine.peek(0x07FA, 6)).map((v) => hex(v, 2));
        const k = Array.from(machine.peek(0x07F0, 2)).map((v) => hex(v, 2));
        $('info-buffer').textContent = `BUFFER : $${b[0]} $${b[1]} $${b[2]} $${b[3]}   $${b[4]} $${b[5]} KEY : $${k[0]} / $${k[1]}`;
    }
    $('show-info').addEventListener('change', (event) => {
        $('info').hidden = !event.target.checked;
        paintInfo();
    });
    $('speed').addEventListener('change', (event) => {
        machine.setSpeed(Number(event.target.value));
        owed = 0;
    });

    // ---- Cassette -------------------------------------------------------------
    // The machine stands still while its question is up, as on the desktop.
    function askToSaveTape() {
        paused = true;
        $('tape-question').hidden = false;
        $('tape-save-yes').focus();
    }
    function answerTape(save) {
        if (save) {
            download('tape.txt', machine.tapeText(), 'text/plain');
            setStatus(qsTr('Tape Saved !'));
        } else {
            setStatus(qsTr('Saving Cancelled !'));
        }
        machine.endRecording();
        $('tape-question').hidden = true;
        paused = false;
        lastFrame = null;
    }
    $('tape-save-yes').addEventListener('click', () => answerTape(true));
    $('tape-save-no').addEventListener('click', () => answerTape(false));
    $('cmd-stop-tape').addEventListener('click', () => {
        machine.stopTape();
        setStatus(qsTr('Tape stopped'));
    });

    // ---- Files ----------------------------------------------------------------
    const textDecoder = new TextDecoder();
    let pendingBinary = null;
    const extensionOf = (name) => {
        const lower = (name || '').toLowerCase();
        return lower.includes('.') ? lower.slice(lower.lastIndexOf('.')) : '';
    };
    // Any file the user gives, by its name: a source, a tape, symbols, a
    // ROM image or a program (S-records, Intel HEX, or binary at an address
    // the page asks for). Returns {ok, message}.
    function load(data, name) {
        const bytes = typeof data === 'string' ? new TextEncoder().encode(data) : new Uint8Array(data);
        const extension = extensionOf(name);
        let result;
        if (extension === '.asm' || extension === '.s' || extension === '.a09') {
            editor.value = textDecoder.decode(bytes);
            editorChanged();
            showPane('editor');
            result = assembleAndLoad(true);
        } else if (extension === '.txt') {
            machine.playTape(textDecoder.decode(bytes));
            result = { ok: true, message: arg(qsTr('Bande %1 lancée'), name) };
        } else if (extension === '.sym') {
            const answer = machine.loadSymbols(textDecoder.decode(bytes));
            result = { ok: answer.ok, message: answer.ok ? arg(qsTr('%1 : %2 symboles'), name, answer.message) : arg(qsTr('%1 : %2'), name, reader(answer.message)) };
            shownLists.clear();
        } else if (extension === '.rom') {
            result = loadRom(bytes, name);
        } else if (extension === '.toml') {
            result = checkExercise(textDecoder.decode(bytes), name);
        } else {
            result = loadProgram(bytes, name, -1);
            if (result.needsAddress) {
                pendingBinary = { bytes, name };
                $('binary-name').textContent = name || '';
                $('binary-address').hidden = false;
                $('binary-address-input').focus();
                result = { ok: true, message: arg(qsTr('%1 : à quelle adresse ?'), name) };
            }
        }
        setStatus(result.message);
        return result;
    }
    // ---- Exercises --------------------------------------------------------------------
    // The cases of an exercise file run by the desktop's engine on the
    // program last put in (or on the RAM), then a table of the cases; a
    // failed case that is not hidden opens in the debugger, set up as that
    // case. Returns {ok, message, cases}.
    function checkExercise(text, name) {
        const answer = machine.checkExercise(text);
        if (!answer.ok) {
            const why = tarraLanguage.english ? answer.messageEnglish : answer.message;
            return { ok: false, message: arg(qsTr('Exercice refusé : %1\n%2'), name, why).replace(/\n/g, qsTr(' ; ')) };
        }
        const cases = [];
        for (let i = 0; i < answer.cases.length; ++i) cases.push(answer.cases[i]);
        let checked;
        if (answer.checked === 'source') checked = qsTr('la source assemblée en dernier');
        else if (answer.checked === 'file') checked = arg(qsTr('le programme %1'), answer.name);
        else checked = arg(qsTr('la mémoire (0000-%1, départ %2)'), '077F', hex(answer.start, 4));
        const passed = cases.filter((c) => c.passed).length;
        const points = cases.reduce((sum, c) => sum + c.points, 0);
        const maxPoints = cases.reduce((sum, c) => sum + c.maxPoints, 0);
        $('exercise-title').textContent = arg(qsTr('Vérifier un exercice : %1'), answer.title);
        const summary = arg(qsTr('%1\nProgramme vérifié : %2\nCas réussis : %3 sur %4 ; points : %5 sur %6'),
            answer.title, checked, passed, cases.length, points, maxPoints);
        $('exercise-summary').textContent = summary.split('\n').slice(1).join('\n');
        const body = $('exercise-cases').tBodies[0];
        body.textContent = '';
        cases.forEach((entry, index) => {
            const row = body.insertRow();
            row.className = entry.passed ? 'passed' : 'failed';
            row.insertCell().textContent = entry.name;
            row.insertCell().textContent = entry.passed ? qsTr('réussi') : qsTr('échoué');
            row.insertCell().textContent = `${entry.points}/${entry.maxPoints}`;
            const reason = row.insertCell();
            reason.textContent = tarraLanguage.english ? entry.reasonEnglish : entry.reason;
            const open = row.insertCell();
            if (!entry.passed && !entry.hidden) {
                const button = document.createElement('button');
                button.type = 'button';
                button.className = 'open-case';
                button.textContent = qsTr('Ouvrir dans le débogueur');
                button.title = qsTr('La machine préparée comme ce cas, arrêtée à son départ');
                button.addEventListener('click', () => setStatus(openCase(index, entry.name).message));
                open.appendChild(button);
            }
        });
        $('exercise-results').hidden = false;
        return { ok: true, message: summary.replace(/\n/g, qsTr(' ; ')), cases };
    }
    function openCase(index, name) {
        if (machine.typing()) stopTyping();
        const answer = machine.openCase(index);
        shownLatches = '';
        shownLists.clear();
        if (!answer.ok) {
            const why = tarraLanguage.english ? answer.messageEnglish : answer.message;
            return { ok: false, message: arg(qsTr('Le cas « %1 » ne peut pas être préparé : %2'), name, why) };
        }
        showPane('debugger');
        paintDisplay();
        return { ok: true, message: arg(qsTr('Cas « %1 » : la machine est arrêtée au départ du programme'), name) };
    }
    $('file-exercise').addEventListener('change', (e) => readFileInput(e.target, (b, n) => setStatus(checkExercise(textDecoder.decode(b), n).message)));
    $('exercise-close').addEventListener('click', () => { $('exercise-results').hidden = true; });

    function loadProgram(bytes, name, address) {
        const answer = machine.loadProgramFile(bytes, name, address);
        if (answer.needsAddress) return { ok: false, needsAddress: true, message: '' };
        if (!answer.ok) return { ok: false, message: arg(qsTr('%1 : %2'), name, reader(answer.message)) };
        shownLists.clear();
        let message = arg(qsTr('%1 : %2'), name, reader(answer.message)).replace(/\n/g, qsTr(' ; '));
        if (answer.start >= 0 && !answer.startPlaced) message += qsTr(" ; adresse de départ non placée : la ROM n'est pas le moniteur intégré");
        return { ok: true, message };
    }
    function loadBinaryAt(bytes, address, name) {
        return loadProgram(bytes, name, address);
    }
    $('binary-load').addEventListener('click', () => {
        const address = parseHex($('binary-address-input').value, 0xFFFF);
        if (address === null) {
            setStatus(qsTr('Adresse invalide : quatre chiffres hexadécimaux au plus'));
            return;
        }
        setStatus(loadBinaryAt(pendingBinary.bytes, address, pendingBinary.name).message);
        pendingBinary = null;
        $('binary-address').hidden = true;
    });
    $('binary-cancel').addEventListener('click', () => {
        pendingBinary = null;
        $('binary-address').hidden = true;
    });
    function loadRom(bytes, name) {
        if (bytes.length === 0 || bytes.length > 2048)
            return { ok: false, message: arg(qsTr('%1 : une ROM fait au plus 2048 octets (%2)'), name, bytes.length) };
        if (!machine.loadRomBytes(bytes)) return { ok: false, message: qsTr('Annulé : la suite enregistrée est gardée') };
        shownLatches = '';
        return { ok: true, message: arg(qsTr('ROM %1 chargée'), name) };
    }
    async function readFileInput(input, handler) {
        const file = input.files[0];
        if (!file) return;
        const bytes = new Uint8Array(await file.arrayBuffer());
        input.value = '';
        handler(bytes, file.name);
    }
    $('file-program').addEventListener('change', (e) => readFileInput(e.target, (b, n) => load(b, n)));
    $('file-tape').addEventListener('change', (e) => readFileInput(e.target, (b, n) => {
        machine.playTape(textDecoder.decode(b));
        setStatus(arg(qsTr('Bande %1 lancée'), n));
    }));
    $('file-rom').addEventListener('change', (e) => readFileInput(e.target, (b, n) => setStatus(loadRom(b, n).message)));
    $('file-ram').addEventListener('change', (e) => readFileInput(e.target, (b, n) => {
        if (b.length !== 2048) setStatus(arg(qsTr('%1 : une image de RAM fait 2048 octets (%2)'), n, b.length));
        else setStatus(machine.loadRamImage(b) ? arg(qsTr('RAM %1 chargée'), n) : qsTr('Annulé : la suite enregistrée est gardée'));
    }));
    $('cmd-save-ram').addEventListener('click', () => download('ram.bin', machine.ramImage()));
    // A range of RAM as S-records, with its start address; after an
    // assembly the fields hold the program's range and start.
    $('cmd-save-program').addEventListener('click', () => {
        $('save-program').hidden = false;
        $('save-first').focus();
    });
    $('save-program-cancel').addEventListener('click', () => { $('save-program').hidden = true; });
    $('save-program-go').addEventListener('click', () => {
        const first = parseHex($('save-first').value, 0xFFFF);
        const last = parseHex($('save-last').value, 0xFFFF);
        const start = parseHex($('save-start').value, 0xFFFF);
        if (first === null || last === null || start === null) {
            setStatus(qsTr('Sauver programme : adresses hexadécimales de quatre chiffres au plus'));
            return;
        }
        const records = machine.programRecords(first, last, start, 'programme');
        if (!records) {
            setStatus(qsTr('Sauver programme : la plage doit être dans la RAM (0000-07FF), la fin après le début'));
            return;
        }
        download('programme.s19', records, 'text/plain');
        $('save-program').hidden = true;
        setStatus(arg(qsTr('Programme %1-%2 sauvé (départ %3)'), hex(first, 4), hex(last, 4), hex(start, 4)));
    });
    $('cmd-builtin-rom').addEventListener('click', () => {
        if (!machine.loadBuiltinRom()) {
            setStatus(qsTr('Annulé : la suite enregistrée est gardée'));
            return;
        }
        shownLatches = '';
        setStatus(qsTr("ROM d'origine chargée"));
    });
    $('cmd-new').addEventListener('click', () => machine.clearRamAndReset());
    $('cmd-paste').addEventListener('click', () => {
        $('paste-box').hidden = false;
        $('paste-text').focus();
    });
    $('paste-type').addEventListener('click', () => {
        if (typeKeys($('paste-text').value)) $('paste-box').hidden = true;
    });
    $('paste-cancel').addEventListener('click', () => { $('paste-box').hidden = true; });
    // Drag and drop anywhere on the page.
    document.addEventListener('dragover', (event) => {
        event.preventDefault();
        $('drop-hint').hidden = false;
    });
    document.addEventListener('dragleave', (event) => {
        if (!event.relatedTarget) $('drop-hint').hidden = true;
    });
    document.addEventListener('drop', async (event) => {
        event.preventDefault();
        $('drop-hint').hidden = true;
        for (const file of event.dataTransfer.files) load(new Uint8Array(await file.arrayBuffer()), file.name);
    });

    // ---- Editor ----------------------------------------------------------------
    const editor = $('editor');
    const storageKey = 'tarrabox.source';
    const exampleSource = [
        '* Adds two numbers and leaves the sum in $0080',
        '        ORG     $0100',
        'START   LDA     #$2A',
        '        ADDA    #$05',
        '        STA     $80',
        '        SWI',
        '        END     START',
        '',
    ].join('\n');
    editor.value = localStorage.getItem(storageKey) ?? exampleSource;
    // ---- Colours of the source, in the assembler's classic layout ------------
    // A line is a label (from the first column), an operation, an operand
    // and a comment (after the operand, or a line starting with * or ;).
    // In the operand, numbers ($hex, %binary, @octal, decimal) and quoted
    // text; a ; outside quotes starts a comment anywhere.
    const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    const span = (kind, text) => (text ? `<span class="tok-${kind}">${escapeHtml(text)}</span>` : '');
    function colourOperand(text) {
        let out = '';
        const token = /('(?:[^'\\]|\\.)*'?|"(?:[^"\\]|\\.)*"?)|(\$[0-9A-Fa-f]+|%[01]+|@[0-7]+|\b\d+\b)/g;
        let at = 0;
        for (let match = token.exec(text); match; match = token.exec(text)) {
            out += escapeHtml(text.slice(at, match.index)) + span(match[1] ? 'string' : 'number', match[0]);
            at = match.index + match[0].length;
        }
        return out + escapeHtml(text.slice(at));
    }
    function colourLine(line) {
        if (/^\s*[*;]/.test(line)) return span('comment', line);
        const parts = /^(\S*)(\s*)(\S*)(\s*)(.*)$/.exec(line);
        const [, label, gap1, operation, gap2, rest] = parts;
        // The operand ends at a blank or a ; outside quotes; what follows is
        // a comment.
        let end = 0, quote = '';
        for (; end < rest.length; ++end) {
            const c = rest[end];
            if (quote) { if (c === quote) quote = ''; continue; }
            if (c === '"') quote = c;
            else if (c === "'") ++end; // a character constant: 'c
            else if (c === ';' || c === ' ' || c === '\t') break;
        }
        return span('label', label) + escapeHtml(gap1) + span('op', operation) + escapeHtml(gap2)
            + colourOperand(rest.slice(0, end)) + span('comment', rest.slice(end));
    }
    function paintColours() {
        $('editor-colours').innerHTML = editor.value.split('\n').map(colourLine).join('\n') + '\n\n\n';
        $('editor-colours').scrollTop = editor.scrollTop;
        $('editor-colours').scrollLeft = editor.scrollLeft;
    }

    // The margin: each line's number, a dot where a breakpoint stands on the
    // line's first address, an arrow on the line of the PC while stopped.
    let shownMargin = '';
    // The first address of each line of the source last loaded (-1: none),
    // asked of the machine once per assembly rather than at every refresh.
    let lineAddresses = [];
    function paintLineNumbers() {
        const count = editor.value.split('\n').length;
        const breakpoints = new Set(Array.from(machine.breakpoints()));
        const pcLine = machine.isStopped() ? machine.sourceLineAtPc() : 0;
        let text = '';
        for (let line = 1; line <= count; ++line) {
            const address = line <= lineAddresses.length ? lineAddresses[line - 1] : -1;
            const mark = line === pcLine ? '\u25B6' : address >= 0 && breakpoints.has(address) ? '\u25CF' : ' ';
            text += mark + ' ' + line + '\n';
        }
        if (text === shownMargin) return;
        shownMargin = text;
        $('editor-lines').textContent = text;
    }
    // A click in the margin sets or removes a breakpoint on that line's first
    // address, as the desktop's Source window does.
    $('editor-lines').addEventListener('click', (event) => {
        const margin = $('editor-lines');
        const lineHeight = parseFloat(getComputedStyle(margin).lineHeight);
        const top = margin.getBoundingClientRect().top + parseFloat(getComputedStyle(margin).paddingTop);
        const line = Math.floor((event.clientY - top + editor.scrollTop) / lineHeight) + 1;
        setStatus(toggleLineBreakpoint(line));
    });
    function toggleLineBreakpoint(line) {
        if (!assembledLines.length) return qsTr("Assemblez d'abord le programme (Ctrl+B).");
        const address = machine.lineAddress(line);
        if (address < 0) return arg(qsTr("Ligne %1 : pas de code, pas de point d'arrêt."), line);
        const set = machine.toggleBreakpoint(address);
        shownLists.clear();
        paintLineNumbers();
        return set ? arg(qsTr("Point d'arrêt en %1 (ligne %2)"), hex(address, 4), line)
            : arg(qsTr("Point d'arrêt retiré (ligne %1)"), line);
    }
    let saveTimer = null;
    function editorChanged() {
        paintLineNumbers();
        paintColours();
        clearTimeout(saveTimer);
        saveTimer = setTimeout(() => localStorage.setItem(storageKey, editor.value), 300);
    }
    editor.addEventListener('input', editorChanged);
    editor.addEventListener('scroll', () => {
        $('editor-lines').scrollTop = editor.scrollTop;
        $('editor-colours').scrollTop = editor.scrollTop;
        $('editor-colours').scrollLeft = editor.scrollLeft;
    });
    paintLineNumbers();
    paintColours();
    function goToLine(line) {
        const lines = editor.value.split('\n');
        let start = 0;
        for (let i = 0; i < line - 1 && i < lines.length; ++i) start += lines[i].length + 1;
        const end = start + (lines[line - 1] || '').length;
        editor.focus();
        editor.setSelectionRange(start, end);
        const lineHeight = editor.scrollHeight / Math.max(lines.length, 1);
        editor.scrollTop = Math.max(0, (line - 5) * lineHeight);
    }
    function showAssembly(result) {
        const list = $('asm-errors');
        list.textContent = '';
        for (const error of result.errors) {
            const item = document.createElement('li');
            const link = document.createElement('a');
            link.href = '#';
            link.textContent = error.line ? arg(qsTr('ligne %1'), error.line) : qsTr('programme');
            link.addEventListener('click', (event) => {
                event.preventDefault();
                if (error.line) goToLine(error.line);
            });
            item.append(link, qsTr(' : ') + error.message);
            list.appendChild(item);
        }
        if (result.ok)
            $('asm-result').textContent = result.lowest < 0 ? qsTr('Assemblage réussi : aucun octet')
                : arg(qsTr('Assemblage réussi : %1-%2'), hex(result.lowest, 4), hex(result.highest, 4));
        else
            $('asm-result').textContent = arg(result.errors.length > 1 ? qsTr('%1 erreurs') : qsTr('%1 erreur'), result.errors.length);
    }
    function assembleSource(source) {
        const result = machine.assemble(source);
        const errors = [];
        for (let i = 0; i < result.errors.length; ++i) errors.push(result.errors[i]);
        return { ok: result.ok, errors, lowest: result.lowest, highest: result.highest, entry: result.entry, symbols: result.symbols };
    }
    // Assembles the editor's source and loads it as "Charger programme"
    // loads a file (its labels become the program's symbols); when asked,
    // starts it as the desktop's editor does (NMI, then Cnt from its END
    // address or its first byte).
    // The lines of the source last loaded, for the debugger's source line.
    let assembledLines = [];
    function assembleAndLoad(run) {
        localStorage.setItem(storageKey, editor.value);
        const result = assembleSource(editor.value);
        showAssembly(result);
        if (!result.ok) {
            if (result.errors.length && result.errors[0].line) goToLine(result.errors[0].line);
            return { ok: false, message: $('asm-result').textContent };
        }
        if (result.lowest < 0) return { ok: false, message: qsTr('Aucun octet à charger') };
        const loaded = machine.loadAssembled();
        if (loaded.ok) {
            assembledLines = editor.value.split('\n');
            lineAddresses = assembledLines.map((text, index) => machine.lineAddress(index + 1));
        }
        if (!loaded.ok)
            return { ok: false, message: qsTr('Programme non chargé : des octets hors de la RAM (0000-07FF)') };
        shownLists.clear();
        $('save-first').value = hex(result.lowest, 4);
        $('save-last').value = hex(result.highest, 4);
        $('save-start').value = hex(loaded.start, 4);
        let message = arg(qsTr('Programme assemblé chargé : %1'), reader(loaded.message)).replace(/\n/g, qsTr(' ; '));
        if (run) {
            if (machine.runProgram(loaded.start)) message += arg(qsTr(' ; lancé en %1'), hex(loaded.start, 4));
            else message += qsTr(" ; non lancé : la ROM n'est pas le moniteur intégré");
        }
        return { ok: true, message };
    }
    $('asm-assemble').addEventListener('click', () => {
        const result = assembleSource(editor.value);
        showAssembly(result);
        if (!result.ok && result.errors.length && result.errors[0].line) goToLine(result.errors[0].line);
    });
    $('asm-run').addEventListener('click', () => setStatus(assembleAndLoad(true).message));
    // The source goes to and comes from the user's own files too: the
    // browser's storage is only the last one, on this computer.
    let sourceName = 'programme.asm';
    $('asm-save').addEventListener('click', () => download(sourceName, editor.value, 'text/plain'));
    $('file-source').addEventListener('change', (e) => readFileInput(e.target, (bytes, name) => {
        editor.value = textDecoder.decode(bytes);
        sourceName = name;
        editorChanged();
        setStatus(arg(qsTr('Source %1 ouverte'), name));
    }));
    editor.addEventListener('keydown', (event) => {
        if (event.ctrlKey && event.key === 'Enter') {
            event.preventDefault();
            setStatus(assembleAndLoad(true).message);
        } else if (event.ctrlKey && (event.key === 'b' || event.key === 'B')) {
            event.preventDefault();
            $('asm-assemble').click();
        } else if (event.key === 'Tab') {
            event.preventDefault();
            editor.setRangeText('\t', editor.selectionStart, editor.selectionEnd, 'end');
            editorChanged();
        }
    });

    // ---- Panes --------------------------------------------------------------------
    function showPane(which) {
        const debug = which === 'debugger';
        $('editor-pane').hidden = debug;
        $('debugger-pane').hidden = !debug;
        $('tab-editor').setAttribute('aria-selected', String(!debug));
        $('tab-debugger').setAttribute('aria-selected', String(debug));
        // The debugger watches every instruction while its pane is shown,
        // at a tenth of the pace, as the desktop's window does, and the
        // machine's history is kept for as long: its cost is only paid
        // while someone may want to go back. Leaving the pane brings the
        // machine back to its present.
        machine.setDebuggerAttached(debug);
        machine.setHistoryRecording(debug);
        if (debug) paintDebugger();
        else paintHistory();
    }
    $('tab-editor').addEventListener('click', () => showPane('editor'));
    $('tab-debugger').addEventListener('click', () => showPane('debugger'));

    // ---- Debugger -------------------------------------------------------------------
    const registerOrder = [['A', 2], ['B', 2], ['CC', 2], ['DP', 2], ['X', 4], ['Y', 4], ['U', 4], ['S', 4], ['PC', 4]];
    const registerInputs = {};
    for (const [name, digits] of registerOrder) {
        const label = document.createElement('label');
        const input = document.createElement('input');
        input.size = digits + 1;
        input.spellcheck = false;
        input.dataset.register = name;
        input.addEventListener('change', () => {
            const value = parseHex(input.value, digits === 2 ? 0xFF : 0xFFFF);
            const answer = value === null ? 'too large' : machine.setRegister(name, value);
            if (answer === 'running') setStatus(qsTr("Registres : arrêtez d'abord le processeur (Stop)"));
            else if (answer) setStatus(arg(qsTr('Registre %1 : valeur refusée'), name));
            paintDebugger();
        });
        label.append(name + ' ', input);
        $('dbg-registers').appendChild(label);
        registerInputs[name] = input;
    }
    function paintDebugger() {
        const registers = machine.registers();
        for (const [name, digits] of registerOrder) {
            const input = registerInputs[name];
            if (document.activeElement !== input) input.value = hex(registers[name], digits);
            input.readOnly = !machine.isStopped();
        }
        const stopped = machine.isStopped();
        let state = stopped ? (qsTr('Arrêté') + (machine.stopText() ? ' — ' + machine.stopText() : '')) : qsTr('En marche');
        // For a program assembled in the editor: the source line of the PC,
        // a link to it in the editor.
        const line = stopped ? machine.sourceLineAtPc() : 0;
        $('dbg-state').textContent = state;
        $('dbg-source-line').hidden = line === 0;
        $('dbg-source-line').textContent = line ? arg(qsTr('ligne %1 : %2'), line, (assembledLines[line - 1] || '').trim()) : '';
        paintDisassembly();
        paintBreakpoints();
        paintWatchpoints();
        paintMemory();
        paintHistory();
        paintLineNumbers();
    }
    // Lists are rebuilt only when what they show has changed, so that a
    // click is never lost on an element replaced under the pointer.
    const shownLists = new Map();
    function changed(list, key) {
        if (shownLists.get(list) === key) return false;
        shownLists.set(list, key);
        return true;
    }
    // An address typed in hexadecimal, or a symbol's name; null for neither.
    function addressOf(text) {
        const value = parseHex(text, 0xFFFF);
        if (value !== null) return value;
        const name = text.trim();
        if (!name) return null;
        const address = machine.symbolAddress(name);
        return address >= 0 ? address : null;
    }
    function paintDisassembly() {
        const typed = addressOf($('dis-address').value);
        const rows = machine.listingRows(typed === null ? -1 : typed, 20);
        const lines = [];
        for (let i = 0; i < rows.length; ++i) lines.push(rows[i]);
        const list = $('disassembly');
        if (!changed(list, JSON.stringify(lines))) return;
        list.textContent = '';
        for (const line of lines) {
            const item = document.createElement('li');
            item.textContent = line.text;
            if (line.label) {
                item.className = 'label';
            } else {
                item.dataset.address = hex(line.address, 4);
                item.className = (line.next ? 'pc ' : '') + (line.breakpoint ? 'breakpoint' : '');
                item.title = qsTr("Cliquer : point d'arrêt");
            }
            list.appendChild(item);
        }
    }
    $('disassembly').addEventListener('click', (event) => {
        const item = event.target.closest('li');
        if (!item || !item.dataset.address) return;
        machine.toggleBreakpoint(parseInt(item.dataset.address, 16));
        paintDebugger();
    });
    function paintBreakpoints() {
        const list = $('breakpoint-list');
        const addresses = Array.from(machine.breakpoints());
        if (!changed(list, addresses.map((a) => a + machine.symbolAt(a)).join())) return;
        list.textContent = '';
        for (const address of addresses) {
            const item = document.createElement('li');
            const remove = document.createElement('button');
            remove.type = 'button';
            remove.textContent = qsTr('Supprimer');
            remove.addEventListener('click', () => {
                machine.toggleBreakpoint(address);
                paintDebugger();
            });
            const name = machine.symbolAt(address);
            item.append(hex(address, 4) + (name ? ` ${name}` : '') + ' ', remove);
            list.appendChild(item);
        }
    }
    $('bp-add').addEventListener('click', () => {
        const address = addressOf($('bp-address').value);
        if (address === null) {
            setStatus(qsTr("Point d'arrêt : adresse invalide"));
            return;
        }
        if (!Array.from(machine.breakpoints()).includes(address)) machine.toggleBreakpoint(address);
        paintDebugger();
    });
    function paintMemory() {
        const start = (addressOf($('mem-address').value) ?? 0) & 0xFFF0;
        let text = '';
        for (let row = 0; row < 8; ++row) {
            const address = (start + row * 16) & 0xFFFF;
            const bytes = Array.from(machine.peek(address, 16));
            const chars = bytes.map((b) => (b >= 0x20 && b < 0x7F ? String.fromCharCode(b) : '.')).join('');
            text += `${hex(address, 4)}  ${bytes.map((b) => hex(b, 2)).join(' ')}  ${chars}\n`;
        }
        $('memory').textContent = text;
    }
    $('mem-address').addEventListener('input', paintMemory);

    // ---- Watchpoints: the processor stops after the instruction that
    // touched the range --------------------------------------------------------------
    const watchKinds = { 1: qsTr('lecture'), 2: qsTr('écriture'), 3: qsTr('les deux') };
    function rangeText(first, last) {
        let text = first === last ? hex(first, 4) : hex(first, 4) + '-' + hex(last, 4);
        const name = machine.symbolAt(first);
        if (name) text += ` (${name})`;
        return text;
    }
    function paintWatchpoints() {
        const list = $('watch-list');
        const entries = Array.from(machine.watchpoints());
        if (!changed(list, JSON.stringify(entries) + entries.map((w) => machine.symbolAt(w.first)).join())) return;
        list.textContent = '';
        entries.forEach((watch, index) => {
            const item = document.createElement('li');
            item.dataset.first = hex(watch.first, 4);
            const enabled = document.createElement('input');
            enabled.type = 'checkbox';
            enabled.checked = watch.enabled;
            enabled.title = qsTr('Surveillance active');
            enabled.addEventListener('change', () => {
                machine.setWatchpointEnabled(index, enabled.checked);
                paintDebugger();
            });
            const lastWrite = document.createElement('button');
            lastWrite.type = 'button';
            lastWrite.className = 'last-write';
            lastWrite.textContent = qsTr('Dernière écriture');
            lastWrite.addEventListener('click', () => goToLastWrite(watch.first, watch.last));
            const remove = document.createElement('button');
            remove.type = 'button';
            remove.className = 'remove';
            remove.textContent = qsTr('Supprimer');
            remove.addEventListener('click', () => {
                machine.removeWatchpoint(index);
                paintDebugger();
            });
            item.append(enabled, ' ' + rangeText(watch.first, watch.last) + ' ' + watchKinds[watch.kind] + ' · '
                + arg(qsTr('Arrêts : %1'), watch.hits) + ' ', lastWrite, ' ', remove);
            list.appendChild(item);
        });
    }
    function addWatchpoint() {
        const firstText = $('watch-first').value, lastText = $('watch-last').value;
        const first = addressOf(firstText);
        if (first === null) {
            showDebugMessage(arg(qsTr('Adresse inconnue : %1'), firstText), true);
            return;
        }
        const last = lastText.trim() ? addressOf(lastText) : first;
        if (last === null) {
            showDebugMessage(arg(qsTr('Adresse inconnue : %1'), lastText), true);
            return;
        }
        machine.addWatchpoint(first, last, Number($('watch-kind').value));
        $('watch-first').value = '';
        $('watch-last').value = '';
        paintDebugger();
    }
    $('watch-add').addEventListener('click', addWatchpoint);
    $('watch-first').addEventListener('keydown', (event) => {
        if (event.key === 'Enter') addWatchpoint();
    });

    // ---- History: back in the machine's past ------------------------------------------
    // The controller keeps the history and moves the machine in it; a move
    // leaves the processor held where it arrives, and every view shows that
    // point. Running or stepping on from there replays what was recorded.
    // Numbers of more than four digits in groups of three, as the desktop
    // writes them.
    function groupedNumber(value) {
        const digits = String(Math.abs(value));
        const separator = tarraLanguage.english ? ',' : ' ';
        const grouped = digits.length > 4 ? digits.replace(/\B(?=(\d{3})+$)/g, separator) : digits;
        return (value < 0 ? '-' : '') + grouped;
    }
    function showDebugMessage(text, error) {
        $('dbg-message').textContent = text;
        $('dbg-message').classList.toggle('error', Boolean(error));
    }
    let sliderHeld = false;
    function paintHistory() {
        const history = machine.historyState();
        const slider = $('hist-slider');
        if (!history.recording) {
            $('hist-where').textContent = qsTr("pas d'historique");
            for (const id of ['hist-run-back', 'hist-step-back', 'hist-present']) $(id).disabled = true;
            slider.disabled = true;
            return;
        }
        const count = history.current - history.oldest;
        let text = arg(qsTr('%1 / %2 instr. · %3 cycles'), groupedNumber(count), groupedNumber(history.newest - history.oldest),
            groupedNumber(history.cycles));
        if (history.inPast) text += arg(qsTr(' · en arrière de %1 instr.'), groupedNumber(history.newest - history.current));
        $('hist-where').textContent = text;
        // While the user drags, the handle is theirs.
        slider.disabled = false;
        if (!sliderHeld) {
            slider.min = String(history.oldest);
            slider.max = String(history.newest);
            slider.value = String(history.current);
        }
        $('hist-run-back').disabled = count <= 0;
        $('hist-step-back').disabled = count <= 0;
        $('hist-present').disabled = !history.inPast;
    }
    function positionText() {
        const history = machine.historyState();
        return arg(qsTr("PC=%1, instruction n° %2 de l'historique"), hex(machine.registers().PC, 4),
            groupedNumber(history.current - history.oldest));
    }
    // After a move: every view shows the point reached, the panel's digits
    // too.
    function moved(text) {
        paintDisplay();
        paintInfo();
        paintKeys();
        paintDebugger();
        showDebugMessage(text, false);
    }
    function stepBack() {
        if (!machine.historyState().recording) return;
        if (!machine.stepBack()) moved(qsTr("Début de l'historique : rien n'est enregistré avant ce point"));
        else moved(arg(qsTr('Pas arrière : %1'), positionText()));
    }
    function runBack() {
        // Every recorded instruction may be run again to find the point.
        switch (machine.runBackToStop()) {
        case 'breakpoint':
            moved(arg(qsTr("Retour arrière au point d'arrêt %1 : %2"), hex(machine.registers().PC, 4), positionText()));
            break;
        case 'watchpoint':
            moved(arg(qsTr('Retour arrière à la surveillance mémoire : %1'), positionText()));
            break;
        case 'start':
            moved(arg(qsTr("Retour arrière : aucun arrêt avant, début de l'historique (%1)"), positionText()));
            break;
        }
    }
    function goToPresent() {
        if (!machine.historyState().recording) return;
        machine.goToPresent();
        moved(arg(qsTr('Présent : %1'), positionText()));
    }
    function goToLastWrite(first, last) {
        if (!machine.historyState().recording) return;
        const range = rangeText(first, last);
        if (!machine.goToLastWrite(first, last)) {
            showDebugMessage(arg(qsTr("Dernière écriture en %1 : aucune dans l'historique"), range), true);
            return;
        }
        moved(arg(qsTr("Dernière écriture en %1 : l'instruction à exécuter, %2"), range, positionText()));
    }
    $('hist-step-back').addEventListener('click', stepBack);
    $('hist-run-back').addEventListener('click', runBack);
    $('hist-present').addEventListener('click', goToPresent);
    const slider = $('hist-slider');
    slider.addEventListener('pointerdown', () => { sliderHeld = true; });
    slider.addEventListener('pointerup', () => { sliderHeld = false; });
    slider.addEventListener('input', () => {
        if (!machine.historyState().recording) return;
        machine.goToPosition(Number(slider.value));
        moved(arg(qsTr('Historique : %1'), positionText()));
    });
    slider.addEventListener('change', () => { sliderHeld = false; });
    $('mem-last-write').addEventListener('click', () => {
        const address = addressOf($('mem-address').value);
        if (address === null) {
            showDebugMessage(arg(qsTr('Adresse inconnue : %1'), $('mem-address').value), true);
            return;
        }
        goToLastWrite(address, address);
    });
    // A new input at a past point drops the recorded future; past a second
    // of machine time the user is asked first, as on the desktop.
    machine.setFutureQuestion((cycles) => {
        const seconds = (cycles / 1e6).toFixed(1);
        return window.confirm(arg(qsTr("La machine est revenue en arrière. Cette action efface la suite enregistrée (%1 cycles, %2 s de temps machine) : l'exécution repartira d'ici.\n\nContinuer ?"),
            groupedNumber(cycles), tarraLanguage.english ? seconds : seconds.replace('.', ',')));
    });

    $('dis-address').addEventListener('input', () => paintDebugger());
    // A command forward: the message of the last move in time is done with.
    for (const id of ['dbg-run', 'dbg-stop', 'dbg-step', 'dbg-over', 'dbg-out'])
        $(id).addEventListener('click', () => showDebugMessage('', false));
    $('dbg-run').addEventListener('click', () => { machine.debugRun(); paintDebugger(); });
    $('dbg-stop').addEventListener('click', () => { machine.debugStop(); machine.tick(); paintDebugger(); });
    $('dbg-step').addEventListener('click', () => { machine.debugStep(); machine.tick(); paintDebugger(); });
    $('dbg-over').addEventListener('click', () => { machine.debugStepOver(); machine.tick(); paintDebugger(); });
    $('dbg-out').addEventListener('click', () => { machine.debugStepOut(); machine.tick(); paintDebugger(); });
    // By source line, for a program assembled in the editor.
    function stepLine(over) {
        if (!machine.debugStepLine(over)) setStatus(qsTr("Pas à pas impossible : le débogueur n'a pas de programme assemblé."));
        machine.tick();
        paintDebugger();
    }
    $('dbg-line').addEventListener('click', () => stepLine(false));
    $('dbg-line-over').addEventListener('click', () => stepLine(true));
    // The PC's source line opens in the editor.
    $('dbg-source-line').addEventListener('click', () => {
        const line = machine.sourceLineAtPc();
        if (!line) return;
        showPane('editor');
        goToLine(line);
    });
    document.addEventListener('keydown', (event) => {
        if ($('debugger-pane').hidden) return;
        const keys = { F5: event.shiftKey ? 'dbg-stop' : 'dbg-run', F11: event.shiftKey ? 'dbg-out' : 'dbg-step', F10: 'dbg-over' };
        // Backwards: Shift turns a command back, as it turns Run into Stop.
        if (event.shiftKey) Object.assign(keys, { F7: 'hist-step-back', F8: 'hist-run-back' });
        const button = keys[event.key];
        if (button) {
            event.preventDefault();
            $(button).click();
        }
    });

    // ---- Hooks for tests and course pages ---------------------------------------
    window.tarrabox = {
        assemble: (source) => {
            const result = assembleSource(String(source));
            return { ok: result.ok, errors: result.errors.map((e) => ({ line: e.line, column: e.column, message: e.message })) };
        },
        load: (bytesOrText, name) => load(bytesOrText, name || ''),
        press: (keyName) => press(String(keyName)),
        run: (cycles) => {
            const run = machine.runCycles(Number(cycles) || 0);
            paintDisplay();
            return run;
        },
        runInstructions: (count) => machine.runInstructions(Number(count) || 0),
        kiloHertz: () => machine.kiloHertz(),
        cycles: () => machine.totalCycles(),
        peek: (address, count) => Array.from(machine.peek(Number(address) & 0xFFFF, count === undefined ? 1 : Number(count))),
        registers: () => machine.registers(),
        reset: () => machine.reset(),
        displayText: () => machine.displayText(),
        typeKeys: (text) => typeKeys(String(text)),
        typing: () => machine.typing(),
        loadBinary: (bytes, address, name) => loadBinaryAt(new Uint8Array(bytes), Number(address), name || 'binaire'),
        checkExercise: (text, name) => checkExercise(String(text), name || 'exercice.toml'),
        openCase: (index) => openCase(Number(index), ''),
        toggleLineBreakpoint: (line) => toggleLineBreakpoint(Number(line)),
        sourceLine: () => (machine.isStopped() ? machine.sourceLineAtPc() : 0),
    };

    // ---- Opening with a program: ?program=URL&symbols=URL&exercise=URL&keys=TEXT ----
    async function openFromAddress() {
        const parameters = new URLSearchParams(location.search);
        // The file a parameter names, fetched and given to `use` with the
        // name at the end of its path; `notFound` says why it was not.
        async function fetchParameter(key, use, notFound) {
            const address = parameters.get(key);
            if (!address) return;
            try {
                const response = await fetch(address);
                if (!response.ok) throw new Error(String(response.status));
                await use(response, decodeURIComponent(new URL(address, location.href).pathname.split('/').pop()));
            } catch (error) {
                setStatus(arg(notFound, address, error.message));
            }
        }
        await fetchParameter('program', async (response, name) => load(new Uint8Array(await response.arrayBuffer()), name),
            qsTr('Programme %1 introuvable (%2)'));
        await fetchParameter('symbols', async (response) => load(new Uint8Array(await response.arrayBuffer()), 'symboles.sym'),
            qsTr('Symboles %1 introuvables (%2)'));
        await fetchParameter('exercise', async (response, name) => setStatus(checkExercise(await response.text(), name).message),
            qsTr('Exercice %1 introuvable (%2)'));
        const keys = parameters.get('keys');
        if (keys) typeKeys(keys);
    }

    showPane('editor');
    paintDisplay();
    document.body.classList.add('ready');
    openFromAddress().finally(() => {
        document.body.dataset.ready = 'true';
        requestAnimationFrame(frame);
    });
});
})();
