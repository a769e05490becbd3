#!/usr/bin/env python3
"""Reads a cover history file with Python's own sqlite3 module, as an
independent reader, and prints what the tests compare.

  esquema FILE     user_version, journal_mode, then one line per table:
                   "tabla NAME: col, col...; ajenas col->table.col ..."
  integridad FILE  the answer of PRAGMA integrity_check
  dias FILE        one line per stored day: "date revision absences covers work"
  filas FILE       one line per table: "table rows"
"""
import sqlite3
import sys


def esquema(db):
    print("user_version", db.execute("PRAGMA user_version").fetchone()[0])
    print("journal_mode", db.execute("PRAGMA journal_mode").fetchone()[0])
    tablas = [r[0] for r in db.execute(
        "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name")]
    for tabla in tablas:
        columnas = [r[1] for r in db.execute(f"PRAGMA table_info({tabla})")]
        ajenas = sorted(f"{r[3]}->{r[2]}.{r[4]}" for r in db.execute(f"PRAGMA foreign_key_list({tabla})"))
        print(f"tabla {tabla}: {', '.join(columnas)}; ajenas {' '.join(ajenas) or '-'}")


def integridad(db):
    print(db.execute("PRAGMA integrity_check").fetchone()[0])


def dias(db):
    filas = db.execute("""
        SELECT d.fecha, d.revision,
               (SELECT count(*) FROM ausencias a WHERE a.fecha = d.fecha),
               (SELECT count(*) FROM coberturas c WHERE c.fecha = d.fecha),
               (SELECT count(*) FROM tareas t JOIN ausencias a ON a.id = t.ausencia WHERE a.fecha = d.fecha)
        FROM dias d ORDER BY d.fecha""")
    for fila in filas:
        print(" ".join(str(x) for x in fila))


def filas(db):
    for (tabla,) in db.execute("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name").fetchall():
        print(tabla, db.execute(f"SELECT count(*) FROM {tabla}").fetchone()[0])


def main():
    orden, ruta = sys.argv[1], sys.argv[2]
    db = sqlite3.connect(f"file:{ruta}?mode=ro", uri=True)
    {"esquema": esquema, "integridad": integridad, "dias": dias, "filas": filas}[orden](db)


if __name__ == "__main__":
    main()
