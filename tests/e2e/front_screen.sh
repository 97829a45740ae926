#!/usr/bin/env bash
# Starts the player on a virtual display and checks that its front screen comes up as a
# 640 x 480 window at the top left corner showing its picture and its OK button (read from
# the display's own pixels), and that the player keeps running until it is told to stop.
set -euo pipefail
player=${1:?player binary}
course=${2:?course directory}
# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"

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

# The screen file is an XWD image: a header of big-endian 32-bit fields, a colour map of
# 12-byte entries, then rows of 32-bit pixels, blue first.
screen="$work/Xvfb_screen0"
field() { od -An -tu4 --endian=big -j $(($1 * 4)) -N4 "$screen" | tr -d ' '; }
if [ "$(field 11)" != 32 ] || [ "$(field 7)" != 0 ]; then
    echo "FAIL: the virtual display's screen is not 32-bit pixels, blue first"
    exit 1
fi
bytes_per_line=$(field 12)
pixels_at=$(($(field 0) + $(field 19) * 12))
# Red + green + blue of COUNT pixels (default 1) from X, Y to the right, one a line.
brightness() {
    od -An -tu1 -v -j $((pixels_at + $2 * bytes_per_line + $1 * 4)) -N $((${3:-1} * 4)) "$screen" |
        awk '{ for (i = 1; i <= NF; i += 4) print $i + $(i + 1) + $(i + 2) }'
}
colour() {
    od -An -tx1 -j $((pixels_at + $2 * bytes_per_line + $1 * 4)) -N3 "$screen" |
        awk '{ print $3 $2 $1 }'
}
xdotool mousemove 1000 700
sleep 0.3

# The OK button (270, 340, 81 x 33): a frame darker than its face on all four sides, and the
# dark letters of its caption in the middle.
face=$(brightness 310 345)
for point in "270 356" "350 356" "310 340" "310 372"; do
    # shellcheck disable=SC2086
    if [ "$(brightness $point)" -ge $((face - 60)) ]; then
        echo "FAIL: no OK button frame at $point"
        exit 1
    fi
done
darkest=$(for y in $(seq 350 362); do brightness 295 "$y" 31; done | sort -n | head -n 1)
if [ "$darkest" -ge 300 ]; then
    echo "FAIL: the OK button has no caption"
    exit 1
fi
echo "OK button: face $face, caption $darkest"

# The front picture fills the window: points all over it show several colours.
colours=$(for y in 20 120 220 420 460; do
    for x in 20 120 220 420 520 620; do colour "$x" "$y"; done
done | sort -u | wc -l)
if [ "$colours" -lt 4 ]; then
    echo "FAIL: the front screen shows no picture ($colours colours)"
    exit 1
fi
echo "front picture: $colours colours at 30 points"

# Keys on the front screen do nothing, and nothing else ends the player: it is still there
# a while later, and ends when it is told to.
xdotool key --window "$window" Escape
sleep 2
if ! kill -0 "$player_pid" 2>/dev/null; then
    echo "FAIL: the player ended before it was told to stop"
    cat "$work/player.log"
    exit 1
fi
kill -TERM "$player_pid"
for _ in $(seq 50); do
    kill -0 "$player_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$player_pid" 2>/dev/null; then
    echo "FAIL: the player did not stop when told to"
    exit 1
fi
player_pid=""
if grep -q . "$work/player.log"; then
    echo "player output:"
    cat "$work/player.log"
fi
