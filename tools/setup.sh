#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and play (as root, or through sudo), and any
# further packages named as arguments (tools/fuzz.sh adds clang's).
set -euo pipefail
PACKAGES=(
    build-essential cmake ninja-build pkg-config python3
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    nlohmann-json3-dev libssl-dev libspdlog-dev libfmt-dev libcli11-dev libtweeny-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core sox lintian
    "$@"
)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
