#!/usr/bin/env bash
# Runs one test program on a private virtual X display of its own (parallel ctest runs each get
# a free display number from Xvfb itself, so they never race for one).
set -euo pipefail
tmp=$(mktemp -d)
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.05
done
num=$(tr -d '[:space:]' <"$tmp/display")
[ -n "$num" ] || { echo "Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$num"
unset QT_QPA_PLATFORM
"$@"
