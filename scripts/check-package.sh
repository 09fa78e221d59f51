#!/usr/bin/env bash
# Checks a built quillon .deb without installing it on this machine: its control data and
# contents, lintian (no hardening tag either), the metainfo, the manual page and the
# completion, and the programs run from the unpacked tree. Installing it is left to
# check-package-clean.sh, in a fresh Debian 12 tree.
# Usage: check-package.sh QUILLON.deb
set -euo pipefail
deb=$(realpath "$1")
fail() { echo "check-package: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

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
# The entry names the program's id; the icons, the metainfo and the MIME type follow it.
id=$(grep -oE 'usr/share/applications/[^ ]+\.desktop$' <<<"$contents" | sed 's|.*/||; s|\.desktop$||')
[ -n "$id" ] || fail "the package has no desktop entry"
icons=()
for size in 16 22 24 32 48 64 128 256 512; do
  icons+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for path in usr/bin/quillon usr/bin/quillon-plot usr/share/applications/"$id".desktop \
            "${icons[@]}" usr/share/icons/hicolor/scalable/apps/"$id".svg \
            usr/share/metainfo/"$id".metainfo.xml usr/share/mime/packages/"$id".xml \
            usr/share/man/man1/quillon.1.gz usr/share/man/man1/quillon-plot.1.gz \
            usr/share/doc/quillon/copyright usr/share/doc/quillon/changelog.gz \
            usr/share/bash-completion/completions/quillon-plot \
            usr/lib/[^/]*/quillon/quillon-audio.so \
            usr/lib/[^/]*/quillon/quillon-speech.so \
            usr/lib/[^/]*/quillon/quillon-braille.so \
            usr/lib/[^/]*/quillon/quillon-formula.so \
            usr/lib/[^/]*/quillon/quillon-svg.so; do
  grep -q " \./$path\$" <<<"$contents" || fail "the package lacks /$path"
done

# Debian's own checks: any error or warning fails, and so does any hardening tag, which
# lintian gives as information only; a tag that must stay is overridden in the package,
# with the reason beside it.
echo "check-package: lintian"
rc=0
tags=$(lintian --display-info --fail-on error,warning "$deb" 2>&1) || rc=$?
grep -v 'not recommended' <<<"$tags" || true
[ "$rc" -eq 0 ] || fail "lintian finds errors or warnings"
if grep -q ' hardening-' <<<"$tags"; then
  fail "lintian finds binaries built without Debian's hardening flags"
fi

echo "check-package: unpacked tree"
dpkg -x "$deb" "$scratch/root"
desktop-file-validate "$scratch/root/usr/share/applications/$id.desktop"
metainfo=("$scratch"/root/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "the package has no AppStream metainfo"
appstreamcli validate --no-net "${metainfo[@]}" || fail "appstreamcli rejects ${metainfo[*]##*/}"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "${metainfo[0]}" ||
  fail "the metainfo does not launch $id.desktop"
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
for size in 16 22 24 32 48 64 128 256 512; do
  file "$scratch/root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" |
    grep -q "PNG image data, $size x $size" || fail "the ${size}x${size} icon is not a $size x $size PNG"
done

# The window program keeps running until it is closed: alive after a few seconds is a start.
starts() {
  local rc=0
  # In a home of its own: the user's settings stay as they are.
  HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data QT_QPA_PLATFORM=offscreen \
    timeout 3 "$1" >"$scratch/start.log" 2>&1 || rc=$?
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

for program in quillon quillon-plot; do
  [ "$("$scratch/root/usr/bin/$program" --version)" = "$program $(dpkg-deb -f "$deb" Version)" ] ||
    fail "$program --version does not give the package's version"
done
echo "check-package: $(basename "$deb") is sound; check-package-clean.sh installs it"
