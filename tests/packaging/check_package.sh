#!/usr/bin/env bash
# Checks what a user installs: the desktop entry and the AppStream metadata
# validate, `cmake --install` lays out binary, entry, metadata and icons under
# a prefix, and the Debian package carries its name, version, maintainer,
# description and runtime dependencies. Usage: check_package.sh <source> <build>
set -euo pipefail
SRC=$1
BUILD=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

desktop-file-validate "$SRC/packaging/com.brenvaldo.ostrel.desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$BUILD/packaging/com.brenvaldo.ostrel.metainfo.xml" ||
  fail "AppStream metadata does not validate"

# A PNG's width and height are the two big-endian words after "IHDR".
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }

prefix=$WORK/prefix
cmake --install "$BUILD" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
for f in bin/brenvaldo-ostrel share/applications/com.brenvaldo.ostrel.desktop \
  share/metainfo/com.brenvaldo.ostrel.metainfo.xml share/icons/hicolor/scalable/apps/com.brenvaldo.ostrel.svg; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
for n in 16 22 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${n}x${n}/apps/com.brenvaldo.ostrel.png
  if [ -e "$icon" ]; then
    [ "$(png_size "$icon")" = "${n}x${n}" ] || fail "icon ${n}x${n} is $(png_size "$icon")"
  else
    fail "no ${n}x${n} icon"
  fi
done
grep -q '<path' "$prefix/share/icons/hicolor/scalable/apps/com.brenvaldo.ostrel.svg" || fail "scalable icon has no drawing"

(cd "$BUILD" && cpack -G DEB -B "$WORK/deb" >/dev/null) || fail "cpack failed"
deb=$(ls "$WORK"/deb/brenvaldo-ostrel_*.deb 2>/dev/null | head -1)
if [ -z "$deb" ]; then
  fail "no Debian package written"
else
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = brenvaldo-ostrel ] || fail "package name: $(field Package)"
  [ "$(field Version)" = 2.0.0 ] || fail "version: $(field Version)"
  [ "$(field Maintainer)" = Brenvaldo ] || fail "maintainer: $(field Maintainer)"
  [ "$(field Description | head -1)" = "Brenvaldo Ostrel — Local Desktop Application" ] ||
    fail "description: $(field Description | head -1)"
  for lib in libgtk-3-0 libwebkit2gtk-4.1-0 libsqlite3-0 libbrotli1; do
    field Depends | grep -q "$lib" || fail "no dependency on $lib: $(field Depends)"
  done
  contents=$(dpkg-deb -c "$deb")
  for f in ./usr/bin/brenvaldo-ostrel ./usr/share/applications/com.brenvaldo.ostrel.desktop \
    ./usr/share/metainfo/com.brenvaldo.ostrel.metainfo.xml ./usr/share/icons/hicolor/128x128/apps/com.brenvaldo.ostrel.png; do
    grep -q " $f\$" <<<"$contents" || fail "package lacks $f"
  done
  # Every dependency resolves from the distribution (a simulated `apt install ./…deb`).
  if [ "$(id -u)" -eq 0 ]; then
    apt-get install -s -qq "$deb" >/dev/null 2>"$WORK/apt.err" || fail "apt cannot install it: $(cat "$WORK/apt.err")"
  fi
fi

[ "$failures" -eq 0 ] && echo "package checks passed"
exit "$failures"
