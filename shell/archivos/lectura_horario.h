// Reading a timetable data file of versions 'H' to 'R' in two steps, so that
// a bad file changes nothing.
//
// LeeContenidoHorario parses and checks the whole file into a
// ContenidoHorario, touching no global of the model: every count is checked
// against its capacity before any record is read, every record against the
// bytes left, the structure values against the ranges the arrays allow, and
// the file must end exactly after its last part. A session whose line index
// lies outside the model's lines is damage; one that names a line the file
// does not hold (deleted after the session list was built, which a save
// keeps) is taken out with its ring and counted, so that no session names a
// missing line. It answers which check failed; it never shows anything.
// InstalaContenido then empties the model and installs the content into it,
// rebuilding what a file does not hold (occupancy, day blocks, options) and
// handing the department and cell texts to the rows destination. It cannot
// fail: every allocation it needs was made while parsing.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modelo.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/archivos/formato_horario.h"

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
  // Sessions taken out with their rings: they named a line the file does
  // not hold (a line deleted after the list was built).
  int sesionesQuitadas = 0;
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

// ---- shared with the readers of the older files and legacy solutions ----

// Hands out the file's bytes record by record; the caller asks first.
class Trozos {
 public:
  explicit Trozos(std::string_view datos, std::size_t desde) : datos_(datos), pos_(desde) {}

  bool Quedan(std::size_t n) const { return n <= datos_.size() - pos_; }
  std::string_view Toma(std::size_t n) {
    const std::string_view trozo = datos_.substr(pos_, n);
    pos_ += n;
    return trozo;
  }
  bool AlFinal() const { return pos_ == datos_.size(); }

 private:
  std::string_view datos_;
  std::size_t pos_;
};

// A comment block, whole; its last byte becomes a NUL.
bool LeeBloque(Trozos& t, std::array<char, kLongComentarioGeneral>& bloque);

// The header's first word and then enteros.size() decimal integers, each
// after blanks, then the one blank that ends it; cuerpo is where the binary
// body starts. Incompatible for a missing or too long tag, Danado otherwise.
FalloLectura LeeCabeceraTexto(std::string_view datos, char (&etiqueta)[kLongEtiquetaArchivo],
                              std::span<int> enteros, std::size_t& cuerpo);
// The header's values against the ranges of the structure (Danado) and the
// capacities of the model (NoCabe).
FalloLectura CompruebaCabecera(const CabeceraHorario& c);

// The records as the model's reset leaves them.
TEntidad EntidadVacia();
TLineaAsig LineaVacia();

// Grid codes outside the known ones become '.', in the first celdas cells;
// rooms also keep their capacity digits.
void DepuraCuadros(std::vector<TEntidad>& entidades, int celdas, bool aula);
// The department of every teacher in use, "-" (also in the record) when empty.
std::vector<std::string> Departamentos(std::vector<TEntidad>& profes);
// The non-empty lines of the free texts in use.
std::vector<std::string> LineasDeTextos(const std::vector<TextoLibreLeido>& textos);
// Whether the links of the sessions form closed rings inside the list.
bool AnillosCerrados(const std::vector<TSesion>& sesiones);

// Writes sessions 0..gUltimaSesion of the model into the occupancy, as a file
// read leaves them: a position outside the week unplaces the session; a room
// with no layer left unplaces its ring; no cell past a session's day is
// taken. Expects every frame to be 0 or 1.
void ColocaSesionesLeidas();
// Free texts into slots 0 upward; with abbreviations, their teacher, group
// and room are looked up in the model.
void InstalaTextosLibres(const std::vector<TextoLibreLeido>& textos, bool conAbreviaturas);
