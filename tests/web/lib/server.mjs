// The built page served over HTTP on 127.0.0.1 as a static host serves the
// hosting folder: its compressed copies, dates, tags and "not modified"
// answers included.
import crypto from 'node:crypto';
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const HERE = path.dirname(fileURLToPath(import.meta.url));
// The build folder of ./web.sh --build-only (ZARNOVA_WEB_BUILD names
// another) and the hosting folder in it: the page.
export const WEB_BUILD_DIR =
    path.resolve(process.env.ZARNOVA_WEB_BUILD ?? path.join(HERE, '../../../build-web'));
export const PAGE_DIR = path.join(WEB_BUILD_DIR, 'site');
const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.bmp': 'image/bmp',
  '.wav': 'audio/wav',
  '.mp3': 'audio/mpeg',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
// The compressed copies a static host sends in place of a file, best first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];


// Serves `root` under the path `folder` of the site ('/' or '/games/zarnova/',
// say, as a portal serves its games). A file that has a compressed copy is
// sent compressed when the browser takes that encoding. `served` lists every
// file sent, with its size and the bytes that went over the wire.
// `answers` maps a path of the folder to a handler of node's http module
// that answers it instead (a redirect, a server that never answers...).
// `port` 0 takes any free port. The folder must hold `page`.
export async function startServer(
    root = PAGE_DIR, {folder = '/', answers = {}, port = 0, page = 'index.html'} = {}) {
  await fs.access(path.join(root, page)).catch(() => {
    throw new Error(`no ${page} in ${root}: build it first with ./web.sh --build-only`);
  });
  const served = [];
  const server = http.createServer(async (request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
    try {
      if (!name.startsWith(folder)) throw new Error('outside the folder');
      name = '/' + name.slice(folder.length);
      if (answers[name.slice(1)]) return answers[name.slice(1)](request, response);
      if (name.endsWith('/')) name += 'index.html';
      const file = path.join(root, path.normalize(name));
      if (!file.startsWith(root + path.sep)) throw new Error('outside the page');
      const bytes = await fs.readFile(file);
      const headers = {
        'content-type': TYPES[path.extname(file)] ?? 'application/octet-stream',
        'vary': 'accept-encoding',
      };
      const accepted = String(request.headers['accept-encoding'] ?? '').split(/\s*,\s*/);
      let body = bytes;
      for (const [encoding, suffix] of ENCODINGS) {
        if (!accepted.includes(encoding)) continue;
        const copy = await fs.readFile(file + suffix).catch(() => null);
        if (!copy) continue;
        body = copy;
        headers['content-encoding'] = encoding;
        break;
      }
      // Dated, and tagged by the bytes sent, as a web server does; "not
      // modified" to a browser that holds this copy. The tag decides where the
      // browser sends one: a date has whole seconds, and a file changed within
      // the second it was first served would pass for the old one.
      headers['last-modified'] = new Date((await fs.stat(file)).mtime).toUTCString();
      headers['etag'] =
          '"' + crypto.createHash('sha256').update(body).digest('hex').slice(0, 32) + '"';
      const held = request.headers['if-none-match'];
      if (held === undefined ? request.headers['if-modified-since'] === headers['last-modified'] :
                               held === headers['etag']) {
        response.writeHead(
            304, {'last-modified': headers['last-modified'], 'etag': headers['etag']});
        response.end();
        served.push({name, bytes: 0, sent: 0});
        return;
      }
      response.writeHead(200, headers);
      response.end(body);
      served.push({name, bytes: bytes.length, sent: body.length});
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}${folder}`;
  return {
    url,
    port: server.address().port,
    served,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}
