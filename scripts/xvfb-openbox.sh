#!/usr/bin/env bash
# Runs a command on a virtual X server (Xvfb) with the openbox window manager, so
# windows get frames, focus and real activation as on a desktop:
#   scripts/xvfb-openbox.sh <program> [arguments...]
# The command's exit code is returned.
#
# The command starts only once the window manager manages the screen: its check
# window is announced on the root window (_NET_SUPPORTING_WM_CHECK) and carries
# its name. On a loaded machine that can take a while, so the script waits for it,
# at most XVFB_OPENBOX_TIMEOUT seconds (default 60) for the X server and as long
# again for the window manager. When either does not come, the command is not run
# and the script fails (exit code 125) with a message saying which one.
#
# XVFB_OPENBOX_WM replaces the window manager command (default
# "openbox --sm-disable"), e.g. to check this script's own failure.
#
# The X server picks a free display number itself (-displayfd), so any number of
# these can run at once, from several test runs too.
set -u

name=$(basename "$0")
frist=${XVFB_OPENBOX_TIMEOUT:-60}
wm_befehl=${XVFB_OPENBOX_WM:-openbox --sm-disable}
if [ $# -eq 0 ]; then
  echo "usage: $name <program> [arguments...]" >&2
  exit 2
fi

befehl="$*"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-openbox.XXXXXX") || exit 125
xvfb=
wm=
aufraeumen() {
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; fi
  rm -rf "$tmp"
}
trap aufraeumen EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# Says why the command was not run, with the end of the log of the one that failed.
aufgeben() {
  echo "$name: $1; not run: $befehl" >&2
  if [ -s "${2:-}" ]; then
    echo "$name: last lines of its output:" >&2
    tail -n 20 "$2" | sed 's/^/    /' >&2
  fi
  exit 125
}

# The X server, with a fresh cookie. The server takes every cookie in its file,
# whatever display number it is written under; the clients' file gets the number
# once it is known.
cookie=$(mcookie)
xauth -q -f "$tmp/server.xauth" add :0 . "$cookie" 2>/dev/null
Xvfb -displayfd 3 -auth "$tmp/server.xauth" -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$tmp/anzeige" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
ende=$((SECONDS + frist))
# -displayfd: the number is written once the server accepts connections.
until grep -q '^[0-9]' "$tmp/anzeige" 2>/dev/null; do
  kill -0 "$xvfb" 2>/dev/null || { xvfb=; aufgeben "the X server (Xvfb) ended at start-up" "$tmp/xvfb.log"; }
  [ "$SECONDS" -lt "$ende" ] || aufgeben "the X server (Xvfb) was not ready after ${frist} s" "$tmp/xvfb.log"
  sleep 0.1
done
export DISPLAY=":$(head -n 1 "$tmp/anzeige")"
export XAUTHORITY="$tmp/client.xauth"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie" 2>/dev/null

# The window id in a line of xprop output ("... window id # 0x200008").
fenster_id() { sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p' | head -n 1; }

# Ready when the root window names a check window, that window names itself
# (so it is no leftover) and carries the window manager's name.
wm_bereit() {
  local pruef selbst wm_name
  pruef=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | fenster_id)
  [ -n "$pruef" ] || return 1
  selbst=$(xprop -id "$pruef" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | fenster_id)
  [ "$selbst" = "$pruef" ] || return 1
  wm_name=$(xprop -id "$pruef" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')
  [ -n "$wm_name" ]
}

bash -c "exec $wm_befehl" >"$tmp/wm.log" 2>&1 &
wm=$!
ende=$((SECONDS + frist))
until wm_bereit; do
  kill -0 "$wm" 2>/dev/null || { wm=; aufgeben "the window manager ($wm_befehl) ended before it managed the screen" "$tmp/wm.log"; }
  [ "$SECONDS" -lt "$ende" ] || aufgeben "the window manager ($wm_befehl) did not manage the screen within ${frist} s" "$tmp/wm.log"
  sleep 0.1
done

"$@"
rc=$?
exit $rc
