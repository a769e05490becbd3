#!/usr/bin/env bash
# gestor_ventanas.sh PROGRAM [ARGS...]: runs PROGRAM on the X display of
# DISPLAY with a window manager (openbox) in charge, as a planner's desktop
# has one: windows framed, placed and given the focus by it. The manager
# runs with a home of its own, thrown away afterwards, so that it neither
# reads nor writes the caller's; it is stopped when PROGRAM ends, whose exit
# code is this script's.
#
# Expects: openbox and xprop (x11-utils) on the path, DISPLAY set (xvfb-run).
# Never: waits more than kEspera seconds for the manager to take the screen.
set -euo pipefail
readonly kEspera=10

casa=$(mktemp -d)
gestor=""
limpia() {
  if [[ -n "$gestor" ]]; then
    kill "$gestor" 2>/dev/null || true
    wait "$gestor" 2>/dev/null || true
  fi
  rm -rf "$casa"
}
trap limpia EXIT

HOME="$casa" XDG_CONFIG_HOME="$casa/config" XDG_CACHE_HOME="$casa/cache" XDG_DATA_HOME="$casa/data" \
  openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$casa/openbox.log" 2>&1 &
gestor=$!

# The manager has taken the screen once the root window names its check
# window (_NET_SUPPORTING_WM_CHECK, EWMH).
tomada() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for ((i = 0; i < kEspera * 10; ++i)); do
  tomada && break
  if ! kill -0 "$gestor" 2>/dev/null; then
    echo "openbox no arrancó:" >&2
    cat "$casa/openbox.log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! tomada; then
  echo "openbox no tomó la pantalla en ${kEspera} s" >&2
  exit 1
fi

set +e
"$@"
exit $?
