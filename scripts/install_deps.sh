#!/usr/bin/env bash
# Installs the Debian packages the game needs (and, with --test, what the tests need).
# Only what is missing is installed; uses sudo when not root.
set -euo pipefail

pkgs=(build-essential cmake ninja-build ccache pkg-config lld
      libglfw3-dev libglew-dev libenet-dev libnoise-dev libcurl4-openssl-dev
      libopenal-dev libarchive-dev zlib1g-dev libstb-dev libglm-dev libgl1-mesa-dri nlohmann-json3-dev)
if [[ "${1:-}" == "--test" ]]; then
  pkgs+=(libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils
        clang libclang-rt-14-dev python3 curl ffmpeg universal-ctags)
fi

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
