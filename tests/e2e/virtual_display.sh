# Sourced by the end-to-end scripts once they have set $course: a work directory removed at
# the end, a virtual display of its own whose screen is kept in a file of the work directory
# (so a script can read what the learner sees), and a writable copy of the course in
# "$work/course". Whatever $player_pid names is ended with the display; found and alt_key
# find the player's windows and press its access keys; start_window_manager puts a window
# manager on the display for a script that needs windows framed, placed and owned as on a
# desktop; region_sum reads what a rectangle of the screen shows, and shoot saves the screen's
# 640 x 480 corner as a picture when the script was given $shots and $shooter.
. "$(dirname "${BASH_SOURCE[0]}")/../support/work_folder.sh"
cleanup() {
    [ -n "${player_pid:-}" ] && kill "$player_pid" 2>/dev/null || true
    [ -n "${window_manager_pid:-}" ] && kill "$window_manager_pid" 2>/dev/null || true
    if [ -n "${xvfb_pid:-}" ]; then
        # The display is gone, and its number free, only once its server has ended.
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses: the first free lock file from :90 on. A server that cannot
# have it (another one is still ending there) gives way to the next number.
display=90
for _ in $(seq 20); do
    while [ -e "/tmp/.X${display}-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -fbdir "$work" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$display"
    for _ in $(seq 50); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        xdotool getmouselocation >/dev/null 2>&1 && break
        sleep 0.1
    done
    # A server that lost the number to one still ending ends itself at once.
    sleep 0.2
    kill -0 "$xvfb_pid" 2>/dev/null && break
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    display=$((display + 1))
done
[ -n "$xvfb_pid" ] || { echo "FAIL: no virtual display could be started"; exit 1; }

mkdir -p "$work/course"
cp -r "$course/." "$work/course/"

# The player's visible window whose title matches the pattern, if there is one.
found() { xdotool search --all --onlyvisible --pid "$player_pid" --name "$1" 2>/dev/null | head -n 1 || true; }
# Alt with a letter, held as a learner holds it.
alt_key() {
    xdotool keydown alt
    xdotool key "$1"
    xdotool keyup alt
    sleep 0.1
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

# The screen file is an XWD image (see front_screen.sh); a checksum of a rectangle of it:
# left, top, width, height.
screen="$work/Xvfb_screen0"
field() { od -An -tu4 --endian=big -j $(($1 * 4)) -N4 "$screen" | tr -d ' '; }
region_sum() {
    local bytes_per_line pixels_at row
    bytes_per_line=$(field 12)
    pixels_at=$(($(field 0) + $(field 19) * 12))
    for ((row = $2; row < $2 + $4; row++)); do
        dd if="$screen" iflag=skip_bytes,count_bytes status=none \
            skip=$((pixels_at + row * bytes_per_line + $1 * 4)) count=$(($3 * 4))
    done | md5sum
}

# The 640 x 480 screen as the learner sees it, saved when screenshots are wanted.
shoot() {
    if [ -n "${shots:-}" ]; then
        xdotool mousemove 1000 700
        sleep 0.5
        "$shooter" --xwd "$work/Xvfb_screen0" "$shots/$1"
        echo "saved $shots/$1"
    fi
}
