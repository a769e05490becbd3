// A small hand-made timetable for the session lists, the information pages
// and the summary line: named teachers, groups, rooms, subjects and lines,
// and sessions placed by writing the occupancy directly, so that each case
// says exactly what the model holds.
#pragma once

#include <algorithm>
#include <cstring>

#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "modelo_fixture.h"

class ListasTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    ASSERT_EQ(ReservaDatosLineas(), 1);
    gUltimaSesion = -1;
  }

  static void Entidad(TEntidad* array, int& cuenta, int i, const char* abrev, const char* nombre = "") {
    array[i].ID = i;
    CopiaTexto(array[i].ABREV, abrev);
    CopiaTexto(array[i].NOMBRE, nombre);
    cuenta = std::max(cuenta, i + 1);
  }
  static void Profe(int i, const char* abrev, const char* nombre = "") { Entidad(gProfes, gNumProfes, i, abrev, nombre); }
  static void Grupo(int i, const char* abrev) { Entidad(gGrupos, gNumGrupos, i, abrev); }
  static void Aula(int i, const char* abrev) { Entidad(gAulas, gNumAulas, i, abrev); }
  static void Asig(int i, const char* abrev, const char* larga) {
    gNomAsig[i].ID = i;
    CopiaTexto(gNomAsig[i].ABREV, abrev);
    CopiaTexto(gNomAsig[i].ABREV8, larga);
    gNumNomAsig = std::max(gNumNomAsig, i + 1);
  }

  // A line of weekly hours horas (text, "3" or "1½") for subject, group,
  // teacher and room, outside any connection.
  static TLineaAsig& Linea(int i, int asig, int grupo, int profe, int aula, const char* horas = "1") {
    TLineaAsig& l = gLineas[i];
    l.ID = i;
    l.IdAsig = asig;
    l.IdGrupo = grupo;
    l.IdProfe = profe;
    l.IdAula = aula;
    CopiaTexto(l.NHORAS, horas);
    l.NCON = l.NCONFLEX = l.NIVELCON = kVacio;
    l.TIPO = ' ';
    gNumLineas = std::max(gNumLineas, i + 1);
    return l;
  }

  // An unplaced one-hour session of line, a ring of its own.
  static TSesion& Sesion(int i, int linea) {
    TSesion& s = gSesiones[i];
    const TLineaAsig& l = gLineas[linea];
    s.linea = linea;
    s.asig = l.IdAsig;
    s.grupo = l.IdGrupo;
    s.profe = l.IdProfe;
    s.aula = l.IdAula;
    s.tipo = l.TIPO;
    s.longitud = 2;
    s.segmentos = 1;
    s.desplSegmento = 0;
    s.siguiente = i;
    s.posicion = kSinPosicion;
    gUltimaSesion = std::max(gUltimaSesion, i);
    return s;
  }

  static int Ranura(int dia, int media) { return dia * gHorasDia * 2 + media; }

  // Session i at day and half-slot of the day, in its group's, teacher's and
  // room's layer (frame for the persons, capa for the room).
  static void Coloca(int i, int dia, int media, int capaAula = 0) {
    TSesion& s = gSesiones[i];
    s.posicion = Ranura(dia, media);
    const int marco = s.marco == 1 ? 1 : 0;
    for (int k = 0; k < s.longitud; ++k) {
      const int r = s.posicion + k;
      if (s.grupo >= 0 && s.grupo < kIndeterminado) gGrupos[s.grupo].ocupacion[marco * gRanurasMax + r] = i;
      if (s.profe >= 0 && s.profe < kIndeterminado) gProfes[s.profe].ocupacion[marco * gRanurasMax + r] = i;
      if (s.aula >= 0 && s.aula < kIndeterminado) gAulas[s.aula].ocupacion[capaAula * gRanurasMax + r] = i;
    }
  }

  // Marks half-slots [desde, hasta) of a day in one layer of an entity.
  static void Ocupa(TEntidad& e, int capa, int dia, int desde, int hasta, int sesion = 0) {
    for (int k = desde; k < hasta; ++k) e.ocupacion[capa * gRanurasMax + Ranura(dia, k)] = sesion;
  }
};
