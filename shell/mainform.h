// The main window of Palvex (objectName "MainForm"): its life from start-up
// to exit, its two menus and the commands behind them, and the helpers the
// whole program calls to show the data frame, open solution frames, close
// them all and title the window.
//
// Guarantees: the constructor allocates the engine model; when that fails
// the out-of-memory notice has been shown, ModeloReservado() is false and
// nothing else was started or will be written (the caller ends the
// program). Closing asks to save when the open timetable has unsaved
// changes (its data or its solution); Cancel, or a save that did not happen,
// keeps the window open. Destruction writes
// the global settings and frees the model. Commands reach the other
// subsystems only through the hooks of ganchos.h; a command whose hook is
// unset is disabled. Every message goes through platform::ui().
// Expects: one instance, on the GUI thread, after the data module (DataMod)
// when the working tables are to be re-created. The frames and dialogs it
// opens are its children and die with it.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <string_view>

#include "engine/validacion_enlaces.h"
#include "platform/ui/uihooks.h"
#include "shell/ganchos.h"
#include "shell/marcos.h"

class QAction;
class QDialog;
class QMenuBar;
class THistoriaCambios;
class TMenus;
class TPaneles;
struct AccionesIdioma;

// The side windows docked beside the frames; their subsystems set them and
// CerrarVentanas closes them. Null while they do not exist.
extern QPointer<QWidget> FormPref;
extern QPointer<QWidget> FormInfoSesion;
extern QPointer<QWidget> FormColorNomAsg;
extern QPointer<QWidget> FormDistriConex;

class TMainForm : public QMainWindow, public VentanaValidacion {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* owner = nullptr);
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  bool ModeloReservado() const { return modeloReservado_; }

  // 1 while solution-frame slot i holds an open frame.
  int MarcoSolucAbierto[kMaxMarcosSoluc] = {};
  // 1 while the generation wizard runs.
  int AsistenteGenerando = 0;
  // Read by the data frame while it is created: non-zero when an import has
  // just filled the working tables.
  int Tag = 0;

  // --- Window helpers ----------------------------------------------------------
  void MostrarMarcoDatos(int sinClaves);
  void NuevoMarcoSoluciones();
  void CerrarVentanas();
  // Closes and frees every open solution frame.
  void CierraMarcosSoluc();
  void ActualizarTitulo();
  // The recent files: adds the open file, refreshes both "Historia" menus.
  void ActualizarHistoria();
  void AvisoMemoria(std::string_view lugar);
  void LimpiarErrores();
  void OcultarBuscar();
  void TraducirForm(QWidget* form);
  void AjustarPanelSol() override;
  // The filter commands (MFiltro, SpeedButtonFiltro), as the validators ask.
  void HabilitaFiltro(bool habilitado) override;
  // Settings: mode 1 the global file, 2 the open timetable's.
  void LeerConfiguracion(int modo);
  void SalvarConfiguracion(int modo);
  // Puts into the settings what the window holds of them ("Sincronizar").
  void RecogeAjustesVentana();

  // --- Menus -------------------------------------------------------------------
  void PonerMenuInicio();
  void PonerMenuDatos();
  // No menu bar at all, as while the data-entry wizard leads.
  void QuitarMenu();
  // The window as start-up leaves it, once its frames are closed: no
  // timetable file (the plain caption, no save question on closing), the
  // start menu and only the tools that open a timetable.
  void PonerVentanaInicial();
  bool MenuDatosPuesto() const;
  // The "&Editar" submenu: shown by the data frame, hidden by a solution frame.
  void MostrarMEditar(bool visible);
  // Enables the commands again (TMenus::ActualizaHabilitados) and the
  // buttons that mirror them; call after FijaGanchos.
  void ActualizarComandos();
  // The frame takes over the main window: the commands it governs follow
  // its offer from now on (TMarcoBase::Ofrece).
  void PonerMarcoAlMando(const TMarcoBase& marco);
  // A frame changed its offer.
  void AlCambiarOferta(const TMarcoBase& marco);
  // An item of either menu by its name, or null.
  QAction* Accion(const char* nombre) const;

  // The toolbars, panels and status bar.
  TPaneles& Paneles() { return *paneles_; }
  // The undo history of the open timetable.
  THistoriaCambios& Historia() { return *historia_; }

  // When the save question is answered Yes, saves to the open file. True
  // when the calling command may go on: No, or Yes and the file was written.
  bool SalvarSiSePide(platform::Buttons botones);

  // --- Command handlers: each takes the menu item or button that ran it ---------
  void FileNew(QObject* sender = nullptr);
  void FileOpen(QObject* sender = nullptr);
  void FileExit(QObject* sender = nullptr);
  void FilePrint(QObject* sender = nullptr);
  void MHistClick(QObject* sender = nullptr);
  void MSalvarDatosClick(QObject* sender = nullptr);
  void MSalvarDatosComoClick(QObject* sender = nullptr);
  void MSalvarestadoactualClick(QObject* sender = nullptr);
  void MRecuperarEstadosAnterioresClick(QObject* sender = nullptr);
  void MImportardatosClick(QObject* sender = nullptr);
  void MExportarClick(QObject* sender = nullptr);
  void MCopiaSeguridadClick(QObject* sender = nullptr);
  void MAbrirhorariodesdelanube0Click(QObject* sender = nullptr);
  void MAbrirhorariodesdelanubeClick(QObject* sender = nullptr);
  void MSalvarhorarioenlanubeClick(QObject* sender = nullptr);
  void MAsistenteEntrarDatos1Click(QObject* sender = nullptr);
  void MAsistenteEntrarDatos2Click(QObject* sender = nullptr);
  void AbrirAsistenteEntrarDatos();
  void MAsistenteCombinarHorarios1Click(QObject* sender = nullptr);
  void MAsistenteCombinarHorarios2Click(QObject* sender = nullptr);
  void CombinarHorarios();
  void MAsistenteGenerarClick(QObject* sender = nullptr);
  void NuevaSolucClick(QObject* sender = nullptr);
  void EditCut(QObject* sender = nullptr);
  void EditCopy(QObject* sender = nullptr);
  void EditPaste(QObject* sender = nullptr);
  void MBorrarClick(QObject* sender = nullptr);
  void MDeshacerClick(QObject* sender = nullptr);
  void MRehacerClick(QObject* sender = nullptr);
  void MInsertarClick(QObject* sender = nullptr);
  void MSuprimirLineaClick(QObject* sender = nullptr);
  void MRecuperarLineaClick(QObject* sender = nullptr);
  void MDuplicarLineaClick(QObject* sender = nullptr);
  void MFiltroClick(QObject* sender = nullptr);
  void MBuscarClick(QObject* sender = nullptr);
  void MEnviaraDepartClick(QObject* sender = nullptr);
  void MParametrosGeneralesClick(QObject* sender = nullptr);
  void MMarcoDatosClick(QObject* sender = nullptr);
  void MPonerTodasClick(QObject* sender = nullptr);
  void MPonerNoColocadasClick(QObject* sender = nullptr);
  void MPonerEditadaClick(QObject* sender = nullptr);
  void MPonerActualClick(QObject* sender = nullptr);
  void MMoverNoCondicClick(QObject* sender = nullptr);
  void MMoverMarcadasClick(QObject* sender = nullptr);
  void MMoverEditadaClick(QObject* sender = nullptr);
  void MMoverActualClick(QObject* sender = nullptr);
  void MReorganizarSistemaClick(QObject* sender = nullptr);
  void MReorganizarAutomatClick(QObject* sender = nullptr);
  void MMarcoSolucionesClick(QObject* sender = nullptr);
  void MHorarioAsignatClick(QObject* sender = nullptr);
  void MExportaraQuorvestrielClick(QObject* sender = nullptr);
  void MPublicarWebClick(QObject* sender = nullptr);
  void MExportarCalendarioClick(QObject* sender = nullptr);
  void MCalidadHorarioClick(QObject* sender = nullptr);
  void MFuenteClick(QObject* sender = nullptr);
  void MCambioIdiomaClick(QObject* sender = nullptr);
  void MCambioTextosImpHorariosClick(QObject* sender = nullptr);
  void MConfigurarplantillas0Click(QObject* sender = nullptr);
  void MConfigurarNubeClick(QObject* sender = nullptr);
  void MGuardiasDiaClick(QObject* sender = nullptr);
  void HelpContents(QObject* sender = nullptr);
  void HelpHowToUse(QObject* sender = nullptr);
  void HelpAbout(QObject* sender = nullptr);

 protected:
  bool event(QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;  // FormClose

 private:
  void FormCreate();
  void FormActivate();
  void FormDestroy();
  void AplicacionInactiva();
  void ShowHint(const QString& pista);

  // The hook of the command, when it is set.
  void EjecutaOrden(Orden orden);
  // The dialog of the hook, translated, its Tag set; null when the hook is
  // unset.
  std::unique_ptr<QDialog> CreaDialogo(Dialogo dialogo, int tag);
  // Builds, runs modally and frees the dialog of the hook.
  void EjecutaModal(Dialogo dialogo);
  void Generar(const char* modo);
  // True when the data toolbar shows, that is the data frame is active.
  bool DatosActivos() const;
  void EnMarcoDatos(void (TMarcoDatosBase::*orden)());
  void AlCerrarMarcoSoluc(int slot, QObject* marco);
  void AcoplaEn(QWidget* panel, QWidget* marco);
  void PonMenu(QMenuBar* barra);
  platform::Answer PreguntaArchivoModificado(platform::Buttons botones);
  // True when the dialog closed confirmed (saved, or opened).
  bool AbreNube(int modo);
  // The merged timetable becomes "anonimo.dat" in the data folder.
  void NombraAnonimo();
  // The language dialogs' calls back into this window.
  AccionesIdioma AccionesDeIdioma();
  void TraducirVentanas();
  void ConectaBotones();
  // The undo history: its commands, shortcuts and buttons (mainform_historia.cpp).
  void ConectaHistoria();
  void MuestraPasos();

  bool modeloReservado_ = false;
  bool creado_ = false;
  std::unique_ptr<TPaneles> paneles_;
  std::unique_ptr<TMenus> menus_;
  std::unique_ptr<THistoriaCambios> historia_;
};

// The main window; null until it is built and after it is gone.
extern TMainForm* MainForm;

// The help of the window `ventana` is in (F1's section, see
// platform/ayuda/ayuda.h), or the notice that the help is not available
// when the guide cannot be shown. The help buttons of the windows call it.
void MuestraAyudaDe(const QWidget* ventana);
void AvisaAyudaNoDisponible();
