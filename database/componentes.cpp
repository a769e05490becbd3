#include "database/componentes.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "database/tablas.h"
#include "engine/registros.h"
#include "platform/text/literal_cp1252.h"

namespace database {
namespace {

using Table = platform::dbase::Table;

// A column as the lists below write it, without visibility, which Columnas adds. A name alone is
// enough: {"N"} leaves the caption empty and the width 0, and ColumnaDe later replaces them with
// the field's name and its own width.
struct Titulo {
  const char* campo;
  const char* titulo = "";
  int ancho = 0;
};

// Puts the visible columns first and the hidden ones after them, the order that DefComponente asks
// for. To hide a field it has to be named in ocultos: one left out of both lists is not hidden,
// since ColumnasDeTabla appends it as a visible column under its own name.
std::vector<Columna> Columnas(std::initializer_list<Titulo> visibles, std::initializer_list<Titulo> ocultos = {}) {
  std::vector<Columna> columnas;
  for (const Titulo& t : visibles) columnas.push_back({t.campo, t.titulo, true, t.ancho});
  for (const Titulo& t : ocultos) columnas.push_back({t.campo, t.titulo, false, t.ancho});
  return columnas;
}

// Replaces the captions of the fields named in cambios.
std::vector<Columna> ConTitulos(std::vector<Columna> columnas, std::initializer_list<Titulo> cambios) {
  // Only the caption changes; position, visibility and width stay as they were. A name that
  // matches no column is passed over silently, so a misspelt field leaves the old caption in
  // place. If cambios names a field twice, the later caption stays.
  for (const Titulo& c : cambios) {
    for (Columna& col : columnas) {
      if (col.campo == c.campo) col.titulo = c.titulo;
    }
  }
  return columnas;
}

// --- Captions ----------------------------------------------------------------------

// In the order of the file's fields, which the errors list's column numbers
// count; the grid hides the scratch number, the record index and the colours.
std::vector<Columna> ColumnasNomAsg() {
  // Hidden fields keep their place among the visible ones here, instead of going to the end as
  // Columnas would put them, because the position of each entry has to equal that of the field in
  // the file.
  return {{"N", platform::cp1252("Nº"), true, 4},
          {"N2", "", false},
          {"ABREV", "Abrev."},
          {"ABREV8", "Abrev. 2"},
          {"NOMBRE", "Nombre"},
          {"POND", "Pond."},
          {"ID", "", false},
          {"ACTIV", "Activ."},
          {"DENIVEL", "de Nivel"},
          {"DECURSO", "de Curso"},
          {"COLORFUENT", "", false},
          {"COLORFONDO", "", false},
          {"ESTILOFOND", "", false}};
}

std::vector<Columna> ColumnasAsig() {
  // The room fields count from 0 and their captions from 1, so AULA0 shows as "Aula1" and AULA4 as
  // "Aula5". N has no caption and shows as "N". ColumnasAsigEstruct starts from this list, so a
  // visible column added here appears in that component too.
  return Columnas({{"N"},
                   {"ASIG", "Asig."},
                   {"GRUP", "Grupo"},
                   {"PROF", "Prof."},
                   {"AULA0", "Aula1"},
                   {"AULA1", "Aula2"},
                   {"AULA2", "Aula3"},
                   {"AULA3", "Aula4"},
                   {"AULA4", "Aula5"},
                   {"ACTIV", "Activ."},
                   {"EDIFICIO", "Edif"},
                   {"NALUM", platform::cp1252("Nº~Alum")},
                   {"NHORAS", platform::cp1252("Nº~Hor")},
                   {"SESI", "Sesiones"},
                   {"TIPO", "Tipo~Hora"},
                   {"NCON", platform::cp1252("Nº~Con")},
                   {"SESICON", platform::cp1252("Sesiones~Conexión")},
                   {"NCONFLEX", platform::cp1252("Nº~CFlex")},
                   {"NIVELCON", "Nivel~CFlex"}},
                  {{"AULAN"}, {"N2"}, {"ID"}, {"PREF"}, {"PROFN"}, {"GRUPN"}, {"CUAD1"}, {"CUAD2"}});
}

// The department lines: each teacher's three columns under its number.
std::vector<Columna> ColumnasAsigDepart() {
  // Unlike most lists here, these columns give their display widths outright, so the width of the
  // field in the file plays no part in them.
  std::vector<Columna> columnas = {{"N", platform::cp1252("Nº"), true, 3},
                                   {"MARCA", "Ac~tiva", true, 2},
                                   {"ASIG", "Asig.", true, 12},
                                   {"NIVEL", "Nivel", true, 5},
                                   {"CURSO", "Cur", true, 3},
                                   {"NHORAS", "Num~Horas", true, 2},
                                   {"SESI", "Sesiones", true, 8},
                                   {"TIPO", "Tip", true, 4},
                                   {"NGRUPOS", "Num~grupos", true, 2},
                                   {"THORAS", "Total~horas", true, 4},
                                   {"GRUPOS", "Grupos~(separados por comas)", true, 20},
                                   {"PROFINDET", "Prof~indet", true, 2}};
  // Adds PRk, NGRk and GRk side by side for each k from 1 to kColumnasAsigProf, all three with
  // grupo k. For k = 2 they are PR2, NGR2 and GR2 in group 2. The fixed columns above keep grupo
  // 0, which is no group.
  for (int k = 1; k <= kColumnasAsigProf; ++k) {
    const std::string n = std::to_string(k);
    columnas.push_back({"PR" + n, "Prof.", true, 12, k});
    columnas.push_back({"NGR" + n, "NGr", true, 2, k});
    columnas.push_back({"GR" + n, "Grupos", true, 8, k});
  }
  // The hidden fields go in after the loop so that they follow the last teacher's columns,
  // whatever the value of kColumnasAsigProf.
  for (const char* oculto : {"N2", "ID", "DEPART"}) columnas.push_back({oculto, "", false});
  return columnas;
}

std::vector<Columna> ColumnasAsigEstruct() {
  // Takes the lines columns with four captions changed, so the order of the visible ones stays
  // that of ColumnasAsig: "Tipo~Hora" becomes "Tip", for instance, while NHORAS keeps its caption.
  std::vector<Columna> columnas = ConTitulos(ColumnasAsig(), {{"N", platform::cp1252("Nº")}, {"ASIG", "Asig"}, {"TIPO", "Tip"}, {"NCON", platform::cp1252("Nº~Conex")}});
  // The inherited hidden columns are dropped and the same eight fields added again in this
  // component's own order. Without the erase each would be declared twice, and ColumnasDeTabla
  // would return it twice.
  std::erase_if(columnas, [](const Columna& c) { return !c.visible; });
  for (const char* oculto : {"N2", "PREF", "ID", "PROFN", "GRUPN", "AULAN", "CUAD1", "CUAD2"}) {
    columnas.push_back({oculto, "", false});
  }
  return columnas;
}

std::vector<Columna> ColumnasAsigEditSes() {
  // Shows a single room, so AULA0 is captioned "Aula" without a number. The list is written out in
  // full and does not follow changes made in ColumnasAsig.
  return Columnas({{"ASIG", "Asig"},
                   {"GRUP", "Grupo"},
                   {"PROF", "Prof."},
                   {"AULA0", "Aula"},
                   {"EDIFICIO", "Edif"},
                   {"NALUM", platform::cp1252("Nº~Alum")},
                   {"NHORAS", platform::cp1252("Nº~Hor")},
                   {"SESI", "Sesiones"},
                   {"TIPO", "Tip"},
                   {"NCON", platform::cp1252("Nº~Conex")},
                   {"SESICON", platform::cp1252("Sesiones~Conexión")},
                   {"NCONFLEX", platform::cp1252("Nº~ConFlex")},
                   {"NIVELCON", "Nivel~ConFlex"}},
                  {{"N"}, {"PREF"}, {"ID"}});
}

// TFilaListaSesiones, as most of the eight lists show it.
std::vector<Columna> ColumnasListaSesiones() {
  // Six of the lists use these columns as they stand; ColumnasSinColocar and ColumnasColocadas
  // change captions on top of them. A field added or moved here therefore changes all eight.
  return Columnas({{"NUM", platform::cp1252("Nº")},
                   {"ASIG", "Asig"},
                   {"ASIGL", "Asig"},
                   {"PROF", "Prof"},
                   {"PROFR", "Prof.~Reasig"},
                   {"GRUP", "Grupo"},
                   {"GRUPR", "Grupo.~Reasig"},
                   {"AULA", "Aula"},
                   {"AULAR", "Aula.~Reasig"},
                   {"SESION", platform::cp1252("Sesión")},
                   {"TIPO", "Tipo"},
                   {"CON", platform::cp1252("Conexión")},
                   {"CONFLEX", platform::cp1252("Conexión.~flexible")},
                   {"NIVELCON", platform::cp1252("Nivel.~Conexión")},
                   {"DIAHORA", platform::cp1252("Día (hora)")}},
                  {{"POSICION"}});
}

std::vector<Columna> ColumnasSinColocar() {
  // Five two-line captions lose the full stop before the break, as in "Prof.~Reasig" to
  // "Prof~Reasig"; the other columns come through as they are.
  return ConTitulos(ColumnasListaSesiones(), {{"PROFR", "Prof~Reasig"},
                                              {"GRUPR", "Grupo~Reasig"},
                                              {"AULAR", "Aula~Reasig"},
                                              {"CONFLEX", platform::cp1252("Conexión~flexible")},
                                              {"NIVELCON", platform::cp1252("Nivel~Conexión")}});
}

std::vector<Columna> ColumnasColocadas() {
  // ASIG, ASIGL, PROF, AULA and TIPO are not named, so they keep the shared captions, and the
  // hidden POSICION stays hidden.
  return ConTitulos(ColumnasListaSesiones(), {{"NUM", "Num"},
                                              {"GRUP", "Grup"},
                                              {"GRUPR", "Grup~Reasig"},
                                              {"PROFR", "Prof~Reasig"},
                                              {"AULAR", "Aula~Reasig"},
                                              {"SESION", "Sesion"},
                                              {"CON", "Conex"},
                                              {"CONFLEX", "Conex~Flex"},
                                              {"NIVELCON", "Nivel~Conex"},
                                              {"DIAHORA", platform::cp1252("Día-Hora")}});
}

// Three leading fields, then one column per day and hour captioned "L~1".
std::vector<Columna> ColumnasDisponibilidad(std::initializer_list<Titulo> primeras) {
  std::vector<Columna> columnas = Columnas(primeras);
  // Days run in the outer loop, so all the hours of one day stand together before the next day
  // begins. The day index starts at 0 and ends at the terminator of kLetrasDias, while hours start
  // at 1. Five letters and eight hours, for example, would give 40 columns after the leading ones.
  // The names from ColumnaDiaHora have to equal those in the file: a column that matches no field
  // is left out by ColumnasDeTabla.
  for (int dia = 0; kLetrasDias[dia] != '\0'; ++dia) {
    for (int hora = 1; hora <= kHorasColumnas; ++hora) {
      columnas.push_back({ColumnaDiaHora(dia, hora), std::string(1, kLetrasDias[dia]) + "~" + std::to_string(hora)});
    }
  }
  return columnas;
}

std::vector<Columna> ColumnasInfoProf() {
  // Only the first three columns fix a width; the rest leave it at 0 and take the width of their
  // field from AnchoPropio.
  return Columnas({{"NUM", "Num", 5},
                   {"PROF", "Prof", 14},
                   {"NOMPROF", "Nombre", 50},
                   {"PUESTAS", "Puestas"},
                   {"SINPONER", "Sin~Poner"},
                   {"HUECOS", "Huecos"},
                   {"PERMANEN", "Permanencia"},
                   {"HDISPEXT", "Horas~Disponibles"},
                   {"MAXMIN", "Max/Min"}});
}

// --- Input masks ---------------------------------------------------------------------

constexpr const char* kMascaraNumero = "#[#][#]";
// Up to three characters, each a digit or the half sign, so "12½" fits. The text is converted to
// CP1252, where the half sign is a single byte; kMascaraNumero is plain ASCII and needs no
// conversion. That one takes one to three digits, such as 7 or 250.
constexpr const char* kMascaraHoras = platform::cp1252("*3[#,½]");

// Shared by the two lines components. TablaAsig passes true and gets a mask for NCONFLEX as well;
// TablaAsigEstruct passes false and gets the first five alone. Session texts may have up to 28
// characters here.
std::vector<Mascara> MascarasAsig(bool conConexFlex) {
  std::vector<Mascara> m = {{"NALUM", kMascaraNumero},
                            {"NCON", kMascaraNumero},
                            {"NHORAS", kMascaraHoras},
                            {"SESI", platform::cp1252("*28[#,½,.]")},
                            {"SESICON", platform::cp1252("*28[#,(,),½,.]")}};
  if (conConexFlex) m.push_back({"NCONFLEX", kMascaraNumero});
  return m;
}

// For TablaAsigTemp and TablaAsigEditSes: session texts stop at 14 characters, half of what
// MascarasAsig admits, and NIVELCON takes a blank or one digit.
std::vector<Mascara> MascarasSesionesCortas() {
  return {{"NALUM", kMascaraNumero},
          {"NCON", kMascaraNumero},
          {"NHORAS", kMascaraHoras},
          {"SESI", platform::cp1252("*14[#,½,.]")},
          {"SESICON", platform::cp1252("*14[#,(,),½,.]")},
          {"NIVELCON", "{ ,#}"}};
}

// --- The components ----------------------------------------------------------------

DefComponente Componente(const char* nombre, Table TDataMod::*tabla, const char* archivo, Base base,
                         const char* indice, std::vector<Columna> columnas = {}, std::vector<Mascara> mascaras = {}) {
  // The name, file and index are kept as bare pointers, not copied, so callers must pass string
  // literals or other text that outlives the list. The look-up fields start empty; a component
  // that needs one adds it afterwards, as TablaAsigCurPl does.
  return {nombre, tabla, archivo, base, indice, std::move(columnas), std::move(mascaras), {}};
}

// What the eight session lists have in common: they live in the Palvex database and are ordered by
// NUM. Only the member, the file and the captions differ.
DefComponente ListaSesionesComponentes(const char* nombre, Table TDataMod::*tabla, const char* archivo,
                            std::vector<Columna> columnas) {
  return Componente(nombre, tabla, archivo, Base::Palvex, "NUM", std::move(columnas));
}

// The order of the rows is the order in which TDataMod::CierraTablas closes the tables, so a new
// component has to be placed with that in mind. Two components may open one file on different
// indexes: TablaProf reads prof.dbf by N and TablaProfList reads it by ABREV, each with its own
// position.
std::vector<DefComponente> TodosLosComponentes() {
  using T = TDataMod;
  const Base P = Base::Palvex;
  const Base Pl = Base::PalvexPl;
  std::vector<DefComponente> c;
  c.push_back(Componente("TablaNomAsg", &T::TablaNomAsg, "Nomasg.dbf", P, "N", ColumnasNomAsg()));
  // No columns are declared here, so ColumnasDeTabla returns every field of the file, visible, in
  // file order, under its own name.
  c.push_back(Componente("TablaProf", &T::TablaProf, "prof.dbf", P, "N"));
  c.push_back(Componente("TablaGrup", &T::TablaGrup, "grup.DBF", P, "N"));
  c.push_back(Componente("TablaAula", &T::TablaAula, "aula.DBF", P, "N"));
  c.push_back(Componente("TablaNomAsgList", &T::TablaNomAsgList, "NomAsg.dbf", P, "ABREV"));
  c.push_back(Componente("TablaProfList", &T::TablaProfList, "prof.dbf", P, "ABREV"));
  c.push_back(Componente("TablaGrupList", &T::TablaGrupList, "grup.DBF", P, "ABREV"));
  c.push_back(Componente("TablaAulaList", &T::TablaAulaList, "aula.DBF", P, "ABREV"));
  c.push_back(Componente("TablaAsig", &T::TablaAsig, "asig.dbf", P, "ASIG", ColumnasAsig(), MascarasAsig(true)));
  c.push_back(Componente("TablaAsigProf", &T::TablaAsigProf, "AsigProf.DBF", P, "N"));
  c.push_back(Componente("TablaAsigEstruct", &T::TablaAsigEstruct, "asig.DBF", P, "PROF", ColumnasAsigEstruct(),
                         MascarasAsig(false)));
  // An empty index name leaves the rows in record order.
  c.push_back(Componente("TablaErrores", &T::TablaErrores, "errores.dbf", P, ""));
  c.push_back(Componente("TablaConex", &T::TablaConex, "conex.dbf", P, "ABREV"));
  c.push_back(Componente("TablaTextosCelda", &T::TablaTextosCelda, "textocel.dbf", P, "TEXTO"));
  c.push_back(Componente("TablaDepart", &T::TablaDepart, "Depart.dbf", P, "DEP"));
  c.push_back(Componente("TablaAsigDepart", &T::TablaAsigDepart, "AsigDepart.DBF", P, "N", ColumnasAsigDepart()));
  c.push_back(Componente("TablaProfTemp", &T::TablaProfTemp, "proftemp.dbf", P, "ABREV",
                         Columnas({{"ABREV", "Abrev."},
                                   {"NOMBRE", "Nombre"},
                                   {"DEPART", "Departamento"},
                                   {"MAXHDIA", platform::cp1252("Max~Horas Día")},
                                   {"MINHDIA", platform::cp1252("Min~Horas Día")}},
                                  {{"PREF"}, {"CUAD1"}, {"CUAD2"}, {"N"}, {"ID"}})));
  c.push_back(Componente("TablaGrupTemp", &T::TablaGrupTemp, "gruptemp.dbf", P, "ABREV",
                         Columnas({{"ABREV"}, {"TURNO"}, {"NIVEL"}, {"CURSO"}, {"GRUPO"}, {"MAXALUM"}})));
  c.push_back(Componente("TablaAulaTemp", &T::TablaAulaTemp, "aulatemp.dbf", P, "ABREV",
                         Columnas({{"ABREV", "Abrev."}, {"NOMBRE", "Nombre"}, {"MAXALUM", "Max~Alumnos"}, {"EDIFICIO", "Edif"}},
                                  {{"PREF"}, {"CUAD1"}, {"CUAD2"}, {"N"}})));
  // N is hidden yet remains the active index: hiding a column affects what is shown, not how the
  // rows are ordered.
  c.push_back(Componente("TablaAsigTemp", &T::TablaAsigTemp, "asigtemp.dbf", P, "N",
                         Columnas({{"ASIG", "Asig"}, {"PROF", "Prof"}, {"NHORAS", platform::cp1252("nº Horas")}, {"SESI", "Sesiones"}},
                                  {{"N"}, {"GRUP"}, {"NALUM"}, {"TIPO"}, {"NCON"}, {"SESICON"}, {"NCONFLEX"},
                                   {"NIVELCON"}, {"EDIFICIO"}, {"PREF"}, {"AULA0"}}),
                         MascarasSesionesCortas()));
  c.push_back(Componente("TablaNomAsgPl", &T::TablaNomAsgPl, "NomAsgpl.dbf", Pl, "N"));
  c.push_back(Componente("TablaNivCurPl", &T::TablaNivCurPl, "NivCurPl.dbf", Pl, "NIVCUR",
                         Columnas({{"NIVCUR", "Nivel/Curso"}, {"NIVEL"}, {"CURSO"}})));
  c.push_back(Componente("TablaNivCurPlList", &T::TablaNivCurPlList, "NivCurPl.dbf", Pl, "NIVCUR"));
  // Built in a local variable because its look-up field has to be added before it is moved into
  // the list. NOMBRE is such a field: its value comes from another table.
  DefComponente asigCurPl = Componente("TablaAsigCurPl", &T::TablaAsigCurPl, "AsigCurPl.DBF", Pl, "NIVCUR",
                                       Columnas({{"N"}, {"NOMBRE", "Nombre"}},
                                                {{"ABREV", "Abrev"}, {"NIVCUR"}, {"BLOQUE"}, {"NHORAS"}, {"SESIONES"}}),
                                       {{"SESIONES", platform::cp1252("*14[#,½,.]")}, {"NHORAS", kMascaraHoras}});
  // Reads as: find the row of TablaNomAsgPlList whose ABREV equals this row's ABREV and show that
  // row's NOMBRE. The component is named by text, so the name must match the one given to
  // TablaNomAsgPlList below.
  asigCurPl.busquedas.push_back({"NOMBRE", "TablaNomAsgPlList", "ABREV", "ABREV", "NOMBRE"});
  c.push_back(std::move(asigCurPl));
  c.push_back(Componente("TablaNomAsgPlList", &T::TablaNomAsgPlList, "NomAsgpl.dbf", Pl, "ABREV",
                         Columnas({{"ABREV"}, {"NOMBRE"}},
                                  {{"N"}, {"ABREV8"}, {"POND"}, {"COLORFUENT"}, {"COLORFONDO"}, {"ESTILOFOND"}})));
  c.push_back(Componente("TablaAsigEditSes", &T::TablaAsigEditSes, "asig.DBF", P, "N", ColumnasAsigEditSes(),
                         MascarasSesionesCortas()));
  c.push_back(Componente("TablaSoluc", &T::TablaSoluc, "soluc.DBF", P, ""));
  c.push_back(ListaSesionesComponentes("TablaSinColocar", &T::TablaSinColocar, "SinColoc.DBF", ColumnasSinColocar()));
  c.push_back(ListaSesionesComponentes("TablaFijas", &T::TablaFijas, "Fijas.DBF", ColumnasListaSesiones()));
  c.push_back(ListaSesionesComponentes("TablaMarcadas", &T::TablaMarcadas, "Marcadas.DBF", ColumnasListaSesiones()));
  c.push_back(ListaSesionesComponentes("TablaReasig", &T::TablaReasig, "Reasig.DBF", ColumnasListaSesiones()));
  c.push_back(ListaSesionesComponentes("TablaColocadas", &T::TablaColocadas, "Coloc.DBF", ColumnasColocadas()));
  c.push_back(ListaSesionesComponentes("TablaNoPref", &T::TablaNoPref, "noprefer.DBF", ColumnasListaSesiones()));
  c.push_back(ListaSesionesComponentes("TablaNoProhib", &T::TablaNoProhib, "noprohib.DBF", ColumnasListaSesiones()));
  c.push_back(ListaSesionesComponentes("TablaNoAlter", &T::TablaNoAlter, "noalter.DBF", ColumnasListaSesiones()));
  c.push_back(Componente("TablaConfGen", &T::TablaConfGen, "confgen.DBF", P, ""));
  c.push_back(Componente("TablaInfoProf", &T::TablaInfoProf, "infoprof.DBF", P, "NUM", ColumnasInfoProf()));
  c.push_back(Componente("TablaProfDisp", &T::TablaProfDisp, "profdisp.DBF", P, "NUM",
                         ColumnasDisponibilidad({{"NUM", "Num", 4}, {"PROF", "Prof", 14}, {"NOMPROF", "Nombre", 20}})));
  c.push_back(Componente("TablaAulasDisp", &T::TablaAulasDisp, "aulasdisp.DBF", P, "NUM",
                         ColumnasDisponibilidad({{"NUM", platform::cp1252("Nº"), 4}, {"AULA", "Aula", 14}, {"NOMAULA", "Nombre", 20}})));
  c.push_back(Componente("TablaSTOcup", &T::TablaSTOcup, "stocup.DBF", P, "ABREV"));
  c.push_back(Componente("TablaNivCur", &T::TablaNivCur, "NivCur.DBF", P, "NIVEL"));
  return c;
}

}  // namespace

// The list is built on the first call and is constant from then on, so references to its elements,
// such as those TDataMod::Definicion returns, stay valid until the program ends.
const std::vector<DefComponente>& Componentes() {
  static const std::vector<DefComponente> componentes = TodosLosComponentes();
  return componentes;
}

int AnchoPropio(const platform::dbase::FieldDef& campo) {
  constexpr int kAnchoDecimales = 10;
  constexpr int kAnchoLogico = 5;
  using platform::dbase::FieldType;
  switch (campo.type) {
    case FieldType::Numeric:
    case FieldType::Float:
      // Any number with decimals gets 10, whatever its length: length 6 with 2 decimals gives 10,
      // and so does length 14. A whole number of length 4 gives 4.
      return campo.decimals > 0 ? kAnchoDecimales : campo.length;
    case FieldType::Logical:
      return kAnchoLogico;
    case FieldType::Character:
    case FieldType::Date:
    case FieldType::Memo:
      break;
  }
  return campo.length;
}

// Starts from a visible column with no caption or width, lets the component's declaration replace
// it whole, and then fills what is still missing. An undeclared field of 12 characters called X
// gives caption "X" and width 12. Hidden columns are completed in the same way.
Columna ColumnaDe(const DefComponente& def, const platform::dbase::FieldDef& campo) {
  Columna columna{campo.name, "", true, 0};
  for (const Columna& c : def.columnas) {
    // Names are compared exactly, case included. There is no early exit, so if a field were
    // declared twice the last declaration would win.
    if (c.campo == campo.name) columna = c;
  }
  if (columna.titulo.empty()) columna.titulo = campo.name;
  if (columna.ancho <= 0) columna.ancho = AnchoPropio(campo);
  return columna;
}

// The declarations set the order and the file decides what exists. With B, A, Z declared and a
// file holding A, B, C, the result is B, A, C: Z has no field and is dropped, C is undeclared and
// goes last. Hidden columns are returned too, with visible false, so callers have to test it.
std::vector<Columna> ColumnasDeTabla(const DefComponente& def, std::span<const platform::dbase::FieldDef> campos) {
  auto declarado = [&](const std::string& nombre) {
    return std::any_of(def.columnas.begin(), def.columnas.end(), [&](const Columna& c) { return c.campo == nombre; });
  };
  std::vector<Columna> columnas;
  for (const Columna& c : def.columnas) {
    for (const platform::dbase::FieldDef& f : campos)
      if (f.name == c.campo) columnas.push_back(ColumnaDe(def, f));
  }
  // Second pass, for the fields the first one did not take; declarado keeps a declared field from
  // being listed again.
  for (const platform::dbase::FieldDef& f : campos)
    if (!declarado(f.name)) columnas.push_back(ColumnaDe(def, f));
  return columnas;
}

}  // namespace database
