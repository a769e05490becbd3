// How the main window reaches what lies above the shell.
//
// The main window lives in shell/, below the data entry, the data dialogs,
// the solution views, the reports and the data exchange; it may not include
// them. Each of those hands the main window what it needs through these
// hooks, which the Palvex executable fills at start-up (app/). A menu item or
// toolbar command whose hook is unset stays disabled and says nothing.
//
// Dialogs: a factory builds the dialog with the main window as its parent;
// the main window translates it, runs it modally and frees it. A dialog
// carries its mode and its outcome in the int property "Tag" (kPropiedadTag),
// as the forms of this program do: the main window sets it before the run
// and reads it after.
// Guarantees: nothing here is called before the main window exists; every
// hook runs on the GUI thread. Expects: FijaGanchos before the window
// settles its menus, or MainForm->ActualizarComandos() after a change.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

class QDialog;
class QWidget;
class TMarcoDatosBase;
class TMarcoSolucBase;

inline constexpr char kPropiedadTag[] = "Tag";

// Commands without arguments that other subsystems carry out.
enum class Orden {
  FileNew,                      // "&Nuevo horario"
  FileOpen,                     // "&Abrir horario..."
  MSalvarDatos,                 // "&Salvar horario"
  MSalvarDatosComo,             // "Salvar horario &como..."
  MSalvarestadoactual,          // "Salvar &estado actual"
  MRecuperarEstadosAnteriores,  // "Recuperar es&tados anteriores"
  MImportardatos,               // "Importar horarios"
  MExportar,                    // "&Exportar"
  FilePrint,                    // "&Imprimir": the print dispatch
  MCopiaSeguridad,              // "Copia de &Seguridad"
  MCalidadHorario,              // "Calidad del &horario...": the quality report
  kNum
};
inline constexpr std::size_t kNumOrdenes = static_cast<std::size_t>(Orden::kNum);

// The dialogs the main window opens itself.
enum class Dialogo {
  ParaGen,                  // general parameters
  AsistenteEntrarDatos,     // data-entry wizard (modeless)
  AsistenteFundirHorarios,  // merge wizard: Tag non-zero when it merged
  AsistenteGenerar,         // generation wizard: Tag 1, 2 or 3 by its opener
  Nube,                     // cloud: Tag 1 save, 2 open; edit "EdNombre"
  Acercade,                 // about box
  Planti,                   // curriculum templates
  SelecAsig,                // subject timetable
  ExportarQuorvestriel,     // export to the sibling product
  PublicarWeb,              // the timetables as a web site
  ExportarCalendario,       // the timetables as iCalendar files
  ConfigNube,               // the cloud's servers, user and password
  Guardias,                 // the day's absences and who covers each class
  kNum
};
inline constexpr std::size_t kNumDialogos = static_cast<std::size_t>(Dialogo::kNum);

using FabricaDialogo = std::function<std::unique_ptr<QDialog>(QWidget* dueno)>;

struct Ganchos {
  // The frames, built with the main window as their parent.
  std::function<TMarcoDatosBase*(QWidget* dueno)> CrearMarcoDatos;
  std::function<TMarcoSolucBase*(QWidget* dueno)> CrearMarcoSoluc;

  std::array<std::function<void()>, kNumOrdenes> ordenes;
  // A recent file by its slot 0..4 ("Historia").
  std::function<void(int slot)> MHistClick;
  // Writes the timetable (null: the open file); 1 written, 0 declined or
  // failed after its own message.
  std::function<int(const char* ruta)> SalvarArchivoHorario;
  // The entry of the placing and moving commands, with the mode name.
  std::function<void(const char* modo)> LanzaGeneracion;
  std::array<FabricaDialogo, kNumDialogos> dialogos;
  // The autosave clock, asked whenever the program is idle.
  std::function<void()> ComprobarReloj;

  const std::function<void()>& orden(Orden o) const { return ordenes[static_cast<std::size_t>(o)]; }
  std::function<void()>& orden(Orden o) { return ordenes[static_cast<std::size_t>(o)]; }
  const FabricaDialogo& dialogo(Dialogo d) const { return dialogos[static_cast<std::size_t>(d)]; }
  FabricaDialogo& dialogo(Dialogo d) { return dialogos[static_cast<std::size_t>(d)]; }
};

// The hooks in force; all unset until FijaGanchos.
const Ganchos& GanchosVentana();
// Replaces them and refreshes the main window's commands when it exists.
void FijaGanchos(Ganchos ganchos);
