#!/bin/sh
# Run through a wrapper by tst_own_folders.sh: checks that every folder a
# program finds its files in is set, is a folder, and is none of the
# caller's (given as arguments), then writes a file into each, as a test or a
# benchmark would.
status=0
seen=" "
for name in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR TMPDIR; do
  eval "value=\${$name}"
  if [ -z "$value" ]; then
    echo "probe: $name is not set" >&2
    status=1
    continue
  fi
  if [ ! -d "$value" ]; then
    echo "probe: $name=$value is not a folder" >&2
    status=1
    continue
  fi
  for outer in "$@"; do
    case "$value/" in
      "$outer"/*)
        echo "probe: $name=$value lies in the caller's $outer" >&2
        status=1 ;;
    esac
  done
  case "$seen" in
    *" $value "*) echo "probe: $name=$value is shared with another variable" >&2; status=1 ;;
  esac
  seen="$seen$value "
  echo "written by a test" >"$value/probe-$name" || status=1
done
[ "$(stat -c %a "$XDG_RUNTIME_DIR")" = 700 ] ||
  { echo "probe: XDG_RUNTIME_DIR is not private (mode 700)" >&2; status=1; }
# What a program makes in the temporary folder (mktemp, QTemporaryDir).
mktemp -d >/dev/null || status=1
exit $status
