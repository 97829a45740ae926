# Sourced by the test scripts: $work, a folder of the script's own in the system's temporary
# folder, named as the test processes name theirs ("tessaline-tests-" and the script's process
# number) and holding the file "owner" that names the script. The script removes it on its
# way out; one that a killed script left behind is removed by the next test process to start.
work=$(mktemp -d "${TMPDIR:-/tmp}/tessaline-tests-$$-XXXXXX")
readlink -f "$0" >"$work/owner"
