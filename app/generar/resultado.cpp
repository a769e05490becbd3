/*
 * Puts a one-line heading before the timetable's bytes and takes it off again on the other side;
 * both directions rely on the two delimiters below.
 */
#include "app/generar/resultado.h"

#include <memory>

#include "engine/modelo.h"
#include "shell/archivos/escritura_horario.h"
#include "shell/archivos/lectura_horario.h"

namespace {

constexpr char kSeparador = '\t';
constexpr char kFinLinea = '\n';

}  // namespace

std::string ComponeResultadoBusqueda(const FinDeBusqueda& fin) {
  return fin.fase + kSeparador + fin.fin + kFinLinea + ComponeArchivoHorario();
}

std::optional<FinDeBusqueda> InstalaResultadoBusqueda(std::string_view datos) {
  const std::size_t finLinea = datos.find(kFinLinea);
  // The tab is sought in the first line alone, so one in the timetable's bytes is never taken for
  // it. In "A<TAB>BC<NEWLINE>" separador is 1 and finLinea 4, so fin has 4 - 1 - 1 = 2 characters.
  const std::size_t separador = datos.substr(0, finLinea).find(kSeparador);
  if (finLinea == std::string_view::npos || separador == std::string_view::npos) return std::nullopt;
  auto contenido = std::make_unique<ContenidoHorario>();
  if (LeeContenidoHorario(datos.substr(finLinea + 1), *contenido) != FalloLectura::Ninguno) return std::nullopt;
  InstalaContenido(*contenido, nullptr);
  // A search's result always holds its session list, as a file of the
  // current layout read by the program does.
  gHaySolucion = 1;
  return FinDeBusqueda{std::string(datos.substr(0, separador)),
                       std::string(datos.substr(separador + 1, finLinea - separador - 1))};
}
