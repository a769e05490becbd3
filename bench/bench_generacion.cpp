// A whole "PonerTodas" on the example schools, headless, with a fixed seed
// and no time limit: every failure pause is resumed at once, as the dialog's
// timer would. Reports the sessions placed, the slot evaluations and the
// peak memory of the process.
//
// With --protocolo it runs instead the whole protocol of a planner
// (tests/fixtures/protocolo.h) on one timetable and prints one line per
// phase, the rings left unplaced (with the phase after which each stayed so) and
// a closing line:
//   bench_generacion --protocolo (--escuela=Pequena|Mediana|Grande|Anillos | --archivo=NAME.DAT)
//                    [--limite=SECONDS] [--semilla=N] [--fases=N] [--hilos=N] [--resumen]
//                    [--completar] [--busquedas=K]
// --hilos sets the threads that evaluate slots (1 by default). --completar
// runs the end-game in place of the repetitions of the strongest choice.
// --busquedas=K runs K searches at once, as palvex-generar does
// (generation/paralelo.h: seeds N .. N+K-1, each in a process of its own,
// the first complete result wins) and prints one closing line with the
// winning seed and the time to the result taken; the checker reads that
// result.
// With neither --escuela nor --archivo it runs every example school in turn;
// --resumen prints the closing lines only. The exit status is 0 only when
// every timetable ends complete and the checker found no fault after any
// phase.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "engine/pruebas.h"
#include "app/generar/consola.h"
#include "app/generar/resultado.h"
#include "fixtures/archivo_escuela.h"
#include "fixtures/escuelas.h"
#include "fixtures/protocolo.h"
#include "fixtures/verificador.h"
#include "generation/adelanto.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/bucles.h"
#include "generation/dialogo.h"
#include "generation/evaluacion.h"
#include "generation/paralelo.h"
#include "generation/protocolo.h"
#include "generation/tablas_generador.h"
#include "platform/text/cp1252.h"
#include "platform/ui/uihooks.h"
#include "tests/generation/ajustes_dorados.h"

namespace {

// Resumptions a run may need; a run that needs more is stuck.
constexpr int kMaxReanudaciones = 100000;

// The headless dialog that remembers the end of the run.
struct DialogoFin : DialogoSinVentana {
  bool termino = false;
  void MuestraBotones(Botones botones) override { termino = termino || botones == Botones::Fin; }
};

struct Modelo {
  Modelo() { ReservaModelo(); }
  ~Modelo() {
    LiberaArraysNumerar();
    FijaTablasGenerador({});
    LiberaModelo();
  }
};

double MemoriaPicoKiB() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return static_cast<double>(uso.ru_maxrss);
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

// ---- the protocol mode ----

struct OpcionesLinea {
  bool protocolo = false;
  bool resumen = false;
  std::string archivo;
  std::optional<fixtures::Escuela> escuela;
  fixtures::OpcionesProtocolo protocoloOpciones;
  int busquedas = 0;  // 0: the protocol in this process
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

constexpr Opcion kOpciones[] = {
    {"--protocolo", [](std::string_view, OpcionesLinea& o) { return o.protocolo = true; }},
    {"--resumen", [](std::string_view, OpcionesLinea& o) { return o.resumen = true; }},
    {"--archivo=",
     [](std::string_view v, OpcionesLinea& o) {
       o.archivo = v;
       return !v.empty();
     }},
    {"--escuela=",
     [](std::string_view v, OpcionesLinea& o) {
       o.escuela = fixtures::EscuelaPorNombre(v);
       return o.escuela.has_value();
     }},
    {"--limite=",
     [](std::string_view v, OpcionesLinea& o) {
       return LeeNumero(v, o.protocoloOpciones.limiteSegundos) && o.protocoloOpciones.limiteSegundos > 0;
     }},
    {"--fases=",
     [](std::string_view v, OpcionesLinea& o) {
       double fases = 0;
       if (!LeeNumero(v, fases) || fases < 1 || fases != static_cast<int>(fases)) return false;
       o.protocoloOpciones.fases = static_cast<int>(fases);
       return true;
     }},
    {"--hilos=",
     [](std::string_view v, OpcionesLinea&) {
       const std::string texto(v);
       gHilosBusqueda = HilosBusquedaDe(texto.c_str());
       return texto == std::to_string(gHilosBusqueda);
     }},
    {"--completar", [](std::string_view, OpcionesLinea& o) { return o.protocoloOpciones.completar = true; }},
    {"--busquedas=",
     [](std::string_view v, OpcionesLinea& o) {
       double k = 0;
       if (!LeeNumero(v, k) || k < 1 || k > kMaxBusquedas || k != static_cast<int>(k)) return false;
       o.busquedas = static_cast<int>(k);
       return true;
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
  if (alguna && !o.protocolo) {
    std::fprintf(stderr, "bench_generacion: these options go with --protocolo\n");
    return std::nullopt;
  }
  if (o.protocolo && (argc > 1 || (o.escuela && !o.archivo.empty()))) {
    std::fprintf(stderr, "bench_generacion: --protocolo takes --escuela or --archivo, --limite, --semilla, --fases, --hilos, --resumen, --completar, --busquedas\n");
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

// The protocol in o.busquedas searches at once: one line, with the seed of
// the result taken and the time to it; true when that result is complete
// and the checker finds no grave fault in it.
bool ProtocoloEnBusquedas(const std::string& horario, const OpcionesLinea& o) {
  const double desde = static_cast<double>(RelojGeneracion());
  ::ResultadoProtocolo hecho;  // in each search's process, its own
  FinDeBusqueda fin;
  const ResultadoBusquedas r = EjecutaBusquedas(
      {o.busquedas, o.protocoloOpciones.semilla, o.protocoloOpciones.limiteSegundos, {}},
      [&](std::uint64_t semilla) {
        fixtures::OpcionesProtocolo p = o.protocoloOpciones;
        p.semilla = semilla;
        p.parar = BusquedaParadaPedida;
        hecho = ::EjecutaProtocolo(p);
        return hecho.SinColocar();
      },
      [&] { return ComponeResultadoBusqueda(FinDe(hecho)); },
      [&](std::string_view datos) {
        const std::optional<FinDeBusqueda> f = InstalaResultadoBusqueda(datos);
        if (f) fin = *f;
        return f.has_value();
      });
  const double segundos = (static_cast<double>(RelojGeneracion()) - desde) / 1000;
  for (const BusquedaFallida& f : r.fallidas)
    std::fprintf(stderr, "%s\n", platform::cp1252ToUtf8(DescribeFallo(f)).c_str());
  const int sesiones = SesionesReales();
  const int sinColocar = r.hay ? CuentaSinColocar() : sesiones;
  std::vector<fixtures::Violacion> graves = r.hay ? fixtures::VerificaHorario() : std::vector<fixtures::Violacion>{};
  std::erase_if(graves, [](const fixtures::Violacion& v) { return v.falta == fixtures::Falta::Relajable; });
  const bool limpio = r.hay && sinColocar == 0 && graves.empty();
  std::printf("protocolo %s busquedas=%d semilla=%llu colocadas=%d/%d fin=%s ultima_fase=\"%s\" segundos=%.2f "
              "fallidas=%zu limpio=%s\n",
              horario.c_str(), r.busquedas, static_cast<unsigned long long>(r.semilla), sesiones - sinColocar,
              sesiones, fin.fin.c_str(), fin.fase.c_str(), segundos, r.fallidas.size(), limpio ? "si" : "no");
  for (const fixtures::Violacion& v : graves) std::printf("  %s: %s\n", fixtures::NombreFalta(v.falta), v.texto.c_str());
  std::fflush(stdout);
  return limpio;
}

// The protocol on the timetable that carga puts in the model; true when it
// ends complete and clean.
template <typename Carga>
bool Protocolo(const std::string& horario, const OpcionesLinea& o, Carga carga) {
  const Modelo modelo;
  if (!carga()) return false;
  ReconstruyeBloques();
  InstalaTablasGenerador();
  if (o.busquedas > 0) return ProtocoloEnBusquedas(horario, o);
  const fixtures::ResultadoProtocolo r = fixtures::EjecutaProtocolo(o.protocoloOpciones);
  if (!o.resumen) {
    for (const fixtures::FaseProtocolo& f : r.fases) ImprimeFase(horario, f);
    ImprimeSinColocar(horario, r);
  }
  ImprimeResumen(horario, r);
  return r.CompletoYLimpio();
}

bool Protocolos(const OpcionesLinea& o) {
  UiConsola ui;
  const platform::ScopedUi instalada{ui};
  if (!o.archivo.empty())
    return Protocolo(o.archivo, o, [&o] { return fixtures::CargaArchivoHorario(o.archivo); });
  std::vector<fixtures::EscuelaNombrada> escuelas = fixtures::EscuelasDeEjemplo();
  if (o.escuela)
    std::erase_if(escuelas, [&o](const fixtures::EscuelaNombrada& e) { return e.escuela != *o.escuela; });
  bool todas = true;
  for (const fixtures::EscuelaNombrada& e : escuelas)
    todas = Protocolo(e.nombre, o, [&e] {
              fixtures::LlenaEscuela(e.escuela);
              return true;
            }) && todas;
  return todas;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<OpcionesLinea> opciones = LeeOpciones(argc, argv);
  if (!opciones) return 2;
  if (opciones->protocolo) return Protocolos(*opciones) ? 0 : 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
