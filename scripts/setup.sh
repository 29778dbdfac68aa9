#!/usr/bin/env bash
# Installs what Chimewell needs from Debian, then configures and builds it: everything,
# or with --target only that target and what it needs.
# Usage: scripts/setup.sh [--target TARGET] BUILD_DIR [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=()
if [ "${1:-}" = "--target" ]; then
    target=(--target "${2:?target name}")
    shift 2
fi
build=${1:?build folder}
shift

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libgl-dev sqlite3 libical-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xfonts-base trayer xdotool imagemagick x11-utils fonts-dejavu-core fonts-dejavu-extra
    poppler-utils
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0
    libxcb1-dev libx11-dev libxdamage-dev python3-dbus python3-gi
    xfce4-panel xfce4-notifyd xfconf
    dpkg-dev lintian desktop-file-utils appstream man-db
    radicale vdirsyncer python3-caldav
    clang libclang-rt-dev llvm
)
"$root/scripts/install-packages.sh" "${packages[@]}"

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" "${target[@]}"
