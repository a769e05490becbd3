/*
 * Turns the Monday sessions of an hour template into lines of text for the chooser, and parses
 * such a line back into a period, times and minutes for the import. Linea writes and
 * LeeLineaSesion reads with the same separators, so the format has to change in both together.
 * Attribute values are trimmed before they are compared or shown, which means that callers must
 * pass template codes already trimmed, as CodigosPlantillas gives them. PlantillaInicial combines
 * these lookups into the default choice.
 */
#include "itaca/nucleo/plantillas.h"

#include <algorithm>
#include <cctype>

#include "itaca/nucleo/documento.h"

namespace itaca {
namespace {

constexpr char kLunes[] = "L";
constexpr int kPrimerCurso = 2010;
constexpr std::size_t kAnchoOrden = 2;
constexpr int kMinutosHora = 60;
constexpr int kUltimaHora = 23;
constexpr int kUltimoMinuto = 59;
constexpr char kDe[] = " de ";
constexpr char kA[] = " a ";
// A period number that fits an int whatever its digits.
constexpr std::size_t kCifrasOrden = 9;

// Blanks and control characters cut at both ends, as these values are read.
std::string SinControles(const std::string& texto) {
  // Taking the character as unsigned keeps accented CP1252 letters, whose codes are above 127; as
  // signed values they would be negative and count as blanks.
  const auto imprimible = [](unsigned char ch) { return ch > ' '; };
  const auto inicio = std::find_if(texto.begin(), texto.end(), imprimible);
  const auto fin = std::find_if(texto.rbegin(), texto.rend(), imprimible).base();
  // In a text of blanks only, inicio reaches the end and fin the beginning, and a string built
  // from that reversed range would be undefined; the test gives "" instead.
  return inicio < fin ? std::string(inicio, fin) : std::string();
}

// Empty text is refused, so std::stoi is not called on nothing after this check.
bool SoloCifras(const std::string& texto) {
  return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](unsigned char ch) { return std::isdigit(ch); });
}

// Needs the "HH:MM" form that HoraDosCifras returns, since it cuts at fixed positions: "08:55"
// gives 8 * 60 + 55 = 535.
int Minutos(const std::string& hora) { return std::stoi(hora.substr(0, 2)) * kMinutosHora + std::stoi(hora.substr(3)); }

// Period 1 from 8:00 to 8:55 becomes " 1 de 08:00 a 08:55". A time that cannot be read goes in as
// it stands, so the user sees it in the list and LeeLineaSesion rejects the line later.
std::string Linea(const std::string& orden, const std::string& desde, const std::string& hasta) {
  const std::string alineado =
      orden.size() < kAnchoOrden ? std::string(kAnchoOrden - orden.size(), ' ') + orden : orden;
  return alineado + kDe + HoraDosCifras(desde).value_or(desde) + kA + HoraDosCifras(hasta).value_or(hasta);
}

// A period that is not a number, or is too long for an int, counts as 0 and so sorts ahead of
// period 1.
int OrdenDe(const std::string& linea) {
  const std::string orden = SinControles(linea.substr(0, linea.find(kDe)));
  return SoloCifras(orden) && orden.size() <= kCifrasOrden ? std::stoi(orden) : 0;
}

}  // namespace

std::optional<std::string> HoraDosCifras(const std::string& hora) {
  const std::size_t dos = hora.find(':');
  if (dos == std::string::npos) return std::nullopt;
  const std::string horas = hora.substr(0, dos);
  const std::string minutos = hora.substr(dos + 1);
  // The lengths are limited before std::stoi runs, so it cannot overflow. Minutes need both
  // digits: "8:5" is refused, while "8:05" becomes "08:05".
  if (!SoloCifras(horas) || horas.size() > 2 || !SoloCifras(minutos) || minutos.size() != 2) return std::nullopt;
  // The last time accepted is 23:59; "24:00" is refused.
  if (std::stoi(horas) > kUltimaHora || std::stoi(minutos) > kUltimoMinuto) return std::nullopt;
  return (horas.size() == 1 ? "0" + horas : horas) + ":" + minutos;
}

std::vector<std::string> CodigosPlantillas(const DocumentoItaca& doc) {
  std::vector<std::string> codigos;
  for (const Elemento& p : doc.Elementos("/centro/plantillas_horario/plantilla_horario")) {
    codigos.push_back(SinControles(p.Atributo("codigo")));
  }
  return codigos;
}

std::vector<std::string> LineasSesion(const DocumentoItaca& doc, const std::string& plantilla) {
  std::vector<std::string> lineas;
  for (const Elemento& s : doc.Elementos("/centro/sesiones_horario/sesion_horario")) {
    if (SinControles(s.Atributo("plantilla")) != plantilla || SinControles(s.Atributo("dia_semana")) != kLunes)
      continue;
    lineas.push_back(Linea(SinControles(s.Atributo("sesion_orden")), SinControles(s.Atributo("hora_desde")),
                           SinControles(s.Atributo("hora_hasta"))));
  }
  // By period number: the text's order would put period 100 before 11.
  std::stable_sort(lineas.begin(), lineas.end(), [](const std::string& a, const std::string& b) {
    // Lines with the same number fall back to their text, where two-digit hours put 08:00 before
    // 10:00.
    return OrdenDe(a) != OrdenDe(b) ? OrdenDe(a) < OrdenDe(b) : a < b;
  });
  return lineas;
}

std::optional<SesionPlantilla> LeeLineaSesion(const std::string& linea) {
  const std::size_t de = linea.find(kDe);
  // The search for " a " starts after " de ", so one inside the period part cannot be taken for
  // the separator. A missing " de " carries npos through to the check below.
  const std::size_t a = de == std::string::npos ? de : linea.find(kA, de + std::string(kDe).size());
  if (a == std::string::npos) return std::nullopt;
  const std::string orden = SinControles(linea.substr(0, de));
  const std::size_t inicioDesde = de + std::string(kDe).size();
  // The times are not trimmed, so an extra blank, as in " 1 de  8:00 a 8:55", makes the line
  // unreadable.
  const std::optional<std::string> desde = HoraDosCifras(linea.substr(inicioDesde, a - inicioDesde));
  const std::optional<std::string> hasta = HoraDosCifras(linea.substr(a + std::string(kA).size()));
  // Checked before std::stoi and the dereferences in the next statement, which rely on it. That
  // the end follows the start is not checked here but in SesionLegible.
  if (!SoloCifras(orden) || orden.size() > kCifrasOrden || !desde || !hasta) return std::nullopt;
  return SesionPlantilla{std::stoi(orden), *desde, *hasta, Minutos(*desde), Minutos(*hasta)};
}

DatosPlantilla DescribePlantilla(const DocumentoItaca& doc, const std::string& codigo, const std::string& idioma) {
  DatosPlantilla datos;
  for (const Elemento& p : doc.Elementos("/centro/plantillas_horario/plantilla_horario")) {
    // The loop goes on after a match, so with a repeated code the last template's data is
    // returned.
    if (SinControles(p.Atributo("codigo")) != codigo) continue;
    datos.nombre = SinControles(p.Atributo(idioma == kValencia ? "descripcion_val" : "descripcion_cas"));
    datos.turno = SinControles(p.Atributo("turno"));
  }
  return datos;
}

std::vector<std::string> CursosOfrecidos(int anioActual) {
  std::vector<std::string> cursos;
  // For 2024 this gives "2010" to "2025", and for a year before 2009 an empty list.
  for (int anio = kPrimerCurso; anio <= anioActual + 1; ++anio) cursos.push_back(std::to_string(anio));
  return cursos;
}

EleccionPlantilla PlantillaInicial(const DocumentoItaca& doc, const std::string& idioma) {
  EleccionPlantilla eleccion;
  eleccion.idioma = idioma;
  // Set before the early return, so a document without templates yields "-" with an empty code and
  // no lines.
  eleccion.turno = "-";
  const std::vector<std::string> codigos = CodigosPlantillas(doc);
  if (codigos.empty()) return eleccion;
  eleccion.plantilla = codigos.front();
  eleccion.turno = DescribePlantilla(doc, eleccion.plantilla, idioma).turno;
  eleccion.lineas = LineasSesion(doc, eleccion.plantilla);
  return eleccion;
}

}  // namespace itaca
