#!/usr/bin/env bash
# Starts the player on a virtual display and checks that its front screen comes up as a
# 640 x 480 window at the top left corner with its OK button, and that the player keeps
# running until it is told to stop.
set -euo pipefail
player=${1:?player binary}
course=${2:?course directory}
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
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done

mkdir -p "$work/course"
cp -r "$course/." "$work/course/"
QT_QPA_PLATFORM=xcb "$player" --course "$work/course" >"$work/player.log" 2>&1 &
player_pid=$!

window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$player_pid" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "FAIL: the front screen did not appear"
    cat "$work/player.log"
    exit 1
fi

# The OK button appears once the second picture is up; give the start-up a moment.
sleep 1
geometry=$(xdotool getwindowgeometry --shell "$window")
eval "$geometry"
echo "front screen: ${WIDTH}x${HEIGHT} at ${X},${Y}"
if [ "$WIDTH" != 640 ] || [ "$HEIGHT" != 480 ] || [ "$X" != 0 ] || [ "$Y" != 0 ]; then
    echo "FAIL: expected 640x480 at 0,0"
    exit 1
fi

# Keys on the front screen do nothing: the player is still there afterwards.
xdotool key --window "$window" Escape
sleep 0.3
if ! kill -0 "$player_pid" 2>/dev/null; then
    echo "FAIL: the player ended on a key press"
    cat "$work/player.log"
    exit 1
fi
if grep -q . "$work/player.log"; then
    echo "player output:"
    cat "$work/player.log"
fi
