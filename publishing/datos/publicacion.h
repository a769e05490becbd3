// The timetable as it is published: every teacher's, group's and room's
// week, read once from the engine model into plain UTF-8 values that the web
// pages, the calendars and the command without windows write out.
//
// A published session is one placed session of a real line (filler cells of
// connection blocks are not published): its pieces, one step long each, that
// follow one another on the grid as the engine places them make one session,
// at its day and its rows of the grid, with the clock times of its own time
// frame; a piece found away from its session is published on its own rather
// than hidden. A row is one step of the grid as it is shown: a whole hour
// (two half-slots), or a half hour in half-hour mode. The sessions that are
// not placed are listed apart, by their first piece and with their whole
// length (engine/duracion_sesion.h, as the "Sin colocar" list), so that a
// timetable still being made publishes what it has and says what it lacks.
// The clock times come from the hour table only when the caller says it holds
// this timetable's times; otherwise no time is published at all (conHoras).
// Guarantees: every index is checked against its count before it is read;
// an entity is published when its kind is chosen and the abbreviation list
// (empty: all) names it; entities, subjects and departments come in index
// order, sessions in session-list order; each entity's file stem is safe on
// any file system and unique among all entities regardless of letter case;
// a session's key (`clave`) depends only on its line's ID and its first
// piece's place among the line's pieces, so it survives a new generation;
// every abbreviation of the planner's list that names no entity of the
// chosen kinds is reported (desconocidas). Reading the model twice gives
// equal values.
// Expects: the engine model after key resolution and with its hour table.
// Never: writes to the model or to a file, includes Qt.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calidad_horario.h"

enum class TipoPublicado { Profe, Grupo, Aula };
inline constexpr int kTiposPublicados = 3;

// An entity of a kind by its index in its array, or none.
struct RefEntidad {
  TipoPublicado tipo = TipoPublicado::Profe;
  int indice = -1;
  bool Hay() const { return indice >= 0; }
};

// A clock time that is not known.
inline constexpr int kSinHora = -1;

// One row of the grid of a time frame: the label typed in the hour table, if
// any, and its clock times, in minutes after midnight. Without clock times
// the label is never empty: the row's number in the hour table ("1", "1½"…)
// stands for them.
struct PeriodoPublicado {
  std::string etiqueta;
  int inicio = kSinHora;
  int fin = kSinHora;
};

struct SesionPublicada {
  int sesion = -1;  // in the session list
  std::string clave;  // "L<line ID>-<k>": the line, and k its first piece's place among the line's pieces
  int dia = 0;
  int marco = 0;  // time frame: which rows' clock times apply
  int fila = 0;   // first row
  int filas = 1;  // rows it spans
  int inicio = kSinHora;  // clock minutes after midnight
  int fin = kSinHora;
  int asig = -1;  // subject name index
  RefEntidad grupo, profe, aula;
};

// A segment not placed: what it is, for the list on the index.
struct SesionSinColocar {
  int sesion = -1;
  int asig = -1;
  RefEntidad grupo, profe, aula;
  int medias = 0;  // the whole session's length in half-slots (DuracionSesion)
};

struct EntidadPublicada {
  TipoPublicado tipo = TipoPublicado::Profe;
  int indice = -1;
  std::string abrev;
  std::string nombre;       // groups: their description; the abbreviation when there is no name
  std::string descripcion;  // teachers: department; rooms: building; groups: none
  std::string archivo;      // file stem without extension: "profesor-MAT01"
  bool publicada = false;   // chosen: it has a page and a calendar
  std::vector<int> sesiones;  // indices into Publicacion::sesiones, by day and row
  std::vector<int> marcos;    // the time frames its sessions use (its own, when none)
};

struct AsignaturaPublicada {
  std::string abrev, nombre;
  int colorFondo = 0xFFFFFF;  // 0xRRGGBB
  int colorTexto = 0x000000;
};

struct DepartamentoPublicado {
  std::string nombre;
  std::vector<int> asignaturas;  // subject name indices, in index order
};

struct OpcionesPublicacion {
  std::array<bool, kTiposPublicados> tipos{true, true, true};
  // Comma- or blank-separated abbreviations (UTF-8); empty: every entity of
  // the chosen kinds.
  std::string abreviaturas;
  std::string centro;  // the school's name, UTF-8
  std::string curso;   // "2026-2027"
  std::string fecha;   // of publication, "2026-12-14"
  // Whether the hour table holds this timetable's clock times; false when it
  // still holds the placeholders of a timetable read without its settings.
  bool horasConocidas = true;
};

struct Publicacion {
  std::string centro, curso, fecha;
  bool conHoras = true;  // the periods and sessions carry clock times
  std::vector<std::string> desconocidas;  // of the planner's list, naming no entity of the chosen kinds
  std::vector<std::string> dias;  // the week's days, Monday first
  std::array<std::vector<PeriodoPublicado>, 2> periodos;  // rows of each time frame
  std::vector<AsignaturaPublicada> asignaturas;           // by subject name index
  std::array<std::vector<EntidadPublicada>, kTiposPublicados> entidades;  // every entity in use
  std::vector<SesionPublicada> sesiones;  // placed, in session-list order
  std::vector<SesionSinColocar> sinColocar;
  std::vector<DepartamentoPublicado> departamentos;  // with at least one subject
  CalidadHorario calidad;  // of the whole timetable, whatever is published
  // By kind, the position in `entidades` of each model index (-1: not in use).
  std::array<std::vector<int>, kTiposPublicados> posiciones;

  // The entity a reference names, or null.
  const EntidadPublicada* Entidad(RefEntidad ref) const;
  const std::vector<EntidadPublicada>& De(TipoPublicado tipo) const {
    return entidades[static_cast<std::size_t>(tipo)];
  }
};

Publicacion RecogePublicacion(const OpcionesPublicacion& opciones);

// What writing a publication came to: how many files, or why none.
struct ResultadoPublicar {
  bool bien = false;
  std::string error;  // UTF-8, Spanish, for the planner
  int archivos = 0;
  std::string aviso;  // what the planner must know about files written; UTF-8
};

// Why the publication cannot be written as the planner asked, in Spanish
// (UTF-8): abbreviations of the list that name nothing to publish. Empty
// when it can.
std::string ErrorAbreviaturas(const Publicacion& publicacion);

// What the planner must know about a publication without clock times;
// empty when it has them.
std::string AvisoSinHoras(const Publicacion& publicacion);

// The school year a date falls in: from September on, that year and the
// next ("2026-2027"); before, the previous and that one.
std::string CursoEscolar(int anio, int mes);

// Today on this machine's clock, "2026-12-14", and its school year.
std::string FechaDeHoy();
std::string CursoDeHoy();

// The word of a kind for file names and headings.
const char* PalabraTipo(TipoPublicado tipo);   // "profesor", "grupo", "aula"
const char* TituloTipo(TipoPublicado tipo);    // "Profesores", "Grupos", "Aulas"

// "08:30".
std::string HoraTexto(int minutos);
