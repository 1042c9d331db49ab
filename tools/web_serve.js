// A static file server for the built page, on 127.0.0.1 only.
//   node tools/web_serve.js DIR [PORT]   (PORT 0 takes a free one; prints the address once listening)
// The browser test uses serve() directly.
//
// It sends what a static host should send for the site (docs/web.md): an ETag on every file, with
// 304 Not Modified for a matching If-None-Match; files whose name carries their content's
// fingerprint (turnwise-0123456789.wasm) cached for a year as immutable, the others (index.html,
// sw.js, the manifest, turnwise.html) revalidated on each use; gzip for the text and WebAssembly
// files when the browser accepts it; and the headers the site's _headers file names for a path (as
// Netlify and Cloudflare Pages read it: the pages' Content-Security-Policy, Referrer-Policy).
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',  // WebAssembly.instantiateStreaming insists on it
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
const Compressed = new Set(['.html', '.js', '.wasm', '.webmanifest']);
const Fingerprinted = /-[0-9a-f]{10}\.[a-z]+$/;
const Forever = 'public, max-age=31536000, immutable';
const Revalidate = 'no-cache';

// Each file's bytes, gzip form and validator, kept while its size and time stay the same.
const known = new Map();
function readVersion(file, done) {
  fs.stat(file, (statError, stat) => {
    if (statError || !stat.isFile()) return done(statError || new Error('no file'));
    const was = known.get(file);
    if (was && was.size === stat.size && was.mtimeMs === stat.mtimeMs) return done(null, was);
    fs.readFile(file, (error, data) => {
      if (error) return done(error);
      const tag = crypto.createHash('sha256').update(data).digest('base64url').slice(0, 22);
      const version = { size: stat.size, mtimeMs: stat.mtimeMs, data, tag, gzip: null };
      if (Compressed.has(path.extname(file))) version.gzip = zlib.gzipSync(data, { level: 9 });
      known.set(file, version);
      done(null, version);
    });
  });
}

// The headers of _headers by path ("/*" for every path): a line with the path, then its headers
// indented, "Name: value". Read again whenever the file changes (a new build of the site).
function headersOf(root) {
  const file = path.join(root, '_headers');
  let known = { mtimeMs: -1, byPath: new Map() };
  return () => {
    let stat = null;
    try {
      stat = fs.statSync(file);
    } catch (e) {
      return new Map();  // none
    }
    if (stat.mtimeMs === known.mtimeMs) return known.byPath;
    const byPath = new Map();
    let current = null;
    for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
      if (!line.trim() || line.trim().startsWith('#')) continue;
      if (!/^\s/.test(line)) {
        current = {};
        byPath.set(line.trim(), current);
      } else if (current && line.includes(':')) {
        current[line.slice(0, line.indexOf(':')).trim()] = line.slice(line.indexOf(':') + 1).trim();
      }
    }
    known = { mtimeMs: stat.mtimeMs, byPath };
    return byPath;
  };
}

// The request handler for the files directly in dir.
function handler(dir) {
  const root = path.resolve(dir);
  const extraHeaders = headersOf(root);
  const notFound = (response) => {
    response.writeHead(404, { 'Content-Type': 'text/plain' });
    response.end('not found\n');
  };
  return (request, response) => {
    let name = '', pathname = '/';
    try {
      pathname = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
      name = pathname.replace(/^\/+/, '') || 'index.html';
    } catch (e) {
      notFound(response);  // a malformed address
      return;
    }
    // Only the folder's own files: no path leads out of it.
    const file = path.join(root, name);
    const type = Types[path.extname(file)];
    if ((request.method !== 'GET' && request.method !== 'HEAD') || path.dirname(file) !== root || !type) {
      notFound(response);
      return;
    }
    readVersion(file, (error, version) => {
      if (error) {
        notFound(response);
        return;
      }
      const gzip = version.gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      const etag = `"${version.tag}${gzip ? '-gz' : ''}"`;
      const extra = extraHeaders();
      const headers = {
        'Content-Type': type, 'Cache-Control': Fingerprinted.test(name) ? Forever : Revalidate, ETag: etag,
        'X-Content-Type-Options': 'nosniff', ...extra.get('/*'), ...extra.get(pathname),
      };
      if (version.gzip) headers.Vary = 'Accept-Encoding';
      const wanted = (request.headers['if-none-match'] || '').split(',').map((t) => t.trim().replace(/^W\//, ''));
      if (wanted.includes(etag) || wanted.includes('*')) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      const body = gzip ? version.gzip : version.data;
      if (gzip) headers['Content-Encoding'] = 'gzip';
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    });
  };
}

// Serves the files directly in dir; resolves to the server once it listens.
function serve(dir, port) {
  const server = http.createServer(handler(dir));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve, handler };

if (require.main === module) {
  const [dir, port = '8000'] = process.argv.slice(2);
  if (!dir || !/^\d+$/.test(port) || Number(port) > 65535) {
    console.error('usage: node tools/web_serve.js DIR [PORT]');
    process.exit(2);
  }
  serve(dir, Number(port)).then(
    (server) => console.log(`Turnwise is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`),
    (error) => {
      console.error(`web_serve: ${error.message}`);
      process.exit(1);
    });
}
