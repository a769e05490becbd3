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

here=$(cd "$(dirname "$0")" && pwd)
source "$here/ventanas.sh"
gtk-launch "$id_escritorio" "$@"

ventana=$(espera_ventana "$titulo" "$captura")
echo "ventana: $(xdotool getwindowname "$ventana")"
pid=$(xdotool getwindowpid "$ventana")

/usr/bin/python3 "$here/captura.py" "$captura"

termina "$pid"
