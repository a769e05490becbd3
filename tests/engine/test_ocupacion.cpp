/*
 * Checks how rings of linked session records are placed on a timetable and taken off it again.
 * Placing writes each member's session index into the occupancy cells of its group, teacher and
 * room, and removing has to clear those cells. Everything works on shared globals: Prepara empties
 * them, Anillo appends a ring after gUltimaSesion, and Fondo places other rings to collide with.
 * Fotografia copies cells and sessions so that Diferencia can name the first change. Prepara must
 * come before the rings, as it restarts the session numbering.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "modelo_fixture.h"

namespace {

// 5 days of 6 hours: 12 half-slots a day, 60 in use.
constexpr int kMediasOcupacion = 12;
// Slots from 60 on are outside this week although a layer holds 280 cells, so they make in-array
// positions that must still be refused.
constexpr int kUsadasOcupacion = 60;
// Groups, teachers and rooms 0..3 are in use; index 4 names a record that is not.
constexpr int kEntidadesOcupacion = 4;
// Index 4 is inside the arrays but its ID stays empty, which tests a reference that is in range
// and yet names no record.
constexpr int kSinUso = kEntidadesOcupacion;
constexpr int kLineaPrimera = 1;

// An hour takes two half-slots: day 2, hour 1 is 2 * 12 + 1 * 2 = 26.
int Ranura(int dia, int hora) { return dia * kMediasOcupacion + hora * 2; }

// One session record as a test writes it; every other field keeps what
// VaciaSesiones left.
struct Miembro {
  // kVacio in a field means that the member names no such entity. longitud counts half-slots, so
  // the default of 2 is a whole hour and 1 is half an hour.
  int linea = kLineaPrimera;
  int grupo = kVacio;
  int profe = kVacio;
  int aula = kVacio;
  int grupoReasig = kVacio;
  int profeReasig = kVacio;
  int profeElegido = kVacio;
  int aulaReasig = kVacio;
  int aulaElegida = kVacio;
  int desplBloque = 0;
  int desplSegmento = 0;
  int longitud = 2;
  char marco = 0;
};

// A filler only holds a place in the ring. Without line or length it has no cells to take.
const Miembro kRelleno{.linea = kVacio, .longitud = 0};

// The n segments of one session, one step each.
std::vector<Miembro> Segmentos(int n, Miembro m) {
  // m is the function's own copy, so its offset can change between pushes: n = 3 gives members
  // with offsets 0, 1 and 2 that are otherwise equal.
  std::vector<Miembro> r;
  for (int k = 0; k < n; ++k) {
    m.desplSegmento = static_cast<std::int16_t>(k);
    r.push_back(m);
  }
  return r;
}

// The layers of an entity follow one another in its block, so cell 5 of layer 2 is at 2 * 280 + 5
// = 565. Nothing is checked here: the layer must exist for that kind of entity.
std::int32_t* Capa(TEntidad* array, int i, int capa) {
  return array[i].ocupacion + capa * gRanurasMax;
}
std::int32_t& GrupoOcupacion(int i, int c, int capa = 0) { return Capa(gGrupos, i, capa)[c]; }
std::int32_t& ProfeOcupacion(int i, int c, int capa = 0) { return Capa(gProfes, i, capa)[c]; }
std::int32_t& AulaOcupacion(int i, int c, int capa = 0) { return Capa(gAulas, i, capa)[c]; }

// All occupancy of the entities in use and the whole session list.
struct Foto {
  std::vector<std::int32_t> celdas;
  std::vector<TSesion> sesiones;
};

struct Clase {
  const char* nombre;
  // Points to the global pointer, not to the array, because this table is built before a fixture
  // allocates the model. The array's address is read at each use.
  TEntidad** array;
  int celdas;
};
const Clase kClases[] = {
    {"grupo", &gGrupos, kCeldasPersona},
    {"profe", &gProfes, kCeldasPersona},
    {"aula", &gAulas, kCeldasAula},
};

// The loop runs to index 4 inclusive, so a write to the record that is not in use shows up too.
// The session list ends at gUltimaSesion, and the -1 that Prepara sets gives an empty list.
Foto Fotografia() {
  Foto f;
  for (const Clase& k : kClases)
    for (int i = 0; i <= kEntidadesOcupacion; ++i) {
      const std::int32_t* o = (*k.array)[i].ocupacion;
      f.celdas.insert(f.celdas.end(), o, o + k.celdas);
    }
  f.sesiones.assign(gSesiones, gSesiones + gUltimaSesion + 1);
  return f;
}

// "" when equal, else where the first difference lies.
std::string Diferencia(const Foto& x, const Foto& y) {
  // base steps through the flat vector in the order Fotografia filled it, so both functions must
  // walk the kinds and records alike. The division splits a cell into layer and slot: 565 reads as
  // layer 2, slot 5.
  size_t base = 0;
  for (const Clase& k : kClases)
    for (int i = 0; i <= kEntidadesOcupacion; ++i, base += k.celdas)
      for (int c = 0; c < k.celdas; ++c)
        if (x.celdas[base + c] != y.celdas[base + c])
          return std::string(k.nombre) + " " + std::to_string(i) + " capa " +
                 std::to_string(c / gRanurasMax) + " celda " + std::to_string(c % gRanurasMax) +
                 ": " + std::to_string(x.celdas[base + c]) + " -> " +
                 std::to_string(y.celdas[base + c]);
  // Goes by the length of x, so y needs at least as many sessions. The comparison takes in the
  // whole record, so a changed position or mark counts as a difference too.
  for (size_t s = 0; s < x.sesiones.size(); ++s)
    if (std::memcmp(&x.sesiones[s], &y.sesiones[s], sizeof(TSesion)) != 0)
      return "sesion " + std::to_string(s);
  return "";
}

class OcupacionTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    Prepara();
  }

  // An empty timetable with the entities 0..3 in use and no session.
  void Prepara() {
    // Emptying comes first because it also wipes the IDs, which the loop below then sets to mark
    // records 0 to 3 as in use.
    VaciaTodo();
    std::memset(gSolapeMarcos, 0, sizeof gSolapeMarcos);
    for (int i = 0; i < kEntidadesOcupacion; ++i) gGrupos[i].ID = gProfes[i].ID = gAulas[i].ID = i;
    gNumGrupos = gNumProfes = gNumAulas = kEntidadesOcupacion;
    // Anillo increments this before using it, so the first member appended gets index 0.
    gUltimaSesion = -1;
  }

  // A ring linked as the session-list builder links it: the first member
  // points to the last, every other member to the one before. Returns the
  // first member's index.
  static int Anillo(const std::vector<Miembro>& miembros) {
    // Three members from index 0 are linked 0 to 2, 2 to 1 and 1 to 0, so a walk from the first
    // meets them as 0, 2, 1. A ring of one gets primera + 1 - 1, its own index.
    const int primera = gUltimaSesion + 1;
    for (const Miembro& m : miembros) {
      const int i = ++gUltimaSesion;
      TSesion& s = gSesiones[i];
      s.linea = m.linea;
      s.grupo = m.grupo;
      s.profe = m.profe;
      s.aula = m.aula;
      s.grupoReasig = m.grupoReasig;
      s.profeReasig = m.profeReasig;
      s.profeElegido = m.profeElegido;
      s.aulaReasig = m.aulaReasig;
      s.aulaElegida = m.aulaElegida;
      s.desplBloque = static_cast<std::int16_t>(m.desplBloque);
      s.desplSegmento = static_cast<std::int16_t>(m.desplSegmento);
      s.longitud = static_cast<std::uint8_t>(m.longitud);
      s.marco = m.marco;
      // An emptied record holds position 0, which would read as already placed at the first slot.
      s.posicion = kSinPosicion;
      s.siguiente = i == primera ? primera + static_cast<int>(miembros.size()) - 1 : i - 1;
    }
    return primera;
  }
  static int AnilloDeUno(const Miembro& m) { return Anillo(std::vector<Miembro>{m}); }

  static int Posicion(int a) { return gSesiones[a].posicion; }

  // Other rings already placed, which the ring under test meets at some slots:
  // group 0, teacher 0 and room 0 on day 1 at hour 0; group 1 and teacher 1 on
  // day 2 at hours 1 and 2; room 1, of capacity 2 on day 3, taken twice there
  // at hour 1 and once at hour 3; room 2 closed ('z') on day 4 at hour 0.
  static void Fondo() {
    // The capacity has to be set before the rings go in: a cell left at '.' takes one use only,
    // and the second ring at day 3, hour 1 would be refused.
    for (int c = Ranura(3, 0); c < Ranura(4, 0); ++c) gAulas[1].cuadro[c] = '2';
    gAulas[2].cuadro[Ranura(4, 0)] = gAulas[2].cuadro[Ranura(4, 0) + 1] = 'z';
    const int linea = 100;
    ColocaAnillo(AnilloDeUno({.linea = linea, .grupo = 0, .profe = 0, .aula = 0}), Ranura(1, 0));
    ColocaAnillo(Anillo(Segmentos(2, {.linea = linea + 1, .grupo = 1, .profe = 1})), Ranura(2, 1));
    ColocaAnillo(AnilloDeUno({.linea = linea + 2, .grupo = 2, .aula = 1}), Ranura(3, 1));
    ColocaAnillo(AnilloDeUno({.linea = linea + 3, .grupo = 3, .aula = 1}), Ranura(3, 1));
    ColocaAnillo(AnilloDeUno({.linea = linea + 4, .aula = 1}), Ranura(3, 3));
  }
};

// ---- the round trip: placing then removing restores everything ----

TEST_F(OcupacionTest, ColocarYQuitarDejaLaOcupacionComoEstaba) {
  struct Caso {
    const char* nombre;
    // Both steps are functions because Prepara wipes sessions and options before each case; a ring
    // built while the table is filled in would be gone by then.
    std::function<void()> modo;  // structure and options, before the other rings go in
    std::function<int()> anillo;
  };
  const auto nada = [] {};
  const Caso casos[] = {
      {"un segmento", nada,
       [] { return AnilloDeUno({.grupo = 0, .profe = 2, .aula = 0}); }},
      {"tres segmentos", nada,
       [] { return Anillo(Segmentos(3, {.grupo = 1, .profe = 0, .aula = 3})); }},
      {"bloque de conexion con rellenos", nada,
       [] {
         // Two columns by three rows: line 1 two hours long, line 2 one hour in
         // the first column, fillers elsewhere; both lines in room 1.
         return Anillo({{.linea = 1, .grupo = 2, .profe = 2, .aula = 1},
                        {.linea = 2, .grupo = 3, .profe = 3, .aula = 1},
                        kRelleno,
                        {.linea = 1, .grupo = 2, .profe = 2, .aula = 1, .desplSegmento = 1},
                        kRelleno,
                        kRelleno});
       }},
      {"dos marcos", [] {
         gDosMarcos = 1;
         gGrupos[2].BANDAH = 1;
         // The overlap is set in both directions for the first four half-slots, so that a use of
         // room 0 in frame 1 can meet the one Fondo placed in frame 0.
         for (int r = 0; r < 4; ++r) gSolapeMarcos[0][1][r][r] = gSolapeMarcos[1][0][r][r] = 1;
       },
       [] { return Anillo(Segmentos(2, {.grupo = 2, .profe = 2, .aula = 0, .marco = 1})); }},
      {"aula elegida entre alternativas", nada,
       [] { return AnilloDeUno({.grupo = 3, .aula = kIndeterminado, .aulaElegida = 1}); }},
      {"profesor y grupo reasignados", nada,
       [] { return AnilloDeUno({.grupo = 2, .profe = 3, .grupoReasig = 0, .profeReasig = 1}); }},
      {"grupo reasignado sin registro", nada,
       [] { return AnilloDeUno({.grupo = 0, .grupoReasig = kSinUso}); }},
      {"aula cerrada", nada, [] { return AnilloDeUno({.grupo = 3, .profe = 3, .aula = 2}); }},
      {"medias horas", [] { gMediasHoras = 1; },
       [] { return Anillo(Segmentos(3, {.grupo = 0, .profe = 3, .longitud = 1})); }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Prepara();
    caso.modo();
    Fondo();
    // The member with the smallest offset serves as handle. A clash there refuses the whole ring,
    // while a clash of a later member does not, so its position tells whether the ring went in.
    const int asa = PrimeraSesionAnillo(caso.anillo());
    int colocadas = 0;
    int rechazadas = 0;
    // Odd slots are tried as well, where a whole-hour member straddles two hours. Each slot starts
    // from the same state, since the ring was either refused or has been removed.
    for (int s = 0; s < kUsadasOcupacion; ++s) {
      SCOPED_TRACE("ranura " + std::to_string(s));
      const Foto antes = Fotografia();
      ColocaAnillo(asa, s);
      if (Posicion(asa) == kSinPosicion) {
        ++rechazadas;
        EXPECT_EQ(Diferencia(antes, Fotografia()), "") << "a refused ring leaves no trace";
        continue;
      }
      ++colocadas;
      QuitaAnillo(asa);
      EXPECT_EQ(Diferencia(antes, Fotografia()), "");
    }
    // Without these two counts the test would pass for a ring refused at each slot, or for one
    // that never met another.
    EXPECT_GT(colocadas, 0);
    EXPECT_GT(rechazadas, 0) << "the other rings must be met somewhere";
  }
}

// ---- placing ----

TEST_F(OcupacionTest, ChoqueDelPrimerMiembroDejaElAnilloSinColocar) {
  // The ring first goes in at a free slot and is then moved onto a taken one. It isn't put back
  // where it was: it ends up off the timetable, without its marks, and the document counts as
  // modified.
  Fondo();
  const int a = Anillo(Segmentos(2, {.grupo = 0, .profe = 2}));
  ColocaAnillo(a, Ranura(0, 0));
  gSesiones[a].flags = gSesiones[a + 1].flags = TSesion::kFijada | TSesion::kMarcada;
  gEstadoDocumento.RestauraSolucionModificada(false);

  ColocaAnillo(a, Ranura(1, 0));  // group 0 is taken there

  EXPECT_EQ(gSolucionModificada, 1);
  for (int m : {a, a + 1}) {
    EXPECT_EQ(Posicion(m), kSinPosicion);
    EXPECT_EQ(gSesiones[m].flags, 0);
  }
  // MismoAnillo is asked instead of comparing with a, because a cell left behind could hold the
  // index of either member.
  for (int c = 0; c < kUsadasOcupacion; ++c) {
    EXPECT_FALSE(MismoAnillo(GrupoOcupacion(0, c), a)) << c;
    EXPECT_FALSE(MismoAnillo(ProfeOcupacion(2, c), a)) << c;
  }
}

TEST_F(OcupacionTest, ChoqueDeUnMiembroPosteriorDejaLaCeldaASuDueno) {
  Fondo();
  // The second member meets teacher 1 of the two-hour ring at day 2, hour 1.
  const int a = Anillo({{.grupo = 2, .profe = 2}, {.grupo = 3, .profe = 1, .desplBloque = 1}});
  // The ring starts at 24 and its second member is one step on, at 26. Teacher 1 is taken from 26
  // to 29 by the ring that Fondo placed there.
  const int choque = Ranura(2, 1);
  const int dueno = ProfeOcupacion(1, choque);
  ASSERT_GE(dueno, 0);

  // Only the first member's cells decide whether the ring goes in. The second gets its position
  // and its group cell, and the teacher's cells stay with their owner, so a member's position
  // doesn't prove that it holds all its cells.
  ColocaAnillo(a, Ranura(2, 0));

  EXPECT_EQ(Posicion(a), Ranura(2, 0));
  EXPECT_EQ(Posicion(a + 1), choque);
  EXPECT_EQ(ProfeOcupacion(1, choque), dueno);
  EXPECT_EQ(ProfeOcupacion(1, choque + 1), dueno);
  EXPECT_EQ(GrupoOcupacion(3, choque), a + 1) << "the member keeps its other cells";
  EXPECT_EQ(GrupoOcupacion(2, Ranura(2, 0)), a);
  EXPECT_EQ(ProfeOcupacion(2, Ranura(2, 0) + 1), a);
}

TEST_F(OcupacionTest, LoQuePasaDelDiaNoSeAnota) {
  // In the first row, slot 10 is the last hour of day 0: the segments get positions 10 and 12, but
  // 12 belongs to day 1 and only 10 and 11 are written. The other rows use a full week, 7 * 20 * 2
  // = 280 slots, where position 280 is already past the layer.
  struct Caso {
    int dias, horas, medias, segmentos, ranura;
    std::vector<int> posiciones;
    std::vector<int> celdas;  // written, each by the member of the same rank or the first
  } casos[] = {
      {5, 6, 0, 2, Ranura(0, 5), {10, 12}, {10, 11}},
      {7, 20, 0, 2, 278, {278, 280}, {278, 279}},
      {7, 20, 1, 3, 278, {278, 279, 280}, {278, 279}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.ranura);
    Prepara();
    gNumDias = k.dias;
    gHorasDia = k.horas;
    gMediasHoras = k.medias;
    // In half-hour mode a segment lasts one half-slot and the step between segments is 1 instead
    // of 2, as the positions 278, 279, 280 show.
    const int a = Anillo(Segmentos(k.segmentos, {.grupo = 0, .profe = 0, .aula = 0,
                                                 .longitud = 2 - k.medias}));
    const Foto antes = Fotografia();

    ColocaAnillo(a, k.ranura);

    for (int m = 0; m < k.segmentos; ++m) EXPECT_EQ(Posicion(a + m), k.posiciones[m]) << m;
    for (int c : k.celdas) {
      // With half hours, cell 279 belongs to the second member. With whole hours, both cells
      // checked belong to the first.
      const int m = a + (k.medias ? c - k.ranura : 0);
      // Each expected cell is checked and then freed by hand, so the comparison after the loop
      // finds only cells that should not have been written.
      for (std::int32_t* celda : {&GrupoOcupacion(0, c), &ProfeOcupacion(0, c), &AulaOcupacion(0, c)}) {
        EXPECT_EQ(*celda, m) << c;
        *celda = kSinPosicion;
      }
    }
    Foto despues = Fotografia();
    // The positions have rightly changed, so the earlier session list is put in and only the cells
    // are compared.
    despues.sesiones = antes.sesiones;
    EXPECT_EQ(Diferencia(antes, despues), "") << "no other cell is written";
  }
}

TEST_F(OcupacionTest, ColocaSesionRechazaSinTocarNada) {
  struct Caso {
    const char* nombre;
    int indice, ranura;
    char marco;
  };
  const int a = AnilloDeUno({.grupo = 0, .profe = 0, .aula = 0});
  const Caso casos[] = {
      {"indice negativo", -1, 0, 0},          {"indice tras la ultima", a + 1, 0, 0},
      {"ranura negativa", a, -1, 0},          {"ranura tras las usadas", a, kUsadasOcupacion, 0},
      {"ranura tras la capa", a, gRanurasMax, 0}, {"marco sin capa", a, 0, 2},
      {"marco negativo", a, 0, -1},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    // The frame is set before the copy is taken; otherwise this change by the test itself would
    // show up as a difference.
    gSesiones[a].marco = k.marco;
    const Foto antes = Fotografia();
    EXPECT_EQ(ColocaSesion(&gSesiones[a], k.indice, k.ranura, 1), 0);
    EXPECT_EQ(Diferencia(antes, Fotografia()), "");
  }
  // With the frame valid again, the refusal below can only come from the day having no hours.
  gSesiones[a].marco = 0;
  gHorasDia = 0;
  EXPECT_EQ(ColocaSesion(&gSesiones[a], a, 0, 1), 0) << "a day without hours has no slot";
  EXPECT_EQ(ColocaSesion(nullptr, a, 0, 1), 0);
}

TEST_F(OcupacionTest, AulaDeCapacidadTresYCompactacionAlQuitar) {
  // A digit in the room's grid is its capacity. Both half-slots of the hour get it, since a
  // whole-hour member takes the two cells.
  gAulas[0].cuadro[0] = gAulas[0].cuadro[1] = '3';
  int anillos[4];
  for (int g = 0; g < 4; ++g) {
    anillos[g] = AnilloDeUno({.grupo = g, .aula = 0});
    ColocaAnillo(anillos[g], 0);
  }
  // Each new use takes the next free layer, so the layers keep the order of arrival.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(AulaOcupacion(0, 0, k), anillos[k]) << k;
  EXPECT_EQ(Posicion(anillos[3]), kSinPosicion) << "a fourth use is refused";
  EXPECT_EQ(GrupoOcupacion(3, 0), kSinPosicion);

  // Layer 0 becomes free and the uses above it move down one, so no hole stays below a taken
  // layer.
  QuitaAnillo(anillos[0]);

  for (int c : {0, 1}) {
    EXPECT_EQ(AulaOcupacion(0, c, 0), anillos[1]);
    EXPECT_EQ(AulaOcupacion(0, c, 1), anillos[2]);
    for (int k = 2; k < kCapasAula; ++k) EXPECT_EQ(AulaOcupacion(0, c, k), kSinPosicion) << k;
  }
}

// With one frame a closed room doesn't stop the ring: it is placed and its group cell written, but
// no layer of the room is. With two frames the same ring is refused outright.
TEST_F(OcupacionTest, AulaCerradaSegunLosMarcos) {
  gAulas[2].cuadro[0] = gAulas[2].cuadro[1] = 'z';
  for (int dosMarcos : {0, 1}) {
    SCOPED_TRACE(dosMarcos);
    gDosMarcos = dosMarcos;
    const int a = AnilloDeUno({.grupo = 0, .aula = 2});
    ColocaAnillo(a, 0);
    EXPECT_EQ(Posicion(a), dosMarcos ? kSinPosicion : 0);
    EXPECT_EQ(GrupoOcupacion(0, 0), dosMarcos ? kSinPosicion : a);
    for (int k = 0; k < kCapasAula; ++k) EXPECT_EQ(AulaOcupacion(2, 0, k), kSinPosicion) << k;
    QuitaAnillo(a);
  }
}

// Room 0 takes one use. While the frames don't overlap at that slot, the second ring still fits
// and goes into the room's next free layer; once they do, it counts as a second use and is
// refused. A group's layer is chosen by the frame instead, so the ring lands in layer 1 although
// layer 0 is free.
TEST_F(OcupacionTest, DosMarcosCuentanElAulaPorMarcoSalvoSiCoinciden) {
  gDosMarcos = 1;
  gGrupos[1].BANDAH = 1;
  const int manana = AnilloDeUno({.grupo = 0, .aula = 0});
  ColocaAnillo(manana, 0);
  for (int solapan : {0, 1}) {
    SCOPED_TRACE(solapan);
    gSolapeMarcos[0][1][0][0] = gSolapeMarcos[1][0][0][0] = static_cast<std::uint8_t>(solapan);
    const int tarde = AnilloDeUno({.grupo = 1, .aula = 0, .marco = 1});
    ColocaAnillo(tarde, 0);
    EXPECT_EQ(Posicion(tarde), solapan ? kSinPosicion : 0);
    EXPECT_EQ(AulaOcupacion(0, 0, 1), solapan ? kSinPosicion : tarde);
    EXPECT_EQ(GrupoOcupacion(1, 0, 1), solapan ? kSinPosicion : tarde) << "the layer of its frame";
    EXPECT_EQ(GrupoOcupacion(1, 0, 0), kSinPosicion);
    QuitaAnillo(tarde);
  }
  EXPECT_EQ(AulaOcupacion(0, 0, 0), manana);
}

// The order of choice is the reassigned entity, then the one on the line, then the chosen one.
// Each counts only if it names a record in use, so 4 and 5000 are passed over. A member with no
// entity at all still gets its position.
TEST_F(OcupacionTest, EntidadQueOcupaCadaMiembro) {
  struct Caso {
    const char* nombre;
    Miembro m;
    int grupo, profe, aula;  // entity whose cell 0 takes the member, -1 none
  } casos[] = {
      {"grupo de la linea", {.grupo = 1}, 1, -1, -1},
      {"grupo reasignado", {.grupo = 1, .grupoReasig = 2}, 2, -1, -1},
      {"reasignado sin registro", {.grupo = 1, .grupoReasig = kSinUso}, 1, -1, -1},
      {"reasignado fuera del array", {.grupo = 1, .grupoReasig = 5000}, 1, -1, -1},
      {"grupo negativo", {.grupo = -3}, -1, -1, -1},
      {"profesor elegido para '*'", {.profe = kIndeterminado, .profeElegido = 3}, -1, 3, -1},
      {"profesor antes que el elegido", {.profe = 2, .profeElegido = 3}, -1, 2, -1},
      {"profesor reasignado", {.profe = 2, .profeReasig = 1}, -1, 1, -1},
      {"aula elegida", {.aula = kIndeterminado, .aulaElegida = 2}, -1, -1, 2},
      {"aula reasignada", {.aula = 1, .aulaReasig = 3}, -1, -1, 3},
      {"aula sin registro", {.aula = kSinUso, .aulaElegida = 2}, -1, -1, 2},
  };
  // Finds the entity whose first cell holds the member. The unused record 4 is searched too, so a
  // write there gives 4 and fails the case.
  const auto quien = [](TEntidad* array, int a) {
    for (int i = 0; i <= kEntidadesOcupacion; ++i)
      if (array[i].ocupacion[0] == a) return i;
    return -1;
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    Prepara();
    const Foto antes = Fotografia();
    const int a = AnilloDeUno(k.m);
    ColocaAnillo(a, 0);
    EXPECT_EQ(Posicion(a), 0);
    EXPECT_EQ(quien(gGrupos, a), k.grupo);
    EXPECT_EQ(quien(gProfes, a), k.profe);
    EXPECT_EQ(quien(gAulas, a), k.aula);
    QuitaAnillo(a);
    Foto despues = Fotografia();
    // The ring was appended after the first copy was taken, so its record is dropped to leave both
    // session lists the same length.
    despues.sesiones.pop_back();
    EXPECT_EQ(Diferencia(antes, despues), "");
  }
}

TEST_F(OcupacionTest, CapacidadDelAulaDesdeLaRanuraDelAnillo) {
  // The second member stands on closed cells of room 0, but the room's
  // capacity is read over the ring slot's cells.
  gAulas[0].cuadro[2] = gAulas[0].cuadro[3] = 'z';
  // The second member stands at 0 + 1 * 2 = 2. Read over cells 2 and 3 the room would be closed;
  // read over cells 0 and 1 it is open, so the member takes it.
  const int a = Anillo({{.grupo = 0}, {.grupo = 1, .aula = 0, .desplBloque = 1}});
  ColocaAnillo(a, 0);
  EXPECT_EQ(Posicion(a + 1), 2);
  EXPECT_EQ(AulaOcupacion(0, 2), a + 1);
  EXPECT_EQ(AulaOcupacion(0, 3), a + 1);
}

// ---- removing ----

TEST_F(OcupacionTest, QuitarLimpiaTodasLasCeldasDelAnilloEnUnaPasada) {
  const int otro = AnilloDeUno({.grupo = 3, .aula = 0});
  const int a = Anillo(Segmentos(2, {.grupo = 1, .aula = 0, .marco = 1}));
  // Cells of the ring in two room layers of the member's half-slot, and in
  // both layers of its group; a cell outside its span is not the member's.
  AulaOcupacion(0, 5, 0) = a;
  AulaOcupacion(0, 5, 1) = a + 1;
  AulaOcupacion(0, 5, 2) = otro;
  GrupoOcupacion(1, 5, 0) = a + 1;
  GrupoOcupacion(1, 5, 1) = a;
  GrupoOcupacion(1, 9, 1) = otro;
  // The cells were filled by hand, so the position is set by hand too; removal works out the
  // member's span, 5 and 6, from it.
  gSesiones[a].posicion = 5;

  EXPECT_EQ(QuitaSesion(&gSesiones[a], a, kSinPosicion), 5);

  // The ring held layers 0 and 1 of the room, so the other ring's use drops from layer 2 to layer
  // 0.
  EXPECT_EQ(AulaOcupacion(0, 5, 0), otro);
  for (int k = 1; k < kCapasAula; ++k) EXPECT_EQ(AulaOcupacion(0, 5, k), kSinPosicion) << k;
  EXPECT_EQ(GrupoOcupacion(1, 5, 0), kSinPosicion);
  EXPECT_EQ(GrupoOcupacion(1, 5, 1), kSinPosicion);
  EXPECT_EQ(GrupoOcupacion(1, 9, 1), otro);
}

// A file written elsewhere may leave free layers below taken ones: removal
// takes out only the ring's uses and keeps every other layer, gaps included,
// in its order, moved down past the uses taken out.
TEST_F(OcupacionTest, QuitarCompactaLasCapasDelAulaConHuecos) {
  const int otro = AnilloDeUno({.aula = 0});
  const int otro2 = AnilloDeUno({.aula = 0});
  const int a = Anillo(Segmentos(2, {.aula = 0}));
  const int b = a + 1;
  constexpr int L = kSinPosicion;
  using Capas = std::array<int, kCapasAula>;
  // In the last row the four uses of a and b go and the other six keep their order: free, free,
  // otro, otro2, free, otro. The free layers at the end make up the ten again. Uses of b go
  // although only a is removed, since any member of the ring counts.
  const struct {
    Capas antes;
    Capas despues;
  } casos[] = {
      {{a, otro, L, b, otro2, L, L, L, L, a}, {otro, L, otro2, L, L, L, L, L, L, L}},
      {{L, L, L, L, L, L, L, L, L, b}, {L, L, L, L, L, L, L, L, L, L}},
      {{otro, L, otro2, L, L, L, L, L, L, L}, {otro, L, otro2, L, L, L, L, L, L, L}},
      {{a, b, a, b, a, b, a, b, a, b}, {L, L, L, L, L, L, L, L, L, L}},
      {{L, a, L, otro, b, b, otro2, L, a, otro}, {L, L, otro, otro2, L, otro, L, L, L, L}},
  };
  constexpr int kCelda = 5;
  for (const auto& caso : casos) {
    for (int k = 0; k < kCapasAula; ++k) AulaOcupacion(0, kCelda, k) = caso.antes[k];
    gSesiones[a].posicion = kCelda;
    QuitaSesion(&gSesiones[a], a, kSinPosicion);
    for (int k = 0; k < kCapasAula; ++k) EXPECT_EQ(AulaOcupacion(0, kCelda, k), caso.despues[k]) << "capa " << k;
  }
}

TEST_F(OcupacionTest, QuitarLiberaUnSegmentoQueEntraEnElDiaSiguiente) {
  // As a file written elsewhere may leave it: a whole-hour segment on the
  // last half-slot of day 0 holds the first half-slot of day 1 too.
  const int a = AnilloDeUno({.grupo = 0});
  // Position 11 with a length of 2 covers cells 11 and 12. Placing would not write cell 12, which
  // is in the next day, but removal must clear it or it would stay taken by a ring that is gone.
  gSesiones[a].posicion = kMediasOcupacion - 1;
  GrupoOcupacion(0, kMediasOcupacion - 1) = a;
  GrupoOcupacion(0, kMediasOcupacion) = a;
  QuitaAnillo(a);
  EXPECT_EQ(GrupoOcupacion(0, kMediasOcupacion - 1), kSinPosicion);
  EXPECT_EQ(GrupoOcupacion(0, kMediasOcupacion), kSinPosicion);
}

// A successful move keeps the marks, while a refused one loses them. No cell of the old place may
// remain: the ring holds only 28 to 31, two hours from day 2, hour 2.
TEST_F(OcupacionTest, ColocarUnAnilloYaColocadoLoMueveConSusMarcas) {
  const int a = Anillo(Segmentos(2, {.grupo = 0, .profe = 2}));
  ColocaAnillo(a, Ranura(0, 0));
  gSesiones[a].flags = gSesiones[a + 1].flags = TSesion::kFijada | TSesion::kMarcada;
  ColocaAnillo(a, Ranura(2, 2));
  EXPECT_EQ(Posicion(a), Ranura(2, 2));
  EXPECT_EQ(gSesiones[a].flags, TSesion::kFijada | TSesion::kMarcada);
  EXPECT_EQ(gSesiones[a + 1].flags, TSesion::kFijada | TSesion::kMarcada);
  for (int c = 0; c < kUsadasOcupacion; ++c) {
    const bool enSuSitio = c >= Ranura(2, 2) && c < Ranura(2, 2) + 4;
    EXPECT_EQ(MismoAnillo(GrupoOcupacion(0, c), a), enSuSitio) << c;
    EXPECT_EQ(MismoAnillo(ProfeOcupacion(2, c), a), enSuSitio) << c;
  }
}

TEST_F(OcupacionTest, QuitaAnilloDevuelveLaPrimeraPosicionYBorraLasMarcas) {
  const int a = Anillo(Segmentos(3, {.grupo = 0}));
  EXPECT_EQ(QuitaAnillo(a), kSinPosicion) << "nothing placed";
  ColocaAnillo(a, Ranura(1, 0));
  for (int m = a; m < a + 3; ++m) gSesiones[m].flags = 7;
  gEstadoDocumento.RestauraSolucionModificada(false);

  // The members stand at 12, 14 and 16. Starting from the second, the first position met is 14,
  // not the ring's lowest.
  EXPECT_EQ(QuitaAnillo(a + 1), Ranura(1, 1)) << "the walk starts at its argument";

  EXPECT_EQ(gSolucionModificada, 1);
  for (int m = a; m < a + 3; ++m) {
    EXPECT_EQ(Posicion(m), kSinPosicion);
    EXPECT_EQ(gSesiones[m].flags, 0);
  }
  gSesiones[a].posicion = 9;
  // The third argument carries the position found so far along the ring. Only when it is
  // kSinPosicion does the member's own count, so here 4 is returned and not 9.
  EXPECT_EQ(QuitaSesion(&gSesiones[a], a, 4), 4) << "a position seen earlier wins";
  // The ring is handled through its filler, so both calls have to reach the real member by walking
  // on from there.
  const int b = Anillo({kRelleno, {.grupo = 1}});
  ColocaAnillo(b, 0);
  EXPECT_EQ(QuitaAnillo(b), 0) << "fillers are walked over";
}

// ---- combinations ----

TEST_F(OcupacionTest, AplicaCombinacionQuitaTodoAntesDePoner) {
  const int a = AnilloDeUno({.grupo = 0});
  const int b = AnilloDeUno({.grupo = 0});
  const int quieto = AnilloDeUno({.grupo = 1});
  ColocaAnillo(a, 0);
  ColocaAnillo(b, 2);
  ColocaAnillo(quieto, 6);
  TCombinacion& comb = gCombinaciones[3];
  // The unused entries hold -1, so a count that is too large meets only moves to skip.
  for (TMovimiento& m : comb.movimientos) m = {-1, -1, -1};
  // Applied from the last move: a would meet b if b had not left first.
  comb.movimientos[0] = {b, 4, 2};            // b elsewhere
  // Each move holds the ring, its destination and the slot it comes from. A negative destination
  // leaves the ring where it is, which is why quieto stays at 6.
  comb.movimientos[1] = {a, 2, 0};            // a into b's old place
  comb.movimientos[2] = {gMaxSesiones, 8, 6};  // a skipped move
  comb.movimientos[3] = {quieto, -1, -1};
  comb.numMovimientos = 4;

  AplicaCombinacion(3);

  EXPECT_EQ(Posicion(a), 2);
  EXPECT_EQ(Posicion(b), 4);
  EXPECT_EQ(Posicion(quieto), 6);
  EXPECT_EQ(GrupoOcupacion(0, 0), kSinPosicion);
  EXPECT_EQ(GrupoOcupacion(0, 2), a);
  EXPECT_EQ(GrupoOcupacion(0, 4), b);

  // The combination has been applied already, so a second run must give the same timetable. The
  // row numbers -1 and kFilasCombinaciones are outside the table and change nothing.
  comb.numMovimientos = 100000;  // a damaged count reads no move past the table
  const Foto antes = Fotografia();
  AplicaCombinacion(-1);
  AplicaCombinacion(kFilasCombinaciones);
  EXPECT_EQ(Diferencia(antes, Fotografia()), "");
  AplicaCombinacion(3);
  EXPECT_EQ(Posicion(a), 2);
  EXPECT_EQ(Posicion(b), 4);
  EXPECT_EQ(GrupoOcupacion(0, 0), kSinPosicion);
}

// ---- questions about rings ----

TEST_F(OcupacionTest, MismoAnillo) {
  const int tres = Anillo(Segmentos(3, {.grupo = 0}));
  const int uno = AnilloDeUno({.grupo = 1});
  const int otro = AnilloDeUno({.grupo = 2});
  // A damaged ring: its walk never comes back to its start.
  const int roto = Anillo(Segmentos(3, {.grupo = 3}));
  // The walk goes from the first member to the second and third and then between those two for
  // ever. The third must still be found, and looking for a session of another ring must come to an
  // end.
  gSesiones[roto].siguiente = roto + 1;
  gSesiones[roto + 1].siguiente = roto + 2;
  gSesiones[roto + 2].siguiente = roto + 1;
  struct Caso {
    int a, b, esperado;
  } casos[] = {
      {tres, tres, 1},     {uno, uno, 1},       {tres, tres + 2, 1}, {tres + 2, tres + 1, 1},
      {tres, uno, 0},      {uno, tres, 0},      {uno, otro, 0},      {-1, tres, 0},
      {tres, -1, 0},       {tres, gMaxSesiones, 0}, {roto, roto + 2, 1}, {roto, tres, 0},
  };
  for (const Caso& k : casos) EXPECT_EQ(MismoAnillo(k.a, k.b), k.esperado) << k.a << " " << k.b;
}

TEST_F(OcupacionTest, ComparacionesDeAnillosYEntidades) {
  const Miembro l1{.linea = 1, .grupo = 0, .profe = 0, .aula = 0};
  const Miembro l2{.linea = 2, .grupo = 1, .profe = 1, .aula = 1};
  Miembro l1OtraAula = l1;
  l1OtraAula.aula = 2;
  Miembro l1Elegido = l1;
  l1Elegido.profe = kIndeterminado;
  l1Elegido.profeElegido = 0;
  Miembro l1Reasignado = l1;
  l1Reasignado.profeReasig = 2;
  const int x = Anillo({l1, l2});
  const int y = Anillo({l1, l2});
  const int z = Anillo({l1OtraAula, l2});
  const int w = AnilloDeUno(l1);
  const int v = AnilloDeUno(l1Elegido);
  const int r = AnilloDeUno(l1Reasignado);
  // Each ring gets its own slot, as they share groups, teachers and rooms and would refuse each
  // other at the same one.
  const int x0 = Ranura(0, 0), y0 = Ranura(1, 0), z0 = Ranura(2, 0), w0 = Ranura(3, 0),
            v0 = Ranura(4, 0), r0 = Ranura(4, 2);
  for (auto [anillo, ranura] : {std::pair{x, x0}, {y, y0}, {z, z0}, {w, w0}, {v, v0}, {r, r0}}) {
    ColocaAnillo(anillo, ranura);
    ASSERT_EQ(Posicion(anillo), ranura);
  }

  struct CasoLineas {
    int a, b, c, d, esperado;
  } lineas[] = {
      {x, y, x0, y0, 1}, {x, z, x0, z0, 1},     {x, w, x0, w0, 0},
      {x, y, x0, y0 + 2, 0}, {x, y, -1, y0, 0},
  };
  for (const CasoLineas& k : lineas)
    EXPECT_EQ(MismasLineasAnillos(k.a, k.b, k.c, k.d), k.esperado) << k.a << " " << k.b;

  struct CasoEntidad {
    const char* nombre;
    int a, b, c, d;
    const TEntidad* array;
    // sesiones also compares the entities in effect, lineasEntidad only the lines. So teacher 0 in
    // x and z gives 0 and 1, because the room differs. If neither ring concerns the entity, both
    // answers are 1. In w against r, teacher 0 has a session in w only, since r's went to teacher
    // 2, so both are 0.
    int clave, sesiones, lineasEntidad;  // MismasSesionesEntidad, MismasLineasEntidad
  } entidades[] = {
      {"otra aula en vigor", x, z, x0, z0, gProfes, 0, 0, 1},
      {"la otra linea es igual", x, z, x0, z0, gProfes, 1, 1, 1},
      {"mismo grupo, mismos datos", x, w, x0, w0, gGrupos, 0, 1, 1},
      {"distinto numero", x, w, x0, w0, gGrupos, 1, 0, 0},
      {"ninguna concierne", x, y, x0, y0, gAulas, 3, 1, 1},
      {"elegido igual al asignado", w, v, w0, v0, gProfes, 0, 1, 1},
      {"reasignado distinto", w, r, w0, r0, gProfes, 0, 0, 0},
      {"posicion negativa", x, y, x0, -1, gGrupos, 0, 0, 0},
      {"array desconocido", x, y, x0, y0, gEntidadVacia, 0, 0, 0},
  };
  for (const CasoEntidad& k : entidades) {
    SCOPED_TRACE(k.nombre);
    EXPECT_EQ(MismasSesionesEntidad(k.a, k.b, k.c, k.d, k.array, k.clave), k.sesiones);
    EXPECT_EQ(MismasLineasEntidad(k.a, k.b, k.c, k.d, k.array, k.clave), k.lineasEntidad);
  }
}

}  // namespace
