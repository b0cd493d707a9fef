#!/usr/bin/env bash
# Builds the fuzz targets with clang (-fsanitize=fuzzer,address,undefined) in build-fuzz/ and
# runs each for a bounded time, starting from its committed seed corpus. What a run finds
# new goes to build-fuzz/fuzz-corpus/<target>; a failing input to build-fuzz/fuzz-artifacts.
#   tests/fuzz/run.sh                          every target, 60 s each
#   TIPTOE_FUZZ_SECONDS=3600 tests/fuzz/run.sh fuzz_settings_store    one target, an hour
set -euo pipefail
TIPTOE_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$TIPTOE_ROOT/scripts/setup.sh"
TIPTOE_PACKAGES+=(clang libclang-rt-dev)
tiptoe_install_packages

build=${TIPTOE_FUZZ_BUILD_DIR:-$TIPTOE_ROOT/build-fuzz}
CC=clang CXX=clang++ cmake -S "$TIPTOE_ROOT" -B "$build" -DTIPTOE_FUZZ=ON -DTIPTOE_TESTS=OFF \
    -DTIPTOE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz

seconds=${TIPTOE_FUZZ_SECONDS:-60}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_settings_store fuzz_script_parser fuzz_particle_config
                                     fuzz_options fuzz_image_header fuzz_asset_manifests)
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$build/fuzz-artifacts"
# Each target on a core of its own, as many at once as there are cores (each still runs for
# its full time); what each says is kept and shown in order at the end.
fuzz_one() {
    local t=$1 found="$build/fuzz-corpus/$1" report="$build/fuzz-artifacts/$1.report"
    mkdir -p "$found"
    echo "fuzz: $t for $seconds s" >"$report"
    # New inputs go to the first folder; the committed seeds stay as they are.
    if ! "$build/tests/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$t-" \
        "$found" "$TIPTOE_ROOT/tests/fuzz/corpus/$t" 2>"$build/fuzz-artifacts/$t.log"; then
        { tail -60 "$build/fuzz-artifacts/$t.log"; echo "fuzz: $t failed"; } >>"$report"
        return 1
    fi
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" \
        "$build/fuzz-artifacts/$t.log" >>"$report" || true
}
status=0 running=0
for t in "${targets[@]}"; do
    if [ "$running" -ge "$(nproc)" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
    fuzz_one "$t" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done
for t in "${targets[@]}"; do
    cat "$build/fuzz-artifacts/$t.report"
done
[ "$status" = 0 ] || { echo "fuzz: a target failed" >&2; exit 1; }
