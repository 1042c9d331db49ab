#!/usr/bin/env bash
# Builds the Debian packages and checks them with the distribution's own tools: lintian, the desktop
# entry, the AppStream metainfo, the manual page and the icon sizes, the binaries' hardening; then
# installs them on a clean Debian 12 root (tests/package/install_test.sh). Any finding fails the stage.
set -euo pipefail
cd "$(dirname "$0")/.."
debs=$(tools/package.sh)
deb=$(grep '/turnwise_[^/]*\.deb$' <<<"$debs")
python_deb=$(grep '/python3-turnwise_[^/]*\.deb$' <<<"$debs")
for d in "$deb" "$python_deb"; do
  echo "== package: $d ($(stat -c %s "$d") bytes; Depends: $(dpkg-deb -f "$d" Depends))"
done
failed=0
finding() { echo "FAIL: $*"; failed=1; }

echo "== lintian"
lintian --fail-on error,warning -I --show-overrides "$deb" "$python_deb" 2>&1 | grep -v "running with root privileges" ||
  true
lintian --fail-on error,warning "$deb" "$python_deb" >/dev/null 2>&1 || finding "lintian reports errors or warnings"

files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
dpkg-deb -x "$deb" "$files"
dpkg-deb -x "$python_deb" "$files"
version=$(dpkg-deb -f "$deb" Version)

echo "== desktop entry, metainfo, manual page, icons"
for entry in "$files"/usr/share/applications/*.desktop; do
  out=$(desktop-file-validate "$entry" 2>&1) || true
  [ -z "$out" ] || finding "desktop-file-validate $(basename "$entry"): $out"
done
for info in "$files"/usr/share/metainfo/*.xml; do
  appstreamcli validate --no-net --pedantic "$info" >"$files/appstream.log" 2>&1 ||
    finding "appstreamcli validate $(basename "$info"): $(cat "$files/appstream.log")"
  grep -q "<release version=\"${version%%-*}\"" "$info" || finding "no release $version in $(basename "$info")"
done
for page in "$files"/usr/share/man/man*/*.gz; do
  out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || true
  [ -z "$out" ] || finding "man --warnings $(basename "$page"): $out"
done
latest=$(zcat "$files/usr/share/doc/turnwise/changelog.gz" | sed -n 1p)
[[ "$latest" == "turnwise ($version) "* ]] || finding "the changelog's last entry is not $version: $latest"
for program in "$files"/usr/bin/* "$files"/usr/lib/python3/dist-packages/turnwise/*.so; do
  name=$(basename "$program")
  elf=$(readelf -h -l -d -S -W "$program")
  grep -q "Type: *DYN" <<<"$elf" || finding "$name is not position-independent"
  grep -q GNU_RELRO <<<"$elf" || finding "$name has no RELRO"
  grep -q "BIND_NOW" <<<"$elf" || finding "$name is not bound at once"
  if grep -q "\.debug_" <<<"$elf"; then finding "$name is not stripped"; fi
done
count=0
for icon in "$files"/usr/share/icons/hicolor/*/apps/*.png; do
  folder=$(basename "$(dirname "$(dirname "$icon")")")
  size=$(identify -format '%wx%h' "$icon")
  [ "$size" = "$folder" ] || finding "$(basename "$icon") in $folder is $size"
  count=$((count + 1))
done
[ "$count" = 6 ] || finding "$count icons instead of 6"
[ "$failed" = 0 ] || exit 1
echo "all clean"

echo "== install test"
tests/package/install_test.sh "$deb" "$python_deb"
