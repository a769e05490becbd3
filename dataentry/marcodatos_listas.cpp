// The look-up lists of the grids: a button in an abbreviation cell opens a
// dialog listing what the column may name, chosen and filtered by the row
// being edited; the picked abbreviation goes into the cell.

#include <algorithm>
#include <string_view>

#include "database/datamod.h"
#include "dataentry/datos/listas.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/pagina_asig.h"
#include "dataentry/pagina_asigprof.h"
#include "platform/files/files.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/wwdbedits.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwlookupdialog.h"

using platform::dbase::Table;
using platform::widgets::Column;
using platform::widgets::LookupColumn;
using platform::widgets::wwLookupDialog;

namespace {

constexpr char kArchivoCatalogo[] = "MATIB.DBF";

// A look-up editor: its caption, the columns it edits, its list and the
// list's columns. A null list is the subject names' rule.
}  // namespace

struct TMarcoDatos::EditorLista {
  const char* nombre;  // its caption is the translation's (TituloDialogo)
  std::vector<std::string> campos;
  Table TDataMod::*lista;
  bool actividades;  // only the subject names marked as activities
  std::vector<LookupColumn> columnas;
};

namespace {

using EditorLista = TMarcoDatos::EditorLista;

const std::vector<LookupColumn>& ColumnasAsignatura() {
  static const std::vector<LookupColumn> columnas = {{"ABREV", QStringLiteral("Abrev.")},
                                                     {"ABREV8", QStringLiteral("Abrev. larga")},
                                                     {"NOMBRE", QStringLiteral("Nombre")}};
  return columnas;
}

const std::vector<LookupColumn>& ColumnasNombre() {
  static const std::vector<LookupColumn> columnas = {{"ABREV", QStringLiteral("Abrev.")},
                                                     {"NOMBRE", QStringLiteral("Nombre")}};
  return columnas;
}

const std::vector<LookupColumn>& ColumnasGrupo() {
  static const std::vector<LookupColumn> columnas = {
      {"ABREV", QStringLiteral("Abrev.")}, {"TURNO", QStringLiteral("Turno")}, {"NIVEL", QStringLiteral("Nivel")},
      {"CURSO", QStringLiteral("Curso")},  {"GRUPO", QStringLiteral("Grupo")}, {"DESCRIP", QStringLiteral("Descripción")}};
  return columnas;
}

const std::vector<EditorLista>& EditoresLineas() {
  static const std::vector<EditorLista> editores = {
      {"wwDBLookupComboDlgNomAsg", {"ASIG"}, nullptr, false, ColumnasAsignatura()},
      {"wwDBLookupComboDlgGrupos", {"GRUP"}, &TDataMod::TablaGrupList, false, ColumnasGrupo()},
      {"wwDBLookupComboDlgProfes", {"PROF"}, &TDataMod::TablaProfList, false, ColumnasNombre()},
      {"wwDBLookupComboDlgAulas00", {"AULA0", "AULA1", "AULA2", "AULA3", "AULA4"}, &TDataMod::TablaAulaList,
       false, ColumnasNombre()},
      {"wwDBLookupComboDlgNomActiv", {"ACTIV"}, &TDataMod::TablaNomAsgList, true, ColumnasNombre()},
  };
  return editores;
}

// The boxes of the cross table's panel, by their own names: the lists of
// the lines grids, but the rooms in the room table's order, as the page
// lists them.
const std::vector<EditorLista>& EditoresPGA() {
  static const std::vector<EditorLista> editores = {
      {"wwDBLookupComboDlgAsig2", {}, nullptr, false, ColumnasAsignatura()},
      {"wwDBLookupComboDlgGrup2", {}, &TDataMod::TablaGrupList, false, ColumnasGrupo()},
      {"wwDBLookupComboDlgProf2", {}, &TDataMod::TablaProfList, false, ColumnasNombre()},
      {"wwDBLookupComboDlgAulas2", {}, &TDataMod::TablaAula, false, ColumnasNombre()},
      {"wwDBLookupComboDlgNomActiv2", {}, &TDataMod::TablaNomAsgList, true, ColumnasNombre()},
  };
  return editores;
}

// The subject and the ten teachers of an allocation row or a department line.
std::vector<EditorLista> EditoresProfesores(const char* asignatura, const char* profesores) {
  return {
      {asignatura, {"ASIG"}, nullptr, false, ColumnasAsignatura()},
      {profesores, {"PR1", "PR2", "PR3", "PR4", "PR5", "PR6", "PR7", "PR8", "PR9", "PR10"},
       &TDataMod::TablaProfList, false, ColumnasNombre()},
  };
}

const std::vector<EditorLista>& EditoresAsigProf() {
  static const std::vector<EditorLista> editores =
      EditoresProfesores("wwDBLookupComboDlgNomAsg", "wwDBLookupComboDlgProfes2");
  return editores;
}

// The department grid's subject list follows the line's level and course;
// its teachers are those of the department (TablaProfList is filtered to it).
constexpr char kAsignaturaDepart[] = "wwDBLookupComboDlgNomAsg2";

const std::vector<EditorLista>& EditoresDepart() {
  static const std::vector<EditorLista> editores = EditoresProfesores(kAsignaturaDepart, "wwDBLookupComboDlgProfes3");
  return editores;
}

bool HayArchivoCatalogo() {
  return platform::findNoCase(platform::exchangeFolder() / kArchivoCatalogo).has_value();
}

}  // namespace

// Each abbreviation column of the lines grids and of the allocation grid
// gets the button of its look-up. The teacher columns PR1..PR10 each write
// their own field: the column is the field, never a position.
void TMarcoDatos::EnlazaListas() {
  for (wwDBGrid* rejilla : RejillasDeLineas())
    ConListas(*rejilla, EditoresLineas());
  ConListas(*paginaAsigProf_->Rejilla(), EditoresAsigProf());
  ConListas(*DBGridAsigDepart, EditoresDepart());
}

void TMarcoDatos::ConListas(wwDBGrid& rejilla, const std::vector<EditorLista>& editores) {
  if (!rejilla.tableModel()) return;
  std::vector<Column> columnas = rejilla.tableModel()->columns();
  for (Column& c : columnas) {
    for (const EditorLista& e : editores) {
      if (std::find(e.campos.begin(), e.campos.end(), c.field) == e.campos.end()) continue;
      c.lookupDialog = [this, &e](Table&, const std::string& actual) { return EligeDeLista(e, actual); };
    }
  }
  rejilla.setDataSource(rejilla.dataSource(), std::move(columnas));
}

std::optional<std::string> TMarcoDatos::EligeEnListaPGA(std::string_view caja, const std::string& actual) {
  for (const EditorLista& e : EditoresPGA())
    if (caja == e.nombre) return EligeDeLista(e, actual);
  return std::nullopt;
}

std::optional<std::string> TMarcoDatos::EligeDeLista(const EditorLista& e, const std::string& actual) {
  wwLookupDialog dialogo(this);
  dialogo.setObjectName(QString::fromLatin1(e.nombre));
  dialogo.setWindowTitle(TituloDialogo(e.nombre));
  if (!e.lista) {
    if (std::string_view(e.nombre) == kAsignaturaDepart) {
      wwDBLookupComboDlgNomAsg2Enter();
    } else {
      wwDBLookupComboDlgNomAsgEnter();
    }
    PreparaListaAsignaturas(dialogo);
  } else {
    Table& lista = datos_.*e.lista;
    AbreTablas({&lista});
    // The list keeps the filter in force on its table: on Depart. the
    // teachers are those of the department shown.
    dialogo.setList(&lista, e.actividades ? dataentry::FiltroActividades() : lista.filter(),
                    ConEtiquetas(lista, e.columnas));
  }
  return dialogo.choose(actual);
}

// A look-up list titles its columns with the fields' labels where the
// translation gave them.
std::vector<LookupColumn> TMarcoDatos::ConEtiquetas(const Table& lista, std::vector<LookupColumn> columnas) const {
  for (LookupColumn& c : columnas) {
    const std::string etiqueta = EtiquetaCampo(lista, c.field);
    if (!etiqueta.empty()) c.title = DeCp1252(etiqueta);
  }
  return columnas;
}

// ---- the subject look-ups ----

dataentry::ListasAsig TMarcoDatos::ListasAsignatura() {
  AbreTablas({&datos_.TablaNomAsgList, &datos_.TablaGrupList});
  return {datos_.TablaNomAsgList, datos_.TablaGrupList, gTablaMatIB.get()};
}

// What the row being edited says about the group, or the level and course.
void TMarcoDatos::wwDBLookupComboDlgNomAsgEnter() {
  dataentry::ContextoListaAsig c;
  c.hayArchivoCatalogo = HayArchivoCatalogo();
  const auto grupoDe = [](const Table& t) { return t.active() && !t.isEmpty() ? t.record().asString("GRUP") : ""; };
  switch (PaginaActiva()) {
    case kGrupos:
      if (auto* abrev = findChild<platform::widgets::wwDBEdit*>(QStringLiteral("wwDBEditAbrevGrup")))
        c.grupo = ACp1252(abrev->text());
      break;
    case kProfes:
    case kAulas:
      c.grupo = grupoDe(datos_.TablaAsigEstruct);
      break;
    case kAsig:
      c.grupo = grupoDe(datos_.TablaAsig);
      break;
    case kAsigProf:
      if (datos_.TablaAsigProf.active() && !datos_.TablaAsigProf.isEmpty()) {
        c.nivel = datos_.TablaAsigProf.record().asString("NIVEL");
        c.curso = datos_.TablaAsigProf.record().asString("CURSO");
      }
      break;
    default:
      break;
  }
  dataentry::EntraListaAsig(listaAsig_, c, ListasAsignatura());
}

// The department lines' subject look-up: the level and course of the line.
void TMarcoDatos::wwDBLookupComboDlgNomAsg2Enter() {
  dataentry::ContextoListaAsig c;
  c.hayArchivoCatalogo = HayArchivoCatalogo();
  const Table& departamento = datos_.TablaAsigDepart;
  if (departamento.active() && !departamento.isEmpty()) {
    c.nivel = departamento.record().asString("NIVEL");
    c.curso = departamento.record().asString("CURSO");
  }
  dataentry::EntraListaAsigDepart(listaAsig_, c, ListasAsignatura());
}

void TMarcoDatos::wwDBLookupComboDlgNomAsgUserButton1Click() { dataentry::BotonTodo(listaAsig_); }

void TMarcoDatos::wwDBLookupComboDlgNomAsgUserButton2Click() {
  dataentry::BotonNivCur(listaAsig_, ListasAsignatura());
}

void TMarcoDatos::PreparaListaAsignaturas(wwLookupDialog& dialogo) {
  const auto muestra = [this, &dialogo] {
    Table* lista = listaAsig_.lista ? listaAsig_.lista : &datos_.TablaNomAsgList;
    dialogo.setList(lista, listaAsig_.filtro, ConEtiquetas(datos_.TablaNomAsgList, ColumnasAsignatura()));
  };
  if (listaAsig_.botones) {
    dialogo.setUserButtons(marcodatos::Texto("STodo", "Todo"), marcodatos::Texto("SNivCur", "Niv<-->NivCur"));
  } else {
    dialogo.setUserButtons({}, {});
  }
  dialogo.onUserButton = [this, muestra](int boton) {
    if (boton == 1) {
      wwDBLookupComboDlgNomAsgUserButton1Click();
    } else {
      wwDBLookupComboDlgNomAsgUserButton2Click();
    }
    muestra();
  };
  muestra();
}
