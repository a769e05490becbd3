#include "app/generar/busquedas.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

ProtocoloEnBusquedasHecho ProtocoloEnBusquedas(int busquedas, const OpcionesProtocolo& opciones,
                                               const CorreProtocolo& corre) {
  using Reloj = std::chrono::steady_clock;
  ProtocoloEnBusquedasHecho hecho;
  ResultadoProtocolo resultado;  // in each search's process, its own
  const Reloj::time_point desde = Reloj::now();
  hecho.busquedas = EjecutaBusquedas(
      {busquedas, opciones.semilla, opciones.limiteSegundos, {}},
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
  hecho.segundos = std::chrono::duration<double>(Reloj::now() - desde).count();
  return hecho;
}
