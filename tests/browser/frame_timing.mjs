// How smooth the browser build plays: loads build-web/ in headless Chromium composited in the
// GPU process (as a phone's GPU composites), fills the board (every line open, every seat
// taken), lets it settle and then reports, for each CPU slowdown, the game's own work per
// frame (from the main loop's start to its end) and the time between frames, as p50, p95
// and the longest over the sampled frames of every run.
//
//   node tests/browser/frame_timing.mjs [BUILD_WEB_DIR] [--runs N] [--frames N] [--cpu X,Y]
//     --cpu X,Y  the CPU slowdowns to measure (Chromium's throttling; 4 is a cheap phone), 1,4 unless told
// Exit status 0, 1 when the page did not start, 77 skipped (no build or no Chromium).
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { browserEnv, game, launchPhone, serveDir, takeOption } from './browser_env.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);
const option = (name, fallback) => takeOption(argv, name, fallback);
const runs = Number(option('--runs', '3'));
const frames = Number(option('--frames', '300'));
const cpus = option('--cpu', '1,4').split(',').map(Number);
if (!(runs >= 1) || !(frames >= 10) || !cpus.every((c) => c >= 1)) {
  console.error('usage: frame_timing.mjs [BUILD_WEB_DIR] [--runs N >= 1] [--frames N >= 10] [--cpu X,Y (each >= 1)]');
  process.exit(2);
}
const webDir = resolve(argv[0] || join(here, '..', '..', 'build-web'));

const env = await browserEnv(webDir);
const server = await serveDir(webDir);

// One visit at one slowdown: the work and the interval of each sampled frame, in ms.
async function visit(cpu) {
  const profile = mkdtempSync(join(tmpdir(), 'voltmerge-frames-'));
  const context = await launchPhone(env, profile, { gpu: true });
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    const cdp = await context.newCDPSession(page);
    if (cpu > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    await page.goto(server.url);
    await game.started(page, 30);
    const athletes = await page.evaluate(() => Module._vm_fill_board());
    if (!(athletes > 0)) throw new Error('the page has no board to fill');
    // Settled: the new athletes placed, their pulses on the wires, the first batches built.
    await game.waitFrames(page, 180);
    // The emscripten main loop calls these around each of the game's frames.
    const sample = await page.evaluate((n) => new Promise((done) => {
      const work = [], gaps = [];
      let start = 0, lastStart = 0;
      Module.preMainLoop = () => { start = performance.now(); };
      Module.postMainLoop = () => {
        work.push(performance.now() - start);
        if (lastStart) gaps.push(start - lastStart);
        lastStart = start;
        if (work.length >= n) {
          Module.preMainLoop = Module.postMainLoop = undefined;
          done({ work, gaps });
        }
      };
    }), frames);
    if (errors.length) throw new Error(`page errors: ${errors.join(' | ')}`);
    return { athletes, ...sample };
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const line = (name, xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return `${name.padEnd(26)} ${quantile(s, 0.5).toFixed(1).padStart(7)} ${quantile(s, 0.95).toFixed(1).padStart(7)} ` +
    `${s[s.length - 1].toFixed(1).padStart(8)}`;
};

let status = 0;
try {
  console.log(`${webDir}: full board, GPU compositing, ${runs} runs of ${frames} frames each`);
  console.log('ms                              p50     p95  longest');
  for (const cpu of cpus) {
    const work = [], gaps = [];
    let athletes = 0;
    for (let i = 0; i < runs; ++i) {
      const v = await visit(cpu);
      work.push(...v.work);
      gaps.push(...v.gaps);
      athletes = v.athletes;
    }
    console.log(line(`CPU x${cpu} game frame`, work));
    console.log(line(`CPU x${cpu} between frames`, gaps));
    console.log(`  (${athletes} athletes placed)`);
  }
} catch (e) {
  console.log(`FAIL: ${e}`);
  status = 1;
} finally {
  server.close();
}
process.exit(status);
