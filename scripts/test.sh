#!/usr/bin/env bash
# Sets up and runs every test: the core, UI, tool and end-to-end tests, the same but for the
# end-to-end ones again under AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz
# targets side by side, each briefly over its seed corpus. Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh

bash scripts/build.sh default
ctest --preset default -j "$(nproc)"

bash scripts/build.sh sanitize
ctest --preset sanitize -j "$(nproc)"

bash scripts/build.sh fuzz
bash scripts/run_fuzzers.sh build-fuzz/fuzz 20
