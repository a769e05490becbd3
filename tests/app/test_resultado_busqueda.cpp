// A search's result as it crosses from its process to the parent
// (app/generar/resultado.h): composed from a placed timetable, it installs
// that timetable whole in a model that held another school, as a file read
// by the program would, its session list included; bytes that are not such
// a result change nothing (a table of cases).

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/generar/resultado.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "fixtures/verificador.h"
#include "generation/bucles.h"
#include "generation/protocolo.h"
#include "generation/tablas_generador.h"
#include "platform/ui/recordingui.h"

namespace {

using fixtures::Escuela;

constexpr std::uint64_t kSemilla = 2;
constexpr double kSinLimite = 1e6;

// What the model holds of a timetable's solution.
struct Solucion {
  std::vector<int> posiciones;
  int anillos = 0;
  int sinColocar = 0;
  int haySolucion = 0;

  bool operator==(const Solucion&) const = default;
};

void PrintTo(const Solucion& s, std::ostream* os) {
  *os << s.posiciones.size() << " sesiones, " << s.anillos << " anillos, " << s.sinColocar
      << " sin colocar, gHaySolucion=" << s.haySolucion;
}

Solucion SolucionDelModelo() {
  Solucion s;
  for (int i = 0; i <= gUltimaSesion; ++i) s.posiciones.push_back(gSesiones[i].posicion);
  s.anillos = static_cast<int>(fixtures::Anillos().size());
  s.sinColocar = CuentaSinColocar();
  s.haySolucion = gHaySolucion;
  return s;
}

class ResultadoBusquedaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ReservaModelo());
    InstalaTablasGenerador();
    // The small school, placed whole by "PonerTodas", composed as a search
    // sends it.
    fixtures::LlenaEscuela(Escuela::Pequena);
    ReconstruyeBloques();
    OpcionesProtocolo opciones;
    opciones.semilla = kSemilla;
    opciones.limiteSegundos = kSinLimite;
    opciones.soloPonerTodas = true;
    const ResultadoProtocolo r = EjecutaProtocolo(opciones);
    ASSERT_EQ(r.SinColocar(), 0);
    colocada_ = SolucionDelModelo();
    ASSERT_GT(colocada_.anillos, 0);
    datos_ = ComponeResultadoBusqueda(FinDe(r));
    // Another school in the model, its session list built and nothing
    // placed.
    fixtures::LlenaEscuela(Escuela::Mediana);
    ReconstruyeBloques();
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    otra_ = SolucionDelModelo();
    ASSERT_EQ(otra_.haySolucion, 1);
    ASSERT_NE(otra_.posiciones.size(), colocada_.posiciones.size());
  }
  void TearDown() override {
    LiberaArraysNumerar();
    FijaTablasGenerador({});
    LiberaModelo();
  }

  platform::RecordingUi ui_;
  platform::ScopedUi instalada_{ui_};
  Solucion colocada_, otra_;
  std::string datos_;
};

TEST_F(ResultadoBusquedaTest, InstalaElHorarioEnteroConSuListaDeSesiones) {
  const std::optional<FinDeBusqueda> fin = InstalaResultadoBusqueda(datos_);
  ASSERT_TRUE(fin.has_value());
  EXPECT_EQ(fin->fase, "PonerTodas");
  EXPECT_EQ(fin->fin, "primera_fase");
  EXPECT_EQ(SolucionDelModelo(), colocada_);
  const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
}

struct CasoMalo {
  const char* nombre;
  std::string (*estropea)(const std::string& datos);
};

void PrintTo(const CasoMalo& c, std::ostream* os) { *os << c.nombre; }

std::string SinLinea(const std::string& d) { return d.substr(d.find('\n') + 1); }

const CasoMalo kCasosMalos[] = {
    {"Vacio", [](const std::string&) { return std::string(); }},
    {"SinLineaDeFin", SinLinea},
    {"SinTabulador", [](const std::string& d) { return "PonerTodas primera_fase\n" + SinLinea(d); }},
    {"ArchivoCortado", [](const std::string& d) { return d.substr(0, d.size() / 2); }},
    {"SoloLaLinea", [](const std::string& d) { return d.substr(0, d.find('\n') + 1); }},
};

class ResultadoMaloTest : public ResultadoBusquedaTest, public ::testing::WithParamInterface<CasoMalo> {};

TEST_P(ResultadoMaloTest, NoCambiaNada) {
  EXPECT_FALSE(InstalaResultadoBusqueda(GetParam().estropea(datos_)).has_value());
  EXPECT_EQ(SolucionDelModelo(), otra_);
}

INSTANTIATE_TEST_SUITE_P(Casos, ResultadoMaloTest, ::testing::ValuesIn(kCasosMalos),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
