/*
 * Converts between department lines, which cover several groups and teachers, and assignment lines
 * of one group and one teacher. In one direction CreaAsignaturasDeDepartamento reads each marked
 * line into Hechos, runs the table of checks, buffers the resulting lines and writes gLineas and
 * gAsigProf only when no check failed and everything fits. In the other, CreaLineasDepartamento
 * folds assignment lines into gAsigDepart and returns those that did not fit. CampoDeErrorDepart
 * runs the same checks again to find the column of an error row.
 */
#include "dataentry/datos/departamentos_lineas.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <set>
#include <utility>

#include "database/filas_modelo.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/patrones.h"
#include "engine/validacion.h"
#include "engine/validacion_comun.h"
#include "platform/text/literal_cp1252.h"

namespace dataentry {
namespace {

constexpr char kTablaDepart[] = "DEPART";
constexpr char kSeparador = ',';
// The character ½ as its single CP1252 byte, since the session texts are walked byte by byte.
constexpr char kMediaHoraDepartamentosLineas = '\xBD';
// The message of SErrDemaSes spells out this 14, so the two have to change together.
constexpr int kMaxSesiones = 14;
constexpr char kProfIndet[] = "*";
constexpr char kTipoGrupo = 'G';
constexpr char kTipoBloque = 'B';

std::string_view RecortadoDepartamentosLineas(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  return SinBlancosFinal(t);
}

// A slot is in use when its ID is its own index. The null test comes first, so the loops over
// gMaxGrupos find nothing while there are no groups.
bool GrupoEnUso(int i) { return gGrupos && gGrupos[i].ID == i; }

bool DelNivel(int i, std::string_view nivel) { return NivelDe(gGrupos[i]) == SinBlancosFinal(nivel); }

bool DelNivelYCurso(int i, std::string_view nivel, std::string_view curso) {
  return DelNivel(i, nivel) && CursoDe(gGrupos[i]) == SinBlancosFinal(curso);
}

// A group is told apart within its level and course by this one character.
char LetraDe(int grupo) { return gGrupos[grupo].GRUPO()[0]; }

// The groups of a level and course, in slot order.
std::vector<int> GruposDe(std::string_view nivel, std::string_view curso) {
  // Slot order matters later: CreaLineas hands the unlisted groups out in the order of this
  // vector.
  std::vector<int> grupos;
  for (int i = 0; i < gMaxGrupos; ++i)
    if (GrupoEnUso(i) && DelNivelYCurso(i, nivel, curso)) grupos.push_back(i);
  return grupos;
}

bool HayNivel(std::string_view nivel) {
  for (int i = 0; i < gMaxGrupos; ++i)
    if (GrupoEnUso(i) && DelNivel(i, nivel)) return true;
  return false;
}

bool Contiene(const std::vector<int>& grupos, int g) { return std::find(grupos.begin(), grupos.end(), g) != grupos.end(); }

}  // namespace

// Turns a list of letters into group slots. With groups A and B, "A, B,,Z" gives two groups and
// one unknown: blanks round an item are dropped and empty items skipped. A repeated letter stays
// repeated, which GruposDeProfesorRepetidos needs to see.
ListaGrupos LeerListaGrupos(std::string_view nivel, std::string_view curso, std::string_view lista) {
  ListaGrupos leida;
  while (!lista.empty()) {
    const std::size_t coma = lista.find(kSeparador);
    const std::string_view item = RecortadoDepartamentosLineas(lista.substr(0, coma));
    lista = coma == std::string_view::npos ? std::string_view() : lista.substr(coma + 1);
    if (item.empty()) continue;
    int encontrado = -1;
    // An item longer than one character never enters the loop and so counts as unknown.
    for (int i = 0; i < gMaxGrupos && encontrado < 0 && item.size() == 1; ++i)
      if (GrupoEnUso(i) && DelNivelYCurso(i, nivel, curso) && LetraDe(i) == item[0]) encontrado = i;
    if (encontrado < 0) {
      ++leida.desconocidos;
    } else {
      leida.grupos.push_back(encontrado);
    }
  }
  return leida;
}

// ---- "Crear Asignaturas desde aquí" ----

namespace {

// What the checks of one department line look at.
struct Hechos {
  // Points at the record itself, which must outlive these facts and stay unchanged while they are
  // used.
  const TAsigDepart* linea = nullptr;
  bool nivel = false;
  std::vector<int> grupos;   // the level's and course's groups
  ListaGrupos listados;      // GRUPOS
  std::array<ListaGrupos, kColumnasAsigProf> deProfesor;
  int horas = 0;             // half hours
};

// IDs from kIndeterminado upwards name no definite teacher; such a column takes no part in the
// counts or in the lines created.
bool ProfesorCuenta(const TAsigDepart& a, int k) { return a.IdProfes[k] < kIndeterminado; }

// The groups the line names: its list when it has one, else all of them.
const std::vector<int>& GruposDeLinea(const Hechos& h) {
  return h.listados.grupos.empty() ? h.grupos : h.listados.grupos;
}

// A check returns how many error rows to write, not just whether it failed; FallosDe inserts that
// many.
int SinAsignatura(const Hechos& h) { return h.linea->IdAsig >= kIndeterminado ? 1 : 0; }
int SinNivel(const Hechos& h) { return h.nivel ? 0 : 1; }
// Silent when the level is unknown, because then the course cannot be found either.
int SinCurso(const Hechos& h) { return h.nivel && h.grupos.empty() ? 1 : 0; }
int NumListadosMal(const Hechos& h) {
  const int j = static_cast<int>(h.listados.grupos.size());
  // Applies only to a line with a list: "A,B" needs NGRUPOS 2. NumGruposMal takes the lines
  // without recognised groups, so the two never report together.
  return j > 0 && h.linea->NGRUPOS != j ? 1 : 0;
}
int NumGruposMal(const Hechos& h) {
  return h.listados.grupos.empty() && h.linea->NGRUPOS != static_cast<int>(h.grupos.size()) ? 1 : 0;
}
int GruposNoExisten(const Hechos& h) { return h.listados.desconocidos; }

// The checks of one teacher's columns (k counts from 0).

int CuentaDeProfesorMal(const Hechos& h, int k) {
  const int tk = static_cast<int>(h.deProfesor[k].grupos.size());
  // A teacher without a list may have any count here; SumaMal then judges it in the total.
  return ProfesorCuenta(*h.linea, k) && tk > 0 && h.linea->NGR[k] != tk ? 1 : 0;
}

int GruposDeProfesorNoEnLinea(const Hechos& h, int k) {
  if (!ProfesorCuenta(*h.linea, k)) return 0;
  // Starts from the letters that are no group at all and adds the real groups that the line does
  // not name.
  int malos = h.deProfesor[k].desconocidos;
  for (const int g : h.deProfesor[k].grupos) malos += Contiene(GruposDeLinea(h), g) ? 0 : 1;
  return malos;
}

// A group in the lists of two teachers (or twice in one) would get two
// lines: the later mention is the one at fault.
int GruposDeProfesorRepetidos(const Hechos& h, int k) {
  if (!ProfesorCuenta(*h.linea, k)) return 0;
  // If the first teacher has A,B and the second B,C,C, the second gets two rows: B was seen at the
  // first teacher, and the second C in the list itself.
  std::set<int> vistos;
  for (int antes = 0; antes < k; ++antes) {
    const std::vector<int>& suyos = h.deProfesor[antes].grupos;
    if (ProfesorCuenta(*h.linea, antes)) vistos.insert(suyos.begin(), suyos.end());
  }
  int repetidos = 0;
  for (const int g : h.deProfesor[k].grupos) repetidos += vistos.insert(g).second ? 0 : 1;
  return repetidos;
}

// A teacher typed but not (yet) in the teachers' list, or mistyped: its
// groups would go to no one.
int ProfesorDesconocido(const Hechos& h, int k) {
  return !ProfesorCuenta(*h.linea, k) && !TextoCampo(h.linea->PR[k]).empty() ? 1 : 0;
}

int PrimerProfesorQueCuenta(const Hechos& h) {
  for (int k = 0; k < kColumnasAsigProf; ++k)
    if (ProfesorCuenta(*h.linea, k)) return k;
  // Without any definite teacher column 0 is given, so that SumaMal still runs once and compares a
  // sum of 0 with the line's groups.
  return 0;
}

// The teachers' groups must add up to the line's; the first teacher's
// count stands for the sum.
int SumaMal(const Hechos& h, int k) {
  // The sum belongs to the whole line, but the check is called for each column; this lets it
  // report once.
  if (k != PrimerProfesorQueCuenta(h)) return 0;
  int suma = 0;
  for (int j = 0; j < kColumnasAsigProf; ++j) suma += ProfesorCuenta(*h.linea, j) ? h.linea->NGR[j] : 0;
  return suma != static_cast<int>(GruposDeLinea(h).size()) ? 1 : 0;
}

// Both sides are in half hours: a week of 5 days with 6 hours allows 5 * 6 * 2 = 60.
int HorasMal(const Hechos& h) { return h.horas < 1 || h.horas > gNumDias * gHorasDia * 2 ? 1 : 0; }

int MediaSinNumero(const Hechos& h) {
  const std::string_view sesi = TextoCampo(h.linea->SESI);
  // A ½ at the start or straight after another ½ is an error; "1½" passes, and a lone half hour is
  // written "0½".
  for (std::size_t i = 0; i < sesi.size(); ++i)
    if (sesi[i] == kMediaHoraDepartamentosLineas && (i == 0 || sesi[i - 1] == kMediaHoraDepartamentosLineas)) return 1;
  return 0;
}

int SesionesNoSuman(const Hechos& h) {
  int total = 0;
  // Counts in half hours: "2½1" is 4 + 1 + 2 = 7, which matches an NHORAS of three and a half
  // hours.
  for (const char c : TextoCampo(h.linea->SESI)) total += c == kMediaHoraDepartamentosLineas ? 1 : 2 * (c - '0');
  return total != h.horas ? 1 : 0;
}

int DemasiadasSesiones(const Hechos& h) {
  int sesiones = 0;
  while (ElementoPatron(h.linea->SESI, sesiones) != 0) ++sesiones;
  return sesiones > kMaxSesiones ? 1 : 0;
}

int TipoMal(const Hechos& h) {
  const char t = h.linea->TIPO;
  // A zero byte passes like the blank, so a record that was only cleared has a valid type.
  return t != '\0' && t != ' ' && t != kTipoGrupo && t != kTipoBloque ? 1 : 0;
}

// Every check of a line, in the order its rows are written; a check that
// stops the line leaves the rest of its checks out. A check looks at the
// whole line (enLinea) or at each teacher's columns in turn (enProfesor);
// campo is the column its rows are about, for a teacher's check without
// the teacher's number. Several checks share an ITEM, so the errors list
// alone does not tell the column: the rows of a line are found again by
// running its checks.
struct Comprobacion {
  // Shared by several columns: 7 serves both NGRUPOS and TIPO, for example.
  int item;
  const char* clave;
  const char* defecto;
  const char* campo;
  int (*enLinea)(const Hechos&);
  int (*enProfesor)(const Hechos&, int k);
  // Set for the checks whose failure would make the later ones meaningless, such as an unknown
  // level, which leaves no groups to compare.
  bool detiene;
  // False for a text without %d, which must then be built without the number.
  bool conNumero;
};

// The order is part of the contract: CampoDeErrorDepart finds a column by counting the failures of
// an item in this order, so moving an entry changes which field an existing error row leads to.
const Comprobacion kComprobaciones[] = {
    {0, "SErrAbrevDepart", platform::cp1252("No hay asignatura en línea nº %d"), "ASIG", SinAsignatura, nullptr, false, true},
    {1, "SErrNivelDepart", platform::cp1252("Nivel desconocido en línea nº %d"), "NIVEL", SinNivel, nullptr, true, true},
    {2, "SErrCursoDepart", platform::cp1252("Curso desconocido en línea nº %d"), "CURSO", SinCurso, nullptr, true, true},
    {7, "SErrNumGruposDepart", platform::cp1252("Nº de grupos erróneo en línea nº %d"), "NGRUPOS", NumListadosMal, nullptr, true, true},
    {7, "SErrNumGruposDepart", platform::cp1252("Nº de grupos erróneo en línea nº %d"), "NGRUPOS", NumGruposMal, nullptr, false, true},
    {8, "SErrGrupoNoExisteDepart", platform::cp1252("Grupo no existe en línea nº %d"), "GRUPOS", GruposNoExisten, nullptr, false, true},
    {10, "SErrNumGruposProfDepart", platform::cp1252("Nº de grupos erróneo en un profesor en línea nº %d"), "NGR", nullptr,
     CuentaDeProfesorMal, false, true},
    {9, "SErrGrupoNoExisteProfDepart", platform::cp1252("Grupo no existe en un profesor en línea nº %d"), "GR", nullptr,
     GruposDeProfesorNoEnLinea, false, true},
    {9, "SErrGrupoRepetidoProfDepart", platform::cp1252("Grupo repetido en profesores en línea nº %d"), "GR", nullptr,
     GruposDeProfesorRepetidos, false, true},
    {10, "SErrProfNoExisteDepart", platform::cp1252("Profesor desconocido en línea nº %d"), "PR", nullptr, ProfesorDesconocido, false,
     true},
    {10, "SErrSumaGruposProfDepart", platform::cp1252("Suma de grupos de profesores distinta de nº de grupos en línea nº %d"), "NGR",
     nullptr, SumaMal, false, true},
    {5, "SErrNHIncorr", platform::cp1252("Nº de horas incorrecto en línea nº %d"), "NHORAS", HorasMal, nullptr, false, true},
    {6, "SErrAntesDe", platform::cp1252("En sesiones. Antes del '½' debe haber un número (0,1,2..)"), "SESI", MediaSinNumero, nullptr,
     false, false},
    {6, "SErrTotSes", platform::cp1252("Total de sesiones diferente de nº de horas. Línea nº %d"), "SESI", SesionesNoSuman, nullptr,
     false, true},
    {6, "SErrDemaSes", platform::cp1252("Demasiadas sesiones (más de 14) en línea nº %d"), "SESI", DemasiadasSesiones, nullptr, false,
     true},
    {7, "SErrTipoIncorr", platform::cp1252("Tipo incorrecto (' ' o 'G' o 'B') en línea nº %d"), "TIPO", TipoMal, nullptr, false, true},
};

// One error row of a line: its check, and the teacher it is about (-1:
// the whole line).
struct Fallo {
  // Points into kComprobaciones, which lasts for the whole program, so a Fallo can be copied and
  // kept.
  const Comprobacion* comprobacion;
  int profesor;
};

std::string CampoDe(const Fallo& f) {
  const std::string campo = f.comprobacion->campo;
  // Teacher columns are numbered from 1 in their names: "GR" with profesor 1 gives "GR2".
  return f.profesor < 0 ? campo : campo + std::to_string(f.profesor + 1);
}

// The rows a line gets, in the order they are written.
std::vector<Fallo> FallosDe(const Hechos& h) {
  std::vector<Fallo> fallos;
  for (const Comprobacion& c : kComprobaciones) {
    const std::size_t antes = fallos.size();
    // Inserts as many equal entries as the check returned, so three unknown letters give three
    // rows.
    if (c.enLinea) fallos.insert(fallos.end(), static_cast<std::size_t>(c.enLinea(h)), Fallo{&c, -1});
    for (int k = 0; c.enProfesor && k < kColumnasAsigProf; ++k)
      fallos.insert(fallos.end(), static_cast<std::size_t>(c.enProfesor(h, k)), Fallo{&c, k});
    // Only rows added by this very check stop the line; failures of earlier checks that do not
    // stop leave the rest running.
    if (c.detiene && fallos.size() > antes) break;
  }
  return fallos;
}

Hechos HechosDe(const TAsigDepart& a) {
  Hechos h;
  h.linea = &a;
  h.nivel = HayNivel(a.NIVEL);
  h.grupos = GruposDe(a.NIVEL, a.CURSO);
  h.listados = LeerListaGrupos(a.NIVEL, a.CURSO, TextoCampo(a.GRUPOS));
  for (int k = 0; k < kColumnasAsigProf; ++k) h.deProfesor[k] = LeerListaGrupos(a.NIVEL, a.CURSO, TextoCampo(a.GR[k]));
  h.horas = LeeHoras(a.NHORAS);
  return h;
}

// The line's N, as the grid last showed it.
int NumeroDe(int slot) { return gNumeroAsigDepart[slot]; }

// Writes the rows of one line to the errors list; the caller then looks at gHayErrores to decide
// whether lines may still be created.
void Comprueba(const Hechos& h, int n) {
  for (const Fallo& f : FallosDe(h)) {
    const Comprobacion& c = *f.comprobacion;
    const std::string texto = c.conNumero ? Mensaje(c.clave, c.defecto, {n}) : Mensaje(c.clave, c.defecto);
    AnadeError(texto, kTablaDepart, n - 1, c.item);
  }
}

// A line as a free line record holds it.
TLineaAsig LineaLibre() {
  TLineaAsig l{};
  // Zero is a valid index, so the IDs and connection numbers need the explicit "none" after the
  // record is zeroed.
  l.ID = l.IdAsig = l.IdGrupo = l.IdProfe = l.IdAula = l.IdActiv = kVacio;
  l.NCON = l.NCONFLEX = l.NIVELCON = kVacio;
  std::memset(l.cuadro, '.', sizeof l.cuadro);
  return l;
}

TLineaAsig NuevaLinea(const TAsigDepart& a, int k, int grupo) {
  TLineaAsig l = LineaLibre();
  // Only a placeholder that marks the record as used; Fusiona puts in the real slot.
  l.ID = 0;
  CopiaTexto(l.ASIG, TextoCampo(a.ASIG));
  l.IdAsig = a.IdAsig;
  // With PROFINDET the line gets the undetermined teacher "*", and the teachers of the department
  // line go to gAsigProf through Asigna instead.
  if (a.PROFINDET) {
    l.IdProfe = kIndeterminado;
    CopiaTexto(l.PROF, kProfIndet);
  } else {
    l.IdProfe = a.IdProfes[k];
    CopiaTexto(l.PROF, TextoCampo(a.PR[k]));
  }
  l.TIPO = a.TIPO;
  // Each group's line gets the full hours and sessions of the department line; they are not shared
  // out among the groups.
  CopiaTexto(l.NHORAS, TextoCampo(a.NHORAS));
  CopiaTexto(l.SESI, TextoCampo(a.SESI));
  l.IdGrupo = grupo;
  CopiaTexto(l.GRUP, TextoCampo(gGrupos[grupo].ABREV));
  return l;
}

// One line for each group of each teacher's own list, then each teacher's
// other groups from what is left, in the line's order.
void CreaLineas(const Hechos& h, std::vector<TLineaAsig>& buffer) {
  const TAsigDepart& a = *h.linea;
  // A copy, because the groups are crossed off as they are handed out. With A,B,C,D, a first
  // teacher who lists C and a second with no list and a count of 3, the first pass gives C to the
  // first teacher and the second pass gives A, B and D to the other. The lists must go first, or a
  // teacher without one could take a group that a later teacher names.
  std::vector<int> quedan = GruposDeLinea(h);
  for (int k = 0; k < kColumnasAsigProf; ++k) {
    if (!ProfesorCuenta(a, k)) continue;
    for (const int g : h.deProfesor[k].grupos) {
      buffer.push_back(NuevaLinea(a, k, g));
      if (auto it = std::find(quedan.begin(), quedan.end(), g); it != quedan.end()) quedan.erase(it);
    }
  }
  for (int k = 0; k < kColumnasAsigProf; ++k) {
    if (!ProfesorCuenta(a, k)) continue;
    // Starts at the size of the teacher's own list, since those groups already count towards NGR.
    for (int n = static_cast<int>(h.deProfesor[k].grupos.size()); n < a.NGR[k] && !quedan.empty(); ++n) {
      buffer.push_back(NuevaLinea(a, k, quedan.front()));
      quedan.erase(quedan.begin());
    }
  }
}

bool LineaEnUso(int i) { return gLineas[i].ID == i; }

// The teacher is left out of the comparison on purpose of the merge: a line with the same subject
// and group is the one whose teacher Fusiona replaces.
int LineaIgual(const TLineaAsig& nueva) {
  for (int i = 0; i < gMaxLineas; ++i)
    if (LineaEnUso(i) && gLineas[i].IdAsig == nueva.IdAsig && gLineas[i].IdGrupo == nueva.IdGrupo) return i;
  return -1;
}

bool MismaAsignacion(const TAsigProf& p, const TAsigDepart& a) {
  return p.ID != kVacio && p.IdAsig == a.IdAsig && TextoCampo(p.NIVEL) == TextoCampo(a.NIVEL) &&
         TextoCampo(p.CURSO) == TextoCampo(a.CURSO);
}

int AsignacionIgual(const TAsigDepart& a) {
  for (int i = 0; i < gMaxAsigProf; ++i)
    if (MismaAsignacion(gAsigProf[i], a)) return i;
  return -1;
}

// Counts free slots with the same test that the writing loops use, so that the number found here
// is the number they can fill.
int Libres(bool (*enUso)(int), int capacidad) {
  int libres = 0;
  for (int i = 0; i < capacidad; ++i) libres += enUso(i) ? 0 : 1;
  return libres;
}

bool AsignacionEnUso(int i) { return gAsigProf[i].ID != kVacio; }

// How many new lines and allocation rows the merge needs: buffered lines
// of one subject and group fold into one.
int HuecosQueFaltan(const std::vector<TLineaAsig>& buffer, const std::vector<const TAsigDepart*>& indet) {
  // A set, because two buffered lines of one subject and group end in a single slot: the second
  // finds the first and only changes its teacher.
  std::set<std::pair<int, int>> nuevas;
  for (const TLineaAsig& l : buffer)
    if (LineaIgual(l) < 0) nuevas.insert({l.IdAsig, l.IdGrupo});
  std::set<std::pair<int, std::string>> asignaciones;
  for (const TAsigDepart* a : indet)
    if (AsignacionIgual(*a) < 0)
      asignaciones.insert({a->IdAsig, std::string(TextoCampo(a->NIVEL)) + '\n' + std::string(TextoCampo(a->CURSO))});
  // Only the excess counts: 5 new lines with 3 free slots lack 2, and with 8 free slots none.
  // Spare room in one table does not make up for a lack in the other, hence the separate maxima.
  const int faltanLineas = std::max(0, static_cast<int>(nuevas.size()) - Libres(LineaEnUso, gMaxLineas));
  const int faltanFilas =
      std::max(0, static_cast<int>(asignaciones.size()) - Libres(AsignacionEnUso, gMaxAsigProf));
  return faltanLineas + faltanFilas;
}

void Fusiona(const TLineaAsig& nueva) {
  if (const int igual = LineaIgual(nueva); igual >= 0) {
    // An existing line changes only its teacher; its hours, sessions and connections stay as they
    // are.
    gLineas[igual].IdProfe = nueva.IdProfe;
    std::memcpy(gLineas[igual].PROF, nueva.PROF, sizeof nueva.PROF);
    return;
  }
  // Takes the first free slot. With none left the line would be dropped without a word, so
  // HuecosQueFaltan has to be asked first.
  for (int i = 0; i < gMaxLineas; ++i) {
    if (LineaEnUso(i)) continue;
    gLineas[i] = nueva;
    gLineas[i].ID = i;
    gNumLineas = std::max(gNumLineas, i + 1);
    return;
  }
}

// Overwrites all the columns, the unused ones too, so that no teacher of the earlier allocation
// stays behind.
void PonProfesores(TAsigProf& p, const TAsigDepart& a) {
  for (int k = 0; k < kColumnasAsigProf; ++k) {
    p.IdProfes[k] = a.IdProfes[k];
    std::memcpy(p.PR[k], a.PR[k], sizeof p.PR[k]);
    p.NGR[k] = static_cast<std::int8_t>(a.NGR[k]);
  }
}

void Asigna(const TAsigDepart& a) {
  if (const int igual = AsignacionIgual(a); igual >= 0) {
    // A row for the same subject, level and course is reused, and only its teachers are replaced.
    PonProfesores(gAsigProf[igual], a);
    return;
  }
  for (int i = 0; i < gMaxAsigProf; ++i) {
    if (AsignacionEnUso(i)) continue;
    TAsigProf& p = gAsigProf[i];
    p.ID = i;
    p.IdAsig = a.IdAsig;
    std::memcpy(p.ASIG, a.ASIG, sizeof p.ASIG);
    std::memcpy(p.NIVEL, a.NIVEL, sizeof p.NIVEL);
    std::memcpy(p.CURSO, a.CURSO, sizeof p.CURSO);
    PonProfesores(p, a);
    gNumAsigProf = std::max(gNumAsigProf, i + 1);
    return;
  }
}

}  // namespace

ResultadoCreacion CreaAsignaturasDeDepartamento(const std::string& departamento) {
  ResultadoCreacion r;
  LimpiarErrores();
  // A heading row of the errors list; the -1 values tie it to no line and no item.
  AnadeError(Mensaje("SErrDepart", "EN DEPARTAMENTOS"), kTablaDepart, -1, -1);
  std::vector<TLineaAsig> buffer;
  // Pointers into gAsigDepart, which stays unmoved and unwritten until Asigna has used them.
  std::vector<const TAsigDepart*> indet;
  bool hayLineas = false;
  for (int i = 0; gAsigDepart && i < gMaxAsigDepart; ++i) {
    const TAsigDepart& a = gAsigDepart[i];
    if (a.ID != i || !a.MARCA || TextoCampo(a.DEPART) != departamento) continue;
    hayLineas = true;
    const Hechos h = HechosDe(a);
    Comprueba(h, NumeroDe(i));
    // gHayErrores stays set after the first faulty line, so later lines are still checked, to list
    // all their errors at once, but create nothing.
    if (gHayErrores) continue;
    CreaLineas(h, buffer);
    if (a.PROFINDET) indet.push_back(&a);
  }
  if (gHayErrores) {
    AnadeError(Mensaje("SHayErrorDepart", "Hay errores. No se han creado las asignaturas."), kTablaDepart, -1, -1);
    r.estado = Creacion::ConErrores;
    return r;
  }
  // With nothing to create the result keeps its initial state.
  if (!hayLineas || buffer.empty()) return r;
  // The room is counted before the first write, so either everything is merged or the model stays
  // untouched.
  r.faltan = HuecosQueFaltan(buffer, indet);
  if (r.faltan > 0) {
    r.estado = Creacion::SinHuecos;
    return r;
  }
  for (const TLineaAsig& l : buffer) Fusiona(l);
  for (const TAsigDepart* a : indet) Asigna(*a);
  // Counts the buffered lines, including those that only changed the teacher of an existing one.
  r.lineas = static_cast<int>(buffer.size());
  r.estado = Creacion::Creadas;
  return r;
}

std::string CampoDeErrorDepart(const TAsigDepart& linea, int item, int orden) {
  // Rows without an item, such as the headings written with -1, lead to no column.
  if (item < 0 || orden < 0) return {};
  std::vector<Fallo> delItem;
  for (const Fallo& f : FallosDe(HechosDe(linea)))
    if (f.comprobacion->item == item) delItem.push_back(f);
  // orden counts from 0 among the failures of this item. If item 10 failed for the count of the
  // first teacher and for an unknown third one, 0 gives "NGR1" and 1 gives "PR3".
  if (orden < static_cast<int>(delItem.size())) return CampoDe(delItem[static_cast<std::size_t>(orden)]);
  // Mended since: the item's first column, of the first teacher.
  for (const Comprobacion& c : kComprobaciones)
    if (c.item == item) return CampoDe({&c, c.enProfesor ? 0 : -1});
  return {};
}

// ---- department lines from assignment lines ----

namespace {

// Reads gAsigDepart without a null test; CreaLineasDepartamento returns before using it when there
// is no array.
bool DepartEnUso(int i) { return gAsigDepart[i].ID == i; }

// The level and course must come without trailing blanks, as only the record's side is trimmed
// here. The sessions are part of the key, so groups with a different split of hours get a line of
// their own.
bool MismaLineaDepart(const TAsigDepart& d, const TLineaAsig& l, std::string_view nivel, std::string_view curso) {
  return TextoCampo(d.ASIG) == TextoCampo(l.ASIG) && SinBlancosFinal(TextoCampo(d.NIVEL)) == nivel &&
         SinBlancosFinal(TextoCampo(d.CURSO)) == curso && TextoCampo(d.SESI) == TextoCampo(l.SESI);
}

// A letter joins a comma-separated list only when the list has room for it.
template <std::size_t N>
bool AnadeLetra(char (&lista)[N], char letra) {
  const std::size_t largo = TextoCampo(lista).size();
  const std::size_t hace = largo == 0 ? 1 : 2;
  // Leaves room for the terminator. In a field of 4, "A" takes ",B" because 1 + 2 is below 4, and
  // "A,B" takes nothing more because 3 + 2 is not.
  if (largo + hace >= N) return false;
  if (largo > 0) lista[largo] = kSeparador;
  lista[largo + hace - 1] = letra;
  lista[largo + hace] = '\0';
  return true;
}

// A teacher column that names no one, not even a teacher still unknown.
bool ColumnaLibre(const TAsigDepart& d, int k) { return d.IdProfes[k] == kVacio && d.PR[k][0] == '\0'; }

// LeeHoras counts half hours, and the division drops an odd one: 3 half hours give 1.
int HorasEnteras(const TLineaAsig& l) { return LeeHoras(l.NHORAS) / 2; }

void LineaNueva(TAsigDepart& d, int slot, const TLineaAsig& l, const std::string& departamento,
                std::string_view nivel, std::string_view curso, char letra) {
  // The zeroed record is what terminates GRUPOS and GR[0] after their single letter is stored
  // further down.
  d = TAsigDepart{};
  d.ID = d.IdAsig = kVacio;
  std::fill(std::begin(d.IdProfes), std::end(d.IdProfes), kVacio);
  d.ID = slot;
  gNumeroAsigDepart[slot] = slot;
  d.MARCA = 0;
  CopiaTexto(d.DEPART, departamento);
  // The size is that of the destination, so the field of the assignment line must be at least as
  // long; the same holds for the other copies here.
  std::memcpy(d.ASIG, l.ASIG, sizeof d.ASIG);
  d.IdAsig = l.IdAsig;
  CopiaTexto(d.NIVEL, nivel);
  CopiaTexto(d.CURSO, curso);
  std::memcpy(d.NHORAS, l.NHORAS, sizeof d.NHORAS);
  std::memcpy(d.SESI, l.SESI, sizeof d.SESI);
  d.TIPO = l.TIPO;
  d.NGRUPOS = 1;
  d.THORAS = HorasEnteras(l);
  d.GRUPOS[0] = letra;
  if (l.IdProfe >= kIndeterminado) return;  // a line without teacher: its group only
  std::memcpy(d.PR[0], l.PROF, sizeof d.PR[0]);
  d.IdProfes[0] = l.IdProfe;
  d.NGR[0] = 1;
  d.GR[0][0] = letra;
}

// The letter into the line and into its teacher's column; a refusal when
// something does not fit, with the line as it was.
std::optional<Rechazo::Motivo> Extiende(TAsigDepart& d, const TLineaAsig& l, char letra) {
  // Kept for the refusal at the end: by then the line's list, counts and perhaps a new teacher
  // column have already changed.
  const TAsigDepart antes = d;
  if (!AnadeLetra(d.GRUPOS, letra)) return Rechazo::Motivo::GruposLlenos;
  ++d.NGRUPOS;
  d.THORAS += HorasEnteras(l);
  if (l.IdProfe >= kIndeterminado) return std::nullopt;
  int k = 0;
  while (k < kColumnasAsigProf && d.IdProfes[k] != l.IdProfe) ++k;
  // A teacher already in the line keeps one column for all the groups; only a new one takes the
  // first free column.
  if (k == kColumnasAsigProf) {
    k = 0;
    while (k < kColumnasAsigProf && !ColumnaLibre(d, k)) ++k;
    if (k == kColumnasAsigProf) return Rechazo::Motivo::DiezProfesores;  // the group counts, the teacher is left out
    std::memcpy(d.PR[k], l.PROF, sizeof d.PR[k]);
    d.IdProfes[k] = l.IdProfe;
  }
  if (!AnadeLetra(d.GR[k], letra)) {
    d = antes;
    return Rechazo::Motivo::GruposProfesorLlenos;
  }
  ++d.NGR[k];
  return std::nullopt;
}

// The line's number as the Asignaturas grid shows it.
int NumeroDeLinea(int i) {
  const TDatosLinea* datos = DameDatosLinea(i);
  // Falls back on the slot, counted from 1, when the line has no number of its own.
  return datos && datos->numero > 0 ? datos->numero : i + 1;
}

// Which department an assignment line goes to; empty: none.
std::string DepartamentoDe(const TLineaAsig& l, const std::string& departamento, const std::string& actual,
                           const std::set<int>& seleccion) {
  // With a department given, the selected lines go to it, whoever teaches them. Without one, a
  // line goes to its teacher's department, and only if that is the current one.
  if (!departamento.empty()) return seleccion.count(l.ID) ? departamento : std::string();
  if (l.IdProfe < 0 || l.IdProfe >= kIndeterminado || l.IdProfe >= gMaxProfes) return {};
  const std::string suyo(TextoCampo(gProfes[l.IdProfe].DESCRIP));
  return suyo == actual ? suyo : std::string();
}

}  // namespace

std::vector<Rechazo> CreaLineasDepartamento(const std::string& departamento, const std::string& actual,
                                            const std::vector<int>& seleccion) {
  std::vector<Rechazo> rechazos;
  if (!gAsigDepart) return rechazos;
  const std::set<int> elegidas(seleccion.begin(), seleccion.end());
  // Lines are taken in slot order, which sets the order of the letters and of the teacher columns
  // in the department lines.
  for (int i = 0; i < std::min(gNumLineas, gMaxLineas); ++i) {
    const TLineaAsig* l = DameLinea(i);
    if (!l || l->ID != i || l->IdAsig >= kIndeterminado || l->IdGrupo < 0 || l->IdGrupo >= kIndeterminado ||
        l->IdGrupo >= gMaxGrupos)
      continue;
    const std::string suyo = DepartamentoDe(*l, departamento, actual, elegidas);
    if (suyo.empty()) continue;
    TEntidad& grupo = gGrupos[l->IdGrupo];
    const std::string_view nivel = SinBlancosFinal(NivelDe(grupo));
    const std::string_view curso = SinBlancosFinal(CursoDe(grupo));
    const char letra = grupo.GRUPO()[0];
    int igual = -1;
    int libre = -1;
    // Runs on past the first free slot, because a matching line may come later and must be
    // extended rather than doubled.
    for (int s = 0; s < gMaxAsigDepart && igual < 0; ++s) {
      if (!DepartEnUso(s)) {
        if (libre < 0) libre = s;
        continue;
      }
      if (MismaLineaDepart(gAsigDepart[s], *l, nivel, curso)) igual = s;
    }
    if (igual < 0) {
      if (libre < 0) {
        // No department line is involved, hence the slot -1, which TextoRechazo turns into 0.
        rechazos.push_back({Rechazo::Motivo::SinHueco, -1, NumeroDeLinea(i)});
        continue;
      }
      LineaNueva(gAsigDepart[libre], libre, *l, suyo, nivel, curso, letra);
      continue;
    }
    TAsigDepart& d = gAsigDepart[igual];
    // A group already in the line adds nothing, so running this twice over the same lines does not
    // count hours or groups again.
    if (TextoCampo(d.GRUPOS).find(letra) != std::string_view::npos) continue;
    if (const auto motivo = Extiende(d, *l, letra)) rechazos.push_back({*motivo, igual, NumeroDeLinea(i)});
  }
  // Counted afresh as one past the highest slot in use: slots 0 and 4 give 5.
  gNumAsigDepart = 0;
  for (int s = 0; s < gMaxAsigDepart; ++s)
    if (DepartEnUso(s)) gNumAsigDepart = s + 1;
  return rechazos;
}

std::string TextoRechazo(const Rechazo& rechazo) {
  struct Texto {
    Rechazo::Motivo motivo;
    const char* clave;
    const char* defecto;
  };
  static constexpr Texto kTextos[] = {
      {Rechazo::Motivo::GruposLlenos, "SNoCabeGrupoDepart",
       platform::cp1252("El grupo de la línea nº %d de Asignaturas no cabe en los grupos de la línea nº %d de Departamentos.")},
      {Rechazo::Motivo::GruposProfesorLlenos, "SNoCabeGrupoProfDepart",
       platform::cp1252("El grupo de la línea nº %d de Asignaturas no cabe en los grupos de su profesor en la línea nº %d de "
       "Departamentos.")},
      {Rechazo::Motivo::DiezProfesores, "SDiezProfesDepart",
       platform::cp1252("El profesor de la línea nº %d de Asignaturas no cabe en la línea nº %d de Departamentos: ya tiene diez "
       "profesores.")},
      {Rechazo::Motivo::SinHueco, "SNoCabeLineaDepart",
       platform::cp1252("La línea nº %d de Asignaturas no se ha pasado a Departamentos: no caben más líneas.")},
  };
  const int n = rechazo.ranuraDepart >= 0 ? gNumeroAsigDepart[rechazo.ranuraDepart] : 0;
  // The arguments go in the order of the texts, first the assignment line and then the department
  // line; the text of SinHueco uses just the first.
  for (const Texto& t : kTextos)
    if (t.motivo == rechazo.motivo) return Mensaje(t.clave, t.defecto, {rechazo.linea, n});
  return {};
}

// The number is the sum from HuecosQueFaltan, missing lines plus missing allocation rows, so the
// text names both.
std::string TextoSinHuecos(int faltan) {
  return Mensaje("SNoCabenAsigDepart",
                 platform::cp1252("No caben las líneas de asignaturas y de asignaturas de profesores: faltan %d. No se ha creado "
                 "ninguna."),
                 {faltan});
}

}  // namespace dataentry
