# ventanas.sh: what the session scripts share, sourced by them. Needs $here,
# the folder of captura.py.
readonly kEsperaVentana=90 # seconds for a window on a loaded machine

# espera_ventana TITULO CAPTURA: prints the id of the first visible window
# whose title matches TITULO; when none comes in kEsperaVentana seconds,
# says so, lists the windows there are, leaves a picture of the screen
# beside CAPTURA and exits 1.
espera_ventana() {
  local titulo=$1 captura=$2 ventana="" i
  for ((i = 0; i < kEsperaVentana * 2; i++)); do
    ventana=$(xdotool search --onlyvisible --name "$titulo" 2>/dev/null | head -n 1 || true)
    [[ -n "$ventana" ]] && break
    sleep 0.5
  done
  if [[ -z "$ventana" ]]; then
    echo "FALLO: no se abrió una ventana con «$titulo» en el título en ${kEsperaVentana} s" >&2
    echo "Ventanas que hay:" >&2
    xdotool search --onlyvisible --name . getwindowname %@ >&2 2>/dev/null || true
    /usr/bin/python3 "$here/captura.py" "${captura%.png}_fallo.png" >&2 || true
    exit 1
  fi
  echo "$ventana"
}

# termina PID...: ends the processes and waits until they are gone.
termina() {
  local pid
  kill "$@" 2>/dev/null || true
  for pid in "$@"; do
    while kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
  done
}
