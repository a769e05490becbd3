/*
 * Keeps the four preference panels, for line, teacher, group and room, in step with their records.
 * Panel gives a common view of one of them, so loading, typing and macro changes share the same
 * code. Loading fills a panel's macro and own grid; CalculaVistasPref then expands the macros and
 * builds what is displayed, and must run again after a load or a macro change. Confirming a cell
 * or a macro writes the panel back to its record, which is looked up each time because it may have
 * gone. The totals are worked out apart from this, from the lines and the loaded panels.
 */
#include "dialogs/datos/preferencias.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/busqueda.h"
#include "engine/cargas.h"
#include "engine/condiciones.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/patrones.h"
#include "engine/textoclave.h"

namespace {

constexpr char kLibre = '.';
// The Space cycle; the room panel goes on through the digits after 'o'.
constexpr std::string_view kCiclo = ".pxzado";
constexpr std::string_view kCicloAula = ".pxzado123456789";
constexpr std::string_view kMayusculas = "PXZADO";
constexpr char kEnter = '\r';
constexpr char kEnterLinea = '\n';
constexpr std::string_view kAlternancia = "alt";
constexpr char kBloqueoAlternancia = '-';

int CeldasUsadas() { return std::clamp(gNumDias * gHorasDia * 2, 0, kRanurasMax); }

void Llena(TCuadroPref& cuadro) { std::fill(std::begin(cuadro), std::end(cuadro), kLibre); }

void CopiaUsadas(TCuadroPref& destino, const TCuadroPref& origen) {
  std::copy_n(std::begin(origen), CeldasUsadas(), std::begin(destino));
}

// Cuts the text to fit, ends it with a zero and takes a null origin as empty text.
void CopiaTexto(char* destino, std::size_t tam, const char* origen) {
  std::snprintf(destino, tam, "%s", origen ? origen : "");
}

bool EsAsterisco(const char* abrev) { return std::strcmp(abrev, "*") == 0; }

int BuscaEnPanel(const TPanelPref& p, const char* abrev) {
  if (!p.array || abrev[0] == 0) return kVacio;
  const int i = BuscaEntidad(p.array, *p.cuenta, abrev, -1);
  return i < kIndeterminado ? i : kVacio;
}

// Looks the record up by the abbreviation now in the panel, so the result follows any change of
// that text and is null when nothing matches.
TEntidad* EntidadDePanel(const TPanelPref& p) {
  const int i = BuscaEnPanel(p, p.abrev);
  return i == kVacio ? nullptr : p.array + i;
}

// The macro text expanded into a grid, 'a', 'd' and 'o' kept.
void ExpandeMacro(TCuadroPref& destino, const char* macro) {
  Llena(destino);
  char texto[kLongMacroPref];
  // Parsing runs on a copy, so the caller's macro text stays as it was.
  CopiaTexto(texto, sizeof texto, macro);
  TCondicionesPref codigos;
  TextoACondiciones(codigos, texto);
  ExpandeCondiciones(destino, codigos, 1);
}

void RecalculaVistaLinea(TDatosPref& d) {
  // Blanked first, so without a current line the view shows only free cells and not those of an
  // earlier line.
  Llena(d.VistaAsig);
  if (const TLineaAsig* linea = LineaVigente(d)) CuadroLinea(linea, d.VistaAsig, kFundeTodo);
}

// Teacher, group and room: the macro's code where it has one, else the
// panel's own.
void VistaEntidad(TPanelPref& p) {
  for (int i = 0; i < CeldasUsadas(); ++i)
    (*p.vista)[i] = (*p.cuadroMacro)[i] != kLibre ? (*p.cuadroMacro)[i] : (*p.cuadro)[i];
}

// Alternation is a line condition only.
void BloqueaAlternancia(char* macro) {
  const int n = static_cast<int>(strnlen(macro, kLongMacroPref - 1));
  for (int k = 0; k < std::min(n, kMaxMacroPref); ++k) {
    if (k + 3 > n) break;
    bool igual = true;
    for (int j = 0; j < 3; ++j)
      igual = igual && std::tolower(static_cast<unsigned char>(macro[k + j])) == kAlternancia[j];
    // Three characters replace three, so the text keeps its length: "Alt 2" becomes "--- 2". Upper
    // and lower case are treated alike.
    if (igual) std::fill_n(macro + k, 3, kBloqueoAlternancia);
  }
}

// Rooms keep no digit-coded items: the selector, the digit and the '(' go.
void QuitaItemsDigito(char* macro) {
  const int n = static_cast<int>(strnlen(macro, kLongMacroPref - 1));
  // Starts at 1 because the digit is looked for just before the parenthesis. In "x p3(1" the
  // parenthesis is at 4 and positions 2 to 4 turn into spaces; max covers a digit at the very
  // start.
  for (int k = 1; k < std::min(n, kMaxMacroPref); ++k) {
    if (macro[k] != '(' || macro[k - 1] < '1' || macro[k - 1] > '9') continue;
    std::fill(macro + std::max(0, k - 2), macro + k + 1, ' ');
  }
}

double Horas(int mediasHoras) { return mediasHoras * 0.5; }

std::string Clave(const char* clave, const char* defecto) {
  char buffer[kLongMensaje];
  return TextoClave(clave, defecto, buffer, sizeof buffer);
}

// The three amounts arrive in half hours and are shown in hours, so 7 is printed as 3.5.
std::string Recuento(int total, int real, int disp) {
  const std::string formato = Clave("STot", "Tot") + ":%3.1f " + Clave("SReal", "Real") + ":%3.1f " +
                              Clave("SDisp", "Disp") + ":%3.1f ";
  char texto[kLongMensaje];
  std::snprintf(texto, sizeof texto, formato.c_str(), Horas(total), Horas(real), Horas(disp));
  return texto;
}

struct Totales {
  int linea = 0, profe = 0, grupo = 0, aula = 0;
};

bool Igual(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// One line may add to several totals, each by its own match; the line total needs subject, group
// and teacher together. any_of counts a room once per line even if it is listed more than once.
Totales SumaLineas(const TDatosPref& d) {
  Totales t;
  for (int i = 0; i < gNumLineas; ++i) {
    const TLineaAsig* l = DameLinea(i);
    if (!l || l->ID == kVacio) continue;
    const int h = LeeHoras(l->NHORAS);
    if (Igual(l->PROF, d.AbrevProf)) t.profe += h;
    if (Igual(l->GRUP, d.AbrevGrup)) t.grupo += h;
    if (std::any_of(std::begin(l->AULA), std::end(l->AULA), [&](const char* a) { return Igual(a, d.AbrevAula); }))
      t.aula += h;
    if (Igual(l->ASIG, d.AbrevAsig) && Igual(l->PROF, d.AbrevProf) && Igual(l->GRUP, d.AbrevGrup)) t.linea += h;
  }
  return t;
}

// The groups a teacher takes through the allocation rows of '*' lines.
int HorasAsignacionesProfe(const char* abrev) {
  int total = 0;
  for (int r = 0; r < gNumAsigProf && r < gMaxAsigProf; ++r) {
    TAsigProf& fila = gAsigProf[r];
    // A row's hours count once for each group the teacher takes: 6 half hours with 2 groups add
    // 12. The row loop stops at the smaller of the count in use and the table size.
    for (int k = 0; k < kColumnasAsigProf; ++k)
      if (Igual(fila.PR[k], abrev)) total += HorasAsigProfIndet(fila.ASIG, fila.NIVEL, fila.CURSO) * fila.NGR[k];
  }
  return total;
}

std::string Titulo(const char* clave, const char* defecto, const char* abrev, const std::string& nombre) {
  return Clave(clave, defecto) + ":\n" + abrev + " >> " + nombre;
}

std::string NombreGrupo(TEntidad& g) {
  return std::string(g.TURNO()) + " " + g.NIVEL() + " " + g.CURSO() + " " + g.GRUPO();
}

}  // namespace

// The result holds pointers into d and the global tables, so writing through it changes the panel
// itself and it must not outlive d. Any letter not listed gives the line panel, whose array and
// count are null.
TPanelPref Panel(TDatosPref& d, char letra) {
  switch (letra) {
    case kPanelProf:
      return {letra, d.AbrevProf, &d.CuadroProf, &d.VistaProf, &d.CuadroMacroProf, d.MacroProf, gProfes, &gNumProfes};
    case kPanelGrup:
      return {letra, d.AbrevGrup, &d.CuadroGrup, &d.VistaGrup, &d.CuadroMacroGrup, d.MacroGrup, gGrupos, &gNumGrupos};
    case kPanelAula:
      return {letra, d.AbrevAula, &d.CuadroAula, &d.VistaAula, &d.CuadroMacroAula, d.MacroAula, gAulas, &gNumAulas};
    default:
      return {kPanelLinea, d.AbrevAsig, &d.CuadroAsig, &d.VistaAsig, &d.CuadroMacroAsig, d.MacroAsig, nullptr, nullptr};
  }
}

// Takes row and column from 0, with two columns per day, and returns slots that run day after day.
// With 6 hours a day, row 2 and column 3 give (1 * 6 + 2) * 2 + 1 = 17.
int IndiceCelda(int fila, int columna) { return ((columna / 2) * gHorasDia + fila) * 2 + columna % 2; }

bool ColumnaPrefVisible(int c) {
  if (c < 1 || c > 2 * gNumDias) return false;
  // Columns count from 1, so the odd ones are the first halves of the hours; the even ones show
  // only in half-hour mode.
  return gMediasHoras || c % 2 == 1;
}

void SiguienteCeldaPref(int& fila, int& columna) {
  // With 5 days the last column is 10 in half-hour mode and 9 otherwise, where steps of 2 pass
  // over the hidden columns. Past it the cursor drops to column 1 of the next row, which is not
  // limited here.
  const int ultima = gMediasHoras ? 2 * gNumDias : 2 * gNumDias - 1;
  if (columna < ultima) {
    columna += gMediasHoras ? 1 : 2;
    return;
  }
  columna = 1;
  ++fila;
}

void ReiniciaPref(TDatosPref& d) {
  d.PanelActivo = 0;
  d.LineaPref = d.IdLineaPref = kVacio;
  // Clears name, macro and own grid of the four panels; the displayed views and the held clipboard
  // are left alone.
  for (char letra : kPanelesPref) {
    TPanelPref p = Panel(d, letra);
    std::memset(p.abrev, 0, kLongAbrev);
    std::memset(p.macro, 0, kLongMacroPref);
    Llena(*p.cuadro);
  }
}

bool CargaEntidadPref(TDatosPref& d, char letra, const char* abrev) {
  TPanelPref p = Panel(d, letra);
  if (!p.array) return false;
  // The name goes in before the search because EntidadDePanel reads it from the panel. If nothing
  // matches, the new name stays and macro and grid keep what they had.
  CopiaTexto(p.abrev, kLongAbrev, abrev);
  TEntidad* e = EntidadDePanel(p);
  if (!e) return false;
  CondicionesATexto(e->condiciones, p.macro);
  CopiaUsadas(*p.cuadro, e->cuadro);
  return true;
}

bool CargaLineaPref(TDatosPref& d, int linea, const char* asig) {
  const TLineaAsig* l = DameLinea(linea);
  if (!l || linea >= gNumLineas || l->ID == kVacio) return false;
  CopiaTexto(d.AbrevAsig, kLongAbrev, asig);
  CondicionesATexto(l->condiciones, d.MacroAsig);
  CopiaUsadas(d.CuadroAsig, l->cuadro);
  d.LineaPref = linea;
  // The ID is kept beside the index so that LineaVigente can tell whether the slot still holds the
  // same line.
  d.IdLineaPref = l->ID;
  return true;
}

TLineaAsig* LineaVigente(const TDatosPref& d) {
  TLineaAsig* l = DameLinea(d.LineaPref);
  // An index alone could point to a different line after deletions, so the stored ID must match as
  // well. Callers get null and write nothing when it does not.
  return l && l->ID == d.IdLineaPref && l->ID != kVacio ? l : nullptr;
}

bool PanelConObjeto(const TDatosPref& d, char letra) {
  // The cast is only there to reuse Panel; nothing is written through it.
  TPanelPref p = Panel(const_cast<TDatosPref&>(d), letra);
  return p.abrev[0] != 0 && (letra == kPanelLinea || !EsAsterisco(p.abrev));
}

void CalculaVistasPref(TDatosPref& d) {
  Llena(d.TecleoAsig);
  d.HayPanel = 0;
  for (char letra : kPanelesPref) {
    TPanelPref p = Panel(d, letra);
    if (!PanelConObjeto(d, letra)) continue;
    // The macro's codes must be in place before VistaEntidad, which lays them over the panel's own
    // grid.
    ExpandeMacro(*p.cuadroMacro, p.macro);
    if (letra == kPanelLinea)
      RecalculaVistaLinea(d);
    else
      VistaEntidad(p);
    d.HayPanel = 1;
  }
}

bool CodigoPrefValido(char codigo, bool aula) {
  return (aula ? kCicloAula : kCiclo).find(codigo) != std::string_view::npos;
}

TeclaPref TecleaPref(char actual, char tecla, bool aula) {
  if (tecla == kEnter || tecla == kEnterLinea) return {false, actual, true};
  const std::string_view ciclo = aula ? kCicloAula : kCiclo;
  if (tecla == ' ') {
    // Space takes the next code and wraps at the end: after 'o' comes '.' in most panels but '1'
    // for a room, where '9' wraps. A current code outside the cycle gives '.'.
    const std::size_t k = ciclo.find(actual);
    const char siguiente = k == std::string_view::npos ? kLibre : ciclo[(k + 1) % ciclo.size()];
    return {true, siguiente, false};
  }
  if (kMayusculas.find(tecla) != std::string_view::npos)
    tecla = static_cast<char>(std::tolower(static_cast<unsigned char>(tecla)));
  // A key that is no code for this panel clears the cell instead of being ignored, so '5' gives
  // '.' outside the room panel.
  if (!CodigoPrefValido(tecla, aula)) tecla = kLibre;
  return {true, tecla, true};
}

// The line's view is the merged grid from CuadroLinea and not its own codes, so its typing goes to
// a separate grid. The other panels are typed straight into their view.
TCuadroPref& DestinoTecleo(TDatosPref& d, char letra) {
  return letra == kPanelLinea ? d.TecleoAsig : *Panel(d, letra).vista;
}

bool ConfirmaCeldaPref(TDatosPref& d, char letra, int r, int c) {
  // Row and column count from 1. A cell outside the grid is accepted without doing anything, so
  // false is kept for a record that has gone.
  if (r < 1 || r > gHorasDia || c < 1 || c > 2 * gNumDias) return true;
  TPanelPref p = Panel(d, letra);
  const int i = IndiceCelda(r - 1, c - 1);
  TCuadroPref& destino = DestinoTecleo(d, letra);
  const char macro = (*p.cuadroMacro)[i];
  const char valor = d.HayPanel == 0 ? macro : destino[i];
  // Where the macro says nothing the typed code is stored in the panel's own grid; where it has a
  // code, that code wins and replaces what was typed.
  if (macro == kLibre) {
    (*p.cuadro)[i] = valor;
    // Outside half-hour mode one hour is both its halves.
    if (!gMediasHoras && (c - 1) % 2 == 0) (*p.cuadro)[i + 1] = valor;
  } else {
    destino[i] = macro;
  }
  if (letra == kPanelLinea) {
    TLineaAsig* linea = LineaVigente(d);
    // Having no line chosen is fine and gives true; a line that was chosen and no longer matches
    // its ID gives false.
    if (!linea) return d.LineaPref == kVacio;
    CopiaUsadas(linea->cuadro, d.CuadroAsig);
    RecalculaVistaLinea(d);
    return true;
  }
  TEntidad* e = EntidadDePanel(p);
  if (!e) return false;
  CopiaUsadas(e->cuadro, *p.cuadro);
  // The entity is already saved at this point, so false here speaks only of the line. Its merged
  // view is built again after the entity's grid has changed.
  if (d.LineaPref != kVacio && !LineaVigente(d)) return false;
  RecalculaVistaLinea(d);
  return true;
}

// Both clean-ups overwrite in place without changing the length, so the text cannot outgrow its
// buffer.
void LimpiaMacroPref(char letra, char* macro) {
  if (letra != kPanelLinea) BloqueaAlternancia(macro);
  if (letra == kPanelAula) QuitaItemsDigito(macro);
}

char TeclaMacroPref(char tecla) { return tecla == '"' ? kMediaHora : tecla; }

bool ConfirmaMacroPref(TDatosPref& d, char letra, const char* texto) {
  TPanelPref p = Panel(d, letra);
  CopiaTexto(p.macro, kLongMacroPref, texto);
  LimpiaMacroPref(letra, p.macro);
  TCondicionesPref codigos;
  TextoACondiciones(codigos, p.macro);
  std::memset(p.macro, 0, kMaxMacroPref);
  // The text is written again from its codes, so the panel shows what was understood and not what
  // was typed. The expanded grid and the views stay old until CalculaVistasPref runs.
  CondicionesATexto(codigos, p.macro);
  if (letra == kPanelLinea) {
    TLineaAsig* linea = LineaVigente(d);
    if (linea) std::memcpy(linea->condiciones, codigos, kLongCondiciones);
    // As with a cell, false means that a chosen line has gone, while having none chosen is
    // accepted.
    return linea || d.LineaPref == kVacio;
  }
  TEntidad* e = EntidadDePanel(p);
  if (!e) return false;
  std::memcpy(e->condiciones, codigos, kLongCondiciones);
  return true;
}

TotalesPref CalculaTotalesPref(const TDatosPref& datos) {
  TDatosPref& d = const_cast<TDatosPref&>(datos);  // only read; Panel hands out pointers
  TotalesPref t;
  const Totales suma = SumaLineas(d);
  struct Entidad {
    int indice;  // in kPanelesPref
    int total;
    int ancho;
    int (*carga)(int);
  };
  const Entidad entidades[] = {{1, suma.profe + HorasAsignacionesProfe(d.AbrevProf), kAnchoLeyendaCodigos, CargaProfesor},
                               {2, suma.grupo, kAnchoLeyendaCodigos, CargaGrupo},
                               {3, suma.aula, kAnchoLeyendaAula, CargaAula}};
  for (const Entidad& e : entidades) {
    TPanelPref p = Panel(d, kPanelesPref[e.indice]);
    if (!p.abrev[0]) continue;
    // The last filled panel sets the legend width, so a room wins over teacher and group, and a
    // subject further down wins over all three.
    t.anchoLeyenda = e.ancho;
    const int i = BuscaEnPanel(p, p.abrev);
    if (i == kVacio) continue;
    TEntidad& ent = p.array[i];
    const std::string nombre = p.letra == kPanelGrup ? NombreGrupo(ent) : std::string(ent.NOMBRE);
    static constexpr std::pair<const char*, const char*> kTitulos[] = {
        {"SProfe", "Profesor"}, {"SGrupo", "Grupo"}, {"SAula", "Aula"}};
    // Index 0 of the panels is the line, which has no entry in this table, hence the shift by one.
    const auto& [clave, defecto] = kTitulos[e.indice - 1];
    t.titulo[e.indice] = Titulo(clave, defecto, ent.ABREV, nombre);
    t.recuento[e.indice] = Recuento(e.total, e.carga(i), HorasPermitidas(ent.cuadro, &ent.condiciones));
  }
  // The line's available hours come from VistaAsig, so CalculaVistasPref must have run since the
  // last change. A subject name not found leaves the title empty but still gets its count.
  if (d.AbrevAsig[0]) {
    t.anchoLeyenda = kAnchoLeyendaCodigos;
    const int s = BuscaNomAsig(d.AbrevAsig, -1);
    if (s < kVacio) t.titulo[0] = Titulo("SAsignat", "Asignatura", d.AbrevAsig, gNomAsig[s].NOMBRE);
    char texto[kLongMacroPref];
    CopiaTexto(texto, sizeof texto, d.MacroAsig);
    TCondicionesPref codigos;
    TextoACondiciones(codigos, texto);
    // Real: what the lines of this subject, group and teacher add up to;
    // Disp: what the line's merged grid leaves with its macro.
    t.recuento[0] = Recuento(suma.linea, suma.linea, HorasPermitidas(d.VistaAsig, &codigos));
  }
  return t;
}
