#!/usr/bin/env bash
# Runs a command as on a distribution without Debian's package tools: with a PATH that holds
# every command of this one but dpkg*, apt* and aptitude. So the dependency step and the
# build can be tried here the way Fedora, Arch Linux or openSUSE run them:
#   scripts/without-dpkg.sh make test BUILD_DIR=build-without-dpkg
# The links go when the command ends, and CMake keeps the paths of the commands it found, so
# such a build wants a folder of its own.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }

bin=$(mktemp -d "${TMPDIR:-/tmp}/without-dpkg.XXXXXX")
trap 'rm -rf "$bin"' EXIT

declare -A seen
IFS=: read -r -a folders <<<"$PATH"
for folder in "${folders[@]}"; do
  [ -d "$folder" ] || continue
  links=()
  for program in "$folder"/*; do
    name=${program##*/}
    case $name in
      dpkg* | apt*) continue ;; # aptitude too
    esac
    # The first folder on PATH that holds a name wins, as it does for the shell.
    if [ -x "$program" ] && [ ! -d "$program" ] && [ -z "${seen[$name]:-}" ]; then
      seen[$name]=1
      links+=("$program")
    fi
  done
  [ ${#links[@]} -eq 0 ] || ln -s -- "${links[@]}" "$bin/"
done

status=0
PATH=$bin "$@" || status=$?
exit "$status"
