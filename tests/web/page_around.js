// The page around the picture in headless Chromium: the whole answer as text beside or below it,
// the same as turnwise-calc's (the built program, run here) for the same values, copied and
// downloaded; links to a calculation, turnwise-calc's among them, and fragments that are refused;
// Start again after a quit; held keys that draw nothing; the sheet to print; the strict policy.
// Each function takes the browser or a Session (chromium_session.js) whose context holds check,
// calcProgram, work and figures.
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { Session } = require('./chromium_session');

const AnswerJson = 1;  // the calculator's formats: 0 text, 1 JSON, 2 CSV
const FormInductance = 1, FormWindings = 2;

// turnwise-calc's exit code and what it writes, for these arguments and standard input.
function calc(context, args, input = '') {
  const run = spawnSync(context.calcProgram, args, { input, encoding: 'utf8' });
  return { status: run.status, out: run.stdout, err: run.stderr };
}

async function newPage(browser, context, width, height, ratio = 1, mobile = false) {
  const page = await browser.newPage();
  await page.send('Page.enable');
  await page.send('Runtime.enable');
  await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile });
  return new Session(page, context);
}

// Resolves to the answer once the page has shown more than `count` answers since its load.
const Answered = (count) => `turnwise.when(() => turnwise.answered > ${count}).then(() => turnwise.answer)`;
// Sets the frequency field as typing would and resolves to the answer that follows.
const AtFrequency = (text) => `(() => { const f = document.getElementById('frequency'), count = turnwise.answered;
  f.value = '${text}'; f.dispatchEvent(new Event('input'));
  return turnwise.when(() => turnwise.answered > count).then(() => turnwise.answer); })()`;

async function box(s, id) {
  return JSON.parse(await s.page.evaluate(`JSON.stringify(document.getElementById('${id}').getBoundingClientRect())`));
}

// Clicks the middle of an element, scrolled into sight first, as a mouse does.
async function click(s, id) {
  await s.page.evaluate(`document.getElementById('${id}').scrollIntoView({ block: 'center' }), true`);
  const r = await box(s, id);
  for (const type of ['mousePressed', 'mouseReleased'])
    await s.page.send('Input.dispatchMouseEvent', { type, x: r.left + r.width / 2, y: r.top + r.height / 2, button: 'left', clickCount: 1 });
}

// The program's WebAssembly asked for from the page's head: one request, by the preload.
async function wasmPreloaded(s) {
  const { check } = s.context;
  const seen = await s.page.evaluate(`JSON.stringify(performance.getEntriesByType('resource')
    .filter((e) => /turnwise-[0-9a-f]{10}\\.wasm$/.test(e.name)).map((e) => e.initiatorType))`);
  check(seen === '["link"]', `the program's WebAssembly is fetched once, by the preload in the head (${seen})`);
}

// After the quit: the picture and the help line gone, a focused Start again that runs the program
// anew without a reload, and the program then as at the start.
async function startAgain(s) {
  const { check } = s.context;
  const seen = JSON.parse(await s.page.evaluate(`JSON.stringify({ focused: document.activeElement.id,
    help: getComputedStyle(document.getElementById('help')).display, navigations: performance.getEntriesByType('navigation').length,
    text: document.getElementById('screentext').textContent })`));
  check(seen.focused === 'again' && seen.help === 'none' && seen.text === '',
    `after the quit the Start again button has the focus, and nothing tells of the picture (${JSON.stringify(seen)})`);
  const before = await s.page.evaluate('location.href + performance.timeOrigin');
  await s.page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Enter', code: 'Enter', text: '\r', windowsVirtualKeyCode: 13 });
  await s.page.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 });
  await s.page.evaluate('turnwise.when(() => turnwise.runs === 2 && turnwise.frames > 0 && turnwise.waitedAt >= 0)');
  s.sent = await s.page.evaluate('turnwise.keyEvents');
  s.script = '';
  await s.settled();
  check(await s.page.evaluate('location.href + performance.timeOrigin') === before, 'Start again runs the program without a reload');
  check(await s.page.evaluate("document.activeElement === document.getElementById('screen') && !document.getElementById('help').hidden"),
    'the program started again has the keys and its help line');
  await s.expectPicture('the program started again', 'main_screen');
  await s.type('A3{Enter}20{Enter}1{Enter}3{Enter}{Enter}');
  await s.expectPicture('a calculation after Start again', 'form_inductance_red');
}

// A digit held in a full field changes nothing: its repeats draw no picture.
async function heldKeys(s, url) {
  const { check } = s.context;
  await s.load(`${url}?held`);
  await s.type('A1234567890');
  const frames = await s.page.evaluate('turnwise.frames');
  const repeat = { key: '5', code: 'Digit5', windowsVirtualKeyCode: 53, nativeVirtualKeyCode: 53 };
  const Repeats = 30;
  for (let i = 0; i < Repeats; ++i)
    await s.page.send('Input.dispatchKeyEvent', { type: 'keyDown', ...repeat, text: '5', autoRepeat: i > 0 });
  await s.page.send('Input.dispatchKeyEvent', { type: 'keyUp', ...repeat });
  s.sent += Repeats + 1;
  await s.settled();
  check(await s.page.evaluate('turnwise.frames') === frames,
    `a digit held in a full field draws nothing (${await s.page.evaluate('turnwise.frames') - frames} pictures for ${Repeats} repeats)`);
  s.script += '5';
  await s.expectPicture('the full field after the held digit');
  await s.type('{Backspace}');
  check(await s.page.evaluate('turnwise.frames') > frames, 'a key that changes the field draws it');
  await s.expectPicture('the field after Backspace');
}

// The answer of the calculation on the screen, at a laptop's 1366x768 beside the picture: what
// turnwise-calc prints for the stored values, at a frequency, copied, and downloaded as JSON and CSV;
// the same numbers as turnwise-calc for many values; the address carrying the link.
async function answerAsText(browser, url, context) {
  const s = await newPage(browser, context, 1366, 768);
  const { check, work } = s.context;
  await s.load(`${url}?answer`);
  await s.page.evaluate('turnwise.when(() => turnwise.calcReady)');
  const values = ['20', '10', '.123456789', '20'];  // a wire of nine decimals: the stored value, not the shown one
  await s.type(`A${values.join('{Enter}')}{Enter}{Enter}`);
  await s.expectPicture('the result beside its answer');
  const shown = await s.page.evaluate(Answered(0));
  const native = calc(s.context, ['inductance', ...values]);
  check(shown === native.out, 'the answer is what turnwise-calc prints for the stored values');
  const layout = JSON.parse(await s.page.evaluate(`JSON.stringify({ place: turnwise.answerPlace,
    picture: document.getElementById('screen').getBoundingClientRect(), answer: document.getElementById('answer').getBoundingClientRect(),
    font: getComputedStyle(document.querySelector('#answertext p')).fontSize, width: innerWidth, height: innerHeight,
    heading: document.getElementById('answerhead').textContent })`));
  const { picture, answer } = layout;
  check(layout.place === 'beside' && answer.left >= picture.right - 0.01 && answer.right <= layout.width + 0.01 &&
    picture.width >= 0.9 * 640 * 1.554 && parseFloat(layout.font) >= 16,
    `at 1366x768 the answer stands beside the picture, which keeps nearly its size (${JSON.stringify(layout)})`);
  const link = calc(s.context, ['--link', 'inductance', ...values]).out.trim();
  check(await s.page.evaluate('location.hash') === link.slice(link.indexOf('#')), `the address carries the calculation (${link})`);

  // At a frequency typed into the field, and a frequency turnwise-calc refuses.
  const count = await s.page.evaluate('turnwise.answered');
  await s.page.evaluate("document.getElementById('frequency').focus(), true");
  await s.page.send('Input.insertText', { text: '7.1M' });
  const at = await s.page.evaluate(Answered(count));
  check(at === calc(s.context, ['--freq', '7.1M', 'inductance', ...values]).out, 'at 7.1M the answer is turnwise-calc --freq 7.1M');
  const linkAt = calc(s.context, ['--link', '--freq', '7.1M', 'inductance', ...values]).out.trim();
  check(await s.page.evaluate('location.hash') === linkAt.slice(linkAt.indexOf('#')), `the link carries the frequency (${linkAt})`);
  await s.page.evaluate(AtFrequency('200G'));
  const refused = JSON.parse(await s.page.evaluate("JSON.stringify([document.getElementById('frequencyrefusal').textContent, turnwise.answer])"));
  check(refused[0] === calc(s.context, ['--freq', '200G', 'inductance', ...values]).err.trim() && refused[1] === native.out,
    `a frequency turnwise-calc refuses is told in its words, the answer shown without it (${refused[0]})`);
  await s.page.evaluate(AtFrequency('455k'));
  const at455k = calc(s.context, ['--freq', '455k', 'inductance', ...values]);

  // Copy, and the downloads.
  await s.page.browser.send('Browser.grantPermissions', { permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'], origin: url.replace(/\/$/, '') });
  await s.page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
  await click(s, 'copy');
  const copied = await s.page.evaluate(`turnwise.when(() => document.getElementById('copied').textContent !== '')
    .then(() => navigator.clipboard.readText())`);
  check(copied === at455k.out, 'Copy puts on the clipboard the plain text turnwise-calc prints');
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });
  await s.page.browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  for (const [id, file, args, input] of [['json', 'turnwise-inductance.json', ['--json', '--freq', '455k', 'inductance', ...values], ''],
    ['csv', 'turnwise-inductance.csv', ['--csv', '--freq', '455k', 'inductance'], `${values.join(',')}\n`]]) {
    const done = s.page.browser.event('Browser.downloadProgress', undefined, (p) => p.state === 'completed');
    await click(s, id);
    await done;
    const got = fs.readFileSync(path.join(downloads, file), 'utf8');
    check(got === calc(s.context, args, input).out, `the ${id.toUpperCase()} download is turnwise-calc ${args.join(' ')}`);
  }
  await s.page.send('Emulation.setFocusEmulationEnabled', { enabled: false });

  // A windings result with red lines, its reasons coloured; after Esc the answer is the last one's.
  await s.page.evaluate(AtFrequency(''));
  await click(s, 'screen');  // the keys to the picture again
  await s.type('{Esc}B{Enter}25{Enter}.8{Enter}.1{Enter}{Enter}');
  await s.expectPicture('a red windings result', 'form_windings_red');
  const red = await s.page.evaluate("turnwise.when(() => turnwise.calculation.form === 2).then(() => turnwise.answer)");
  const redLines = await s.page.evaluate("document.querySelectorAll('#answertext p.line.red').length");
  check(red === calc(s.context, ['windings', '0', '25', '.8', '.1']).out && redLines > 0,
    `a windings answer with its red lines marked (${redLines})`);
  await s.type('{Esc}');
  check(await s.page.evaluate("document.getElementById('answerhead').textContent") === 'Answer of the last calculation',
    'once the result is erased the answer says it is the last calculation\'s');

  // The calculator against turnwise-calc for many values, seeded, in JSON: the same bits.
  let seed = 29;
  const next = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };
  const text = (whole, decimals) => `${next(10 ** whole)}.${String(next(10 ** decimals)).padStart(decimals, '0')}`;
  let same = 0, tried = 0;
  for (let i = 0; i < 60; ++i) {
    const form = i % 2 ? FormWindings : FormInductance;
    const v = [text(3, 3), text(2, 3), text(1, 4), form === FormInductance ? String(next(300)) : text(2, 3)];
    const freq = i % 3 ? '' : `${1 + next(30)}M`;
    const page = JSON.parse(await s.page.evaluate(`JSON.stringify(turnwise.calculate(${AnswerJson}, ${form}, ${v[0]}, ${v[1]}, ${v[2]},
      ${form === FormInductance ? v[3] : 0}, ${form === FormWindings ? v[3] : 0}, '${freq}'))`));
    const args = [...(freq ? ['--freq', freq] : []), '--json', form === FormInductance ? 'inductance' : 'windings', ...v];
    const want = calc(s.context, args);
    ++tried;
    if (page.status === want.status && page.text === (want.status === 0 ? want.out : want.err)) ++same;
    else console.log(`differs: ${args.join(' ')}\n page: ${page.text}\n calc: ${want.out}${want.err}`);
  }
  check(same === tried, `the page's calculator gives turnwise-calc's JSON, byte for byte, for ${tried} seeded calculations (${same} the same)`);

  // Landmarks: a main region with a heading, the answer a region of its own.
  await s.page.send('Accessibility.enable');
  const { nodes } = await s.page.send('Accessibility.getFullAXTree');
  await s.page.send('Accessibility.disable');
  const roles = nodes.filter((n) => !n.ignored).map((n) => `${n.role.value}:${(n.name && n.name.value) || ''}`);
  check(roles.includes('main:') && roles.some((r) => /^heading:Turnwise/.test(r)) && roles.includes('region:Answer of the last calculation'),
    `a main landmark, a heading and the answer's region (${roles.filter((r) => /^(main|heading|region)/.test(r)).join(', ')})`);
  check(s.page.errors().length === 0, `no exception or console error beside the answer (${s.page.errors().join('; ')})`);
}

// The answer below the picture and its keys on a phone, readable and within the width.
async function answerOnAPhone(s) {
  const { check } = s.context;
  await s.page.evaluate(Answered(0));
  const seen = JSON.parse(await s.page.evaluate(`JSON.stringify({ place: turnwise.answerPlace,
    keys: document.getElementById('keys').getBoundingClientRect().bottom, answer: document.getElementById('answer').getBoundingClientRect().top,
    font: getComputedStyle(document.querySelector('#answertext p')).fontSize, scrollWidth: document.documentElement.scrollWidth,
    width: innerWidth })`));
  check(seen.place === 'below' && seen.answer >= seen.keys - 0.01 && parseFloat(seen.font) >= 16 && seen.scrollWidth <= seen.width,
    `on a phone the answer follows the keys below the picture, at 16 px or more, within the width (${JSON.stringify(seen)})`);
  check(await s.page.evaluate('turnwise.answer') === calc(s.context, ['inductance', '20', '10', '.5', '20']).out,
    'the tapped calculation\'s answer is turnwise-calc\'s');
}

// Links: turnwise-calc --link opened runs the keys into the screens and shows the result and the
// answer; a new fragment while the page is open does too; fragments that are no calculation are
// refused with a line and type nothing.
async function links(browser, url, context) {
  const s = await newPage(browser, context, 1366, 768);
  const { check } = s.context;
  const made = calc(s.context, ['--link', '--base', url, '--freq', '7.1M', 'windings', '20', '10', '.5', '10']);
  await s.load(made.out.trim());
  await s.page.evaluate("turnwise.when(() => turnwise.linkRun === 'done' && turnwise.answered > 0)");
  s.sent = await s.page.evaluate('turnwise.keyEvents');
  await s.settled();
  s.script = 'B20{Enter}10{Enter}0.5{Enter}10{Enter}{Enter}';
  await s.expectPicture(`turnwise-calc's link (${made.out.trim()})`, 'form_windings_yellow');
  check(await s.page.evaluate('turnwise.answer') === calc(s.context, ['--freq', '7.1M', 'windings', '20', '10', '.5', '10']).out &&
    await s.page.evaluate("document.getElementById('frequency').value") === '7.1M', 'the link\'s answer is turnwise-calc\'s at its frequency');
  // Another calculation put in the address of the open page: run from the start.
  const loaded = s.page.event('Page.loadEventFired');
  await s.page.evaluate("location.hash = '#inductance&L=3&D=20&d=1&W=3', true");
  await loaded;
  await s.page.evaluate("turnwise.when(() => turnwise.linkRun === 'done' && turnwise.answered > 0)");
  s.sent = await s.page.evaluate('turnwise.keyEvents');
  await s.settled();
  s.script = 'A3{Enter}20{Enter}1{Enter}3{Enter}{Enter}';
  await s.expectPicture('a calculation put in the address of the open page', 'form_inductance_red');

  const hostile = ['inductance&L=20{Enter}{Esc}&D=10&d=.5&W=20', 'inductance&L=20%0D%0D%1B&D=10&d=.5&W=20',
    'inductance&L=12345678901&D=10&d=.5&W=20', 'windings&L=20&D=10&d=.5&uH=10&f=%00', 'inductance&L=1&D=1&d=1&W=1' + '&W=1'.repeat(400),
    '<img src=x onerror="window.injected=1">', 'javascript:window.injected=1', 'inductance&L=20&D=10&d=.5&W=99999999999', '%', '&&&'];
  for (const fragment of hostile) {
    await s.load(`${url}?hostile#${fragment}`);
    await s.page.evaluate("turnwise.when(() => turnwise.linkRun === 'refused')");
    const seen = JSON.parse(await s.page.evaluate(`JSON.stringify({ note: document.getElementById('note').textContent,
      keys: turnwise.keyEvents, injected: !!window.injected, images: document.images.length })`));
    check(/^The calculation in this address was not run: .+\.$/.test(seen.note) && seen.keys === 0 && !seen.injected && seen.images === 0,
      `the fragment ${JSON.stringify(fragment.slice(0, 60))} is refused and types nothing (${seen.note.slice(0, 160)})`);
    await s.expectPicture(`the main menu after a refused fragment`, 'main_screen');
  }
  check(s.page.errors().length === 0, `no exception or console error with links (${s.page.errors().join('; ')})`);
}

// The sheet to print: one page on white with the picture small and crisp, the inputs, the answer and the link.
async function printSheet(browser, url, context) {
  const s = await newPage(browser, context, 1366, 768);
  const { check, figures } = s.context;
  await s.load(`${url}#windings&L=20&D=10&d=.5&uH=10&f=7.1M`);
  await s.page.evaluate("turnwise.when(() => turnwise.linkRun === 'done' && turnwise.answered > 0)");
  await s.page.send('Emulation.setEmulatedMedia', { media: 'print' });
  const seen = JSON.parse(await s.page.evaluate(`(() => {
    const style = (id) => getComputedStyle(document.getElementById(id));
    const picture = document.getElementById('screen').getBoundingClientRect();
    return JSON.stringify({ background: getComputedStyle(document.body).backgroundColor, keys: style('keys').display,
      help: style('help').display, rendering: style('screen').imageRendering, width: picture.width, height: picture.height,
      inputs: document.getElementById('inputs').textContent, address: document.getElementById('address').textContent,
      answer: style('answer').display, colour: style('answertext').color });
  })()`));
  check(seen.background === 'rgb(255, 255, 255)' && seen.keys === 'none' && seen.help === 'none' && seen.rendering === 'pixelated' &&
    Math.abs(seen.width - 317.5) < 2 && Math.abs(seen.height / seen.width - 0.75) < 0.01 && /^Windings of L 20 mm/.test(seen.inputs) &&
    seen.address === `Link: ${url}#windings&L=20&D=10&d=0.5&uH=10&f=7.1M` && seen.colour === 'rgb(0, 0, 0)',
    `printed: white, the picture 8.4 cm wide and unsmoothed, the inputs, the answer and the link (${JSON.stringify(seen)})`);
  if (process.env.TURNWISE_SHOTS) {
    await s.page.send('Emulation.setDeviceMetricsOverride', { width: 794, height: 1123, deviceScaleFactor: 1, mobile: false });
    const { data } = await s.page.send('Page.captureScreenshot', { format: 'png', captureBeyondViewport: true });
    fs.writeFileSync(path.join(process.env.TURNWISE_SHOTS, 'print.png'), Buffer.from(data, 'base64'));
  }
  await s.page.send('Emulation.setEmulatedMedia', { media: '' });
  for (const [paper, paperWidth, paperHeight] of [['A4', 8.27, 11.69], ['Letter', 8.5, 11]]) {
    const { data } = await s.page.send('Page.printToPDF', { paperWidth, paperHeight, preferCSSPageSize: true });
    const pdf = Buffer.from(data, 'base64').toString('latin1');
    if (process.env.TURNWISE_SHOTS) fs.writeFileSync(path.join(process.env.TURNWISE_SHOTS, `print-${paper}.pdf`), Buffer.from(data, 'base64'));
    const pages = (pdf.match(/\/Type\s*\/Page\b/g) || []).length;
    const picture = /\/Subtype\s*\/Image\s*\/Width 640\s*\/Height 480[^>]*\/Filter \/FlateDecode/.test(pdf) && !/DCTDecode/.test(pdf);
    figures[`printedPages${paper}`] = pages;
    check(pages === 1 && picture, `the sheet prints on one ${paper} page (${pages}), the picture in it as its own 640x480 pixels, losslessly`);
  }
}

// The strict policy the server sends: the page runs under it with no violation, the single file
// under its own, and a script put into the page by anyone but the page is refused.
async function strictPolicy(browser, url, context) {
  const s = await newPage(browser, context, 1000, 800);
  const { check } = s.context;
  await s.page.send('Page.addScriptToEvaluateOnNewDocument', {
    source: "window.testViolations = []; document.addEventListener('securitypolicyviolation', (e) => testViolations.push(e.violatedDirective + ' ' + e.blockedURI));",
  });
  await s.page.send('Network.enable');
  const response = s.page.event('Network.responseReceived', (p) => p.type === 'Document');
  await s.load(`${url}?policy`);
  const headers = (await response).response.headers;
  const policy = headers['Content-Security-Policy'] || headers['content-security-policy'] || '';
  check(/script-src 'self' 'sha256-[^']+' 'wasm-unsafe-eval'/.test(policy) && /object-src 'none'/.test(policy) &&
    /frame-ancestors 'self'/.test(policy) && (headers['Referrer-Policy'] || headers['referrer-policy']) === 'no-referrer',
    `the page comes with its policy (${policy})`);
  await s.type('A20{Enter}10{Enter}.5{Enter}20{Enter}{Enter}');
  await s.page.evaluate(Answered(0));
  check(await s.page.evaluate('testViolations.join()') === '', 'the page and its answer run under the policy with no violation');
  await s.page.evaluate(`(() => { const element = document.createElement('script'); element.textContent = 'window.injected = 1';
    document.body.appendChild(element); return true; })()`);
  const refused = await s.page.evaluate("turnwise.when(() => testViolations.length > 0).then(() => [!!window.injected, testViolations.join()])");
  check(!refused[0] && /script-src/.test(refused[1]), `a script put into the page is refused (${refused[1]})`);
  await s.load(`${url}turnwise.html?policy`);
  await s.type('b20{Enter}10{Enter}.5{Enter}10{Enter}{Enter}');
  await s.page.evaluate(Answered(0));
  check(await s.page.evaluate('testViolations.join()') === '', 'the single file on the site runs under its policy with no violation');
  await s.page.send('Network.disable');
}

module.exports = { wasmPreloaded, startAgain, heldKeys, answerOnAPhone, answerAsText, links, printSheet, strictPolicy };
