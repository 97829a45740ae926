# Sourced by the end-to-end scripts once they have set $course: a work directory removed at
# the end, a virtual display of its own whose screen is kept in a file of the work directory
# (so a script can read what the learner sees), and a writable copy of the course in
# "$work/course". Whatever $player_pid names is ended with the display; found and alt_key
# find the player's windows and press its access keys.
work=$(mktemp -d)
cleanup() {
    [ -n "${player_pid:-}" ] && kill "$player_pid" 2>/dev/null || true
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
# Alt with a letter, held as a learner holds it.
alt_key() {
    xdotool keydown alt
    xdotool key "$1"
    xdotool keyup alt
    sleep 0.1
}
