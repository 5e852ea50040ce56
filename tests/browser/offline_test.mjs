// The page installs like an app and plays with no network: in headless Chromium, the first
// visit must leave Chromium nothing to object to for installing (manifest, icons, a worker
// that handles the page) and download each file once; with the network gone a reload must
// still start the game, take a tap and leave nothing in the console; and a new release that
// changes one file must reach the player on the next visit, fetching that file alone.
//
//   node tests/browser/offline_test.mjs [BUILD_WEB_DIR]
// Exit status 0 pass, 1 fail, 77 skipped (no browser build or no Chromium).
import { createHash } from 'node:crypto';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { browserEnv, game, patience, playOnPhone, serveDir } from './browser_env.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.argv[2] || join(here, '..', '..', 'build-web'));
const savedKey = 'GeneratorPriceNum';

// The files the worker keeps, with their revisions, as the build listed them (no build: skipped).
if (!existsSync(join(webDir, 'sw.js'))) {
  console.log(`skipped: no browser build in ${webDir} (scripts/build-web.sh)`);
  process.exit(77);
}
const worker = readFileSync(join(webDir, 'sw.js'), 'utf8');
const listed = JSON.parse(worker.match(/const FILES = (\{.*\});/)[1]);
const revision = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 16);

// A "new release" changes one file, the game's script (it says which release it is), and the
// worker's list with it; it is switched on half-way through the test.
let released = false;
let newScript = null;
const rewrite = (path, bytes) => {
  if (!released) return bytes;
  if (path === '/voltmerge.js') {
    newScript ??= Buffer.concat([bytes, Buffer.from('\nwindow.voltmergeRelease = 2;\n')]);
    return newScript;
  }
  if (path === '/sw.js') {
    const js = readFileSync(join(webDir, 'voltmerge.js'));
    const next = revision(Buffer.concat([js, Buffer.from('\nwindow.voltmergeRelease = 2;\n')]));
    return Buffer.from(bytes.toString().replace(`"voltmerge.js": "${listed['voltmerge.js']}"`, `"voltmerge.js": "${next}"`));
  }
  return bytes;
};

const env = await browserEnv(webDir);
const server = await serveDir(webDir, { rewrite });
const release = (page) => page.evaluate(() => window.voltmergeRelease ?? 1);
const cachedKeys = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  const keys = names.includes('voltmerge-files') ? await (await caches.open('voltmerge-files')).keys() : [];
  return { names, keys: keys.map((r) => new URL(r.url).pathname.slice(1) + new URL(r.url).search) };
});
const counts = () => Object.fromEntries(server.requests);

await playOnPhone(env, server, async (context, check) => {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });

  await page.goto(server.url);
  await game.started(page);
  // The worker takes over the page that registered it once it has cached every file.
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null);
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0,
    `Chromium finds the page installable (${installabilityErrors.map((e) => e.errorId).join(', ') || 'no objections'})`);
  const first = counts();
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  check(manifest.orientation === 'portrait' && manifest.display === 'standalone' && manifest.theme_color &&
        manifest.lang === 'en' && Array.isArray(manifest.display_override),
  `the manifest asks for a portrait app window in the game's colour, in English (${manifest.display}, ${manifest.orientation}, ${manifest.lang})`);
  const shots = await page.evaluate((list) => Promise.all(list.map((s) => fetch(s.src).then((r) =>
    r.ok && r.headers.get('content-type') === 'image/png'))), manifest.screenshots || []);
  check(shots.length >= 3 && shots.every(Boolean), `the manifest's screenshots are served (${shots.length})`);

  // The first visit: the page and its worker downloaded every kept file once (the page's own
  // download of the game handed over to the worker; the page itself once more, as
  // index.html, for the worker, since a page cannot hand over its own bytes). The browser's
  // own requests for the icon and the manifest are its business.
  const fetchedByScripts = {};
  for (const { path, dest } of server.log) if (dest === 'empty') fetchedByScripts[path] = (fetchedByScripts[path] || 0) + 1;
  const notOnce = Object.keys(listed).filter((f) => fetchedByScripts[`/${f}`] !== 1);
  check(notOnce.length === 0, `each kept file downloaded once on the first visit (${JSON.stringify(fetchedByScripts)})`);
  check(first['/'] === 1 && first['/voltmerge.wasm'] === 1 && first['/voltmerge.js'] === 1,
    `the page and the game's code each came once (${JSON.stringify(first)})`);
  const firstCache = await cachedKeys(page);
  check(firstCache.names.length === 1 && firstCache.keys.length === Object.keys(listed).length,
    `one cache holding each file at its revision after the first visit (${firstCache.names}: ${firstCache.keys.length})`);

  // No network: the game still opens, plays a tap on BUY and saves it, with nothing in the
  // console.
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
  await page.waitForTimeout(3000);  // past the page's update check
  check(errors.length === 0, `nothing in the console offline ${errors.join(' | ')}`);

  // Back online with a release that changed one file: this visit still runs the kept version
  // while the new worker fetches that file alone; the next visit opens the new one.
  await server.offline(false);
  released = true;
  server.requests.clear();
  server.log.length = 0;
  await page.reload();
  await game.started(page, 5);
  check(await release(page) === 1, 'the visit that finds a new release plays the version it has');
  const wanted = `voltmerge.js?rev=${revision(rewrite('/voltmerge.js', readFileSync(join(webDir, 'voltmerge.js'))))}`;
  let cache = await cachedKeys(page);
  for (let waited = 0; waited < patience && !(cache.keys.includes(wanted) && cache.keys.length === firstCache.keys.length);
    waited += 250) {
    await page.waitForTimeout(250);
    cache = await cachedKeys(page);
  }
  check(cache.keys.includes(wanted) && cache.keys.length === firstCache.keys.length,
    `the new release's script replaces the old one in the cache (${cache.keys.filter((k) => k.startsWith('voltmerge.js'))})`);
  const update = counts();
  const fetched = Object.keys(update).filter((p) => p !== '/sw.js');
  check(fetched.length === 1 && fetched[0] === '/voltmerge.js' && update['/voltmerge.js'] === 1,
    `the new release fetched the changed file alone (${JSON.stringify(update)})`);
  await page.reload();
  await game.started(page, 5);
  check(await release(page) === 2, 'the next visit opens the new release');
  check(errors.length === 0, `no page errors ${errors.join(' | ')}`);
});
