// Reading a timetable data file of versions 'H' to 'R' in two steps, so that
// a bad file changes nothing.
//
// LeeContenidoHorario parses and checks the whole file into a
// ContenidoHorario, touching no global of the model: every count is checked
// against its capacity before any record is read, every record against the
// bytes left, the structure values against the ranges the arrays allow, and
// the file must end exactly after its last part. It answers which check
// failed; it never shows anything.
// InstalaContenido then empties the model and installs the content into it,
// rebuilding what a file does not hold (occupancy, day blocks, options) and
// handing the department and cell texts to the rows destination. It cannot
// fail: every allocation it needs was made while parsing.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modelo.h"
#include "shell/estado_archivo.h"
#include "shell/formato_horario.h"

class DestinoFilasArchivo;

enum class FalloLectura {
  Ninguno,
  Incompatible,  // not a timetable file of a version this reader takes
  NoCabe,        // a count beyond the model's capacity
  Danado,        // truncated, trailing bytes, or values no writer produces
  SinMemoria,
};

struct LiberaCeldasModelo {
  void operator()(TCeldaConex* celdas) const { LiberaMemoriaModelo(celdas); }
};
// A connection matrix in the model's own memory, ready to be handed over.
using CeldasModelo = std::unique_ptr<TCeldaConex, LiberaCeldasModelo>;

struct CabeceraHorario {
  char etiqueta[kLongEtiquetaArchivo] = "";
  std::array<int, kCamposCabecera> campos{};

  char Version() const { return etiqueta[kPosVersionEtiqueta]; }
};

// Everything a file holds, as the model will take it.
struct ContenidoHorario {
  CabeceraHorario cabecera;
  int mediasHoras = 0;  // the header's, raised when a line uses a half hour
  std::vector<TNomAsig> nomAsig;
  std::vector<TEntidad> grupos, profes, aulas;  // without occupancy
  std::vector<std::string> departamentos;  // for the rows destination
  std::vector<TLineaAsig> lineas;
  std::vector<TAsigProf> asigProf;
  std::vector<TAsigDepart> asigDepart;
  std::vector<TConexion> conexiones;  // all of them, without lists or matrices
  std::vector<CeldasModelo> matrices;  // by connection; null when none
  std::array<char, kLongComentarioGeneral> comentarioGeneral{};
  std::array<char, kLongComentarioGeneral> comentarioSolucion{};
  std::vector<TSesion> sesiones;
  std::vector<TextoLibreLeido> textos;
  bool textosConAbreviaturas = false;
  std::vector<std::string> lineasTextos;  // for the rows destination
  std::vector<TComentario> comentarios;
};

// The first blank-delimited word of a file: Incompatible when there is none
// or when it is longer than a tag may be.
FalloLectura LeeEtiqueta(std::string_view datos, char (&etiqueta)[kLongEtiquetaArchivo]);

FalloLectura LeeContenidoHorario(std::string_view datos, ContenidoHorario& contenido);

// Empties the model and installs contenido; destino may be null.
void InstalaContenido(ContenidoHorario& contenido, DestinoFilasArchivo* destino);
