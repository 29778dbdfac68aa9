#!/usr/bin/env bash
# The install tree of `cmake --install`, into a prefix and with DESTDIR: every file in its
# place, the desktop entry, the AppStream metadata and the manual page accepted by their
# tools (where installed), the manual page naming every command and option of --help, and
# the installed program finding its files in the usual places: its pictures in the
# install's share/, its desktop library in its lib/ (which a command does not load), its
# store and its one-copy lock in the user's data home, made private (a data folder others
# may change is refused), and its autostart entry written at its first start (a copy run
# from its build folder writes none).
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "-- $*"; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
DESTDIR=$work/stage cmake --install "$build" --prefix /usr >/dev/null
step "cmake --install into a prefix and with DESTDIR: the same tree"
diff <(cd "$prefix" && find . | sort) <(cd "$work/stage/usr" && find . | sort) ||
    fail "the DESTDIR tree differs from the prefix's"

step "every file in its place"
files=(
    bin/chimewell
    lib/chimewell/desktop/libchimewell-desktop.so
    share/applications/chimewell.desktop
    share/metainfo/org.chimewell.chimewell.metainfo.xml
    share/icons/hicolor/scalable/apps/chimewell.svg
    share/man/man1/chimewell.1.gz
    share/doc/chimewell/copyright
    share/doc/chimewell/changelog.gz
)
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do files+=("share/icons/hicolor/${size}x${size}/apps/chimewell.png"); done
for picture in "$source"/images/*.gif "$source"/images/*.Gif "$source"/images/*.png; do
    files+=("share/chimewell/images/$(basename "$picture")")
done
for file in "${files[@]}"; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/chimewell" ] || fail "bin/chimewell cannot be run"
extra=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort | comm -13 <(printf '%s\n' "${files[@]}" | sort) -)
[ -z "$extra" ] || fail "installed but not expected: $extra"
python3 - "$prefix/share/icons/hicolor" "${sizes[@]}" <<'EOF' || fail "an icon is not at its size"
import struct, sys
folder, sizes = sys.argv[1], sys.argv[2:]
for size in sizes:
    with open(f"{folder}/{size}x{size}/apps/chimewell.png", "rb") as png:
        head = png.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", size
    assert struct.unpack(">II", head[16:24]) == (int(size), int(size)), size
with open(f"{folder}/scalable/apps/chimewell.svg") as svg:
    assert 'viewBox="0 0 64 64"' in svg.read()
EOF
gzip -t "$prefix/share/man/man1/chimewell.1.gz" "$prefix/share/doc/chimewell/changelog.gz"

if command -v desktop-file-validate >/dev/null; then
    step "desktop-file-validate accepts the menu entry"
    desktop-file-validate "$prefix/share/applications/chimewell.desktop" | grep -v ': hint: ' &&
        fail "desktop-file-validate complained"
fi
grep -qx 'Exec=chimewell' "$prefix/share/applications/chimewell.desktop" || fail "Exec is not chimewell"
grep -qx 'Categories=Utility;Calendar;' "$prefix/share/applications/chimewell.desktop" ||
    fail "the categories are not Utility and Calendar"
if command -v appstreamcli >/dev/null; then
    step "appstreamcli accepts the AppStream metadata"
    appstreamcli validate --no-net "$prefix/share/metainfo/org.chimewell.chimewell.metainfo.xml" >/dev/null ||
        appstreamcli validate --no-net "$prefix/share/metainfo/org.chimewell.chimewell.metainfo.xml" ||
        fail "appstreamcli complained"
fi
grep -q '<image>.*/docs/calendar.png</image>' "$prefix/share/metainfo/org.chimewell.chimewell.metainfo.xml" ||
    fail "the AppStream metadata shows no picture of the README"
if command -v man >/dev/null; then
    step "man reads the manual page without a warning"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/chimewell.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warned: $warnings"
fi

step "the manual page names every command and option of --help"
help=$("$prefix/bin/chimewell" --help)
page=$(gzip -dc "$prefix/share/man/man1/chimewell.1.gz" | sed 's/\\-/-/g')
for option in $(printf '%s\n' "$help" | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$page" || fail "the manual page does not name $option"
done
commands=$(printf '%s\n' "$help" | sed -n '/^The commands need no display:/,/^$/s/^  \([a-z][a-z]*\).*/\1/p')
[ -n "$commands" ] || fail "--help lists no command"
for command in $commands; do
    grep -q "^\.B $command\( \|$\)" <<<"$page" || fail "the manual page has no entry for $command"
done
for status in 0 1 2 3; do
    grep -qx "\.B $status" <<<"$page" || fail "the manual page does not tell exit status $status"
done

# The installed program, run by a user whose folders are all in the work folder.
user_env=(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY
    XDG_CONFIG_DIRS="$work/no-system")
as_user() {
    local home=$1
    shift
    "${user_env[@]}" HOME="$home" "$@"
}
store_in_help() {
    sed -n 's/^  alert store     //p'
}
step "the installed copy's store: in the data home, with XDG_DATA_HOME set and unset"
home=$work/home
[ "$(as_user "$home" "$prefix/bin/chimewell" --help | store_in_help)" = "$home/.local/share/chimewell/Nudgery.mdb" ] ||
    fail "without XDG_DATA_HOME the store is not in ~/.local/share/chimewell"
[ "$(as_user "$home" XDG_DATA_HOME="$work/data" "$prefix/bin/chimewell" --help | store_in_help)" = "$work/data/chimewell/Nudgery.mdb" ] ||
    fail "the store is not in \$XDG_DATA_HOME/chimewell"
[ "$(as_user "$home" XDG_DATA_HOME=relative/data "$prefix/bin/chimewell" --help | store_in_help)" = "$home/.local/share/chimewell/Nudgery.mdb" ] ||
    fail "a relative XDG_DATA_HOME was not left aside"
[ "$(as_user "$home" XDG_DATA_HOME="$work/data" "$prefix/bin/chimewell" --data-dir "$work/mine" --help | store_in_help)" = "$work/mine/Nudgery.mdb" ] ||
    fail "--data-dir did not win"
as_user "$home" "$prefix/bin/chimewell" --help | grep -qx "  pictures        $prefix/share/chimewell/images" ||
    fail "the installed copy does not take its pictures from the install's share/"
as_user "$home" "$prefix/bin/chimewell" --help | grep -qx "  desktop library $prefix/lib/chimewell/desktop/libchimewell-desktop.so" ||
    fail "the installed copy does not take its desktop library from the install's lib/"
loaded=$(as_user "$home" LD_DEBUG=libs "$prefix/bin/chimewell" month --data-dir "$work/empty" 2>&1 >/dev/null |
    sed -n 's/.*calling init: //p')
grep -q libQt6Core <<<"$loaded" || fail "the loader's account of month names no library"
if grep -E 'libQt6(Gui|Widgets|DBus)|libX|libxcb|libGL|libEGL|chimewell-desktop' <<<"$loaded"; then
    fail "the installed copy's month loads a library of the desktop"
fi

# Starts the desktop program offscreen (no tray: the first balloon comes as the pop-up,
# traced on stderr) and waits for its first announcement.
start_offscreen() {
    local home=$1 log=$2
    shift 2
    mkdir -p -m 700 "$home/run"
    # The job becomes the program itself, so that the clean-up's kill ends it.
    (exec "${user_env[@]}" HOME="$home" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen \
        QT_LOGGING_RULES='chimewell.*.info=true' "$@" >"$log" 2>&1) &
    pids+=($!)
    for _ in $(seq 100); do
        grep -q '^chimewell.announce: popup: Chimewell is Now Activated' "$log" && return 0
        sleep 0.2
    done
    cat "$log" >&2
    fail "the program did not announce its start"
}

step "the installed copy's first start: a private store, and Start at Login turned on and told"
home=$work/first
start_offscreen "$home" "$work/first.log" "$prefix/bin/chimewell"
[ "$(stat -c %a "$home/.local/share/chimewell")" = 700 ] || fail "the data folder is not 0700"
[ -f "$home/.local/share/chimewell/Nudgery.mdb" ] || fail "no store in ~/.local/share/chimewell"
[ "$(stat -c %a "$home/.local/share/chimewell/Chimewell.lock")" = 700 ] ||
    fail "the one-copy lock is not a private folder in the data folder"
entry=$home/.config/autostart/chimewell.desktop
grep -qx "Exec=$prefix/bin/chimewell" "$entry" || fail "the autostart entry does not start the installed copy"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" | grep -v ': hint: ' && fail "the autostart entry is not valid"
fi
grep -q '^Chimewell now starts at every login' "$work/first.log" || fail "the first balloon does not tell it"

step "the installed copy keeps alerts only in a data folder no one else can change"
home=$work/shared
mkdir -p "$home/.local/share/chimewell"
chmod 777 "$home/.local/share/chimewell"
if said=$(as_user "$home" "$prefix/bin/chimewell" add --title Tea --date 3/3/2099 --time "08:00 AM" 2>&1); then
    fail "a data folder all may write was used"
fi
grep -q "The data folder $home/.local/share/chimewell may be changed by other users" <<<"$said" ||
    fail "the refusal does not name the folder and the cause: $said"
[ ! -e "$home/.local/share/chimewell/Nudgery.mdb" ] || fail "a store was made in a shared folder"

step "a copy run from its build folder leaves Start at Login off"
home=$work/built
start_offscreen "$home" "$work/built.log" "$build/chimewell" --data-dir "$home/data"
[ -f "$home/data/Nudgery.mdb" ] || fail "no store in the given folder"
[ ! -e "$home/.config/autostart" ] || fail "the build folder's copy wrote an autostart entry"
echo "install tree: all checks passed"
