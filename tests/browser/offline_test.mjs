// The page installs like an app and plays with no network: in headless Chromium, the first
// visit must leave Chromium nothing to object to for installing (manifest, icons, a worker
// that handles the page), then with the network gone a reload must still start the game and
// take a tap; and a new release put on the server must reach the player on the next visit.
//
//   node tests/browser/offline_test.mjs [BUILD_WEB_DIR]
// Exit status 0 pass, 1 fail, 77 skipped (no browser build or no Chromium).
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { browserEnv, game, patience, playOnPhone, serveDir } from './browser_env.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.argv[2] || join(here, '..', '..', 'build-web'));
const savedKey = 'GeneratorPriceNum';

// A "new release" is the same build with a marker in the page and a new fingerprint in the
// worker, switched on half-way through the test.
let released = false;
const rewrite = (path, bytes) => {
  if (!released) return bytes;
  if (path === '/' || path === '/index.html') {
    return Buffer.from(bytes.toString().replace('<head>', '<head><meta name="voltmerge-release" content="2">'));
  }
  if (path === '/sw.js') return Buffer.from(bytes.toString().replace(/const BUILD = '([^']*)'/, "const BUILD = '$1-2'"));
  return bytes;
};

const env = await browserEnv(webDir);
const server = await serveDir(webDir, { rewrite });
const release = (page) => page.evaluate(() => document.querySelector('meta[name="voltmerge-release"]')?.content ?? '1');
const cacheNames = (page) => page.evaluate(() => caches.keys());

await playOnPhone(env, server, async (context, check) => {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));

  await page.goto(server.url);
  await game.started(page);
  // The worker takes over the page that registered it once it has cached every file.
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null);
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0,
    `Chromium finds the page installable (${installabilityErrors.map((e) => e.errorId).join(', ') || 'no objections'})`);
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  check(manifest.orientation === 'portrait' && manifest.display === 'standalone' && manifest.theme_color,
    `the manifest asks for a portrait app window in the game's colour (${manifest.display}, ${manifest.orientation})`);
  const firstCaches = await cacheNames(page);
  check(firstCaches.length === 1, `one cache of the game's files after the first visit (${firstCaches})`);

  // No network: the game still opens, plays a tap on BUY and saves it.
  await server.offline(true);
  await page.reload();
  await game.started(page);
  const aim = await game.aim(page, 'BuyButton');
  check(aim !== null, 'BUY is on the canvas offline');
  const before = await game.prefInt(page, savedKey);
  if (aim) await page.touchscreen.tap(aim.x, aim.y);
  await game.waitFrames(page, 20);
  const after = await game.prefInt(page, savedKey);
  check(after === before + 1, `a tap on BUY buys offline (${savedKey} ${before} -> ${after})`);

  // Back online with a new release on the server: this visit still runs the kept version
  // while the new worker caches the new one; the next visit opens the new one.
  await server.offline(false);
  released = true;
  await page.reload();
  await game.started(page, 5);
  check(await release(page) === '1', 'the visit that finds a new release plays the version it has');

  let secondCaches = firstCaches;
  for (let waited = 0; waited < patience && secondCaches[0] === firstCaches[0]; waited += 250) {
    await page.waitForTimeout(250);
    secondCaches = await cacheNames(page);
  }
  check(secondCaches.length === 1 && secondCaches[0] !== firstCaches[0],
    `the new release replaces the old cache (${firstCaches} -> ${secondCaches})`);
  await page.reload();
  await game.started(page, 5);
  check(await release(page) === '2', 'the next visit opens the new release');
  check(errors.length === 0, `no page errors ${errors.join(' | ')}`);
});
