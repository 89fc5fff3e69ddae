#!/bin/sh
# The editor as installed: its files, checked by the desktop's own validators,
# made the default for HTML pages, started through its desktop entry with a
# page (gio launch), finding its help. Runs in a display and folders of its
# own (x11.sh).
#
#   tst_desktop_installed.sh --build BUILD   installs BUILD with cmake --install
#   tst_desktop_installed.sh --deb PACKAGE   unpacks the package (dpkg-deb -x)
#
# With SCREENSHOT=FILE it keeps a picture of the screen with the help open.

root="$TMPDIR/root"
case "$1" in
--build) cmake --install "$2" --prefix "$root/usr" >"$TMPDIR/install.log" ||
  { cat "$TMPDIR/install.log"; exit 1; } ;;
--deb) dpkg-deb -x "$2" "$root" || exit 1 ;;
*) echo "Aufruf: $0 --build BUILD | --deb PACKAGE" >&2; exit 2 ;;
esac
usr="$root/usr"
entry="$usr/share/applications/tagwright.desktop"
metainfo="$usr/share/metainfo/de.tagwright.Tagwright.metainfo.xml"
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

for file in bin/tagwr share/tagwright/tagwr.hlp share/applications/tagwright.desktop \
  share/metainfo/de.tagwright.Tagwright.metainfo.xml share/man/man1/tagwr.1.gz \
  share/doc/tagwright/copyright; do
  [ -f "$usr/$file" ] || fail "$file is not installed"
done
[ -x "$usr/bin/tagwr" ] || fail "bin/tagwr is no program"
# Only the editor's files: not the installer, not the tests.
[ -z "$(find "$usr/bin" -type f ! -name tagwr)" ] || fail "more than tagwr in bin: $(ls "$usr/bin")"
for size in 16 22 24 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/tagwright.png"
  [ "$(identify -format '%m %wx%h' "$icon" 2>&1)" = "PNG ${size}x${size}" ] ||
    fail "icon $icon: $(identify -format '%m %wx%h' "$icon" 2>&1)"
done

echo "desktop-file-validate $entry"
said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed"
[ -z "$said" ] || fail "desktop-file-validate: $said"
grep -qx 'Exec=tagwr %F' "$entry" || fail "Exec"
grep -qx 'MimeType=text/html;application/xhtml+xml;text/plain;' "$entry" || fail "MimeType"

echo "appstreamcli validate --no-net $metainfo"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"

# The manual page as lintian reads it: no warnings from man and groff.
said=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$usr/share/man/man1/tagwr.1.gz" 2>&1 >/dev/null)
[ -z "$said" ] || fail "man: $said"
zcat "$usr/share/man/man1/tagwr.1.gz" | grep -qF 'new\-instance' || fail "manual page"

# The default program for HTML pages, in this run's own XDG folders.
mkdir -p "$XDG_DATA_HOME/applications"
cp "$entry" "$XDG_DATA_HOME/applications/"
export XDG_DATA_DIRS="$usr/share:/usr/share"
xdg-mime default tagwright.desktop text/html || fail "xdg-mime default"
default=$(xdg-mime query default text/html)
echo "xdg-mime query default text/html: $default"
[ "$default" = tagwright.desktop ] || fail "xdg-mime query default text/html gave '$default'"

# Started as the desktop starts it: gio launch of the entry with a page.
page="$TMPDIR/Seite mit Blanks.htm"
printf '<HTML>\r\n<BODY>Hallo</BODY>\r\n</HTML>' >"$page"
ini="$XDG_CONFIG_HOME/tagwright/tagwr.ini"
PATH="$usr/bin:$PATH" gio launch "$entry" "$page" || fail "gio launch"
waited=0
until [ -f "$ini" ] && grep -qF "$page" "$ini"; do
  waited=$((waited + 1))
  [ $waited -le 200 ] || { fail "the editor did not open $page"; break; }
  sleep 0.1
done
# The main window (Qt's hidden leader window bears the title too, without a
# process id).
pid=""
for candidate in $(xdotool search --sync --name '^Tagwright$'); do
  pid=$(xdotool getwindowpid "$candidate" 2>/dev/null) && { window=$candidate; break; }
done
[ "$(readlink "/proc/$pid/exe")" = "$usr/bin/tagwr" ] ||
  fail "the window is not the installed editor's: $(readlink "/proc/$pid/exe")"

# A second start hands its page over and ends.
second="$TMPDIR/zweite.htm"
printf 'zwei\r\n' >"$second"
"$usr/bin/tagwr" "$second" || fail "the second start ended with $?"
waited=0
until grep -qF "$second" "$ini"; do
  waited=$((waited + 1))
  [ $waited -le 100 ] || { fail "the running editor did not open $second"; break; }
  sleep 0.1
done

# Its help: "Hilfe > Inhalt" opens the help window.
xdotool windowactivate --sync "$window"
xdotool key --delay 100 alt+h i
if xdotool search --sync --name '^Tagwright Hilfe$' >/dev/null 2>&1 &
  finder=$!
  sleep 10 & timer=$!
  while kill -0 $finder 2>/dev/null && kill -0 $timer 2>/dev/null; do sleep 0.1; done
  ! kill -0 $finder 2>/dev/null && wait $finder; then
  echo "the installed editor shows its help"
else
  kill $finder 2>/dev/null
  fail "no help window"
fi
kill $timer 2>/dev/null
[ -n "$SCREENSHOT" ] && import -window root "$SCREENSHOT"
[ -n "$pid" ] && kill "$pid"
exit $status
