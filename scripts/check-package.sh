#!/usr/bin/env bash
# Checks a built quillon .deb: its control data and contents, the programs run from the
# unpacked tree, and, as root or through sudo on a machine without quillon, a real
# installation through apt (which pulls the dependencies), a start under Xvfb, and removal.
# Usage: check-package.sh QUILLON.deb
set -euo pipefail
deb=$(realpath "$1")
fail() { echo "check-package: $*" >&2; exit 1; }

scratch=$(mktemp -d)
installed_here=false
as_root=()
cleanup() {
  if $installed_here; then
    "${as_root[@]}" apt-get remove -y -q quillon >/dev/null || echo "check-package: could not remove quillon" >&2
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

echo "check-package: control data"
dpkg-deb -I "$deb"
[ "$(dpkg-deb -f "$deb" Package)" = quillon ] || fail "wrong package name"
depends=$(dpkg-deb -f "$deb" Depends)
# The speech, braille and formula libraries are the modules' (shlibdeps reads them there).
for needed in fonts-arphic-uming fonts-arphic-ukai fonts-liberation2 libqt6widgets6 libqt6gui6 libc6 \
              libespeak-ng1 liblouis20 libmuparser2v5 libqt6multimedia6; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

echo "check-package: contents"
contents=$(dpkg-deb -c "$deb")
echo "$contents"
for path in usr/bin/quillon usr/bin/quillon-plot usr/share/applications/quillon.desktop \
            usr/share/icons/hicolor/32x32/apps/quillon.png \
            usr/share/man/man1/quillon.1.gz usr/share/man/man1/quillon-plot.1.gz \
            usr/share/doc/quillon/copyright usr/share/doc/quillon/changelog.gz \
            usr/share/bash-completion/completions/quillon-plot \
            usr/lib/[^/]*/quillon/quillon-audio.so \
            usr/lib/[^/]*/quillon/quillon-speech.so \
            usr/lib/[^/]*/quillon/quillon-braille.so \
            usr/lib/[^/]*/quillon/quillon-formula.so; do
  grep -q " \./$path\$" <<<"$contents" || fail "the package lacks /$path"
done

# Debian's own checks: any error or warning fails; a tag that must stay is overridden in
# the package, with the reason beside it.
echo "check-package: lintian"
rc=0
tags=$(lintian --fail-on error,warning "$deb" 2>&1) || rc=$?
grep -v 'not recommended' <<<"$tags" || true
[ "$rc" -eq 0 ] || fail "lintian finds errors or warnings"

echo "check-package: unpacked tree"
dpkg -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/quillon.desktop"
metainfo=("$scratch"/root/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "the package has no AppStream metainfo"
appstreamcli validate --no-net "${metainfo[@]}" || fail "appstreamcli rejects ${metainfo[*]##*/}"
grep -q "<launchable type=\"desktop-id\">quillon.desktop</launchable>" "${metainfo[0]}" ||
  fail "the metainfo does not launch quillon.desktop"
# quillon-plot's page is made from its --help: every option there is in the page.
page=$(MANWIDTH=200 man -l "$scratch/root/usr/share/man/man1/quillon-plot.1.gz" 2>&1)
for option in $("$scratch/root/usr/bin/quillon-plot" --help | grep -oE '(^| )--?[a-z][a-z-]*' | sort -u); do
  grep -q -- "$option" <<<"$page" || fail "quillon-plot(1) lacks $option"
done
# Completion of a command, a field and an option, with bash-completion's helpers.
# The words are taken whole before they are searched: grep -q stops reading at the first
# match, and under pipefail the words still being written would fail the check.
completes() {
  local line=$1 expected=$2 offered
  offered=$(bash -c 'source /usr/share/bash-completion/bash_completion
           source "$1/usr/share/bash-completion/completions/quillon-plot"
           PATH=$1/usr/bin:$PATH
           read -ra COMP_WORDS <<<"$2"; [[ $2 == *" " ]] && COMP_WORDS+=("")
           COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMP_LINE=$2; COMP_POINT=${#2}
           _quillon_plot 2>/dev/null; printf "%s\n" "${COMPREPLY[@]}"' _ "$scratch/root" "$line")
  grep -qx -- "$expected" <<<"$offered" || fail "completing '$line' does not offer $expected"
}
completes "quillon-plot -o x.png po" power
completes "quillon-plot -o x.png sin txtA=2 -- power txtM" txtMin=
completes "quillon-plot -o x.png hyperbola --no" --no-axes
completes "quillon-plot --sheet 2x1 -o s.pdf sin // parabola txtP" txtP1=
echo "check-package: metainfo, manual page and completion"
file "$scratch/root/usr/share/icons/hicolor/32x32/apps/quillon.png" | grep -q 'PNG image data, 32 x 32' ||
  fail "the icon is not a 32 x 32 PNG"

# The window program keeps running until it is closed: alive after a few seconds is a start.
starts() {
  local rc=0
  QT_QPA_PLATFORM=offscreen timeout 3 "$1" >"$scratch/start.log" 2>&1 || rc=$?
  [ "$rc" -eq 124 ] || { cat "$scratch/start.log" >&2; fail "$1 exited with $rc instead of running"; }
  echo "check-package: $1 starts (offscreen)"
}
# The renderer draws the sine's defaults, without a display, into a PNG of the canvas.
renders() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" -o "$scratch/sine.png" sin ||
    fail "$1 failed to render the sine"
  file "$scratch/sine.png" | grep -q 'PNG image data, 196 x 196' || fail "$1 wrote no 196 x 196 PNG"
  echo "check-package: $1 renders the sine without a display"
  # Braille, speech and a typed formula, each from its module in the package's folder.
  "$1" --braille -o "$scratch/sine.txt" sin || fail "$1 wrote no braille"
  "$1" --speak -o "$scratch/sine.wav" sin || fail "$1 spoke no introduction"
  "$1" -o "$scratch/typed.png" func txtExpr=x^2 || fail "$1 drew no typed formula"
  echo "check-package: $1 finds its speech, braille and formula modules"
}
starts "$scratch/root/usr/bin/quillon"
renders "$scratch/root/usr/bin/quillon-plot"

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "check-package: neither root nor sudo, so the package was not installed on this machine"
  exit 0
fi
if dpkg-query -W -f='${db:Status-Status}' quillon 2>/dev/null | grep -q '^installed$'; then
  echo "check-package: quillon is already installed here; leaving it alone"
  exit 0
fi

echo "check-package: installing with apt"
installed_here=true
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb"
dpkg -L quillon
starts /usr/bin/quillon
renders /usr/bin/quillon-plot

# On an X display the program must load the xcb platform and map its main window.
xvfb-run -a bash -c '
  /usr/bin/quillon & app=$!
  for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q "\"Quillon（" && { kill $app; exit 0; }
    sleep 0.1
  done
  kill $app; exit 1' || fail "the installed quillon showed no window under Xvfb"
echo "check-package: /usr/bin/quillon shows its main window under Xvfb"

installed_here=false
"${as_root[@]}" apt-get remove -y -q quillon
[ ! -e /usr/bin/quillon ] || fail "/usr/bin/quillon is still there after removal"
echo "check-package: installed, started and removed $(basename "$deb")"
