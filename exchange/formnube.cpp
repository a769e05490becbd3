/*
 * Lets the planner save, open and delete timetables in a cloud store through one session object.
 * The first show runs Conecta, which prepares the server settings, tests the web server, creates
 * the session and fills the list; a failure at any step swaps the list for a notice, and accepting
 * the settings window runs Conecta again. Session calls go through Ejecuta, which turns buttons
 * off, reports a failure and returns whether the call succeeded. sesion_ stays null until the
 * settings and web checks pass, and the OK and delete handlers do nothing without it. The Tag must
 * be set before OK is pressed.
 */
#include "exchange/formnube.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>

#include "engine/cadenas.h"
#include "engine/mensajes.h"
#include "engine/textoclave.h"
#include "exchange/formconfignube.h"
#include "exchange/progreso_eventos.h"
#include "exchange/textos_nube.h"
#include "platform/files/files.h"
#include "platform/ini/registry.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/tdraw3d.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/comandos_archivo.h"
#include "shell/config/configuracion.h"
#include "shell/ganchos.h"

namespace {

// The two Tag values that BOKClick tells apart; with any other it neither saves nor opens, and
// rejects the dialog.
constexpr int kModoSalvar = 1;
constexpr int kModoAbrir = 2;
// Pixel widths of the number, name and date columns. The array's length also sets the table's
// column count, so it must match the three header labels.
constexpr int kAnchos[] = {27, 398, 103};
constexpr int kColNombre = 1;

QPushButton* BotonNube(QWidget* dueno, const char* nombre, const char* texto) {
  auto* boton = new QPushButton(QString::fromUtf8(texto), dueno);
  boton->setObjectName(QString::fromLatin1(nombre));
  return boton;
}

// The copy of the open timetable for the store: its data file and settings
// file, leaving the open timetable's name and flags as they are.
bool EscribeCopia(const std::filesystem::path& dat, const std::filesystem::path& cfg) {
  // The settings file is written only once the data file has succeeded, and the copy counts as
  // made only when both have.
  return SalvarArchivoHorario(platform::cp1252FromPath(dat).c_str()) == 1 && SalvarConfiguracionEn(cfg);
}

// Abre hands this to the session as its check of the file; only a result of 1 passes.
bool Comprueba(const std::filesystem::path& dat) {
  return CompruebaArchivoHorario(platform::cp1252FromPath(dat).c_str()) == 1;
}

}  // namespace

TFormNube::TFormNube(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormNube"));
  setWindowTitle(QStringLiteral("Salvar el la nube"));
  auto* fondo = new QVBoxLayout(this);
  fondo->setContentsMargins(0, 0, 0, 0);
  Draw3D1 = new platform::widgets::TDraw3D(this);
  Draw3D1->setObjectName(QStringLiteral("Draw3D1"));
  fondo->addWidget(Draw3D1);
  auto* capa = new QVBoxLayout(Draw3D1);
  SG = new QTableWidget(0, static_cast<int>(std::size(kAnchos)), Draw3D1);
  SG->setObjectName(QStringLiteral("SG"));
  SG->verticalHeader()->hide();
  SG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SG->setSelectionBehavior(QAbstractItemView::SelectRows);
  SG->setSelectionMode(QAbstractItemView::SingleSelection);
  SG->setWordWrap(false);
  SG->horizontalHeader()->setStretchLastSection(true);
  for (int c = 0; c < static_cast<int>(std::size(kAnchos)); ++c) SG->setColumnWidth(c, kAnchos[c]);
  SG->setHorizontalHeaderLabels(
      {QStringLiteral("Nº"), TextoNube("SHorario", "Horario"), TextoNube("SFecha", "Fecha")});
  // 27 + 398 + 103 is 528, and the extra 24 makes a minimum of 552 pixels, so the columns fit at
  // their starting widths.
  SG->setMinimumWidth(kAnchos[0] + kAnchos[1] + kAnchos[2] + 24);
  capa->addWidget(SG);
  // Shares the layout with the table and starts hidden; MuestraLista shows one or the other.
  LSinServidor = new QLabel(TextoNube("SNubeSinServidor", "La nube no está configurada o no responde. Configure sus "
                                                          "servidores con \"Configurar la nube...\"."),
                            Draw3D1);
  LSinServidor->setObjectName(QStringLiteral("LSinServidor"));
  LSinServidor->setWordWrap(true);
  LSinServidor->hide();
  capa->addWidget(LSinServidor, 1);
  auto* fila = new QHBoxLayout;
  LNombre = new QLabel(QStringLiteral("Nombre:"), Draw3D1);
  LNombre->setObjectName(QStringLiteral("LNombre"));
  EdNombre = new QLineEdit(Draw3D1);
  EdNombre->setObjectName(QStringLiteral("EdNombre"));
  fila->addWidget(LNombre);
  fila->addWidget(EdNombre, 1);
  capa->addLayout(fila);
  auto* botones = new QHBoxLayout;
  BBorrar = BotonNube(Draw3D1, "BBorrar", "Borrar archivo");
  BOK = BotonNube(Draw3D1, "BOK", "Aceptar");
  BCancel = BotonNube(Draw3D1, "BCancel", "Cancelar");
  BConfigurar = new QPushButton(TextoNube("SNubeConfigurar", "Configurar la nube..."), Draw3D1);
  BConfigurar->setObjectName(QStringLiteral("BConfigurar"));
  BBorrar->setDefault(true);
  botones->addWidget(BBorrar);
  botones->addWidget(BConfigurar);
  botones->addStretch(1);
  botones->addWidget(BOK);
  botones->addWidget(BCancel);
  capa->addLayout(botones);
  connect(BOK, &QPushButton::clicked, this, &TFormNube::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BBorrar, &QPushButton::clicked, this, &TFormNube::BBorrarClick);
  connect(BConfigurar, &QPushButton::clicked, this, &TFormNube::BConfigurarClick);
  connect(SG, &QTableWidget::cellClicked, this, [this](int f, int) { SGClick(f); });

  // Suggests the open file's name without folder or extension: "centro.dat" gives "centro".
  EdNombre->setText(QString::fromStdString(RutaArchivoActual().stem().string()));
}

TFormNube::~TFormNube() = default;

// The settings are read and the servers asked only when the dialog opens,
// so that building it (to translate or list its texts) contacts nothing.
void TFormNube::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Qt sends a show event each time the dialog is shown, so the flag limits the connection to the
  // first. It is set before Conecta, which can show messages and process events.
  if (abierto_) return;
  abierto_ = true;
  Conecta();
}

void TFormNube::Conecta() {
  // Drops any earlier session first, so that if the settings or the web check now fail, sesion_ is
  // null and the OK and delete handlers return at once.
  sesion_.reset();
  ConfigServidores config;
  if (const FalloNube fallo = PreparaServidores(kSubclaveNube, config); fallo != FalloNube::Ninguno) {
    Avisa(fallo);
    SinServidor();
    return;
  }
  config_ = config;
  if (!WebAlcanzable(config_->web)) {
    Avisa(FalloNube::Conexion);
    SinServidor();
    return;
  }
  sesion_ = std::make_unique<SesionNube>(*config_, platform::registry::readValue(kValorIdCentro), CarpetaNube(),
                                         ProgresoConEventos());
  // Lets pending events, such as painting, run before the listing is requested.
  QCoreApplication::processEvents();
  if (Ejecuta([this] { return sesion_->Lista(); }))
    ListarArchivos();
  else
    SinServidor();
}

int TFormNube::Tag() const { return property(kPropiedadTag).toInt(); }

void TFormNube::SinServidor() { MuestraLista(false); }

void TFormNube::MuestraLista(bool conServidor) {
  // Showing the list also brings BOK back after Salva has hidden it.
  for (QWidget* w : std::initializer_list<QWidget*>{SG, LNombre, EdNombre, BOK, BBorrar}) w->setVisible(conServidor);
  LSinServidor->setVisible(!conServidor);
  BConfigurar->setDefault(!conServidor);
}

void TFormNube::BConfigurarClick() {
  TFormConfigNube ajustes(this);
  // Cancelling the settings window keeps the present session and list; accepting it reconnects
  // from the start.
  if (ajustes.exec() != QDialog::Accepted) return;
  Conecta();
}

void TFormNube::Avisa(FalloNube fallo) {
  const MensajeNube mensaje = MensajeFalloNube(fallo);
  // Ejecuta calls this after a success too, so a message without a key means there is nothing to
  // tell.
  if (!mensaje.clave) return;
  ::Avisa(TextoDeUtf8(mensaje.clave, mensaje.defecto), gTituloAtencion, platform::Icon::Error);
}

bool TFormNube::Ejecuta(const std::function<FalloNube()>& llamada) {
  for (QPushButton* b : {BOK, BCancel, BBorrar}) b->setEnabled(false);
  const FalloNube fallo = llamada();
  for (QPushButton* b : {BOK, BCancel, BBorrar}) b->setEnabled(true);
  Avisa(fallo);
  return fallo == FalloNube::Ninguno;
}

void TFormNube::ListarArchivos() {
  // Without a session the list is empty. clearContents keeps the header labels, and setting the
  // row count removes rows left from a longer listing.
  const std::vector<FilaNube> filas = sesion_ ? FilasNube(sesion_->listado()) : std::vector<FilaNube>{};
  SG->clearContents();
  SG->setRowCount(static_cast<int>(filas.size()));
  for (int f = 0; f < static_cast<int>(filas.size()); ++f) {
    const FilaNube& fila = filas[static_cast<std::size_t>(f)];
    SG->setItem(f, 0, new QTableWidgetItem(QString::number(fila.numero)));
    SG->setItem(f, kColNombre, new QTableWidgetItem(DeCp1252(fila.nombre)));
    SG->setItem(f, 2, new QTableWidgetItem(QString::fromStdString(fila.fecha)));
  }
  MuestraLista(true);
}

void TFormNube::SGClick(int fila) {
  // A row without a name cell leaves the box unchanged.
  if (const QTableWidgetItem* celda = SG->item(fila, kColNombre)) EdNombre->setText(celda->text());
}

bool TFormNube::Salva() {
  const std::string tecleado = ACp1252(EdNombre->text());
  // The box shows the name without accents, while the session receives the text as typed.
  EdNombre->setText(DeCp1252(QuitaAcentos(tecleado)));
  FalloNube fallo = FalloNube::Ninguno;
  // Ejecuta returns only success or failure, so the lambda also keeps the exact result for the
  // check on Maximo below.
  Ejecuta([&] { return fallo = sesion_->Salva(tecleado, EscribeCopia); });
  // With the store full, the title carries the reason and BOK is hidden, which BOKClick reads as
  // the sign to keep the dialog open.
  if (fallo == FalloNube::Maximo) {
    setWindowTitle(TextoNube("SMaxArchivosNube", "El número máximo de archivos es 20."));
    BOK->hide();
  }
  return fallo == FalloNube::Ninguno;
}

bool TFormNube::Abre() {
  std::filesystem::path dat;
  const std::string nombre = ACp1252(EdNombre->text());
  // The session sets dat to the local file; the open timetable is not touched until this call,
  // with its check, has succeeded.
  if (!Ejecuta([&] { return sesion_->Abre(nombre, Comprueba, dat); })) return false;
  if (!comandos_archivo::AbreArchivo(dat)) return false;
  comandos_archivo::MuestraHorarioLeido();
  return true;
}

void TFormNube::BOKClick() {
  if (!sesion_) return;
  const bool hecho = Tag() == kModoSalvar ? Salva() : Tag() == kModoAbrir && Abre();
  // Success accepts the dialog. A failure rejects it unless Salva hid BOK because the store is
  // full; then it stays open so that the planner can delete an archive.
  if (hecho)
    accept();
  else if (BOK->isVisible())
    reject();
}

void TFormNube::BBorrarClick() {
  if (!sesion_) return;
  const std::string nombre = ACp1252(EdNombre->text());
  // A name that is not in the listing ends here, before the question is asked.
  if (!sesion_->EnListado(nombre, true)) return;
  const platform::Answer respuesta =
      platform::ui().messageBox(gTituloAdvertencia, TextoDeUtf8("SEstaSeguro", "¿Esta usted seguro?."),
                                platform::Icon::Question, platform::Buttons::YesNo);
  if (respuesta != platform::Answer::Yes) return;
  Ejecuta([&] { return sesion_->Borra(nombre); });
  // The list is rebuilt whether or not the deletion succeeded, and this shows BOK again, so a save
  // can be retried after a full store.
  ListarArchivos();
}
