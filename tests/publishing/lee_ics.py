#!/usr/bin/python3
"""Reads every .ics file of a folder with icalendar, as a calendar program
would, and prints what it holds, one record a line, tab-separated:

  CALENDARIO file prodid version calname events vtimezones
  EVENTO     file uid first last occurrences exdates
  SESION     file date start end offset summary location description

An EVENTO line gives the whole expansion of the event's rule (first and last
date, how many occurrences); a SESION line is one occurrence that falls in
the window DESDE..HASTA (both included), with the offset from UTC that the
file's own VTIMEZONE gives at its start. The rule is expanded by dateutil
from the event's RRULE and EXDATE; anything a reader would stumble on (a
rule other than weekly-until, an UNTIL not in UTC, a time without the
Madrid TZID) ends the script with status 1.

usage: lee_ics.py FOLDER DESDE HASTA
"""
import datetime
import pathlib
import sys

from dateutil import rrule
import icalendar

ZONA = 'Europe/Madrid'


def falla(mensaje):
    print(mensaje, file=sys.stderr)
    sys.exit(1)


def local(prop, archivo):
    """The wall-clock time of a DTSTART, DTEND or EXDATE value."""
    if prop.params.get('TZID') != ZONA:
        falla(f'{archivo}: {prop.to_ical()!r} sin TZID={ZONA}')
    return prop.dt.replace(tzinfo=None)


def exdates(evento, archivo):
    valor = evento.get('EXDATE')
    if valor is None:
        return []
    listas = valor if isinstance(valor, list) else [valor]
    fechas = []
    for lista in listas:
        if lista.params.get('TZID') != ZONA:
            falla(f'{archivo}: EXDATE sin TZID={ZONA}')
        fechas.extend(d.dt.replace(tzinfo=None) for d in lista.dts)
    return fechas


def ocurrencias(evento, zona, archivo):
    regla = evento['RRULE']
    if sorted(regla.keys()) != ['FREQ', 'UNTIL'] or regla['FREQ'] != ['WEEKLY']:
        falla(f'{archivo}: regla inesperada {regla.to_ical()!r}')
    hasta = regla['UNTIL'][0]
    if not isinstance(hasta, datetime.datetime) or hasta.utcoffset() != datetime.timedelta(0):
        falla(f'{archivo}: UNTIL no está en UTC: {regla.to_ical()!r}')
    inicio = local(evento['DTSTART'], archivo)
    hasta_local = hasta.astimezone(zona).replace(tzinfo=None)
    conjunto = rrule.rruleset()
    conjunto.rrule(rrule.rrule(rrule.WEEKLY, dtstart=inicio, until=hasta_local))
    excluidas = exdates(evento, archivo)
    for d in excluidas:
        conjunto.exdate(d)
    return list(conjunto), excluidas


def desfase(zona, instante):
    minutos = int(zona.localize(instante).utcoffset().total_seconds()) // 60
    signo = '+' if minutos >= 0 else '-'
    return f'{signo}{abs(minutos) // 60:02d}:{abs(minutos) % 60:02d}'


def lee(ruta, desde, hasta, salida):
    archivo = ruta.name
    cal = icalendar.Calendar.from_ical(ruta.read_bytes())
    zonas = [c for c in cal.walk('VTIMEZONE')]
    if len(zonas) != 1 or str(zonas[0]['TZID']) != ZONA:
        falla(f'{archivo}: se esperaba una VTIMEZONE {ZONA}')
    zona = zonas[0].to_tz()
    eventos = cal.walk('VEVENT')
    salida.append('\t'.join(['CALENDARIO', archivo, str(cal['PRODID']), str(cal['VERSION']),
                             str(cal['X-WR-CALNAME']), str(len(eventos)), str(len(zonas))]))
    for evento in eventos:
        todas, excluidas = ocurrencias(evento, zona, archivo)
        if not todas:
            falla(f'{archivo}: evento sin ocurrencias {evento["UID"]}')
        salida.append('\t'.join(['EVENTO', archivo, str(evento['UID']), todas[0].date().isoformat(),
                                 todas[-1].date().isoformat(), str(len(todas)), str(len(excluidas))]))
        duracion = local(evento['DTEND'], archivo) - local(evento['DTSTART'], archivo)
        for o in todas:
            if not desde <= o.date() <= hasta:
                continue
            salida.append('\t'.join(['SESION', archivo, o.date().isoformat(), o.strftime('%H:%M'),
                                     (o + duracion).strftime('%H:%M'), desfase(zona, o),
                                     str(evento.get('SUMMARY', '')), str(evento.get('LOCATION', '')),
                                     str(evento.get('DESCRIPTION', ''))]))


def main():
    if len(sys.argv) != 4:
        falla(__doc__)
    carpeta = pathlib.Path(sys.argv[1])
    desde = datetime.date.fromisoformat(sys.argv[2])
    hasta = datetime.date.fromisoformat(sys.argv[3])
    salida = []
    for ruta in sorted(carpeta.glob('*.ics')):
        lee(ruta, desde, hasta, salida)
    sys.stdout.write(''.join(linea + '\n' for linea in sorted(salida)))


if __name__ == '__main__':
    main()
