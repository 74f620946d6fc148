#!/usr/bin/env bash
# Installs every package the build, the programs and the tests need (Debian 12); with --fuzz
# also the compiler and runtime that scripts/fuzz.sh builds the fuzzers with.
# Idempotent: does nothing when all are present; runs apt-get update only when something is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev
  libtcl8.6 tcl8.6-dev
  libhunspell-dev hunspell-en-us
  libx11-dev libxtst-dev libxi-dev libxcb1-dev
  xvfb xauth xdotool x11-utils x11-xkb-utils xterm xclip openbox zenity
)
# clang with libFuzzer and the sanitizer runtimes.
fuzz_packages=(clang libclang-rt-14-dev)

case "${1:-}" in
  "") ;;
  --fuzz) packages+=("${fuzz_packages[@]}") ;;
  *) echo "usage: $0 [--fuzz]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
