#!/usr/bin/env python3
"""Reads the cover history's table as a spreadsheet would, for the tests.

  lee_tabla_curso.py csv FILE    Python's csv module, ';' as the separator:
                                 "bom" or "sin bom", then each row's fields
                                 joined by a tab
  lee_tabla_curso.py xlsx FILE   openpyxl: the sheet names, then every row of
                                 the first sheet, a number as "n:%.6f", a
                                 text as "t:...", an empty cell as "-",
                                 joined by a tab; a number's format is given
                                 after it as "@format" when not General
"""
import csv
import sys

import openpyxl


def lee_csv(ruta):
    with open(ruta, "rb") as f:
        print("bom" if f.read(3) == b"\xef\xbb\xbf" else "sin bom")
    with open(ruta, encoding="utf-8-sig", newline="") as f:
        for fila in csv.reader(f, delimiter=";"):
            print("\t".join(fila))


def celda(c):
    if c.value is None:
        return "-"
    if isinstance(c.value, (int, float)):
        formato = "" if c.number_format == "General" else "@" + c.number_format
        return "n:%.6f%s" % (c.value, formato)
    return "t:" + str(c.value)


def lee_xlsx(ruta):
    libro = openpyxl.load_workbook(ruta)
    print(",".join(libro.sheetnames))
    for fila in libro.worksheets[0].iter_rows():
        print("\t".join(celda(c) for c in fila))


if __name__ == "__main__":
    {"csv": lee_csv, "xlsx": lee_xlsx}[sys.argv[1]](sys.argv[2])
