#!/usr/bin/env bash
# Every script of the documentation parses and renders, has its picture, and every picture the
# pages show is there. Usage: docs_test.sh RENDERER SOURCE_DIR
set -uo pipefail
renderer=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
cd "$work" || exit 1
export KALEID="$source/docs/exemples;$source/examples/textures;$source/examples/objets"

scripts=("$source"/docs/exemples/*.art)
[ ${#scripts[@]} -ge 21 ] || fail "only ${#scripts[@]} example scripts"
for script in "${scripts[@]}"; do
  name=$(basename "$script" .art)
  # Small, so that the whole set stays quick; the script's own size is the picture's.
  if ! "$renderer" -v -r -i 24 18 "$name" </dev/null >"$name.log" 2>&1; then
    fail "$name.art does not render:"
    cat "$name.log" >&2
  elif ! grep -q 'Sources lumineuses' "$name.log"; then
    fail "$name.art was not parsed to its end"
  fi
  [ -s "$name.kld" ] || fail "$name.art made no picture"
  [ -s "$source/docs/images/$name.png" ] || fail "docs/images/$name.png is missing"
  grep -q "exemples/$name.art" "$source/docs/langage.md" || fail "langage.md does not show $name.art"
  [ -e preproc ] && fail "$name.art left preproc behind"
done

# Pictures named by the pages exist; pictures of docs/images are all shown somewhere.
for page in "$source/README.md" "$source"/docs/*.md; do
  base=$(dirname "$page")
  for image in $(grep -o '[A-Za-z0-9_./-]*images/[A-Za-z0-9_.-]*\.png' "$page" | sort -u); do
    [ -s "$base/$image" ] || fail "$(basename "$page") shows $image, which is missing"
  done
done
for image in "$source"/docs/images/*.png; do
  name=$(basename "$image")
  grep -q "images/$name" "$source/README.md" "$source"/docs/*.md || fail "docs/images/$name is shown nowhere"
  if command -v identify >/dev/null; then
    format=$(identify -format '%m %w' "$image" 2>/dev/null)
    case $format in
    "PNG "*) [ "${format#PNG }" -le 320 ] || fail "$name is $format: keep the pictures small" ;;
    *) fail "$name is not a PNG picture ($format)" ;;
    esac
  fi
done

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "docs: ${#scripts[@]} scripts render, every picture is there"
