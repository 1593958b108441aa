#!/usr/bin/env bash
# Renders the pictures of the documentation: every script of docs/exemples at the size it asks
# for, and a small picture of each gallery scene for the README, into docs/images as PNG (the
# renderer's own -f 9 export).
# Usage: render_pictures.sh RENDERER SOURCE_DIR WORK_DIR [scene...]
set -euo pipefail
renderer=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source=$(cd "$2" && pwd)
work=$3
shift 3
gallery=(miroirs matieres formes maillages brume images)
mkdir -p "$work" "$source/docs/images"
cd "$work"
export KALEID="$source/docs/exemples;$source/examples/scenes;$source/examples/textures;$source/examples/objets"

render() {  # name, then options
  local name=$1
  shift
  rm -f "$name.png" "$name.kld" "$name.rap"
  "$renderer" -v -r -f 9 "$@" "$name" </dev/null >"$name.log" 2>&1 || { cat "$name.log" >&2; return 1; }
  [ -s "$name.png" ] || { echo "render_pictures: $name made no PNG picture" >&2; return 1; }
}

# Without names: every example, then the gallery strip.
if [ $# -eq 0 ]; then
  for script in "$source"/docs/exemples/*.art; do set -- "$@" "$(basename "$script" .art)"; done
  for scene in "${gallery[@]}"; do set -- "$@" "galerie:$scene"; done
fi
for name in "$@"; do
  case $name in
  galerie:*)
    scene=${name#galerie:}
    # 160 pixels wide, in the proportions of the scene's own resolution.
    read -r width height < <(grep -m1 -o 'resolution *[0-9]* *[0-9]*' "$source/examples/scenes/$scene.art" | awk '{print $2, $3}')
    render "$scene" -i 160 $((160 * height / width))
    mv "$scene.png" "$source/docs/images/galerie_$scene.png"
    ;;
  *)
    render "$name"
    mv "$name.png" "$source/docs/images/$name.png"
    ;;
  esac
  echo "docs/images: $name"
done
