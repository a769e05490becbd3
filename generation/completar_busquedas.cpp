#include "generation/completar_busquedas.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/anillos.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "engine/sesiones_horario.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/dialogo.h"
#include "generation/tablas_generador.h"
#include "generation/ventana_completar.h"

namespace {

// The bytes pass between a parent and the child it forked from the same
// program, so they are written in the machine's own layout: a mark, the
// session count, three numbers a session, then the search's figures.
constexpr char kMarca[4] = {'V', 'C', 'O', 'L'};

// Rounds in a row whose winner found no ring to place (a dead end: the
// next round starts again from the timetable the run was given) without a
// new best before a run with no bound, in time or steps, gives up. A run
// with a bound goes on to it: each round draws other seeds.
constexpr int kRondasSinSalidaMax = 5;

struct ColocacionSesion {
  std::int32_t posicion, aula, profe;
};

struct CifrasBusqueda {
  std::int32_t fin;
  ProgresoCompletar progreso;
};

int SesionesEnLista() { return gSesiones ? std::min(gUltimaSesion, gMaxSesiones - 1) + 1 : 0; }

template <typename T>
void AnadeBytes(std::string& bytes, const T& valor) {
  bytes.append(reinterpret_cast<const char*>(&valor), sizeof valor);
}

template <typename T>
bool LeeBytes(std::string_view& datos, T& valor) {
  if (datos.size() < sizeof valor) return false;
  std::memcpy(&valor, datos.data(), sizeof valor);
  datos.remove_prefix(sizeof valor);
  return true;
}

std::vector<ColocacionSesion> ColocacionesActuales() {
  std::vector<ColocacionSesion> c;
  for (int i = 0; i < SesionesEnLista(); ++i)
    c.push_back({gSesiones[i].posicion, gSesiones[i].aulaElegida, gSesiones[i].profeElegido});
  return c;
}

bool EstaFijada(const TSesion& s) { return (s.flags & TSesion::kFijada) != 0; }

// The slot evaluation chooses a ring's room in the generator's room table,
// which the line ordering allocates and a timetable read from a file frees.
// Without it no ring that chooses a room fits anywhere, and every search
// soon ends at a dead end: an end-game run straight after a read gets it
// here, before the searches fork.
void PreparaTablaAulas() {
  if (gNumAulas > 0 && NumUsoAulas() == 0) ReservaTablasGenerador();
}

// Every ring that is not fixed taken out, the choices set, then each ring
// placed where its members are to be. True when every session of a real
// line stands where c says.
bool Aplica(const std::vector<ColocacionSesion>& c) {
  const int n = SesionesEnLista();
  for (int i = 0; i < n; ++i)
    if (EsMiembroReal(gSesiones[i]) && gSesiones[i].posicion >= 0 && !EstaFijada(gSesiones[i])) QuitaAnillo(i);
  for (int i = 0; i < n; ++i) {
    if (!EsMiembroReal(gSesiones[i]) || EstaFijada(gSesiones[i])) continue;
    gSesiones[i].aulaElegida = c[static_cast<std::size_t>(i)].aula;
    gSesiones[i].profeElegido = c[static_cast<std::size_t>(i)].profe;
  }
  for (int i = 0; i < n; ++i) {
    const TSesion& s = gSesiones[i];
    const int destino = c[static_cast<std::size_t>(i)].posicion;
    if (!EsMiembroReal(s) || s.posicion >= 0 || destino < 0) continue;
    ColocaAnillo(i, destino - DesplazamientoEnAnillo(s) * Paso());
  }
  for (int i = 0; i < n; ++i)
    if (EsMiembroReal(gSesiones[i]) && gSesiones[i].posicion != c[static_cast<std::size_t>(i)].posicion) return false;
  return true;
}

// The child's stop: the parent asked for it.
class DialogoHijo : public DialogoSinVentana {
 public:
  void ProcesaMensajes() override {
    if (BusquedaParadaPedida()) gEstadoGeneracion = kParar;
  }
};

}  // namespace

std::string ComponeColocaciones() {
  std::string bytes(kMarca, sizeof kMarca);
  const std::int32_t n = SesionesEnLista();
  AnadeBytes(bytes, n);
  for (const ColocacionSesion& c : ColocacionesActuales()) AnadeBytes(bytes, c);
  return bytes;
}

bool InstalaColocaciones(std::string_view datos) {
  std::int32_t n = 0;
  if (datos.substr(0, sizeof kMarca) != std::string_view(kMarca, sizeof kMarca)) return false;
  datos.remove_prefix(sizeof kMarca);
  if (!LeeBytes(datos, n) || n != SesionesEnLista()) return false;
  std::vector<ColocacionSesion> nuevas(static_cast<std::size_t>(n));
  for (ColocacionSesion& c : nuevas)
    if (!LeeBytes(datos, c)) return false;
  const std::vector<ColocacionSesion> antes = ColocacionesActuales();
  if (Aplica(nuevas)) return true;
  Aplica(antes);
  return false;
}

namespace {

// One round: K searches from the timetable as it stands, each to its end;
// the best result is installed.
ResultadoCompletarBusquedas Ronda(const OpcionesCompletar& opciones, int busquedas,
                                  const std::function<bool()>& sigue, const std::function<void(int)>& alBajar) {
  ResultadoCompletarBusquedas r;
  CifrasBusqueda cifras{};
  const Busqueda busca = [&](std::uint64_t semilla) {
    DialogoHijo dialogo;
    const DialogoInstalado instalado(dialogo);
    OpcionesCompletar o = opciones;
    o.semilla = semilla;
    // The sessions the parent shows are counted as a window counts them in
    // a search of its own: only read, so the search goes as it would.
    CuentaCompletar cuenta(CuentaSesionesHorario().sinColocar);
    PublicaSinColocar(cuenta.EnSesiones({}).mejor);
    const ResultadoCompletar hecho = Completa(o, [&cuenta](const ProgresoCompletar& p) {
      PublicaAvance(p.pasos);
      PublicaSinColocar(cuenta.EnSesiones(p).mejor);
    });
    cifras = {static_cast<std::int32_t>(hecho.fin), hecho.progreso};
    return hecho.progreso.sinColocar;
  };
  const ComponeResultado compone = [&] {
    std::string bytes = ComponeColocaciones();
    AnadeBytes(bytes, cifras);
    return bytes;
  };
  const InstalaResultado instala = [&](std::string_view datos) {
    if (datos.size() < sizeof(CifrasBusqueda)) return false;
    CifrasBusqueda recibidas{};
    std::memcpy(&recibidas, datos.data() + datos.size() - sizeof(CifrasBusqueda), sizeof(CifrasBusqueda));
    if (!InstalaColocaciones(datos.substr(0, datos.size() - sizeof(CifrasBusqueda)))) return false;
    r.completar = {static_cast<FinCompletar>(recibidas.fin), recibidas.progreso};
    return true;
  };
  OpcionesBusquedas ob;
  ob.busquedas = busquedas;
  ob.semilla = opciones.semilla;
  ob.limiteSegundos = static_cast<double>(opciones.limiteMs) / 1000.0;
  ob.sigue = sigue;
  ob.esperaATodas = true;
  ob.alBajar = alBajar;
  r.busquedas = EjecutaBusquedas(ob, busca, compone, instala);
  r.semilla = r.busquedas.semilla;
  if (!r.busquedas.hay) r.completar.fin = FinCompletar::Parado;
  return r;
}

// A run bounded neither in time nor in steps.
bool SinCota(const OpcionesCompletar& o) { return o.limiteMs <= 0 && o.limitePasos <= 0; }

void AnadeFallidas(std::vector<BusquedaFallida>& a, const std::vector<BusquedaFallida>& nuevas) {
  a.insert(a.end(), nuevas.begin(), nuevas.end());
}

// What the rounds did, as one run: the first round's start, the last
// round's end, the steps and evaluations of the searches taken, and every
// search left out.
void Acumula(ResultadoCompletarBusquedas& total, const ResultadoCompletarBusquedas& ronda, bool primera) {
  const ProgresoCompletar antes = total.completar.progreso;
  std::vector<BusquedaFallida> fallidas = std::move(total.busquedas.fallidas);
  AnadeFallidas(fallidas, ronda.busquedas.fallidas);
  total = ronda;
  total.busquedas.fallidas = std::move(fallidas);
  if (primera) return;
  ProgresoCompletar& p = total.completar.progreso;
  p.sinColocarInicio = antes.sinColocarInicio;
  p.pasos += antes.pasos;
  p.evaluaciones += antes.evaluaciones;
  p.intercambios += antes.intercambios;
  p.cadenasLargas += antes.cadenasLargas;
  p.intercambiosFallidos += antes.intercambiosFallidos;
  p.cambiosPeriodos += antes.cambiosPeriodos;
  p.cambiosPeriodosLargos += antes.cambiosPeriodosLargos;
  p.cambiosPeriodosFallidos += antes.cambiosPeriodosFallidos;
  p.huecosReunidos += antes.huecosReunidos;
  p.huecosSinSitio += antes.huecosSinSitio;
  p.huecosEmpujados += antes.huecosEmpujados;
  p.cadenasCerradas += antes.cadenasCerradas;
  p.diasLiberados += antes.diasLiberados;
  p.reinicios += antes.reinicios;
  p.reparar += antes.reparar;
  p.abrirHueco += antes.abrirHueco;
  p.cambiarPeriodos += antes.cambiarPeriodos;
  p.reunirHuecos += antes.reunirHuecos;
  p.encadenar += antes.encadenar;
  p.forzar += antes.forzar;
  p.liberarDia += antes.liberarDia;
}

}  // namespace

std::uint64_t SemillaQueRepite(const ResultadoCompletarBusquedas& r, std::uint64_t primera) {
  return r.rondas == 1 ? r.semilla : primera;
}

ResultadoCompletarBusquedas CompletaEnBusquedas(const OpcionesCompletar& opciones, int busquedas,
                                                const std::function<bool()>& sigue, const AvisoCompletar& aviso,
                                                const std::function<void(int)>& alBajar) {
  ResultadoCompletarBusquedas r;
  PreparaTablaAulas();
  if (busquedas <= 1) {
    r.completar = Completa(opciones, aviso);
    r.semilla = opciones.semilla;
    r.busquedas.hay = true;
    r.busquedas.semilla = opciones.semilla;
    r.busquedas.busquedas = r.busquedas.terminadas = 1;
    r.busquedas.sinColocar = r.completar.progreso.sinColocar;
    r.rondas = 1;
    return r;
  }
  const std::int64_t inicio = RelojGeneracion();
  // The run's start, for a round after a dead end, and its best timetable,
  // which it ends in.
  const std::string bytesInicio = ComponeColocaciones();
  std::string bytesMejor = bytesInicio;
  int mejor = std::numeric_limits<int>::max();
  int sinSalida = 0;     // dead ends in a row without a new best
  bool enMejor = true;   // the model holds the best timetable
  r.completar.fin = FinCompletar::Parado;
  for (std::uint64_t ronda = 0;; ++ronda) {
    OpcionesCompletar o = opciones;
    o.semilla = opciones.semilla + ronda * static_cast<std::uint64_t>(busquedas);
    if (opciones.limiteMs > 0) {
      o.limiteMs = opciones.limiteMs - (RelojGeneracion() - inicio);
      if (o.limiteMs <= 0) break;
    }
    const long long hechos = r.completar.progreso.pasos;
    if (opciones.limitePasos > 0) {
      o.limitePasos = opciones.limitePasos - hechos;
      if (o.limitePasos <= 0) break;
    }
    const ResultadoCompletarBusquedas hecha = Ronda(o, busquedas, sigue, alBajar);
    if (!hecha.busquedas.hay) {
      // Nothing came back (stopped, or every search failed): the timetable
      // is the last round's.
      if (ronda == 0)
        r.busquedas = hecha.busquedas;
      else
        AnadeFallidas(r.busquedas.fallidas, hecha.busquedas.fallidas);
      break;
    }
    Acumula(r, hecha, ronda == 0);
    r.rondas = static_cast<int>(ronda) + 1;
    r.completar.progreso.ms = RelojGeneracion() - inicio;
    if (aviso) aviso(r.completar.progreso);
    const bool nuevoMejor = r.completar.progreso.sinColocar < mejor;
    if (nuevoMejor) {
      mejor = r.completar.progreso.sinColocar;
      bytesMejor = ComponeColocaciones();
    }
    enMejor = r.completar.progreso.sinColocar == mejor;
    // A round ends where its searches end: complete, at the run's bounds, or
    // at a dead end, after which the run starts again from its start.
    if (r.completar.fin == FinCompletar::SinAnillos) {
      sinSalida = nuevoMejor ? 1 : sinSalida + 1;
      const bool quieto = hecha.completar.progreso.pasos == 0;  // no ring moves from the start either
      if (quieto || (SinCota(opciones) && sinSalida >= kRondasSinSalidaMax)) break;
      enMejor = enMejor && !InstalaColocaciones(bytesInicio);
      continue;
    }
    if (r.completar.fin != FinCompletar::Limite) break;
    if (sigue && !sigue()) {
      r.completar.fin = FinCompletar::Parado;
      break;
    }
  }
  if (!enMejor && InstalaColocaciones(bytesMejor))
    r.completar.progreso.sinColocar = r.completar.progreso.mejor = r.busquedas.sinColocar = mejor;
  return r;
}
