#!/usr/bin/env bash
# temp_folder_check.sh before LIST: lists the test folders in the system's temporary folder.
# temp_folder_check.sh after LIST TREE...: fails when a test folder that LIST does not hold is
# there and was made by a program or script under one of the TREEs (its "owner" file names
# it), so that the test runs of other trees on the same machine count for nothing.
set -euo pipefail
temporary=${TMPDIR:-/tmp}
mode=${1:?before or after}
list=${2:?list file}
shift 2

test_folders() {
    find "$temporary" -mindepth 1 -maxdepth 1 -name 'tessaline-tests-*' -printf '%f\n' | sort
}

if [ "$mode" = before ]; then
    test_folders >"$list"
    exit 0
fi
left=0
while read -r folder; do
    owner=$(cat "$temporary/$folder/owner" 2>/dev/null || true)
    for tree in "$@"; do
        if [ -n "$owner" ] && [[ "$owner" == "$tree"/* ]]; then
            echo "$temporary/$folder was left behind by $owner"
            left=1
            break
        fi
    done
done < <(test_folders | comm -13 "$list" -)
exit "$left"
