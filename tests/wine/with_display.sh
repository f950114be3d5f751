#!/bin/sh
# Runs a command on an Xvfb display of its own, which goes when it ends:
# the Windows build's window-system suite under Wine.
set -e
# Without Xvfb the command runs as it is (listing a suite's tests needs no
# display; its tests then find none and say so).
if ! command -v Xvfb >/dev/null; then exec "$@"; fi
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
server=$!
read -r number <"$fifo" || true
rm -f "$fifo"
if [ -z "$number" ]; then echo "with_display.sh: Xvfb did not start" >&2; exit 1; fi
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
DISPLAY=":$number" "$@"
