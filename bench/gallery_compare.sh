#!/usr/bin/env bash
# Renders every gallery scene with two renderers and compares their native pictures byte for
# byte: a change to the engine that should not move a pixel shows here.
# usage: bench/gallery_compare.sh REFERENCE/KALEID.386 CANDIDATE/KALEID.386 [width height [options...]]
# env:   BENCH_DIR (default /tmp/kaleid-gallery-compare)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
. "$here/bench_tools.sh"
need_bc
reference=$(readlink -f "${1:?usage: gallery_compare.sh REFERENCE CANDIDATE [width height [options...]]}")
candidate=$(readlink -f "${2:?usage: gallery_compare.sh REFERENCE CANDIDATE [width height [options...]]}")
width=${3:-320}
height=${4:-200}
options=("${@:5}")
dir=${BENCH_DIR:-/tmp/kaleid-gallery-compare}
mkdir -p "$dir"

# One folder per renderer, its kaleid.env searching the repository's examples.
render() {  # renderer folder scene
  local renderer=$1 folder=$2 scene=$3 start end
  mkdir -p "$folder"
  printf '%s\n' "$top/examples/scenes" "$top/examples/textures" "$top/examples/objets" "$folder" >"$folder/kaleid.env"
  start=$(date +%s.%N)
  (cd "$folder" && "$renderer" -v -i "$width" "$height" "${options[@]}" "$scene" </dev/null >"$folder/$scene.log" 2>&1) || true
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

status=0
printf '%-10s %9s %9s %s\n' scene ref_s new_s picture
for script in "$top"/examples/scenes/*.art; do
  scene=$(basename "$script" .art)
  rm -rf "$dir/ref" "$dir/new"
  rt=$(render "$reference" "$dir/ref" "$scene")
  nt=$(render "$candidate" "$dir/new" "$scene")
  if [ ! -s "$dir/ref/$scene.kld" ]; then
    verdict="no reference picture"; status=1
  elif cmp -s "$dir/ref/$scene.kld" "$dir/new/$scene.kld"; then
    verdict=same
  else
    verdict=DIFFERENT; status=1
  fi
  printf '%-10s %9.3f %9.3f %s\n' "$scene" "$rt" "$nt" "$verdict"
done
exit $status
