// The teacher-allocation rows: the validator and their completion from the
// lines whose teacher is '*'.

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modelo.h"
#include "engine/validacion.h"
#include "engine/validacion_comun.h"
#include "platform/text/literal_cp1252.h"

namespace {

constexpr std::string_view kTablaAsigProf = "ASIGPROF";
constexpr std::string_view kProfeComodinValidacionAsigprof = "*";

// Adds the groups of all the row's columns; CompruebaTotales compares the sum with the lines that
// use the row.
int SumaGrupos(const TAsigProf& f) { return std::accumulate(std::begin(f.NGR), std::end(f.NGR), 0); }

int ProfesoresDados(const TAsigProf& f) {
  return static_cast<int>(std::count_if(std::begin(f.PR), std::end(f.PR),
                                        [](const char(&pr)[kLongAbrev]) { return !SinBlancos(pr).empty(); }));
}

// Only the start of the field is compared, so a teacher text such as "*2" counts as '*' too.
bool TieneProfeComodin(const TLineaAsig& l) { return TextoCampo(l.PROF).starts_with(kProfeComodinValidacionAsigprof); }

// The bounds for every loop over lines and rows here: zero without the array, and never past its
// capacity whatever the stored count says.
int NumLineasValidacionAsigprof() { return gLineas ? std::clamp(gNumLineas, 0, gMaxLineas) : 0; }
int NumAsigProfValidacionAsigprof() { return gAsigProf ? std::clamp(gNumAsigProf, 0, gMaxAsigProf) : 0; }
bool LineaEnUsoValidacionAsigprof(int i) { return gLineas[i].ID != kVacio; }

// Each group in use whose abbreviation is exactly the text, in order, until
// hacer returns true.
template <typename Hacer>
void ParaGruposDe(std::string_view abrev, Hacer hacer) {
  // A blank abbreviation matches no group, otherwise a line without a group would pair with groups
  // that have no abbreviation.
  if (!gGrupos || abrev.empty()) return;
  const int n = std::clamp(gNumGrupos, 0, gMaxGrupos);
  for (int g = 0; g < n; ++g)
    if (gGrupos[g].ID != kVacio && SinBlancos(gGrupos[g].ABREV) == abrev && hacer(gGrupos[g])) return;
}

// The first group with the line's abbreviation; null when none.
TEntidad* GrupoDeLinea(const TLineaAsig& l) {
  TEntidad* grupo = nullptr;
  // Returning true stops the walk at the first match, so a later group with the same abbreviation
  // is not considered.
  ParaGruposDe(SinBlancos(l.GRUP), [&](TEntidad& g) {
    grupo = &g;
    return true;
  });
  return grupo;
}

// ---- one row ----

struct ChequeoAsigProf {
  // One test of a single row: when falla returns true, the text of clave, or defecto without a
  // translation, is reported with the field code item.
  bool (*falla)(const TAsigProf& f);
  const char* clave;
  const char* defecto;
  int item;
};

// The tests run in this order and do not exclude one another, so one row may yield several errors.
// The lookup of the subject skips a blank one, which the first test has already reported.
const ChequeoAsigProf kChequeosAsigProf[] = {
    {[](const TAsigProf& f) { return SinBlancos(f.ASIG).empty(); }, "SErrSinAsig", platform::cp1252("Sin asignatura en línea nº %d"),
     0},
    {[](const TAsigProf& f) { return SinBlancos(f.NIVEL).empty(); }, "SErrSinNivel", platform::cp1252("Sin nivel en línea nº %d"), 1},
    {[](const TAsigProf& f) { return SinBlancos(f.CURSO).empty(); }, "SErrSinCurso", platform::cp1252("Sin curso en línea nº %d"), 2},
    {[](const TAsigProf& f) { return !SinBlancos(f.ASIG).empty() && BuscaAsig(SinBlancos(f.ASIG)) == kVacio; },
     "SErrNoExistAsig", platform::cp1252("No existe asignatura de línea nº %d"), 0},
    {[](const TAsigProf& f) { return !HayGrupoDeNivelYCurso(SinBlancos(f.NIVEL), SinBlancos(f.CURSO)); },
     "SErrNoExistNivCur", platform::cp1252("No existe Nivel/Curso de línea nº %d"), 1},
    {[](const TAsigProf& f) { return SumaGrupos(f) <= 0; }, "SErrSinNGrup",
     platform::cp1252("No se ha asignado ningún Nº de grupos en línea nº %d"), 0},
    {[](const TAsigProf& f) { return ProfesoresDados(f) == 0; }, "SErrSinProf",
     platform::cp1252("No se ha asignado ningún profesor en línea nº %d"), 0},
};

// A problem of the allocation rows keeps the option of '*' teachers on.
void ProblemaAsigProf(const std::string& texto, int linea, int item) {
  Problema(texto, kTablaAsigProf, linea, item);
  // Besides keeping the option on, the exact value 1 is what CompruebaAsigProf looks for before it
  // brings the tab forward.
  gProfIndet = 1;
}

// A line counted for the row's connections: its teacher is '*', its subject
// the row's, and its group (the first with its abbreviation) of the row's
// level and course.
bool DeLaFila(const TLineaAsig& l, const TAsigProf& f) {
  // The text comparisons come first, so the groups are searched only for lines that already match
  // by teacher and subject.
  if (!TieneProfeComodin(l) || SinBlancos(l.ASIG) != SinBlancos(f.ASIG)) return false;
  TEntidad* grupo = GrupoDeLinea(l);
  return grupo && MismoNivelYCurso(*grupo, SinBlancos(f.NIVEL), SinBlancos(f.CURSO));
}

// Per connection number, more '*' lines of the row at the same time than
// the row has teachers.
void CompruebaConexiones(const TAsigProf& f, int linea) {
  // One counter per connection number; EsIndice keeps a line with a number outside the range from
  // being counted.
  std::array<int, gMaxConexiones> lineas{};
  for (int j = 0; j < NumLineasValidacionAsigprof(); ++j) {
    const TLineaAsig& l = gLineas[j];
    if (LineaEnUsoValidacionAsigprof(j) && EsIndice(l.NCON, gMaxConexiones) && DeLaFila(l, f)) ++lineas[l.NCON];
  }
  const int profesores = ProfesoresDados(f);
  for (int c = 0; c < gMaxConexiones; ++c) {
    // With two teachers, three lines on connection 5 are reported and two are not. A row without
    // teachers is reported for every connection its lines use.
    if (lineas[c] <= profesores) continue;
    const std::string texto = Mensaje("SNoSufProfes", platform::cp1252("No hay suficientes profesores para la conexión")) + " " +
                              std::to_string(c) + ".";
    Problema(texto, kTablaAsigProf, linea, 0);
  }
}

// linea is the 0-based row stored with the error, while numero is the number the user reads in the
// message. Both come from the last walk of the table, so NumeraTabla must have run for them to
// match what is shown.
void CompruebaFila(TAsigProf& f, int r) {
  Recorta(f.ASIG);
  Recorta(f.NIVEL);
  Recorta(f.CURSO);
  const int linea = FilaDe(TablaTrabajo::AsigProf, r);
  const int numero = NumeroEnRejilla(TablaTrabajo::AsigProf, r);
  for (const ChequeoAsigProf& c : kChequeosAsigProf)
    if (c.falla(f)) ProblemaAsigProf(Mensaje(c.clave, c.defecto, {numero}), linea, c.item);
  CompruebaConexiones(f, linea);
}

// ---- the totals of all rows ----

// For each row, the '*' lines it supplies: each line goes to the first
// group with its abbreviation that has a row for its subject.
std::vector<int> LineasPorFila() {
  // Sized by capacity rather than by the count in use, so any row index found fits.
  std::vector<int> lineas(gMaxAsigProf, 0);
  for (int j = 0; j < NumLineasValidacionAsigprof(); ++j) {
    const TLineaAsig& l = gLineas[j];
    if (!LineaEnUsoValidacionAsigprof(j) || !TieneProfeComodin(l)) continue;
    ParaGruposDe(SinBlancos(l.GRUP), [&](TEntidad& g) {
      const int fila = FilaAsigProfDe(SinBlancos(l.ASIG), g);
      if (fila >= 0) ++lineas[static_cast<std::size_t>(fila)];
      // A group without a row for the subject lets the search go on to the next group of the same
      // abbreviation. The first one with a row takes the line, so no line is counted twice, and a
      // line that finds none is counted nowhere.
      return fila >= 0;
    });
  }
  return lineas;
}

// The name is trimmed in every column, but a column without groups needs no teacher and is checked
// no further. Columns count from 1 in the messages.
void CompruebaColumnas(TAsigProf& f, int linea, int numero) {
  for (int k = 0; k < kColumnasAsigProf; ++k) {
    const std::string_view profe = Recorta(f.PR[k]);
    if (f.NGR[k] <= 0) continue;
    if (profe.empty()) {
      ProblemaAsigProf(Mensaje("SErrSinProfCol", platform::cp1252("Sin profesor en columna %d, línea %d."), {k + 1, numero}), linea, 0);
    } else if (!EsRegistro(BuscaProfe(profe))) {
      ProblemaAsigProf(Mensaje("SErrProfDescCol", platform::cp1252("Profesor desconocido en columna %d línea %d."), {k + 1, numero}),
                       linea, 1);
    }
  }
}

// Compares what each row promises with what the lines ask for. Columns of 2 and 1 groups add up to
// 3; if four '*' lines fall to the row, the error shows 3 placed and 4 in the lines. The lines are
// shared out once, before the loop, because that takes all the rows together.
void CompruebaTotales() {
  const std::vector<int> lineas = LineasPorFila();
  for (int r = 0; r < NumAsigProfValidacionAsigprof(); ++r) {
    TAsigProf& f = gAsigProf[r];
    if (f.ID == kVacio) continue;
    const int linea = FilaDe(TablaTrabajo::AsigProf, r);
    const int numero = NumeroEnRejilla(TablaTrabajo::AsigProf, r);
    CompruebaColumnas(f, linea, numero);
    const int suma = SumaGrupos(f);
    const int cuenta = lineas[static_cast<std::size_t>(r)];
    if (cuenta == suma) continue;
    ProblemaAsigProf(Mensaje("SErrSimGrupIncorr",
                             platform::cp1252("Suma de grupos en línea %d incorrecto (puestos: %d; en asignaturas:%d)"),
                             {numero, suma, cuenta}),
                     linea, 0);
  }
}

// ---- completion ----

int PrimeraFilaLibre() {
  // Searches the whole capacity, not just the rows counted, so gaps left between rows are filled
  // first.
  for (int r = 0; r < gMaxAsigProf; ++r)
    if (gAsigProf[r].ID == kVacio) return r;
  return -1;
}

// Slot r must be free, as its content is overwritten. The row's ID is its own slot index, and
// level and course are taken from the group.
void NuevaFila(int r, std::string_view asig, TEntidad& grupo) {
  TAsigProf& f = gAsigProf[r];
  f = TAsigProf{};
  f.ID = r;
  f.IdAsig = BuscaAsig(asig);
  // Clearing the row leaves zeros, and 0 is a valid index, so the unset teachers need kVacio.
  std::fill(std::begin(f.IdProfes), std::end(f.IdProfes), kVacio);
  CopiaTexto(f.ASIG, asig);
  CopiaTexto(f.NIVEL, SinBlancosFinal(NivelDe(grupo)));
  CopiaTexto(f.CURSO, SinBlancosFinal(CursoDe(grupo)));
  gNumAsigProf = std::max(gNumAsigProf, r + 1);
}

// Counts down from the capacity to the last row in use, so gaps before it stay inside the count:
// with rows 0, 1 and 3 in use the result is 4.
void AjustaCuentaAsigProf() {
  int r = gMaxAsigProf;
  while (r > 0 && gAsigProf[r - 1].ID == kVacio) --r;
  gNumAsigProf = r;
}

}  // namespace

// The walk comes first because the row checks take their rows and numbers from it, and the heading
// goes out before any problem. The totals are not called here: the last row triggers them.
void CompruebaAsigProf() {
  if (!gProfIndet || !gValidarDatos || !gAsigProf) return;
  NumeraTabla(TablaTrabajo::AsigProf);
  AnadeError(Mensaje("SErrAsigProf", "EN ASIGNATURAS DE PROFESORES"), kTablaAsigProf, -1, -1);
  for (int r = 0; r < NumAsigProfValidacionAsigprof(); ++r) CompruebaRegistroAsigProf(r);
  MarcoDatosValidacion* marco = MarcoDatosActual();
  // Another nonzero value of gProfIndet lets the validation run but leaves the tab where it is.
  if (gProfIndet == 1 && marco) marco->MuestraPestana(MarcoDatosValidacion::Pestana::AsigProf);
}

void CompruebaRegistroAsigProf(int r) {
  if (!gAsigProf || !EsIndice(r, gMaxAsigProf)) return;
  if (gAsigProf[r].ID != kVacio) CompruebaFila(gAsigProf[r], r);
  // Tested outside the check for a row in use, so the totals still run when the last counted slot
  // is empty.
  if (r == gNumAsigProf - 1) CompruebaTotales();
}

// Rows are added as the lines are read, and each line looks for an existing row first, so lines
// that share subject, level and course need only one. A line whose group is unknown adds nothing.
int CompletarAsigProf() {
  if (!gLineas || !gAsigProf || !gGrupos) return 0;
  int anadidas = 0;
  for (int i = 0; i < NumLineasValidacionAsigprof(); ++i) {
    const TLineaAsig& l = gLineas[i];
    if (!LineaEnUsoValidacionAsigprof(i) || !TieneProfeComodin(l)) continue;
    TEntidad* grupo = GrupoDeLinea(l);
    if (!grupo || FilaAsigProfDe(SinBlancos(l.ASIG), *grupo) >= 0) continue;
    const int libre = PrimeraFilaLibre();
    // With no free slot left no later line could get a row either; the count is still adjusted
    // below.
    if (libre < 0) break;
    NuevaFila(libre, SinBlancos(l.ASIG), *grupo);
    ++anadidas;
  }
  AjustaCuentaAsigProf();
  return anadidas;
}
