/*
 * Turns compact lists of fields and tags into table definitions held in memory, and hands them out
 * by table number. Each builder passes its list to Layout, which converts the fields through
 * AFieldDef; some builders then append computed columns or tags that are not plain ascending ones.
 * Definicion builds the whole set at its first call and afterwards only indexes it, so the list in
 * TodasLasDefiniciones and the Tabla enum must keep the same order. The re-creation steps in
 * kOrden are a separate list, which has to be extended by hand when a working table is added.
 */
#include "database/tablas.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string_view>

namespace database {
namespace {

using platform::dbase::FieldDef;
using platform::dbase::IndexDef;

// A field as written in the layouts below: its kind and, for text, its width.
enum class Tipo { Texto, Corto, Entero, Real, Logico };

// Borrows its name: the text behind nombre must live until AFieldDef has converted the field. The
// literals in the layouts always do; AnadeColumnasProfesor has to take care of it.
struct Campo {
  const char* nombre;
  Tipo tipo;
  // Read for Texto alone. The other kinds leave it at 0 and AFieldDef ignores it.
  int ancho = 0;
};

constexpr Campo C(const char* nombre, int ancho) { return {nombre, Tipo::Texto, ancho}; }
constexpr Campo S(const char* nombre) { return {nombre, Tipo::Corto}; }
constexpr Campo I(const char* nombre) { return {nombre, Tipo::Entero}; }
constexpr Campo F(const char* nombre) { return {nombre, Tipo::Real}; }
constexpr Campo L(const char* nombre) { return {nombre, Tipo::Logico}; }

// The one place where the layouts' kinds become dBASE columns, so a change in a case reaches each
// table that uses the kind. The switch has no default, which lets a compiler warn about a new Tipo
// left without a case; Logico breaks out to the final return so that every path gives a value.
FieldDef AFieldDef(const Campo& c) {
  switch (c.tipo) {
    case Tipo::Texto:
      return platform::dbase::characterField(c.nombre, c.ancho);
    case Tipo::Corto:
      return platform::dbase::smallIntegerField(c.nombre);
    case Tipo::Entero:
      return platform::dbase::integerField(c.nombre);
    case Tipo::Real:
      return platform::dbase::floatField(c.nombre);
    case Tipo::Logico:
      break;
  }
  return platform::dbase::logicalField(c.nombre);
}

// Appends after whatever campos already holds, so the order of the list is the order of the
// columns.
void Anade(std::vector<FieldDef>& campos, std::initializer_list<Campo> lista) {
  for (const Campo& c : lista) campos.push_back(AFieldDef(c));
}

// Makes plain tags only. Descending and expression tags are pushed onto the definition later by
// the builders that need them.
std::vector<IndexDef> Ascendentes(std::initializer_list<const char*> campos) {
  std::vector<IndexDef> indices;
  for (const char* campo : campos) indices.push_back(platform::dbase::fieldIndex(campo));
  return indices;
}

// The braces fill DefTabla in the order its members are declared: name, no fields yet, tags. The
// name is kept exactly as given, with or without an extension. Nothing here checks that a tag
// names a field of the same list, so the two lists must be kept in step by hand.
DefTabla Layout(const char* nombre, std::initializer_list<Campo> campos, std::initializer_list<const char*> indices) {
  DefTabla def{nombre, {}, Ascendentes(indices)};
  Anade(def.campos, campos);
  return def;
}

// For n = 1..10 in turn, one field per prefix: PR1, NGR1, PR2, NGR2 ...
void AnadeColumnasProfesor(DefTabla& def, std::initializer_list<Campo> prefijos) {
  constexpr int kColumnas = 10;
  for (int n = 1; n <= kColumnas; ++n) {
    for (const Campo& p : prefijos) {
      // The name lives in a local string that ends with this pass of the loop, so the Campo that
      // borrows it is made and converted within the next statement.
      const std::string nombre = p.nombre + std::to_string(n);
      def.campos.push_back(AFieldDef({nombre.c_str(), p.tipo, p.ancho}));
    }
  }
}

// --- Entity tables ---------------------------------------------------------------

// A subject name's abbreviations and name, in the working table and in the
// curriculum templates, whose subjects become working subject names.
constexpr int kAnchoAbrevAsig = 10;
constexpr int kAnchoNombreAsig = 80;

DefTabla NomAsg() {
  return Layout("NomAsg.dbf",
                {S("N"), S("N2"), S("ID"), C("ABREV", kAnchoAbrevAsig), C("ABREV8", kAnchoAbrevAsig),
                 C("NOMBRE", kAnchoNombreAsig), S("POND"), S("ACTIV"),
                 C("DENIVEL", 5), C("DECURSO", 3), C("COLORFUENT", 10), C("COLORFONDO", 10), S("ESTILOFOND")},
                {"N", "N2", "ABREV", "ABREV8", "NOMBRE", "DENIVEL", "DECURSO", "POND", "ACTIV"});
}

// Abbreviations are stored as text, with the small integers PROFN, GRUPN and AULAN beside them for
// teacher, group and room. NCON and NCONFLEX are text of width 3, which is why the code that
// writes the lines stops at 999.
DefTabla Asig() {
  return Layout("Asig",
                {S("N"),         S("N2"),         S("ID"),        C("ASIG", 10),     C("GRUP", 10),
                 C("PROF", 10),  C("AULA0", 10),  C("AULA1", 10), C("AULA2", 10),    C("AULA3", 10),
                 C("AULA4", 10), C("ACTIV", 10),  C("NALUM", 4),  C("NHORAS", 3),    C("SESI", 28),
                 C("TIPO", 1),   C("NCON", 3),    C("SESICON", 28), C("NCONFLEX", 3), C("NIVELCON", 2),
                 C("EDIFICIO", 1), C("PREF", 80), S("PROFN"),     S("GRUPN"),        S("AULAN"),
                 C("CUAD1", 200), C("CUAD2", 200)},
                {"N", "N2", "ID", "ASIG", "GRUP", "PROF", "AULA0", "AULA1", "AULA2", "AULA3", "AULA4", "ACTIV",
                 "NCON", "NCONFLEX", "NIVELCON", "EDIFICIO", "PROFN", "GRUPN", "AULAN"});
}

DefTabla Prof() {
  return Layout("Prof",
                {S("N"), S("ID"), C("NOMBRE", 80), C("ABREV", 10), S("MAXHDIA"), S("MINHDIA"), C("DEPART", 40),
                 C("PREF", 80), C("CUAD1", 200), C("CUAD2", 200)},
                {"N", "NOMBRE", "ABREV", "DEPART"});
}

DefTabla Grup() {
  DefTabla def = Layout("Grup",
                        {S("N"), S("ID"), C("ABREV", 10), C("TURNO", 1), C("NIVEL", 5), C("CURSO", 3), C("GRUPO", 1),
                         S("MAXALUM"), C("DESCRIP", 80), C("TUTOR", 10), C("PREF", 80), C("CUAD1", 200),
                         C("CUAD2", 200), C("BANDAH", 1)},
                        {"N", "ABREV"});
  // Ascendentes cannot make a tag over several fields, so it is added here. Character fields keep
  // their padding in a dBASE expression, so the key has 1 + 5 + 3 + 1 = 10 characters and sorts by
  // TURNO first and GRUPO last.
  def.indices.push_back(platform::dbase::expressionIndex("TNCG", "TURNO+NIVEL+CURSO+GRUPO"));
  return def;
}

DefTabla Aula() {
  return Layout("Aula",
                {S("N"), S("ID"), C("ABREV", 10), C("NOMBRE", 80), S("MAXALUM"), C("EDIFICIO", 1), C("PREF", 80),
                 C("CUAD1", 200), C("CUAD2", 200)},
                {"N", "ABREV", "NOMBRE", "EDIFICIO"});
}

DefTabla AsigProf() {
  DefTabla def = Layout("Asigprof", {S("N"), S("N2"), S("ID"), C("ASIG", 10), C("NIVEL", 5), C("CURSO", 3)},
                        {"N", "N2", "ASIG", "NIVEL", "CURSO"});
  // Two prefixes times ten numbers add 20 columns to the 6 above, 26 in all. These columns have no
  // tag.
  AnadeColumnasProfesor(def, {C("PR", 10), C("NGR", 2)});
  return def;
}

DefTabla Depart() {
  return Layout("Depart", {C("DEP", 40), S("NPROFES"), F("THORAS"), C("CLAVE", 20)}, {"DEP"});
}

DefTabla AsigDepart() {
  DefTabla def = Layout("AsigDepart",
                        {S("N"), S("N2"), S("ID"), C("DEPART", 40), L("MARCA"), C("ASIG", 10), C("NIVEL", 5),
                         C("CURSO", 3), C("NHORAS", 3), C("SESI", 28), C("TIPO", 1), S("NGRUPOS"), F("THORAS"),
                         C("GRUPOS", 40), L("PROFINDET")},
                        {"N", "N2", "DEPART", "ASIG", "NIVEL", "CURSO"});
  // Three prefixes here, so 30 columns follow the 15 fixed ones, 45 in all.
  AnadeColumnasProfesor(def, {C("PR", 10), C("NGR", 2), C("GR", 20)});
  return def;
}

DefTabla Conex() {
  return Layout("Conex", {C("ABREV", 4), C("COLORFUENT", 10), C("COLORFONDO", 10), S("ESTILOFOND")}, {"ABREV"});
}

// Carries the same table name as Asig() but has a single AULA column and a TIPOCON. The name alone
// therefore does not tell the two layouts apart; the Tabla value does.
DefTabla AsigImport() {
  return Layout("Asig",
                {S("N"), C("ASIG", 10), C("GRUP", 10), C("PROF", 10), C("AULA", 10), C("NALUM", 4), C("NHORAS", 3),
                 C("SESI", 28), C("TIPO", 1), C("NCON", 3), C("SESICON", 28), C("TIPOCON", 1), C("NIVELCON", 2),
                 C("EDIFICIO", 1), C("PREF", 80)},
                {"N", "ASIG", "GRUP", "PROF", "AULA", "NCON", "EDIFICIO"});
}

// --- Solution, list and report tables ------------------------------------------------

DefTabla STOcup() {
  return Layout("stocup", {S("N"), S("ID"), C("OCUP", 4), C("ABREV", 10), C("NOMBRE", 80)},
                {"N", "ABREV", "NOMBRE", "OCUP"});
}

DefTabla Errores() {
  return Layout("Errores", {C("TEXTO", 100), C("TABLA", 20), S("LINEA"), S("ITEM")}, {});
}

DefTabla Soluc() {
  return Layout("Soluc",
                {C("ASIG", 10), C("PROF", 10), C("CODGRUPO", 10), C("TURNO", 1), C("NIVEL", 5), C("CURSO", 3),
                 C("GRUPO", 1), C("AULA", 10), C("TAREA", 10), S("DIA"), F("HORA"), F("SESIONES"), C("NALUM", 4),
                 C("MARCO", 1)},
                {"ASIG", "PROF"});
}

// TFilaListaSesiones: the eight session lists share it.
DefTabla ListaSesiones(const char* nombre) {
  // Each of the sixteen columns has a tag of its own, so a new column needs an entry in both lists
  // if the session lists are to be ordered by it.
  return Layout(nombre,
                {S("POSICION"), S("NUM"), C("ASIG", 10), C("ASIGL", 10), C("PROF", 10), C("PROFR", 10),
                 C("GRUP", 10), C("GRUPR", 10), C("AULA", 10), C("AULAR", 10), C("SESION", 3), C("TIPO", 1),
                 C("CON", 3), C("CONFLEX", 3), C("NIVELCON", 2), C("DIAHORA", 15)},
                {"POSICION", "NUM", "ASIG", "ASIGL", "PROF", "PROFR", "GRUP", "GRUPR", "AULA", "AULAR", "SESION",
                 "TIPO", "CON", "NIVELCON", "CONFLEX", "DIAHORA"});
}

DefTabla InfoProf() {
  DefTabla def = Layout("infoprof",
                        {S("NUM"), C("PROF", 10), C("NOMPROF", 80), F("PUESTAS"), F("SINPONER"), F("HUECOS"),
                         F("PERMANEN"), F("HDISPEXT"), C("MAXMIN", 10)},
                        {"NUM", "PROF", "NOMPROF"});
  // These tags run from high to low, so they cannot go in Layout's list. MAXMIN is a text column,
  // and its tag compares characters, not amounts.
  for (const char* campo : {"PUESTAS", "SINPONER", "HUECOS", "PERMANEN", "HDISPEXT", "MAXMIN"}) {
    def.indices.push_back(platform::dbase::descendingIndex(campo));
  }
  return def;
}

// Only the first five days and the first eight hours have a (descending) tag.
constexpr int kDiasConIndice = 5;
constexpr int kHorasConIndice = 8;

// Teacher or room availability: three fields, then one column per day and hour.
DefTabla Disponibilidad(const char* nombre, const char* abrev, const char* nombreLargo) {
  // The two text columns are named by the caller, as PROF and NOMPROF or AULA and NOMAULA, and the
  // same names serve as tags.
  DefTabla def = Layout(nombre, {S("NUM"), C(abrev, 10), C(nombreLargo, 80)}, {"NUM", abrev, nombreLargo});
  // The size of kLetrasDias counts the closing null: 8 - 1 = 7 days. With 20 hours each, that
  // makes 140 columns after the first three, in the order L1..L20, M1..M20 and so on.
  for (int dia = 0; dia < static_cast<int>(std::size(kLetrasDias)) - 1; ++dia) {
    for (int hora = 1; hora <= kHorasColumnas; ++hora) {
      def.campos.push_back(platform::dbase::characterField(ColumnaDiaHora(dia, hora), 1));
    }
  }
  // Adds 5 * 8 = 40 tags to the three ascending ones. Both limits must stay within the days and
  // hours of the loop above, or a tag would name a column the table does not have.
  for (int dia = 0; dia < kDiasConIndice; ++dia) {
    for (int hora = 1; hora <= kHorasConIndice; ++hora) {
      def.indices.push_back(platform::dbase::descendingIndex(ColumnaDiaHora(dia, hora)));
    }
  }
  return def;
}

DefTabla TextoCel() { return Layout("Textocel", {C("TEXTO", 25)}, {"TEXTO"}); }

DefTabla Inciden() { return Layout("inciden.dbf", {I("NASIG"), C("TEXTO", 200)}, {"NASIG"}); }

// --- Shipped with the program ----------------------------------------------------------

// Two lines of the weights dialog's description, and weights 0..100. The
// longest description the generation wizard writes has 141 characters.
constexpr int kAnchoDescripcionPesos = 200;

DefTabla ConfGen() {
  return Layout("confgen.DBF",
                {C("DESCRIP", kAnchoDescripcionPesos), I("HUECOS"), I("PROHIB"), I("PREFER"), I("ALTER"), I("PONDER")},
                {});
}

DefTabla NomAsgPl() {
  return Layout("NomAsgpl.dbf",
                {S("N"), C("ABREV", kAnchoAbrevAsig), C("ABREV8", kAnchoAbrevAsig), C("NOMBRE", kAnchoNombreAsig),
                 S("POND"), C("COLORFUENT", 10), C("COLORFONDO", 10), S("ESTILOFOND")},
                {"N", "ABREV", "ABREV8", "NOMBRE"});
}

// NIVCUR holds NIVEL and CURSO joined, as TablaNivCurPlBeforePost writes it, hence its width of 5
// + 3 = 8. That rule also looks duplicates up on the NIVCUR tag, so the tag must keep its name.
DefTabla NivCurPl() { return Layout("NivCurPl.dbf", {C("NIVCUR", 8), C("NIVEL", 5), C("CURSO", 3)}, {"NIVCUR"}); }

// NIVCUR has the width it has in NivCurPl, because the rule for new template rows compares the two
// values. The same rule searches on the ABREV tag.
DefTabla AsigCurPl() {
  return Layout("AsigCurPl.DBF",
                {I("N"), C("NIVCUR", 8), C("ABREV", kAnchoAbrevAsig), C("BLOQUE", 1), C("NHORAS", 3), C("SESIONES", 28)},
                {"ABREV", "NIVCUR", "N", "BLOQUE", "NHORAS", "SESIONES"});
}

// The levels and courses of the groups, a row per level and per course.
DefTabla NivCur() { return Layout("NivCur", {S("N"), C("NIVEL", 5), C("CURSO", 3)}, {"NIVEL", "CURSO"}); }

// Every layout, in the order of Tabla.
std::vector<DefTabla> TodasLasDefiniciones() {
  // The position is the key: Tabla::NomAsg is 0 and gets the first entry, Tabla::ProfDisp is 19
  // and gets the twentieth. An entry put in the wrong place still compiles, but the tables from
  // there on receive each other's layout.
  return {NomAsg(),
          Asig(),
          Prof(),
          Grup(),
          Aula(),
          STOcup(),
          Conex(),
          Errores(),
          AsigProf(),
          Soluc(),
          ListaSesiones("SinColoc"),
          ListaSesiones("Coloc"),
          ListaSesiones("Fijas"),
          ListaSesiones("Marcadas"),
          ListaSesiones("Reasig"),
          ListaSesiones("noprohib"),
          ListaSesiones("noprefer"),
          ListaSesiones("noalter"),
          InfoProf(),
          Disponibilidad("profdisp", "PROF", "NOMPROF"),
          Disponibilidad("aulasdisp", "AULA", "NOMAULA"),
          TextoCel(),
          Depart(),
          AsigDepart(),
          Inciden(),
          AsigImport(),
          ConfGen(),
          NomAsgPl(),
          NivCurPl(),
          AsigCurPl(),
          NivCur()};
}

// A step with one value leaves clon null. The 25 working tables and 4 clones make 29 steps;
// AsigImport and the values after it in the enum have none. A clone step repeats the Tabla of its
// base and must stay right behind it.
constexpr PasoCreacion kOrden[] = {
    {Tabla::NomAsg},   {Tabla::Asig},      {Tabla::Asig, "AsigTemp"}, {Tabla::Prof},      {Tabla::Prof, "profTemp"},
    {Tabla::Grup},     {Tabla::Grup, "grupTemp"}, {Tabla::Aula},      {Tabla::Aula, "aulaTemp"}, {Tabla::STOcup},
    {Tabla::Conex},    {Tabla::Errores},   {Tabla::AsigProf},         {Tabla::Soluc},     {Tabla::SinColoc},
    {Tabla::Coloc},    {Tabla::Fijas},     {Tabla::Marcadas},         {Tabla::Reasig},    {Tabla::NoProhib},
    {Tabla::NoPrefer}, {Tabla::NoAlter},   {Tabla::InfoProf},         {Tabla::ProfDisp},  {Tabla::AulasDisp},
    {Tabla::TextoCel}, {Tabla::Depart},    {Tabla::AsigDepart},       {Tabla::Inciden},
};

}  // namespace

// Day 0 and hour 1 give "L1", day 6 and hour 20 give "D20". Neither argument is checked, so dia
// must lie within 0..6, since it indexes the letters directly.
std::string ColumnaDiaHora(int dia, int hora) { return kLetrasDias[dia] + std::to_string(hora); }

// The static is built once, at the first call, and lives until the program ends, so callers may
// keep the reference. A value with no entry in the list makes at() throw std::out_of_range.
const DefTabla& Definicion(Tabla tabla) {
  static const std::vector<DefTabla> definiciones = TodasLasDefiniciones();
  return definiciones.at(static_cast<std::size_t>(tabla));
}

// The span points at a constant array with static lifetime, so it stays valid for as long as the
// program runs.
std::span<const PasoCreacion> CreationOrder() { return kOrden; }

}  // namespace database
