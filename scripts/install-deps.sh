#!/usr/bin/env bash
# Installs the Debian packages the game, its data tools and its tests need.
# Does nothing when everything is there; as a non-root user prints the apt-get line to run.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang
  libsdl2-dev libsdl2-mixer-dev libcurl4-openssl-dev zlib1g-dev libjpeg-dev libpng-dev
  libcairo2-dev librsvg2-dev libfreetype-dev libfontconfig-dev nlohmann-json3-dev
  fonts-dejavu-core fonts-comfortaa
  libgtest-dev libgmock-dev libbenchmark-dev
  xmp libxmp-dev sox
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "This is not a Debian system; see README.md for the packages of other distributions." >&2
  exit 1
fi

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    exec sudo -n "$0" "$@"
  fi
  echo "Some packages the build needs are missing. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if [ "${VOSK_APT_UPDATED:-0}" != 1 ]; then
  apt-get update -q
fi
apt-get install -y -q --no-install-recommends "${missing[@]}"
