// Days and hours: DIASHORAST from the chosen template's session lines,
// ordered by period, then day.
#include <array>
#include <cctype>
#include <optional>

#include "itaca/nucleo/pasos.h"
#include "itaca/nucleo/plantillas.h"
#include "platform/text/literal_cp1252.h"

namespace itaca {
namespace {

// The day loop and the sizes of both name arrays hang on this number, and DIHO relies on it
// staying below ten so that a day takes one digit.
constexpr int kDias = 7;
constexpr char kMarcoPrincipalPasoDiasHoras[] = "0";

// Both arrays start on Monday because FilasDeLinea reads entry d - 1 for day d; reordering them
// would put the wrong name beside each DIA.
constexpr std::array<const char*, kDias> kDiasValenciano = {"Dilluns",   "Dimarts",  "Dimecres", "Dijous",
                                                            "Divendres", "Dissabte", "Diumenge"};
constexpr std::array<const char*, kDias> kDiasCastellano = {"Lunes",   "Martes", platform::cp1252("Miércoles"), "Jueves",
                                                            "Viernes", platform::cp1252("Sábado"), "Domingo"};

// Repeats one session for all seven days with the same times. k is the line's position among the
// template's lines, counted from 1, and may differ from sesion.orden when the period numbers have
// gaps or repeats: k makes DIHO and HORA, orden only the visible text and kSesionOrden.
std::vector<Fila> FilasDeLinea(const Conversion& c, const SesionPlantilla& sesion, int k) {
  const auto& dias = c.idioma == kCastellano ? kDiasCastellano : kDiasValenciano;
  const std::string hora = std::to_string(k);
  const std::string orden = std::to_string(sesion.orden);
  std::vector<Fila> filas;
  for (int d = 1; d <= kDias; ++d) {
    // DIHO is the day's digit followed by k: day 3 of the second line gives "32", day 3 of the
    // twelfth "312". The first character is always the day, so no two rows of the table share a
    // DIHO.
    filas.push_back({{"DIHO", std::to_string(d) + hora},
                     {"DIA", std::to_string(d)},
                     {"TEXTODIA", dias[static_cast<std::size_t>(d - 1)]},
                     {"HORA", hora},
                     {"TEXTOHOR", orden + "-" + sesion.desde + "-" + sesion.hasta},
                     {"HORADESDE", sesion.desde},
                     {"HORAHASTA", sesion.hasta},
                     {"MINUTOS", std::to_string(sesion.minutosHasta - sesion.minutosDesde)},
                     {"MARCO", kMarcoPrincipalPasoDiasHoras},
                     {"MARCOXML", c.plantillaElegida},
                     {kSesionOrden, orden}});
  }
  return filas;
}

// A session line whose hours the table can take; the conversion stops,
// naming the template and the line, at one it cannot.
SesionPlantilla SesionLegible(const Conversion& c, const std::string& linea) {
  const std::optional<SesionPlantilla> sesion = LeeLineaSesion(linea);
  const std::string enPlantilla = "La plantilla horaria " + c.plantillaElegida + platform::cp1252(" tiene una sesión ");
  if (!sesion) {
    throw ErrorConversion(enPlantilla + "de horas que no se entienden: \"" + linea +
                          "\". Escriba las horas como 8:00 o 08:00.");
  }
  // Its length in minutes would be negative.
  if (sesion->minutosHasta < sesion->minutosDesde) {
    // Equal times pass this check and give a session of 0 minutes, while 09:00 to 08:00 would give
    // 480 - 540 = -60.
    throw ErrorConversion(enPlantilla + "que termina antes de empezar: \"" + linea +
                          "\". Corrija en ITACA la hora de inicio o la de fin.");
  }
  return *sesion;
}

}  // namespace

// Every line is read before the table is created, so an ErrorConversion from SesionLegible leaves
// this step without having written DIASHORAST.
void CrearDiasHoras(Conversion& c) {
  std::vector<Fila> filas;
  int k = 0;
  for (const std::string& linea : c.lineasPlantilla) {
    const std::vector<Fila> deLinea = FilasDeLinea(c, SesionLegible(c, linea), ++k);
    filas.insert(filas.end(), deLinea.begin(), deLinea.end());
  }
  CreaTabla(c, TablaIntercambio::DiasHorasT, filas);
}

}  // namespace itaca
