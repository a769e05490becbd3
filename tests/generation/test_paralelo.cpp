// Several searches at once (generation/paralelo.h), with searches that only
// act out how a search may end: complete, with sessions left, by a crash, an
// exception, a result the parent refuses, nothing sent, or a stop asked for
// at the time limit. Each case states what every seed does and what the
// parent must take and report; nothing of a failed search is installed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "generation/adelanto.h"
#include "generation/dialogo.h"
#include "generation/paralelo.h"
#include "platform/ui/recordingui.h"
#include "platform/text/literal_cp1252.h"

// A failed search in a test's message, as the command says it.
void PrintTo(const BusquedaFallida& f, std::ostream* os) { *os << DescribeFallo(f); }

namespace {

constexpr std::uint64_t kSemilla = 40;
// Long enough that a case only ends in time when the parent stops the search.
constexpr unsigned kSegundosSinFin = 600;
constexpr double kLimiteCorto = 0.2;
constexpr unsigned kMicrosTarde = 300000;

// What the search of one seed does.
enum class Hace {
  Deja0,          // places everything at once
  Deja0Tarde,     // places everything, after a while
  Deja3,          // leaves 3 sessions unplaced
  Deja5,
  Aborta,         // dies of SIGABRT
  Lanza,          // throws
  Sale,           // ends its process with status 0 before it sends anything
  Ilegible,       // sends a result the parent refuses
  HastaParada,    // searches until it is asked to stop, then leaves 7
  SinFin,         // never ends, and ignores the stop
  // Count their steps as they go (PublicaAvance): complete after 10 or 30,
  // or never end, ignoring the stop.
  Completa10Pasos,
  Completa30Pasos,
  CuentaSinFin,
};

struct Esperado {
  bool hay;
  std::uint64_t semilla;  // of the result taken
  int sinColocar;
  std::vector<BusquedaFallida> fallidas;
};

struct Caso {
  const char* nombre;
  std::vector<Hace> hacen;  // by seed, from kSemilla on
  double limiteSegundos;
  Esperado esperado;
  bool esperaATodas = false;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

constexpr std::uint64_t S(int i) { return kSemilla + static_cast<std::uint64_t>(i); }

constexpr unsigned kMicrosPorPaso = 2000;
constexpr int kPasosSinFin = 1000000;

// Publishes every step up to pasos, one at a time.
int Cuenta(int pasos) {
  for (int p = 1; p <= pasos; ++p) {
    PublicaAvance(p);
    ::usleep(kMicrosPorPaso);
  }
  return 0;
}

// Runs in the child: acts out its seed's behaviour.
int Busca(const std::vector<Hace>& hacen, std::uint64_t semilla) {
  switch (hacen[semilla - kSemilla]) {
    case Hace::Deja0:
      return 0;
    case Hace::Deja0Tarde:
      ::usleep(kMicrosTarde);
      return 0;
    case Hace::Deja3:
      return 3;
    case Hace::Deja5:
      return 5;
    case Hace::Aborta:
      std::abort();
    case Hace::Lanza:
      throw std::runtime_error(platform::cp1252("la búsqueda falla"));
    case Hace::Sale:
      _exit(0);
    case Hace::Ilegible:
      return 1;
    case Hace::HastaParada:
      while (!BusquedaParadaPedida()) ::usleep(1000);
      return 7;
    case Hace::SinFin:
      std::signal(SIGTERM, SIG_IGN);
      ::sleep(kSegundosSinFin);
      return 0;
    case Hace::Completa10Pasos:
      return Cuenta(10);
    case Hace::Completa30Pasos:
      return Cuenta(30);
    case Hace::CuentaSinFin:
      std::signal(SIGTERM, SIG_IGN);
      Cuenta(kPasosSinFin);
      return 1;
  }
  return 0;
}

const Caso kCasos[] = {
    {"LaPrimeraCompletaGanaYLasDemasMueren",
     {Hace::SinFin, Hace::Deja0, Hace::SinFin, Hace::SinFin},
     0,
     {true, S(1), 0, {}}},
    {"SinCompletaGanaLaQueMenosDejaYDeLasIgualesLaDeMenorSemilla",
     {Hace::Deja5, Hace::Deja3, Hace::Deja3, Hace::Deja5},
     0,
     {true, S(1), 3, {}}},
    {"LaQueAbortaSeDejaConSuSenal",
     {Hace::Deja5, Hace::Aborta, Hace::Deja3},
     0,
     {true, S(2), 3, {{S(1), FalloBusqueda::Senal, SIGABRT}}}},
    {"LaQueLanzaTerminaConUnEstadoDeFallo",
     {Hace::Lanza, Hace::Deja5},
     0,
     {true, S(1), 5, {{S(0), FalloBusqueda::Salida, 72}}}},
    {"LaQueSaleSinEnviarNadaSeDeja",
     {Hace::Deja5, Hace::Sale},
     0,
     {true, S(0), 5, {{S(1), FalloBusqueda::Incompleto, 0}}}},
    {"ElResultadoQueElPadreRechazaNoSeInstalaYSeTomaElSiguiente",
     {Hace::Ilegible, Hace::Deja3},
     0,
     {true, S(1), 3, {{S(0), FalloBusqueda::Rechazado, 0}}}},
    {"AlLimiteSeLesPideParaYSeTomaLoQueEnvian",
     {Hace::HastaParada, Hace::HastaParada},
     kLimiteCorto,
     {true, S(0), 7, {}}},
    {"LaQueNoAtiendeLaParadaSeMataTrasLaGracia",
     {Hace::SinFin, Hace::HastaParada},
     kLimiteCorto,
     {true, S(1), 7, {{S(0), FalloBusqueda::Parada, 0}}}},
    {"LaPrimeraCompletaGanaAunqueOtraDeMenorSemillaTambienCompleta",
     {Hace::Deja5, Hace::Deja0Tarde, Hace::Deja0},
     0,
     {true, S(2), 0, {}}},
    {"EsperandoATodasGanaLaCompletaDeMenorSemillaAunqueTermineDespues",
     {Hace::Deja5, Hace::Deja0Tarde, Hace::Deja0},
     0,
     {true, S(1), 0, {}},
     true},
    {"EsperandoATodasSinCompletaGanaLaQueMenosDeja",
     {Hace::Deja5, Hace::Deja3, Hace::Deja3},
     0,
     {true, S(1), 3, {}},
     true},
    // The searches of higher seeds than a complete one can no longer win:
    // they are ended at once, not waited for nor listed as failed; a lower
    // one still may, and is waited for.
    {"EsperandoATodasUnaCompletaTerminaLasDeMayorSemilla",
     {Hace::Deja5, Hace::Deja0, Hace::SinFin, Hace::SinFin},
     0,
     {true, S(1), 0, {}},
     true},
    {"EsperandoATodasUnaCompletaEsperaALasDeMenorSemilla",
     {Hace::Deja0Tarde, Hace::Deja0, Hace::SinFin},
     0,
     {true, S(0), 0, {}},
     true},
    // Of complete searches that count their steps, the one of fewest steps
    // wins, whatever its seed; one whose count passes it can no longer win
    // and is ended, not listed as failed. Equal counts: the lowest seed.
    {"EsperandoATodasGanaLaCompletaDeMenosPasos",
     {Hace::Completa30Pasos, Hace::Completa10Pasos},
     0,
     {true, S(1), 0, {}},
     true},
    {"EsperandoATodasLaQuePasaLaCuentaDeUnaCompletaTermina",
     {Hace::CuentaSinFin, Hace::Completa10Pasos, Hace::CuentaSinFin},
     0,
     {true, S(1), 0, {}},
     true},
    {"EsperandoATodasDeCuentasIgualesGanaLaDeMenorSemilla",
     {Hace::Deja3, Hace::Completa10Pasos, Hace::Completa10Pasos},
     0,
     {true, S(1), 0, {}},
     true},
    {"SinNingunResultadoNoSeInstalaNada",
     {Hace::Aborta, Hace::Ilegible},
     0,
     {false, 0, 0, {{S(0), FalloBusqueda::Senal, SIGABRT}, {S(1), FalloBusqueda::Rechazado, 0}}}},
};

class BusquedasTest : public ::testing::TestWithParam<Caso> {};

TEST_P(BusquedasTest, TomaLoQueDebeYDiceLoQueFallo) {
  const Caso& caso = GetParam();
  const int k = static_cast<int>(caso.hacen.size());
  std::vector<std::string> instalados;
  std::uint64_t semillaDelHijo = 0;  // set in each child, for its result
  const ResultadoBusquedas r = EjecutaBusquedas(
      {k, kSemilla, caso.limiteSegundos, {}, caso.esperaATodas},
      [&](std::uint64_t s) {
        semillaDelHijo = s;
        return Busca(caso.hacen, s);
      },
      [&] { return std::string(caso.hacen[semillaDelHijo - kSemilla] == Hace::Ilegible ? "ilegible" : "horario"); },
      [&](std::string_view datos) {
        instalados.emplace_back(datos);
        return datos == "horario";
      });
  EXPECT_EQ(r.busquedas, k);
  EXPECT_EQ(r.hay, caso.esperado.hay);
  std::vector<BusquedaFallida> fallidas = r.fallidas;
  std::sort(fallidas.begin(), fallidas.end(), [](const auto& a, const auto& b) { return a.semilla < b.semilla; });
  EXPECT_EQ(fallidas, caso.esperado.fallidas);
  if (!caso.esperado.hay) return;
  EXPECT_EQ(r.semilla, caso.esperado.semilla);
  EXPECT_EQ(r.sinColocar, caso.esperado.sinColocar);
  ASSERT_FALSE(instalados.empty());
  EXPECT_EQ(instalados.back(), "horario");
}

INSTANTIATE_TEST_SUITE_P(Casos, BusquedasTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The result of a search is the child's own: the parent's model, UI, dialog
// and threads are as they were; the child searched on one thread with the
// silent UI and the headless dialog.
TEST(BusquedasAislamientoTest, ElHijoBuscaAparteConUnHiloSinVentanaNiMensajes) {
  constexpr int kHilosDelPadre = 4;
  gHilosBusqueda = kHilosDelPadre;
  platform::RecordingUi ui;
  const platform::ScopedUi instalada(ui);
  DialogoSinVentana dialogo;
  const DialogoInstalado dialogoInstalado(dialogo);
  static int cambiadoEnElHijo = 0;
  std::string recibido;
  const ResultadoBusquedas r = EjecutaBusquedas(
      {1, kSemilla, 0, {}},
      [&](std::uint64_t) {
        cambiadoEnElHijo = 1;
        platform::ui().messageBox("t", "m", platform::Icon::None, platform::Buttons::Ok);
        return 0;
      },
      [&] {
        return std::to_string(gHilosBusqueda) + (&DialogoGeneracionActual() == &dialogo ? " dialogo" : " sin_ventana") +
               (&platform::ui() == &ui ? " ui" : " silenciosa");
      },
      [&](std::string_view datos) {
        recibido = datos;
        return true;
      });
  EXPECT_TRUE(r.hay);
  EXPECT_EQ(recibido, "1 sin_ventana silenciosa");
  EXPECT_EQ(cambiadoEnElHijo, 0);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(gHilosBusqueda, kHilosDelPadre);
  gHilosBusqueda = 1;
}

TEST(BusquedasPorDefectoTest, UnaPorProcesadorHastaOcho) {
  const long procesadores = sysconf(_SC_NPROCESSORS_ONLN);
  const int k = BusquedasPorDefecto();
  EXPECT_GE(k, 1);
  EXPECT_LE(k, kMaxBusquedas);
  EXPECT_LE(k, procesadores);
}

TEST(DescribeFalloTest, NombraLaSemillaYElMotivo) {
  EXPECT_EQ(DescribeFallo({7, FalloBusqueda::Senal, 6}), platform::cp1252("La búsqueda de semilla 7 terminó por la señal 6 sin dar resultado."));
  EXPECT_EQ(DescribeFallo({9, FalloBusqueda::Rechazado, 0}),
            platform::cp1252("El resultado de la búsqueda de semilla 9 no es un horario válido; no se usa."));
}

}  // namespace

namespace {

// Whether every element of vistas is in esperadas, in the same order, and
// both end alike (both empty, or the same last element).
bool SubsecuenciaConElMismoFinal(const std::vector<int>& vistas, const std::vector<int>& esperadas) {
  if (vistas.empty() || esperadas.empty()) return vistas.empty() && esperadas.empty();
  if (vistas.back() != esperadas.back()) return false;
  auto it = esperadas.begin();
  for (int v : vistas) {
    it = std::find(it, esperadas.end(), v);
    if (it == esperadas.end()) return false;
    ++it;
  }
  return true;
}

}  // namespace

// What the searches reach as they run reaches the parent while it waits:
// the fewest unplaced sessions any has published, each time that falls,
// never a count no search had, and in the end the fewest of all. It is only
// shown: the result taken is the one taken without it.
TEST(BusquedasSinColocarTest, ElPadreVeLaMenorCuentaPublicadaCadaVezQueBaja) {
  // The searches publish in turn: count i of seed s in turn i * K + s, K
  // searches, each turn a few of the parent's waits, so that it sees every
  // fall.
  constexpr unsigned kMicrosTurno = 150000;
  struct Caso {
    const char* nombre;
    std::vector<std::vector<int>> publican;  // by seed, in order; the search leaves its last
    std::vector<int> vistas;
    std::uint64_t semilla;  // of the result taken
  };
  const Caso casos[] = {
      {"DosQueBajanAlternandose", {{9, 7, 5}, {8, 6, 2}}, {9, 8, 7, 6, 5, 2}, S(1)},
      {"UnaQueSubeNoHaceSubirLaCuenta", {{6, 4, 8}, {7, 7, 7}}, {6, 4}, S(1)},
      {"SinPublicarNadaNoSeAvisa", {{}, {}}, {}, S(0)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::vector<int> vistas;
    OpcionesBusquedas o{static_cast<int>(c.publican.size()), kSemilla, 0, {}};
    o.esperaATodas = true;
    o.alBajar = [&](int sinColocar) { vistas.push_back(sinColocar); };
    const ResultadoBusquedas r = EjecutaBusquedas(
        o,
        [&](std::uint64_t semilla) {
          const auto s = static_cast<unsigned>(semilla - kSemilla);
          const auto k = static_cast<unsigned>(c.publican.size());
          const std::vector<int>& cuentas = c.publican[s];
          ::usleep(kMicrosTurno * (s + 1));
          for (int cuenta : cuentas) {
            PublicaSinColocar(cuenta);
            ::usleep(kMicrosTurno * k);
          }
          return cuentas.empty() ? 1 : cuentas.back();
        },
        [] { return std::string("r"); }, [](std::string_view) { return true; });
    // A loaded machine may let the parent sleep through a turn and skip a
    // fall; it never shows one out of order, one no search had, or ends
    // anywhere but at the fewest.
    EXPECT_TRUE(SubsecuenciaConElMismoFinal(vistas, c.vistas)) << ::testing::PrintToString(vistas);
    EXPECT_TRUE(r.hay);
    EXPECT_EQ(r.semilla, c.semilla);
  }
}
