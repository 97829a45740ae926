#!/usr/bin/env bash
# Installs the build into a temporary prefix as an administrator would and checks what is
# there: the layout, the desktop entry and AppStream metadata as their validators read them,
# the manual pages against the programs' own help, and the installed programs finding the
# installed course from any directory. Then a read-only copy of the installed course is
# played as a learner, whose record goes to the learner's own data directory.
set -euo pipefail
cmake=${1:?cmake}
build=${2:?build directory}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/work_folder.sh"
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
unset TESSALINE_COURSE TESSALINE_RECORDS XDG_DATA_HOME
export QT_QPA_PLATFORM=offscreen

fail() {
    echo "FAIL: $*"
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log"
    fail "cmake --install failed"
}

app=org.tessaline.Player
course=$prefix/share/tessaline/course
for file in bin/tessaline bin/tessaline-check bin/tessaline-learner \
    share/tessaline/course/XQNSETUP.INI share/tessaline/course/1001.NAM \
    share/tessaline/course/1002.NAM "share/applications/$app.desktop" \
    "share/metainfo/$app.metainfo.xml" "share/icons/hicolor/scalable/apps/$app.svg" \
    share/doc/tessaline/copyright share/doc/tessaline/changelog.gz share/doc/tessaline/README.md; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon: $(file "$icon")"
done

desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "the desktop entry is refused"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >"$work/appstream.log" || {
    cat "$work/appstream.log"
    fail "the AppStream metadata is refused"
}
grep -q "^Icon=$app$" "$prefix/share/applications/$app.desktop" || fail "the desktop entry names another icon"

# Every option and exit status that a program's help gives is in its manual page, which
# renders without a warning.
help_of() {
    local program=$1
    shift
    "$prefix/bin/$program" --help
    for command in "$@"; do
        "$prefix/bin/$program" "$command" --help
    done
}
check_page() {
    local program=$1
    shift
    local page=$prefix/share/man/man1/$program.1.gz
    [ -f "$page" ] || fail "no manual page for $program"
    MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/page.err" || fail "man $page"
    [ ! -s "$work/page.err" ] || {
        cat "$work/page.err"
        fail "$page renders with warnings"
    }
    help_of "$program" "$@" >"$work/help.txt"
    # man hyphenates long words at a line's end; the page is read joined for the search.
    tr '\n' ' ' <"$work/page.txt" | sed 's/‐ *//g; s/  */ /g' >"$work/page.flat"
    for option in $(grep -o -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u); do
        grep -q -- "$option" "$work/page.flat" || fail "$program's page lacks $option"
    done
    for command in "$@"; do
        grep -q -- "$command" "$work/page.flat" || fail "$program's page lacks the command $command"
    done
    local help_statuses page_statuses
    help_statuses=$(tr '\n' ' ' <"$work/help.txt" | grep -o 'Exit status:.*' | head -n 1 |
        grep -oE '(: |, )[0-9] ' | tr -dc '0-9\n' | sort -u | tr '\n' ' ')
    page_statuses=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' "$work/page.txt" |
        grep -oE '^ +[0-9] ' | tr -dc '0-9\n' | sort -u | tr '\n' ' ')
    [ -n "$help_statuses" ] || fail "$program's help gives no exit status"
    [ "$help_statuses" = "$page_statuses" ] ||
        fail "$program: the help's exit statuses '$help_statuses', the page's '$page_statuses'"
    [ "$#" -eq 0 ] || grep -q '^EXAMPLES' "$work/page.txt" || fail "$program's page has no examples"
}
check_page tessaline
check_page tessaline-check check inspect walk try init
check_page tessaline-learner create show set-password clear-password reset

# Run with no options from elsewhere, the installed checker checks the installed course.
cd "$work"
"$prefix/bin/tessaline-check" >"$work/check.log" 2>&1 || {
    cat "$work/check.log"
    fail "the installed course is not clean"
}
grep -qx "No problems found in $course." "$work/check.log" || fail "checked: $(cat "$work/check.log")"
# The option and the variable still choose another course.
mkdir "$work/empty"
"$prefix/bin/tessaline-check" --course "$work/empty" >/dev/null 2>&1 && fail "--course is not taken"
TESSALINE_COURSE=$work/empty "$prefix/bin/tessaline-check" >/dev/null 2>&1 &&
    fail "TESSALINE_COURSE is not taken"

cp -r "$course" "$work/readonly"
chmod -R a-w "$work/readonly"
if [ "$(id -u)" -eq 0 ]; then
    # File modes do not stop root: the copy is mounted read-only in a mount namespace of its own.
    unshare -m bash -c 'mount --bind -o ro "$1" "$1" && exec bash "$2" "$3" "$1" "$4"' _ \
        "$work/readonly" "$here/readonly_course.sh" "$prefix" "$work"
else
    bash "$here/readonly_course.sh" "$prefix" "$work/readonly" "$work"
fi
chmod -R u+w "$work/readonly"
echo "PASS"
