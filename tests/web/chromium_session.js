// A page of the site in headless Chromium driven over the DevTools protocol: key scripts as
// turnwise-replay reads them sent through the browser's own input pipeline (Input.dispatchKeyEvent),
// each once the program has taken the one before and waits again (the page's turnwise.waitedAt), and
// the canvas and the whole page compared with turnwise-replay's picture of what was typed.
'use strict';
const fs = require('fs');
const { readPng } = require('./png');
const { CanvasBase64, LatencyProbe, SettledAfter } = require('./page_probes');
const { Width, Height, Vga, indicesOf, pngIndices, differing } = require('./picture');
const path = require('path');

// Key scripts as turnwise-replay reads them, as browser key events: characters, the named keys in
// braces, {Alt} (pressed and released alone) and {Alt+x}.
const Named = {
  Enter: { key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' },
  Esc: { key: 'Escape', code: 'Escape', keyCode: 27 },
  Backspace: { key: 'Backspace', code: 'Backspace', keyCode: 8 },
  Tab: { key: 'Tab', code: 'Tab', keyCode: 9 },
  Up: { key: 'ArrowUp', code: 'ArrowUp', keyCode: 38 },
  Down: { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40 },
  Left: { key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37 },
  Right: { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 },
  F1: { key: 'F1', code: 'F1', keyCode: 112 },
  F3: { key: 'F3', code: 'F3', keyCode: 114 },
  F5: { key: 'F5', code: 'F5', keyCode: 116 },
  F6: { key: 'F6', code: 'F6', keyCode: 117 },
  F11: { key: 'F11', code: 'F11', keyCode: 122 },
  F12: { key: 'F12', code: 'F12', keyCode: 123 },
};
const AltKey = { key: 'Alt', code: 'AltLeft', keyCode: 18 };
const AltModifier = 1;
const CtrlKey = { key: 'Control', code: 'ControlLeft', keyCode: 17 };
const CtrlModifier = 2;
const ShiftKey = { key: 'Shift', code: 'ShiftLeft', keyCode: 16 };
const ShiftModifier = 8;

function charKey(c) {
  if (/[a-z]/i.test(c)) return { key: c, code: `Key${c.toUpperCase()}`, keyCode: c.toUpperCase().charCodeAt(0), text: c };
  if (/[0-9]/.test(c)) return { key: c, code: `Digit${c}`, keyCode: c.charCodeAt(0), text: c };
  if (c === '.') return { key: '.', code: 'Period', keyCode: 190, text: '.' };
  if (c === ',') return { key: ',', code: 'Comma', keyCode: 188, text: ',' };
  if (c === ' ') return { key: ' ', code: 'Space', keyCode: 32, text: ' ' };
  throw new Error(`no key for '${c}'`);
}

// Each step: key events sent one after the other as one key stroke.
function parseScript(script) {
  const steps = [];
  const press = (k, modifiers = 0) => [
    { type: k.text && !modifiers ? 'keyDown' : 'rawKeyDown', ...k, modifiers },
    { type: 'keyUp', ...k, text: undefined, modifiers },
  ];
  for (let i = 0; i < script.length; ++i) {
    if (script[i] !== '{') {
      steps.push(press(charKey(script[i])));
      continue;
    }
    const end = script.indexOf('}', i);
    const name = script.slice(i + 1, end);
    i = end;
    if (name === 'Alt') {
      steps.push([{ type: 'rawKeyDown', ...AltKey, modifiers: AltModifier }, { type: 'keyUp', ...AltKey, modifiers: 0 }]);
    } else if (name.startsWith('Alt+')) {
      const struck = Named[name.slice(4)] || charKey(name.slice(4));
      steps.push([{ type: 'rawKeyDown', ...AltKey, modifiers: AltModifier }, ...press(struck, AltModifier),
        { type: 'keyUp', ...AltKey, modifiers: 0 }]);
    } else if (name.startsWith('Shift+')) {  // the browser's own notation only: turnwise-replay has no Shift+Tab
      const struck = Named[name.slice(6)];
      steps.push([{ type: 'rawKeyDown', ...ShiftKey, modifiers: ShiftModifier }, ...press(struck, ShiftModifier),
        { type: 'keyUp', ...ShiftKey, modifiers: 0 }]);
    } else if (name.startsWith('Ctrl+')) {  // the browser's own notation only: turnwise-replay has no Ctrl
      steps.push([{ type: 'rawKeyDown', ...CtrlKey, modifiers: CtrlModifier }, ...press(charKey(name[5]), CtrlModifier),
        { type: 'keyUp', ...CtrlKey, modifiers: 0 }]);
    } else if (Named[name]) {
      steps.push(press(Named[name]));
    } else {
      throw new Error(`no key {${name}}`);
    }
  }
  return steps;
}

// One page of the site with the program's readiness and the events it has taken so far.
class Session {
  // context: { check(ok, what), replayIndices(script), goldenDir }
  constructor(page, context) {
    this.page = page;
    this.context = context;
    this.sent = 0;   // key events dispatched on this page load
    this.script = '';
  }

  // Loads the page; resolves once the program shows its first picture and waits for a key.
  async load(url) {
    await this.page.navigate(url);
    this.sent = 0;
    this.script = '';
    await this.settled();
    await this.page.evaluate(LatencyProbe);
  }

  // Resolves once the program waits with every key event sent so far taken (or has ended).
  async settled() {
    const ok = await this.page.evaluate(SettledAfter(this.sent));
    const failed = await this.page.evaluate('turnwise.failed');
    if (!ok || failed) throw new Error(`the page failed: ${failed}`);
  }

  // Types the script one key at a time, each once the program waits for it. Keys that never reach
  // the program (F11, Alt+Enter) are left out of the script turnwise-replay is given (reaches false).
  async type(script, reaches = true) {
    for (const step of parseScript(script)) {
      for (const event of step) {
        const { key, code, keyCode, text, modifiers, type } = event;
        await this.page.send('Input.dispatchKeyEvent', {
          type, key, code, modifiers, text, unmodifiedText: text,
          windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode,
        });
        ++this.sent;
      }
      await this.settled();
    }
    if (reaches) this.script += script;
  }

  // Sends raw key events, then waits until the program has taken them.
  async raw(events) {
    for (const { key, code, keyCode, text, modifiers, type } of events) {
      await this.page.send('Input.dispatchKeyEvent', { type, key, code, modifiers, text, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode });
      ++this.sent;
    }
    await this.settled();
  }

  async canvasIndices() {
    const base64 = await this.page.evaluate(CanvasBase64);
    return indicesOf(Buffer.from(base64, 'base64'), Width * Height, 4);
  }

  // The canvas against turnwise-replay's picture of everything typed so far, and the golden.
  async expectPicture(what, golden) {
    const canvas = await this.canvasIndices();
    const { check, replayIndices, goldenDir } = this.context;
    const fromReplay = differing(canvas, replayIndices(this.script));
    check(fromReplay === 0, `${what}: canvas equals turnwise-replay '${this.script}' (${fromReplay} pixels differ)`);
    if (golden) {
      const fromGolden = differing(canvas, pngIndices(path.join(goldenDir, `${golden}.png`)));
      check(fromGolden === 0, `${what}: canvas equals golden ${golden} (${fromGolden} pixels differ)`);
    }
    return canvas;
  }

  // The whole page as a screenshot (in device pixels): the picture scaled by factor, centred in the
  // room above the help line, black around it.
  async expectScreenshot(what, factor) {
    const { data } = await this.page.send('Page.captureScreenshot', { format: 'png' });
    const shot = readPng(Buffer.from(data, 'base64'));
    const picture = await this.canvasIndices();
    const { placed, ratio, help } = JSON.parse(await this.page.evaluate(`JSON.stringify({ placed: turnwise.placed,
      ratio: devicePixelRatio, help: document.getElementById('help').getBoundingClientRect().top })`));
    const { left, top, width, height } = placed;
    const helpTop = Math.floor(help * ratio) - 1;
    let wrong = 0;
    for (let y = 0; y < Math.min(shot.height, helpTop); ++y)
      for (let x = 0; x < shot.width; ++x) {
        const px = Math.floor((x - left) / factor), py = Math.floor((y - top) / factor);
        const inside = x >= left && y >= top && px < Width && py < Height;
        const want = inside ? Vga[picture[py * Width + px]] : 0;
        const p = (y * shot.width + x) * 3;
        wrong += ((shot.rgb[p] << 16) | (shot.rgb[p + 1] << 8) | shot.rgb[p + 2]) !== want;
      }
    // Centred to a few device pixels: the page moves the picture to where CSS pixels hold device pixels exactly.
    const centred = Math.abs(left - (shot.width - width) / 2) <= 4 && Math.abs(top - (helpTop - height) / 2) <= 4;
    if (wrong && process.env.TURNWISE_DEBUG_SHOTS) fs.writeFileSync(`/tmp/shot-${what.replace(/\W+/g, '_')}.json`, JSON.stringify({ left, top, width, height, w: shot.width, h: shot.height, rgb: Buffer.from(shot.rgb).toString("base64"), picture: Buffer.from(picture).toString("base64") }));
    this.context.check(width === Width * factor && height === Height * factor && centred && wrong === 0,
      `${what}: ${shot.width}x${shot.height} screenshot shows the picture ${factor}x, ${width}x${height} at ${left},${top} on black (${wrong} pixels differ)`);
  }

  // Sends keys that take the focus from the picture (their releases reach another element) and
  // waits until the page holds test; then waits for the program to have taken the ones it got.
  async pressAway(script, test) {
    for (const step of parseScript(script))
      for (const event of step) {
        const { key, code, keyCode, text, modifiers, type } = event;
        await this.page.send('Input.dispatchKeyEvent', { type, key, code, modifiers, text, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode });
      }
    await this.page.evaluate(`turnwise.when(() => ${test})`);
    this.sent = await this.page.evaluate('turnwise.keyEvents');
    await this.settled();
  }

  // Headless Chromium updates the rendering (resize events, media queries) only when asked to: a
  // screenshot asks, as a shown window's next frame would.
  async viewport(width, height, deviceScaleFactor = 1) {
    await this.page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: false });
    await this.page.send('Page.captureScreenshot', { format: 'png' });
  }

  // A new page size (in CSS pixels, with this many device pixels to one); resolves once the page
  // has fitted the picture to it.
  async resize(width, height, factor, deviceScaleFactor = 1) {
    await this.viewport(width, height, deviceScaleFactor);
    await this.page.evaluate(`turnwise.when(() => turnwise.fitted === '${width}x${height}' && turnwise.ratio === ${deviceScaleFactor})`);
    if (factor !== null)
      this.context.check(await this.page.evaluate('turnwise.scale') === factor, `a ${width}x${height} page at ${deviceScaleFactor} shows the picture ${factor}x`);
  }
}

module.exports = { Session, parseScript, charKey, Named, AltKey, AltModifier };
