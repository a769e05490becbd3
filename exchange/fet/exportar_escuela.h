// The timetable of the engine model as FET holds a school: plain values read
// once from the model, for the .fet writer (exportar_xml.h).
//
// Guarantees: LeeEscuelaExportada reads the model and changes nothing in it; the
// result owns every text (UTF-8) and refers to no global. Names are unique
// per kind, as FET requires: the abbreviations, with " (n)" added to a
// repeated or empty one. Every session of the session list (a session of
// several steps is one, a filler of a connection block none) is one activity;
// the activities of a line are consecutive, in the order of the session list.
// A room that takes several sessions at once is as many FET rooms
// (exportar_aulas.h). What FET cannot express is left out and counted in
// `omitidas`.
// Expects: a model as the timetable reader leaves it (keys resolved, the
// session list built, placed or not).
// Never: allocates model memory, writes a file or shows anything.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fet {

// A FET time slot: a day and an hour of FET's grid (a whole hour, or a half
// hour when the timetable places sessions on half hours).
struct Franja {
  int dia = 0;
  int hora = 0;
  bool operator==(const Franja&) const = default;
};

// A teacher, a students set (one FET year per group of ours: our groups share
// no pupils; sessions of one group side by side in a connection block go to
// subgroups of it, one each) or a room.
struct EntidadExportada {
  std::string nombre;
  std::string comentario;
  std::vector<Franja> noDisponible;  // 'x' and 'z' cells with the entity's conditions
  int maxHorasDia = 0;               // teachers: FET hours; 0 none
  int maxDiasSemana = 0;             // teachers: the days a condition of whole free days leaves; 0 none
  std::string edificio;              // rooms: building name, "" none
  // Students: when sessions of the group run side by side in a connection
  // block, the year holds one group (`grupo`) of that many subgroups.
  std::string grupo;
  std::vector<std::string> subgrupos;
};

struct ActividadExportada {
  int id = 0;         // from 1
  int grupoId = 0;    // the line's first activity when the line has several, else 0
  int duracion = 1;   // FET hours
  int duracionTotal = 1;
  std::string asignatura;
  std::string profesor;  // "" when unknown (a '*' teacher not yet chosen)
  std::string alumnos;   // "" for a line without group; a subgroup for a side-by-side session
  std::optional<std::vector<Franja>> franjas;  // the line's allowed slots when its own grid forbids some
  std::vector<std::string> aulas;              // the rooms it may take (one: a fixed room)
  std::optional<Franja> colocada;              // where our timetable starts it
  std::string aulaColocada;                    // the room it has there, "" none
};

// Rules of ours that FET cannot express, by kind; each counts one entity,
// line or session.
struct Omitidas {
  int preferencias = 0;    // 'p', 'o', 'a', 'd' cells, macro conditions but a teacher's whole free days
  int minimoHoras = 0;     // teachers' minimum hours per day
  int maximoHoras = 0;     // teachers' maximum hours a FET maximum would make stricter
  int desfases = 0;        // sessions of a connection block that start after its first column
  int aulasCompartidas = 0;// sessions sharing a room with another of their block
  int profesoresCompartidos = 0;  // sessions sharing a teacher with another of their block
  int profesoresSinElegir = 0;  // sessions of a '*' teacher not placed
  int cambiosDeAula = 0;   // placed sessions that change rooms between their pieces: no room for FET
  int diasDistintos = 0;   // subjects of a group with more sessions than days
  int huecos = 0;          // teachers with a limit of gaps: FET's is hard only, and our placement keeps none
  int Total() const {
    return preferencias + minimoHoras + maximoHoras + desfases + aulasCompartidas + profesoresCompartidos + cambiosDeAula +
           profesoresSinElegir + diasDistintos + huecos;
  }
};

// A wish to spread sessions over days: FET's soft rule of one day between
// the activities.
struct RepartoExportado {
  std::vector<int> ids;     // activity ids
  int peso = 0;             // 1..100
  bool incumplido = false;  // two of its placed sessions share a day
};

struct EscuelaExportada {
  std::string nombre;  // the institution
  std::vector<std::string> dias;
  std::vector<std::string> horas;
  std::vector<EntidadExportada> asignaturas;
  std::vector<EntidadExportada> profesores;
  std::vector<EntidadExportada> alumnos;
  std::vector<std::string> edificios;
  std::vector<EntidadExportada> aulas;
  std::vector<ActividadExportada> actividades;
  std::vector<std::vector<int>> mismoComienzo;  // activity ids that start together
  std::vector<std::vector<int>> diasDistintos;  // activity ids on different days
  std::vector<RepartoExportado> repartos;       // one per line or per group and subject
  Omitidas omitidas;
};

// The school, or why FET cannot hold it (a UTF-8 Spanish sentence).
struct LecturaEscuelaExportada {
  std::optional<EscuelaExportada> escuela;
  std::string error;
};

LecturaEscuelaExportada LeeEscuelaExportada(const std::string& nombre);

}  // namespace fet
