#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quillon need (the
# accessibility tests run on an Xvfb display with the AT-SPI bus: tests/a11y-session.sh).
# Only packages that are missing are installed; nothing is asked.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev libgl-dev
  fonts-arphic-uming fonts-arphic-ukai fonts-liberation2 qt6-translations-l10n
  libbenchmark-dev poppler-utils libmuparser-dev libginac-dev libgif-dev zlib1g-dev
  liblouis-dev liblouis-data libespeak-ng-dev espeak-ng-data
  xvfb dbus-daemon dbus-bin at-spi2-core xdotool python3-pyatspi
)
# Extra groups on request, for the tools that only some targets use: "fuzz", "xvfb",
# "bench" (the plotters it is timed against), "package" (building and checking the .deb),
# "screen-reader" (Orca and a window manager, for the test that listens to Orca) and
# "latex" (compiling the TikZ pictures in the tests; large, so never by default).
for group in "$@"; do
  case "$group" in
    xvfb) packages+=(xvfb xauth x11-utils imagemagick) ;;
    bench) packages+=(gnuplot-nox python3-matplotlib) ;;
    package) packages+=(dpkg-dev file desktop-file-utils debootstrap lintian appstream man-db bash-completion) ;;
    fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    screen-reader) packages+=(orca openbox) ;;
    latex) packages+=(texlive-latex-base texlive-pictures) ;;
    *) echo "install-deps: unknown group '$group'" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
