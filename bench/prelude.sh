# Sourced by the measures in bench/. bench_prelude NAME BUILD_DIR TARGET... builds the
# targets a measure runs in BUILD_DIR (default: the repository's build/) and sets root, build
# and work, a temporary folder removed when the measure exits.
bench_prelude() {
    local name=$1 build_arg=$2
    shift 2
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    build=$(cd "${build_arg:-$root/build}" && pwd) || exit 1
    echo "Building..."
    cmake --build "$build" --target "$@" >/dev/null ||
        { echo "$name.sh: the build failed" >&2; exit 1; }
    work=$(mktemp -d "/tmp/chimewell-$name.XXXXXX")
    trap 'rm -rf "$work"' EXIT
}
