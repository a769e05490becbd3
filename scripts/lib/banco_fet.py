#!/usr/bin/env python3
"""Our generation against FET's on FET's own example schools.

Usage: banco_fet.py correr --programas BUILD [--commit C] [--rapido] [--limite S] [--mejorar S]
                           [--semillas N] [--nucleos N] [--verificacion S]
                           [--lista ARCHIVO] [--filtro TEXTO] [--trabajo DIR]
                           [--markdown ARCHIVO]
       banco_fet.py calidad (the same options)
       banco_fet.py selftest

For each example school of the official folders of Debian's fet-data:
palvex-fet imports it; palvex-generar (one search) and fet-cl solve it with
the seeds 1..N, each run on a core of its own (taskset) with the same time
limit, the runs of one school queued together; the best of our results is
exported with every placed session locked and fet-cl says whether it accepts
it. Where both complete every seed, the timetable's quality is compared:
that result of ours after --mejorar seconds of "Mejorar", exported locked
(fet-cl must accept it again), against FET's own timetable of seed 1, both
measured from the XML tables fet-cl writes of each (calidad_fet.py); those
runs alone write tables. "calidad" redoes the quality runs over the work
folder of a finished run. One row per school is printed as it ends, then a
summary; the table is written as Markdown. BUILD is the build folder that holds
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

from calidad_fet import Calidad, descansos, mide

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
# Seconds of "Mejorar" on our chosen result before its quality is measured
# (--mejorar), in the full protocol and in the quick look.
MEJORAR = 60
RAPIDO_MEJORAR = 10
# Our teacher gaps after "Mejorar" as a share of FET's that counts as a win;
# same-day repeats must be no more than FET's.
OBJETIVO_HUECOS = 0.6

# The run is killed this long after its own limit: a program that does not
# stop by itself is a result too ("colgado"), never a hung bench.
MARGEN_MUERTE = 20

# fet-cl writes every timetable as HTML and XML unless told not to; the
# timed runs read its verdict only, and the writing is no part of the search.
# The runs whose timetable is measured write the XML tables of teachers and
# subgroups alone (calidad_fet.py reads them).
FET_TABLAS_CALIDAD = ("xml", "teachers", "subgroups")
FET_ESCRITOS = ("statistics", "xml", "dayshorizontal", "daysvertical", "timehorizontal",
                "timevertical", "subgroups", "groups", "years", "teachers", "teachersfreeperiods",
                "rooms", "subjects", "activitytags", "activities")


def opciones_escritos(tablas=()):
    """fet-cl's options that write nothing but `tablas`."""
    return ["--writetimetableconflicts=false"] + [
        f"--writetimetables{o}={'true' if o in tablas else 'false'}" for o in FET_ESCRITOS]


FET_SIN_ESCRITOS = opciones_escritos()
FET_CON_TABLAS = opciones_escritos(FET_TABLAS_CALIDAD)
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
    # The quality runs, when both complete every seed: our chosen result as
    # it was and after "Mejorar", and FET's own timetable (seed 1), each as
    # fet-cl wrote it; FET's verdict on the improved result locked; why a
    # measure is missing.
    antes: Calidad | None = None
    mejorado: Calidad | None = None
    calidad_fet: Calidad | None = None
    fijado_mejorado: str = ""
    nota_calidad: str = ""

    def completos(self, intentos):
        return sum(i.completo for i in intentos)

    def todo_completo(self, intentos):
        return bool(intentos) and all(i.completo for i in intentos)

    def elegido(self):
        """Our fastest complete run: the one exported, checked and improved."""
        completos = [i for i in self.nuestros if i.completo]
        return min(completos, key=lambda i: i.segundos) if completos else None

    def comparable(self):
        """Both timetables measured, over the same week, teachers and subgroups."""
        a, b = self.mejorado, self.calidad_fet
        return a is not None and b is not None and (a.dias, a.horas, a.profesores, a.subgrupos) == (
            b.dias, b.horas, b.profesores, b.subgrupos)

    def razon_huecos(self):
        if not self.comparable():
            return None
        return self.mejorado.huecos / self.calidad_fet.huecos if self.calidad_fet.huecos else None

    # What the quality runs aim at, each only where both were measured alike.
    def huecos_logrados(self):
        """Our gaps after "Mejorar" within the target share of FET's."""
        return self.comparable() and self.mejorado.huecos <= OBJETIVO_HUECOS * self.calidad_fet.huecos

    def repeticiones_logradas(self):
        return self.comparable() and self.mejorado.repeticiones <= self.calidad_fet.repeticiones

    def mejorado_aceptado(self):
        return self.comparable() and self.fijado_mejorado == VEREDICTO_FIJADO["completo"]

    def logra_calidad(self):
        return self.huecos_logrados() and self.repeticiones_logradas() and self.mejorado_aceptado()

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
            self.verifica(fila, carpeta)
        if fila.razon() is not None:
            self.califica(fila, carpeta)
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

    def suya(self, fet, salida, semilla, limite, escritos=FET_SIN_ESCRITOS):
        """Launches fet-cl on `fet` with `semilla` in every component of its
        seed, writing what `escritos` lets it; returns what waits for its
        Intento (the verdict as detail)."""
        semillas = [f"--randomseeds{c}={semilla}" for c in FET_COMPONENTES_SEMILLA]
        futuro = self.nucleos.lanza(["fet-cl", f"--inputfile={fet}", f"--outputdir={salida}",
                                     f"--timelimitseconds={limite}", *escritos, *semillas],
                                    limite + MARGEN_MUERTE)

        def espera():
            c = futuro.result()
            salida.mkdir(parents=True, exist_ok=True)
            guarda(salida / "salida.txt", c)
            veredicto = COLGADO if c.codigo is None else veredicto_fet(c.codigo, c.salida)
            return Intento(semilla, veredicto == "completo", c.segundos, veredicto)

        return espera

    def verifica(self, fila, carpeta):
        """FET's verdict on our fastest complete result with every session
        locked, and that timetable's quality as fet-cl wrote it."""
        elegido = fila.elegido()
        if elegido is None:
            fila.fijado = "—"
            return
        fila.fijado, fila.antes = self.juzga_fijado(elegido.archivo, carpeta, "fijado", fila.escuela)

    def juzga_fijado(self, dat, carpeta, nombre, escuela):
        """(FET's verdict, Calidad or None) of the timetable `dat` exported
        to carpeta/NOMBRE.fet with every session locked and given to fet-cl,
        which writes its tables to carpeta/fet-NOMBRE."""
        fijado = carpeta / f"{nombre}.fet"
        c = self.nucleos.corre([self.palvex_fet, "exportar", dat, "--fijar", "--salida", fijado],
                               self.o.verificacion)
        guarda(carpeta / f"exportar-{nombre}.txt", c)
        if c.codigo != SALIDA_FET_ESCRITO:
            return f"no exportado ({c.codigo}): {motivo(c)}", None
        salida = carpeta / f"fet-{nombre}"
        intento = self.suya(fijado, salida, 1, self.o.verificacion, FET_CON_TABLAS)()
        calidad = mide(salida, descansos(EJEMPLOS / escuela)) if intento.completo else None
        return VEREDICTO_FIJADO[intento.detalle], calidad

    def califica(self, fila, carpeta):
        """Our chosen result after "Mejorar" and FET's own timetable of seed 1,
        measured alike from the tables fet-cl writes of each."""
        elegido = fila.elegido()
        mejorado = carpeta / "mejorado.DAT"
        with self.encola:
            nuestra = self.nucleos.lanza(
                [self.generar, elegido.archivo, "--estrategia", "Completar", "--busquedas", "1",
                 "--semilla", elegido.semilla, "--mejorar", self.o.mejorar, "--salida", mejorado],
                self.o.mejorar + MARGEN_MUERTE)
            suya = self.suya(EJEMPLOS / fila.escuela, carpeta / "fet-calidad", 1, self.o.limite, FET_CON_TABLAS)
        c = nuestra.result()
        guarda(carpeta / "mejorado.txt", c)
        intento = suya()
        # A pass over an earlier run's rows measures them anew, whatever it had.
        fila.calidad_fet, fila.mejorado, fila.fijado_mejorado = None, None, ""
        notas = []
        if intento.completo:
            fila.calidad_fet = mide(carpeta / "fet-calidad", descansos(EJEMPLOS / fila.escuela))
        else:
            notas.append(f"FET con semilla 1: {intento.detalle}")
        mejora = intento_nuestro(elegido.semilla, c, mejorado)
        if mejora.completo:
            fila.fijado_mejorado, fila.mejorado = self.juzga_fijado(mejorado, carpeta, "mejorado", fila.escuela)
        else:
            notas.append(f"Mejorar: {mejora.detalle}")
        fila.nota_calidad = "; ".join(notas)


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
            "FET completas", "FET s", "Razón", "FET sobre el nuestro fijado",
            "Huecos de profesores: Palvex antes → mejorado / FET", "Repeticiones: Palvex antes → mejorado / FET",
            "FET sobre el mejorado fijado")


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
        """The median; under ten seconds with hundredths, which tell most runs apart."""
        if not intentos:
            return "—"
        m = mediana(intentos)
        return f"{m:.2f}" if m < 10 else f"{m:.1f}"

    def numero(n):
        return "—" if n is None else str(n)

    razon = fila.razon()
    return (fila.escuela.removesuffix(".fet"), numero(fila.actividades), numero(fila.sesiones),
            fila.importacion, "—" if fila.restricciones is None else "{}/{}".format(*fila.restricciones),
            completas(fila.nuestros), tiempo(fila.nuestros), completas(fila.fet),
            tiempo(fila.fet), "—" if razon is None else f"{razon:.2f}", fila.fijado or "—",
            *celdas_calidad(fila))


def celdas_calidad(fila):
    """Gaps and repeats as "before → improved / FET's", the ratio of gaps
    after the first, and FET's verdict on the improved result (or why a
    measure is missing)."""
    def cifras(campo):
        def de(calidad):
            return "—" if calidad is None else str(getattr(calidad, campo))
        return f"{de(fila.antes)} → {de(fila.mejorado)} / {de(fila.calidad_fet)}"

    huecos, repeticiones = cifras("huecos"), cifras("repeticiones")
    if (razon := fila.razon_huecos()) is not None:
        huecos += f" ({razon:.2f})"
    if fila.mejorado and fila.calidad_fet and not fila.comparable():
        a, b = fila.mejorado, fila.calidad_fet
        repeticiones += (f" (tablas distintas: {a.dias}×{a.horas}/{b.dias}×{b.horas}, "
                         f"{a.profesores}/{b.profesores} profesores, {a.subgrupos}/{b.subgrupos} subgrupos)")
    veredicto = "; ".join(t for t in (fila.fijado_mejorado, fila.nota_calidad) if t) or "—"
    if fila.antes is None and fila.mejorado is None and fila.calidad_fet is None:
        return "—", "—", veredicto
    return huecos, repeticiones, veredicto


@dataclass
class Resumen:
    escuelas: int
    importadas: int
    ambas_completas: int
    mediana_razon: float | None
    fet_completas: int
    calidad_medida: int = 0        # schools with both timetables measured alike
    huecos_logrados: int = 0       # ours within OBJETIVO_HUECOS of FET's gaps
    repeticiones_logradas: int = 0 # ours no more than FET's repeats
    mejorado_aceptado: int = 0     # FET accepts the improved result locked
    logradas: int = 0              # all three
    mediana_razon_huecos: float | None = None

    def lineas(self):
        razon = "—" if self.mediana_razon is None else f"{self.mediana_razon:.2f}"
        lineas = [f"Escuelas: {self.escuelas}; importadas: {self.importadas}; "
                  f"completas en todas las semillas por FET: {self.fet_completas}, "
                  f"por los dos: {self.ambas_completas}; mediana de la razón de tiempos "
                  f"(Palvex / FET, en las completas por los dos): {razon}."]
        if self.calidad_medida:
            huecos = "—" if self.mediana_razon_huecos is None else f"{self.mediana_razon_huecos:.2f}"
            lineas.append(
                f"Calidad medida igual en {self.calidad_medida} escuelas: huecos de Palvex mejorado como mucho "
                f"el {OBJETIVO_HUECOS:.0%} de los de FET en {self.huecos_logrados}, repeticiones como mucho "
                f"las de FET en {self.repeticiones_logradas}, FET acepta el mejorado fijado en "
                f"{self.mejorado_aceptado}, las tres cosas en {self.logradas}; mediana de la razón de "
                f"huecos (Palvex mejorado / FET): {huecos}.")
        return lineas


def resume(filas):
    razones = [r for r in (f.razon() for f in filas) if r is not None]
    return Resumen(
        escuelas=len(filas),
        importadas=sum(f.importacion == "importado" for f in filas),
        ambas_completas=sum(f.razon() is not None for f in filas),
        mediana_razon=statistics.median(razones) if razones else None,
        fet_completas=sum(f.todo_completo(f.fet) for f in filas),
        **resumen_calidad(filas),
    )


def resumen_calidad(filas):
    medidas = [f for f in filas if f.comparable()]
    razones = [r for r in (f.razon_huecos() for f in medidas) if r is not None]
    return dict(
        calidad_medida=len(medidas),
        huecos_logrados=sum(f.huecos_logrados() for f in medidas),
        repeticiones_logradas=sum(f.repeticiones_logradas() for f in medidas),
        mejorado_aceptado=sum(f.mejorado_aceptado() for f in medidas),
        logradas=sum(f.logra_calidad() for f in medidas),
        mediana_razon_huecos=statistics.median(razones) if razones else None,
    )


def markdown(filas, cabecera):
    def linea(cs):
        return "| " + " | ".join(c.replace("|", "\\|") for c in cs) + " |"

    texto = cabecera + ["", linea(COLUMNAS), linea(["---"] * len(COLUMNAS))]
    texto += [linea(celdas(f)) for f in filas]
    return "\n".join(texto + [""] + resume(filas).lineas() + [""])


# The short names of the columns after the school's in a printed row.
ETIQUETAS = ("act", "ses", "imp", "aprox/desc", "palvex", "palvex_s", "fet", "fet_s", "razón", "fijado",
             "huecos", "repeticiones", "mejorado")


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


def calidad_de_prueba(huecos, repeticiones, subgrupos=30):
    return Calidad(huecos, repeticiones, profesores=10, subgrupos=subgrupos, dias=5, horas=6)


def con_calidad(fila, mejorado, fet, veredicto, antes=None):
    """The row with its quality runs: (gaps, repeats) or a Calidad each."""
    def calidad(c):
        return c if c is None or isinstance(c, Calidad) else calidad_de_prueba(*c)
    fila.antes, fila.mejorado, fila.calidad_fet = calidad(antes), calidad(mejorado), calidad(fet)
    fila.fijado_mejorado = veredicto
    return fila


def prueba_tabla():
    acepta, rechaza = VEREDICTO_FIJADO["completo"], VEREDICTO_FIJADO["rechazado"]
    filas = [
        # ratio 2; gaps half of FET's, fewer repeats, accepted: all three
        con_calidad(fila_de_prueba("a.fet", [1.0, 2.0, 3.0], [1.0, 1.0, 1.0]), (50, 20), (100, 25), acepta,
                    antes=(80, 30)),
        # ratio 0.25; gaps just at the target, repeats equal, but FET refuses the locked result
        con_calidad(fila_de_prueba("b.fet", [1.0, 1.0, 1.0], [4.0, 4.0, 5.0]), (60, 20), (100, 20), rechaza),
        fila_de_prueba("c.fet", [1.0, None, 1.0], [1.0, 1.0, 1.0]),  # ours not always complete
        fila_de_prueba("d.fet", [], [2.0, 2.0, 2.0]),  # refused: FET alone
        # ratio 3; one subgroup more on one side: not compared
        con_calidad(fila_de_prueba("e.fet", [3.0, 3.0, 3.0], [0.5, 1.5, 1.0]), calidad_de_prueba(40, 9),
                    calidad_de_prueba(100, 25, subgrupos=31), acepta),
        fila_de_prueba("f.fet", [1.0, 1.0, 1.0], [1.0, None, 1.0]),  # FET's not always complete
        # ratio 1; gaps just above the target and one repeat more
        con_calidad(fila_de_prueba("g.fet", [1.0, 1.0, 1.0], [1.0, 1.0, 1.0]), (61, 26), (100, 25), acepta),
    ]
    fallos = []
    r = resume(filas)
    esperado = Resumen(escuelas=7, importadas=6, ambas_completas=4, mediana_razon=1.5, fet_completas=6,
                       calidad_medida=3, huecos_logrados=2, repeticiones_logradas=2, mejorado_aceptado=2,
                       logradas=1, mediana_razon_huecos=0.6)
    if r != esperado:
        fallos.append(f"resumen {r}, esperado {esperado}")
    filas[2].fijado = "lo acepta"
    filas[2].nota_calidad = "Mejorar: 11/12"
    esperadas = {
        0: "| a | 10 | 12 | importado | 3/1 | 3/3 | 2.00 | 3/3 | 1.00 | 2.00 | — | 80 → 50 / 100 (0.50) "
           "| 30 → 20 / 25 | lo acepta |",
        1: "| b | 10 | 12 | importado | 3/1 | 3/3 | 1.00 | 3/3 | 4.00 | 0.25 | — | — → 60 / 100 (0.60) "
           "| — → 20 / 20 | lo rechaza |",
        2: "| c | 10 | 12 | importado | 3/1 | 2/3 (2/12) | 1.00 | 3/3 | 1.00 | — | lo acepta | — | — "
           "| Mejorar: 11/12 |",
        3: "| d | 10 | 12 | rechazado: no | — | — | — | 3/3 | 2.00 | — | — | — | — | — |",
        4: "| e | 10 | 12 | importado | 3/1 | 3/3 | 3.00 | 3/3 | 1.00 | 3.00 | — | — → 40 / 100 "
           "| — → 9 / 25 (tablas distintas: 5×6/5×6, 10/10 profesores, 30/31 subgrupos) | lo acepta |",
        5: "| f | 10 | 12 | importado | 3/1 | 3/3 | 1.00 | 2/3 (tiempo agotado) | 1.00 | — | — | — | — | — |",
    }
    texto = markdown(filas, ["# t"])
    lineas = texto.splitlines()
    for i, linea in esperadas.items():
        if lineas[4 + i] != linea:
            fallos.append(f"fila {i}: {lineas[4 + i]!r}, esperada {linea!r}")
    if "las tres cosas en 1; mediana de la razón de huecos (Palvex mejorado / FET): 0.60." not in texto:
        fallos.append(f"sin la línea de calidad del resumen: {texto.splitlines()[-2]!r}")
    # The rows come back whole from their JSON, quality included.
    vueltas = [fila_de_json(json.loads(json.dumps(asdict(f)))) for f in filas]
    if vueltas != filas:
        fallos.append("las filas no vuelven iguales de su JSON")
    return fallos


# ---- the quality measure's selftest ----

# A week of 2 days of 5 hours whose third hour of the first day is a break.
DIAS_PRUEBA = ("Lun", "Mar")
HORAS_PRUEBA = 5
DESCANSOS_PRUEBA = (("Lun", "3"),)
# A teacher's or subgroup's week as one text a day, one cell an hour: "." free,
# "Mat:4" activity 4 of subject Mat (an activity of two hours stands twice).
# (teachers, subgroups, expected gaps, expected repeats): what each case plants.
CASOS_MEDIDA = (
    # one lesson a day: no gap, no repeat
    ({"P": (". Mat:1 . . .", "Len:2 . . . .")}, {"S": (". Mat:1 . . .", "Len:2 . . . .")}, 0, 0),
    # free hours between lessons are gaps, the break is none; on the other day every hour counts
    ({"P": ("Mat:1 . . . Len:2", ". Mat:3 . . Len:4")}, {"S": (". . . . .", ". . . . .")}, 4, 0),
    # hours before the first lesson and after the last are no gaps
    ({"P": (". . . Mat:1 Len:2", "Mat:3 Len:4 . . .")}, {}, 0, 0),
    # a lesson of two hours is one lesson and fills both
    ({"P": ("Mat:1 Mat:1 . Mat:2 .", ". . . . .")}, {"S": ("Mat:1 Mat:1 . Len:2 .", ". . . . .")}, 0, 0),
    # a subject three times on a day counts 2, twice on another 1, once a day none
    ({}, {"S": ("Mat:1 Len:2 Mat:3 . Mat:4", "Mat:5 . Len:6 Len:7 ."), "T": ("Mat:8 . . . .", "Mat:9 . . . .")},
     0, 3),
    # subgroups with the very same week count once; another subgroup with its own activities counts too
    ({}, {"S": ("Mat:1 . Mat:2 . .", ". . . . ."), "T": ("Mat:1 . Mat:2 . .", ". . . . ."),
          "U": ("Mat:3 . Mat:4 . .", ". . . . .")}, 0, 2),
    # every teacher's gaps add up
    ({"P": ("Mat:1 . . Len:2 .", ". . . . ."), "Q": ("Mat:3 . . . Len:4", ". . . . .")}, {}, 3, 0),
)


def tabla_fet(ruta, etiqueta, semanas):
    """fet-cl's XML table (Teachers_Timetable or Students_Timetable) of `semanas`."""
    raiz = ET.Element("Teachers_Timetable" if etiqueta == "Teacher" else "Students_Timetable")
    for nombre, dias in semanas.items():
        fila = ET.SubElement(raiz, etiqueta, name=nombre)
        for dia, texto in zip(DIAS_PRUEBA, dias):
            d = ET.SubElement(fila, "Day", name=dia)
            for h, c in enumerate(texto.split()):
                hora = ET.SubElement(d, "Hour", name=str(h + 1))
                if c != ".":
                    asignatura, actividad = c.split(":")
                    ET.SubElement(hora, "Activity", id=actividad)
                    ET.SubElement(hora, "Subject", name=asignatura)
    ET.ElementTree(raiz).write(ruta, encoding="UTF-8", xml_declaration=True)


def fet_de_prueba(actividades=(), descansos=DESCANSOS_PRUEBA, activo="true"):
    """A small .fet of the test week: `actividades` are (id, teacher,
    subject, students, duration, day, hour from 0), each locked there."""
    def lista(etiqueta, nombres, dentro=""):
        return "".join(f"<{etiqueta}><Name>{n}</Name>{dentro}</{etiqueta}>" for n in dict.fromkeys(nombres))
    cuerpo = "".join(
        f"<Activity><Teacher>{p}</Teacher><Subject>{a}</Subject><Students>{g}</Students><Duration>{d}</Duration>"
        f"<Total_Duration>{d}</Total_Duration><Id>{i}</Id><Activity_Group_Id>0</Activity_Group_Id>"
        "<Active>true</Active></Activity>" for i, p, a, g, d, _, _ in actividades)
    fijadas = "".join(
        f"<ConstraintActivityPreferredStartingTime><Weight_Percentage>100</Weight_Percentage><Activity_Id>{i}"
        f"</Activity_Id><Preferred_Day>{dia}</Preferred_Day><Preferred_Hour>{h + 1}</Preferred_Hour>"
        "<Permanently_Locked>true</Permanently_Locked><Active>true</Active></ConstraintActivityPreferredStartingTime>"
        for i, _, _, _, _, dia, h in actividades)
    cortes = "".join(f"<Break_Time><Day>{d}</Day><Hour>{h}</Hour></Break_Time>" for d, h in descansos)
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n<fet version="6.8.5"><Institution_Name>prueba</Institution_Name>'
        f"<Days_List><Number_of_Days>{len(DIAS_PRUEBA)}</Number_of_Days>{lista('Day', DIAS_PRUEBA)}</Days_List>"
        f"<Hours_List><Number_of_Hours>{HORAS_PRUEBA}</Number_of_Hours>"
        f"{lista('Hour', (str(h + 1) for h in range(HORAS_PRUEBA)))}</Hours_List>"
        f"<Subjects_List>{lista('Subject', (a[2] for a in actividades))}</Subjects_List><Activity_Tags_List/>"
        f"<Teachers_List>{lista('Teacher', (a[1] for a in actividades))}</Teachers_List>"
        f"<Students_List>{lista('Year', (a[3] for a in actividades), '<Number_of_Students>0</Number_of_Students>')}"
        f"</Students_List><Activities_List>{cuerpo}</Activities_List><Buildings_List/><Rooms_List/>"
        "<Time_Constraints_List><ConstraintBasicCompulsoryTime><Weight_Percentage>100</Weight_Percentage>"
        "<Active>true</Active></ConstraintBasicCompulsoryTime><ConstraintBreakTimes><Weight_Percentage>100"
        f"</Weight_Percentage><Number_of_Break_Times>{len(descansos)}</Number_of_Break_Times>{cortes}"
        f"<Active>{activo}</Active></ConstraintBreakTimes>{fijadas}</Time_Constraints_List>"
        "<Space_Constraints_List><ConstraintBasicCompulsorySpace><Weight_Percentage>100</Weight_Percentage>"
        "<Active>true</Active></ConstraintBasicCompulsorySpace></Space_Constraints_List></fet>\n")


def prueba_medida():
    """Each case's tables measured against the test week's break."""
    fallos = []
    with tempfile.TemporaryDirectory() as carpeta:
        fet = Path(carpeta) / "x.fet"
        fet.write_text(fet_de_prueba())
        cortes = descansos(fet)
        if cortes != {(0, 2)}:
            fallos.append(f"descansos {cortes}, esperados {{(0, 2)}}")
        fet.write_text(fet_de_prueba(descansos=(("Lun", "3"), ("Dom", "1")), activo="false"))
        if descansos(fet):
            fallos.append(f"descansos de una restricción inactiva: {descansos(fet)}")
        tablas = Path(carpeta) / "timetables" / "x"
        tablas.mkdir(parents=True)
        for profes, subgrupos, huecos, repeticiones in CASOS_MEDIDA:
            tabla_fet(tablas / "x_teachers.xml", "Teacher", profes)
            tabla_fet(tablas / "x_subgroups.xml", "Subgroup", subgrupos)
            c = mide(carpeta, cortes)
            if (c.huecos, c.repeticiones) != (huecos, repeticiones):
                fallos.append(f"{profes} {subgrupos}: huecos {c.huecos}, repeticiones {c.repeticiones}; "
                              f"esperados {huecos} y {repeticiones}")
    return fallos


# Locked on the test week, as fet-cl lays them out: Ana's Monday has a gap
# and the break between a lesson and one of two hours, its Tuesday two gaps;
# 1A has Mat twice on Monday and Len twice on Tuesday, 1B Mat twice on
# Tuesday and one Len of two hours on Monday.
ACTIVIDADES_FET_CL = (
    (1, "Ana", "Mat", "1A", 1, "Lun", 0), (2, "Ana", "Mat", "1A", 2, "Lun", 3),
    (3, "Ana", "Len", "1A", 1, "Mar", 1), (4, "Ana", "Len", "1A", 1, "Mar", 4),
    (5, "Luis", "Mat", "1B", 1, "Mar", 0), (6, "Luis", "Mat", "1B", 1, "Mar", 1),
    (7, "Luis", "Len", "1B", 2, "Lun", 0),
)


def prueba_medida_fet_cl():
    """The measure over the tables fet-cl itself writes with the quality
    runs' options, and none written with the timed runs' options."""
    if not shutil.which("fet-cl"):
        return ["falta fet-cl (paquete fet)"]
    fallos = []
    nucleos = Nucleos(1)
    with tempfile.TemporaryDirectory() as carpeta:
        fet = Path(carpeta) / "semana.fet"
        fet.write_text(fet_de_prueba(ACTIVIDADES_FET_CL))
        esperada = Calidad(huecos=3, repeticiones=3, profesores=2, subgrupos=2, dias=2, horas=5)
        for nombre, escritos, medida in (("tablas", FET_CON_TABLAS, esperada), ("sin", FET_SIN_ESCRITOS, None)):
            salida = Path(carpeta) / nombre
            c = nucleos.corre(["fet-cl", f"--inputfile={fet}", f"--outputdir={salida}", "--timelimitseconds=20",
                               *escritos], 40)
            if veredicto_fet(c.codigo, c.salida) != "completo":
                fallos.append(f"fet-cl no completa la semana de prueba ({nombre}): {c.salida[-200:]!r}")
            elif (m := mide(salida, descansos(fet))) != medida:
                fallos.append(f"medida de las tablas de fet-cl ({nombre}): {m}, esperada {medida}")
    return fallos


# Stand-ins for our two programs, so that one school's whole row runs with
# the real fet-cl: palvex-fet "imports" anything and "exports" the locked
# test week; palvex-generar writes its output and prints a complete summary,
# or, on its "Mejorar" call when the file FALLA_MEJORAR exists beside it,
# one session short. Both note their arguments in LLAMADAS.
PROGRAMA_FET_FALSO = """#!/usr/bin/python3
import pathlib, sys
aqui = pathlib.Path(__file__).parent
with open(aqui / "LLAMADAS", "a") as f:
    f.write(" ".join(sys.argv[1:]) + "\\n")
salida = pathlib.Path(sys.argv[sys.argv.index("--salida") + 1])
salida.write_text((aqui / "SEMANA.fet").read_text() if sys.argv[1] == "exportar" else "DAT")
"""
GENERAR_FALSO = """#!/usr/bin/python3
import pathlib, sys
aqui = pathlib.Path(__file__).parent
with open(aqui / "LLAMADAS", "a") as f:
    f.write(" ".join(sys.argv[1:]) + "\\n")
pathlib.Path(sys.argv[sys.argv.index("--salida") + 1]).write_text("DAT")
falta = "--mejorar" in sys.argv and (aqui / "FALLA_MEJORAR").exists()
print(f"colocadas={7 - falta}/7 fase=\\"Completar\\" fin=completo segundos=0.01 semilla=1")
sys.exit(1 if falta else 0)
"""


def programa_falso(ruta, texto):
    ruta.parent.mkdir(parents=True, exist_ok=True)
    ruta.write_text(texto)
    ruta.chmod(0o755)
    (ruta.parent / "SEMANA.fet").write_text(fet_de_prueba(ACTIVIDADES_FET_CL))
    return ruta.parent / "LLAMADAS"


def prueba_escuela_entera():
    """One school's row through the bench with the real fet-cl on the test
    week: the timed runs, the locked check, "Mejorar" on the fastest result
    and the three measures; then the same with "Mejorar" one session short."""
    if not shutil.which("fet-cl"):
        return ["falta fet-cl (paquete fet)"]
    global EJEMPLOS
    fallos = []
    ejemplos = EJEMPLOS
    esperada = Calidad(huecos=3, repeticiones=3, profesores=2, subgrupos=2, dias=2, horas=5)
    try:
        for falla in (False, True):
            with tempfile.TemporaryDirectory() as carpeta:
                raiz = Path(carpeta)
                EJEMPLOS = raiz / "ejemplos"
                EJEMPLOS.mkdir()
                (EJEMPLOS / "semana.fet").write_text(fet_de_prueba(ACTIVIDADES_FET_CL))
                llamadas_fet = programa_falso(raiz / "b/app/fet/palvex-fet", PROGRAMA_FET_FALSO)
                llamadas = programa_falso(raiz / "b/app/generar/palvex-generar", GENERAR_FALSO)
                if falla:
                    (llamadas.parent / "FALLA_MEJORAR").touch()
                o = argparse.Namespace(programas=raiz / "b", nucleos=1, trabajo=raiz / "t", semillas=2,
                                       limite=20, verificacion=20, mejorar=7)
                fila = Banco(o).escuela("semana.fet")
                mejorar = [l for l in llamadas.read_text().splitlines() if "--mejorar" in l]
                elegido = fila.elegido()
                if not (fila.importacion == "importado" and fila.todo_completo(fila.nuestros)
                        and fila.todo_completo(fila.fet) and fila.fijado == "lo acepta" and elegido):
                    fallos.append(f"la fila de la semana de prueba no completa: {fila}")
                    continue
                carpeta_escuela = raiz / "t" / "semana"
                orden = (f"{carpeta_escuela}/palvex-{elegido.semilla}.DAT --estrategia Completar --busquedas 1 "
                         f"--semilla {elegido.semilla} --mejorar 7 --salida {carpeta_escuela}/mejorado.DAT")
                if mejorar != [orden]:
                    fallos.append(f"llamadas a Mejorar {mejorar}, esperada [{orden!r}]")
                exportados = [l.split()[1] for l in llamadas_fet.read_text().splitlines() if l.startswith("exportar")]
                esperados = [str(carpeta_escuela / f"palvex-{elegido.semilla}.DAT")] + (
                    [] if falla else [str(carpeta_escuela / "mejorado.DAT")])
                if exportados != esperados:
                    fallos.append(f"exportados {exportados}, esperados {esperados}")
                resultado = (fila.antes, fila.mejorado, fila.calidad_fet, fila.fijado_mejorado, fila.nota_calidad)
                quiere = ((esperada, None, esperada, "", "Mejorar: 6/7") if falla
                          else (esperada, esperada, esperada, "lo acepta", ""))
                if resultado != quiere:
                    fallos.append(f"calidad {'con Mejorar fallido' if falla else ''}: {resultado}, esperada {quiere}")
    finally:
        EJEMPLOS = ejemplos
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
    fallos += prueba_tabla() + prueba_nucleos() + prueba_medida() + prueba_medida_fet_cl() + prueba_escuela_entera()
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
    if opciones.lista:
        elegidas = escuelas_de_lista(Path(opciones.lista).read_text())
        todas = [e for e in todas if e in elegidas]
    return [e for e in todas if not opciones.filtro or opciones.filtro in e]


def escuelas_de_lista(texto):
    """The schools a list file names, one path under the examples folder a
    line (".fet" optional); blank lines and "#" comments are skipped."""
    lineas = (l.split("#", 1)[0].strip() for l in texto.splitlines())
    return {l if l.endswith(".fet") else l + ".fet" for l in lineas if l}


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


def version_palvex(opciones):
    """The commit the programs were built from: the one given, else the bench's own checkout."""
    if opciones.commit:
        return opciones.commit
    raiz = Path(__file__).resolve().parents[2]
    r = subprocess.run(["git", "-C", raiz, "describe", "--always", "--dirty"], capture_output=True, text=True)
    return r.stdout.strip() if r.returncode == 0 else "?"


def cabecera(opciones, nucleos):
    semillas = "semilla 1" if opciones.semillas == 1 else f"semillas 1 a {opciones.semillas}"
    return [
        "# Banco contra FET en sus escuelas de ejemplo",
        "",
        f"Máquina: {maquina()}; {len(nucleos.lista)} núcleos para el banco, uno por proceso. "
        f"Palvex en {version_palvex(opciones)}; {version_fet()}.",
        f"Cada escuela: palvex-generar con una búsqueda y fet-cl, {semillas}, "
        f"{opciones.limite} s cada uno; el resultado más rápido de Palvex exportado con todas sus sesiones "
        f"fijadas y dado a fet-cl ({opciones.verificacion} s). Tiempos: mediana de las semillas, en segundos "
        "de reloj del proceso entero (lectura y escritura incluidas); una búsqueda que no completa cuenta "
        "con el tiempo que corrió. Razón: Palvex / FET, cuando los dos completan todas las semillas.",
        f"Calidad, donde los dos completan todas las semillas: ese resultado de Palvex tal cual (antes) y "
        f"tras {opciones.mejorar} s de \"Mejorar\" (mejorado), exportado fijado, y el horario de FET con la "
        "semilla 1, medidos igual sobre las tablas XML de profesores y subgrupos que fet-cl escribe de cada "
        "uno: huecos de profesores en la semana (horas libres entre la primera y la última clase del día, "
        "sin los descansos de la escuela) y repeticiones (clases de una asignatura más allá de la primera "
        "en el día de un subgrupo). Entre paréntesis, huecos de Palvex mejorado / FET.",
    ]


def corre_escuelas(banco, opciones, trabajos):
    """Runs `trabajos` (school, function that returns its Fila) on the
    bench's cores, prints each row as it ends and writes the table and the
    rows' JSON."""
    filas = {}
    # Enough schools at once to keep every core busy while some import or export.
    with ThreadPoolExecutor(max_workers=len(banco.nucleos.lista)) as pool:
        futuros = [pool.submit(trabajo) for _, trabajo in trabajos]
        try:
            for futuro in futuros:
                fila = futuro.result()
                filas[fila.escuela] = fila
                print(texto_fila(fila), flush=True)
        except KeyboardInterrupt:
            banco.nucleos.mata_todos()
            raise
    ordenadas = [filas[e] for e, _ in trabajos]
    for linea in resume(ordenadas).lineas():
        print(linea)
    destino = Path(opciones.markdown)
    destino.parent.mkdir(parents=True, exist_ok=True)
    destino.write_text(markdown(ordenadas, cabecera(opciones, banco.nucleos)))
    resultados(opciones).write_text(json.dumps([asdict(f) for f in ordenadas], ensure_ascii=False, indent=1))
    print(f"Tabla: {destino}")
    return 0


def resultados(opciones):
    return Path(opciones.trabajo) / "resultados.json"


def fila_de_json(d):
    """A Fila back from its asdict() form."""
    def calidad(c):
        return None if c is None else Calidad(**c)
    return Fila(**{**d, "restricciones": None if d["restricciones"] is None else tuple(d["restricciones"]),
                   "nuestros": [Intento(**i) for i in d["nuestros"]], "fet": [Intento(**i) for i in d["fet"]],
                   "antes": calidad(d.get("antes")), "mejorado": calidad(d.get("mejorado")),
                   "calidad_fet": calidad(d.get("calidad_fet"))})


def faltan_programas():
    if not shutil.which("fet-cl") or not EJEMPLOS.is_dir():
        print("Faltan fet-cl o los ejemplos de fet-data (paquetes fet y fet-data).", file=sys.stderr)
        return True
    return False


def correr(opciones):
    if faltan_programas():
        return 2
    banco = Banco(opciones)
    escuelas = escuelas_de(opciones)
    print(f"{len(escuelas)} escuelas, {len(banco.nucleos.lista)} núcleos, semillas 1-{opciones.semillas}, "
          f"límite {opciones.limite} s, mejorar {opciones.mejorar} s", flush=True)
    return corre_escuelas(banco, opciones, [(e, lambda e=e: banco.escuela(e)) for e in escuelas])


def calidad(opciones):
    """The quality runs alone, over the rows a finished run left in its work
    folder: the speed figures stay, the quality columns are measured anew."""
    if faltan_programas():
        return 2
    if not resultados(opciones).exists():
        print(f"No hay {resultados(opciones)}: corra antes el banco con la misma --trabajo.", file=sys.stderr)
        return 2
    banco = Banco(opciones)
    filas = [fila_de_json(d) for d in json.loads(resultados(opciones).read_text())]
    elegidas = set(escuelas_de(opciones))
    print(f"{sum(f.razon() is not None and f.escuela in elegidas for f in filas)} escuelas que medir, "
          f"{len(banco.nucleos.lista)} núcleos, mejorar {opciones.mejorar} s", flush=True)

    def mide_fila(fila):
        if fila.razon() is not None and fila.escuela in elegidas:
            carpeta = banco.trabajo / fila.escuela.removesuffix(".fet")
            banco.verifica(fila, carpeta)
            banco.califica(fila, carpeta)
        return fila

    return corre_escuelas(banco, opciones, [(f.escuela, lambda f=f: mide_fila(f)) for f in filas])


def opciones_de(argumentos):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ordenes = parser.add_subparsers(dest="orden", required=True)
    comunes = argparse.ArgumentParser(add_help=False)
    comunes.add_argument("--programas", required=True, help="carpeta de compilación con app/generar y app/fet")
    comunes.add_argument("--commit", help="el commit de los programas, si no son los de esta copia "
                         "(la cabecera de la tabla lo nombra)")
    comunes.add_argument("--rapido", action="store_true", help=f"solo {len(RAPIDO)} escuelas pequeñas, "
                         f"{RAPIDO_LIMITE} s de búsqueda y {RAPIDO_MEJORAR} s de \"Mejorar\" por omisión")
    comunes.add_argument("--limite", type=int, help="segundos de cada búsqueda (120 por omisión)")
    comunes.add_argument("--mejorar", type=int, help=f"segundos de \"Mejorar\" antes de medir la calidad "
                         f"({MEJORAR} por omisión)")
    comunes.add_argument("--semillas", type=int, default=3, help="semillas 1 a N (3)")
    comunes.add_argument("--nucleos", type=int, default=os.cpu_count(), help="núcleos, uno por proceso (todos)")
    comunes.add_argument("--verificacion", type=int, default=60,
                         help="segundos de fet-cl sobre nuestro resultado fijado (60)")
    comunes.add_argument("--lista", help="solo las escuelas de este archivo, una ruta de los ejemplos por línea")
    comunes.add_argument("--filtro", default="", help="solo las escuelas cuya ruta contiene este texto")
    comunes.add_argument("--trabajo", help="carpeta de los archivos de cada corrida (PROGRAMAS/banco_fet)")
    comunes.add_argument("--markdown", help="la tabla (TRABAJO/banco_fet.md)")
    ordenes.add_parser("correr", parents=[comunes], help="corre el banco")
    ordenes.add_parser("calidad", parents=[comunes],
                       help="solo las corridas de calidad, sobre la carpeta de trabajo de una corrida "
                            "anterior (con sus mismas opciones)")
    ordenes.add_parser("selftest")
    o = parser.parse_args(argumentos)
    if o.orden != "selftest":
        o.limite = o.limite or (RAPIDO_LIMITE if o.rapido else 120)
        o.mejorar = o.mejorar or (RAPIDO_MEJORAR if o.rapido else MEJORAR)
        o.trabajo = str(Path(o.trabajo or Path(o.programas) / "banco_fet").resolve())
        o.markdown = o.markdown or str(Path(o.trabajo) / "banco_fet.md")
    return o


ORDENES = {"correr": correr, "calidad": calidad}


def main(argumentos):
    o = opciones_de(argumentos)
    return ORDENES[o.orden](o) if o.orden in ORDENES else selftest()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
