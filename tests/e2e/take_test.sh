#!/usr/bin/env bash
# A learner takes a unit test on a virtual display, keyboard only: the logon as the demo
# learner 1002, the notice, then on the course map Alt+T and U, unit 1's two test questions
# answered (the test status looked at on the way, Alt+S, and closed with Alt+O), the test
# progress window, and its Ok back to the map; Exit course ends the player, and the learner's
# scores file holds unit 1's score, which the learner tool shows. The course is the
# sample course with the test information file and test questions of tests/data/e2e_test.
# Given a directory and the screenshot program, it saves the test status window and the test
# progress window there as the learner sees them.
set -euo pipefail
player=${1:?player binary}
learner_tool=${2:?learner tool}
course=${3:?course directory}
fixture=${4:?test fixture directory}
shots=${5:-}
shooter=${6:-}
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"
cp "$fixture"/* "$work/course/"
# The test window's picture: the course's own if it has one, else its backdrop stands in.
if [ -z "$(find "$work/course" -maxdepth 1 -iname tbakad1a.dib)" ]; then
    cp "$work/course/backdrop.bmp" "$work/course/tbakad1a.dib"
fi

QT_QPA_PLATFORM=xcb "$player" --course "$work/course" >"$work/player.log" 2>&1 &
player_pid=$!

# shellcheck source=learner_input.sh
source "$(dirname "$0")/learner_input.sh"

log_on

alt_key t
sleep 0.3
keys u
asked=0
for _ in $(seq 20); do
    sleep 0.5
    if [ -n "$(found '^Test Progress$')" ]; then
        break
    fi
    [ -n "$(found '^Test Question$')" ] || continue
    wait_for '^Test Question$'
    [ -n "$(found '^XQN Test Form$')" ] || fail "no test window behind the question"
    asked=$((asked + 1))
    echo "test question $asked"
    if [ "$asked" = 2 ]; then
        alt_key s
        wait_for '^Test Results$'
        echo "the test status is up"
        shoot screenshot-test-status.png
        alt_key o
        wait_for '^Test Question$'
    fi
    xdotool key Down
    alt_key o
    sleep 0.3
    alt_key o
done
[ "$asked" = 2 ] || fail "$asked test questions were asked, not 2"
wait_for '^Test Progress$'
echo "the test progress is up"
shoot screenshot-test-progress.png
alt_key o
wait_for "$map_title"
[ -z "$(found '^XQN Test Form$')" ] || fail "the test window stayed open"
echo "back on the course map"

exit_course

# Both questions were answered right: unit 1 scored 100, and the score outlives the player.
record=$("$learner_tool" show 1002 --course "$work/course")
echo "$record"
tr -d ' \n' <<<"$record" | grep -q '"TestScores":\[100,' || fail "unit 1's test score is not kept"
echo "the score is kept"
