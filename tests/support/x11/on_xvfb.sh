#!/usr/bin/env bash
# Runs a command on a fresh X display of its own: a new Xvfb whose clipboard
# and selection nobody owns and where no other test's windows take the focus.
# Xvfb picks a free display number itself (-displayfd), so runs in parallel
# do not race for one.
set -u
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
num=""
read -r -t 30 num <"$dir/display" || true
if [ -z "$num" ]; then
  echo "on_xvfb: Xvfb did not start" >&2
  cat "$dir/xvfb.log" >&2
  kill "$xvfb" 2>/dev/null
  exit 1
fi
# The X keyboard library hands strndup a buffer without a terminating zero,
# which is correct use of strndup but trips AddressSanitizer's strict string
# checks as the xcb platform starts.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"
fi
DISPLAY=":$num" "$@"
rc=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit "$rc"
