#!/bin/sh
# Runs a test program as a native Wayland client of a weston of its own: headless (no screen,
# no input devices), with a runtime directory and socket of its own.
#   run_on_weston.sh <program> [arguments...]
set -eu
if ! command -v weston >/dev/null; then
    echo "weston is missing: install the Debian packages weston and qt6-wayland" >&2
    exit 1
fi
runtime=$(mktemp -d)
socket="lumbix-$$"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    >"$runtime/weston.log" 2>&1 &
weston_pid=$!
tries=0
while [ ! -S "$runtime/$socket" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "weston did not start:" >&2
        cat "$runtime/weston.log" >&2
        kill "$weston_pid" 2>/dev/null || true
        rm -rf "$runtime"
        exit 1
    fi
    sleep 0.05
done
status=0
XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "(exit status $status; if Qt could not load its wayland platform: Debian package qt6-wayland)" >&2
fi
kill "$weston_pid" 2>/dev/null || true
wait "$weston_pid" 2>/dev/null || true
rm -rf "$runtime"
exit "$status"
