#!/usr/bin/env bash
# Checks a Debian package of the game as a packager would: unpacked into a scratch root
# (dpkg -x), its launcher entry and software-centre description pass their validators,
# it depends on what the program needs at run time (the shared libraries it links, and EGL
# with the Mesa driver that GLFW opens), and the installed program starts and plays headless.
#   tests/package/check_package.sh FILE.deb
#   tests/package/check_package.sh --from-build BUILD_DIR   (makes the package from a build first)
set -euo pipefail
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
if [ "${1:-}" = "--from-build" ]; then
    (cd "$2" && cpack -G DEB -B "$SCRATCH/out" >/dev/null)
    DEB=$(ls "$SCRATCH"/out/voltmerge_*.deb)
else
    DEB=$1
fi
fail() { echo "package: $*" >&2; exit 1; }
for tool in dpkg-deb desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "package: $tool is missing; skipped" >&2; exit 77; }
done

ROOT="$SCRATCH/root"
dpkg -x "$DEB" "$ROOT"
APP_ID=io.voltmerge.Voltmerge
for f in usr/bin/voltmerge usr/share/applications/$APP_ID.desktop usr/share/metainfo/$APP_ID.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/$APP_ID.png usr/share/icons/hicolor/512x512/apps/$APP_ID.png \
         usr/share/doc/voltmerge/copyright; do
    [ -s "$ROOT/$f" ] || fail "$f is missing"
done
grep -q "DejaVu" "$ROOT/usr/share/doc/voltmerge/copyright" || fail "the licence does not cover the embedded font"
desktop-file-validate "$ROOT/usr/share/applications/$APP_ID.desktop" || fail "desktop-file-validate refused the entry"
grep -qx "StartupWMClass=Voltmerge" "$ROOT/usr/share/applications/$APP_ID.desktop" || fail "no StartupWMClass"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/$APP_ID.metainfo.xml" >"$SCRATCH/appstream.txt" 2>&1 \
    || { cat "$SCRATCH/appstream.txt" >&2; fail "appstreamcli refused the description"; }

# Every shared library the program links, and the run-time ones, among the dependencies.
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for p in libglfw3 libgles2 libopenal1 libsqlite3-0 libegl1 libgl1-mesa-dri; do
    echo "$DEPENDS" | grep -Eq "(^|, )$p( |,|$)" || fail "Depends lacks $p: $DEPENDS"
done
[ "$(dpkg-deb -f "$DEB" Section)" = games ] || fail "not in the games section"

# The installed program: its version, and a short headless session.
GAME="$ROOT/usr/bin/voltmerge"
"$GAME" --version | grep -Eq "^voltmerge [0-9]+\.[0-9]+\.[0-9]+" || fail "--version printed: $("$GAME" --version)"
printf 'frames 2\nclick BuyButton\nwait 1\ndump\n' > "$SCRATCH/play.script"
"$GAME" --headless --script "$SCRATCH/play.script" --data-dir "$SCRATCH/data" > "$SCRATCH/out.txt" 2> "$SCRATCH/err.txt" \
    || { cat "$SCRATCH/err.txt" >&2; fail "the installed program did not play"; }
grep -q '"athletes"\|"board"' "$SCRATCH/out.txt" || fail "the installed program printed no dump"
[ -s "$SCRATCH/data/prefs.sqlite" ] || fail "the installed program kept no saved game"
echo "package: $(basename "$DEB") unpacks, validates and plays ($DEPENDS)"
