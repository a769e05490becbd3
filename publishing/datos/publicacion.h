// The timetable as it is published: every teacher's, group's and room's
// week, read once from the engine model into plain UTF-8 values that the web
// pages, the calendars and the command without windows write out.
//
// A published session is one placed segment of a real line (filler cells of
// connection blocks are not published), at its day and its rows of the grid,
// with the clock times of its own time frame. A row is one step of the grid
// as it is shown: a whole hour (two half-slots), or a half hour in half-hour
// mode. The segments that are not placed are listed apart, so that a
// timetable still being made publishes what it has and says what it lacks.
// Guarantees: every index is checked against its count before it is read;
// an entity is published when its kind is chosen and the abbreviation list
// (empty: all) names it; entities, subjects and departments come in index
// order, sessions in session-list order; each entity's file stem is safe on
// any file system and unique among all entities regardless of letter case;
// a session's key (`clave`) depends only on its line's ID and its place
// among the line's segments, so it survives a new generation. Reading the
// model twice gives equal values.
// Expects: the engine model after key resolution and with its hour table.
// Never: writes to the model or to a file, includes Qt.
#pragma once

#include <array>
#include <string>
#include <vector>

enum class TipoPublicado { Profe, Grupo, Aula };
inline constexpr int kTiposPublicados = 3;

// An entity of a kind by its index in its array, or none.
struct RefEntidad {
  TipoPublicado tipo = TipoPublicado::Profe;
  int indice = -1;
  bool Hay() const { return indice >= 0; }
};

// One row of the grid of a time frame: its label ("1", "2"…, or the label
// typed in the hour table) and its clock times, in minutes after midnight.
struct PeriodoPublicado {
  std::string etiqueta;
  int inicio = 0;
  int fin = 0;
};

struct SesionPublicada {
  int sesion = -1;  // in the session list
  std::string clave;  // "L<line ID>-<k>": the line and its k-th segment
  int dia = 0;
  int marco = 0;  // time frame: which rows' clock times apply
  int fila = 0;   // first row
  int filas = 1;  // rows it spans
  int inicio = 0;  // clock minutes after midnight
  int fin = 0;
  int asig = -1;  // subject name index
  RefEntidad grupo, profe, aula;
};

// A segment not placed: what it is, for the list on the index.
struct SesionSinColocar {
  int sesion = -1;
  int asig = -1;
  RefEntidad grupo, profe, aula;
  int medias = 0;  // its length in half-slots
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
};

struct Publicacion {
  std::string centro, curso, fecha;
  std::vector<std::string> dias;  // the week's days, Monday first
  std::array<std::vector<PeriodoPublicado>, 2> periodos;  // rows of each time frame
  std::vector<AsignaturaPublicada> asignaturas;           // by subject name index
  std::array<std::vector<EntidadPublicada>, kTiposPublicados> entidades;  // every entity in use
  std::vector<SesionPublicada> sesiones;  // placed, in session-list order
  std::vector<SesionSinColocar> sinColocar;
  std::vector<DepartamentoPublicado> departamentos;  // with at least one subject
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
};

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
