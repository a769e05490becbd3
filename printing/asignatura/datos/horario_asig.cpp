/*
 * Builds the timetable table of one subject by laying down a row for each period and then adding a
 * line to a day's memo for each session that fits. LlenaHorarioAsig drives the run: it re-creates
 * and opens the table, has AnadeFilas write the rows, and hands each session of the subject to
 * AnadeSesion, which finds the row by its key and extends the memo. The rows must come first,
 * since a session never creates one.
 */
#include "printing/asignatura/datos/horario_asig.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/cadenas.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "platform/dbase/schema.h"

namespace {

using platform::dbase::Table;

constexpr int kMaxFranjas = 40;  // half-slots a day can have
constexpr std::string_view kFinLinea = "\r\n";

// The teacher's name, or "" for no teacher or one outside its array.
std::string NombreProfe(int profe) {
  if (profe < 0 || profe >= gMaxProfes || gProfes == nullptr) return {};
  return std::string(TextoCampo(gProfes[profe].NOMBRE));
}

std::string Abrev(const TEntidad* array, int capacidad, int i) {
  if (i < 0 || i >= capacidad || array == nullptr) return {};
  return std::string(TextoCampo(array[i].ABREV));
}

std::vector<platform::dbase::FieldDef> Campos() {
  std::vector<platform::dbase::FieldDef> campos{platform::dbase::smallIntegerField("N"),
                                                platform::dbase::characterField("Hora", 30)};
  for (int d = 1; d <= kDiasSemana; ++d) campos.push_back(platform::dbase::memoField("Dia" + std::to_string(d)));
  return campos;
}

// One row per period, its memos empty.
void AnadeFilas(Table& tabla) {
  int hora = 1;
  // With gHorasDia 6 and a step of 2, N runs 0, 2, 4 up to 10 while Hora runs 1 to 6.
  for (int n = 0; n < gHorasDia * 2; n += Paso(), ++hora) {
    tabla.append();
    tabla.field("N").setInteger(n);
    tabla.field("Hora").setString(std::to_string(hora));
    tabla.post();
  }
}

// Adds a line to the memo of the session's day on the row of its period;
// false when the session has no such row.
bool AnadeSesion(Table& tabla, const TSesion& s, int& dia, int& franja) {
  const int franjasDia = gHorasDia * 2;
  if (s.posicion < 0 || franjasDia <= 0) return false;
  // With gHorasDia 6 a day has 12 half-slots, so posicion 27 gives day 2 and half-slot 3, both
  // counted from 0.
  dia = s.posicion / franjasDia;
  franja = s.posicion % franjasDia;
  // These limits also keep dia and franja inside the counting array of LlenaHorarioAsig.
  if (dia >= std::min(gNumDias, kDiasSemana) || franja >= kMaxFranjas) return false;
  if (!tabla.findKey(franja)) return false;
  const std::string campo = "Dia" + std::to_string(dia + 1);
  tabla.edit();
  // The old text is read back and extended, so sessions sharing a cell keep their lines in session
  // order.
  tabla.field(campo).setString(tabla.field(campo).asString() + LineaHorarioAsig(s));
  tabla.post();
  return true;
}

}  // namespace

std::string LineaHorarioAsig(std::string_view profe, std::string_view grupo, std::string_view aula) {
  std::string linea(profe);
  if (!grupo.empty() && !aula.empty()) {
    linea.append(" (").append(grupo).append("-").append(aula).append(")");
  } else if (!grupo.empty() || !aula.empty()) {
    linea.append(" (").append(grupo.empty() ? aula : grupo).append(")");
  }
  return linea.append(kFinLinea);
}

std::string LineaHorarioAsig(const TSesion& sesion) {
  return LineaHorarioAsig(NombreProfe(ProfSesion(sesion)), Abrev(gGrupos, gMaxGrupos, GrupSesion(sesion)),
                          Abrev(gAulas, gMaxAulas, AulaSesion(sesion)));
}

int LlenaHorarioAsig(Table& tabla, int asig) {
  tabla.deleteTable();
  tabla.createTable(Campos(), {platform::dbase::fieldIndex(kIndiceHorarioAsig)});
  tabla.setIndexName(kIndiceHorarioAsig);
  tabla.open();
  AnadeFilas(tabla);
  std::array<std::array<int, kMaxFranjas>, kDiasSemana> cuenta{};
  for (int k = 0; k <= gUltimaSesion; ++k) {
    const TSesion* s = DameSesion(k);
    if (s == nullptr || s->asig != asig) continue;
    int dia = 0, franja = 0;
    // Only sessions written to the table count, so the maximum matches the lines a cell really
    // holds.
    if (AnadeSesion(tabla, *s, dia, franja)) ++cuenta[static_cast<std::size_t>(dia)][static_cast<std::size_t>(franja)];
  }
  tabla.close();
  int maximo = 0;
  for (const auto& dia : cuenta) maximo = std::max(maximo, *std::max_element(dia.begin(), dia.end()));
  return maximo;
}
