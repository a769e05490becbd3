#!/bin/sh
# Runs the keyring test (its executable is $1) in a home of its own and a
# session bus of its own with gnome-keyring unlocked: first every test of
# LlaveroEscritorio but the read-back, then the read-back in a new process of
# the same session, as a restart of the program would. The bus and the
# keyring end with dbus-run-session.
set -eu
prueba="$1"
casa=$(mktemp -d)
trap 'rm -rf "$casa"' EXIT
mkdir -p "$casa/.config" "$casa/.local/share" "$casa/run"
chmod 700 "$casa/run"
export HOME="$casa" XDG_CONFIG_HOME="$casa/.config" XDG_DATA_HOME="$casa/.local/share" XDG_RUNTIME_DIR="$casa/run"
unset DISPLAY WAYLAND_DISPLAY
exec dbus-run-session -- sh -c '
  printf "llavero-de-prueba" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  "$0" --gtest_filter="LlaveroEscritorio.*-LlaveroEscritorio.ReleeTrasReiniciar" &&
  "$0" --gtest_filter="LlaveroEscritorio.ReleeTrasReiniciar"
' "$prueba"
