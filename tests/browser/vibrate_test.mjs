// The phone's vibration in the browser build: a merge played by touch calls
// navigator.vibrate while the settings' vibration switch is on, and never once it is off.
// The page's navigator.vibrate is replaced before the game loads by one that notes its calls.
//
//   node tests/browser/vibrate_test.mjs [BUILD_WEB_DIR]
// Exit status 0 pass, 1 fail, 77 skipped (no browser build or no Chromium).
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { browserEnv, game, playOnPhone, serveDir } from './browser_env.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.argv[2] || join(here, '..', '..', 'build-web'));

const env = await browserEnv(webDir);
const server = await serveDir(webDir);

await playOnPhone(env, server, async (context, check) => {
  await context.addInitScript(() => {
    window.vmVibrations = [];
    Object.defineProperty(Navigator.prototype, 'vibrate', {
      configurable: true,
      value: function (pattern) { window.vmVibrations.push(pattern); return true; },
    });
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const cdp = await context.newCDPSession(page);
  const vibrations = () => page.evaluate(() => window.vmVibrations.slice());
  const forget = () => page.evaluate(() => { window.vmVibrations.length = 0; });
  const tap = async (name) => {
    const at = await game.aim(page, name);
    if (!at) throw new Error(`"${name}" is not on the canvas`);
    await page.touchscreen.tap(at.x, at.y);
    await game.waitFrames(page, 6);
  };
  // A finger laid on one athlete, slid onto another and lifted there.
  const drag = async (from, to) => {
    const a = await game.aim(page, from), b = await game.aim(page, to);
    if (!a || !b) throw new Error(`cannot aim at "${from}" and "${to}"`);
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y }] : [] });
    await touch('touchStart', a);
    await game.waitFrames(page, 3);
    for (let i = 1; i <= 12; ++i) {
      await touch('touchMove', { x: a.x + (b.x - a.x) * i / 12, y: a.y + (b.y - a.y) * i / 12 });
      await game.waitFrames(page, 1);
    }
    await game.waitFrames(page, 6);  // held over the partner for a few physics steps
    await touch('touchEnd');
    await game.waitFrames(page, 20);
  };
  const level = (line, seat) => game.prefInt(page, `Generator_${line}_${seat}_Level`);
  // Waits for a stored number to reach `want` (a busy machine may take many frames).
  const until = (key, want) => page.waitForFunction(([k, w]) =>
    Module.ccall('vm_pref_int', 'number', ['string'], [k]) >= w, [key, want], { polling: 100 });
  const buy = async (count) => {
    const before = await game.prefInt(page, 'GeneratorPriceNum');
    await tap('BuyButton');
    await until('GeneratorPriceNum', before + 1);
    if (count > 1) await buy(count - 1);
  };

  // The developer menu pays for the athletes, so the test does not wait for income.
  await page.goto(`${server.url}?debug`);
  await game.started(page);
  await page.keyboard.press('Space');
  await game.waitFrames(page, 6);
  await tap('DevMoney 1K');
  await until('MoneyCount1', 1000);
  await page.keyboard.press('Space');
  await game.waitFrames(page, 6);

  // Switch on (as on a first run): two athletes bought, then merged.
  await buy(2);
  // A tap is one press (the browser's made-up mouse events after a touch press nothing).
  check(await game.prefInt(page, 'GeneratorPriceNum') === 2, `two taps buy two athletes (${await game.prefInt(page, 'GeneratorPriceNum')})`);
  check((await vibrations()).length === 2, `each purchase vibrates once (${JSON.stringify(await vibrations())})`);
  await forget();
  await drag('Athlete 0-1', 'Athlete 0-0');
  const onMerge = await vibrations();
  check(onMerge.length === 1 && onMerge[0] > 0, `the merge vibrates once (${JSON.stringify(onMerge)})`);

  // Switch off in the settings: the next merge is silent to the hand.
  await tap('SettingsButton');
  await game.waitFrames(page, 30);  // the panel fades in
  await tap('VibrationToggle');
  await page.waitForFunction(() => Module.ccall('vm_has_pref', 'number', ['string'], ['VibrationOn']) === 1, null,
    { polling: 100 });
  await tap('SettingsDone');
  await game.waitFrames(page, 30);
  const stored = await page.evaluate(() => Module.ccall('vm_has_pref', 'number', ['string'], ['VibrationOn']));
  check(stored === 1 && await game.prefInt(page, 'VibrationOn') === 0, 'the switch is stored off');
  await forget();
  await buy(2);
  await drag('Athlete 0-2', 'Athlete 0-1');
  await buy(1);  // a purchase saves the board: the merges can be read back
  check(await level(0, 0) === 2 && await level(0, 1) === 2,
    `both merges happened (levels ${await level(0, 0)}, ${await level(0, 1)})`);
  const whileOff = await vibrations();
  check(whileOff.length === 0, `nothing vibrates while the switch is off (${JSON.stringify(whileOff)})`);
  check(errors.length === 0, `no page errors ${errors.join(' | ')}`);
});
