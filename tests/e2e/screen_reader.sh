#!/usr/bin/env bash
# The player as a screen reader hears it: a session bus and the accessibility bus beside a
# virtual display, the player with its accessibility on, and the tree a screen reader walks
# read over AT-SPI on the course map, the aims page, a lesson screen, a note and a question:
# their texts as printed, their buttons by name, disabled ones disabled, the options of a
# true/false question as radio buttons named by their text with their checked state.
set -euo pipefail
player=${1:?player binary}
course=${2:?course directory}
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"
tree_script="$(dirname "$0")/accessible_tree.py"

eval "$(dbus-launch --sh-syntax)"
export DBUS_SESSION_BUS_ADDRESS
bus_pid=$DBUS_SESSION_BUS_PID
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
launcher_pid=$!
trap 'cleanup; kill "$launcher_pid" "$bus_pid" 2>/dev/null || true' EXIT

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$player" --course "$work/course" >"$work/player.log" 2>&1 &
player_pid=$!

# shellcheck source=learner_input.sh
source "$(dirname "$0")/learner_input.sh"

# What a screen reader finds of the player now, in $tree.
tree=""
hear() {
    sleep 0.5
    tree=$(/usr/bin/python3 "$tree_script" tessaline 2>"$work/tree.log") ||
        fail "the accessible tree could not be read: $(cat "$work/tree.log")"
}
# The tree holds a line matching the extended pattern (ROLE | NAME | STATES | DESCRIPTION).
heard() {
    if ! grep -Eq -- "$1" <<<"$tree"; then
        echo "$tree"
        fail "a screen reader does not hear: $2"
    fi
    echo "heard: $2"
}
not_heard() {
    if grep -Eq -- "$1" <<<"$tree"; then
        echo "$tree"
        fail "a screen reader hears what it must not: $2"
    fi
    echo "not heard, rightly: $2"
}
# Continue on the lesson window until a window whose title matches the pattern is up.
continue_until() {
    for _ in $(seq 8); do
        [ -n "$(found "$1")" ] && break
        wait_for ' - Screen '
        keys Return
        sleep 0.5
    done
    wait_for "$1"
}
button() { printf '^ *push button \\| %s \\| %s' "$1" "$2"; }

wait_for '^$'
sleep 1.5
hear
heard "^ *frame \\| $course_name \\|" "the front screen by the course's name"
heard "$(button OK 'enabled,focused')" "the front screen's OK, which has the focus"
log_on
hear
heard "^ *frame \\| $course_name - Course Map \\|" "the course map's window by its title"
heard "$(button 'Exit course' 'enabled')" "the map's Exit course button"
# Page Down selects unit 1, whose panels show.
keys Next
hear
heard " \\| Aims \\| " "the map's aims panel of unit 1 by name"
heard " \\| Screen 1 of topic " "the map's first screen panel by name"

keys Return
wait_for ': Aim and objectives$'
hear
heard "$(button 'Show the text' 'enabled')" "the aims page's unfold button"
heard "$(button Continue enabled)" "the aims page's Continue"
heard "$(button Footnote '')" "the aims page's Footnote, disabled"

keys Return
wait_for ' - Screen 1 of '
hear
heard '^ *label \| Welcome to Tessaline Studio, a workshop for building programs' \
    "screen 1's text box as printed, its attribute codes out"
not_heard '@B' "an attribute code"
for name in Exit Help Navigate Review Continue; do
    heard "$(button "$name" 'enabled')" "the picture button $name"
done
heard "$(button Footnote '')" "the picture button Footnote, disabled on a screen without one"
not_heard '^ *filler \| \| ' "an unnamed filler in place of a control"

# Screen 1 waits three times; screen 2 ends with its note.
continue_until '^Note$'
hear
heard '^ *label \| You never write code to draw a button' "the note's text"
heard "$(button OK 'enabled,focused')" "the note's OK, which has the focus"
keys Return

continue_until ' Question$'
hear
heard '^ *label \| In design mode your program runs in a window of its own' "the question's statement"
heard '^ *radio button \| True \| enabled \|' "the option True as an unchecked radio button"
heard '^ *radio button \| False \| enabled \|' "the option False as an unchecked radio button"
keys Down
hear
heard '^ *radio button \| True \| enabled,checked \|' "the option True checked once chosen"
heard '^ *radio button \| False \| enabled \|' "the option False unchecked beside it"
alt_key o
hear
heard '^ *label \| Not so\. In design mode you build the program' "the feedback to a wrong answer"
# shellcheck source=answer_questions.sh
source "$(dirname "$0")/answer_questions.sh"
answer_question || fail "the question window did not close"

wait_for ' - Screen '
alt_key n
wait_for "$map_title"
exit_course
