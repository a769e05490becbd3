#pragma once
// What the whole-table copies between the working tables and the model
// share: bulk writing, numbers read from rows, and the preference columns.
// Internal to database/.
//
// Guarantees: EscrituraMasiva puts TDataMod::CargaMasiva and the tables'
// controls back as they were, whatever leaves its scope. The readers of
// numbers never throw on a text that holds no number (it reads as 0).

#include <initializer_list>
#include <string_view>
#include <vector>

#include "database/datamod.h"
#include "platform/dbase/dbase.h"

namespace database {

// Raises TDataMod::CargaMasiva while a table is rewritten, and keeps the
// grids of the file quiet.
class EscrituraMasiva {
 public:
  EscrituraMasiva(TDataMod& datos, std::initializer_list<platform::dbase::Table*> tablas);
  ~EscrituraMasiva();
  EscrituraMasiva(const EscrituraMasiva&) = delete;
  EscrituraMasiva& operator=(const EscrituraMasiva&) = delete;

 private:
  CargaMasiva carga_;
  std::vector<platform::dbase::Table*> tablas_;
};

// A whole number written as text; anything else reads as 0.
int EnteroDeTexto(std::string_view texto);

// A numeric column read as an integer; a column of another type as 0 when
// it holds no number.
int Entero(const platform::dbase::RecordView& fila, const char* campo);

void PonTexto(platform::dbase::Table& t, const char* campo, std::string_view valor);

// The used cells of an availability grid, the first 200 in CUAD1 and the
// rest in CUAD2.
void PonCuadro(platform::dbase::Table& t, const char* cuadro);

// PREF: the printed condition text of the record's condition codes.
void PonCondiciones(platform::dbase::Table& t, const char* codigos);

// A private table on the component's file: it raises none of the
// component's record events.
void AbreComo(platform::dbase::Table& privada, const platform::dbase::Table& componente);

}  // namespace database

namespace database {

// How a whole-table reader takes its rows into the model.
struct LecturaFilas {
  const char* tabla;  // the file's name, for the messages
  int capacidad;
  // Whether a record may take a row whose own ID is unusable.
  bool (*libre)(int indice);
  // Reads the current row of the table into the record at indice; orden
  // counts the rows read, from 1. It may write the row back.
  void (*leer)(platform::dbase::Table& tabla, int indice, int orden);
  bool saltaComodin;  // rows with ID 29998 are the '*' rows, no records
  // Runs once the table could be opened and walked, before the first record
  // changes (null: nothing); a table that cannot be read leaves the model as
  // it was.
  void (*antes)() = nullptr;
};

// For readers that free every record before the walk: any slot no row
// took is free.
inline bool SiempreLibre(int) { return true; }

// Reads every row of the component, in its order, into the model. A row
// whose ID is out of range or was taken by an earlier row gets the first
// free record and that ID written back; none free: the row is left out and
// the user told which. The component's pending edit is posted (an untouched
// new row dropped) first, and its cursor goes back to where it was. 1, or 0
// after a message when the table cannot be read.
int LeeFilas(TDataMod& datos, platform::dbase::Table& componente, const LecturaFilas& lectura);

// The main window re-lays its panels for the errors a reader found.
void ActualizaPaneles();

}  // namespace database
