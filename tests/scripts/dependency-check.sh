#!/usr/bin/env bash
# The dependency step where Debian's package tools are missing, as on Fedora, Arch Linux or
# openSUSE: with everything the build needs it goes on; with a library hidden it names the
# library and the install line README.md gives for the distribution os-release names.
# Usage: dependency-check.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
# The whole check runs on a PATH without dpkg and apt.
if [ -z "${VOSK_WITHOUT_DPKG:-}" ]; then
  exec "$source_dir/scripts/without-dpkg.sh" env VOSK_WITHOUT_DPKG=1 bash "$0" "$@"
fi
deps="$source_dir/scripts/install-deps.sh"
check_name=dependency-check
source "$source_dir/tests/support/script-check.bash"

# Runs the dependency step with the environment given; sets status and output.
run_deps() {
  output=$(env "$@" "$deps" 2>&1)
  status=$?
}

command -v dpkg-query apt-get >/dev/null && fail "dpkg-query or apt-get is still on PATH"

run_deps
[ "$status" -eq 0 ] || fail "with everything installed the step stops ($status): $output"
[ -z "$output" ] || fail "with everything installed the step says: $output"

# pkg-config's own folders, less one module.
hidden=SDL2_mixer
mkdir "$scratch/pc"
IFS=: read -r -a pc_folders <<<"$(pkg-config --variable pc_path pkg-config)"
for folder in "${pc_folders[@]}"; do
  for pc in "$folder"/*.pc; do
    [ -e "$pc" ] && [ "${pc##*/}" != "$hidden.pc" ] && [ ! -e "$scratch/pc/${pc##*/}" ] \
      && ln -s "$pc" "$scratch/pc/${pc##*/}"
  done
done

# The install command README.md gives for a distribution, without its "sudo ".
readme_line() {
  sed -n "s/^- $1: \`sudo \\(.*\\)\`\$/\\1/p" "$source_dir/README.md"
}

# os-release lines, the distribution README.md names, and the command it gives there.
while IFS='|' read -r release distribution; do
  printf '%b\n' "$release" >"$scratch/os-release"
  run_deps PKG_CONFIG_LIBDIR="$scratch/pc" PKG_CONFIG_PATH= VOSK_OS_RELEASE="$scratch/os-release"
  what="hidden $hidden, os-release '$release'"
  [ "$status" -eq 1 ] || fail "$what: the step ends with $status, not 1: $output"
  grep -qF "the library $hidden (pkg-config module $hidden)" <<<"$output" || fail "$what: $hidden is not named: $output"
  if [ -n "$distribution" ]; then
    line=$(readme_line "$distribution")
    [ -n "$line" ] || fail "README.md has no install line for $distribution"
    grep -qxF -e "  $line" -e "  sudo $line" <<<"$output" \
      || fail "$what: README.md's line for $distribution is not given: $output"
  else
    grep -q "README.md" <<<"$output" || fail "$what: README.md is not pointed to: $output"
  fi
done <<'CASES'
ID=fedora|Fedora
NAME="Rocky Linux"\nID="rocky"\nID_LIKE="rhel centos fedora"|Fedora
ID=arch|Arch Linux
ID=manjaro\nID_LIKE=arch|Arch Linux
ID="opensuse-tumbleweed"\nID_LIKE="opensuse suse"|openSUSE
ID="sles"\nID_LIKE="suse"|openSUSE
ID=gentoo|
CASES

# Without pkg-config the libraries cannot be checked: that is said, not taken for success.
# The last case: only the links in the PATH folder made for this run go.
for name in pkg-config pkgconf; do
  program=$(command -v "$name") && [ "$program" = "$PATH/$name" ] && rm "$program"
done
"$deps" >"$scratch/out" 2>&1
status=$?
output=$(cat "$scratch/out")
[ "$status" -eq 1 ] || fail "without pkg-config the step ends with $status, not 1: $output"
grep -q "the command pkg-config" <<<"$output" || fail "without pkg-config it is not named: $output"

finish_check "dependency step without dpkg: all cases pass"
