#!/usr/bin/env bash
# A learner's session on a virtual display, keyboard only: the front screen's OK, the logon
# as the demo learner 1002 with the password typed in lower case, the notice about questions,
# unit 1 picked on the course map, the aims page into screen 1, Continue twice, Navigate back
# to the map and Exit course with OK. Afterwards the learner's record holds the first access,
# today's date, unit 1 started and the bookmark.
set -euo pipefail
player=${1:?player binary}
learner_tool=${2:?learner tool}
course=${3:?course directory}
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"

QT_QPA_PLATFORM=xcb "$player" --course "$work/course" >"$work/player.log" 2>&1 &
player_pid=$!

# shellcheck source=learner_input.sh
source "$(dirname "$0")/learner_input.sh"
# shellcheck source=answer_questions.sh
source "$(dirname "$0")/answer_questions.sh"
# Presses Return on the lesson window; a note that opens meanwhile takes its Return first, and
# a question is answered.
continue_lesson() {
    local before
    before=$(xdotool getwindowname "$(found ' - Screen ')" 2>/dev/null || true)
    wait_for ' - Screen '
    keys Return
    sleep 0.5
    if [ -n "$(found '^Note$')" ]; then
        wait_for '^Note$'
        keys Return
    fi
    answer_question || fail "a question window did not close"
    echo "Continue on: $before"
}

log_on
# Page Down selects unit 1 and its aims page; Enter starts there.
keys Next Return
wait_for ': Aim and objectives$'
echo "aims page: $(xdotool getwindowname "$window")"
keys Return
wait_for ' - Screen 1 of '
echo "screen 1: $(xdotool getwindowname "$window")"
continue_lesson
continue_lesson
wait_for ' - Screen '
alt_key n
wait_for "^$course_name - Course Map\$"
echo "back on the course map"
exit_course

record=$("$learner_tool" show 1002 --course "$work/course")
value() { printf '%s\n' "$record" | sed -n "s/^  \"$1\": \\(.*\\),\\{0,1\\}\$/\\1/p" | tr -d ',"'; }
first_unit=$(printf '%s\n' "$record" | sed -n '/"UnitStatus"/{n;p;q}' | tr -d ' ,')
today=$(date +%Y%m%d)
echo "record: first access $(value FirstAccessDone), date $(value LastAccessDate)," \
    "unit 1 status $first_unit, bookmark $(value BookmarkUnit)/$(value BookmarkTopic)/$(value BookmarkScreen)"
[ "$(value FirstAccessDone)" != 0 ] || fail "the first access was not recorded"
[ "$(value LastAccessDate)" = "$today" ] || fail "the access date is not today ($today)"
[ "$first_unit" = 1 ] || fail "unit 1 is not recorded as started"
[ "$(value BookmarkUnit)" = 1 ] || fail "the bookmark is not in unit 1"
[ "$(value BookmarkScreen)" -ge 1 ] || fail "the bookmark is not on a lesson screen"
if grep -qi tessa "$work/player.log"; then
    fail "the password appears in the player's output"
fi
echo "the record holds the session"
