#!/usr/bin/env bash
# Makes the Debian package as the README says and checks it: the programs, the course, the
# desktop entry and the manual pages are in it, Qt 6 Widgets is among the dependencies that
# the libraries gave, lintian reports no error, and the programs unpacked anywhere find the
# course they came with.
set -euo pipefail
cpack=${1:?cpack}
build=${2:?build directory}
. "$(dirname "$0")/../support/work_folder.sh"
trap 'rm -rf "$work"' EXIT
unset TESSALINE_COURSE TESSALINE_RECORDS
export QT_QPA_PLATFORM=offscreen

fail() {
    echo "FAIL: $*"
    exit 1
}

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    fail "cpack -G DEB failed"
}
package=$(find "$work/out" -maxdepth 1 -name 'tessaline_*.deb')
[ -n "$package" ] || fail "no package in $work/out"

dpkg-deb -c "$package" | awk '{print $NF}' >"$work/contents"
for file in ./usr/bin/tessaline ./usr/bin/tessaline-check ./usr/bin/tessaline-learner \
    ./usr/share/tessaline/course/XQNSETUP.INI ./usr/share/tessaline/course/1002.NAM \
    ./usr/share/applications/org.tessaline.Player.desktop \
    ./usr/share/man/man1/tessaline.1.gz ./usr/share/man/man1/tessaline-check.1.gz \
    ./usr/share/man/man1/tessaline-learner.1.gz ./usr/share/doc/tessaline/copyright; do
    grep -qx -- "$file" "$work/contents" || fail "the package lacks $file"
done
[ "$(dpkg-deb -f "$package" Section)" = education ] || fail "the section is not education"
depends=$(dpkg-deb -f "$package" Depends)
echo "$depends" | grep -qE '(^|, )libqt6widgets6( |,|$)' || fail "Qt 6 Widgets is not a dependency: $depends"

lintian --fail-on error "$package" >"$work/lintian.log" 2>&1 || {
    cat "$work/lintian.log"
    fail "lintian reports errors"
}
grep '^E:' "$work/lintian.log" && fail "lintian reports errors"

dpkg-deb -x "$package" "$work/root"
cd "$work"
"$work/root/usr/bin/tessaline-check" >"$work/check.log" 2>&1 || {
    cat "$work/check.log"
    fail "the unpacked checker found problems"
}
grep -qx "No problems found in $work/root/usr/share/tessaline/course." "$work/check.log" ||
    fail "the unpacked checker checked: $(cat "$work/check.log")"
echo "PASS"
