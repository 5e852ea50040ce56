// What both browser scripts need before they start: a browser build, Debian's Chromium and
// playwright-core. Exits with status 77 (skipped) and says why when one is missing.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';

export function skip(why) {
  console.log(`SKIP: ${why}`);
  process.exit(77);
}

function findChromium() {
  if (process.env.CHROMIUM && existsSync(process.env.CHROMIUM)) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  return null;
}

export async function browserEnv(webDir) {
  if (!existsSync(join(webDir, 'index.html'))) skip(`no browser build in ${webDir} (scripts/build-web.sh)`);
  const chromium = findChromium();
  if (!chromium) skip('no Chromium on PATH (set CHROMIUM)');
  try {
    return { chromium, playwright: await import('playwright-core') };
  } catch {
    skip('playwright-core is not installed (scripts/browser-deps.sh)');
  }
}
