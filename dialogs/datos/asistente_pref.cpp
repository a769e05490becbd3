/*
 * Turns one set of wizard choices into condition text and joins it to the sample. AnadeAsistente
 * checks the choices, builds the items, then passes the whole text through the engine's codes and
 * back, so old and new items end up in the same form.
 */
#include "dialogs/datos/asistente_pref.h"

#include <cstdio>
#include <optional>

#include "engine/condiciones.h"
#include "engine/modelo.h"

namespace {

// An hour as typed: whole digits, maybe the half-hour sign after them; in
// half-hours.
std::optional<int> MediasHoras(const std::string& texto) {
  // Counting in half-hours keeps the sum whole: 12 with the sign gives 25. The sign alone, or more
  // than three digits, is rejected.
  std::size_t fin = texto.size();
  int media = 0;
  if (fin > 0 && texto[fin - 1] == kMediaHora) {
    media = 1;
    --fin;
  }
  if (fin == 0 || fin > 3) return std::nullopt;
  int horas = 0;
  for (std::size_t i = 0; i < fin; ++i) {
    if (texto[i] < '0' || texto[i] > '9') return std::nullopt;
    horas = horas * 10 + (texto[i] - '0');
  }
  return horas * 2 + media;
}

std::optional<int> Entero(const std::string& texto) {
  if (texto.empty() || texto.size() > 3) return std::nullopt;
  int n = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string Comprueba(const EleccionAsistente& e) {
  for (const std::string* hora : {&e.desde, &e.hasta}) {
    const std::optional<int> h = MediasHoras(*hora);
    // If gHorasDia is 12 the limit is 24, so 12 and a half is refused.
    if (!h || *h > 2 * gHorasDia)
      return "Las horas deben ser n\xFAmeros entre 0 y " + std::to_string(gHorasDia) + ".";
  }
  if (e.dias != EleccionAsistente::Dias::Numero) return {};
  const std::optional<int> n = Entero(e.numDias);
  // The message's literal is split after \xED because the following "a" would be read as another
  // hex digit.
  if (!n || *n < 1 || *n > gNumDias)
    return "El n\xFAmero de d\xED" "as debe estar entre 1 y " + std::to_string(gNumDias) + ".";
  return {};
}

std::string Items(const EleccionAsistente& e) {
  // Type 1 from 0 to 5 gives "x(0,5)"; with 6 days, "6x(0,5)"; with Monday and Wednesday marked,
  // "Lx(0,5),Xx(0,5)".
  const std::string cuerpo = std::string(1, kCodigosAsistente[e.tipo]) + "(" + e.desde + "," + e.hasta + ")";
  switch (e.dias) {
    case EleccionAsistente::Dias::Todos:
      return cuerpo;
    case EleccionAsistente::Dias::Numero:
      return e.numDias + cuerpo;
    case EleccionAsistente::Dias::Lista:
      break;
  }
  std::string items;
  for (std::size_t d = 0; d < kLetrasDiaAsistente.size(); ++d) {
    if (!e.marcados[d]) continue;
    if (!items.empty()) items += ",";
    items += kLetrasDiaAsistente[d] + cuerpo;
  }
  return items;
}

std::string Normaliza(const std::string& texto) {
  char buffer[kLongTextoCondiciones * 4]{};
  std::snprintf(buffer, sizeof buffer, "%s", texto.c_str());
  char codigos[kLongCondiciones];
  TextoACondiciones(codigos, buffer);
  char salida[kLongTextoCondiciones]{};
  CondicionesATexto(codigos, salida);
  return salida;
}

}  // namespace

ResultadoAsistente AnadeAsistente(const std::string& muestra, const EleccionAsistente& e) {
  ResultadoAsistente r{false, muestra, Comprueba(e)};
  if (!r.error.empty()) return r;
  // Items indexes the codes with tipo unchecked, so this test must precede it.
  if (e.tipo < 0 || e.tipo >= static_cast<int>(kCodigosAsistente.size())) return r;
  const std::string items = Items(e);
  // A day list with nothing marked adds nothing and reports no error.
  if (items.empty()) return r;
  r.texto = Normaliza(muestra.empty() ? items : muestra + "," + items);
  r.anadido = true;
  return r;
}
