#!/bin/sh
# Runs one test program on Qt's X11 platform, in a virtual display of its own
# with the window manager openbox, and with its own temporary home, XDG
# folders and TMPDIR as isolated.sh gives them (own_folders.sh), so no test
# touches the real user's files or display.
#
#   x11.sh [--layout LAYOUT] PROGRAM [ARGUMENTS...]
#
# LAYOUT is the keyboard layout of the display (setxkbmap), "us" unless given.

if [ "$1" = "--in-display" ]; then
  # Second stage, inside the virtual display.
  layout=$2
  shift 2
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ]; then
      echo "x11.sh: openbox did not start" >&2
      kill $wm 2>/dev/null
      exit 1
    fi
    sleep 0.05
  done
  # Only now: the display forgets its layout whenever its last client leaves.
  if ! setxkbmap "$layout"; then
    echo "x11.sh: setxkbmap $layout failed" >&2
    kill $wm 2>/dev/null
    exit 1
  fi
  "$@"
  status=$?
  kill $wm 2>/dev/null
  wait $wm 2>/dev/null
  exit $status
fi

layout=us
if [ "$1" = "--layout" ]; then
  layout=$2
  shift 2
fi
for tool in xvfb-run xauth openbox setxkbmap xdotool xprop; do
  command -v $tool >/dev/null 2>&1 ||
    { echo "x11.sh: $tool is missing (scripts/install-deps installs it)" >&2; exit 1; }
done
. "$(dirname "$0")/own_folders.sh"
QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" "$0" --in-display "$layout" "$@"
