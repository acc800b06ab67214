#!/usr/bin/env bash
# Runs a command on a virtual X server (Xvfb) with the openbox window manager, so
# windows get frames, focus and real activation as on a desktop:
#   scripts/xvfb-openbox.sh <program> [arguments...]
# The command's exit code is returned.
set -u
if [ -z "${XVFB_OPENBOX_INNER:-}" ]; then
  export XVFB_OPENBOX_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# Wait until the window manager has announced itself (at most 5 seconds).
for _ in $(seq 1 50); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
  sleep 0.1
done
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
