#!/usr/bin/env bash
# Every page of docs/ is reachable from the README: docs/README.md names each one, and the
# README names docs/README.md.
# Usage: docs-index-check.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
check_name=docs-index-check
source "$source_dir/tests/support/script-check.bash"
grep -q 'docs/README\.md' "$source_dir/README.md" || fail "README.md does not name docs/README.md"
for page in "$source_dir"/docs/*.md; do
  name=${page##*/}
  [ "$name" = README.md ] && continue
  grep -qF "]($name)" "$source_dir/docs/README.md" || fail "docs/README.md does not link $name"
done
finish_check "docs: every page is linked from docs/README.md"
