#!/usr/bin/env bash
# The packages on a clean system: a fresh minimal Debian 12 root made with debootstrap, the packages
# installed there with apt-get, the installed /usr/bin/turnwise shown on a real X display under a
# window manager and compared with the golden main screen, then its start without a display and
# --version, the Python package against the installed turnwise-calc, and at last the packages
# purged with no file of theirs left. Needs root (chroot, mounts).
# Usage: install_test.sh turnwise.deb [python3-turnwise.deb]
# The Debian mirror is the machine's own (its apt sources), or TURNWISE_DEBIAN_MIRROR.
# Downloaded packages are kept in build/package/cache for the next run.
set -euo pipefail
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"  # chroot and mounts
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
deb=$(realpath "$1")
python_deb=$([ $# -ge 2 ] && realpath "$2" || true)
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
packages=("$package")
[ -z "$python_deb" ] || packages+=("$(dpkg-deb -f "$python_deb" Package)")
cache=$top/build/package/cache
started=$SECONDS

. "$(dirname "$0")/debian_mirror.sh"
mirror=$(debian_mirror)

root=$(mktemp -d /var/tmp/turnwise-root.XXXXXX)
chmod 755 "$root"  # it is the root directory of the system inside, which apt's _apt user must enter
before=$(mktemp)  # the root's files before the install
log=$(mktemp)     # what debootstrap says, shown when it fails
mounts=(proc sys dev dev/pts tmp/.X11-unix var/cache/apt/archives)
cleanup() {
  local m
  rm -f "$before" "$log"
  for ((i = ${#mounts[@]} - 1; i >= 0; --i)); do
    m=$root/${mounts[i]}
    mountpoint -q "$m" 2>/dev/null && umount -l "$m"
  done
  # Never delete through a mount that is still there: the host's own files lie behind it.
  if grep -q " $root/" /proc/self/mounts; then
    echo "install test: $root still has mounts, left in place"
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM
in_root() { chroot "$root" "$@"; }
fail() { echo "FAIL: $*"; exit 1; }
step() { echo "== install test: $* ($((SECONDS - started)) s)"; }

step "debootstrap minbase bookworm from $mirror"
mkdir -p "$cache/debootstrap" "$cache/apt"
debootstrap --variant=minbase --cache-dir="$cache/debootstrap" bookworm "$root" "$mirror" >"$log" 2>&1 ||
  { tail -n 20 "$log"; fail "debootstrap"; }
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mkdir -p "$root/tmp/.X11-unix" /tmp/.X11-unix
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
mount --bind "$cache/apt" "$root/var/cache/apt/archives"

# What the root holds before the package, outside the places apt, dpkg and the logs write to.
list_files() {
  (cd "$root" && find usr etc opt bin sbin lib* -xdev 2>/dev/null | sort)
}
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"  # no services started in the root
chmod 755 "$root/usr/sbin/policy-rc.d"
list_files >"$before"

step "apt-get install ./$(basename "$deb") ${python_deb:+./$(basename "$python_deb")}"
cp "$deb" ${python_deb:+"$python_deb"} "$root/tmp/"
export DEBIAN_FRONTEND=noninteractive
apt_log=$root/tmp/apt.log  # shown only when apt fails
in_root apt-get update -qq >"$apt_log" 2>&1 || { cat "$apt_log"; fail "apt-get update"; }
in_root apt-get install -y -qq --no-install-recommends "./tmp/$(basename "$deb")" \
  ${python_deb:+"./tmp/$(basename "$python_deb")"} >"$apt_log" 2>&1 || { cat "$apt_log"; fail "apt-get install"; }
files=""
for p in "${packages[@]}"; do
  status=$(in_root dpkg-query -W -f='${Status} ${Version}' "$p")
  [ "$status" = "install ok installed $version" ] || fail "$p: $status"
  files+=$(in_root dpkg -L "$p")$'\n'
done

step "the installed program on a real display"
TURNWISE_ROOT=$root TURNWISE=/usr/bin/turnwise GOLDEN_DIR=$top/tests/golden \
  "$top/tests/xvfb/run_xvfb.sh" "$here/installed_screen.sh" || fail "on a real display"

step "without a display, --version, and turnwise-calc"
rc=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER chroot "$root" /usr/bin/turnwise 2>/dev/null) || rc=$?
[ "$rc" = 1 ] || fail "exit code $rc without a display"
[ "$message" = "Graphic error detected : no graphics display found" ] || fail "without a display: '$message'"
[ "$(in_root /usr/bin/turnwise --version)" = "Turnwise ${version%%-*}" ] || fail "--version"
[ "$(in_root /usr/bin/turnwise-calc inductance 20 10 0.5 20 | head -n 1)" = "Calculate inductance          : 1.78µH" ] ||
  fail "the installed turnwise-calc"

if [ -n "$python_deb" ]; then
  step "the Python package against the installed turnwise-calc"
  # The same answer as turnwise-calc --json, from Debian's python3 with the package's NumPy.
  in_root /usr/bin/python3 -c '
import json, subprocess, turnwise
args = ["--freq", "7.1M", "windings", "40", "20", "1", "10"]
cli = json.loads(subprocess.run(["/usr/bin/turnwise-calc", "--json", *args], capture_output=True, check=True).stdout)
assert turnwise.windings(40, 20, 1, 10, freq="7.1M") == cli, "not what turnwise-calc prints"
columns = turnwise.inductance([20, 30], 10, 0.5, 20)
assert columns["henry"][1] == turnwise.inductance(30, 10, 0.5, 20)["lines"][0]["henry"]
assert turnwise.__file__.startswith("/usr/lib/python3/dist-packages/turnwise/")
' || fail "the installed Python package"
fi

step "apt-get purge"
in_root apt-get purge -y -qq --autoremove "${packages[@]}" >"$apt_log" 2>&1 || { cat "$apt_log"; fail "apt-get purge"; }
# Purged, dpkg knows the packages no more, or as not installed (removed only, it would keep them
# as config-files).
for p in "${packages[@]}"; do
  status=$(in_root dpkg-query -W -f='${Status}' "$p" 2>/dev/null) || status="unknown ok not-installed"
  [ "$status" = "unknown ok not-installed" ] || fail "$p: $status"
done
left=""
while IFS= read -r f; do
  [ -d "$root$f" ] && [ ! -L "$root$f" ] && continue  # shared directories such as /usr/bin stay
  [ -e "$root$f" ] || [ -L "$root$f" ] && left+="$f "
done <<<"$files"
[ -z "$left" ] || fail "files of ${packages[*]} left: $left"
changed=$(list_files | diff "$before" - || true)
[ -z "$changed" ] || fail "the root differs from before the install:
$changed"
step "passed"
