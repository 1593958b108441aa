#!/usr/bin/env bash
# The package as users meet it: installed with cmake --install, copied to another folder, and
# built into a Debian package. Usage: package_test.sh install|moves|deb BUILD_DIR [CPACK]
set -uo pipefail
what=$1
build=$(cd "$2" && pwd)
cpack=${3:-cpack}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
check() {  # description, command...
  local description=$1
  shift
  "$@" || fail "$description"
}

# A run as the user types it, the output kept for the failure messages; no key can come.
renderer() {
  env -u KALEID "${renderer_command:-./KALEID.386}" "$@" </dev/null >"$work/run.log" 2>&1 ||
    { fail "KALEID.386 $* ended with $?"; cat "$work/run.log" >&2; }
}
launcher() {
  env -u KALEID -u KALEID_DOS_VERSION -u KALEID_PROCESSOR -u KALEID_MOUSE KALEID_VIDEO_CARD=vesa \
    ./kaleid "$@" </dev/null >"$work/run.log" 2>&1 || { fail "kaleid $* ended with $?"; cat "$work/run.log" >&2; }
}
# A TIFF picture of the given size, as ImageMagick reads it (or at least a TIFF header).
picture() {  # file width height
  [ -s "$1" ] || { fail "no picture $1"; return; }
  if command -v identify >/dev/null; then
    local size
    size=$(identify -format '%w %h' "$1" 2>/dev/null)
    [ "$size" = "$2 $3" ] || fail "$1 is '$size', not '$2 $3'"
  else
    [ "$(head -c 2 "$1")" = "II" ] || fail "$1 is not a TIFF picture"
  fi
}
# No text file of the tree names the build folder: the package must work wherever it stands.
no_build_path() {
  local found
  found=$(grep -rIl -F "$build" "$1" 2>/dev/null)
  [ -z "$found" ] || fail "files that name the build folder: $found"
}

case $what in
install)
  # A prefix with a blank in it, as a user's folder may have.
  prefix="$work/Mon Kaleid"
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { fail "cmake --install"; cat "$work/install.log" >&2; }
  for program in KALEID.386 kaleid vuelix.exe vuelix.ovl logovga.pic; do
    check "$program is not an installed program" test -x "$prefix/$program"
  done
  for file in logosvga.pic kaleid.bin kaleid.env SCENES/miroirs.art SCENES/images.art TEXTURES/billes.gif \
    OBJETS/noeud.tri README.md docs/langage.md docs/images/forme_sphere.png docs/exemples/forme_sphere.art; do
    check "$file is not installed" test -s "$prefix/$file"
  done
  check "IMAGES is not an empty folder" test -d "$prefix/IMAGES"
  check "IMAGES is not empty" test -z "$(ls -A "$prefix/IMAGES")"
  check "kaleid.env does not name the package's own folders" \
    test "$(cat "$prefix/kaleid.env")" = "$(printf 'SCENES\nTEXTURES\nOBJETS\nIMAGES')"
  no_build_path "$prefix"
  # Every picture the documentation shows is installed beside it.
  while IFS= read -r page; do
    for image in $(grep -o '[A-Za-z0-9_./-]*images/[A-Za-z0-9_.-]*\.png' "$page" | sort -u); do
      check "$image of $(basename "$page") is not installed" test -s "$(dirname "$page")/$image"
    done
  done < <(find "$prefix" -name '*.md')

  cd "$prefix" || exit 1
  renderer -v -i 32 24 -f 7 miroirs
  picture IMAGES/miroirs.tif 32 24
  # The launcher in the installed folder keeps the package's kaleid.env.
  launcher -v -i 24 18 -f 7 images
  picture IMAGES/images.tif 24 18
  check "the launcher rewrote kaleid.env" test "$(head -n 1 kaleid.env)" = "SCENES"

  # The installed renderer started from a folder of the user's finds the gallery beside it and
  # writes its picture where it was started.
  mkdir "$work/frais"
  (cd "$work/frais" && env -u KALEID "$prefix/KALEID.386" -v -i 16 12 -f 7 images </dev/null >"$work/run.log" 2>&1) ||
    { fail "the installed KALEID.386 from a fresh folder"; cat "$work/run.log" >&2; }
  picture "$work/frais/images.tif" 16 12
  check "the report of a run from another folder is not where it was started" test -s "$work/frais/images.rap"

  # Without kaleid.env the launcher writes one for where it stands, quoting the blank folder.
  rm kaleid.env IMAGES/*
  launcher -v -i 16 12 -f 7 premiere
  here=$(pwd -P)
  check "kaleid.env does not quote the folder with a blank" \
    test "$(cat kaleid.env)" = "$(printf '"%s/SCENES"\n"%s/TEXTURES"\n"%s/OBJETS"\n"%s/IMAGES"' "$here" "$here" "$here" "$here")"
  picture IMAGES/premiere.tif 16 12
  ;;

moves)
  # The package folder of the build, copied elsewhere, works there and only there.
  copy="$work/ailleurs/kaleid"
  mkdir -p "$work/ailleurs"
  cp -r "$build/dist" "$copy"
  rm -f "$copy"/IMAGES/*
  no_build_path "$copy"
  cp "$copy/SCENES/premiere.art" "$copy/SCENES/zdeplace.art"
  cd "$copy" || exit 1
  renderer -v -i 32 24 -f 7 zdeplace
  picture IMAGES/zdeplace.tif 32 24
  check "the report is not in the copy" test -s IMAGES/zdeplace.rap
  launcher -v -i 16 12 -f 7 -r miroirs
  picture IMAGES/miroirs.tif 16 12
  check "a picture went to the build's package folder" test ! -e "$build/dist/IMAGES/zdeplace.tif"
  # Moved once more, after runs: still its own folders.
  cd "$work" || exit 1
  mv "$copy" "$work/deplace"
  cd "$work/deplace" || exit 1
  rm IMAGES/*
  renderer -v -i 16 12 -f 7 zdeplace
  picture IMAGES/zdeplace.tif 16 12
  ;;

deb)
  command -v dpkg-deb >/dev/null && command -v dpkg >/dev/null || { echo "dpkg is missing"; exit 77; }
  (cd "$build" && "$cpack" -G DEB -B "$work/deb") >"$work/cpack.log" 2>&1 || { fail "cpack -G DEB"; cat "$work/cpack.log" >&2; }
  deb=$(ls "$work"/deb/kaleid_*.deb 2>/dev/null | head -n 1)
  [ -n "$deb" ] || { fail "no .deb was made"; exit 1; }
  dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
  for path in ./usr/bin/KALEID.386 ./usr/bin/kaleid ./usr/bin/vuelix.exe ./usr/bin/vuelix.ovl \
    ./usr/share/kaleid/SCENES/miroirs.art ./usr/share/kaleid/TEXTURES/billes.gif ./usr/share/kaleid/OBJETS/noeud.tri \
    ./usr/share/kaleid/kaleid.bin ./usr/share/doc/kaleid/README.md ./usr/share/doc/kaleid/docs/langage.md ./usr/share/doc/kaleid/docs/images/galerie_miroirs.png; do
    check "the .deb lacks $path" grep -qx -F "$path" "$work/contents"
  done
  check "the .deb puts files outside /usr" test -z "$(grep -v '^\./usr/' "$work/contents" | grep -v '^\./$')"
  check "the .deb holds a kaleid.env" test -z "$(grep 'kaleid\.env' "$work/contents")"
  dpkg-deb -f "$deb" Package Version Depends >"$work/control"
  check "the control file does not name the package" grep -qx 'Package: kaleid' "$work/control"
  check "the control file lists no libraries" grep -q '^Depends: .*libc6' "$work/control"

  # Installed by dpkg into a root of its own (the machine's packages are not touched; the
  # package has no maintainer scripts, so nothing runs chrooted); a first run in a fresh folder
  # finds the gallery.
  root="$work/racine"
  mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
  touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
  if ! dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" >"$work/dpkg.log" 2>&1; then
    fail "dpkg -i"
    cat "$work/dpkg.log" >&2
  fi
  check "dpkg does not list kaleid as installed" \
    test "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' kaleid 2>/dev/null)" = "install ok installed"
  mkdir "$work/moi"
  cd "$work/moi" || exit 1
  # On the PATH, as /usr/bin puts it.
  export PATH="$root/usr/bin:$PATH"
  renderer_command=KALEID.386
  renderer -v -i 32 24 -f 7 miroirs
  picture miroirs.tif 32 24
  renderer -v -i 16 12 -f 7 images  # its textures come from the installed TEXTURES
  picture images.tif 16 12
  check "the run left files in the installed tree" test -z "$(find "$root/usr" -name '*.tif' -o -name '*.rap')"
  # Removed again, it leaves none of its files behind.
  dpkg --root="$root" --force-not-root --log=/dev/null -r kaleid >"$work/dpkg.log" 2>&1 || { fail "dpkg -r"; cat "$work/dpkg.log" >&2; }
  check "dpkg -r left files" test -z "$(find "$root/usr" -type f)"
  ;;
*)
  echo "usage: package_test.sh install|moves|deb BUILD_DIR [CPACK]" >&2
  exit 2
  ;;
esac

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package $what: all checks passed"
