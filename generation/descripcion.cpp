#include "generation/descripcion.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "engine/claves.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"

namespace {

// The length reads in hours with one decimal: "1.0", "1.5".
constexpr int kDecimalesLongitud = 1;

// The text being built: kLongDescripcion blanks, each value written over its
// column up to the next column.
class Columnas {
 public:
  Columnas() { std::fill(texto_, texto_ + kLongDescripcion, ' '); }

  void Pon(std::size_t columna, std::size_t hasta, std::string_view valor) {
    const std::size_t n = std::min(valor.size(), hasta - columna);
    if (n == 0) return;  // an empty view may hold no pointer at all
    std::memcpy(texto_ + columna, valor.data(), n);
  }

  void Copia(char* buffer, std::size_t tam) const {
    const std::size_t n = std::min(kLongDescripcion, tam - 1);
    std::memcpy(buffer, texto_, n);
    buffer[n] = '\0';
  }

 private:
  char texto_[kLongDescripcion];
};

// A fixed text field, up to its NUL or its full size.
template <std::size_t N>
std::string_view Campo(const char (&campo)[N]) {
  return {campo, strnlen(campo, N)};
}

bool EnRango(int i, int capacidad) { return i >= 0 && i < capacidad; }

// The first index of the list that addresses a record of the array.
int PrimeroValido(std::initializer_list<int> indices, int capacidad) {
  for (int i : indices)
    if (EnRango(i, capacidad)) return i;
  return -1;
}

std::string_view AbrevEntidad(const TEntidad* array, int capacidad,
                              std::initializer_list<int> indices) {
  const int i = PrimeroValido(indices, capacidad);
  if (!array || i < 0) return {};
  return Campo(array[i].ABREV);
}

std::string_view AbrevAsig(int asig) {
  if (!gNomAsig || !EnRango(asig, gMaxNomAsig)) return {};
  return Campo(gNomAsig[asig].ABREV);
}

int ConexionMostrada(const TSesion& s) {
  if (ConexionValida(s.NCONFLEX)) return s.NCONFLEX;
  if (ConexionValida(s.NCON)) return s.NCON;
  return -1;
}

// A number in its column; to_chars, not printf, so the locale of the main
// window cannot turn "1.5" into "1,5".
template <typename... Formato>
void PonNumero(Columnas& c, std::size_t columna, std::size_t hasta, auto valor,
               Formato... formato) {
  char numero[32];
  const auto [fin, error] = std::to_chars(numero, numero + sizeof numero, valor, formato...);
  if (error == std::errc()) c.Pon(columna, hasta, {numero, static_cast<std::size_t>(fin - numero)});
}

}  // namespace

int MediasRanuras(const TSesion& s) {
  const int paso = Paso();
  if (s.longitud > paso) return s.longitud;
  return (s.segmentos - s.desplSegmento) * paso;
}

char* DescribeSesion(const TSesion& s, char* buffer, std::size_t tam) {
  if (!buffer || tam == 0) return buffer;
  buffer[0] = '\0';
  if (s.linea == kVacio) return buffer;
  Columnas c;
  c.Pon(kColAsig, kColGrupo, AbrevAsig(s.asig));
  c.Pon(kColGrupo, kColProfe, AbrevEntidad(gGrupos, gMaxGrupos, {GrupSesion(s)}));
  c.Pon(kColProfe, kColAula, AbrevEntidad(gProfes, gMaxProfes, {ProfSesion(s)}));
  // The room column names the chosen room whenever the session's own room
  // is none, also where no choice among rooms was asked for (a member of a
  // connection may carry the room chosen for its teacher's partner); the
  // room in force (AulaSesion) takes a chosen room only for a room to be
  // chosen.
  c.Pon(kColAula, kColLongitud,
        AbrevEntidad(gAulas, gMaxAulas, {s.aulaReasig, s.aula, s.aulaElegida}));
  const int medias = MediasRanuras(s);
  if (medias > 0)
    PonNumero(c, kColLongitud, kColTipo, static_cast<double>(medias) / Paso(),
              std::chars_format::fixed, kDecimalesLongitud);
  if (s.tipo != '\0') c.Pon(kColTipo, kColConexion, {&s.tipo, 1});
  const int conexion = ConexionMostrada(s);
  if (conexion >= 0) PonNumero(c, kColConexion, kLongDescripcion, conexion);
  c.Copia(buffer, tam);
  return buffer;
}
