#include "app/generar/busquedas.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "generation/adelanto.h"

namespace {

using Reloj = std::chrono::steady_clock;

double SegundosDesde(Reloj::time_point desde) { return std::chrono::duration<double>(Reloj::now() - desde).count(); }

// One evaluation thread while it lives, as in a search's process.
class UnHiloDeBusqueda {
 public:
  UnHiloDeBusqueda() { gHilosBusqueda = 1; }
  ~UnHiloDeBusqueda() { gHilosBusqueda = antes_; }
  UnHiloDeBusqueda(const UnHiloDeBusqueda&) = delete;
  UnHiloDeBusqueda& operator=(const UnHiloDeBusqueda&) = delete;

 private:
  int antes_ = gHilosBusqueda;
};

// One search has nothing to race and nothing to choose from: it runs here,
// with the options a search's process would give it, and its timetable is
// the model it leaves, with no fork, no copy-on-write and no read back.
ProtocoloEnBusquedasHecho UnaBusquedaAqui(const OpcionesProtocolo& opciones, const CorreProtocolo& corre) {
  const Reloj::time_point desde = Reloj::now();
  OpcionesProtocolo p = opciones;
  p.parar = BusquedaParadaPedida;
  ProtocoloEnBusquedasHecho hecho;
  hecho.busquedas.semilla = opciones.semilla;
  hecho.busquedas.busquedas = 1;
  try {
    const UnHiloDeBusqueda hilo;
    const ResultadoProtocolo resultado = corre(p);
    hecho.busquedas.hay = true;
    hecho.busquedas.sinColocar = resultado.SinColocar();
    hecho.busquedas.terminadas = 1;
    hecho.fin = FinDe(resultado);
  } catch (...) {
    // As a search's process that fails: left out, and nothing is taken.
    hecho.busquedas.fallidas.push_back({opciones.semilla, FalloBusqueda::Incompleto, 0});
  }
  hecho.segundos = SegundosDesde(desde);
  return hecho;
}

}  // namespace

ProtocoloEnBusquedasHecho ProtocoloEnBusquedas(int busquedas, const OpcionesProtocolo& opciones,
                                               const CorreProtocolo& corre, bool esperaATodas) {
  if (busquedas == 1) return UnaBusquedaAqui(opciones, corre);
  ProtocoloEnBusquedasHecho hecho;
  ResultadoProtocolo resultado;  // in each search's process, its own
  const Reloj::time_point desde = Reloj::now();
  hecho.busquedas = EjecutaBusquedas(
      {busquedas, opciones.semilla, opciones.limiteSegundos, {}, esperaATodas},
      [&](std::uint64_t semilla) {
        OpcionesProtocolo p = opciones;
        p.semilla = semilla;
        p.parar = BusquedaParadaPedida;
        resultado = corre(p);
        return resultado.SinColocar();
      },
      [&resultado] { return ComponeResultadoBusqueda(FinDe(resultado)); },
      [&hecho](std::string_view datos) {
        const std::optional<FinDeBusqueda> fin = InstalaResultadoBusqueda(datos);
        if (fin) hecho.fin = *fin;
        return fin.has_value();
      });
  hecho.segundos = SegundosDesde(desde);
  return hecho;
}
