#!/usr/bin/env bash
# The pictures for a store page: plays one scripted session of the real game in a window under
# Xvfb and writes five portrait screenshots at each phone size:
#   1-first-minute   a new player's first minute: two athletes bought, the merge lesson's hand
#   2-full-board     a full board of every level, paid on a tick, the car charging
#   3-claim          the new-car reveal: the claim panel with the car on its turntable
#   4-collection     the collection room, the new car on its shelf with fireworks
#   5-night-city     a later location, the night city, with a board of its own
# and, from the same session in a landscape window, the store's 1024x500 feature graphic (the
# full board): OUT_DIR/feature-graphic-1024x500.png.
# Usage: scripts/store-screenshots.sh [OUT_DIR] (default store-screenshots/); the game is
# built first if build/voltmerge is missing. Sizes: 1242x2688 and 1080x1920.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$(mkdir -p "${1:-$ROOT/store-screenshots}" && cd "${1:-$ROOT/store-screenshots}" && pwd)
GAME="$ROOT/build/voltmerge"
source "$ROOT/scripts/deps.sh"
need_packages "${BUILD_PACKAGES[@]}" xvfb xauth libgl1-mesa-dri
[ -x "$GAME" ] || build_into "$ROOT/build" -DVOLTMERGE_TESTS=OFF

# ---- Building a board by playing it ----------------------------------------------------------------
# The buy takes the first free seat, line by line; two equal athletes dragged together make
# one of the next level on the second one's seat. `grow L` prints the lines that grow a level-L
# athlete on the lowest free seats, using SEATS (0 = free) as the board.
SEATS=(0 0 0 0 0 0 0 0 0 0 0 0)
MADE=0
first_free() { local i; for i in "${!SEATS[@]}"; do [ "${SEATS[$i]}" = 0 ] && { echo "$i"; return; }; done; echo -1; }
seat_name() { echo "\"Athlete $(($1 / 4))-$(($1 % 4))\""; }
grow() {
    local level=$1 a b
    if [ "$level" = 1 ]; then
        MADE=$(first_free)
        SEATS[$MADE]=1
        printf 'click BuyButton\nwait 0.4\n'
        return
    fi
    grow $((level - 1)); a=$MADE
    grow $((level - 1)); b=$MADE
    printf 'drag-object %s %s 0.3\nwait 0.6\n' "$(seat_name "$b")" "$(seat_name "$a")"
    SEATS[$b]=0
    SEATS[$a]=$level
    MADE=$a
}
# Every level from 6 down to 2 on the first seats, the rest level 1: twelve athletes.
full_board() {
    SEATS=(0 0 0 0 0 0 0 0 0 0 0 0)
    printf 'click "LineSign 1"\nclick "LineSign 2"\n'
    local level
    for level in 6 5 4 3 2; do grow "$level"; done
    while [ "$(first_free)" != -1 ]; do grow 1; done
}

# ---- The session -----------------------------------------------------------------------------------
session() {
    local dir=$1
    cat <<EOF
# 1: a new player's first minute, past the loading screen: two athletes bought, the merge lesson.
wait 1.5
click BuyButton
wait 7
click BuyButton
wait 1.2
screenshot $dir/1-first-minute.png
drag-object "Athlete 0-1" "Athlete 0-0" 0.5
wait 2
# 2: a little later, money to spend: a full board of every level, shot as a tick pays it.
pref-int MoneyCount1 2000000000
EOF
    full_board
    cat <<EOF
# The session's clock is the driver's fixed frames, so this lands just after a charge tick,
# every athlete's income risen over its head.
wait 2.7
screenshot $dir/2-full-board.png
# 3: the car fills; sent off, the first car of its level is revealed on the claim panel.
wait 20
press-object ChargeControl
release-object ChargeControl
wait 2.6
screenshot $dir/3-claim.png
# 4: claimed, it drives onto its shelf in the collection room, with fireworks.
click ClaimButton
wait 4.2
screenshot $dir/4-collection.png
click OKButton
wait 3
# 5: a later location, the night city, where the board comes along.
pref-int LastLevelIndex 2
pref-int LocationLevel 2
pause
kill
wait 2.9
screenshot $dir/5-night-city.png
EOF
}

# Plays the session in a window of SIZE, its pictures into DIR.
play() {
    local size=$1 dir=$2 data
    mkdir -p "$dir"
    data=$(mktemp -d)
    session "$dir" > "$data/session.script"
    xvfb-run -a -s "-screen 0 1242x2688x24" "$GAME" --script "$data/session.script" --window "$size" \
        --data-dir "$data/store" > "$data/out.txt" 2> "$data/err.txt" || { cat "$data/err.txt" >&2; exit 1; }
    rm -rf "$data"
}
for size in 1242x2688 1080x1920; do
    play "$size" "$OUT/$size"
    echo "store-screenshots: $OUT/$size"
done
wide=$(mktemp -d)
play 1024x500 "$wide"
mv "$wide/2-full-board.png" "$OUT/feature-graphic-1024x500.png"
rm -rf "$wide"
echo "store-screenshots: $OUT/feature-graphic-1024x500.png"
