// A session played in the page opened with ?record — real touches and a real mouse drag in
// headless Chromium — replays in the native headless driver to the same state.
//
//   node tests/browser/record_test.mjs BUILD_WEB_DIR VOLTMERGE_BINARY
// Exit status 0 pass, 1 fail, 77 skipped (no browser build or no Chromium).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { browserEnv, game, playOnPhone, serveDir, skip } from './browser_env.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.argv[2] || join(here, '..', '..', 'build-web'));
const binary = process.argv[3];
if (!binary) skip('no native binary given to replay with');

const env = await browserEnv(webDir);
const server = await serveDir(webDir);

// The sections that are the game's state; the rest (rope points, the barriers' angles)
// comes from the platform's sine and cosine, which need not agree to the last bit.
const state = ['money', 'prices', 'board', 'charger', 'device', 'upgrades', 'collection', 'levels', 'settings',
  'screen', 'idle', 'prefs', 'frame', 'goals'];

await playOnPhone(env, server, async (context, check) => {
  const page = await context.newPage();
  const dumps = [];
  const errors = [];
  page.on('console', (m) => {
    const text = m.text();
    if (text.startsWith('{')) dumps.push(JSON.parse(text));
    if (m.type() === 'error') errors.push(text);
  });
  page.on('pageerror', (e) => errors.push(String(e)));

  await page.goto(`${server.url}?record`);
  await game.started(page);
  check(errors.length === 0, `the recorded page starts without errors ${errors.join(' | ')}`);
  check((await game.aim(page, 'DevSaveRecording')) !== null || (await game.aim(page, 'DevSwitch')) !== null,
    'a recorded page has the developer menu (its SAVE RECORDING)');

  // Money from the developer menu (the space key), two athletes bought by touch, then one
  // dragged onto the other with the mouse.
  await page.keyboard.press('Space');
  await game.waitFrames(page, 5);
  const money = await game.aim(page, 'DevMoney 1K');
  check(money !== null, 'the developer menu opened on the space key');
  if (money) await page.touchscreen.tap(money.x, money.y);
  await game.waitFrames(page, 5);
  await page.keyboard.press('Space');
  await game.waitFrames(page, 5);
  for (let i = 0; i < 2; ++i) {
    const buy = await game.aim(page, 'BuyButton');
    if (buy) await page.touchscreen.tap(buy.x, buy.y);
    await game.waitFrames(page, 40);
  }
  await game.waitFrames(page, 150);  // they walk to their seats
  const from = await game.aim(page, 'Seat 0-0');
  const to = await game.aim(page, 'Seat 0-1');
  check(from !== null && to !== null, 'both seats are on the canvas');
  if (from && to) {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let step = 1; step <= 8; ++step) {
      await page.mouse.move(from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8);
      await game.waitFrames(page, 2);
    }
    await page.mouse.up();
  }
  await game.waitFrames(page, 60);
  await page.touchscreen.tap(30, 200);  // the grass: a tap boost
  await game.waitFrames(page, 30);

  await page.evaluate(() => Module.ccall('vm_recording_end', null, [], []));
  const recording = await page.evaluate(() => Module.ccall('vm_recording_text', 'string', [], []));
  await page.waitForTimeout(200);
  check(dumps.length > 0, 'the end of the recording printed the last state');
  check(/^press /m.test(recording) && /^move /m.test(recording) && /^release /m.test(recording),
    'the recording holds the presses, the drag and the releases');
  const played = dumps[dumps.length - 1];
  const seats = played?.board?.lines?.[0]?.seats ?? [];
  check(seats[0] === null && seats[1] === 2, `the page merged the two athletes (${JSON.stringify(seats)})`);

  const dir = mkdtempSync(join(tmpdir(), 'voltmerge-replay-'));
  try {
    const script = join(dir, 'session.script');
    writeFileSync(script, recording);
    const out = execFileSync(binary, ['--headless', '--script', script, '--data-dir', join(dir, 'data')],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    const replayed = out.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l)).pop();
    check(replayed !== undefined, 'the replay printed its last state');
    for (const key of state) {
      const a = JSON.stringify(played?.[key]), b = JSON.stringify(replayed?.[key]);
      check(a === b, `"${key}" of the replay is the page's${a === b ? '' : `: ${a} vs ${b}`}`);
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
