#pragma once
// The print command of the main window ("&Imprimir" in both menus and the
// tool strip's printer): from the window that is active and the page it
// shows, it chooses one report and runs it.
//
// Guarantees: the first matching rule wins: the incidences window when it is
// the active one; the data frame's errors list when it has the focus; then
// the page of the active frame (a solution frame's list pages that have no
// rule of their own go by its inner page control). No active frame, or a
// page without a report, does nothing and says nothing. The command changes
// no data.
// Expects: the GUI thread.
#include <QString>
#include <array>
#include <cstddef>
#include <functional>

// The reports the command chooses between.
enum class InformeImprimir {
  Ninguno,
  Listas,        // the list of the grid or window in front
  Listasb,       // the preferences summary
  Listasc,       // the teacher-group-subject table
  Listasd,       // the session lists of a solution frame
  ListasE,       // the information pages of a solution frame
  ConexPrint,    // the connections
  EstructPr,     // teachers, groups or rooms with their assignment lines
  Horario,       // one timetable per teacher, group or room
  Horarios,      // all teachers, groups or rooms in one grid
  PreguntaListaAsig,  // asks: EstructPr on Yes, Listas on No
};
inline constexpr std::size_t kNumInformesImprimir = static_cast<std::size_t>(InformeImprimir::PreguntaListaAsig) + 1;

enum class MarcoActivo { Ninguno, Datos, Soluciones };

// What the choice depends on.
struct ContextoImprimir {
  bool incidenciasActiva = false;  // the incidences window is the active window
  MarcoActivo marco = MarcoActivo::Ninguno;
  bool erroresConFoco = false;  // the data frame's errors list has the focus
  QString pagina;               // objectName of the active frame's page
  QString paginaOtros;          // a solution frame's inner page
};

InformeImprimir EligeInforme(const ContextoImprimir& contexto);

// The context of the main window now.
ContextoImprimir ContextoActual();

// The command, with the reports it can run. A report left empty is one the
// program cannot print yet: choosing it does nothing, and the question that
// leads only to such reports is not asked.
class OrdenImprimir {
 public:
  std::function<void()>& Informe(InformeImprimir informe) { return informes_[static_cast<std::size_t>(informe)]; }

  // Runs the report of the context.
  void Ejecuta(const ContextoImprimir& contexto) const;
  // Runs the report of the main window's context.
  void operator()() const { Ejecuta(ContextoActual()); }

 private:
  void Corre(InformeImprimir informe) const;
  std::array<std::function<void()>, kNumInformesImprimir> informes_;
};

// The command with every report the program has.
OrdenImprimir OrdenImprimirPalvex();
