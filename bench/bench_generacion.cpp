// A whole "PonerTodas" on the example schools, headless, with a fixed seed
// and no time limit: every failure pause is resumed at once, as the dialog's
// timer would. Reports the sessions placed, the slot evaluations and the
// peak memory of the process.
//
// With --protocolo it runs instead the whole protocol of a planner
// (tests/fixtures/protocolo.h) on one timetable and prints one line per
// phase, the rings left unplaced (with the phase after which each stayed so) and
// a closing line:
//   bench_generacion --protocolo (--escuela=NAME | --archivo=NAME.DAT)
//                    [--limite=SECONDS] [--semilla=N] [--fases=N] [--hilos=N] [--resumen]
// --escuela takes any school of the fixtures' catalogue (fixtures/catalogo.h):
// an example school (Pequena, Mediana, Grande, Anillos) or a synthetic family
// (Sintetica250Holgada ... Sintetica1200Ajustada). --hilos sets the threads
// that evaluate slots (1 by default). With neither --escuela nor --archivo it
// runs every example school in turn; --resumen prints the closing lines only.
//
// With --completar it runs the protocol's first cycle and then the end-game
// search on each synthetic family, or on the school --escuela names, with the
// seeds S..S+N-1 (--semilla=S, 1 by default; --semillas=N, 20 by default),
// and prints a line per run and one per school (completar_bench.h):
//   bench_generacion --completar [--escuela=NAME] [--semilla=S] [--semillas=N] [--busquedas=K]
//                    [--limite=SECONDS] [--limite-protocolo=SECONDS] [--fases=N]
//                    [--hilos=N] [--resumen]
// --limite bounds each run, protocol and end-game together (60 s by default);
// --limite-protocolo the protocol's share (half of it by default); --fases
// the protocol's phases before the end-game (4: the first cycle).
//
// The exit status is 0 only when every timetable ends complete and the
// checker found no fault after any phase; 2 on a bad option.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "completar_bench.h"
#include "consola_generacion.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/pruebas.h"
#include "fixtures/archivo_escuela.h"
#include "fixtures/catalogo.h"
#include "fixtures/escuelas.h"
#include "fixtures/protocolo.h"
#include "fixtures/verificador.h"
#include "generation/adelanto.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/bucles.h"
#include "generation/dialogo.h"
#include "generation/evaluacion.h"
#include "generation/tablas_generador.h"
#include "platform/ui/uihooks.h"
#include "tests/generation/ajustes_dorados.h"

namespace {

using bench_generacion::MemoriaPicoKiB;
using bench_generacion::Modelo;

// Resumptions a run may need; a run that needs more is stuck.
constexpr int kMaxReanudaciones = 100000;

// The headless dialog that remembers the end of the run.
struct DialogoFin : DialogoSinVentana {
  bool termino = false;
  void MuestraBotones(Botones botones) override { termino = termino || botones == Botones::Fin; }
};

int SesionesReales() {
  int n = 0;
  for (int i = 0; i <= gUltimaSesion; ++i) n += gSesiones[i].linea >= 0 && gSesiones[i].linea < gMaxLineas ? 1 : 0;
  return n;
}

// One whole run; false when it did not end.
bool PonerTodas(DialogoFin& dialogo) {
  dialogo.termino = false;
  gSesionEnCurso = kSinPosicion;
  ReiniciaCachesMinimo();
  SiembraAzar(kSemillaDorada);
  if (IniciaPonerTodas() != InicioPonerTodas::kHecho) return false;
  for (int k = 0; k < kMaxReanudaciones && !dialogo.termino; ++k) {
    gCursorSesion = gCursorInicio;
    BuclePonerTodas();
  }
  return dialogo.termino;
}

void BM_PonerTodas(benchmark::State& state) {
  const Modelo modelo;
  const auto escuela = static_cast<fixtures::Escuela>(state.range(0));
  state.SetLabel(fixtures::NombreEscuela(escuela));
  DialogoFin dialogo;
  DialogoInstalado instalado{dialogo};
  gPruebasCompletas = 0;
  FijaAjustesDorados();
  gModoGeneracion = "PonerTodas";
  long long evaluaciones = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fixtures::LlenaEscuela(escuela);
    ReconstruyeBloques();
    InstalaTablasGenerador();
    gEvaluacionesCasilla = 0;
    state.ResumeTiming();
    if (!PonerTodas(dialogo)) {
      state.SkipWithError("the run did not end");
      return;
    }
    evaluaciones += gEvaluacionesCasilla;
  }
  const int total = SesionesReales();
  state.counters["colocadas"] = total - CuentaSinColocar();
  state.counters["sesiones"] = total;
  state.counters["evaluaciones"] = static_cast<double>(evaluaciones) / static_cast<double>(state.iterations());
  state.counters["pico_KiB"] = MemoriaPicoKiB();
  state.counters["evaluaciones/s"] = benchmark::Counter(static_cast<double>(evaluaciones), benchmark::Counter::kIsRate);
}
// The ring-heavy school is timed by the protocol mode instead, under its
// computing-time limit: at the golden settings its whole run takes minutes.
BENCHMARK(BM_PonerTodas)
    ->Arg(static_cast<int>(fixtures::Escuela::Mediana))
    ->Arg(static_cast<int>(fixtures::Escuela::Grande))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// ---- the protocol and end-game modes ----

// The end-game mode's figures unless options give others.
constexpr double kLimiteCompletar = 60;
constexpr int kFasesCompletar = 4;
constexpr int kSemillasCompletar = 20;
constexpr int kBusquedasCompletar = 1;

struct OpcionesLinea {
  bool protocolo = false;
  bool completar = false;
  bool resumen = false;
  bool limiteDado = false;
  bool fasesDadas = false;
  std::string archivo;
  std::optional<fixtures::EscuelaConNombre> escuela;
  fixtures::OpcionesProtocolo protocoloOpciones;
  std::optional<int> semillas, busquedas;  // --completar's own
  std::optional<double> limiteProtocolo;
};

struct Opcion {
  std::string_view nombre;  // with its '=' when it takes a value
  bool (*lee)(std::string_view valor, OpcionesLinea& o);
};

bool LeeNumero(std::string_view v, double& valor) {
  const std::string texto(v);
  char* fin = nullptr;
  valor = std::strtod(texto.c_str(), &fin);
  return !texto.empty() && *fin == '\0';
}

// A whole number from 1 to a million.
bool LeeCuenta(std::string_view v, int& valor) {
  constexpr double kMaxCuenta = 1e6;
  double n = 0;
  if (!LeeNumero(v, n) || n < 1 || n > kMaxCuenta || n != std::floor(n)) return false;
  valor = static_cast<int>(n);
  return true;
}

bool LeeCuenta(std::string_view v, std::optional<int>& valor) {
  int n = 0;
  if (!LeeCuenta(v, n)) return false;
  valor = n;
  return true;
}

constexpr Opcion kOpciones[] = {
    {"--protocolo", [](std::string_view, OpcionesLinea& o) { return o.protocolo = true; }},
    {"--completar", [](std::string_view, OpcionesLinea& o) { return o.completar = true; }},
    {"--semillas=", [](std::string_view v, OpcionesLinea& o) { return LeeCuenta(v, o.semillas); }},
    {"--busquedas=", [](std::string_view v, OpcionesLinea& o) { return LeeCuenta(v, o.busquedas); }},
    {"--limite-protocolo=",
     [](std::string_view v, OpcionesLinea& o) {
       double segundos = 0;
       if (!LeeNumero(v, segundos) || segundos <= 0) return false;
       o.limiteProtocolo = segundos;
       return true;
     }},
    {"--resumen", [](std::string_view, OpcionesLinea& o) { return o.resumen = true; }},
    {"--archivo=",
     [](std::string_view v, OpcionesLinea& o) {
       o.archivo = v;
       return !v.empty();
     }},
    {"--escuela=",
     [](std::string_view v, OpcionesLinea& o) {
       o.escuela = fixtures::EscuelaDelCatalogo(v);
       return o.escuela.has_value();
     }},
    {"--limite=",
     [](std::string_view v, OpcionesLinea& o) {
       o.limiteDado = true;
       return LeeNumero(v, o.protocoloOpciones.limiteSegundos) && o.protocoloOpciones.limiteSegundos > 0;
     }},
    {"--fases=",
     [](std::string_view v, OpcionesLinea& o) {
       o.fasesDadas = true;
       return LeeCuenta(v, o.protocoloOpciones.fases);
     }},
    {"--hilos=",
     [](std::string_view v, OpcionesLinea&) {
       const std::string texto(v);
       gHilosBusqueda = HilosBusquedaDe(texto.c_str());
       return texto == std::to_string(gHilosBusqueda);
     }},
    {"--semilla=",
     [](std::string_view v, OpcionesLinea& o) {
       const std::string texto(v);
       char* fin = nullptr;
       o.protocoloOpciones.semilla = std::strtoull(texto.c_str(), &fin, 10);
       return !texto.empty() && *fin == '\0';
     }},
};

// The option that arg names, or null when it is not one of ours.
const Opcion* BuscaOpcion(std::string_view arg) {
  for (const Opcion& op : kOpciones) {
    const bool conValor = op.nombre.back() == '=';
    if (conValor ? arg.starts_with(op.nombre) : arg == op.nombre) return &op;
  }
  return nullptr;
}

// Our flags out of argv (the rest stays for Google Benchmark); nullopt after
// a message when one is bad or they do not go together.
std::optional<OpcionesLinea> LeeOpciones(int& argc, char** argv) {
  OpcionesLinea o;
  bool alguna = false;
  int quedan = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const Opcion* op = BuscaOpcion(arg);
    if (!op) {
      argv[quedan++] = argv[i];
      continue;
    }
    alguna = true;
    if (!op->lee(arg.substr(op->nombre.size()), o)) {
      std::fprintf(stderr, "bench_generacion: bad option %s\n", argv[i]);
      return std::nullopt;
    }
  }
  argc = quedan;
  if (alguna && o.protocolo == o.completar) {
    std::fprintf(stderr, "bench_generacion: these options go with either --protocolo or --completar\n");
    return std::nullopt;
  }
  if (o.protocolo && (argc > 1 || (o.escuela && !o.archivo.empty()) || o.semillas || o.busquedas || o.limiteProtocolo)) {
    std::fprintf(stderr, "bench_generacion: --protocolo takes --escuela or --archivo, --limite, --semilla, --fases, --hilos, --resumen\n");
    return std::nullopt;
  }
  if (o.completar && (argc > 1 || !o.archivo.empty())) {
    std::fprintf(stderr, "bench_generacion: --completar takes --escuela, --semilla, --semillas, --busquedas, --limite, --limite-protocolo, --fases, --hilos, --resumen\n");
    return std::nullopt;
  }
  return o;
}

void ImprimeFase(const std::string& horario, const fixtures::FaseProtocolo& f) {
  std::printf("protocolo %s fase=%s anillos=%+d sin_colocar=%d segundos=%.2f evaluaciones=%lld eval/s=%.0f "
              "faltas=%zu relajables=%d\n",
              horario.c_str(), f.nombre.c_str(), f.anillosColocados, f.sinColocar, f.segundos, f.evaluaciones,
              f.EvaluacionesPorSegundo(), f.FaltasGraves().size(), f.Relajables());
  for (const fixtures::Violacion& v : f.FaltasGraves())
    std::printf("  %s: %s\n", fixtures::NombreFalta(v.falta), v.texto.c_str());
}

// The rings left unplaced, and the phase after which each stayed so. The
// descriptions are CP1252, as the program shows them.
void ImprimeSinColocar(const std::string& horario, const fixtures::ResultadoProtocolo& r) {
  for (const fixtures::AnilloSinColocar& a : r.sinColocar)
    std::printf("  sin colocar %s desde=\"%s\": %s\n", horario.c_str(), a.desdeFase.c_str(), a.nombre.c_str());
}

void ImprimeResumen(const std::string& horario, const fixtures::ResultadoProtocolo& r) {
  const double segundos = r.Segundos();
  const std::string ultima = r.fases.empty() ? "-" : r.fases.back().nombre;
  std::printf("protocolo %s colocadas=%d/%d fin=%s ultima_fase=\"%s\" segundos=%.2f eval/s=%.0f pico_KiB=%.0f "
              "limpio=%s\n",
              horario.c_str(), r.sesiones - r.SinColocar(), r.sesiones, fixtures::NombreFin(r.fin), ultima.c_str(),
              segundos, segundos > 0 ? static_cast<double>(r.Evaluaciones()) / segundos : 0, MemoriaPicoKiB(),
              r.CompletoYLimpio() ? "si" : "no");
  std::fflush(stdout);
}

// The protocol on the timetable that carga puts in the model; true when it
// ends complete and clean.
template <typename Carga>
bool Protocolo(const std::string& horario, const OpcionesLinea& o, Carga carga) {
  const Modelo modelo;
  if (!carga()) return false;
  ReconstruyeBloques();
  InstalaTablasGenerador();
  const fixtures::ResultadoProtocolo r = fixtures::EjecutaProtocolo(o.protocoloOpciones);
  if (!o.resumen) {
    for (const fixtures::FaseProtocolo& f : r.fases) ImprimeFase(horario, f);
    ImprimeSinColocar(horario, r);
  }
  ImprimeResumen(horario, r);
  return r.CompletoYLimpio();
}

bool Protocolos(const OpcionesLinea& o) {
  bench_generacion::UiConsola ui;
  const platform::ScopedUi instalada{ui};
  if (!o.archivo.empty())
    return Protocolo(o.archivo, o, [&o] { return fixtures::CargaArchivoHorario(o.archivo); });
  const std::vector<fixtures::EscuelaConNombre> escuelas =
      o.escuela ? std::vector<fixtures::EscuelaConNombre>{*o.escuela} : fixtures::EjemplosConNombre();
  bool todas = true;
  for (const fixtures::EscuelaConNombre& e : escuelas)
    todas = Protocolo(e.nombre, o, [&e] {
              e.llena();
              return true;
            }) && todas;
  return todas;
}

bool Completar(const OpcionesLinea& o) {
  bench_generacion::UiConsola ui;
  const platform::ScopedUi instalada{ui};
  bench_generacion::OpcionesCompletarBench c;
  c.escuelas = o.escuela ? std::vector<fixtures::EscuelaConNombre>{*o.escuela} : fixtures::FamiliasConNombre();
  c.primeraSemilla = o.protocoloOpciones.semilla;
  c.semillas = o.semillas.value_or(kSemillasCompletar);
  c.busquedas = o.busquedas.value_or(kBusquedasCompletar);
  c.limiteSegundos = o.limiteDado ? o.protocoloOpciones.limiteSegundos : kLimiteCompletar;
  c.limiteProtocolo = o.limiteProtocolo.value_or(c.limiteSegundos / 2);
  c.fases = o.fasesDadas ? o.protocoloOpciones.fases : kFasesCompletar;
  c.resumen = o.resumen;
  return bench_generacion::CorreCompletar(c);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<OpcionesLinea> opciones = LeeOpciones(argc, argv);
  if (!opciones) return 2;
  if (opciones->protocolo) return Protocolos(*opciones) ? 0 : 1;
  if (opciones->completar) return Completar(*opciones) ? 0 : 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
