#!/usr/bin/env python3
"""Writes the two generation sounds of data/: a short rising chime for a run
that placed everything (eureka.wav) and a short low buzz for a session that
could not be placed (nopuedo.wav). Mono, 16-bit, 22050 Hz; only the standard
library, so the files can be made again anywhere with the same bytes."""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
AMPLITUDE = 0.45 * 32767
FADE = 0.01  # seconds of fade in and out, so no click is heard


def tone(notes):
    """notes: (frequency in Hz, seconds) pairs played one after another."""
    samples = []
    for freq, seconds in notes:
        n = int(RATE * seconds)
        fade = int(RATE * FADE)
        for i in range(n):
            envelope = min(1.0, i / fade, (n - 1 - i) / fade)
            samples.append(int(AMPLITUDE * envelope * math.sin(2 * math.pi * freq * i / RATE)))
    return samples


SOUNDS = {
    "eureka.wav": [(523.25, 0.12), (659.25, 0.12), (783.99, 0.22)],
    "nopuedo.wav": [(220.0, 0.18), (174.61, 0.25)],
}


def write(path, samples):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack("<%dh" % len(samples), *samples))


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "data"
    for name, notes in SOUNDS.items():
        write(folder / name, tone(notes))


if __name__ == "__main__":
    main()
