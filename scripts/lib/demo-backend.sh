# shellcheck shell=bash disable=SC2034 # DEMO_BACKEND_URL is read by the scripts that source this file
# Starts and stops the demo backend for the scripts that run the application against it. Sourced, not run.

DEMO_BACKEND_PID=""
DEMO_BACKEND_URL=""

# start_demo_backend BUILD_DIR LOG: starts the demo backend of BUILD_DIR on a free port of 127.0.0.1, its
# output in LOG, and waits until it answers. Sets DEMO_BACKEND_PID and DEMO_BACKEND_URL (the API base URL);
# returns 1 with a message when it does not start. Set a trap that calls stop_demo_backend before calling it.
start_demo_backend() {
  local build_dir=$1 log=$2 address port=""
  "$build_dir/tools/demo-backend/kestrel-demo-backend" --port 0 >"$log" 2>&1 &
  DEMO_BACKEND_PID=$!

  # The backend names its port in its first line of output.
  for _ in $(seq 1 100); do
    address=$(grep -m 1 -o '^kestrel-demo-backend listening on http://127\.0\.0\.1:[0-9]*$' "$log" || true)
    if [ -n "$address" ]; then
      port=${address##*:}
      break
    fi
    kill -0 "$DEMO_BACKEND_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$port" ]; then
    echo "$(basename "$0"): the demo backend did not start, see $log" >&2
    return 1
  fi
  for _ in $(seq 1 50); do
    curl -sf -o /dev/null "http://127.0.0.1:$port/api/v1/categories" && break
    sleep 0.1
  done
  DEMO_BACKEND_URL="http://127.0.0.1:$port/api/v1/"
}

# stop_demo_backend: stops the backend that start_demo_backend started, if it still runs.
stop_demo_backend() {
  if [ -n "$DEMO_BACKEND_PID" ]; then
    kill "$DEMO_BACKEND_PID" 2>/dev/null || true
    wait "$DEMO_BACKEND_PID" 2>/dev/null || true
    DEMO_BACKEND_PID=""
  fi
}
