// What the browser scripts need before they start: a browser build, Debian's Chromium and
// playwright-core. Exits with status 77 (skipped) and says why when one is missing.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { brotliCompressSync, gzipSync } from 'node:zlib';

// Takes `--name value` out of `argv`; `fallback` when it is not there.
export function takeOption(argv, name, fallback) {
  const i = argv.indexOf(name);
  if (i < 0) return fallback;
  const v = argv[i + 1];
  argv.splice(i, 2);
  return v;
}

export function skip(why) {
  console.log(`SKIP: ${why}`);
  process.exit(77);
}

function findChromium() {
  if (process.env.CHROMIUM && existsSync(process.env.CHROMIUM)) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  return null;
}

export async function browserEnv(webDir) {
  if (!existsSync(join(webDir, 'index.html'))) skip(`no browser build in ${webDir} (scripts/build-web.sh)`);
  const chromium = findChromium();
  if (!chromium) skip('no Chromium on PATH (set CHROMIUM)');
  try {
    return { chromium, playwright: await import('playwright-core') };
  } catch {
    skip('playwright-core is not installed (scripts/browser-deps.sh)');
  }
}

// Serves a browser build on 127.0.0.1 as a static host does. A file's precompressed twin
// (.br, else .gz, made by the build) goes to a browser that accepts it; `gzip` compresses
// the files that have none. `rewrite(path, bytes)` lets a test serve a changed file (a new
// release) without touching the build (a rewritten file goes compressed on the fly);
// `cut(path)` returning a number sends only that many bytes of the file and then drops the
// connection, as a phone losing its signal mid-download sees it; `offline(true)` stops
// listening, so every connection is refused, as a phone with no network sees it;
// `offline(false)` listens on the same port again. `requests` counts the requests for each
// path ('/' for the page itself), and `log` lists each one with what asked for it (its
// Sec-Fetch-Dest: "document", "image", "manifest" for the browser's own, "empty" for a script's).
export async function serveDir(webDir, { gzip = false, rewrite = null, cut = null } = {}) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
  const files = new Map();
  const read = (file) => (existsSync(file) ? readFileSync(file) : null);
  const requests = new Map();
  const log = [];
  const server = createServer((req, res) => {
    const path = new URL(req.url, 'http://127.0.0.1').pathname;
    requests.set(path, (requests.get(path) || 0) + 1);
    log.push({ path, dest: req.headers['sec-fetch-dest'] || '' });
    const file = join(webDir, path === '/' ? 'index.html' : path);
    if (!file.startsWith(webDir) || !existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    if (!files.has(file)) files.set(file, { raw: readFileSync(file), br: read(`${file}.br`), gz: read(`${file}.gz`) });
    const entry = files.get(file);
    const raw = rewrite ? rewrite(path, entry.raw) : entry.raw;
    const changed = raw !== entry.raw;
    const accepts = req.headers['accept-encoding'] || '';
    let body = raw, encoding = null;
    if (/\bbr\b/.test(accepts) && (entry.br || changed)) {
      body = changed ? brotliCompressSync(raw) : entry.br;
      encoding = 'br';
    } else if (/\bgzip\b/.test(accepts) && (entry.gz || changed || gzip)) {
      if (!entry.gz && !changed) entry.gz = gzipSync(raw, { level: 9 });
      body = changed ? gzipSync(raw, { level: 9 }) : entry.gz;
      encoding = 'gzip';
    }
    const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store',
      'Content-Length': body.length, Vary: 'Accept-Encoding' };
    if (encoding) headers['Content-Encoding'] = encoding;
    res.writeHead(200, headers);
    const keep = cut ? cut(path) : null;
    if (keep != null && keep < body.length) {
      res.write(body.subarray(0, keep), () => setTimeout(() => res.destroy(), 50));
      return;
    }
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const port = server.address().port;
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    log,
    async offline(on) {
      if (on) {
        server.closeAllConnections();
        await new Promise((ok) => server.close(ok));
      } else {
        await new Promise((ok) => server.listen(port, '127.0.0.1', ok));
      }
    },
    close: () => { server.closeAllConnections(); server.close(); },
  };
}

// How long a script waits for the page to reach a point (a number of frames, a page load, a
// screenshot) before calling it stuck. Only a guard against a hang: the scripts wait for
// events, not for time, and on a busy two-core machine the software-rendered page runs a
// frame or two a second, so this is far longer than any healthy wait.
export const patience = 150000;

// Headless Chromium as a phone: a touch screen, portrait, twice the pixel density, WebGL on
// its software rasterizer, and no traffic of its own. The page is composited in software on
// the main thread, which waits for every frame to be read back; `gpu: true` composites in
// the GPU process instead (its software GL), as a phone's GPU would, for timing frames.
export async function launchPhone({ chromium, playwright }, profile, { gpu = false } = {}) {
  const args = [...(gpu ? [] : ['--disable-gpu']), '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-gl=angle', '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  const context = await playwright.chromium.launchPersistentContext(profile, {
    executablePath: chromium, headless: true, args, timeout: patience,
    // The screen is the phone's own size, so the page's fullscreen (on the first tap) keeps it.
    viewport: { width: 360, height: 640 }, screen: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true,
    isMobile: true,
  });
  context.setDefaultTimeout(patience);
  context.setDefaultNavigationTimeout(patience);
  return context;
}

// What the game itself reports through its page hooks.
export const game = {
  frame: (page) => page.evaluate(() => (window.Module && Module._vm_frame ? Module._vm_frame() : 0)),
  async waitFrames(page, n) {
    const start = await game.frame(page);
    await page.waitForFunction((s) => Module._vm_frame() >= s, start + n);
  },
  // Until the game's code is instantiated its exports exist but throw: not started yet.
  started: (page, frames = 30) => page.waitForFunction((n) => {
    try {
      return window.Module && Module._vm_frame && Module._vm_frame() > n;
    } catch {
      return false;
    }
  }, frames),
  prefInt: (page, key) => page.evaluate((k) => Module.ccall('vm_pref_int', 'number', ['string'], [k]), key),
  // Where a named object is on the canvas, in page coordinates (null when it is not there).
  aim: (page, name) => page.evaluate((n) => {
    if (!Module.ccall('vm_aim', 'number', ['string'], [n])) return null;
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    const x = Module._vm_aim_x(), y = Module._vm_aim_y();
    return { x: r.left + x * r.width / c.width, y: r.top + (c.height - y) * r.height / c.height };
  }, name),
};

// The checks of one script and its closing line.
export function checks() {
  const failures = [];
  return {
    failures,
    check(ok, what) { console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`); if (!ok) failures.push(what); },
    fail(e) { failures.push(String(e)); console.log(`FAIL: ${e}`); },
    finish() {
      console.log(`${failures.length === 0 ? 1 : 0} passed, ${failures.length === 0 ? 0 : 1} failed`);
      process.exit(failures.length === 0 ? 0 : 1);
    },
  };
}

// Runs one test script's body on a fresh phone profile: `body(context, check)` checks what it
// sees; whatever it throws is a failure; the browser, the server and the profile go at the
// end, and the closing line says how it went.
export async function playOnPhone(env, server, body) {
  const profile = mkdtempSync(join(tmpdir(), 'voltmerge-chromium-'));
  const context = await launchPhone(env, profile);
  const run = checks();
  try {
    await body(context, run.check);
  } catch (e) {
    run.fail(e);
  } finally {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
  run.finish();
}
