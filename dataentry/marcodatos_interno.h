#pragma once
// What the units of the data frame share: the description of its three
// entity pages, the texts it looks up and its reach into the main window.
// Internal to dataentry/.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "database/avisos.h"
#include "database/datamod.h"
#include "dataentry/datos/filtros.h"
#include "dataentry/marcodatos.h"
#include "platform/dbase/errors.h"

class QAbstractButton;
namespace platform::widgets {
class wwDBNavigator;
}

// Whether w is contenedor or lies inside it: how the frame tells which of its
// parts the focus entered or left.
bool Contiene(const QWidget* contenedor, const QWidget* w);

// One bound control of an entity page's header.
struct EdicionEntidad {
  enum class Tipo { Texto, Busqueda, Lista };
  Tipo tipo;
  const char* nombre;    // objectName
  const char* campo;     // field of the entity table
  const char* etiqueta;  // caption of its label (UTF-8)
  // A look-up lists this field of this table.
  platform::dbase::Table TDataMod::*lista = nullptr;
  const char* campoLista = nullptr;
};

struct TMarcoDatos::PaginaEntidad {
  Pagina pagina;
  const char* tab;
  const char* titulo;  // caption (UTF-8)
  platform::dbase::Table TDataMod::*tabla;
  const char* nombreRejilla;
  TEntidad** vista;
  std::string* orden;
  dataentry::TipoEntidad tipo;
  const char* panel;       // the header panel
  const char* navegador;
  const char* botonAnadir;
  std::span<const EdicionEntidad> ediciones;
};

namespace marcodatos {

// The quick-filter combos of the Asignaturas page with their labels, in the
// order of database::DataFrameHooks::Filtro.
inline constexpr std::pair<const char*, const char*> kCombosFiltro[] = {
    {"CBAsigFiltro", "Asig:"}, {"CBProfFiltro", "Prof:"}, {"CBGrupFiltro", "Grupo:"},
    {"CBAulaFiltro", "Aula:"}, {"CBConexFiltro", "Conex:"}};

// Runs accion; a table that refuses a step is reported, and the caller goes
// on with what the tables and the model hold.
template <typename Accion>
void SinFallos(Accion accion) {
  try {
    accion();
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
  }
}

// The text of a key (CP1252 in the language file) for Qt; the default is a
// UTF-8 literal of ours.
QString Texto(const char* clave, const char* defecto);
std::string TextoCp1252(const char* clave, const char* defecto);

// The main window's tool button by name; null without a main window or for
// an unknown name. Its menu items are the main window's to enable: a frame
// states what it offers (TMarcoBase::Ofrece).
QAbstractButton* BotonPrincipal(const char* nombre);

// The main window's calls, each nothing without a main window.
void LimpiarErrores();
void AjustarPanelSol();
void ActualizarTitulo();
void TextoEstado(const QString& texto);
// The print command offered and the font combos shown, as any page of the
// frame (marco) allows.
void HabilitaImprimir(TMarcoBase& marco);
// The current solution frame follows the data frame's entity ("Sincro").
void SincronizarMarcos();
// "Ver solo Solución".
void HabilitaSoloSolucion(bool habilitado);
// The side windows a page has no use for, hidden.
inline void OcultaLaterales(std::initializer_list<QPointer<QWidget>*> laterales) {
  for (QPointer<QWidget>* lateral : laterales)
    if (*lateral) (*lateral)->hide();
}

// A navigator named nombre, its glyph buttons marked as needing no translation.
platform::widgets::wwDBNavigator* Navegador(QWidget* padre, const char* nombre);

// A tab named nombrePagina holding one grid, named nombreRejilla, which
// rejilla points to afterwards.
QWidget* PaginaConRejilla(const char* nombrePagina, wwDBGrid*& rejilla, const char* nombreRejilla);

// The row's abbreviation is not blank.
bool ConAbreviatura(const platform::dbase::Table& t);
// The table is closed or holds no row.
bool Vacia(const platform::dbase::Table& t);
// A solution frame other than the one docked in the main window is open.
bool HayMarcoFlotante();
// The row holds what the planner changed and has not posted yet.
bool ConCambios(const platform::dbase::Table& t);
// The ID of the current row; -1 for a row without one.
int IdDeFila(const platform::dbase::Table& t);
// The data changed (and, with tambienTablas, the tables against the model).
void RaiseCambios(bool tambienTablas);

// The cell rules of the grids of assignment-like rows, as the cursor moves
// on: the placeholder subject of a new row becomes "-", and known hours
// without sessions get the default pattern. Each is true when it changed the row.
bool ReglaMarcador(platform::dbase::Table& t);
bool ReglaSesiones(platform::dbase::Table& t);

}  // namespace marcodatos
