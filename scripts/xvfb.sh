# Sourced: starts a private Xvfb (Mesa software OpenGL) and exports DISPLAY.
start_private_xvfb() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local num
  # A server starting beside busy games on two cores may take tens of
  # seconds (its keymap is compiled by a program of its own); one that never
  # answers is not left running.
  read -r -t 60 num <"$fifo" || {
    echo "Xvfb did not start" >&2
    rm -f "$fifo"
    kill "$XVFB_PID" 2>/dev/null || true
    return 1
  }
  rm -f "$fifo"
  export DISPLAY=":$num"
  export LIBGL_ALWAYS_SOFTWARE=1
  export XVFB_PID
}
stop_private_xvfb() {
  if [[ -n "${XVFB_PID:-}" ]]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}
