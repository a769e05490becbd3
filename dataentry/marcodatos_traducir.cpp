// The texts of the data frame that the translation of forms by component
// name cannot reach, as three tables of data: the captions of the look-up and
// search dialogs, the column titles of the grids with the display labels of
// the fields behind them, and the texts of the platform's search and filter
// dialogs. Each text is its key's in the language file, else its default.

#include <QDialog>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "database/datamod.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/pagina_asig.h"
#include "dataentry/pagina_asigprof.h"
#include "dataentry/pagina_nomasg.h"
#include "engine/modelo.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwdbnavigator.h"
#include "platform/widgets/wwfilterdialog.h"
#include "platform/widgets/wwsearchdialog.h"

using platform::dbase::Table;

namespace {

// A null defecto marks an unused slot: a row of TitulosCampos with fewer than four parts leaves
// the rest zero-initialised, and Une skips them.
struct Clave {
  const char* clave;    // null: the default as it stands
  const char* defecto;  // UTF-8
};

// Table A: the caption of each look-up and search dialog.
struct GrupoDialogos {
  Clave texto;
  // Object names, compared whole and case-sensitively by TituloDialogo. A component renamed
  // elsewhere must be renamed here too, or it silently loses its caption.
  std::vector<const char*> componentes;
};

// The table is built on the first call and kept, so the returned reference stays valid. It holds
// keys and defaults, not finished texts: the look-up happens at each use, so a change of language
// needs no rebuild.
const std::vector<GrupoDialogos>& TitulosDialogos() {
  static const std::vector<GrupoDialogos> titulos = {
      {{"SListaNomAsig", "Lista de nombres de asignaturas"},
       {"wwDBLookupComboDlgNomAsg", "wwDBLookupComboDlgNomAsg1", "wwDBLookupComboDlgNomAsg2", "wwDBLookupComboDlgAsig2"}},
      {{"SListaGrup", "Lista de grupos"},
       {"wwDBLookupComboDlgGrupos", "wwSearchDialogGrup", "wwDBLookupComboDlgGrupos1", "wwDBLookupComboDlgGrup2"}},
      {{"SListaProf", "Lista de profesores"},
       {"wwDBLookupComboDlgProfes", "wwSearchDialogProf", "wwDBLookupComboDlgProfes1", "wwDBLookupComboDlgProf2",
        "wwDBLookupComboDlgProfes2", "wwDBLookupComboDlgProfes3", "wwDBLookupComboDlgProfes4"}},
      {{"SListaAulas", "Lista de aulas"},
       {"wwDBLookupComboDlgAulas00", "wwDBLookupComboDlgAulas01", "wwDBLookupComboDlgAulas02",
        "wwDBLookupComboDlgAulas03", "wwDBLookupComboDlgAulas04", "wwSearchDialogAula", "wwDBLookupComboDlgAulas1",
        "wwDBLookupComboDlgAulas2"}},
      {{"SListaNivCur", "Lista de Niveles y Cursos"},
       {"wwDBLookupComboDlgNivCurNiv", "wwDBLookupComboDlgNivCurCur", "wwDBLookupComboDlgNivCurNiv2",
        "wwDBLookupComboDlgNivCurCur2"}},
      {{"SConexiones", "Conexiones"}, {"wwSearchDialogConex"}},
      {{"SListaActiv", "Lista de actividades"}, {"wwDBLookupComboDlgNomActiv", "wwDBLookupComboDlgNomActiv2"}},
  };
  return titulos;
}

// Table B: where a field's title goes.
enum Destino : unsigned {
  // One bit per place, so that a row can name several with |. The row "N" sets this bit and the
  // next three, 1 + 2 + 4 + 8 = 15, and TraduceTitulos tests each bit on its own.
  kEnNomAsg = 1u << 0,    // title in DBGridNomAsg
  kEnLineas = 1u << 1,    // labels in both lines tables, titles in the five lines grids
  // This bit and the next set grid titles alone; no label is stored in etiquetas_ for them.
  kEnAsigDeProf = 1u << 2,
  kEnAsigDepart = 1u << 3,
  kEnListas = 1u << 4,    // labels in the four look-up list tables
};

// Having no key, the separator is never looked up, so a translator supplies the words around it
// and cannot lose it.
constexpr Clave kTilde{nullptr, "~"};

struct TituloCampo {
  const char* campo;
  // SESICON joins "Sesiones", "~" and "Conexión" into "Sesiones~Conexión". Nothing is put between
  // parts: NIVELCON, which fills the four slots, gives "Nivel~ConFlex" by default.
  std::array<Clave, 4> partes;  // joined; an empty one is left out
  unsigned destinos;
};

// Each field has a single row, hence the same text at each of its destinations. If one ever needs
// different texts, give it two rows with no bit in common: where they overlap, the later row
// overwrites the earlier one.
const std::vector<TituloCampo>& TitulosCampos() {
  static const std::vector<TituloCampo> titulos = {
      {"N", {{{"SNum", "Nº"}}}, kEnNomAsg | kEnLineas | kEnAsigDeProf | kEnAsigDepart},
      {"ABREV", {{{"SAbrev", "Abrev"}}}, kEnNomAsg | kEnListas},
      {"ABREV8", {{{"SAbrevLarga", "Abrev. larga"}}}, kEnNomAsg},
      {"NOMBRE", {{{"SNombre", "Nombre"}}}, kEnNomAsg | kEnListas},
      {"POND", {{{"SPond", "Pond."}}}, kEnNomAsg},
      {"DENIVEL", {{{"SDeNivel", "de Nivel"}}}, kEnNomAsg},
      {"ACTIV", {{{"SActiv", "Activ"}}}, kEnNomAsg | kEnLineas},
      {"DECURSO", {{{"SDeCurso", "de Curso"}}}, kEnNomAsg},
      {"ASIG", {{{"SAsig", "Asig."}}}, kEnLineas | kEnAsigDeProf | kEnAsigDepart},
      {"GRUP", {{{"SGrupo", "Grupo"}}}, kEnLineas},
      {"PROF", {{{"SProf", "Prof"}}}, kEnLineas},
      {"NALUM", {{{"SNalum", "Nº~Alum"}}}, kEnLineas},
      {"NHORAS", {{{"SNHor", "Nº~Hor"}}}, kEnLineas | kEnAsigDepart},
      {"SESI", {{{"SSesiones", "Sesiones"}}}, kEnLineas | kEnAsigDepart},
      {"TIPO", {{{"STipo", "Tipo"}}}, kEnLineas | kEnAsigDepart},
      {"NCON", {{{"SConex", "Conex"}}}, kEnLineas},
      {"SESICON", {{{"SSesiones", "Sesiones"}, kTilde, {"SConexion", "Conexión"}}}, kEnLineas},
      {"NCONFLEX", {{{"SConex", "Conex"}, kTilde, {"SFlex", "Flex"}}}, kEnLineas},
      {"NIVEL", {{{"SNivel", "Nivel"}}}, kEnAsigDeProf | kEnAsigDepart},
      {"NIVELCON", {{{"SNivel", "Nivel"}, kTilde, {"SCon", "Con"}, {"SFlex", "Flex"}}}, kEnLineas},
      {"EDIFICIO", {{{"SEdif", "Edif"}}}, kEnLineas},
      {"CURSO", {{{"SCurso", "Curso"}}}, kEnAsigDeProf | kEnAsigDepart},
      {"MARCA", {{{"SActiva", "Act~iva"}}}, kEnAsigDepart},
      {"NGRUPOS", {{{"SNumGrup", "Num~grupos"}}}, kEnAsigDepart},
      {"GRUPOS", {{{"SGruposSepComas", "Grupos~(separados por comas)"}}}, kEnAsigDepart},
      {"PROFINDET", {{{"SProfIndet", "Prof~indet"}}}, kEnAsigDepart},
  };
  return titulos;
}

// The department grid's numbered columns run from PR1 and GR1 to PR10 and GR10, counted from one.
constexpr int kColumnasDepartamento = 10;
// The room fields are counted from zero, AULA0 to AULA4, though their titles show 1 to 5.
constexpr int kAulasLinea = 5;

// Keyed parts come from TextoCp1252, but a keyless default is copied byte for byte from its UTF-8
// literal. Such a default must therefore stay plain ASCII, as "~" is, or the result would mix two
// encodings.
std::string Une(const std::array<Clave, 4>& partes) {
  std::string texto;
  for (const Clave& p : partes) {
    // The test must come before the part is used, since building a std::string from a null pointer
    // is undefined.
    if (!p.defecto) continue;
    texto += p.clave ? marcodatos::TextoCp1252(p.clave, p.defecto) : std::string(p.defecto);
  }
  return texto;
}

// A null grid, a grid without a model or a column that the model lacks is passed over in silence.
// Callers can thus offer a title to a whole group of grids without asking which of them show the
// field.
void Titula(wwDBGrid* rejilla, const std::string& campo, const std::string& titulo) {
  if (rejilla && rejilla->tableModel() && rejilla->tableModel()->columnOf(campo) >= 0)
    rejilla->tableModel()->setTitle(campo, titulo);
}

// Table C: the texts of the platform's filter and search dialogs.
template <typename Textos>
struct TextoDe {
  // A pointer to member says which text of the struct the row fills, so a single loop in Traduce
  // serves both structs and a new text needs just a new row.
  QString Textos::*campo;
  Clave texto;
};
using TextoFiltro = TextoDe<platform::widgets::FilterTexts>;
using TextoBusqueda = TextoDe<platform::widgets::SearchTexts>;

const std::vector<TextoFiltro>& TextosFiltro() {
  using F = platform::widgets::FilterTexts;
  static const std::vector<TextoFiltro> textos = {
      {&F::fields, {"SwwBuscarCar", "&Buscar caracteres"}},
      {&F::allFields, {"SwwTodos", "&Todos"}},
      {&F::searchedFields, {"SwwBuscados", "&Buscados"}},
      {&F::fieldOrder, {"SwwOrdenCampos", "Orden de los campos"}},
      {&F::alphabetic, {"SwwAlfebetico", "&Alfabético"}},
      {&F::logical, {"SwwLogico", "&Lógico"}},
      {&F::fieldValue, {"SwwValorCampo", "&Valor del campo"}},
      {&F::searchType, {"SwwTipoBusqueda", "Tipo de Búsqueda"}},
      {&F::exact, {"SwwCoincExacta", "coincidencia &Exacta"}},
      {&F::start, {"SwwParcialComienzo", "&Parcial al comienzo"}},
      {&F::anywhere, {"SwwParcial", "Parcial &cualquier lugar"}},
      {&F::caseSensitive, {"SwwSensiMayusc", "Sensible mayúsculas"}},
      {&F::byValue, {"SwwPorValor", "por &Valor"}},
      {&F::byRange, {"SwwPorRango", "por &Rango"}},
      {&F::rangeStart, {"SwwComienzoInterv", "&Comienzo del intervalo"}},
      {&F::rangeEnd, {"SwwFinalInterv", "&Final del intervalo"}},
      {&F::newSearch, {"SwwOtraBusqueda", "Otra búsqueda"}},
      {&F::clear, {"SwwLimpiar", "Limpiar"}},
      {&F::empty, {"SwwVaciar", "Vaciar"}},
      {&F::viewSummary, {"SwwVerResumen", "Ver resumen"}},
      {&F::noCriteria, {"SwwNoCriterio", "No ha seleccionado ningún criterio de búsqueda"}},
  };
  return textos;
}

// SwwBuscarCar also stands in TextosFiltro: one translation serves both dialogs, and the two
// defaults should be kept equal.
const std::vector<TextoBusqueda>& TextosBusqueda() {
  using S = platform::widgets::SearchTexts;
  static const std::vector<TextoBusqueda> textos = {
      {&S::searchBy, {"SwwBuscarPor", "Buscar &por"}},
      {&S::searchCharacters, {"SwwBuscarCar", "&Buscar caracteres"}},
      {&S::noMatch, {"SwwNoCoinciden", "No se han encontrado coincidencias"}},
      {&S::noMoreMatches, {"SwwNoMasCoinciden", "No se han encontrado más coincidencias"}},
  };
  return textos;
}

// Unlike Une, this does not test for a null key, so the rows of both tables carry one.
template <typename Textos>
void Traduce(Textos& destino, const std::vector<TextoDe<Textos>>& tabla) {
  for (const TextoDe<Textos>& t : tabla) destino.*t.campo = marcodatos::Texto(t.texto.clave, t.texto.defecto);
}

// The texts are written into the objects that the platform hands out by reference, so this needs
// no dialog to exist.
void TraduceFiltro() {
  Traduce(platform::widgets::filterTexts(), TextosFiltro());
  Traduce(platform::widgets::searchTexts(), TextosBusqueda());
}

}  // namespace

// The first group that lists the name decides: "wwSearchDialogAula" gives the text of SListaAulas,
// by default "Lista de aulas". The name must not be null, because the comparison turns it into a
// string_view.
QString TMarcoDatos::TituloDialogo(const char* nombre) {
  for (const GrupoDialogos& t : TitulosDialogos()) {
    for (const char* c : t.componentes)
      if (std::string_view(c) == nombre) return marcodatos::Texto(t.texto.clave, t.texto.defecto);
  }
  // An empty result means "not in the table", which TraduceDialogos takes as leave the title
  // alone.
  return {};
}

// Labels are found by the table's address together with the field name, so a copy of a table has
// none. An empty string means that no label was stored, and the caller must be ready for it.
std::string TMarcoDatos::EtiquetaCampo(const Table& tabla, const std::string& campo) const {
  const auto e = etiquetas_.find({&tabla, campo});
  return e == etiquetas_.end() ? std::string() : e->second;
}

// Table A: the dialogs that live with the frame; the look-ups take their
// caption when they open.
void TMarcoDatos::TraduceDialogos() {
  for (QDialog* dialogo : findChildren<QDialog*>()) {
    // The temporary byte array lives until the end of the full expression, so the pointer is good
    // during the call; it must not be kept in a variable.
    const QString titulo = TituloDialogo(dialogo->objectName().toLatin1().constData());
    if (!titulo.isEmpty()) dialogo->setWindowTitle(titulo);
  }
}

// Table B, row by row, then the rooms' and the department grid's numbered
// columns.
void TMarcoDatos::TraduceTitulos() {
  const std::vector<wwDBGrid*> lineas = RejillasDeLineas();
  const std::vector<Table*> tablasLinea = {&datos_.TablaAsig, &datos_.TablaAsigEstruct};
  const std::vector<Table*> listas = {&datos_.TablaNomAsgList, &datos_.TablaGrupList, &datos_.TablaProfList,
                                      &datos_.TablaAulaList};
  // Assignment replaces what an earlier run stored, so the titles can be translated again after a
  // change of language.
  const auto etiqueta = [this](const std::vector<Table*>& tablas, const std::string& campo, const std::string& texto) {
    for (Table* t : tablas) etiquetas_[{t, campo}] = texto;
  };
  for (const TituloCampo& f : TitulosCampos()) {
    const std::string texto = Une(f.partes);
    if (f.destinos & kEnNomAsg) Titula(paginaNomAsg_->Rejilla(), f.campo, texto);
    if (f.destinos & kEnAsigDeProf) Titula(paginaAsigProf_->Rejilla(), f.campo, texto);
    if (f.destinos & kEnAsigDepart) Titula(DBGridAsigDepart, f.campo, texto);
    if (f.destinos & kEnLineas) {
      for (wwDBGrid* g : lineas) Titula(g, f.campo, texto);
      // The label is stored even if none of the grids has the column, since Titula's check
      // concerns titles alone.
      etiqueta(tablasLinea, f.campo, texto);
    }
    if (f.destinos & kEnListas) {
      // The groups' list gets its label for ABREV but none for NOMBRE, so EtiquetaCampo returns an
      // empty string for that pair.
      for (Table* t : listas)
        if (std::string_view(f.campo) != "NOMBRE" || t != &datos_.TablaGrupList) etiquetas_[{t, f.campo}] = texto;
    }
  }
  // The first room is plainly "Aula" unless there are alternatives to tell
  // it from; its column is always numbered.
  const std::string aula = marcodatos::TextoCp1252("SAula", "Aula");
  for (int k = 0; k < kAulasLinea; ++k) {
    const std::string campo = "AULA" + std::to_string(k);
    // With the default text, k = 0 gives field AULA0 and "Aula1", and k = 4 gives AULA4 and
    // "Aula5". The label of AULA0 drops the number when gAulasAlter is false, while its grid title
    // keeps it.
    const std::string numerada = aula + std::to_string(k + 1);
    etiqueta(tablasLinea, campo, k == 0 && !gAulasAlter ? aula : numerada);
    for (wwDBGrid* g : lineas) Titula(g, campo, numerada);
  }
  const std::string prof = marcodatos::TextoCp1252("SProf", "Prof");
  const std::string grupos = marcodatos::TextoCp1252("SGrupos", "Grupos");
  for (int k = 1; k <= kColumnasDepartamento; ++k) {
    Titula(DBGridAsigDepart, "PR" + std::to_string(k), prof);
    Titula(DBGridAsigDepart, "GR" + std::to_string(k), grupos);
  }
  // This grid is looked up by its object name and may be absent. Its NOMBRE column says "Profesor"
  // rather than the "Nombre" of table B, which is why it is titled apart.
  if (auto* profesDepart = findChild<wwDBGrid*>(QStringLiteral("DBGridProfesDepart")))
    Titula(profesDepart, "NOMBRE", marcodatos::TextoCp1252("SProfe", "Profesor"));
  // This has to stay last: the loops above set plain titles, which would overwrite marks added
  // earlier.
  TitulosLineas();  // the order marks of the teacher, group and room titles
}

// Table C, and the question before a row is deleted.
void TMarcoDatos::TraduceTextosPlataforma() {
  TraduceFiltro();
  const QString pregunta = marcodatos::Texto("SwwBorrarRegistro", "¿Borrar registro actual?");
  // Each grid and navigator receives its own copy of the question, so one created after this call
  // keeps its former text until the next run.
  for (wwDBGrid* rejilla : Rejillas()) rejilla->setDeleteQuestion(pregunta);
  for (auto* navegador : findChildren<platform::widgets::wwDBNavigator*>()) navegador->setDeleteQuestion(pregunta);
}
