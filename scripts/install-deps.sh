#!/usr/bin/env bash
# Makes sure the build finds what the game, its data tools and its tests need.
#
# On Debian (dpkg and apt-get at hand) it installs the missing packages: as root at once, as
# another user through password-less sudo, or else it prints the apt-get line to run.
# Elsewhere it checks what the build itself uses (the commands, the libraries through
# pkg-config, the headers, the fonts) and goes on when everything is there; when something
# is missing it names it, and the install line of the distribution that /etc/os-release
# names when that is Fedora, Arch Linux or openSUSE (VOSK_OS_RELEASE names another file).
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang
  libsdl2-dev libsdl2-mixer-dev libcurl4-openssl-dev zlib1g-dev libjpeg-dev libpng-dev
  libcairo2-dev librsvg2-dev libfreetype-dev libfontconfig-dev nlohmann-json3-dev
  fonts-dejavu-core fonts-comfortaa
  libgtest-dev libgmock-dev libbenchmark-dev
  xmp libxmp-dev sox
)

# The same for the other distributions; README.md prints these lines as they stand here.
FEDORA_INSTALL="dnf install gcc-c++ cmake pkgconf clang SDL2-devel SDL2_mixer-devel libcurl-devel zlib-devel libjpeg-turbo-devel libpng-devel cairo-devel librsvg2-devel freetype-devel fontconfig-devel json-devel dejavu-sans-fonts aajohan-comfortaa-fonts gtest-devel gmock-devel google-benchmark-devel xmp libxmp-devel sox"
ARCH_INSTALL="pacman -S base-devel cmake pkgconf clang sdl2 sdl2_mixer curl zlib libjpeg-turbo libpng cairo librsvg freetype2 fontconfig nlohmann-json ttf-dejavu ttf-comfortaa gtest benchmark xmp libxmp sox"
OPENSUSE_INSTALL="zypper install gcc-c++ cmake pkgconf clang SDL2-devel SDL2_mixer-devel libcurl-devel zlib-devel libjpeg8-devel libpng16-devel cairo-devel librsvg-devel freetype2-devel fontconfig-devel nlohmann_json-devel dejavu-fonts comfortaa-fonts gtest gmock benchmark-devel xmp libxmp-devel sox"

# What the build's CMake files ask pkg-config for: module, then the library's name.
PKG_CONFIG_MODULES=(
  sdl2:SDL2 SDL2_mixer:SDL2_mixer libcurl:libcurl libpng:libpng zlib:zlib libjpeg:libjpeg
  cairo:cairo "cairo-ft:cairo's FreeType support" freetype2:FreeType fontconfig:Fontconfig
  gtest:GoogleTest gmock:GoogleMock
)
# Headers the code includes that no pkg-config module stands for.
HEADERS=(nlohmann/json.hpp)
# The font list the data build renders its bitmap fonts from.
FONT_LIST="$(cd "$(dirname "$0")/.." && pwd)/assets/fonts.txt"

install_debian_packages() {
  missing=()
  for pkg in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && exit 0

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
}

# Prints the first of the names that is a command on PATH (empty names are passed over).
first_command() {
  for name in "$@"; do
    if [ -n "$name" ] && command -v "$name" >/dev/null 2>&1; then
      echo "$name"
      return
    fi
  done
}

# A font face is found where the data build looks: the font folders, then fontconfig.
have_font() {
  local face=$1 dir
  for dir in /usr/share/fonts /usr/local/share/fonts ${HOME:+"$HOME/.local/share/fonts" "$HOME/.fonts"}; do
    if [ -d "$dir" ] && [ -n "$(find "$dir" -name "$face" -print -quit 2>/dev/null)" ]; then
      return 0
    fi
  done
  if command -v fc-match >/dev/null 2>&1; then
    local file
    file=$(fc-match -f '%{file}' "${face%.*}" 2>/dev/null || true)
    [ "${file##*/}" = "$face" ] && return 0
  fi
  return 1
}

# The install line of the distribution os-release names, when it is one README.md lists.
install_line() {
  local file=${VOSK_OS_RELEASE:-/etc/os-release}
  [ -n "${VOSK_OS_RELEASE:-}" ] || [ -r "$file" ] || file=/usr/lib/os-release
  [ -r "$file" ] || return 0
  local ids word
  # ID first, then the distributions ID_LIKE says it resembles, most alike first.
  ids="$(sed -n 's/^ID=//p' "$file") $(sed -n 's/^ID_LIKE=//p' "$file")"
  ids=$(echo "$ids" | tr -d "\"'")
  local sudo="sudo "
  [ "$(id -u)" -eq 0 ] && sudo=""
  for word in $ids; do
    case $word in
      fedora) echo "On Fedora, install the packages with:"; echo "  $sudo$FEDORA_INSTALL"; return ;;
      arch) echo "On Arch Linux, install the packages with:"; echo "  $sudo$ARCH_INSTALL"; return ;;
      opensuse* | suse) echo "On openSUSE, install the packages with:"; echo "  $sudo$OPENSUSE_INSTALL"; return ;;
      debian) echo "On Debian, install the packages with:"; echo "  ${sudo}apt-get install -y ${PACKAGES[*]}"; return ;;
    esac
  done
}

check_build_needs() {
  missing=()
  local name cxx
  for name in cmake make; do
    [ -n "$(first_command "$name")" ] || missing+=("the command $name")
  done
  [ -n "$(first_command "${CC:-}" cc gcc clang)" ] || missing+=("a C compiler (cc, gcc or clang)")
  cxx=$(first_command "${CXX:-}" c++ g++ clang++)
  [ -n "$cxx" ] || missing+=("a C++ compiler (c++, g++ or clang++)")

  if [ -n "$(first_command pkg-config)" ]; then
    for name in "${PKG_CONFIG_MODULES[@]}"; do
      pkg-config --exists "${name%%:*}" \
        || missing+=("the library ${name#*:} (pkg-config module ${name%%:*})")
    done
  else
    missing+=("the command pkg-config (the libraries are checked once it is there)")
  fi

  if [ -n "$cxx" ]; then
    for name in "${HEADERS[@]}"; do
      printf '#include <%s>\n' "$name" | "$cxx" -x c++ -E - >/dev/null 2>&1 \
        || missing+=("the header $name")
    done
  fi

  local faces
  faces=$(awk '!/^[ \t]*(#|$)/ { print $3 }' "$FONT_LIST" | sort -u)
  for name in $faces; do
    have_font "$name" || missing+=("the font $name (named in assets/fonts.txt)")
  done

  [ ${#missing[@]} -eq 0 ] && exit 0
  {
    echo "The build cannot go on without:"
    printf '  %s\n' "${missing[@]}"
    local line
    line=$(install_line)
    if [ -n "$line" ]; then
      echo "$line"
    else
      echo "README.md lists the packages for Debian, Fedora, Arch Linux and openSUSE;"
      echo "elsewhere, install the packages that provide the above."
    fi
  } >&2
  exit 1
}

if command -v dpkg-query >/dev/null 2>&1 && command -v apt-get >/dev/null 2>&1; then
  install_debian_packages "$@"
else
  check_build_needs
fi
