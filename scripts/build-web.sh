#!/usr/bin/env bash
# The browser build: the same game compiled with Emscripten into build-web/
# (index.html, voltmerge.js, voltmerge.wasm, and what installs the page like an app: a
# manifest, icons and an offline worker). Serve that folder and open index.html.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"
need_packages cmake ninja-build emscripten nodejs nlohmann-json3-dev libstb-dev fonts-dejavu-core fonttools
# Debian's Emscripten finds its node modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
OUT="$ROOT/build-web"
mkdir -p "$OUT"
emcmake cmake -S "$ROOT" -B "$OUT/cmake" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DVOLTMERGE_TESTS=OFF >/dev/null
cmake --build "$OUT/cmake" -j "$(build_jobs)" --target voltmerge
cp "$OUT/cmake/voltmerge.js" "$OUT/cmake/voltmerge.wasm" "$OUT/"
cp "$ROOT/app/web/index.html" "$ROOT/app/web/manifest.webmanifest" "$OUT/"
# The home-screen icons are drawn by a script (only when it changed), not kept as pictures.
if [ ! -f "$OUT/icon-512.png" ] || [ "$ROOT/app/web/make_icons.mjs" -nt "$OUT/icon-512.png" ]; then
    node "$ROOT/app/web/make_icons.mjs" "$OUT"
fi
# The offline worker carries a fingerprint of every file it keeps, so new files make a new
# worker and reach the player on the next visit.
BUILD_ID=$(find "$OUT" -maxdepth 1 -type f ! -name sw.js -print0 | sort -z | xargs -0 cat "$ROOT/app/web/sw.js" \
    | sha256sum | cut -c1-16)
sed "s/__VOLTMERGE_BUILD__/$BUILD_ID/" "$ROOT/app/web/sw.js" > "$OUT/sw.js"
echo "browser build: $OUT (serve it and open index.html)" >&2
