#!/usr/bin/env bash
# sesion.sh ID_ESCRITORIO TITULO CAPTURA [ARCHIVO]: one start of the installed
# Palvex by the test's user, inside xvfb-run, as a planner starts it: from its
# menu entry through gtk-launch (with ARCHIVO, as a double click on a file
# does). Waits for the main window whose title holds TITULO (Palvex names the
# open file there), takes a picture of the screen once it stops changing,
# saves it as CAPTURA and ends that Palvex. Exits 1 with the reason when the
# window never comes.
set -euo pipefail
id_escritorio=$1 titulo=$2 captura=$3
shift 3
readonly kEsperaVentana=90 # seconds for the window on a loaded machine

here=$(cd "$(dirname "$0")" && pwd)
gtk-launch "$id_escritorio" "$@"

ventana=""
for ((i = 0; i < kEsperaVentana * 2; i++)); do
  ventana=$(xdotool search --onlyvisible --name "$titulo" 2>/dev/null | head -n 1 || true)
  [[ -n "$ventana" ]] && break
  sleep 0.5
done
if [[ -z "$ventana" ]]; then
  echo "FALLO: no se abrió una ventana de Palvex con «$titulo» en el título en ${kEsperaVentana} s" >&2
  echo "Ventanas que hay:" >&2
  xdotool search --onlyvisible --name . getwindowname %@ >&2 2>/dev/null || true
  /usr/bin/python3 "$here/captura.py" "${captura%.png}_fallo.png" >&2 || true
  exit 1
fi
echo "ventana: $(xdotool getwindowname "$ventana")"
pid=$(xdotool getwindowpid "$ventana")

/usr/bin/python3 "$here/captura.py" "$captura"

kill "$pid"
while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
