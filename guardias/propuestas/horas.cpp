/*
 * Turns rows of the grid into the words the texts use. TieneHoras decides for the whole table at
 * once, so one week's names never mix clock times and ordinals. Ultima gives a stretch's last row,
 * and the naming functions take its start from the first row and its end from that one.
 */
#include "guardias/propuestas/horas.h"

#include <algorithm>
#include <cstdio>

#include "engine/mensajes.h"
#include "guardias/propuestas/textos.h"

namespace {

constexpr int kMinutosHora = 60;

// "09:05" from minutes after midnight.
std::string Reloj(int minutos) {
  char texto[16];
  // 545 minutes give 545 / 60 = 9 and 545 % 60 = 5, so "09:05".
  std::snprintf(texto, sizeof texto, "%02d:%02d", minutos / kMinutosHora, minutos % kMinutosHora);
  return texto;
}

const HoraDeFila& Hora(const SemanaGuardias& semana, int fila) {
  // Needs a table that is not empty, so callers ask TieneHoras first; a row past the end takes the
  // last row's times.
  return semana.horas[static_cast<std::size_t>(std::clamp(fila, 0, static_cast<int>(semana.horas.size()) - 1))];
}

// A length below 1 counts as one row: row 2 with 2 rows ends at 3, with 0 rows at 2.
int Ultima(int fila, int filas) { return fila + std::max(filas, 1) - 1; }

}  // namespace

std::string Ordinal(int periodo) { return std::to_string(periodo) + ".ª"; }

bool TieneHoras(const SemanaGuardias& semana) {
  // A single row without valid times, even one beyond `periodos`, turns every name to ordinals.
  return !semana.horas.empty() && static_cast<int>(semana.horas.size()) >= semana.periodos &&
         std::all_of(semana.horas.begin(), semana.horas.end(),
                     [](const HoraDeFila& h) { return h.inicio >= 0 && h.fin > h.inicio; });
}

std::string NombreTramo(const SemanaGuardias& semana, int fila, int filas) {
  const int ultima = Ultima(fila, filas);
  if (TieneHoras(semana)) return Reloj(Hora(semana, fila).inicio) + "–" + Reloj(Hora(semana, ultima).fin);
  if (ultima == fila) return Ordinal(fila + 1);
  return Ordinal(fila + 1) + "–" + Ordinal(ultima + 1);
}

std::string DuranteTramo(const SemanaGuardias& semana, int fila, int filas) {
  const int ultima = Ultima(fila, filas);
  if (TieneHoras(semana))
    return ConArgumentos(TextoGuardias("SGuaDeHoraAHora", "de %s a %s"),
                         {Reloj(Hora(semana, fila).inicio), Reloj(Hora(semana, ultima).fin)});
  if (ultima == fila) return ConArgumento(TextoGuardias("SGuaAHora", "a %s hora"), Ordinal(fila + 1));
  return ConArgumentos(TextoGuardias("SGuaDeHoraAHoraOrdinal", "de %s a %s hora"),
                       {Ordinal(fila + 1), Ordinal(ultima + 1)});
}

std::string NombreFilas(const SemanaGuardias& semana, const std::vector<int>& periodos) {
  std::string texto;
  for (std::size_t i = 0; i < periodos.size();) {
    // Extends the run from i to j: for 1, 2, 5 the first run is rows 0 and 1, the next row 4
    // alone. A repeated period starts a run of its own.
    std::size_t j = i;
    while (j + 1 < periodos.size() && periodos[j + 1] == periodos[j] + 1) ++j;
    texto += (texto.empty() ? "" : ", ") + NombreTramo(semana, periodos[i] - 1, static_cast<int>(j - i) + 1);
    i = j + 1;
  }
  return texto;
}

std::string LeyendaFilas(const SemanaGuardias& semana) {
  if (!TieneHoras(semana)) return {};
  std::string texto;
  for (int f = 0; f < semana.periodos; ++f)
    texto += (f == 0 ? "" : ", ") + std::to_string(f + 1) + ": " + NombreTramo(semana, f, 1);
  return texto;
}

std::string ALaFila(const SemanaGuardias& semana, int fila) {
  // Only the start is named, so a lesson of several rows has to be passed by its first row.
  if (TieneHoras(semana)) return ConArgumento(TextoGuardias("SGuaALas", "a las %s"), Reloj(Hora(semana, fila).inicio));
  return ConArgumento(TextoGuardias("SGuaAOrdinal", "a %s"), Ordinal(fila + 1));
}
