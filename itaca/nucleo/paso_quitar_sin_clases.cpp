// Groups and teachers without classes in the chosen template: removed,
// when the user agrees, once the timetables have been counted.
#include <unordered_set>

#include "itaca/nucleo/pasos.h"
#include "itaca/nucleo/preguntas.h"

namespace itaca {
namespace {

std::unordered_set<std::string> Usados(const TablaLeida& asignaciones, const char* campo) {
  std::unordered_set<std::string> usados;
  for (const Fila& f : asignaciones.filas) usados.insert(Valor(f, campo));
  return usados;
}

// Marks the rows whose ABREV no assignment uses; true when there is one.
bool MarcaSinUso(TablaLeida& tabla, const std::unordered_set<std::string>& usados) {
  bool alguna = false;
  for (std::size_t i = 0; i < tabla.filas.size(); ++i) {
    tabla.borrada[i] = !usados.contains(Valor(tabla.filas[i], "ABREV"));
    alguna = alguna || tabla.borrada[i];
  }
  return alguna;
}

}  // namespace

void QuitarSinClases(Conversion& c) {
  if (!c.soloPlantillaElegida) return;
  const TablaLeida asignaciones = LeeTabla(c, TablaIntercambio::AsigT);
  TablaLeida grupos = LeeTabla(c, TablaIntercambio::GruposT);
  if (MarcaSinUso(grupos, Usados(asignaciones, "CGRUP")) && !PreguntaQuitarSinClases()) return;
  GuardaTabla(c, TablaIntercambio::GruposT, grupos);
  TablaLeida profesores = LeeTabla(c, TablaIntercambio::ProfT);
  MarcaSinUso(profesores, Usados(asignaciones, "CPROF"));
  GuardaTabla(c, TablaIntercambio::ProfT, profesores);
}

}  // namespace itaca
