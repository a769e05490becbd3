#!/usr/bin/python3
"""Reads a published web folder as a browser would, with html5lib in strict
mode (a page that does not parse ends the script with status 1), and prints
one line a page, tab-separated:

  PAGINA file hours

hours: the clock times of the rows of the page's first timetable grid, as
their headings show them, joined by "|" (empty for the index, which has no
grid).

usage: horas_web.py FOLDER
"""
import pathlib
import sys

import html5lib

NS = "{http://www.w3.org/1999/xhtml}"


def texto(el):
    return " ".join("".join(el.itertext()).split())


def horas(raiz):
    for tabla in raiz.iter(NS + "table"):
        if "rejilla" not in tabla.get("class", "").split():
            continue
        return [texto(span) for th in tabla.iter(NS + "th") if th.get("scope") == "row"
                for span in th.iter(NS + "span") if span.get("class") == "hora"]
    return []


def main():
    carpeta = pathlib.Path(sys.argv[1])
    for ruta in sorted(carpeta.glob("*.html")):
        try:
            raiz = html5lib.HTMLParser(strict=True).parse(ruta.read_bytes())
        except html5lib.html5parser.ParseError as error:
            print(f"{ruta.name}: {error}", file=sys.stderr)
            sys.exit(1)
        print("PAGINA\t" + ruta.name + "\t" + "|".join(horas(raiz)))


main()
