// How fast the browser build starts: loads build-web/ in headless Chromium as a phone
// would (fresh profile each run, so nothing is cached), and reports, as medians over the
// runs, when the files arrived, when the game's start-up phases ended (its "vm:" marks)
// and when the first game frame was drawn. Optionally slows the CPU and the network down
// to a cheap phone's.
//
//   node tests/browser/startup_timing.mjs [BUILD_WEB_DIR] [--runs N] [--cpu X] [--net NAME] [--sounds]
//     --cpu X    CPU X times slower (Chromium's throttling; 4 is a cheap phone)
//     --net NAME a mobile network (Chromium's throttling): 4g (9 Mbit/s down, 150 ms round
//                trip), or Chromium's own presets slow4g (1.44 Mbit/s, 562 ms) and slow3g
//                (0.4 Mbit/s, 2 s). Files go compressed, their .br twins where the build has them
//     --sounds   also wait until every sound is made (builds that mark it)
// Exit status 0, 1 when the page did not start, 77 skipped (no build or no Chromium).
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { browserEnv, launchPhone, serveDir, takeOption } from './browser_env.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);
const option = (name, fallback) => takeOption(argv, name, fallback);
const runs = Number(option('--runs', '5'));
const cpu = Number(option('--cpu', '1'));
const net = option('--net', '');
const waitForSounds = argv.includes('--sounds') && argv.splice(argv.indexOf('--sounds'), 1).length > 0;
// Down and up in bytes a second, round trip in ms.
const networks = {
  '4g': { down: 9e6 / 8, up: 1.5e6 / 8, latency: 150 },
  slow4g: { down: (1.6e6 / 8) * 0.9, up: (750e3 / 8) * 0.9, latency: 150 * 3.75 },
  slow3g: { down: (500e3 / 8) * 0.8, up: (500e3 / 8) * 0.8, latency: 400 * 5 },
};
if (!(runs >= 1) || !(cpu >= 1) || (net && !networks[net])) {
  console.error(`usage: startup_timing.mjs [BUILD_WEB_DIR] [--runs N >= 1] [--cpu X >= 1] [--net ${Object.keys(networks).join('|')}]`);
  process.exit(2);
}
const webDir = resolve(argv[0] || join(here, '..', '..', 'build-web'));

const env = await browserEnv(webDir);

// Files are served gzipped to a browser that asks, as a real host would.
const server = await serveDir(webDir, { gzip: true });
const url = server.url;

// One cold visit: what the page's clock said at each moment, in ms from navigation.
async function visit() {
  const profile = mkdtempSync(join(tmpdir(), 'voltmerge-timing-'));
  const context = await launchPhone(env, profile);
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    const cdp = await context.newCDPSession(page);
    if (cpu > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    if (net) {
      await cdp.send('Network.enable');
      const n = networks[net];
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: n.latency, downloadThroughput: n.down, uploadThroughput: n.up,
      });
    }
    await page.goto(url);
    // The runtime may not be up yet when asked, so a failed call is "not yet".
    await page.waitForFunction(() => {
      try {
        return Module._vm_frame() >= 1;
      } catch {
        return false;
      }
    }, null, { timeout: 120000, polling: 'raf' });
    await page.waitForFunction(() => performance.getEntriesByName('vm:first frame').length > 0, null,
      { timeout: 10000 });
    if (waitForSounds) {
      await page.waitForFunction(() => performance.getEntriesByName('vm:sounds made').length > 0, null,
        { timeout: 60000 });
    }
    const t = await page.evaluate(() => {
      const out = {};
      for (const r of performance.getEntriesByType('resource')) {
        const name = r.name.split('/').pop();
        if (name === 'voltmerge.js' || name === 'voltmerge.wasm') out[`${name} arrived`] = r.responseEnd;
      }
      for (const m of performance.getEntriesByType('mark')) if (m.name.startsWith('vm:')) out[m.name] = m.startTime;
      // The page's loading screen, on screen from the first paint.
      for (const p of performance.getEntriesByType('paint')) if (p.name === 'first-contentful-paint') out['loading screen shown'] = p.startTime;
      return out;
    });
    if (errors.length) throw new Error(`page errors: ${errors.join(' | ')}`);
    return t;
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};

let status = 0;
try {
  const all = [];
  for (let i = 0; i < runs; ++i) all.push(await visit());
  const names = [...new Set(all.flatMap((t) => Object.keys(t)))].sort(
    (a, b) => median(all.map((t) => t[a] ?? 0)) - median(all.map((t) => t[b] ?? 0)));
  const size = (f) => (existsSync(join(webDir, f)) ? gzipSync(readFileSync(join(webDir, f)), { level: 9 }).length : 0);
  console.log(`${webDir}: ${runs} cold visits, CPU x${cpu}${net ? `, ${net} network` : ''}; ` +
    `gzip -9 ${((size('voltmerge.wasm') + size('voltmerge.js')) / 1024).toFixed(0)} KiB (wasm + js)`);
  console.log('moment (ms from navigation)          median      min      max');
  for (const n of names) {
    const xs = all.map((t) => t[n]).filter((x) => x !== undefined);
    console.log(`${n.padEnd(34)} ${median(xs).toFixed(0).padStart(8)} ${Math.min(...xs).toFixed(0).padStart(8)} ` +
      `${Math.max(...xs).toFixed(0).padStart(8)}`);
  }
} catch (e) {
  console.log(`FAIL: ${e}`);
  status = 1;
} finally {
  server.close();
}
process.exit(status);
