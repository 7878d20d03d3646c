# Sourced by the window tests: runs a command in a real window, under Xvfb
# at 1280x720 when there is no display.
in_window() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -n 120 -s "-screen 0 1280x720x24" "$@"
  else
    "$@"
  fi
}
