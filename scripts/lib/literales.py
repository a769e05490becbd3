#!/usr/bin/env python3
"""Narrow literals keep their bytes when code moves between targets.

The Qt-free targets that link velmarin_cp1252 compile their narrow literals
as CP1252 bytes ("ñ" is 0xF1); every other target as UTF-8 ("ñ" is 0xC3 0xB1).
The sources are UTF-8 either way, so a function moved from one kind of target
to the other would change its texts' bytes without a word. One rule closes
that: in a CP1252 compile unit, and in every project header such a unit
includes, each narrow string or character literal holding a non-ASCII
character is written inside platform::cp1252(...) (platform/text/literal_cp1252.h).
The two directions of a move then fail loudly:
  - a marked literal moved into a UTF-8 target: literal_cp1252.h stops the
    compile there (or platform::cp1252 is not declared);
  - an unmarked one moved into a CP1252 target: this check lists it.
ASCII literals, escapes ("\\xF1") and u8/u/U/L literals mean the same bytes in
every target and are left alone.

Which sources are CP1252 comes from the build itself: compile_commands.json of
a configured build folder, a unit whose command sets -fexec-charset=CP1252;
the sources of a unity batch are read from its #include lines.

Commands:
  check --build DIR --root DIR   exit 1 and list the unmarked literals
  selftest --cxx COMPILER        plant both moves in a small tree and see each fail
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

CP1252_FLAG = "-fexec-charset=CP1252"
MARKER = re.compile(r"cp1252\s*\(\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
PREFIX = re.compile(r"(?:u8|u|U|L)$")
RAW_OPEN = re.compile(r'R"([^(\s\\]{0,16})\(')


def units(build):
    """Each compiled source file (absolute) with whether its unit is CP1252."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    for entry in entries:
        command = entry.get("command") or " ".join(entry.get("arguments", ()))
        cp1252 = CP1252_FLAG in command
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        if "/Unity/unity_" in path:
            with open(path, encoding="utf-8") as unity:
                for _, name in INCLUDE.findall(unity.read()):
                    yield os.path.normpath(os.path.join(os.path.dirname(path), name)), cp1252
        else:
            yield path, cp1252


def project_headers(root, path, seen):
    """`path` and every project file it includes, directly or not."""
    if path in seen:
        return
    seen.add(path)
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for quote, name in INCLUDE.findall(text):
        candidates = [os.path.join(root, name)]
        if quote == '"':
            candidates.insert(0, os.path.join(os.path.dirname(path), name))
        for candidate in candidates:
            if os.path.isfile(candidate):
                project_headers(root, os.path.normpath(candidate), seen)
                break


def literals(text):
    """Each narrow literal of a C++ text: (offset, its text, unprefixed)."""
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        c = text[i]
        if c.isalnum() or c == "_":
            start = i
            while i < n and (text[i].isalnum() or text[i] == "_"):
                i += 1
            word = text[start:i]
            raw = RAW_OPEN.match(text, i - 1) if word.endswith("R") else None
            if raw and PREFIX.match(word[:-1]) or raw and word == "R":
                close = ")" + raw.group(1) + '"'
                end = text.find(close, raw.end())
                end = n if end < 0 else end + len(close)
                yield start, text[start:end], word == "R"
                i = end
            elif i < n and text[i] in "\"'" and PREFIX.match(word) and not word[0].isdigit():
                end = closing(text, i)
                yield start, text[start:end], False
                i = end
            elif i < n and text[i] == "'" and word[0].isdigit():
                i += 1  # a digit separator
            continue
        if c in "\"'":
            end = closing(text, i)
            yield i, text[i:end], True
            i = end
            continue
        i += 1


def closing(text, i):
    quote, j, n = text[i], i + 1, len(text)
    while j < n and text[j] != quote and text[j] != "\n":
        j += 2 if text[j] == "\\" else 1
    return min(j + 1, n)


def unmarked(text):
    """Offsets of the non-ASCII narrow literals not inside cp1252(...).
    Adjacent literals are one literal: the mark stands before the first."""
    groups, previous_end = [], -1
    for start, body, narrow in literals(text):
        if groups and text[previous_end:start].strip() == "":
            groups[-1].append((start, body, narrow))
        else:
            groups.append([(start, body, narrow)])
        previous_end = start + len(body)
    for group in groups:
        if not any(narrow and any(ord(ch) > 127 for ch in body) for _, body, narrow in group):
            continue
        if not MARKER.search(text[max(0, group[0][0] - 40):group[0][0]]):
            yield group[0][0]


def findings(build, root):
    root = os.path.realpath(root)
    files = set()
    for path, cp1252 in units(build):
        if cp1252 and os.path.realpath(path).startswith(root + os.sep):
            project_headers(root, os.path.realpath(path), files)
    for path in sorted(files):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for offset in unmarked(text):
            line = text.count("\n", 0, offset) + 1
            yield f"{os.path.relpath(path, root)}:{line}: non-ASCII narrow literal in a CP1252 unit, not inside platform::cp1252(...)"


def check(build, root):
    found = list(findings(build, root))
    for finding in found:
        print(finding)
    if found:
        print(f"{len(found)} literal(s) whose bytes would change if moved to another target "
              f"(see platform/text/literal_cp1252.h)", file=sys.stderr)
    return 1 if found else 0


# The selftest's tree: a CP1252 engine file with its marked literal, and a
# UTF-8 window file with its own. Each planted move takes a function across.
ENGINE = ('#include "platform/text/literal_cp1252.h"\n'
          'const char* Titulo() { return platform::cp1252("Año"); }\n'
          "char Medio() { return platform::cp1252('\u00bd'); }\n"
          'const char* Aviso() { return platform::cp1252(\n    "Línea " "vacía"); }\n'
          'const char* Llano() { return "Ano" "\\xF1o"; }  // "ñ" in a comment\n')
WINDOW = 'const char* Etiqueta() { return "Días"; }\nconst char8_t* Otro() { return u8"Años"; }\n'
HEADER = '#pragma once\ninline const char* Cabecera() { return "Sesión"; }\n'
LITERAL_H = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                         "platform", "text", "literal_cp1252.h")


def plant(root, files, cp1252_units):
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)
    os.makedirs(os.path.join(root, "platform", "text"), exist_ok=True)
    shutil.copy(LITERAL_H, os.path.join(root, "platform", "text"))
    build = os.path.join(root, "build")
    os.makedirs(build, exist_ok=True)
    entries = [{"directory": build, "file": os.path.join(root, path),
                "command": "c++ " + (CP1252_FLAG if path in cp1252_units else "") + " -c " + path}
               for path in files if path.endswith(".cpp")]
    with open(os.path.join(build, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(entries, f)
    return build


def compiles(cxx, root, path, cp1252):
    flags = ["-finput-charset=UTF-8", CP1252_FLAG] if cp1252 else []
    result = subprocess.run([cxx, "-std=c++20", "-fsyntax-only", "-I", root, *flags,
                             os.path.join(root, path)], capture_output=True, text=True)
    return result.returncode == 0


def case(cxx, name, files, cp1252_units, expect_reported, compile_checks):
    """One tree: the files this check must report, and which compiles must pass."""
    failures = []
    with tempfile.TemporaryDirectory() as root:
        build = plant(root, files, cp1252_units)
        reported = sorted({line.split(":")[0] for line in findings(build, root)})
        if reported != sorted(expect_reported):
            failures.append(f"{name}: reported {reported}, expected {sorted(expect_reported)}")
        for path, expect in compile_checks:
            if compiles(cxx, root, path, path in cp1252_units) != expect:
                failures.append(f"{name}: {path} {'did not compile' if expect else 'compiled'}")
    return failures


def selftest(cxx):
    engine, window = "engine/titulos.cpp", "dialogs/formtitulos.cpp"
    moved_in = WINDOW.splitlines(keepends=True)[0]
    moved_out = ENGINE.splitlines(keepends=True)[1]
    cases = (
        ("as it is", {engine: ENGINE, window: WINDOW}, {engine}, [],
         [(engine, True), (window, True)]),
        ("a window's text moved into the engine", {engine: ENGINE + moved_in, window: WINDOW},
         {engine}, [engine], [(engine, True)]),
        ("an engine text moved into a window",
         {engine: ENGINE, window: ENGINE.splitlines(keepends=True)[0] + moved_out + WINDOW},
         {engine}, [], [(window, False)]),
        ("a header of the engine with a window's text",
         {engine: '#include "engine/cabecera.h"\n' + ENGINE, "engine/cabecera.h": HEADER, window: WINDOW},
         {engine}, ["engine/cabecera.h"], []),
        ("a whole file moved to a CP1252 target", {engine: ENGINE, window: WINDOW},
         {engine, window}, [window], []),
    )
    failures = [failure for args in cases for failure in case(cxx, *args)]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    run = commands.add_parser("check")
    run.add_argument("--build", required=True)
    run.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    test = commands.add_parser("selftest")
    test.add_argument("--cxx", default="c++")
    args = parser.parse_args()
    if args.command == "check":
        return check(args.build, args.root)
    return selftest(args.cxx)


if __name__ == "__main__":
    sys.exit(main())
