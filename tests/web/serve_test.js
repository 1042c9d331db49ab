// The site server's headers: validators with 304, long caching only for fingerprinted files,
// gzip when accepted, the pages' policy and every file's Referrer-Policy from _headers, nothing
// outside the folder (and not _headers itself).
//
//   node tests/web/serve_test.js SITE_DIR
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const zlib = require('zlib');
const { serve } = require('../../tools/web_serve');

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node tests/web/serve_test.js SITE_DIR');
  process.exit(2);
}
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

function get(port, name, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: `/${name}`, headers }, (response) => {
      const parts = [];
      response.on('data', (d) => parts.push(d));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}

async function main() {
  const server = await serve(siteDir, 0);
  const port = server.address().port;
  try {
    const wasmName = fs.readdirSync(siteDir).find((n) => /^turnwise-[0-9a-f]{10}\.wasm$/.test(n));
    check(!!wasmName, `the site has a fingerprinted WebAssembly file (${wasmName})`);
    const wasm = fs.readFileSync(`${siteDir}/${wasmName}`);
    const plain = await get(port, wasmName);
    check(plain.status === 200 && plain.body.equals(wasm) && !plain.headers['content-encoding'], 'without Accept-Encoding the file comes as it is');
    check(plain.headers['content-type'] === 'application/wasm', `WebAssembly as application/wasm (${plain.headers['content-type']})`);
    check(/max-age=31536000/.test(plain.headers['cache-control']) && /immutable/.test(plain.headers['cache-control']),
      `a fingerprinted file is cached for good (${plain.headers['cache-control']})`);
    const zipped = await get(port, wasmName, { 'Accept-Encoding': 'gzip, deflate' });
    check(zipped.headers['content-encoding'] === 'gzip' && zlib.gunzipSync(zipped.body).equals(wasm) &&
      zipped.body.length < wasm.length, `gzip when accepted (${wasm.length} -> ${zipped.body.length} bytes)`);
    check(zipped.headers.vary === 'Accept-Encoding' && zipped.headers.etag !== plain.headers.etag, 'the gzip form has its own validator');
    const again = await get(port, wasmName, { 'Accept-Encoding': 'gzip', 'If-None-Match': zipped.headers.etag });
    check(again.status === 304 && again.body.length === 0, `a matching If-None-Match gives 304 (${again.status})`);
    for (const name of ['', 'index.html', 'sw.js', 'manifest.webmanifest', 'turnwise.html']) {
      const page = await get(port, name);
      check(page.status === 200 && page.headers['cache-control'] === 'no-cache' && !!page.headers.etag,
        `/${name} is revalidated on each use (${page.status}, ${page.headers['cache-control']}, ${page.headers.etag})`);
    }
    const page = await get(port, '');
    const changed = await get(port, '', { 'If-None-Match': '"something else"' });
    check(changed.status === 200 && changed.body.equals(page.body), 'another validator gets the whole page');
    for (const name of ['..%2Fpasswd', 'nothing.html', '%E0%A4%A', '_headers']) check((await get(port, name)).status === 404, `/${name} is not found`);
    // The pages' policy: their own inline script by its hash, WebAssembly, nothing else inline.
    for (const name of ['', 'index.html', 'turnwise.html']) {
      const got = await get(port, name);
      const policy = got.headers['content-security-policy'] || '';
      const html = got.body.toString('utf8');
      const scripts = [...html.matchAll(/<script(?: id="[a-z-]+")?>([\s\S]*?)<\/script>/g)]
        .map((m) => `'sha256-${crypto.createHash('sha256').update(m[1], 'utf8').digest('base64')}'`);
      const allowed = scripts.length > 0 && scripts.every((hash) => policy.includes(hash));
      check(allowed && /'wasm-unsafe-eval'/.test(policy) && /object-src 'none'/.test(policy) && /frame-ancestors 'self'/.test(policy) &&
        !/unsafe-inline/.test(policy) && got.headers['referrer-policy'] === 'no-referrer',
        `/${name} comes with its policy, its ${scripts.length} inline script(s) allowed by hash (${policy})`);
    }
    const wasmPolicy = (await get(port, wasmName)).headers;
    check(wasmPolicy['referrer-policy'] === 'no-referrer' && !wasmPolicy['content-security-policy'],
      'every file has the Referrer-Policy, the policy goes with the pages');
  } finally {
    server.close();
  }
  if (failures.length) {
    console.log(`${failures.length} check(s) failed`);
    process.exit(1);
  }
  console.log('all checks passed');
}
main();
