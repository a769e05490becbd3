// What the undo history watches of the model, without looking at it.
//
// Every raise of a modified flag and every explicit AnotaCambio moves
// gVersionCambios on, so that the history composes and compares a snapshot
// of the model only when something may have changed. The code that makes a
// change may name it (NombraCambio, UTF-8) for the history's "Deshacer: …".
// While a PausaCambios lives (a search at work) the history does not look at
// the model at all, as it is between consistent states; the hooks tell the
// history when a pause begins and ends. Qt-free; GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

extern std::uint64_t gVersionCambios;

// Something may have changed the model (a commit that raised no flag).
inline void AnotaCambio() { ++gVersionCambios; }

// The name of the change being made; the next step the history records
// takes it. A later name replaces an earlier one not yet taken.
void NombraCambio(std::string nombre);
// The pending name, emptied.
std::string TomaNombreCambio();

// A modified flag (gDatosModificados, gSolucionModificada): a byte as the
// code reads it, whose every raise is noted in gVersionCambios.
class BanderaModificado {
 public:
  BanderaModificado() = default;
  BanderaModificado(const BanderaModificado& otra) : valor_(otra.valor_) {}
  BanderaModificado& operator=(std::uint8_t valor) {
    valor_ = valor;
    if (valor) AnotaCambio();
    return *this;
  }
  BanderaModificado& operator=(const BanderaModificado& otra) { return *this = otra.valor_; }
  operator std::uint8_t() const { return valor_; }

 private:
  std::uint8_t valor_ = 0;
};

// While one lives, data derived from the timetable (the session list) is
// being rebuilt: the file's bytes change but the timetable does not. The
// history records what was pending before it, and afterwards takes the
// rebuilt model as the state it stands at, without a step of its own.
class ReconstruccionCambios {
 public:
  ReconstruccionCambios();
  ~ReconstruccionCambios();
  ReconstruccionCambios(const ReconstruccionCambios&) = delete;
  ReconstruccionCambios& operator=(const ReconstruccionCambios&) = delete;

  // Set by the history; empty functions are not called.
  static void FijaAvisos(std::function<void()> antes, std::function<void()> despues);
  // Whether a rebuild would only redo what the state being put back already
  // holds (its list was up to date when it was recorded); set by the history.
  static bool Sobra();
  static void FijaSobra(std::function<bool()> sobra);
};

// While one lives, the model is in the middle of a change that the history
// must not record (a search in progress). Pauses nest; the hooks run when
// the outermost one begins (before it) and ends (after it).
class PausaCambios {
 public:
  PausaCambios();
  ~PausaCambios();
  PausaCambios(const PausaCambios&) = delete;
  PausaCambios& operator=(const PausaCambios&) = delete;

  static bool Activa();
  // Set by the history; empty functions are not called.
  static void FijaAvisos(std::function<void()> alEmpezar, std::function<void()> alTerminar);
};
