#!/usr/bin/python3
"""An independent reader of what palvex-guardias prints and writes, for the tests.

  comprueba_guardias.py json FILE
      reads the JSON with Python's json module and prints one line per
      session: "period group subject room absent cover candidates", the cover
      "-" when there is none, then one line per absence:
      "ausencia teacher whole|periods reason".
  comprueba_guardias.py hoja PAGE JSON
      parses the sheet with html5lib in strict mode, checks what a valid,
      self-contained page holds (lang, charset, title, no script, a captioned
      table whose header cells have a scope) and compares each row of the
      table with the session of the JSON: prints "filas N" and exits 0, or
      prints the differences and exits 1.
"""
import json
import sys

import html5lib

NS = "{http://www.w3.org/1999/xhtml}"


def sesiones(ruta):
    with open(ruta, encoding="utf-8") as f:
        return json.load(f)


def imprime_json(ruta):
    dia = sesiones(ruta)
    for s in dia["sesiones"]:
        cubre = s["cubre"] if s["cubre"] is not None else "-"
        candidatos = ",".join(c["profesor"] for c in s["candidatos"]) or "-"
        print(s["periodo"], s["periodos"], s["hora"], s["grupo"], s["asignatura"], s["aula"] or "-", s["ausente"], cubre, candidatos)
    for a in dia["ausencias"]:
        periodos = "entero" if a["dia_entero"] else ",".join(str(p) for p in a["periodos"])
        print("ausencia", a["profesor"], periodos, a["motivo"])


def texto(el):
    return "".join(el.itertext()).strip()


def comprueba_hoja(pagina, ruta_json):
    fallos = []
    with open(pagina, "rb") as f:
        raiz = html5lib.HTMLParser(strict=True).parse(f.read())
    if raiz.get("lang") != "es":
        fallos.append("lang no es es")
    if not [m for m in raiz.iter(NS + "meta") if (m.get("charset") or "").lower() == "utf-8"]:
        fallos.append("sin meta charset utf-8")
    if not texto(next(raiz.iter(NS + "title"), raiz)):
        fallos.append("sin título")
    if list(raiz.iter(NS + "script")):
        fallos.append("lleva script")
    tablas = list(raiz.iter(NS + "table"))
    if len(tablas) != 1 or not list(tablas[0].iter(NS + "caption")):
        fallos.append("se espera una tabla con su caption")
    for th in raiz.iter(NS + "th"):
        if th.get("scope") not in ("col", "row"):
            fallos.append(f"th sin scope: {texto(th)}")
    filas = []
    for tr in raiz.iter(NS + "tr"):
        celdas = [texto(c) for c in tr if c.tag in (NS + "td", NS + "th")]
        if tr.find(NS + "td") is not None:
            filas.append(celdas)
    esperadas = [[s["hora"], s["grupo"], s["asignatura"], s["aula"], s["ausente"],
                  s["cubre"] if s["cubre"] is not None else "sin cubrir", s["tarea"]]
                 for s in sesiones(ruta_json)["sesiones"]]
    if filas != esperadas:
        fallos.append(f"filas {filas} en vez de {esperadas}")
    if fallos:
        print("\n".join(fallos))
        sys.exit(1)
    print("filas", len(filas))


def main():
    if sys.argv[1] == "json":
        imprime_json(sys.argv[2])
    else:
        comprueba_hoja(sys.argv[2], sys.argv[3])


if __name__ == "__main__":
    main()
