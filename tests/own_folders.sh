# Sourced by isolated.sh and x11.sh: makes a temporary folder that is removed
# when the shell ends, and points the home folder, every XDG base folder and
# TMPDIR into it, so what runs next neither reads nor writes the user's own
# files, nor leaves anything in the shared temporary folder.
own_root=$(mktemp -d) || { echo "$0: no temporary folder" >&2; exit 1; }
trap 'rm -rf "$own_root"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
for own_name in home config data state cache runtime tmp; do
  mkdir "$own_root/$own_name" || exit 1
done
# The temporary folder is open to all as /tmp is (sticky): a test that runs
# part of itself as another user (root's tests drop to nobody) reaches its
# files there. The runtime folder is private, as XDG wants it.
chmod 755 "$own_root"
chmod 1777 "$own_root/tmp"
chmod 700 "$own_root/runtime"
HOME="$own_root/home"
XDG_CONFIG_HOME="$own_root/config"
XDG_DATA_HOME="$own_root/data"
XDG_STATE_HOME="$own_root/state"
XDG_CACHE_HOME="$own_root/cache"
XDG_RUNTIME_DIR="$own_root/runtime"
TMPDIR="$own_root/tmp"
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR TMPDIR
unset own_name
