"""Builds timetable data files (".DAT") of version R and of one version of
every older layout (H, I, K, L, M, O, P) from the record layouts of the file
format, with the standard library only.

Usage: golden_horario.py FOLDER

Writes into FOLDER:
  R.DAT            a whole timetable of the current version;
  H.DAT, K.DAT ... a smaller timetable in the layout of each older version;
  H_COMO_R.DAT ... that same timetable as the current version stores it:
                   what reading H.DAT (K.DAT ...) and saving must give;
  R.ESPERADO,      every field of every record that reading R.DAT (H.DAT ...)
  H.ESPERADO ...   must leave in the model, one per line:
                   "part index FIELD kind value" (see valor_esperado).

Every layout below is a table (field, offset, kind) taken from the format's
description; a record is packed by one loop over its table. Kinds: 'i'
int32, 'h' int16, 'B' one byte, ('t', n) a NUL-padded text of n bytes,
('r', n) n bytes as they are. A field that repeats is (name, offset, kind,
count, step). Texts are Windows-1252.
"""
import os
import struct
import sys

VACIO = 29999
INDET = 29998
PALETA = [0xFF2020, 0xFF4040, 0xFF6060, 0xFF8080, 0x00FF00, 0x00DF00, 0x00BF00, 0x009F00,
          0x2020FF, 0x4040FF, 0x6060FF, 0x8080FF, 0xFFFF00, 0xFFFF40, 0xFFFF80, 0xFFFFC0,
          0x00FFFF, 0x40FFFF, 0x80FFFF, 0xC0FFFF, 0xFF00FF, 0xFF40FF, 0xFF80FF, 0xFFC0FF]
CONEXIONES = 1000

# ---- record layouts: (size, fields) ----
#
# Each table is keyed by the first version of each layout; a version takes
# the layout of the latest key not after it (see disposicion).

NOMASIG = {
    'R': (136, [('ID', 0, 'i'), ('NOMBRE', 4, ('t', 81)), ('ABREV', 85, ('t', 11)),
                ('ABREV8', 96, ('t', 11)), ('POND', 107, 'B'), ('DENIVEL', 108, ('t', 6)),
                ('DECURSO', 114, ('t', 4)), ('COLORFONDO', 120, 'i'), ('ESTILOFOND', 124, 'i'),
                ('COLORFUENT', 128, 'i'), ('ACTIV', 132, 'i')]),
    'H': (72, [('ID', 0, 'i'), ('NOMBRE', 4, ('t', 41)), ('ABREV', 45, ('t', 5)),
               ('ABREV8', 50, ('t', 9)), ('POND', 59, 'B'), ('COLORFONDO', 60, 'i'),
               ('ESTILOFOND', 64, 'i'), ('COLORFUENT', 68, 'i')]),
    'K': (76, [('ID', 0, 'i'), ('NOMBRE', 4, ('t', 41)), ('ABREV', 45, ('t', 5)),
               ('ABREV8', 50, ('t', 9)), ('POND', 59, 'B'), ('COLORFONDO', 60, 'i'),
               ('ESTILOFOND', 64, 'i'), ('COLORFUENT', 68, 'i'), ('ACTIV', 72, 'i')]),
}

NOMASIG['O'] = (124, [('ID', 0, 'i'), ('NOMBRE', 4, ('t', 81)), ('ABREV', 85, ('t', 11)),
                      ('ABREV8', 96, ('t', 11)), ('POND', 107, 'B'), ('COLORFONDO', 108, 'i'),
                      ('ESTILOFOND', 112, 'i'), ('COLORFUENT', 116, 'i'), ('ACTIV', 120, 'i')])
NOMASIG['P'] = NOMASIG['R']

ENTIDAD = {
    'R': (524, [('ID', 0, 'i'), ('N', 4, 'i'), ('AREA', 8, ('r', 81)), ('ABREV', 89, ('t', 11)),
                ('NUM1', 100, 'i'), ('NUM2', 104, 'i'), ('TEXTO2', 108, ('t', 81)),
                ('COND', 189, ('t', 41)), ('CUADRO', 230, ('r', 280)), ('BANDAH', 516, 'i'),
                ('RESERVADO', 520, 'i')]),
    'H': (432, [('ID', 0, 'i'), ('N', 4, 'i'), ('AREA', 8, ('r', 40)), ('ABREV', 49, ('t', 4)),
                ('NUM1', 56, 'i'), ('NUM2', 60, 'i'), ('TEXTO2', 64, ('t', 41)),
                ('COND', 105, ('t', 41)), ('CUADRO', 146, ('r', 280))]),
    'K': (440, [('ID', 0, 'i'), ('N', 4, 'i'), ('AREA', 8, ('r', 40)), ('ABREV', 49, ('t', 4)),
                ('NUM1', 56, 'i'), ('NUM2', 60, 'i'), ('TEXTO2', 64, ('t', 41)),
                ('COND', 105, ('t', 41)), ('CUADRO', 146, ('r', 280)), ('BANDAH', 432, 'i'),
                ('RESERVADO', 436, 'i')]),
}

ENTIDAD['O'] = ENTIDAD['R']

LINEA = {
    'R': (520, [('ID', 0, 'i'), ('ASIG', 4, ('t', 11)), ('GRUP', 15, ('t', 11)),
                ('PROF', 26, ('t', 11)), ('AULA', 37, ('t', 11), 5, 11), ('ACTIV', 92, ('t', 11)),
                ('IDASIG', 104, 'i'), ('IDGRUPO', 108, 'i'), ('IDPROFE', 112, 'i'),
                ('IDAULA', 116, 'i'), ('IDACTIV', 120, 'i'), ('EDIFICIO', 124, 'B'),
                ('NHORAS', 125, ('t', 4)), ('SESI', 129, ('t', 29)), ('NALUM', 158, 'h'),
                ('TIPO', 160, 'B'), ('NCON', 162, 'h'), ('NCONFLEX', 164, 'h'),
                ('TIPOCONEX', 166, 'B'), ('NIVELCON', 168, 'h'), ('SESICON', 170, ('t', 29)),
                ('COND', 199, ('t', 41)), ('CUADRO', 240, ('r', 280))]),
    'H': (156, [('ID', 0, 'i'), ('ASIG', 4, ('t', 5)), ('GRUP', 9, ('t', 5)),
                ('PROF', 14, ('t', 5)), ('AULA', 19, ('t', 5), 1, 5), ('EDIFICIO', 40, 'B'),
                ('NHORAS', 41, ('t', 4)), ('SESI', 45, ('t', 29)), ('NALUM', 74, 'h'),
                ('TIPO', 76, 'B'), ('NCON', 78, 'h'), ('NCONFLEX', 80, 'h'), ('TIPOCONEX', 82, 'B'),
                ('NIVELCON', 84, 'h'), ('SESICON', 86, ('t', 29)), ('COND', 115, ('t', 41))]),
    'K': (168, [('ID', 0, 'i'), ('ASIG', 4, ('t', 5)), ('GRUP', 9, ('t', 5)),
                ('PROF', 14, ('t', 5)), ('AULA', 19, ('t', 5), 1, 5), ('ACTIV', 24, ('t', 5)),
                ('EDIFICIO', 52, 'B'), ('NHORAS', 53, ('t', 4)), ('SESI', 57, ('t', 29)),
                ('NALUM', 86, 'h'), ('TIPO', 88, 'B'), ('NCON', 90, 'h'), ('NCONFLEX', 92, 'h'),
                ('TIPOCONEX', 94, 'B'), ('NIVELCON', 96, 'h'), ('SESICON', 98, ('t', 29)),
                ('COND', 127, ('t', 41))]),
}

LINEA['M'] = (188, [('ID', 0, 'i'), ('ASIG', 4, ('t', 5)), ('GRUP', 9, ('t', 5)),
                    ('PROF', 14, ('t', 5)), ('AULA', 19, ('t', 5), 5, 5), ('ACTIV', 44, ('t', 5)),
                    ('EDIFICIO', 72, 'B'), ('NHORAS', 73, ('t', 4)), ('SESI', 77, ('t', 29)),
                    ('NALUM', 106, 'h'), ('TIPO', 108, 'B'), ('NCON', 110, 'h'),
                    ('NCONFLEX', 112, 'h'), ('TIPOCONEX', 114, 'B'), ('NIVELCON', 116, 'h'),
                    ('SESICON', 118, ('t', 29)), ('COND', 147, ('t', 41))])
LINEA['O'] = LINEA['R']

ASIGPROF = {
    'R': (204, [('ID', 0, 'i'), ('IDASIG', 4, 'i'), ('ASIG', 8, ('t', 11)), ('NIVEL', 19, ('t', 6)),
                ('CURSO', 25, ('t', 4)), ('IDPROFES', 32, 'i', 10, 4), ('PR', 72, ('t', 11), 10, 11),
                ('NGR', 182, 'B', 10, 1), ('USADOS', 192, 'B', 10, 1)]),
    'H': (136, [('ID', 0, 'i'), ('IDASIG', 4, 'i'), ('ASIG', 8, ('t', 5)), ('NIVEL', 13, ('t', 6)),
                ('CURSO', 19, ('t', 4)), ('IDPROFES', 24, 'i', 10, 4), ('PR', 64, ('t', 5), 10, 5),
                ('NGR', 114, 'B', 10, 1), ('USADOS', 124, 'B', 10, 1)]),
}
ASIGPROF['K'] = ASIGPROF['H']
ASIGPROF['O'] = ASIGPROF['R']

ASIGDEPART = {
    'R': (564, [('ID', 0, 'i'), ('MARCA', 4, 'B'), ('DEPART', 5, ('t', 43)), ('IDASIG', 48, 'i'),
                ('ASIG', 52, ('t', 11)), ('NIVEL', 63, ('t', 6)), ('CURSO', 69, ('t', 4)),
                ('NHORAS', 73, ('t', 4)), ('SESI', 77, ('t', 29)), ('TIPO', 106, 'B'),
                ('NGRUPOS', 108, 'i'), ('THORAS', 112, 'i'), ('GRUPOS', 116, ('t', 41)),
                ('PROFINDET', 157, 'B'), ('IDPROFES', 160, 'i', 10, 4),
                ('PR', 200, ('t', 11), 10, 11), ('NGR', 312, 'i', 10, 4),
                ('GR', 352, ('t', 21), 10, 21)]),
}

ASIGDEPART['L'] = (500, [('ID', 0, 'i'), ('MARCA', 4, 'B'), ('DEPART', 5, ('t', 43)),
                         ('IDASIG', 48, 'i'), ('ASIG', 52, ('t', 5)), ('NIVEL', 57, ('t', 6)),
                         ('CURSO', 63, ('t', 4)), ('NHORAS', 67, ('t', 4)), ('SESI', 71, ('t', 29)),
                         ('TIPO', 100, 'B'), ('NGRUPOS', 104, 'i'), ('THORAS', 108, 'i'),
                         ('GRUPOS', 112, ('t', 41)), ('PROFINDET', 153, 'B'),
                         ('IDPROFES', 156, 'i', 10, 4), ('PR', 196, ('t', 5), 10, 5),
                         ('NGR', 248, 'i', 10, 4), ('GR', 288, ('t', 21), 10, 21)])
ASIGDEPART['O'] = ASIGDEPART['R']

CONEXION = (32, [('COLORFONDO', 4, 'i'), ('ESTILOFOND', 8, 'i'), ('COLORFUENT', 12, 'i'),
                 ('TIPO', 16, 'i'), ('FILAS', 24, 'i'), ('COLUMNAS', 28, 'i')])

CELDA = (24, [('LINEA', 0, 'i'), ('LONGITUD', 4, 'B'), ('DESPLSEG', 6, 'h'), ('SEGMENTOS', 8, 'h'),
              ('DESPLBLOQUE', 10, 'h'), ('CONEXION', 12, 'h'), ('BLOQUE', 14, 'h'),
              ('POSICION', 16, 'i'), ('SESION', 20, 'i')])

_SESION_COMUN = [
    ('LINEA', 0, 'i'), ('ASIG', 4, 'i'), ('GRUPO', 8, 'i'), ('PROFE', 12, 'i'),
    ('PROFEELEGIDO', 16, 'i'), ('PROFEGUARDADO', 20, 'i'), ('AULA', 24, 'i'),
    ('AULAELEGIDA', 28, 'i'), ('AULAGUARDADA', 32, 'i'), ('GRUPOREASIG', 36, 'i'),
    ('PROFEREASIG', 40, 'i'), ('AULAREASIG', 44, 'i'), ('FILAASIGPROF', 48, 'i'),
    ('SIGUIENTE', 52, 'i'), ('FLAGS', 56, 'B'), ('POSICION', 60, 'i'), ('LONGITUD', 64, 'B'),
    ('ALUMNOS', 68, 'i'), ('TIPO', 72, 'B'), ('DESPLBLOQUE', 74, 'h'), ('DESPLSEG', 76, 'h'),
    ('SEGMENTOS', 78, 'h'), ('BLOQUE', 80, 'h'), ('EDIFICIO', 82, 'B'), ('NCON', 84, 'h'),
    ('NCONFLEX', 86, 'h'), ('NIVELCON', 88, 'h'), ('DISGREGADA', 90, 'B'), ('FILAMATRIZ', 91, 'B'),
    ('COLUMNAMATRIZ', 92, 'B'), ('MARCA', 96, 'i')]
SESION = {'R': (104, _SESION_COMUN + [('MARCO', 100, 'B')]), 'H': (100, _SESION_COMUN)}
SESION['K'] = SESION['H']

TEXTOLIBRE = {
    'R': (148, [('POSICION', 0, 'h'), ('PROFE', 4, 'i'), ('GRUPO', 8, 'i'), ('AULA', 12, 'i'),
                ('LINEAS', 16, ('t', 26), 5, 26)]),
    'H': (148, [('POSICION', 0, 'h'), ('ABPROFE', 2, ('t', 5)), ('ABGRUPO', 7, ('t', 5)),
                ('ABAULA', 12, ('t', 5)), ('LINEAS', 17, ('t', 26), 5, 26)]),
}
TEXTOLIBRE['I'] = TEXTOLIBRE['K'] = TEXTOLIBRE['R']

COMENTARIO = (308, [('TIPO', 0, 'B'), ('ENTIDAD', 4, 'i'), ('TEXTO', 8, ('t', 300))])

# The thirty integers of the header, in their order.
CABECERA = ['DIAS', 'HORAS', 'NUMNOMASIG', 'NUMGRUPOS', 'NUMPROFES', 'NUMAULAS', 'NUMLINEAS',
            'NUMASIGPROF', 'ULTIMASESION', 'NUMTEXTOS', 'CORTE0', 'CORTE1', 'CORTE2', 'CORTE3',
            'CORTE4', 'CORTE5', 'MAXHORASDIA', 'MINHORASDIA', 'MEDIASHORAS', 'INICIOSMEDIAHORA',
            'VISTAPRGRAS', 'PROFINDET', 'AULAINDET', 'CONEXFLEX', 'MACROSPREF', 'NONUEVOS',
            'NUMASIGDEPART', 'AULASALTER', 'DOSMARCOS', 'CERO']


def disposicion(tabla, version):
    """The layout a version uses: the one of the latest key not after it."""
    return tabla[max(k for k in tabla if k <= version)]


def texto(valor, n):
    b = valor.encode('cp1252') if isinstance(valor, str) else bytes(valor)
    if len(b) > n and any(b[n:]):
        raise SystemExit('text too long for %d bytes: %r' % (n, valor))
    return b[:n] + b'\0' * (n - len(b[:n]))


def empaqueta_campo(buf, offset, tipo, valor):
    if tipo == 'i':
        struct.pack_into('<i', buf, offset, valor)
    elif tipo == 'h':
        struct.pack_into('<h', buf, offset, valor)
    elif tipo == 'B':
        struct.pack_into('<B', buf, offset, valor)
    else:
        clase, n = tipo
        datos = texto(valor, n)
        if clase == 't' and datos[-1:] not in (b'\0',) and n > 5:
            raise SystemExit('text fills its field: %r' % (valor,))
        buf[offset:offset + n] = datos


def registro(disposicion, valores):
    tam, campos = disposicion
    buf = bytearray(tam)
    for campo in campos:
        nombre, offset, tipo = campo[:3]
        if len(campo) == 5:
            veces, paso = campo[3], campo[4]
            for k in range(veces):
                empaqueta_campo(buf, offset + k * paso, tipo, valores[nombre][k])
        else:
            empaqueta_campo(buf, offset, tipo, valores[nombre])
    return bytes(buf)


# ---- empty values, as the model's reset leaves them ----

def celda_vacia():
    return dict(LINEA=VACIO, LONGITUD=255, DESPLSEG=-1, SEGMENTOS=-1, DESPLBLOQUE=0,
                CONEXION=VACIO, BLOQUE=VACIO, POSICION=-1, SESION=-1)


def comentario_vacio():
    return dict(TIPO=0, ENTIDAD=VACIO, TEXTO='')


def area_grupo(turno, nivel, curso, grupo, tutor):
    area = bytearray(81)
    for offset, n, valor in ((0, 2, turno), (2, 6, nivel), (8, 4, curso), (12, 2, grupo),
                             (14, 11, tutor)):
        area[offset:offset + n] = texto(valor, n)
    return bytes(area)


def cuadro(codigos=None):
    c = bytearray(b'.' * 280)
    for posicion, codigo in (codigos or {}).items():
        c[posicion] = ord(codigo)
    return bytes(c)


def entidad(i, abrev, area, num1=0, num2=0, texto2='', cond='', codigos=None, bandah=0):
    return dict(ID=i, N=i + 1, AREA=area, ABREV=abrev, NUM1=num1, NUM2=num2, TEXTO2=texto2,
                COND=cond, CUADRO=cuadro(codigos), BANDAH=bandah, RESERVADO=0)


def linea(i, asig, grup, prof, aulas, idaula, nhoras, sesi, ncon=VACIO, sesicon='',
          ids=(VACIO, VACIO, VACIO), activ='', idactiv=VACIO, cond='', tipo=0):
    return dict(ID=i, ASIG=asig, GRUP=grup, PROF=prof, AULA=(aulas + [''] * 5)[:5], ACTIV=activ,
                IDASIG=ids[0], IDGRUPO=ids[1], IDPROFE=ids[2], IDAULA=idaula, IDACTIV=idactiv,
                EDIFICIO=0, NHORAS=nhoras, SESI=sesi, NALUM=25, TIPO=tipo, NCON=ncon,
                NCONFLEX=VACIO, TIPOCONEX=0, NIVELCON=VACIO, SESICON=sesicon, COND=cond,
                CUADRO=cuadro())


def sesion(linea_, asig, grupo, profe, aula, posicion, siguiente, flags=0, aula_elegida=VACIO,
           desplseg=0, segmentos=1, bloque=VACIO, ncon=VACIO, fila=0, columna=0, longitud=2):
    return dict(LINEA=linea_, ASIG=asig, GRUPO=grupo, PROFE=profe, PROFEELEGIDO=VACIO,
                PROFEGUARDADO=VACIO, AULA=aula, AULAELEGIDA=aula_elegida, AULAGUARDADA=VACIO,
                GRUPOREASIG=VACIO, PROFEREASIG=VACIO, AULAREASIG=VACIO, FILAASIGPROF=VACIO,
                SIGUIENTE=siguiente, FLAGS=flags, POSICION=posicion, LONGITUD=longitud,
                ALUMNOS=25, TIPO=0, DESPLBLOQUE=0, DESPLSEG=desplseg, SEGMENTOS=segmentos,
                BLOQUE=bloque, EDIFICIO=ord('A'), NCON=ncon, NCONFLEX=VACIO, NIVELCON=VACIO,
                DISGREGADA=0, FILAMATRIZ=fila, COLUMNAMATRIZ=columna, MARCA=0, MARCO=0)


def conexiones_por_defecto():
    return [dict(COLORFONDO=PALETA[n % 23], ESTILOFOND=5, COLORFUENT=0, TIPO=0, FILAS=0,
                 COLUMNAS=0, MATRIZ=None) for n in range(CONEXIONES)]


def texto_libre(posicion, profe, grupo, aula, lineas):
    return dict(POSICION=posicion, PROFE=profe, GRUPO=grupo, AULA=aula,
                LINEAS=(lineas + [''] * 5)[:5])


# ---- the timetables ----

def horario_completo():
    """Version R: every part, with fields that only the current layout holds."""
    h = {}
    h['nomasig'] = [
        dict(ID=0, NOMBRE='Matemáticas', ABREV='MAT', ABREV8='Matemát', POND=3, DENIVEL='ESO',
             DECURSO='1', COLORFONDO=PALETA[0], ESTILOFOND=4, COLORFUENT=0, ACTIV=0),
        dict(ID=1, NOMBRE='Lengua castellana y literatura', ABREV='LEN', ABREV8='Lengua',
             POND=2, DENIVEL='ESO', DECURSO='1', COLORFONDO=PALETA[1], ESTILOFOND=4,
             COLORFUENT=0x112233, ACTIV=0),
        dict(ID=2, NOMBRE='Recreo vigilado', ABREV='RECREO', ABREV8='Recreo', POND=1, DENIVEL='',
             DECURSO='', COLORFONDO=PALETA[2], ESTILOFOND=1, COLORFUENT=0, ACTIV=1),
    ]
    h['grupos'] = [
        entidad(0, '1A', area_grupo('M', 'ESO', '1', 'A', 'P01'), 30, 0, 'Primero A'),
        entidad(1, '1B', area_grupo('M', 'ESO', '1', 'B', 'P02'), 28, 0, 'Primero B',
                codigos={59: 'x'}, bandah=1),
    ]
    h['profes'] = [
        entidad(0, 'P01', texto('Ana Pérez Núñez', 81), 5, 2, 'Ciencias', cond='@x01',
                codigos={0: 'x', 1: 'x', 11: 'p'}),
        entidad(1, 'P02', texto('Luis Gómez', 81), 6, 1, 'Lengua'),
        entidad(2, 'P03', texto('Marta Ruiz', 81), 4, 2, ' Ciencias '),
    ]
    h['aulas'] = [
        entidad(0, 'A01', texto('Aula uno', 81), 30, 0, 'A'),
        entidad(1, 'A02', texto('Aula dos', 81), 30, 0, 'A'),
        entidad(2, 'LAB', texto('Laboratorio', 81), 24, 0, 'B',
                codigos={c: '2' for c in range(60)}),
    ]
    h['lineas'] = [
        dict(linea(0, 'MAT', '1A', 'P01', ['A01'], 0, '4', '1111', ids=(0, 0, 0)),
             EDIFICIO=ord('A'), NALUM=-3, NCONFLEX=5, TIPOCONEX=ord('F'), NIVELCON=3,
             CUADRO=cuadro({0: 'x', 279: 'p'})),
        linea(1, 'LEN', '1B', 'P02', ['A02', 'LAB', 'A01', 'TALLER', 'PATIO'], INDET, '3', '12',
              ids=(1, 1, 1)),
        linea(2, 'MAT', '1B', 'P03', ['A02'], 1, '1', '1', ncon=1, sesicon='1', ids=(0, 1, 2)),
        linea(3, 'LEN', '1A', 'P02', ['A01'], 0, '1', '1', ncon=1, sesicon='1', ids=(1, 0, 1),
              cond='Ax00', tipo=ord('B')),
        linea(4, 'RECREO', '1A', '', [], VACIO, '½', '½', ids=(2, 0, VACIO), activ='RECREO',
              idactiv=2),
    ]
    h['asigprof'] = [
        dict(ID=0, IDASIG=0, ASIG='MAT', NIVEL='ESO', CURSO='1',
             IDPROFES=[0, 2] + list(range(1003, 1011)), PR=['P01', 'P03'] + ['Q%d' % k for k in range(3, 11)],
             NGR=[1, 2, 3, 4, 5, 6, 7, 8, 9, 10], USADOS=[0] * 10),
    ]
    h['asigdepart'] = [
        dict(ID=0, MARCA=1, DEPART='Ciencias', IDASIG=0, ASIG='MAT', NIVEL='ESO', CURSO='1',
             NHORAS='4', SESI='1111', TIPO=0, NGRUPOS=2, THORAS=8, GRUPOS='1A 1B', PROFINDET=0,
             IDPROFES=[0] + [VACIO] * 9, PR=['P01'] + [''] * 9, NGR=[2] + [0] * 9,
             GR=['1A 1B'] + [''] * 9),
        dict(ID=1, MARCA=0, DEPART='Lengua', IDASIG=1, ASIG='LEN', NIVEL='ESO', CURSO='1',
             NHORAS='3', SESI='12', TIPO=ord('B'), NGRUPOS=1, THORAS=3, GRUPOS='1B', PROFINDET=1,
             IDPROFES=[VACIO] * 10, PR=[''] * 10, NGR=[0] * 10, GR=['1B'] + [''] * 9),
        dict(ID=2, MARCA=2, DEPART='Orientación', IDASIG=2, ASIG='RECREO', NIVEL='BACH',
             CURSO='2', NHORAS='5½', SESI='1(11)', TIPO=ord('C'), NGRUPOS=7, THORAS=35,
             GRUPOS='1A 1B 2A', PROFINDET=3, IDPROFES=list(range(2001, 2011)),
             PR=['R%d' % k for k in range(1, 11)], NGR=list(range(11, 21)),
             GR=['G%d' % k for k in range(1, 11)]),
    ]
    conexiones = conexiones_por_defecto()
    # Connection 1 joins lines 2 and 3; its cut keeps columns 0 to 3.
    matriz = {(0, 0): dict(LINEA=2, LONGITUD=2, DESPLSEG=0, SEGMENTOS=1, DESPLBLOQUE=0,
                           CONEXION=1, BLOQUE=VACIO, POSICION=14, SESION=5),
              (1, 0): dict(LINEA=3, LONGITUD=2, DESPLSEG=0, SEGMENTOS=1, DESPLBLOQUE=0,
                           CONEXION=1, BLOQUE=VACIO, POSICION=14, SESION=6),
              (0, 3): dict(LINEA=2, LONGITUD=2, DESPLSEG=1, SEGMENTOS=2, DESPLBLOQUE=2,
                           CONEXION=1, BLOQUE=9, POSICION=-1, SESION=-1),
              (1, 2): dict(LINEA=3, LONGITUD=3, DESPLSEG=4, SEGMENTOS=5, DESPLBLOQUE=6,
                           CONEXION=1, BLOQUE=7, POSICION=8, SESION=9),
              (2, 0): dict(celda_vacia(), LONGITUD=1),
              (2, 3): dict(celda_vacia(), LONGITUD=2)}
    conexiones[1].update(FILAS=2, MATRIZ=matriz)
    conexiones[2].update(FILAS=1, MATRIZ={})  # rows but no line: stored with one column
    conexiones[7].update(TIPO=1, COLORFONDO=0x123456, ESTILOFOND=2, COLORFUENT=0xFFFFFF)
    h['conexiones'] = conexiones
    h['comentario_general'] = 'Horario del curso, versión 3'
    h['sesiones'] = [
        dict(sesion(0, 0, 0, 0, 0, 0, 0, flags=1), PROFEGUARDADO=0, AULAGUARDADA=0,
             FILAASIGPROF=0, ALUMNOS=31, TIPO=ord('G'), DESPLBLOQUE=1, DISGREGADA=1, MARCA=77,
             NIVELCON=2, NCONFLEX=6),
        sesion(0, 0, 0, 0, 0, 12, 1, flags=2, columna=1),
        sesion(1, 1, 1, 1, INDET, 0, 2, flags=3, aula_elegida=2),
        sesion(1, 1, 1, 1, INDET, 24, 4, aula_elegida=1, segmentos=2, bloque=5, columna=1),
        sesion(1, 1, 1, 1, INDET, 26, 3, aula_elegida=1, desplseg=1, segmentos=2, bloque=5,
               columna=2),
        sesion(2, 0, 1, 2, 1, 14, 6, ncon=1, fila=0, columna=0),
        sesion(3, 1, 0, 1, 0, 14, 5, ncon=1, fila=1, columna=0),
        sesion(4, 2, 0, VACIO, VACIO, 31, 7, longitud=1),
        sesion(0, 0, 0, 0, 0, -1, 8, columna=2),
        dict(LINEA=3, ASIG=1, GRUPO=1, PROFE=2, PROFEELEGIDO=1001, PROFEGUARDADO=1002,
             AULA=1003, AULAELEGIDA=1004, AULAGUARDADA=1005, GRUPOREASIG=1006,
             PROFEREASIG=1007, AULAREASIG=1008, FILAASIGPROF=11, SIGUIENTE=9, FLAGS=2,
             POSICION=-1, LONGITUD=4, ALUMNOS=23, TIPO=ord('T'), DESPLBLOQUE=12, DESPLSEG=13,
             SEGMENTOS=14, BLOQUE=15, EDIFICIO=ord('E'), NCON=16, NCONFLEX=17, NIVELCON=18,
             DISGREGADA=19, FILAMATRIZ=20, COLUMNAMATRIZ=21, MARCA=22, MARCO=1),
    ]
    h['comentario_solucion'] = 'Solución elegida'
    h['textos'] = [texto_libre(5, 0, VACIO, VACIO, ['Guardia', 'patio']),
                   texto_libre(40, VACIO, 1, 2, ['Excursión', '', '', '', 'fin'])]
    comentarios = [comentario_vacio() for _ in range(8)]
    comentarios[0] = dict(TIPO=ord('P'), ENTIDAD=0, TEXTO='Jefa de estudios')
    comentarios[3] = dict(TIPO=ord('G'), ENTIDAD=1, TEXTO='Grupo bilingüe')
    h['comentarios'] = comentarios
    h['cabecera'] = dict(DIAS=5, HORAS=6, CORTE0=3, CORTE1=0, CORTE2=0, CORTE3=0, CORTE4=0,
                         CORTE5=0, MAXHORASDIA=5, MINHORASDIA=2, MEDIASHORAS=1,
                         INICIOSMEDIAHORA=1, VISTAPRGRAS=1, PROFINDET=0, AULAINDET=1,
                         CONEXFLEX=1, MACROSPREF=1, NONUEVOS=0, AULASALTER=1, DOSMARCOS=0)
    return h


def horario_reducido(version):
    """Versions H and K: only what those layouts hold. The resolved indices
    of a line are not stored there; they come back unresolved (29999), but
    for the room, which reading resolves again."""
    h = {}
    activo = 1 if version >= 'K' else 0
    h['nomasig'] = [
        dict(ID=0, NOMBRE='Matemáticas', ABREV='MAT', ABREV8='Matemát', POND=3, DENIVEL='',
             DECURSO='', COLORFONDO=PALETA[0], ESTILOFOND=4, COLORFUENT=0, ACTIV=0),
        dict(ID=1, NOMBRE='Taller de teatro', ABREV='TEAT', ABREV8='Teatro', POND=1,
             DENIVEL='', DECURSO='', COLORFONDO=PALETA[1], ESTILOFOND=4, COLORFUENT=0,
             ACTIV=activo),
    ]
    h['grupos'] = [entidad(0, '1A', area_grupo('T', 'BACH', '1', 'A', 'P1'), 30, 0, 'Primero',
                           bandah=activo)]
    h['profes'] = [entidad(0, 'P1', texto('Pablo Díaz', 81), 5, 2, 'Artes', codigos={3: 'x'}),
                   entidad(1, 'P2', texto('Eva Sanz', 81), 5, 2, '')]
    h['aulas'] = [entidad(0, 'A1', texto('Salón de actos', 81), 80, 0, 'C')]
    h['lineas'] = [
        linea(0, 'MAT', '1A', 'P1', ['A1'], 0, '4', '22', ncon=1 if version >= 'K' else VACIO,
              sesicon='2' if version >= 'K' else ''),
        dict(linea(1, 'TEAT', '1A', 'P2', ['A1'], 0, '2', '2',
                   activ='TEAT' if version >= 'K' else ''),
             EDIFICIO=ord('C'), NALUM=90, TIPO=ord('B'), TIPOCONEX=ord('F'), NIVELCON=4,
             COND='@z00'),
    ]
    h['asigprof'] = [dict(ID=0, IDASIG=0, ASIG='MAT', NIVEL='BACH', CURSO='1',
                          IDPROFES=[0] + [VACIO] * 9, PR=['P1'] + [''] * 9,
                          NGR=[1] + [0] * 9, USADOS=[0] * 10)]
    h['asigdepart'] = []
    if version >= 'L':
        h['asigdepart'] = [dict(
            ID=0, MARCA=1, DEPART='Artes escénicas', IDASIG=1, ASIG='TEAT', NIVEL='BACH',
            CURSO='1', NHORAS='2', SESI='2', TIPO=ord('B'), NGRUPOS=1, THORAS=2, GRUPOS='1A',
            PROFINDET=0, IDPROFES=[1] + list(range(3001, 3010)),
            PR=['P2'] + ['X%d' % k for k in range(2, 11)], NGR=list(range(21, 31)),
            GR=['1A'] + ['Y%d' % k for k in range(2, 11)])]
    conexiones = conexiones_por_defecto()
    if version >= 'K':
        matriz = {(0, 0): dict(LINEA=0, LONGITUD=2, DESPLSEG=0, SEGMENTOS=2, DESPLBLOQUE=0,
                               CONEXION=1, BLOQUE=1, POSICION=0, SESION=0),
                  (0, 1): dict(LINEA=0, LONGITUD=2, DESPLSEG=1, SEGMENTOS=2, DESPLBLOQUE=0,
                               CONEXION=1, BLOQUE=1, POSICION=2, SESION=1),
                  (1, 0): dict(celda_vacia(), LONGITUD=1),
                  (1, 1): dict(celda_vacia(), LONGITUD=1)}
        conexiones[1].update(FILAS=1, MATRIZ=matriz)
    h['conexiones'] = conexiones
    h['comentario_general'] = 'Antiguo'
    h['sesiones'] = [
        sesion(0, 0, 0, 0, 0, 0, 1, segmentos=2, bloque=1),
        sesion(0, 0, 0, 0, 0, 2, 0, desplseg=1, segmentos=2, bloque=1, flags=1),
        dict(sesion(1, 1, 0, 1, 0, 14, 2, segmentos=1), MARCA=5, ALUMNOS=90, DISGREGADA=1,
             PROFEGUARDADO=1, FILAMATRIZ=3, COLUMNAMATRIZ=4),
    ]
    h['comentario_solucion'] = ''
    h['textos'] = [texto_libre(20, 1, VACIO, VACIO, ['Ensayo']),
                   texto_libre(22, VACIO, 0, 0, ['Función', 'final'])]
    h['comentarios'] = [comentario_vacio() for _ in range(4)]
    h['comentarios'][1] = dict(TIPO=ord('P'), ENTIDAD=1, TEXTO='Nueva')
    h['cabecera'] = dict(DIAS=5, HORAS=6, CORTE0=0, CORTE1=0, CORTE2=0, CORTE3=0, CORTE4=0,
                         CORTE5=0, MAXHORASDIA=6, MINHORASDIA=1, MEDIASHORAS=0,
                         INICIOSMEDIAHORA=0, VISTAPRGRAS=0, PROFINDET=0, AULAINDET=0,
                         CONEXFLEX=0, MACROSPREF=1, NONUEVOS=1, AULASALTER=0, DOSMARCOS=0)
    return h


# ---- writing a file ----

def columnas_semana(h):
    c = h['cabecera']
    return c['DIAS'] * c['HORAS'] * (c['MEDIASHORAS'] + 1)


def matriz_en_memoria(conexion, paso):
    """The cells as the model holds them: rows + 1 rows of paso cells and
    one spare cell."""
    celdas = [celda_vacia() for _ in range((conexion['FILAS'] + 1) * paso + 1)]
    for (fila, columna), valores in conexion['MATRIZ'].items():
        celdas[fila * paso + columna] = valores
    return celdas


def columnas_guardadas(conexion, paso):
    ultima = -1
    for (fila, columna), valores in conexion['MATRIZ'].items():
        if fila < conexion['FILAS'] and 0 <= valores['LINEA'] < 10000:
            ultima = max(ultima, columna)
    return max(ultima + 1, 1)


def numeros_cabecera(h):
    numeros = dict(h['cabecera'])
    numeros.update(NUMNOMASIG=len(h['nomasig']), NUMGRUPOS=len(h['grupos']),
                   NUMPROFES=len(h['profes']), NUMAULAS=len(h['aulas']),
                   NUMLINEAS=len(h['lineas']), NUMASIGPROF=len(h['asigprof']),
                   ULTIMASESION=len(h['sesiones']) - 1, NUMTEXTOS=len(h['textos']),
                   NUMASIGDEPART=len(h['asigdepart']), CERO=0)
    return numeros


def columnas_guardadas_todas(h):
    paso = columnas_semana(h)
    return [columnas_guardadas(c, paso) if c['MATRIZ'] is not None else c['COLUMNAS']
            for c in h['conexiones']]


def con_celdas(conexion, columnas, version):
    """Whether the file holds cells of this connection after its header."""
    return (version >= 'K' and conexion['MATRIZ'] is not None and conexion['FILAS'] > 0
            and columnas > 0)


def escribe(h, version):
    etiqueta = 'PALVEX-V%s.00E' % version
    paso = columnas_semana(h)
    conexiones = h['conexiones']
    guardadas = columnas_guardadas_todas(h)
    numeros = numeros_cabecera(h)
    partes = [(etiqueta + ''.join(' %d' % numeros[n] for n in CABECERA) + ' ').encode('ascii')]
    partes += [registro(disposicion(NOMASIG, version), r) for r in h['nomasig']]
    for clase in ('grupos', 'profes', 'aulas'):
        partes += [registro(disposicion(ENTIDAD, version), r) for r in h[clase]]
    partes += [registro(disposicion(LINEA, version), r) for r in h['lineas']]
    partes += [registro(disposicion(ASIGPROF, version), r) for r in h['asigprof']]
    if version >= 'L':
        partes += [registro(disposicion(ASIGDEPART, version), r) for r in h['asigdepart']]
    for c, columnas in zip(conexiones, guardadas):
        partes.append(registro(CONEXION, dict(c, COLUMNAS=columnas)))
    for c, columnas in zip(conexiones, guardadas):
        if not con_celdas(c, columnas, version):
            continue
        celdas = matriz_en_memoria(c, paso)
        for fila in range(c['FILAS'] + 1):
            for j in range(columnas + 1):
                partes.append(registro(CELDA, celdas[fila * paso + j]))
    partes.append(texto(h['comentario_general'], 1200))
    partes += [registro(disposicion(SESION, version), r) for r in h['sesiones']]
    partes.append(texto(h['comentario_solucion'], 1200))
    partes += [registro(disposicion(TEXTOLIBRE, version), textos_con_abreviaturas(h, r))
               for r in h['textos']]
    partes += [registro(COMENTARIO, r) for r in h['comentarios']]
    return b''.join(partes)


def textos_con_abreviaturas(h, t):
    def abrev(clase, i):
        return h[clase][i]['ABREV'] if i != VACIO else ''
    return dict(t, ABPROFE=abrev('profes', t['PROFE']), ABGRUPO=abrev('grupos', t['GRUPO']),
                ABAULA=abrev('aulas', t['AULA']))


def como_queda_al_leer(h):
    """A teacher without a department gets "-"."""
    for profe in h['profes']:
        if not profe['TEXTO2'].strip():
            profe['TEXTO2'] = '-'
    return h


# ---- what the model must hold after reading ----

def valor_esperado(tipo, valor):
    """The value as the test compares it: integers in decimal, a text as the
    hex of its bytes up to its NUL ("-" when empty), raw bytes in hex."""
    if tipo in ('i', 'h', 'B'):
        return tipo, str(valor)
    clase, n = tipo
    datos = texto(valor, n)
    if clase == 't':
        datos = datos.split(b'\0')[0]
    return clase, datos.hex() or '-'


def describe(salida, parte, indice, disposicion, valores):
    """One line per field of the record, named as the current layout names it."""
    for campo in disposicion[1]:
        nombre, _, tipo = campo[:3]
        if len(campo) == 5:
            elementos = [('%s.%d' % (nombre, k), valores[nombre][k]) for k in range(campo[3])]
        else:
            elementos = [(nombre, valores[nombre])]
        for etiqueta, valor in elementos:
            clase, texto_valor = valor_esperado(tipo, valor)
            salida.append('%s %s %s %s %s' % (parte, indice, etiqueta, clase, texto_valor))


def esperado(h, version):
    """Every field of every record the file holds, as the model holds it
    once the file (of the given version) has been read: the current layout's
    fields, with what an older version does not store at its reset value."""
    salida = []
    numeros = numeros_cabecera(h)
    for nombre in CABECERA[:-1]:
        salida.append('cabecera 0 %s i %d' % (nombre, numeros[nombre]))
    partes = [('nomasig', NOMASIG['R']), ('grupos', ENTIDAD['R']), ('profes', ENTIDAD['R']),
              ('aulas', ENTIDAD['R']), ('lineas', LINEA['R']), ('asigprof', ASIGPROF['R']),
              ('asigdepart', ASIGDEPART['R']), ('sesiones', SESION['R']),
              ('textos', TEXTOLIBRE['R']), ('comentarios', COMENTARIO)]
    for parte, disposicion in partes:
        for i, r in enumerate(h[parte]):
            describe(salida, parte, i, disposicion, r)
    paso = columnas_semana(h)
    for n, (c, columnas) in enumerate(zip(h['conexiones'], columnas_guardadas_todas(h))):
        leida = con_celdas(c, columnas, version)
        describe(salida, 'conexiones', n, CONEXION, dict(c, COLUMNAS=paso if leida else columnas))
        if not leida:
            continue
        celdas = matriz_en_memoria(c, paso)
        for fila in range(c['FILAS'] + 1):
            for j in range(columnas + 1):
                describe(salida, 'celdas', '%d:%d:%d' % (n, fila, j), CELDA,
                         celdas[fila * paso + j])
    for parte in ('comentario_general', 'comentario_solucion'):
        salida.append('%s 0 TEXTO t %s' % (parte, valor_esperado(('t', 1200), h[parte])[1]))
    return '\n'.join(salida) + '\n'


# One version of every older layout; each differs from the one before in
# some part.
VERSIONES_ANTIGUAS = ['H', 'I', 'K', 'L', 'M', 'O', 'P']


def main(carpeta):
    os.makedirs(carpeta, exist_ok=True)
    salidas = {
        'R.DAT': escribe(horario_completo(), 'R'),
    }
    lecturas = {'R.ESPERADO': esperado(horario_completo(), 'R')}
    for version in VERSIONES_ANTIGUAS:
        leido = como_queda_al_leer(horario_reducido(version))
        salidas[version + '.DAT'] = escribe(horario_reducido(version), version)
        salidas[version + '_COMO_R.DAT'] = escribe(leido, 'R')
        lecturas[version + '.ESPERADO'] = esperado(leido, version)
    for nombre, datos in salidas.items():
        with open(os.path.join(carpeta, nombre), 'wb') as f:
            f.write(datos)
    for nombre, lineas in lecturas.items():
        with open(os.path.join(carpeta, nombre), 'w', encoding='ascii') as f:
            f.write(lineas)


if __name__ == '__main__':
    main(sys.argv[1])
