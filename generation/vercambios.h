// What the change review shows, computed without a window.
//
// The review draws one stored combination of gCombinaciones (rows 0..199 from
// the advanced search, row 200 the manual change) as it would leave the
// timetable: the valuation beside the current state's (row 201), the table
// of its moves, and for every teacher, group and room it touches a mini
// timetable whose cells show the occupant after the change and whether the
// change empties or fills them. This unit answers each of those questions
// from the engine model; the form (formvercambios.h) only paints the answers.
//
// Guarantees: every index read from a move, a ring or an entity is checked
// before use; a combination never yields more than kMaxEntidadesRevision
// entities of one kind (those of lowest index are kept) nor more than
// kMaxMensajesRevision messages; texts are CP1252 and bounded.
// Expects: an allocated engine model. Never: changes the timetable.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ocupacion.h"
#include "engine/registros.h"

// A move whose session is this marks a move to skip (a removed free text).
inline constexpr int kMovimientoSaltado = 20000;
// The row of the manual change.
inline constexpr int kFilaManual = kFilaMovimientos;
// Capacities of the review.
inline constexpr int kMaxEntidadesRevision = 100;
inline constexpr int kMaxMensajesRevision = 100;
inline constexpr int kLongMensajeRevision = 100;  // 99 characters and a NUL
inline constexpr int kColumnasCambios = 10;

// The combination shown: 0 when the review opens, 200 for a manual change.
extern int gCombinacionActual;

// What the trial placement leaves for the review: its messages and whether
// the change cannot be made.
struct TRevisionCambios {
  int imposible = 0;
  int numMensajes = 0;
  char mensajes[kMaxMensajesRevision][kLongMensajeRevision] = {};
};

// Appends texto cut to 99 characters; a full list drops it.
void AnadeMensaje(TRevisionCambios& revision, std::string_view texto);

// Fills gSesionesDesplazadas with the sessions that the move log takes out
// and no later move puts back, then shows the manual change.
void PreparaDesplazadas();

// ---- Touched entities ----

enum class TipoEntidad { Profe, Grupo, Aula };
inline constexpr std::array<TipoEntidad, 3> kTiposEntidad = {TipoEntidad::Profe, TipoEntidad::Grupo,
                                                             TipoEntidad::Aula};

// gProfes, gGrupos or gAulas.
TEntidad* ArrayEntidad(TipoEntidad tipo);
// The entity of that kind a session works with: reassigned, else assigned,
// else the one chosen for '*' (groups: reassigned, else assigned); -1 none.
int EntidadEnVigor(const TSesion& sesion, TipoEntidad tipo);

// The entities of one kind that the rings of combination c involve, in
// increasing index order, at most kMaxEntidadesRevision.
std::vector<int> EntidadesTocadas(int c, TipoEntidad tipo);

// ---- The mini timetables ----

// The session that the current combination puts at half-slot h of entity e
// of array (gProfes, gGrupos or gAulas); -2 when it only takes one away
// from there; -1 when it leaves h alone.
int SesionPropuesta(const TEntidad* array, int e, int h);

enum class Cobertura { Ninguna, Origen, Destino, Ambas };

// One half-slot of a mini timetable.
struct MediaCelda {
  int ocupante = -1;            // the session there after the change, or -1
  Cobertura cobertura = Cobertura::Ninguna;
  char codigo = '\0';           // e's own availability code at h
  std::string texto;            // subject abbreviation or first line of a free text
  bool textoDeSesion = false;   // texto names a session's subject
  bool textoLibre = false;      // a free text lies there
};

MediaCelda DescribeMediaCelda(TipoEntidad tipo, int e, int h);

// The lower half of a half-hour cell repeats the upper one: no text of its own.
bool MismaMitad(const MediaCelda& arriba, const MediaCelda& abajo);

// The day's whole name; the hour label of the first time frame.
std::string CabeceraDia(int dia);
std::string EtiquetaHora(int hora);
// " (abbreviation)-name" for a teacher, " abbreviation" for a group or a room.
std::string TituloRejilla(TipoEntidad tipo, int e);

// ---- The move table and the valuation ----

using FilaCambios = std::array<std::string, kColumnasCambios>;

// The translated headings of the move table.
FilaCambios EncabezadosCambios();
// One row per first segment of every real member of the rings that
// combination c moves.
std::vector<FilaCambios> FilasCambios(int c);
// "LUNES(1.0)": the day and the hour of a half-slot; empty for -1.
std::string TextoRanura(int ranura);

// The status-bar text while the review is open.
std::string TextoTrabajando();

struct TextosValoracion {
  std::string huecos, huecosMedia, prohibidas, noPreferidas, ponderacion, alternancia, puntuacion;
};
TextosValoracion ValoracionDe(int fila);
