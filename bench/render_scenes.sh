#!/usr/bin/env bash
# Renders the gallery and the shared benchmark scenes at 640x480 in each anti-aliasing mode and
# prints seconds per picture and rays per second (rays from the run's report).
# usage: bench/render_scenes.sh [PATH/TO/KALEID.386] [scene ...]
# env:   BENCH_DIR (default /tmp/kaleid-render-bench), MODES (default "nul rapide soigne recursif"),
#        SHARED_BENCH: a folder whose gen.py writes more scenes (spheres, glass, mesh, random-N)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
. "$here/bench_tools.sh"
need_bc
kaleid=$(readlink -f "${1:-$top/build/release/bin/KALEID.386}")
shift || true
dir=${BENCH_DIR:-/tmp/kaleid-render-bench}
modes=${MODES:-nul rapide soigne recursif}
mkdir -p "$dir/scenes"
cp "$top"/examples/scenes/*.art "$dir/scenes/"
# The gallery's scenes look for their textures and meshes in the repository's examples.
printf '%s\n' "$top/examples/scenes" "$top/examples/textures" "$top/examples/objets" . >"$dir/kaleid.env"
if [ -n "${SHARED_BENCH:-}" ] && [ -f "$SHARED_BENCH/gen.py" ] && [ ! -f "$dir/scenes/spheres.art" ]; then
  python3 "$SHARED_BENCH/gen.py" "$dir/gen" >/dev/null && cp "$dir"/gen/scenes/*.art "$dir/scenes/"
fi
scenes=${*:-$(cd "$dir/scenes" && ls *.art | sed 's/\.art$//' | grep -v '^random-10$\|^random-100$' | tr '\n' ' ')}

# The command-line digit of each mode (without -Z): 1 nul, 2 rapide, 3 soigne, 4 recursif.
digit() { case $1 in nul) echo 1 ;; rapide) echo 2 ;; soigne) echo 3 ;; recursif) echo 4 ;; esac; }

printf '%-14s %-9s %9s %12s %12s\n' scene mode seconds rays rays/s
for scene in $scenes; do
  for mode in $modes; do
    work=$(mktemp -d "$dir/run.XXXX")
    cp "$dir/scenes/$scene.art" "$dir/kaleid.env" "$work/"
    start=$(date +%s.%N)
    (cd "$work" && "$kaleid" -v -i 640 480 -a "$(digit "$mode")" "$scene" </dev/null >"$work/log" 2>&1)
    end=$(date +%s.%N)
    seconds=$(echo "$end - $start" | bc)
    rays=$(iconv -f cp437 -t utf-8 "$work/$scene.rap" | sed -n 's/^Nombre total de rayons cam.*: \([0-9]*\)$/\1/p')
    printf '%-14s %-9s %9.3f %12s %12.0f\n' "$scene" "$mode" "$seconds" "$rays" "$(echo "$rays / $seconds" | bc -l)"
    rm -rf "$work"
  done
done
