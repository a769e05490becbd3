// The trial of a hand placement: what placing a session (or a free text) at
// a slot would displace and which rules it would break, without placing it.
//
// PruebaColocacion lists the rings in the way and raises the flags of
// ComprobacionesColocacion; a session whose room is still to be chosen gets
// its room here, asking the user through EleccionAula unless gCualquierAula
// says to take the first free one. CompruebaPrefSesion and
// CompruebaPrefTexto test the availability grids, conditions and
// preferences of the cells covered. PruebaManual hands these to the
// explanation of the change (generation/explica.h).
//
// Guarantees: nothing is placed or removed; the only changes to the model
// are the chosen rooms of the ring being tried and the teachers that the
// allocation rows give to its '*' members. The displacement list is written
// only through AnadeConflicto (20 entries). No cell past the last slot of
// the destination day is read. Expects: an allocated engine model with its
// keys resolved. GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "generation/explica.h"

// The question of the room dialog.
struct PeticionAula {
  std::string textoActual;        // why a room is needed (first line)
  std::string textoDisponibles;   // the candidates, or that there is none
  std::vector<std::string> aulas; // the candidates' abbreviations, in order
  bool cualquiera = true;         // "Cualquiera de las disponibles." ticked
};

struct RespuestaAula {
  bool aceptada = false;  // OK; anything else refuses the placement
  std::string aula;       // the abbreviation chosen
  bool cualquiera = false;
};

// Who answers the room question: the dialog in the program, a script in tests.
class EleccionAula {
 public:
  virtual ~EleccionAula() = default;
  virtual RespuestaAula Elige(const PeticionAula& peticion) = 0;
};

// flags x 256 + the number of rings now listed (ComprobacionesColocacion).
// eleccion may be null: the question is then refused.
int PruebaColocacion(int sesion, int ranura, int* desplazadas, EleccionAula* eleccion);
// 1, or the first rule broken (ComprobacionesColocacion::Veredicto).
int CompruebaPrefSesion(int sesion, int ranura);
// The same for the free text gTextoPoner at one slot.
int CompruebaPrefTexto(int ranura);
// The index just below the first session of the run of n's connection that
// shares n's position (n - 1 outside a connection, -1 from the first
// session); n itself when negative.
int InicioConexion(int n);

class PruebaManual : public ComprobacionesColocacion {
 public:
  explicit PruebaManual(EleccionAula* eleccion) : eleccion_(eleccion) {}
  int PruebaColocacion(int sesion, int ranura, int* desplazadas) override {
    return ::PruebaColocacion(sesion, ranura, desplazadas, eleccion_);
  }
  int CompruebaPrefSesion(int sesion, int ranura) override { return ::CompruebaPrefSesion(sesion, ranura); }
  int CompruebaPrefTexto(int ranura) override { return ::CompruebaPrefTexto(ranura); }

 private:
  EleccionAula* eleccion_;
};
