#!/usr/bin/env python3
"""The layering of the sources, checked from their #include lines.

Each folder is one layer and may use only the layers below it; siblings never
include each other. platform/ holds layers of its own: the Qt-free units at
the bottom, and platform/qt and platform/widgets apart from them, above. A window folder's
Qt-free library has a subfolder of its own (dataentry/datos, solutions/datos,
solutions/edicion, dialogs/datos): a layer below its folder, which the folder
uses and which never reaches back into the widgets beside it. So does the
command without windows, app/generar, below the program's wiring in app/.

Every #include of every source under a layer folder is resolved as the
compiler would (beside the including file first, then from the project root)
and must name a file of the same layer or of one the layer stands on. A
violation is printed as "file:line: #include "target" (layer -> layer)".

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

# Each layer and the layers directly below it; a layer may use every layer
# it reaches through this table. "platform" stands for all of platform/.
BELOW = {
    "platform/text": (),
    "platform/binio": (),
    "platform/ui": ("platform/text",),
    "platform/files": ("platform/text",),
    "platform/ini": ("platform/files",),
    "platform/dbase": ("platform/files", "platform/binio"),
    "platform/qt": ("platform/text",),
    "platform/net": (),
    "platform/zip": (),
    "platform/widgets": ("platform/dbase", "platform/qt", "platform/ui"),
    "platform/ayuda": ("platform/widgets",),
    "platform/keychain": ("platform/ini", "platform/qt"),
    "engine": ("platform",),
    "generation": ("engine",),
    "database": ("engine",),
    "shell": ("generation", "database"),
    "dialogs/datos": ("engine",),
    "dialogs": ("shell", "dialogs/datos"),
    "dataentry/datos": ("database",),
    "dataentry": ("dialogs", "dataentry/datos"),
    "solutions/datos": ("shell",),
    "solutions/edicion": ("solutions/datos", "generation"),
    "solutions": ("dialogs", "solutions/datos", "solutions/edicion"),
    "printing": ("dataentry", "solutions"),
    "exchange": ("dataentry", "solutions"),
    "itaca": ("exchange",),
    "publishing/datos": ("engine",),
    "publishing": ("solutions", "publishing/datos"),
    "app/generar": ("shell",),
    "app/publicar": ("shell", "publishing/datos"),
    "app": ("printing", "exchange", "itaca", "publishing", "app/generar", "app/publicar"),
}
PLATFORM = "platform"

# Deliberate exceptions: (including file, included file) -> the reason it
# stands. None today.
EXCEPTIONS = {}

EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")
NAME = os.path.basename(__file__)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
FIJA_ESTADO = re.compile(r'\bgEstadoDocumento\s*\.\s*Fija\s*\(')


def layer_of(relpath):
    """The layer a file under the project root belongs to, or None."""
    parts = relpath.split("/")
    for depth in (2, 1):
        key = "/".join(parts[:depth])
        if len(parts) > depth and key in BELOW:
            return key
    return None


def reach(layer):
    """Every layer below `layer`, through the table."""
    seen = set()
    pending = list(BELOW[layer])
    while pending:
        below = pending.pop()
        if below in seen:
            continue
        seen.add(below)
        if below == PLATFORM:
            pending.extend(name for name in BELOW if name.startswith(PLATFORM + "/"))
        else:
            pending.extend(BELOW.get(below, ()))
    return seen


def may_use(source_layer, target_layer):
    return source_layer == target_layer or target_layer in reach(source_layer)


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


def sources(root):
    for top in sorted({layer.split("/")[0] for layer in BELOW}):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(EXTENSIONS):
                    yield os.path.relpath(os.path.join(folder, name), root)


def violations(root):
    for relpath in sources(root):
        source_layer = layer_of(relpath)
        if source_layer is None:
            # A new folder of platform/ (or a file beside its folders) has
            # no place yet: it must be given one before its includes count.
            yield f"{relpath}: its folder has no place in the layers' table (BELOW in {NAME})"
            continue
        with open(os.path.join(root, relpath), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                if FIJA_ESTADO.search(line):
                    yield f"{relpath}:{number}: gEstadoDocumento.Fija outside the tests"
                    continue
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, relpath, match.group(2), match.group(1) == '"')
                target_layer = layer_of(target) if target else None
                if target_layer is None or may_use(source_layer, target_layer):
                    continue
                if (relpath, target) in EXCEPTIONS:
                    continue
                yield f'{relpath}:{number}: #include "{match.group(2)}" ({source_layer} -> {target_layer})'


def check(root):
    found = list(violations(root))
    for violation in found:
        print(violation)
    if found:
        print(f"{len(found)} violation(s) of the layering (a layer may use only those below it)",
              file=sys.stderr)
    return 1 if found else 0


# The selftest's tree: each file with what it includes, and whether that
# include breaks the layering.
SAMPLE = (
    ("engine/modelo.h", "", False),
    ("platform/text/cp1252.h", "", False),
    ("platform/qt/texto_qt.h", '#include "platform/text/cp1252.h"', False),
    ("platform/ui/uihooks.h", '#include "platform/qt/texto_qt.h"', True),
    ("platform/widgets/wwdbgrid.h", '#include "platform/qt/texto_qt.h"', False),
    ("engine/uso.cpp", '#include "platform/widgets/wwdbgrid.h"', False),
    ("engine/arriba.cpp", '#include "generation/busca.h"', True),
    ("generation/busca.h", '#include <vector>\n#include "engine/modelo.h"', False),
    ("generation/hermano.cpp", '  #  include "database/datamod.h"', True),
    ("generation/vecino.cpp", '#include "busca.h"', False),
    ("generation/externo.cpp", '#include "ui_formgenerar.h"', False),
    ("database/datamod.h", '#include <engine/modelo.h>', False),
    ("shell/mainform.cpp", '#include "database/datamod.h"\n#include "generation/busca.h"', False),
    ("dialogs/formparagen.cpp", '#include "solutions/marco.h"', True),
    ("solutions/marco.h", '#include "../dataentry/marcodatos.h"', True),
    ("dataentry/marcodatos.h", '#include "dialogs/formparagen.cpp"', False),
    ("dataentry/marcodatos.cpp", '#include "dataentry/datos/filtros.h"', False),
    ("dataentry/datos/filtros.h", '#include "database/datamod.h"', False),
    ("dataentry/datos/filtros.cpp", '#include "dataentry/marcodatos.h"', True),
    ("solutions/edicion/poner.h", '#include "solutions/datos/vista.h"', False),
    ("solutions/datos/vista.h", '#include "solutions/edicion/poner.h"', True),
    ("app/cableado.cpp", '#include "solutions/marco.h"\n#include "dataentry/marcodatos.h"', False),
    ("app/generar/generar.cpp", '#include "database/datamod.h"', False),
    ("app/generar/opciones.cpp", '#include "solutions/marco.h"', True),
    ("tests/engine/test_modelo.cpp", '#include "app/cableado.cpp"', False),
    ("platform/registro/registro.h", "", True),
    ("dataentry/pagina.cpp", "  gEstadoDocumento.Fija(banderas);", True),
    ("dataentry/pagina_bien.cpp", "  gEstadoDocumento.CambioDeDatos();", False),
    ("tests/dataentry/test_pagina.cpp", "  gEstadoDocumento.Fija(banderas);", False),
)


def selftest():
    with tempfile.TemporaryDirectory() as root:
        for path, text, _ in SAMPLE:
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text + "\n")
        found = {line.split(":")[0] for line in violations(root)}
    expected = {path for path, _, bad in SAMPLE if bad}
    for path in sorted(found ^ expected):
        print(f"{path}: {'reported' if path in found else 'not reported'}, expected otherwise")
    return 1 if found != expected else 0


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
