#!/bin/sh
# Runs every fuzz target (or the ones named) for a bounded time each and reports the
# executions and the findings. Crash inputs land in build-fuzz/findings/<target>/;
# keep each one as fuzz/regressions/<target>/<name> once it is fixed, and the unit
# tests replay it from then on.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]      (default: 60 s, every target)
#
# Builds with clang, ASan, UBSan and libFuzzer in build-fuzz (VELLMOOR_FUZZ_BUILD to
# change). The corpus is seeded from the shipped content in data/, the kept seeds in
# fuzz/seeds/ and the kept crash inputs in fuzz/regressions/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELLMOOR_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-menu dialogue requirement effect events actions newgame saves playlist picture play links clock}

locked() {  # the build folders are shared: one build at a time
    if command -v flock >/dev/null; then flock /tmp/vellmoor-build.lock "$@"; else "$@"; fi
}

if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ locked cmake -S "$root" -B "$build" -DVELLMOOR_FUZZ=ON \
        -DVELLMOOR_TESTS=OFF -DVELLMOOR_BENCH=OFF >/dev/null
fi
programs=""
for t in $targets; do programs="$programs fuzz_$t"; done
# shellcheck disable=SC2086
locked cmake --build "$build" -j2 --target $programs >/dev/null

data=$root/data
n=0
seed() {  # seed TARGET: writes standard input as one seed file
    n=$((n + 1))
    cat >"$build/corpus/$1/shipped-$n"
}
nul() { printf '\000'; }

# Seeds from the shipped content, rebuilt on every run.
seed_from_content() {
    t=$1
    case $t in
    menu) for f in "$data"/txts/*.txt; do seed menu <"$f"; done ;;
    dialogue) find "$data/dial" -name '*.txt' | while read -r f; do seed dialogue <"$f"; done ;;
    requirement)
        cat "$data"/dial/Actions/*.txt "$data/dial/EventsMaster.txt" "$data/txts/EndingReqr.txt" \
            2>/dev/null | tr -d '\r' | grep -v '^$' | sort -u | head -200 |
            while IFS= read -r line; do printf '%s' "$line" | seed requirement; done ;;
    effect)
        find "$data/dial" -name '*.txt' -exec cat {} + 2>/dev/null | tr -d '\r' |
            grep -E '(^|\*)[0-9][-+]' | sort -u | head -200 |
            while IFS= read -r line; do printf '%s' "$line" | seed effect; done ;;
    events) [ -f "$data/dial/EventsMaster.txt" ] && seed events <"$data/dial/EventsMaster.txt" ;;
    actions) for f in "$data"/dial/Actions/*.txt; do { cat "$f"; nul; cat "$f"; } | seed actions; done ;;
    newgame) { cat "$data/dial/NewGame/SMaster.txt"; nul; cat "$data/dial/NewGame/EMaster.txt"; } |
        seed newgame ;;
    playlist) { cat "$data/soundtrack/MasterFile.txt"; nul; cat "$data/soundtrack/CreditsFile.txt"; } |
        seed playlist ;;
    picture)  # thirteen header bytes (transparency, two rectangles), then a shipped picture
        find "$data/images" "$data/speakers" -name '*.png' -size -64k | head -8 |
            while read -r f; do { printf '\001\000\010\000\010\000@\0000\303\277\303\270\000\004'; cat "$f"; } |
                seed picture; done
        find "$data/images" -name '*.jpg' -size -200k | head -4 |
            while read -r f; do { printf '\000\303\277\303\266\000\020\001\000\000\302\200\000\000\000\000'; cat "$f"; } |
                seed picture; done ;;
    links | clock) ;;  # from the kept seeds in fuzz/seeds/ only
    play)  # a seed for the random source, then steps: clicks, keys and ticks
        for s in 1 2 3 4; do
            { printf 'seed%04d' "$s"; head -c 300 /dev/urandom; } | seed play
        done ;;
    esac
    return 0
}

status=0
printf '%-12s %12s %10s  %s\n' target executions findings "kept in"
for t in $targets; do
    corpus=$build/corpus/$t
    findings=$build/findings/$t
    mkdir -p "$corpus" "$findings"
    seed_from_content "$t" 2>/dev/null || true
    dirs=$corpus
    for extra in "$root/fuzz/seeds/$t" "$root/fuzz/regressions/$t"; do
        [ -d "$extra" ] && dirs="$dirs $extra"
    done
    dict=
    [ -f "$root/fuzz/seeds/$t.dict" ] && dict=-dict="$root/fuzz/seeds/$t.dict"
    log=$build/findings/$t.log
    before=$(find "$findings" -type f | wc -l)
    # shellcheck disable=SC2086
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$build/fuzz/fuzz_$t" \
        $dict -max_total_time="$seconds" -print_final_stats=1 -timeout="${VELLMOOR_FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 \
        -artifact_prefix="$findings/" $dirs >"$log" 2>&1 || true
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    after=$(find "$findings" -type f | wc -l)
    new=$((after - before))
    [ "$new" -gt 0 ] && status=1
    printf '%-12s %12s %10s  %s\n' "$t" "${execs:-?}" "$new" "$findings"
done
exit $status
