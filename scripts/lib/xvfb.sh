# shellcheck shell=bash disable=SC2034 # XVFB_DISPLAY is read by the scripts that source this file
# Starts and stops a private X server (Xvfb) for the scripts that need a display. Sourced, not run.

XVFB_PID=""
XVFB_DISPLAY=""

# start_xvfb SIZE LOG: starts Xvfb with one screen of SIZE (WIDTHxHEIGHT) on a free display number, its output
# in LOG, and waits until it is ready. Sets XVFB_PID and XVFB_DISPLAY (":N"); returns 1 with a message when it
# does not start. Set a trap that calls stop_xvfb before calling it.
start_xvfb() {
  local size=$1 log=$2 number="" numberFile
  numberFile=$(mktemp "${TMPDIR:-/tmp}/kestrel-xvfb.XXXXXX")
  # Xvfb writes the display number to the descriptor it is given once it is ready.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$numberFile" >"$log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    number=$(head -n 1 "$numberFile")
    [ -z "$number" ] || break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f -- "$numberFile"
  if [ -z "$number" ]; then
    echo "$(basename "$0"): Xvfb did not start, see $log" >&2
    return 1
  fi
  XVFB_DISPLAY=":$number"
}

# stop_xvfb: stops the server that start_xvfb started, if any.
stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}
