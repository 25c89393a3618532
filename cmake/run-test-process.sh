#!/bin/sh
# run-test-process.sh <program> [argument...]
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

if [ "$#" -eq 0 ]; then
    echo "usage: run-test-process.sh <program> [argument...]" >&2
    exit 2
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/corvane-test-XXXXXX") || exit 1
trap 'rm -rf -- "$root"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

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

"$@"
