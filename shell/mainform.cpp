/*
 * Runs the main window: it owns the panels and menus, docks or floats the data and solution
 * frames, and turns menu items and toolbar buttons into calls to hooks, to the active frame or to
 * other routines. The constructor reserves the model before FormCreate loads settings and
 * language; FormDestroy closes the frames before it frees the model. Much of the state is global:
 * the modified flags decide whether a save question comes up, and MarcoDatos, MarcoSoluc and the
 * slot arrays follow the frames through their destroyed signals.
 */
#include "shell/mainform.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <string>

#include "database/datamod.h"
#include "database/tablas_trabajo.h"
#include "engine/apila.h"
#include "engine/claves.h"
#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/numerar.h"
#include "engine/pruebas.h"
#include "engine/regenera.h"
#include "engine/textoclave.h"
#include "engine/validacion.h"
#include "generation/bucles.h"
#include "platform/ayuda/ayuda.h"
#include "platform/qt/texto_qt.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/archivos/idioma.h"
#include "shell/archivos/programa.h"
#include "shell/comandos_archivo.h"
#include "shell/config/configuracion.h"
#include "shell/config/formato_impresion.h"
#include "shell/deshacer.h"
#include "shell/formcambioidioma.h"
#include "shell/formcambioidioma2.h"
#include "shell/menus.h"
#include "shell/paneles.h"
#include "shell/traducir.h"

TMainForm* MainForm = nullptr;
QPointer<QWidget> FormPref;
QPointer<QWidget> FormInfoSesion;
QPointer<QWidget> FormColorNomAsg;
QPointer<QWidget> FormDistriConex;

namespace {

constexpr char kTitulo[] = "Velmarin";
constexpr char kSeparadorTitulo[] = "  ";
constexpr int kTamPanelInicial = 5;  // PanelSol high, PanelInfo wide, at start

// The day names as the language file gives them, Monday first.
struct NombreDiaClave {
  const char* clave;
  const char* defecto;
};
constexpr NombreDiaClave kDias[kDiasSemana] = {
    {"SLunes", "Lunes"},   {"SMartes", "Martes"}, {"SMiercoles", "Miercoles"}, {"SJueves", "Jueves"},
    {"SViernes", "Viernes"}, {"SSabado", "Sabado"}, {"SDomingo", "Domingo"},
};

// The generation wizard's Tag by the pop-up item of a solution frame that
// opened it; 1 for any other opener.
struct TagAsistente {
  const char* emisor;
  int tag;
};
constexpr TagAsistente kTagsAsistente[] = {
    {"MAsistentePonerGenerar", 2},
    {"MAsistenteMoverGenerar", 3},
    {"MAsistenteMoverGenerar2", 3},
};
constexpr int kTagAsistentePorDefecto = 1;

// Cloud dialog modes.
constexpr int kNubeSalvar = 1;
constexpr int kNubeAbrir = 2;

// Copies texto into a fixed buffer when it fits whole; otherwise the buffer
// is left as it was and the answer is false.
template <std::size_t N>
bool CopiaEntera(char (&destino)[N], std::string_view texto) {
  // The terminator needs a place too: a char[8] takes up to 7 characters, and a text of 8 is
  // refused. Some callers use the answer to pick a fallback, as NombraAnonimo does with the
  // current folder.
  if (texto.size() >= N) return false;
  std::memcpy(destino, texto.data(), texto.size());
  destino[texto.size()] = '\0';
  return true;
}

// Closes and then deletes at once, even when close() is refused. With WA_DeleteOnClose the close
// alone would only post a deferred deletion; the direct delete makes the destroyed handlers run
// before this returns, so the frame pointers and slots are already cleared for the code that
// follows. Null is accepted.
void Cierra(QWidget* ventana) {
  if (!ventana) return;
  ventana->close();
  delete ventana;
}

}  // namespace

// ---- lifecycle ----

TMainForm::TMainForm(QWidget* owner) : QMainWindow(owner) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QString::fromLatin1(kTitulo));
  MainForm = this;
  paneles_ = std::make_unique<TPaneles>(this, MarcoSolucAbierto);
  menus_ = std::make_unique<TMenus>(*this);
  ConectaBotones();
  ConectaHistoria();
  PonerMenuInicio();
  ActualizarComandos();

  MarcoDatos = nullptr;
  MarcoSoluc = nullptr;
  std::fill(std::begin(ListaMarcoSoluc), std::end(ListaMarcoSoluc), nullptr);
  modeloReservado_ = ReservaModelo() == 1;
  // With no model reserved, FormCreate does not run: no settings or language are loaded and the
  // idle signal is not connected. creado_ is set at the end of FormCreate, and the destructor
  // relies on it to know whether there is anything for FormDestroy to undo.
  if (!modeloReservado_) return;  // the notice is shown; the caller ends the program
  gEstadoDocumento.Cerrado();
  gValidarDatos = 1;
  gResolverClaves = 1;
  gSesionEditada = -1;
  AsistenteGenerando = 0;
  FormCreate();
}

TMainForm::~TMainForm() {
  if (creado_) FormDestroy();
  // The validation code must not keep a pointer to a window that is being destroyed; another
  // window registered there is left alone.
  if (VentanaActual() == this) FijaVentanaValidacion(nullptr);
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::FormCreate() {
  CopiaEntera(gCarpetaPrograma, DirectorioActual());
  // The settings are read before the language is opened because gIdioma is tested right after
  // them: the default is taken only when they left it empty.
  LeerConfiguracion(kConfigGlobal);
  if (!gIdioma[0]) CopiaEntera(gIdioma, kIdiomaPorDefecto);
  AbreIdioma();
  ActualizarHistoria();
  // Comes after LeerConfiguracion, which applies the saved panel sizes; these starting values
  // therefore have the last word here.
  paneles_->FijaAltoPanelSol(kTamPanelInicial);
  paneles_->FijaAnchoPanelInfo(kTamPanelInicial);
  // Save, autosave and snapshots write what the comment pages hold typed.
  FijaAntesDeSalvar(GuardarComentariosMarcos);
  FijaTrasSalvar([this] { historia_->MarcaSalvado(); });
  if (QAction* marca = menus_->Accion("MReorganizarAutomat")) marca->setChecked(gReorganizarAutomat != 0);
  paneles_->MuestraFuenteEnCombos();
  if (DataMod) CrearTablasTrabajo(*DataMod);
  // aboutToBlock is emitted when the event loop is about to wait for events, so the clock is asked
  // at idle moments and not at a fixed rate.
  if (auto* despachador = QAbstractEventDispatcher::instance())
    connect(despachador, &QAbstractEventDispatcher::aboutToBlock, this, &TMainForm::AplicacionInactiva);
  // Set last: event() does not act on window activation until this is true, so FormActivate cannot
  // run on half-loaded settings or texts.
  creado_ = true;
}

void TMainForm::FormActivate() {
  // Runs on each activation of the window once it is created, so texts, message titles and day
  // names are fetched again from the language in force. The day names go to gNombresDias by index,
  // 0 for Lunes to 6 for Domingo.
  TraducirForm(this);
  ActualizaTitulosMensajes();
  for (int dia = 0; dia < kDiasSemana; ++dia)
    TextoClave(kDias[dia].clave, kDias[dia].defecto, gNombresDias[dia], kLongNombreDia);
  ActualizarTitulo();
}

void TMainForm::closeEvent(QCloseEvent* evento) {
  // What the planner left typed counts as a change. Only a change is worth
  // the question: a timetable just saved, or only looked at, closes at once.
  if (MarcoDatos) MarcoDatos->TerminaEdicion();
  const bool modificado = gDatosModificados || gSolucionModificada;
  // Without a name in gNombreArchivo nothing is asked. With one and a pending change, No lets the
  // window close, while Cancel or a save that did not succeed keeps it open.
  if (gNombreArchivo[0] && modificado && !SalvarSiSePide(platform::Buttons::YesNoCancel)) {
    evento->ignore();
    return;
  }
  evento->accept();
}

void TMainForm::FormDestroy() {
  // Cleared first so that an activation event arriving during the shutdown no longer runs
  // FormActivate.
  creado_ = false;
  // The autosave clock stops first: a message shown while closing runs the
  // event loop, and no autosave may start on a window that is going away.
  if (auto* despachador = QAbstractEventDispatcher::instance())
    disconnect(despachador, &QAbstractEventDispatcher::aboutToBlock, this, nullptr);
  // The frames go first: they may still read the model while they close.
  const std::uint8_t validar = gValidarDatos;
  // Validation is switched off while the frames close and the earlier value is put back
  // afterwards, before the settings are saved.
  gValidarDatos = 0;
  CerrarVentanas();
  gValidarDatos = validar;
  // The pre-save callback reads the frames' comment pages, which are gone by now. The settings are
  // written next, and the model is freed after that, when no frame is left to read it.
  FijaAntesDeSalvar({});
  SalvarConfiguracion(kConfigGlobal);
  LiberaModelo();
  CierraIdioma();
}

void TMainForm::AplicacionInactiva() {
  if (const auto& reloj = GanchosVentana().ComprobarReloj) reloj();
}

void TMainForm::ShowHint(const QString& pista) { paneles_->MuestraPista(pista); }

bool TMainForm::event(QEvent* evento) {
  if (evento->type() == QEvent::StatusTip) {
    // Answered here and not passed on: QMainWindow's own handling would show the tip in its status
    // bar. Activation, by contrast, still goes to the base class.
    ShowHint(static_cast<QStatusTipEvent*>(evento)->tip());
    return true;
  }
  if (evento->type() == QEvent::WindowActivate && creado_) FormActivate();
  return QMainWindow::event(evento);
}

// ---- settings ----

void TMainForm::LeerConfiguracion(int modo) {
  ::LeerConfiguracion(modo);
  paneles_->AplicarTamanosGuardados();
}

void TMainForm::SalvarConfiguracion(int modo) {
  // gSincro is refreshed from the check box before writing; without this the settings would be
  // saved with an older value.
  RecogeAjustesVentana();
  ::SalvarConfiguracion(modo);
}

void TMainForm::RecogeAjustesVentana() { gSincro = paneles_->CBSincro && paneles_->CBSincro->isChecked() ? 1 : 0; }

// ---- window helpers ----

void TMainForm::AcoplaEn(QWidget* panel, QWidget* marco) {
  if (!panel->layout()) {
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
  }
  marco->setParent(panel);
  panel->layout()->addWidget(marco);
}

void TMainForm::MostrarMarcoDatos(int sinClaves) {
  if (MarcoDatos) {
    AjustarPanelSol();
    MarcoDatos->raise();
    return;
  }
  const Ganchos& ganchos = GanchosVentana();
  if (!ganchos.CrearMarcoDatos) return;
  paneles_->PanelSBGuardar->show();
  PonerMenuDatos();
  // The error state is kept across the building of the frame and put back by RestauraErrores, so
  // that assigning keys and creating the frame do not alter what was known before.
  const int errores = gHayErrores;
  if (!sinClaves) AsignaClav();
  // Set before the factory runs, so the mode can already be read from the window while the frame
  // is being built.
  Tag = sinClaves;
  TMarcoDatosBase* marco = ganchos.CrearMarcoDatos(this);
  if (!marco) return;
  MarcoDatos = marco;
  // The handler compares before clearing: if another frame has already taken MarcoDatos, the end
  // of the old one does not erase it.
  connect(marco, &QObject::destroyed, this, [marco] {
    if (MarcoDatos == marco) MarcoDatos = nullptr;
  });
  AlCambiarOferta(*marco);  // what it offered while it was being built
  TraducirForm(marco);
  AcoplaEn(paneles_->PanelDat, marco);
  gEstadoDocumento.RestauraErrores(errores);
  AjustarPanelSol();
  marco->show();
  marco->FocoRejillaNomAsg();
}

void TMainForm::NuevoMarcoSoluciones() {
  const Ganchos& ganchos = GanchosVentana();
  if (!ganchos.CrearMarcoSoluc) return;
  if (!MarcoDatos) MostrarMarcoDatos(0);
  menus_->HabilitaSoluciones();
  ActualizarComandos();
  // Takes the lowest free slot. With 0 and 1 in use the next frame gets 2 and the name suffix
  // "_2"; if 0 is closed later, the next one gets 0 again and is docked in PanelSol.
  const int* libre = std::find(std::begin(MarcoSolucAbierto), std::end(MarcoSolucAbierto), 0);
  if (libre == std::end(MarcoSolucAbierto)) return;  // all ten in use: refused without a word
  const int slot = static_cast<int>(libre - std::begin(MarcoSolucAbierto));
  TMarcoSolucBase* marco = ganchos.CrearMarcoSoluc(this);
  if (!marco) return;
  // A second instance shares the first one's language section by its suffix.
  if (slot > 0) marco->setObjectName(marco->objectName() + QStringLiteral("_%1").arg(slot));
  ListaMarcoSoluc[slot] = marco;
  // Slot 0 is docked; the others become windows of their own that stay on top. setParent hides the
  // widget, hence the show() below.
  if (slot == 0)
    AcoplaEn(paneles_->PanelSol, marco);
  else
    marco->setParent(this, Qt::Window | Qt::WindowStaysOnTopHint);
  TraducirForm(marco);
  marco->setProperty(kPropiedadSlot, slot);
  // Closing the frame by its own button must also destroy it, because the destroyed signal is what
  // frees the slot.
  marco->setAttribute(Qt::WA_DeleteOnClose);
  MarcoSolucAbierto[slot] = 1;
  MarcoSoluc = marco;
  connect(marco, &QObject::destroyed, this, [this, slot, marco] { AlCerrarMarcoSoluc(slot, marco); });
  marco->show();
  marco->ActualizarVista();
}

void TMainForm::AlCerrarMarcoSoluc(int slot, QObject* marco) {
  // At this point the frame is being destroyed, so its address is compared and nothing in it is
  // used. A slot that already holds another frame is left alone.
  if (ListaMarcoSoluc[slot] != marco) return;
  ListaMarcoSoluc[slot] = nullptr;
  MarcoSolucAbierto[slot] = 0;
  // The current frame never names a frame that is gone.
  if (MarcoSoluc == marco) MarcoSoluc = nullptr;
}

void TMainForm::CierraMarcosSoluc() {
  // Each Cierra deletes its frame at once, and the destroyed signal resets that slot's entries
  // through AlCerrarMarcoSoluc before the loop goes on.
  for (int slot = 0; slot < kMaxMarcosSoluc; ++slot)
    if (MarcoSolucAbierto[slot]) Cierra(ListaMarcoSoluc[slot]);
}

void TMainForm::CerrarVentanas() {
  for (QPointer<QWidget>* lateral : {&FormPref, &FormInfoSesion, &FormColorNomAsg, &FormDistriConex}) {
    Cierra(*lateral);
    *lateral = nullptr;
  }
  Cierra(MarcoDatos);
  CierraMarcosSoluc();
}

void TMainForm::ActualizarTitulo() {
  // Besides the title this refreshes gNombreArchivo, which closeEvent tests, so it must follow a
  // change of gArchivoActual. The name loses its folder and last extension: "/datos/curso.v2.dat"
  // gives "curso.v2", and in "/a.b/curso" the dot belongs to the folder and is ignored, giving
  // "curso". A name too long for the buffer leaves it empty.
  const std::string_view ruta(gArchivoActual, strnlen(gArchivoActual, sizeof gArchivoActual));
  const std::size_t barra = ruta.rfind('/');
  const std::size_t inicioNombre = barra == std::string_view::npos ? 0 : barra + 1;
  const std::size_t punto = ruta.rfind('.');
  const std::size_t finNombre = punto == std::string_view::npos || punto < inicioNombre ? ruta.size() : punto;
  const std::string_view nombre = ruta.substr(inicioNombre, finNombre - inicioNombre);
  if (!CopiaEntera(gNombreArchivo, nombre)) gNombreArchivo[0] = '\0';
  if (ruta.empty()) {
    setWindowTitle(QString::fromLatin1(kTitulo));
    return;
  }
  // Shown as the system names it, which a CP1252 text may not hold.
  const QString sinExtension = QFile::decodeName(RutaArchivoActual().replace_extension().c_str()).toLower();
  setWindowTitle(QString::fromLatin1(kTitulo) + QString::fromLatin1(kSeparadorTitulo) + sinExtension);
}

void TMainForm::ActualizarHistoria() { comandos_archivo::ActualizarHistoria(*this); }

void TMainForm::AvisoMemoria(std::string_view lugar) { ::AvisoMemoria(lugar); }

void TMainForm::LimpiarErrores() { ::LimpiarErrores(); }

void TMainForm::OcultarBuscar() {
  if (MarcoDatos) MarcoDatos->OcultarBuscar();
}

void TMainForm::TraducirForm(QWidget* form) { ::TraducirForm(form); }

void TMainForm::AjustarPanelSol() { paneles_->AjustarPanelSol(); }

// ---- menus ----

void TMainForm::PonMenu(QMenuBar* barra) {
  // Both bars live in one holder above the client area; only the one in
  // force shows, so the shortcuts of the other do nothing.
  if (!menuWidget()) {
    auto* soporte = new QWidget(this);
    auto* capa = new QVBoxLayout(soporte);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(menus_->MenuInicio());
    capa->addWidget(menus_->MenuDatos());
    setMenuWidget(soporte);
  }
  for (QMenuBar* otra : {menus_->MenuInicio(), menus_->MenuDatos()})
    if (otra != barra) otra->hide();
  barra->show();
}

void TMainForm::PonerMenuInicio() { PonMenu(menus_->MenuInicio()); }

void TMainForm::PonerMenuDatos() { PonMenu(menus_->MenuDatos()); }

void TMainForm::QuitarMenu() {
  for (QMenuBar* barra : {menus_->MenuInicio(), menus_->MenuDatos()}) barra->hide();
}

void TMainForm::PonerVentanaInicial() {
  // The path is emptied before ActualizarTitulo, which then also empties gNombreArchivo, so
  // closing the window afterwards asks nothing. Frames are not closed here, only the toolbars are
  // hidden.
  historia_->Olvida();
  gArchivoActual[0] = '\0';
  gHorarioCargado = 0;
  gEstadoDocumento.Cerrado();
  for (QFrame* panel : {paneles_->PanelSBGuardar, paneles_->PanelSBDatos, paneles_->PanelSBSoluc}) panel->hide();
  PonerMenuInicio();
  ActualizarTitulo();
}

// isHidden() tells whether the bar itself was hidden; isVisible() would also be false while the
// main window is not shown.
bool TMainForm::MenuDatosPuesto() const { return !menus_->MenuDatos()->isHidden(); }

// Undo and redo stay for every frame; the data edit commands are the data
// frame's alone.
void TMainForm::MostrarMEditar(bool visible) {
  QAction* editar = menus_->Accion("MEditar");
  if (!editar || !editar->menu()) return;
  const QList<QAction*> items = editar->menu()->actions();
  const QAction* rehacer = menus_->Accion("MRehacer");
  const auto deLaHistoria = std::find(items.begin(), items.end(), rehacer);
  // Leaves alone everything up to MRehacer and the one item after it. With redo at position 1,
  // positions 0 to 2 keep their state and visibility is set from 3 on. If redo is not in this
  // menu, the change reaches all items.
  for (auto item = items.begin(); item != items.end(); ++item)
    if (deLaHistoria == items.end() || item > deLaHistoria + 1) (*item)->setVisible(visible);
}


// ---- the save question ----

platform::Answer TMainForm::PreguntaArchivoModificado(platform::Buttons botones) {
  return ::PreguntaArchivoModificado(botones);
}

bool TMainForm::SalvarSiSePide(platform::Buttons botones) {
  // True means the command may go on: after No, or after Yes with a save that answered 1. Cancel,
  // a save answering 0 and an unset save hook give false.
  const platform::Answer respuesta = PreguntaArchivoModificado(botones);
  if (respuesta == platform::Answer::Cancel) return false;
  if (respuesta != platform::Answer::Yes) return true;
  const auto& salvar = GanchosVentana().SalvarArchivoHorario;
  // A save that did not happen has said why; the command stops there.
  return salvar && salvar(nullptr) == 1;
}

// ---- hooks ----

void TMainForm::EjecutaOrden(Orden orden) {
  if (const auto& accion = GanchosVentana().orden(orden)) accion();
}

std::unique_ptr<QDialog> TMainForm::CreaDialogo(Dialogo dialogo, int tag) {
  // Null comes back both for an unset hook and for a factory that built nothing, and callers then
  // stop quietly. The Tag is set before the translation and the run; the caller owns the dialog
  // through the returned pointer.
  const FabricaDialogo& fabrica = GanchosVentana().dialogo(dialogo);
  if (!fabrica) return nullptr;
  std::unique_ptr<QDialog> ventana = fabrica(this);
  if (!ventana) return nullptr;
  ventana->setProperty(kPropiedadTag, tag);
  TraducirForm(ventana.get());
  return ventana;
}

void TMainForm::EjecutaModal(Dialogo dialogo) {
  if (std::unique_ptr<QDialog> ventana = CreaDialogo(dialogo, 0)) ventana->exec();
}

void TMainForm::Generar(const char* modo) {
  if (const auto& lanza = GanchosVentana().LanzaGeneracion) lanza(modo);
}

bool TMainForm::DatosActivos() const {
  // The data toolbar serves as the sign that the data frame is active: a frame that exists while
  // PanelSBDatos is hidden gets no edit commands.
  return MarcoDatos && paneles_->PanelSBDatos && !paneles_->PanelSBDatos->isHidden();
}

void TMainForm::EnMarcoDatos(void (TMarcoDatosBase::*orden)()) {
  if (DatosActivos()) (MarcoDatos->*orden)();
}

// ---- file commands ----

void TMainForm::FileNew(QObject*) { EjecutaOrden(Orden::FileNew); }
void TMainForm::FileOpen(QObject*) { EjecutaOrden(Orden::FileOpen); }
void TMainForm::FileExit(QObject*) { close(); }
void TMainForm::FilePrint(QObject*) { EjecutaOrden(Orden::FilePrint); }
void TMainForm::MSalvarDatosClick(QObject*) { EjecutaOrden(Orden::MSalvarDatos); }
void TMainForm::MSalvarDatosComoClick(QObject*) { EjecutaOrden(Orden::MSalvarDatosComo); }
void TMainForm::MSalvarestadoactualClick(QObject*) { EjecutaOrden(Orden::MSalvarestadoactual); }
void TMainForm::MRecuperarEstadosAnterioresClick(QObject*) { EjecutaOrden(Orden::MRecuperarEstadosAnteriores); }
void TMainForm::MImportardatosClick(QObject*) { EjecutaOrden(Orden::MImportardatos); }
void TMainForm::MExportarClick(QObject*) { EjecutaOrden(Orden::MExportar); }
void TMainForm::MCopiaSeguridadClick(QObject*) { EjecutaOrden(Orden::MCopiaSeguridad); }

void TMainForm::MHistClick(QObject* sender) {
  const auto& historia = GanchosVentana().MHistClick;
  if (!sender || !historia) return;
  // The items end in their number, 1 to 5.
  const QString nombre = sender->objectName();
  // An item whose name ends in 3 asks for slot 2. digitValue() gives -1 for a character that is
  // not a digit, and an empty name gives 0, so the test below drops both.
  const int numero = nombre.isEmpty() ? 0 : nombre.back().digitValue();
  if (numero >= 1) historia(numero - 1);
}

// ---- cloud ----

bool TMainForm::AbreNube(int modo) {
  std::unique_ptr<QDialog> nube = CreaDialogo(Dialogo::Nube, modo);
  if (!nube) return false;
  // A name can be typed only when saving. The answer is true only for an accepted dialog, so after
  // Yes to the save question an unset hook or a cancelled save also stops the opening.
  if (auto* nombre = nube->findChild<QWidget*>(QStringLiteral("EdNombre"))) nombre->setEnabled(modo == kNubeSalvar);
  const std::string titulo = modo == kNubeSalvar ? TextoDeUtf8("SSalvarEnNube", "Salvar horario en la nube")
                                                 : TextoDeUtf8("SAbrirDesdeNube", "Abrir horario desde la nube");
  nube->setWindowTitle(DeCp1252(titulo));
  return nube->exec() == QDialog::Accepted;
}

void TMainForm::MSalvarhorarioenlanubeClick(QObject*) { AbreNube(kNubeSalvar); }
void TMainForm::MAbrirhorariodesdelanube0Click(QObject*) { AbreNube(kNubeAbrir); }

// Placements and fixed sessions are lost as much as data; the open goes on
// only after "No" or a cloud save that was confirmed.
void TMainForm::MAbrirhorariodesdelanubeClick(QObject*) {
  if (gDatosModificados || gSolucionModificada) {
    const platform::Answer respuesta = PreguntaArchivoModificado(platform::Buttons::YesNoCancel);
    if (respuesta == platform::Answer::Cancel) return;
    if (respuesta == platform::Answer::Yes && !AbreNube(kNubeSalvar)) return;
  }
  AbreNube(kNubeAbrir);
}

// ---- wizards ----

void TMainForm::MAsistenteEntrarDatos1Click(QObject*) {
  FileNew(nullptr);
  AbrirAsistenteEntrarDatos();
}

void TMainForm::MAsistenteEntrarDatos2Click(QObject*) {
  // A new timetable is started only when no data frame is open; otherwise the wizard opens over
  // the data already there.
  if (!MarcoDatos) FileNew(nullptr);
  AbrirAsistenteEntrarDatos();
}

void TMainForm::AbrirAsistenteEntrarDatos() {
  std::unique_ptr<QDialog> asistente = CreaDialogo(Dialogo::AsistenteEntrarDatos, 0);
  if (!asistente) return;
  // Modeless: it frees itself when it closes.
  QDialog* abierto = asistente.release();
  abierto->setAttribute(Qt::WA_DeleteOnClose);
  abierto->show();
}

void TMainForm::MAsistenteCombinarHorarios1Click(QObject*) { CombinarHorarios(); }

// The open timetable stays, windows and all, until the wizard has merged
// both files: Cerrar or a refused file leaves it as it was.
void TMainForm::MAsistenteCombinarHorarios2Click(QObject*) {
  if (gDatosModificados && !SalvarSiSePide(platform::Buttons::YesNo)) return;
  CombinarHorarios();
}

void TMainForm::NombraAnonimo() {
  const std::string actual = DirectorioActual();
  if (!gCarpetaDatos[0]) CopiaEntera(gCarpetaDatos, actual);
  // One trailing slash is removed before joining, so "/datos/" and "/datos" give the same path,
  // and "/" still gives a file in the root folder.
  std::string carpeta = gCarpetaDatos;
  if (!carpeta.empty() && carpeta.back() == '/') carpeta.pop_back();
  // A path that does not fit whole is not taken: the current folder is.
  if (!CopiaEntera(gArchivoActual, carpeta + '/' + kArchivoAnonimo))
    CopiaEntera(gArchivoActual, actual + '/' + kArchivoAnonimo);
}

// The wizard installs the merged timetable itself (the windows closed and
// the working tables re-created then); a Tag of 1 says it did.
void TMainForm::CombinarHorarios() {
  int fundido = 0;
  if (std::unique_ptr<QDialog> asistente = CreaDialogo(Dialogo::AsistenteFundirHorarios, 0)) {
    asistente->exec();
    // The Tag is read while the dialog still exists; it is freed at the end of this block. With no
    // dialog or a Tag of 0 nothing below runs.
    fundido = asistente->property(kPropiedadTag).toInt();
  }
  if (!fundido) return;
  gHorarioCargado = 1;
  gHaySolucion = 1;
  gEstadoDocumento.Combinado();
  gResolverClaves = 1;
  for (TFormatoHorario& formato : gFormatosHorario) {
    formato.HoraDesde = 1;
    formato.HoraHasta = gHorasDia;
    formato.NumLineas = 1;
  }
  NombraAnonimo();
  comandos_archivo::MuestraHorarioLeido();
  if (QAction* marca = menus_->Accion("MReorganizarAutomat")) marca->setChecked(gReorganizarAutomat != 0);
}

void TMainForm::MAsistenteGenerarClick(QObject* sender) {
  int tag = kTagAsistentePorDefecto;
  // The opener is recognised by object name: MAsistentePonerGenerar gives 2, the two
  // MAsistenteMoverGenerar names give 3, and a null sender or another name keeps 1.
  const QString emisor = sender ? sender->objectName() : QString();
  for (const TagAsistente& t : kTagsAsistente)
    if (emisor == QLatin1String(t.emisor)) tag = t.tag;
  std::unique_ptr<QDialog> asistente = CreaDialogo(Dialogo::AsistenteGenerar, tag);
  if (!asistente) return;
  AsistenteGenerando = 1;
  asistente->exec();
  // Destroyed while AsistenteGenerando is still 1, so code run by the dialog's destruction sees
  // the same flag as during its run.
  asistente.reset();
  AsistenteGenerando = 0;
}

// ---- solutions ----

void TMainForm::NuevaSolucClick(QObject*) {
  if ((gDatosModificados || gSolucionModificada) && !SalvarSiSePide(platform::Buttons::YesNo)) return;
  const std::string pregunta = TextoDeUtf8("SSolucEliminada", "La solución actual será eliminada. ¿Continuar?");
  if (platform::ui().messageBox(gTituloAdvertencia, pregunta, platform::Icon::Question, platform::Buttons::YesNo) !=
      platform::Answer::Yes)
    return;
  // The solution frames close with validation off, and before the sessions are emptied, because a
  // closing frame may still read the model.
  gValidarDatos = 0;
  CierraMarcosSoluc();
  gValidarDatos = 1;
  VaciaSesiones(1);
  // Stays 0 until both Numerar and Apila have succeeded, so leaving by either return keeps it at
  // 0. When Numerar fails the data frame is shown; when Apila fails nothing more is done here.
  gPruebasCompletas = 0;
  if (!Numerar()) {
    MostrarMarcoDatos(0);
    return;
  }
  if (!Apila()) return;
  gPruebasCompletas = 1;
  gHaySolucion = 1;
  gEstadoDocumento.SolucionInicial();
  gResolverClaves = 1;
  ActualizarTitulo();
  NuevoMarcoSoluciones();
}

void TMainForm::MMarcoSolucionesClick(QObject*) { NuevoMarcoSoluciones(); }

// ---- edit commands: the data frame, while it is the active frame ----

void TMainForm::EditCut(QObject*) { EnMarcoDatos(&TMarcoDatosBase::Cortar); }
void TMainForm::EditCopy(QObject*) { EnMarcoDatos(&TMarcoDatosBase::Copiar); }
void TMainForm::EditPaste(QObject*) { EnMarcoDatos(&TMarcoDatosBase::Pegar); }
void TMainForm::MBorrarClick(QObject*) { EnMarcoDatos(&TMarcoDatosBase::Borrar); }
void TMainForm::MInsertarClick(QObject*) { EnMarcoDatos(&TMarcoDatosBase::Insertar); }
void TMainForm::MRecuperarLineaClick(QObject*) { EnMarcoDatos(&TMarcoDatosBase::RecuperarLinea); }
void TMainForm::MDuplicarLineaClick(QObject*) { EnMarcoDatos(&TMarcoDatosBase::MDuplicarLineaClick); }
void TMainForm::MFiltroClick(QObject*) { EnMarcoDatos(&TMarcoDatosBase::FiltrarAsig); }

void TMainForm::MSuprimirLineaClick(QObject*) {
  if (DatosActivos()) MarcoDatos->SuprimirLinea(1);
}

void TMainForm::MBuscarClick(QObject* sender) {
  if (DatosActivos()) MarcoDatos->MBuscarClick(sender);
}

void TMainForm::MEnviaraDepartClick(QObject* sender) {
  if (DatosActivos()) MarcoDatos->MEnviaraDepartClick(sender);
}

// ---- data ----

void TMainForm::MParametrosGeneralesClick(QObject*) {
  std::unique_ptr<QDialog> parametros = CreaDialogo(Dialogo::ParaGen, 0);
  if (!parametros) return;
  int resultado = 0;
  // The same dialog object runs again while it answers kParaGenOtraVez, so what its fields hold
  // can carry over from one run to the next. An answer other than kParaGenAceptado then ends the
  // command with the windows left open.
  do {
    resultado = parametros->exec();
  } while (resultado == kParaGenOtraVez);
  parametros.reset();
  if (resultado != kParaGenAceptado) return;
  // The frames are rebuilt rather than updated: they close with validation off, the working tables
  // are created anew, and then the data frame and a solution frame are opened again.
  gValidarDatos = 0;
  CerrarVentanas();
  gValidarDatos = 1;
  if (DataMod) CrearTablasTrabajo(*DataMod);
  // The data frame comes back even where no solution frame can be built.
  MostrarMarcoDatos(0);
  NuevoMarcoSoluciones();
}

void TMainForm::MMarcoDatosClick(QObject* sender) { paneles_->MMarcoDatosClick(sender); }

// ---- generation ----

void TMainForm::MPonerTodasClick(QObject*) { Generar("PonerTodas"); }
void TMainForm::MPonerNoColocadasClick(QObject*) { Generar("PonerNoColocadas"); }
void TMainForm::MPonerEditadaClick(QObject*) { Generar("PonerEditada"); }
void TMainForm::MMoverNoCondicClick(QObject*) { Generar("MoverNoCondic"); }
void TMainForm::MMoverMarcadasClick(QObject*) { Generar("MoverMarcadas"); }
void TMainForm::MMoverEditadaClick(QObject*) { Generar("MoverEditada"); }

void TMainForm::MPonerActualClick(QObject*) {
  if (MarcoSoluc) MarcoSoluc->MPonerGenerarClick(this);
}

void TMainForm::MMoverActualClick(QObject*) {
  if (MarcoSoluc) MarcoSoluc->MMoverGenerarClick(this);
}

void TMainForm::MReorganizarSistemaClick(QObject*) {
  if (!MarcoDatos) return;
  gEstadoDocumento.SesionesPorRehacer();
  // The order matters: tables to memory, then the check, and the reorganization only when it
  // answers 0. MarcoDatos is tested again in case the frame has gone meanwhile; MostrarMarcoDatos
  // then builds a new one.
  MarcoDatos->TablasAMemoria();
  if (MarcoDatos->ComprobarDatos() == 0) ReorganizaSistema();
  if (MarcoDatos) MarcoDatos->MostrarTabNomAsg();
  MostrarMarcoDatos(0);
}

void TMainForm::MReorganizarAutomatClick(QObject* sender) {
  QAction* marca = menus_->Accion("MReorganizarAutomat");
  if (!marca) return;
  // The item toggles itself when it is chosen; a call from elsewhere toggles it here.
  if (sender != marca) marca->setChecked(!marca->isChecked());
  // The check mark is the reference here and the global follows it; FormCreate and
  // CombinarHorarios do the reverse and set the mark from the global.
  gReorganizarAutomat = marca->isChecked() ? 1 : 0;
}

// ---- dialogs ----

void TMainForm::MHorarioAsignatClick(QObject*) { EjecutaModal(Dialogo::SelecAsig); }
void TMainForm::MExportaraQuorvestrielClick(QObject*) { EjecutaModal(Dialogo::ExportarQuorvestriel); }
void TMainForm::MPublicarWebClick(QObject*) { EjecutaModal(Dialogo::PublicarWeb); }
void TMainForm::MExportarCalendarioClick(QObject*) { EjecutaModal(Dialogo::ExportarCalendario); }
void TMainForm::MCalidadHorarioClick(QObject*) { EjecutaOrden(Orden::MCalidadHorario); }
void TMainForm::MConfigurarplantillas0Click(QObject*) { EjecutaModal(Dialogo::Planti); }
void TMainForm::MConfigurarNubeClick(QObject*) { EjecutaModal(Dialogo::ConfigNube); }
void TMainForm::MGuardiasDiaClick(QObject*) { EjecutaModal(Dialogo::Guardias); }
void TMainForm::HelpAbout(QObject*) { EjecutaModal(Dialogo::Acercade); }
void TMainForm::MFuenteClick(QObject* sender) { paneles_->MFuenteClick(sender); }

AccionesIdioma TMainForm::AccionesDeIdioma() {
  // The functions capture this, so they must not be called after the window is destroyed.
  AccionesIdioma acciones;
  acciones.TraducirVentanas = [this] { TraducirVentanas(); };
  acciones.SalvarConfiguracion = [this](int modo) { SalvarConfiguracion(modo); };
  acciones.AplicarFuente = [this] { paneles_->AplicarFuente(); };
  return acciones;
}

void TMainForm::TraducirVentanas() {
  TraducirForm(this);
  ActualizarTitulo();
  if (!MarcoDatos) return;
  TraducirForm(MarcoDatos);
  MarcoDatos->TraducirMarco();
  if (!gHaySolucion || !MarcoSoluc) return;
  TraducirForm(MarcoSoluc);
  MarcoSoluc->TitulosInformes();
}

void TMainForm::MCambioIdiomaClick(QObject*) { ::MCambioIdiomaClick(this, AccionesDeIdioma()); }

void TMainForm::MCambioTextosImpHorariosClick(QObject*) {
  ::MCambioTextosImpHorariosClick(this, AccionesDeIdioma());
}

void AvisaAyudaNoDisponible() {
  Avisa(TextoDeUtf8("SAyudaNoDisponible", "La ayuda no está disponible."), gTituloInformacion,
        platform::Icon::Information);
}


// The guide from its start, and its section on the help window itself.
void TMainForm::HelpContents(QObject*) {
  if (!platform::ayuda::MuestraInicio()) AvisaAyudaNoDisponible();
}

void TMainForm::HelpHowToUse(QObject*) {
  if (!platform::ayuda::MuestraComoUsar()) AvisaAyudaNoDisponible();
}

void MuestraAyudaDe(const QWidget* ventana) {
  if (!platform::ayuda::MuestraAyudaDe(ventana)) AvisaAyudaNoDisponible();
}

// ---- toolbar buttons whose commands are the main window's ----

// The buttons whose commands are the main window's, and the menu item each
// one mirrors: the button is enabled when the item is.
struct BotonOrden {
  const char* boton;
  void (TMainForm::*orden)(QObject*);
  const char* item;
};
// Both ConectaBotones and ActualizarComandos walk this table; a button that paneles_ does not find
// is passed over by both.
constexpr BotonOrden kBotonesPropios[] = {
    {"SpeedButton4", &TMainForm::FileNew, "MNuevosDatos"},
    {"SpeedButton8", &TMainForm::FileOpen, "MAbrirDatos"},
    {"SpeedButton3", &TMainForm::MSalvarDatosClick, "MSalvarDatos"},
    {"SpeedButton5", &TMainForm::NuevaSolucClick, "MNuevaSol"},
    {"SpeedButton9", &TMainForm::FilePrint, "MImprimir"},
    {"SpeedButtonCorta", &TMainForm::EditCut, "MCortar"},
    {"SpeedButtonCopia", &TMainForm::EditCopy, "MCopiar"},
    {"SpeedButtonPega", &TMainForm::EditPaste, "MPegar"},
    {"SpeedButtonBusca", &TMainForm::MBuscarClick, "MBuscar"},
    {"SpeedButtonFiltro", &TMainForm::MFiltroClick, "MFiltro"},
    {"SpeedButtonDeshacer", &TMainForm::MDeshacerClick, "MDeshacer"},
    {"SpeedButtonRehacer", &TMainForm::MRehacerClick, "MRehacer"},
};

void TMainForm::ConectaBotones() {
  for (const BotonOrden& b : kBotonesPropios) {
    QAbstractButton* boton = paneles_->Boton(QString::fromLatin1(b.boton));
    if (!boton) continue;
    const auto orden = b.orden;
    // Undo and redo run directly: passed through RegistraOrden they would be recorded as steps of
    // the history they move through.
    const bool propia = orden == &TMainForm::MDeshacerClick || orden == &TMainForm::MRehacerClick;
    const char* item = b.item;
    // The step is named as the menu names the command the button mirrors.
    connect(boton, &QAbstractButton::clicked, this, [this, orden, boton, propia, item] {
      if (propia) return (this->*orden)(boton);
      const QAction* accion = menus_->Accion(item);
      historia_->RegistraOrden(NombreDeOrden(accion ? accion->text() : boton->toolTip()),
                               [this, orden, boton] { (this->*orden)(boton); });
    });
  }
}

void TMainForm::HabilitaFiltro(bool habilitado) {
  // The menus take the new state first, and ActualizarComandos then brings items and buttons into
  // line with it; PonerMarcoAlMando and AlCambiarOferta work the same way.
  menus_->PermiteFiltro(habilitado);
  ActualizarComandos();
}

QAction* TMainForm::Accion(const char* nombre) const { return menus_->Accion(nombre); }

void TMainForm::PonerMarcoAlMando(const TMarcoBase& marco) {
  menus_->PonerAlMando(marco);
  ActualizarComandos();
}

void TMainForm::AlCambiarOferta(const TMarcoBase& marco) {
  menus_->AnotaOferta(marco);
  ActualizarComandos();
}

void TMainForm::ActualizarComandos() {
  // The items are settled first because the buttons copy their enabled state in the loop. A change
  // in the hooks or in what the frames offer has to be followed by this call, or the buttons keep
  // the old state.
  menus_->ActualizaHabilitados(GanchosVentana());
  for (const BotonOrden& b : kBotonesPropios) {
    QAbstractButton* boton = paneles_->Boton(QString::fromLatin1(b.boton));
    const QAction* item = menus_->Accion(b.item);
    if (boton && item) boton->setEnabled(item->isEnabled());
  }
}
