#include "completar_bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "consola_generacion.h"
#include "engine/disponibilidad.h"
#include "fixtures/protocolo.h"
#include "fixtures/sesiones.h"
#include "fixtures/verificador.h"
#include "generation/bucles.h"
#include "generation/completar.h"
#include "generation/tablas_generador.h"
#include "platform/text/cp1252.h"

namespace bench_generacion {
namespace {

using Reloj = std::chrono::steady_clock;

constexpr double kNunca = std::numeric_limits<double>::infinity();
constexpr double kMsPorSegundo = 1000;
constexpr double kMediana = 0.5;
constexpr double kPercentil90 = 0.9;

double SegundosDesde(Reloj::time_point inicio) {
  return std::chrono::duration<double>(Reloj::now() - inicio).count();
}

// What one run did.
struct Corrida {
  std::uint64_t semilla = 0;
  int anillos = 0;   // rings of the session list
  int sesiones = 0;  // sessions of real lines
  // The protocol.
  fixtures::FinProtocolo finProtocolo = fixtures::FinProtocolo::Rechazado;
  int anillosTrasProtocolo = 0;  // rings it left unplaced
  int sesionesTrasProtocolo = 0;
  double segundosProtocolo = 0;
  long long evaluacionesProtocolo = 0;
  bool protocoloLimpio = true;
  // The end-game, when the protocol left something.
  std::optional<ResultadoCompletar> completar;
  double segundosCompletar = 0;
  // At the end.
  int sinColocar = 0;
  int graves = 0;
  int relajables = 0;
  double segundos = 0;

  bool Completa() const { return sinColocar == 0 && finProtocolo != fixtures::FinProtocolo::Rechazado; }
  bool Limpia() const { return protocoloLimpio && graves == 0; }
  double TiempoACompletar() const { return Completa() ? segundos : kNunca; }
};

void AnotaFaltas(Corrida& c) {
  for (const fixtures::Violacion& v : fixtures::VerificaHorario())
    ++(v.falta == fixtures::Falta::Relajable ? c.relajables : c.graves);
}

void CorreFinal(Corrida& c, double quedan) {
  OpcionesCompletar opciones;
  opciones.semilla = c.semilla;
  opciones.limiteMs = std::max<std::int64_t>(1, std::llround(quedan * kMsPorSegundo));
  const Reloj::time_point inicio = Reloj::now();
  c.completar = Completa(opciones);
  c.segundosCompletar = SegundosDesde(inicio);
}

// One search on the school with the seed, in this process.
Corrida CorreUna(const fixtures::EscuelaConNombre& escuela, std::uint64_t semilla, const OpcionesCompletarBench& o) {
  const Modelo modelo;
  Corrida c;
  c.semilla = semilla;
  escuela.llena();
  ReconstruyeBloques();
  InstalaTablasGenerador();
  const Reloj::time_point inicio = Reloj::now();
  fixtures::OpcionesProtocolo protocolo;
  protocolo.semilla = semilla;
  protocolo.limiteSegundos = std::min(o.limiteProtocolo, o.limiteSegundos);
  protocolo.fases = o.fases;
  const fixtures::ResultadoProtocolo r = fixtures::EjecutaProtocolo(protocolo);
  c.segundosProtocolo = SegundosDesde(inicio);
  c.finProtocolo = r.fin;
  c.sesiones = r.sesiones;
  c.anillos = static_cast<int>(fixtures::Anillos().size());
  c.anillosTrasProtocolo = static_cast<int>(r.sinColocar.size());
  c.sesionesTrasProtocolo = r.SinColocar();
  c.evaluacionesProtocolo = r.Evaluaciones();
  c.protocoloLimpio = std::all_of(r.fases.begin(), r.fases.end(),
                                  [](const fixtures::FaseProtocolo& f) { return f.FaltasGraves().empty(); });
  const double quedan = o.limiteSegundos - c.segundosProtocolo;
  if (r.fin != fixtures::FinProtocolo::Rechazado && r.SinColocar() > 0 && quedan > 0) CorreFinal(c, quedan);
  c.sinColocar = CuentaSinColocar();
  AnotaFaltas(c);
  c.segundos = SegundosDesde(inicio);
  return c;
}

// K searches of one run. The parallel runner (fork-based, one process per
// search, results back through a pipe) takes the K > 1 case here: it runs
// CorreUna in each child with its own seed and returns the first complete
// result, naming its seed, or the most complete one at the limit.
std::optional<Corrida> CorreBusquedas(const fixtures::EscuelaConNombre& escuela, std::uint64_t semilla,
                                      const OpcionesCompletarBench& o) {
  if (o.busquedas == 1) return CorreUna(escuela, semilla, o);
  std::fprintf(stderr, "bench_generacion: --busquedas=%d needs the parallel runner, which is not built yet\n",
               o.busquedas);
  return std::nullopt;
}

// ---- the figures ----

// Nearest rank; kNunca when it falls on a run that did not complete.
double Percentil(std::vector<double> valores, double p) {
  if (valores.empty()) return kNunca;
  std::sort(valores.begin(), valores.end());
  const auto rango = static_cast<std::size_t>(std::ceil(p * static_cast<double>(valores.size())));
  return valores[std::clamp<std::size_t>(rango, 1, valores.size()) - 1];
}

std::string Segundos(double s) {
  if (s == kNunca) return "-";
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.2fs", s);
  return texto;
}

double PorSegundo(long long evaluaciones, double segundos) {
  return segundos > 0 ? static_cast<double>(evaluaciones) / segundos : 0;
}

std::string FinCompletar(const Corrida& c) {
  return c.completar ? platform::cp1252ToUtf8(NombreFinCompletar(c.completar->fin)) : std::string("-");
}

void ImprimeCorrida(const std::string& nombre, const Corrida& c) {
  const long long evaluaciones = c.completar ? c.completar->progreso.evaluaciones : 0;
  std::printf("completar %s semilla=%llu protocolo=%s anillos_sin_colocar=%d sesiones_sin_colocar=%d "
              "segundos_protocolo=%.2f eval/s_protocolo=%.0f completar=%s segundos_completar=%.2f "
              "eval/s_completar=%.0f sin_colocar=%d/%d segundos=%.2f faltas=%d relajables=%d\n",
              nombre.c_str(), static_cast<unsigned long long>(c.semilla), fixtures::NombreFin(c.finProtocolo),
              c.anillosTrasProtocolo, c.sesionesTrasProtocolo, c.segundosProtocolo,
              PorSegundo(c.evaluacionesProtocolo, c.segundosProtocolo), FinCompletar(c).c_str(), c.segundosCompletar,
              PorSegundo(evaluaciones, c.segundosCompletar), c.sinColocar, c.sesiones, c.segundos,
              c.graves + (c.protocoloLimpio ? 0 : 1), c.relajables);
  std::fflush(stdout);
}

struct Suma {
  long long evaluaciones = 0;
  double segundos = 0;
  void Anade(long long e, double s) {
    evaluaciones += e;
    segundos += s;
  }
  double PorSegundo() const { return bench_generacion::PorSegundo(evaluaciones, segundos); }
};

// The line of a school, and whether all its runs completed clean.
bool ImprimeEscuela(const std::string& nombre, const std::vector<Corrida>& corridas, const OpcionesCompletarBench& o) {
  std::vector<double> tiempos, anillosProtocolo, segundosProtocolo;
  Suma protocolo, final;
  int completas = 0;
  bool limpias = true;
  for (const Corrida& c : corridas) {
    tiempos.push_back(c.TiempoACompletar());
    anillosProtocolo.push_back(c.anillosTrasProtocolo);
    segundosProtocolo.push_back(c.segundosProtocolo);
    protocolo.Anade(c.evaluacionesProtocolo, c.segundosProtocolo);
    if (c.completar) final.Anade(c.completar->progreso.evaluaciones, c.segundosCompletar);
    completas += c.Completa() ? 1 : 0;
    limpias = limpias && c.Limpia();
  }
  const Corrida& una = corridas.front();
  std::printf("completar %s anillos=%d sesiones=%d busquedas=%d completas=%d/%zu mediana=%s p90=%s "
              "eval/s_protocolo=%.0f eval/s_completar=%.0f limpio=%s | protocolo solo: anillos_sin_colocar "
              "min=%.0f mediana=%.0f max=%.0f segundos_mediana=%.2f\n",
              nombre.c_str(), una.anillos, una.sesiones, o.busquedas, completas, corridas.size(),
              Segundos(Percentil(tiempos, kMediana)).c_str(), Segundos(Percentil(tiempos, kPercentil90)).c_str(),
              protocolo.PorSegundo(), final.PorSegundo(), limpias ? "si" : "no",
              Percentil(anillosProtocolo, 0), Percentil(anillosProtocolo, kMediana), Percentil(anillosProtocolo, 1),
              Percentil(segundosProtocolo, kMediana));
  std::fflush(stdout);
  return limpias && completas == static_cast<int>(corridas.size());
}

}  // namespace

bool CorreCompletar(const OpcionesCompletarBench& o) {
  bool todas = true;
  for (const fixtures::EscuelaConNombre& escuela : o.escuelas) {
    std::vector<Corrida> corridas;
    for (int k = 0; k < o.semillas; ++k) {
      const std::optional<Corrida> c = CorreBusquedas(escuela, o.primeraSemilla + static_cast<std::uint64_t>(k), o);
      if (!c) return false;
      if (!o.resumen) ImprimeCorrida(escuela.nombre, *c);
      corridas.push_back(*c);
    }
    todas = ImprimeEscuela(escuela.nombre, corridas, o) && todas;
  }
  return todas;
}

}  // namespace bench_generacion
