#!/bin/sh
# The Makefile's workflow, with a stand-in for cmake that only records how it
# is called: a bare `make` builds and starts nothing; `make configure` sets a
# build folder up again when CMAKE_FLAGS change, from a fresh cache, and
# leaves it alone when they do not; benchmarks and fuzz targets run through
# the isolating wrapper.
#
#   tst_makefile.sh SOURCE-FOLDER
src=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
# Records each call; "-B FOLDER" makes the files a configured build has.
log=$(dirname "$0")/../cmake.log
build=""
previous=""
for argument in "$@"; do
  [ "$previous" = "-B" ] && build=$argument
  previous=$argument
done
if [ -n "$build" ]; then
  cache=fresh
  [ -f "$build/CMakeCache.txt" ] && cache=kept
  echo "configure cache=$cache $*" >>"$log"
  mkdir -p "$build"
  : >"$build/build.ninja"
  : >"$build/CMakeCache.txt"
else
  echo "$*" >>"$log"
fi
STUB
chmod +x "$work/bin/cmake"
build=$work/build
log=$work/cmake.log
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
mk() { PATH="$work/bin:$PATH" make -s -C "$src" BUILD="$build" INSTALL_DEPS=true "$@" >"$work/out" 2>&1; }
calls() { grep -c "^configure" "$log" 2>/dev/null; }

# A bare make builds, and only builds.
mk || fail "a bare make failed: $(cat "$work/out")"
grep -q -- "--build $build" "$log" || fail "a bare make did not build"
[ "$(calls)" = 1 ] || fail "a bare make did not configure once"

# Unchanged flags: no new set-up; changed flags: a new one with those flags,
# from a fresh cache; the same again: no new set-up.
for step in "same||1" "new|-DTAGWRIGHT_PROBE=1|2" "again|-DTAGWRIGHT_PROBE=1|2" "gone||3"; do
  name=${step%%|*}
  rest=${step#*|}
  flags=${rest%|*}
  expected=${rest#*|}
  mk configure CMAKE_FLAGS="$flags" || fail "$name: make configure failed"
  [ "$(calls)" = "$expected" ] || fail "$name: $(calls) set-ups instead of $expected"
  last=$(grep "^configure" "$log" | tail -1)
  case "$last" in
    "configure cache=fresh "*) ;;
    *) fail "$name: set up on a cache that was kept: $last" ;;
  esac
  [ -z "$flags" ] || echo "$last" | grep -q -- "$flags" || fail "$name: flags not passed: $last"
done

# Every benchmark and fuzz target starts through tests/isolated.sh.
for target in bench bench-quick fuzz; do
  PATH="$work/bin:$PATH" make -n -C "$src" BUILD="$build" INSTALL_DEPS=true $target >"$work/out" 2>&1
  runs=$(grep -E '"\$b"|/fuzz_\$t ' "$work/out")
  [ -n "$runs" ] || fail "$target: no run of a program found in: $(cat "$work/out")"
  echo "$runs" | grep -v -q "tests/isolated.sh" && fail "$target runs a program without tests/isolated.sh"
done

[ $failures -eq 0 ] && echo "PASS: the Makefile builds by default, follows CMAKE_FLAGS and isolates its runs"
[ $failures -eq 0 ]
