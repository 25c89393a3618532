#!/bin/sh
# run-test-process.sh <seconds> <program> [argument...]
#
# Runs one test process in a folder of its own, made fresh under the
# system's temporary folder ($TMPDIR, else /tmp) and removed with everything
# in it when the process ends. The folder holds the process's home, runtime
# and temporary folders (the toolkit keeps its settings and caches there,
# the libraries their temporary files) and the folder its tests write in,
# named to them by CORVANE_TEST_SCRATCH (tests/platform/TestOutput.h). A
# path a test builds then has the length the test chose, wherever the build
# folder lies; processes running side by side share nothing; a run neither
# reads nor writes the user's home or a display or print service of the
# machine. The exit status is the program's.
#
# <seconds> is the time ctest gives the test (its TIMEOUT, the CMake
# variable CORVANE_TEST_TIMEOUT). ctest ends a test past its time with
# SIGKILL, which no trap sees, so the script keeps a margin of its own: a
# tenth of the limit, at least 3 and at most 15 seconds. When the program
# has run for the limit less the margin, it and the processes it started
# (its process group) get TERM, and KILL half the margin later; the folder
# is removed, the script says that the test timed out and after how long,
# and exits with 124, all before ctest's limit.
#
# The home holds an empty user font configuration: the file
# fontconfig/fonts.conf and the folder fontconfig/conf.d. The system's
# configuration includes both when they are there and passes over them
# silently when not. Passing over one, fontconfig 2.14.1 still makes the
# message "No such file: <name>" and does not free it once it outgrows its
# 128-byte buffer, that is when the name is longer than 114 characters: a
# home deep enough in the file system. Every load of the font configuration
# (each start of the toolkit) then leaves a block behind, and LeakSanitizer
# fails the test process at its end. With the two there, the message is
# never made; being empty, they change no font.
set -u

if [ "$#" -lt 2 ]; then
    echo "usage: run-test-process.sh <seconds> <program> [argument...]" >&2
    exit 2
fi
limit=$1
shift
case $limit in
'' | *[!0-9]*)
    echo "run-test-process.sh: the time limit '$limit' is no whole number of seconds" >&2
    exit 2
    ;;
esac
margin=$((limit / 10))
[ "$margin" -lt 3 ] && margin=3
[ "$margin" -gt 15 ] && margin=15
run=$((limit - margin))
grace=$((margin / 2))
if [ "$run" -lt 1 ]; then
    echo "run-test-process.sh: a time limit of $limit s leaves the program no time to run" >&2
    exit 2
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/corvane-test-XXXXXX") || exit 1
child=
trap 'rm -rf -- "$root"' EXIT
# Ended itself, the script ends the program first (timeout passes the
# signal on to the program's group and sends KILL if it lingers).
stop()
{
    if [ -n "$child" ]; then
        kill -TERM "$child" 2>/dev/null
        wait "$child"
    fi
    exit "$1"
}
trap 'stop 129' HUP
trap 'stop 130' INT
trap 'stop 143' TERM

mkdir -p "$root/home/.config/fontconfig/conf.d" "$root/tmp" "$root/run" "$root/scratch" || exit 1
# The toolkit requires a private runtime folder.
chmod 700 "$root/run" || exit 1
cat >"$root/home/.config/fontconfig/fonts.conf" <<'END' || exit 1
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig/>
END

HOME=$root/home
XDG_CONFIG_HOME=$root/home/.config
XDG_CACHE_HOME=$root/home/.cache
XDG_DATA_HOME=$root/home/.local/share
XDG_STATE_HOME=$root/home/.local/state
XDG_RUNTIME_DIR=$root/run
TMPDIR=$root/tmp
QT_QPA_PLATFORM=offscreen
CUPS_SERVER=$root/no-print-server
CORVANE_TEST_SCRATCH=$root/scratch
export HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_RUNTIME_DIR TMPDIR QT_QPA_PLATFORM \
    CUPS_SERVER CORVANE_TEST_SCRATCH

# timeout runs the program in a process group of its own and ends the whole
# group; it runs in the background so that the traps above are taken while
# it runs. It exits with 124 when the program ended on TERM after its time,
# and is itself ended by the KILL it sends to the group when the program
# did not.
start=$(date +%s)
timeout -k "$grace" "$run" "$@" &
child=$!
wait "$child"
status=$?
child=
if { [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; } && [ $(($(date +%s) - start)) -ge "$run" ]; then
    echo "run-test-process.sh: the test timed out after $run s (its limit is $limit s); $1 was ended and its folder removed" >&2
    exit 124
fi
exit "$status"
