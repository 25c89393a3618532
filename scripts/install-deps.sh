#!/usr/bin/env bash
# Installs what building and testing Corvane needs on Debian 12. Idempotent:
# when every package is present it changes nothing and needs no network.
# lld links the large sanitizer test programs many times faster than the
# default linker. python3 runs the unity batch check
# (scripts/check-unity-batches.py). With --fuzz, also clang and its libFuzzer
# for the fuzz entries.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config lld
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev
    libftdi1-dev
    xvfb xauth
    python3
    fonts-liberation2 fonts-dejavu-core
)
if [ "${1:-}" = "--fuzz" ]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
