#!/usr/bin/env bash
# The author's preview on a virtual display: an unknown unit or screen is refused with a
# message and status 2 before any window shows; --unit 1 opens the lesson at screen 1, Enter
# plays it screen by screen to the unit's summary, answering each question the unit asks, and
# Exit there ends the player.
set -euo pipefail
player=${1:?player binary}
course=${2:?course directory}
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"

refused() {
    local expected=$1
    shift
    local status=0
    QT_QPA_PLATFORM=xcb "$player" --course "$work/course" "$@" >"$work/out.log" 2>"$work/err.log" ||
        status=$?
    if [ "$status" != 2 ] || ! grep -qF "$expected" "$work/err.log"; then
        echo "FAIL: $* gave status $status and:"
        cat "$work/err.log"
        exit 1
    fi
    echo "refused $*: $(cat "$work/err.log")"
}
refused "Unit 9 is not in the unit list" --unit 9
refused "Screen 40 is outside unit 1" --unit 1 --screen 40

QT_QPA_PLATFORM=xcb "$player" --course "$work/course" --unit 1 >"$work/player.log" 2>&1 &
player_pid=$!

# The visible window's title once it is the expected one (up to 5 seconds).
wait_for_title() {
    local expected=$1 title=""
    for _ in $(seq 50); do
        window=$(xdotool search --onlyvisible --pid "$player_pid" 2>/dev/null | tail -n 1 || true)
        if [ -n "$window" ]; then
            title=$(xdotool getwindowname "$window" 2>/dev/null || true)
            [ "$title" = "$expected" ] && return 0
        fi
        sleep 0.1
    done
    echo "FAIL: expected a window \"$expected\", saw \"$title\""
    cat "$work/player.log"
    exit 1
}

unit=$(sed -n 1p "$work/course/menuname.txt" | tr -d '\r')
screens=$(grep -c -E '^(SCREEN|SIMSCRN) ' "$work/course/ts01.ctl")
wait_for_title "$unit - Screen 1 of $screens"
echo "preview opened at: $unit - Screen 1 of $screens"
# Enter until the summary page shows; a note and a task's feedback take their Enter as it
# comes, a question is answered, and a simulation task, which takes no Enter, is skipped with
# Ctrl+Shift+S (which does nothing while no task waits).
# shellcheck source=answer_questions.sh
source "$(dirname "$0")/answer_questions.sh"
answered=0
for _ in $(seq 300); do
    [ -n "$(found ': Summary$')" ] && break
    if [ -n "$(found ' Question$')" ]; then
        echo "question asked: $(xdotool getwindowname "$(found ' Question$')" 2>/dev/null || true)"
        answered=$((answered + 1))
        if ! answer_question; then
            echo "FAIL: a question window did not close"
            cat "$work/player.log"
            exit 1
        fi
        continue
    fi
    window=$(found '^Note$')
    [ -z "$window" ] && window=$(found '^Task Feedback$')
    [ -z "$window" ] && window=$(found ' - Screen ')
    if [ -n "$window" ]; then
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        xdotool key Return
        xdotool key ctrl+shift+s
    fi
    sleep 0.05
done
if [ -z "$(found ': Summary$')" ]; then
    echo "FAIL: Enter did not play unit 1 to its summary"
    for id in $(xdotool search --all --onlyvisible --pid "$player_pid" --name '.' 2>/dev/null); do
        echo "window on the screen: $(xdotool getwindowname "$id" 2>/dev/null || true)"
    done
    cat "$work/player.log"
    exit 1
fi
echo "unit 1 played to its summary"
# Every question call of the unit opened a question window, and the lesson went on after it.
calls=$(grep -c '^RCALL' "$work/course/ts01.ctl" || true)
if [ "$answered" != "$calls" ]; then
    echo "FAIL: unit 1 has $calls question calls, $answered question windows were answered"
    exit 1
fi
echo "all $calls questions of unit 1 asked and answered"

# Alt+X on the summary page asks to end the session; OK ends the player with status 0.
summary=$(found ': Summary$')
xdotool windowfocus --sync "$summary" 2>/dev/null || true
alt_key x
question=""
for _ in $(seq 50); do
    question=$(found '^Exit ')
    [ -n "$question" ] && break
    sleep 0.1
done
if [ -z "$question" ]; then
    echo "FAIL: Alt+X on the summary page did not ask to end the session"
    exit 1
fi
status=""
for _ in $(seq 50); do
    xdotool windowfocus --sync "$question" 2>/dev/null || true
    xdotool key Return
    sleep 0.2
    if ! kill -0 "$player_pid" 2>/dev/null; then
        status=0
        wait "$player_pid" || status=$?
        break
    fi
done
player_pid=""
if [ "$status" != 0 ]; then
    echo "FAIL: the player ended with status $status after Exit"
    exit 1
fi
echo "Exit ended the player with status 0"
