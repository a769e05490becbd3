#!/usr/bin/python3
"""Reads a cover history file with Python's own sqlite3 module, read-only,
for the tests of palvex-guardias, and prints one line per stored row:

  coberturas FILE   "date row line segment group subject absent length choice cover"
                    ordered by date, row, line and segment ("-" for no cover)
  ausencias FILE    "date teacher whole|rows reason", rows as "2,3"
  tareas FILE       "date teacher group text"
  dias FILE         "date revision"
  ajustes FILE      "key value", ordered by key
"""
import sqlite3
import sys

CONSULTAS = {
    "coberturas": """
        SELECT c.fecha, c.franja, c.linea, c.segmento, c.grupo, c.asignatura, pa.abrev, c.duracion,
               c.eleccion, coalesce(pc.abrev, '-')
        FROM coberturas c JOIN profesores pa ON pa.id = c.ausente
        LEFT JOIN profesores pc ON pc.id = c.cubridor
        ORDER BY c.fecha, c.franja, c.linea, c.segmento""",
    "ausencias": """
        SELECT a.fecha, p.abrev,
               CASE WHEN a.dia_entero THEN 'entero'
                    ELSE (SELECT group_concat(franja, ',') FROM
                          (SELECT franja FROM ausencia_franjas f WHERE f.ausencia = a.id ORDER BY franja)) END,
               a.motivo
        FROM ausencias a JOIN profesores p ON p.id = a.profesor ORDER BY a.fecha, p.abrev""",
    "tareas": """
        SELECT a.fecha, p.abrev, t.grupo, t.texto
        FROM tareas t JOIN ausencias a ON a.id = t.ausencia JOIN profesores p ON p.id = a.profesor
        ORDER BY a.fecha, p.abrev, t.grupo""",
    "dias": "SELECT fecha, revision FROM dias ORDER BY fecha",
    "ajustes": "SELECT clave, valor FROM ajustes ORDER BY clave",
}


def main():
    orden, ruta = sys.argv[1], sys.argv[2]
    db = sqlite3.connect(f"file:{ruta}?mode=ro", uri=True)
    for fila in db.execute(CONSULTAS[orden]):
        print(" ".join(str(x) for x in fila))


if __name__ == "__main__":
    main()
