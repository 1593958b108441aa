#!/usr/bin/env bash
# A light along an axis must cost no more than one slightly off it: renders the gallery's
# maillages with its second light made a laser straight down -z, then tilted a little, and
# prints both times and their ratio (about 1; the box test once took 60 times longer along the
# axis).
# usage: bench/laser_axis.sh [PATH/TO/KALEID.386]     env: BENCH_DIR (default /tmp/kaleid-laser-bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
. "$here/bench_tools.sh"
need_bc
kaleid=$(readlink -f "${1:-$top/build/release/bin/KALEID.386}")
dir=${BENCH_DIR:-/tmp/kaleid-laser-bench}
light='source_lumineuse { position 10 -6 6 couleur 0.3 0.3 0.35 }'
grep -qF "$light" "$top/examples/scenes/maillages.art" || { echo "laser_axis.sh: maillages.art has changed its lights" >&2; exit 2; }
declare -A seconds
for variant in straight tilted; do
  aim="0 0 -10"
  [ "$variant" = tilted ] && aim="0.3 0.2 -10"
  work="$dir/$variant"
  rm -rf "$work" && mkdir -p "$work"
  printf '%s\n' . "$top/examples/textures" "$top/examples/objets" . >"$work/kaleid.env"
  sed "s|$light|source_lumineuse { type laser position_laser 0 0 10 visee_laser $aim couleur 0.3 0.3 0.35 }|" \
    "$top/examples/scenes/maillages.art" >"$work/maillages.art"
  start=$(date +%s.%N)
  (cd "$work" && "$kaleid" -v maillages </dev/null >"$work/log" 2>&1)
  end=$(date +%s.%N)
  seconds[$variant]=$(echo "$end - $start" | bc)
done
printf 'laser along -z: %.3f s, tilted: %.3f s, ratio %.2f\n' "${seconds[straight]}" "${seconds[tilted]}" \
  "$(echo "${seconds[straight]} / ${seconds[tilted]}" | bc -l)"
