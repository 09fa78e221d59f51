#!/usr/bin/env bash
# Installs a quillon .deb into a fresh, minimal Debian 12 (debootstrap, kept as a tarball
# beside the package and unpacked anew each time), then starts the programs there, and
# last, with Xvfb added, shows the window on an X display. This proves the Depends:
# nothing from the build machine helps, and the machine itself is never changed. The tree
# reaches Debian's mirror through apt, as this machine does. Needs root or sudo.
# Usage: check-package-clean.sh QUILLON.deb
set -euo pipefail
deb=$(realpath "$1")
fail() { echo "check-package-clean: $*" >&2; exit 1; }

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "check-package-clean: neither root nor sudo, so no clean installation was tried"
  exit 0
fi

base=$(dirname "$deb")/bookworm-minbase.tar
if [ ! -f "$base" ]; then
  echo "check-package-clean: creating a minimal Debian 12 in $base"
  staging=$(mktemp -d)
  "${as_root[@]}" debootstrap --variant=minbase bookworm "$staging" http://deb.debian.org/debian >/dev/null
  "${as_root[@]}" tar -C "$staging" -cf "$base.part" .
  "${as_root[@]}" rm -rf "$staging"
  mv "$base.part" "$base"
fi

root=$(mktemp -d)
trap '"${as_root[@]}" rm -rf "$root"' EXIT
"${as_root[@]}" tar -C "$root" -xf "$base"
# It becomes /, which every user (apt's downloader among them) must be able to enter.
"${as_root[@]}" chmod 755 "$root"
"${as_root[@]}" cp /etc/resolv.conf "$root/etc/resolv.conf"
"${as_root[@]}" cp "$deb" "$root/tmp/"
inside() { "${as_root[@]}" chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

echo "check-package-clean: installing $(basename "$deb") with apt"
# apt in a bare chroot complains of things it lacks (a pty, an init); show it only on failure.
log=$(dirname "$deb")/check-package-clean.log
{ inside apt-get -q update &&
  inside env DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends \
    "/tmp/$(basename "$deb")"; } >"$log" 2>&1 || { cat "$log" >&2; fail "apt could not install it"; }

rc=0
inside env QT_QPA_PLATFORM=offscreen timeout 3 quillon >/dev/null 2>&1 || rc=$?
[ "$rc" -eq 124 ] || fail "quillon exited with $rc instead of running"
echo "check-package-clean: quillon starts (offscreen)"
version=$(dpkg-deb -f "$deb" Version)
for program in quillon quillon-plot; do
  [ "$(inside "$program" --version)" = "$program $version" ] || fail "$program --version is not $version"
done
echo "check-package-clean: both programs give their version, $version"
for font in "AR PL UMing CN" "AR PL UKai CN" "Liberation Serif"; do
  # Taken whole first: under pipefail, grep -q leaving early could fail a found font.
  [ -n "$(inside fc-list "$font")" ] || fail "the font $font is missing"
done
echo "check-package-clean: the three faces the windows use are installed"
# Ticks need fonts and so Qt's platform, outside any desktop session here: nothing but the
# picture, not a word on standard error.
complaints=$(inside quillon-plot --ticks -o /tmp/sine.png sin 2>&1 >/dev/null) ||
  fail "quillon-plot failed to render the sine: $complaints"
[ -z "$complaints" ] || fail "quillon-plot printed: $complaints"
inside test -s /tmp/sine.png || fail "quillon-plot wrote no picture"
echo "check-package-clean: quillon-plot renders the sine, and says nothing else"

# On an X display the program must load the xcb platform and map its main window.
{ inside env DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends \
    xvfb xauth x11-utils; } >>"$log" 2>&1 || { cat "$log" >&2; fail "apt could not install Xvfb"; }
# The title is Chinese: xwininfo writes it only in a UTF-8 locale (C.UTF-8 comes with libc).
inside env LC_ALL=C.UTF-8 xvfb-run -a bash -c '
  quillon & app=$!
  for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q "\"Quillon（" && { kill $app; exit 0; }
    sleep 0.1
  done
  kill $app; exit 1' || fail "quillon showed no window under Xvfb"
echo "check-package-clean: quillon shows its main window under Xvfb"
echo "check-package-clean: $(basename "$deb") installs and starts on a fresh Debian 12"
