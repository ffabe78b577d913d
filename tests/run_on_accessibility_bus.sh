#!/bin/sh
# Runs a test program as a screen reader would find it: on an X server of its own, with a
# session bus and an AT-SPI accessibility bus running, and Qt's accessibility switched on.
#   run_on_accessibility_bus.sh <at-spi-bus-launcher> <program> [arguments...]
# The screen is 640 x 480 unless LUMBIX_SCREEN gives another (WxHxD).
set -eu
launcher=$1
shift
command -v dbus-run-session >/dev/null ||
    { echo "dbus-run-session not found: install the Debian package dbus-daemon" >&2; exit 1; }
[ -x "$launcher" ] ||
    { echo "$launcher not found: install the Debian package at-spi2-core" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LUMBIX_ACCESSIBILITY_BUS=1
exec sh "$(dirname "$0")/run_on_xvfb.sh" "${LUMBIX_SCREEN:-640x480x24}" dbus-run-session -- sh -c '
    launcher=$1
    shift
    "$launcher" --launch-immediately >/dev/null 2>&1 &
    launcher_pid=$!
    status=0
    "$@" || status=$?
    kill "$launcher_pid" 2>/dev/null || true
    exit "$status"' sh "$launcher" "$@"
