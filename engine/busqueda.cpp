/*
 * Looks records up by linear scans over the global model arrays, with each scan bounded by the
 * count in use clamped to the array's capacity. Entity searches try exact text first and fall back
 * to a wildcard pass, while line searches compare the three resolved keys of a line with the
 * wanted abbreviations. Nothing is cached, so each call sees the model as it is then.
 */
#include "engine/busqueda.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/cadenas.h"
#include "engine/modelo.h"

namespace {

constexpr char kComodinBusqueda = '*';

std::string_view TextoBusqueda(const char* s) {
  // A string_view must not be built from a null pointer, so null becomes the empty text, which in
  // line searches agrees with an unresolved key.
  return s == nullptr ? std::string_view{} : std::string_view(s);
}

// How many records a scan may visit: the count in use, never beyond the
// array's capacity.
int Acotado(int cuenta, int capacidad) { return std::clamp(cuenta, 0, capacidad); }

// Holds the address of the global pointer, not its value, so an array allocated or moved later is
// still recognised.
struct ArrayEntidades {
  TEntidad* const* array;
  int capacidad;
};

const ArrayEntidades kArraysEntidades[] = {
    {&gGrupos, gMaxGrupos},
    {&gProfes, gMaxProfes},
    {&gAulas, gMaxAulas},
};

int CapacidadEntidades(const TEntidad* array) {
  for (const ArrayEntidades& a : kArraysEntidades)
    if (*a.array == array) return a.capacidad;
  // An array that is none of the three gets the smallest capacity.
  return std::min({gMaxGrupos, gMaxProfes, gMaxAulas});
}

bool CoincideComodin(const char* patron, const TEntidad& registro) {
  char abrev[kLongAbrev + 1];
  // ComparaComodin needs terminated text, hence the local copy. The final 0 keeps case
  // significant: "MA*" matches "MAT" but not "mat".
  CopiaTexto(abrev, TextoCampo(registro.ABREV));
  return ComparaComodin(patron, abrev, 0) != 0;
}

// ---- lines ----

struct Claves {
  std::string_view asig, grup, prof;
};

// Agreement of one resolved key of a line with an abbreviation.
bool Concuerda(int indice, std::string_view abrev, int capacidad,
               std::string_view (*abrevDe)(int)) {
  // This test must come first: kVacio (29999) is above kIndeterminado (29998), so the next one
  // would let an unresolved key agree with every text.
  if (indice == kVacio) return abrev.empty();
  if (indice >= kIndeterminado) return true;  // an indeterminate key agrees with every text
  // The range is checked before abrevDe, which indexes its array unchecked.
  return indice >= 0 && indice < capacidad && abrevDe(indice) == abrev;
}

std::string_view AbrevNomAsig(int i) { return TextoCampo(gNomAsig[i].ABREV); }
std::string_view AbrevGrupo(int i) { return TextoCampo(gGrupos[i].ABREV); }
std::string_view AbrevProfe(int i) { return TextoCampo(gProfes[i].ABREV); }

bool LineaConcuerda(const TLineaAsig& linea, const Claves& claves) {
  return Concuerda(linea.IdAsig, claves.asig, gMaxNomAsig, AbrevNomAsig) &&
         Concuerda(linea.IdGrupo, claves.grup, gMaxGrupos, AbrevGrupo) &&
         Concuerda(linea.IdProfe, claves.prof, gMaxProfes, AbrevProfe);
}

bool ModeloDeLineas() {
  return gLineas != nullptr && gNomAsig != nullptr && gGrupos != nullptr && gProfes != nullptr;
}

// The first agreeing line, restricted to connection conexion when given.
const TLineaAsig* PrimeraLinea(const Claves& claves, std::optional<int> conexion) {
  const int n = Acotado(gNumLineas, gMaxLineas);
  for (int i = 0; i < n; ++i) {
    const TLineaAsig& linea = gLineas[i];
    if (conexion && linea.NCON != *conexion) continue;
    if (LineaConcuerda(linea, claves)) return &linea;
  }
  return nullptr;
}

int IdDe(const TLineaAsig* linea) { return linea != nullptr ? linea->ID : kVacio; }

}  // namespace

int BuscaEntidad(const TEntidad* array, int cuenta, const char* abrev, int salta) {
  const std::string_view buscada = TextoBusqueda(abrev);
  if (buscada.empty() || array == nullptr) return kVacio;
  const int n = Acotado(cuenta, CapacidadEntidades(array));
  // salta is compared with the index, while the result is the record's ID field.
  for (int i = 0; i < n; ++i)
    if (i != salta && TextoCampo(array[i].ABREV) == buscada) return array[i].ID;
  // Without a '*' the pattern matches only an equal text, which the exact
  // scan has already judged, honouring salta: a record is never its own
  // duplicate.
  if (buscada.find(kComodinBusqueda) == std::string_view::npos) return kVacio;
  for (int i = 0; i < n; ++i)
    if (CoincideComodin(abrev, array[i])) return kIndeterminado;
  return kVacio;
}

int BuscaNomAsig(const char* abrev, int salta) {
  const std::string_view buscada = TextoBusqueda(abrev);
  if (buscada.empty() || gNomAsig == nullptr) return kVacio;
  const int n = Acotado(gNumNomAsig, gMaxNomAsig);
  for (int i = 0; i < n; ++i)
    if (i != salta && TextoCampo(gNomAsig[i].ABREV) == buscada) return gNomAsig[i].ID;
  return kVacio;
}

int BuscaLinea(const char* asig, const char* grup, const char* prof) {
  if (!ModeloDeLineas()) return kVacio;
  return IdDe(PrimeraLinea({TextoBusqueda(asig), TextoBusqueda(grup), TextoBusqueda(prof)}, std::nullopt));
}

int BuscaLineaConex(const char* asig, const char* grup, const char* prof, int conexion) {
  if (!ModeloDeLineas()) return kVacio;
  const Claves claves{TextoBusqueda(asig), TextoBusqueda(grup), TextoBusqueda(prof)};
  // The connection is only a preference: when none of its lines agrees, a second scan takes the
  // first agreeing line of any connection.
  const TLineaAsig* enConexion = PrimeraLinea(claves, conexion);
  return IdDe(enConexion != nullptr ? enConexion : PrimeraLinea(claves, std::nullopt));
}
