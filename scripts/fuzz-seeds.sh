#!/usr/bin/env bash
# Builds every fuzz entry with clang and libFuzzer (the fuzz preset) and runs
# each once over its seed corpus, so the entries keep building with clang
# and no seed trips a check. Long runs: see CONTRIBUTING.md.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh --fuzz
cmake --preset fuzz
cmake --build --preset fuzz

failed=()
count=0
for entry in build/fuzz/fuzz/*Fuzz; do
    name=$(basename "$entry")
    corpus="fuzz/corpus/$name"
    if [ ! -d "$corpus" ]; then
        echo "fuzz entry $name has no seed corpus ($corpus)" >&2
        failed+=("$name")
        continue
    fi
    # -runs=0 reads the seeds and runs each once, adding nothing to the corpus.
    if ! QT_QPA_PLATFORM=offscreen "$entry" -runs=0 "$corpus" > "build/fuzz/$name.seeds.log" 2>&1; then
        echo "fuzz entry $name failed on its seeds:" >&2
        tail -n 30 "build/fuzz/$name.seeds.log" >&2
        failed+=("$name")
    fi
    count=$((count + 1))
done
if ((${#failed[@]} > 0)); then
    echo "fuzz entries failing: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz entries run over their seeds: $count"
