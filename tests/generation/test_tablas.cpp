// The generator's scratch tables and their hook into the line ordering, the
// reset of the combination table, the random source and the event pump.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/modelo_fixture.h"
#include "engine/numerar.h"
#include "engine/ocupacion.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/bucles.h"
#include "generation/combinaciones.h"
#include "generation/tablas_generador.h"
#include "platform/files/memoria.h"
#include "platform/ui/recordingui.h"
#include "dialogo_grabador.h"

namespace {

void* SinMemoria(std::size_t) { return nullptr; }

class TablasTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    InstalaTablasGenerador();
  }
  void TearDown() override {
    FijaAsignadorModelo(nullptr);
    LiberaArraysNumerar();
    FijaTablasGenerador({});
    ModeloTest::TearDown();
  }
  platform::RecordingUi ui_;
  platform::ScopedUi instalada_{ui_};
};

TEST_F(TablasTest, UnaEntradaPorAulaMasLasDeReservaYLaOrdenacionLasLibera) {
  gNumAulas = 7;
  ASSERT_EQ(ReservaTablasGenerador(), 1);
  ASSERT_NE(gUsoAulas, nullptr);
  EXPECT_EQ(NumUsoAulas(), 7 + kRegistrosReserva);
  for (int r = 0; r < NumUsoAulas(); ++r) EXPECT_EQ(gUsoAulas[r].uso, 0) << r;
  LiberaArraysNumerar();  // the ordering frees through the installed hook
  EXPECT_EQ(gUsoAulas, nullptr);
  EXPECT_EQ(NumUsoAulas(), 0);
}

TEST_F(TablasTest, SinMemoriaAvisaConElPasoDeLaOrdenacion) {
  gNumAulas = 3;
  FijaAsignadorModelo(SinMemoria);
  EXPECT_EQ(ReservaTablasGenerador(), 0);
  EXPECT_EQ(gUsoAulas, nullptr);
  EXPECT_EQ(NumUsoAulas(), 0);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "MEMORIA INSUFICIENTE EN NUMERAR 6");
}

TEST_F(TablasTest, LasCachesDelMinimoVuelvenASinCalcular) {
  gCacheCargaProf[0] = 5;
  gCacheDiasSinMinimo[gMaxProfes - 1] = 2;
  ReiniciaCachesMinimo();
  EXPECT_EQ(gCacheCargaProf[0], -1);
  EXPECT_EQ(gCacheDiasSinMinimo[gMaxProfes - 1], -1);
}

// ---- LimpiaCombinaciones ----

void Ensucia(TCombinacion& c) {
  for (TMovimiento& m : c.movimientos) m = {7, 8, 9};
  c.numMovimientos = 3;
  c.huecos = c.noPreferidas = c.prohibidas = c.deficitMacros = 1.5f;
  c.fallosMinimo = c.fallosPonderacion = c.deficitAlternancia = c.puntuacion = 2.5f;
}

bool Vacia(const TCombinacion& c) {
  for (const TMovimiento& m : c.movimientos)
    if (m.sesion != -1 || m.destino != -1 || m.origen != -1) return false;
  return c.numMovimientos == 0 && c.huecos == 0 && c.noPreferidas == 0 && c.prohibidas == 0 &&
         c.deficitMacros == 0 && c.fallosMinimo == 0 && c.fallosPonderacion == 0 &&
         c.deficitAlternancia == 0 && c.puntuacion == 0;
}

TEST(LimpiaCombinaciones, AmbosModos) {
  struct Caso {
    int soloManual;
    std::vector<int> vacias, intactas;
  };
  const Caso casos[] = {
      {1, {kFilaMovimientos}, {0, 1, kMaxCombinaciones - 1, kFilaEstadoActual}},
      {0, {0, 1, kMaxCombinaciones - 1, kFilaMovimientos}, {kFilaEstadoActual}},
      {2, {0, 1, kMaxCombinaciones - 1, kFilaMovimientos}, {kFilaEstadoActual}},
  };
  for (const Caso& c : casos) {
    for (TCombinacion& fila : gCombinaciones) Ensucia(fila);
    gNumCombinaciones = 17;
    LimpiaCombinaciones(c.soloManual);
    EXPECT_EQ(gNumCombinaciones, 0) << c.soloManual;
    for (int f : c.vacias) EXPECT_TRUE(Vacia(gCombinaciones[f])) << c.soloManual << " row " << f;
    for (int f : c.intactas)
      EXPECT_EQ(gCombinaciones[f].numMovimientos, 3) << c.soloManual << " row " << f;
  }
}

// ---- the random source and the pump ----

TEST(AzarGeneracion, LaMismaSemillaDaLaMismaSerieYCadaNumeroCabe) {
  std::vector<int> a, b;
  SiembraAzar(42);
  for (int i = 0; i < 50; ++i) a.push_back(AzarGeneracion().Menor(12));
  SiembraAzar(42);
  for (int i = 0; i < 50; ++i) b.push_back(AzarGeneracion().Menor(12));
  EXPECT_EQ(a, b);
  for (int v : a) EXPECT_TRUE(v >= 0 && v < 12) << v;
  // Fifty draws spread over the twelve values: most of them come up and
  // none takes a quarter of the draws (a fair die shows about 4 each).
  const std::set<int> distintos(a.begin(), a.end());
  EXPECT_GE(distintos.size(), 10u);
  for (int v : distintos) EXPECT_LE(std::count(a.begin(), a.end(), v), 12) << v;
  SiembraAzar(43);
  for (int& v : b) v = AzarGeneracion().Menor(12);
  EXPECT_NE(a, b) << "another seed, another series";
  EXPECT_EQ(AzarGeneracion().Menor(0), 0);
  FuenteAzar cero(0);
  EXPECT_NE(cero.Menor(1000) + cero.Menor(1000) + cero.Menor(1000), 0) << "seed 0 still moves";
}

TEST(LeeSemilla, SoloCifrasQueCabenEnSesentaYCuatroBits) {
  struct Caso {
    const char* texto;
    std::optional<std::uint64_t> semilla;
  };
  const Caso casos[] = {
      {"", kSemillaNueva},
      {"0", kSemillaNueva},
      {"7", 7},
      {"007", 7},
      {"123456789", 123456789},
      {"18446744073709551615", 18446744073709551615ull},
      {"18446744073709551616", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1a", std::nullopt},
      {"x", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const Caso& caso : casos) EXPECT_EQ(LeeSemilla(caso.texto), caso.semilla) << "'" << caso.texto << "'";
}

std::vector<int> Serie(int n) {
  std::vector<int> serie;
  for (int i = 0; i < n; ++i) serie.push_back(AzarGeneracion().Menor(1000));
  return serie;
}

// A run starts from the seed asked for, or from a new one from the clock;
// either way the seed it started from gives the same series again.
TEST(SiembraEjecucion, LaSemillaDeLaEjecucionRepiteSuSerie) {
  constexpr int kNumeros = 20;
  EXPECT_EQ(SiembraEjecucion(4242), 4242u);
  EXPECT_EQ(UltimaSemillaEjecucion(), 4242u);
  const std::vector<int> pedida = Serie(kNumeros);
  SiembraAzar(4242);
  EXPECT_EQ(Serie(kNumeros), pedida);

  const std::uint64_t nueva = SiembraEjecucion(kSemillaNueva);
  EXPECT_GE(nueva, 1u);
  EXPECT_LE(nueva, kMaxSemillaReloj);
  EXPECT_EQ(UltimaSemillaEjecucion(), nueva);
  const std::vector<int> delReloj = Serie(kNumeros);
  SiembraAzar(nueva);
  EXPECT_EQ(Serie(kNumeros), delReloj);
  EXPECT_EQ(SiembraEjecucion(nueva), nueva);
  EXPECT_EQ(Serie(kNumeros), delReloj);
}

// "Memoria ocupada" in whole megabytes, rounded down; nothing when the
// system does not say.
TEST(TextoMemoria, MegabytesEnterosONada) {
  const struct {
    std::optional<std::uint64_t> bytes;
    const char* texto;
  } casos[] = {
      {std::nullopt, ""},
      {0, "0 MB"},
      {kBytesMegabyte - 1, "0 MB"},
      {127 * kBytesMegabyte + 5, "127 MB"},
      {std::uint64_t{3} * 1024 * kBytesMegabyte, "3072 MB"},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoMemoria(c.bytes), c.texto);
}

// The memory figure and the pump, at most once every 50 ms.
TEST(MuestraMemoria, ComoMuchoUnaVezCada50ms) {
  DialogoGrabador dialogo;
  DialogoInstalado instalado(dialogo);
  std::int64_t ahora = 1000;
  FijaRelojGeneracion([&] { return ahora; });
  ReiniciaBombeo();
  const std::vector<std::int64_t> lecturas{1000, 1010, 1049, 1050, 1051, 1100, 1200, 1249};
  int bombeos = 0;
  std::vector<int> tras;
  for (std::int64_t t : lecturas) {
    ahora = t;
    gMemoriaBusqueda = static_cast<int>(t);
    MuestraMemoria();
    tras.push_back(static_cast<int>(dialogo.eventos.size()));
  }
  bombeos = static_cast<int>(std::count_if(dialogo.eventos.begin(), dialogo.eventos.end(),
                                           [](const auto& e) { return e.que == "ProcesaMensajes"; }));
  EXPECT_EQ(tras, (std::vector<int>{2, 2, 2, 4, 4, 6, 8, 8}));
  EXPECT_EQ(bombeos, 4);
  // The figure is shown before the pump: the memory the program holds, not
  // the search's count of its allocations.
  EXPECT_EQ(dialogo.eventos[6].que, "MuestraEtiqueta");
  EXPECT_EQ(dialogo.eventos[6].texto, DialogoGrabador::kMemoriaMostrada);
  // The process's memory moves a little between the reading shown and this
  // one (more under the sanitizers): the figure is read back as a number.
  constexpr long kHolguraMb = 16;
  const std::string mostrada = dialogo.etiquetas[DialogoGeneracion::Etiqueta::labMemDisp];
  const std::optional<std::uint64_t> ahoraBytes = platform::residentMemory();
  ASSERT_TRUE(ahoraBytes.has_value());
  ASSERT_TRUE(mostrada.ends_with(" MB")) << mostrada;
  const long megas = std::strtol(mostrada.c_str(), nullptr, 10);
  EXPECT_LE(std::labs(megas - static_cast<long>(*ahoraBytes >> 20)), kHolguraMb) << mostrada;
  gMemoriaBusqueda = 0;
  FijaRelojGeneracion(nullptr);
  ReiniciaBombeo();
}

}  // namespace
