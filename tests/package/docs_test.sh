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

# The reference names every keyword of the language and every message a script can stop with,
# as the renderer's sources spell them (line feeds read as blanks, lines of the page joined).
reference=$(tr '\n' ' ' <"$source/docs/langage.md" | tr -s ' ')
keywords=$(grep -oE '\{"[a-z_]+", kw' "$source/renderer/language/keywords.h" | sed 's/{"//; s/", kw//')
[ "$(echo "$keywords" | wc -l)" -ge 145 ] || fail "the keyword table was not read"
for keyword in $keywords; do
  [[ $reference == *"\`$keyword\`"* ]] || fail "langage.md does not name the keyword $keyword"
done
messages=$(grep -rhoE 'scriptError\(([a-z.]+, )?"[^"]+"\)' "$source/renderer/language" "$source/renderer/shapes" --include='*.cpp' \
  --exclude='*_test.cpp' | sed -E 's/^scriptError\(([a-z.]+, )?"//; s/"\)$//; s/\\n$//; s/\\n/ /g' | sort -u)
[ "$(echo "$messages" | wc -l)" -ge 40 ] || fail "the script messages were not read"
while IFS= read -r message; do
  [[ $reference == *"$message"* ]] || fail "langage.md does not give the message: $message"
done <<<"$messages"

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
  # Written by the renderer's own PNG export, which names itself in a text chunk.
  grep -qa 'Kaleid (KALEID.386)' "$image" || fail "$name was not written by the renderer"
done

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "docs: ${#scripts[@]} scripts render, every picture is there"
