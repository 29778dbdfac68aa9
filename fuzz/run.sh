#!/usr/bin/env bash
# Builds the fuzz targets with clang (installing clang and its fuzzer runtime from Debian
# when missing) in build-fuzz/, and runs them one after another.
#   fuzz/run.sh [TARGET...]            each target (all by default) for FUZZ_RUNS inputs
#                                      (1,000,000 unless set), going on past what it finds;
#                                      the inputs that broke a target are kept in
#                                      build-fuzz/findings/TARGET/ and the run fails
#   fuzz/run.sh --seeds BUILD TARGET   the target built in BUILD over its seeds, once (the
#                                      short run ./test makes)
# Targets: calendar_reader vdir_item argument_reader date_text. FUZZ_OPTIONS adds
# libFuzzer's own options (-max_total_time=600, -max_len=4096, ...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

seeds_of() {
    case $1 in
        calendar_reader | vdir_item) echo "$root/tests/ical/corpus" ;;
        argument_reader) echo "$root/fuzz/seeds/arguments" ;;
        date_text) echo "$root/fuzz/seeds/dates" ;;
        *) echo "unknown fuzz target: $1" >&2 && return 2 ;;
    esac
}

if [ "${1:-}" = "--seeds" ]; then
    build=${2:?build folder}
    target=${3:?fuzz target}
    seeds=$(seeds_of "$target")
    # shellcheck disable=SC2086 # one folder or more
    exec "$build/fuzz/fuzz_$target" -runs=0 $seeds
fi

targets=("$@")
((${#targets[@]})) || targets=(calendar_reader vdir_item argument_reader date_text)
for target in "${targets[@]}"; do seeds_of "$target" >/dev/null; done

"$root/scripts/install-packages.sh" clang libclang-rt-dev llvm

build="$root/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHIMEWELL_FUZZ=ON -DCHIMEWELL_TESTS=OFF \
        -DCHIMEWELL_BENCH=OFF -DCHIMEWELL_E2E=OFF >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target chimewell_fuzzers

failed=()
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    log="$build/findings/$target.log"
    mkdir -p "$corpus" "$findings"
    echo "Fuzzing $target for ${FUZZ_RUNS:-1000000} inputs (log: $log)"
    seeds=$(seeds_of "$target")
    # One job in a child process, so that a crash, a hang or running out of memory is kept
    # and the run goes on. The new inputs go to the build folder, never among the seeds.
    # shellcheck disable=SC2086 # the seed folders and the options are lists
    "$build/fuzz/fuzz_$target" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -timeout=10 -rss_limit_mb=2048 -runs="${FUZZ_RUNS:-1000000}" \
        -artifact_prefix="$findings/" ${FUZZ_OPTIONS:-} "$corpus" $seeds >"$log" 2>&1 || true
    grep -E '^#[0-9]+' "$log" | tail -n 1
    found=$(find "$findings" -type f | wc -l)
    if ((found)); then
        echo "$target: $found inputs broke it, kept in $findings"
        failed+=("$target")
    fi
done
((${#failed[@]} == 0)) || { echo "Findings in: ${failed[*]}"; exit 1; }
