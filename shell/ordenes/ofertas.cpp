#include "shell/ordenes/ofertas.h"

#include <algorithm>

namespace {

// The commands that wait for the first solution frame.
constexpr std::string_view kEsperanSoluciones[] = {"MSoluciones", "MMarcoSoluciones", "MExportar"};
// "&Filtro", which the line checks switch off.
constexpr std::string_view kOrdenFiltro = "MFiltro";
constexpr std::string_view kOrdenDeshacer = "MDeshacer";
constexpr std::string_view kOrdenRehacer = "MRehacer";

bool EsperaSoluciones(std::string_view orden) {
  return std::ranges::find(kEsperanSoluciones, orden) != std::end(kEsperanSoluciones);
}

// The frame that holds the main window decides what it governs; the data
// frame what it alone governs; a command nobody governs is offered.
bool Ofrecida(std::string_view orden, const OfertasEnVigor& ofertas) {
  if (const std::optional<bool> alMando = ofertas.alMando.De(orden)) return *alMando;
  return ofertas.datos.De(orden).value_or(true);
}

}  // namespace

bool OfertaOrdenes::Fija(std::string_view orden, bool ofrecida) {
  const auto [donde, nueva] = ordenes_.try_emplace(std::string(orden), ofrecida);
  if (nueva) return true;
  if (donde->second == ofrecida) return false;
  donde->second = ofrecida;
  return true;
}

std::optional<bool> OfertaOrdenes::De(std::string_view orden) const {
  const auto donde = ordenes_.find(orden);
  if (donde == ordenes_.end()) return std::nullopt;
  return donde->second;
}

bool OrdenHabilitada(std::string_view orden, bool conGanchos, const OfertasEnVigor& ofertas,
                     const EstadoVentana& ventana) {
  if (!conGanchos) return false;
  if (!ventana.solucionesAbiertas && EsperaSoluciones(orden)) return false;
  if (!ventana.filtroPermitido && orden == kOrdenFiltro) return false;
  if (orden == kOrdenDeshacer) return ventana.puedeDeshacer;
  if (orden == kOrdenRehacer) return ventana.puedeRehacer;
  return Ofrecida(orden, ofertas);
}
