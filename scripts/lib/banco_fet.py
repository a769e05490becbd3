#!/usr/bin/env python3
"""Our generation against FET's on FET's own example schools.

Usage: banco_fet.py correr --programas BUILD [--rapido] [--limite S] [--semillas N]
                           [--nucleos N] [--verificacion S] [--filtro TEXTO]
                           [--trabajo DIR] [--markdown ARCHIVO]
       banco_fet.py selftest

For each example school of the official folders of Debian's fet-data:
palvex-fet imports it; palvex-generar (one search) and fet-cl solve it with
the seeds 1..N, each run on a core of its own (taskset) with the same time
limit, the runs of one school queued together; the best of our results is
exported with every placed session locked and fet-cl says whether it accepts
it. One row per school is printed as it ends, then a summary; the table is
written as Markdown. BUILD is the build folder that holds
app/generar/palvex-generar and app/fet/palvex-fet.

Times are wall-clock seconds of the whole process, load and write included,
measured here the same way for both programs (fet-cl only prints whole
seconds). A run that does not complete counts with the time it ran.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import xml.etree.ElementTree as ET
from concurrent.futures import Future, ThreadPoolExecutor
from dataclasses import dataclass, field, asdict
from pathlib import Path

EJEMPLOS = Path("/usr/share/doc/fet-data/examples")
CARPETAS = ("FET-5-official", "FET-6-official")
PAISES = (
    "Algeria", "Argentina", "Belize", "Brazil", "Bulgaria", "Denmark", "Egypt", "Germany", "Greece",
    "Hong-Kong", "Hungary", "India", "Indonesia", "Iran", "Italy", "Malta", "Morocco", "Namibia",
    "Romania", "Russia", "Saudi-Arabia", "South-Africa", "Sudan", "Syria", "Tunisia",
    "United-Arab-Emirates", "United-Kingdom", "Vietnam", "anonymous",
)
# A quick look: small schools of several countries that FET solves in seconds.
RAPIDO = (
    "FET-5-official/Denmark/small-school.fet",
    "FET-5-official/Brazil/2/EEBLJ-Noturno.fet",
    "FET-5-official/Argentina/Horario_ISJ.fet",
    "FET-5-official/Sudan/Khartoum-2010-02-13.fet",
    "FET-5-official/Greece/Vartholomio/2008-2009.fet",
    "FET-5-official/United-Kingdom/Hopwood/Hopwood.fet",
)
RAPIDO_LIMITE = 30

# The run is killed this long after its own limit: a program that does not
# stop by itself is a result too ("colgado"), never a hung bench.
MARGEN_MUERTE = 20

# fet-cl writes every timetable as HTML and XML unless told not to; the
# bench reads its verdict only, and the writing is no part of the search.
FET_SIN_ESCRITOS = [f"--writetimetable{o}=false" for o in ("conflicts",)] + [
    f"--writetimetables{o}=false"
    for o in ("statistics", "xml", "dayshorizontal", "daysvertical", "timehorizontal",
              "timevertical", "subgroups", "groups", "years", "teachers", "teachersfreeperiods",
              "rooms", "subjects", "activitytags", "activities")
]
FET_COMPONENTES_SEMILLA = ("10", "11", "12", "20", "21", "22")

# The last word of fet-cl's standard output when it ran the search (its exit
# status is then 0); a refused input ends with status 1.
VEREDICTOS_FET = (
    ("Simulation successful", "completo"),
    ("Time exceeded", "tiempo agotado"),
    ("Impossible", "imposible"),
)
# What each verdict means for our locked result, in the table.
VEREDICTO_FIJADO = {
    "completo": "lo acepta",
    "tiempo agotado": "no termina",
    "imposible": "imposible",
    "rechazado": "lo rechaza",
    "colgado": "colgado",
}

# palvex-fet's exit statuses (importar and exportar).
SALIDA_FET_ESCRITO = 0
SALIDA_FET_RECHAZADO = 2
SALIDA_FET_NO_ESCRITO = 3

SIN_IMPORTADOR = "sin importador"
COLGADO = "colgado"

# A line of palvex-fet's report on one kind of constraint: converted,
# approximated, dropped, inactive.
RESTRICCION_INFORME = re.compile(r"^\s+Constraint\w+: (\d+), (\d+), (\d+), (\d+)$", re.MULTILINE)

RESUMEN_GENERAR = re.compile(r"colocadas=(\d+)/(\d+) .*?segundos=([0-9.]+)")


# ---- reading the programs' answers ----

def veredicto_fet(codigo, salida):
    """fet-cl's verdict from its exit status and standard output."""
    if codigo != 0:
        return "rechazado"
    lineas = [l.strip() for l in salida.splitlines() if l.strip()]
    for linea in reversed(lineas):
        for texto, veredicto in VEREDICTOS_FET:
            if linea == texto:
                return veredicto
    return "rechazado"


def resumen_generar(salida):
    """(placed, total) of palvex-generar's summary line, or None."""
    for linea in salida.splitlines():
        m = RESUMEN_GENERAR.match(linea)
        if m:
            return int(m.group(1)), int(m.group(2))
    return None


def restricciones_cambiadas(informe):
    """(approximated, dropped) constraints of palvex-fet's import report, or
    None without a report: what our search did not have to keep as FET does."""
    cuentas = [tuple(map(int, m.groups())) for m in RESTRICCION_INFORME.finditer(informe)]
    if not cuentas:
        return None
    return sum(c[1] for c in cuentas), sum(c[2] for c in cuentas)


def actividades(ruta):
    """The active activities of a .fet file (what FET places), or None when
    the file is no readable .fet."""
    try:
        raiz = ET.parse(ruta).getroot()
    except (ET.ParseError, OSError):
        return None
    if raiz.tag != "fet":
        return None
    cuenta = 0
    for actividad in raiz.iter("Activity"):
        activa = actividad.findtext("Active", "true").strip()
        cuenta += activa == "true"
    return cuenta


def primera_linea(texto, largo=80):
    for linea in texto.splitlines():
        if linea.strip():
            linea = linea.strip()
            return linea if len(linea) <= largo else linea[: largo - 1] + "…"
    return ""


# ---- one run pinned on a core ----

@dataclass
class Corrida:
    codigo: int | None  # None: killed after its limit
    segundos: float
    salida: str
    errores: str


class Nucleos:
    """The cores the bench may use, each lent to one process at a time. The
    runs take their turn in the order they were asked for, so that the runs
    of one school, asked for together, start together."""

    def __init__(self, cuantos):
        propios = sorted(os.sched_getaffinity(0))
        self.lista = propios[: max(1, min(cuantos, len(propios)))]
        self._libres = list(self.lista)
        self._cond = threading.Condition()
        self._turno = 0
        self._siguiente = 0
        self._vivos = set()

    def lanza(self, orden, limite):
        """A future of the Corrida of `orden` alone on a core, killed (with
        its children) when it outlives `limite` seconds."""
        with self._cond:
            turno = self._siguiente
            self._siguiente += 1
        futuro = Future()

        def hilo():
            try:
                futuro.set_result(self._corre_en_turno(turno, orden, limite))
            except BaseException as e:  # the caller sees it in result()
                futuro.set_exception(e)

        threading.Thread(target=hilo, daemon=True).start()
        return futuro

    def corre(self, orden, limite):
        return self.lanza(orden, limite).result()

    def _corre_en_turno(self, turno, orden, limite):
        with self._cond:
            self._cond.wait_for(lambda: self._turno == turno and self._libres)
            self._turno += 1
            nucleo = self._libres.pop(0)
            self._cond.notify_all()
        try:
            return self._corre_en(nucleo, orden, limite)
        finally:
            with self._cond:
                self._libres.append(nucleo)
                self._cond.notify_all()

    def _corre_en(self, nucleo, orden, limite):
        inicio = time.perf_counter()
        try:
            p = subprocess.Popen(["taskset", "-c", str(nucleo), *map(str, orden)],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                 start_new_session=True)
        except OSError as e:
            return Corrida(127, 0.0, "", str(e))
        with self._cond:
            self._vivos.add(p)
        try:
            salida, errores = p.communicate(timeout=limite)
            codigo = p.returncode
        except subprocess.TimeoutExpired:
            mata(p)
            salida, errores = p.communicate()
            codigo = None
        finally:
            with self._cond:
                self._vivos.discard(p)
        return Corrida(codigo, time.perf_counter() - inicio, salida.decode("utf-8", "replace"),
                       errores.decode("utf-8", "replace"))

    def mata_todos(self):
        with self._cond:
            vivos = list(self._vivos)
        for p in vivos:
            mata(p)


def mata(p):
    try:
        os.killpg(p.pid, 9)
    except ProcessLookupError:
        pass


# ---- one school ----

@dataclass
class Intento:
    semilla: int
    completo: bool
    segundos: float
    detalle: str  # "colocadas/total", or the verdict for FET
    archivo: str = ""


@dataclass
class Fila:
    escuela: str
    actividades: int | None = None
    sesiones: int | None = None
    importacion: str = ""
    restricciones: tuple | None = None  # (approximated, dropped) by the import
    nuestros: list = field(default_factory=list)
    fet: list = field(default_factory=list)
    fijado: str = ""

    def completos(self, intentos):
        return sum(i.completo for i in intentos)

    def todo_completo(self, intentos):
        return bool(intentos) and all(i.completo for i in intentos)

    def razon(self):
        """Our median time over FET's, when both completed every seed."""
        if not (self.todo_completo(self.nuestros) and self.todo_completo(self.fet)):
            return None
        fet = mediana(self.fet)
        return mediana(self.nuestros) / fet if fet > 0 else None


def mediana(intentos):
    return statistics.median(i.segundos for i in intentos)


class Banco:
    def __init__(self, opciones):
        self.o = opciones
        programas = Path(opciones.programas)
        self.generar = programas / "app/generar/palvex-generar"
        self.palvex_fet = programas / "app/fet/palvex-fet"
        self.nucleos = Nucleos(opciones.nucleos)
        self.trabajo = Path(opciones.trabajo)
        self.encola = threading.Lock()

    def escuela(self, relativa):
        """The whole row of one example school."""
        fila = Fila(relativa, actividades=actividades(EJEMPLOS / relativa))
        carpeta = self.trabajo / relativa.removesuffix(".fet")
        shutil.rmtree(carpeta, ignore_errors=True)
        carpeta.mkdir(parents=True)
        dat = carpeta / "ESCUELA.DAT"
        fila.importacion, informe = self.importa(EJEMPLOS / relativa, dat)
        fila.restricciones = restricciones_cambiadas(informe)
        importado = fila.importacion == "importado"
        # Without the importer FET's half still runs, so that it can be read alone.
        if not importado and fila.importacion != SIN_IMPORTADOR:
            return fila
        semillas = range(1, self.o.semillas + 1)
        with self.encola:
            nuestras = [self.nuestra(dat, carpeta, s) for s in semillas] if importado else []
            suyas = [self.suya(EJEMPLOS / relativa, carpeta / f"fet-{s}", s, self.o.limite) for s in semillas]
        fila.nuestros = [f() for f in nuestras]
        fila.fet = [f() for f in suyas]
        fila.sesiones = next((int(i.detalle.split("/")[1]) for i in fila.nuestros if "/" in i.detalle), None)
        if fila.nuestros:
            fila.fijado = self.verifica(fila.nuestros, carpeta)
        return fila

    def importa(self, origen, dat):
        """(outcome, palvex-fet's report) of the import."""
        if not self.palvex_fet.exists():
            return SIN_IMPORTADOR, ""
        c = self.nucleos.corre([self.palvex_fet, "importar", origen, "--salida", dat], self.o.limite)
        guarda(dat.parent / "importar.txt", c)
        if c.codigo == SALIDA_FET_ESCRITO:
            return "importado", c.salida
        que = {SALIDA_FET_RECHAZADO: "rechazado", SALIDA_FET_NO_ESCRITO: "no escrito"}.get(
            c.codigo, f"fallo {c.codigo}")
        return (f"{que}: {motivo(c)}" if motivo(c) else que), ""

    def nuestra(self, dat, carpeta, semilla):
        """Launches palvex-generar with one search; returns what waits for its Intento."""
        salida = carpeta / f"palvex-{semilla}.DAT"
        futuro = self.nucleos.lanza([self.generar, dat, "--busquedas", "1", "--semilla", semilla,
                                     "--limite", self.o.limite, "--salida", salida],
                                    self.o.limite + MARGEN_MUERTE)

        def espera():
            c = futuro.result()
            guarda(carpeta / f"palvex-{semilla}.txt", c)
            return intento_nuestro(semilla, c, salida)

        return espera

    def suya(self, fet, salida, semilla, limite):
        """Launches fet-cl on `fet` with `semilla` in every component of its
        seed; returns what waits for its Intento (the verdict as detail)."""
        semillas = [f"--randomseeds{c}={semilla}" for c in FET_COMPONENTES_SEMILLA]
        futuro = self.nucleos.lanza(["fet-cl", f"--inputfile={fet}", f"--outputdir={salida}",
                                     f"--timelimitseconds={limite}", *FET_SIN_ESCRITOS, *semillas],
                                    limite + MARGEN_MUERTE)

        def espera():
            c = futuro.result()
            salida.mkdir(parents=True, exist_ok=True)
            guarda(salida / "salida.txt", c)
            veredicto = COLGADO if c.codigo is None else veredicto_fet(c.codigo, c.salida)
            return Intento(semilla, veredicto == "completo", c.segundos, veredicto)

        return espera

    def verifica(self, nuestros, carpeta):
        """FET's verdict on our fastest complete result with every session locked."""
        completos = sorted((i for i in nuestros if i.completo), key=lambda i: i.segundos)
        if not completos:
            return "—"
        fijado = carpeta / "fijado.fet"
        c = self.nucleos.corre([self.palvex_fet, "exportar", completos[0].archivo, "--fijar",
                                "--salida", fijado], self.o.verificacion)
        guarda(carpeta / "exportar.txt", c)
        if c.codigo != SALIDA_FET_ESCRITO:
            return f"no exportado ({c.codigo}): {motivo(c)}"
        intento = self.suya(fijado, carpeta / "fet-fijado", 1, self.o.verificacion)()
        return VEREDICTO_FIJADO[intento.detalle]


def motivo(corrida):
    """What palvex-fet said when it wrote nothing, without its name."""
    return (primera_linea(corrida.errores) or primera_linea(corrida.salida)).removeprefix("palvex-fet: ")


def guarda(ruta, corrida):
    ruta.write_text(corrida.salida + corrida.errores)


def intento_nuestro(semilla, c, salida):
    if c.codigo is None:
        return Intento(semilla, False, c.segundos, COLGADO)
    cuenta = resumen_generar(c.salida)
    if cuenta is None:
        return Intento(semilla, False, c.segundos, primera_linea(c.errores) or f"salida {c.codigo}")
    colocadas, total = cuenta
    return Intento(semilla, c.codigo == 0 and colocadas == total, c.segundos, f"{colocadas}/{total}", str(salida))


# ---- the table ----

COLUMNAS = ("Escuela", "Actividades", "Sesiones", "Importación", "Restricciones aprox./desc.", "Palvex completas", "Palvex s",
            "FET completas", "FET s", "Razón", "FET sobre el nuestro fijado")


def celdas(fila):
    """The cells of a row, as text."""
    def completas(intentos):
        """"k/n", with what the other runs left (placed/total, or FET's verdict)."""
        if not intentos:
            return "—"
        cuenta = f"{fila.completos(intentos)}/{len(intentos)}"
        otros = list(dict.fromkeys(i.detalle for i in intentos if not i.completo))
        return f"{cuenta} ({', '.join(otros)})" if otros else cuenta

    def tiempo(intentos):
        return f"{mediana(intentos):.1f}" if intentos else "—"

    def numero(n):
        return "—" if n is None else str(n)

    razon = fila.razon()
    return (fila.escuela.removesuffix(".fet"), numero(fila.actividades), numero(fila.sesiones),
            fila.importacion, "—" if fila.restricciones is None else "{}/{}".format(*fila.restricciones),
            completas(fila.nuestros), tiempo(fila.nuestros), completas(fila.fet),
            tiempo(fila.fet), "—" if razon is None else f"{razon:.2f}", fila.fijado or "—")


@dataclass
class Resumen:
    escuelas: int
    importadas: int
    ambas_completas: int
    mediana_razon: float | None
    fet_completas: int

    def lineas(self):
        razon = "—" if self.mediana_razon is None else f"{self.mediana_razon:.2f}"
        return [f"Escuelas: {self.escuelas}; importadas: {self.importadas}; "
                f"completas en todas las semillas por FET: {self.fet_completas}, "
                f"por los dos: {self.ambas_completas}; mediana de la razón de tiempos "
                f"(Palvex / FET, en las completas por los dos): {razon}."]


def resume(filas):
    razones = [r for r in (f.razon() for f in filas) if r is not None]
    return Resumen(
        escuelas=len(filas),
        importadas=sum(f.importacion == "importado" for f in filas),
        ambas_completas=sum(f.razon() is not None for f in filas),
        mediana_razon=statistics.median(razones) if razones else None,
        fet_completas=sum(f.todo_completo(f.fet) for f in filas),
    )


def markdown(filas, cabecera):
    def linea(cs):
        return "| " + " | ".join(c.replace("|", "\\|") for c in cs) + " |"

    texto = cabecera + ["", linea(COLUMNAS), linea(["---"] * len(COLUMNAS))]
    texto += [linea(celdas(f)) for f in filas]
    return "\n".join(texto + [""] + resume(filas).lineas() + [""])


# The short names of the columns after the school's in a printed row.
ETIQUETAS = ("act", "ses", "imp", "aprox/desc", "palvex", "palvex_s", "fet", "fet_s", "razón", "fijado")


def texto_fila(fila):
    c = celdas(fila)
    return f"{c[0]:<60} " + " ".join(f"{e}={v}" for e, v in zip(ETIQUETAS, c[1:]))


# ---- the selftest ----

# fet-cl's answers as it prints them (its message boxes stand before).
SALIDA_FET_COMPLETA = "Title: FET information\nMessage: Opening an older file\n\nStarting timetable generation...\n" \
    "Total searching time (seconds): 0\nSimulation successful\n"
CASOS_VEREDICTO = (
    (0, SALIDA_FET_COMPLETA, "completo"),
    (0, "Starting timetable generation...\nTime exceeded\n", "tiempo agotado"),
    (0, "Starting timetable generation...\nImpossible\n", "imposible"),
    (1, "Message: Cannot optimize for subgroup Una\nCannot precompute - data is wrong - aborting\n", "rechazado"),
    (1, "Error: the specified input file x.fet is not existing", "rechazado"),
    # a message that merely names a verdict is no verdict
    (0, "Message: Impossible to open the file\n", "rechazado"),
    (0, "", "rechazado"),
)
CASOS_RESUMEN = (
    ('colocadas=540/540 fase="PonerTodas" fin=completo segundos=0.28 semilla=2 busquedas=1 '
     'estrategia=PonerTodasYCompletar salida="EJEMPLO-generado.DAT"\n', (540, 540)),
    ("palvex-generar: genera X.DAT (12 sesiones)\ncolocadas=7/12 fase=\"Completar\" fin=limite segundos=120.00 "
     "semilla=3 busquedas=1\n", (7, 12)),
    ("palvex-generar: no se puede leer X.DAT\n", None),
)
FET_PEQUENO = """\ufeff<?xml version="1.0" encoding="UTF-8"?>
<fet version="5.41.0"><Activities_List>
<Activity><Id>1</Id><Active>true</Active></Activity>
<Activity><Id>2</Id><Active>false</Active></Activity>
<Activity><Id>3</Id><Active>true</Active></Activity>
<Activity><Id>4</Id></Activity>
</Activities_List></fet>
"""
# An excerpt of palvex-fet's import report.
INFORME_IMPORTACION = """Importación de FET: shc-2013-more-difficult.fet
Líneas: 453, conexiones: 44, actividades inactivas omitidas: 14

Restricciones por tipo (convertidas, aproximadas, descartadas, inactivas):
  ConstraintActivitiesNotOverlapping: 0, 0, 2, 0
    2 × el modelo no tiene nada equivalente
  ConstraintActivitiesPreferredStartingTimes: 1, 0, 0, 3
  ConstraintMinDaysBetweenActivities: 248, 145, 0, 0
    145 × más de un día entre sesiones: se pide solo que vayan en días distintos
  ConstraintTeachersActivityTagMaxHoursDaily: 0, 0, 1, 0
"""
CASOS_RESTRICCIONES = ((INFORME_IMPORTACION, (145, 3)), ("", None),
                       ("Restricciones por tipo (convertidas, aproximadas, descartadas, inactivas):\n", None))
CASOS_ACTIVIDADES = ((FET_PEQUENO, 3), ("<horario/>", None), ("<fet><Activity>", None))


def fila_de_prueba(escuela, nuestros, fet):
    """A row whose runs took the seconds given; None for a run that did not
    complete (ours placed 2 of 12, FET's ran out of time)."""
    def intentos(tiempos, falta):
        return [Intento(s, t is not None, 120.0 if t is None else t, "" if t else falta)
                for s, t in enumerate(tiempos, 1)]
    return Fila(escuela, 10, 12, "importado" if nuestros else "rechazado: no",
                restricciones=(3, 1) if nuestros else None, nuestros=intentos(nuestros, "2/12"),
                fet=intentos(fet, "tiempo agotado"))


def prueba_tabla():
    filas = [
        fila_de_prueba("a.fet", [1.0, 2.0, 3.0], [1.0, 1.0, 1.0]),  # ratio 2
        fila_de_prueba("b.fet", [1.0, 1.0, 1.0], [4.0, 4.0, 5.0]),  # ratio 0.25
        fila_de_prueba("c.fet", [1.0, None, 1.0], [1.0, 1.0, 1.0]),  # ours not always complete
        fila_de_prueba("d.fet", [], [2.0, 2.0, 2.0]),  # refused: FET alone
        fila_de_prueba("e.fet", [3.0, 3.0, 3.0], [0.5, 1.5, 1.0]),  # ratio 3
        fila_de_prueba("f.fet", [1.0, 1.0, 1.0], [1.0, None, 1.0]),  # FET's not always complete
    ]
    fallos = []
    r = resume(filas)
    esperado = Resumen(escuelas=6, importadas=5, ambas_completas=3, mediana_razon=2.0, fet_completas=5)
    if r != esperado:
        fallos.append(f"resumen {r}, esperado {esperado}")
    filas[2].fijado = "lo acepta"
    esperadas = {
        0: "| a | 10 | 12 | importado | 3/1 | 3/3 | 2.0 | 3/3 | 1.0 | 2.00 | — |",
        2: "| c | 10 | 12 | importado | 3/1 | 2/3 (2/12) | 1.0 | 3/3 | 1.0 | — | lo acepta |",
        3: "| d | 10 | 12 | rechazado: no | — | — | — | 3/3 | 2.0 | — | — |",
        5: "| f | 10 | 12 | importado | 3/1 | 3/3 | 1.0 | 2/3 (tiempo agotado) | 1.0 | — | — |",
    }
    lineas = markdown(filas, ["# t"]).splitlines()
    for i, linea in esperadas.items():
        if lineas[4 + i] != linea:
            fallos.append(f"fila {i}: {lineas[4 + i]!r}, esperada {linea!r}")
    return fallos


def prueba_nucleos():
    """Two cores for four runs: never more than two at once, each on one core
    of the two, and a run past its limit killed with its children."""
    fallos = []
    nucleos = Nucleos(2)
    orden = ["sh", "-c", "echo $(date +%s.%N) $(taskset -c -p $$ | sed 's/.*: //'); sleep 0.3; date +%s.%N"]
    corridas = [f.result() for f in [nucleos.lanza(orden, 10) for _ in range(4)]]
    tramos = []
    for c in corridas:
        inicio, cpu, fin = c.salida.split()
        tramos.append((float(inicio), float(fin)))
        if c.codigo != 0 or int(cpu) not in nucleos.lista:
            fallos.append(f"corrida en {cpu!r} con código {c.codigo}, núcleos {nucleos.lista}")
    a_la_vez = max(sum(a <= t < b for a, b in tramos) for t, _ in tramos)
    if a_la_vez > len(nucleos.lista):
        fallos.append(f"{a_la_vez} corridas a la vez en {len(nucleos.lista)} núcleos")
    colgada = nucleos.corre(["sh", "-c", "sleep 30 & wait"], 0.5)
    if colgada.codigo is not None or colgada.segundos > 5:
        fallos.append(f"la corrida colgada acabó con {colgada.codigo} en {colgada.segundos:.1f} s")
    return fallos


def selftest():
    fallos = []
    for codigo, salida, esperado in CASOS_VEREDICTO:
        if (v := veredicto_fet(codigo, salida)) != esperado:
            fallos.append(f"veredicto de {codigo}, {salida!r}: {v}, esperado {esperado}")
    for salida, esperado in CASOS_RESUMEN:
        if (r := resumen_generar(salida)) != esperado:
            fallos.append(f"resumen de {salida!r}: {r}, esperado {esperado}")
    for informe, esperado in CASOS_RESTRICCIONES:
        if (r := restricciones_cambiadas(informe)) != esperado:
            fallos.append(f"restricciones de {informe[:40]!r}: {r}, esperadas {esperado}")
    with tempfile.TemporaryDirectory() as carpeta:
        for texto, esperado in CASOS_ACTIVIDADES:
            ruta = Path(carpeta) / "x.fet"
            ruta.write_text(texto, encoding="utf-8")
            if (n := actividades(ruta)) != esperado:
                fallos.append(f"actividades de {texto[:40]!r}: {n}, esperadas {esperado}")
    fallos += prueba_tabla() + prueba_nucleos()
    for f in fallos:
        print(f)
    return 1 if fallos else 0


# ---- the run ----

def escuelas_de(opciones):
    if opciones.rapido:
        todas = list(RAPIDO)
    else:
        todas = sorted(str(r.relative_to(EJEMPLOS)) for carpeta in CARPETAS for pais in PAISES
                       for r in (EJEMPLOS / carpeta / pais).rglob("*.fet"))
    return [e for e in todas if not opciones.filtro or opciones.filtro in e]


def maquina():
    modelo = "?"
    for linea in Path("/proc/cpuinfo").read_text().splitlines():
        if linea.startswith("model name"):
            modelo = linea.split(":", 1)[1].strip()
            break
    memoria = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / 2**30
    return f"{modelo}, {os.cpu_count()} procesadores, {memoria:.0f} GiB de memoria"


def version_fet():
    try:
        return primera_linea(subprocess.run(["fet-cl", "--version"], capture_output=True, text=True).stdout)
    except OSError:
        return "fet-cl no está instalado"


def version_palvex():
    """The commit the bench's sources stand at, as git names it."""
    raiz = Path(__file__).resolve().parents[2]
    r = subprocess.run(["git", "-C", raiz, "describe", "--always", "--dirty"], capture_output=True, text=True)
    return r.stdout.strip() if r.returncode == 0 else "?"


def cabecera(opciones, nucleos):
    semillas = "semilla 1" if opciones.semillas == 1 else f"semillas 1 a {opciones.semillas}"
    return [
        "# Banco contra FET en sus escuelas de ejemplo",
        "",
        f"Máquina: {maquina()}; {len(nucleos.lista)} núcleos para el banco, uno por proceso. "
        f"Palvex en {version_palvex()}; {version_fet()}.",
        f"Cada escuela: palvex-generar con una búsqueda y fet-cl, {semillas}, "
        f"{opciones.limite} s cada uno; el resultado más rápido de Palvex exportado con todas sus sesiones "
        f"fijadas y dado a fet-cl ({opciones.verificacion} s). Tiempos: mediana de las semillas, en segundos "
        "de reloj del proceso entero (lectura y escritura incluidas); una búsqueda que no completa cuenta "
        "con el tiempo que corrió. Razón: Palvex / FET, cuando los dos completan todas las semillas.",
    ]


def correr(opciones):
    if not shutil.which("fet-cl") or not EJEMPLOS.is_dir():
        print("Faltan fet-cl o los ejemplos de fet-data (paquetes fet y fet-data).", file=sys.stderr)
        return 2
    banco = Banco(opciones)
    escuelas = escuelas_de(opciones)
    print(f"{len(escuelas)} escuelas, {len(banco.nucleos.lista)} núcleos, semillas 1-{opciones.semillas}, "
          f"límite {opciones.limite} s", flush=True)
    filas = {}
    # Enough schools at once to keep every core busy while some import or export.
    with ThreadPoolExecutor(max_workers=len(banco.nucleos.lista)) as pool:
        futuros = {pool.submit(banco.escuela, e): e for e in escuelas}
        try:
            for futuro in futuros:
                fila = futuro.result()
                filas[fila.escuela] = fila
                print(texto_fila(fila), flush=True)
        except KeyboardInterrupt:
            banco.nucleos.mata_todos()
            raise
    ordenadas = [filas[e] for e in escuelas]
    for linea in resume(ordenadas).lineas():
        print(linea)
    destino = Path(opciones.markdown)
    destino.parent.mkdir(parents=True, exist_ok=True)
    destino.write_text(markdown(ordenadas, cabecera(opciones, banco.nucleos)))
    (Path(opciones.trabajo) / "resultados.json").write_text(
        json.dumps([asdict(f) for f in ordenadas], ensure_ascii=False, indent=1))
    print(f"Tabla: {destino}")
    return 0


def opciones_de(argumentos):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ordenes = parser.add_subparsers(dest="orden", required=True)
    c = ordenes.add_parser("correr", help="corre el banco")
    c.add_argument("--programas", required=True, help="carpeta de compilación con app/generar y app/fet")
    c.add_argument("--rapido", action="store_true", help=f"solo {len(RAPIDO)} escuelas pequeñas, "
                   f"{RAPIDO_LIMITE} s por omisión")
    c.add_argument("--limite", type=int, help="segundos de cada búsqueda (120 por omisión)")
    c.add_argument("--semillas", type=int, default=3, help="semillas 1 a N (3)")
    c.add_argument("--nucleos", type=int, default=os.cpu_count(), help="núcleos, uno por proceso (todos)")
    c.add_argument("--verificacion", type=int, default=60,
                   help="segundos de fet-cl sobre nuestro resultado fijado (60)")
    c.add_argument("--filtro", default="", help="solo las escuelas cuya ruta contiene este texto")
    c.add_argument("--trabajo", help="carpeta de los archivos de cada corrida (PROGRAMAS/banco_fet)")
    c.add_argument("--markdown", help="la tabla (TRABAJO/banco_fet.md)")
    ordenes.add_parser("selftest")
    o = parser.parse_args(argumentos)
    if o.orden == "correr":
        o.limite = o.limite or (RAPIDO_LIMITE if o.rapido else 120)
        o.trabajo = o.trabajo or str(Path(o.programas) / "banco_fet")
        o.markdown = o.markdown or str(Path(o.trabajo) / "banco_fet.md")
    return o


def main(argumentos):
    o = opciones_de(argumentos)
    return correr(o) if o.orden == "correr" else selftest()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
