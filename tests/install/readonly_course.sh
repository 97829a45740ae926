#!/usr/bin/env bash
# Plays a course that cannot be written as a learner: the record is kept in the learner's own
# data directory, which takes a copy of the course's demo records on first use; a records
# directory that cannot be made stops the tools with one message and status 2.
set -euo pipefail
prefix=${1:?installation prefix}
course=${2:?read-only course}
work=${3:?work directory}
check=$prefix/bin/tessaline-check
learner=$prefix/bin/tessaline-learner

fail() {
    echo "FAIL: $*"
    exit 1
}

touch "$course/probe" 2>/dev/null && fail "$course can be written"
records=$work/data/tessaline/records/readonly
export XDG_DATA_HOME=$work/data
"$check" walk 1 --learner 1002 --password tessa --course "$course" >"$work/walk.log" 2>&1 || {
    cat "$work/walk.log"
    fail "the walk as 1002 failed"
}
[ "$(tail -n 1 "$work/walk.log")" = '{"step":"summary","Unit":1}' ] ||
    fail "the walk ended with $(tail -n 1 "$work/walk.log")"
[ -f "$records/1001.NAM" ] || fail "the demo learner 1001 was not copied to $records"
# The copies are for the learner and the group alone, as new records are (0660 less the
# umask), whatever the course's files allow.
new_mode=$(printf '%o' $((0660 & ~0$(umask))))
for number in 1001 1002; do
    mode=$(stat -c %a "$records/$number.NAM")
    [ "$mode" = "$new_mode" ] || fail "the copy of $number.NAM has mode $mode, not $new_mode"
done
cmp -s "$course/1002.NAM" "$records/1002.NAM" && fail "the walk left 1002's record as it was"
"$learner" show 1002 --course "$course" >"$work/show.json" || fail "tessaline-learner show 1002"
tr -d ' \n' <"$work/show.json" | grep -q '"UnitStatus":\[2,' ||
    fail "1002's record does not have unit 1 complete: $(cat "$work/show.json")"
grep -q "\"LastAccessDate\": \"$(date +%Y%m%d)\"" "$work/show.json" ||
    fail "1002's record was not written today"
# The copy is made once: a learner created there stays, the demo records are not copied again.
"$learner" create 3001 --course "$course" || fail "tessaline-learner create 3001"
"$check" walk 1 --learner 1001 --course "$course" >/dev/null 2>&1 || fail "the walk as 1001"
[ -f "$records/3001.NAM" ] || fail "3001's record is not in $records"

# Without XDG_DATA_HOME the records go under the home directory.
env -u XDG_DATA_HOME HOME="$work/home" "$learner" show 1001 --course "$course" >/dev/null ||
    fail "tessaline-learner show 1001 with HOME alone"
[ -f "$work/home/.local/share/tessaline/records/readonly/1001.NAM" ] ||
    fail "the records did not go to HOME/.local/share"
# --records and TESSALINE_RECORDS still win.
mkdir "$work/own"
"$learner" create 4001 --course "$course" --records "$work/own" || fail "create with --records"
TESSALINE_RECORDS=$work/own "$learner" show 4001 --course "$course" >/dev/null ||
    fail "show with TESSALINE_RECORDS"

# A records directory that cannot be made: one message, status 2; the course check, which
# needs no records, still runs.
touch "$work/not-a-directory"
export XDG_DATA_HOME=$work/not-a-directory
for command in "$learner show 1002" "$check walk 1 --learner 1002 --password tessa"; do
    status=0
    $command --course "$course" >"$work/out.log" 2>"$work/err.log" || status=$?
    [ "$status" -eq 2 ] || fail "$command: status $status, not 2"
    grep -q "The records directory $work/not-a-directory/tessaline/records/readonly cannot be made" \
        "$work/err.log" || fail "$command said: $(cat "$work/err.log")"
    [ "$(wc -l <"$work/err.log")" -eq 1 ] || fail "$command said more: $(cat "$work/err.log")"
    [ ! -s "$work/out.log" ] || fail "$command printed: $(cat "$work/out.log")"
done
"$check" --course "$course" >/dev/null 2>&1 || fail "the check needed a records directory"
