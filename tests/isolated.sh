#!/bin/sh
# Runs one test program with its own temporary home and XDG directories and
# Qt's offscreen platform, so no test touches the real user's files.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/home" "$dir/config" "$dir/data" "$dir/runtime"
chmod 700 "$dir/runtime"
HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
  XDG_RUNTIME_DIR="$dir/runtime" QT_QPA_PLATFORM=offscreen "$@"
