// The built page in headless Chromium, keys through the browser's own input pipeline
// (Input.dispatchKeyEvent). Every checked picture on the canvas must equal, pixel for pixel,
// turnwise-replay's picture of the same key script and, where there is one, the golden picture;
// every answer the page gives as text must equal turnwise-calc's (page_around.js).
//
//   node tests/web/browser_test.js SITE_DIR REPLAY CALC GOLDEN_DIR [BROWSER]
//
// Each key is sent only once the program has taken the one before and waits again (the page's
// turnwise.waitedAt), every wait bounded. Prints the figures it measured at the end.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { Browser } = require('./devtools');
const { Session, parseScript, AltKey, AltModifier } = require('./chromium_session');
const { differing, replayIndices: replayPicture } = require('./picture');
const around = require('./page_around');
const { serve, handler } = require('../../tools/web_serve');

const [siteDir, replay, calcProgram, goldenDir, browserBinary = '/usr/bin/chromium-headless-shell'] = process.argv.slice(2);
if (!siteDir || !replay || !calcProgram || !goldenDir) {
  console.error('usage: node tests/web/browser_test.js SITE_DIR REPLAY CALC GOLDEN_DIR [BROWSER]');
  process.exit(2);
}

const IdleWindowMs = 2000;  // the window over which a waiting page's CPU use is measured

const failures = [];
const figures = {};
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'turnwise-web-test-'));
// turnwise-replay's final picture of the script.
const replayIndices = (script) => replayPicture(replay, work, script);
// What the checks of the page need: the Session's context, and turnwise-calc and the figures.
const context = { check, replayIndices, goldenDir, calcProgram, work, figures };

// The menus, the information screens, a result of each form with the idle CPU of a waiting
// result, and the quit with the end-of-program text.
async function menusFormsAndQuit(s, url) {
  await s.viewport(1000, 800);
  const start = Date.now();
  await s.load(url);
  figures.loadToFirstFrameMs = await s.page.evaluate('turnwise.loadedAt');
  figures.reloadWallMs = Date.now() - start;
  await around.wasmPreloaded(s);
  const title = await s.page.evaluate("turnwise.when(() => turnwise.textOf === turnwise.frames).then(() => document.title)");
  check(title === 'Main menu – Turnwise V1.0', `the page's title names the screen: '${title}'`);
  check(await s.page.evaluate("document.activeElement === document.getElementById('screen')"), 'the canvas has the focus at once');
  await s.expectPicture('start', 'main_screen');
  await s.type('{Ctrl+a}', false);  // Ctrl+A is byte 1, which the menu ignores; no "A"
  await s.expectPicture('after Ctrl+A', 'main_screen');
  const walk = [['C', 'info_menu'], ['C', 'info_zero_entries'], ['{Esc}', 'info_menu'], ['a', 'info_features'],
    [' ', 'info_menu'], ['B', 'info_about'], ['{Right}', 'info_menu'], ['{Esc}', 'main_screen']];
  for (const [keys, golden] of walk) {
    await s.type(keys);
    await s.expectPicture(`after '${keys}'`, golden);
  }
  const forms = [['A20{Enter}10{Enter}.5{Enter}20{Enter}{Enter}', 'form_inductance_yellow'],
    ['A3{Enter}20{Enter}1{Enter}3{Enter}{Enter}', 'form_inductance_red'],
    ['b20{Enter}10{Enter}.5{Enter}10{Enter}{Enter}', 'form_windings_yellow'],
    ['B{Enter}25{Enter}.8{Enter}.1{Enter}{Enter}', 'form_windings_red']];
  for (const [keys, golden] of forms) {
    await s.type(keys);
    await s.expectPicture(golden, golden);
    if (golden === 'form_inductance_yellow') {
      await idleWhileAResultWaits(s);
      await screenTextOffered(s, 'Calculate inductance : 1.78µH (yellow: within limits)');
    }
    if (golden === 'form_inductance_red') {
      await screenTextOffered(s, 'Calculate inductance : 315nH (red: short coil: L > 0.3D broken)');
      const seen = JSON.parse(await s.page.evaluate('JSON.stringify([document.title, turnwise.text])'));
      check(seen[0] === 'Inductance: the result – Turnwise V1.0' && !/count windings here|^[LDda]$/m.test(seen[1]),
        `the title names the result screen, the text leaves out the diagram's labels (${JSON.stringify(seen)})`);
    }
    await s.type('{Esc}');
  }
  await s.expectPicture('back from the forms', 'main_screen');
  await s.type('{Esc}');
  await s.expectPicture('quit prompt', 'quit_screen');
  const quit = JSON.parse(await s.page.evaluate(`turnwise.when(() => turnwise.textOf === turnwise.frames)
    .then(() => JSON.stringify([document.title, turnwise.text]))`));
  check(quit[0] === 'Quit? – Turnwise V1.0' && /^Quit\?$/m.test(quit[1]), `the quit prompt reads "Quit?" (${JSON.stringify(quit)})`);
  await s.type('{Enter}');
  check(await s.page.evaluate('turnwise.ended && turnwise.exitCode === 0'), 'Enter at the quit prompt ends the program with 0');
  const text = await s.page.evaluate("document.getElementById('message').hidden ? '' : document.getElementById('message').textContent");
  check(/^Turnwise has ended\.Start again$/.test(text), `the page says that Turnwise has ended and offers to start again: '${text}'`);
  check(await s.page.evaluate("getComputedStyle(document.getElementById('screen')).display === 'none'"), 'the ended program\'s picture is gone');
  await s.expectPicture('the last picture after the quit', 'quit_screen');
  const latencies = await s.page.evaluate('window.testLatencies.slice().sort((a, b) => a - b)');
  figures.keyToCanvasMs = { keys: latencies.length, median: latencies[latencies.length >> 1], max: latencies[latencies.length - 1] };
}

// A waiting result screen runs no script and takes no picture: nothing wakes the program.
async function idleWhileAResultWaits(s) {
  await s.page.evaluate('turnwise.when(() => turnwise.textOf === turnwise.frames)');  // read once the picture is shown
  await s.page.send('Performance.enable');
  const metric = (all, name) => all.metrics.find((m) => m.name === name).value;
  const state = "JSON.stringify([turnwise.frames, turnwise.waitedAt])";
  const before = await s.page.send('Performance.getMetrics');
  const stateBefore = await s.page.evaluate(state);
  const cpuBefore = s.page.browser.cpuSeconds();
  const t0 = Date.now();
  await new Promise((resolve) => setTimeout(resolve, IdleWindowMs));  // the measuring window itself
  const cpuAfter = s.page.browser.cpuSeconds();
  const seconds = (Date.now() - t0) / 1000;
  const after = await s.page.send('Performance.getMetrics');
  const script = metric(after, 'ScriptDuration') - metric(before, 'ScriptDuration');
  const task = metric(after, 'TaskDuration') - metric(before, 'TaskDuration');
  figures.idle = { seconds, pageScriptMs: script * 1000, pageTaskPercent: 100 * task / seconds,
    browserProcessesCpuPercent: 100 * (cpuAfter - cpuBefore) / seconds };
  check(await s.page.evaluate(state) === stateBefore, 'a waiting result takes no picture and is not woken');
  check(script < 0.001, `a waiting result runs no script (${(script * 1000).toFixed(3)} ms in ${seconds.toFixed(1)} s)`);
  await s.page.send('Performance.disable');
}

// Scaling at two page sizes, Backspace that stays on the page, keys kept from the browser, and an
// Alt restore.
async function scalingKeysAndAlt(s, url) {
  await s.page.navigate(`${url}?first`);
  await s.load(`${url}?second`);
  await s.page.evaluate('document.activeElement.blur(), true');
  for (const type of ['mousePressed', 'mouseReleased'])
    await s.page.send('Input.dispatchMouseEvent', { type, x: 5, y: 5, button: 'left', clickCount: 1 });
  check(await s.page.evaluate("document.activeElement === document.getElementById('screen')"), 'a click gives the canvas the focus again');
  await s.resize(800, 600, 1);
  await s.expectScreenshot('800x600 page', 1);
  await s.resize(1400, 1000, 2);
  await s.expectScreenshot('1400x1000 page', 2);
  await s.resize(800, 600, 2, 2);  // two device pixels to a CSS pixel: whole factors of device pixels
  await s.expectScreenshot('800x600 page at 2 device pixels each', 2);
  await s.resize(900, 700, 2, 1.5);  // fractional ratios: still exact device pixels
  await s.expectScreenshot('900x700 page at 1.5 device pixels each', 2);
  await s.resize(1100, 820, 2, 1.25);
  await s.expectScreenshot('1100x820 page at 1.25 device pixels each', 2);
  // A laptop at 150 %: the whole factor 1 would leave half the height empty, so the picture fills it.
  await s.resize(1280, 600, null, 1.5);
  const { placed, room } = JSON.parse(await s.page.evaluate(`JSON.stringify({ placed: turnwise.placed,
    room: Math.floor(document.getElementById('help').getBoundingClientRect().top * 1.5) })`));
  const scale = await s.page.evaluate('turnwise.scale');
  check(placed.height >= room - 1 && placed.width === Math.floor(640 * scale) && scale > 1.7,
    `a 1280x600 page at 1.5 is filled: ${placed.width}x${placed.height} device pixels of ${room} high (factor ${scale.toFixed(3)})`);
  // The pixel ratio alone changes (the window moved to another screen): the picture is refitted.
  await s.viewport(1000, 800, 1);
  await s.page.evaluate("turnwise.when(() => turnwise.fitted === '1000x800' && turnwise.ratio === 1)");
  const before = JSON.stringify(await s.page.evaluate('turnwise.placed'));
  await s.resize(1000, 800, 3, 2);
  const after = JSON.stringify(await s.page.evaluate('turnwise.placed'));
  check(before !== after, `a new pixel ratio refits the picture (${before} -> ${after})`);
  await s.expectScreenshot('after the pixel ratio changed', 3);
  await s.resize(1000, 760, null, 1);  // a new size too: headless Chromium reports no change of the ratio back to 1

  // Which keys the page keeps from the browser: a listener after the program's records it.
  await s.page.evaluate(`(() => {
    window.testPrevented = [];
    window.addEventListener('keydown', (e) => testPrevented.push(e.key + ':' + e.defaultPrevented));
    window.addEventListener('keyup', (e) => { if (e.key === 'Alt') testPrevented.push('Alt up:' + e.defaultPrevented); });
    return true;
  })()`);
  await s.type('A12{Enter}{Up}99{Backspace}');
  await s.expectPicture('A field after Backspace');
  const where = await s.page.evaluate('location.search + " " + history.length');
  check(where.startsWith('?second '), `Backspace stays on the page (${where})`);
  const beforeAlt = await s.canvasIndices();
  await s.type('{Alt}');
  const restored = await s.expectPicture('Alt restores the stored value');
  check(differing(beforeAlt, restored) > 0, 'the Alt restore changed the field');
  await s.type('{Down} ');
  await s.expectPicture('keys the fields ignore');
  const prevented = await s.page.evaluate('testPrevented.join(" ")');
  check(!/:false/.test(prevented), `the browser does nothing of its own with the program's keys (${prevented})`);

  // The browser's keys keep their action and bring the program nothing.
  await s.page.evaluate('testPrevented = [], true');
  await s.type('{F1}{F3}{F5}{F6}{F12}{Ctrl+r}{Ctrl+l}{Ctrl+f}{Alt+d}', false);
  await s.expectPicture("the browser's keys change nothing in the program");
  const left = await s.page.evaluate('testPrevented.filter((e) => !/^(Alt|Control|Alt up)[:]/.test(e)).join(" ")');
  check(!/:true/.test(left) && left.split(' ').length === 9, `the browser keeps F5, Ctrl+R, F6, Ctrl+L, Alt+D, F12, Ctrl+F and the like (${left})`);

  // Tab leaves the picture for its text, Shift+Tab comes back; the page says so.
  const hint = await s.page.evaluate("document.getElementById('help').textContent");
  check(/Tab leaves it/.test(hint) && /Shift\+Tab/.test(hint), `the page says how to leave the picture and come back: '${hint}'`);
  await s.pressAway('{Tab}', "document.activeElement === document.getElementById('screentext')");
  const away = JSON.parse(await s.page.evaluate(`JSON.stringify({ away: document.getElementById('help').classList.contains('away'),
    shown: document.getElementById('screentext').getBoundingClientRect().width })`));
  check(away.away && away.shown > 100, `Tab takes the focus to the screen's text, in sight (${JSON.stringify(away)})`);
  await s.pressAway('{Shift+Tab}', "document.activeElement === document.getElementById('screen')");
  await s.type('5');
  await s.expectPicture('typing again after Tab and Shift+Tab');

  // Alt held while the focus goes and comes back is no lone Alt, and the next key is typed: with
  // the release seen after the return (Chromium) and never seen (Firefox).
  for (const releaseSeen of [true, false]) {
    await s.raw([{ type: 'rawKeyDown', ...AltKey, modifiers: AltModifier }]);
    await s.page.evaluate("document.getElementById('screen').blur(), true");
    await s.page.evaluate("document.getElementById('screen').focus(), true");
    if (releaseSeen) await s.raw([{ type: 'keyUp', ...AltKey, modifiers: 0 }]);
    await s.type('3');
    await s.expectPicture(`Alt across a focus change, its release ${releaseSeen ? 'seen' : 'unseen'}: no restore, the key typed`);
  }

  // A comma is the decimal point, as the keypad's decimal key.
  await s.type('{Esc}4,5,6{Enter}');
  const comma = await s.expectPicture('a comma typed as the point');
  const withPoint = differing(comma, replayIndices(s.script.replace(/,/g, '.')));
  check(withPoint === 0, `"4,5,6" is entered as 4.56 (${withPoint} pixels differ)`);

  // F11 and Alt+Enter switch the page's full screen; the program sees neither.
  const fullScreen = (want) => s.page.evaluate(`new Promise((resolve) => {
    const done = () => { if (!!document.fullscreenElement === ${want}) resolve(true); };
    document.addEventListener('fullscreenchange', done);
    done();
    setTimeout(() => resolve(!!document.fullscreenElement === ${want}), 20000);  // a bound, not a pause
  })`);
  await s.type('{F11}', false);
  check(await fullScreen(true), 'F11 puts the page in full screen');
  await s.type('7{Esc}');
  await s.expectPicture('Esc in full screen');
  await s.type('{Alt+Enter}', false);
  check(await fullScreen(false), 'Alt+Enter leaves full screen');
  await s.expectPicture('after F11 and Alt+Enter');
}

// The accessibility tree holds the canvas's name and the screen's text with the result; the text
// is a live region and can be selected and copied.
async function screenTextOffered(s, resultLine) {
  await s.page.evaluate('turnwise.when(() => turnwise.textOf === turnwise.frames)');
  await s.page.send('Accessibility.enable');
  const { nodes } = await s.page.send('Accessibility.getFullAXTree');
  await s.page.send('Accessibility.disable');
  const named = (n) => (n.name && n.name.value) || '';
  const shown = nodes.filter((n) => !n.ignored);
  const canvas = shown.find((n) => named(n) === 'Turnwise');
  check(!!canvas, `the canvas is named in the accessibility tree (${canvas ? canvas.role.value : 'missing'})`);
  const texts = shown.map(named);
  check(texts.includes(resultLine), `the accessibility tree holds '${resultLine}'`);
  check(texts.includes('Turnwise V1.0') && texts.some((t) => /^Press <Enter> for next calculation or <Esc>/.test(t)),
    'the accessibility tree holds the title and the key hint');
  const live = shown.find((n) => (n.properties || []).some((p) => p.name === 'live' && p.value.value === 'polite') &&
    named(n) === 'Text on the Turnwise screen');
  check(!!live, 'the screen text is a polite live region');
  const selected = await s.page.evaluate(`(() => {
    const range = document.createRange();
    range.selectNodeContents(document.getElementById('screentext'));
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    const text = getSelection().toString();
    getSelection().removeAllRanges();
    return text;
  })()`);
  check(selected.includes(resultLine), 'the screen text can be selected and copied');
}

// Phones and tablets with touch and no keyboard: the whole picture in sight, on-screen keys
// beside or below it, the help line in touch wording with its keys button in sight, a calculation
// tapped on the keys with its answer below at a readable size, and a touch on the picture that
// brings back the keys a hardware key put away.
async function touchScreens(browser, url) {
  const page = await browser.newPage();
  await page.send('Page.enable');
  await page.send('Runtime.enable');
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const s = new Session(page, context);
  const devices = [['phone', 390, 844, 3], ['phone in landscape', 844, 390, 3], ['small phone', 360, 780, 3],
    ['tablet', 820, 1180, 2], ['tablet in landscape', 1180, 820, 2]];
  for (const [name, width, height, ratio] of devices) {
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: true });
    await s.load(`${url}?${name.replace(/ /g, '-')}`);
    const seen = JSON.parse(await page.evaluate(`(() => {
      const box = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
      return JSON.stringify({ keys: turnwise.keysShown, picture: box('screen'), pad: box('keys'), width: innerWidth, height: innerHeight,
        scrollWidth: document.documentElement.scrollWidth, scale: turnwise.scale, toggle: box('keystoggle'),
        help: document.getElementById('help').textContent });
    })()`));
    const [bl, bt, br, bb] = seen.toggle;
    check(bl >= 0 && bt >= 0 && br <= seen.width + 0.01 && bb <= seen.height + 0.01 && /^Tap /.test(seen.help),
      `${name}: the help line in touch wording, its keys button in sight (${JSON.stringify([seen.toggle, seen.help])})`);
    const [l, t, r, b] = seen.picture, [kl, kt, kr, kb] = seen.pad;
    const inside = l >= 0 && t >= 0 && r <= seen.width + 0.01 && b <= seen.height + 0.01 && r - l >= 100;
    const apart = kl >= r - 0.01 || kt >= b - 0.01;
    check(seen.keys && inside && apart && kr <= seen.width + 0.01 && kb <= seen.height + 0.01 && seen.scrollWidth <= seen.width,
      `${name} ${width}x${height}: the whole picture in sight at ${seen.scale.toFixed(2)} device pixels each, on-screen keys beside or below it (${JSON.stringify(seen)})`);
  }
  // The inductance calculation tapped on the phone's keys.
  await page.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
  await s.load(`${url}?tapped`);
  // With a lone Alt (the field's stored value again) and Backspace on the way.
  const script = 'A20{Enter}19{Alt}17{Backspace}0{Enter}.5{Enter}20{Enter}{Enter}';
  for (const key of script.match(/\{[^}]+\}|./g)) {
    const name = key.replace(/^\{(.*)\}$/, '$1');
    const [x, y] = JSON.parse(await page.evaluate(`(() => {
      const r = document.querySelector('#keys button[data-key="${name}"]').getBoundingClientRect();
      return JSON.stringify([r.left + r.width / 2, r.top + r.height / 2]);
    })()`));
    await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    s.sent += 2;  // the key's press and release
    await s.settled();
  }
  s.script = script;
  await s.expectPicture('the calculation tapped on the on-screen keys', 'form_inductance_yellow');
  await around.answerOnAPhone(s);
  // A hardware key puts the on-screen keys away; a touch on the picture brings them back.
  await s.type('{Esc}');
  check(await page.evaluate('turnwise.when(() => !turnwise.keysShown)'), 'a hardware key puts the on-screen keys away');
  await page.evaluate('scrollTo(0, 0), true');
  const [px, py] = JSON.parse(await page.evaluate(`(() => { const r = document.getElementById('screen').getBoundingClientRect();
    return JSON.stringify([r.left + r.width / 2, r.top + r.height / 2]); })()`));
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: px, y: py }] });
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  check(await page.evaluate('turnwise.when(() => turnwise.keysShown)'), 'a touch on the picture brings the on-screen keys back');
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: false });
}

// The single file opened from disk runs the program; the site's page opened from disk says what to do.
async function fromDisk(browser) {
  const page = await browser.newPage();
  await page.send('Page.enable');
  await page.send('Runtime.enable');
  const s = new Session(page, context);
  await s.viewport(1000, 800);
  await s.load(`file://${path.resolve(siteDir, 'turnwise.html')}`);
  await s.expectPicture('the single file from disk', 'main_screen');
  await s.type('b20{Enter}10{Enter}.5{Enter}10{Enter}{Enter}');
  await s.expectPicture('a calculation in the single file', 'form_windings_yellow');
  const answered = JSON.parse(await page.evaluate(`turnwise.when(() => turnwise.answered > 0)
    .then(() => JSON.stringify([turnwise.answer.split('\\n')[0], location.hash]))`));
  check(/^Calculate number of windings +: 40w/.test(answered[0]) && answered[1] === '#windings&L=20&D=10&d=0.5&uH=10',
    `the single file from disk gives the answer and the link in its address (${answered})`);
  // Its link opened from disk runs the calculation.
  await s.load(`file://${path.resolve(siteDir, 'turnwise.html')}#inductance&L=3&D=20&d=1&W=3`);
  await page.evaluate("turnwise.when(() => turnwise.linkRun === 'done' && turnwise.answered > 0)");
  s.sent = await page.evaluate('turnwise.keyEvents');
  await s.settled();
  s.script = 'A3{Enter}20{Enter}1{Enter}3{Enter}{Enter}';
  await s.expectPicture('a link to the single file from disk', 'form_inductance_red');
  check(page.errors().length === 0, `no exception or console error in the single file (${page.errors().join('; ')})`);
  await page.navigate(`file://${path.resolve(siteDir, 'index.html')}`);
  const told = await page.evaluate("turnwise.when(() => turnwise.failed !== null).then(() => document.getElementById('message').textContent)");
  check(/Open turnwise\.html/.test(told), `the site's page from disk says what to do: '${told}'`);
}

const Jargon = /wasm|CompileError|LinkError|RuntimeError|Aborted|undefined|null|\.js\b/;

// Without WebAssembly, with the WebAssembly file missing, cut short or never arriving, the page
// says in plain words why Turnwise does not run, and offers to try again.
async function failuresShown(browser, siteUrl, brokenUrls) {
  const message = "turnwise.when(() => turnwise.failed !== null).then(() => document.getElementById('message').textContent)";
  const open = async (url, before) => {
    const page = await browser.newPage();
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    if (before) await page.send('Page.addScriptToEvaluateOnNewDocument', { source: before });
    await page.navigate(url);
    return page;
  };
  const noWasm = await (await open(siteUrl, 'delete window.WebAssembly;')).evaluate(message);
  check(/needs WebAssembly/.test(noWasm), `a browser without WebAssembly is told so: '${noWasm}'`);
  // Only where nothing more arrives is the page's patience cut short, to a bound the test can wait out.
  const cases = [['missing', brokenUrls.missing, /could not be loaded/, ''], ['cut short', brokenUrls.cut, /damaged or incomplete/, ''],
    ['never arriving', brokenUrls.stalled, /taking too long/, 'window.turnwiseLoadStallMs = 1500;']];
  for (const [what, url, want, before] of cases) {
    const page = await open(url, before);
    const told = await page.evaluate(message);
    const retry = await page.evaluate("!!document.getElementById('retry')");
    check(want.test(told) && !Jargon.test(told) && retry, `a WebAssembly file ${what} is told in plain words, with a retry: '${told}'`);
  }
}

// Without JavaScript only the noscript text shows.
async function withoutScript(browser, url) {
  const page = await browser.newPage();
  await page.send('Page.enable');
  await page.send('Emulation.setScriptExecutionDisabled', { value: true });
  await page.navigate(url);
  const text = (await page.evaluate('document.body.innerText')).trim();
  check(/^Turnwise needs JavaScript and WebAssembly[^\n]*$/.test(text), `without JavaScript only the noscript text shows: '${text}'`);
}

// The web's conventions, and offline: after the first visit the page starts with the server gone.
async function installedAndOffline(browser, dir) {
  // The site's server, which can be made to take connections and never answer.
  const serveFile = handler(dir);
  const held = [];
  let silent = false;
  const server = http.createServer((request, response) => {
    if (silent) held.push(response);
    else serveFile(request, response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const page = await browser.newPage();
  await page.send('Page.enable');
  await page.send('Runtime.enable');
  const s = new Session(page, context);
  await s.viewport(1000, 800);
  await s.load(url);
  const head = JSON.parse(await page.evaluate(`(async () => {
    const link = (rel) => document.querySelector('link[rel="' + rel + '"]');
    const manifest = await (await fetch(link('manifest').href)).json();
    const icons = [];
    for (const icon of manifest.icons.concat([{ src: link('icon').getAttribute('href') }])) {
      const response = await fetch(new URL(icon.src, link('manifest').href));
      const bytes = new Uint8Array(await response.arrayBuffer());
      icons.push(response.ok && response.headers.get('content-type') === 'image/png' && bytes[1] === 0x50 ? icon.sizes || 'favicon' : 'bad');
    }
    return JSON.stringify({ lang: document.documentElement.lang, description: document.querySelector('meta[name="description"]').content,
      name: manifest.name, display: manifest.display, start: manifest.start_url, icons });
  })()`));
  check(head.lang === 'en' && head.description.length > 40 && head.name === 'Turnwise' && head.display === 'standalone' &&
    head.icons.join() === '192x192,512x512,favicon', `language, description, manifest and icons (${JSON.stringify(head)})`);
  check(await page.evaluate(`new Promise((resolve) => {
    if (navigator.serviceWorker.controller) resolve(true);
    navigator.serviceWorker.addEventListener('controllerchange', () => resolve(true));
  })`), 'the service worker takes the page');
  // The manifest and the single file opened as pages of the same site keep the start page the worker
  // holds; the single file runs there under its own policy.
  await page.navigate(`${url}manifest.webmanifest`);
  await s.load(`${url}turnwise.html`);
  check(await page.evaluate("document.documentElement.getAttribute('data-edition')") === 'single', 'the single file runs on the site');
  const kept = await page.evaluate(`caches.keys().then((names) => caches.open(names.find((n) => n.startsWith('turnwise-'))))
    .then((cache) => cache.match('./')).then((response) => response.text())`);
  check(/data-edition="site"/.test(kept), 'opening the manifest and the single file leave the start page kept as it was');
  // A network that takes the connection and never answers: the kept page after a few seconds.
  silent = true;
  const started = Date.now();
  await s.load(`${url}?silent`);
  figures.silentNetworkLoadMs = Date.now() - started;
  check(await page.evaluate("document.documentElement.getAttribute('data-edition')") === 'site',
    `with a network that never answers the page starts from the kept copy (${figures.silentNetworkLoadMs} ms)`);
  await s.type('b20{Enter}10{Enter}.5{Enter}10{Enter}{Enter}');
  await s.expectPicture('a calculation in the page started while the network kept silent', 'form_windings_yellow');
  await new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
  for (const response of held) response.destroy();
  await s.load(`${url}?offline`);
  await s.type('A20{Enter}10{Enter}.5{Enter}20{Enter}{Enter}');
  await s.expectPicture('a calculation in the page reloaded without its server', 'form_inductance_yellow');
}

// Inside a frame that may not go full screen the page takes no focus at load and leaves F11 to the browser.
async function inAFrame(browser, url, frameUrl, foreignFrameUrl) {
  // Another origin may not frame the page (frame-ancestors 'self'): its frame shows no Turnwise.
  const foreign = await browser.newPage();
  await foreign.send('Page.enable');
  await foreign.navigate(foreignFrameUrl);
  const refused = (await foreign.send('Page.getFrameTree')).frameTree.childFrames[0].frame;
  check(!/^http/.test(refused.url) || !!refused.unreachableUrl, `another site's frame is refused the page (${refused.url})`);
  const page = await browser.newPage();
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride', { width: 1000, height: 800, deviceScaleFactor: 1, mobile: false });
  await page.navigate(frameUrl);
  const { frameTree } = await page.send('Page.getFrameTree');
  const frameId = frameTree.childFrames[0].frame.id;
  const context = page.event('Runtime.executionContextCreated', (p) => p.context.auxData.frameId === frameId && p.context.auxData.isDefault);
  await page.send('Runtime.enable');
  const contextId = (await context).context.id;
  const inFrame = async (expression) => {
    const { result, exceptionDetails } = await page.send('Runtime.evaluate', { expression, contextId, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(`in the frame: ${exceptionDetails.text}`);
    return result.value;
  };
  await inFrame('turnwise.when(() => turnwise.frames > 0 && turnwise.waitedAt >= 0)');
  const focus = await inFrame("JSON.stringify([document.activeElement === document.getElementById('screen'), document.hasFocus()])");
  check(focus === '[false,false]', `inside a frame the page takes no focus at load (${focus})`);
  // A click on the picture gives it the keys; F11 then stays the browser's.
  const [x, y] = JSON.parse(await page.evaluate(`(() => { const r = document.querySelector('iframe').getBoundingClientRect();
    return JSON.stringify([r.left + r.width / 2, r.top + r.height / 2]); })()`));
  for (const type of ['mousePressed', 'mouseReleased'])
    await page.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
  await inFrame("turnwise.when(() => document.activeElement === document.getElementById('screen'))");
  await inFrame("window.testPrevented = []; addEventListener('keydown', (e) => testPrevented.push(e.key + ':' + e.defaultPrevented)); true");
  const events = parseScript('{F11}')[0];
  for (const { key, code, keyCode, modifiers, type } of events)
    await page.send('Input.dispatchKeyEvent', { type, key, code, modifiers, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode });
  await inFrame('turnwise.when(() => testPrevented.length > 0 && turnwise.waitedAt >= turnwise.keyEvents)');
  const f11 = await inFrame("JSON.stringify([testPrevented.join(' '), document.fullscreenEnabled, !!document.fullscreenElement])");
  check(f11 === '["F11:false",false,false]', `inside a frame without full screen F11 is the browser's (${f11})`);
}

// A server that sends the page and its program but only the start of the WebAssembly, never the rest.
function stallingServer(dir) {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname.slice(1) || 'index.html';
    const file = path.join(dir, path.basename(name));
    if (!fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    const type = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' }[path.extname(file)] || 'application/octet-stream';
    const data = fs.readFileSync(file);
    if (type === 'application/wasm') {
      response.writeHead(200, { 'Content-Type': type, 'Content-Length': data.length });
      response.write(data.subarray(0, 1000));  // and nothing more
      return;
    }
    response.writeHead(200, { 'Content-Type': type });
    response.end(data);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function main() {
  const server = await serve(siteDir, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  // The same site without its WebAssembly file, with it cut short, and one that never sends it whole.
  const siteCopy = (name, wasm) => {
    const dir = path.join(work, name);
    fs.mkdirSync(dir);
    for (const file of fs.readdirSync(siteDir)) {
      const data = fs.readFileSync(path.join(siteDir, file));
      if (!file.endsWith('.wasm')) fs.writeFileSync(path.join(dir, file), data);
      else if (wasm) fs.writeFileSync(path.join(dir, file), wasm(data));
    }
    return dir;
  };
  const servers = [server];
  const urlOf = (s) => { servers.push(s); return `http://127.0.0.1:${s.address().port}/`; };
  const brokenUrls = {
    missing: urlOf(await serve(siteCopy('missing', null), 0)),
    cut: urlOf(await serve(siteCopy('cut', (data) => data.subarray(0, data.length >> 1)), 0)),
    stalled: urlOf(await stallingServer(siteCopy('stalled', (data) => data))),
  };
  const offlineDir = siteCopy('offline', (data) => data);
  // A page of the site's own that frames it, and one of another origin, which the policy refuses.
  const framePage = (src) => `<!doctype html><title>A page around Turnwise</title>
<p>Around</p><iframe src="${src}" width="700" height="560" allow="fullscreen 'none'"></iframe>`;
  const frameDir = siteCopy('frame', (data) => data);
  fs.writeFileSync(path.join(frameDir, 'around.html'), framePage('./?framed'));
  const frameUrl = `${urlOf(await serve(frameDir, 0))}around.html`;
  const foreignDir = path.join(work, 'foreign');
  fs.mkdirSync(foreignDir);
  fs.writeFileSync(path.join(foreignDir, 'index.html'), framePage(`${url}?framed`));
  const foreignFrameUrl = urlOf(await serve(foreignDir, 0));
  const browser = Browser.start(browserBinary);
  try {
    const page = await browser.newPage();
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    const s = new Session(page, context);
    await menusFormsAndQuit(s, url);
    await around.startAgain(s);
    await scalingKeysAndAlt(s, url);
    await around.heldKeys(s, url);
    const errors = page.errors();
    check(errors.length === 0, `no exception or console error in the page (${errors.join('; ')})`);
    await touchScreens(browser, url);
    await fromDisk(browser);
    await failuresShown(browser, url, brokenUrls);
    await withoutScript(browser, url);
    await inAFrame(browser, url, frameUrl, foreignFrameUrl);
    await around.answerAsText(browser, url, context);
    await around.links(browser, url, context);
    await around.printSheet(browser, url, context);
    await around.strictPolicy(browser, url, context);
    await installedAndOffline(browser, offlineDir);
    figures.browserCpuSecondsInAll = browser.cpuSeconds();
  } catch (error) {
    failures.push(error.message);
    console.log(`FAIL ${error.stack}`);
    console.log(`--- browser log:\n${browser.log}`);
  } finally {
    await browser.close();
    for (const s of servers) { s.close(); s.closeAllConnections(); }
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(`figures: ${JSON.stringify(figures)}`);
  if (failures.length) {
    console.log(`${failures.length} check(s) failed`);
    process.exit(1);
  }
  console.log('all checks passed');
}

main();
