# Sourced: starts a private Xvfb (Mesa software OpenGL) and exports DISPLAY.
start_private_xvfb() {
  local fifo num tries
  # A server that exits at once lost a race for the display it picked to
  # another starting beside it (one whose lock file another network
  # namespace holds): it is started again.
  for tries in 1 2 3; do
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    # A server starting beside busy games on two cores may take tens of
    # seconds (its keymap is compiled by a program of its own); one that never
    # answers is not left running.
    local since=$SECONDS
    if read -r -t 60 num <"$fifo"; then
      rm -f "$fifo"
      export DISPLAY=":$num"
      export LIBGL_ALWAYS_SOFTWARE=1
      export XVFB_PID
      return 0
    fi
    rm -f "$fifo"
    # Its end of the pipe closed well before the time ran out: it exited.
    if (( SECONDS - since >= 55 )); then
      kill "$XVFB_PID" 2>/dev/null || true
      break
    fi
    wait "$XVFB_PID" 2>/dev/null || true
  done
  echo "Xvfb did not start" >&2
  return 1
}
stop_private_xvfb() {
  if [[ -n "${XVFB_PID:-}" ]]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}
