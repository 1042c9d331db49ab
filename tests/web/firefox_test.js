// The built page in headless Firefox, driven over WebDriver BiDi, keys through the browser's own
// input pipeline (input.performActions). The main paths: the page loads, both calculations with a
// result within and one out of limits, a waiting result that nothing wakes, an edited field and an
// Alt restore, the quit and Start again; the answer as text beside the picture, turnwise-calc's own,
// and a link to a calculation. Every checked picture on the canvas must equal, pixel for pixel,
// turnwise-replay's picture of the same key script and, where there is one, the golden picture; the
// shown picture is the canvas scaled by whole factors without smoothing; and the browser reaches
// for nothing beyond 127.0.0.1.
//
//   node tests/web/firefox_test.js SITE_DIR REPLAY CALC GOLDEN_DIR [FIREFOX]
//
// Each key is sent only once the program has taken the one before and waits again (the page's
// turnwise.waitedAt), every wait bounded. Prints what it observed and measured at the end.
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Firefox } = require('./bidi');
const { readPng } = require('./png');
const { CanvasBase64, LatencyProbe, SettledAfter } = require('./page_probes');
const { Width, Height, Vga, indicesOf, pngIndices, differing, replayIndices } = require('./picture');
const { serve } = require('../../tools/web_serve');

const [siteDir, replay, calcProgram, goldenDir, browserBinary = '/usr/bin/firefox-esr'] = process.argv.slice(2);
if (!siteDir || !replay || !calcProgram || !goldenDir) {
  console.error('usage: node tests/web/firefox_test.js SITE_DIR REPLAY CALC GOLDEN_DIR [FIREFOX]');
  process.exit(2);
}
// turnwise-calc's standard output for these arguments.
const calc = (args) => spawnSync(calcProgram, args, { encoding: 'utf8' }).stdout;

const IdleWindowMs = 2000;  // the window over which a waiting page's CPU use is measured
const failures = [];
const figures = {};
const observed = {};
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// Key scripts as turnwise-replay reads them, as WebDriver key values: characters, the named keys in
// braces, {Alt} (pressed and released alone), {Alt+x} and, for the browser only, {Ctrl+x}.
const Named = {
  Enter: '\uE006', Esc: '\uE00C', Backspace: '\uE003', Tab: '\uE004', Up: '\uE013', Down: '\uE015',
  Left: '\uE012', Right: '\uE014', F1: '\uE031', F11: '\uE03B',
};
const AltKey = '\uE00A', CtrlKey = '\uE009';

// Each step: the key actions of one key stroke, each one DOM key event.
function parseScript(script) {
  const steps = [];
  const press = (value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }];
  const held = (modifier, value) => [{ type: 'keyDown', value: modifier }, ...press(value), { type: 'keyUp', value: modifier }];
  const key = (name) => {
    if (Named[name]) return Named[name];
    if (name.length === 1) return name;
    throw new Error(`no key {${name}}`);
  };
  for (let i = 0; i < script.length; ++i) {
    if (script[i] !== '{') {
      steps.push(press(script[i]));
      continue;
    }
    const end = script.indexOf('}', i);
    const name = script.slice(i + 1, end);
    i = end;
    if (name === 'Alt') steps.push(press(AltKey));
    else if (name.startsWith('Alt+')) steps.push(held(AltKey, key(name.slice(4))));
    else if (name.startsWith('Ctrl+')) steps.push(held(CtrlKey, key(name.slice(5))));
    else steps.push(press(key(name)));
  }
  return steps;
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'turnwise-firefox-test-'));

// The one tab of the browser with the program's readiness and the key events sent so far.
class Session {
  constructor(browser, context) {
    this.browser = browser;
    this.context = context;
    this.sent = 0;   // key events dispatched on this page load
    this.script = '';
  }

  // Evaluates an expression in the page, awaiting a promise it gives; resolves to its value (as JSON).
  async evaluate(expression) {
    const answer = await this.browser.send('script.evaluate', {
      expression: `(async () => JSON.stringify(await (${expression})))()`,
      target: { context: this.context }, awaitPromise: true,
    });
    if (answer.type === 'exception') throw new Error(`in the page: ${answer.exceptionDetails.text}`);
    return answer.result.type === 'string' ? JSON.parse(answer.result.value) : undefined;
  }

  // Loads the page; resolves once the program shows its first picture and waits for a key.
  async load(url) {
    await this.browser.send('browsingContext.navigate', { context: this.context, url, wait: 'complete' });
    this.sent = 0;
    this.script = '';
    await this.settled();
    await this.evaluate(LatencyProbe);
  }

  // Resolves once the program waits with every key event sent so far taken (or has ended).
  async settled() {
    const ok = await this.evaluate(SettledAfter(this.sent));
    const failed = await this.evaluate('turnwise.failed');
    if (!ok || failed) throw new Error(`the page failed: ${failed}`);
  }

  // Types the script one key stroke at a time, each once the program waits for it. Keys that never
  // reach the program are left out of the script turnwise-replay is given (reaches false).
  async type(script, reaches = true) {
    for (const actions of parseScript(script)) {
      await this.browser.send('input.performActions', {
        context: this.context, actions: [{ type: 'key', id: 'keyboard', actions }],
      });
      this.sent += actions.length;
      await this.settled();
    }
    if (reaches) this.script += script;
  }

  async canvasIndices() {
    const base64 = await this.evaluate(CanvasBase64);
    return indicesOf(Buffer.from(base64, 'base64'), Width * Height, 4);
  }

  // The canvas against turnwise-replay's picture of everything typed so far, and the golden.
  async expectPicture(what, golden) {
    const canvas = await this.canvasIndices();
    const fromReplay = differing(canvas, replayIndices(replay, work, this.script));
    check(fromReplay === 0, `${what}: canvas equals turnwise-replay '${this.script}' (${fromReplay} pixels differ)`);
    if (golden) {
      const fromGolden = differing(canvas, pngIndices(path.join(goldenDir, `${golden}.png`)));
      check(fromGolden === 0, `${what}: canvas equals golden ${golden} (${fromGolden} pixels differ)`);
    }
    return canvas;
  }

  // The device pixel ratio first, then the size: the page refits on the resize that follows, with
  // the new ratio already in place.
  async viewport(width, height, devicePixelRatio = 1) {
    await this.browser.send('browsingContext.setViewport', { context: this.context, devicePixelRatio });
    await this.browser.send('browsingContext.setViewport', { context: this.context, viewport: { width, height } });
  }

  // A page size in CSS pixels with this many device pixels to one; resolves once the page has fitted
  // the picture to it.
  async resize(width, height, devicePixelRatio = 1) {
    await this.viewport(width, height, devicePixelRatio);
    await this.evaluate(`turnwise.when(() => devicePixelRatio === ${devicePixelRatio} && turnwise.fitted === '${width}x${height}')`);
  }

  // The picture as shown, from a screenshot (in device pixels): where the largest whole factor of
  // device pixels fits, each canvas pixel a square of that many, no smoothing.
  async expectShown(width, height, devicePixelRatio) {
    await this.resize(width, height, devicePixelRatio);
    const factor = Math.floor(Math.min(width * devicePixelRatio / Width, height * devicePixelRatio / Height));
    const rect = await this.evaluate(`(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return [r.left, r.top, r.width, r.height].map((v) => v * devicePixelRatio);
    })()`);
    const { data } = await this.browser.send('browsingContext.captureScreenshot', { context: this.context, origin: 'viewport' });
    const shot = readPng(Buffer.from(data, 'base64'));
    const picture = await this.canvasIndices();
    const [left, top] = [Math.round(rect[0]), Math.round(rect[1])];
    let wrong = 0;
    for (let y = 0; y < Height * factor; ++y)
      for (let x = 0; x < Width * factor; ++x) {
        const sx = left + x, sy = top + y;
        const p = (sy * shot.width + sx) * 3;
        const got = sx < shot.width && sy < shot.height ? (shot.rgb[p] << 16) | (shot.rgb[p + 1] << 8) | shot.rgb[p + 2] : -1;
        wrong += got !== Vga[picture[Math.floor(y / factor) * Width + Math.floor(x / factor)]];
      }
    const size = `${rect[2]}x${rect[3]}`;
    check(shot.width === width * devicePixelRatio && shot.height === height * devicePixelRatio &&
      size === `${Width * factor}x${Height * factor}` && wrong === 0,
      `a ${width}x${height} page at ${devicePixelRatio} device pixels each: a ${shot.width}x${shot.height} screenshot ` +
      `shows the picture ${factor}x (${size} device pixels at ${left},${top}; ${wrong} pixels differ)`);
  }
}

// The start, a menu, both calculations with each kind of result (one left waiting a while), an edited
// field with Backspace and an Alt restore, the shown picture at three sizes, and the quit.
async function mainPaths(s, url) {
  await s.viewport(1000, 800);
  const start = Date.now();
  await s.load(url);
  figures.loadToFirstFrameMs = await s.evaluate('turnwise.loadedAt');
  figures.loadWallMs = Date.now() - start;
  const title = await s.evaluate('turnwise.when(() => turnwise.textOf === turnwise.frames).then(() => document.title)');
  check(title === 'Main menu – Turnwise V1.0', `the page's title names the screen: '${title}'`);
  check(await s.evaluate("document.activeElement === document.getElementById('screen')"), 'the canvas has the focus at once');
  await s.expectPicture('start', 'main_screen');
  await s.type('C');
  await s.expectPicture("after 'C'", 'info_menu');
  await s.type('{Esc}');
  await s.expectPicture('back from the information menu', 'main_screen');
  const forms = [['A20{Enter}10{Enter}.5{Enter}20{Enter}{Enter}', 'form_inductance_yellow'],
    ['A3{Enter}20{Enter}1{Enter}3{Enter}{Enter}', 'form_inductance_red'],
    ['b20{Enter}10{Enter}.5{Enter}10{Enter}{Enter}', 'form_windings_yellow'],
    ['B{Enter}25{Enter}.8{Enter}.1{Enter}{Enter}', 'form_windings_red']];
  const typing = Date.now();
  let strokes = 0;
  for (const [keys, golden] of forms) {
    await s.type(keys);
    strokes += parseScript(keys).length;
    await s.expectPicture(golden, golden);
    if (golden === 'form_inductance_yellow') await idleWhileAResultWaits(s);
    await s.type('{Esc}');
  }
  figures.formsWallMs = Math.round(Date.now() - typing - figures.idle.seconds * 1000);
  figures.formKeyStrokes = strokes;

  // Which keys the page keeps from the browser: a listener after the program's notes it.
  await s.evaluate(`(() => {
    window.testPrevented = [];
    window.addEventListener('keydown', (e) => testPrevented.push(e.key + ':' + e.defaultPrevented));
    window.addEventListener('keyup', (e) => { if (e.key === 'Alt') testPrevented.push('Alt up:' + e.defaultPrevented); });
    return true;
  })()`);
  const where = await s.evaluate('location.href + " " + history.length');
  await s.type('A12{Enter}{Up}99{Backspace}');
  await s.expectPicture('A field after Backspace');
  check(await s.evaluate('location.href + " " + history.length') === where, `Backspace stays on the page (${where})`);
  const beforeAlt = await s.canvasIndices();
  await s.type('{Alt}');
  const restored = await s.expectPicture('Alt restores the stored value');
  check(differing(beforeAlt, restored) > 0, 'the Alt restore changed the field');
  await s.type('{Down}');  // Alt+letters are the browser's shortcuts; the Chromium test checks they are left to it
  await s.expectPicture('the next row after the restore');
  const prevented = await s.evaluate('testPrevented.join(" ")');
  check(!/:false/.test(prevented), `the browser does nothing of its own with the program's keys (${prevented})`);
  await fullScreenSeen(s);
  await s.type('10{Enter}.5{Enter}20{Enter}{Enter}');
  await s.expectPicture('a result of the edited form');
  await s.type('{Esc}');
  await s.expectPicture('back from the form', 'main_screen');

  await s.expectShown(700, 540, 1);
  await s.expectShown(1300, 1000, 1);
  await s.expectShown(700, 540, 2);
  await s.resize(1000, 800);

  await s.type('{Esc}');
  await s.expectPicture('quit prompt', 'quit_screen');
  await s.type('{Enter}');
  check(await s.evaluate('turnwise.ended && turnwise.exitCode === 0'), 'Enter at the quit prompt ends the program with 0');
  const text = await s.evaluate("document.getElementById('message').hidden ? '' : document.getElementById('message').textContent");
  check(/^Turnwise has ended\.Start again$/.test(text) && await s.evaluate('document.activeElement.id') === 'again',
    `the page says that Turnwise has ended, Start again has the focus: '${text}'`);
  const latencies = await s.evaluate('window.testLatencies.slice().sort((a, b) => a - b)');
  figures.keyToCanvasMs = { keys: latencies.length, median: latencies[latencies.length >> 1], max: latencies[latencies.length - 1] };
  await startAgainAndAnswer(s, url);
}

// Start again by its key, a calculation with its answer beside the picture, and a link opened.
// (Headless Firefox, whose window never has the focus, takes no Enter on a button as a click: the
// pointer then; the Chromium test presses Enter.)
async function startAgainAndAnswer(s, url) {
  const [x, y] = await s.evaluate(`(() => { const r = document.getElementById('again').getBoundingClientRect();
    return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]; })()`);
  await s.browser.send('input.performActions', { context: s.context, actions: [{ type: 'pointer', id: 'mouse',
    actions: [{ type: 'pointerMove', x, y }, { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }] });
  await s.evaluate('turnwise.when(() => turnwise.runs === 2 && turnwise.frames > 0 && turnwise.waitedAt >= 0)');
  s.sent = await s.evaluate('turnwise.keyEvents');
  s.script = '';
  await s.settled();
  await s.expectPicture('the program started again', 'main_screen');
  await s.resize(1366, 768);
  await s.type('A20{Enter}10{Enter}.123456789{Enter}20{Enter}{Enter}');
  await s.expectPicture('a calculation after Start again');
  const answer = await s.evaluate('turnwise.when(() => turnwise.answered > 0).then(() => turnwise.answer)');
  check(answer === calc(['inductance', '20', '10', '.123456789', '20']) && await s.evaluate('turnwise.answerPlace') === 'beside',
    'the answer beside the picture is what turnwise-calc prints');
  const link = calc(['--link', '--base', `${url}?link`, '--freq', '7.1M', 'windings', '20', '10', '.5', '10']).trim();
  await s.load(link);
  await s.evaluate("turnwise.when(() => turnwise.linkRun === 'done' && turnwise.answered > 0)");
  s.sent = await s.evaluate('turnwise.keyEvents');
  await s.settled();
  s.script = 'B20{Enter}10{Enter}0.5{Enter}10{Enter}{Enter}';
  await s.expectPicture(`turnwise-calc's link (${link})`, 'form_windings_yellow');
  check(await s.evaluate('turnwise.answer') === calc(['--freq', '7.1M', 'windings', '20', '10', '.5', '10']),
    'the link\'s answer is turnwise-calc\'s at its frequency');
}

// A waiting result screen takes no picture and is not woken; the browser's CPU use meanwhile, its own
// process apart from the others (the page's among them).
async function idleWhileAResultWaits(s) {
  const state = 'JSON.stringify([turnwise.frames, turnwise.waitedAt])';
  const stateBefore = await s.evaluate(state);
  const cpuBefore = s.browser.cpuSeconds();
  const t0 = Date.now();
  await new Promise((resolve) => setTimeout(resolve, IdleWindowMs));  // the measuring window itself
  const cpuAfter = s.browser.cpuSeconds();
  const seconds = (Date.now() - t0) / 1000;
  figures.idle = { seconds, browserCpuPercent: 100 * (cpuAfter.parent - cpuBefore.parent) / seconds,
    contentProcessesCpuPercent: 100 * (cpuAfter.children - cpuBefore.children) / seconds };
  check(await s.evaluate(state) === stateBefore, 'a waiting result takes no picture and is not woken');
}

// F11 and Alt+Enter switch the page's full screen in Chromium; what headless Firefox answers to
// them is noted, not checked: its window never has the focus, and it refuses every request for full
// screen, even one the driver grants a user activation.
async function fullScreenSeen(s) {
  const answer = `new Promise((resolve) => {
    const done = () => { if (testFullScreen.length) resolve(testFullScreen.join(' ')); };
    document.addEventListener('fullscreenchange', done);
    document.addEventListener('fullscreenerror', done);
    done();
    setTimeout(() => resolve('no answer'), 10000);  // a bound: the answer is noted only
  })`;
  const listen = `(() => {
    window.testFullScreen = [];
    document.addEventListener('fullscreenchange', () => testFullScreen.push(document.fullscreenElement ? 'entered' : 'left'), { once: true });
    document.addEventListener('fullscreenerror', () => testFullScreen.push('refused'), { once: true });
    return true;
  })()`;
  await s.evaluate(listen);
  await s.type('{F11}', false);
  observed.fullScreenOnF11 = await s.evaluate(answer);
  await s.evaluate(listen);
  await s.type('{Alt+Enter}', false);
  observed.fullScreenOnAltEnter = await s.evaluate(answer);
}

async function main() {
  const server = await serve(siteDir, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const started = Date.now();
  let browser = null;
  try {
    browser = await Firefox.start(browserBinary);
    figures.browserStartMs = Date.now() - started;
    observed.browser = `${browser.capabilities.browserName} ${browser.capabilities.browserVersion}`;
    const { contexts } = await browser.send('browsingContext.getTree', { maxDepth: 0 });
    const s = new Session(browser, contexts[0].context);
    await mainPaths(s, url);
    const errors = browser.errors.map((e) => `${e.level}: ${e.text}`.slice(0, 300));
    check(errors.length === 0, `no exception or console error in the page (${errors.join('; ')})`);
  } catch (error) {
    failures.push(error.message);
    console.log(`FAIL ${error.stack}`);
    if (browser) console.log(`--- browser log:\n${browser.log}`);
  } finally {
    if (browser) {
      await browser.close();
      check(browser.outside.length === 0, `the browser reached for nothing beyond 127.0.0.1 (${browser.outside.join(', ')})`);
    }
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  figures.totalWallMs = Date.now() - started;
  console.log(`observed: ${JSON.stringify(observed)}`);
  console.log(`figures: ${JSON.stringify(figures)}`);
  if (failures.length) {
    console.log(`${failures.length} check(s) failed`);
    process.exit(1);
  }
  console.log('all checks passed');
}

main();
