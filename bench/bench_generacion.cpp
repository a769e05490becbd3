// A whole "PonerTodas" on the example schools, headless, with a fixed seed
// and no time limit: every failure pause is resumed at once, as the dialog's
// timer would. Reports the sessions placed, the slot evaluations and the
// peak memory of the process.
//
// With --protocolo it runs instead the whole protocol of a planner
// (tests/fixtures/protocolo.h) on one timetable and prints one line per
// phase, the rings left unplaced (with the phase after which each stayed so) and
// a closing line:
//   bench_generacion --protocolo [--escuela=NAME | --archivo=NAME.DAT]
//                    [--limite=SECONDS] [--semilla=N] [--fases=N] [--hilos=N] [--resumen]
//                    [--con-completar] [--busquedas=K]
// --escuela takes any school of the fixtures' catalogue (fixtures/catalogo.h):
// an example school (Pequena, Mediana, Grande, Anillos) or a synthetic family
// (Sintetica250Holgada ... Sintetica1200Ajustada; Bloques600, Bloques1200,
// and their variants as Bloques1200V3). --hilos sets the threads
// that evaluate slots (1 by default; each of several searches at once
// evaluates on one). With neither --escuela nor --archivo it
// runs every example school in turn; --resumen prints the closing lines only.
// --con-completar runs the end-game search ("Completar") in place of the
// repetitions of the strongest choice. --busquedas=K (1 to 8) runs the
// protocol in K searches at once, as palvex-generar runs them
// (app/generar/busquedas.h: seeds N .. N+K-1, each in a process of its own,
// the first complete result wins), and prints one closing line with the
// winning seed and the time until its result was taken; the checker reads
// that result.
//
// With --completar it runs the protocol's first phases and then the end-game
// search on each synthetic family (each size of the Bloques family with
// --bloques), or on the school --escuela names, with the
// seeds S..S+N-1 (--semilla=S, 1 by default; --semillas=N, 20 by default),
// and prints a line per run and one per school (completar_bench.h):
//   bench_generacion --completar [--escuela=NAME | --bloques] [--semilla=S] [--semillas=N]
//                    [--busquedas=K[,K...]] [--limite=SECONDS] [--limite-protocolo=SECONDS]
//                    [--fases=N] [--hilos=N] [--pasos=N] [--resumen]
// --limite bounds each run, protocol and end-game together (60 s by default);
// --limite-protocolo the protocol's share (half of it by default); --fases
// the protocol's phases before the end-game (1 by default: "PonerTodas"
// alone, which leaves the end-game the most time; 4 runs the wizard's first
// cycle of choices first). --pasos=N bounds the end-game in steps as well:
// a run's steps, unlike its seconds, do not depend on the machine's load,
// so two builds run with the same --pasos (and a --limite they never reach)
// compare on the same work even when other programs share the cores.
// --busquedas=K makes each run K searches at once
// (seeds S .. S+K-1, each a process; of the end-game's searches the one
// that completes in the fewest steps wins, as palvex-generar runs them; 1
// by default); a list
// runs the seeds once for each K, prints one line per school
// and K, and then, per school, the speed-up of each K over the list's first
// in the median time to complete (--busquedas=1,2,4,8).
//
// The exit status is 0 only when every timetable ends complete and the
// checker found no fault after any phase; 2 on a bad option or options that
// do not go together.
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

#include "app/generar/busquedas.h"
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
#include "generation/paralelo.h"
#include "generation/protocolo.h"
#include "generation/tablas_generador.h"
#include "platform/text/cp1252.h"
#include "platform/ui/uihooks.h"
#include "tests/generation/ajustes_dorados.h"

namespace {

using bench_generacion::MemoriaPicoKiB;
using bench_generacion::Modelo;
using bench_generacion::UiConsola;

// Resumptions a run may need; a run that needs more is stuck.
constexpr int kMaxReanudaciones = 100000;

// The headless dialog that remembers the end of the run.
struct DialogoFin : DialogoSinVentana {
  bool termino = false;
  void MuestraBotones(Botones botones) override { termino = termino || botones == Botones::Fin; }
};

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
constexpr int kFasesCompletar = 1;  // "PonerTodas" alone, then the end-game
constexpr int kSemillasCompletar = 20;
constexpr int kBusquedasCompletar = 1;
// The largest --pasos: far more steps than any run makes in its time.
constexpr int kMaxPasosCompletar = 100000000;

// The modes, as bits: what each option goes with.
constexpr unsigned kProtocolo = 1;
constexpr unsigned kCompletar = 2;
constexpr unsigned kAmbos = kProtocolo | kCompletar;

struct OpcionesLinea {
  unsigned modo = 0;  // the modes asked for; exactly one is good
  bool resumen = false;
  bool limiteDado = false;
  bool fasesDadas = false;
  bool bloques = false;  // --completar on the Bloques family
  std::string archivo;
  std::optional<fixtures::EscuelaConNombre> escuela;
  fixtures::OpcionesProtocolo protocoloOpciones;
  // --protocolo: one, or none for the protocol in this process;
  // --completar: each a series of runs, kBusquedasCompletar when none.
  std::vector<int> busquedas;
  std::optional<int> semillas;  // --completar's own
  std::optional<double> limiteProtocolo;
  long long pasos = 0;  // --completar's bound in steps
};

struct Opcion {
  std::string_view nombre;  // with its '=' when it takes a value
  unsigned modos;           // the modes it goes with
  bool (*lee)(std::string_view valor, OpcionesLinea& o);
};

bool LeeNumero(std::string_view v, double& valor) {
  const std::string texto(v);
  char* fin = nullptr;
  valor = std::strtod(texto.c_str(), &fin);
  return !texto.empty() && *fin == '\0';
}

// A whole number from 1 to maximo.
bool LeeCuenta(std::string_view v, int& valor, int maximo = 1000000) {
  double n = 0;
  if (!LeeNumero(v, n) || n < 1 || n > maximo || n != std::floor(n)) return false;
  valor = static_cast<int>(n);
  return true;
}

bool LeeCuenta(std::string_view v, std::optional<int>& valor) {
  int n = 0;
  if (!LeeCuenta(v, n)) return false;
  valor = n;
  return true;
}

// "K" or "K,K,...", each from 1 to kMaxBusquedas.
bool LeeBusquedas(std::string_view v, std::vector<int>& busquedas) {
  busquedas.clear();
  for (;;) {
    const std::size_t coma = v.find(',');
    int k = 0;
    if (!LeeCuenta(v.substr(0, coma), k, kMaxBusquedas)) return false;
    busquedas.push_back(k);
    if (coma == std::string_view::npos) return true;
    v.remove_prefix(coma + 1);
  }
}

constexpr Opcion kOpciones[] = {
    {"--protocolo", kProtocolo, [](std::string_view, OpcionesLinea& o) { return (o.modo |= kProtocolo) != 0; }},
    {"--completar", kCompletar, [](std::string_view, OpcionesLinea& o) { return (o.modo |= kCompletar) != 0; }},
    {"--con-completar", kProtocolo,
     [](std::string_view, OpcionesLinea& o) { return o.protocoloOpciones.completar = true; }},
    {"--busquedas=", kAmbos, [](std::string_view v, OpcionesLinea& o) { return LeeBusquedas(v, o.busquedas); }},
    {"--semillas=", kCompletar, [](std::string_view v, OpcionesLinea& o) { return LeeCuenta(v, o.semillas); }},
    {"--limite-protocolo=", kCompletar,
     [](std::string_view v, OpcionesLinea& o) {
       double segundos = 0;
       if (!LeeNumero(v, segundos) || segundos <= 0) return false;
       o.limiteProtocolo = segundos;
       return true;
     }},
    {"--pasos=", kCompletar,
     [](std::string_view v, OpcionesLinea& o) {
       int pasos = 0;
       if (!LeeCuenta(v, pasos, kMaxPasosCompletar)) return false;
       o.pasos = pasos;
       return true;
     }},
    {"--bloques", kCompletar, [](std::string_view, OpcionesLinea& o) { return o.bloques = true; }},
    {"--resumen", kAmbos, [](std::string_view, OpcionesLinea& o) { return o.resumen = true; }},
    {"--archivo=", kProtocolo,
     [](std::string_view v, OpcionesLinea& o) {
       o.archivo = v;
       return !v.empty();
     }},
    {"--escuela=", kAmbos,
     [](std::string_view v, OpcionesLinea& o) {
       o.escuela = fixtures::EscuelaDelCatalogo(v);
       return o.escuela.has_value();
     }},
    {"--limite=", kAmbos,
     [](std::string_view v, OpcionesLinea& o) {
       o.limiteDado = true;
       return LeeNumero(v, o.protocoloOpciones.limiteSegundos) && o.protocoloOpciones.limiteSegundos > 0;
     }},
    {"--fases=", kAmbos,
     [](std::string_view v, OpcionesLinea& o) {
       o.fasesDadas = true;
       return LeeCuenta(v, o.protocoloOpciones.fases);
     }},
    {"--hilos=", kAmbos,
     [](std::string_view v, OpcionesLinea&) {
       const std::string texto(v);
       gHilosBusqueda = HilosBusquedaDe(texto.c_str());
       return texto == std::to_string(gHilosBusqueda);
     }},
    {"--semilla=", kAmbos,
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

std::string NombreSinValor(const Opcion& op) {
  return std::string(op.nombre.substr(0, op.nombre.find('=')));
}

const char* NombreModo(unsigned modo) { return modo == kProtocolo ? "--protocolo" : "--completar"; }

// Why the options read into o do not go together, or "" when they do.
// dadas: ours, as given; ajenos: whether arguments are left for Google
// Benchmark.
std::string Desacuerdo(const OpcionesLinea& o, const std::vector<const Opcion*>& dadas, bool ajenos) {
  if (dadas.empty()) return "";
  if (o.modo == kAmbos) return "--protocolo and --completar do not go together";
  if (o.modo == 0) return "these options go with either --protocolo or --completar";
  const std::string modo = NombreModo(o.modo);
  if (ajenos) return "Google Benchmark's options do not go with " + modo;
  for (const Opcion* op : dadas)
    if ((op->modos & o.modo) == 0) return NombreSinValor(*op) + " does not go with " + modo;
  if (o.escuela && !o.archivo.empty()) return "--escuela and --archivo do not go together";
  if (o.escuela && o.bloques) return "--escuela and --bloques do not go together";
  if (o.modo == kProtocolo && o.busquedas.size() > 1) return "--protocolo takes one number of searches";
  return "";
}

// Our flags out of argv (the rest stays for Google Benchmark); nullopt after
// a message when one is bad or they do not go together.
std::optional<OpcionesLinea> LeeOpciones(int& argc, char** argv) {
  OpcionesLinea o;
  std::vector<const Opcion*> dadas;
  int quedan = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const Opcion* op = BuscaOpcion(arg);
    if (!op) {
      argv[quedan++] = argv[i];
      continue;
    }
    dadas.push_back(op);
    if (!op->lee(arg.substr(op->nombre.size()), o)) {
      std::fprintf(stderr, "bench_generacion: bad option %s\n", argv[i]);
      return std::nullopt;
    }
  }
  argc = quedan;
  if (const std::string desacuerdo = Desacuerdo(o, dadas, argc > 1); !desacuerdo.empty()) {
    std::fprintf(stderr, "bench_generacion: %s\n", desacuerdo.c_str());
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

// The protocol in K searches at once, as palvex-generar runs them
// (app/generar/busquedas.h): one line, with the seed of the result taken and
// the time to it; true when that result is complete and the independent
// checker finds no grave fault in it.
bool ProtocoloEnVariasBusquedas(const std::string& horario, const OpcionesLinea& o) {
  const ProtocoloEnBusquedasHecho hecho = ProtocoloEnBusquedas(
      o.busquedas.front(), o.protocoloOpciones, [](const OpcionesProtocolo& p) { return ::EjecutaProtocolo(p); });
  const ResultadoBusquedas& r = hecho.busquedas;
  for (const BusquedaFallida& f : r.fallidas)
    std::fprintf(stderr, "%s\n", platform::cp1252ToUtf8(DescribeFallo(f)).c_str());
  const int sesiones = SesionesReales();
  const int sinColocar = r.hay ? CuentaSinColocar() : sesiones;
  const std::vector<fixtures::Violacion> graves =
      r.hay ? fixtures::FaltasGraves(fixtures::VerificaHorario()) : std::vector<fixtures::Violacion>{};
  const bool limpio = r.hay && sinColocar == 0 && graves.empty();
  std::printf("protocolo %s busquedas=%d semilla=%llu colocadas=%d/%d fin=%s ultima_fase=\"%s\" segundos=%.2f "
              "fallidas=%zu limpio=%s\n",
              horario.c_str(), r.busquedas, static_cast<unsigned long long>(r.semilla), sesiones - sinColocar,
              sesiones, r.hay ? hecho.fin.fin.c_str() : "-", r.hay ? hecho.fin.fase.c_str() : "-", hecho.segundos,
              r.fallidas.size(), limpio ? "si" : "no");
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
  if (!o.busquedas.empty()) return ProtocoloEnVariasBusquedas(horario, o);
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
  UiConsola ui;
  const platform::ScopedUi instalada{ui};
  bench_generacion::OpcionesCompletarBench c;
  c.escuelas = o.escuela  ? std::vector<fixtures::EscuelaConNombre>{*o.escuela}
               : o.bloques ? fixtures::FamiliasBloquesConNombre()
                           : fixtures::FamiliasConNombre();
  c.primeraSemilla = o.protocoloOpciones.semilla;
  c.semillas = o.semillas.value_or(kSemillasCompletar);
  c.busquedas = o.busquedas.empty() ? std::vector<int>{kBusquedasCompletar} : o.busquedas;
  c.limiteSegundos = o.limiteDado ? o.protocoloOpciones.limiteSegundos : kLimiteCompletar;
  c.limiteProtocolo = o.limiteProtocolo.value_or(c.limiteSegundos / 2);
  c.fases = o.fasesDadas ? o.protocoloOpciones.fases : kFasesCompletar;
  c.resumen = o.resumen;
  c.pasos = o.pasos;
  return bench_generacion::CorreCompletar(c);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<OpcionesLinea> opciones = LeeOpciones(argc, argv);
  if (!opciones) return 2;
  if (opciones->modo == kProtocolo) return Protocolos(*opciones) ? 0 : 1;
  if (opciones->modo == kCompletar) return Completar(*opciones) ? 0 : 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
