"""The quality of a timetable as fet-cl writes it, measured the same way for
whoever made the timetable.

fet-cl, given --writetimetablesxml with the teachers' and subgroups' tables,
writes NAME_teachers.xml and NAME_subgroups.xml under timetables/NAME/ of its
output folder: for each teacher (subgroup) its days, for each day its hours
in order, and in each hour the activity that occupies it (an activity of two
periods stands in both). This module reads those two files only, so that a
timetable of ours exported to FET and the peer's own are counted by one rule
that shares no code with our C++ measure:

- Teacher gap: an hour of a day, between the teacher's first and last
  occupied hour of that day, that it does not occupy and that is no break.
  A break is a (day, hour) of the school's ConstraintBreakTimes: nobody can
  have a lesson then, so it is no free period of anyone's.
- Same subject again on a day: for each subgroup (the smallest students set,
  FET's unit for "these students"), day and subject, the lessons of that
  subject beyond the first; one activity is one lesson however many hours it
  lasts, so Mathematics three times on a Monday counts 2. Subgroups whose
  weeks hold the very same activities count once: to a timetable they are
  one set of students, and an import may have joined them into one.
- Only teachers and subgroups with at least one lesson are counted in the
  sizes that tell whether two timetables can be compared.

Days and hours are taken by position, never by name: an exported file may
name them differently from the school's own.
"""
import xml.etree.ElementTree as ET
from dataclasses import dataclass
from pathlib import Path


@dataclass(frozen=True)
class Calidad:
    huecos: int        # teacher gaps of the week, all teachers
    repeticiones: int  # lessons of a subject beyond the first in a subgroup's day
    profesores: int    # teachers with a lesson in the week
    subgrupos: int     # subgroups with a lesson, those of the same week once
    dias: int
    horas: int         # hours a day


def descansos(fet):
    """The (day, hour) positions that the school's active break constraints
    take, from its .fet file."""
    raiz = ET.parse(fet).getroot()
    dias = posiciones(raiz, "Days_List/Day")
    horas = posiciones(raiz, "Hours_List/Hour")
    vistos = set()
    for restriccion in raiz.iterfind("Time_Constraints_List/ConstraintBreakTimes"):
        if restriccion.findtext("Active", "true").strip() != "true":
            continue
        for descanso in restriccion.iterfind("Break_Time"):
            dia, hora = descanso.findtext("Day", "").strip(), descanso.findtext("Hour", "").strip()
            if dia in dias and hora in horas:
                vistos.add((dias[dia], horas[hora]))
    return vistos


def posiciones(raiz, ruta):
    return {e.findtext("Name", "").strip(): i for i, e in enumerate(raiz.iterfind(ruta))}


def tablas(carpeta):
    """(teachers' XML, subgroups' XML) that fet-cl wrote under `carpeta`, or
    None when it wrote no such pair."""
    for profes in sorted(Path(carpeta).glob("timetables/*/*_teachers.xml")):
        subgrupos = profes.with_name(profes.name.removesuffix("_teachers.xml") + "_subgroups.xml")
        if subgrupos.exists():
            return profes, subgrupos
    return None


def mide(carpeta, cortes):
    """The Calidad of the timetable fet-cl wrote under `carpeta`, with
    `cortes` the breaks (descansos of the school); None without its tables."""
    rutas = tablas(carpeta)
    if rutas is None:
        return None
    profes = [f for f in filas(rutas[0], "Teacher") if con_clases(f)]
    subgrupos = distintos(f for f in filas(rutas[1], "Subgroup") if con_clases(f))
    semana = next(iter(profes or subgrupos), [])
    return Calidad(
        huecos=sum(huecos_dia(horas, d, cortes) for fila in profes for d, horas in enumerate(fila)),
        repeticiones=sum(repeticiones_dia(dia) for fila in subgrupos for dia in fila),
        profesores=len(profes),
        subgrupos=len(subgrupos),
        dias=len(semana),
        horas=len(semana[0]) if semana else 0,
    )


def filas(ruta, etiqueta):
    """For each teacher or subgroup of a table, its week: a list of days,
    each a list of hours, each the (activity id, subject) there or None."""
    raiz = ET.parse(ruta).getroot()
    return [[[celda(hora) for hora in dia.iterfind("Hour")] for dia in fila.iterfind("Day")]
            for fila in raiz.iterfind(etiqueta)]


def con_clases(semana):
    return any(c is not None for dia in semana for c in dia)


def distintos(semanas):
    """The weeks once each: subgroups with exactly the same activities are
    one set of students to a timetable, and an importer may well join them."""
    vistas = {}
    for semana in semanas:
        vistas.setdefault(tuple(tuple(c and c[0] for c in dia) for dia in semana), semana)
    return list(vistas.values())


def celda(hora):
    actividad = hora.find("Activity")
    if actividad is None:
        return None
    asignatura = hora.find("Subject")
    return actividad.get("id", ""), "" if asignatura is None else asignatura.get("name", "")


def huecos_dia(horas, dia, cortes):
    """The gaps of one teacher's day: `horas` its cells, `dia` the day's position."""
    ocupadas = [h for h, c in enumerate(horas) if c is not None]
    if not ocupadas:
        return 0
    return sum(1 for h in range(ocupadas[0] + 1, ocupadas[-1])
               if horas[h] is None and (dia, h) not in cortes)


def repeticiones_dia(horas):
    """The lessons beyond the first of each subject in one subgroup's day."""
    lecciones = {}
    for c in horas:
        if c is not None:
            actividad, asignatura = c
            lecciones.setdefault(asignatura, set()).add(actividad)
    return sum(len(ids) - 1 for ids in lecciones.values())
