/*
 * Reads a solution file of versions '4' up to the current one, with its free-text companion, over
 * the timetable already in the model. AbreSolucionAntigua checks the chosen path and
 * LeerSolucionAntigua does the work: LeeSesiones and LeeTextos turn fixed-size records into a
 * SolucionLeida, guided by one field table per record shape. Once both have passed, AsignaClav
 * runs and InstalaSolucion looks up the sessions' key texts in the model and replaces its
 * sessions. The week's dimensions, lines, groups, teachers and rooms must therefore be loaded
 * first.
 */
#include "shell/archivos/solucion_antigua.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/busqueda.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/literal_cp1252.h"
#include "platform/ui/uihooks.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/campos.h"
#include "shell/archivos/formato_horario.h"
#include "shell/archivos/lectura_antigua.h"
#include "shell/archivos/lectura_horario.h"

// The path LeerSolucionAntigua falls back on when it is given none; AbreSolucionAntigua stores it
// in upper case.
char gArchivoSolucion[kLongRuta] = "";

namespace {

using F = FalloLectura;
using T = TipoCampo;

// ---- the session records ----

// The nine key texts, in the order the larger records keep them.
enum Clave : int { kAsig, kGrup, kProf, kProf2, kAula, kAula2, kGrupEf, kProfEf, kAulaEf, kClaves };

// One session record of any version, field by field; what a version does
// not store stays 0.
struct RegistroSolucion {
  // Indexed by Clave. The file keeps 5 or 11 bytes per key depending on the version, so a table's
  // width is the file's and not this buffer's.
  char claves[kClaves][kLongAbrev];
  std::int16_t siguiente;
  std::uint8_t flags;
  std::int16_t posicion;
  std::uint8_t posicionHoras;  // versions 4 to 8: whole hours, 255 unplaced
  std::uint8_t longitud;
  std::int16_t alumnos;
  char tipo;
  std::int16_t NCON, desplBloque, desplSegmento, segmentos, numBloque, NIVELCON, NCONFLEX;
  std::uint8_t disgregada, filaMatriz, columnaMatriz, marco;
  char tipoConexion;
};

// A run of veces consecutive keys starting at primera. It relies on the order of Clave: a run can
// only fill neighbouring keys, so reordering the enum would send texts to the wrong key.
#define CLAVES(archivo, tam, primera, veces) \
  {archivo, tam, CAMPO_DE(RegistroSolucion, claves[primera]), T::Texto, veces}
// The width in the file is taken from the member itself, so changing a member's type in
// RegistroSolucion changes what is read from the file.
#define NUMERO(archivo, miembro, tipo) \
  {archivo, sizeof(RegistroSolucion::miembro), CAMPO_DE(RegistroSolucion, miembro), tipo}

// Two runs of keys because this shape has no second teacher: subject, group and teacher at 0, 5
// and 10, then the two rooms at 15 and 20, which ends at 25 where the numbers begin. kProf2 stays
// empty.
constexpr Campo kSolucion48[] = {
    CLAVES(0, 5, kAsig, 3),
    CLAVES(15, 5, kAula, 2),
    NUMERO(25, siguiente, T::Entero16),
    NUMERO(27, flags, T::Byte),
    NUMERO(28, posicionHoras, T::Byte),
    NUMERO(29, longitud, T::Byte),
    NUMERO(30, alumnos, T::Entero16),
    NUMERO(32, tipo, T::Byte),
};

// As the previous shape, but the position takes two bytes instead of one, which moves what follows
// by one: the length goes from 29 to 30 and the record from 33 to 34 bytes.
constexpr Campo kSolucion9[] = {
    CLAVES(0, 5, kAsig, 3),
    CLAVES(15, 5, kAula, 2),
    NUMERO(25, siguiente, T::Entero16),
    NUMERO(27, flags, T::Byte),
    NUMERO(28, posicion, T::Entero16),
    NUMERO(30, longitud, T::Byte),
    NUMERO(31, alumnos, T::Entero16),
    NUMERO(33, tipo, T::Byte),
};

// The second teacher is now stored, so a single run of six keys fills 0 to 29.
constexpr Campo kSolucionA[] = {
    CLAVES(0, 5, kAsig, 6),
    NUMERO(30, siguiente, T::Entero16),
    NUMERO(32, flags, T::Byte),
    NUMERO(33, posicion, T::Entero16),
    NUMERO(35, longitud, T::Byte),
    NUMERO(36, alumnos, T::Entero16),
    NUMERO(38, tipo, T::Byte),
};

// Byte 32, between the link and the flags, belongs to no field, and the fields end at 46 although
// the record takes 48.
constexpr Campo kSolucionBC[] = {
    CLAVES(0, 5, kAsig, 6),
    NUMERO(30, siguiente, T::Entero16),
    NUMERO(33, flags, T::Byte),
    NUMERO(34, posicion, T::Entero16),
    NUMERO(36, longitud, T::Byte),
    NUMERO(37, alumnos, T::Entero16),
    NUMERO(39, tipo, T::Byte),
    NUMERO(40, NCON, T::Entero16),
    NUMERO(42, desplSegmento, T::Entero16),
    NUMERO(44, numBloque, T::Entero16),
};

// D and O differ only in the width of the key texts; o is where the
// numbers start.
#define SOLUCION_DO(o)                        \
  NUMERO(o + 1, siguiente, T::Entero16),      \
  NUMERO(o + 4, flags, T::Byte),              \
  NUMERO(o + 5, posicion, T::Entero16),       \
  NUMERO(o + 7, longitud, T::Byte),           \
  NUMERO(o + 8, alumnos, T::Entero16),        \
  NUMERO(o + 11, tipo, T::Byte),              \
  NUMERO(o + 13, NCON, T::Entero16),          \
  NUMERO(o + 15, desplSegmento, T::Entero16), \
  NUMERO(o + 17, numBloque, T::Entero16),     \
  NUMERO(o + 20, tipoConexion, T::Byte),      \
  NUMERO(o + 21, NIVELCON, T::Entero16)

// Nine keys of 5 bytes end at 45 and nine of 11 at 99. The last number starts at o + 21 and takes
// two bytes, which gives records of 45 + 23 = 68 and 99 + 23 = 122 bytes.
constexpr Campo kSolucionD[] = {CLAVES(0, 5, kAsig, kClaves), SOLUCION_DO(45)};
constexpr Campo kSolucionO[] = {CLAVES(0, 11, kAsig, kClaves), SOLUCION_DO(99)};

// The keys end at 99 and the numbers start at 100. The bytes no field names, such as 99, 103 and
// 122, are skipped, so the offsets must not be closed up.
constexpr Campo kSolucion132[] = {
    CLAVES(0, 11, kAsig, kClaves),
    NUMERO(100, siguiente, T::Entero16),
    NUMERO(102, flags, T::Byte),
    NUMERO(104, posicion, T::Entero16),
    NUMERO(106, longitud, T::Byte),
    NUMERO(108, alumnos, T::Entero16),
    NUMERO(110, tipo, T::Byte),
    NUMERO(112, NCON, T::Entero16),
    NUMERO(114, desplBloque, T::Entero16),
    NUMERO(116, desplSegmento, T::Entero16),
    NUMERO(118, segmentos, T::Entero16),
    NUMERO(120, numBloque, T::Entero16),
    NUMERO(124, NIVELCON, T::Entero16),
    NUMERO(126, NCONFLEX, T::Entero16),
    NUMERO(128, disgregada, T::Byte),
    NUMERO(129, filaMatriz, T::Byte),
    NUMERO(130, columnaMatriz, T::Byte),
    NUMERO(131, marco, T::Byte),
};

#undef SOLUCION_DO
#undef NUMERO
#undef CLAVES

// ---- the free-text records ----

constexpr Campo kTexto28[] = {
    {1, 11, CAMPO_DE(TextoLibreLeido, profe), T::Texto},
    {12, 11, CAMPO_DE(TextoLibreLeido, grupo), T::Texto},
    {23, 11, CAMPO_DE(TextoLibreLeido, aula), T::Texto},
    {34, 26, CAMPO_DE(TextoLibreLeido, texto.lineas[0]), T::Texto, kLineasTextoLibre},
};

// The same fields as kTexto28, one byte later. In both, the position is the record's first byte,
// which no field covers: LeeTextos takes it by hand.
constexpr Campo kTextoA[] = {
    {2, 11, CAMPO_DE(TextoLibreLeido, profe), T::Texto},
    {13, 11, CAMPO_DE(TextoLibreLeido, grupo), T::Texto},
    {24, 11, CAMPO_DE(TextoLibreLeido, aula), T::Texto},
    {35, 26, CAMPO_DE(TextoLibreLeido, texto.lineas[0]), T::Texto, kLineasTextoLibre},
};

// Here the position is an ordinary 16-bit field, so LeeTextos leaves it as LeeRegistro read it.
constexpr Campo kTexto9B[] = {
    {0, 2, CAMPO_DE(TextoLibreLeido, texto.posicion), T::Entero16},
    {2, 5, CAMPO_DE(TextoLibreLeido, profe), T::Texto},
    {7, 5, CAMPO_DE(TextoLibreLeido, grupo), T::Texto},
    {12, 5, CAMPO_DE(TextoLibreLeido, aula), T::Texto},
    {17, 26, CAMPO_DE(TextoLibreLeido, texto.lineas[0]), T::Texto, kLineasTextoLibre},
};

// The number is the whole record's size in the file, including bytes no field reads. The readers
// step from record to record and check the file's length with it, so a wrong one would refuse good
// files.
DISPOSICION(kDSolucion48, kSolucion48, 33, RegistroSolucion);
DISPOSICION(kDSolucion9, kSolucion9, 34, RegistroSolucion);
DISPOSICION(kDSolucionA, kSolucionA, 39, RegistroSolucion);
DISPOSICION(kDSolucionBC, kSolucionBC, 48, RegistroSolucion);
DISPOSICION(kDSolucionD, kSolucionD, 68, RegistroSolucion);
DISPOSICION(kDSolucionO, kSolucionO, 122, RegistroSolucion);
DISPOSICION(kDSolucion132, kSolucion132, 132, RegistroSolucion);
DISPOSICION(kDTexto28, kTexto28, 164, TextoLibreLeido);
DISPOSICION(kDTextoA, kTextoA, 165, TextoLibreLeido);
DISPOSICION(kDTexto9B, kTexto9B, 148, TextoLibreLeido);

struct FormatoSolucion {
  char desde, hasta;
  Disposicion registro;
  bool porHoras;        // position and length in whole hours
  bool conexionAcotada;  // NCON outside 1..999 means none
};

// The ranges follow one another without gaps or overlaps. 'O' interrupts the 132-byte shape, which
// is why that shape has two entries; both take NCON as stored.
constexpr FormatoSolucion kFormatosSolucion[] = {
    {'4', '8', kDSolucion48, true, false},   {'9', '9', kDSolucion9, false, false},
    {'A', 'A', kDSolucionA, false, false},   {'B', 'C', kDSolucionBC, false, true},
    {'D', 'D', kDSolucionD, false, true},    {'E', 'N', kDSolucion132, false, false},
    {'O', 'O', kDSolucionO, false, true},    {'P', kVersionActual, kDSolucion132, false, false},
};

struct FormatoTextos {
  char desde, hasta;
  Disposicion registro;
  bool posicionEnByte;  // one byte, 255 free
};

// These ranges start at '2' and do not match those of the solutions, so the text file's own tag
// chooses the entry, not the solution's.
constexpr FormatoTextos kFormatosTextos[] = {
    {'2', '8', kDTexto28, true},
    {'9', '9', kDTexto9B, false},
    {'A', 'A', kDTextoA, true},
    {'B', kVersionActual, kDTexto9B, false},
};

// Compares plain character codes, in which digits come before capital letters, so '9' sorts before
// 'A'. A version in no range gives null, which the callers report as Incompatible.
template <typename Formato, std::size_t N>
const Formato* FormatoDeVersion(const Formato (&formatos)[N], char version) {
  for (const Formato& f : formatos)
    if (version >= f.desde && version <= f.hasta) return &f;
  return nullptr;
}

constexpr char kPrimeraVersionOem = 'B';  // before it, texts are in the OEM code page
constexpr std::uint8_t kHoraSinColocar = 255;
constexpr int kMinConexion = 1, kMaxConexion = gMaxConexiones - 1;
constexpr char kConexionFlexibleAntiguaSolucionAntigua = 'F';
// The only flag bits taken from a file; NumerosDe clears the rest.
constexpr std::uint8_t kFlagsGuardadosSolucionAntigua = TSesion::kFijada | TSesion::kMarcada;
constexpr char kSeparador = '/';
constexpr char kLetraSolucion = 'R';
constexpr int kPorcentajeSolucionAntigua = 100;

// ---- reading the bytes ----

bool EsDelProducto(std::string_view etiqueta) {
  // Strictly longer than the product name, so a tag made of that name alone, with nothing after
  // it, is refused.
  return etiqueta.size() > kLongProductoEtiqueta &&
         platform::ansiEqualNoCase(etiqueta.substr(0, kLongProductoEtiqueta), kProductoEtiqueta);
}

// A header of a tag and one count, then the records from cuerpo.
struct CabeceraLegado {
  char etiqueta[kLongEtiquetaArchivo] = "";
  int cuenta = 0;
  std::size_t cuerpo = 0;

  char Version() const { return etiqueta[kPosVersionEtiqueta]; }
};

// The tag is tested after the whole header has been read, so a foreign file with a malformed count
// fails with LeeCabeceraTexto's answer and not with Incompatible.
FalloLectura LeeCabeceraLegado(std::string_view datos, CabeceraLegado& c) {
  std::array<int, 1> cuenta{};
  if (const F f = LeeCabeceraTexto(datos, c.etiqueta, cuenta, c.cuerpo); f != F::Ninguno) return f;
  if (!EsDelProducto(c.etiqueta)) return F::Incompatible;
  c.cuenta = cuenta[0];
  return F::Ninguno;
}

// The last byte is forced to NUL first, because a key that fills its buffer would otherwise let
// the trimming run past the end.
template <std::size_t N>
void SinBlancosFinales(char (&texto)[N]) {
  texto[N - 1] = '\0';
  QuitaBlancosDcha(texto);
}

// An empty key means that the session has no such entity, so it gives kVacio without a search.
// Keys that a version does not store arrive empty and end here too.
int BuscaSolucionAntigua(TEntidad* array, int cuenta, const char* abrev) {
  if (abrev[0] == '\0') return kVacio;
  return BuscaEntidad(array, cuenta, abrev, -1);
}

// The numbers of the session a record describes; its keys come later.
TSesion NumerosDe(RegistroSolucion& r, const FormatoSolucion& f) {
  // Needed before ResuelveClaves, which searches the line by this connection from version 'B' on.
  if (f.conexionAcotada && (r.NCON < kMinConexion || r.NCON > kMaxConexion)) r.NCON = kVacio;
  TSesion s{};
  s.siguiente = r.siguiente;
  s.flags = r.flags & kFlagsGuardadosSolucionAntigua;  // the other bits were the search's
  s.posicion = r.posicion;
  s.longitud = r.longitud;
  if (f.porHoras) {
    // Whole hours become half hours: position 3 with length 2 gives 6 and 4. The length is capped
    // because it goes back into one byte, where 2 * 130 = 260 would wrap to 4; capped at 255, it
    // stays too long instead of looking valid.
    s.posicion = r.posicionHoras == kHoraSinColocar ? kSinPosicion : 2 * r.posicionHoras;
    s.longitud = static_cast<std::uint8_t>(std::min(2 * r.longitud, 255));
  }
  s.alumnos = r.alumnos;
  s.tipo = r.tipo;
  s.NCON = r.NCON;
  s.desplBloque = r.desplBloque;
  s.desplSegmento = r.desplSegmento;
  s.segmentos = r.segmentos;
  s.numBloque = r.numBloque;
  s.NCONFLEX = r.NCONFLEX;
  s.NIVELCON = r.NIVELCON;
  s.disgregada = r.disgregada;
  s.filaMatriz = r.filaMatriz;
  s.columnaMatriz = r.columnaMatriz;
  s.marco = static_cast<char>(r.marco);
  return s;
}

// The line, subject, groups, teachers and rooms of a session, looked up in
// the model by the record's key texts.
void ResuelveClaves(TSesion& s, RegistroSolucion& r, char version) {
  // Trimming comes before the conversion and the searches, so that blanks used as padding do not
  // become part of the key.
  for (auto& clave : r.claves) SinBlancosFinales(clave);
  if (version < kPrimeraVersionOem)
    for (int k : {kAsig, kGrup, kProf, kProf2, kAula, kAula2}) OemAAnsiTexto(r.claves[k]);
  // Before 'B' the records carry no connection, so the line is found by its three keys and the
  // connection is copied from it below. From 'B' on the connection takes part in the search.
  const auto& c = r.claves;
  s.linea = version < kPrimeraVersionOem ? BuscaLinea(c[kAsig], c[kGrup], c[kProf])
                                          : BuscaLineaConex(c[kAsig], c[kGrup], c[kProf], s.NCON);
  s.asig = BuscaNomAsig(c[kAsig], -1);
  s.grupo = BuscaSolucionAntigua(gGrupos, gNumGrupos, c[kGrup]);
  s.grupoReasig = BuscaSolucionAntigua(gGrupos, gNumGrupos, c[kGrupEf]);
  s.profe = BuscaSolucionAntigua(gProfes, gNumProfes, c[kProf]);
  s.profeReasig = BuscaSolucionAntigua(gProfes, gNumProfes, c[kProfEf]);
  // The chosen teacher, like the chosen room below, starts out equal to its saved copy.
  s.profeElegido = s.profeElegidoGuardado = BuscaSolucionAntigua(gProfes, gNumProfes, c[kProf2]);
  s.aula = BuscaSolucionAntigua(gAulas, gNumAulas, c[kAula]);
  s.aulaReasig = BuscaSolucionAntigua(gAulas, gNumAulas, c[kAulaEf]);
  s.aulaElegida = s.aulaElegidaGuardada = BuscaSolucionAntigua(gAulas, gNumAulas, c[kAula2]);
  const TLineaAsig* linea = DameLinea(s.linea);
  if (version < kPrimeraVersionOem && linea) s.NCON = linea->NCON;
  // In version 'D' the same number holds either kind of connection and tipoConexion tells which.
  // The move comes after the line search, which needs the number still in NCON.
  if (version == 'D' && r.tipoConexion == kConexionFlexibleAntiguaSolucionAntigua) {
    s.NCONFLEX = s.NCON;
    s.NCON = kVacio;
  }
}

// A session that lies outside the week stays unplaced; one placed inside it
// must end inside its day.
bool SesionEnSuDia(TSesion& s) {
  // With 10 hours a day there are 20 half hours: a session at 38 starts at 18 of its day, so a
  // length of 2 ends exactly at 20 and passes, while 3 would run into the next day and is refused.
  // The frame is checked first, even for unplaced sessions, because ColocaSesionesLeidas relies on
  // its range.
  const int mediasDia = 2 * gHorasDia;
  if (s.marco < 0 || s.marco >= gCapasOcupacion) return false;
  if (s.posicion < 0 || s.posicion >= gNumDias * mediasDia) {
    s.posicion = kSinPosicion;
    return true;
  }
  return s.posicion % mediasDia + s.longitud <= mediasDia;
}

// Everything the two files hold, checked, as the model will take it.
struct SolucionLeida {
  // LeeTextos overwrites this tag when there is a text file, while version stays that of the
  // sessions, whose keys depend on it.
  char etiqueta[kLongEtiquetaArchivo] = "";
  char version = '\0';
  // Runs parallel to sesiones: the record at i keeps the key texts of the session at i until
  // InstalaSolucion resolves them.
  std::vector<RegistroSolucion> registros;
  std::vector<TSesion> sesiones;  // their numbers checked, their keys not yet looked up
  std::array<char, kLongComentarioGeneral> comentario{};
  std::vector<TextoLibreLeido> textos;
};

FalloLectura LeeSesiones(std::string_view datos, SolucionLeida& leida) {
  CabeceraLegado cab;
  if (const F f = LeeCabeceraLegado(datos, cab); f != F::Ninguno) return f;
  const FormatoSolucion* f = FormatoDeVersion(kFormatosSolucion, cab.Version());
  if (!f) return F::Incompatible;
  // The count is the index of the last session, not their number: -1 is an empty solution and
  // gMaxSesiones - 1 the largest that fits.
  if (cab.cuenta < -1) return F::Danado;
  if (cab.cuenta >= gMaxSesiones) return F::NoCabe;
  const std::size_t n = static_cast<std::size_t>(cab.cuenta + 1);
  const std::size_t tam = f->registro.tam;
  // The size must match exactly, comment block included. For a version '9' file with last index 2,
  // the body is 3 * 34 = 102 bytes plus the comment. This check is what keeps the substr calls
  // below inside the data.
  if (datos.size() - cab.cuerpo != n * tam + leida.comentario.size()) return F::Danado;
  CopiaTexto(leida.etiqueta, cab.etiqueta);
  leida.version = cab.Version();
  leida.registros.assign(n, RegistroSolucion{});
  leida.sesiones.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    LeeRegistro(datos.substr(cab.cuerpo + i * tam, tam), &leida.registros[i], f->registro);
    leida.sesiones.push_back(NumerosDe(leida.registros[i], *f));
    if (!SesionEnSuDia(leida.sesiones.back())) return F::Danado;
  }
  // Rings can only be checked once every session is in the list, since a link may point forward.
  if (!AnillosCerrados(leida.sesiones)) return F::Danado;
  const std::string_view comentario = datos.substr(cab.cuerpo + n * tam);
  std::copy(comentario.begin(), comentario.end(), leida.comentario.begin());
  // The block may come without an end, so its last byte is given up for the NUL.
  leida.comentario.back() = '\0';
  if (cab.Version() < kPrimeraVersionOem) OemAAnsiTexto(leida.comentario.data(), leida.comentario.size());
  return F::Ninguno;
}

// Texts beyond the capacity are not read; the records read must all be
// there, and nothing may follow them unless the count was cut.
FalloLectura LeeTextos(std::string_view datos, SolucionLeida& leida) {
  CabeceraLegado cab;
  if (const F f = LeeCabeceraLegado(datos, cab); f != F::Ninguno) return f;
  const FormatoTextos* f = FormatoDeVersion(kFormatosTextos, cab.Version());
  if (!f) return F::Incompatible;
  if (cab.cuenta < 0) return F::Danado;
  // Unlike in the sessions, this count is the number of records, so 0 is valid and means none.
  const std::size_t n = static_cast<std::size_t>(std::min(cab.cuenta, gMaxTextosLibres));
  const std::size_t tam = f->registro.tam, resto = datos.size() - cab.cuerpo;
  // If 10 more texts are announced than fit, n is cut and the bytes after the last record read are
  // accepted; with an uncut count, one extra byte is damage.
  if (resto < n * tam || (resto > n * tam && n == static_cast<std::size_t>(cab.cuenta)))
    return F::Danado;
  for (std::size_t k = 0; k < n; ++k) {
    const std::string_view guardado = datos.substr(cab.cuerpo + k * tam, tam);
    TextoLibreLeido t{};
    LeeRegistro(guardado, &t, f->registro);
    if (f->posicionEnByte) {
      const auto byte = static_cast<std::uint8_t>(guardado[0]);
      // The byte is taken as it stands, without the doubling that NumerosDe applies to whole
      // hours.
      t.texto.posicion = byte == kHoraSinColocar ? kSinPosicion : byte;
    }
    if (cab.Version() < kPrimeraVersionOem)
      for (char* linea : t.texto.lineas) OemAAnsiTexto(linea, kLongLineaTextoLibre);
    leida.textos.push_back(t);
  }
  CopiaTexto(leida.etiqueta, cab.etiqueta);
  return F::Ninguno;
}

// ---- paths ----

std::string_view NombreDe(std::string_view ruta) {
  const std::size_t barra = ruta.rfind(kSeparador);
  return barra == std::string_view::npos ? ruta : ruta.substr(barra + 1);
}

// Where the extension of ruta starts (after its dot); npos when none.
std::size_t InicioExtension(std::string_view ruta) {
  // The dot is searched in the file name only, so one in a folder does not count. For
  // "A.B/HOR.R01" the name has 7 of the 11 characters and its dot is at 3: 11 - 7 + 3 + 1 = 8, the
  // 'R'. A name ending in a dot gives ruta.size(), which callers must test before indexing.
  const std::size_t punto = NombreDe(ruta).rfind('.');
  if (punto == std::string_view::npos) return punto;
  return ruta.size() - NombreDe(ruta).size() + punto + 1;
}

// Only the first letter of the extension changes: HOR.R01 goes with HOR.T01, and HOR.S01 with
// HOR.L01. Without an extension there is no companion.
std::optional<std::string> RutaTextos(std::string_view solucion) {
  const std::size_t ext = InicioExtension(solucion);
  if (ext == std::string_view::npos || ext >= solucion.size()) return std::nullopt;
  std::string ruta(solucion);
  ruta[ext] = platform::ansiUpper(static_cast<unsigned char>(ruta[ext])) == 'S' ? 'L' : 'T';
  return ruta;
}

// ---- messages and state ----

class AvisoTrabajandoSolucionAntigua {
 public:
  AvisoTrabajandoSolucionAntigua() {
    TextoClave("STrabajando", " - Trabajando . . .", gMensaje);
    platform::ui().setStatusText(gMensaje);
  }
  // Runs on every way out of LeerSolucionAntigua, so early returns also clear the status bar.
  // Copying is disabled because each copy would clear it again.
  ~AvisoTrabajandoSolucionAntigua() {
    platform::ui().setProgress(0, kPorcentajeSolucionAntigua);
    platform::ui().setStatusText("");
  }
  AvisoTrabajandoSolucionAntigua(const AvisoTrabajandoSolucionAntigua&) = delete;
  AvisoTrabajandoSolucionAntigua& operator=(const AvisoTrabajandoSolucionAntigua&) = delete;

 private:
  platform::BusyCursor reloj_;
};

// The free-text file when there is one: false after its message when it
// exists but cannot be read or is refused.
bool LeeArchivoTextos(const std::string& solucion, SolucionLeida& leida) {
  const std::optional<std::string> ruta = RutaTextos(solucion);
  // A missing companion is not a failure: the texts stay empty and the solution is installed
  // without them.
  if (!ruta || !platform::findNoCase(platform::pathFromCp1252(*ruta))) return true;
  const std::optional<std::string> datos = LeeArchivoEntero(*ruta);
  if (!datos) {
    AvisaImposibleAbrir();
    return false;
  }
  if (const F f = LeeTextos(*datos, leida); f != F::Ninguno) {
    AvisaFalloLectura(f);
    return false;
  }
  return true;
}

// Makes no check of its own: it relies on LeeSesiones for the number of sessions, their frames and
// their rings, and on LeeTextos for the number of texts.
void InstalaSolucion(SolucionLeida& leida) {
  for (std::size_t i = 0; i < leida.sesiones.size(); ++i)
    ResuelveClaves(leida.sesiones[i], leida.registros[i], leida.version);
  VaciaSesiones(1);
  std::copy(leida.sesiones.begin(), leida.sesiones.end(), gSesiones);
  // Must be set before ColocaSesionesLeidas, which walks up to it; an empty solution gives -1.
  gUltimaSesion = static_cast<int>(leida.sesiones.size()) - 1;
  ColocaSesionesLeidas();
  std::copy(leida.comentario.begin(), leida.comentario.end(), gComentarioSolucion);
  // The texts name their teacher, group and room by abbreviation, hence the true, which has them
  // looked up in the model.
  InstalaTextosLibres(leida.textos, true);
  gNumTextosLibres = static_cast<int>(leida.textos.size());
  if (DestinoFilasArchivo* destino = DestinoFilas()) destino->TextosCelda(LineasDeTextos(leida.textos));
  CopiaTexto(gEtiquetaArchivo, leida.etiqueta);
  gHaySolucion = 1;
  gEstadoDocumento.SolucionInicial();
  gResolverClaves = 1;
}

}  // namespace

// Answers 1 when the solution is installed and 0 otherwise. Both files are parsed into leida
// before InstalaSolucion runs, so a damaged one leaves the current sessions in place.
int LeerSolucionAntigua(const char* ruta) {
  const std::string origen = ruta ? ruta : gArchivoSolucion;
  const std::optional<std::string> datos = LeeArchivoEntero(origen);
  if (!datos) {
    AvisaImposibleAbrir();
    return 0;
  }
  AvisoTrabajandoSolucionAntigua aviso;
  auto leida = std::make_unique<SolucionLeida>();
  if (const F f = LeeSesiones(*datos, *leida); f != F::Ninguno) {
    AvisaFalloLectura(f);
    return 0;
  }
  if (!LeeArchivoTextos(origen, *leida)) return 0;
  // The lines' keys are resolved before the sessions are matched to them.
  if (!AsignaClav()) return 0;
  InstalaSolucion(*leida);
  return 1;
}

// Upper case makes the extension test below accept 'r' as well. A null choice becomes an empty
// path, and a path needs one byte less than kLongRuta to leave room for the NUL.
int AbreSolucionAntigua(const char* elegida) {
  const std::string ruta = platform::ansiUpper(elegida ? elegida : "");
  if (ruta.size() >= kLongRuta) {
    AvisaImposibleAbrir();
    return 0;
  }
  CopiaTexto(gArchivoSolucion, ruta);
  const std::string_view nombre = NombreDe(ruta);
  const std::size_t ext = InicioExtension(ruta);
  // Without a dot, rfind gives npos and the whole name is the base. With gNombreArchivo "HOR",
  // HOR.R01 passes, HOR2.R01 stops here and HOR.S01 stops at the next check.
  const std::string_view base = nombre.substr(0, nombre.rfind('.'));
  if (!platform::ansiEqualNoCase(base, gNombreArchivo)) {
    Avisa(TextoDe("SIgualNombre", platform::cp1252("El nombre del fichero 'solución', debe ser el mismo que el del fichero 'datos'.")),
          gTituloAtencion, platform::Icon::Error);
    return 0;
  }
  if (ext == std::string_view::npos || ext >= ruta.size() || ruta[ext] != kLetraSolucion) {
    Avisa(TextoDe("SPriLetraR", platform::cp1252("La primera letra de la extensión debe ser 'R'")), gTituloAtencion,
          platform::Icon::Error);
    return 0;
  }
  return LeerSolucionAntigua();
}
