// What a phone on a weak network sees while the game arrives, and how the page keeps a
// player's progress: the game's loading screen from the first paint, its bar moved by the
// bytes that came; a download cut half-way says so with a RETRY button that then starts the
// game; a browser that blocks storage plays with a one-line notice, and a browser that keeps
// it is asked once to keep it for good; a page put away (pagehide) saves the game.
//
//   node tests/browser/loading_test.mjs [BUILD_WEB_DIR] [--shots DIR]
// Exit status 0 pass, 1 fail, 77 skipped (no browser build or no Chromium).
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { browserEnv, game, playOnPhone, serveDir, takeOption } from './browser_env.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);
const shots = takeOption(argv, '--shots', null);
const webDir = resolve(argv[0] || join(here, '..', '..', 'build-web'));
if (shots) mkdirSync(shots, { recursive: true });

// The first request for the game's code is cut after a third of it, as a phone losing its
// signal sees it; the retry gets it whole.
let cuts = 0;
const cut = (path) => (path === '/voltmerge.wasm' && cuts++ === 0 ? 120000 : null);

const env = await browserEnv(webDir);
const server = await serveDir(webDir, { cut });

await playOnPhone(env, server, async (context, check) => {
  // Every call of navigator.storage.persist() the page makes, across visits.
  await context.addInitScript(() => {
    if (!navigator.storage || !navigator.storage.persist) return;
    const real = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => {
      localStorage.setItem('test.persist-calls', String(Number(localStorage.getItem('test.persist-calls') || 0) + 1));
      return real();
    };
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));

  // A cut download: the loading screen stood from the start, its bar moved, then the
  // message and the button.
  await page.goto(server.url, { waitUntil: 'commit' });
  await page.waitForSelector('#loading .title');
  if (shots) await page.screenshot({ path: join(shots, 'loading.png') });
  await page.waitForSelector('#retry', { state: 'visible' });
  if (shots) await page.screenshot({ path: join(shots, 'retry.png') });
  const failed = await page.evaluate(() => ({
    state: document.getElementById('loading').dataset.state,
    share: Number(document.getElementById('loading').getAttribute('aria-valuenow')),
    text: document.getElementById('loading-error').textContent,
  }));
  check(failed.state === 'failed' && /could not be downloaded/.test(failed.text),
    `a cut download says so (${failed.state}: ${failed.text})`);
  check(failed.share > 0 && failed.share < 70, `the bar had moved with the bytes that came (${failed.share} %)`);

  // RETRY starts the game.
  await page.tap('#retry');
  await game.started(page);
  check(await page.$('#loading') === null, 'after RETRY the game plays and the page\'s loading screen is gone');
  check(await page.isHidden('#storage-notice'), 'no storage notice where storage works');

  // Put away: the game saves as the page hides. Its store is emptied behind its back first,
  // so whatever is there afterwards is what the pagehide wrote.
  await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('voltmerge.') &&
    !k.startsWith('voltmerge.persist')).forEach((k) => localStorage.removeItem(k)));
  await game.waitFrames(page, 10);
  const untouched = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('voltmerge.') &&
    !k.startsWith('voltmerge.persist')).length);
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true })));
  const saved = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('voltmerge.') &&
    !k.startsWith('voltmerge.persist')));
  check(untouched === 0 && saved.length > 0, `pagehide saved the game (before: ${untouched}; after: ${saved.join(', ')})`);

  // A second visit asks for lasting storage no more.
  await page.reload();
  await game.started(page, 5);
  const persistCalls = await page.evaluate(() => Number(localStorage.getItem('test.persist-calls') || 0));
  check(persistCalls === 1, `persistent storage asked once over two visits (${persistCalls})`);

  // Storage blocked, as a browser refusing the site's data does: reading localStorage throws.
  const blocked = await context.newPage();
  blocked.on('pageerror', (e) => errors.push(`blocked: ${e}`));
  await blocked.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('blocked', 'SecurityError'); } });
  });
  await blocked.goto(server.url);
  await game.started(blocked);
  await blocked.waitForSelector('#storage-notice', { state: 'visible' });
  const notice = await blocked.textContent('#storage-notice');
  check(/progress will not be kept/.test(notice), `with storage blocked the page says so: "${notice}"`);
  const box = await blocked.$eval('#storage-notice', (e) => e.getBoundingClientRect().height);
  check(box > 0 && box < 40, `the notice is one line (${box.toFixed(0)} px)`);
  const aim = await game.aim(blocked, 'BuyButton');
  const before = await game.prefInt(blocked, 'GeneratorPriceNum');
  if (aim) await blocked.touchscreen.tap(aim.x, aim.y);
  await game.waitFrames(blocked, 20);
  check(aim && await game.prefInt(blocked, 'GeneratorPriceNum') === before + 1, 'with storage blocked the game still plays');
  if (shots) await blocked.screenshot({ path: join(shots, 'storage-blocked.png') });

  check(errors.length === 0, `no page errors ${errors.join(' | ')}`);
});
