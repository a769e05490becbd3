/*
 * Decides, from table definitions and fixed lists, what the list reports show, and hands it back
 * as plain column descriptions. The table listings filter a component's columns, then settle
 * heading and width for each; the information and availability reports keep the leading fields and
 * treat the rest as figures or as day-hour cells. The session lists use a fixed layout and a
 * lookup from key to title and table. Headings are kept as keys with defaults and resolved through
 * Texto on each call, so no translated text is stored between reports.
 */
#include "printing/listas/datos/columnas_listas.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/textoclave.h"

namespace {

using T = TablaListado;

constexpr int kAnchoMinimo = 3;
constexpr int kAnchoAbrevEntidad = 12;
constexpr int kAnchoNivelEntidad = 7;

struct Titulo {
  TablaListado tabla;
  TextoUsuario texto;
};

// The first row is also the fallback of TituloListado, so moving it changes the title given for a
// table not listed.
constexpr Titulo kTitulos[] = {
    {T::Incidencias, {"SListaInciden", "Lista de incidencias"}},
    {T::Errores, {"SListaErrores", "Errores"}},
    {T::NomAsg, {"SListaNomAsig", "Lista de nombres de asignaturas"}},
    {T::Asig, {"SListaAsig", "Lista de asignaturas"}},
    {T::Prof, {"SListaProf", "Lista de profesores"}},
    {T::Grup, {"SListaGrup", "Lista de grupos"}},
    {T::Aula, {"SListaAulas", "Lista de aulas"}},
    {T::AsigProf, {"SListaAsigProf", "Lista de asignaturas de profesores"}},
};

// Fields a listing never prints; the alternative rooms apart.
struct Omitidos {
  TablaListado tabla;
  std::vector<std::string_view> campos;
};

// A table without an entry here, such as Errores or AsigProf, prints every field.
const std::vector<Omitidos>& CamposOmitidos() {
  static const std::vector<Omitidos> omitidos = {
      {T::Incidencias, {"NASIG"}},
      {T::NomAsg, {"COLORFUENT", "COLORFONDO", "ESTILOFOND", "ID", "N2"}},
      {T::Asig, {"PREF", "ID", "N2", "PROFN", "GRUPN", "AULAN", "CUAD1", "CUAD2"}},
      {T::Prof, {"ID", "N", "CUAD1", "CUAD2", "PREF"}},
      {T::Grup, {"ID", "N", "CUAD1", "CUAD2", "PREF"}},
      {T::Aula, {"ID", "N", "CUAD1", "CUAD2", "PREF"}},
  };
  return omitidos;
}

constexpr std::string_view kAulasAlternativas[] = {"AULA1", "AULA2", "AULA3", "AULA4"};

bool Contiene(std::span<const std::string_view> lista, std::string_view campo) {
  return std::find(lista.begin(), lista.end(), campo) != lista.end();
}

bool Omitido(TablaListado tabla, std::string_view campo, bool aulasAlter) {
  // Checked ahead of the general list because it depends on the caller's choice: with aulasAlter
  // set, AULA1 to AULA4 go on to the list below, which does not name them, and print.
  if (tabla == T::Asig && !aulasAlter && Contiene(kAulasAlternativas, campo)) return true;
  for (const Omitidos& o : CamposOmitidos())
    if (o.tabla == tabla) return Contiene(o.campos, campo);
  // The loop above returns at the table's first entry, so a second entry for the same table would
  // have no effect; fields must be added to the existing one.
  return false;
}

bool Entidad(TablaListado tabla) { return tabla == T::Prof || tabla == T::Grup || tabla == T::Aula; }

int AnchoListado(TablaListado tabla, const database::Columna& columna) {
  int ancho = columna.ancho;
  if (Entidad(tabla) && columna.campo == "ABREV") ancho = kAnchoAbrevEntidad;
  if (Entidad(tabla) && columna.campo == "NIVEL") ancho = kAnchoNivelEntidad;
  // The minimum is applied last, so a field of display width 1 gets 3, while ABREV in an entity
  // table stays at 12.
  return std::max(ancho, kAnchoMinimo);
}

// The listings' own headings: one text, or several joined with nothing
// between them; the rooms take their number after the word.
struct TituloCampo {
  const char* campo;
  std::vector<TextoUsuario> textos;
  const char* sufijo = "";
};

const TextoUsuario kAula{"SAula", "Aula"};
const TextoUsuario kCon{"SCon", "Con"};
const TextoUsuario kConex{"SConex", "Conex"};
const TextoUsuario kFlex{"SFlex", "Flex"};
const TextoUsuario kNivel{"SNivel", "Nivel"};
const TextoUsuario kSesiones{"SSesiones", "Sesiones"};

// The texts are joined without a space: SESICON gives "SesionesCon" by default and AULA0, with its
// suffix, \"Aula1\". The suffix is added after the lookup and so is the same in every language.
const std::vector<TituloCampo>& TitulosCampos() {
  static const std::vector<TituloCampo> titulos = {
      {"N", {{"SNum", "N\xBA"}}},
      {"ABREV", {{"SAbrev", "Abrev"}}},
      {"ABREV8", {{"SAbrevLarga", "Abrev.2"}}},
      {"NOMBRE", {{"SNombre", "Nombre"}}},
      {"POND", {{"SPond", "Pond."}}},
      {"ASIG", {{"SAsig", "Asig."}}},
      {"GRUP", {{"SGrupo", "Grupo"}}},
      {"PROF", {{"SProf", "Prof."}}},
      {"AULA0", {kAula}, "1"},
      {"AULA1", {kAula}, "2"},
      {"AULA2", {kAula}, "3"},
      {"AULA3", {kAula}, "4"},
      {"AULA4", {kAula}, "5"},
      {"ACTIV", {{"SActiv", "Activ"}}},
      {"NALUM", {{"SAlum", "Alum"}}},
      {"NHORAS", {{"SHoras", "Horas"}}},
      {"SESI", {kSesiones}},
      {"TIPO", {{"STipo", "Tipo"}}},
      {"NCON", {kConex}},
      {"SESICON", {kSesiones, kCon}},
      {"NCONFLEX", {kConex, kFlex}},
      {"NIVEL", {kNivel}},
      {"NIVELCON", {kNivel, kCon, kFlex}},
      {"EDIFICIO", {{"SEdif", "Edif"}}},
      {"CURSO", {{"SCurso", "Curso"}}},
  };
  return titulos;
}

std::string Junta(const std::vector<TextoUsuario>& textos) {
  std::string junto;
  for (const TextoUsuario& t : textos) junto += Texto(t);
  return junto;
}

// The listings' own heading wins over the component's label; a field with no entry in the list
// falls back to that label without its first '~'.
std::string TituloDeCampo(const database::Columna& columna) {
  for (const TituloCampo& t : TitulosCampos())
    if (columna.campo == t.campo) return Junta(t.textos) + t.sufijo;
  return SinPrimeraTilde(columna.titulo);
}

// ---- Information and availability ----

constexpr int kPrimerosCamposE = 3;    // the fields before the figures or the week
constexpr int kAnchoCifraInfo = 8;     // every figure of "Info. prof"
constexpr int kAnchoDiaHora = 10;
constexpr int kAnchoMaximoE = 20;

bool Disponibilidad(ClaseInforme clase) { return clase == ClaseInforme::ProfDisp || clase == ClaseInforme::AulasDisp; }

// A label without '~' comes back whole; unlike SinPrimeraTilde, this drops everything before the
// mark.
std::string DespuesDeTilde(const std::string& etiqueta) {
  const std::size_t tilde = etiqueta.find('~');
  return tilde == std::string::npos ? etiqueta : etiqueta.substr(tilde + 1);
}

// The label the grid's column takes: the solution frame's title where it
// has one, else the component's.
std::string EtiquetaE(ClaseInforme clase, const database::Columna& columna) {
  std::string titulo = TituloInforme(clase, columna.campo);
  return titulo.empty() ? columna.titulo : titulo;
}

// A day-hour column of the week in use, or nothing: its day letter from the
// label's first character and its hour from the third on.
bool DiaHoraEnUso(const std::string& etiqueta, int numDias, int horasDia, int& dia, int& hora) {
  // A letter's position is its day number, from 0. With 5 days and 8 hours, \"M~3\" gives day 1,
  // hour 3 and is kept; \"S~1\" gives day 5 and \"X~9\" hour 9, and both are left out.
  constexpr std::string_view kLetras = "LMXJVSD";
  // Guarantees that the first character exists and that the hour has at least one character to
  // read.
  if (etiqueta.size() < 3) return false;
  const std::size_t d = kLetras.find(etiqueta[0]);
  if (d == std::string_view::npos) return false;
  dia = static_cast<int>(d);
  hora = std::atoi(etiqueta.c_str() + 2);
  // Days count from 0 and hours from 1, hence < for one and <= for the other. The outputs may
  // already be set when the result is false, so callers must test it first.
  return dia < numDias && hora <= horasDia;
}

ColumnaE ColumnaDiaHora(const database::Columna& columna, int dia, int hora) {
  ColumnaE c{columna.campo, DespuesDeTilde(columna.titulo), kAnchoDiaHora, TipoColumnaE::OtraHora};
  // Only hour 1 carries the day's name, on a line above the hour; the other hours of the day show
  // just the part of the label after '~'.
  if (hora == 1) {
    c.tipo = TipoColumnaE::PrimeraHora;
    c.titulo = std::string(NombreDia(dia)) + "\r\n" + c.titulo;
  }
  return c;
}

}  // namespace

std::string Texto(const TextoUsuario& texto) {
  char buffer[kLongMensaje];
  // The returned string holds its own copy of the text, so it does not depend on the local buffer
  // after the call.
  return TextoClave(texto.clave, texto.defecto, buffer);
}

TextoUsuario TituloListado(TablaListado tabla) {
  for (const Titulo& t : kTitulos)
    if (t.tabla == tabla) return t.texto;
  return kTitulos[0].texto;
}

std::string SinPrimeraTilde(std::string_view etiqueta) {
  std::string texto(etiqueta);
  // Only one mark goes: \"A~B~C\" becomes \"AB~C\".
  if (const std::size_t tilde = texto.find('~'); tilde != std::string::npos) texto.erase(tilde, 1);
  return texto;
}

std::vector<ColumnaListado> ColumnasListado(TablaListado tabla, const database::DefComponente& def,
                                            std::span<const platform::dbase::FieldDef> campos, bool aulasAlter) {
  std::vector<ColumnaListado> columnas;
  // Fields are skipped without reordering, so the printed columns follow the table's own order.
  for (const database::Columna& columna : database::ColumnasDeTabla(def, campos)) {
    if (Omitido(tabla, columna.campo, aulasAlter)) continue;
    columnas.push_back({columna.campo, TituloDeCampo(columna), AnchoListado(tabla, columna)});
  }
  return columnas;
}

TextoUsuario TituloListadoE(ClaseInforme clase) {
  switch (clase) {
    case ClaseInforme::ProfDisp:
      return {"SProfDisp", "Disponibilidad de horas de profesores"};
    case ClaseInforme::AulasDisp:
      return {"SAulasDisp", "Disponibilidad de horas de aulas"};
    case ClaseInforme::InfoProf:
    // Sesiones shares the teacher-information title, which is also what any value not handled by
    // the switch would get.
    case ClaseInforme::Sesiones:
      break;
  }
  return {"SInfoProf", "Informe de horarios de profesores"};
}

std::vector<ColumnaE> ColumnasListadoE(ClaseInforme clase, const database::DefComponente& def,
                                       std::span<const platform::dbase::FieldDef> campos, int numDias, int horasDia) {
  std::vector<ColumnaE> columnas;
  const std::vector<database::Columna> todas = database::ColumnasDeTabla(def, campos);
  for (std::size_t i = 0; i < todas.size(); ++i) {
    const database::Columna& columna = todas[i];
    // Counted over all the table's columns before anything is dropped, so the three leading fields
    // are those of the table itself.
    const bool primero = i < kPrimerosCamposE;
    if (Disponibilidad(clase) && !primero) {
      int dia = 0, hora = 0;
      // The component's own label is parsed here, not the title from EtiquetaE, because the day
      // letter and the hour are read from fixed positions in it.
      if (DiaHoraEnUso(columna.titulo, numDias, horasDia, dia, hora)) columnas.push_back(ColumnaDiaHora(columna, dia, hora));
      continue;
    }
    // A leading field keeps its display width, up to 20: one of 30 prints at 20. Later fields get
    // 8 whatever their own width. No minimum is applied here, unlike in the table listings.
    const int ancho = primero ? columna.ancho : kAnchoCifraInfo;
    const std::string etiqueta = EtiquetaE(clase, columna);
    // The leading headings of an availability page keep just the part after '~'; the information
    // report joins both parts.
    const std::string titulo = Disponibilidad(clase) ? DespuesDeTilde(etiqueta) : SinPrimeraTilde(etiqueta);
    columnas.push_back({columna.campo, titulo, std::min(ancho, kAnchoMaximoE)});
  }
  return columnas;
}

namespace {

const TextoUsuario kProf{"SProf", "Prof."};
const TextoUsuario kGrup{"SGrup", "Grup."};
// Both unnamed namespace blocks are the same namespace, so this cannot reuse the name kAula; kCon,
// kFlex, kNivel and kSesiones come from the first block.
const TextoUsuario kAulaS{"SAula", "Aula"};
// The empty key marks a literal that TituloColumna adds without a lookup, as do the blanks and
// parentheses of the DIAHORA heading.
const TextoUsuario kTilde{"", "~"};
const TextoUsuario kReasig{"SReasig", "Reasig"};

// Positions of the design; the last field ends at the page's right margin
// so that the fourteen columns fit an A4 portrait page.
const ColumnaSesiones kColumnasSesiones[] = {
    {{{"SNum", "N\xBA"}}, 0.0, "NUM", 0.5, 10.8},
    {{{"SAsig", "Asig."}}, 11.6, "ASIG", 11.4, 14.6},
    {{kProf}, 25.7, "PROF", 25.7, 14.6},
    {{kProf, kTilde, kReasig}, 40.5, "PROFR", 40.2, 14.6},
    {{kGrup}, 54.8, "GRUP", 54.8, 14.6},
    {{kGrup, kTilde, kReasig}, 69.3, "GRUPR", 69.3, 14.6},
    {{kAulaS}, 83.9, "AULA", 83.9, 14.6},
    {{kAulaS, kTilde, kReasig}, 98.4, "AULAR", 98.4, 14.6},
    {{kSesiones}, 113.0, "SESION", 112.7, 10.8},
    {{{"STipo", "Tipo"}}, 125.7, "TIPO", 125.4, 10.8},
    {{{"SConexion", "Conexi\xF3n"}}, 138.4, "CON", 138.1, 10.8},
    {{kCon, kFlex}, 151.1, "CONFLEX", 151.6, 10.8},
    {{kNivel}, 163.8, "NIVELCON", 163.5, 7.4},
    {{{"SDia", "Dia"}, {"", " ("}, {"SHora", "Hora"}, {"", ")"}}, 173.8, "DIAHORA", 173.0, 17.0},
};

using L = ListaSesiones;
// The table is held as a pointer to a TDataMod member, so an entry names which table to print and
// the caller applies it to its own data module object.
const ListadoSesiones kListados[] = {
    {L::SinColocar, {"SSesSinColoc", "Sesiones sin colocar"}, &TDataMod::TablaSinColocar},
    {L::Colocadas, {"SSesColocadas", "Sesiones colocadas"}, &TDataMod::TablaColocadas},
    {L::Libres, {"SSesReasig", "Sesiones reasignadas"}, &TDataMod::TablaReasig},
    {L::Marcadas, {"SSesMarcadas", "Sesiones marcadas"}, &TDataMod::TablaMarcadas},
    {L::Fijas, {"SSesFijadas", "Sesiones fijadas"}, &TDataMod::TablaFijas},
    {L::NoPref, {"SSesNoPref", "Sesiones que no cumplen preferencias"}, &TDataMod::TablaNoPref},
    {L::NoProhib, {"SSesNoProhib", "Sesiones que no cumplen prohibiciones"}, &TDataMod::TablaNoProhib},
    {L::NoAlter, {"SSesNoAlter", "Sesiones que no cumplen alternancia"}, &TDataMod::TablaNoAlter},
};

}  // namespace

std::span<const ColumnaSesiones> ColumnasSesiones() { return kColumnasSesiones; }

std::string TituloColumna(const ColumnaSesiones& columna) {
  std::string titulo;
  // Tests the key's first character, so a key may be empty but must not be null. By default the
  // fourth column reads \"Prof.~Reasig\" and the last \"Dia (Hora)\".
  for (const TextoUsuario& t : columna.titulo) titulo += *t.clave ? Texto(t) : std::string(t.defecto);
  return titulo;
}

// Works in two steps, key to list and list to entry, and returns null if either finds nothing. The
// result points into a static array, so the caller must not free it and may keep it.
const ListadoSesiones* ListadoDeClave(std::string_view clave) {
  const std::optional<ListaSesiones> lista = ListaDeClave(clave);
  if (!lista) return nullptr;
  const auto it = std::find_if(std::begin(kListados), std::end(kListados),
                               [&](const ListadoSesiones& l) { return l.lista == *lista; });
  return it == std::end(kListados) ? nullptr : it;
}
