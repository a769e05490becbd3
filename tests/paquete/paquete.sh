#!/usr/bin/env bash
# paquete.sh BUILD SOURCE CAPTURAS: the Debian package from end to end, as a
# planner meets it. As root (as CI runs; anyone else skips it, exit 77):
#   1. makes the package from the built tree BUILD with cpack, no new build;
#   2. lintian finds no error in it; desktop-file-validate and appstreamcli
#      accept its menu entries and metainfo; its copyright file and metainfo
#      say GPL-3.0-or-later;
#   3. apt-get installs it, with no other package to fetch, and it holds every file
#      of data/ in /usr/share/velmarin, the four programs, the icon, the menu
#      entries and the metainfo, and depends on what the programs link;
#   4. a user made for the test starts Palvex from its menu entry under Xvfb:
#      the example waits in ~/.local/share/velmarin and opens; palvex-generar
#      places every session of it; the result opens in Palvex from the menu
#      entry with the file, as a double click does (picture
#      CAPTURAS/paquete_instalado.png); "Importar horarios" › "Itaca" in
#      that Palvex starts the installed /usr/bin/TransPalvexItaca, whose
#      window comes into the wizard (picture CAPTURAS/paquete_conversor.png);
#   5. the user edits a template and the language file and deletes a file; a
#      newer package is installed and Palvex started: the edits are kept and
#      the deleted file is back;
#   6. removing the package, and purging it, leaves that user's folder as it
#      was.
# Whatever happens, the package and the user go again at the end, and the
# machine is left as it was.
set -euo pipefail
build=$1 fuente=$2 capturas=$3

readonly kSaltar=77
readonly kPaquete=velmarin
readonly kEscritorio=es.velmarin.Palvex
readonly kEscritorioConversor=es.velmarin.TransPalvexItaca
readonly kVersionNueva=99.0 # the "newer" package: the same contents, a higher version
readonly kUsuario=velmarin-prueba
readonly kSesionesEjemplo=650 # the sessions of the example school, data/EJEMPLO.DAT: 20 groups of 27, and 110 of guard duty
# apt waits this long for another apt or dpkg of the machine to finish. What
# the package depends on is installed already (scripts/lib/packages.txt), so
# nothing is downloaded; on a machine without it apt fetches it, as it does
# for a planner.
readonly kAptOpciones=(-y -q -o DPkg::Lock::Timeout=300)
export DEBIAN_FRONTEND=noninteractive

fallo() {
  echo "FALLO: $*" >&2
  exit 1
}
paso() { echo "== $*"; }

if (($(id -u) != 0)); then
  echo "Se salta la prueba del paquete: instala un paquete y crea un usuario, y eso solo lo hace root."
  exit "$kSaltar"
fi
if dpkg-query -W -f='${Status}' "$kPaquete" 2>/dev/null | grep -q "ok installed"; then
  echo "Se salta la prueba del paquete: $kPaquete ya está instalado en esta máquina y la prueba no lo toca."
  exit "$kSaltar"
fi
if id "$kUsuario" >/dev/null 2>&1; then
  echo "Se salta la prueba del paquete: el usuario $kUsuario ya existe y la prueba no lo toca."
  exit "$kSaltar"
fi

rm -f "$capturas"/paquete_*.png
tmp=$(mktemp -d /tmp/velmarin-paquete.XXXXXX)
instalado=0
usuario_creado=0
recoge() {
  local estado=$?
  # The pictures taken, a failure's among them.
  if compgen -G "$tmp/capturas/*.png" >/dev/null; then
    mkdir -p "$capturas"
    cp "$tmp/capturas/"*.png "$capturas/"
    echo "capturas en $capturas: $(cd "$tmp/capturas" && echo *.png)"
  fi
  ((instalado)) && dpkg --purge "$kPaquete" >/dev/null 2>&1 || true
  ((usuario_creado)) && userdel --remove "$kUsuario" 2>/dev/null || true
  rm -rf "$tmp"
  exit "$estado"
}
trap recoge EXIT

# 1. The package, from the tree as built.
paso "cpack"
cpack --config "$build/CPackConfig.cmake" -B "$tmp/paquete" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fallo "cpack no hizo el paquete"; }
deb=$(find "$tmp/paquete" -maxdepth 1 -name "${kPaquete}_*.deb")
[[ -f "$deb" ]] || fallo "cpack no dejó ningún ${kPaquete}_*.deb en $tmp/paquete"
echo "$deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

# 2. The checkers.
paso "lintian"
lintian --fail-on error --tag-display-limit 0 "$deb" || fallo "lintian encuentra errores en el paquete"
mkdir "$tmp/contenido"
dpkg-deb -x "$deb" "$tmp/contenido"
paso "desktop-file-validate"
for id in "$kEscritorio" "$kEscritorioConversor"; do
  desktop-file-validate "$tmp/contenido/usr/share/applications/$id.desktop" ||
    fallo "desktop-file-validate rechaza $id.desktop"
done
paso "appstreamcli validate"
appstreamcli validate --no-net "$tmp/contenido/usr/share/metainfo/$kEscritorio.metainfo.xml" ||
  fallo "appstreamcli rechaza la ficha $kEscritorio.metainfo.xml"
paso "licencia"
copyright="$tmp/contenido/usr/share/doc/$kPaquete/copyright"
[[ "$(head -n 1 "$copyright")" == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
  fallo "el archivo copyright no está en el formato legible por máquina de Debian"
# The stanza of every file, then that of the icons, each with its licence.
for esperado in "Files: *" "License: GPL-3.0-or-later" "Files: shell/iconos/*" "License: CC-BY-SA-3.0-US or LGPL-3"; do
  grep -qxF "$esperado" "$copyright" || fallo "el archivo copyright no dice «$esperado»"
done
licencia=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' \
  "$tmp/contenido/usr/share/metainfo/$kEscritorio.metainfo.xml")
[[ "$licencia" == "GPL-3.0-or-later" ]] || fallo "la ficha AppStream da la licencia «$licencia»"

# 3. Installed as a planner installs it.
paso "apt-get install"
instalado=1
apt-get install "${kAptOpciones[@]}" "$deb" | tee "$tmp/apt.log" || fallo "apt-get no instala $deb"
grep -q " 1 newly installed" "$tmp/apt.log" ||
  fallo "apt-get instaló más paquetes que $kPaquete: lo que el paquete necesita falta en scripts/lib/packages.txt"
for programa in Palvex TransPalvexItaca palvex-generar palvex-publicar palvex-fet palvex-guardias; do
  [[ -x /usr/bin/$programa ]] || fallo "falta /usr/bin/$programa"
done
for archivo in /usr/share/icons/hicolor/scalable/apps/velmarin.svg \
  /usr/share/applications/$kEscritorio.desktop /usr/share/applications/$kEscritorioConversor.desktop \
  /usr/share/metainfo/$kEscritorio.metainfo.xml /usr/share/doc/$kPaquete/copyright \
  /usr/share/doc/$kPaquete/changelog.gz /usr/share/mime/packages/$kPaquete.xml \
  /usr/share/mime/application/x-velmarin-horario.xml; do
  [[ -f "$archivo" ]] || fallo "falta $archivo"
done
# Every file of data/ but the desktop's (data/paquete), byte for byte, and nothing else.
(cd "$fuente/data" && find . -path ./paquete -prune -o -type f -print0 | sort -z | xargs -0 sha256sum) >"$tmp/datos_fuente"
(cd /usr/share/velmarin && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$tmp/datos_instalados"
diff "$tmp/datos_fuente" "$tmp/datos_instalados" || fallo "/usr/share/velmarin no es una copia de data/"
# The names in Depends, without their versions.
depende=$(dpkg-query -W -f='${Depends}' "$kPaquete" | tr ',|' '\n\n' | sed -e 's/^ *//' -e 's/[ (].*//')
for dependencia in libc6 libqt6widgets6 libqt6printsupport6 libqt6multimedia6 libxml2 libcurl4 libzip4 fonts-liberation; do
  grep -qx "$dependencia" <<<"$depende" || fallo "el paquete no depende de $dependencia: $(echo $depende)"
done

# 4. A user of their own, on a screen of their own.
paso "usuario $kUsuario"
casa="$tmp/casa"
chmod 755 "$tmp"
useradd --create-home --home-dir "$casa" --shell /bin/bash "$kUsuario"
usuario_creado=1
# The session's scripts where the user may read them.
install -d -o "$kUsuario" "$tmp/sesion" "$tmp/capturas"
install -m 755 "$fuente/tests/paquete/sesion.sh" "$fuente/tests/paquete/conversor.sh" \
  "$fuente/tests/paquete/ventanas.sh" "$fuente/tests/paquete/captura.py" "$tmp/sesion/"
como_usuario() {
  runuser -u "$kUsuario" -- env -i HOME="$casa" USER="$kUsuario" LOGNAME="$kUsuario" SHELL=/bin/bash \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 "$@"
}
en_pantalla() {  # en_pantalla TITULO CAPTURA [ARCHIVO]: sesion.sh on a screen of its own, from home as a desktop starts it
  (cd "$casa" && como_usuario xvfb-run -a -s "-screen 0 1280x1024x24" "$tmp/sesion/sesion.sh" "$kEscritorio" "$@")
}
carpeta="$casa/.local/share/velmarin"

paso "primer inicio desde el menú"
en_pantalla "velmarin/ejemplo$" "$tmp/capturas/paquete_primer_inicio.png"
[[ -d "$carpeta" ]] || fallo "Palvex no hizo la carpeta $carpeta"
for archivo in EJEMPLO.DAT EJEMPLO.CFG; do
  cmp "/usr/share/velmarin/$archivo" "$carpeta/$archivo" || fallo "$carpeta/$archivo no es el del paquete"
done
[[ "$(stat -c %U "$carpeta/EJEMPLO.DAT")" == "$kUsuario" ]] || fallo "$carpeta/EJEMPLO.DAT no es del usuario"

paso "palvex-generar"
resumen=$(cd "$carpeta" && como_usuario palvex-generar EJEMPLO.DAT --semilla 1 --busquedas 2) ||
  fallo "palvex-generar no colocó todas las sesiones: $resumen"
echo "$resumen"
[[ "$resumen" == "colocadas=$kSesionesEjemplo/$kSesionesEjemplo "* ]] ||
  fallo "palvex-generar no colocó las $kSesionesEjemplo sesiones del ejemplo: $resumen"
[[ -f "$carpeta/EJEMPLO-generado.DAT" ]] || fallo "palvex-generar no escribió EJEMPLO-generado.DAT"

paso "el resultado en Palvex, con doble clic"
en_pantalla "velmarin/ejemplo-generado$" "$tmp/capturas/paquete_instalado.png" "$carpeta/EJEMPLO-generado.DAT"

paso "Importar horarios › Itaca arranca el conversor instalado"
(cd "$casa" && como_usuario xvfb-run -a -s "-screen 0 1280x1024x24" "$tmp/sesion/conversor.sh" "$kEscritorio" \
  "$tmp/capturas/paquete_conversor.png") || fallo "Palvex instalado no arrancó /usr/bin/TransPalvexItaca"

# 5. The user's edits survive a newer package.
paso "cambios del usuario"
idioma="$carpeta/Castellano.IDI"
plantilla="$carpeta/plantillas/general/NomAsgpl.dbf"
sed -i 's/^MSalir=Sa&lir\r$/MSalir=Sa\&lir del programa\r/' "$idioma"
/usr/bin/python3 - "$plantilla" <<'EOF'
import struct, sys
# The first character of the first record's first field: a template's subject renamed.
with open(sys.argv[1], "r+b") as dbf:
    cabecera = dbf.read(12)
    (largo_cabecera,) = struct.unpack_from("<H", cabecera, 8)
    dbf.seek(largo_cabecera + 1)
    dbf.write(b"Z")
EOF
cmp -s "$idioma" /usr/share/velmarin/Castellano.IDI && fallo "la edición del archivo de idioma no cambió nada"
cmp -s "$plantilla" /usr/share/velmarin/plantillas/general/NomAsgpl.dbf && fallo "la edición de la plantilla no cambió nada"
rm "$carpeta/nodos2.tvw"
sha256sum "$idioma" "$plantilla" >"$tmp/editados"

paso "paquete más nuevo ($kVersionNueva)"
cpack --config "$build/CPackConfig.cmake" -B "$tmp/nuevo" -D CPACK_PACKAGE_VERSION="$kVersionNueva" \
  >"$tmp/cpack_nuevo.log" 2>&1 || { cat "$tmp/cpack_nuevo.log"; fallo "cpack no hizo el paquete más nuevo"; }
nuevo=$(find "$tmp/nuevo" -maxdepth 1 -name "${kPaquete}_${kVersionNueva}_*.deb")
[[ -f "$nuevo" ]] || fallo "cpack no dejó ${kPaquete}_${kVersionNueva}_*.deb"
apt-get install "${kAptOpciones[@]}" "$nuevo" || fallo "apt-get no instala $nuevo"
[[ "$(dpkg-query -W -f='${Version}' "$kPaquete")" == "$kVersionNueva" ]] || fallo "no quedó instalada la versión $kVersionNueva"
en_pantalla "^Velmarin" "$tmp/capturas/paquete_nuevo.png"
sha256sum --check --quiet "$tmp/editados" || fallo "el paquete más nuevo no respetó lo que editó el usuario"
cmp /usr/share/velmarin/nodos2.tvw "$carpeta/nodos2.tvw" || fallo "Palvex no volvió a poner nodos2.tvw"

# 6. The user's folder outlives the package.
paso "apt-get remove y dpkg --purge"
(cd "$casa" && find . -print0 | sort -z | xargs -0 stat -c '%n %s %Y %U') >"$tmp/casa_antes"
(cd "$carpeta" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$tmp/carpeta_antes"
# A package without conffiles leaves nothing for apt-get purge to find once
# removed, so the purge goes through dpkg, which accepts that.
for orden in "apt-get remove ${kAptOpciones[*]}" "dpkg --purge"; do
  $orden "$kPaquete" || fallo "$orden $kPaquete falla"
  (cd "$carpeta" && sha256sum --check --quiet "$tmp/carpeta_antes") || fallo "$orden cambió $carpeta"
  (cd "$casa" && find . -print0 | sort -z | xargs -0 stat -c '%n %s %Y %U') | diff "$tmp/casa_antes" - ||
    fallo "$orden cambió la carpeta del usuario"
done
instalado=0
[[ ! -e /usr/share/velmarin && ! -e /usr/bin/Palvex ]] || fallo "dpkg --purge dejó archivos del paquete"
