// Plays the browser build in headless Chromium as a phone would: serves build-web/ on
// 127.0.0.1, taps the buy button by touch, checks the picture changed, and checks that what
// the game saved is still there after a reload, the charge of the car among it.
//
//   node tests/browser/browser_test.mjs [BUILD_WEB_DIR]
// Exit status 0 pass, 1 fail, 77 skipped (no browser build or no Chromium).
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { browserEnv, game, playOnPhone, serveDir } from './browser_env.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.argv[2] || join(here, '..', '..', 'build-web'));
const target = process.env.VOLTMERGE_TAP_TARGET || 'BuyButton';
const savedKey = process.env.VOLTMERGE_SAVED_KEY || 'GeneratorPriceNum';

const env = await browserEnv(webDir);
const server = await serveDir(webDir);

await playOnPhone(env, server, async (context, check) => {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  const canvasShot = () => page.locator('#canvas').screenshot();

  await page.goto(server.url);
  await game.started(page);
  check(errors.length === 0, `page starts without errors ${errors.join(' | ')}`);

  // Where the button is, from the game itself, turned into page coordinates.
  const aim = await game.aim(page, target);
  check(aim !== null, `"${target}" is on the canvas`);
  // The developer menu is for play-testing: a player's page has none.
  const hasDevMenu = async (p) => (await game.aim(p, 'DevSwitch')) !== null;
  check(!(await hasDevMenu(page)), 'no developer menu without ?debug');

  await game.waitFrames(page, 30);
  const before = await canvasShot();
  const savedBefore = await game.prefInt(page, savedKey);
  if (aim) await page.touchscreen.tap(aim.x, aim.y);
  await game.waitFrames(page, 20);
  const after = await canvasShot();
  check(!before.equals(after), 'the canvas changes after the tap');
  const savedAfterTap = await game.prefInt(page, savedKey);
  check(savedAfterTap === savedBefore + 1, `the tap bought once (${savedKey} ${savedBefore} -> ${savedAfterTap})`);
  // In a phone's browser tab the first tap takes the whole screen; the test leaves it again
  // to go on at the sizes it sets.
  const fullscreen = await page.evaluate(() => document.fullscreenElement === document.documentElement);
  check(fullscreen, 'the first tap in a browser tab goes fullscreen');
  if (fullscreen) await page.evaluate(() => document.exitFullscreen());
  await game.waitFrames(page, 5);

  // A phone resizes the page when its bars hide or it turns; a tap after that lands where it
  // is, and nowhere else (the last tap's place must not be pressed again).
  // (First the next athlete must be affordable, so a press on BUY would show.)
  await page.waitForFunction(() => Module.ccall('vm_pref_int', 'number', ['string'], ['MoneyCount1']) >= 150, null,
    { polling: 250 });
  await page.setViewportSize({ width: 360, height: 600 });
  await game.waitFrames(page, 10);
  await page.setViewportSize({ width: 360, height: 640 });
  await game.waitFrames(page, 10);
  await page.touchscreen.tap(30, 200);  // the grass beside the court, clear of every control
  await game.waitFrames(page, 20);
  const savedAfterGrass = await game.prefInt(page, savedKey);
  check(savedAfterGrass === savedAfterTap, `a tap on the grass after a resize buys nothing (${savedKey} ${savedAfterGrass})`);

  // A notched phone: the page's safe-area insets move the HUD's top and bottom clear of the
  // notch and the home bar (CSS pixels here, as the page sees them).
  const cdp = await context.newCDPSession(page);
  const balanceBefore = await game.aim(page, 'Balance');
  const buyBefore = await game.aim(page, 'BuyButton');
  let insetsSet = true;
  try {
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 44, bottom: 30, left: 0, right: 0 } });
  } catch (e) {
    insetsSet = false;
    console.log(`note: this Chromium cannot emulate safe-area insets (${e.message}); not checked`);
  }
  if (insetsSet) {
    await game.waitFrames(page, 45);  // the page is asked for its insets twice a second
    const balanceAfter = await game.aim(page, 'Balance');
    const buyAfter = await game.aim(page, 'BuyButton');
    check(balanceAfter && Math.abs(balanceAfter.y - balanceBefore.y - 44) < 2,
      `the balance moves below the notch (${balanceBefore?.y} -> ${balanceAfter?.y})`);
    check(buyAfter && Math.abs(buyBefore.y - buyAfter.y - 30) < 2,
      `BUY moves above the home bar (${buyBefore?.y} -> ${buyAfter?.y})`);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, bottom: 0, left: 0, right: 0 } });
  }

  // The game is laid out for every shape from 9:21 to 3:4, so a page of any of them is all
  // game (a tall phone, a tablet); a wider one shows a 3:4 column in the middle, as the
  // desktop window does.
  const canvasBox = () => page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height].map(Math.round);
  });
  for (const [w, h, box] of [[360, 840, [0, 0, 360, 840]], [600, 800, [0, 0, 600, 800]], [1280, 800, [340, 0, 600, 800]]]) {
    await page.setViewportSize({ width: w, height: h });
    await game.waitFrames(page, 5);
    const seen = await canvasBox();
    check(JSON.stringify(seen) === JSON.stringify(box), `a ${w}x${h} page shows the game at ${box} (${seen})`);
  }
  await page.setViewportSize({ width: 360, height: 640 });
  await game.waitFrames(page, 5);

  // A phone player switches away (the game pauses and saves), then the system ends the
  // page without any unload; the next visit must find what was saved, and the car on the
  // charger with the charge it had.
  const carCharge = (p) => p.evaluate(() => Module._vm_car_charge());
  await page.waitForFunction(() => Module._vm_car_charge() > 0, null, { polling: 250 });
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForTimeout(200);
  const chargeKept = await game.prefInt(page, 'DeviceCharge1');
  check(chargeKept > 0, `the pause keeps the car's charge (${chargeKept})`);
  await page.close({ runBeforeUnload: false });
  const again = await context.newPage();
  again.on('pageerror', (e) => errors.push(String(e)));
  await again.goto(`${server.url}?debug`);
  await game.started(again, 10);
  check(await hasDevMenu(again), 'the developer menu is built with ?debug');
  const savedAfterReload = await game.prefInt(again, savedKey);
  check(savedAfterReload === savedAfterTap, `${savedKey} survives the page being closed and opened again (${savedAfterReload})`);
  const chargeAfterReload = await carCharge(again);
  check(chargeAfterReload === chargeKept, `the car comes back with its charge (${chargeAfterReload}, was ${chargeKept})`);
  check(errors.length === 0, `no page errors ${errors.join(' | ')}`);
});
