# What the checks in tests/scripts/ share: sourced, it gives a scratch folder removed at the
# end ($scratch), fail MESSAGE to count a failed expectation, and finish_check SAID to end with
# the right status. Usage: source it after setting check_name.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/${check_name:-script-check}.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Ends the check: status 1 after any failure, else SAID on standard output and status 0.
finish_check() {
  [ "$failures" -eq 0 ] || exit 1
  echo "$1"
}
