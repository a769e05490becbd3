#!/usr/bin/env python3
"""captura.py ARCHIVO.png: a picture of the whole X screen ($DISPLAY), taken
once the program on it has finished painting: two grabs in a row, a moment
apart, that are the same. After a bounded number of tries the last grab is
kept all the same (a blinking caret never settles) and a note says so."""
import sys
import time

from PIL import ImageChops, ImageGrab

PAUSA_S = 0.5
INTENTOS = 60


def main():
    destino = sys.argv[1]
    anterior = ImageGrab.grab()
    for _ in range(INTENTOS):
        time.sleep(PAUSA_S)
        actual = ImageGrab.grab()
        if ImageChops.difference(anterior, actual).getbbox() is None:
            break
        anterior = actual
    else:
        print(f"aviso: la pantalla aún cambiaba tras {INTENTOS} intentos", file=sys.stderr)
    actual.save(destino)
    print(f"captura: {destino} ({actual.width}x{actual.height})")


if __name__ == "__main__":
    main()
