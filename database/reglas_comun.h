#pragma once
// What the record-event rules share: slots of the engine arrays, the flags
// they raise and the way they fill and cancel rows. Internal to database/.
//
// Guarantees: every function reads an array only below the capacity it is
// given and treats a model that is not allocated as having no free slot and
// no record in use.

#include <set>
#include <string>
#include <string_view>

#include "database/datamod.h"
#include "engine/registros.h"

namespace database {

// The lowest index below capacidad whose record is free (ID kVacio), or -1.
template <typename T>
int PrimerHueco(const T* array, int capacidad) {
  if (!array) return -1;
  for (int i = 0; i < capacidad; ++i) {
    if (array[i].ID == kVacio) return i;
  }
  return -1;
}

// The lowest free index (as PrimerHueco) that is not reserved, now reserved;
// -1 when none.
template <typename T>
int ReservaHueco(const T* array, int capacidad, std::set<int>& reservados) {
  if (!array) return -1;
  for (int i = 0; i < capacidad; ++i) {
    if (array[i].ID == kVacio && reservados.insert(i).second) return i;
  }
  return -1;
}

// One more than the highest index from ultimo down whose record is in use;
// 0 when all are free.
template <typename T>
int CuentaEnUso(const T* array, int ultimo) {
  if (!array) return 0;
  for (int i = ultimo; i >= 0; --i) {
    if (array[i].ID != kVacio) return i + 1;
  }
  return 0;
}

// Whether index i addresses a record of an array of that capacity.
inline bool EnRango(int i, int capacidad) { return i >= 0 && i < capacidad; }

// gTablasModificadas and gDatosSinComprobar.
void AlzaBanderas();

// Holds TDataMod::RegistroNuevo at valor while a rule fills a row.
class LlenandoRegistro {
 public:
  LlenandoRegistro(TDataMod& datos, int valor) : datos_(datos) { datos_.RegistroNuevo = valor; }
  ~LlenandoRegistro() { datos_.RegistroNuevo = -1; }
  LlenandoRegistro(const LlenandoRegistro&) = delete;
  LlenandoRegistro& operator=(const LlenandoRegistro&) = delete;

 private:
  TDataMod& datos_;
};

// The table full: the pending insert is dropped without a word and the
// table shows its first row.
[[noreturn]] void AbandonaAlta(platform::dbase::Table& tabla);

// The ID of the row: the slot of its record, or -1 when the row has none.
int IdDeFila(const platform::dbase::Table& tabla);

// The ABREV of the current row of a component, "" when it is closed or empty.
std::string AbrevActual(const platform::dbase::Table& tabla, const char* campo = "ABREV");

std::string Recortado(std::string_view texto);

}  // namespace database
