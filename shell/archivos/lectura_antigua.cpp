/*
 * Reads timetable files from version '2' up to kUltimaVersionAntigua and puts them into the engine
 * model in two stages. AnalizadorAntiguo picks the row of kFormatosLecturaAntigua for the version
 * and parses the parts, in file order, into a ContenidoAntiguo. InstalaContenidoAntiguo then fills
 * the globals and turns abbreviations into indices, which works only once the entities are
 * installed. The separate legacy comment file also has a reading step and an installing step, and
 * the latter needs the model in place because it looks its entities up there.
 */
#include "shell/archivos/lectura_antigua.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <span>
#include <string>

#include "engine/busqueda.h"
#include "engine/cadenas.h"
#include "engine/mediashoras.h"
#include "engine/modelo.h"
#include "platform/binio/recordio.h"
#include "shell/archivos/campos.h"
#include "shell/archivos/formato_horario.h"

namespace {

using F = FalloLectura;
using T = TipoCampo;

// ---- the code pages ----

// CP850 bytes 0x80..0xFF as CP1252. Characters 1252 lacks (box drawing,
// shades, a few letters) take the nearest plain sign.
constexpr unsigned char kOemAAnsi[128] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,  // 0x80
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xF8, 0xA3, 0xD8, 0xD7, 0x83,  // 0x90
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0xAE, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,  // 0xA0
    0x23, 0x23, 0x23, 0xA6, 0x2B, 0xC1, 0xC2, 0xC0, 0xA9, 0x2B, 0xA6, 0x2B, 0x2B, 0xA2, 0xA5, 0x2B,  // 0xB0
    0x2B, 0x2B, 0x2B, 0x2B, 0x2D, 0x2B, 0xE3, 0xC3, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x3D, 0x2B, 0xA4,  // 0xC0
    0xF0, 0xD0, 0xCA, 0xCB, 0xC8, 0x69, 0xCD, 0xCE, 0xCF, 0x2B, 0x2B, 0x23, 0x5F, 0xA6, 0xCC, 0x2D,  // 0xD0
    0xD3, 0xDF, 0xD4, 0xD2, 0xF5, 0xD5, 0xB5, 0xFE, 0xDE, 0xDA, 0xDB, 0xD9, 0xFD, 0xDD, 0xAF, 0xB4,  // 0xE0
    0xAD, 0xB1, 0x3D, 0xBE, 0xB6, 0xA7, 0xF7, 0xB8, 0xB0, 0xA8, 0xB7, 0xB9, 0xB3, 0xB2, 0x23, 0xA0,  // 0xF0
};

// ---- the header ----

// The fifteen integers of an old header, in their order.
enum EnteroAntiguo : int {
  kAntDias, kAntHorasDia, kAntCorte0, kAntCorte1, kAntMaxHorasDia, kAntMinHorasDia,
  kAntNumNomAsig, kAntNumGrupos, kAntNumProfes, kAntNumAulas, kAntNumLineas,
  kAntCorte2, kAntCorte3, kAntMediasHoras, kAntNumAsigProf,
  kEnterosAntiguos
};

// Where each goes among the current header's integers.
constexpr int kDestinoCabecera[kEnterosAntiguos] = {
    kCabDias,      kCabHorasDia,   kCabCorte0,     kCabCorte1,     kCabMaxHorasDia,
    kCabMinHorasDia, kCabNumNomAsig, kCabNumGrupos, kCabNumProfes, kCabNumAulas,
    kCabNumLineas, kCabCorte2,     kCabCorte3,     kCabMediasHoras, kCabNumAsigProf,
};

// Breaks 0 and 1 each pack two breaks as a x 21 + b: b stays, a goes to the
// break four places on.
constexpr int kBaseCortes = 21;
// A stored 47 is 2 x 21 + 5: break 0 keeps 5 and break 4 receives 2. Break 1 sends its high part
// to break 5 in the same way.
constexpr int kCortesEmpaquetados[] = {kCabCorte0, kCabCorte1};
// This relies on the six breaks being consecutive in CampoCabecera; one distance then serves both
// packed breaks.
constexpr int kSaltoCorteAlto = kCabCorte4 - kCabCorte0;

// ---- the layouts, version by version ----

constexpr Campo kNomAsig24[] = {
    {0, 21, CAMPO_DE(TNomAsig, NOMBRE), T::Texto},
    {21, 5, CAMPO_DE(TNomAsig, ABREV), T::Texto},
};

// The fields of kNomAsig24 plus POND at byte 26, which takes the record from 26 to 27 bytes.
constexpr Campo kNomAsigNombreCorto[] = {
    {0, 21, CAMPO_DE(TNomAsig, NOMBRE), T::Texto},
    {21, 5, CAMPO_DE(TNomAsig, ABREV), T::Texto},
    {26, 1, CAMPO_DE(TNomAsig, POND), T::Byte},
};

// The name grows from 21 to 41 bytes and pushes the rest 20 places on: ABREV from 21 to 41, POND
// from 26 to 46.
constexpr Campo kNomAsigNombreLargo[] = {
    {0, 41, CAMPO_DE(TNomAsig, NOMBRE), T::Texto},
    {41, 5, CAMPO_DE(TNomAsig, ABREV), T::Texto},
    {46, 1, CAMPO_DE(TNomAsig, POND), T::Byte},
};

// The three colour fields must stay last, because kNomAsigC is this same table with its last three
// entries cut off.
constexpr Campo kNomAsigDG[] = {
    {0, 41, CAMPO_DE(TNomAsig, NOMBRE), T::Texto},
    {41, 5, CAMPO_DE(TNomAsig, ABREV), T::Texto},
    {46, 9, CAMPO_DE(TNomAsig, ABREV8), T::Texto},
    {55, 1, CAMPO_DE(TNomAsig, POND), T::Byte},
    {56, 4, CAMPO_DE(TNomAsig, COLORFONDO), T::Entero32},
    {60, 4, CAMPO_DE(TNomAsig, ESTILOFOND), T::Entero32},
    {64, 4, CAMPO_DE(TNomAsig, COLORFUENT), T::Entero32},
};

// As D to G without the colours.
constexpr std::span<const Campo> kNomAsigC(kNomAsigDG, std::size(kNomAsigDG) - 3);

// Groups, teachers and rooms share one fixed record; the packed maximum and
// minimum, and the display order of C on, are read apart.
constexpr Campo kEntidad29[] = {
    {0, 20, CAMPO_DE(TEntidad, NOMBRE), T::Zona},
    {21, 4, CAMPO_DE(TEntidad, ABREV), T::Texto},
};

// Shared by A and B, whose fields lie alike and whose records differ only in total size, 98 and
// 100 bytes.
constexpr Campo kEntidadAB[] = {
    {0, 40, CAMPO_DE(TEntidad, NOMBRE), T::Zona},
    {41, 4, CAMPO_DE(TEntidad, ABREV), T::Texto},
    {49, 41, CAMPO_DE(TEntidad, condiciones), T::Zona},
};

// The display order takes bytes 0 and 1, so the name starts at 2, the abbreviation at 43 and the
// packed maximum and minimum at 48 instead of 46.
constexpr Campo kEntidadCG[] = {
    {2, 40, CAMPO_DE(TEntidad, NOMBRE), T::Zona},
    {43, 4, CAMPO_DE(TEntidad, ABREV), T::Texto},
    {50, 41, CAMPO_DE(TEntidad, DESCRIP), T::Texto},
    {92, 41, CAMPO_DE(TEntidad, condiciones), T::Zona},
};

// Fields lie packed with no padding, so 16-bit integers may start at odd offsets, as NALUM does at
// 29. Byte 20 is left out here because LeeLineas converts it by hand.
constexpr Campo kLinea28[] = {
    {0, 5, CAMPO_DE(TLineaAsig, ASIG), T::Texto},
    {5, 5, CAMPO_DE(TLineaAsig, GRUP), T::Texto},
    {10, 5, CAMPO_DE(TLineaAsig, PROF), T::Texto},
    {15, 5, CAMPO_DE(TLineaAsig, AULA[0]), T::Texto},
    {21, 8, CAMPO_DE(TLineaAsig, SESI), T::Texto},
    {29, 2, CAMPO_DE(TLineaAsig, NALUM), T::Entero16},
    {31, 1, CAMPO_DE(TLineaAsig, TIPO), T::Byte},
    {32, 2, CAMPO_DE(TLineaAsig, NCON), T::Entero16},
    {34, 8, CAMPO_DE(TLineaAsig, SESICON), T::Texto},
};
// Versions 2 to 8 keep the hours as one binary byte.
constexpr std::size_t kPosNHorasBinario = 20;

// The hours become a four-byte text at 20 and the session texts grow from 8 to 15 bytes. The
// fields still touch one another, up to 59 + 41 = 100.
constexpr Campo kLinea9A[] = {
    {0, 5, CAMPO_DE(TLineaAsig, ASIG), T::Texto},
    {5, 5, CAMPO_DE(TLineaAsig, GRUP), T::Texto},
    {10, 5, CAMPO_DE(TLineaAsig, PROF), T::Texto},
    {15, 5, CAMPO_DE(TLineaAsig, AULA[0]), T::Texto},
    {20, 4, CAMPO_DE(TLineaAsig, NHORAS), T::Texto},
    {24, 15, CAMPO_DE(TLineaAsig, SESI), T::Texto},
    {39, 2, CAMPO_DE(TLineaAsig, NALUM), T::Entero16},
    {41, 1, CAMPO_DE(TLineaAsig, TIPO), T::Byte},
    {42, 2, CAMPO_DE(TLineaAsig, NCON), T::Entero16},
    {44, 15, CAMPO_DE(TLineaAsig, SESICON), T::Texto},
    {59, 41, CAMPO_DE(TLineaAsig, condiciones), T::Zona},
};

// The 16-bit integers now start at even offsets, which leaves bytes 39 and 43 unread and makes the
// record two bytes longer than in 9 and A.
constexpr Campo kLineaB[] = {
    {0, 5, CAMPO_DE(TLineaAsig, ASIG), T::Texto},
    {5, 5, CAMPO_DE(TLineaAsig, GRUP), T::Texto},
    {10, 5, CAMPO_DE(TLineaAsig, PROF), T::Texto},
    {15, 5, CAMPO_DE(TLineaAsig, AULA[0]), T::Texto},
    {20, 4, CAMPO_DE(TLineaAsig, NHORAS), T::Texto},
    {24, 15, CAMPO_DE(TLineaAsig, SESI), T::Texto},
    {40, 2, CAMPO_DE(TLineaAsig, NALUM), T::Entero16},
    {42, 1, CAMPO_DE(TLineaAsig, TIPO), T::Byte},
    {44, 2, CAMPO_DE(TLineaAsig, NCON), T::Entero16},
    {46, 15, CAMPO_DE(TLineaAsig, SESICON), T::Texto},
    {61, 41, CAMPO_DE(TLineaAsig, condiciones), T::Zona},
};

// The same 102 bytes as B, but the unread byte moves from 39 to 20, so NHORAS and SESI start one
// place later. The size alone cannot tell the two layouts apart.
constexpr Campo kLineaC[] = {
    {0, 5, CAMPO_DE(TLineaAsig, ASIG), T::Texto},
    {5, 5, CAMPO_DE(TLineaAsig, GRUP), T::Texto},
    {10, 5, CAMPO_DE(TLineaAsig, PROF), T::Texto},
    {15, 5, CAMPO_DE(TLineaAsig, AULA[0]), T::Texto},
    {21, 4, CAMPO_DE(TLineaAsig, NHORAS), T::Texto},
    {25, 15, CAMPO_DE(TLineaAsig, SESI), T::Texto},
    {40, 2, CAMPO_DE(TLineaAsig, NALUM), T::Entero16},
    {42, 1, CAMPO_DE(TLineaAsig, TIPO), T::Byte},
    {44, 2, CAMPO_DE(TLineaAsig, NCON), T::Entero16},
    {46, 15, CAMPO_DE(TLineaAsig, SESICON), T::Texto},
    {61, 41, CAMPO_DE(TLineaAsig, condiciones), T::Zona},
};

// tipoConexAntiguo at 46 and NIVELCON at 48 push SESICON from 46 to 50 and the conditions from 61
// to 65, hence 106 bytes.
constexpr Campo kLineaD[] = {
    {0, 5, CAMPO_DE(TLineaAsig, ASIG), T::Texto},
    {5, 5, CAMPO_DE(TLineaAsig, GRUP), T::Texto},
    {10, 5, CAMPO_DE(TLineaAsig, PROF), T::Texto},
    {15, 5, CAMPO_DE(TLineaAsig, AULA[0]), T::Texto},
    {21, 4, CAMPO_DE(TLineaAsig, NHORAS), T::Texto},
    {25, 15, CAMPO_DE(TLineaAsig, SESI), T::Texto},
    {40, 2, CAMPO_DE(TLineaAsig, NALUM), T::Entero16},
    {42, 1, CAMPO_DE(TLineaAsig, TIPO), T::Byte},
    {44, 2, CAMPO_DE(TLineaAsig, NCON), T::Entero16},
    {46, 1, CAMPO_DE(TLineaAsig, tipoConexAntiguo), T::Byte},
    {48, 2, CAMPO_DE(TLineaAsig, NIVELCON), T::Entero16},
    {50, 15, CAMPO_DE(TLineaAsig, SESICON), T::Texto},
    {65, 41, CAMPO_DE(TLineaAsig, condiciones), T::Zona},
};

// The session texts widen from 15 to 29 bytes and NCONFLEX gets a place of its own at 60. In D
// that number still has to be taken from NCON, which LeeLineas does.
constexpr Campo kLineaEG[] = {
    {0, 5, CAMPO_DE(TLineaAsig, ASIG), T::Texto},
    {5, 5, CAMPO_DE(TLineaAsig, GRUP), T::Texto},
    {10, 5, CAMPO_DE(TLineaAsig, PROF), T::Texto},
    {15, 5, CAMPO_DE(TLineaAsig, AULA[0]), T::Texto},
    {21, 4, CAMPO_DE(TLineaAsig, NHORAS), T::Texto},
    {25, 29, CAMPO_DE(TLineaAsig, SESI), T::Texto},
    {54, 2, CAMPO_DE(TLineaAsig, NALUM), T::Entero16},
    {56, 1, CAMPO_DE(TLineaAsig, TIPO), T::Byte},
    {58, 2, CAMPO_DE(TLineaAsig, NCON), T::Entero16},
    {60, 2, CAMPO_DE(TLineaAsig, NCONFLEX), T::Entero16},
    {62, 1, CAMPO_DE(TLineaAsig, tipoConexAntiguo), T::Byte},
    {64, 2, CAMPO_DE(TLineaAsig, NIVELCON), T::Entero16},
    {66, 29, CAMPO_DE(TLineaAsig, SESICON), T::Texto},
    {95, 41, CAMPO_DE(TLineaAsig, condiciones), T::Zona},
};

// The space from 15 to 65 holds ten abbreviations of five bytes, one for each of the ten bytes in
// ngr and in contadores.
constexpr Campo kAsigProfAG[] = {
    {0, 5, CAMPO_DE(FilaAsigProfAntigua, asig), T::Texto},
    {5, 6, CAMPO_DE(FilaAsigProfAntigua, nivel), T::Texto},
    {11, 4, CAMPO_DE(FilaAsigProfAntigua, curso), T::Texto},
    {15, 5, CAMPO_DE(FilaAsigProfAntigua, profes[0]), T::Texto, kColumnasAsigProf},
    {65, 10, CAMPO_DE(FilaAsigProfAntigua, ngr), T::Crudo},
    {75, 10, CAMPO_DE(FilaAsigProfAntigua, contadores), T::Crudo},
};

// The third argument is the record size in the file, by which LeeTodos advances. It may exceed the
// end of the last field: the fields of kEntidad29 end at 25, yet its records take 37 bytes. A
// wrong size would shift every later record.
DISPOSICION(kDNomAsig24, kNomAsig24, 26, TNomAsig);
DISPOSICION(kDNomAsigNombreCorto, kNomAsigNombreCorto, 27, TNomAsig);
DISPOSICION(kDNomAsigNombreLargo, kNomAsigNombreLargo, 47, TNomAsig);
DISPOSICION(kDNomAsigC, kNomAsigC, 56, TNomAsig);
DISPOSICION(kDNomAsigDG, kNomAsigDG, 68, TNomAsig);
DISPOSICION(kDEntidad29, kEntidad29, 37, TEntidad);
DISPOSICION(kDEntidadA, kEntidadAB, 98, TEntidad);
DISPOSICION(kDEntidadB, kEntidadAB, 100, TEntidad);
DISPOSICION(kDEntidadCG, kEntidadCG, 144, TEntidad);
DISPOSICION(kDLinea28, kLinea28, 42, TLineaAsig);
DISPOSICION(kDLinea9A, kLinea9A, 100, TLineaAsig);
DISPOSICION(kDLineaB, kLineaB, 102, TLineaAsig);
DISPOSICION(kDLineaC, kLineaC, 102, TLineaAsig);
DISPOSICION(kDLineaD, kLineaD, 106, TLineaAsig);
DISPOSICION(kDLineaEG, kLineaEG, 136, TLineaAsig);
DISPOSICION(kDAsigProfAG, kAsigProfAG, 85, FilaAsigProfAntigua);

// What the analyser needs to know about the byte layout of a range of versions. Differences in the
// meaning of the content, not in its layout, are handled by tests on the version letter in the
// analyser and in InstalaContenidoAntiguo.
struct FormatoAntiguo {
  char desde, hasta;
  Disposicion nomAsig;
  const Disposicion* nomAsigNombreCorto;  // when the tag's character 10 is '0'
  bool coloresNomAsig;
  Disposicion entidad;
  std::size_t posMaxMin;  // int16: maximum + 256 x minimum
  bool conOrden;          // an int16 display order at 0
  bool cuadroPorHora;     // one grid code per hour instead of per half hour
  Disposicion linea;
  bool nhorasBinario;
  bool conAsigProf, conComentario, conColoresConexion;
};

// Each row covers the versions whose layouts are all the same.
constexpr FormatoAntiguo kFormatosLecturaAntigua[] = {
    {'2', '3', kDNomAsig24, nullptr, false, kDEntidad29, 26, false, true, kDLinea28, true,
     false, false, false},
    {'4', '4', kDNomAsig24, nullptr, false, kDEntidad29, 26, false, true, kDLinea28, true,
     false, true, false},
    {'5', '8', kDNomAsigNombreLargo, &kDNomAsigNombreCorto, false, kDEntidad29, 26, false, true,
     kDLinea28, true, false, true, false},
    {'9', '9', kDNomAsigNombreLargo, &kDNomAsigNombreCorto, false, kDEntidad29, 26, false,
     false, kDLinea9A, false, false, true, false},
    {'A', 'A', kDNomAsigNombreLargo, &kDNomAsigNombreCorto, false, kDEntidadA, 46, false,
     false, kDLinea9A, false, true, true, false},
    {'B', 'B', kDNomAsigNombreLargo, &kDNomAsigNombreCorto, false, kDEntidadB, 46, false,
     false, kDLineaB, false, true, true, false},
    {'C', 'C', kDNomAsigC, nullptr, false, kDEntidadCG, 48, true, false, kDLineaC, false, true,
     true, false},
    {'D', 'D', kDNomAsigDG, nullptr, true, kDEntidadCG, 48, true, false, kDLineaD, false, true,
     true, true},
    {'E', kUltimaVersionAntigua, kDNomAsigDG, nullptr, true, kDEntidadCG, 48, true, false,
     kDLineaEG, false, true, true, true},
};

// Both ends of a range are included. Null means that no row covers the version, and LeeCabecera
// reports that as Incompatible.
const FormatoAntiguo* FormatoAntiguoDe(char version) {
  for (const FormatoAntiguo& f : kFormatosLecturaAntigua)
    if (version >= f.desde && version <= f.hasta) return &f;
  return nullptr;
}

// Counted from 0: in a tag shaped like "PALVEX-VR.00E" it is the first character after the dot.
constexpr std::size_t kPosNombreCortoEtiqueta = 10;
constexpr int kEstiloNomAsig = 4;
constexpr int kPondPorDefecto = 1;
constexpr std::size_t kTamColoresConexion = 16;
// The three integers lie at 4, 8 and 12 of each 16-byte record; the first four bytes are not read.
constexpr std::size_t kPosColoresConexion = 4;
constexpr int kByteBajo = 256;
// Display orders are spaced out: records 0, 1 and 2 get 10, 20 and 30.
constexpr int kOrdenPaso = 10;
constexpr char kConexionFlexibleAntigua = 'F';

// ---- small readers ----

template <typename Entero, typename Lectura>
Entero EnteroEn(std::string_view registro, std::size_t pos, Lectura lee) {
  // The member pointer chosen by the caller fixes the width that is read. pos must lie within the
  // record, since substr throws when it is beyond the end.
  platform::RecordReader r(registro.substr(pos));
  Entero valor = 0;
  (r.*lee)(valor);
  return valor;
}

std::int16_t I16(std::string_view registro, std::size_t pos) {
  return EnteroEn<std::int16_t>(registro, pos, &platform::RecordReader::i16);
}

std::int32_t I32(std::string_view registro, std::size_t pos) {
  return EnteroEn<std::int32_t>(registro, pos, &platform::RecordReader::i32);
}

// n records of tam bytes, each made by lee(record, index, its bytes).
template <typename Registro, typename Lee>
bool LeeTodos(Trozos& t, int n, std::size_t tam, std::vector<Registro>& destino, Lee lee) {
  // The whole table is checked against the bytes left before anything is allocated, so a count the
  // file cannot back fails early. The product is taken in size_t, and n must not be negative.
  if (!t.Quedan(static_cast<std::size_t>(n) * tam)) return false;
  destino.assign(static_cast<std::size_t>(n), Registro{});
  for (int i = 0; i < n; ++i) lee(destino[i], i, t.Toma(tam));
  return true;
}

// ---- what the old layouts leave to the reader ----

// A group text of version 9 holds course and group at its start and the
// level from its seventh character.
void PartePorTextoDeGrupo(TEntidad& g) {
  constexpr std::size_t kInicioNivel = 6, kMaxNivel = 5, kMaxCurso = 3;
  // The text is copied out first because the memset below wipes the field it comes from.
  const std::string texto(TextoCampo(g.NOMBRE));
  std::memset(g.NOMBRE, 0, sizeof g.NOMBRE);
  if (texto.empty()) return;
  if (texto.size() > kInicioNivel)
    CopiaTexto(g.NIVEL(), TEntidad::kLongNivel, texto.substr(kInicioNivel, kMaxNivel));
  // For "1A" the course is "1" and the group "A". A single character leaves the course empty and
  // becomes the group.
  CopiaTexto(g.CURSO(), TEntidad::kLongCurso, texto.substr(0, std::min(texto.size() - 1, kMaxCurso)));
  CopiaTexto(g.GRUPO(), TEntidad::kLongGrupo, texto.substr(texto.size() - 1));
}

// Level, course and group that a group does not give come from its
// abbreviation of at most four characters: "1A" is level 1, course 1,
// group A; "2ESB" is level 2E, course S, group B.
void PartePorAbreviatura(TEntidad& g) {
  // One part already given is enough to leave the group alone. In version 9 the name text is
  // therefore split first and this step only serves groups it left blank.
  if (g.NIVEL()[0] || g.CURSO()[0] || g.GRUPO()[0]) return;
  const std::string_view abrev = TextoCampo(g.ABREV);
  const std::size_t n = abrev.size();
  constexpr std::size_t kMaxAbrev = 4;
  if (n == 0 || n > kMaxAbrev) return;
  CopiaTexto(g.NIVEL(), TEntidad::kLongNivel, abrev.substr(0, n == kMaxAbrev ? 2 : 1));
  // The course is the last character but one: "1BA" gives level 1, course B, group A. With a
  // single character the same one serves as level, course and group.
  const std::size_t curso = n <= 2 ? 0 : n - 2;
  CopiaTexto(g.CURSO(), TEntidad::kLongCurso, abrev.substr(curso, 1));
  CopiaTexto(g.GRUPO(), TEntidad::kLongGrupo, abrev.substr(n - 1));
}

// Version 9 wrote the day selectors of the line conditions as digits.
void SelectoresComoLetras(TCondicionesPref& condiciones) {
  constexpr int kLongItem = 4;
  // Each condition takes four characters and the selector is the first of them, so only positions
  // 0, 4, 8 and so on are touched.
  for (int k = 0; k < kNumCondiciones * kLongItem; k += kLongItem) {
    char& selector = condiciones[k];
    // '1' becomes 'A' and '3' becomes 'C'; other characters, blanks included, stay as they are.
    if (selector >= '1' && selector <= '9') selector = static_cast<char>('A' + (selector - '1'));
  }
}

// ---- the parts ----

class AnalizadorAntiguo {
 public:
  // Only a view and references are kept, so the bytes and the content must outlive the analyser.
  AnalizadorAntiguo(std::string_view datos, ContenidoAntiguo& c) : datos_(datos), c_(c), h_(c.horario) {}

  FalloLectura Lee() {
    std::size_t cuerpo = 0;
    if (const F f = LeeCabecera(cuerpo); f != F::Ninguno) return f;
    Trozos t(datos_, cuerpo);
    // No part records where it starts: each begins where the one before ended, so this order is
    // the file's order and cannot change. The first failure stops the chain, and bytes left over
    // at the end also count as damage.
    if (!LeeNomAsig(t) || !LeeEntidades(t, kCabNumGrupos, h_.grupos, false) ||
        !LeeEntidades(t, kCabNumProfes, h_.profes, false) ||
        !LeeEntidades(t, kCabNumAulas, h_.aulas, true) || !LeeLineas(t) || !LeeAsigProf(t) ||
        !LeeComentario(t) || !LeeConexiones(t) || !t.AlFinal())
      return F::Danado;
    // The adjustments need the complete entity tables, and the departments are then computed from
    // the adjusted teachers.
    AjustaEntidades();
    h_.departamentos = Departamentos(h_.profes);
    return F::Ninguno;
  }

 private:
  int Valor(int k) const { return h_.cabecera.campos[k]; }
  char Version() const { return h_.cabecera.Version(); }

  FalloLectura LeeCabecera(std::size_t& cuerpo) {
    std::array<int, kEnterosAntiguos> enteros{};
    if (const F f = LeeCabeceraTexto(datos_, h_.cabecera.etiqueta, enteros, cuerpo); f != F::Ninguno)
      return f;
    // The version is part of the tag, so it is known only after the text header has been read.
    formato_ = FormatoAntiguoDe(Version());
    if (!formato_) return F::Incompatible;
    auto& campos = h_.cabecera.campos;
    // The old header supplies fifteen of the thirty integers; those without an old counterpart
    // stay 0 unless set below.
    campos.fill(0);
    for (int k = 0; k < kEnterosAntiguos; ++k) campos[kDestinoCabecera[k]] = enteros[k];
    for (int corte : kCortesEmpaquetados) {
      // The high part must be taken out before the next line replaces the packed value with its
      // remainder.
      campos[corte + kSaltoCorteAlto] = campos[corte] / kBaseCortes;
      campos[corte] %= kBaseCortes;
    }
    // Versions 2 to 9 store no such rows. With the count at 0, LeeAsigProf takes no bytes whatever
    // the header said.
    if (!formato_->conAsigProf) campos[kCabNumAsigProf] = 0;
    campos[kCabUltimaSesion] = -1;  // no solution in these files
    h_.mediasHoras = campos[kCabMediasHoras];
    // Checked last, once the integers are in their current places and the breaks are unpacked.
    return CompruebaCabecera(h_.cabecera);
  }

  const Disposicion& DisposicionNomAsig() const {
    // Only versions 5 to B have a short form. There a '0' in the tag selects records of 27 bytes
    // instead of 47; in the other versions the pointer is null and the character has no effect.
    const bool corto = h_.cabecera.etiqueta[kPosNombreCortoEtiqueta] == '0';
    return corto && formato_->nomAsigNombreCorto ? *formato_->nomAsigNombreCorto : formato_->nomAsig;
  }

  bool LeeNomAsig(Trozos& t) {
    const Disposicion& d = DisposicionNomAsig();
    c_.coloresNomAsig = formato_->coloresNomAsig;
    return LeeTodos(t, Valor(kCabNumNomAsig), d.tam, h_.nomAsig,
                    [&d](TNomAsig& a, int i, std::string_view r) {
                      // Defaults go in before the record is read, so that a layout holding the
                      // field overwrites them and one without it keeps them. Versions 2 to 4 have
                      // no POND, and only D onwards has ESTILOFOND.
                      a.POND = kPondPorDefecto;
                      a.ESTILOFOND = kEstiloNomAsig;
                      LeeRegistro(r, &a, d);
                      a.ID = i;
                    });
  }

  int CeldasCuadro() const {
    // Five days of eight hours give 40 codes when stored by hour and 80 when stored by half hour.
    const int horas = Valor(kCabDias) * Valor(kCabHorasDia);
    return formato_->cuadroPorHora ? horas : 2 * horas;
  }

  // The fixed records of a kind, then one grid each.
  bool LeeEntidades(Trozos& t, int campo, std::vector<TEntidad>& destino, bool aulas) {
    const FormatoAntiguo& f = *formato_;
    const bool leido = LeeTodos(t, Valor(campo), f.entidad.tam, destino,
                                [&f](TEntidad& e, int i, std::string_view r) {
                                  // Fields absent from the version's layout keep the values of an
                                  // empty entity.
                                  e = EntidadVacia();
                                  LeeRegistro(r, &e, f.entidad);
                                  e.ID = i;
                                  if (f.conOrden) e.N = I16(r, 0);
                                  // A stored 1310 is 5 x 256 + 30, which gives MAXALUM 30 and
                                  // MINHDIA 5.
                                  const int v = I16(r, f.posMaxMin);
                                  e.MAXALUM = v % kByteBajo;
                                  e.MINHDIA = v / kByteBajo;
                                });
    const std::size_t celdas = static_cast<std::size_t>(CeldasCuadro());
    // The grids follow as one block after all the fixed records of the kind, so they are checked
    // together and read in a second pass over the same entities.
    if (!leido || !t.Quedan(destino.size() * celdas)) return false;
    for (TEntidad& e : destino) LeeCuadro(t.Toma(celdas), e);
    // The size is given in half hours for every version, because LeeCuadro has already spread the
    // hourly codes.
    DepuraCuadros(destino, 2 * Valor(kCabDias) * Valor(kCabHorasDia), aulas);
    return true;
  }

  void LeeCuadro(std::string_view guardado, TEntidad& e) const {
    // An hourly code fills two half-hour cells: code 3 goes to cells 6 and 7. Half-hour codes are
    // copied one to one.
    const int porCelda = formato_->cuadroPorHora ? 2 : 1;
    for (std::size_t k = 0; k < guardado.size(); ++k)
      std::fill_n(e.cuadro + k * porCelda, porCelda, guardado[k]);
  }

  // Supplies what some versions leave out or write differently. The comparison with 'C' takes in
  // the digit versions as well, since digits sort before letters.
  void AjustaEntidades() {
    const char v = Version();
    for (TEntidad& g : h_.grupos) {
      if (v == '9') PartePorTextoDeGrupo(g);
      PartePorAbreviatura(g);
    }
    if (v == '2')
      for (TEntidad& p : h_.profes) {
        // Version 2 gives every teacher the daily limits of the header, replacing the minimum
        // unpacked from the teacher's own record.
        p.MAXHDIA() = Valor(kCabMaxHorasDia);
        p.MINHDIA = Valor(kCabMinHorasDia);
      }
    // Before C the display order was the record's place.
    if (v < 'C')
      for (auto* entidades : {&h_.grupos, &h_.profes, &h_.aulas})
        for (TEntidad& e : *entidades) e.N = kOrdenPaso * (e.ID + 1);
  }

  bool LeeLineas(Trozos& t) {
    const FormatoAntiguo& f = *formato_;
    const char v = Version();
    return LeeTodos(t, Valor(kCabNumLineas), f.linea.tam, h_.lineas,
                    [&f, v](TLineaAsig& l, int i, std::string_view r) {
                      l = LineaVacia();
                      LeeRegistro(r, &l, f.linea);
                      // A line without a subject is an empty slot, as in
                      // every data file.
                      if (l.ASIG[0] == '\0') {
                        // Emptying the line again discards whatever else the record held. The slot
                        // itself stays, so the lines after it keep their positions and their IDs.
                        l = LineaVacia();
                        return;
                      }
                      l.ID = i;
                      // The byte becomes decimal text, 3 giving "3". The unsigned cast keeps
                      // values above 127 from turning negative.
                      if (f.nhorasBinario)
                        CopiaTexto(l.NHORAS, std::to_string(static_cast<unsigned char>(r[kPosNHorasBinario])));
                      if (v == '9') SelectoresComoLetras(l.condiciones);
                      // D has a single connection number and marks it as flexible by type. A line
                      // with NCON 7 and type 'F' ends with NCONFLEX 7 and NCON kVacio.
                      if (v == 'D' && l.tipoConexAntiguo == kConexionFlexibleAntigua) {
                        l.NCONFLEX = l.NCON;
                        l.NCON = kVacio;
                      }
                    });
  }

  // The rows are kept as read, with their abbreviations, because subjects and teachers can be
  // looked up only in the installed model; InstalaFilaAsigProf does that later.
  bool LeeAsigProf(Trozos& t) {
    return LeeTodos(t, Valor(kCabNumAsigProf), kDAsigProfAG.tam, c_.asigProf,
                    [](FilaAsigProfAntigua& a, int, std::string_view r) { LeeRegistro(r, &a, kDAsigProfAG); });
  }

  // Versions 2 and 3 have no comment block: this succeeds without taking any bytes.
  bool LeeComentario(Trozos& t) {
    return !formato_->conComentario || LeeBloque(t, h_.comentarioGeneral);
  }

  bool LeeConexiones(Trozos& t) {
    // No matrices are read from these files; the vector only gets its full count of default
    // elements.
    h_.matrices.resize(gMaxConexiones);
    c_.coloresConexion = formato_->conColoresConexion;
    if (!c_.coloresConexion) {
      // The table has its full size even when the file stores no colours; PonColoresPorDefecto
      // supplies them after installation.
      h_.conexiones.assign(gMaxConexiones, TConexion{});
      return true;
    }
    // The number of colour records is the model's capacity, not a count from the header.
    return LeeTodos(t, gMaxConexiones, kTamColoresConexion, h_.conexiones,
                    [](TConexion& cx, int, std::string_view r) {
                      cx.COLORFONDO = I32(r, kPosColoresConexion);
                      cx.ESTILOFOND = I32(r, kPosColoresConexion + 4);
                      cx.COLORFUENT = I32(r, kPosColoresConexion + 8);
                    });
  }

  std::string_view datos_;
  ContenidoAntiguo& c_;
  ContenidoHorario& h_;
  // Null until LeeCabecera succeeds. The methods that read the parts use it without testing, so
  // none may run before that.
  const FormatoAntiguo* formato_ = nullptr;
};

// ---- installing ----

int Busca(TEntidad* array, int cuenta, const char* abrev) {
  return BuscaEntidad(array, cuenta, abrev, -1);
}

// A lookup may return a value that is not a position in the array, so results are checked here
// before they are used as an index.
bool IndiceValido(int indice, int capacidad) { return indice >= 0 && indice < capacidad; }

// Works on the globals, so the content must be installed already. Subjects need only the
// background colour here, since LeeNomAsig gave them their style; connections without stored
// colours need both.
void PonColoresPorDefecto(const ContenidoAntiguo& c) {
  if (!c.coloresNomAsig)
    for (int i = 0; i < gNumNomAsig; ++i) gNomAsig[i].COLORFONDO = ColorConexion(i);
  if (!c.coloresConexion)
    for (int n = 0; n < gMaxConexiones; ++n) {
      gConexiones[n].COLORFONDO = ColorConexion(n);
      gConexiones[n].ESTILOFOND = kEstiloConexion;
    }
}

// The old layouts name the subject, group and teacher of a line by
// abbreviation only.
void ResuelveClavesLineas() {
  for (int i = 0; i < gNumLineas; ++i) {
    TLineaAsig& l = gLineas[i];
    // Empty slots keep the keys of an empty line.
    if (l.ASIG[0] == '\0') continue;
    l.IdAsig = BuscaNomAsig(l.ASIG, -1);
    l.IdGrupo = Busca(gGrupos, gNumGrupos, l.GRUP);
    l.IdProfe = Busca(gProfes, gNumProfes, l.PROF);
    // One line with an undetermined teacher is enough to raise the flag; nothing here lowers it.
    if (l.IdProfe == kIndeterminado) gProfIndet = 1;
  }
}

// The groups-in-use counters the row stored are not taken: they count the
// placed sessions, and an older file has none.
void InstalaFilaAsigProf(const FilaAsigProfAntigua& leida, int fila) {
  TAsigProf& a = gAsigProf[fila];
  a.ID = fila;
  CopiaTexto(a.NIVEL, TextoCampo(leida.nivel));
  CopiaTexto(a.CURSO, TextoCampo(leida.curso));
  const int asig = BuscaNomAsig(leida.asig, -1);
  // A subject that is not found leaves the row's IdAsig and ASIG untouched. When it is found, the
  // abbreviation is copied from the model, not from the file, so that both agree.
  if (IndiceValido(asig, gMaxNomAsig)) {
    a.IdAsig = asig;
    CopiaTexto(a.ASIG, TextoCampo(gNomAsig[asig].ABREV));
  }
  for (int k = 0; k < kColumnasAsigProf; ++k) {
    if (leida.profes[k][0] == '\0') continue;
    const int profe = Busca(gProfes, gNumProfes, leida.profes[k]);
    // An unknown teacher leaves its column untouched, and the NGR of that column is not taken
    // either. The columns are not closed up: k is the same in the file and in the model.
    if (!IndiceValido(profe, gMaxProfes)) continue;
    a.IdProfes[k] = profe;
    CopiaTexto(a.PR[k], TextoCampo(gProfes[profe].ABREV));
    a.NGR[k] = static_cast<std::int8_t>(leida.ngr[k]);
  }
}

// ---- the legacy comment file ----

constexpr std::size_t kCabeceraComentarios = 14;
// The records follow a header of 14 bytes, so the third one starts at 14 + 2 x 316 = 646. In each,
// the type is byte 0, the abbreviation bytes 1 to 5 and the text the rest.
constexpr std::size_t kTamComentarioAntiguo = 316;
constexpr std::size_t kPosAbrevComentario = 1, kTamAbrevComentario = 5;
constexpr std::size_t kPosTextoComentario = 6;
constexpr char kComentarioLibre = '\xFF';

// Where the entity of each kind of comment is looked up.
struct TipoComentarioAntiguo {
  char tipo;
  // The addresses of the globals are stored, not their values, so a lookup sees the arrays and
  // counts as they are at that moment.
  TEntidad** array;
  int* cuenta;
};

const TipoComentarioAntiguo kTiposComentario[] = {
    {'P', &gProfes, &gNumProfes},
    {'G', &gGrupos, &gNumGrupos},
    {'A', &gAulas, &gNumAulas},
};

// Null for a letter outside the table, which includes the mark of a free record.
const TipoComentarioAntiguo* TipoDeComentario(char tipo) {
  for (const TipoComentarioAntiguo& t : kTiposComentario)
    if (t.tipo == tipo) return &t;
  return nullptr;
}

// NOMBRE is left to the caller, because groups are converted through their separate parts and
// teachers and rooms as one text.
void ConvierteEntidad(TEntidad& e) {
  OemAAnsiTexto(e.ABREV);
  OemAAnsiTexto(e.condiciones);
}

}  // namespace

// Converts in place, one byte for one, up to the terminator or tam, whichever comes first. The
// length never changes, and bytes below 0x80 stay as they are.
void OemAAnsiTexto(char* texto, std::size_t tam) {
  constexpr unsigned char kPrimerOem = 0x80;
  for (std::size_t k = 0; k < tam && texto[k] != '\0'; ++k) {
    const auto c = static_cast<unsigned char>(texto[k]);
    if (c >= kPrimerOem) texto[k] = static_cast<char>(kOemAAnsi[c - kPrimerOem]);
  }
}

// To be run once per loaded model: converted letters also lie at 0x80 or above, so a second pass
// would map them again and spoil them.
void OemAAnsi() {
  for (int i = 0; i < gNumNomAsig; ++i) {
    OemAAnsiTexto(gNomAsig[i].ABREV);
    OemAAnsiTexto(gNomAsig[i].NOMBRE);
  }
  for (int i = 0; i < gNumGrupos; ++i) {
    TEntidad& g = gGrupos[i];
    ConvierteEntidad(g);
    OemAAnsiTexto(g.TURNO(), TEntidad::kLongTurno);
    OemAAnsiTexto(g.NIVEL(), TEntidad::kLongNivel);
    OemAAnsiTexto(g.CURSO(), TEntidad::kLongCurso);
    OemAAnsiTexto(g.GRUPO(), TEntidad::kLongGrupo);
  }
  for (auto [array, cuenta] : {std::pair{gProfes, gNumProfes}, std::pair{gAulas, gNumAulas}})
    for (int i = 0; i < cuenta; ++i) {
      ConvierteEntidad(array[i]);
      OemAAnsiTexto(array[i].NOMBRE);
    }
  for (int i = 0; i < gNumLineas; ++i) {
    TLineaAsig& l = gLineas[i];
    // Lines hold their own copies of the abbreviations, so these are converted like the entities'
    // own; otherwise the two would no longer match.
    for (char* texto : {l.ASIG, l.GRUP, l.PROF}) OemAAnsiTexto(texto, kLongAbrev);
    for (char* aula : l.AULA) OemAAnsiTexto(aula, kLongAbrev);
    OemAAnsiTexto(l.condiciones);
  }
  OemAAnsiTexto(gComentarioGeneral);
}

FalloLectura LeeContenidoAntiguo(std::string_view datos, ContenidoAntiguo& contenido) {
  return AnalizadorAntiguo(datos, contenido).Lee();
}

void InstalaContenidoAntiguo(ContenidoAntiguo& c, DestinoFilasArchivo* destino) {
  // Comes first because the steps below work on the globals it fills.
  InstalaContenido(c.horario, destino);
  PonColoresPorDefecto(c);
  ResuelveClavesLineas();
  for (std::size_t fila = 0; fila < c.asigProf.size(); ++fila)
    InstalaFilaAsigProf(c.asigProf[fila], static_cast<int>(fila));
  // Half hours found in the data raise the flag even when the header did not; the flag is not
  // lowered here.
  if (CompruebaMediasHoras() != kSinMediasHoras) gMediasHoras = 1;
  // The conversion waits until the abbreviations are resolved, because the rows in c still hold
  // the file's bytes and must be compared with a model in the same code page.
  if (c.horario.cabecera.Version() < 'B') OemAAnsi();
  // The session list as an emptied one leaves it, as a new timetable has.
  gUltimaSesion = 0;
}

std::vector<ComentarioAntiguo> LeeComentariosAntiguos(std::string_view datos) {
  std::vector<ComentarioAntiguo> comentarios;
  // An incomplete record at the end is ignored, and reading stops at the model's capacity for
  // comments.
  for (std::size_t pos = kCabeceraComentarios;
       pos + kTamComentarioAntiguo <= datos.size() && comentarios.size() < gMaxComentarios;
       pos += kTamComentarioAntiguo) {
    const std::string_view r = datos.substr(pos, kTamComentarioAntiguo);
    // An unknown type ends the reading but keeps the records before it. Free records are kept too
    // and are skipped on installation.
    if (r[0] != kComentarioLibre && !TipoDeComentario(r[0])) break;
    ComentarioAntiguo c{};
    c.tipo = r[0];
    CopiaTexto(c.abrev, r.substr(kPosAbrevComentario, kTamAbrevComentario));
    const std::string_view texto = r.substr(kPosTextoComentario);
    // Without a terminator, find returns npos and the whole rest of the record is taken.
    CopiaTexto(c.texto, texto.substr(0, texto.find('\0')));
    comentarios.push_back(c);
  }
  return comentarios;
}

void InstalaComentariosAntiguos(const std::vector<ComentarioAntiguo>& comentarios) {
  for (const ComentarioAntiguo& c : comentarios) {
    const TipoComentarioAntiguo* t = TipoDeComentario(c.tipo);
    if (!t || c.texto[0] == '\0') continue;  // a free record
    const int indice = BuscaEntidad(*t->array, *t->cuenta, c.abrev, -1);
    // A comment whose abbreviation is not in the model is dropped.
    if (!IndiceValido(indice, *t->cuenta)) continue;
    if (LeeComentario(*t->array, indice)) continue;  // the data file's own comment stays
    // GuardaComentario has no text parameter: the text reaches it through this global buffer,
    // which must be filled just before the call.
    CopiaTexto(gComentarioEntidad, TextoCampo(c.texto));
    GuardaComentario(*t->array, indice);
  }
  // The buffer is shared, so it is emptied to keep the last text handled from showing up as
  // another entity's comment.
  gComentarioEntidad[0] = '\0';
}
