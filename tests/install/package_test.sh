#!/usr/bin/env bash
# The Debian package, made by CPack from the build as `cmake --build BUILD --target package`
# makes it (into a folder of its own): its name, its dependencies worked out from the
# program's libraries plus the SQLite driver that Qt loads at run time, every file of the
# install in it, and lintian finding nothing wrong (where lintian is installed).
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "-- $*"; }

step "cpack makes chimewell_VERSION_ARCH.deb"
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    fail "cpack failed"
}
deb=$work/chimewell_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work")"

step "its dependencies name the program's Qt libraries and Qt's SQLite driver"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6sql6-sqlite libqt6core6 libc6; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = chimewell ] || fail "the package is not named chimewell"

step "it carries the program, its pictures, menu entry, metadata, icons, manual and papers"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/chimewell ./usr/lib/chimewell/desktop/libchimewell-desktop.so \
    ./usr/share/chimewell/images/btnset.gif \
    ./usr/share/applications/chimewell.desktop \
    ./usr/share/metainfo/org.chimewell.chimewell.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/chimewell.svg \
    ./usr/share/icons/hicolor/48x48/apps/chimewell.png ./usr/share/man/man1/chimewell.1.gz \
    ./usr/share/doc/chimewell/copyright ./usr/share/doc/chimewell/changelog.gz; do
    grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
done

if command -v lintian >/dev/null; then
    step "lintian finds no error and no warning"
    # Run as root, lintian says that it would rather not; that is no finding of the package.
    findings=$(lintian --no-cfg "$deb" 2>&1 | grep -v 'running with root privileges' || true)
    [ -z "$findings" ] || fail "lintian: $findings"
fi
echo "package: all checks passed"
