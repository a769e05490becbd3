#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ambito.h"
#include "engine/condiciones.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "cuadros_prueba.h"
#include "modelo_fixture.h"
#include "platform/ui/recordingui.h"

namespace {

using namespace std::string_view_literals;

// 5 days of 6 hours: 12 half-slots a day, 60 cells in use.
constexpr int kMedias = 12;
constexpr int kUsadas = 60;

// The cells in use, one day after another, days separated by '|'.
std::string Semana(const TCuadroPref& c) {
  std::string s;
  for (int d = 0; d < kUsadas / kMedias; ++d) {
    if (d > 0) s += '|';
    s.append(c + d * kMedias, kMedias);
  }
  return s;
}

constexpr const char* kSemanaLibre =
    "............|............|............|............|............";

// An occupancy block of a group or teacher, two layers of 280 cells, with session 0 in the
// cells given.
std::vector<std::int32_t> Ocupacion(const std::vector<int>& ocupadas) {
  std::vector<std::int32_t> o(kCeldasPersona, kSinPosicion);
  for (int c : ocupadas) o[c] = 0;
  return o;
}

TEntidad& PonEntidadDisponibilidad(TEntidad* array, int& cuenta, int i, const char* abrev) {
  array[i].ID = i;
  std::strcpy(array[i].ABREV, abrev);
  cuenta = std::max(cuenta, i + 1);
  return array[i];
}

struct DatosLineaDisponibilidad {
  const char *asig, *grup, *prof;
  int grupo, profe, aula, ncon;
};

TLineaAsig& PonLineaDisponibilidad(int i, const DatosLineaDisponibilidad& d) {
  TLineaAsig& l = gLineas[i];
  l.ID = i;
  std::strcpy(l.ASIG, d.asig);
  std::strcpy(l.GRUP, d.grup);
  std::strcpy(l.PROF, d.prof);
  l.IdGrupo = d.grupo;
  l.IdProfe = d.profe;
  l.IdAula = d.aula;
  l.NCON = static_cast<std::int16_t>(d.ncon);
  gNumLineas = std::max(gNumLineas, i + 1);
  return l;
}

class DisponibilidadTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    PonCortes({});
  }
  static void PonCortes(std::initializer_list<int> cortes) {
    std::fill(std::begin(gCortes), std::end(gCortes), 0);
    std::copy(cortes.begin(), cortes.end(), gCortes);
    ReconstruyeBloques();
  }
};

// ---- merging ----

struct CasoFusion {
  int modo;
  char destino, origen, esperado;
};

// Grid code (target) and condition or grid code (source) pairs in each merge mode.
const CasoFusion kFusiones[] = {
    // strength: '.' < 'p' < 'x' < 'z'; digits and 'a', 'd', 'o' lie below 'p'
    {kFundeFuerza, 'p', 'x', 'x'},
    {kFundeFuerza, 'z', 'p', 'z'},
    {kFundeFuerza, '5', 'p', 'p'},
    {kFundeFuerza, '.', 'p', 'p'},
    {kFundeFuerza, 'x', '.', 'x'},
    {kFundeFuerza, 'o', 'p', 'p'},
    {kFundeFuerza, 'a', 'x', 'x'},
    {kFundeFuerza, '3', '.', '3'},
    {kFundeFuerza, '.', 'd', '.'},  // placement codes do not count here
    {kFundeFuerza, '\xBD', '.', '.'},  // a byte above 0x7F is below every code
    // placement
    {kFundeColocacion, '.', 'd', 'd'},
    {kFundeColocacion, 'd', 'a', 'a'},
    {kFundeColocacion, 'a', 'd', 'a'},
    {kFundeColocacion, 'p', 'o', 'o'},
    {kFundeColocacion, 'p', 'a', 'p'},
    {kFundeColocacion, 'x', 'o', 'x'},
    {kFundeColocacion, '.', 'x', '.'},  // strength codes do not count here
    // all codes: between 'p' and 'o' the later wins
    {kFundeTodo, 'o', 'p', 'p'},
    {kFundeTodo, 'p', 'o', 'o'},
    {kFundeTodo, '.', 'a', 'a'},
    {kFundeTodo, 'z', 'o', 'z'},
    {kFundeTodo, 'p', 'x', 'x'},
    {kFundeTodo, '.', '5', '.'},  // room digits are never merged
    {3, '.', 'z', '.'},           // no such mode
};

TEST_F(DisponibilidadTest, LosCodigosSeFundenPorFuerzaYReglasDeColocacion) {
  for (const CasoFusion& c : kFusiones) {
    const std::string esperado(kUsadas, c.esperado);
    const std::string msg = std::string("modo ") + std::to_string(c.modo) + ": " + c.destino +
                            " con " + c.origen;

    Cuadro cuadro = Lleno(c.destino);
    FundeCuadro(cuadro.c, Lleno(c.origen).c, c.modo);
    EXPECT_EQ(std::string(cuadro.c, kUsadas), esperado) << "cuadro, " << msg;
    EXPECT_EQ(cuadro.c[kUsadas], c.destino) << "a cell not in use changed, " << msg;

    // The same code given as a condition over every day's whole range.
    Cuadro condicionado = Lleno(c.destino);
    const char item[] = {'@', c.origen, '0', '<', '\0'};
    AplicaCondiciones(condicionado.c, Codigos(item).c, c.modo);
    EXPECT_EQ(std::string(condicionado.c, kUsadas), esperado) << "condicion, " << msg;
    EXPECT_EQ(condicionado.c[kUsadas], c.destino) << msg;
  }
}

// Conditions that write no cell (none, a macro, a day outside the week)
// merge as an all-'.' grid: that still lifts a byte weaker than '.' where
// strength codes count, and changes nothing else.
TEST_F(DisponibilidadTest, SinCondicionesDelCuadroSoloSubeLoMasDebilQueElPunto) {
  const struct {
    std::string_view codigos;
    int modo;
    char destino, esperado;
  } casos[] = {
      {"", kFundeFuerza, '\xBD', '.'},     {"", kFundeTodo, ' ', '.'},
      {"", kFundeColocacion, ' ', ' '},     {"", kFundeFuerza, 'p', 'p'},
      {"@B04", kFundeFuerza, ' ', '.'},     {"Hx04", kFundeFuerza, 'a', 'a'},
      {"Ao04", kFundeFuerza, '\xBD', '.'},  // a placement code left out in this mode
  };
  for (const auto& c : casos) {
    Cuadro cuadro = Lleno(c.destino);
    AplicaCondiciones(cuadro.c, Codigos(c.codigos).c, c.modo);
    EXPECT_EQ(std::string(cuadro.c, kUsadas), std::string(kUsadas, c.esperado))
        << c.codigos << " modo " << c.modo << " sobre " << c.destino;
    EXPECT_EQ(cuadro.c[kUsadas], c.destino) << "a cell not in use changed";
  }
}

// A line's merge takes each teacher, group and room once, and its own
// conditions once, in the strength and the placement modes: that holds only
// while merging a source again, or two sources in either order, gives the
// same cell for every code a grid may hold. In kFundeTodo the order counts.
TEST_F(DisponibilidadTest, FuerzaYColocacionNoDependenDelOrdenNiDeLaRepeticion) {
  constexpr std::string_view kCeldas = ".pxzado5 -\xBD";
  const auto funde = [](char destino, std::string_view origenes, int modo) {
    Cuadro cuadro = Lleno(destino);
    for (char o : origenes) FundeCuadro(cuadro.c, Lleno(o).c, modo);
    return cuadro.c[0];
  };
  for (int modo : {kFundeFuerza, kFundeColocacion})
    for (char d : kCeldas)
      for (char s : kCeldas)
        for (char t : kCeldas) {
          const std::string st{s, t}, ts{t, s}, sts{s, t, s};
          const std::string msg = "modo " + std::to_string(modo) + ": " + d + " con " + st;
          EXPECT_EQ(funde(d, st, modo), funde(d, ts, modo)) << msg;
          EXPECT_EQ(funde(d, sts, modo), funde(d, st, modo)) << msg;
        }
  EXPECT_NE(funde('.', "po", kFundeTodo), funde('.', "op", kFundeTodo));
}

// ---- expanding conditions ----

struct CasoExpansion {
  std::string_view codigos;
  int todos;
  const char* esperado;
};

TEST_F(DisponibilidadTest, ExpandeSoloLasCondicionesOrdinariasDeLaSemana) {
  const CasoExpansion casos[] = {
      {"Ax26", 1, "..xxxx......|............|............|............|............"},
      {"@p02", 0, "pp..........|pp..........|pp..........|pp..........|pp.........."},
      {"Ex<0", 1, kSemanaLibre},  // reversed bounds: an empty range
      {"Fz0<", 1, kSemanaLibre},  // Saturday in a five-day week
      {"2p04", 1, kSemanaLibre},  // a digit condition is a macro
      {"AB3@AI24Ai68", 1, kSemanaLibre},
      {"T@@@", 1, kSemanaLibre},
      {"Aq02A\0" "02"sv, 1, kSemanaLibre},  // not grid codes
      {"Ao02Aa24Ad46", 0, kSemanaLibre},
      {"Ao02Aa24Ad46", 1, "ooaadd......|............|............|............|............"},
      {"Ax04Bz04Az26", 1, "xxzzzz......|zzzz........|............|............|............"},
      {"C3:~", 1, "............|............|..........33|............|............"},
      {"Dx\x01" "2", 1, "............|............|............|xx..........|............"},
  };
  for (const CasoExpansion& c : casos) {
    Cuadro cuadro = Lleno('.');
    cuadro.c[kUsadas] = '#';
    ExpandeCondiciones(cuadro.c, Codigos(c.codigos).c, c.todos);
    EXPECT_EQ(Semana(cuadro.c), c.esperado) << c.codigos;
    EXPECT_EQ(cuadro.c[kUsadas], '#') << c.codigos;
  }
}

// A grid exactly as large as the week allows, so that a write past it is caught.
TEST_F(DisponibilidadTest, LasCotasMalasNoEscribenFueraDeLasCeldasUsadas) {
  gNumDias = 7;
  gHorasDia = 20;
  auto cuadro = std::make_unique<Cuadro>();
  std::memset(cuadro->c, '.', sizeof cuadro->c);
  ExpandeCondiciones(cuadro->c, Codigos("Gz\x01\xFF@x\xF0\xFE").c, 1);
  EXPECT_EQ(std::string(cuadro->c + 240, 40), std::string(40, 'z'));
  EXPECT_EQ(std::string(cuadro->c, 240), std::string(240, '.'));

  // With a shorter day the last cell of each day stays the last one written.
  gHorasDia = 6;
  std::memset(cuadro->c, '-', sizeof cuadro->c);
  ExpandeCondiciones(cuadro->c, Codigos("@x9\xFF").c, 1);
  for (int d = 0; d < 7; ++d)
    EXPECT_EQ(std::string(cuadro->c + d * kMedias, kMedias), "---------xxx") << "day " << d;
  EXPECT_EQ(std::string(cuadro->c + 84, 280 - 84), std::string(280 - 84, '-'));
}

// ---- the grid of a line ----

class CuadroLineaTest : public DisponibilidadTest {
 protected:
  void SetUp() override {
    DisponibilidadTest::SetUp();
    PonEntidadDisponibilidad(gProfes, gNumProfes, 0, "ANA").cuadro[0] = 'x';
    PonEntidadDisponibilidad(gGrupos, gNumGrupos, 0, "1A").cuadro[1] = 'z';
    PonEntidadDisponibilidad(gAulas, gNumAulas, 0, "AULA1").cuadro[2] = 'p';
    std::memcpy(gProfes[0].condiciones, "Ap48", 4);
    TLineaAsig& l = PonLineaDisponibilidad(0, {"MAT", "1A", "ANA", 0, 0, 0, kVacio});
    l.cuadro[3] = 'p';
    std::memcpy(l.condiciones, "Ao46", 4);
  }
};

TEST_F(CuadroLineaTest, ReuneLineaEntidadesYCondiciones) {
  Cuadro fuerza = Lleno('.');
  CuadroLinea(&gLineas[0], fuerza.c, kFundeFuerza);
  EXPECT_EQ(Semana(fuerza.c).substr(0, kMedias), "xzpppppp....");

  // The line's own 'o' is applied again after the teacher's 'p' over the same cells.
  Cuadro todo = Lleno('.');
  CuadroLinea(&gLineas[0], todo.c, kFundeTodo);
  EXPECT_EQ(Semana(todo.c).substr(0, kMedias), "xzppoopp....");
}

TEST_F(CuadroLineaTest, UnaLineaConectadaReuneTodaSuConexion) {
  PonEntidadDisponibilidad(gProfes, gNumProfes, 1, "LUIS").cuadro[10] = 'z';
  PonEntidadDisponibilidad(gProfes, gNumProfes, 2, "EVA").cuadro[11] = 'x';
  PonLineaDisponibilidad(1, {"LEN", "1A", "ANA", 0, 0, kIndeterminado, 7});
  PonLineaDisponibilidad(2, {"ING", "1A", "LUIS", 0, 1, kIndeterminado, 7});
  PonLineaDisponibilidad(3, {"FRA", "1A", "EVA", 0, 2, kIndeterminado, 8});
  Cuadro cuadro = Lleno('.');
  CuadroLinea(&gLineas[1], cuadro.c, kFundeFuerza);
  EXPECT_EQ(Semana(cuadro.c).substr(0, kMedias), "xz..pppp..z.");
}

// Inside a search scope a line's merge is kept by line, or connection, and
// mode with the grid merged into: the same line into another grid, in
// another mode, the lines of three connections and lines of none, more
// than are kept at once, give what they give outside a scope.
TEST_F(CuadroLineaTest, DentroDeUnaBusquedaLaFusionEsLaMisma) {
  constexpr int kLineas = 300;
  constexpr int kConexiones = 3;
  for (int i = 1; i < kLineas; ++i) {
    const int conexion = i % 4 == 0 ? kVacio : 1 + i % kConexiones;
    TLineaAsig& l = PonLineaDisponibilidad(i, {"MAT", "1A", "ANA", 0, 0, 0, conexion});
    l.cuadro[i % kMedias] = i % 2 == 0 ? 'x' : 'a';
  }
  const auto fusiones = [] {
    std::vector<std::string> r;
    for (char fondo : {'.', 'p'})
      for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (int i = 0; i < kLineas; ++i)
          for (int modo : {kFundeFuerza, kFundeColocacion, kFundeTodo}) {
            Cuadro cuadro = Lleno(fondo);
            CuadroLinea(&gLineas[i], cuadro.c, modo);
            r.push_back(Semana(cuadro.c));
          }
    return r;
  };
  const std::vector<std::string> fuera = fusiones();
  const AmbitoBusqueda ambito;
  EXPECT_EQ(fusiones(), fuera);
}

// A run's walk keeps a line's merge from one search to the next (the grid
// changed inside it here only to show what is kept: a walk never writes
// lines); once the walk ends, the changed grid is read again.
TEST_F(CuadroLineaTest, UnRecorridoGuardaLaFusionHastaQueTermina) {
  const auto fusion = [] {
    Cuadro cuadro = Lleno('.');
    CuadroLinea(&gLineas[0], cuadro.c, kFundeFuerza);
    return Semana(cuadro.c).substr(0, kMedias);
  };
  {
    const AmbitoDatos recorrido;
    {
      const AmbitoBusqueda busqueda;
      EXPECT_EQ(fusion(), "xzpppppp....");
    }
    gLineas[0].cuadro[9] = 'z';
    const AmbitoBusqueda otraBusqueda;
    EXPECT_EQ(fusion(), "xzpppppp....") << "kept from the walk's first search";
  }
  EXPECT_EQ(fusion(), "xzpppppp.z..");
  const AmbitoDatos otroRecorrido;
  EXPECT_EQ(fusion(), "xzpppppp.z..") << "the next walk merges anew";
}

TEST_F(CuadroLineaTest, LosIndicesFueraDeSuArrayNoSeLeen) {
  TLineaAsig& l = PonLineaDisponibilidad(4, {"MAT", "1A", "*", 5000, kIndeterminado, -3, 1000});
  l.cuadro[5] = 'x';
  Cuadro cuadro = Lleno('.');
  CuadroLinea(&l, cuadro.c, kFundeFuerza);
  EXPECT_EQ(Semana(cuadro.c).substr(0, kMedias), ".....x......");
  CuadroLinea(nullptr, cuadro.c, kFundeFuerza);
}

// ---- room capacity ----

struct CasoCapacidad {
  const char* celdas;  // from cell 0, over a grid of '9'
  int primera, n, esperado;
};

TEST_F(DisponibilidadTest, CapacidadDeUnAula) {
  const CasoCapacidad casos[] = {
      {"3.5", 0, 3, 1}, {"34", 0, 2, 3}, {"99", 0, 2, 9}, {"3z4", 0, 3, 0},
      {"3", 0, 0, 9},   {"x8", 0, 2, 1}, {"0", 0, 1, 0},  {"?#", 0, 2, 9},
      {"2z", 0, 1, 2},  // the run ends before the 'z'
      {"z4", 1, 1, 4},
      {"2", -3, 4, 2},  // cells before the grid are not read
  };
  for (const CasoCapacidad& c : casos) {
    Cuadro cuadro = Lleno('9');
    std::memcpy(cuadro.c, c.celdas, std::strlen(c.celdas));
    EXPECT_EQ(CapacidadAula(cuadro.c, c.primera, c.n), c.esperado)
        << c.celdas << " from " << c.primera << " over " << c.n;
  }
}

TEST_F(DisponibilidadTest, LaCapacidadNoLeeMasAllaDelCuadro) {
  auto cuadro = std::make_unique<Cuadro>();
  std::memset(cuadro->c, '9', sizeof cuadro->c);
  cuadro->c[gRanurasMax - 1] = '4';
  EXPECT_EQ(CapacidadAula(cuadro->c, gRanurasMax - 2, 50), 4);
  EXPECT_EQ(CapacidadAula(cuadro->c, gRanurasMax, 3), 9);
  EXPECT_EQ(CapacidadAula(cuadro->c, 0x7FFFFFF0, 100), 9);
}

// ---- macro conditions ----

struct CasoMacro {
  const char* codigos;
  std::vector<int> ocupadas;  // cells of layer 0 (add 280 for layer 1)
  int ranura;
  char minima;
  int esperado;
  const char* nota;
};

// Breaks after hours 2 and 4 (blocks [0,4), [4,8), [8,12) of each day).
const CasoMacro kMacros[] = {
    {"", {0}, 0, 'p', 0, "no codes"},
    {"Ax02", {0}, 1, 'p', 0, "ordinary conditions are not macros"},
    // two free days in [0, 4), strength 'x': days 0, 1, 2 are used
    {"2x04", {0, 12, 24}, 36, 'z', 0, "weaker than the lowest strength"},
    {"2x04", {0, 12, 24}, 36, 'x', 1, "slot takes one of the two free days"},
    {"2x04", {0, 12, 24}, 36, 'p', 1, "same at the lowest strength 'p'"},
    {"2x04", {0, 12, 24}, 41, 'p', 0, "slot outside the range"},
    {"2x04", {280, 292, 304}, 36, 'p', 1, "layer 1 counts as occupied"},
    {"9x04", {}, 0, 'p', 5, "more days than the week has"},
    // interval pair on every day: [0, 2) or [2, 4) stays free
    {"@I02@i24", {0}, 2, 'p', 2, "first range used, slot in the second"},
    {"@I02@i24", {0}, 6, 'p', 0, "slot outside both ranges"},
    {"@I02@i24", {}, 2, 'p', 0, "first range free"},
    {"@I02", {0}, 2, 'p', 0, "half a pair is nothing"},
    // interval pair on given days, as the condition text writes them and as digits
    {"AI02Ai24", {0}, 2, 'p', 2, "Monday by its letter"},
    {"0I020i24", {0}, 2, 'p', 2, "Monday by its digit"},
    {"AI02Ai24", {12}, 14, 'p', 0, "Tuesday is not the pair's day"},
    {"AI02Ei24", {0}, 50, 'p', 2, "halves on Monday and Friday"},
    {"AI02Ei24", {0}, 2, 'p', 0, "slot in neither half on its day"},
    // free blocks of the slot's day
    {"@B1@", {0, 4}, 8, 'p', 1, "every day, slot in the last free block"},
    {"AB1@", {0, 4}, 8, 'p', 1, "Monday by its letter"},
    {"0B1@", {0, 4}, 8, 'p', 1, "Monday by its digit"},
    {"BB1@", {0, 4}, 8, 'p', 0, "Tuesday's code on Monday"},
    {"AB1@", {12, 16}, 20, 'p', 0, "Monday's code on Tuesday"},
    {"@B5@", {}, 0, 'p', 0, "five blocks of three ask for two"},
    {"@B5@", {4}, 0, 'p', 1, "two asked, one left"},
    {"@B3@", {}, 0, 'p', 1, "all three asked"},
    // the first shortfall found is the answer
    {"Ax02@B1@2x04", {0, 4, 12, 24}, 8, 'p', 1, "ordinary item skipped, blocks first"},
};

TEST_F(DisponibilidadTest, CompruebaMacros) {
  PonCortes({2, 4});
  for (const CasoMacro& c : kMacros) {
    const std::vector<std::int32_t> o = Ocupacion(c.ocupadas);
    EXPECT_EQ(CompruebaMacros(o.data(), Codigos(c.codigos).c, c.ranura, c.minima), c.esperado)
        << c.codigos << ": " << c.nota;
  }
}

// The condition text writes the day of a block or pair as a letter; it must fire.
TEST_F(DisponibilidadTest, LasMacrosEscritasComoTextoSeCumplenEnSuDia) {
  PonCortes({2, 4});
  struct Caso {
    const char* texto;
    std::vector<int> ocupadas;
    int lunes, martes;  // expected at a slot of Monday, of Tuesday
  };
  const Caso casos[] = {
      {"LB(3)", {0}, 1, 0},
      {"LI(0,1)L(1,2)", {0, 12}, 2, 0},
  };
  for (const Caso& c : casos) {
    char texto[kLongTextoCondiciones] = {};
    std::strcpy(texto, c.texto);
    Condiciones codigos;
    TextoACondiciones(codigos.c, texto);
    const std::vector<std::int32_t> o = Ocupacion(c.ocupadas);
    EXPECT_EQ(CompruebaMacros(o.data(), codigos.c, 2, 'p'), c.lunes) << c.texto;
    EXPECT_EQ(CompruebaMacros(o.data(), codigos.c, kMedias + 2, 'p'), c.martes) << c.texto;
  }
}

class MacrosSesionTest : public DisponibilidadTest {
 protected:
  void SetUp() override {
    DisponibilidadTest::SetUp();
    PonEntidadDisponibilidad(gGrupos, gNumGrupos, 0, "1A");
    PonEntidadDisponibilidad(gProfes, gNumProfes, 1, "ANA");
    gSesiones[0].linea = 0;
    gSesiones[0].grupo = 0;
    gSesiones[1].linea = 1;
    gSesiones[1].grupo = 0;
    gUltimaSesion = 1;
  }
  static void Ocupa(TEntidad& e, int celda, int sesion) { e.ocupacion[celda] = sesion; }
};

TEST_F(MacrosSesionTest, SoloCuentanLasSesionesDeLaLinea) {
  const Condiciones par = Codigos("@I02@i24");
  TEntidad& grupo = gGrupos[0];
  Ocupa(grupo, 0, 1);  // another line in the first range
  EXPECT_EQ(CompruebaMacrosSesion(&gSesiones[0], par.c, 2, 'p'), 0);
  EXPECT_EQ(CompruebaMacros(grupo.ocupacion, par.c, 2, 'p'), 2);

  Ocupa(grupo, 1, 0);  // the line itself
  EXPECT_EQ(CompruebaMacrosSesion(&gSesiones[0], par.c, 2, 'p'), 2);

  // Examined wherever on its day the slot lies.
  Ocupa(grupo, 3, 0);
  EXPECT_EQ(CompruebaMacrosSesion(&gSesiones[0], par.c, 6, 'p'), 2);
  EXPECT_EQ(CompruebaMacros(grupo.ocupacion, par.c, 6, 'p'), 0);
  EXPECT_EQ(CompruebaMacrosSesion(&gSesiones[0], Codigos("AI02Ai24").c, kMedias + 6, 'p'), 0);
}

TEST_F(MacrosSesionTest, EligeGrupoProfesorOAulaYCompruebaLosIndices) {
  const Condiciones digito = Codigos("5x02");
  TSesion& s = gSesiones[0];
  Ocupa(gGrupos[0], 24, 0);
  // Spare records past the session capacity are not sessions, whatever they hold.
  gSesiones[gMaxSesiones].linea = 0;
  Ocupa(gGrupos[0], 36, gMaxSesiones);
  Ocupa(gGrupos[0], 37, 25000);
  EXPECT_EQ(CompruebaMacrosSesion(&s, digito.c, 0, 'p'), 2) << "group's occupancy";

  s.grupo = 5000;  // outside the groups: the teacher chosen for '*' comes next
  s.profe = kIndeterminado;
  s.profeElegido = 1;
  Ocupa(gProfes[1], 12, 0);
  EXPECT_EQ(CompruebaMacrosSesion(&s, digito.c, 0, 'p'), 2) << "teacher's occupancy";

  s.profeElegido = kVacio;
  s.aula = -7;
  EXPECT_EQ(CompruebaMacrosSesion(&s, digito.c, 0, 'p'), 0) << "nothing to look at";
  EXPECT_EQ(CompruebaMacrosSesion(nullptr, digito.c, 0, 'p'), 0);
}

// Bad bounds, slots, days and block tables read nothing outside the occupancy.
TEST_F(DisponibilidadTest, LasMacrosMalasNoLeenFueraDeLaOcupacion) {
  gNumDias = 7;
  gHorasDia = 20;
  gNumBloques = 42;
  std::fill(std::begin(gLimitesBloques), std::end(gLimitesBloques), 1000);
  gLimitesBloques[0] = -50;
  auto o = std::make_unique<std::int32_t[]>(kCeldasPersona);
  std::fill(o.get(), o.get() + kCeldasPersona, kSinPosicion);
  o[279] = 0;
  const Condiciones codigos =
      Codigos("9z\x01\xFF@I\xF0\xFE@i0\xFFGB9@" "7B9@" "Hx02\x7FI02\x7Fi02");
  for (int ranura : {-5, 0, 279, 280, 100000}) {
    const int r = CompruebaMacros(o.get(), codigos.c, ranura, 'p');
    EXPECT_GE(r, 0) << ranura;
  }
  EXPECT_EQ(CompruebaMacros(o.get(), codigos.c, 279, 'p'), 3) << "the digit condition";
  EXPECT_GE(DeficitMacros(o.get(), codigos.c), 0);
  EXPECT_EQ(CompruebaMacros(nullptr, codigos.c, 0, 'p'), 0);
  EXPECT_EQ(DeficitMacros(nullptr, codigos.c), 0);
}

struct CasoDeficit {
  const char* codigos;
  std::vector<int> ocupadas;
  int esperado;
  const char* nota;
};

TEST_F(DisponibilidadTest, DeficitMacros) {
  PonCortes({2, 4});  // three blocks a day
  const CasoDeficit casos[] = {
      {"2x04", {0, 12, 24}, 0, "two free days, two asked"},
      {"3x04", {0, 12, 24}, 1, "one short"},
      {"2x04", {}, 0, "more free days than asked: below 0 gives 0"},
      {"2x04@I02@i24", {0, 2}, 0, "a surplus of days offsets the pair"},
      {"3x04@I02@i24", {0, 2}, 1, "a smaller surplus"},
      {"@I02@i24", {0}, 1, "one range used"},
      {"@I02@i24", {0, 2, 12, 14}, 4, "both ranges used on two days"},
      {"AI02Ei24", {0, 50}, 2, "given days"},
      {"AI02Ei24", {0, 2}, 1, "Friday's range free"},
      {"@B3@", {0, 4}, 2, "two blocks used on Monday"},
      {"AB3@", {12, 16}, 0, "Tuesday's blocks are not Monday's"},
      {"AB1@", {0}, 0, "seven counters of three blocks, one asked"},
      {"@B4@", {}, 7, "seven day counters, whatever the week"},
  };
  for (const CasoDeficit& c : casos) {
    const std::vector<std::int32_t> o = Ocupacion(c.ocupadas);
    EXPECT_EQ(DeficitMacros(o.data(), Codigos(c.codigos).c), c.esperado)
        << c.codigos << ": " << c.nota;
  }
}

// ---- day blocks ----

// A block table whose last bound was never set still ends its last block with the day.
TEST_F(DisponibilidadTest, ElUltimoBloqueLlegaAlFinalDelDia) {
  gNumBloques = 1;
  std::fill(std::begin(gLimitesBloques), std::end(gLimitesBloques), -1);
  gLimitesBloques[0] = 0;
  const std::vector<std::int32_t> o = Ocupacion({5});
  EXPECT_EQ(CompruebaMacros(o.data(), Codigos("@B1@").c, 0, 'p'), 1);
  EXPECT_EQ(DeficitMacros(o.data(), Codigos("@B1@").c), 1);
}

TEST_F(DisponibilidadTest, ReconstruyeLosBloquesDesdeLosCortes) {
  struct Caso {
    std::vector<int> cortes;
    int bloques;
    std::vector<int> limites;
  };
  const Caso casos[] = {
      {{}, 1, {0, 12, -1}},
      {{2, 4}, 3, {0, 4, 8, 12, -1}},
      {{3, 0, 5}, 3, {0, 6, 10, 12, -1}},
      {{1, 2, 3, 4, 5, 5}, 7, {0, 2, 4, 6, 8, 10, 10, 12, -1, -1}},
  };
  for (const Caso& c : casos) {
    std::fill(std::begin(gCortes), std::end(gCortes), 0);
    std::copy(c.cortes.begin(), c.cortes.end(), gCortes);
    ReconstruyeBloques();
    EXPECT_EQ(gNumBloques, c.bloques);
    EXPECT_EQ(std::vector<int>(gLimitesBloques, gLimitesBloques + c.limites.size()), c.limites);
  }
}

// ---- preference summary ----

class ResumenTest : public DisponibilidadTest {
 protected:
  void SetUp() override {
    DisponibilidadTest::SetUp();
    resumen_.assign(5 * 6, TResumenPref{99, 99, 99, 99});
  }
  const TResumenPref& Hora(int dia, int hora) const { return resumen_[dia * 6 + hora]; }

  std::vector<TResumenPref> resumen_;
};

void EsperaHora(const TResumenPref& r, std::array<int, 4> esperado, const char* nota) {
  EXPECT_EQ((std::array<int, 4>{r.permitidas1, r.prohibidas1, r.permitidas2, r.prohibidas2}),
            esperado)
      << nota;
}

TEST_F(ResumenTest, CuentaLaRejillaDeCadaGrupoUnaVez) {
  TEntidad& a = PonEntidadDisponibilidad(gGrupos, gNumGrupos, 0, "1A");
  TEntidad& b = PonEntidadDisponibilidad(gGrupos, gNumGrupos, 2, "1B");  // slot 1 stays empty
  a.cuadro[0] = 'x';
  a.cuadro[1] = 'p';
  b.cuadro[0] = 'z';
  b.cuadro[3] = '5';
  std::memcpy(a.condiciones, "Ax<<", 4);  // an entity's conditions are not applied

  platform::RecordingUi ui;
  platform::ScopedUi instalada(ui);
  ResumenPreferencias("*", "*", "*", "*", kResumenGrupos, resumen_.data());

  EsperaHora(Hora(0, 0), {0, 2, 2, 0}, "x and z, then p and .");
  EsperaHora(Hora(0, 1), {2, 0, 1, 0}, "a room digit counts in neither");
  EsperaHora(Hora(4, 5), {2, 0, 2, 0}, "the last hour of the week");

  using E = platform::RecordingUi::Event;
  ASSERT_GE(ui.events().size(), 4u);
  EXPECT_EQ(ui.events().front().kind, E::Status);
  EXPECT_EQ(ui.events().front().text, " - Trabajando . . .");
  EXPECT_EQ(ui.events()[1].kind, E::Cursor);
  EXPECT_TRUE(ui.events()[1].busy);
  EXPECT_EQ(ui.lastStatus(), " ");
  EXPECT_EQ(ui.events().back().kind, E::Cursor);
  EXPECT_FALSE(ui.events().back().busy);
}

TEST_F(ResumenTest, LosPatronesEligenLasEntidades) {
  PonEntidadDisponibilidad(gProfes, gNumProfes, 0, "ANA").cuadro[0] = 'x';
  PonEntidadDisponibilidad(gProfes, gNumProfes, 1, "LUIS").cuadro[0] = 'x';
  PonEntidadDisponibilidad(gProfes, gNumProfes, 2, "ANTONIO").cuadro[0] = 'x';
  ResumenPreferencias("*", "*", "AN*", "*", kResumenProfes, resumen_.data());
  EsperaHora(Hora(0, 0), {0, 2, 2, 0}, "ANA and ANTONIO");
  ResumenPreferencias("*", "*", "*", "*IS", kResumenAulas, resumen_.data());
  EsperaHora(Hora(0, 0), {0, 0, 0, 0}, "no rooms");
}

TEST_F(ResumenTest, UnaConexionCuentaUnaSolaVez) {
  PonEntidadDisponibilidad(gGrupos, gNumGrupos, 0, "1A");
  PonEntidadDisponibilidad(gGrupos, gNumGrupos, 1, "1B");
  PonEntidadDisponibilidad(gProfes, gNumProfes, 0, "ANA").cuadro[0] = 'x';
  PonEntidadDisponibilidad(gProfes, gNumProfes, 1, "LUIS").cuadro[2] = 'z';
  TLineaAsig& suelta = PonLineaDisponibilidad(0, {"MAT", "1A", "ANA", 0, 0, kVacio, kVacio});
  suelta.cuadro[4] = 'z';                        // the line's own grid is left out
  std::memcpy(suelta.condiciones, "Ap46", 4);    // its conditions are not
  PonLineaDisponibilidad(1, {"LEN", "1A", "ANA", 0, 0, kVacio, 3});
  PonLineaDisponibilidad(2, {"ING", "1B", "LUIS", 1, 1, kVacio, 3});
  PonLineaDisponibilidad(3, {"FRA", "1B", "LUIS", 1, 1, kVacio, kVacio}).ID = kVacio;  // not in use

  ResumenPreferencias("*", "*", "*", "*", kResumenLineas, resumen_.data());
  EsperaHora(Hora(0, 0), {0, 2, 2, 0}, "the loose line and the connection, once");
  EsperaHora(Hora(0, 1), {1, 1, 2, 0}, "LUIS's z reaches the whole connection");
  EsperaHora(Hora(0, 2), {2, 0, 2, 0}, "conditions counted, own grid not");

  // Only group 1B's lines: the connection is still counted with all its lines.
  ResumenPreferencias("*", "1B", "*", "*", kResumenLineas, resumen_.data());
  EsperaHora(Hora(0, 0), {0, 1, 1, 0}, "the connection alone");
  EsperaHora(Hora(0, 1), {0, 1, 1, 0}, "with ANA's grid and LUIS's");
}

}  // namespace
