/*
 * Chooses the form in which a text is shown in a given width, trying the whole text first and
 * shorter forms after. Hour captions fall back to their start, cell elements are condensed before
 * they are cut, and names are cut straight away. All widths come from the caller's measuring
 * function.
 */
#include "solutions/datos/texto_ajustado.h"

namespace {

constexpr char kPuntosSuspensivos = '\x85';  // "…" in CP1252
constexpr int kPasoEstrecho = 5;              // percent tried at a time

// The longest beginning of the text that fits with "…" after it, the
// blanks before the dots left out; nothing when not even one letter does.
std::string Recorta(std::string_view texto, int ancho, const MedidaTexto& medir) {
  // Starts one character short of the whole text, which the callers have already tried. Trailing
  // blanks go before measuring, so "Ana B" is tried as "Ana…" once the B is dropped.
  for (std::size_t n = texto.size(); n-- > 0;) {
    std::string recorte(texto.substr(0, n));
    while (!recorte.empty() && recorte.back() == ' ') recorte.pop_back();
    if (recorte.empty()) break;
    recorte += kPuntosSuspensivos;
    if (medir(recorte) <= ancho) return recorte;
  }
  return {};
}

}  // namespace

std::string FormaDeLeyenda(std::string_view leyenda, int ancho, const MedidaTexto& medir) {
  if (!leyenda.empty() && medir(leyenda) <= ancho) return std::string(leyenda);
  const std::size_t guion = leyenda.find('-');
  // Without a hyphen, or with nothing before it, there is no start to fall back to.
  if (guion == std::string_view::npos || guion == 0) return {};
  const std::string_view inicio = leyenda.substr(0, guion);
  return medir(inicio) <= ancho ? std::string(inicio) : std::string();
}

TextoAjustado FormaDeElemento(std::string_view texto, int ancho, const MedidaEstrecha& medir) {
  if (texto.empty()) return {};
  // Tries 100, 95, 90, 85 and 80 percent and keeps the first that fits, so the text is narrowed no
  // more than needed.
  for (int estrecho = kEstrechoNormal; estrecho >= kEstrechoMinimo; estrecho -= kPasoEstrecho)
    if (medir(texto, estrecho) <= ancho) return {std::string(texto), estrecho};
  // The cut is measured at the narrowest stretch, the same one returned with it.
  const MedidaTexto estrecha = [&medir](std::string_view t) { return medir(t, kEstrechoMinimo); };
  std::string recorte = Recorta(texto, ancho, estrecha);
  if (recorte.empty()) return {};
  return {std::move(recorte), kEstrechoMinimo};
}

std::string FormaDeNombre(std::string_view nombre, int ancho, const MedidaTexto& medir) {
  if (nombre.empty() || medir(nombre) <= ancho) return std::string(nombre);
  return Recorta(nombre, ancho, medir);
}
