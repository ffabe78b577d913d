#!/bin/sh
# Runs a program on an X server of its own. Xvfb picks a free display itself (-displayfd),
# so another X server starting on the machine at the same time cannot take it first. It does
# not reset when its last client leaves: a program that connects a moment later finds it.
#   run_on_xvfb.sh <screen WxHxD> <program> [arguments...]
set -eu
screen=$1
shift
command -v Xvfb >/dev/null || { echo "Xvfb not found: install the Debian package xvfb" >&2; exit 1; }

dir=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Xvfb writes its display number to the pipe once it accepts connections.
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
read -r display <"$dir/display" || true
if [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
fi
DISPLAY=:$display
export DISPLAY
status=0
"$@" || status=$?
exit "$status"
