/*
 * Builds a whole timetable file in memory and returns its bytes. ComponeArchivoHorario takes the
 * current version's layouts and an array of header values, writes the text header and then appends
 * the blocks in a fixed order. The same array supplies the header's numbers and the limits of the
 * record loops, which is what keeps them in step. Connections and sessions are adjusted in local
 * copies, so the model is only read. Nothing in the output marks where a block ends, so changing
 * the order changes the file format.
 */
#include "shell/archivos/escritura_horario.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/modelo.h"
#include "platform/binio/recordio.h"
#include "shell/archivos/campos.h"
#include "shell/archivos/formato_horario.h"

namespace {

constexpr std::uint8_t kFlagsGuardadosEscrituraHorario = TSesion::kFijada | TSesion::kMarcada;

int Acotada(int cuenta, int minimo, int maximo) { return std::clamp(cuenta, minimo, maximo); }

int TextosEnUso() {
  return static_cast<int>(std::count_if(gTextosLibres, gTextosLibres + gMaxTextosLibres,
                                        [](const TTextoLibre& t) { return t.posicion != kSinPosicion; }));
}

// The header's values: the globals, with every count bounded to what is
// written after it.
std::array<int, kCamposCabecera> ValoresCabecera() {
  std::array<int, kCamposCabecera> v{};
  // A position with no global behind it is written as 0, so the values after it keep their places.
  for (int k = 0; k < kCamposCabecera; ++k) v[k] = kGlobalesCabecera[k] ? *kGlobalesCabecera[k] : 0;
  v[kCabNumNomAsig] = Acotada(gNumNomAsig, 0, gMaxNomAsig);
  v[kCabNumGrupos] = Acotada(gNumGrupos, 0, gMaxGrupos);
  v[kCabNumProfes] = Acotada(gNumProfes, 0, gMaxProfes);
  v[kCabNumAulas] = Acotada(gNumAulas, 0, gMaxAulas);
  v[kCabNumLineas] = Acotada(gNumLineas, 0, gMaxLineas);
  v[kCabNumAsigProf] = Acotada(gNumAsigProf, 0, gMaxAsigProf);
  // An index and not a count: -1 stands for no sessions, and the inclusive loop in EscribeSesiones
  // then writes none.
  v[kCabUltimaSesion] = Acotada(gUltimaSesion, -1, gMaxSesiones - 1);
  // Counted here instead of taken from gNumTextosLibres, because EscribeTextosLibres writes the
  // entries that have a position, wherever they sit in the array.
  v[kCabNumTextosLibres] = TextosEnUso();
  v[kCabNumAsigDepart] = Acotada(gNumAsigDepart, 0, gMaxAsigDepart);
  return v;
}

void EscribeCabecera(platform::RecordWriter& w, const std::array<int, kCamposCabecera>& v) {
  std::string linea = kEtiquetaHorario;
  for (int valor : v) linea += " " + std::to_string(valor);
  linea += " ";
  w.raw(linea);
}

template <typename Registro>
void EscribeRegistros(platform::RecordWriter& w, const Registro* registros, int n,
                      const Disposicion& d) {
  for (int i = 0; i < n; ++i) EscribeRegistro(w, registros + i, d);
}

int ColumnasSemana() { return gNumDias * gHorasDia * (gMediasHoras + 1); }

bool EsLineaReal(int linea) { return linea >= 0 && linea < gMaxLineas; }

// One past the last column whose cells (header row aside) hold a line; at
// least 1, at most the week's stride.
int ColumnasUsadas(const TConexion& c) {
  // Each row is scanned only to the right of the best column so far, so ultima can only grow. With
  // lines in columns 0 and 3 of one row and 5 of the next, it ends at 5 and six columns count as
  // used.
  int ultima = -1;
  for (int k = 0; k < c.filas; ++k)
    for (int l = ultima + 1; l < c.columnas; ++l)
      if (EsLineaReal(c.matriz[k * c.columnas + l].linea)) ultima = l;
  return std::min(std::max(ultima + 1, 1), std::max(ColumnasSemana(), 1));
}

// The column count stored in a header: the used columns of a matrix; none
// for rows without a matrix, so that no reader looks for cells that are not
// there.
int ColumnasGuardadas(const TConexion& c) {
  // Without rows there are no cells to look for, so the model's own count is kept, raised to 0 if
  // negative.
  if (c.filas <= 0) return std::max(c.columnas, 0);
  if (!c.matriz || c.columnas <= 0) return 0;
  return ColumnasUsadas(c);
}

void EscribeConexiones(platform::RecordWriter& w) {
  std::array<int, gMaxConexiones> guardadas{};
  for (int n = 0; n < gMaxConexiones; ++n) {
    TConexion cabecera = gConexiones[n];
    // The count that goes into the header is remembered, so the second pass writes cells for
    // exactly what the header announced.
    guardadas[n] = cabecera.columnas = ColumnasGuardadas(gConexiones[n]);
    EscribeRegistro(w, &cabecera, kDispConexion);
  }
  // Cells follow only after all the headers, in the same order of connections. Three rows with six
  // used columns give 4 chunks of 7 cells, 28 records.
  for (int n = 0; n < gMaxConexiones; ++n) {
    const TConexion& c = gConexiones[n];
    if (c.filas <= 0 || guardadas[n] <= 0) continue;
    // Rows + 1 chunks of the used columns and one cell more, from the
    // start of each row of the matrix.
    for (int k = 0; k <= c.filas; ++k)
      EscribeRegistros(w, c.matriz + k * c.columnas, guardadas[n] + 1, kDispCeldaConex);
  }
}

void EscribeSesiones(platform::RecordWriter& w, int ultima, const Disposicion& d) {
  for (int i = 0; i <= ultima; ++i) {
    TSesion s = gSesiones[i];
    s.flags &= kFlagsGuardadosEscrituraHorario;
    EscribeRegistro(w, &s, d);
  }
}

void EscribeTextosLibres(platform::RecordWriter& w, const Disposicion& d) {
  for (int k = 0; k < gMaxTextosLibres; ++k)
    if (gTextosLibres[k].posicion != kSinPosicion) EscribeRegistro(w, gTextosLibres + k, d);
}

}  // namespace

std::string ComponeArchivoHorario() {
  const FormatoVersion& f = FormatoActual();
  const std::array<int, kCamposCabecera> v = ValoresCabecera();
  platform::RecordWriter w;
  EscribeCabecera(w, v);
  EscribeRegistros(w, gNomAsig, v[kCabNumNomAsig], f.nomAsig);
  EscribeRegistros(w, gGrupos, v[kCabNumGrupos], f.entidad);
  EscribeRegistros(w, gProfes, v[kCabNumProfes], f.entidad);
  EscribeRegistros(w, gAulas, v[kCabNumAulas], f.entidad);
  EscribeRegistros(w, gLineas, v[kCabNumLineas], f.linea);
  EscribeRegistros(w, gAsigProf, v[kCabNumAsigProf], f.asigProf);
  // Layouts before 'L' have a null pointer here, so the current version must be one that has
  // department rows.
  EscribeRegistros(w, gAsigDepart, v[kCabNumAsigDepart], *f.asigDepart);
  EscribeConexiones(w);
  w.text(gComentarioGeneral, kTamComentarioBloque);
  EscribeSesiones(w, v[kCabUltimaSesion], f.sesion);
  w.text(gComentarioSolucion, kTamComentarioBloque);
  EscribeTextosLibres(w, f.textoLibre);
  // One comment record goes out for each teacher, group and room written: 40, 20 and 10 of them
  // give 70.
  const int comentarios = v[kCabNumProfes] + v[kCabNumGrupos] + v[kCabNumAulas];
  EscribeRegistros(w, gComentarios, comentarios, kDispComentario);
  return w.take();
}
