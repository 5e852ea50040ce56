// Plays the browser build in headless Chromium as a phone would: serves build-web/ on
// 127.0.0.1, taps the buy button by touch, checks the picture changed, and checks that what
// the game saved is still there after a reload.
//
//   node tests/browser/browser_test.mjs [BUILD_WEB_DIR]
// Exit status 0 pass, 1 fail, 77 skipped (no browser build or no Chromium).
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { browserEnv } from './browser_env.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.argv[2] || join(here, '..', '..', 'build-web'));
const target = process.env.VOLTMERGE_TAP_TARGET || 'BuyButton';
const savedKey = process.env.VOLTMERGE_SAVED_KEY || 'GeneratorPriceNum';

const { chromium, playwright } = await browserEnv(webDir);

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer((req, res) => {
  const path = new URL(req.url, 'http://127.0.0.1').pathname;
  const file = join(webDir, path === '/' ? 'index.html' : path);
  if (!file.startsWith(webDir) || !existsSync(file)) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
  res.end(readFileSync(file));
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/`;

const profile = mkdtempSync(join(tmpdir(), 'voltmerge-chromium-'));
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--use-gl=angle', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
const context = await playwright.chromium.launchPersistentContext(profile, {
  executablePath: chromium, headless: true, args,
  viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
});
const failures = [];
const check = (ok, what) => { console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`); if (!ok) failures.push(what); };

try {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });

  const frame = () => page.evaluate(() => (window.Module && Module._vm_frame ? Module._vm_frame() : 0));
  const waitFrames = async (n) => {
    const start = await frame();
    await page.waitForFunction((s) => Module._vm_frame() >= s, start + n, { timeout: 30000 });
  };
  const canvasShot = () => page.locator('#canvas').screenshot();

  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module._vm_frame && Module._vm_frame() > 30, null,
    { timeout: 60000 });
  check(errors.length === 0, `page starts without errors ${errors.join(' | ')}`);

  // Where the button is, from the game itself, turned into page coordinates.
  const aim = await page.evaluate((name) => {
    if (!Module.ccall('vm_aim', 'number', ['string'], [name])) return null;
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    const x = Module._vm_aim_x(), y = Module._vm_aim_y();
    return { x: r.left + x * r.width / c.width, y: r.top + (c.height - y) * r.height / c.height };
  }, target);
  check(aim !== null, `"${target}" is on the canvas`);

  await waitFrames(30);
  const before = await canvasShot();
  const savedBefore = await page.evaluate((k) => Module.ccall('vm_pref_int', 'number', ['string'], [k]), savedKey);
  if (aim) await page.touchscreen.tap(aim.x, aim.y);
  await waitFrames(20);
  const after = await canvasShot();
  check(!before.equals(after), 'the canvas changes after the tap');
  const savedAfterTap = await page.evaluate((k) => Module.ccall('vm_pref_int', 'number', ['string'], [k]), savedKey);
  check(savedAfterTap === savedBefore + 1, `the tap bought once (${savedKey} ${savedBefore} -> ${savedAfterTap})`);

  // A phone player switches away (the game pauses and saves), then the system ends the
  // page without any unload; the next visit must find what was saved.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForTimeout(200);
  await page.close({ runBeforeUnload: false });
  const again = await context.newPage();
  again.on('pageerror', (e) => errors.push(String(e)));
  await again.goto(url);
  await again.waitForFunction(() => window.Module && Module._vm_frame && Module._vm_frame() > 10, null,
    { timeout: 60000 });
  const savedAfterReload = await again.evaluate((k) => Module.ccall('vm_pref_int', 'number', ['string'], [k]), savedKey);
  check(savedAfterReload === savedAfterTap, `${savedKey} survives the page being closed and opened again (${savedAfterReload})`);
  check(errors.length === 0, `no page errors ${errors.join(' | ')}`);
} catch (e) {
  failures.push(String(e));
  console.log(`FAIL: ${e}`);
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${failures.length === 0 ? 1 : 0} passed, ${failures.length === 0 ? 0 : 1} failed`);
process.exit(failures.length === 0 ? 0 : 1);
