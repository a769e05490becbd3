#!/usr/bin/env bash
# The MIME type of timetable files (data/paquete/velmarin-mime.xml) in a
# database of its own, as the package installs it, asked of GLib as the
# desktop's file managers ask it: every timetable is ours whatever its name,
# and no other file is, a foreign ".dat" included.
# Usage: tipo_mime.sh XML EJEMPLO.DAT
set -euo pipefail
xml=$1
ejemplo=$2
tipo=application/x-velmarin-horario

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/datos/mime/packages" "$tmp/archivos"
cp "$xml" "$tmp/datos/mime/packages/velmarin.xml"
XDG_DATA_HOME="$tmp/datos" update-mime-database "$tmp/datos/mime"

cd "$tmp/archivos"
cp "$ejemplo" EJEMPLO.DAT
cp "$ejemplo" centro.dat
cp "$ejemplo" "sin extension"
printf 'PALVEX-VH.00E 5 6 0 0 0 0\n' > antiguo.DAT
printf 'palvex-vr.00e 5 6 0 0 0 0\n' > minusculas.dat
printf 'temperatura 21.5 22.0 22.4\n' > medidas.dat
printf '\x00\x03\xfe\x7f%.0s' {1..128} > volcado.dat
printf 'PALVEX\n' > corto.dat
printf 'XPALVEX-VR.00E 5 6\n' > desplazado.dat

# file and the type it must have
casos=(
  "EJEMPLO.DAT:$tipo"
  "centro.dat:$tipo"
  "sin extension:$tipo"
  "antiguo.DAT:$tipo"
  "minusculas.dat:$tipo"
  "medidas.dat:text/plain"
  "volcado.dat:application/octet-stream"
  "corto.dat:text/plain"
  "desplazado.dat:text/plain"
)
fallos=0
for caso in "${casos[@]}"; do
  archivo=${caso%%:*}
  esperado=${caso#*:}
  leido=$(XDG_DATA_HOME="$tmp/datos" XDG_DATA_DIRS=/usr/share gio info -a standard::content-type "$archivo" |
    sed -n 's/^ *standard::content-type: //p')
  if [[ "$leido" != "$esperado" ]]; then
    echo "$archivo: $leido, expected $esperado"
    fallos=$((fallos + 1))
  fi
done
echo "${#casos[@]} files, $fallos wrong"
[[ $fallos -eq 0 ]]
