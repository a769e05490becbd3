#!/usr/bin/env python3
"""The layering of the sources, checked from their #include lines, the
libraries' links and the README's layout table.

Each folder that holds sources is one library and one layer, and may use only
the layers below it in LAYERS; siblings never include each other unless the
table says so. A subsystem's Qt-free part is a folder of its own, named
datos/ where it has no better name, below the widgets beside it.

QT_FREE names the folders that build without Qt. They include no Qt header,
link no Qt library and no library of a folder outside the set, and stand
only on folders of the set; so the engine, the file formats and every
subsystem's core build and run without a display.

Checks, each violation printed on a line of its own:
  - every #include of every source under a layer folder is resolved as the
    compiler would (beside the including file first, then from the project
    root) and must name a file of the same layer or of one the layer stands
    on: "file:line: #include "target" (layer -> layer)";
  - a Qt-free folder's sources include no Qt header: "file:line: Qt header
    <QString> in a Qt-free folder";
  - each layer folder's CMakeLists.txt declares exactly the libraries the
    table gives it, and a Qt-free one links no Qt library and no library of a
    folder that is not Qt-free: "folder/CMakeLists.txt: library L links Qt6::Gui,
    which is not Qt-free";
  - the README's layout table has a row for every layer folder, with its
    libraries and whether it is Qt-free, and no row for a folder the table
    lacks.

The document state (engine/estado_documento.h) changes only through its
named transitions; its Fija, which sets every flag at once, is for the tests
that start from a known state, and a call of it from a layer is reported as
"file:line: gEstadoDocumento.Fija outside the tests".

Commands:
  check --root DIR    exit 1 and list the violations, if there is any
  selftest            check the checker on a small tree of its own
"""
import argparse
import os
import re
import sys
import tempfile

# Each layer folder: its libraries and the layers directly below it; a layer
# may use every layer it reaches through this table.
LAYERS = {
    "platform/text": (("platform_text",), ()),
    "platform/binio": (("platform_binio",), ()),
    "platform/files": (("platform_files",), ("platform/text",)),
    "platform/ini": (("platform_ini",), ("platform/files",)),
    "platform/ui": (("platform_ui",), ("platform/text",)),
    "platform/dbase": (("platform_dbase",), ("platform/files", "platform/binio")),
    "platform/net": (("platform_net",), ()),
    "platform/zip": (("platform_zip",), ()),
    "platform/qt": (("platform_qt",), ("platform/text",)),
    "platform/widgets": (("platform_widgets",), ("platform/dbase", "platform/qt", "platform/ui")),
    "platform/ayuda": (("platform_ayuda",), ("platform/widgets",)),
    "platform/keychain": (("platform_keychain",), ("platform/ini", "platform/qt")),
    "engine": (("engine",), ("platform/ini", "platform/ui")),
    "generation": (("generation",), ("engine",)),
    "generation/dialogos": (("generation_dialogos",), ("generation", "platform/ayuda")),
    "database": (("database",), ("engine", "platform/dbase")),
    "shell/archivos": (("shell_archivos",), ("database",)),
    "shell/config": (("shell_config",), ("shell/archivos", "generation")),
    "shell/ordenes": (("shell_ordenes",), ()),
    "shell": (("shell_ventana",), ("shell/config", "shell/ordenes", "generation/dialogos")),
    "dialogs/datos": (("dialogs_datos",), ("engine",)),
    "dialogs": (("dialogs",), ("shell", "dialogs/datos")),
    "dataentry/datos": (("dataentry_datos",), ("database",)),
    "dataentry": (("dataentry",), ("dialogs", "dataentry/datos")),
    "solutions/datos": (("solutions_datos",), ("shell/config",)),
    "solutions/edicion": (("solutions_edicion",), ("solutions/datos",)),
    "solutions": (("solutions",), ("dialogs", "solutions/edicion")),
    "printing/datos": (("printing_datos",), ()),
    "printing/report": (("printing_report",), ("platform/dbase", "platform/qt")),
    "printing/estilo": (("printing_estilo",), ("printing/report", "shell/config")),
    "printing/preview": (("printing_preview",), ("printing/report", "platform/widgets")),
    "printing/dialogos/datos": (("printing_dialogos_datos",), ("solutions/datos",)),
    "printing/dialogos": (("printing_dialogos",), ("solutions", "printing/datos", "printing/dialogos/datos")),
    "printing/listado": (("printing_listado",), ("printing/estilo", "printing/dialogos")),
    "printing/horarios/datos": (("printing_horarios_datos",), ("solutions/datos",)),
    "printing/horarios": (("printing_horarios",), ("printing/horarios/datos", "printing/estilo", "printing/preview")),
    "printing/listas/datos": (("printing_listas_datos",), ("database", "solutions/datos")),
    "printing/listados": (("printing_listados",), ("printing/listado", "dataentry/datos")),
    "printing/listas": (("printing_listas",), ("printing/listas/datos", "printing/listados")),
    "printing/asignatura/datos": (("printing_asignatura_datos",), ("engine", "platform/dbase")),
    "printing/asignatura": (("printing_asignatura",),
                            ("printing/asignatura/datos", "printing/horarios", "solutions")),
    "printing/orden": (("printing_orden",),
                       ("printing/horarios", "printing/listas", "printing/dialogos", "dataentry", "solutions")),
    "publishing/datos": (("publishing_datos",), ("engine",)),
    "publishing": (("publishing",), ("shell", "publishing/datos")),
    "guardias/historial": (("guardias_historial",), ("publishing/datos",)),
    "guardias/propuestas": (("guardias_propuestas",), ("publishing/datos",)),
    "guardias": (("guardias_ventana",), ("guardias/curso", "printing/preview", "publishing")),
    "exchange/tablas": (("exchange_tablas",), ("database",)),
    "exchange/fundir": (("exchange_fundir",), ("shell/archivos",)),
    "exchange/nube": (("exchange_nube",), ("shell/config", "platform/net", "platform/zip")),
    "exchange/fet": (("exchange_fet",), ("shell/config",)),
    "exchange": (("exchange",), ("dialogs", "exchange/tablas", "exchange/fundir", "exchange/nube", "exchange/fet")),
    "itaca/nucleo": (("itaca_nucleo",), ("exchange/tablas",)),
    "itaca": (("itaca_ventana",), ("itaca/nucleo", "platform/ayuda")),
    "app/generar": (("palvex_generar",), ("shell/config",)),
    "app/publicar": (("palvex_publicar",), ("shell/config", "publishing/datos")),
    "app/fet": (("palvex_fet",), ("exchange/fet",)),
    "app/guardias": (("palvex_guardias",), ("shell/config", "guardias/historial", "guardias/propuestas")),
    "guardias/curso": (("guardias_curso",), ("app/guardias", "platform/widgets")),
    "app": (("palvex_app",),
            ("printing/orden", "printing/asignatura", "exchange", "publishing", "guardias", "app/generar",
             "app/publicar", "platform/keychain")),
    "app/formularios": (("palvex_formularios",), ("app",)),
}

# The folders that build without Qt.
QT_FREE = {
    "platform/text", "platform/binio", "platform/files", "platform/ini", "platform/ui", "platform/dbase",
    "platform/net", "platform/zip",
    "engine", "generation", "database",
    "shell/archivos", "shell/config", "shell/ordenes",
    "dialogs/datos", "dataentry/datos", "solutions/datos", "solutions/edicion",
    "printing/datos", "printing/dialogos/datos", "printing/horarios/datos", "printing/listas/datos",
    "printing/asignatura/datos",
    "publishing/datos",
    "guardias/historial",
    "guardias/propuestas",
    "exchange/tablas", "exchange/fundir", "exchange/nube", "exchange/fet",
    "itaca/nucleo",
    "app/generar", "app/publicar", "app/fet", "app/guardias",
}

# Deliberate exceptions: (including file, included file) -> the reason it
# stands. None today.
EXCEPTIONS = {}

EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")
NAME = os.path.basename(__file__)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Q[A-Za-z0-9]*(/|$)|^Qt")
FIJA_ESTADO = re.compile(r'\bgEstadoDocumento\s*\.\s*Fija\s*\(')
ADD_LIBRARY = re.compile(r"\badd_library\s*\(\s*([A-Za-z0-9_]+)\s+(STATIC|SHARED|OBJECT|INTERFACE)")
LINK = re.compile(r"\btarget_link_libraries\s*\(([^)]*)\)", re.S)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}
QT_LIBRARY = re.compile(r"^(Qt[0-9]*::|Qt[0-9]*Keychain|qt[0-9]*keychain)")
# The README's layout table: a row per folder, "| `folder/` | libraries | Qt-free | holds |".
README_ROW = re.compile(r"^\|\s*`([a-z_/]+)/`\s*\|([^|]*)\|([^|]*)\|")
README_QT_FREE = "yes"


def layer_of(relpath):
    """The layer a file under the project root belongs to: its deepest folder
    in the table, or None."""
    parts = relpath.split("/")
    for depth in range(len(parts) - 1, 0, -1):
        key = "/".join(parts[:depth])
        if key in LAYERS:
            return key
    return None


def reach(layer):
    """Every layer below `layer`, through the table."""
    seen = set()
    pending = list(LAYERS[layer][1])
    while pending:
        below = pending.pop()
        if below in seen:
            continue
        seen.add(below)
        pending.extend(LAYERS[below][1])
    return seen


def may_use(source_layer, target_layer):
    return source_layer == target_layer or target_layer in reach(source_layer)


def library_folders():
    return {library: folder for folder, (libraries, _) in LAYERS.items() for library in libraries}


def resolve(root, including, name, quoted):
    """The file an #include names, relative to root, or None when it lies
    outside the project (the system, Qt, GoogleTest, generated headers)."""
    candidates = [os.path.join(root, name)]
    if quoted:
        candidates.insert(0, os.path.join(root, os.path.dirname(including), name))
    for candidate in candidates:
        if os.path.isfile(candidate):
            return os.path.relpath(os.path.normpath(candidate), root)
    return None


def tops():
    return sorted({layer.split("/")[0] for layer in LAYERS})


def sources(root):
    for top in tops():
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(EXTENSIONS):
                    yield os.path.relpath(os.path.join(folder, name), root)


def table_violations():
    """The table itself: a Qt-free folder stands only on Qt-free ones."""
    for folder in sorted(QT_FREE):
        for below in sorted(reach(folder) - QT_FREE):
            yield f"{NAME}: the Qt-free {folder} stands on {below}, which is not Qt-free"


def include_violations(root):
    for relpath in sources(root):
        source_layer = layer_of(relpath)
        if source_layer is None or os.path.dirname(relpath) not in LAYERS:
            # A new folder (or a file beside the table's folders) has no
            # place yet: it must be given one before its includes count.
            yield f"{relpath}: its folder has no place in the layers' table (LAYERS in {NAME})"
            continue
        with open(os.path.join(root, relpath), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                if FIJA_ESTADO.search(line):
                    yield f"{relpath}:{number}: gEstadoDocumento.Fija outside the tests"
                    continue
                match = INCLUDE.match(line)
                if not match:
                    continue
                name, quoted = match.group(2), match.group(1) == '"'
                target = resolve(root, relpath, name, quoted)
                if target is None:
                    if source_layer in QT_FREE and QT_HEADER.match(name):
                        yield f"{relpath}:{number}: Qt header <{name}> in a Qt-free folder"
                    continue
                target_layer = layer_of(target)
                if target_layer is None or may_use(source_layer, target_layer):
                    continue
                if (relpath, target) in EXCEPTIONS:
                    continue
                yield f'{relpath}:{number}: #include "{name}" ({source_layer} -> {target_layer})'


def cmake_text(root, folder):
    path = os.path.join(root, folder, "CMakeLists.txt")
    if not os.path.isfile(path):
        return None
    with open(path, encoding="utf-8") as f:
        return re.sub(r"#[^\n]*", "", f.read())


def link_lists(text):
    """Each library's linked names, from its target_link_libraries calls."""
    links = {}
    for match in LINK.finditer(text):
        words = match.group(1).split()
        links.setdefault(words[0], []).extend(w for w in words[1:] if w not in LINK_KEYWORDS)
    return links


def cmake_violations(root, whole_tree):
    owners = library_folders()
    for folder, (libraries, _) in sorted(LAYERS.items()):
        text = cmake_text(root, folder)
        if text is None:
            if whole_tree:
                yield f"{folder}/CMakeLists.txt: missing; it declares {', '.join(libraries)}"
            continue
        declared = ADD_LIBRARY.findall(text)
        names = tuple(name for name, _ in declared)
        if sorted(names) != sorted(libraries):
            yield (f"{folder}/CMakeLists.txt: declares {', '.join(names) or 'no library'}, "
                   f"the table gives {', '.join(libraries)}")
        if folder not in QT_FREE:
            continue
        for library, linked in link_lists(text).items():
            if library not in names:
                continue
            for name in linked:
                owner = owners.get(name)
                if QT_LIBRARY.match(name) or (owner is not None and owner not in QT_FREE):
                    yield f"{folder}/CMakeLists.txt: library {library} links {name}, which is not Qt-free"


def readme_violations(root, layers=LAYERS, qt_free=QT_FREE):
    path = os.path.join(root, "README.md")
    if not os.path.isfile(path):
        return
    rows = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            match = README_ROW.match(line)
            if match:
                rows[match.group(1)] = (match.group(2), match.group(3).strip())
    for folder, (libraries, _) in sorted(layers.items()):
        if folder not in rows:
            yield f"README.md: the layout table has no row for `{folder}/`"
            continue
        cell = rows[folder][0]
        listed = sorted(re.findall(r"`([A-Za-z0-9_]+)`", cell))
        if listed != sorted(libraries):
            yield f"README.md: `{folder}/` lists {', '.join(listed) or 'no library'}, the table gives {', '.join(libraries)}"
        said = rows[folder][1] == README_QT_FREE
        if said != (folder in qt_free):
            yield f"README.md: `{folder}/` is {'' if folder in qt_free else 'not '}Qt-free, the README says otherwise"
    known_tops = {folder.split("/")[0] for folder in layers}
    for folder in sorted(rows):
        if folder.split("/")[0] in known_tops and folder not in layers:
            yield f"README.md: the layout table has a row for `{folder}/`, which the layers' table lacks"


def violations(root, whole_tree=True):
    """Every violation; a partial tree (the selftest's) is not asked for the
    CMakeLists.txt files and the README it lacks."""
    yield from table_violations()
    yield from include_violations(root)
    yield from cmake_violations(root, whole_tree)
    if whole_tree:
        yield from readme_violations(root)


def check(root):
    found = list(violations(root))
    for violation in found:
        print(violation)
    if found:
        print(f"{len(found)} violation(s) of the layering (a layer may use only those below it)",
              file=sys.stderr)
    return 1 if found else 0


# The selftest's tree: each file with what it holds, and whether the checks
# report it.
SAMPLE = (
    ("engine/modelo.h", "", False),
    ("engine/estandar.cpp", "#include <queue>\n#include <string>", False),
    ("engine/qt.cpp", "#include <QString>", True),
    ("engine/qtcore.cpp", "#include <QtCore/QList>", True),
    ("engine/uso.cpp", '#include "platform/widgets/wwdbgrid.h"', True),
    ("engine/arriba.cpp", '#include "generation/busca.h"', True),
    ("engine/nuevo/suelto.h", "", True),
    ("platform/text/cp1252.h", "", False),
    ("platform/qt/texto_qt.h", '#include "platform/text/cp1252.h"\n#include <QString>', False),
    ("platform/ui/uihooks.h", '#include "platform/qt/texto_qt.h"', True),
    ("platform/widgets/wwdbgrid.h", '#include "platform/qt/texto_qt.h"', False),
    ("platform/registro/registro.h", "", True),
    ("generation/busca.h", '#include <vector>\n#include "engine/modelo.h"', False),
    ("generation/hermano.cpp", '  #  include "database/datamod.h"', True),
    ("generation/vecino.cpp", '#include "busca.h"', False),
    ("generation/externo.cpp", '#include "ui_formgenerar.h"', False),
    ("generation/dialogos/formgenerar.h", '#include <QDialog>\n#include "generation/busca.h"', False),
    ("generation/usa_ventana.cpp", '#include "generation/dialogos/formgenerar.h"', True),
    ("database/datamod.h", "#include <engine/modelo.h>", False),
    ("shell/mainform.cpp", '#include "database/datamod.h"\n#include "generation/busca.h"', False),
    ("shell/archivos/lectura.cpp", '#include "shell/mainform.cpp"', True),
    ("dialogs/formparagen.cpp", '#include "solutions/marco.h"', True),
    ("solutions/marco.h", '#include "../dataentry/marcodatos.h"', True),
    ("dataentry/marcodatos.h", '#include "dialogs/formparagen.cpp"', False),
    ("dataentry/marcodatos.cpp", '#include "dataentry/datos/filtros.h"', False),
    ("dataentry/datos/filtros.h", '#include "database/datamod.h"', False),
    ("dataentry/datos/filtros.cpp", '#include "dataentry/marcodatos.h"', True),
    ("solutions/edicion/poner.h", '#include "solutions/datos/vista.h"', False),
    ("solutions/datos/vista.h", '#include "solutions/edicion/poner.h"', True),
    ("printing/horarios/informe.h", "#include <QFont>", False),
    ("printing/horarios/datos/columnas.cpp", '#include "printing/horarios/informe.h"', True),
    ("app/cableado.cpp", '#include "solutions/marco.h"\n#include "dataentry/marcodatos.h"', False),
    ("app/generar/generar.cpp", '#include "database/datamod.h"', False),
    ("app/generar/opciones.cpp", '#include "solutions/marco.h"', True),
    ("tests/engine/test_modelo.cpp", '#include "app/cableado.cpp"', False),
    ("dataentry/pagina.cpp", "  gEstadoDocumento.Fija(banderas);", True),
    ("dataentry/pagina_bien.cpp", "  gEstadoDocumento.CambioDeDatos();", False),
    ("tests/dataentry/test_pagina.cpp", "  gEstadoDocumento.Fija(banderas);", False),
    ("engine/CMakeLists.txt",
     "add_library(engine STATIC a.cpp)\ntarget_link_libraries(engine PUBLIC platform_ui PRIVATE velmarin_warnings)",
     False),
    ("generation/CMakeLists.txt",
     "add_library(generation STATIC a.cpp)\ntarget_link_libraries(generation\n  PUBLIC engine\n  PRIVATE Qt6::Core)",
     True),
    ("database/CMakeLists.txt",
     "add_library(database STATIC a.cpp)\ntarget_link_libraries(database PRIVATE platform_widgets)", True),
    ("shell/archivos/CMakeLists.txt",
     "# add_library(otra STATIC x.cpp) Qt6::Core\nadd_library(shell_archivos STATIC a.cpp)\n"
     "target_link_libraries(shell_archivos PRIVATE LibXml2::LibXml2)", False),
    ("shell/config/CMakeLists.txt", "add_library(configuracion STATIC a.cpp)", True),
    ("shell/CMakeLists.txt",
     "add_library(shell_ventana STATIC a.cpp)\ntarget_link_libraries(shell_ventana PUBLIC Qt6::Widgets)", False),
)

# The README check on a table of two folders: each README's text and how
# many violations it holds.
README_LAYERS = {"engine": (("engine",), ()), "shell": (("shell_ventana",), ("engine",))}
README_CASES = (
    ("| `engine/` | `engine` | yes | x |\n| `shell/` | `shell_ventana` | | x |\n| `tests/` | | | x |", 0),
    ("| `engine/` | `engine` | yes | x |", 1),
    ("| `engine/` | `motor` | yes | x |\n| `shell/` | `shell_ventana` | | x |", 1),
    ("| `engine/` | `engine` | | x |\n| `shell/` | `shell_ventana` | yes | x |", 2),
    ("| `engine/` | `engine` | yes | x |\n| `shell/` | `shell_ventana` | | x |\n| `engine/viejo/` | | | x |", 1),
)


def write_tree(root, files):
    for path, text in files:
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text + "\n")


def selftest():
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, [(path, text) for path, text, _ in SAMPLE])
        found = {line.split(":")[0] for line in violations(root, whole_tree=False)}
    expected = {path for path, _, bad in SAMPLE if bad}
    failed = found != expected
    for path in sorted(found ^ expected):
        print(f"{path}: {'reported' if path in found else 'not reported'}, expected otherwise")
    for text, count in README_CASES:
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, [("README.md", text)])
            reported = list(readme_violations(root, README_LAYERS, {"engine"}))
        if len(reported) != count:
            failed = True
            print(f"README {text!r}: {len(reported)} violation(s), expected {count}: {reported}")
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("check").add_argument("--root", required=True)
    commands.add_parser("selftest")
    args = parser.parse_args()
    if args.command == "check":
        return check(args.root)
    return selftest()


if __name__ == "__main__":
    sys.exit(main())
