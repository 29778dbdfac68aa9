#!/usr/bin/env bash
# Re-makes every picture in this folder and the program's icons in packaging/icons: builds
# the drawing tool in tools/draw-images (Qt), runs it, and turns its PNGs into the committed
# files with ImageMagick (GIF where the editor loads GIF files). Usage: images/draw-images.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$root/tools/draw-images" -B "$work/build" -G Ninja >/dev/null
cmake --build "$work/build" >/dev/null
mkdir -m 700 "$work/run"
XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen "$work/build/draw-images" "$work/stage" >/dev/null

for staged in "$work/stage"/*.png; do
    file=$(basename "$staged" .png)
    case "$file" in
        *.[gG]if) convert "$staged" -quantize Lab +dither -colors 256 "$here/$file" ;; # no speckle on the quiet wash
        *) convert "$staged" -strip -define png:exclude-chunks=date,time "$here/$file" ;;
    esac
done

# The icon theme's pictures, as they are installed.
icons="$root/packaging/icons"
rm -rf "$icons"
(cd "$work/stage/icons" && find . -type f) | while read -r icon; do
    mkdir -p "$icons/$(dirname "$icon")"
    case "$icon" in
        *.png) convert "$work/stage/icons/$icon" -strip -define png:exclude-chunks=date,time "$icons/$icon" ;;
        *) cp "$work/stage/icons/$icon" "$icons/$icon" ;;
    esac
done
