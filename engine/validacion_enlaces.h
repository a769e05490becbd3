// What the validators need from the layers above the engine: the errors
// table and the working tables (the working database), the data frame's tabs
// and quick filter (data entry) and the main window's filter commands and
// panels.
//
// The engine declares these narrow interfaces and the layers above implement
// them and install them at start-up; the caller keeps ownership and installs
// null to remove one. Until one is installed the validators still run: the
// rows of the errors table go nowhere (the flags gHayErrores and gErroresAsig
// are still raised), the tables are walked in the order in which the data
// frame writes them from memory (RecorridoMemoria below), and the tab, filter
// and panel requests do nothing. Texts are CP1252. Nothing here is called
// from another thread; none of these calls may re-enter the validators.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The working tables whose rows the validators number.
enum class TablaTrabajo { NomAsg, Prof, Grup, Aula, Asig, AsigProf };

// One row of a working table as its grid shows it: the ID of its record and
// the number in its Nº column (N; 0 when the row has none).
struct FilaTabla {
  int id = 0;
  int n = 0;
  bool operator==(const FilaTabla&) const = default;
};

// The errors table (TablaErrores): where AnadeError writes.
class DestinoErrores {
 public:
  virtual ~DestinoErrores() = default;
  // Appends and posts one row: TEXTO (cut at the field's width), TABLA,
  // LINEA, ITEM. Never shows anything: a row that cannot be written is lost.
  virtual void AnadeFila(std::string_view texto, std::string_view tabla, int linea, int item) = 0;
  // Leaves the table without rows.
  virtual void Vacia() = 0;
};

// The working tables as their grids show them.
class RecorridoTablas {
 public:
  virtual ~RecorridoTablas() = default;
  // Every row, in the order the errors list's double click goes by: subject
  // names, lines and allocation rows in their table's current order (lines
  // without the quick filter, which a check with errors removes, and then
  // in ASIG order), teachers, groups and rooms by N. Rows whose ID is no
  // record (the '*' rows, ID 29998) are listed where they stand. Pending
  // edits are written first. nullopt when the table cannot be read.
  virtual std::optional<std::vector<FilaTabla>> FilasEnOrden(TablaTrabajo tabla) = 0;
  // Puts the lines table on its ASIG index (the data frame's current table
  // is the lines grid of a teacher, group or room).
  virtual void OrdenaLineasPorAsignatura() = 0;
  // Gives the lines their N (and N2) from 1 in ASIG order and returns their
  // IDs in that order; nullopt when the table cannot be read or written.
  virtual std::optional<std::vector<int>> RenumeraLineas() = 0;
  // Rewrites the teacher-allocation table from memory (rows were added).
  virtual void EscribeAsigProf() = 0;
};

// The data frame (TMarcoDatos) as the validators use it.
class MarcoDatosValidacion {
 public:
  enum class Pestana { AsigProf, Asig };
  enum class Tabla { Otra, Asig, AsigEstruct };

  virtual ~MarcoDatosValidacion() = default;
  // The table behind the active grid.
  virtual Tabla TablaActual() const = 0;
  // AsigProf: shows TabAsigProf when it is hidden; Asig: makes TabAsig the
  // active page when it is not.
  virtual void MuestraPestana(Pestana pestana) = 0;
  // Shows the quick-filter bar and enables the frame's MFiltro.
  virtual void MuestraFiltroRapido() = 0;
  // Empties the five filter combos and hides the bar; when TablaAsig is the
  // current table and filtered, also clears and applies the filter dialog's
  // conditions, switches the filter off, disables MFiltro, puts the table on
  // its ASIG index and renumbers the grid. True when it removed that filter.
  virtual bool QuitaFiltroRapido() = 0;
};

// The main window (TMainForm) as the validators use it.
class VentanaValidacion {
 public:
  virtual ~VentanaValidacion() = default;
  // SpeedButtonFiltro and MFiltro.
  virtual void HabilitaFiltro(bool habilitado) = 0;
  // TMainForm::AjustarPanelSol: the errors list shows while gHayErrores is set.
  virtual void AjustarPanelSol() = 0;
};

void FijaDestinoErrores(DestinoErrores* destino);
void FijaRecorridoTablas(RecorridoTablas* recorrido);
void FijaMarcoDatosValidacion(MarcoDatosValidacion* marco);
void FijaVentanaValidacion(VentanaValidacion* ventana);

DestinoErrores* DestinoErroresActual();
MarcoDatosValidacion* MarcoDatosActual();
VentanaValidacion* VentanaActual();
// The installed walker, or RecorridoMemoria when none is.
RecorridoTablas& RecorridoActual();

// The tables as the data frame writes them from memory: subject names,
// teachers, groups and rooms by their display numbers (gNumeroNomAsig,
// gNumeroProfe, ...; records without one last, by index), the '*' row
// first for teachers while gProfIndet is set and for rooms while gAulaIndet
// is, lines and allocation rows in slot order. Only records in use are
// listed; teachers, groups and rooms with the N of their record, the others
// with none. Renumbering keeps that order; nothing is written.
class RecorridoMemoria : public RecorridoTablas {
 public:
  std::optional<std::vector<FilaTabla>> FilasEnOrden(TablaTrabajo tabla) override;
  void OrdenaLineasPorAsignatura() override {}
  std::optional<std::vector<int>> RenumeraLineas() override;
  void EscribeAsigProf() override {}
};
