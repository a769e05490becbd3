#!/usr/bin/env python3
"""The cost of a scripts/test run, printed at its end.

Usage: resumen.py TIMES [SLOWEST]
TIMES is the file where scripts/test wrote one line per step,
"kind<TAB>name<TAB>milliseconds<TAB>junit files..." (kind "build" or "pass"; a
pass names the JUnit files its ctest runs wrote). Prints the time of each
build and each pass, the total, and the SLOWEST (15) slowest tests of each
pass, so that every change sees what it costs.
"""
import sys
import xml.etree.ElementTree as ET


def tests_of(junit_files):
    """[(seconds, name, status)] of the tests in the JUnit files."""
    found = []
    for path in junit_files:
        try:
            root = ET.parse(path).getroot()
        except (OSError, ET.ParseError):
            continue
        for case in root.iter("testcase"):
            status = case.get("status", "run")
            if case.find("failure") is not None:
                status = "fail"
            # ctest names a value-parameterised case with its parameter's bytes after "  # "
            name = case.get("name", "?").split("  # ")[0]
            found.append((float(case.get("time", "0") or 0), name, status))
    return found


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
    for kind, name, seconds, _ in steps:
        total += seconds
        print(f"  {kind:<6} {name:<34} {clock(seconds):>6}  ({seconds:.0f} s)")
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
