// How long a level switch takes in the browser build: loads build-web/ in headless Chromium,
// lets the game start, then has it switch locations (destroy, instantiate the next, its first
// frame) many times and reports the mean per switch, as a median over the runs.
//
//   node tests/browser/level_switch_timing.mjs [BUILD_WEB_DIR] [--runs N] [--switches N] [--cpu X]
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
const switches = Number(option('--switches', '60'));
const cpu = Number(option('--cpu', '1'));
const webDir = resolve(argv[0] || join(here, '..', '..', 'build-web'));

const env = await browserEnv(webDir);
const server = await serveDir(webDir);
const means = [];
try {
  for (let run = 0; run < runs; ++run) {
    const profile = mkdtempSync(join(tmpdir(), 'voltmerge-levels-'));
    const context = await launchPhone(env, profile);
    try {
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      if (cpu > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
      await page.goto(server.url);
      await game.started(page, 120);
      // A few first, so every template has been built once (as a player's second visit).
      await page.evaluate(() => Module._vm_time_level_switch(3));
      const ms = await page.evaluate((n) => Module._vm_time_level_switch(n), switches);
      if (!(ms >= 0)) throw new Error('the page has no game to switch');
      means.push(ms);
      console.log(`run ${run + 1}: ${ms.toFixed(2)} ms a switch (${switches} switches)`);
    } finally {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  }
} catch (e) {
  console.error(String(e));
  server.close();
  process.exit(1);
}
server.close();
means.sort((a, b) => a - b);
console.log(`median: ${means[Math.floor(means.length / 2)].toFixed(2)} ms a level switch${cpu > 1 ? ` (CPU ${cpu}x slower)` : ''}`);
