#!/usr/bin/env bash
# Draws docs/screenshot-*.png from the build tree's sample course on the offscreen platform;
# the test status and test progress windows, and a simulation screen with its task box, its
# control menu and a task's feedback, are taken from a virtual display, as the end-to-end tests
# of a unit test and of the simulation screens bring them up.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset default --target take-screenshots sample_course tessaline \
    tessaline-learner >/dev/null
QT_QPA_PLATFORM=offscreen build/tests/take-screenshots build/course docs
bash tests/e2e/take_test.sh build/src/tessaline build/tools/learner/tessaline-learner build/course tests/data/e2e_test "$PWD/docs" \
    "$PWD/build/tests/take-screenshots"
bash tests/e2e/simulation.sh build/src/tessaline build/course "$PWD/docs" "$PWD/build/tests/take-screenshots"
