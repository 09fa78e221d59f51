#!/bin/sh
# Runs a command the way it runs when a screen reader listens: on its own X display
# (Xvfb), in a private D-Bus session with the AT-SPI accessibility bus, Qt on xcb with its
# AT-SPI bridge switched on. Exits 77, which ctest counts as skipped, where those tools are
# missing. Every wait is bounded; the display, the bus and what they started end with it.
# Usage: a11y-session.sh COMMAND [ARGUMENT...]
set -u
launcher=/usr/libexec/at-spi-bus-launcher

if [ "${QUILLON_A11Y_SESSION:-}" = inner ]; then
    # Inside the D-Bus session: the accessibility bus first, then the command.
    "$launcher" --launch-immediately &
    bus=$!
    # The bridge looks for the accessibility bus when it starts. Asking whether its name
    # is taken, rather than asking the bus itself, starts no second launcher on demand.
    tries=0
    until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true; do
        tries=$((tries + 1))
        if [ "$tries" -ge 100 ] || ! kill -0 "$bus" 2>/dev/null; then
            echo "a11y-session: the accessibility bus did not start" >&2
            kill "$bus" 2>/dev/null
            exit 1
        fi
        sleep 0.1
    done
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
    status=$?
    kill "$bus" 2>/dev/null
    wait "$bus" 2>/dev/null
    exit "$status"
fi

for tool in Xvfb dbus-run-session dbus-send "$launcher" "$1"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "a11y-session: $tool is missing; run scripts/install-deps.sh" >&2
        exit 77
    fi
done

# The server picks a free display itself, so that sessions started side by side do not
# race for one.
dir=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
# The server's display is free again only once it has ended.
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
tries=0
until [ -s "$dir/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -ge 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
        echo "a11y-session: Xvfb did not start" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=:$(head -n 1 "$dir/display")
XDG_RUNTIME_DIR=$dir
# The program keeps its document in the data folder: this session's own, not the user's.
XDG_DATA_HOME=$dir/data
export DISPLAY XDG_RUNTIME_DIR XDG_DATA_HOME
QUILLON_A11Y_SESSION=inner dbus-run-session -- sh "$0" "$@"
