#!/usr/bin/env python3
"""The cost of a scripts/test run, printed at its end.

Usage: resumen.py TIMES [SLOWEST]
TIMES is the file where scripts/test wrote one line per step,
"kind<TAB>name<TAB>milliseconds<TAB>report files..." (kind "build" or "pass";
a pass names the JUnit files its ctest runs wrote and the GoogleTest reports
of its suites; a build names the compilations ccache answered, "hits/calls").
Prints the time of each build with its ccache hit rate, each pass, the total, and
the SLOWEST (15) slowest tests of each pass, so that every change sees what it
costs.
"""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def file_stem(name):
    """The name of the GoogleTest report that a ctest entry of a suite writes
    (tests/suites_gtest.cmake): the entry's name, each character outside
    [A-Za-z0-9_.-] made "_"."""
    return re.sub(r"[^A-Za-z0-9_.-]", "_", name)


def cases_of_gtest(root):
    """[(seconds, name, status)] of a GoogleTest XML report."""
    found = []
    for case in root.iter("testcase"):
        status = "skipped" if case.get("result") == "skipped" else case.get("status", "run")
        if case.find("failure") is not None:
            status = "fail"
        name = f'{case.get("classname", "?")}.{case.get("name", "?")}'
        found.append((float(case.get("time", "0") or 0), name, status))
    return found


def cases_of_ctest(root, reported):
    """[(seconds, name, status)] of a ctest JUnit file, less the entries whose
    tests a GoogleTest report of their own already gives one by one."""
    found = []
    for case in root.iter("testcase"):
        # ctest names a value-parameterised case with its parameter's bytes after "  # "
        name = case.get("name", "?").split("  # ")[0]
        if file_stem(name) in reported:
            continue
        status = case.get("status", "run")
        if case.find("failure") is not None:
            status = "fail"
        found.append((float(case.get("time", "0") or 0), name, status))
    return found


def tests_of(files):
    """[(seconds, name, status)] of the tests in the files: ctest's JUnit
    files (one <testsuite>) and GoogleTest's reports (<testsuites>). A suite
    whose process died before writing its report keeps its ctest entry."""
    parsed = []
    for path in files:
        try:
            parsed.append((Path(path).stem, ET.parse(path).getroot()))
        except (OSError, ET.ParseError):
            continue
    reported = {stem for stem, root in parsed if root.tag == "testsuites"}
    found = []
    for _, root in parsed:
        if root.tag == "testsuites":
            found += cases_of_gtest(root)
        else:
            found += cases_of_ctest(root, reported)
    return found


def cache_rate(kind, extra):
    """ccache's share of a build's compilations, from its "hits/calls"."""
    if kind != "build" or not extra or "/" not in extra[0]:
        return ""
    hits, calls = (int(n) for n in extra[0].split("/"))
    if calls == 0:
        return ""
    return f"  ccache {100 * hits / calls:.0f} % ({hits} de {calls})"


def clock(seconds):
    minutes, rest = divmod(int(round(seconds)), 60)
    return f"{minutes}:{rest:02d}"


def main():
    times = sys.argv[1]
    slowest = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    steps = []
    with open(times, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 3:
                steps.append((fields[0], fields[1], int(fields[2]) / 1000, fields[3:]))
    print("== Tiempos")
    total = 0.0
    for kind, name, seconds, extra in steps:
        total += seconds
        print(f"  {kind:<6} {name:<34} {clock(seconds):>6}  ({seconds:.0f} s){cache_rate(kind, extra)}")
    print(f"  {'total':<41} {clock(total):>6}  ({total:.0f} s)")
    for kind, name, _, junit in steps:
        if kind != "pass":
            continue
        cases = sorted(tests_of(junit), reverse=True)
        print(f"== Las {slowest} pruebas más lentas: {name} ({len(cases)} pruebas)")
        for seconds, test, status in cases[:slowest]:
            mark = "" if status == "run" else f"  [{status}]"
            print(f"  {seconds:8.2f} s  {test}{mark}")


if __name__ == "__main__":
    main()
