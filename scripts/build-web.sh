#!/usr/bin/env bash
# The browser build: the same game compiled with Emscripten. build-web/ is the page folder
# and holds only what ships (index.html, voltmerge.js, voltmerge.wasm, and what installs the
# page like an app: a manifest, icons and an offline worker), each text and wasm file beside
# its precompressed .br and .gz; the build tree is build-web-tree/. Serve build-web/ and open
# index.html.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"
need_packages cmake ninja-build emscripten binaryen terser nodejs nlohmann-json3-dev libstb-dev fonts-dejavu-core fonttools \
    brotli zopfli optipng
# Debian's Emscripten finds its node modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
OUT="$ROOT/build-web"
TREE="$ROOT/build-web-tree"
emcmake cmake -S "$ROOT" -B "$TREE/cmake" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DVOLTMERGE_TESTS=OFF >/dev/null
cmake --build "$TREE/cmake" -j "$(build_jobs)" --target voltmerge

# The home-screen icons are drawn by a script and optimised (only when the script changed),
# not kept as pictures.
ICONS="$TREE/icons"
if [ ! -f "$ICONS/done" ] || [ "$ROOT/app/web/make_icons.mjs" -nt "$ICONS/done" ]; then
    rm -rf "$ICONS"
    node "$ROOT/app/web/make_icons.mjs" "$ICONS"
    for png in "$ICONS"/*.png; do zopflipng -y --lossy_transparent "$png" "$png" >/dev/null; done
    touch "$ICONS/done"
fi

# The store pictures, which the install prompt shows too (the manifest's screenshots): made by
# the desktop game's scripted session (scripts/store-screenshots.sh builds it if need be).
"$ROOT/scripts/store-screenshots.sh" "$TREE/store" >/dev/null

# The page folder is laid out afresh beside the old one and put in its place at the end, so
# it never holds a file from an earlier build.
PAGE="$TREE/page"
rm -rf "$PAGE"
mkdir -p "$PAGE"
cp "$TREE/cmake/voltmerge.js" "$TREE/cmake/voltmerge.wasm" "$ROOT/app/web/manifest.webmanifest" "$ICONS"/*.png "$PAGE/"
# Less to download on every cold visit: binaryen's size passes run over the linked program
# until they find nothing more (the link runs them once), and the glue script's local names
# are shortened (Debian's Emscripten has no closure compiler for it).
wasm-opt -Oz --converge --enable-exception-handling "$PAGE/voltmerge.wasm" -o "$PAGE/voltmerge.wasm"
terser "$PAGE/voltmerge.js" --compress --mangle -o "$PAGE/voltmerge.js"
# The loading bar counts the game's code in bytes as they arrive, whatever the server's compression.
CODE_BYTES=$(($(stat -c %s "$PAGE/voltmerge.wasm") + $(stat -c %s "$PAGE/voltmerge.js")))
sed "s/__VOLTMERGE_CODE_BYTES__/$CODE_BYTES/" "$ROOT/app/web/index.html" > "$PAGE/index.html"
# The worker keeps the files at the top; the screenshots beside them are for the install prompt.
# The offline worker lists every file it keeps with its revision (the start of its SHA-256),
# so a new build fetches only the files that changed.
FILES=$(cd "$PAGE" && for f in *; do if [ -f "$f" ]; then printf '%s\n' "$f"; fi; done | while read -r f; do
    printf '"%s": "%s", ' "$f" "$(sha256sum "$f" | cut -c1-16)"; done)
sed "s/__VOLTMERGE_FILES__/{ ${FILES%, } }/" "$ROOT/app/web/sw.js" > "$PAGE/sw.js"
mkdir -p "$PAGE/screenshots"
for png in "$TREE/store/1080x1920"/*.png; do optipng -o1 -quiet -strip all -out "$PAGE/screenshots/$(basename "$png")" "$png"; done
# Each text and wasm file beside its compressed twins, for a host that serves them as they are.
for f in "$PAGE"/*.html "$PAGE"/*.js "$PAGE"/*.wasm "$PAGE"/*.webmanifest; do
    brotli -q 11 -f -o "$f.br" "$f"
    zopfli -c "$f" > "$f.gz"
done

rm -rf "$OUT.old"
[ -d "$OUT" ] && mv "$OUT" "$OUT.old"
mv "$PAGE" "$OUT"
rm -rf "$OUT.old"
echo "browser build: $OUT (serve it and open index.html)" >&2
