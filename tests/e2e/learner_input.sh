# Sourced by the end-to-end scripts of a learner's session, after virtual_display.sh: fail
# says what went wrong with the windows on screen and the player's output; wait_for waits up
# to 10 seconds for a window and gives it the keyboard; keys presses keys one by one;
# type_demo_learner logs on as the demo learner 1002 (the password typed in lower case); log_on
# takes the front screen, that logon and the notice about questions, up to the course map,
# whose title is in $map_title.
fail() {
    echo "FAIL: $*"
    for shown in $(xdotool search --all --onlyvisible --pid "$player_pid" --name . 2>/dev/null); do
        echo "window on screen: $(xdotool getwindowname "$shown" 2>/dev/null || true)"
    done
    cat "$work/player.log"
    exit 1
}
window=""
wait_for() {
    for _ in $(seq 100); do
        window=$(found "$1")
        if [ -n "$window" ]; then
            xdotool windowactivate --sync "$window" 2>/dev/null ||
                xdotool windowfocus --sync "$window" 2>/dev/null || true
            sleep 0.2
            return 0
        fi
        sleep 0.1
    done
    fail "no window \"$1\" appeared"
}
keys() {
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.1
    done
}
course_name=$(grep -i '^Course Name=' "$work/course/XQNSETUP.INI" | head -n 1 | cut -d= -f2- | tr -d '\r')
map_title="^$course_name - Course Map\$"
# In the logon: the demo learner's number and password, each with Enter.
type_demo_learner() {
    xdotool type --delay 50 1002
    keys Return
    sleep 0.3
    xdotool type --delay 50 tessa
    keys Return
}
log_on() {
    # The front screen's OK takes the keyboard once it shows.
    wait_for '^$'
    sleep 1.5
    keys space
    wait_for '^User details$'
    type_demo_learner
    wait_for '^Tessaline$'
    keys Return
    wait_for "$map_title"
    echo "logged on; the course map is up"
}
# Exit course, answered OK: the player must end with status 0.
exit_course() {
    alt_key x
    wait_for "^Exit $course_name\$"
    keys Return
    local status=""
    for _ in $(seq 50); do
        if ! kill -0 "$player_pid" 2>/dev/null; then
            status=0
            wait "$player_pid" || status=$?
            break
        fi
        sleep 0.1
    done
    player_pid=""
    [ "$status" = 0 ] || fail "the player ended with status '$status' after Exit course"
    echo "Exit course ended the player with status 0"
}
