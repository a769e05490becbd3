/*
 * Turns templates and typed values into message texts, and gives the validators their lookups over
 * the global record arrays. Mensaje fetches a text by key into the shared buffer gMensaje and
 * hands it to FormateaMensaje, which copies the plain stretches and passes each placeholder's
 * modifiers and next value to the helpers. Problema then files a finished text as an error row.
 * The group helpers compare level and course through short views into the records, so such a view
 * holds only while its record is unchanged. The loops over groups and allocation rows clamp the
 * global counts to the array capacities first.
 */
#include "engine/validacion_comun.h"

#include <algorithm>
#include <charconv>

#include "engine/busqueda.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "engine/validacion.h"

namespace {

constexpr char kMarca = '%';
constexpr std::string_view kModificadores = "-+ #0123456789.";
constexpr int kMaxAnchura = 40;
constexpr int kMaxPrecision = 10;
constexpr int kPrecisionPorDefecto = 1;

struct Formato {
  int anchura = 0;
  int precision = kPrecisionPorDefecto;
};

// Width and precision of a placeholder's modifiers ("2.1"), bounded.
Formato LeeFormato(std::string_view modificadores) {
  Formato f;
  const std::size_t punto = modificadores.find('.');
  int anchura = 0;
  // Flags such as '-' are passed over because they are not digits. Bounding after each digit, not
  // at the end, keeps a long run from overflowing the int: "999" goes 9, 40, 40.
  for (char c : modificadores.substr(0, punto))
    if (c >= '0' && c <= '9') anchura = std::min(anchura * 10 + (c - '0'), kMaxAnchura);
  f.anchura = anchura;
  // Without a point the default precision stays; with a point and no digits, as in "5.", the
  // precision becomes 0.
  if (punto == std::string_view::npos) return f;
  int precision = 0;
  for (char c : modificadores.substr(punto + 1))
    if (c >= '0' && c <= '9') precision = std::min(precision * 10 + (c - '0'), kMaxPrecision);
  f.precision = precision;
  return f;
}

// Only a double uses the width and precision; an int or a text ignores both.
std::string EscribeValidacionComun(const ValorMensaje& valor, const Formato& f) {
  if (const int* n = std::get_if<int>(&valor)) return std::to_string(*n);
  if (const std::string_view* t = std::get_if<std::string_view>(&valor)) return std::string(*t);
  // to_chars, not printf: the main window's locale must not turn "2.0" into "2,0".
  char texto[64];
  const auto [fin, error] = std::to_chars(texto, texto + sizeof texto, std::get<double>(valor),
                                          std::chars_format::fixed, f.precision);
  // A value too long for the buffer in fixed notation makes to_chars fail; the number is then left
  // out and only the padding blanks remain.
  std::string numero = error == std::errc() ? std::string(texto, fin) : std::string();
  if (static_cast<int>(numero.size()) < f.anchura) numero.insert(0, f.anchura - numero.size(), ' ');
  return numero;
}

bool EsLetra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int BuscaEn(const TEntidad* array, int cuenta, std::string_view abrev, int salta) {
  char texto[kLongAbrev];
  CopiaTexto(texto, abrev);
  return BuscaEntidad(array, cuenta, texto, salta);
}

}  // namespace

std::string FormateaMensaje(std::string_view plantilla, std::initializer_list<ValorMensaje> valores) {
  std::string texto;
  const ValorMensaje* siguiente = valores.begin();
  std::size_t i = 0;
  while (i < plantilla.size()) {
    const std::size_t marca = plantilla.find(kMarca, i);
    texto += plantilla.substr(i, marca == std::string_view::npos ? std::string_view::npos : marca - i);
    if (marca == std::string_view::npos) break;
    // For "%2.1f" at position 0 the scan stops with fin at 4, on the 'f', so the modifiers are the
    // "2.1" in between.
    std::size_t fin = marca + 1;
    while (fin < plantilla.size() && kModificadores.find(plantilla[fin]) != std::string_view::npos) ++fin;
    if (fin == marca + 1 && fin < plantilla.size() && plantilla[fin] == kMarca) {
      texto += kMarca;
      i = fin + 1;
      continue;
    }
    const bool completo = fin < plantilla.size() && EsLetra(plantilla[fin]);
    // With no letter or no value left, the placeholder is copied as written. fin is always past
    // marca, so the loop still advances.
    if (!completo || siguiente == valores.end()) {
      texto += plantilla.substr(marca, fin - marca + (completo ? 1 : 0));
      i = fin + (completo ? 1 : 0);
      continue;
    }
    texto += EscribeValidacionComun(*siguiente++, LeeFormato(plantilla.substr(marca + 1, fin - marca - 1)));
    i = fin + 1;
  }
  return texto;
}

std::string Mensaje(std::string_view clave, const char* defecto, std::initializer_list<ValorMensaje> valores) {
  // The template lands in gMensaje before the values are read, so a text value must not be a view
  // into that buffer.
  TextoClave(clave, defecto, gMensaje);
  return FormateaMensaje(gMensaje, valores);
}

void Problema(std::string_view texto, std::string_view tabla, int linea, int item) {
  AnadeError(texto, tabla, linea, item);
  if (linea < 0) gEstadoDocumento.ErrorAnotado();
}

std::string_view NivelDe(TEntidad& grupo) {
  return std::string_view(grupo.NIVEL(), strnlen(grupo.NIVEL(), TEntidad::kLongNivel)).substr(0, kLongNivelComparado);
}

std::string_view CursoDe(TEntidad& grupo) {
  return std::string_view(grupo.CURSO(), strnlen(grupo.CURSO(), TEntidad::kLongCurso)).substr(0, kLongCursoComparado);
}

bool MismoNivelYCurso(TEntidad& grupo, std::string_view nivel, std::string_view curso) {
  // Both sides are cut first and trimmed afterwards, so "BACHILLER" matches a group whose level is
  // "BACHI".
  return SinBlancosFinal(NivelDe(grupo)) == SinBlancosFinal(nivel.substr(0, kLongNivelComparado)) &&
         SinBlancosFinal(CursoDe(grupo)) == SinBlancosFinal(curso.substr(0, kLongCursoComparado));
}

bool HayGrupoDeNivelYCurso(std::string_view nivel, std::string_view curso) {
  const int n = std::clamp(gNumGrupos, 0, gMaxGrupos);
  for (int g = 0; g < n; ++g)
    if (gGrupos[g].ID != kVacio && MismoNivelYCurso(gGrupos[g], nivel, curso)) return true;
  return false;
}

int FilaAsigProfDe(std::string_view asig, TEntidad& grupo) {
  const int n = std::clamp(gNumAsigProf, 0, gMaxAsigProf);
  for (int r = 0; r < n; ++r) {
    TAsigProf& fila = gAsigProf[r];
    // Only the row's text is trimmed here; asig must arrive without trailing blanks or nothing
    // matches.
    if (fila.ID == kVacio || SinBlancos(fila.ASIG) != asig) continue;
    if (MismoNivelYCurso(grupo, SinBlancos(fila.NIVEL), SinBlancos(fila.CURSO))) return r;
  }
  return -1;
}

int BuscaGrupo(std::string_view abrev, int salta) { return BuscaEn(gGrupos, gNumGrupos, abrev, salta); }
int BuscaProfe(std::string_view abrev, int salta) { return BuscaEn(gProfes, gNumProfes, abrev, salta); }
int BuscaAula(std::string_view abrev, int salta) { return BuscaEn(gAulas, gNumAulas, abrev, salta); }

int BuscaAsig(std::string_view abrev, int salta) {
  char texto[kLongAbrev];
  CopiaTexto(texto, abrev);
  return BuscaNomAsig(texto, salta);
}
