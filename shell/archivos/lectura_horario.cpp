/*
 * Turns the bytes of a timetable data file into a checked ContenidoHorario, then installs that
 * content in the global model. Parsing runs from the text header through range checks to
 * fixed-size records, all drawn from one cursor in file order, and ends at the first failure
 * without touching the model's globals. Along the way it corrects what can be mended, such as
 * foreign grid codes, blank rows and sessions whose line is gone. Installation relies on those
 * checks and reports no failure: it empties the model, sets the header's counts, copies the
 * records and replays the placed sessions into the occupancy cells. Order matters there, since the
 * later steps look things up in arrays and counts that the earlier ones filled.
 */
#include "shell/archivos/lectura_horario.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>

#include "engine/busqueda.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/ocupacion.h"
#include "engine/preferencias.h"
#include "engine/textoslibres.h"
#include "platform/ui/uihooks.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/campos.h"
#include "shell/archivos/estado_archivo.h"

namespace {

using F = FalloLectura;

// Upper bound for table rows that test only the minimum.
constexpr int kSinLimite = std::numeric_limits<int>::max();
// Mask for the flag bits taken from a stored session; LeeSolucion clears the others.
constexpr std::uint8_t kFlagsGuardados = TSesion::kFijada | TSesion::kMarcada;
// People have one occupancy layer per time frame: OcupaSesion writes their cells at marco *
// gRanurasMax + celda, so a frame at or beyond this count would land outside their layers.
constexpr int kMarcos = gCapasOcupacion;
constexpr int kPorcentaje = 100;

// ---- the text header ----

bool EsBlanco(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the header's words as formatted input does: blanks before each.
class LectorCabecera {
 public:
  explicit LectorCabecera(std::string_view datos) : datos_(datos) {}

  // Answers an empty view when only blanks are left; CopiaEtiqueta relies on that to refuse an
  // empty file.
  std::string_view Palabra() {
    SaltaBlancos();
    const std::size_t inicio = pos_;
    while (pos_ < datos_.size() && !EsBlanco(datos_[pos_])) ++pos_;
    return datos_.substr(inicio, pos_ - inicio);
  }

  // Fails on a missing number and on one that does not fit an int, leaving valor as it was. It
  // stops at the first character that is not a digit, so "12x" gives 12 and the next read starts
  // at the x.
  bool Entero(int& valor) {
    SaltaBlancos();
    // std::from_chars takes a minus sign but no plus sign, and skips no blanks, so both are
    // handled before the call.
    if (pos_ < datos_.size() && datos_[pos_] == '+') ++pos_;
    const char* inicio = datos_.data() + pos_;
    const char* fin = datos_.data() + datos_.size();
    const auto [resto, error] = std::from_chars(inicio, fin, valor);
    if (error != std::errc{}) return false;
    pos_ += static_cast<std::size_t>(resto - inicio);
    return true;
  }

  // The one blank that ends the header.
  bool SaltaSeparador() {
    // Exactly one blank is taken: the bytes after it are binary records, and a first byte that
    // happens to equal a blank belongs to them.
    if (pos_ >= datos_.size() || !EsBlanco(datos_[pos_])) return false;
    ++pos_;
    return true;
  }

  // After SaltaSeparador this is the offset of the first record byte.
  std::size_t Posicion() const { return pos_; }

 private:
  void SaltaBlancos() {
    while (pos_ < datos_.size() && EsBlanco(datos_[pos_])) ++pos_;
  }

  // A view, not a copy: the file's bytes must outlive the reader and the words it hands out.
  std::string_view datos_;
  std::size_t pos_ = 0;
};

// A label as long as the array is refused too, which leaves a byte for the closing NUL. The answer
// is Incompatible, not Danado: without a proper label the data is not taken for a timetable file
// at all.
FalloLectura CopiaEtiqueta(std::string_view palabra, char (&etiqueta)[kLongEtiquetaArchivo]) {
  if (palabra.empty() || palabra.size() >= kLongEtiquetaArchivo) return F::Incompatible;
  CopiaTexto(etiqueta, palabra);
  return F::Ninguno;
}

// A header value outside its range: the first entry that fails decides.
struct LimiteCabecera {
  // campo indexes the header's integers; minimo and maximo are both allowed values.
  int campo, minimo, maximo;
  FalloLectura fallo;
};

// The structure sizes the arrays, so a value beyond them is damage; a count
// beyond a capacity is a file too large for this model.
constexpr LimiteCabecera kLimitesCabecera[] = {
    {kCabDias, 1, kMaxDias, F::Danado},
    {kCabHorasDia, 1, kMaxHorasDia, F::Danado},
    {kCabMediasHoras, 0, 1, F::Danado},
    {kCabDosMarcos, 0, 1, F::Danado},
    {kCabCorte0, 0, kMaxHorasDia, F::Danado},
    {kCabCorte1, 0, kMaxHorasDia, F::Danado},
    {kCabCorte2, 0, kMaxHorasDia, F::Danado},
    {kCabCorte3, 0, kMaxHorasDia, F::Danado},
    {kCabCorte4, 0, kMaxHorasDia, F::Danado},
    {kCabCorte5, 0, kMaxHorasDia, F::Danado},
    {kCabNumNomAsig, 0, kSinLimite, F::Danado},
    {kCabNumGrupos, 0, kSinLimite, F::Danado},
    {kCabNumProfes, 0, kSinLimite, F::Danado},
    {kCabNumAulas, 0, kSinLimite, F::Danado},
    {kCabNumLineas, 0, kSinLimite, F::Danado},
    {kCabNumAsigProf, 0, kSinLimite, F::Danado},
    {kCabUltimaSesion, -1, kSinLimite, F::Danado},
    {kCabNumTextosLibres, 0, kSinLimite, F::Danado},
    {kCabNumAsigDepart, 0, kSinLimite, F::Danado},
    {kCabNumNomAsig, 0, gMaxNomAsig, F::NoCabe},
    {kCabNumLineas, 0, gMaxLineas, F::NoCabe},
    {kCabNumGrupos, 0, gMaxGrupos, F::NoCabe},
    {kCabNumProfes, 0, gMaxProfes, F::NoCabe},
    {kCabNumAulas, 0, gMaxAulas, F::NoCabe},
    {kCabNumAsigProf, 0, gMaxAsigProf, F::NoCabe},
    {kCabUltimaSesion, -1, gMaxSesiones - 1, F::NoCabe},
    {kCabNumTextosLibres, 0, gMaxTextosLibres, F::NoCabe},
    {kCabNumAsigDepart, 0, gMaxAsigDepart, F::NoCabe},
};



// ---- records ----

template <typename Registro>
bool LeeRegistros(Trozos& t, int n, const Disposicion& d, const Registro& vacio,
                  std::vector<Registro>& destino) {
  // The bytes left are checked before the vector grows, so a huge count in a damaged file is
  // refused without allocating for it. n must not be negative, which the header check ensures.
  if (!t.Quedan(static_cast<std::size_t>(n) * d.tam)) return false;
  destino.assign(static_cast<std::size_t>(n), vacio);
  // Each record starts as a copy of vacio, so fields that layout d does not store keep their empty
  // values.
  for (Registro& r : destino) LeeRegistro(t.Toma(d.tam), &r, d);
  return true;
}


// The empty records the model's reset leaves; a record read starts from one.
TNomAsig NomAsigVacio() {
  // A subject with ID 0 would look like a used record, so zeroing alone is not enough: the ID has
  // to say empty.
  TNomAsig a{};
  a.ID = kVacio;
  return a;
}



TAsigProf AsigProfVacia() {
  TAsigProf a{};
  a.ID = a.IdAsig = kVacio;
  std::fill(std::begin(a.IdProfes), std::end(a.IdProfes), kVacio);
  return a;
}

TAsigDepart AsigDepartVacia() {
  TAsigDepart a{};
  a.ID = a.IdAsig = kVacio;
  std::fill(std::begin(a.IdProfes), std::end(a.IdProfes), kVacio);
  return a;
}

// ---- what reading corrects ----

bool CodigoDeCuadro(char c, bool aula) {
  // strchr also finds the closing NUL of its string, so '\0' has to be ruled out first or a zero
  // byte would pass as a grid code.
  if (c != '\0' && std::strchr(".pxzoad", c)) return true;
  return aula && c >= '0' && c <= '9';
}


// Rows are blanked in place, not erased, because sessions refer to lines by index. A blanked row
// has ID kVacio, which is how NombraLineaLeida later tells that a session's line is gone.
void VaciaLineasSinAsignatura(std::vector<TLineaAsig>& lineas) {
  for (TLineaAsig& l : lineas)
    if (l.ASIG[0] == '\0') l = LineaVacia();
}

// One past the last used row; gaps before it still count. With IDs 0, empty, 2, empty the loop
// stops at index 2 and answers 3.
template <typename Fila>
int FilasEnUso(const std::vector<Fila>& filas) {
  for (int i = static_cast<int>(filas.size()) - 1; i >= 0; --i)
    if (filas[i].ID != kVacio) return i + 1;
  return 0;
}

// A row that claims another slot is not trusted.
void VaciaAsigProfAjenas(std::vector<TAsigProf>& filas) {
  for (int i = 0; i < static_cast<int>(filas.size()); ++i)
    if (filas[i].ID != i && filas[i].ID != kVacio) filas[i] = AsigProfVacia();
}

// Must run before FilasEnUso, so that trailing rows without a department drop out of the count.
void VaciaAsigDepartSinDepartamento(std::vector<TAsigDepart>& filas) {
  for (TAsigDepart& a : filas)
    if (a.DEPART[0] == '\0') a = AsigDepartVacia();
}

template <std::size_t N>
bool TieneMediaHora(const char (&campo)[N]) {
  return TextoCampo(campo).find(kMediaHora) != std::string_view::npos;
}

// ---- sessions and their lines ----

bool EsRelleno(const TSesion& s) { return s.linea == kVacio; }

// A filler, or an index into the model's lines: no writer stores another.
bool LineaPosible(const TSesion& s) { return EsRelleno(s) || (s.linea >= 0 && s.linea < gMaxLineas); }

// Stricter than LineaPosible: the index must fall among the rows read and the row must not be
// blank. A session failing only here costs its ring, while one failing LineaPosible makes the
// whole file damaged.
bool NombraLineaLeida(const TSesion& s, const std::vector<TLineaAsig>& lineas) {
  return s.linea >= 0 && static_cast<std::size_t>(s.linea) < lineas.size() && lineas[s.linea].ID != kVacio;
}

// Takes out every ring with a session of a line that is not among the lines
// read; the rest keep their order, and their links follow them. The rings
// must be closed. Answers how many sessions went.
int QuitaAnillosSinLinea(std::vector<TSesion>& sesiones, const std::vector<TLineaAsig>& lineas) {
  // Example: sessions 0 and 1 link to each other, 2 links to itself, and 1 names a lost line. Both
  // 0 and 1 are marked, 2 moves to index 0 with its link rewritten to 0, and the answer is 2.
  const std::size_t n = sesiones.size();
  std::vector<bool> quitada(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (quitada[i] || EsRelleno(sesiones[i]) || NombraLineaLeida(sesiones[i], lineas)) continue;
    // Marks the whole ring from i and stops on coming back to a marked session. An unclosed chain
    // could leave the ring or the list, hence the need for AnillosCerrados beforehand.
    for (std::size_t j = i; !quitada[j]; j = static_cast<std::size_t>(sesiones[j].siguiente)) quitada[j] = true;
  }
  std::vector<std::int32_t> nuevoIndice(n, kVacio);
  std::vector<TSesion> quedan;
  for (std::size_t i = 0; i < n; ++i) {
    if (quitada[i]) continue;
    nuevoIndice[i] = static_cast<std::int32_t>(quedan.size());
    quedan.push_back(sesiones[i]);
  }
  if (quedan.size() == n) return 0;
  // A closed ring is taken out whole, so the next of a session that stays stays too.
  for (TSesion& s : quedan) s.siguiente = nuevoIndice[static_cast<std::size_t>(s.siguiente)];
  sesiones = std::move(quedan);
  return static_cast<int>(n - sesiones.size());
}

bool AlgunaLineaConMediaHora(const std::vector<TLineaAsig>& lineas) {
  return std::any_of(lineas.begin(), lineas.end(), [](const TLineaAsig& l) {
    return TieneMediaHora(l.NHORAS) || TieneMediaHora(l.SESI) || TieneMediaHora(l.SESICON);
  });
}



// ---- the parts ----

class Analizador {
 public:
  Analizador(std::string_view datos, ContenidoHorario& c) : datos_(datos), c_(c) {}

  // The header is range-checked before any record is read because its values size the vectors and
  // loops that follow. Bytes left after the last part count as damage, just like missing ones. On
  // failure the content may be half filled and must not be installed.
  FalloLectura Lee() {
    std::size_t cuerpo = 0;
    if (const F f = LeeCabeceraTexto(datos_, c_.cabecera.etiqueta, c_.cabecera.campos, cuerpo);
        f != F::Ninguno)
      return f;
    if (const F f = CompruebaCabecera(c_.cabecera); f != F::Ninguno) return f;
    formato_ = FormatoDe(c_.cabecera.Version());
    if (!formato_) return F::Incompatible;
    Trozos t(datos_, cuerpo);
    if (!LeeDatos(t)) return F::Danado;
    if (const F f = LeeConexiones(t); f != F::Ninguno) return f;
    if (!LeeSolucion(t)) return F::Danado;
    return t.AlFinal() ? F::Ninguno : F::Danado;
  }

 private:
  int Valor(int k) const { return c_.cabecera.campos[k]; }
  // Grid cells are half hours, whatever the half-hour option says: 5 days of 6 hours give 60
  // cells.
  int CeldasUsadas() const { return 2 * Valor(kCabDias) * Valor(kCabHorasDia); }
  // Columns of a connection matrix: 5 days of 6 hours give 30, or 60 with half hours. LeeDatos
  // must have settled mediasHoras first, since the lines can raise it.
  int ColumnasSemana() const { return Valor(kCabDias) * Valor(kCabHorasDia) * (c_.mediasHoras + 1); }

  bool LeeDatos(Trozos& t) {
    const FormatoVersion& f = *formato_;
    // The reads share one cursor, and || runs them left to right and stops at the first failure,
    // so their order here is the order of the parts in the file.
    if (!LeeRegistros(t, Valor(kCabNumNomAsig), f.nomAsig, NomAsigVacio(), c_.nomAsig) ||
        !LeeEntidades(t, kCabNumGrupos, c_.grupos, false) ||
        !LeeEntidades(t, kCabNumProfes, c_.profes, false) ||
        !LeeEntidades(t, kCabNumAulas, c_.aulas, true) ||
        !LeeRegistros(t, Valor(kCabNumLineas), f.linea, LineaVacia(), c_.lineas) ||
        !LeeRegistros(t, Valor(kCabNumAsigProf), f.asigProf, AsigProfVacia(), c_.asigProf))
      return false;
    // May also write "-" into teachers without a department, so it works on the records
    // themselves.
    c_.departamentos = Departamentos(c_.profes);
    VaciaLineasSinAsignatura(c_.lineas);
    // Half hours are on if the header says so or if a line uses them. The header's own field stays
    // as read, which is why InstalaContenido sets gMediasHoras again from this value.
    c_.mediasHoras = Valor(kCabMediasHoras) || AlgunaLineaConMediaHora(c_.lineas) ? 1 : 0;
    // Disowned rows must be blanked before the next step counts the rows in use; otherwise a stray
    // last row would keep the count too high.
    VaciaAsigProfAjenas(c_.asigProf);
    c_.cabecera.campos[kCabNumAsigProf] = FilasEnUso(c_.asigProf);
    return LeeAsigDepart(t);
  }

  bool LeeEntidades(Trozos& t, int campo, std::vector<TEntidad>& destino, bool aulas) {
    if (!LeeRegistros(t, Valor(campo), formato_->entidad, EntidadVacia(), destino)) return false;
    // Only the cells of the file's own week are checked, so the header's days and hours must
    // already be within range.
    DepuraCuadros(destino, CeldasUsadas(), aulas);
    return true;
  }

  bool LeeAsigDepart(Trozos& t) {
    // Null when the version stores no such rows. The count is then set to 0, so the installed
    // header does not announce rows that were never read.
    const Disposicion* d = formato_->asigDepart;
    if (!d) {
      c_.cabecera.campos[kCabNumAsigDepart] = 0;
      return true;
    }
    if (!LeeRegistros(t, Valor(kCabNumAsigDepart), *d, AsigDepartVacia(), c_.asigDepart))
      return false;
    VaciaAsigDepartSinDepartamento(c_.asigDepart);
    c_.cabecera.campos[kCabNumAsigDepart] = FilasEnUso(c_.asigDepart);
    return true;
  }

  FalloLectura LeeConexiones(Trozos& t) {
    // The number of connections is fixed at gMaxConexiones and not given by the header; unused
    // ones are stored as well.
    if (!LeeRegistros(t, gMaxConexiones, kDispConexion, TConexion{}, c_.conexiones))
      return F::Danado;
    // These bounds keep the size arithmetic of LeeMatriz small and positive.
    for (const TConexion& cx : c_.conexiones)
      if (cx.filas < 0 || cx.filas > gMaxLineasConexion || cx.columnas < 0 ||
          cx.columnas > gRanurasMax)
        return F::Danado;
    // Sized even when the version stores no matrices: InstalaConexiones takes one entry for each
    // connection, and an empty one installs as null.
    c_.matrices.resize(gMaxConexiones);
    if (!formato_->conMatrices) return F::Ninguno;
    for (int n = 0; n < gMaxConexiones; ++n)
      if (const F f = LeeMatriz(t, n); f != F::Ninguno) return f;
    return F::Ninguno;
  }

  // Rows + 1 chunks of the stored columns + 1 cells, chunk k at cell k x S of
  // a matrix of the week's row stride S.
  FalloLectura LeeMatriz(Trozos& t, int n) {
    TConexion& cx = c_.conexiones[n];
    const int guardadas = cx.columnas;
    // A connection without rows or columns has no cell bytes in the file, so nothing may be taken
    // from the cursor.
    if (cx.filas <= 0 || guardadas <= 0) return F::Ninguno;
    const int paso = ColumnasSemana();
    // Wider rows would run over the following row, since rows start paso cells apart in memory.
    if (guardadas > paso) return F::Danado;
    const std::size_t porFila = static_cast<std::size_t>(guardadas) + 1;
    if (!t.Quedan((cx.filas + 1) * porFila * kTamCeldaConex)) return F::Danado;
    // The final + 1 makes room for the extra cell of the last chunk. With 2 rows, paso 30 and 30
    // stored columns, the last cell written is 2 * 30 + 30 = 90, so 91 cells are needed.
    const std::size_t celdas = static_cast<std::size_t>(cx.filas + 1) * paso + 1;
    CeldasModelo matriz(static_cast<TCeldaConex*>(ReservaMemoriaModelo(celdas * sizeof(TCeldaConex))));
    if (!matriz) return F::SinMemoria;
    // Narrower stored rows leave cells between chunks that no read fills, so every cell gets its
    // initial value first.
    for (std::size_t i = 0; i < celdas; ++i) IniciaCeldaConex(matriz.get() + i);
    // When the stored columns equal paso, the extra cell of chunk k is also the first cell of
    // chunk k + 1. Reading in rising order lets the later chunk's value stand.
    for (int k = 0; k <= cx.filas; ++k)
      for (std::size_t j = 0; j < porFila; ++j)
        LeeRegistro(t.Toma(kTamCeldaConex), matriz.get() + k * paso + j, kDispCeldaConex);
    // From here on columnas is the row stride in memory, no longer the stored width: 4 stored
    // columns in a week of 30 become 30.
    cx.columnas = paso;
    c_.matrices[n] = std::move(matriz);
    return F::Ninguno;
  }

  bool LeeSolucion(Trozos& t) {
    const FormatoVersion& f = *formato_;
    // One comment record for each teacher, group and room the header counts, whether or not it has
    // text.
    const int numComentarios = Valor(kCabNumProfes) + Valor(kCabNumGrupos) + Valor(kCabNumAulas);
    if (!LeeBloque(t, c_.comentarioGeneral) ||
        !LeeRegistros(t, Valor(kCabUltimaSesion) + 1, f.sesion, TSesion{}, c_.sesiones) ||
        !LeeBloque(t, c_.comentarioSolucion) ||
        !LeeRegistros(t, Valor(kCabNumTextosLibres), f.textoLibre, TextoLibreLeido{}, c_.textos) ||
        !LeeRegistros(t, numComentarios, kDispComentario, TComentario{}, c_.comentarios))
      return false;
    c_.textosConAbreviaturas = f.textosConAbreviaturas;
    c_.lineasTextos = LineasDeTextos(c_.textos);
    for (TSesion& s : c_.sesiones) {
      // marco later indexes occupancy layers and the counters of CabeEnSuMarco without a further
      // check, so a bad value must be refused here.
      if (s.marco < 0 || s.marco >= kMarcos || !LineaPosible(s)) return false;
      s.flags &= kFlagsGuardados;  // the other bits are the search's, never the file's
    }
    // Has to come before the removal below, which follows the links without bounds checks.
    if (!AnillosCerrados(c_.sesiones)) return false;
    c_.sesionesQuitadas = QuitaAnillosSinLinea(c_.sesiones, c_.lineas);
    // Follows the removal, so the installed count matches the sessions kept; with none left it is
    // -1.
    c_.cabecera.campos[kCabUltimaSesion] = static_cast<int>(c_.sesiones.size()) - 1;
    return true;
  }


  std::string_view datos_;
  ContenidoHorario& c_;
  const FormatoVersion* formato_ = nullptr;
};

// ---- installing ----

template <typename Registro>
void Copia(const std::vector<Registro>& origen, Registro* destino) {
  // Does not check the room at destino: the header's capacity checks are what keep the counts
  // within the model's arrays.
  std::copy(origen.begin(), origen.end(), destino);
}

// The occupancy cells of the model's records stay theirs.
void InstalaEntidades(const std::vector<TEntidad>& origen, TEntidad* destino) {
  for (std::size_t i = 0; i < origen.size(); ++i) {
    // The record read carries no usable cell pointer, so the model's pointer is set aside and put
    // back; losing it would leave the entity without occupancy.
    std::int32_t* ocupacion = destino[i].ocupacion;
    destino[i] = origen[i];
    destino[i].ocupacion = ocupacion;
  }
}

void InstalaCabecera(const CabeceraHorario& c) {
  // Fields without a global have a null entry in the table and are skipped.
  for (int k = 0; k < kCamposCabecera; ++k)
    if (kGlobalesCabecera[k]) *kGlobalesCabecera[k] = c.campos[k];
  // The last value is spare room that other programs may fill: only a wish
  // this program wrote stays.
  gDeseoHuecosGeneral = CodificaDeseoHuecos(DecodificaDeseoHuecos(gDeseoHuecosGeneral));
}

int AulasNombradas(const TLineaAsig& l) {
  return static_cast<int>(std::count_if(std::begin(l.AULA), std::end(l.AULA),
                                        [](const char* aula) { return aula[0] != '\0'; }));
}

// The room of each line is resolved again, and the options the data need
// are raised (never cleared).
void ResuelveAulasYOpciones() {
  for (int i = 0; i < gNumLineas; ++i) {
    TLineaAsig& l = gLineas[i];
    if (l.ASIG[0] == '\0') continue;
    const int aulas = AulasNombradas(l);
    // Two or more named rooms make the line's room indeterminate; otherwise only the first slot is
    // looked up. That needs the rooms and their count already installed.
    l.IdAula = aulas >= 2 ? kIndeterminado : BuscaEntidad(gAulas, gNumAulas, l.AULA[0], -1);
    if (aulas >= 2) gAulasAlter = 1;
    if (l.IdAula == kIndeterminado) gAulaIndet = 1;
    if (l.IdProfe == kIndeterminado) gProfIndet = 1;
    if (l.NCONFLEX < kIndeterminado) gConexFlex = 1;
  }
}

bool ConCondiciones(const TEntidad* array, int n) {
  return std::any_of(array, array + n, [](const TEntidad& e) { return e.condiciones[0] != '\0'; });
}

bool HayCondiciones() {
  const bool enLineas = std::any_of(gLineas, gLineas + gNumLineas,
                                    [](const TLineaAsig& l) { return l.condiciones[0] != '\0'; });
  return enLineas || ConCondiciones(gProfes, gNumProfes) || ConCondiciones(gGrupos, gNumGrupos) ||
         ConCondiciones(gAulas, gNumAulas);
}

void InstalaConexiones(ContenidoHorario& c) {
  for (int n = 0; n < gMaxConexiones; ++n) {
    gConexiones[n] = c.conexiones[n];
    gConexiones[n].lineas = nullptr;
    // release hands the matrix over to the model, so the content gives up its matrices and can be
    // installed only once.
    gConexiones[n].matriz = c.matrices[n].release();
  }
}

template <std::size_t N>
void CopiaBloque(const std::array<char, N>& origen, char (&destino)[N]) {
  std::copy(origen.begin(), origen.end(), destino);
}

// ---- occupancy of the sessions read ----

bool EntidadUsable(const TEntidad* array, int capacidad, int indice) {
  // The range tests come first because they guard the array access. An entity must also be in use
  // and own occupancy cells before a session may be written to it.
  return indice >= 0 && indice < kIndeterminado && indice < capacidad &&
         array[indice].ID < kVacio && array[indice].ocupacion;
}

// The entity a session occupies: the one set by hand, else the one chosen
// for an indeterminate key, else the line's.
int EntidadEnVigor(const TEntidad* array, int capacidad, int reasignada, int asignada,
                   int elegida) {
  // A hand-set entity that is not usable is ignored, and the line's own key decides. elegida
  // counts only when that key is kIndeterminado; -1 means there is no cell to fill.
  if (EntidadUsable(array, capacidad, reasignada)) return reasignada;
  const int propia = asignada == kIndeterminado ? elegida : asignada;
  return EntidadUsable(array, capacidad, propia) ? propia : -1;
}

void OcupaPersona(const TEntidad* array, int indice, int celda, int sesion) {
  if (indice < 0) return;
  // Keeps one session index per cell and frame; unlike a room, a person has no spare layer to look
  // for.
  array[indice].ocupacion[celda] = sesion;
}

std::int32_t& CeldaAula(const TEntidad& aula, int capa, int celda) {
  // The layers of a room are parallel uses of it, not time frames as for people; each one spans
  // gRanurasMax cells.
  return aula.ocupacion[capa * gRanurasMax + celda];
}

// The first of the first capas layers whose cell is free or already held by
// the session's own ring (whose members share one use of the room); -1 none.
int CapaDisponible(const TEntidad& aula, int capas, int celda, int sesion, bool soloDelAnillo) {
  for (int capa = 0; capa < capas; ++capa) {
    const std::int32_t c = CeldaAula(aula, capa, celda);
    // With soloDelAnillo a free cell does not count: only a layer the ring already holds will do.
    if ((c == kSinPosicion && !soloDelAnillo) || MismoAnillo(c, sesion)) return capa;
  }
  return -1;
}

// With two time frames that do not overlap at this row, each frame may use
// the room up to its capacity on its own.
bool CabeEnSuMarco(const TEntidad& aula, int celda, const TSesion& s, int capacidad) {
  // Counts the layers taken at this cell by frame. Layers without a session are skipped.
  int cuenta[kMarcos] = {};
  for (int capa = 0; capa < kCapasAula; ++capa) {
    const TSesion* otra = DameSesion(CeldaAula(aula, capa, celda));
    if (otra && otra->marco >= 0 && otra->marco < kMarcos) ++cuenta[static_cast<int>(otra->marco)];
  }
  return cuenta[static_cast<int>(s.marco)] < capacidad;
}

int CapaDeAula(const TEntidad& aula, int celda, const TSesion& s, int sesion) {
  const int capacidad = CapacidadAula(aula.cuadro, s.posicion, s.longitud);
  // Row within the day: with 6 hours a day, position 26 gives 26 % 12 = 2.
  const int fila = s.posicion % (2 * gHorasDia);
  // With one frame, or frames that overlap here, everyone competes for the same capacity, so only
  // that many layers are searched.
  if (!gDosMarcos || gSolapeMarcos[0][1][fila][fila])
    return CapaDisponible(aula, std::min(capacidad, kCapasAula), celda, sesion, false);
  // The ring's own layer is tried first, as sharing it uses no capacity. Only without one must the
  // session's frame have room left, and then any free layer serves, even beyond capacidad, since
  // the other frame may hold the lower ones.
  const int delAnillo = CapaDisponible(aula, kCapasAula, celda, sesion, true);
  if (delAnillo >= 0 || !CabeEnSuMarco(aula, celda, s, capacidad)) return delAnillo;
  return CapaDisponible(aula, kCapasAula, celda, sesion, false);
}

bool OcupaAula(int aula, int celda, const TSesion& s, int sesion) {
  // A session without a usable room has nothing to occupy and does not fail.
  if (aula < 0) return true;
  const int capa = CapaDeAula(gAulas[aula], celda, s, sesion);
  if (capa < 0) return false;
  CeldaAula(gAulas[aula], capa, celda) = sesion;
  return true;
}

// Writes session i into the cells of its group, teacher and room, within
// its day; a room without a free layer unplaces the whole ring.
void OcupaSesion(int i) {
  const TSesion& s = gSesiones[i];
  // Groups have no chosen value in a session, so kVacio goes in its place.
  const int grupo = EntidadEnVigor(gGrupos, gMaxGrupos, s.grupoReasig, s.grupo, kVacio);
  const int profe = EntidadEnVigor(gProfes, gMaxProfes, s.profeReasig, s.profe, s.profeElegido);
  const int aula = EntidadEnVigor(gAulas, gMaxAulas, s.aulaReasig, s.aula, s.aulaElegida);
  const int mediasDia = 2 * gHorasDia;
  // With 6 hours a day there are 12 cells per day. A session at position 10 with length 4 would
  // reach 14, but finDia is 12, so only cells 10 and 11 are written.
  const int finDia = (s.posicion / mediasDia + 1) * mediasDia;
  const int fin = std::min(s.posicion + static_cast<int>(s.longitud), finDia);
  const int capaMarco = s.marco * gRanurasMax;
  for (int celda = s.posicion; celda < fin; ++celda) {
    OcupaPersona(gGrupos, grupo, capaMarco + celda, i);
    OcupaPersona(gProfes, profe, capaMarco + celda, i);
    if (OcupaAula(aula, celda, s, i)) continue;
    // The ring is gone from the timetable at this point, so the remaining cells must not be
    // written.
    QuitaAnillo(i);
    return;
  }
}

class Progreso {
 public:
  explicit Progreso(int total) : total_(total) {}
  void Avanza(int i) {
    // Widened to long long so that i * 100 cannot overflow. Only even, changed percentages reach
    // the window: of 200 sessions, number 7 gives 3 and is skipped, 8 gives 4 and is shown, 9
    // gives 4 again and is not. total_ must not be 0.
    const int p = static_cast<int>(static_cast<long long>(i) * kPorcentaje / total_);
    if (p % 2 != 0 || p == mostrado_) return;
    mostrado_ = p;
    platform::ui().setProgress(p, kPorcentaje);
  }

 private:
  int total_;
  int mostrado_ = -1;
};

// The allocation counters follow the placements: they are counted again
// from the sessions that stay placed.
void CuentaAsigProf(int sesiones) {
  // Clears the full capacity and the reserve rows, not just those in use, so no old count survives
  // in a row that EnlazaAsigProf may add to.
  for (int f = 0; f < gMaxAsigProf + kRegistrosReserva; ++f)
    std::fill(std::begin(gAsigProf[f].gruposUsados), std::end(gAsigProf[f].gruposUsados), 0);
  for (int i = 0; i < sesiones; ++i) EnlazaAsigProf(i);
}


// ---- free texts ----

int ResuelveAbreviatura(TEntidad* array, int cuenta, const char* abrev) {
  return BuscaEntidad(array, cuenta, abrev, -1);
}


}  // namespace

TEntidad EntidadVacia() {
  TEntidad e{};
  e.ID = kVacio;
  // The grid needs '.', because a zero byte is not a valid grid code.
  std::memset(e.cuadro, '.', sizeof e.cuadro);
  return e;
}

TLineaAsig LineaVacia() {
  TLineaAsig l{};
  // Zero would be a real index, so each reference starts as kVacio.
  l.ID = l.IdAsig = l.IdGrupo = l.IdProfe = l.IdAula = l.IdActiv = kVacio;
  l.NCON = l.NCONFLEX = l.NIVELCON = kVacio;
  std::memset(l.cuadro, '.', sizeof l.cuadro);
  return l;
}

void DepuraCuadros(std::vector<TEntidad>& entidades, int celdas, bool aula) {
  for (TEntidad& e : entidades)
    for (int c = 0; c < celdas; ++c)
      if (!CodigoDeCuadro(e.cuadro[c], aula)) e.cuadro[c] = '.';
}

// Every teacher has a department, "-" when none was given.
std::vector<std::string> Departamentos(std::vector<TEntidad>& profes) {
  static constexpr char kSinDepartamento[] = "-";
  std::vector<std::string> departamentos;
  for (TEntidad& e : profes) {
    // Empty records give no department. Names are trimmed in a local copy only, and equal ones are
    // repeated, one per teacher.
    if (e.ID == kVacio) continue;
    char texto[kLongNombre];
    CopiaTexto(texto, TextoCampo(e.DESCRIP));
    QuitaBlancosIzq(QuitaBlancosDcha(texto));
    if (texto[0] == '\0') {
      CopiaTexto(texto, kSinDepartamento);
      CopiaTexto(e.DEPART(), kLongNombre, kSinDepartamento);
    }
    departamentos.emplace_back(texto);
  }
  return departamentos;
}

std::vector<std::string> LineasDeTextos(const std::vector<TextoLibreLeido>& textos) {
  // Collects the non-empty lines of the placed texts, in order and with repeats; texts without a
  // position are left out.
  std::vector<std::string> lineas;
  for (const TextoLibreLeido& t : textos) {
    if (t.texto.posicion == kSinPosicion) continue;
    for (const char* linea : t.texto.lineas)
      if (linea[0] != '\0') lineas.emplace_back(linea);
  }
  return lineas;
}

void ColocaSesionesLeidas() {
  // Expects the header, entities, allocation rows and sessions to be installed, and the occupancy
  // cells to be empty.
  const int n = gUltimaSesion + 1;
  const int celdasUsadas = 2 * gNumDias * gHorasDia;
  Progreso progreso(std::max(n, 1));
  for (int i = 0; i < n; ++i) {
    TSesion& s = gSesiones[i];
    // Lengths are in half hours, so a session of length 1 needs the half-hour option even if
    // neither header nor lines asked for it.
    if (s.longitud == 1) gMediasHoras = 1;
    progreso.Avanza(i);
    // A position outside the week leaves the session unplaced but still in the list, with its ring
    // links intact.
    if (s.posicion < 0 || s.posicion >= celdasUsadas) {
      s.posicion = kSinPosicion;
      continue;
    }
    OcupaSesion(i);
  }
  // Counted only after the loop: a room clash can unplace a ring whose earlier members were
  // already handled.
  CuentaAsigProf(n);
}

void InstalaTextosLibres(const std::vector<TextoLibreLeido>& textos, bool conAbreviaturas) {
  for (std::size_t k = 0; k < textos.size(); ++k) {
    const TextoLibreLeido& leido = textos[k];
    TTextoLibre& t = gTextosLibres[k];
    t = leido.texto;
    // Layouts that store indices keep them as read; the others need the names looked up, so the
    // entities must be installed first.
    if (!conAbreviaturas) continue;
    t.profe = ResuelveAbreviatura(gProfes, gNumProfes, leido.profe);
    t.grupo = ResuelveAbreviatura(gGrupos, gNumGrupos, leido.grupo);
    t.aula = ResuelveAbreviatura(gAulas, gNumAulas, leido.aula);
  }
  TextosLibresCambiados();
}

// Every ring walk must come back to where it started: the links are read as
// they are, so a file whose links wander off or never close is refused.
// Links that stay in the list and reach every session exactly once form
// closed rings, whatever their order.
bool AnillosCerrados(const std::vector<TSesion>& sesiones) {
  const std::size_t n = sesiones.size();
  std::vector<bool> alcanzada(n);
  for (const TSesion& s : sesiones) {
    if (s.siguiente < 0 || static_cast<std::size_t>(s.siguiente) >= n) return false;
    // As many links as sessions, all in range and none repeated, must reach each session once.
    // Links 1, 2, 0 pass; links 1, 1 fail at the second, as session 0 would never be reached.
    if (alcanzada[s.siguiente]) return false;
    alcanzada[s.siguiente] = true;
  }
  return true;
}

bool LeeBloque(Trozos& t, std::array<char, kLongComentarioGeneral>& bloque) {
  if (!t.Quedan(bloque.size())) return false;
  const std::string_view guardado = t.Toma(bloque.size());
  std::copy(guardado.begin(), guardado.end(), bloque.begin());
  // A block that fills all its bytes loses the last one, so the text always ends within the array.
  bloque.back() = '\0';
  return true;
}

FalloLectura LeeCabeceraTexto(std::string_view datos, char (&etiqueta)[kLongEtiquetaArchivo],
                              std::span<int> enteros, std::size_t& cuerpo) {
  LectorCabecera lector(datos);
  if (const F f = CopiaEtiqueta(lector.Palabra(), etiqueta); f != F::Ninguno) return f;
  // The span's size decides how many integers are read. cuerpo is set only on success.
  for (int& entero : enteros)
    if (!lector.Entero(entero)) return F::Danado;
  if (!lector.SaltaSeparador()) return F::Danado;
  cuerpo = lector.Posicion();
  return F::Ninguno;
}

FalloLectura CompruebaCabecera(const CabeceraHorario& c) {
  // The table's order matters: all damage rows come before the capacity rows, so a file with one
  // negative count and one too large is reported as damaged, not as too big.
  for (const LimiteCabecera& l : kLimitesCabecera) {
    const int v = c.campos[l.campo];
    if (v < l.minimo || v > l.maximo) return l.fallo;
  }
  return F::Ninguno;
}

FalloLectura LeeEtiqueta(std::string_view datos, char (&etiqueta)[kLongEtiquetaArchivo]) {
  LectorCabecera lector(datos);
  return CopiaEtiqueta(lector.Palabra(), etiqueta);
}

FalloLectura LeeContenidoHorario(std::string_view datos, ContenidoHorario& contenido) {
  return Analizador(datos, contenido).Lee();
}

namespace {

// The spare bytes of lines and subject names keep only the wishes this
// program wrote; anything else other programs left there is dropped.
void QuitaDeseosAjenos(ContenidoHorario& c) {
  for (TNomAsig& a : c.nomAsig) PonPesoRepartoDias(a, PesoRepartoDias(a));
  for (TLineaAsig& l : c.lineas) PonPesoRepartoDias(l, PesoRepartoDias(l));
}

}  // namespace

// Expects content that LeeContenidoHorario accepted. The header goes in before the records because
// its counts drive the loops and lookups; entities precede lines, sessions and free texts, which
// refer to them.
void InstalaContenido(ContenidoHorario& c, DestinoFilasArchivo* destino) {
  QuitaDeseosAjenos(c);
  VaciaModelo();
  VaciaSesiones(1);
  gHaySolucion = 0;
  gEstadoDocumento.ErroresVaciados();
  InstalaCabecera(c.cabecera);
  ReconstruyeBloques();
  Copia(c.nomAsig, gNomAsig);
  InstalaEntidades(c.grupos, gGrupos);
  InstalaEntidades(c.profes, gProfes);
  InstalaEntidades(c.aulas, gAulas);
  if (destino) destino->Departamentos(c.departamentos);
  Copia(c.lineas, gLineas);
  ResuelveAulasYOpciones();
  // Overrides the header's value installed above and must stay before ColocaSesionesLeidas, which
  // may raise the option but never clears it.
  gMediasHoras = c.mediasHoras;
  if (HayCondiciones()) gMacrosPref = 1;
  Copia(c.asigProf, gAsigProf);
  Copia(c.asigDepart, gAsigDepart);
  InstalaConexiones(c);
  CopiaBloque(c.comentarioGeneral, gComentarioGeneral);
  Copia(c.sesiones, gSesiones);
  ColocaSesionesLeidas();
  CopiaBloque(c.comentarioSolucion, gComentarioSolucion);
  InstalaTextosLibres(c.textos, c.textosConAbreviaturas);
  if (destino) destino->TextosCelda(c.lineasTextos);
  Copia(c.comentarios, gComentarios);
}
