// Writes the site from the linked program and calculator: every file that changes with a build
// carries a fingerprint of its content in its name (so it can be cached for good), the page and the
// service worker name them; the single-file edition, one HTML file with the program, the calculator,
// their WebAssembly (base64) and the icon inside, for opening from disk; and _headers, the headers a
// static host sends with the pages (docs/web.md): their Content-Security-Policy, which allows their
// own inline script and style by hash and nothing inline besides.
//
//   node make_site.js PAGE SERVICE_WORKER PROGRAM_JS PROGRAM_WASM CALC_JS CALC_WASM ICONS_JS SITE_DIR
//
// The site: index.html, sw.js, manifest.webmanifest, turnwise-HASH.js, turnwise-HASH.wasm,
// turnwise-calc-HASH.js, turnwise-calc-HASH.wasm, icon-SIZE-HASH.png, _headers; and turnwise.html,
// the single file.
'use strict';
const { execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [pagePath, workerPath, programJsPath, programWasmPath, calcJsPath, calcWasmPath, iconsJsPath, siteDir] =
  process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node make_site.js PAGE SERVICE_WORKER PROGRAM_JS PROGRAM_WASM CALC_JS CALC_WASM ICONS_JS SITE_DIR');
  process.exit(2);
}

const IconSizes = [32, 180, 192, 512];  // favicon, touch icon, the manifest's two
const FaviconSize = 32, TouchIconSize = 180;
const Vga = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
const Made = /^(index\.html|turnwise\.html|sw\.js|manifest\.webmanifest|_headers|turnwise(-calc)?(-[0-9a-f]+)?\.(js|wasm)|icon-.*\.png)$/;
// The headers of every file, and the pages' policy: their own files and inline code only, framed only
// by the site itself, no referrer sent.
const CommonHeaders = { 'Referrer-Policy': 'no-referrer', 'X-Content-Type-Options': 'nosniff' };

const fingerprint = (data) => crypto.createHash('sha256').update(data).digest('hex').slice(0, 10);

// CRC-32 of PNG chunks (ISO 3309).
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(data) {
  let c = 0xffffffff;
  for (const byte of data) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// An 8-bit palette PNG of the VGA colours.
function palettePng(size, indices) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bit depth
  header[9] = 3;  // palette colour
  const palette = Buffer.alloc(3 * Vga.length);
  Vga.forEach((rgb, i) => { palette[3 * i] = rgb >> 16; palette[3 * i + 1] = (rgb >> 8) & 0xff; palette[3 * i + 2] = rgb & 0xff; });
  const raw = Buffer.alloc(size * (size + 1));
  for (let y = 0; y < size; ++y) {
    raw[y * (size + 1)] = 0;  // no filter
    for (let x = 0; x < size; ++x) raw[y * (size + 1) + 1 + x] = indices[y * size + x];
  }
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('PLTE', palette), chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// The icons from turnwise-web-icons, by size.
function drawIcons() {
  const out = execFileSync(process.execPath, [iconsJsPath, ...IconSizes.map(String)], { maxBuffer: 64 << 20 }).toString();
  const lines = out.split('\n');
  const icons = new Map();
  for (let i = 0; i < lines.length && lines[i] !== '';) {
    const size = Number(lines[i++]);
    const indices = new Uint8Array(size * size);
    for (let y = 0; y < size; ++y, ++i)
      for (let x = 0; x < size; ++x) indices[y * size + x] = parseInt(lines[i][x], 16);
    icons.set(size, palettePng(size, indices));
  }
  for (const size of IconSizes) if (!icons.has(size)) throw new Error(`no icon of size ${size}`);
  return icons;
}

function fill(template, values) {
  return template.replace(/@([A-Z_]+)@/g, (whole, name) => {
    if (!(name in values)) throw new Error(`nothing to put for ${whole}`);
    return values[name];
  });
}

// Text inside a <script>: it must not end the element early.
function scriptText(text, what) {
  if (/<\/script|<!--/i.test(text)) throw new Error(`${what} holds "</script" or "<!--" and cannot go into the page`);
  return text;
}

// The policy of a page: its inline scripts and styles by their SHA-256; the site's page also loads the
// site's own files, the single file nothing (its favicon is a data: address).
function policy(html, site) {
  const hash = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;
  const inline = (pattern) => [...html.matchAll(pattern)].map((m) => hash(m[1]));
  const scripts = inline(/<script(?: id="[a-z-]+")?>([\s\S]*?)<\/script>/g), styles = inline(/<style>([\s\S]*?)<\/style>/g);
  const own = site ? "'self' " : '';
  return [`default-src ${site ? "'self'" : "'none'"}`, `script-src ${own}${scripts.join(' ')} 'wasm-unsafe-eval'`,
    `style-src ${styles.join(' ')}`, `img-src ${own}data:`, "object-src 'none'", "base-uri 'none'", "form-action 'none'",
    "frame-ancestors 'self'"].join('; ');
}

// _headers as Netlify and Cloudflare Pages read it: a path, then its headers indented.
function headersFile(paths) {
  return Object.entries(paths).map(([at, headers]) =>
    `${at}\n${Object.entries(headers).map(([name, value]) => `  ${name}: ${value}\n`).join('')}`).join('');
}

const page = fs.readFileSync(pagePath, 'utf8');
const programJs = fs.readFileSync(programJsPath);
const programWasm = fs.readFileSync(programWasmPath);
const calcJs = fs.readFileSync(calcJsPath);
const calcWasm = fs.readFileSync(calcWasmPath);
const icons = drawIcons();

fs.mkdirSync(siteDir, { recursive: true });
for (const name of fs.readdirSync(siteDir)) if (Made.test(name)) fs.rmSync(path.join(siteDir, name));
const files = new Map();  // name -> content
const named = (stem, ext, data) => `${stem}-${fingerprint(data)}.${ext}`;
const jsName = named('turnwise', 'js', programJs), wasmName = named('turnwise', 'wasm', programWasm);
const calcJsName = named('turnwise-calc', 'js', calcJs), calcWasmName = named('turnwise-calc', 'wasm', calcWasm);
for (const [name, data] of [[jsName, programJs], [wasmName, programWasm], [calcJsName, calcJs], [calcWasmName, calcWasm]])
  files.set(name, data);
const iconName = new Map();
for (const [size, png] of icons) {
  iconName.set(size, named(`icon-${size}`, 'png', png));
  files.set(iconName.get(size), png);
}
const manifest = {
  name: 'Turnwise', short_name: 'Turnwise', id: './', start_url: './', scope: './',
  description: 'Calculates single-layer air-core coils: inductance from the dimensions, windings from the inductance.',
  lang: 'en', display: 'standalone', background_color: '#000000', theme_color: '#0000aa',
  icons: [192, 512].map((size) => ({ src: iconName.get(size), sizes: `${size}x${size}`, type: 'image/png', purpose: 'any' })),
};
files.set('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2) + '\n'));

const common = { FAVICON_SIZE: String(FaviconSize) };
// The program's WebAssembly is asked for from the head, while the page itself still arrives.
const siteHead = `<link rel="preload" href="${wasmName}" as="fetch" type="application/wasm" crossorigin>
<link rel="icon" type="image/png" sizes="${FaviconSize}x${FaviconSize}" href="${iconName.get(FaviconSize)}">
<link rel="apple-touch-icon" href="${iconName.get(TouchIconSize)}">
<link rel="manifest" href="manifest.webmanifest">`;
const sitePage = fill(page, { ...common, EDITION: 'site', HEAD_LINKS: siteHead, PROGRAM_JS: jsName, PROGRAM_WASM: wasmName,
  CALC_JS: calcJsName, CALC_WASM: calcWasmName, INLINE_PROGRAM: '' });
files.set('index.html', Buffer.from(sitePage));

const build = fingerprint(Buffer.concat([...files.values()]));
const cached = ['./', ...[...files.keys()].filter((name) => name !== 'index.html')];
files.set('sw.js', Buffer.from(fill(fs.readFileSync(workerPath, 'utf8'), { BUILD: build, FILES: JSON.stringify(cached) })));

const singleHead = `<link rel="icon" type="image/png" sizes="${FaviconSize}x${FaviconSize}" href="data:image/png;base64,${icons.get(FaviconSize).toString('base64')}">`;
const inline = `<script id="program-js">${scriptText(programJs.toString('utf8'), 'the program')}</script>
<script type="text/plain" id="program-wasm">${programWasm.toString('base64')}</script>
<script id="calc-js">${scriptText(calcJs.toString('utf8'), 'the calculator')}</script>
<script type="text/plain" id="calc-wasm">${calcWasm.toString('base64')}</script>`;
const singlePage = fill(page, { ...common, EDITION: 'single', HEAD_LINKS: singleHead, PROGRAM_JS: '', PROGRAM_WASM: '',
  CALC_JS: '', CALC_WASM: '', INLINE_PROGRAM: inline });
files.set('turnwise.html', Buffer.from(singlePage));
const sitePolicy = { 'Content-Security-Policy': policy(sitePage, true) };
files.set('_headers', Buffer.from(headersFile({ '/*': CommonHeaders, '/': sitePolicy, '/index.html': sitePolicy,
  '/turnwise.html': { 'Content-Security-Policy': policy(singlePage, false) } })));

for (const [name, data] of files) fs.writeFileSync(path.join(siteDir, name), data);
