// The state of the open timetable as a document: what is unsaved, what is
// unchecked, whether the errors list holds errors and whether the session
// list follows the data.
//
// One object, gEstadoDocumento, owns the flags; every change of them is one
// of its named transitions below, each the whole effect of one kind of
// action (an edit of the data, a change of the placements, a save, a clean
// check, a file opened...), so that an action sets the same flags wherever
// it happens. The flags' familiar names (gDatosModificados,
// gSolucionModificada, gDatosSinComprobar, gTablasModificadas, gHayErrores,
// gSesionesAlDia) are const views of the object: code reads them as before
// and cannot write them. Fija, which sets every flag at once, is for tests
// only (the layering check reports a call of it from the program's code).
// Raising a modified flag moves gVersionCambios on (BanderaModificado),
// which the undo history watches. Qt-free; GUI thread only; it touches no
// other model global.
#pragma once

#include <cstdint>

#include "engine/cambios.h"

// The flags copied out whole, to compare or to keep as one value.
struct BanderasDocumento {
  bool datosModificados = false;    // the timetable has unsaved changes (save prompt)
  bool solucionModificada = false;  // the placements have unsaved changes
  bool datosSinComprobar = true;    // the data changed since the last clean check
  bool tablasModificadas = false;   // a working table changed since the data frame last read one
  bool hayErrores = false;          // the errors list holds errors
  bool sesionesAlDia = false;       // the session list matches the data
  bool operator==(const BanderasDocumento&) const = default;
};

class EstadoDocumento {
 public:
  constexpr EstadoDocumento() = default;
  EstadoDocumento(const EstadoDocumento&) = delete;
  EstadoDocumento& operator=(const EstadoDocumento&) = delete;

  // ---- data changes ----
  // An edit whose checks run on their own or need none (a parameter, a
  // preference, the cross table, a line command): only unsaved.
  void CambioDeDatos();
  // An edit of the model the validators must see again: unsaved and unchecked.
  void CambioDeDatosPorComprobar();
  // An edit of a working table by the data frame: unsaved, unchecked, and the
  // next page commit must bring the session list up to date.
  void CambioDeTablas();
  // A record-event rule changed a working table: unchecked and tables
  // changed; the save prompt follows the data frame's own edits only.
  void CambioPorRegla();
  // A rule rewrote a table without new data to check (a subject name gone).
  void TablaReescrita();

  // ---- solution changes ----
  // The placements changed (a session placed, removed, fixed, swapped...).
  void CambioDeSolucion();

  // ---- checks ----
  // A check ended without errors: data changed since the last clean check
  // become unsaved changes; an unchanged timetable stays unchanged.
  void Comprobado();
  // A page commit read the working tables into the model: when a table or
  // the data changed since, the session list no longer follows them.
  void TablasEnMemoria();
  // The planner left the pages: any change not yet in the session list
  // makes it stale.
  void PaginasDejadas();
  // The data frame opened its tables as the model holds them: nothing is
  // unchecked, but the first commit still rebuilds the session list.
  void TablasAbiertas();
  // The errors list: a row with errors written; emptied (or a validator
  // starting its own count); put back to a value remembered before.
  void ErrorAnotado();
  void ErroresVaciados();
  void RestauraErrores(int hayErrores);

  // ---- the session list ----
  // Rebuilt from the data (the regeneration, the start of a generation).
  void SesionesRehechas();
  // To be rebuilt before the next use (a new sort order, a reorganisation).
  void SesionesPorRehacer();

  // ---- files ----
  // The open file was written: nothing is unsaved.
  void Guardado();
  // A timetable was opened, started empty or imported: nothing is unsaved
  // and its session list is still to be made. The errors list is emptied on
  // its own (ErroresVaciados), where the loading empties it.
  void Cargado();
  // No timetable is open (the program starts, or a timetable was closed):
  // nothing is unsaved.
  void Cerrado();
  // Two timetables merged into one that no file holds yet: data and
  // placements unsaved, the session list still to be made.
  void Combinado();
  // The placements are a starting point with nothing to save, the session
  // list still to be made: an older solution read from its file, or a fresh
  // one made from the data.
  void SolucionInicial();
  // The modified flags of a state put back (undo, redo, a search that is
  // taken back); the check flags stay as they are.
  void RestauraModificados(bool datos, bool solucion);
  void RestauraSolucionModificada(bool solucion);
  // The session list of a state put back: as up to date as it was then.
  void RestauraSesionesAlDia(bool alDia);

  // ---- readers ----
  BanderasDocumento Banderas() const;
  constexpr const BanderaModificado& DatosModificados() const { return datosModificados_; }
  constexpr const BanderaModificado& SolucionModificada() const { return solucionModificada_; }
  constexpr const int& DatosSinComprobar() const { return datosSinComprobar_; }
  constexpr const int& TablasModificadas() const { return tablasModificadas_; }
  constexpr const int& HayErrores() const { return hayErrores_; }
  constexpr const std::uint8_t& SesionesAlDia() const { return sesionesAlDia_; }

  // Every flag as given; for tests that start from a known state.
  void Fija(const BanderasDocumento& banderas);

 private:
  BanderaModificado datosModificados_;
  BanderaModificado solucionModificada_;
  int datosSinComprobar_ = 1;
  int tablasModificadas_ = 0;
  int hayErrores_ = 0;
  std::uint8_t sesionesAlDia_ = 0;
};

extern EstadoDocumento gEstadoDocumento;

// The flags by their familiar names, read-only.
extern const BanderaModificado& gDatosModificados;
extern const BanderaModificado& gSolucionModificada;
extern const int& gDatosSinComprobar;
extern const int& gTablasModificadas;
extern const int& gHayErrores;
extern const std::uint8_t& gSesionesAlDia;
