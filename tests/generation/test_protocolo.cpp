// The whole protocol of a planner ("PonerTodas", then "PonerNoColocadas" at
// the wizard's choices, each resumed at every failure pause) on the example
// schools and on variants of them that make the search work around
// prohibitions: the independent checker finds no session on a prohibited
// cell and no clash after any phase. "PonerTodas" followed by the end-game
// ends complete, with the phases it needed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "escuela_prueba.h"
#include "posiciones_prueba.h"
#include "protocolo_dorado.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "fixtures/catalogo.h"
#include "fixtures/escuelas.h"
#include "fixtures/protocolo.h"
#include "fixtures/verificador.h"
#include "generation/adelanto.h"
#include "platform/text/literal_cp1252.h"

namespace {

using fixtures::Escuela;
using posiciones_prueba::CodificaPosiciones;
using posiciones_prueba::DiferenciasPosiciones;

constexpr char kProhibida = 'z';
constexpr char kLibre = '.';
// The protocol's computing time in a case: far above what the cases take in
// the optimised pass; under the sanitizers it may end a case early, which
// leaves every phase run so far to check.
constexpr double kLimiteSegundos = 20;
// A limit that ends a case inside the search of its strongest choice.
constexpr double kLimiteCorto = 1;

// What a variant restricts: lines of one session opened only where that
// session fits ('z' everywhere else in their grid; a single-hour line now and
// then at a second hour), and prohibited hours in teachers' grids and, where
// the group has hours to spare, in groups' grids. One more such line can never
// be placed (its group is prohibited where it opens), so that every variant
// leaves work for "PonerNoColocadas".
struct Restricciones {
  int lineas = 0;
  int celdas = 0;
};

struct Caso {
  const char* nombre;
  Escuela escuela;
  std::optional<Restricciones> restricciones;  // none: the school as it is
  std::uint64_t semilla;
  double limiteSegundos = kLimiteSegundos;
};

void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nombre; }

int HorasSemana() { return gNumDias * gHorasDia; }

// Both half-slots of an hour of the week (days times hours) in a grid.
void PonHora(TCuadroPref& cuadro, int hora, char codigo) {
  const int celda = hora / gHorasDia * 2 * gHorasDia + hora % gHorasDia * 2;
  cuadro[celda] = cuadro[celda + 1] = codigo;
}

bool Conectada(const TLineaAsig& linea) { return linea.NCON > 0 && linea.NCON < gMaxConexiones; }

// The hours of a line that holds one session ("1", "2", ...), else 0.
int HorasDeSuSesion(const TLineaAsig& linea) {
  const bool una = std::strlen(linea.SESI) == 1 && linea.SESI[0] >= '1' && linea.SESI[0] <= '9';
  return una && !Conectada(linea) ? linea.SESI[0] - '0' : 0;
}

TEntidad& GrupoDe(const TLineaAsig& linea) {
  int g = 0;
  while (g < gNumGrupos - 1 && std::strcmp(gGrupos[g].ABREV, linea.GRUP) != 0) ++g;
  return gGrupos[g];
}

// Whether the group's lines leave it free hours in the week (connected
// lines, which share their hours, count apart).
bool TieneHorasLibres(const TEntidad& grupo) {
  int horas = 0;
  for (int l = 0; l < gNumLineas; ++l)
    if (std::strcmp(gLineas[l].GRUP, grupo.ABREV) == 0) horas += std::atoi(gLineas[l].NHORAS);
  return horas < HorasSemana();
}

// Draws a variant's restrictions from its seed.
class Variante {
 public:
  explicit Variante(std::uint64_t semilla) : azar_(semilla) {
    for (int l = 0; l < gNumLineas; ++l)
      if (HorasDeSuSesion(gLineas[l]) > 0) lineas_.push_back(l);
  }

  void Aplica(const Restricciones& r) {
    ProhibeASuGrupo(AbreUnaLinea());
    for (int k = 0; k < r.lineas && !lineas_.empty(); ++k) AbreUnaLinea();
    for (int k = 0; k < r.celdas; ++k) {
      TEntidad& grupo = gGrupos[Uno(gNumGrupos)];
      TEntidad& entidad = k % 2 == 1 && TieneHorasLibres(grupo) ? grupo : gProfes[Uno(gNumProfes)];
      PonHora(entidad.cuadro, Uno(HorasSemana()), kProhibida);
    }
  }

 private:
  // The line's group prohibited wherever the line is open: the line can
  // never be placed.
  static void ProhibeASuGrupo(const TLineaAsig& linea) {
    TEntidad& grupo = GrupoDe(linea);
    for (int c = 0; c < 2 * HorasSemana(); ++c)
      if (linea.cuadro[c] != kProhibida) grupo.cuadro[c] = kProhibida;
  }

  int Uno(int n) { return static_cast<int>(azar_() % static_cast<std::uint64_t>(n)); }

  // A line not restricted yet, open only at a run of hours that its session
  // fills, within one day.
  TLineaAsig& AbreUnaLinea() {
    const auto elegida = lineas_.begin() + Uno(static_cast<int>(lineas_.size()));
    TLineaAsig& linea = gLineas[*elegida];
    lineas_.erase(elegida);
    const int horas = HorasDeSuSesion(linea);
    const int desde = Uno(gNumDias) * gHorasDia + Uno(gHorasDia - horas + 1);
    std::fill(linea.cuadro, linea.cuadro + 2 * HorasSemana(), kProhibida);
    for (int h = desde; h < desde + horas; ++h) PonHora(linea.cuadro, h, kLibre);
    if (horas == 1 && Uno(2) == 0) PonHora(linea.cuadro, Uno(HorasSemana()), kLibre);
    return linea;
  }

  std::mt19937_64 azar_;
  std::vector<int> lineas_;  // lines of one session, not restricted yet
};

class ProtocoloTest : public EscuelaTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(ProtocoloTest, NingunaFaseDejaSesionesEnCeldasProhibidasNiSolapes) {
  const Caso& caso = GetParam();
  fixtures::LlenaEscuela(fixtures::EscuelaEntera(caso.escuela));
  if (caso.restricciones) Variante(caso.semilla).Aplica(*caso.restricciones);
  ReconstruyeBloques();
  const fixtures::ResultadoProtocolo r = fixtures::EjecutaProtocolo({caso.semilla, caso.limiteSegundos});
  ASSERT_FALSE(r.fases.empty());
  EXPECT_NE(r.fin, fixtures::FinProtocolo::Rechazado);
  for (const fixtures::FaseProtocolo& fase : r.fases) {
    const std::vector<fixtures::Violacion> graves = fase.FaltasGraves();
    EXPECT_TRUE(graves.empty()) << "after " << fase.nombre << ":\n" << fixtures::Describe(graves);
  }
  EXPECT_EQ(r.sinColocar.empty(), r.fin == fixtures::FinProtocolo::Completo);
  if (caso.restricciones) {
    EXPECT_GT(r.fases.front().sinColocar, 0) << "the variant no longer leaves work for \"PonerNoColocadas\"";
    // The line that can never be placed stays unplaced from the first phase.
    EXPECT_TRUE(std::any_of(r.sinColocar.begin(), r.sinColocar.end(),
                            [](const fixtures::AnilloSinColocar& a) { return a.desdeFase == "PonerTodas"; }));
  }
}

const Caso kCasos[] = {
    {"Pequena", Escuela::Pequena, std::nullopt, 1},
    {"PequenaRestringida10", Escuela::Pequena, Restricciones{6, 8}, 10},
    {"PequenaRestringida11", Escuela::Pequena, Restricciones{6, 8}, 11},
    // Too tight for its full week: the time limit stops the strongest choice
    // inside its search.
    {"PequenaSinSalida12", Escuela::Pequena, Restricciones{6, 8}, 12, kLimiteCorto},
    {"Mediana", Escuela::Mediana, std::nullopt, 1},
    {"MedianaRestringida6", Escuela::Mediana, Restricciones{20, 30}, 6},
    {"MedianaRestringida10", Escuela::Mediana, Restricciones{20, 30}, 10},
};

INSTANTIATE_TEST_SUITE_P(Escuelas, ProtocoloTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- "PonerTodas", then the end-game ----

// The command without windows runs this by default. A school that
// "PonerTodas" completes stops after it; the tightest synthetic family,
// which it leaves short with this seed, ends complete after the end-game,
// and the checker finds nothing grave after either phase.
struct CasoPonerTodasYCompletar {
  const char* escuela;  // of the fixtures' catalogue
  std::vector<std::string> fases;
};

void PrintTo(const CasoPonerTodasYCompletar& caso, std::ostream* os) { *os << caso.escuela; }

const CasoPonerTodasYCompletar kCasosPonerTodasYCompletar[] = {
    {"Pequena", {"PonerTodas"}},
    {"Sintetica250Ajustada", {"PonerTodas", "Completar"}},
};

class PonerTodasYCompletarTest : public EscuelaTest,
                                 public ::testing::WithParamInterface<CasoPonerTodasYCompletar> {};

TEST_P(PonerTodasYCompletarTest, CompletaConSusFasesYSinFaltas) {
  constexpr std::uint64_t kSemilla = 3;
  const std::optional<fixtures::EscuelaConNombre> escuela = fixtures::EscuelaDelCatalogo(GetParam().escuela);
  ASSERT_TRUE(escuela.has_value());
  escuela->llena();
  ReconstruyeBloques();
  std::vector<std::string> fases;
  OpcionesProtocolo opciones;
  opciones.semilla = kSemilla;
  opciones.limiteSegundos = kLimiteSegundos;
  const ResultadoProtocolo r = EjecutaPonerTodasYCompletar(opciones, [&fases](const ::FaseProtocolo& f) {
    fases.push_back(f.nombre);
    const std::vector<fixtures::Violacion> graves = fixtures::FaltasGraves(fixtures::VerificaHorario());
    EXPECT_TRUE(graves.empty()) << "after " << f.nombre << ":\n" << fixtures::Describe(graves);
  });
  EXPECT_EQ(r.fin, FinProtocolo::Completo);
  EXPECT_EQ(fases, GetParam().fases);
  EXPECT_EQ(r.SinColocar(), 0);
  EXPECT_EQ(CuentaSinColocar(), 0);
  EXPECT_TRUE(r.sinColocar.empty());
}

INSTANTIATE_TEST_SUITE_P(Escuelas, PonerTodasYCompletarTest, ::testing::ValuesIn(kCasosPonerTodasYCompletar),
                         [](const auto& info) { return std::string(info.param.escuela); });

// ---- a limit the clock cannot count ----

// A computing time beyond what the generation clock counts in milliseconds
// (the command refuses such a limit; the search takes it as none): the
// small school completes after "PonerTodas" as with any ample limit, where
// a limit read wrong would stop the run at once.
class LimiteEnormeTest : public EscuelaTest, public ::testing::WithParamInterface<double> {};

TEST_P(LimiteEnormeTest, EsComoNinguno) {
  fixtures::LlenaEscuela(fixtures::EscuelaEntera(Escuela::Pequena));
  ReconstruyeBloques();
  std::vector<std::string> fases;
  OpcionesProtocolo opciones;
  opciones.semilla = 3;
  opciones.limiteSegundos = GetParam();
  const ResultadoProtocolo r =
      EjecutaPonerTodasYCompletar(opciones, [&fases](const ::FaseProtocolo& f) { fases.push_back(f.nombre); });
  EXPECT_EQ(r.fin, FinProtocolo::Completo);
  EXPECT_EQ(fases, std::vector<std::string>{"PonerTodas"});
  EXPECT_EQ(r.SinColocar(), 0);
  EXPECT_EQ(CuentaSinColocar(), 0);
}

std::string NombreLimite(const ::testing::TestParamInfo<double>& info) {
  constexpr const char* kNombres[] = {"1e16", "1e300", "MayorDouble", "Infinito"};
  return kNombres[info.index];
}

INSTANTIATE_TEST_SUITE_P(Limites, LimiteEnormeTest,
                         ::testing::Values(1e16, 1e300, std::numeric_limits<double>::max(),
                                           std::numeric_limits<double>::infinity()),
                         NombreLimite);

// ---- the first phase, as recorded ----

// A recorded run, on one thread or with the slots of every ring of two
// members or more evaluated ahead on several.
struct Ejecucion {
  Escuela escuela;
  int hilos;
};

void PrintTo(const Ejecucion& e, std::ostream* os) { *os << static_cast<int>(e.escuela) << "x" << e.hilos; }

constexpr int kHilosAdelanto = 4;

// Sets the thread count of a run; puts the program's values back.
class HilosTest : public EscuelaTest {
 protected:
  void TearDown() override {
    VuelveAUnHilo();
    EscuelaTest::TearDown();
  }
};

// Work on the search's speed must leave every position and the number of
// evaluations as they were, on one thread or on several. The program's own
// settings place every session of the schools written from a study plan in
// this first phase; the ring-heavy school leaves work for the later phases.
// The sanitizer pass checks the small school's record in place of the
// others'.
class PrimeraFaseTest : public HilosTest, public ::testing::WithParamInterface<Ejecucion> {};

// The school's recorded run; null when none was recorded.
const PrimeraFaseDorada* DoradaDe(Escuela escuela) {
  const auto es = [escuela](const PrimeraFaseDorada& d) { return d.escuela == escuela; };
  const auto dorada = std::find_if(std::begin(kPrimerasFases), std::end(kPrimerasFases), es);
  return dorada == std::end(kPrimerasFases) ? nullptr : &*dorada;
}

TEST_P(PrimeraFaseTest, RepiteSuResultado) {
  constexpr std::uint64_t kSemilla = 1;
  constexpr double kSinLimite = 1e6;
  const Escuela escuela = fixtures::EscuelaEntera(GetParam().escuela);
  UsaHilosDePrueba(GetParam().hilos);
  fixtures::LlenaEscuela(escuela);
  ReconstruyeBloques();
  const fixtures::ResultadoProtocolo r = fixtures::EjecutaProtocolo({kSemilla, kSinLimite, true});
  ASSERT_EQ(r.fin, fixtures::FinProtocolo::PrimeraFase);
  ASSERT_EQ(r.fases.size(), 1u);
  const fixtures::FaseProtocolo& fase = r.fases.front();
  EXPECT_TRUE(fase.FaltasGraves().empty()) << fixtures::Describe(fase.FaltasGraves());
  const std::string posiciones = CodificaPosiciones();
  RecordProperty("posiciones", posiciones);
  RecordProperty("sinColocar", fase.sinColocar);
  RecordProperty("evaluaciones", std::to_string(fase.evaluaciones));
  const PrimeraFaseDorada* dorada = DoradaDe(escuela);
  ASSERT_NE(dorada, nullptr) << "no run recorded for the school";
  EXPECT_EQ(fase.sinColocar, dorada->sinColocar);
  EXPECT_EQ(fase.evaluaciones, dorada->evaluaciones);
  EXPECT_EQ(posiciones, dorada->posiciones) << DiferenciasPosiciones(dorada->posiciones, posiciones);
}

// The one-thread case keeps its plain name.
std::string NombreEjecucion(const ::testing::TestParamInfo<Ejecucion>& info) {
  constexpr const char* kNombres[] = {"Pequena", "Mediana", "Grande", "Anillos"};
  const std::string escuela = kNombres[static_cast<int>(info.param.escuela)];
  return info.param.hilos == 1 ? escuela : escuela + "_" + std::to_string(info.param.hilos) + "Hilos";
}

// Every example school, on one thread and on several.
std::vector<Ejecucion> EjecucionesPrimeraFase() {
  std::vector<Ejecucion> ejecuciones;
  for (Escuela e : {Escuela::Pequena, Escuela::Mediana, Escuela::Grande, Escuela::Anillos})
    for (int hilos : {1, kHilosAdelanto}) ejecuciones.push_back({e, hilos});
  return ejecuciones;
}

INSTANTIATE_TEST_SUITE_P(Escuelas, PrimeraFaseTest, ::testing::ValuesIn(EjecucionesPrimeraFase()),
                         NombreEjecucion);

// The planner's first run on an example school: "PonerTodas" at the
// settings the program starts with, " ¿ HACER COMPROBACIONES ? " answered
// Sí. Every school passes the checks, so the run starts, and the checker
// finds nothing; the schools written from a study plan come out whole.
class PrimeraFaseConComprobacionesTest : public EscuelaTest, public ::testing::WithParamInterface<Escuela> {};

TEST_P(PrimeraFaseConComprobacionesTest, EmpiezaYNoDejaFaltas) {
  constexpr double kSinLimite = 1e6;
  const Escuela escuela = fixtures::EscuelaEntera(GetParam());
  fixtures::LlenaEscuela(escuela);
  ReconstruyeBloques();
  const fixtures::ResultadoProtocolo r = fixtures::EjecutaProtocolo(
      {.semilla = 1, .limiteSegundos = kSinLimite, .soloPonerTodas = true, .comprobaciones = true});
  const auto mensajes = ui_.messages();
  const auto preguntas = std::count_if(mensajes.begin(), mensajes.end(),
                                       [](const auto& m) { return m.text == platform::cp1252(" ¿ HACER COMPROBACIONES ? "); });
  EXPECT_EQ(preguntas, 1);
  ASSERT_EQ(r.fin, fixtures::FinProtocolo::PrimeraFase);
  const fixtures::FaseProtocolo& fase = r.fases.front();
  EXPECT_TRUE(fase.faltas.empty()) << fixtures::Describe(fase.faltas);
  if (escuela != Escuela::Anillos) {
    EXPECT_EQ(fase.sinColocar, 0);
  }
  RecordProperty("sinColocar", fase.sinColocar);
}

INSTANTIATE_TEST_SUITE_P(Escuelas, PrimeraFaseConComprobacionesTest,
                         ::testing::Values(Escuela::Pequena, Escuela::Mediana, Escuela::Grande, Escuela::Anillos),
                         NombreCasoEscuela);

// ---- a fixed number of phases, on one thread and on several ----

// The deep search stops the threads to place and displace and starts them
// again: a restricted medium school's first phases end with every session
// where one thread leaves it, after the same evaluations in every phase.
TEST_F(HilosTest, VariasFasesDanLoMismoConCuatroHilosQueConUno) {
  constexpr int kFases = 4;
  constexpr std::uint64_t kSemilla = 10;
  constexpr double kSinLimite = 1e6;
  struct Resultado {
    std::string posiciones;
    std::vector<long long> evaluaciones;
    std::vector<int> sinColocar;
  };
  const auto ejecuta = [&](int hilos) {
    UsaHilosDePrueba(hilos);
    const Escuela escuela = fixtures::EscuelaEntera(Escuela::Mediana);
    fixtures::LlenaEscuela(escuela);
    Variante(kSemilla).Aplica(escuela == Escuela::Mediana ? Restricciones{20, 30} : Restricciones{6, 8});
    ReconstruyeBloques();
    fixtures::OpcionesProtocolo opciones{kSemilla, kSinLimite};
    opciones.fases = kFases;
    const fixtures::ResultadoProtocolo r = fixtures::EjecutaProtocolo(opciones);
    Resultado res{CodificaPosiciones(), {}, {}};
    for (const fixtures::FaseProtocolo& fase : r.fases) {
      res.evaluaciones.push_back(fase.evaluaciones);
      res.sinColocar.push_back(fase.sinColocar);
    }
    LiberaArraysNumerar();
    return res;
  };
  const Resultado uno = ejecuta(1);
  const Resultado cuatro = ejecuta(kHilosAdelanto);
  ASSERT_EQ(uno.evaluaciones.size(), static_cast<std::size_t>(kFases))
      << "the variant no longer reaches the deeper phases";
  EXPECT_EQ(cuatro.evaluaciones, uno.evaluaciones);
  EXPECT_EQ(cuatro.sinColocar, uno.sinColocar);
  EXPECT_EQ(cuatro.posiciones, uno.posiciones) << DiferenciasPosiciones(uno.posiciones, cuatro.posiciones);
}

}  // namespace
