#!/usr/bin/env bash
# Runs every fuzz target in DIR for SECONDS each over its seed corpus (fuzz/corpus/<name>),
# working on a temporary copy so the corpus in the source tree stays as committed. Every
# target whose source is in fuzz/ must have been built and must run clean, so a renamed or
# unbuilt target fails the run instead of passing unseen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir=${1:?fuzz build directory}
seconds=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=0
for source in "$root"/fuzz/*_fuzz.cpp; do
    [ -e "$source" ] || continue
    name=$(basename "$source" .cpp)
    target="$dir/$name"
    if [ ! -x "$target" ]; then
        echo "fuzz target $name was not built in $dir"
        exit 1
    fi
    mkdir -p "$work/$name"
    if [ -d "$root/fuzz/corpus/$name" ]; then
        cp -r "$root/fuzz/corpus/$name/." "$work/$name/"
    fi
    echo "fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 "$work/$name" \
        >"$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log"; exit 1; }
    count=$((count + 1))
done
if [ "$count" -eq 0 ]; then
    echo "no fuzz target sources in $root/fuzz"
    exit 1
fi
echo "$count fuzz targets ran clean"
