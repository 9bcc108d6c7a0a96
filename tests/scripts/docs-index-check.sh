#!/usr/bin/env bash
# Every page of docs/ is reachable from the README: docs/README.md names each one, and the
# README names docs/README.md.
# Usage: docs-index-check.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
failures=0
grep -q 'docs/README\.md' "$source_dir/README.md" || {
  echo "FAIL: README.md does not name docs/README.md" >&2
  failures=1
}
for page in "$source_dir"/docs/*.md; do
  name=${page##*/}
  [ "$name" = README.md ] && continue
  grep -qF "]($name)" "$source_dir/docs/README.md" || {
    echo "FAIL: docs/README.md does not link $name" >&2
    failures=1
  }
done
[ "$failures" -eq 0 ] || exit 1
echo "docs: every page is linked from docs/README.md"
