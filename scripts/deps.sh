#!/usr/bin/env bash
# Installs the Debian packages a command needs, once. Sourced by run.sh and test.sh.
# Usage: need_packages pkg...
need_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "voltmerge needs these Debian packages: ${missing[*]}" >&2
        echo "install them with:  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get install -y -q "${missing[@]}" >/tmp/voltmerge-apt.log 2>&1; then
        apt-get update -q >/tmp/voltmerge-apt.log 2>&1
        apt-get install -y -q "${missing[@]}" >>/tmp/voltmerge-apt.log 2>&1 || {
            echo "apt-get install failed; see /tmp/voltmerge-apt.log" >&2
            tail -5 /tmp/voltmerge-apt.log >&2
            exit 1
        }
    fi
}

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsqlite3-dev nlohmann-json3-dev libstb-dev
    fonts-dejavu-core fonttools libcli11-dev libglfw3-dev libgles-dev libegl-dev libopenal-dev nodejs gnuplot-nox)
# Making the Debian package and checking it.
PACKAGE_PACKAGES=(dpkg-dev desktop-file-utils appstream)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils libgl1-mesa-dri sox
    "${PACKAGE_PACKAGES[@]}")
WEB_PACKAGES=(emscripten nodejs chromium)

# How many jobs a build or a test run takes: every core, or VOLTMERGE_JOBS on a shared machine.
build_jobs() {
    echo "${VOLTMERGE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}

# Configures and builds into $1 with extra cmake arguments after it.
build_into() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null || exit 1
    cmake --build "$dir" -j "$(build_jobs)" || exit 1
}
