#!/usr/bin/env bash
# Checks the game as players get it, from the build tree given:
#   install   cmake --install into a staging prefix, moved elsewhere, runs
#   deb       cpack -G DEB, unpacked with dpkg -x, runs
#   validate  the desktop entry and the AppStream metainfo
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
app=org.traptrail.TrapTrail

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the game found under PREFIX: the check must read PREFIX's own data,
# and a headless level run must reach the level and write its progress.
run_from() {
  local prefix=$1 out
  local bin=$prefix/bin/traptrail
  [ -x "$bin" ] || fail "no executable $bin"
  for f in share/traptrail/project.json share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
           share/man/man6/traptrail.6; do
    [ -s "$prefix/$f" ] || fail "missing $prefix/$f"
  done
  for size in 16 32 48 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x$size/apps/$app.png" ] || fail "missing the ${size}px icon"
  done
  [ ! -e "$prefix/share/traptrail/scenes/dev" ] || fail "development scenes were installed"
  out=$(env -u TRAPTRAIL_GAME_DIR "$bin" --check) || fail "--check failed: $out"
  echo "$out"
  grep -q "scenes in $prefix/share/traptrail$" <<<"$out" || fail "--check did not read the installed data"
  local data=$work/data-$(basename "$prefix")
  out=$(env -u TRAPTRAIL_GAME_DIR XDG_CONFIG_HOME="$work/config" "$bin" --headless --scene level1 --frames 240 \
        --trace --data-dir "$data" --inputs <(echo "1-240 key Right")) ||
    fail "headless run failed: $out"
  # A refused load names the level too: look for the load line itself.
  grep -qx "0 scene level1" <<<"$out" || fail "the headless run did not load level1"
  [ -n "$(ls -A "$data")" ] || fail "the headless run wrote nothing to $data"
  grep -q '^\.B \\-\\-headless' "$prefix/share/man/man6/traptrail.6" || fail "the man page lacks the options"
  echo "ran from $prefix"
}

case $mode in
  install)
    cmake --install "$build" --prefix "$work/stage" >/dev/null
    # Installed trees may be moved (a staging root, a relocated prefix).
    mv "$work/stage" "$work/moved"
    run_from "$work/moved"
    ;;
  deb)
    (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null)
    deb=$(ls "$work"/pkg/traptrail_*.deb)
    fields=$(dpkg-deb -f "$deb" Package Depends Section)
    echo "$fields"
    for dep in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 fonts-nanum; do
      grep -q "\b$dep\b" <<<"$fields" || fail "the package does not depend on $dep"
    done
    dpkg -x "$deb" "$work/root"
    run_from "$work/root/usr"
    ;;
  validate)
    command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (tools/deps.sh installs it)"
    command -v appstreamcli >/dev/null || fail "appstreamcli is missing (tools/deps.sh installs it)"
    desktop-file-validate "$src/packaging/$app.desktop"
    grep -q '^Categories=Game;ArcadeGame;$' "$src/packaging/$app.desktop" || fail "wrong desktop categories"
    appstreamcli validate --no-net "$src/packaging/$app.metainfo.xml"
    ;;
  *) fail "unknown mode $mode" ;;
esac
