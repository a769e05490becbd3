// "&Todas las sesiones" through the window against the same timetable file
// placed headless. Palvex, offscreen, starts in a program folder made as
// scripts/run makes it, opens an example school written as a timetable file
// and places it with the program's default settings, "No" to the checks,
// the seed typed into the dialog's field "Semilla"; the first phase of the
// planner's protocol reads the same file and places it headless with the
// same seed of the search. Both leave unplaced what the first phase's golden
// records (nothing on the three study-plan schools; the ring-heavy school
// keeps some for the later phases), with the checker finding nothing; every
// session lands at the same place with the same choices, and the window's
// advanced search weighs with the program's default weights.
//
// The same holds for a seed whose run fails a ring and pauses (the window
// resumes it where the file's run goes on), and on a machine so slow that
// every reading of the search's clock is a minute later than the one before
// and the dialog's timer ticks at every pump of events: the seed, the
// settings and the data decide the run, never the speed.
#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include "carpeta_programa.h"
#include "engine/modelo.h"
#include "fixtures/archivo_escuela.h"
#include "fixtures/camino_palvex.h"
#include "fixtures/protocolo.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/dialogos/formgenerar.h"
#include "protocolo_dorado.h"

namespace fixtures {

// A school by its name in test messages.
void PrintTo(const EscuelaNombrada& escuela, std::ostream* salida) { *salida << escuela.nombre; }

}  // namespace fixtures

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kSemilla = 1;
constexpr std::size_t kDiferenciasMostradas = 5;

// The first sessions whose places differ, for the failure's message.
std::string Diferencias(const fixtures::ResultadoCamino& a, const fixtures::ResultadoCamino& b) {
  std::ostringstream texto;
  std::size_t mostradas = 0, total = 0;
  for (std::size_t s = 0; s < std::min(a.plazas.size(), b.plazas.size()); ++s) {
    const fixtures::PlazaSesion &x = a.plazas[s], &y = b.plazas[s];
    if (x == y) continue;
    ++total;
    if (mostradas++ < kDiferenciasMostradas)
      texto << "session " << s << ": window line " << x.linea << " at " << x.posicion << " room " << x.aulaElegida
            << " teacher " << x.profeElegido << "; file line " << y.linea << " at " << y.posicion << " room "
            << y.aulaElegida << " teacher " << y.profeElegido << "\n";
  }
  texto << total << " sessions differ";
  return texto.str();
}

// What the first phase's golden leaves unplaced on the school.
int SinColocarDorado(fixtures::Escuela escuela) {
  for (const PrimeraFaseDorada& dorada : kPrimerasFases)
    if (dorada.escuela == escuela) return dorada.sinColocar;
  ADD_FAILURE() << "no golden first phase for the school";
  return -1;
}

// An example school written as a timetable file in the program folder.
class CaminoTest : public velmarin::test::CarpetaPrograma {
 protected:
  fs::path Escribe(fixtures::Escuela escuela) {
    const fs::path archivo = carpeta_ / "ESCUELA.DAT";
    EXPECT_EQ(ReservaModelo(), 1);
    const bool escrito = fixtures::EscribeEscuela(escuela, archivo);
    LiberaModelo();
    EXPECT_TRUE(escrito);
    return archivo;
  }
};

// Both runs ended, each session in the same place with the same choices,
// the checker clean on both, sinColocar left unplaced by each.
void CompruebaIguales(const fixtures::ResultadoCamino& ventana, const fixtures::ResultadoCamino& headless,
                      int sinColocar) {
  ASSERT_TRUE(ventana.hecho) << "the window's run did not end";
  ASSERT_TRUE(headless.hecho) << "the file's run did not end";
  EXPECT_GT(headless.sesiones, 0);
  EXPECT_EQ(ventana.sesiones, headless.sesiones);
  EXPECT_EQ(ventana.sinColocar, sinColocar) << "of " << ventana.sesiones;
  EXPECT_EQ(headless.sinColocar, sinColocar) << "of " << headless.sesiones;
  EXPECT_TRUE(ventana.faltas.empty()) << fixtures::Describe(ventana.faltas);
  EXPECT_TRUE(headless.faltas.empty()) << fixtures::Describe(headless.faltas);
  ASSERT_EQ(ventana.plazas.size(), headless.plazas.size());
  EXPECT_TRUE(ventana.plazas == headless.plazas) << Diferencias(ventana, headless);
}

class CaminoVentanaTest : public CaminoTest, public ::testing::WithParamInterface<fixtures::EscuelaNombrada> {};

TEST_P(CaminoVentanaTest, LaVentanaColocaCadaSesionDondeLaColocaElArchivo) {
  const fixtures::Escuela escuela = fixtures::EscuelaEntera(GetParam().escuela);
  const fs::path archivo = Escribe(escuela);
  const fixtures::ResultadoCamino ventana = fixtures::GeneraEnPalvex(archivo, kSemilla);
  const fixtures::ResultadoCamino headless = fixtures::GeneraDelArchivo(archivo, kSemilla);
  RecordProperty("pulsaciones", ventana.pulsaciones);
  RecordProperty("segundos_ventana", std::to_string(ventana.segundos));
  RecordProperty("segundos_archivo", std::to_string(headless.segundos));
  CompruebaIguales(ventana, headless, SinColocarDorado(escuela));
  EXPECT_EQ(ventana.pesos, kPesosGenPorDefecto);
  EXPECT_EQ(UltimaSemillaEjecucion(), kSemilla) << "the window's run started from the seed typed";
}

struct CasoSemilla {
  const char* nombre;
  std::uint64_t semilla;
  std::int64_t msPorLectura;  // of the search's clock; 0: the real clock
  // The sessions the seed leaves unplaced on the medium school, and on the
  // small one, which stands in for it under the sanitizers.
  int sinColocarMediana, sinColocarPequena;
};

void PrintTo(const CasoSemilla& caso, std::ostream* salida) { *salida << caso.nombre; }

class CaminoSemillaTest : public CaminoTest, public ::testing::WithParamInterface<CasoSemilla> {};

// On the medium school seed 788 fails a ring and pauses: the window resumes
// where the file's run goes on, from the same random series, and both leave
// the same two sessions out. On the slow machine the dialog's timer may
// resume the run before the planner does, and it skips whatever has taken
// too long: nothing, at the program's settings.
TEST_P(CaminoSemillaTest, LaSemillaDecideLoQueSeColocaSeaCualSeaLaVelocidad) {
  const CasoSemilla& caso = GetParam();
  const fixtures::Escuela escuela = fixtures::EscuelaEntera(fixtures::Escuela::Mediana);
  const int sinColocar = escuela == fixtures::Escuela::Mediana ? caso.sinColocarMediana : caso.sinColocarPequena;
  const fs::path archivo = Escribe(escuela);
  std::int64_t ms = 0;
  QTimer tic;  // the dialog's timer, at every pump
  QObject::connect(&tic, &QTimer::timeout, [] {
    if (FormGenerar) FormGenerar->Timer1Timer();
  });
  if (caso.msPorLectura > 0) {
    FijaRelojGeneracion([&ms, &caso] { return ms += caso.msPorLectura; });
    tic.start(0);
  }
  const fixtures::ResultadoCamino ventana = fixtures::GeneraEnPalvex(archivo, caso.semilla);
  tic.stop();
  FijaRelojGeneracion(nullptr);
  const fixtures::ResultadoCamino headless = fixtures::GeneraDelArchivo(archivo, caso.semilla);
  CompruebaIguales(ventana, headless, sinColocar);
}

constexpr std::int64_t kUnMinuto = 60'000;
constexpr CasoSemilla kCasosSemilla[] = {
    {"MedianaConPausa", 788, 0, 2, 0},
    {"MedianaLenta", 788, kUnMinuto, 2, 0},
};

INSTANTIATE_TEST_SUITE_P(Semillas, CaminoSemillaTest, ::testing::ValuesIn(kCasosSemilla),
                         [](const ::testing::TestParamInfo<CasoSemilla>& info) { return std::string(info.param.nombre); });

std::string NombreEscuela(const ::testing::TestParamInfo<fixtures::EscuelaNombrada>& info) {
  return info.param.nombre;
}

INSTANTIATE_TEST_SUITE_P(Escuelas, CaminoVentanaTest, ::testing::ValuesIn(fixtures::EscuelasDeEjemplo()),
                         NombreEscuela);

}  // namespace
