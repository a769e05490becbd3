#!/usr/bin/python3
"""An independent reader of a published web folder, for the tests.

  comprueba_web.py CARPETA ESPERADO.json
      parses every .html of the folder with html5lib in strict mode, checks
      what a valid, accessible, self-contained page holds (lang, charset,
      captions, th scopes, no script, relative links to files that exist),
      reads every timetable grid back into days and rows (rowspans expanded)
      and compares every cell, the index's lists, the unplaced sessions and
      the quality figures with the expectation the test computed from the
      publication.
  comprueba_web.py --chromium CARPETA ESPERADO.json PAGINA PNG
      renders PAGINA with headless Chromium to PNG and compares the rendered
      DOM with the expectation in the same way.
  comprueba_web.py --imprime CARPETA ESPERADO.json PAGINA PDF
      prints PAGINA with headless Chromium to PDF and reads it back with
      poppler: A4 pages, one timetable (one grid caption) on each.

Prints one line of counts and exits 0, or prints the differences and
exits 1.
"""
import json
import os
import subprocess
import sys
import tempfile
import urllib.parse

import html5lib

NS = "{http://www.w3.org/1999/xhtml}"
CHROMIUM_TIMEOUT = 180  # a cold start in a busy machine is slow; this is no speed test
MAX_DIFERENCIAS = 20


class Fallos:
    def __init__(self):
        self.lista = []

    def anade(self, texto):
        self.lista.append(texto)


def etiqueta(el):
    return el.tag[len(NS):] if el.tag.startswith(NS) else el.tag


def clases(el):
    return el.get("class", "").split()


def texto(el):
    return " ".join("".join(el.itertext()).split())


def todos(raiz, nombre):
    return raiz.iter(NS + nombre)


def lee_estricto(ruta):
    with open(ruta, "rb") as f:
        datos = f.read()
    return html5lib.HTMLParser(strict=True).parse(datos)


def lee_dom(datos):
    return html5lib.HTMLParser().parse(datos)


# --- What every page must hold ---------------------------------------------------

def comprueba_cabecera(raiz, nombre, fallos):
    if raiz.get("lang") != "es":
        fallos.anade(f"{nombre}: lang no es es")
    metas = [m for m in todos(raiz, "meta") if m.get("charset")]
    if [m.get("charset").lower() for m in metas] != ["utf-8"]:
        fallos.anade(f"{nombre}: sin meta charset utf-8")
    if not texto(next(todos(raiz, "title"), raiz)):
        fallos.anade(f"{nombre}: sin título")
    if any(True for _ in todos(raiz, "script")):
        fallos.anade(f"{nombre}: tiene script")
    for el in raiz.iter():
        if any(a.lower().startswith("on") for a in el.keys()):
            fallos.anade(f"{nombre}: atributo de evento en {etiqueta(el)}")


def comprueba_tablas(raiz, nombre, fallos):
    for tabla in todos(raiz, "table"):
        if next(iter(tabla), None) is None or etiqueta(next(iter(tabla))) != "caption" or not texto(next(iter(tabla))):
            fallos.anade(f"{nombre}: tabla sin caption")
        for th in todos(tabla, "th"):
            if th.get("scope") not in ("col", "row"):
                fallos.anade(f"{nombre}: th sin scope: {texto(th)}")


def ids_de(raiz):
    return {el.get("id") for el in raiz.iter() if el.get("id")}


def comprueba_enlaces(carpeta, nombre, raiz, ids, fallos):
    """Every href and src: relative, to a file of the folder (and an id there)."""
    cuenta = 0
    for el in raiz.iter():
        for atributo in ("href", "src"):
            valor = el.get(atributo)
            if valor is None:
                continue
            cuenta += 1
            url = urllib.parse.urlsplit(valor)
            if url.scheme or url.netloc or url.path.startswith("/"):
                fallos.anade(f"{nombre}: enlace no relativo {valor}")
                continue
            destino = urllib.parse.unquote(url.path) or nombre
            ruta = os.path.normpath(os.path.join(carpeta, destino))
            if os.path.dirname(ruta) != os.path.normpath(carpeta) or not os.path.isfile(ruta):
                fallos.anade(f"{nombre}: enlace roto {valor}")
            elif url.fragment and url.fragment not in ids.get(destino, set()):
                fallos.anade(f"{nombre}: ancla rota {valor}")
    return cuenta


# --- The grids read back ------------------------------------------------------------

def entidad(el):
    return [texto(el), el.get("title", ""), el.get("href") if etiqueta(el) == "a" else None]


def sesion(div):
    asig = next(s for s in div if "asig" in clases(s))
    return {"asig": [texto(asig), asig.get("title", "")],
            "ents": [entidad(e) for e in div if "ent" in clases(e)]}


def celda(td):
    return [sesion(d) for d in td if etiqueta(d) == "div" and "ses" in clases(d)]


def filas_de(tabla):
    return [tr for sec in tabla if etiqueta(sec) in ("thead", "tbody") for tr in sec if etiqueta(tr) == "tr"]


def lee_rejilla(tabla, nombre, fallos):
    """The grid as [row][day] -> sessions, with the rowspans expanded."""
    cabecera, *cuerpo = filas_de(tabla)
    dias = [texto(th) for th in cabecera][1:]
    periodos, celdas = [], [[None] * len(dias) for _ in cuerpo]
    for f, tr in enumerate(cuerpo):
        th, *tds = list(tr)
        periodos.append([texto(s) for s in th])
        d = 0
        for td in tds:
            while d < len(dias) and celdas[f][d] is not None:
                d += 1
            alto = int(td.get("rowspan", "1"))
            if d >= len(dias) or f + alto > len(cuerpo):
                fallos.anade(f"{nombre}: la celda fila {f} sale de la tabla")
                break
            for k in range(alto):
                if celdas[f + k][d] is not None:
                    fallos.anade(f"{nombre}: celdas solapadas en fila {f + k} día {d}")
                celdas[f + k][d] = celda(td)
            d += 1
    if any(c is None for fila in celdas for c in fila):
        fallos.anade(f"{nombre}: la tabla no es rectangular")
    return {"caption": texto(next(iter(tabla))), "dias": dias, "periodos": periodos, "celdas": celdas}


def compara_rejillas(nombre, raiz, esperada, fallos):
    tablas = [t for t in todos(raiz, "table") if "rejilla" in clases(t)]
    leidas = [lee_rejilla(t, nombre, fallos) for t in tablas]
    if len(leidas) != len(esperada["rejillas"]):
        fallos.anade(f"{nombre}: {len(leidas)} rejillas, se esperaban {len(esperada['rejillas'])}")
        return 0
    cuenta = 0
    for n, (leida, esp) in enumerate(zip(leidas, esperada["rejillas"])):
        for clave in ("caption", "dias", "periodos"):
            if leida[clave] != esp[clave]:
                fallos.anade(f"{nombre} rejilla {n}: {clave} {leida[clave]!r} != {esp[clave]!r}")
        if len(leida["celdas"]) != len(esp["celdas"]):
            fallos.anade(f"{nombre} rejilla {n}: {len(leida['celdas'])} filas != {len(esp['celdas'])}")
            continue
        for f, (fila, fila_esp) in enumerate(zip(leida["celdas"], esp["celdas"])):
            for d, (c, c_esp) in enumerate(zip(fila, fila_esp)):
                cuenta += 1
                if c != c_esp:
                    fallos.anade(f"{nombre} rejilla {n} fila {f} día {d}: {c!r} != {c_esp!r}")
    return cuenta


# --- The index ------------------------------------------------------------------------

def seccion(raiz, titulo):
    for sec in todos(raiz, "section"):
        h2 = next(todos(sec, "h2"), None)
        if h2 is not None and texto(h2) == titulo:
            return sec
    return None


def compara_indice(raiz, esperado, fallos):
    for titulo, lista in esperado["listas"].items():
        sec = seccion(raiz, titulo)
        leida = [] if sec is None else [entidad(a) for li in todos(sec, "li") for a in li if "ent" in clases(a)]
        if leida != lista:
            fallos.anade(f"índice, {titulo}: {leida!r} != {lista!r}")
    sec = seccion(raiz, "Asignaturas por departamento")
    leidos = [] if sec is None else [[texto(h3), [texto(s) for s in todos(ul, "span")]]
                                     for h3, ul in zip(todos(sec, "h3"), todos(sec, "ul"))]
    if leidos != esperado["departamentos"]:
        fallos.anade(f"índice, departamentos: {leidos!r} != {esperado['departamentos']!r}")
    sec = seccion(raiz, "Sesiones sin colocar")
    filas = [] if sec is None else [tr for tb in todos(sec, "tbody") for tr in tb]
    leidas = [[sesion(tds[0])["asig"], [entidad(a) for td in tds[1:4] for a in td], texto(tds[4])]
              for tds in (list(tr) for tr in filas)]
    if leidas != esperado["sinColocar"]:
        fallos.anade(f"índice, sin colocar: {leidas!r} != {esperado['sinColocar']!r}")
    sec = seccion(raiz, "Calidad del horario")
    calidad = [] if sec is None else [[texto(c) for c in tr] for tb in todos(sec, "tbody") for tr in tb]
    if calidad != esperado["calidad"]:
        fallos.anade(f"índice, calidad: {calidad!r} != {esperado['calidad']!r}")
    return len(leidas)


# --- The two modes ----------------------------------------------------------------

def comprueba_carpeta(carpeta, esperado, fallos):
    paginas = sorted(n for n in os.listdir(carpeta) if n.endswith(".html"))
    raices = {}
    for nombre in paginas:
        try:
            raices[nombre] = lee_estricto(os.path.join(carpeta, nombre))
        except html5lib.html5parser.ParseError as e:
            fallos.anade(f"{nombre}: HTML no válido: {e}")
    ids = {n: ids_de(r) for n, r in raices.items()}
    enlaces = rejillas = celdas = 0
    for nombre, raiz in raices.items():
        comprueba_cabecera(raiz, nombre, fallos)
        comprueba_tablas(raiz, nombre, fallos)
        enlaces += comprueba_enlaces(carpeta, nombre, raiz, ids, fallos)
    esperadas = {p["archivo"]: p for p in esperado["paginas"]}
    if sorted(list(esperadas) + ["index.html"]) != paginas:
        fallos.anade(f"páginas {paginas!r} != {sorted(list(esperadas) + ['index.html'])!r}")
    for nombre, esp in esperadas.items():
        if nombre in raices:
            rejillas += len(esp["rejillas"])
            celdas += compara_rejillas(nombre, raices[nombre], esp, fallos)
    sin = compara_indice(raices["index.html"], esperado, fallos) if "index.html" in raices else 0
    return f"paginas={len(paginas)} rejillas={rejillas} celdas={celdas} sin_colocar={sin} enlaces={enlaces}"


def chromium(url, *opciones):
    with tempfile.TemporaryDirectory() as perfil:
        orden = ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                 f"--user-data-dir={perfil}", "--window-size=1280,1600", *opciones, url]
        return subprocess.run(orden, capture_output=True, timeout=CHROMIUM_TIMEOUT, check=True).stdout


def comprueba_chromium(carpeta, esperado, pagina, png, fallos):
    url = "file://" + urllib.parse.quote(os.path.abspath(os.path.join(carpeta, pagina)))
    chromium(url, f"--screenshot={os.path.abspath(png)}")
    if not os.path.isfile(png) or os.path.getsize(png) == 0:
        fallos.anade(f"{pagina}: Chromium no dejó {png}")
    raiz = lee_dom(chromium(url, "--dump-dom"))
    if pagina == "index.html":
        sin = compara_indice(raiz, esperado, fallos)
        return f"indice sin_colocar={sin}"
    esp = next(p for p in esperado["paginas"] if p["archivo"] == pagina)
    celdas = compara_rejillas(pagina, raiz, esp, fallos)
    return f"pagina rejillas={len(esp['rejillas'])} celdas={celdas}"


def comprueba_impresion(carpeta, esperado, pagina, pdf, fallos):
    url = "file://" + urllib.parse.quote(os.path.abspath(os.path.join(carpeta, pagina)))
    chromium(url, "--no-pdf-header-footer", f"--print-to-pdf={os.path.abspath(pdf)}")
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    campos = dict(linea.split(":", 1) for linea in info.splitlines() if ":" in linea)
    paginas = int(campos["Pages"])
    if "(A4)" not in campos["Page size"]:
        fallos.anade(f"{pagina}: el papel no es A4: {campos['Page size'].strip()}")
    esp = next(p for p in esperado["paginas"] if p["archivo"] == pagina)
    leidas = []
    for n in range(1, paginas + 1):
        texto_pdf = subprocess.run(["pdftotext", "-f", str(n), "-l", str(n), "-layout", pdf, "-"],
                                   capture_output=True, text=True, check=True).stdout
        leidas.append([r["caption"] for r in esp["rejillas"] if r["caption"] in texto_pdf])
    if leidas != [[r["caption"]] for r in esp["rejillas"]]:
        fallos.anade(f"{pagina}: rejillas por hoja {leidas!r}")
    return f"impresion hojas={paginas}"


MODOS = {"--chromium": comprueba_chromium, "--imprime": comprueba_impresion}


def main(args):
    fallos = Fallos()
    if args[0] in MODOS:
        carpeta, ruta_esperado, pagina, salida = args[1:5]
        with open(ruta_esperado, encoding="utf-8") as f:
            resumen = MODOS[args[0]](carpeta, json.load(f), pagina, salida, fallos)
    else:
        carpeta, ruta_esperado = args[0:2]
        with open(ruta_esperado, encoding="utf-8") as f:
            resumen = comprueba_carpeta(carpeta, json.load(f), fallos)
    for fallo in fallos.lista[:MAX_DIFERENCIAS]:
        print(fallo)
    if len(fallos.lista) > MAX_DIFERENCIAS:
        print(f"... y {len(fallos.lista) - MAX_DIFERENCIAS} más")
    print(resumen)
    return 1 if fallos.lista else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
