// The validators of subject names, groups, teachers, rooms and the hour
// table of the time frames.

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/busqueda.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/validacion.h"
#include "engine/validacion_comun.h"
#include "platform/text/literal_cp1252.h"

namespace {

// ---- subject names ----

constexpr std::string_view kTablaNomAsg = "NOMASG";
// Both ends are valid weights. The default text of SErrPond spells out "entre 1 y 5", so the
// limits and that text have to change together.
constexpr int kPondMin = 1;
constexpr int kPondMax = 5;

// One row of the subject checks. falla returns true when the record is wrong, k being its index;
// item is handed to Problema as its last argument.
struct ChequeoNomAsg {
  bool (*falla)(const TNomAsig& a, int k);
  const char* clave;
  const char* defecto;
  int item;
};

// The rows are independent and run in this order, so one record can yield several messages: an
// empty abbreviation with weight 0 fails both the first and the last.
const ChequeoNomAsg kChequeosNomAsg[] = {
    {[](const TNomAsig& a, int) { return a.ABREV[0] == '\0'; }, "SErrSinNomAsig",
     platform::cp1252("Sin abreviatura en línea nº %d"), 0},
    {[](const TNomAsig& a, int k) { return BuscaAsig(TextoCampo(a.ABREV), k) != kVacio; }, "SErrAbrevRep",
     platform::cp1252("Abreviatura repetida en nº %d"), 0},
    {[](const TNomAsig& a, int) { return a.POND < kPondMin || a.POND > kPondMax; }, "SErrPond",
     platform::cp1252("Ponderación errónea en línea nº %d (entre 1 y 5)"), 2},
};

// ---- groups, teachers and rooms ----

constexpr std::string_view kCodigosPersona = ".pxzoad";
// Rooms also accept digits: a '3' stays in a room's grid but becomes '.' in a teacher's.
constexpr std::string_view kCodigosAula = ".pxzoad0123456789";

// array and cuenta point at the globals themselves, so each call sees the table and the count as
// they are at that moment; capacidad is a plain copy.
struct TipoEntidad {
  std::string_view nombre;
  TablaTrabajo tabla;
  TEntidad** array;
  int* cuenta;
  int capacidad;
  const char* clave;
  const char* defecto;
  std::string_view tablaErrores;
  std::string_view codigos;  // grid codes allowed
  bool esGrupo;
};

// nombre is the key TipoDe looks for, so callers must pass it exactly as written here, capital
// included.
const TipoEntidad kTiposEntidad[] = {
    {"Grup", TablaTrabajo::Grup, &gGrupos, &gNumGrupos, gMaxGrupos, "SErrGrup", "EN GRUPOS:", "GRUPOS",
     kCodigosPersona, true},
    {"Prof", TablaTrabajo::Prof, &gProfes, &gNumProfes, gMaxProfes, "SErrProf", "EN PROFESORES:", "PROFES",
     kCodigosPersona, false},
    {"Aula", TablaTrabajo::Aula, &gAulas, &gNumAulas, gMaxAulas, "SErrAula", "EN AULAS:", "AULAS", kCodigosAula,
     false},
};

// The search gets a local copy of the abbreviation instead of the record's own field, plus the
// record's index i.
bool Repetida(TEntidad& e, const TipoEntidad& tipo, int i) {
  char abrev[kLongAbrev];
  CopiaTexto(abrev, TextoCampo(e.ABREV));
  return EsRegistro(BuscaEntidad(*tipo.array, *tipo.cuenta, abrev, i));
}

// Rows with soloGrupos set are skipped for teachers and rooms.
struct ChequeoEntidad {
  bool soloGrupos;
  bool (*falla)(TEntidad& e, const TipoEntidad& tipo, int i);
  const char* clave;
  const char* defecto;
};

// Level and course count as missing when nothing is left after SinBlancosFinal, while the group is
// judged by its first character alone, so " A" fails. An abbreviation of just "*" is reported
// under the same key as a repeated one.
const ChequeoEntidad kChequeosEntidad[] = {
    {false, [](TEntidad& e, const TipoEntidad&, int) { return e.ABREV[0] == '\0'; }, "SErrSinAbrev",
     platform::cp1252("Nº %d sin abreviatura")},
    {true, [](TEntidad& e, const TipoEntidad&, int) { return SinBlancosFinal(NivelDe(e)).empty(); }, "SErrGrupSinNivel",
     platform::cp1252("Grupo nº %d sin nivel")},
    {true, [](TEntidad& e, const TipoEntidad&, int) { return SinBlancosFinal(CursoDe(e)).empty(); }, "SErrGrupSinCurso",
     platform::cp1252("Grupo nº %d sin curso")},
    {true, [](TEntidad& e, const TipoEntidad&, int) { return e.GRUPO()[0] == '\0' || e.GRUPO()[0] == ' '; },
     "SErrGrupSinGrupo", platform::cp1252("Grupo nº %d sin grupo")},
    {false, [](TEntidad& e, const TipoEntidad&, int) { return TextoCampo(e.ABREV) == "*"; }, "SErrAbrevRep",
     platform::cp1252("Abreviatura repetida en nº %d")},
    {false, Repetida, "SErrAbrevRep", platform::cp1252("Abreviatura repetida en nº %d")},
};

constexpr int kMaxDias = 7;
// An hour takes two rows of the grid, hence the division.
constexpr int kMaxHorasDia = kFilasHoras / 2;

// The half-slots of the week, bounded by the grid whatever the structure says.
int CeldasUsadasValidacionTablas() {
  // With 5 days of 6 hours this gives 2 * 5 * 6 = 60 cells, if kRanurasMax allows as many. A
  // negative count gives 0 and no cell is looked at.
  return std::min(2 * std::clamp(gNumDias, 0, kMaxDias) * std::clamp(gHorasDia, 0, kMaxHorasDia), kRanurasMax);
}

// A wrong code becomes '.', one row per cell.
void CompruebaCuadro(TEntidad& e, const TipoEntidad& tipo, int linea, int numero) {
  for (int c = 0; c < CeldasUsadasValidacionTablas(); ++c) {
    // A zero byte counts as a wrong code too, so such a cell is also replaced and reported.
    if (e.cuadro[c] != '\0' && tipo.codigos.find(e.cuadro[c]) != std::string_view::npos) continue;
    // '.' belongs to both code sets, so a second pass over the same grid reports nothing for this
    // cell.
    e.cuadro[c] = '.';
    Problema(Mensaje("SErrCaracIncorr", platform::cp1252("Caracter incorrecto en el cuadro horario Nº %d"), {numero}),
             tipo.tablaErrores, linea, -1);
  }
}

// Expects a valid index and an allocated table, both ensured by CompruebaEntidades. A record whose
// ID is kVacio is an unused place and is passed over silently.
void CompruebaEntidad(const TipoEntidad& tipo, int i) {
  TEntidad& e = (*tipo.array)[i];
  if (e.ID == kVacio) return;
  const int linea = FilaDe(tipo.tabla, i);
  const int numero = NumeroEnRejilla(tipo.tabla, i);
  // Has to come before the checks, which read the field as stored: the first one only tests
  // whether ABREV[0] is zero.
  Recorta(e.ABREV);
  for (const ChequeoEntidad& c : kChequeosEntidad) {
    if (c.soloGrupos && !tipo.esGrupo) continue;
    if (c.falla(e, tipo, i)) Problema(Mensaje(c.clave, c.defecto, {numero}), tipo.tablaErrores, linea, -1);
  }
  CompruebaCuadro(e, tipo, linea, numero);
}

// The result points into the constant table, so nobody frees it; an unknown name gives null.
const TipoEntidad* TipoDe(std::string_view nombre) {
  for (const TipoEntidad& t : kTiposEntidad)
    if (t.nombre == nombre) return &t;
  return nullptr;
}

// ---- time frames ----

constexpr std::string_view kTablaMarcos = "MARCOSHORARIOS";

// AnadeError also writes plain headings, so the error has to be noted separately in the document
// state. The row points at no line or column.
void MarcoIncorrecto(const std::string& texto) {
  AnadeError(texto, kTablaMarcos, -1, -1);
  gEstadoDocumento.ErrorAnotado();
}

int Inicio(int marco, int fila) { return gTablaHoras[marco][fila].minutoInicio; }
// A row starting at minute 480 and lasting 55 ends at 535.
int Fin(int marco, int fila) { return Inicio(marco, fila) + gTablaHoras[marco][fila].minutosDuracion; }

// Compares each hour with the next one only. Without half hours paso is 2, so 6 hours give 12 rows
// and the pairs (0,2) to (8,10); with half hours neighbouring rows are compared.
void CompruebaMarco(int f) {
  const int paso = gMediasHoras ? 1 : 2;
  const int filas = 2 * std::clamp(gHorasDia, 0, kMaxHorasDia);
  for (int r = 0; r < filas - paso; r += paso) {
    // An hour may start in the very minute the previous one ends.
    if (Inicio(f, r + paso) >= Fin(f, r)) continue;
    // Row numbers become hour numbers counted from 1: r = 2 with paso = 2 names hours 2 and 3.
    MarcoIncorrecto(Mensaje("SErr1Marco", platform::cp1252("Superposición de hora %d con hora %d en marco %d"),
                            {r / paso + 1, r / paso + 2, f}));
  }
}

}  // namespace

// The heading is written before any record is checked, so it appears even if no check fails.
void CompruebaNomAsg() {
  if (!gValidarDatos || !gNomAsig) return;
  NumeraTabla(TablaTrabajo::NomAsg);
  AnadeError(Mensaje("SErrNomAsig", "EN NOMBRES DE ASIGNATURAS"), kTablaNomAsg, -1, -1);
  const int n = std::clamp(gNumNomAsig, 0, gMaxNomAsig);
  for (int k = 0; k < n; ++k) CompruebaRegistroNomAsg(k);
}

// Can be called for a single record, so it repeats the null and range tests; it does not consult
// gValidarDatos. Recorta changes the stored fields before they are checked.
void CompruebaRegistroNomAsg(int k) {
  if (!gNomAsig || !EsIndice(k, gMaxNomAsig) || gNomAsig[k].ID == kVacio) return;
  TNomAsig& a = gNomAsig[k];
  Recorta(a.ABREV);
  Recorta(a.NOMBRE);
  const int linea = FilaDe(TablaTrabajo::NomAsg, k);
  const int numero = NumeroEnRejilla(TablaTrabajo::NomAsg, k);
  for (const ChequeoNomAsg& c : kChequeosNomAsg)
    if (c.falla(a, k)) Problema(Mensaje(c.clave, c.defecto, {numero}), kTablaNomAsg, linea, c.item);
}

// Checks the whole table if indice is negative, else that record alone. An unknown name returns 1;
// disabled validation, an absent table or one without numbered rows returns 0.
int CompruebaEntidades(std::string_view nombre, int indice) {
  if (!gValidarDatos) return 0;
  const TipoEntidad* tipo = TipoDe(nombre);
  if (!tipo) return 1;
  if (!*tipo->array || NumeraTabla(tipo->tabla) <= 0) return 0;
  AnadeError(Mensaje(tipo->clave, tipo->defecto) + " ", tipo->tablaErrores, -1, -1);
  gEstadoDocumento.ErroresVaciados();
  // Keeps a count larger than the table from leading the loop past its end.
  const int n = std::clamp(*tipo->cuenta, 0, tipo->capacidad);
  for (int i = 0; i < n; ++i)
    if (indice < 0 || i == indice) CompruebaEntidad(*tipo, i);
  // Read from the global flag, not counted in the loop above.
  return gHayErrores ? 1 : 0;
}

void CompruebaMarcosHorarios() {
  AnadeError(Mensaje("SErrMarcos", "EN MARCOS HORARIOS"), "", -1, -1);
  gEstadoDocumento.ErroresVaciados();
  // Only the first rows of the two frames are compared, and an equal start is accepted.
  if (gDosMarcos && Inicio(1, 0) < Inicio(0, 0))
    MarcoIncorrecto(Mensaje("SErr2Marco", "La primera hora del marco 1 empieza antes que la primera hora del marco 0"));
  for (int f = 0; f < gCapasOcupacion; ++f) {
    // With a single frame only frame 0 is checked and gMarcosUsados is not read.
    const bool enUso = gDosMarcos ? gMarcosUsados[f] != 0 : f == 0;
    if (enUso) CompruebaMarco(f);
  }
}
