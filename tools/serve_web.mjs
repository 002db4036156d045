#!/usr/bin/env node
// Serves the browser build's site (build/web/site) for trying it: on this machine only by
// default, or to the local network with --lan, so that a phone on the same network can open it.
//
//   node tools/serve_web.mjs [--site DIR] [--port 8731] [--lan]
//
// Only files inside the site are served, by their path (no listings, nothing outside it). Service
// workers (offline play) need a secure origin: http://localhost has one, a LAN address does not,
// so a phone plays from the LAN without the offline store.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import url from 'node:url';
import zlib from 'node:zlib';

const c_Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};
// Compressed as a web server sends them, for the browsers that ask.
const c_Compressible = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.webmanifest', '.svg']);

// The file _RequestPath names inside _Site, or null: anything that leaves the site (.., links
// out of it) or is not a plain file is not served.
function fileFor(site, requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const wanted = path.resolve(site, '.' + path.posix.normalize('/' + decoded));
  let real;
  try {
    real = fs.realpathSync(wanted.endsWith(path.sep) ? path.join(wanted, 'index.html') : wanted);
    if (fs.statSync(real).isDirectory()) real = fs.realpathSync(path.join(real, 'index.html'));
  } catch {
    return null;
  }
  const root = fs.realpathSync(site);
  if (real !== root && !real.startsWith(root + path.sep)) return null;
  return fs.statSync(real).isFile() ? real : null;
}

// Starts the server; resolves to it once it listens (port 0: any free port).
export function serve({site, port = 8731, host = '127.0.0.1'}) {
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    throw new Error(site + ' has no index.html: build the browser build first (tools/build.sh web)');
  }
  const cache = new Map(); // compressed bodies by file and time, for the big files
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, 'http://localhost');
    const file = request.method === 'GET' || request.method === 'HEAD' ? fileFor(site, address.pathname) : null;
    if (!file) {
      response.writeHead(request.method === 'GET' || request.method === 'HEAD' ? 404 : 405, {'Content-Type': 'text/plain'});
      response.end('not here\n');
      return;
    }
    const extension = path.extname(file);
    const stat = fs.statSync(file);
    let body = fs.readFileSync(file);
    const headers = {
      'Content-Type': c_Types[extension] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    };
    if (c_Compressible.has(extension) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      const key = file + ':' + stat.mtimeMs;
      if (!cache.has(key)) cache.set(key, zlib.gzipSync(body, {level: 6}));
      body = cache.get(key);
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

function lanAddresses() {
  const found = [];
  for (const entries of Object.values(os.networkInterfaces())) {
    for (const entry of entries || []) {
      if (entry.family === 'IPv4' && !entry.internal) found.push(entry.address);
    }
  }
  return found;
}

async function main() {
  const here = path.dirname(url.fileURLToPath(import.meta.url));
  const args = process.argv.slice(2);
  let site = path.join(here, '..', 'build', 'web', 'site');
  let port = 8731;
  let lan = false;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--lan') lan = true;
    else if (args[i] === '--site' && args[i + 1]) site = args[++i];
    else if (args[i] === '--port' && /^\d+$/.test(args[i + 1] || '')) port = Number(args[++i]);
    else {
      console.error('serve: unknown option ' + args[i] + ' (options: --site DIR, --port N, --lan)');
      process.exit(2);
    }
  }
  try {
    await serve({site, port, host: lan ? '0.0.0.0' : '127.0.0.1'});
  } catch (error) {
    console.error('serve: ' + error.message);
    process.exit(1);
  }
  console.log('serve: the game is at http://localhost:' + port + '/ (Ctrl-C stops it)');
  if (lan) {
    for (const address of lanAddresses()) console.log('serve: on the local network: http://' + address + ':' + port + '/');
    console.log('serve: anyone on this network can open it while it runs');
  }
}

if (process.argv[1] && path.resolve(process.argv[1]) === url.fileURLToPath(import.meta.url)) main();
