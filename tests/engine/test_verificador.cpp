/*
 * Tests the timetable checker, VerificaHorario, from two sides. The parameterised tests fill a
 * whole school, build its sessions, place the rings greedily with the engine's own primitives and
 * expect no faults, then write one ring over another's time and expect an overlap. The
 * table-driven test writes small timetables straight into the session array and compares the kinds
 * of fault found with those expected. Everything passes through the engine's global arrays, so the
 * order is fixed: fill the school, create the sessions, place them, then check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/busqueda.h"
#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "fixtures/verificador.h"
#include "modelo_fixture.h"

namespace {

using fixtures::Escuela;
using fixtures::Falta;

// ---- Greedy placement with the engine's primitives ----

std::vector<int> MiembrosReales(int asa) {
  std::vector<int> miembros;
  int m = asa;
  // Follows the circular siguiente links until they return to asa. Testing at the end lets a ring
  // of one session, which points to itself, be visited once.
  do {
    // Sessions whose line is gMaxLineas or above are left out, as callers use the line as an index
    // into gLineas.
    if (gSesiones[m].linea < gMaxLineas) miembros.push_back(m);
    m = gSesiones[m].siguiente;
  } while (m != asa);
  return miembros;
}

// Cell where member m lands if its ring starts at ranura. With Paso() at 2, a start of 24 and
// offsets 1 and 1 give 24 + 2 * 2 = 28. The result is not checked against the day or the week;
// CabeYPermitida does that.
int Posicion(int m, int ranura) {
  const TSesion& s = gSesiones[m];
  return ranura + (s.desplBloque + s.desplSegmento) * Paso();
}

using Cuadro = std::array<char, kRanurasMax>;

// The combined grid of each member's line, as the search would merge it.
std::vector<Cuadro> CuadrosDe(const std::vector<int>& miembros) {
  std::vector<Cuadro> cuadros;
  for (int m : miembros) {
    TCuadroPref cuadro;
    // The merge starts from a grid of '.', so no cell is read uninitialised.
    std::fill(std::begin(cuadro), std::end(cuadro), '.');
    CuadroLinea(&gLineas[gSesiones[m].linea], cuadro, kFundeFuerza);
    cuadros.emplace_back();
    std::copy(std::begin(cuadro), std::end(cuadro), cuadros.back().begin());
  }
  return cuadros;
}

// Every member inside the ring's day, on cells its line's grid allows.
bool CabeYPermitida(const std::vector<int>& miembros, const std::vector<Cuadro>& cuadros,
                    int ranura) {
  const int medias = gHorasDia * 2;
  for (std::size_t k = 0; k < miembros.size(); ++k) {
    const int m = miembros[k];
    const int pos = Posicion(m, ranura);
    // The first test rejects a member pushed into another day, the second one that starts in the
    // day but runs past its end. With 12 half-slots a day, length 2 fits at 10 (10 + 2 = 12) but
    // not at 11 (13). This must precede the grid loop, as it keeps the cell index inside the week.
    if (pos / medias != ranura / medias || pos % medias + gSesiones[m].longitud > medias)
      return false;
    for (int c = pos; c < pos + gSesiones[m].longitud; ++c)
      if (cuadros[k][c] == 'x' || cuadros[k][c] == 'z') return false;
  }
  return true;
}

// A negative cell holds no session, so it is ruled out before its value is used as a session
// index.
bool CeldaDelAnillo(const std::int32_t* capa, int c, int m) {
  return capa[c] >= 0 && MismoAnillo(capa[c], m);
}

// Whether ColocaAnillo wrote every cell of every member: nothing was left to
// another ring.
bool EscritoEntero(const std::vector<int>& miembros) {
  for (int m : miembros) {
    const TSesion& s = gSesiones[m];
    if (s.posicion < 0) return false;
    // A room below kIndeterminado is fixed by the line; otherwise the one chosen for this
    // placement counts.
    const int aula = s.aula < kIndeterminado ? s.aula : s.aulaElegida;
    for (int c = s.posicion; c < s.posicion + s.longitud; ++c) {
      // Group and teacher occupancy keeps one stretch of gRanurasMax cells per time frame, so cell
      // c of frame 1 is at gRanurasMax + c.
      const int capa = s.marco * gRanurasMax;
      if (!CeldaDelAnillo(gGrupos[s.grupo].ocupacion + capa, c, m)) return false;
      if (!CeldaDelAnillo(gProfes[s.profe].ocupacion + capa, c, m)) return false;
      if (aula >= kIndeterminado) continue;
      // A room's layers are places, not time frames: the session may sit in any of the kCapasAula
      // layers, and each cell is looked up separately.
      bool tomada = false;
      for (int k = 0; k < kCapasAula && !tomada; ++k)
        tomada = CeldaDelAnillo(gAulas[aula].ocupacion + k * gRanurasMax, c, m);
      if (!tomada) return false;
    }
  }
  return true;
}

// The rooms a ring may take: the alternatives of its member that has some
// (a connection's other members have rooms of their own), or none to choose.
std::vector<int> Alternativas(int asa) {
  const std::vector<int> miembros = MiembrosReales(asa);
  const auto conEleccion =
      std::find_if(miembros.begin(), miembros.end(), [](int m) { return gSesiones[m].aula == kIndeterminado; });
  // One kVacio entry rather than an empty list: the caller loops over the result, and with no
  // entries it would never try to place a ring that has no room to choose.
  if (conEleccion == miembros.end()) return {kVacio};
  std::vector<int> aulas;
  for (const char* abrev : gLineas[gSesiones[*conEleccion].linea].AULA)
    if (abrev[0]) aulas.push_back(BuscaEntidad(gAulas, gNumAulas, abrev, -1));
  return aulas;
}

bool IntentaColocar(int asa, int ranura, int aula) {
  const std::vector<int> miembros = MiembrosReales(asa);
  // The room has to be set before ColocaAnillo, and EscritoEntero reads it again afterwards to
  // know which room's layers to inspect.
  for (int m : miembros)
    if (gSesiones[m].aula == kIndeterminado) gSesiones[m].aulaElegida = aula;
  ColocaAnillo(asa, ranura);
  if (EscritoEntero(miembros) && !fixtures::ChocaEntreMarcos(asa)) return true;
  // Takes back a partial or clashing placement, so the next slot or room is tried without this
  // ring's leftovers.
  QuitaAnillo(asa);
  return false;
}

// Places each ring at the first slot and room the engine takes whole and
// where, across the time frames, no ring of its groups, teachers or rooms
// meets it in clock time; returns how many rings were placed.
int ColocaVoraz(const std::vector<int>& anillos) {
  int colocados = 0;
  for (int asa : anillos) {
    const std::vector<int> miembros = MiembrosReales(asa);
    const std::vector<Cuadro> cuadros = CuadrosDe(miembros);
    bool hecho = false;
    for (int s = 0; s < gNumDias * gHorasDia * 2 && !hecho; s += Paso()) {
      // Slots that break the day or the grids are dropped before any room is tried, since neither
      // test depends on the room.
      if (!CabeYPermitida(miembros, cuadros, s)) continue;
      // The assignment inside the condition is intended: success leaves the room loop through
      // break and ends the slot loop through hecho.
      for (int aula : Alternativas(asa))
        if ((hecho = IntentaColocar(asa, s, aula))) break;
    }
    colocados += hecho;
  }
  return colocados;
}

class VerificadorEscuelasTest : public ModeloTest, public ::testing::WithParamInterface<Escuela> {};

TEST_P(VerificadorEscuelasTest, ColocacionVorazSinFaltas) {
  fixtures::LlenaEscuela(fixtures::EscuelaEntera(GetParam()));
  ASSERT_TRUE(fixtures::ConstruyeSesiones());
  const std::vector<int> anillos = fixtures::Anillos();
  const int colocados = ColocaVoraz(anillos);
  // Strictly more than half: of 10 rings, 5 are too few and 6 are enough. Without this bound, a
  // fill that placed nothing would pass the next check with an empty timetable.
  EXPECT_GT(colocados * 2, static_cast<int>(anillos.size())) << "the fill should place most rings";
  const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
}

// Two placed rings of one teacher in one frame at different times.
std::pair<int, int> DosDelMismoProfesor(const std::vector<int>& anillos) {
  for (int x : anillos) {
    for (int y : anillos) {
      const TSesion& sx = gSesiones[x];
      const TSesion& sy = gSesiones[y];
      // Requiring different positions also rules out pairing a ring with itself. Only the session
      // at each ring's head is compared.
      if (sx.posicion >= 0 && sy.posicion >= 0 && sx.profe == sy.profe && sx.marco == sy.marco &&
          sx.posicion != sy.posicion)
        return {x, y};
    }
  }
  return {-1, -1};
}

// Two placed rings of one teacher, one written straight into the other's time.
TEST_P(VerificadorEscuelasTest, ProfesorDobleEscritoEnLasPosiciones) {
  fixtures::LlenaEscuela(fixtures::EscuelaEntera(GetParam()));
  ASSERT_TRUE(fixtures::ConstruyeSesiones());
  const std::vector<int> anillos = fixtures::Anillos();
  ColocaVoraz(anillos);
  const auto [a, b] = DosDelMismoProfesor(anillos);
  ASSERT_GE(a, 0);
  // Undoes Posicion to recover the slot where ring a starts: with Paso() at 2, position 28 and
  // offsets adding up to 2 give 24. Each member of b then gets its own offset from that slot, so b
  // keeps its shape.
  const int ranura = gSesiones[a].posicion - (gSesiones[a].desplBloque + gSesiones[a].desplSegmento) * Paso();
  // Only posicion changes here; the occupancy layers still show the old placement.
  for (int m : MiembrosReales(b)) gSesiones[m].posicion = Posicion(m, ranura);
  // The trailing space keeps a short name from matching a longer one: "teacher P1 " is not found
  // in "teacher P10 ".
  const std::string profe = std::string("teacher ") + gProfes[gSesiones[a].profe].ABREV + " ";
  const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
  // One matching overlap is enough, since the moved ring may cause other faults as well.
  EXPECT_TRUE(std::any_of(faltas.begin(), faltas.end(), [&](const fixtures::Violacion& v) {
    return v.falta == Falta::Solape && v.texto.find(profe) != std::string::npos;
  })) << fixtures::Describe(faltas);
}

// Gives the test suffix, such as ColocacionVorazSinFaltas/Pequena. The array is indexed by the
// enum's value, so its order and length must follow the enumerators of Escuela.
std::string NombreEscuela(const ::testing::TestParamInfo<Escuela>& info) {
  constexpr const char* kNombres[] = {"Pequena", "Mediana", "Grande", "Anillos"};
  return kNombres[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Todas, VerificadorEscuelasTest,
                         ::testing::Values(Escuela::Pequena, Escuela::Mediana, Escuela::Grande,
                                           Escuela::Anillos),
                         NombreEscuela);

// ---- Hand-made timetables ----

// 5 days of 6 whole hours: 12 half-slots a day; hour h of day d is d * 12 + 2h.
constexpr int kMedias = 12;
constexpr int kEntidades = 3;
constexpr int kLineas = 4;
constexpr int kNada = kVacio;

// Hora(1, 2) is 12 + 4 = 16, and a one-hour session there covers cells 16 and 17.
int Hora(int dia, int hora) { return dia * kMedias + hora * 2; }

// One segment as a case writes it.
struct Seg {
  int grupo = kNada, profe = kNada, aula = kNada;
  int pos = kSinPosicion;
  int linea = 0;
  int desplSegmento = 0;
  int longitud = 2;
  char marco = 0;
  int profeElegido = kNada, aulaElegida = kNada, profeReasig = kNada;
  int ncon = kNada, fila = kByteSinFijar, columna = kByteSinFijar;
};

// Writes the segments as one ring after the sessions already there.
void Anillo(const std::vector<Seg>& segs) {
  // Without a solution, the ring starts at session 0 whatever gUltimaSesion holds; later calls in
  // the same case append.
  const int primera = gHaySolucion ? gUltimaSesion + 1 : 0;
  for (std::size_t k = 0; k < segs.size(); ++k) {
    const Seg& g = segs[k];
    TSesion& s = gSesiones[primera + k];
    s.linea = g.linea;
    s.grupo = g.grupo;
    s.profe = g.profe;
    s.aula = g.aula;
    s.posicion = g.pos;
    // The offset is stored but not added to pos, so a case gives each segment its own cell and can
    // make the two disagree on purpose.
    s.desplSegmento = static_cast<std::int16_t>(g.desplSegmento);
    s.segmentos = static_cast<std::int16_t>(segs.size());
    s.longitud = static_cast<std::uint8_t>(g.longitud);
    s.marco = g.marco;
    s.profeElegido = g.profeElegido;
    s.aulaElegida = g.aulaElegida;
    s.profeReasig = g.profeReasig;
    s.NCON = static_cast<std::int16_t>(g.ncon);
    s.filaMatriz = static_cast<std::uint8_t>(g.fila);
    s.columnaMatriz = static_cast<std::uint8_t>(g.columna);
    // The last segment links back to the first: two segments from session 1 give 1 to 2 and 2 to
    // 1, and a lone segment points to itself.
    s.siguiente = static_cast<int>(primera + (k + 1) % segs.size());
  }
  gUltimaSesion = primera + static_cast<int>(segs.size()) - 1;
  gHaySolucion = 1;
}

void Uno(const Seg& g) { Anillo({g}); }

// Groups G0.., teachers P0.., rooms A0.. and lines 0.. in use.
void Escuela() {
  // From here on, plain Escuela means this function, which hides the enum of that name, so code
  // using the type has to stay above it.
  struct {
    TEntidad* array;
    int* cuenta;
    char letra;
  } const kinds[] = {{gGrupos, &gNumGrupos, 'G'}, {gProfes, &gNumProfes, 'P'}, {gAulas, &gNumAulas, 'A'}};
  for (const auto& k : kinds) {
    for (int i = 0; i < kEntidades; ++i) {
      k.array[i].ID = i;
      std::snprintf(k.array[i].ABREV, kLongAbrev, "%c%d", k.letra, i);
    }
    *k.cuenta = kEntidades;
  }
  for (int i = 0; i < kLineas; ++i) gLineas[i].ID = i;
  gNumLineas = kLineas;
}

// Two frames: hours of frame 0 start at 8:00, those of frame 1 at 8:30.
void DosMarcos() {
  gDosMarcos = 1;
  for (int marco = 0; marco < gCapasOcupacion; ++marco) {
    for (int fila = 0; fila < kFilasHoras; ++fila) {
      TFilaHoras& h = gTablaHoras[marco][fila];
      // Frame 1, row 2 gives 480 + 30 + 60 = 570 minutes, written "09:30". Rows start 30 minutes
      // apart but last 60.
      const int minuto = 8 * 60 + marco * 30 + fila * 30;
      std::snprintf(h.inicio, sizeof h.inicio, "%02d:%02d", minuto / 60, minuto % 60);
      std::snprintf(h.duracion, sizeof h.duracion, "60");
    }
  }
}

// One row of the table: a name shown on failure, the steps that write the timetable over a fresh
// school, and the faults expected. A kind listed once must be found exactly once.
struct Caso {
  const char* nombre;
  std::function<void()> prepara;
  std::vector<Falta> esperadas;
};

const Seg kClase0{.grupo = 0, .profe = 0, .aula = 0, .pos = Hora(1, 2)};

const std::vector<Caso>& Casos() {
  static const std::vector<Caso> casos = {
      {"apart", [] { Uno(kClase0); Uno({.grupo = 1, .profe = 1, .aula = 1, .pos = Hora(1, 2)}); }, {}},
      {"teacher twice at once",
       [] { Uno(kClase0); Uno({.grupo = 1, .profe = 0, .aula = 1, .pos = Hora(1, 2)}); },
       {Falta::Solape}},
      {"group twice at once",
       [] { Uno(kClase0); Uno({.grupo = 0, .profe = 1, .aula = 1, .pos = Hora(1, 2)}); },
       {Falta::Solape}},
      {"teacher in consecutive hours",
       [] { Uno(kClase0); Uno({.grupo = 1, .profe = 0, .aula = 1, .pos = Hora(1, 3)}); }, {}},
      {"a connection block shares its group and room",
       [] {
         // Both segments share ncon and columna and differ in fila. That makes them one block, so
         // the repeated group and room are no fault, unlike in the case of a group twice at once.
         Anillo({{.grupo = 0, .profe = 0, .aula = 0, .pos = Hora(2, 0), .ncon = 1, .fila = 0, .columna = 0},
                 {.grupo = 0, .profe = 1, .aula = 0, .pos = Hora(2, 0), .linea = 1, .ncon = 1, .fila = 1,
                  .columna = 0}});
       },
       {}},
      {"connection block split over two times",
       [] {
         // Same ncon and columna, but cells 24 and 26. Groups and teachers differ, so the split
         // block is the only fault.
         Uno({.grupo = 0, .profe = 0, .pos = Hora(2, 0), .ncon = 1, .fila = 0, .columna = 0});
         Uno({.grupo = 1, .profe = 1, .pos = Hora(2, 1), .linea = 1, .ncon = 1, .fila = 1, .columna = 0});
       },
       {Falta::Conexion}},
      {"room over its capacity of one",
       [] { Uno(kClase0); Uno({.grupo = 1, .profe = 1, .aula = 0, .pos = Hora(1, 2)}); },
       {Falta::Aforo}},
      {"room of capacity two takes two",
       [] {
         // The digit goes in both half-slots of the class, 16 and 17, since capacity is given per
         // cell.
         std::fill_n(gAulas[0].cuadro + Hora(1, 2), 2, '2');
         Uno(kClase0);
         Uno({.grupo = 1, .profe = 1, .aula = 0, .pos = Hora(1, 2)});
       },
       {}},
      {"room of capacity two given three",
       [] {
         // Both half-slots are over capacity, yet one Aforo is expected, not one per cell.
         std::fill_n(gAulas[0].cuadro + Hora(1, 2), 2, '2');
         Uno(kClase0);
         Uno({.grupo = 1, .profe = 1, .aula = 0, .pos = Hora(1, 2)});
         Uno({.grupo = 2, .profe = 2, .aula = 0, .pos = Hora(1, 2)});
       },
       {Falta::Aforo}},
      {"chosen alternative room over capacity",
       [] {
         // Here the room is reached through aulaElegida and in the next session through aula; both
         // must count towards room 1.
         Uno({.grupo = 0, .profe = 0, .aula = kIndeterminado, .pos = Hora(0, 0), .aulaElegida = 1});
         Uno({.grupo = 1, .profe = 1, .aula = 1, .pos = Hora(0, 0)});
       },
       {Falta::Aforo}},
      {"teacher grid 'z'", [] { gProfes[0].cuadro[Hora(1, 2) + 1] = 'z'; Uno(kClase0); },
       {Falta::Prohibida}},
      {"line grid 'x'", [] { gLineas[0].cuadro[Hora(1, 2)] = 'x'; Uno(kClase0); }, {Falta::Relajable}},
      {"room grid 'p' and a digit allow",
       [] {
         gAulas[0].cuadro[Hora(1, 2)] = 'p';
         gAulas[0].cuadro[Hora(1, 2) + 1] = '3';
         Uno(kClase0);
       },
       {}},
      {"group condition 'z' on every day",
       [] {
         // Bounds are written as '0' plus a half-slot of the day. The class at cell 16 starts at
         // 16 - 12 = 4 and ends at 6, so the text is "@z46".
         std::snprintf(gGrupos[0].condiciones, kLongCondiciones, "@z%c%c", '0' + 4, '0' + 6);
         Uno(kClase0);
       },
       {Falta::Prohibida}},
      {"a later '.' condition lifts an earlier 'x'",
       [] {
         // Builds "@x0<B.46", where '<' is '0' + 12, the day's end. The 'x' covers the class too,
         // so the empty result depends on the later '.' winning.
         std::snprintf(gGrupos[0].condiciones, kLongCondiciones, "@x%c%cB.%c%c", '0', '0' + 12, '0' + 4,
                       '0' + 6);
         Uno(kClase0);
       },
       {}},
      {"condition 'z' on another day", [] {
         std::snprintf(gGrupos[0].condiciones, kLongCondiciones, "Cz%c%c", '0', '0' + 12);
         Uno(kClase0);
       },
       {}},
      {"two-hour session past the day's end",
       [] {
         // Cells 10 and 12 are consecutive by number, but 10 / 12 is day 0 and 12 / 12 is day 1.
         Anillo({{.grupo = 0, .profe = 0, .pos = Hora(0, 5)},
                 {.grupo = 0, .profe = 0, .pos = Hora(1, 0), .desplSegmento = 1}});
       },
       {Falta::FueraDelDia}},
      {"hour starting at the day's last half", [] { Uno({.grupo = 0, .pos = Hora(0, 5) + 1}); },
       {Falta::FueraDelDia}},
      {"outside the week", [] { Uno({.grupo = 0, .pos = Hora(5, 0)}); }, {Falta::FueraDelDia}},
      {"segments not contiguous",
       [] {
         // Offset 1 calls for cell 2, right after the first hour, but the segment is at 4.
         Anillo({{.grupo = 0, .pos = Hora(0, 0)}, {.grupo = 0, .pos = Hora(0, 2), .desplSegmento = 1}});
       },
       {Falta::Anillo}},
      {"ring partly placed",
       [] { Anillo({{.grupo = 0, .pos = Hora(0, 0)}, {.grupo = 0, .desplSegmento = 1}}); },
       {Falta::Anillo}},
      {"ring that does not close",
       [] {
         Anillo({{.grupo = 0, .pos = Hora(0, 0)}, {.grupo = 0, .pos = Hora(0, 1), .desplSegmento = 1}});
         // Positions and offsets are right; only the link is broken. A walk from session 0 reaches
         // 1 and stays there, never returning to 0.
         gSesiones[1].siguiente = 1;
       },
       {Falta::Anillo}},
      {"'*' teacher with none chosen", [] { Uno({.grupo = 0, .profe = kIndeterminado, .pos = 0}); },
       {Falta::SinEleccion}},
      {"chosen teacher twice at once",
       [] {
         Uno({.grupo = 0, .profe = kIndeterminado, .pos = 0, .profeElegido = 1});
         Uno({.grupo = 1, .profe = 1, .pos = 0});
       },
       {Falta::Solape}},
      {"reassigned teacher replaces the line's",
       [] {
         // Teacher 2 takes over the first session, which frees teacher 0 for the second. If the
         // line's teacher still counted, this would be an overlap.
         Uno({.grupo = 0, .profe = 0, .pos = 0, .profeReasig = 2});
         Uno({.grupo = 1, .profe = 0, .pos = 0});
       },
       {}},
      {"frames overlapping in clock time",
       [] {
         // Both sessions have position 0, but the clock times are 8:00 to 9:00 and 8:30 to 9:30,
         // so teacher 0 is double-booked from 8:30.
         DosMarcos();
         Uno({.grupo = 0, .profe = 0, .pos = Hora(0, 0)});
         Uno({.grupo = 1, .profe = 0, .pos = Hora(0, 0), .marco = 1});
       },
       {Falta::Solape}},
      {"frames overlapping one row apart",
       [] {
         DosMarcos();
         Uno({.grupo = 0, .profe = 0, .pos = Hora(0, 1)});
         Uno({.grupo = 1, .profe = 0, .pos = Hora(0, 0), .marco = 1});
       },
       {Falta::Solape}},
      {"a half hour of one frame inside an hour of the other",
       [] {
         DosMarcos();
         // Has to follow DosMarcos, which would overwrite the row. The session from 8:15 to 8:45
         // lies wholly within 8:00 to 9:00, so neither start nor end coincides.
         std::snprintf(gTablaHoras[1][0].inicio, sizeof gTablaHoras[1][0].inicio, "08:15");
         std::snprintf(gTablaHoras[1][0].duracion, sizeof gTablaHoras[1][0].duracion, "30");
         Uno({.grupo = 0, .profe = 0, .pos = Hora(0, 0)});
         Uno({.grupo = 1, .profe = 0, .pos = Hora(0, 0), .marco = 1});
       },
       {Falta::Solape}},
      {"frames not overlapping",
       [] {
         DosMarcos();
         Uno({.grupo = 0, .profe = 0, .pos = Hora(0, 0)});
         Uno({.grupo = 1, .profe = 0, .pos = Hora(0, 1), .marco = 1});
       },
       {}},
      {"frames overlapping on different days",
       [] {
         DosMarcos();
         Uno({.grupo = 0, .profe = 0, .pos = Hora(0, 0)});
         Uno({.grupo = 1, .profe = 0, .pos = Hora(1, 0), .marco = 1});
       },
       {}},
  };
  return casos;
}

class VerificadorTest : public ModeloTest {};

TEST_F(VerificadorTest, CasosHechosAMano) {
  for (const Caso& caso : Casos()) {
    // The cases share one test and its global state, so each starts from an emptied model. Escuela
    // comes before prepara, which refers to its groups, teachers, rooms and lines.
    VaciaTodo();
    Escuela();
    caso.prepara();
    const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
    std::vector<Falta> halladas;
    for (const fixtures::Violacion& v : faltas) halladas.push_back(v.falta);
    std::vector<Falta> esperadas = caso.esperadas;
    // Sorting both sides makes the order of the faults irrelevant while their number still counts:
    // a missing, extra or repeated fault fails the case, and the loop goes on to the next.
    std::sort(halladas.begin(), halladas.end());
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(halladas, esperadas) << caso.nombre << "\n" << fixtures::Describe(faltas);
  }
}

}  // namespace
