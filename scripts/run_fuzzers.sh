#!/usr/bin/env bash
# Runs every fuzz target in DIR for SECONDS each over its seed corpus (fuzz/corpus/<name>),
# working on a temporary copy so the corpus in the source tree stays as committed. The
# targets run side by side, as many at once as the machine has cores, so the whole run takes
# SECONDS for each round of that many targets. Every target whose source is in fuzz/ must
# have been built and must run clean, so a renamed or unbuilt target fails the run instead of
# passing unseen; each failing target's log tail is shown.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir=${1:?fuzz build directory}
seconds=${2:-20}
slots=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names=()
for source in "$root"/fuzz/*_fuzz.cpp; do
    [ -e "$source" ] || continue
    name=$(basename "$source" .cpp)
    if [ ! -x "$dir/$name" ]; then
        echo "fuzz target $name was not built in $dir"
        exit 1
    fi
    names+=("$name")
done
if [ ${#names[@]} -eq 0 ]; then
    echo "no fuzz target sources in $root/fuzz"
    exit 1
fi

# Each target leaves its exit status beside its log; a target that leaves none did not finish.
fuzz_one() {
    local name=$1 status=0
    mkdir -p "$work/$name"
    if [ -d "$root/fuzz/corpus/$name" ]; then
        cp -r "$root/fuzz/corpus/$name/." "$work/$name/"
    fi
    "$dir/$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 "$work/$name" \
        >"$work/$name.log" 2>&1 || status=$?
    echo "$status" >"$work/$name.status"
}

echo "fuzzing ${#names[@]} targets for ${seconds}s each, $slots at a time"
running=0
for name in "${names[@]}"; do
    if [ "$running" -ge "$slots" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    fuzz_one "$name" &
    running=$((running + 1))
done
wait

failed=0
for name in "${names[@]}"; do
    status=$(cat "$work/$name.status" 2>/dev/null || echo "none")
    if [ "$status" != 0 ]; then
        echo "fuzz target $name failed (status $status):"
        tail -n 40 "$work/$name.log"
        failed=$((failed + 1))
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "$failed of ${#names[@]} fuzz targets failed"
    exit 1
fi
echo "${#names[@]} fuzz targets ran clean"
