#!/usr/bin/env bash
# bench/idle_cpu.sh [BUILD_DIR] [SECONDS]: how much of a core the app takes while nobody touches it.
# Starts talemoot-server on a free loopback port and the app against it on a virtual X display,
# lets the app settle, and reads the app process's CPU time (user + system, all its threads) over
# SECONDS (20 by default) on the sign-up form. With xdotool installed it then signs in to an
# account with three games and measures the games list the same way. BUILD_DIR is build/ by default.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
seconds="${2:-20}"
settle=5

if [ "${IDLE_CPU_INNER:-}" != 1 ]; then
  for binary in "$build/app/talemoot" "$build/server/talemoot-server"; do
    [ -x "$binary" ] || { echo "idle_cpu: $binary is missing; build first" >&2; exit 1; }
  done
  work="$(mktemp -d)"
  server=""
  trap '[ -n "$server" ] && kill "$server" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT INT TERM
  mkdir -p "$work/server" "$work/app"
  "$build/server/talemoot-server" --listen 127.0.0.1:0 --data "$work/server" >"$work/server.out" 2>&1 &
  server=$!
  port=""
  for _ in $(seq 1 100); do
    port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$work/server.out" | head -n 1)"
    [ -n "$port" ] && break
    kill -0 "$server" 2>/dev/null || { echo "idle_cpu: the game server did not start" >&2; exit 1; }
    sleep 0.1
  done
  [ -n "$port" ] || { echo "idle_cpu: the game server did not say which port it took" >&2; exit 1; }
  # The app draws at the size main gives its window; the screen only has to hold it.
  IDLE_CPU_INNER=1 IDLE_CPU_PORT="$port" IDLE_CPU_WORK="$work" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$seconds"
  exit
fi

# Inside the virtual display.
work="$IDLE_CPU_WORK"
ticks_per_second="$(getconf CLK_TCK)"

# utime + stime of the process, in clock ticks. The command name in field 2 has no blanks here.
cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

measure() {
  local what="$1" before after
  sleep "$settle"
  before="$(cpu_ticks "$app")"
  sleep "$seconds"
  after="$(cpu_ticks "$app")"
  awk -v what="$what" -v ticks="$((after - before))" -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%-14s %6.2f%% of a core (%.2f s of CPU in %d s)\n", what ":", 100 * ticks / hz / s, ticks / hz, s }'
}

"$build/app/talemoot" --server "http://127.0.0.1:$IDLE_CPU_PORT" --data "$work/app" >"$work/app.out" 2>&1 &
app=$!
trap 'kill "$app" 2>/dev/null; wait "$app" 2>/dev/null' EXIT

# The version check answers first; then the sign-up form is all there is.
for _ in $(seq 1 100); do
  grep -q 'response: 200' "$work/app.out" && break
  kill -0 "$app" 2>/dev/null || { echo "idle_cpu: the app did not start" >&2; cat "$work/app.out" >&2; exit 1; }
  sleep 0.1
done
measure "sign-up form"

if ! command -v xdotool >/dev/null || ! command -v curl >/dev/null; then
  echo "games list:    not measured (needs xdotool and curl: apt-get install xdotool curl)"
  exit 0
fi
# An account with three games, made through the server's own interface.
email="idle$$@example.com"
base="http://127.0.0.1:$IDLE_CPU_PORT/prod"
account="$(curl -sf -X POST "$base/auth/signup?email=${email/@/%40}&password=secret1")"
player="$(sed -n 's/.*"id":"\([^"]*\)".*/\1/p' <<<"$account")"
token="$(sed -n 's/.*"token":"\([^"]*\)".*/\1/p' <<<"$account")"
for name in Alpha Beta Gamma; do
  curl -sf -X POST "$base/games/?player_id=$player&token=$token&name=$name" >/dev/null
done
# Then the app signs in with real input through the X server (XTEST), at window positions: there is
# no window manager, so the 390 x 844 window stays at 0, 0. "Have an account? Sign in" is the fifth
# control of the sign-up column; on the sign-in form a click focuses the e-mail field, Tab the
# password field, and Return there signs in.
xdotool mousemove 195 384 click 1
sleep 1
xdotool mousemove 195 160 click 1
xdotool type --delay 20 "$email"
xdotool key Tab
xdotool type --delay 20 secret1
xdotool key Return
# Off the window, so that nothing is left hovered.
xdotool mousemove 1200 1000
for _ in $(seq 1 100); do
  grep -q 'prod/games/mine' "$work/app.out" && break
  sleep 0.1
done
if ! grep -q 'prod/games/mine' "$work/app.out"; then
  echo "idle_cpu: the sign-in did not reach the games list" >&2
  exit 1
fi
measure "games list"
