#pragma once
// What the units of the solution frame share: the description of its six
// grid pages and its reach into the main window. Internal to solutions/.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>

#include "engine/registros.h"
#include "shell/config/formato_impresion.h"
#include "solutions/marcosoluc.h"

class QAbstractButton;
class QMenu;

struct TMarcoSoluc::PaginaHorario {
  const char* tab;
  const char* titulo;  // caption (UTF-8)
  ::TTipoVista vista;
  const char* rejilla;  // objectName of its TDrawGrid
  TipoFormato formato;  // its layout in gFormatosHorario
  TEntidad** entidades;
  int* cuenta;
  int capacidad;
  platform::dbase::Table TMarcoSoluc::*tabla;  // the frame's own table of the kind
  void (TMarcoSoluc::*cambio)();               // the table's row-change handler
  platform::dbase::DataSource TMarcoSoluc::*fuente;
  bool sinComodin;  // the "*" row is never shown (teachers and rooms)
  bool todas;       // one row per entity
  // The band of a single page: the entity's abbreviation and name over the
  // frame's own table, and its navigator; null on the all-entities pages.
  const char* banda;
  const char* editAbrev;
  const char* campoNombre;
  const char* editNombre;
  const char* navegador;
};

namespace marcosoluc {

// Opens a table that is closed; one the dBASE layer refuses stays closed
// after one message, and the frame goes on without it.
void Abre(platform::dbase::Table& t);

// An open table takes the order (index) of another on the same file; a key
// the file has no tag for keeps the order the table has.
void OrdenaComo(platform::dbase::Table& t, const platform::dbase::Table& modelo);

// The main window's tool button by name; null without a main window or for
// an unknown name. Its menu items are the main window's to enable: a frame
// states what it offers (TMarcoBase::Ofrece).
QAbstractButton* BotonPrincipal(const char* nombre);

// Shows the session in the session panel, through the solution services.
void MuestraSesion(int sesion);

// Hides the window, if it still exists.
void Oculta(QPointer<QWidget>& ventana);

// Hides the side windows that exist: connection distribution, subject
// colours, session panel and preferences.
void OcultaLaterales();

// The menu's items by name, wherever they live: the grids' popup keeps its
// items with the frame, whose short cuts they are.
void Habilita(QMenu* menu, std::initializer_list<const char*> nombres, bool habilitado);

// A solution there is, and no errors in the data: the popup items that edit
// it are enabled.
bool SolucionEditable();

}  // namespace marcosoluc
