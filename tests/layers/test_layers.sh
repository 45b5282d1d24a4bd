#!/usr/bin/env bash
# The layering check of the build: it passes on the source tree, and it fails on a tree in
# which a lower layer includes a header of a higher one (the store the rules, the driver a
# store, the session the stock path), naming the file and the layer.
set -euo pipefail
src=$1
check=$src/cmake/check_layers.cmake
cmake -DSOURCE_DIR="$src" -P "$check"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for case in "store:data/loss_rules.h" "db:store/loss_list.h" "domain:stock/loss_posting.h" "app:ui/program.h"; do
  layer=${case%%:*}
  header=${case#*:}
  rm -rf "$tmp/src"
  mkdir -p "$tmp/src/$layer"
  printf '#include "%s"\n' "$header" > "$tmp/src/$layer/upward.cpp"
  if cmake -DSOURCE_DIR="$tmp" -P "$check" 2>"$tmp/err"; then
    echo "src/$layer including $header was not refused" >&2
    exit 1
  fi
  # CMake wraps its message: the words are compared on one line.
  tr -s ' \n' '  ' <"$tmp/err" | grep -q "upward.cpp (layer $layer) includes ${header%%/*}/, a layer above its own" || {
    cat "$tmp/err" >&2
    exit 1
  }
done
echo "layers: the tree passes, four upward includes refused"
