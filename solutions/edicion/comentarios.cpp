/*
 * Moves comment texts between the page's strings and the engine's fixed buffers and per-entity
 * records. The entity comment travels through one shared buffer, gComentarioEntidad: LeeComentario
 * fills it before the page reads it, and storing fills it before GuardaComentario is called for
 * each matching entity. A snapshot taken before the store and compared after it decides whether
 * the solution counts as modified.
 */
#include "solutions/edicion/comentarios.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/cadenas.h"

namespace {

constexpr std::string_view kSaltoLinea = "\r\n";

// Holds the addresses of the globals rather than their values, so that each lookup sees the
// current array and count.
struct TipoEntidad {
  TEntidad* const* array;
  const int* cuenta;
};
const TipoEntidad kTipos[] = {{&gProfes, &gNumProfes}, {&gGrupos, &gNumGrupos}, {&gAulas, &gNumAulas}};

// How many entities the array of that kind holds; 0 for any other array.
int CuentaDe(const TEntidad* array) {
  for (const TipoEntidad& t : kTipos)
    if (array && *t.array == array) return *t.cuenta;
  return 0;
}

// The first maximo bytes of texto, less a CR whose LF was cut off.
std::string_view Corta(std::string_view texto, int maximo) {
  std::string_view corto = texto.substr(0, static_cast<std::size_t>(maximo));
  // With maximo 3, the text "ab" plus CR LF is first cut to "ab" plus CR and then to "ab".
  if (corto.size() < texto.size() && corto.ends_with('\r')) corto.remove_suffix(1);
  return corto;
}

// The memo would show a text that ends with a line break with an empty
// last line.
std::string SinSaltoFinal(const char* texto, std::size_t capacidad) {
  std::string_view t(texto, strnlen(texto, capacidad));
  if (t.ends_with(kSaltoLinea)) {
    t.remove_suffix(kSaltoLinea.size());
  } else if (t.ends_with('\n')) {
    t.remove_suffix(1);
  }
  return std::string(t);
}

template <std::size_t N>
void CopiaBuffer(char (&buffer)[N], std::string_view texto, int maximo) {
  static_assert(N > 0);
  // Clears the whole buffer, not just up to the terminator, because Comentarios compares it byte
  // by byte and leftovers would count as a change.
  std::memset(buffer, 0, N);
  const std::string_view corto = Corta(texto, std::min(maximo, static_cast<int>(N) - 1));
  std::memcpy(buffer, corto.data(), corto.size());
}

// LeeComentario is called for its effect on the records; it also overwrites gComentarioEntidad, so
// this must run before the wanted comment is read.
void QuitaDuplicados() {
  for (const TipoEntidad& t : kTipos)
    for (int i = 0; i < *t.cuenta; ++i) LeeComentario(*t.array, i);
}

// The comments as they stand, to tell whether a store changed any.
struct Comentarios {
  std::string solucion;
  std::vector<TComentario> registros;

  static Comentarios Toma() {
    return {std::string(gComentarioSolucion, sizeof gComentarioSolucion),
            std::vector<TComentario>(gComentarios, gComentarios + gMaxComentarios)};
  }
  bool Iguales() const {
    return std::memcmp(solucion.data(), gComentarioSolucion, sizeof gComentarioSolucion) == 0 &&
           std::memcmp(registros.data(), gComentarios, sizeof(TComentario) * registros.size()) == 0;
  }
};

void GuardaEnModelo(const ComentariosPagina& pagina, const TEntidad* array, int actual) {
  CopiaBuffer(gComentarioSolucion, pagina.solucion, kMaxComentarioSolucion);
  CopiaBuffer(gComentarioEntidad, pagina.entidad, kMaxComentarioEntidad);
  const std::string patron(pagina.patron.substr(0, kMaxPatronComentario));
  const int cuenta = CuentaDe(array);
  if (gComentarioEntidad[0] == '\0') {
    // Plain equality, not ComparaComodin, so a wildcard that happens to match the current entity
    // removes nothing.
    const bool propio = actual >= 0 && actual < cuenta && patron == TextoCampo(array[actual].ABREV);
    if (propio) BorraComentario(array, actual);
    return;
  }
  for (int i = 0; i < cuenta; ++i) {
    const std::string abrev(TextoCampo(array[i].ABREV));
    if (ComparaComodin(patron.c_str(), abrev.c_str(), 0)) GuardaComentario(array, i);
  }
}

}  // namespace

ComentariosPagina LeeComentariosPagina(const TEntidad* array, int actual) {
  QuitaDuplicados();
  ComentariosPagina pagina;
  pagina.solucion = SinSaltoFinal(gComentarioSolucion, sizeof gComentarioSolucion);
  LeeComentario(array, actual);
  pagina.entidad = SinSaltoFinal(gComentarioEntidad, sizeof gComentarioEntidad);
  if (actual >= 0 && actual < CuentaDe(array)) pagina.patron = TextoCampo(array[actual].ABREV);
  return pagina;
}

void GuardaComentariosPagina(const ComentariosPagina& pagina, const TEntidad* array, int actual) {
  // Must precede GuardaEnModelo, which writes straight over the buffers and records being
  // compared.
  const Comentarios antes = Comentarios::Toma();
  GuardaEnModelo(pagina, array, actual);
  if (!antes.Iguales()) gEstadoDocumento.CambioDeSolucion();
}
