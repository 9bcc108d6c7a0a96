#!/usr/bin/env bash
# Removes build folders, all but what the player keeps in a build's game folder, which the game
# runs in: Config.cfg (the options, the players and the high scores), Portal.cfg, wdata/ and
# the link files. A build folder left with none of them goes as a whole.
# Usage: clean.sh BUILD_DIR...
set -euo pipefail
shopt -s nullglob dotglob

is_player_file() {
  case $1 in
    Config.cfg | Portal.cfg | wdata | play.url | website.url) return 0 ;;
  esac
  return 1
}

for dir in "$@"; do
  [ -d "$dir" ] || continue
  game="$dir/game"
  kept=()
  if [ -d "$game" ] && [ ! -L "$game" ]; then
    for entry in "$game"/*; do
      name=${entry##*/}
      if is_player_file "$name"; then
        kept+=("$name")
      else
        rm -rf -- "$entry"
      fi
    done
  fi
  if [ ${#kept[@]} -eq 0 ]; then
    rm -rf -- "$dir"
    continue
  fi
  for entry in "$dir"/*; do
    [ "$entry" = "$game" ] || rm -rf -- "$entry"
  done
  echo "Kept the player's files in $game: ${kept[*]} (remove them by hand to start afresh)"
done
