#!/usr/bin/env bash
# Builds every fuzz entry with clang and libFuzzer and runs each once over its
# seed corpus, so the entries keep building with clang and no seed trips a
# check. It uses the fuzz-seeds preset: unoptimised, no debug information and
# the common standard headers precompiled, which builds in a fraction of the
# fuzz preset's time and checks the same. Long runs: see CONTRIBUTING.md.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

./scripts/install-deps.sh --fuzz
cmake --preset fuzz-seeds
cmake --build --preset fuzz-seeds

build=build/fuzz-seeds
failed=()
count=0
for entry in "$build"/fuzz/*Fuzz; do
    name=$(basename "$entry")
    corpus="fuzz/corpus/$name"
    if [ ! -d "$corpus" ]; then
        echo "fuzz entry $name has no seed corpus ($corpus)" >&2
        failed+=("$name")
        continue
    fi
    # Each entry runs in a folder of its own, with its own home, runtime and
    # temporary folders, the offscreen display and no print server, as the
    # seed runs under ctest do: it touches nothing of the user's, and what
    # libFuzzer leaves (an input that failed) stays in that folder.
    out="$root/$build/output/$name"
    rm -rf "$out"
    mkdir -p "$out/home" "$out/tmp" "$out/run"
    chmod 700 "$out/run"
    # The empty user font configuration that every test home gets
    # (corvane_user_font_configuration in cmake/CorvaneBuild.cmake): without
    # it, a home this deep makes fontconfig leak the message it builds for
    # the missing file, and LeakSanitizer fails the run.
    mkdir -p "$out/home/.config/fontconfig/conf.d"
    printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig/>\n' \
        >"$out/home/.config/fontconfig/fonts.conf"
    log="$out/seeds.log"
    # -runs=0 reads the seeds and runs each once, adding nothing to the corpus.
    if ! (cd "$out" && env \
            HOME="$out/home" \
            XDG_CONFIG_HOME="$out/home/.config" \
            XDG_CACHE_HOME="$out/home/.cache" \
            XDG_DATA_HOME="$out/home/.local/share" \
            XDG_STATE_HOME="$out/home/.local/state" \
            XDG_RUNTIME_DIR="$out/run" \
            TMPDIR="$out/tmp" \
            QT_QPA_PLATFORM=offscreen \
            CUPS_SERVER="$out/no-print-server" \
            "$root/$entry" -runs=0 "$root/$corpus") > "$log" 2>&1; then
        echo "fuzz entry $name failed on its seeds:" >&2
        tail -n 30 "$log" >&2
        failed+=("$name")
    fi
    count=$((count + 1))
done
if ((${#failed[@]} > 0)); then
    echo "fuzz entries failing: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz entries run over their seeds: $count"
