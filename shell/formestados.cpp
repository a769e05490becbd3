/*
 * Lists the saved snapshots of the timetable and recovers or deletes the selected one. The list
 * text is the only link to a snapshot: NumeroSeleccionado parses the number back from the selected
 * item. Recovery checks the file first, then asks about unsaved changes, and only then closes
 * windows and reads, because RecuperaEnVentana does not restore what it closes.
 */
#include "shell/formestados.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <string>

#include "database/datamod.h"
#include "database/tablas_trabajo.h"
#include "engine/validacion.h"
#include "platform/files/files.h"
#include "platform/qt/texto_qt.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/archivos/estados.h"
#include "shell/config/configuracion.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/traducir.h"

QPointer<TFormEstados> FormEstados;

namespace {

constexpr int kColumnasLista = 2;
// Used with kColumnasLista for the list's minimum width: 26 * 2 = 52 average characters.
constexpr int kCaracteresItem = 26;  // "01   2024-01-31  08:05:09" and a margin

QPushButton* Boton(QWidget* dueno, const char* nombre, const char* texto) {
  auto* boton = new QPushButton(QString::fromUtf8(texto), dueno);
  boton->setObjectName(QString::fromLatin1(nombre));
  return boton;
}

bool ExisteArchivo(const std::string& ruta) {
  return platform::findNoCase(platform::pathFromCp1252(ruta)).has_value();
}

// The save question when anything is unsaved; true when the recovery may go on.
bool PuedeReemplazar() {
  if (!gDatosModificados && !gSolucionModificada) return true;
  // The main window asks when there is one; otherwise the question comes from the file code.
  if (MainForm) return MainForm->SalvarSiSePide(platform::Buttons::YesNoCancel);
  return PreguntaSalvarArchivo();
}

// The main window's part of reading a timetable: its windows closed and its
// working tables emptied before, its frames and title after.
bool RecuperaEnVentana(const std::string& ruta) {
  // Holds gValidarDatos at 0 just while the windows close, then sets it back to 1 before anything
  // is read.
  gValidarDatos = 0;
  MainForm->CerrarVentanas();
  gValidarDatos = 1;
  if (DataMod) CrearTablasTrabajo(*DataMod);
  MainForm->LeerConfiguracion(kConfigHorario);
  // By now the windows are closed and the working tables rebuilt, so a failure here skips the
  // steps that show the timetable again.
  if (!Leer(ruta.c_str())) return false;
  MainForm->ActualizarHistoria();
  if (auto* marca = MainForm->findChild<QAction*>(QStringLiteral("MReorganizarAutomat")))
    marca->setChecked(gReorganizarAutomat != 0);
  // The frames and the title are renewed after Leer, so they are built on the recovered data.
  MainForm->MostrarMarcoDatos(0);
  MainForm->NuevoMarcoSoluciones();
  MainForm->ActualizarTitulo();
  if (MarcoDatos) MarcoDatos->setFocus();
  return true;
}

}  // namespace

TFormEstados::TFormEstados(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormEstados"));
  setWindowTitle(QStringLiteral("Estados anteriores"));
  LFechayhora = new QLabel(QStringLiteral("Fecha y hora de los archivos conservados"), this);
  LFechayhora->setObjectName(QStringLiteral("LFechayhora"));
  ListBoxEstados = new QListWidget(this);
  ListBoxEstados->setObjectName(QStringLiteral("ListBoxEstados"));
  // Two columns: the items flow down and wrap into the next column.
  ListBoxEstados->setFlow(QListView::TopToBottom);
  ListBoxEstados->setWrapping(true);
  ListBoxEstados->setResizeMode(QListView::Adjust);
  ListBoxEstados->setMinimumWidth(ListBoxEstados->fontMetrics().averageCharWidth() * kCaracteresItem * kColumnasLista);
  BRecuperar = Boton(this, "BRecuperar", "Recuperar");
  BCancelar = Boton(this, "BCancelar", "Cancelar");
  BBorrar = Boton(this, "BBorrar", "Borrar");
  BBorrartodos = Boton(this, "BBorrartodos", "Borrar todos");

  auto* botones = new QHBoxLayout;
  for (QPushButton* boton : {BRecuperar, BCancelar, BBorrar, BBorrartodos}) botones->addWidget(boton);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(LFechayhora);
  capa->addWidget(ListBoxEstados);
  capa->addLayout(botones);
  // The dialog keeps the size its contents ask for and cannot be resized by hand.
  capa->setSizeConstraint(QLayout::SetFixedSize);

  // The dialog closes with OK whether or not the recovery took place; BRecuperarClick returns no
  // result.
  connect(BRecuperar, &QPushButton::clicked, this, [this] {
    BRecuperarClick();
    accept();
  });
  connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(BBorrar, &QPushButton::clicked, this, &TFormEstados::BBorrarClick);
  connect(BBorrartodos, &QPushButton::clicked, this, &TFormEstados::BBorrartodosClick);
  FormCreate();
}

void TFormEstados::FormCreate() {
  ListBoxEstados->clear();
  const auto estados = ListaEstados();
  // Without a result from ListaEstados the list stays empty.
  if (!estados) return;
  for (const EstadoHallado& estado : *estados) ListBoxEstados->addItem(DeCp1252(TextoEstado(estado)));
}

// Being current is not enough: an item can have the focus without being selected, and then 0 is
// returned.
int TFormEstados::NumeroSeleccionado() const {
  const QListWidgetItem* item = ListBoxEstados->currentItem();
  if (!item || !item->isSelected()) return 0;
  return NumeroDeTexto(ACp1252(item->text()));
}

// Does nothing without a selection or a main window. The order of the checks matters, since
// everything before RecuperaEnVentana can still return with the windows untouched.
void TFormEstados::BRecuperarClick() {
  const int numero = NumeroSeleccionado();
  if (!numero || !MainForm) return;
  const std::string ruta = RutaEstado(numero);
  // Refused before anything is asked or closed: a snapshot that is gone says
  // nothing, a damaged one gives the reader's message.
  if (ruta.empty() || !ExisteArchivo(ruta)) return;
  if (!CompruebaArchivoHorario(ruta.c_str())) return;
  if (!PuedeReemplazar()) return;
  RecuperaEnVentana(ruta);
}

void TFormEstados::BBorrarClick() {
  const int numero = NumeroSeleccionado();
  if (!numero) return;
  BorrarEstados(numero);
  // Deleting a QListWidgetItem also removes it from its list, so the list needs no refilling.
  delete ListBoxEstados->currentItem();
}

void TFormEstados::BBorrartodosClick() {
  BorrarEstados(kTodosLosEstados);
  ListBoxEstados->clear();
}

// The :: picks the free function; without it the method would call itself.
void TFormEstados::BorrarEstados(int numero) { ::BorrarEstados(numero); }

// The constructor has already filled the list when TraducirForm runs. Destroying the dialog on
// return nulls FormEstados.
void MRecuperarEstadosAnteriores(QWidget* dueno) {
  auto form = std::make_unique<TFormEstados>(dueno);
  FormEstados = form.get();
  TraducirForm(form.get());
  form->exec();
}
