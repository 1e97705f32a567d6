#!/usr/bin/env bash
# Runs a command on a fresh X display of its own: a new Xvfb whose clipboard
# and selection nobody owns and where no other test's windows take the focus.
# Xvfb picks a free display number itself (-displayfd), so runs in parallel
# do not race for one. Qt runs on that display (the xcb platform), whatever
# the environment says.
#
# Given a test binary that selects more than one test, as by hand
# (on_xvfb.sh build/tests/editors_tests_x11, with or without a filter), it
# runs each of them on a display of its own, as ctest does, and sums up.
set -u
export QT_QPA_PLATFORM=xcb

is_test_binary() {
  [ -f "$1" ] && [ -x "$1" ] && grep -qa -- --gtest_list_tests "$1" || return 1
  local arg
  for arg in "$@"; do
    [ "$arg" = --gtest_list_tests ] && return 1
  done
  return 0
}

if is_test_binary "$@"; then
  mapfile -t tests < <("$@" --gtest_list_tests 2>/dev/null | awk '/^[^ ]/ { suite = $1 } /^  [^ ]/ { print suite $1 }')
  if [ "${#tests[@]}" -gt 1 ]; then
    rest=()
    for arg in "${@:2}"; do
      case $arg in --gtest_filter=*) ;; *) rest+=("$arg") ;; esac
    done
    failed=()
    for t in "${tests[@]}"; do
      "$0" "$1" "${rest[@]}" --gtest_filter="$t" || failed+=("$t")
    done
    echo "on_xvfb: $((${#tests[@]} - ${#failed[@]})) of ${#tests[@]} tests passed, each on a fresh X display"
    if [ "${#failed[@]}" -gt 0 ]; then
      printf 'on_xvfb: FAILED %s\n' "${failed[@]}"
      exit 1
    fi
    exit 0
  fi
fi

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
