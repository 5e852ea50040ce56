// Draws the page's app icons (the home-screen icon of an installed page) as PNG files:
// a yellow lightning bolt with a dark outline on the game's blue, in a rounded square, and a
// full-bleed "maskable" one whose bolt stays inside the safe circle a launcher may cut.
//
//   node app/web/make_icons.mjs OUT_DIR
// Writes icon-192.png, icon-512.png, icon-maskable-512.png, apple-touch-icon.png (180) and
// startup-1242x2688.png (iOS's picture while an installed page starts).
//   node app/web/make_icons.mjs --desktop NAME OUT_DIR
// Writes the desktop's icons (see desktop() below).
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

// The bolt in a 0..1 box, clockwise from the top.
const BOLT = [[0.60, 0.04], [0.22, 0.56], [0.47, 0.56], [0.36, 0.96], [0.80, 0.40], [0.54, 0.40], [0.68, 0.04]];

function inside(poly, x, y) {
  let odd = false;
  for (let i = 0, j = poly.length - 1; i < poly.length; j = i++) {
    const [xi, yi] = poly[i], [xj, yj] = poly[j];
    if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) odd = !odd;
  }
  return odd;
}

function distanceToEdges(poly, x, y) {
  let best = Infinity;
  for (let i = 0, j = poly.length - 1; i < poly.length; j = i++) {
    const [ax, ay] = poly[j], [bx, by] = poly[i];
    const dx = bx - ax, dy = by - ay;
    const t = Math.max(0, Math.min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)));
    best = Math.min(best, Math.hypot(x - ax - t * dx, y - ay - t * dy));
  }
  return best;
}

function roundedSquare(x, y, r) {
  const cx = Math.min(Math.max(x, r), 1 - r), cy = Math.min(Math.max(y, r), 1 - r);
  return Math.hypot(x - cx, y - cy) <= r;
}

const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);
const LOADING_BLUE = [42, 132, 255];
const TOP = [126, 200, 240], BOTTOM = [38, 84, 170], BOLT_FILL = [255, 214, 64], BOLT_EDGE = [40, 30, 60];

// One sample of the picture at (x, y) in 0..1; null is transparent.
function sample(x, y, { maskable }) {
  if (!maskable && !roundedSquare(x, y, 0.22)) return null;
  // The bolt sits in the middle 60 % so a launcher's circle never cuts it.
  const bx = (x - 0.2) / 0.6, by = (y - 0.2) / 0.6;
  const inBolt = inside(BOLT, bx, by);
  const edge = distanceToEdges(BOLT, bx, by);
  if (inBolt && edge > 0.035) return mix(BOLT_FILL, [255, 245, 190], Math.max(0, 0.5 - by) * 0.8);
  if (inBolt || edge < 0.035) return BOLT_EDGE;
  const glow = Math.max(0, 1 - Math.hypot(x - 0.5, y - 0.5) / 0.5) * 0.25;
  return mix(mix(TOP, BOTTOM, y), [255, 255, 255], glow);
}

function pixels(size, options) {
  const rgba = Buffer.alloc(size * size * 4);
  const n = 4;  // 4 x 4 samples a pixel: smooth edges
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let sy = 0; sy < n; sy++) {
        for (let sx = 0; sx < n; sx++) {
          const c = sample((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size, options);
          if (!c) continue;
          r += c[0]; g += c[1]; b += c[2]; a += 1;
        }
      }
      const o = (py * size + px) * 4;
      if (a > 0) { rgba[o] = r / a; rgba[o + 1] = g / a; rgba[o + 2] = b / a; }
      rgba[o + 3] = Math.round((255 * a) / (n * n));
    }
  }
  return rgba;
}
const render = (size, options) => png(size, size, pixels(size, options));

// The picture an installed page shows while it starts on iOS: the icon on the loading
// screen's blue, a third of the width, a little above the middle.
function startupImage(w, h) {
  const rgba = Buffer.alloc(w * h * 4);
  const side = Math.round(w / 3), left = Math.round((w - side) / 2), top = Math.round(h * 0.4 - side / 2);
  const icon = pixels(side, { maskable: false });
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const o = (y * w + x) * 4;
      const ix = x - left, iy = y - top;
      const a = ix >= 0 && iy >= 0 && ix < side && iy < side ? icon[(iy * side + ix) * 4 + 3] / 255 : 0;
      const i = (iy * side + ix) * 4;
      for (let c = 0; c < 3; c++) rgba[o + c] = Math.round(LOADING_BLUE[c] * (1 - a) + (a ? icon[i + c] : 0) * a);
      rgba[o + 3] = 255;
    }
  }
  return png(w, h, rgba);
}

const CRC = new Int32Array(256).map((_, k) => {
  let c = k;
  for (let i = 0; i < 8; i++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c;
});
function crc32(bytes) {
  let c = -1;
  for (const b of bytes) c = CRC[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}
function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const out = Buffer.alloc(body.length + 8);
  out.writeUInt32BE(data.length, 0);
  body.copy(out, 4);
  out.writeUInt32BE(crc32(body), body.length + 4);
  return out;
}
function png(w, h, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(w, 0);
  header.writeUInt32BE(h, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  const rows = Buffer.alloc(h * (w * 4 + 1));
  for (let y = 0; y < h; y++) rgba.copy(rows, y * (w * 4 + 1) + 1, y * w * 4, (y + 1) * w * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// The desktop's icons, from the same picture: the rounded square at each hicolor size
// (OUT/hicolor/NxN/apps/NAME.png), and raw RGBA pixels for the window's own icon
// (OUT/window-icon-N.rgba, N x N x 4 bytes, rows from the top).
function desktop(out, name) {
  for (const size of [16, 24, 32, 48, 64, 128, 256, 512]) {
    const dir = join(out, 'hicolor', `${size}x${size}`, 'apps');
    mkdirSync(dir, { recursive: true });
    writeFileSync(join(dir, `${name}.png`), render(size, { maskable: false }));
  }
  for (const size of [32, 64, 128]) writeFileSync(join(out, `window-icon-${size}.rgba`), pixels(size, { maskable: false }));
}

const args = process.argv.slice(2);
if (args[0] === '--desktop' && args.length === 3) {
  desktop(args[2], args[1]);
} else if (args.length === 1 && !args[0].startsWith('--')) {
  const out = args[0];
  mkdirSync(out, { recursive: true });
  writeFileSync(join(out, 'icon-192.png'), render(192, { maskable: false }));
  writeFileSync(join(out, 'icon-512.png'), render(512, { maskable: false }));
  writeFileSync(join(out, 'icon-maskable-512.png'), render(512, { maskable: true }));
  writeFileSync(join(out, 'apple-touch-icon.png'), render(180, { maskable: true }));
  writeFileSync(join(out, 'startup-1242x2688.png'), startupImage(1242, 2688));
} else {
  console.error('usage: node make_icons.mjs OUT_DIR | node make_icons.mjs --desktop NAME OUT_DIR');
  process.exit(2);
}
