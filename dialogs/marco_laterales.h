#pragma once
// What the side windows of the data frame (preferences, subject colour,
// connection distribution) ask of the frame that docks them. The data frame
// implements it; the windows never include the frame. GUI thread.

#include <QString>
#include <string>

namespace platform::dbase {
class Table;
}

class TMarcoLaterales {
 public:
  virtual ~TMarcoLaterales() = default;
  // The preferences window's record is no longer the one it loaded: the
  // window is loaded again from the object under the cursor.
  virtual void ActualizarVentanaPref() = 0;
  // The subject-names table (Nomasg.dbf) and the connections table
  // (conex.dbf), whose current rows the colour commands edit.
  virtual platform::dbase::Table& TablaNomAsgColores() = 0;
  virtual platform::dbase::Table& TablaConexColores() = 0;
  // The grids hide the optional columns again.
  virtual void OcultarColumnas() = 0;
  // The caption of the connections page's label LFlex.
  virtual void FijaLFlex(const QString& texto) = 0;
  // The lines listed under the connection `abrev` refiltered (NCONFLEX or
  // NCON), sorted by the page's order and renumbered; DBGridConex repainted.
  virtual void RefiltraLineasConex(const std::string& abrev, bool flexible) = 0;
  // The lines the connection lists are filtered by it: the frame withholds
  // the main window's "&Filtro".
  virtual void RetiraFiltro() = 0;
  virtual void RepintaConex() = 0;
};
