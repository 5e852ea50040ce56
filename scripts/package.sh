#!/usr/bin/env bash
# The desktop package: builds the game for release into build-package/ and makes its Debian
# package there (build-package/voltmerge_VERSION_ARCH.deb): the program, its launcher entry
# and icons, the software centre's description and the licence.
#   scripts/package.sh          then: sudo apt install ./build-package/voltmerge_*.deb
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"
need_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
OUT="$ROOT/build-package"
build_into "$OUT" -DCMAKE_BUILD_TYPE=Release -DVOLTMERGE_TESTS=OFF
rm -f "$OUT"/voltmerge_*.deb
(cd "$OUT" && cpack -G DEB -B "$OUT" >/dev/null)
"$ROOT/tests/package/check_package.sh" "$OUT"/voltmerge_*.deb
ls "$OUT"/voltmerge_*.deb
