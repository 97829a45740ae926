#!/usr/bin/env bash
# Draws docs/screenshot-*.png from the build tree's sample course on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset default --target take-screenshots sample_course >/dev/null
QT_QPA_PLATFORM=offscreen build/tests/take-screenshots build/course docs
