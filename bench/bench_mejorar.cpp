// The improvement search ("Mejorar", generation/mejorar.h) after a complete
// timetable, on the synthetic families and the ring-heavy example school.
//
//   bench_mejorar [--escuela=NAME]... [--segundos=S] [--semilla=N]
//                 [--historia=N] [--limite-generacion=S]
//
// For each school (by default Sintetica250Holgada, Sintetica450Media,
// Sintetica250Ajustada and Anillos): the planner's protocol with the
// end-game ("PonerTodas", then "Completar") until the timetable is complete
// or --limite-generacion (120 s) is over; then, on a complete one, S seconds
// of Mejorar (60 by default) from the seed N (1 by default), --historia
// steps of late acceptance (its default otherwise; 0: only equal or better).
// It prints every figure of the quality summary before and after with its
// change, the weighted sum, the steps, exchanges and exchanges kept, steps
// and slot evaluations per second, why the other steps changed nothing, and
// what the independent checker finds after the run (every session placed,
// no grave fault). The exit status is
// 0 when every school was complete and clean after Mejorar.
//
// A school that the protocol leaves incomplete is reported and skipped.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "consola_generacion.h"
#include "engine/calidad_horario.h"
#include "engine/disponibilidad.h"
#include "engine/sesiones_horario.h"
#include "fixtures/catalogo.h"
#include "fixtures/protocolo.h"
#include "fixtures/verificador.h"
#include "generation/bucles.h"
#include "generation/completar.h"
#include "generation/mejorar.h"
#include "generation/tablas_generador.h"
#include "platform/text/cp1252.h"
#include "platform/ui/uihooks.h"

namespace {

using bench_generacion::Modelo;
using bench_generacion::UiConsola;

constexpr double kMsPorSegundo = 1000;
constexpr double kPorCiento = 100;
const char* const kEscuelasPorDefecto[] = {"Sintetica250Holgada", "Sintetica450Media", "Sintetica250Ajustada",
                                           "Anillos"};

struct Opciones {
  std::vector<fixtures::EscuelaConNombre> escuelas;
  double segundos = 60;
  double limiteGeneracion = 120;
  std::uint64_t semilla = 1;
  int historia = kHistoriaMejorar;
};

template <typename T>
bool LeeNumero(std::string_view v, T& valor) {
  const auto [fin, error] = std::from_chars(v.data(), v.data() + v.size(), valor);
  return !v.empty() && error == std::errc() && fin == v.data() + v.size();
}

std::optional<Opciones> LeeOpciones(int argc, char** argv) {
  Opciones o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto valor = [&arg](std::string_view prefijo) {
      return arg.starts_with(prefijo) ? std::optional(arg.substr(prefijo.size())) : std::nullopt;
    };
    bool bien = false;
    if (const auto v = valor("--escuela=")) {
      const std::optional<fixtures::EscuelaConNombre> e = fixtures::EscuelaDelCatalogo(*v);
      if (e) o.escuelas.push_back(*e);
      bien = e.has_value();
    } else if (const auto s = valor("--segundos=")) {
      bien = LeeNumero(*s, o.segundos) && o.segundos > 0;
    } else if (const auto l = valor("--limite-generacion=")) {
      bien = LeeNumero(*l, o.limiteGeneracion) && o.limiteGeneracion > 0;
    } else if (const auto n = valor("--semilla=")) {
      bien = LeeNumero(*n, o.semilla);
    } else if (const auto h = valor("--historia=")) {
      bien = LeeNumero(*h, o.historia) && o.historia >= 0;
    }
    if (!bien) {
      std::fprintf(stderr, "bench_mejorar: bad option %s\n", argv[i]);
      return std::nullopt;
    }
  }
  if (o.escuelas.empty())
    for (const char* nombre : kEscuelasPorDefecto) o.escuelas.push_back(*fixtures::EscuelaDelCatalogo(nombre));
  return o;
}

// The change from a to b in per cent of a ("-" when a is 0).
std::string Cambio(int a, int b) {
  if (a == 0) return b == 0 ? "0 %" : "-";
  char texto[32];
  std::snprintf(texto, sizeof texto, "%+.1f %%", kPorCiento * (b - a) / a);
  return texto;
}

void ImprimeTabla(const CalidadHorario& a, const CalidadHorario& d) {
  const struct {
    const char* nombre;
    int antes, despues;
  } filas[] = {
      {"teacher gaps", a.huecosProfes, d.huecosProfes},
      {"teachers above threshold", a.profesSobreUmbral, d.profesSobreUmbral},
      {"group gaps", a.huecosGrupos, d.huecosGrupos},
      {"same-day repeats", a.repeticionesDia, d.repeticionesDia},
      {"teacher days with one lesson", a.diasUnaClase, d.diasUnaClase},
      {"lessons in the last period", a.ultimaHora, d.ultimaHora},
      {"hours not preferred ('p')", a.horasNoPreferidas, d.horasNoPreferidas},
      {"hours prohibited ('x'/'z')", a.horasProhibidas, d.horasProhibidas},
  };
  std::printf("  %-30s %8s %8s %9s\n", "measure", "before", "after", "change");
  for (const auto& f : filas)
    std::printf("  %-30s %8d %8d %9s\n", f.nombre, f.antes, f.despues, Cambio(f.antes, f.despues).c_str());
}

// The protocol with the end-game until complete or out of time.
bool Genera(const Opciones& o) {
  fixtures::OpcionesProtocolo protocolo;
  protocolo.semilla = o.semilla;
  protocolo.limiteSegundos = o.limiteGeneracion;
  protocolo.fases = 1;
  protocolo.completar = true;
  const fixtures::ResultadoProtocolo r = fixtures::EjecutaProtocolo(protocolo);
  if (r.SinColocar() == 0 && CuentaSinColocar() == 0) return true;
  if (r.fin == fixtures::FinProtocolo::Rechazado) return false;
  // "PonerTodas" alone stops after its phase: the end-game in the time left.
  OpcionesCompletar completar;
  completar.semilla = o.semilla;
  completar.limiteMs = std::llround(o.limiteGeneracion * kMsPorSegundo);
  Completa(completar);
  return CuentaSinColocar() == 0;
}

bool Mide(const fixtures::EscuelaConNombre& escuela, const Opciones& o) {
  const Modelo modelo;
  escuela.llena();
  if (escuela.fija) escuela.fija();
  ReconstruyeBloques();
  InstalaTablasGenerador();
  std::printf("%s\n", escuela.nombre.c_str());
  const auto inicio = std::chrono::steady_clock::now();
  if (!Genera(o)) {
    std::printf("  not complete after the generation (%d unplaced): skipped\n", CuentaSinColocar());
    return false;
  }
  std::printf("  %d sessions, generated complete in %.1f s\n", CuentaSesionesHorario().total,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
  OpcionesMejorar opciones;
  opciones.semilla = o.semilla;
  opciones.limiteMs = std::llround(o.segundos * kMsPorSegundo);
  opciones.historia = o.historia;
  const ResultadoMejorar r = Mejora(opciones);
  const ProgresoMejorar& p = r.progreso;
  ImprimeTabla(p.inicio, p.actual);
  const double segundos = static_cast<double>(p.ms) / kMsPorSegundo;
  std::printf("  weighted sum %lld -> %lld (%s), end %s\n", p.penalizacionInicio, p.penalizacion,
              Cambio(static_cast<int>(p.penalizacionInicio), static_cast<int>(p.penalizacion)).c_str(),
              platform::cp1252ToUtf8(NombreFinMejorar(r.fin)).c_str());
  std::printf("  %.1f s: %lld steps (%.0f/s), %lld moves made (%lld insertions, %lld aimed at repeats), %lld kept "
              "(%lld aimed at repeats), %.0f slot evaluations/s\n",
              segundos, p.pasos, static_cast<double>(p.pasos) / segundos, p.intercambios, p.inserciones,
              p.aRepeticiones, p.aceptados, p.aRepeticionesAceptadas, static_cast<double>(p.evaluaciones) / segundos);
  std::printf("  steps that changed nothing: %lld no other slot, %lld chains stopped by a fixed ring or the week's edge, "
              "%lld chains too long, %lld refused by a ring's new slot, %lld taken back for hard gap limits, "
              "%lld taken back as worse\n",
              p.sinDestino, p.sinCierre, p.largas, p.rechazados, p.porDeseos, p.peores);
  const std::vector<fixtures::Violacion> graves = fixtures::FaltasGraves(fixtures::VerificaHorario());
  std::printf("  after: %d unplaced, %zu grave faults\n", CuentaSinColocar(), graves.size());
  for (const fixtures::Violacion& v : graves) std::printf("    %s: %s\n", fixtures::NombreFalta(v.falta), v.texto.c_str());
  std::fflush(stdout);
  return CuentaSinColocar() == 0 && graves.empty();
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Opciones> o = LeeOpciones(argc, argv);
  if (!o) return 2;
  UiConsola ui;
  const platform::ScopedUi instalada{ui};
  bool todas = true;
  for (const fixtures::EscuelaConNombre& e : o->escuelas) todas = Mide(e, *o) && todas;
  return todas ? 0 : 1;
}
