#include "completar_bench.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/generar/resultado.h"
#include "consola_generacion.h"
#include "engine/disponibilidad.h"
#include "fixtures/protocolo.h"
#include "fixtures/sesiones.h"
#include "fixtures/verificador.h"
#include "generation/bucles.h"
#include "generation/completar.h"
#include "generation/paralelo.h"
#include "generation/protocolo.h"
#include "generation/tablas_generador.h"
#include "platform/text/cp1252.h"

namespace bench_generacion {
namespace {

using Reloj = std::chrono::steady_clock;

constexpr double kNunca = std::numeric_limits<double>::infinity();
constexpr double kMsPorSegundo = 1000;
constexpr double kMediana = 0.5;
constexpr double kPercentil90 = 0.9;
constexpr double kMicrosegundosPorSegundo = 1e6;
constexpr double kPorCiento = 100;
constexpr double kKbPorMb = 1024;

double SegundosDesde(Reloj::time_point inicio) {
  return std::chrono::duration<double>(Reloj::now() - inicio).count();
}

// ---- one search, in its child ----

// What a search did, as it comes back to the parent beside its timetable.
struct Informe {
  // The protocol.
  fixtures::FinProtocolo finProtocolo = fixtures::FinProtocolo::Rechazado;
  int anillosTrasProtocolo = 0;  // rings it left unplaced
  int sesionesTrasProtocolo = 0;
  double segundosProtocolo = 0;
  long long evaluacionesProtocolo = 0;
  bool protocoloLimpio = true;  // no grave fault after any of its phases
  // The end-game, when the protocol left something.
  std::optional<FinCompletar> finCompletar;
  long long evaluacionesCompletar = 0;
  double segundosCompletar = 0;
  // Where its steps went (ProgresoCompletar's figures).
  long long pasos = 0, intercambios = 0, cadenasLargas = 0, intercambiosFallidos = 0;
  long long cambiosPeriodos = 0, cambiosPeriodosLargos = 0, cambiosPeriodosFallidos = 0;
  long long huecosReunidos = 0, huecosSinSitio = 0, huecosEmpujados = 0;
  int reinicios = 0, intentos = 0;
  CifrasMovimiento reparar, encadenar, cambiarPeriodos, reunirHuecos, abrirHueco, forzar;

  void Anota(const ProgresoCompletar& p) {
    evaluacionesCompletar = p.evaluaciones;
    pasos = p.pasos;
    intercambios = p.intercambios;
    cadenasLargas = p.cadenasLargas;
    intercambiosFallidos = p.intercambiosFallidos;
    cambiosPeriodos = p.cambiosPeriodos;
    cambiosPeriodosLargos = p.cambiosPeriodosLargos;
    cambiosPeriodosFallidos = p.cambiosPeriodosFallidos;
    huecosReunidos = p.huecosReunidos;
    huecosSinSitio = p.huecosSinSitio;
    huecosEmpujados = p.huecosEmpujados;
    reinicios = p.reinicios;
    intentos = p.intentos;
    reparar = p.reparar;
    encadenar = p.encadenar;
    abrirHueco = p.abrirHueco;
    cambiarPeriodos = p.cambiarPeriodos;
    reunirHuecos = p.reunirHuecos;
    forzar = p.forzar;
  }
};

constexpr int kFinesProtocolo = static_cast<int>(fixtures::FinProtocolo::Parado) + 1;
constexpr int kFinesCompletar = static_cast<int>(FinCompletar::SinAnillos) + 1;
constexpr int kSinCompletar = -1;  // the end-game did not run

// One line of numbers, in the order of Informe.
std::string Escribe(const Informe& i) {
  std::ostringstream linea;
  linea.precision(std::numeric_limits<double>::max_digits10);
  linea << static_cast<int>(i.finProtocolo) << ' ' << i.anillosTrasProtocolo << ' ' << i.sesionesTrasProtocolo
        << ' ' << i.segundosProtocolo << ' ' << i.evaluacionesProtocolo << ' ' << (i.protocoloLimpio ? 1 : 0) << ' '
        << (i.finCompletar ? static_cast<int>(*i.finCompletar) : kSinCompletar) << ' ' << i.evaluacionesCompletar
        << ' ' << i.segundosCompletar << ' ' << i.pasos << ' ' << i.intercambios << ' ' << i.cadenasLargas << ' '
        << i.intercambiosFallidos << ' ' << i.cambiosPeriodos << ' ' << i.cambiosPeriodosLargos << ' '
        << i.cambiosPeriodosFallidos << ' ' << i.huecosReunidos << ' ' << i.huecosSinSitio << ' ' << i.huecosEmpujados
        << ' ' << i.reinicios << ' ' << i.intentos;
  for (const CifrasMovimiento* m :
       {&i.reparar, &i.encadenar, &i.cambiarPeriodos, &i.reunirHuecos, &i.abrirHueco, &i.forzar})
    linea << ' ' << m->veces << ' ' << m->evaluaciones << ' ' << m->microsegundos;
  linea << '\n';
  return linea.str();
}

// The line Escribe wrote; nullopt when it is not one.
std::optional<Informe> Lee(std::string_view linea) {
  std::istringstream entrada{std::string(linea)};
  Informe i;
  int fin = 0, limpio = 0, finCompletar = 0;
  entrada >> fin >> i.anillosTrasProtocolo >> i.sesionesTrasProtocolo >> i.segundosProtocolo >>
      i.evaluacionesProtocolo >> limpio >> finCompletar >> i.evaluacionesCompletar >> i.segundosCompletar >> i.pasos >>
      i.intercambios >> i.cadenasLargas >> i.intercambiosFallidos >> i.cambiosPeriodos >> i.cambiosPeriodosLargos >>
      i.cambiosPeriodosFallidos >> i.huecosReunidos >> i.huecosSinSitio >> i.huecosEmpujados >> i.reinicios >>
      i.intentos;
  for (CifrasMovimiento* m : {&i.reparar, &i.encadenar, &i.cambiarPeriodos, &i.reunirHuecos, &i.abrirHueco, &i.forzar})
    entrada >> m->veces >> m->evaluaciones >> m->microsegundos;
  if (!entrada || !(entrada >> std::ws).eof()) return std::nullopt;
  if (fin < 0 || fin >= kFinesProtocolo || finCompletar < kSinCompletar || finCompletar >= kFinesCompletar)
    return std::nullopt;
  i.finProtocolo = static_cast<fixtures::FinProtocolo>(fin);
  i.protocoloLimpio = limpio != 0;
  if (finCompletar != kSinCompletar) i.finCompletar = static_cast<FinCompletar>(finCompletar);
  return i;
}

// The end-game's options: its seed, the time left and the bound in steps.
OpcionesCompletar OpcionesFinal(std::uint64_t semilla, double quedan, long long pasos) {
  OpcionesCompletar opciones;
  opciones.semilla = semilla;
  opciones.limiteMs = std::max<std::int64_t>(1, std::llround(quedan * kMsPorSegundo));
  opciones.limitePasos = pasos;
  return opciones;
}

void CorreFinal(Informe& i, std::uint64_t semilla, double quedan, long long pasos) {
  const OpcionesCompletar opciones = OpcionesFinal(semilla, quedan, pasos);
  const Reloj::time_point inicio = Reloj::now();
  // Its steps go to the parent of several searches, which takes of the
  // complete ones the one of fewest steps.
  const ResultadoCompletar r = Completa(opciones, [](const ProgresoCompletar& p) { PublicaAvance(p.pasos); });
  i.segundosCompletar = SegundosDesde(inicio);
  i.finCompletar = r.fin;
  i.Anota(r.progreso);
}

// One search on the school in the model: the protocol's first phases, then
// the end-game in the time left. fin: how its protocol ended, for the
// result that carries the timetable back.
Informe Busca(std::uint64_t semilla, const OpcionesCompletarBench& o, FinDeBusqueda& fin) {
  Informe i;
  const Reloj::time_point inicio = Reloj::now();
  fixtures::OpcionesProtocolo protocolo;
  protocolo.semilla = semilla;
  protocolo.limiteSegundos = std::min(o.limiteProtocolo, o.limiteSegundos);
  protocolo.fases = o.fases;
  protocolo.parar = BusquedaParadaPedida;
  const fixtures::ResultadoProtocolo r = fixtures::EjecutaProtocolo(protocolo);
  i.segundosProtocolo = SegundosDesde(inicio);
  i.finProtocolo = r.fin;
  i.anillosTrasProtocolo = static_cast<int>(r.sinColocar.size());
  i.sesionesTrasProtocolo = r.SinColocar();
  i.evaluacionesProtocolo = r.Evaluaciones();
  i.protocoloLimpio = std::all_of(r.fases.begin(), r.fases.end(),
                                  [](const fixtures::FaseProtocolo& f) { return f.FaltasGraves().empty(); });
  fin = FinDe(r);
  const double quedan = o.limiteSegundos - i.segundosProtocolo;
  if (r.fin != fixtures::FinProtocolo::Rechazado && r.SinColocar() > 0 && quedan > 0)
    CorreFinal(i, semilla, quedan, o.pasos);
  return i;
}

// ---- one run: K searches at once ----

// What one run did.
struct Corrida {
  std::uint64_t semilla = 0;  // of its first search
  int busquedas = 0;
  bool hay = false;  // a result was taken
  std::uint64_t semillaGanadora = 0;
  std::size_t fallidas = 0;
  Informe informe;  // of the winning search
  // The result taken, read in this process.
  int anillos = 0;   // rings of the session list
  int sesiones = 0;  // sessions of real lines
  int sinColocar = 0;
  int graves = 0;
  int relajables = 0;
  double segundos = 0;  // until the result was taken

  bool Completa() const {
    return hay && sinColocar == 0 && informe.finProtocolo != fixtures::FinProtocolo::Rechazado;
  }
  bool Limpia() const { return hay && informe.protocoloLimpio && graves == 0; }
  double TiempoACompletar() const { return Completa() ? segundos : kNunca; }
  double PasosACompletar() const { return Completa() ? static_cast<double>(informe.pasos) : kNunca; }
};

// The independent checker on the result taken.
void LeeResultado(Corrida& c) {
  c.anillos = static_cast<int>(fixtures::Anillos().size());
  c.sesiones = SesionesReales();
  c.sinColocar = CuentaSinColocar();
  const std::vector<fixtures::Violacion> faltas = fixtures::VerificaHorario();
  c.graves = static_cast<int>(fixtures::FaltasGraves(faltas).size());
  c.relajables = static_cast<int>(faltas.size()) - c.graves;
}

// A search's result: its Informe's line, then the result palvex-generar's
// searches send (app/generar/resultado.h). Installed only when both read.
bool InstalaResultado(std::string_view datos, Informe& informe) {
  const std::size_t finLinea = datos.find('\n');
  if (finLinea == std::string_view::npos) return false;
  const std::optional<Informe> leido = Lee(datos.substr(0, finLinea + 1));
  if (!leido || !InstalaResultadoBusqueda(datos.substr(finLinea + 1))) return false;
  informe = *leido;
  return true;
}

Corrida CorreBusquedas(const fixtures::EscuelaConNombre& escuela, std::uint64_t semilla, int busquedas,
                       const OpcionesCompletarBench& o) {
  const Modelo modelo;
  escuela.llena();
  ReconstruyeBloques();
  InstalaTablasGenerador();
  Corrida c;
  c.semilla = semilla;
  c.busquedas = busquedas;
  Informe hecho;  // in each search's process, its own
  FinDeBusqueda fin;
  const Reloj::time_point inicio = Reloj::now();
  // As palvex-generar runs several: each search runs the protocol and the
  // end-game from its own seed, every one to its end, and of those that
  // complete the one of fewest end-game steps wins.
  const ResultadoBusquedas r = EjecutaBusquedas(
      {busquedas, semilla, o.limiteSegundos, {}, busquedas > 1},
      [&](std::uint64_t s) {
        hecho = Busca(s, o, fin);
        return CuentaSinColocar();
      },
      [&] { return Escribe(hecho) + ComponeResultadoBusqueda(fin); },
      [&c](std::string_view datos) { return InstalaResultado(datos, c.informe); });
  c.segundos = SegundosDesde(inicio);
  for (const BusquedaFallida& f : r.fallidas)
    std::fprintf(stderr, "%s\n", platform::cp1252ToUtf8(DescribeFallo(f)).c_str());
  c.hay = r.hay;
  c.semillaGanadora = r.semilla;
  c.fallidas = r.fallidas.size();
  if (c.hay) LeeResultado(c);
  return c;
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

std::string Pasos(double pasos) {
  if (pasos == kNunca) return "-";
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.0f", pasos);
  return texto;
}

double PorSegundo(long long evaluaciones, double segundos) {
  return segundos > 0 ? static_cast<double>(evaluaciones) / segundos : 0;
}

std::string FinCompletarDe(const Informe& i) {
  return i.finCompletar ? platform::cp1252ToUtf8(NombreFinCompletar(*i.finCompletar)) : std::string("-");
}

std::string SemillaGanadora(const Corrida& c) {
  return c.hay ? std::to_string(c.semillaGanadora) : std::string("-");
}

// A kind of move's evaluations per second of its own time, and its share
// of the end-game's time, as key=value fields.
std::string Movimiento(const char* nombre, const CifrasMovimiento& m, double segundosCompletar) {
  const double segundos = static_cast<double>(m.microsegundos) / kMicrosegundosPorSegundo;
  const double parte = segundosCompletar > 0 ? kPorCiento * segundos / segundosCompletar : 0;
  char texto[128];
  std::snprintf(texto, sizeof texto, " %s=%lld eval/s_%s=%.0f tiempo_%s=%.0f%%", nombre, m.veces, nombre,
                PorSegundo(m.evaluaciones, segundos), nombre, parte);
  return texto;
}

// The largest resident memory of any search process the bench has run so
// far (each search runs in a process of its own), in MiB.
double MemoriaPicoBusquedasMb() {
  rusage uso{};
  if (::getrusage(RUSAGE_CHILDREN, &uso) != 0) return 0;
  return static_cast<double>(uso.ru_maxrss) / kKbPorMb;
}

void ImprimeCorrida(const std::string& nombre, const Corrida& c) {
  const Informe& i = c.informe;
  std::printf("completar %s busquedas=%d semilla=%llu semilla_ganadora=%s protocolo=%s anillos_sin_colocar=%d "
              "sesiones_sin_colocar=%d segundos_protocolo=%.2f eval/s_protocolo=%.0f completar=%s "
              "segundos_completar=%.2f eval/s_completar=%.0f sin_colocar=%d/%d segundos=%.2f faltas=%d "
              "relajables=%d fallidas=%zu pasos=%lld reinicios=%d intentos=%d intercambios=%lld "
              "cadenas_largas=%lld intercambios_fallidos=%lld cambios_periodos=%lld cambios_periodos_largos=%lld "
              "cambios_periodos_fallidos=%lld huecos_reunidos=%lld huecos_sin_sitio=%lld huecos_empujados=%lld"
              "%s%s%s%s%s%s memoria_pico_busqueda_mb=%.0f\n",
              nombre.c_str(), c.busquedas, static_cast<unsigned long long>(c.semilla), SemillaGanadora(c).c_str(),
              c.hay ? fixtures::NombreFin(i.finProtocolo) : "-", i.anillosTrasProtocolo, i.sesionesTrasProtocolo,
              i.segundosProtocolo, PorSegundo(i.evaluacionesProtocolo, i.segundosProtocolo), FinCompletarDe(i).c_str(),
              i.segundosCompletar, PorSegundo(i.evaluacionesCompletar, i.segundosCompletar), c.sinColocar, c.sesiones,
              c.segundos, c.graves + (i.protocoloLimpio ? 0 : 1), c.relajables, c.fallidas, i.pasos, i.reinicios,
              i.intentos, i.intercambios, i.cadenasLargas, i.intercambiosFallidos, i.cambiosPeriodos,
              i.cambiosPeriodosLargos, i.cambiosPeriodosFallidos, i.huecosReunidos, i.huecosSinSitio, i.huecosEmpujados,
              Movimiento("reparar", i.reparar, i.segundosCompletar).c_str(),
              Movimiento("encadenar", i.encadenar, i.segundosCompletar).c_str(),
              Movimiento("cambiar_periodos", i.cambiarPeriodos, i.segundosCompletar).c_str(),
              Movimiento("reunir_huecos", i.reunirHuecos, i.segundosCompletar).c_str(),
              Movimiento("abrir_hueco", i.abrirHueco, i.segundosCompletar).c_str(),
              Movimiento("forzar", i.forzar, i.segundosCompletar).c_str(), MemoriaPicoBusquedasMb());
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

// The figures of a school's runs with one K.
struct Serie {
  int busquedas = 0;
  double mediana = kNunca;
  bool todas = false;  // every run completed clean
};

Serie ImprimeEscuela(const std::string& nombre, const std::vector<Corrida>& corridas) {
  std::vector<double> tiempos, pasos, anillosProtocolo, segundosProtocolo;
  Suma protocolo, final;
  int completas = 0;
  bool limpias = true;
  for (const Corrida& c : corridas) {
    const Informe& i = c.informe;
    tiempos.push_back(c.TiempoACompletar());
    pasos.push_back(c.PasosACompletar());
    anillosProtocolo.push_back(i.anillosTrasProtocolo);
    segundosProtocolo.push_back(i.segundosProtocolo);
    protocolo.Anade(i.evaluacionesProtocolo, i.segundosProtocolo);
    if (i.finCompletar) final.Anade(i.evaluacionesCompletar, i.segundosCompletar);
    completas += c.Completa() ? 1 : 0;
    limpias = limpias && c.Limpia();
  }
  const auto una = std::max_element(corridas.begin(), corridas.end(),
                                    [](const Corrida& a, const Corrida& b) { return a.sesiones < b.sesiones; });
  const Serie serie{una->busquedas, Percentil(tiempos, kMediana),
                    limpias && completas == static_cast<int>(corridas.size())};
  std::printf("completar %s anillos=%d sesiones=%d busquedas=%d completas=%d/%zu mediana=%s p90=%s "
              "pasos_mediana=%s pasos_p90=%s eval/s_protocolo=%.0f eval/s_completar=%.0f limpio=%s | protocolo solo: anillos_sin_colocar "
              "min=%.0f mediana=%.0f max=%.0f segundos_mediana=%.2f\n",
              nombre.c_str(), una->anillos, una->sesiones, serie.busquedas, completas, corridas.size(),
              Segundos(serie.mediana).c_str(), Segundos(Percentil(tiempos, kPercentil90)).c_str(),
              Pasos(Percentil(pasos, kMediana)).c_str(), Pasos(Percentil(pasos, kPercentil90)).c_str(),
              protocolo.PorSegundo(), final.PorSegundo(), limpias ? "si" : "no", Percentil(anillosProtocolo, 0),
              Percentil(anillosProtocolo, kMediana), Percentil(anillosProtocolo, 1),
              Percentil(segundosProtocolo, kMediana));
  std::fflush(stdout);
  return serie;
}

// How many times sooner the median run of a series completed than the
// first series' median; "-" when either never did.
std::string Aceleracion(const Serie& base, const Serie& s) {
  if (base.mediana == kNunca || s.mediana == kNunca || s.mediana <= 0) return "-";
  char texto[32];
  std::snprintf(texto, sizeof texto, "x%.2f", base.mediana / s.mediana);
  return texto;
}

void ImprimeAceleraciones(const std::string& nombre, const std::vector<Serie>& series) {
  if (series.size() < 2) return;
  const Serie& base = series.front();
  std::printf("completar %s aceleracion de la mediana sobre busquedas=%d (%s):", nombre.c_str(), base.busquedas,
              Segundos(base.mediana).c_str());
  for (std::size_t k = 1; k < series.size(); ++k)
    std::printf(" busquedas=%d %s (%s)", series[k].busquedas, Aceleracion(base, series[k]).c_str(),
                Segundos(series[k].mediana).c_str());
  std::printf("\n");
  std::fflush(stdout);
}

// Every seed of a school with K searches a run; the school's line.
Serie CorreSerie(const fixtures::EscuelaConNombre& escuela, int busquedas, const OpcionesCompletarBench& o) {
  std::vector<Corrida> corridas;
  for (int k = 0; k < o.semillas; ++k) {
    corridas.push_back(CorreBusquedas(escuela, o.primeraSemilla + static_cast<std::uint64_t>(k), busquedas, o));
    if (!o.resumen) ImprimeCorrida(escuela.nombre, corridas.back());
  }
  return ImprimeEscuela(escuela.nombre, corridas);
}

}  // namespace

bool CorreCompletar(const OpcionesCompletarBench& o) {
  bool todas = true;
  for (const fixtures::EscuelaConNombre& escuela : o.escuelas) {
    std::vector<Serie> series;
    for (int busquedas : o.busquedas) {
      series.push_back(CorreSerie(escuela, busquedas, o));
      todas = series.back().todas && todas;
    }
    ImprimeAceleraciones(escuela.nombre, series);
  }
  return todas;
}

}  // namespace bench_generacion
