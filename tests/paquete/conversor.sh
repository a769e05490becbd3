#!/usr/bin/env bash
# conversor.sh ID_ESCRITORIO CAPTURA: the installed Palvex finds and starts the
# installed converter. Inside xvfb-run, as the test's user: Palvex is started
# from its menu entry (gtk-launch, Exec=Palvex along PATH); "&Archivos" ›
# "Importar horarios" (the command above "Salir"), the item "Itaca" of the
# import wizard (the third of the second column) and
# "&Siguiente" are chosen from the keyboard, as a planner without a mouse
# does. Then TransPalvexItaca must run as a child of that Palvex from
# /usr/bin/TransPalvexItaca, and its window must come inside the wizard.
# Picture CAPTURA; both programs are ended. Exits 1 with the reason otherwise.
set -euo pipefail
id_escritorio=$1 captura=$2
readonly kConversor=/usr/bin/TransPalvexItaca
readonly kPalvex=/usr/bin/Palvex

here=$(cd "$(dirname "$0")" && pwd)
source "$here/ventanas.sh"
fallo() {
  echo "FALLO: $*" >&2
  /usr/bin/python3 "$here/captura.py" "${captura%.png}_fallo.png" >&2 || true
  exit 1
}
# teclas VENTANA TECLA...: the keys, one by one, to the window that has the focus.
teclas() {
  local ventana=$1
  shift
  xdotool windowfocus --sync "$ventana"
  for tecla in "$@"; do
    xdotool key --clearmodifiers "$tecla"
    sleep 0.3
  done
}

gtk-launch "$id_escritorio"
principal=$(espera_ventana "^Velmarin" "$captura")
palvex=$(xdotool getwindowpid "$principal")
[[ "$(readlink "/proc/$palvex/exe")" == "$kPalvex" ]] ||
  fallo "la ventana «$(xdotool getwindowname "$principal")» no es de $kPalvex sino de $(readlink "/proc/$palvex/exe")"
echo "Palvex: $kPalvex (pid $palvex)"

teclas "$principal" alt+a Up Up Return
asistente=$(espera_ventana "^Asistente para importar datos$" "$captura")
teclas "$asistente" Right Down Down alt+s

# hijos PID: the programs the process runs as its children, one a line.
hijos() {
  local hijo
  for hijo in $(pgrep -P "$1" || true); do readlink "/proc/$hijo/exe" || true; done
}
conversor=""
for ((i = 0; i < kEsperaVentana * 2; i++)); do
  for hijo in $(pgrep -P "$palvex" || true); do
    if [[ "$(readlink "/proc/$hijo/exe" || true)" == "$kConversor" ]]; then conversor=$hijo; fi
  done
  if [[ -n "$conversor" ]]; then break; fi
  sleep 0.5
done
[[ -n "$conversor" ]] ||
  fallo "Palvex no arrancó $kConversor en ${kEsperaVentana} s; sus procesos hijos: $(hijos "$palvex" | tr '\n' ' ')"
echo "conversor: $kConversor (pid $conversor)"
ventana=$(espera_ventana "^Exportar e importar datos entre VelMarin e ITACA$" "$captura")
echo "ventana del conversor: «$(xdotool getwindowname "$ventana")»"
# The converter's window hangs below the wizard's among the X windows.
ancestro=$ventana
while (($((ancestro)) != $((asistente)))); do
  padre=$(xwininfo -tree -id "$ancestro" | grep "Parent window id:")
  [[ "$padre" != *"(the root window)"* ]] || fallo "la ventana del conversor no está dentro del asistente de Palvex"
  ancestro=$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$padre")
done

/usr/bin/python3 "$here/captura.py" "$captura"
termina "$conversor" "$palvex"
