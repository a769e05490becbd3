#!/usr/bin/env python3
"""Where a build's time went, read from ninja's log of the build folder.

Usage: ninja_lento.py BUILD_DIR [SLOWEST]
Prints the SLOWEST (20) slowest steps of the last build of each output, then
the time of every target summed over its steps (compiling, moc and linking),
the largest first, and the sum of all steps. The figures are the steps' own
wall times, so on several cores they add up to more than the build took.
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

# The target an output belongs to: CMake puts a target's objects under
# "<folder>/CMakeFiles/<target>.dir/" and what moc writes for it under
# "<folder>/<target>_autogen/"; a linked program or library is its own.
TARGET_OF_OUTPUT = re.compile(r"CMakeFiles/([^/]+)\.dir/|([^/]+)_autogen/")


def steps(log_text):
    """{output: milliseconds} of the last run of each step in a ninja log
    (v5: start, end, mtime, output, command hash per line). A step that writes
    several outputs (a link and its test list, moc's files) has a line for
    each, with the same times and hash: it counts once, under its shortest
    output's name."""
    last = {}
    for line in log_text.splitlines():
        if line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) < 5:
            continue
        start, end, output, command = int(fields[0]), int(fields[1]), fields[3], fields[4]
        last[output] = (start, end, command)
    outputs_of = defaultdict(list)
    for output, run in last.items():
        outputs_of[run].append(output)
    return {min(outputs, key=len): end - start for (start, end, _), outputs in outputs_of.items()}


def target_of(output):
    found = TARGET_OF_OUTPUT.search(output)
    if found:
        return found.group(1) or found.group(2)
    name = Path(output).name
    return re.sub(r"^lib|\.a$", "", name)


def per_target(times):
    totals = defaultdict(int)
    for output, ms in times.items():
        totals[target_of(output)] += ms
    return sorted(totals.items(), key=lambda item: -item[1])


def report(times, slowest):
    lines = [f"== Los {slowest} pasos más lentos"]
    for output, ms in sorted(times.items(), key=lambda item: -item[1])[:slowest]:
        lines.append(f"  {ms / 1000:8.1f} s  {output}")
    lines.append("== Tiempo por objetivo (suma de sus pasos)")
    for target, ms in per_target(times):
        lines.append(f"  {ms / 1000:8.1f} s  {target}")
    lines.append(f"== Suma de todos los pasos: {sum(times.values()) / 1000:.1f} s")
    return "\n".join(lines)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    log = Path(argv[1]) / ".ninja_log"
    slowest = int(argv[2]) if len(argv) > 2 else 20
    print(report(steps(log.read_text()), slowest))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
