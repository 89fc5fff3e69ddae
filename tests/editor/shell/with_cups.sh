#!/bin/sh
# Runs a test program with a CUPS scheduler of its own that has two queues on
# the PDF printer of cups-pdf: "TagwrightPDF", which prints, and
# "TagwrightRejecting", which refuses every job (cupsreject). The scheduler keeps its
# configuration, spool and logs in a temporary directory and listens only on
# a local socket there; the machine's own CUPS set-up is left alone.
#
# The test learns where to print from the environment: CUPS_SERVER,
# TAGWRIGHT_CUPS_QUEUE, TAGWRIGHT_CUPS_REJECTING_QUEUE and TAGWRIGHT_CUPS_OUTPUT, the directory cups-pdf
# writes into (jobs come from a user unknown to the system, so cups-pdf puts
# them in its directory for anonymous jobs). When no scheduler can be started,
# TAGWRIGHT_CUPS_UNAVAILABLE says why, and the test skips.
#
# Usage: with_cups.sh ISOLATION-WRAPPER TEST-PROGRAM [ARGUMENTS...]
PATH="$PATH:/usr/sbin:/sbin"
isolated=$1
shift
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
queue=TagwrightPDF
rejecting=TagwrightRejecting

reason=""
if [ "$(id -u)" -ne 0 ]; then
  reason="the cups-pdf printer runs only under a CUPS scheduler started as root"
elif ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null; then
  reason="cupsd or lpadmin is not installed (packages cups, cups-client)"
elif [ ! -x /usr/lib/cups/backend/cups-pdf ] || [ ! -f "$ppd" ]; then
  reason="the cups-pdf printer is not installed (package printer-driver-cups-pdf)"
fi
if [ -n "$reason" ]; then
  TAGWRIGHT_CUPS_UNAVAILABLE="$reason" exec "$isolated" "$@"
fi

dir=$(mktemp -d /tmp/tagwright-cups.XXXXXX) || exit 1
chmod 755 "$dir"
mkdir "$dir/conf" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$dir/tmp"
chmod 1777 "$dir/tmp"
cat >"$dir/conf/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$dir/conf/cups-files.conf" <<CONF
ServerRoot $dir/conf
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
User lp
Group lp
SystemGroup root
CONF

cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
scheduler=$!
stop() {
  kill "$scheduler" 2>/dev/null
  wait "$scheduler" 2>/dev/null
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 1' INT TERM

export CUPS_SERVER="$dir/cups.sock"
tries=0
until lpstat -r >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ $tries -gt 100 ] || ! kill -0 "$scheduler" 2>/dev/null; then
    cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null >&2
    reason="the CUPS scheduler did not start"
    break
  fi
  sleep 0.1
done
# Rendering for the printer through Cairo keeps the text of the page
# readable in the PDF that cups-pdf writes.
# A scheduler that has just started may still refuse administration for a
# moment, so the queue is asked for a few times.
add_queue() {
  lpadmin -p "$1" -v cups-pdf:/ -E -P "$ppd" \
    -o pdftops-renderer-default=pdftocairo 2>"$dir/log/lpadmin"
}
add_queues() {
  add_queue "$queue" && add_queue "$rejecting" &&
    cupsreject -r "Die Warteschlange nimmt keine Aufträge an" "$rejecting" 2>"$dir/log/lpadmin"
}
if [ -z "$reason" ]; then
  tries=0
  until add_queues; do
    tries=$((tries + 1))
    if [ $tries -gt 50 ]; then
      cat "$dir/log/lpadmin" "$dir/log/error_log" 2>/dev/null >&2
      reason="the PDF queues could not be added"
      break
    fi
    sleep 0.2
  done
fi

if [ -n "$reason" ]; then
  TAGWRIGHT_CUPS_UNAVAILABLE="$reason" "$isolated" "$@"
else
  TAGWRIGHT_CUPS_QUEUE="$queue" TAGWRIGHT_CUPS_REJECTING_QUEUE="$rejecting" \
    TAGWRIGHT_CUPS_OUTPUT=/var/spool/cups-pdf/ANONYMOUS \
    CUPS_USER="tagwright-test-$$" "$isolated" "$@"
fi
