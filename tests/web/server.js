// A static server for the built site, as any web server would serve it:
// files only, with their types, on a free port of this machine.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves `folder`; resolves to { url, hold, refuse, close }. `hold(name)` keeps
// the answers for /name waiting until the function it returns is called:
// a slow network, for what the page shows while its core loads.
// `refuse(name)` has them answered "not found" until the function it
// returns is called.
function serve(folder) {
  const root = path.resolve(folder);
  const held = new Map(); // a path, and the promise its answers wait for
  const refused = new Set();
  const server = http.createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (held.has(name)) await held.get(name);
    if (refused.has(name)) {
      response.writeHead(404).end();
      return;
    }
    const file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        hold(name) {
          let release;
          held.set(`/${name}`, new Promise((done) => (release = done)));
          return () => {
            held.delete(`/${name}`);
            release();
          };
        },
        refuse(name) {
          refused.add(`/${name}`);
          return () => refused.delete(`/${name}`);
        },
        // Stops at once, open connections included (the offline check).
        close: () =>
          new Promise((done) => {
            server.close(done);
            server.closeAllConnections();
          }),
      });
    });
  });
}

module.exports = { serve };
