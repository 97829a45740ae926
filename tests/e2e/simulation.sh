#!/usr/bin/env bash
# Unit 1's simulation screens in a real window, as a learner plays them from the author's
# preview at screen 12. Task 1 by the mouse: a release on the imitated window's control-menu box
# pops its control menu up at (89, 59) of the window, below the menu bar; a wrong item shows the
# task's feedback, whose Enter closes it and leaves the task waiting; "Minimize" minimises the
# window and ends the task. Ctrl+Shift+S skips task 2, which restores the window. On screen 13
# tasks 3 and 4 are skipped, "Hello World" and Enter typed into the caption's box end task 5
# without going on, and a click on the toolbar's Start button runs the program (task 6); Enter
# then reaches the unit's summary. Unit 3's screen 6 takes the Delete key, held down, for its
# task 10 without its repeat or Edit > Delete acting in task 11, then Ctrl+C, Ctrl+V and Delete
# for tasks 11 to 13; on screen 18 Alt+E with B and with A choose Edit's items for tasks 17 and
# 18, and Tab is task 19's key. Given a directory and the screenshot program, it saves a
# simulation screen with its task box, the control menu and a task's feedback there.
set -euo pipefail
player=${1:?player binary}
course=${2:?course directory}
shots=${3:-}
shooter=${4:-}
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"

# shellcheck source=learner_input.sh
source "$(dirname "$0")/learner_input.sh"
# The preview of the unit at the screen, the player before it ended; the lesson window is $sim.
play_from() {
    if [ -n "${player_pid:-}" ]; then
        kill "$player_pid"
        wait "$player_pid" 2>/dev/null || true
    fi
    QT_QPA_PLATFORM=xcb "$player" --course "$work/course" --unit "$1" --screen "$2" \
        >"$work/player.log" 2>&1 &
    player_pid=$!
    wait_for " - Screen $2 of "
    sim=$window
}

# The window's inside on the screen: left, top (the display has no window manager).
read_place() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y"
}
# The mouse out of the way, so that the screen file shows the window alone.
mouse_away() {
    xdotool mousemove 1000 700
    sleep 0.3
}
# The player's one visible window that is not the lesson window: the popup or a dialog.
other_window() {
    for _ in $(seq 30); do
        for shown in $(xdotool search --all --onlyvisible --pid "$player_pid" --name '' 2>/dev/null); do
            [ "$shown" != "$sim" ] && echo "$shown" && return 0
        done
        sleep 0.1
    done
    fail "$1 did not show"
}
no_feedback() {
    sleep 0.5
    [ -z "$(found '^Task Feedback$')" ] || fail "$1 showed feedback"
}
on_screen() {
    [ -n "$(found " - Screen $1 of ")" ] || fail "$2: the lesson left screen $1"
}

play_from 1 12
read -r left top <<<"$(read_place "$sim")"
# The imitated window lies at (85, 36) below the menu bar, which is about 20 pixels high;
# its control-menu box covers 5 to 22 pixels of each of its edges. The window's middle is
# read left of the task box, which stands at x 440 and changes its words with each task.
guess_bar=20
keys Return
sleep 0.5
mouse_away
restored=$(region_sum $((left + 120)) $((top + guess_bar + 60)) 300 240)

# Opens the control menu with a click on the box and answers its place and height.
open_control_menu() {
    xdotool mousemove $((left + 85 + 13)) $((top + guess_bar + 36 + 13)) click 1
    popup=$(other_window "the control menu")
    eval "$(xdotool getwindowgeometry --shell "$popup")"
    menu_left=$X
    menu_top=$Y
    menu_height=$HEIGHT
}
# Chooses item `index` of the control menu (its first five items stand one below the other).
choose_item() {
    local pitch=$(((menu_height - 8) / 7))
    xdotool mousemove $((menu_left + 40)) $((menu_top + 4 + $1 * pitch + pitch / 2)) click 1
}

open_control_menu
bar=$((menu_top - top - 59))
[ "$menu_left" = $((left + 89)) ] && [ "$bar" -ge 10 ] && [ "$bar" -le 40 ] ||
    fail "the control menu popped up at $menu_left,$menu_top, not at (89, 59) below the menu bar"
echo "task 1: the control menu popped up at (89, 59) below the $bar-pixel menu bar"
shoot screenshot-simulation-control-menu.png
# "Move" (item 1) is not what the task asks: its feedback; Enter closes it, the task waits on.
choose_item 1
wait_for '^Task Feedback$'
echo "task 1: the wrong item showed its feedback"
shoot screenshot-simulation-feedback.png
xdotool windowfocus --sync "$window" 2>/dev/null || true
keys Return
sleep 0.5
[ -z "$(found '^Task Feedback$')" ] || fail "Enter did not close the task's feedback"
on_screen 12 "the Enter that closed the feedback"
mouse_away
[ "$(region_sum $((left + 120)) $((top + guess_bar + 60)) 300 240)" = "$restored" ] ||
    fail "the wrong item changed the imitated window"
echo "task 1: Enter closed the feedback, the window is as it was"

open_control_menu
choose_item 3
no_feedback "Minimize"
mouse_away
[ "$(region_sum $((left + 120)) $((top + guess_bar + 60)) 300 240)" != "$restored" ] ||
    fail "Minimize left the imitated window where it was"
echo "task 1: Minimize minimised the window"

xdotool windowfocus --sync "$sim" 2>/dev/null || true
keys ctrl+shift+s
no_feedback "Ctrl+Shift+S"
mouse_away
[ "$(region_sum $((left + 120)) $((top + guess_bar + 60)) 300 240)" = "$restored" ] ||
    fail "Ctrl+Shift+S did not skip task 2 to the restored window"
echo "task 2: Ctrl+Shift+S skipped it, the window is restored"

keys Return
wait_for ' - Screen 13 of '
sim=$window
keys Return
sleep 0.5
shoot screenshot-simulation.png
keys ctrl+shift+s
sleep 0.3
keys ctrl+shift+s
sleep 0.3
xdotool type --delay 50 "Hello World"
keys Return
no_feedback "Hello World"
on_screen 13 "the Enter that ended task 5"
echo "task 5: Hello World and Enter ended it, the lesson stayed"

mouse_away
design=$(region_sum "$left" $((top + bar)) 400 24)
# Start covers 172 to 193 pixels of the toolbar, which starts a pixel left of the window.
xdotool mousemove $((left - 1 + 182)) $((top + bar + 12)) click 1
no_feedback "the toolbar's Start"
mouse_away
[ "$(region_sum "$left" $((top + bar)) 400 24)" != "$design" ] ||
    fail "the toolbar's Start did not run the program"
echo "task 6: the toolbar's Start ran the program"
keys Return
wait_for ': Summary$'
echo "Enter after the tasks reached the unit's summary"

play_from 3 6
keys Return
sleep 0.5
# Held down: the key's repeats come while task 11 waits.
xdotool keydown Delete
sleep 1
xdotool keyup Delete
no_feedback "the Delete key held down"
keys ctrl+c
no_feedback "Ctrl+C"
keys ctrl+v
no_feedback "Ctrl+V"
keys Delete
no_feedback "Delete"
on_screen 6 "the last task"
keys Return
wait_for ' - Screen 7 of '
echo "unit 3, tasks 10 to 13: Delete, Ctrl+C, Ctrl+V and Delete ended each in turn"

# Screen 18, by keyboard: Alt+E and a letter choose Edit's Bring to Front and Align to Grid for
# tasks 17 and 18; Tab is task 19's key, not a move of the focus; the screen is the unit's last.
play_from 3 18
keys Return Return Return
sleep 0.5
alt_key e
keys b
no_feedback "Edit > Bring to Front"
alt_key e
keys a
no_feedback "Edit > Align to Grid"
keys Tab
no_feedback "Tab"
keys Return
wait_for ': Summary$'
echo "unit 3, tasks 17 to 19: Alt+E B, Alt+E A and Tab ended each in turn"
