/*
 * Turns the cover settings into key and text pairs and back, recognises guard duty by an
 * activity's name, and works out the term of a date. Reading goes through a table that pairs each
 * key with a reader function, which writes into settings that start at their defaults. A reader
 * that refuses its text leaves the settings as they were and adds one message to the result. Names
 * are compared after folding case and accents in CP1252, and dates by their place in a course that
 * begins in September.
 */
#include "guardias/propuestas/ajustes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

#include "engine/mensajes.h"
#include "guardias/propuestas/textos.h"
#include "platform/text/ansi.h"
#include "platform/text/cp1252.h"

namespace {

constexpr int kMaximoDiarioTope = 20;  // more covers a day than any day has periods
constexpr int kMesesAnio = 12;
constexpr int kMesSeptiembre = 9;      // the course's first month

// The base letter of a lower-case accented vowel of CP1252, else the byte.
char SinAcento(char c) {
  static constexpr struct {
    const char* con;
    char sin;
  } kVocales[] = {{"\xE0\xE1\xE2\xE3\xE4", 'a'}, {"\xE8\xE9\xEA\xEB", 'e'}, {"\xEC\xED\xEE\xEF", 'i'},
                  {"\xF2\xF3\xF4\xF5\xF6", 'o'}, {"\xF9\xFA\xFB\xFC", 'u'}};
  for (const auto& v : kVocales)
    if (std::string_view(v.con).find(c) != std::string_view::npos) return v.sin;
  return c;
}

// A text in lower case without accents, as CP1252 bytes.
std::string Plegado(const std::string& utf8) {
  // Lower case comes first because the vowel table in SinAcento lists only lower-case letters. In
  // CP1252 a letter is one byte, so transform can replace it in place.
  std::string s = platform::ansiLower(platform::utf8ToCp1252(utf8));
  std::transform(s.begin(), s.end(), s.begin(), SinAcento);
  return s;
}

std::string Recorta(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

std::vector<std::string> Lista(std::string_view texto) {
  std::vector<std::string> lista;
  std::size_t desde = 0;
  // The <= lets the last piece through: coma is clamped to the size, so desde then becomes size +
  // 1 and the loop ends. "a, b,,a" gives a and b, since blanks are trimmed and empty or repeated
  // pieces dropped.
  while (desde <= texto.size()) {
    const std::size_t coma = std::min(texto.find(',', desde), texto.size());
    std::string pieza = Recorta(texto.substr(desde, coma - desde));
    if (!pieza.empty() && std::find(lista.begin(), lista.end(), pieza) == lista.end()) lista.push_back(pieza);
    desde = coma + 1;
  }
  return lista;
}

std::string UneLista(const std::vector<std::string>& lista) {
  std::string texto;
  for (const std::string& s : lista) texto += (texto.empty() ? "" : ",") + s;
  return texto;
}

std::optional<int> Entero(std::string_view texto) {
  int n = 0;
  const auto [fin, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  // The number must use up the whole text: "12x" stops at the x and is refused, as are an empty
  // text, a leading blank and a value too big for int.
  if (ec != std::errc() || fin != texto.data() + texto.size()) return std::nullopt;
  return n;
}

std::string TextoDia(const DiaDelAnio& d) {
  char texto[16];
  // Two digits for each part, as LeeDia expects: 7 January is written "01-07".
  std::snprintf(texto, sizeof texto, "%02d-%02d", d.mes, d.dia);
  return texto;
}

// "MM-DD", a day that every year has (29 February is refused).
std::optional<DiaDelAnio> LeeDia(std::string_view texto) {
  if (texto.size() != 5 || texto[2] != '-') return std::nullopt;
  const std::optional<int> mes = LeeCifras(texto.substr(0, 2), 2);
  const std::optional<int> dia = LeeCifras(texto.substr(3, 2), 2);
  // 2001 is not a leap year, so "02-29" fails here while "02-28" passes.
  if (!mes || !dia || !EsFechaValida({2001, *mes, *dia})) return std::nullopt;
  return DiaDelAnio{*mes, *dia};
}

// One setting's reading: false when the text is no value of it.
using Lector = bool (*)(const std::string& texto, AjustesGuardias& a);

// Accepts anything; an empty text gives an empty list, which means guard duty is told by name.
bool LeeActividades(const std::string& texto, AjustesGuardias& a) {
  a.actividades = Lista(texto);
  return true;
}

bool LeeLibres(const std::string& texto, AjustesGuardias& a) {
  if (texto != "0" && texto != "1") return false;
  a.libresPresentes = texto == "1";
  return true;
}

bool LeeMaximo(const std::string& texto, AjustesGuardias& a) {
  const std::optional<int> n = Entero(texto);
  // Both ends are allowed: 1 and 20 pass, 0 and 21 are refused.
  if (!n || *n < 1 || *n > kMaximoDiarioTope) return false;
  a.maximoDiario = *n;
  return true;
}

bool LeeSegundo(const std::string& texto, AjustesGuardias& a) {
  const std::optional<DiaDelAnio> d = LeeDia(texto);
  if (d) a.inicioSegundo = *d;
  return d.has_value();
}

bool LeeTercero(const std::string& texto, AjustesGuardias& a) {
  const std::optional<DiaDelAnio> d = LeeDia(texto);
  if (d) a.inicioTercero = *d;
  return d.has_value();
}

// A new setting needs a row here and an entry in AjustesATexto, or it would be written and not
// read back, or the reverse. Errors come out in the order of this table.
constexpr struct {
  const char* clave;
  Lector lee;
} kLectores[] = {{kClaveActividades, LeeActividades},
                 {kClaveLibresPresentes, LeeLibres},
                 {kClaveMaximoDiario, LeeMaximo},
                 {kClaveInicioSegundo, LeeSegundo},
                 {kClaveInicioTercero, LeeTercero}};

// The place of a day in the course: months from September, then the day.
int OrdenEnCurso(int mes, int dia) { return ((mes - kMesSeptiembre + kMesesAnio) % kMesesAnio) * 100 + dia; }

}  // namespace

std::map<std::string, std::string> AjustesATexto(const AjustesGuardias& a) {
  return {{kClaveActividades, UneLista(a.actividades)},
          {kClaveLibresPresentes, a.libresPresentes ? "1" : "0"},
          {kClaveMaximoDiario, std::to_string(a.maximoDiario)},
          {kClaveInicioSegundo, TextoDia(a.inicioSegundo)},
          {kClaveInicioTercero, TextoDia(a.inicioTercero)}};
}

LecturaAjustes AjustesDeTexto(const std::map<std::string, std::string>& textos) {
  LecturaAjustes lectura;
  for (const auto& lector : kLectores) {
    const auto it = textos.find(lector.clave);
    // A missing key and a successful reading both need nothing more; only a refused text goes on
    // to the message.
    if (it == textos.end() || lector.lee(it->second, lectura.ajustes)) continue;
    lectura.errores.push_back(ConArgumentos(
        TextoGuardias("SGuaAjusteMalo", "El valor «%s» del ajuste «%s» no es válido; se usa el de siempre."),
        {it->second, lector.clave}));
  }
  return lectura;
}

bool EsNombreDeGuardia(const std::string& nombreUtf8) {
  const std::string nombre = Plegado(nombreUtf8);
  // The plural goes first: tried after "guardia", the name "guardias" would be rejected for the
  // letter that follows the shorter word.
  for (const std::string_view palabra : {"guardias", "guardia"}) {
    if (nombre.rfind(palabra, 0) != 0) continue;
    if (nombre.size() == palabra.size()) return true;
    const auto siguiente = static_cast<unsigned char>(nombre[palabra.size()]);
    // The word must end here: "guardia de patio" passes and "guardiana" does not. Bytes from 0x80
    // up are refused separately, because isalnum may not count an accented letter as one.
    return !std::isalnum(siguiente) && siguiente < 0x80;
  }
  return false;
}

int TrimestreDe(const Fecha& fecha, const AjustesGuardias& a) {
  // Months count from September as 0 and weigh 100: 7 January is 407, 1 April 701 and 10 March
  // 610, so with the default dates 10 March falls in term 2. The third term is tested first
  // because its days also pass the second term's test.
  const int dia = OrdenEnCurso(fecha.mes, fecha.dia);
  if (dia >= OrdenEnCurso(a.inicioTercero.mes, a.inicioTercero.dia)) return 3;
  if (dia >= OrdenEnCurso(a.inicioSegundo.mes, a.inicioSegundo.dia)) return 2;
  return 1;
}
