#!/bin/sh
# The wrappers that run tests, benchmarks and fuzz targets (isolated.sh,
# x11.sh) give each program a home, XDG folders and TMPDIR of its own: a run
# whose caller has all of them set to a folder that stands for the user's own
# leaves nothing there, and nothing of the run remains afterwards.
#
#   tst_own_folders.sh WRAPPER [WRAPPER-ARGUMENTS...]
here=$(cd "$(dirname "$0")" && pwd)
user=$(mktemp -d) || exit 1
trap 'rm -rf "$user"' EXIT
for name in home config data state cache runtime tmp; do
  mkdir "$user/$name"
done
chmod 700 "$user/runtime"

HOME="$user/home" XDG_CONFIG_HOME="$user/config" XDG_DATA_HOME="$user/data" \
  XDG_STATE_HOME="$user/state" XDG_CACHE_HOME="$user/cache" \
  XDG_RUNTIME_DIR="$user/runtime" TMPDIR="$user/tmp" \
  "$@" "$here/own_folders_probe.sh" "$user/home" "$user/config" "$user/data" "$user/state" \
  "$user/cache" "$user/runtime"
status=$?
# The user's temporary folder may hold the wrapper's own folder while it
# runs (mktemp), but nothing afterwards; the other folders are never written.
left=$(find "$user" -mindepth 2 | sed "s|^$user/||")
if [ -n "$left" ]; then
  echo "FAIL: the run left in the user's folders:" >&2
  echo "$left" >&2
  status=1
fi
[ $status -eq 0 ] && echo "PASS: $* keeps the user's folders untouched"
exit $status
