#!/bin/sh
# Runs one program (a test, a benchmark, a fuzz target) with its own temporary
# home, XDG folders and TMPDIR (own_folders.sh) and Qt's offscreen platform, so
# it never touches the real user's files.
. "$(dirname "$0")/own_folders.sh"
QT_QPA_PLATFORM=offscreen "$@"
