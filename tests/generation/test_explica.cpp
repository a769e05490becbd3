// The explanation of a hand placement on a hand-made school: a table of
// placements, what the solution views answer about each (a fake), and the
// messages, flags and moves each must produce.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/anillos.h"
#include "engine/regenera.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "generation/explica.h"
#include "test_vercambios_escuela.h"

// Moves compare and print by their three fields.
bool operator==(const TMovimiento& x, const TMovimiento& y) {
  return x.sesion == y.sesion && x.destino == y.destino && x.origen == y.origen;
}
// Stands in the global namespace with operator== so that argument-dependent lookup finds both from
// inside std::vector and gtest. In the anonymous namespace below, the vector comparisons of the
// tests would not see them.
void PrintTo(const TMovimiento& m, std::ostream* os) {
  *os << "(" << m.sesion << "," << m.destino << "," << m.origen << ")";
}

namespace vercambios_prueba {
namespace {

using C = ComprobacionesColocacion;

// Answers as told and records the calls.
struct Falsas : C {
  // The count sits in the low eight bits, so a plain 1 means one displacement and no flag, and a
  // flag times 256 means a count of zero.
  int prueba = 0;              // flags x 256 + count
  std::vector<int> desplazar;  // written into the displacement list
  int celdaSesion = C::kCumple;
  int celdaTexto = C::kCumple;
  // Session indices in the order they were tried, so a test can check both how often and in what
  // order a ring was probed.
  std::vector<int> probadas;

  int PruebaColocacion(int sesion, int, int* desplazadas) override {
    probadas.push_back(sesion);
    // Copied from the start of the caller's buffer with no bound check, so desplazar must be no
    // longer than that buffer. Entries past its end keep what the caller filled in; an empty
    // desplazar writes nothing.
    std::copy(desplazar.begin(), desplazar.end(), desplazadas);
    return prueba;
  }
  // Both cell verdicts ignore their arguments: one value answers for each session or text asked
  // about during a case.
  int CompruebaPrefSesion(int, int) override { return celdaSesion; }
  int CompruebaPrefTexto(int) override { return celdaTexto; }
};

// Copies of what one call produced, taken so that the expectations do not depend on the revision
// object, which is local to Explica.
struct Resultado {
  std::vector<std::string> mensajes;
  int imposible = 0, condiciones = 0;
  std::vector<TMovimiento> movimientos;
};

// Runs ExplicaColocacion on the hand-made school and gathers its outputs, some from the arguments
// and some from the global move log. The state it works on is global, so SetUp and TearDown put
// the text to place back to none.
class ExplicaTest : public EscuelaCambiosTest {
 protected:
  void SetUp() override {
    EscuelaCambiosTest::SetUp();
    // With no position here the explanation is about gSesionPoner; ExplicaTextoTest sets a
    // position to have a free text explained instead.
    gTextoPoner = {kSinPosicion, kVacio, kVacio, kVacio, {}};
  }
  void TearDown() override {
    gTextoPoner.posicion = kSinPosicion;
    EscuelaCambiosTest::TearDown();
  }

  // Session 0 to place, and another session of its line, twice a week,
  // already on Monday.
  static void PreparaAlternancia() {
    // The line data must be reserved before the next line writes to it. A failed ASSERT here
    // leaves only this helper, not the test that called it.
    ASSERT_EQ(ReservaDatosLineas(), 1);
    gDatosLineas[0].sesionesAsigGrupo = 2;
    Sesion(5, 0);
    Coloca(5, Ranura(0, 0));
    // The list runs up to and including gUltimaSesion, so it must reach 5 for the session just
    // added to belong to it.
    gUltimaSesion = 5;
    gSesionPoner = 0;
  }

  // Explains placing the current session or text at slot a. The moves are read from the global log
  // row after the call, so they include whatever that row already held.
  Resultado Explica(int a, Falsas& falsas) {
    Resultado r;
    TRevisionCambios revision;
    int desplazadas[kEntradasDesplazamiento];
    // Starts the displacement list empty, so that what appears in it comes from the fake alone.
    std::fill(std::begin(desplazadas), std::end(desplazadas), kSinPosicion);
    ExplicaColocacion(revision, a, r.imposible, r.condiciones, desplazadas, falsas);
    EXPECT_EQ(revision.imposible, r.imposible);
    for (int i = 0; i < revision.numMensajes; ++i) r.mensajes.emplace_back(revision.mensajes[i]);
    const TCombinacion& log = gCombinaciones[kFilaMovimientos];
    r.movimientos.assign(log.movimientos, log.movimientos + log.numMovimientos);
    return r;
  }
};

// Monday, hour 2.
const int kA = 2;
// Two slots make an hour and hours count from 1: slot 2 of Monday is 2 / 2 + 1, shown as 2.0.
const std::string kHacia = " -> LUNES(2.0)";

// One row of the table. Expected messages and moves are functions, not values, because the
// descriptions read the session tables, which are rebuilt for each case and then altered by
// prepara.
struct Caso {
  const char* nombre;
  // Runs after the school is rebuilt and before the call; it chooses the session to place and sets
  // the fake's answers.
  std::function<void(Falsas&)> prepara;
  // The slot asked for; -1 stands for no destination, and then the message carries no arrow and
  // the move a destination of -1.
  int a;
  std::function<std::vector<std::string>()> mensajes;
  // Both are marks and not tallies: the case with three warnings still expects condiciones to be
  // 1.
  int imposible, condiciones;
  // Fields are session, destination and origin, with -1 for unplaced: {0, 2, -1} puts session 0 in
  // slot 2, and {1, -1, 2} takes session 1 out of it.
  std::function<std::vector<TMovimiento>()> movimientos;
};

// The table covers refusals before any trial, then flags of the trial, cell verdicts, alternation
// and displaced rings. A refused session (unknown or already placed) logs no move, while the other
// impossible placements still log theirs.
TEST_F(ExplicaTest, TablaDeColocacionesDeSesiones) {
  const auto D = [](int s) { return Describe(s); };
  const auto Para = [&](int s) { return "Para poner " + D(s) + kHacia; };
  const std::vector<Caso> casos = {
      {"sesion desconocida", [](Falsas&) { gSesionPoner = kSinPosicion; }, kA,
       [] { return std::vector<std::string>{"Sesi\xF3n desconocida."}; }, 1, 0, [] { return std::vector<TMovimiento>{}; }},
      {"indice mas alla de la lista", [](Falsas&) { gSesionPoner = 50; }, kA,
       [] { return std::vector<std::string>{"Sesi\xF3n desconocida."}; }, 1, 0, [] { return std::vector<TMovimiento>{}; }},
      {"sesion ya colocada", [](Falsas&) { gSesionPoner = 1; gSesiones[1].posicion = 8; }, kA,
       [] { return std::vector<std::string>{"Sesi\xF3n ya colocada."}; }, 1, 0, [] { return std::vector<TMovimiento>{}; }},
      {"sin nada que decir", [](Falsas&) { gSesionPoner = 0; }, kA,
       [&] { return std::vector<std::string>{Para(0)}; }, 0, 0,
       [] { return std::vector<TMovimiento>{{0, kA, -1}}; }},
      {"sin destino: sin flecha", [](Falsas&) { gSesionPoner = 0; }, -1,
       [&] { return std::vector<std::string>{"Para poner " + D(0)}; }, 0, 0,
       [] { return std::vector<TMovimiento>{{0, -1, -1}}; }},
      {"anillo de dos: dos lineas", [](Falsas&) { gSesionPoner = 3; }, kA,
       [&] { return std::vector<std::string>{Para(3), Para(4)}; }, 0, 0,
       [] { return std::vector<TMovimiento>{{4, kA, -1}}; }},
      {"demasiadas para desplazar", [](Falsas& f) { gSesionPoner = 0; f.prueba = 10; }, kA,
       [&] { return std::vector<std::string>{Para(0), "Exceso de sesiones para desplazar."}; }, 1, 0,
       [] { return std::vector<TMovimiento>{{0, kA, -1}}; }},
      {"falta profesor con otra bandera: nada de condiciones",
       [](Falsas& f) { gSesionPoner = 0; gSesiones[0].NCON = 7; f.prueba = (C::kFaltaProfConexion | C::kYaEnElDia) * 256; }, kA,
       [&] { return std::vector<std::string>{Para(0), "No hay suficientes profesores para la conexi\xF3n 7."}; }, 1, 0,
       [] { return std::vector<TMovimiento>{{0, kA, -1}}; }},
      {"una parte no cabe", [](Falsas& f) { gSesionPoner = 0; f.prueba = C::kNoCabe * 256; }, kA,
       [&] { return std::vector<std::string>{Para(0), "Parte de la sesi\xF3n no cabe."}; }, 1, 0,
       [] { return std::vector<TMovimiento>{{0, kA, -1}}; }},
      {"una fija del mismo grupo en medio",
       [](Falsas& f) {
         gSesionPoner = 0;
         // Session 2 shares the group of session 0 and stands in the target slot, so it is the one
         // to be named.
         gSesiones[2].posicion = kA;
         gSesiones[2].flags = TSesion::kFijada;
         gSesiones[1].posicion = kA;  // another group, teacher and room: not named
         gSesiones[1].flags = TSesion::kFijada;
         // The fake says only that something fixed is in the way; which session it is has to be
         // found in the session list, where two fixed ones share the slot.
         f.prueba = C::kFijaEnMedio * 256;
       },
       kA,
       [&] { return std::vector<std::string>{Para(0), "Es necesario desplazar una sesi\xF3n fija: (" + D(2) + ")"}; }, 1,
       0, [] { return std::vector<TMovimiento>{{0, kA, -1}}; }},
      {"una fija en la segunda hora de un bloque de dos",
       [](Falsas& f) {
         gSesionPoner = 0;
         gSesiones[0].segmentos = 2;
         // A block of two hours from slot 2 also takes the hour at slot 4. A search that looked
         // only at the starting slot would miss this session.
         gSesiones[2].posicion = kA + 2;
         gSesiones[2].flags = TSesion::kFijada;
         f.prueba = C::kFijaEnMedio * 256;
       },
       kA,
       [&] { return std::vector<std::string>{Para(0), "Es necesario desplazar una sesi\xF3n fija: (" + D(2) + ")"}; }, 1,
       0, [] { return std::vector<TMovimiento>{{0, kA, -1}}; }},
      {"una fija del profesor reasignado",
       [](Falsas& f) {
         gSesionPoner = 0;
         gSesiones[1].posicion = kA;
         // The same session 1 goes unnamed in the earlier case. Reassigned to LOPEZ, the teacher
         // of session 0, it now clashes, so the reassigned teacher has to count in the comparison.
         gSesiones[1].profeReasig = kLOPEZ;
         gSesiones[1].flags = TSesion::kFijada;
         f.prueba = C::kFijaEnMedio * 256;
       },
       kA,
       [&] { return std::vector<std::string>{Para(0), "Es necesario desplazar una sesi\xF3n fija: (" + D(1) + ")"}; }, 1,
       0, [] { return std::vector<TMovimiento>{{0, kA, -1}}; }},
      {"una fija a la misma hora de otro dia: no la nombra, dice por que",
       [](Falsas& f) {
         gSesionPoner = 0;
         // Tuesday's second hour, against Monday's second hour for kA. Comparing the hour without
         // the day would wrongly name this session; with none found, the general message is
         // expected.
         gSesiones[2].posicion = Ranura(1, 1);
         gSesiones[2].flags = TSesion::kFijada;
         f.prueba = C::kFijaEnMedio * 256;
       },
       kA, [&] { return std::vector<std::string>{Para(0), "Hay una sesi\xF3n fija o en prueba en medio."}; }, 1, 0,
       [] { return std::vector<TMovimiento>{{0, kA, -1}}; }},
      {"condiciones de la prueba",
       [](Falsas& f) { gSesionPoner = 0; f.prueba = (C::kYaEnElDia | C::kExcesoHorasProf | C::kSobreCorte) * 256; },
       kA,
       [&] {
         // The literal is split after \xED because a hex escape takes in as many hex digits as
         // follow, and the next letter, a, is one. The subject is taken as the first ten
         // characters of the description.
         return std::vector<std::string>{Para(0), D(0).substr(0, 10) + ", ya existe en ese d\xED" "a.",
                                         "M\xE1s horas de las permitidas por profesor y d\xED" "a para  LOPEZ",
                                         D(0).substr(0, 10) + ", se colocar\xE1 sobre un corte."};
       },
       0, 1, [] { return std::vector<TMovimiento>{{0, kA, -1}}; }},
      {"edificios", [](Falsas& f) { gSesionPoner = 0; f.prueba = (C::kCambioEdifProf | C::kCambioEdifGrupo) * 256; }, kA,
       [&] {
         // Two flags give two messages, teacher before group, and condiciones is still 1.
         return std::vector<std::string>{Para(0), D(0).substr(0, 10) + ", cambiar\xE1 de edificio el profesor.",
                                         D(0).substr(0, 10) + ", cambiar\xE1 de edificio el grupo."};
       },
       0, 1, [] { return std::vector<TMovimiento>{{0, kA, -1}}; }},
      {"celda prohibida al profesor reasignado",
       [](Falsas& f) { gSesionPoner = 0; gSesiones[0].profeReasig = kPEREZ; f.celdaSesion = C::kProhibProfe; }, kA,
       [&] { return std::vector<std::string>{Para(0), "Celda prohibida para el profesor PEREZ"}; }, 0, 1,
       [] { return std::vector<TMovimiento>{{0, kA, -1}}; }},
      {"celda no deseada por la asignatura", [](Falsas& f) { gSesionPoner = 0; f.celdaSesion = C::kNoDeseAsig; }, kA,
       [&] { return std::vector<std::string>{Para(0), "Celda no deseada para la asignatura MAT"}; }, 0, 1,
       [] { return std::vector<TMovimiento>{{0, kA, -1}}; }},
      {"condicion del aula elegida",
       [](Falsas& f) {
         gSesionPoner = 0;
         gSesiones[0].aula = kIndeterminado;
         // With the session's own room undetermined, the message must name the chosen one, A2.
         gSesiones[0].aulaElegida = kA2;
         f.celdaSesion = C::kCondAula;
       },
       kA, [&] { return std::vector<std::string>{Para(0), "No se cumplen pref () del aula A2"}; }, 0, 1,
       [] { return std::vector<TMovimiento>{{0, kA, -1}}; }},
      {"veredicto desconocido: nada", [](Falsas& f) { gSesionPoner = 0; f.celdaSesion = -9; }, kA,
       [&] { return std::vector<std::string>{Para(0)}; }, 0, 0, [] { return std::vector<TMovimiento>{{0, kA, -1}}; }},
      {"la alternancia: el dia anterior ya tiene la asignatura",
       [](Falsas&) { PreparaAlternancia(); }, Ranura(1, 0),
       [&] {
         // Session 5 of the same line is on Monday, so Tuesday is the next day and breaks the
         // alternation of a line that meets twice a week. The following case asks for Wednesday,
         // two days on, and expects no warning.
         return std::vector<std::string>{"Para poner " + D(0) + " -> MARTES(1.0)",
                                         "La alternancia no se cumple para " + D(0).substr(0, 9)};
       },
       0, 1, [] { return std::vector<TMovimiento>{{0, Ranura(1, 0), -1}}; }},
      {"la alternancia: dos dias despues, se cumple", [](Falsas&) { PreparaAlternancia(); }, Ranura(2, 0),
       [&] { return std::vector<std::string>{"Para poner " + D(0) + " -> MIERCOLES(1.0)"}; }, 0, 0,
       [] { return std::vector<TMovimiento>{{0, Ranura(2, 0), -1}}; }},
      {"desplaza un anillo colocado",
       [](Falsas& f) {
         gSesionPoner = 0;
         Coloca(1, kA);
         f.prueba = 1;
         // One displacement, session 1, placed in the target slot just above. It is expected as a
         // second move from kA to -1, after the move that places session 0.
         f.desplazar = {1};
       },
       kA, [&] { return std::vector<std::string>{Para(0), "Es necesario desplazar: ", " - " + D(1)}; }, 0, 1,
       [] { return std::vector<TMovimiento>{{0, kA, -1}, {1, -1, kA}}; }},
      {"desplaza un bloque de conexion: cada sesion real una vez",
       [](Falsas& f) {
         gSesionPoner = 0;
         gSesiones[3].posicion = gSesiones[4].posicion = 6;
         f.prueba = 1;
         // Neither -1 nor 50000 is a session of the list, and the expected messages name only the
         // ring. Sessions 3 and 4 each get a line, but the ring leaves slot 6 as a single move,
         // logged under session 4.
         f.desplazar = {4, -1, 50000};
       },
       kA,
       [&] { return std::vector<std::string>{Para(0), "Es necesario desplazar: ", " - " + D(4), " - " + D(3)}; }, 0, 1,
       [] { return std::vector<TMovimiento>{{0, kA, -1}, {4, -1, 6}}; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The cases share one test, so the fixture is taken down and set up again before each;
    // otherwise positions, flags and logged moves would leak into the next. Ending on a SetUp
    // leaves gtest's own TearDown a fixture to undo.
    TearDown();
    SetUp();
    Falsas falsas;
    c.prepara(falsas);
    const Resultado r = Explica(c.a, falsas);
    // Built only now, after prepara and the call, so the descriptions show the session as the case
    // left it, reassigned teacher or chosen room included.
    EXPECT_EQ(r.mensajes, c.mensajes());
    EXPECT_EQ(r.imposible, c.imposible);
    EXPECT_EQ(r.condiciones, c.condiciones);
    EXPECT_EQ(r.movimientos, c.movimientos());
  }
}

TEST_F(ExplicaTest, UnAnilloDeDosSePruebaUnaVezPorMiembro) {
  gSesionPoner = 3;
  Falsas falsas;
  Explica(kA, falsas);
  // Starting from member 3, the ring is walked in order and each member is asked about exactly
  // once.
  EXPECT_EQ(falsas.probadas, (std::vector<int>{3, 4}));
}

TEST_F(ExplicaTest, UnaLineaSinSesionesColocadasNoPruebaLaAlternancia) {
  gSesionPoner = 0;
  gLineas[0].TIPO = 'T';
  Falsas falsas;
  EXPECT_EQ(Explica(kA, falsas).condiciones, 0);
}

TEST_F(ExplicaTest, ElRegistroLlenoNoCreceMas) {
  gSesionPoner = 0;
  // Marks the log as full without filling it. The same placement normally appends {0, kA, -1};
  // here the count must stay at the limit.
  gCombinaciones[kFilaMovimientos].numMovimientos = kMaxMovimientos;
  Falsas falsas;
  Explica(kA, falsas);
  EXPECT_EQ(gCombinaciones[kFilaMovimientos].numMovimientos, kMaxMovimientos);
}

// Has a free text of LOPEZ and group 1B placed instead of a session. Its room stays empty, which
// is why the room message in the verdict table ends in blanks.
class ExplicaTextoTest : public ExplicaTest {
 protected:
  void SetUp() override {
    ExplicaTest::SetUp();
    gTextoPoner.posicion = kA;
    gTextoPoner.profe = kLOPEZ;
    gTextoPoner.grupo = k1B;
  }
  // Puts text n in the very slot of the text to place, so only a shared teacher, group or room
  // decides whether the two clash.
  static TTextoLibre& Texto(int n, int profe, int grupo, int aula) {
    TTextoLibre& t = gTextosLibres[n];
    t.posicion = kA;
    t.profe = profe;
    t.grupo = grupo;
    t.aula = aula;
    return t;
  }
};

TEST_F(ExplicaTextoTest, ElTextoQueCompartePersonaSeElimina) {
  // Sharing the teacher is enough: the group is empty and the text to place has no room.
  Texto(4, kLOPEZ, kVacio, kA1);
  Texto(9, kGARCIA, k1A, kA2);  // nothing in common: stays
  Falsas falsas;
  const Resultado r = Explica(kA, falsas);
  EXPECT_EQ(r.mensajes, std::vector<std::string>{
                            "Se eliminar\xE1 un texto del prof: LOPEZ grupo:  y aula: A1. dia: 1 hora: 2.0"});
  // A deleted text is logged with kMovimientoSaltado where a session index would go, leaving kA
  // for nowhere. No move is expected for the new text itself.
  EXPECT_EQ(r.movimientos, (std::vector<TMovimiento>{{kMovimientoSaltado, -1, kA}}));
  EXPECT_EQ(r.condiciones, 1);
  EXPECT_EQ(r.imposible, 0);
}

// Every hand placement is an operation of its own: the room choice of the
// last one ("any free room") does not carry over.
TEST_F(ExplicaTest, CadaExplicacionVuelveAPreguntarElAula) {
  gSesionPoner = 0;
  gCualquierAula = 1;
  Falsas falsas;
  Explica(kA, falsas);
  // The leftover choice of 1 must be gone after the call, with -1 in its place.
  EXPECT_EQ(gCualquierAula, -1);
}

TEST_F(ExplicaTextoTest, VeredictosDeLaCeldaDelTexto) {
  struct V {
    int veredicto;
    const char* mensaje;
  };
  // The texts are compared character by character, blanks included: the prohibited teacher has two
  // before LOPEZ, the unwanted one has a single blank. A null message means that neither text nor
  // condition is expected.
  const std::vector<V> casos = {
      {C::kProhibProfe, "Celda prohibida para el profesor  LOPEZ"},
      {C::kProhibGrupo, "Celda prohibida para el grupo 1B"},
      {C::kProhibAula, "Celda prohibida para el aula  "},
      {C::kNoDeseProfe, "Celda no deseada por el profesor LOPEZ"},
      {C::kProhibAsig, nullptr},  // a free text has no subject
  };
  for (const V& v : casos) {
    SCOPED_TRACE(v.veredicto);
    // One fixture serves all the verdicts here, so the combinations are cleared before each one
    // instead of rebuilding the school.
    LimpiaCombinaciones(1);
    Falsas falsas;
    falsas.celdaTexto = v.veredicto;
    const Resultado r = Explica(kA, falsas);
    EXPECT_EQ(r.mensajes, v.mensaje ? std::vector<std::string>{v.mensaje} : std::vector<std::string>{});
    EXPECT_EQ(r.condiciones, v.mensaje ? 1 : 0);
  }
}

TEST_F(ExplicaTextoTest, LasSesionesDesplazadasIncluyenCeldasDeRelleno) {
  gSesiones[4].linea = kVacio;  // a filler cell of the block
  gSesiones[3].posicion = 6;
  Falsas falsas;
  falsas.desplazar = {3};
  gSesionPoner = kSinPosicion;
  int desplazadas[kEntradasDesplazamiento];
  std::fill(std::begin(desplazadas), std::end(desplazadas), kSinPosicion);
  // The list holds ring 3 before the call. The Explica helper cannot set this up, since it fills
  // the list with kSinPosicion, so the call is made by hand.
  desplazadas[0] = 3;
  TRevisionCambios revision;
  int imposible = 0, condiciones = 0;
  ExplicaColocacion(revision, kA, imposible, condiciones, desplazadas, falsas);
  // Stops the test before messages 0 to 2 are read: one heading and one line for each of the two
  // ring members.
  ASSERT_EQ(revision.numMensajes, 3);
  EXPECT_EQ(std::string(revision.mensajes[0]), "Es necesario desplazar: ");
  EXPECT_EQ(std::string(revision.mensajes[1]), " - " + Describe(3));
  EXPECT_EQ(std::string(revision.mensajes[2]), " - ");  // the filler's empty description
  EXPECT_EQ(condiciones, 1);
}

// The example schools: a connection ring placed by hand lists each of its
// real sessions once, and a displaced connection ring leaves its placed
// position as one move.
class ExplicaEscuelaTest : public ModeloTest {
 protected:
  void TearDown() override {
    LimpiaCombinaciones(0);
    ModeloTest::TearDown();
  }
  // The real first segments of the ring of a.
  static int Primeros(int a) {
    // Sessions longer than one segment have several entries in the ring; counting only those at
    // offset 0 counts each session once, and filler cells are left out.
    int n = 0;
    RecorreAnillo(a, [&](int, const TSesion& s) {
      n += EsMiembroReal(s) && s.desplSegmento == 0 ? 1 : 0;
      return true;
    });
    return n;
  }
};

TEST_F(ExplicaEscuelaTest, AnillosDeConexionDeLasEscuelas) {
  for (fixtures::Escuela escuela : {fixtures::Escuela::Pequena, fixtures::Escuela::Mediana}) {
    SCOPED_TRACE(fixtures::NombreEscuela(escuela));
    fixtures::LlenaEscuela(escuela);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    std::vector<int> conexiones;
    for (int a : fixtures::Anillos())
      if (Primeros(a) > 1) conexiones.push_back(a);
    // Two rings are needed, one to place and another to be displaced by it.
    ASSERT_GE(conexiones.size(), 2u);
    const int poner = conexiones[0], desplazado = conexiones[1];
    constexpr int kPuesto = 8;
    // The whole ring gets the position, fillers included, since its members share one place.
    RecorreAnillo(desplazado, [](int, TSesion& s) {
      s.posicion = kPuesto;
      return true;
    });
    // Clears what the previous school left, so that the two moves checked below come from this
    // call.
    LimpiaCombinaciones(1);
    gSesionPoner = poner;
    Falsas falsas;
    falsas.prueba = 1;
    // Enters the ring by the member after the chosen one, to show that the logged move does not
    // depend on which member the trial reports.
    falsas.desplazar = {gSesiones[desplazado].siguiente};
    TRevisionCambios revision;
    int imposible = 0, condiciones = 0;
    int desplazadas[kEntradasDesplazamiento];
    std::fill(std::begin(desplazadas), std::end(desplazadas), kSinPosicion);
    ExplicaColocacion(revision, 0, imposible, condiciones, desplazadas, falsas);
    EXPECT_EQ(imposible, 0);
    EXPECT_EQ(condiciones, 1);
    EXPECT_EQ(static_cast<int>(falsas.probadas.size()), Primeros(poner));
    const std::vector<std::string> mensajes(revision.mensajes, revision.mensajes + revision.numMensajes);
    const auto empiezan = [&](const char* prefijo) {
      // Searching backwards from position 0 can match only at the start of the message, so this is
      // a test for the prefix.
      return std::count_if(mensajes.begin(), mensajes.end(),
                           [&](const std::string& m) { return m.rfind(prefijo, 0) == 0; });
    };
    EXPECT_EQ(empiezan("Para poner"), Primeros(poner));
    EXPECT_EQ(empiezan(" - "), Primeros(desplazado));
    const TCombinacion& log = gCombinaciones[kFilaMovimientos];
    ASSERT_EQ(log.numMovimientos, 2);
    // However many sessions the rings have, each gives one move, logged under the ring's last
    // session: first the placed ring into slot 0, then the displaced one from slot 8 to -1.
    EXPECT_EQ(log.movimientos[0], (TMovimiento{UltimaSesionAnillo(poner), 0, -1}));
    EXPECT_EQ(log.movimientos[1], (TMovimiento{UltimaSesionAnillo(PrimeraSesionAnillo(desplazado)), -1, kPuesto}));
  }
}

}  // namespace
}  // namespace vercambios_prueba
