#!/bin/sh
# check-test-process-limit.sh <run-test-process.sh>
#
# Runs small programs through the test process script with a limit of 6
# seconds (the program is ended after 3, killed after 4) in a temporary
# folder of its own, and checks that a program that ends by itself keeps
# its exit status, and that one past its time, whether it ends on TERM or
# must be killed, and with a process it started still holding the output
# open, is ended before the limit, told as timed out, fails, and leaves no
# folder behind.
set -u

if [ "$#" -ne 1 ]; then
    echo "usage: check-test-process-limit.sh <run-test-process.sh>" >&2
    exit 2
fi
script=$1
temp=${CORVANE_TEST_SCRATCH:-${TMPDIR:-/tmp}}/limit-check
rm -rf -- "$temp"
mkdir -p "$temp" || exit 1
failures=0

fail()
{
    echo "FAIL ($case): $*" >&2
    failures=$((failures + 1))
}

# Runs the script with the limit and program given; sets status, output and
# elapsed (in milliseconds).
run()
{
    started=$(date +%s%3N)
    output=$(TMPDIR=$temp sh "$script" "$@" 2>&1)
    status=$?
    elapsed=$(($(date +%s%3N) - started))
}

check_nothing_left()
{
    left=$(ls -A "$temp")
    [ -z "$left" ] || fail "left behind in the temporary folder: $left"
}

case="a program that ends by itself"
run 6 sh -c 'echo kept >"$CORVANE_TEST_SCRATCH/file"; exit 3'
[ "$status" -eq 3 ] || fail "exit status $status, not the program's 3"
case $output in *"timed out"*) fail "told as timed out: $output" ;; esac
check_nothing_left

case="a program past its time that ends on TERM"
run 6 sh -c 'echo kept >"$CORVANE_TEST_SCRATCH/file"; exec sleep 30'
[ "$status" -ne 0 ] || fail "exit status 0"
case $output in *"the test timed out after 3 s"*) ;; *) fail "not told as timed out: $output" ;; esac
[ "$elapsed" -lt 6000 ] || fail "ended after $elapsed ms, not before the limit"
check_nothing_left

case="a program past its time that ignores TERM, with a child holding the output"
run 6 sh -c 'trap "" TERM; echo kept >"$CORVANE_TEST_SCRATCH/file"; sleep 30 & sleep 30; wait'
[ "$status" -ne 0 ] || fail "exit status 0"
case $output in *"the test timed out after 3 s"*) ;; *) fail "not told as timed out: $output" ;; esac
[ "$elapsed" -lt 6000 ] || fail "ended after $elapsed ms, not before the limit"
check_nothing_left

rm -rf -- "$temp"
if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "every run ended in time and left nothing behind"
