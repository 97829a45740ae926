#!/usr/bin/env bash
# The keyboard as a learner presses it, under a window manager, keys only: the front screen's
# Enter opens the logon; a wrong number's message box belongs to the logon and is centred on
# it, as the notice about questions belongs to the front screen; Enter on the map's aims
# selection leaves the aims page up; Tab and Space open the aims page's text; the Enter that
# closes the text window (centred on the lesson), a note and a question's last feedback leaves
# the lesson where it was; Alt let go before the letter runs Exit (whose question belongs to
# the lesson window and is centred on it) and Navigate; the progress window is centred on the
# map; and the map's Exit course ends the player.
set -euo pipefail
player=${1:?player binary}
course=${2:?course directory}
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"
start_window_manager

QT_QPA_PLATFORM=xcb "$player" --course "$work/course" >"$work/player.log" 2>&1 &
player_pid=$!
# shellcheck source=learner_input.sh
source "$(dirname "$0")/learner_input.sh"

# Alt let go a moment before the letter, as in fast typing.
alt_first() {
    xdotool keydown alt
    xdotool keydown "$1"
    xdotool keyup alt
    xdotool keyup "$1"
    sleep 0.3
}
# The lesson window's caption; fails unless it is the only lesson window and names the screen.
lesson_on() {
    sleep 1
    local lesson
    lesson=$(found ' - Screen ')
    [ -n "$lesson" ] || fail "$2: no lesson window"
    local caption
    caption=$(xdotool getwindowname "$lesson")
    [[ "$caption" == *" - Screen $1 of "* ]] || fail "$2: the lesson moved on to \"$caption\""
    echo "$2: still on \"$caption\""
}

# The window's inside on the screen: left, top, width, height.
inside() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
# The centre of the window's frame: the inside and the frame the window manager drew round it.
frame_centre() {
    local x y w h left right top bottom
    read -r x y w h <<<"$(inside "$1")"
    read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS |
        sed -n 's/.*= *//p' | tr -d ',')"
    echo $((x - ${left:-0} + (w + ${left:-0} + ${right:-0}) / 2)) \
        $((y - ${top:-0} + (h + ${top:-0} + ${bottom:-0}) / 2))
}
# The window is a transient of the owner for the window manager, and its frame's centre lies
# within `slack` pixels of the owner's.
owned_and_centred() {
    local box=$1 owner=$2 slack=$3 name=$4 transient bx by ox oy
    transient=$(xprop -id "$box" WM_TRANSIENT_FOR | awk '{ print $NF }')
    [[ "$transient" == 0x* ]] && [ "$((transient))" = "$owner" ] ||
        fail "$name is not a transient of its window ($transient)"
    read -r bx by <<<"$(frame_centre "$box")"
    read -r ox oy <<<"$(frame_centre "$owner")"
    local dx=$((bx - ox)) dy=$((by - oy))
    [ "${dx#-}" -le "$slack" ] && [ "${dy#-}" -le "$slack" ] ||
        fail "$name is centred at $bx,$by, its window at $ox,$oy"
    echo "$name: a transient of its window, centred at $bx,$by on its $ox,$oy"
}


# The front screen: Enter presses its OK.
wait_for '^$'
front=$window
sleep 1.5
keys Return
wait_for '^User details$'
logon=$window
echo "the front screen's Enter opened the logon"

# A number that is not a learner's: the message box belongs to the logon.
xdotool type --delay 50 9999
keys Return
wait_for '^Tessaline$'
owned_and_centred "$window" "$logon" 2 "the invalid number's message"
keys Return
wait_for '^User details$'
xdotool key ctrl+a BackSpace
type_demo_learner
# The notice about questions belongs to the front screen, which has no frame to count.
wait_for '^Tessaline$'
owned_and_centred "$window" "$front" 12 "the notice about questions"
keys Return
wait_for "$map_title"

# Page Down selects unit 1's aims; the Enter that starts there leaves the aims page up.
keys Next Return
wait_for ': Aim and objectives$'
aims=$window
sleep 1.5
[ -n "$(found ': Aim and objectives$')" ] && [ -z "$(found ' - Screen ')" ] ||
    fail "Enter on the map's aims went past the aims page"
echo "Enter on the map's aims: the aims page stays"

# Tab reaches the unfold button, Space opens the text in the body panel.
read -r x y _ _ <<<"$(inside "$aims")"
keys Tab
folded=$(region_sum $((x + 140)) $((y + 185)) 320 200)
keys space
sleep 0.5
[ "$(region_sum $((x + 140)) $((y + 185)) 320 200)" != "$folded" ] ||
    fail "Tab and Space did not open the aims page's text"
echo "Tab and Space opened the aims page's text"

# Enter on the aims page starts screen 1; its release in the lesson window does nothing.
xdotool windowfocus --sync "$aims" 2>/dev/null || true
keys Return
wait_for ' - Screen 1 of '
lesson_on 1 "the Enter that left the aims page"

# Screen 1: Continue twice reaches its last main event; the Enter that closes Help stays.
keys Return Return
lesson=$(found ' - Screen 1 of ')
alt_key h
wait_for '^Help$'
owned_and_centred "$window" "$lesson" 2 "the text window"
keys Return
lesson_on 1 "the Enter that closed the text window"

# Screen 2 ends on a note: the Enter that closes it stays on screen 2.
keys Return
wait_for ' - Screen 2 of '
keys Return Return
wait_for '^Note$'
keys Return
lesson_on 2 "the Enter that closed the note"

# Screen 3 ends on a question: the Enter that closes its last feedback stays on screen 3.
keys Return
wait_for ' - Screen 3 of '
keys Return Return Return
wait_for ' Question$'
for _ in $(seq 10); do
    question=$(found ' Question$')
    [ -z "$question" ] && break
    xdotool windowfocus --sync "$question" 2>/dev/null || true
    keys Down
    alt_key o
    sleep 0.3
    keys Return
    sleep 0.3
done
[ -z "$(found ' Question$')" ] || fail "the question window did not close"
lesson_on 3 "the Enter that closed the question's feedback"

# Alt let go before X: Exit's question, which belongs to the lesson window; Escape cancels.
wait_for ' - Screen 3 of '
lesson=$window
alt_first x
wait_for "^Exit $course_name\$"
owned_and_centred "$window" "$lesson" 2 "Exit's question"
keys Escape
lesson_on 3 "Exit cancelled"

# Alt let go before N: Navigate brings the map, whose progress window is centred on it
# counting its title bar; the map's Exit course ends the player.
wait_for ' - Screen 3 of '
alt_first n
wait_for "$map_title"
echo "Alt let go first ran Navigate"
map=$window
alt_key p
wait_for '^Student Progress$'
owned_and_centred "$window" "$map" 2 "the progress window"
keys Escape
wait_for "$map_title"
exit_course
