#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when missing.
# As root it uses apt-get; otherwise it lists what to install and fails.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang lld
    libgtest-dev libgmock-dev libbenchmark-dev libssl-dev
    qt6-base-dev qt6-multimedia-dev libgl-dev
    iproute2 bsdutils
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
