#!/usr/bin/env bash
# bench/idle_cpu.sh [BUILD_DIR] [SECONDS]: how much of a core the app takes while nobody touches it.
# Starts talemoot-server on a free loopback port and the app against it on a virtual X display,
# lets the app settle, and reads the app process's CPU time (user + system, all its threads) over
# SECONDS (20 by default) on the sign-up form. With xdotool installed it then signs in to an
# account with three games and measures the games list the same way; with the test client built
# (tests/talemoot-test-client) the first of them is a 100 x 100 board with the catalogue's things
# on a tenth of its squares, which it then opens and measures. BUILD_DIR is build/ by default.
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
client="$build/tests/talemoot-test-client"
board=""
names="Alpha Beta Gamma"
if [ -x "$client" ]; then
  names="Alpha Beta"
fi
# The board first, so that it is the first row of the list (oldest first), drawn and furnished by
# another device of the same account: the test client answers each command with "ok ..." or
# "error ...".
if [ -x "$client" ]; then
  mkdir -p "$work/client"
  coproc device { "$client" --port "$IDLE_CPU_PORT" --folder "$work/client" 2>"$work/client.err"; }
  ask() {
    local line
    echo "$*" >&"${device[1]}"
    while IFS= read -r line <&"${device[0]}"; do
      case "$line" in
        ok*) echo "$line"; return 0 ;;
        error*) echo "idle_cpu: the test client answered $1 with: $line" >&2; return 1 ;;
      esac
    done
    echo "idle_cpu: the test client ended" >&2
    return 1
  }
  ask signin "$email" secret1 >/dev/null
  # Not in a pipe, where the client's pipes are closed.
  created="$(ask create Board)"
  board="$(awk '{ print $2 }' <<<"$created")"
  ask connect "$board" >/dev/null
  ask draw 0 0 100 100 stone_floor:0: >/dev/null
  # The catalogue's first seven things on every tenth square, a hundred to a log.
  models=(chest barrel backpack pouch coin potion table)
  for first in $(seq 0 1000 9999); do
    records=""
    for square in $(seq "$first" 10 $((first + 999))); do
      x=$((square / 100)) y=$((square % 100))
      records+="${records:+,}{\"type\":\"place\",\"model\":\"${models[$(((x + y) % 7))]}\",\"entity_id\":\"$((1000 + square))\",\"position\":\"$x,$y\",\"map_id\":\"0\"}"
    done
    ask records "[$records]" >/dev/null
  done
  ask quit >/dev/null || true
fi
for name in $names; do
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
# Waits up to TENTHS tenths of a second for the app's log to show the text, else reports what
# did not come and stops.
await_log() {
  local text="$1" tenths="$2" failure="$3"
  for _ in $(seq 1 "$tenths"); do
    grep -q "$text" "$work/app.out" && return 0
    sleep 0.1
  done
  echo "idle_cpu: $failure" >&2
  exit 1
}
await_log 'prod/games/mine' 100 "the sign-in did not reach the games list"
measure "games list"
[ -n "$board" ] || exit 0
# The first row's Play button; then the game's channel opens and its ten logs come.
xdotool mousemove 97 273 click 1
xdotool mousemove 1200 1000
await_log 'websocket connected' 300 "the board did not open"
sleep 10
measure "100x100 board"
