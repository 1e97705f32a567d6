#!/usr/bin/env bash
# The four transfers measured from outside the real program, as a check on
# vandrel_bench_transfers: the program as built, its COM1 mapped to the
# simulated radio's pseudo-terminal (vandrel_bench_transfers --radio, paced at
# 9600 baud, a process of its own), the keys typed through the X server
# (xdotool), processor time read from /proc for every thread of the program,
# from the key until a window with the completion message's title exists.
# Run it on an X display (scripts/bench does).
#   bench/outside.sh BUILD_DIR [runs]   (default 3)
set -u
build=$1
runs=${2:-3}
dir=$(mktemp -d)
cp "$build/vandrel" "$dir/"
coproc RADIO { "$build/bench/vandrel_bench_transfers" --radio; }
read -r device <&"${RADIO[0]}"
printf '[Port Devices]\nCOM1=%s\n' "$device" >"$dir/Vandrel.ini"
"$dir/vandrel" >/dev/null 2>&1 &
pid=$!
finish() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  eval "exec ${RADIO[1]}>&-"
  wait 2>/dev/null
  rm -rf "$dir"
}
trap finish EXIT
# Nanoseconds of processor time of every thread of the program.
cpu() { awk '{ s += $1 } END { printf "%d", s }' /proc/"$pid"/task/*/schedstat; }
# The first window titled $1 exactly, looked for every $3 s, $2 times at most.
find_window() {
  local id=""
  for _ in $(seq "$2"); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && break
    sleep "$3"
  done
  echo "$id"
}
main=$(find_window 'Vandrel Programming Software' 100 0.1)
[ -n "$main" ] || { echo "the main window did not appear" >&2; exit 1; }
sleep 2
printf '%-20s %8s %8s %9s\n' transfer "wall s" "cpu s" cpu/wall
results=()
for ((r = 0; r < runs; ++r)); do
  for t in "ctrl+r|Read Complete|Read" "ctrl+w|Write Complete|Write" \
           "F3|Read Information Completely|Read Embedded Info" "F4|Write Information Completely|Write Embedded Info"; do
    IFS='|' read -r key title name <<<"$t"
    xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
    sleep 0.3
    c0=$(cpu); t0=$(date +%s%N)
    xdotool key "$key"
    box=$(find_window "$title" 4000 0.005)
    c1=$(cpu); t1=$(date +%s%N)
    if [ -z "$box" ]; then
      echo "$name: no completion message" >&2
      exit 1
    fi
    line=$(awk -v n="$name" -v w=$((t1 - t0)) -v c=$((c1 - c0)) \
      'BEGIN { printf "%-20s %8.3f %8.4f %8.2f%%", n, w / 1e9, c / 1e9, 100 * c / w }')
    echo "$line"
    results+=("$name|$(((c1 - c0) * 10000 / (t1 - t0)))")
    sleep 0.2
    xdotool windowfocus --sync "$box" key Return 2>/dev/null
    sleep 1
  done
done
# Median and range of the share, in hundredths of a per cent.
printf '%s\n' "${results[@]}" | sort -t'|' -k1,1 -k2,2n | awk -F'|' '
  function show() { if (n) printf "%-20s median %5.2f%% (%5.2f%% - %5.2f%%) of %d runs\n", name, v[int((n + 1) / 2)] / 100, v[1] / 100, v[n] / 100, n }
  $1 != name { show(); name = $1; n = 0 }
  { v[++n] = $2 }
  END { show() }'
