#!/usr/bin/env bash
# Installs the build into a scratch prefix as a packager would, checks the
# desktop entry and the AppStream metainfo with their validators and that
# every icon size is in place and that --version names the metainfo's newest
# release, then starts the installed game headless to
# the main menu and checks it read the assets installed beside it.
# Usage: install.sh BUILD_DIR MAIN_MENU_SCRIPT
set -euo pipefail
build=$1
script=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/curbside-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
app=com.curbside.taxi

fail() {
  echo "FAIL: $*"
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >/dev/null ||
  fail "metainfo: $(appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml")"
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png
  [ -f "$icon" ] || fail "no $icon"
  head -c 24 "$icon" | od -An -tx1 | tr -d ' \n' | grep -q "^89504e470d0a1a0a.\{16\}$(printf '%08x%08x' "$size" "$size")" ||
    fail "$icon is not a ${size}x${size} PNG"
done

release=$(grep -o '<release version="[^"]*"' "$prefix/share/metainfo/$app.metainfo.xml" | head -n 1 | cut -d'"' -f2)
version=$("$prefix/bin/curbside" --version)
[ "$version" = "curbside $release" ] || fail "--version says '$version', the metainfo's newest release is $release"

output=$("$prefix/bin/curbside" --headless --data-dir "$prefix/data" --script "$script" 2>&1) ||
  fail "the installed game did not reach the main menu: $(tail -n 3 <<<"$output")"
grep -qxF "Assets from $prefix/share/curbside/assets" <<<"$output" ||
  fail "the installed game did not use its installed assets: $(grep '^Assets from' <<<"$output")"
echo "installed and started from $prefix"
