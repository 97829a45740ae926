# Sourced by the end-to-end scripts once they have set $course: a work directory removed at
# the end, a virtual display of its own whose screen is kept in a file of the work directory
# (so a script can read what the learner sees), and a writable copy of the course in
# "$work/course". Whatever $player_pid names is ended with the display; found, wait_for, keys
# and alt_key find the player's windows and press its keys, log_on_demo_learner and
# exit_course log on and end from the map, and fail reports what is on the screen and what the
# player said; start_window_manager puts a window manager on the display for a script that
# needs windows framed, placed and owned as on a desktop.
work=$(mktemp -d)
cleanup() {
    [ -n "${player_pid:-}" ] && kill "$player_pid" 2>/dev/null || true
    [ -n "${window_manager_pid:-}" ] && kill "$window_manager_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses: the first free lock file from :90 on.
display=90
while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -fbdir "$work" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done

mkdir -p "$work/course"
cp -r "$course/." "$work/course/"

# The player's visible window whose title matches the pattern, if there is one.
found() { xdotool search --all --onlyvisible --pid "$player_pid" --name "$1" 2>/dev/null | head -n 1 || true; }
fail() {
    echo "FAIL: $*"
    for shown in $(xdotool search --all --onlyvisible --pid "$player_pid" --name . 2>/dev/null); do
        echo "window on screen: $(xdotool getwindowname "$shown" 2>/dev/null || true)"
    done
    cat "$work/player.log"
    exit 1
}
# Waits up to 10 seconds for the window, then gives it the keyboard.
window=""
wait_for() {
    for _ in $(seq 100); do
        window=$(found "$1")
        if [ -n "$window" ]; then
            xdotool windowactivate --sync "$window" 2>/dev/null ||
                xdotool windowfocus --sync "$window" 2>/dev/null || true
            sleep 0.3
            return 0
        fi
        sleep 0.1
    done
    fail "no window \"$1\" appeared"
}
keys() {
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.2
    done
}
# Alt with a letter, held as a learner holds it.
alt_key() {
    xdotool keydown alt
    xdotool key "$1"
    xdotool keyup alt
    sleep 0.1
}

# In the logon: the demo learner 1002, with the password typed in lower case.
log_on_demo_learner() {
    xdotool type --delay 50 1002
    keys Return
    sleep 0.3
    xdotool type --delay 50 tessa
    keys Return
}
# On the course map of the course named: Exit course and OK to its question end the player,
# with status 0.
exit_course() {
    alt_key x
    wait_for "^Exit $1\$"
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

# Starts the window manager and waits until it has taken the display.
start_window_manager() {
    openbox --sm-disable >"$work/window_manager.log" 2>&1 &
    window_manager_pid=$!
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "FAIL: the window manager did not start"
    cat "$work/window_manager.log"
    exit 1
}
