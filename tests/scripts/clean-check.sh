#!/usr/bin/env bash
# `make clean` removes what the build made and keeps what the player made in the game folder:
# Config.cfg (options, players, high scores), Portal.cfg, wdata/ and the link files.
# Usage: clean-check.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
check_name=clean-check
source "$source_dir/tests/support/script-check.bash"

build=$scratch/build
mkdir -p "$build/game/Data" "$build/game/Sounds" "$build/game/wdata" "$build/tests" "$scratch/asan/game"
mkdir -p "$scratch/elsewhere" "$scratch/linked"
for file in CMakeCache.txt tests/vosk-tests-app game/vosk-adrift game/Data/data.zqv \
  game/Sounds/1.xm game/Config.cfg.tmp; do
  echo built >"$build/$file"
done
for file in Config.cfg Portal.cfg wdata/config.ini play.url website.url; do
  echo "the player's $file" >"$build/game/$file"
done
echo built >"$scratch/asan/game/vosk-adrift"
# A game folder that is a link to another place: the link goes, the place stays.
echo "the player's Config.cfg" >"$scratch/elsewhere/Config.cfg"
ln -s "$scratch/elsewhere" "$scratch/linked/game"

make -s -C "$source_dir" clean BUILD_DIR="$build" ASAN_DIR="$scratch/asan" >"$scratch/out" 2>&1 \
  || fail "make clean failed: $(cat "$scratch/out")"
make -s -C "$source_dir" clean BUILD_DIR="$scratch/linked" ASAN_DIR="$scratch/none" >>"$scratch/out" 2>&1 \
  || fail "make clean of a linked game folder failed: $(cat "$scratch/out")"

for file in Config.cfg Portal.cfg wdata/config.ini play.url website.url; do
  [ "$(cat "$build/game/$file" 2>/dev/null)" = "the player's $file" ] || fail "$file was not kept"
done
left=$(cd "$build" && find . -mindepth 1 | sort | tr '\n' ' ')
expected="./game ./game/Config.cfg ./game/Portal.cfg ./game/play.url ./game/wdata ./game/wdata/config.ini ./game/website.url "
[ "$left" = "$expected" ] || fail "left in the build folder: $left"
[ ! -e "$scratch/asan" ] || fail "a build folder without the player's files was kept"
[ ! -e "$scratch/linked" ] || fail "the folder holding a linked game folder was kept"
[ -f "$scratch/elsewhere/Config.cfg" ] || fail "a linked game folder's files were removed"
grep -q "Kept the player's files in $build/game: Config.cfg" "$scratch/out" \
  || fail "make clean does not say what it kept: $(cat "$scratch/out")"

finish_check "make clean: keeps the player's files"
