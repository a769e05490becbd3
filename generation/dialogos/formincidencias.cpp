#include "generation/dialogos/formincidencias.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "engine/textoclave.h"
#include "generation/dialogos/datos_generacion.h"
#include "generation/dialogos/formgenerar.h"
#include "platform/dbase/errors.h"
#include "platform/widgets/nombrado.h"
#include "platform/widgets/tablemodel.h"

TFormIncidencias* FormIncidencias = nullptr;

namespace {

constexpr char kArchivo[] = "inciden.dbf";
constexpr char kIndice[] = "NASIG";
constexpr char kCampoTexto[] = "TEXTO";
constexpr int kAnchoInicial = 640, kAltoInicial = 360;

using platform::widgets::Nombrado;

// A column title is no component of its own: the language file gives it as
// a message.
std::string TituloAdvertencias() {
  char texto[kLongMensaje];
  return TextoClave("SAdvertencias", "Advertencias", texto);
}

}  // namespace

TFormIncidencias::TFormIncidencias(QWidget* propietario, DatosGeneracion& datos)
    : QDialog(propietario), wwTableIncidencias(datos.Sesion()) {
  FormIncidencias = this;
  wwTableIncidencias.setDatabaseName(datos.Alias());
  wwTableIncidencias.setTableName(kArchivo);
  wwTableIncidencias.setIndexName(kIndice);
  Construye();
}

TFormIncidencias::~TFormIncidencias() {
  delete modelo_;  // it follows the table, which goes before the dialog's children
  wwTableIncidencias.close();
  if (FormIncidencias == this) FormIncidencias = nullptr;
}

void TFormIncidencias::Construye() {
  setObjectName("FormIncidencias");
  setWindowTitle(QStringLiteral("Incidencias en la generación"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(kAnchoInicial, kAltoInicial);
  auto* principal = new QVBoxLayout(this);

  auto* cabecera = Nombrado(new QFrame(this), "Panel1");
  auto* fila = new QHBoxLayout(cabecera);
  auto* aviso = Nombrado(
      new QLabel(QStringLiteral("Durante la generación se han producido algunas incidencias"), cabecera), "Label1");
  QFont negrita = aviso->font();
  negrita.setBold(true);
  aviso->setFont(negrita);
  fila->addWidget(aviso, 1);
  // The main window's print command prints the list while this window is
  // the active one; without the command the button cannot be pressed.
  auto* imprimir = Nombrado(new QPushButton(QStringLiteral("&Imprimir"), cabecera), "BImprimir");
  imprimir->setEnabled(static_cast<bool>(gGanchosGenerar.Imprimir));
  connect(imprimir, &QPushButton::clicked, this, &TFormIncidencias::BImprimirClick);
  fila->addWidget(imprimir);
  auto* cerrar = Nombrado(new QPushButton(QStringLiteral("&Cerrar"), cabecera), "BCerrar");
  fila->addWidget(cerrar);
  connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
  principal->addWidget(cabecera);

  // The TEXTO column, read-only, one row per row shown.
  modelo_ = new platform::widgets::TableModel(wwTableIncidencias, {{kCampoTexto, TituloAdvertencias()}}, this);
  modelo_->setReadOnly(true);
  rejilla_ = Nombrado(new QTableView(this), "wwDBGrid1");
  rejilla_->setModel(modelo_);
  rejilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rejilla_->setAlternatingRowColors(true);
  rejilla_->setWordWrap(true);
  rejilla_->verticalHeader()->hide();
  rejilla_->horizontalHeader()->setStretchLastSection(true);
  rejilla_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  principal->addWidget(rejilla_, 1);
}

// The model follows the table; the title is read again in case the
// language changed since the dialog was made.
void TFormIncidencias::AbreTabla() {
  modelo_->setTitle(kCampoTexto, TituloAdvertencias());
  wwTableIncidencias.open();
}

void TFormIncidencias::CierraTabla() { wwTableIncidencias.close(); }

void TFormIncidencias::BImprimirClick() {
  if (gGanchosGenerar.Imprimir) gGanchosGenerar.Imprimir();
}

// Centred on the screen, whoever the owner is.
void TFormIncidencias::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (const QScreen* pantalla = screen()) move(pantalla->availableGeometry().center() - rect().center());
}

std::unique_ptr<TFormIncidencias> CreaFormIncidencias(QWidget* propietario) {
  DatosGeneracion* datos = DatosGen();
  if (!datos) return nullptr;
  return std::make_unique<TFormIncidencias>(propietario, *datos);
}

void EjecutaIncidencias(QWidget* propietario) {
  std::unique_ptr<TFormIncidencias> dialogo = CreaFormIncidencias(propietario);
  if (!dialogo) return;
  if (gGanchosGenerar.TraducirForm) gGanchosGenerar.TraducirForm(*dialogo);
  try {
    dialogo->AbreTabla();
  } catch (const platform::dbase::Error& e) {
    DatosGen()->AvisaError(e.what());
    return;
  }
  dialogo->exec();
  dialogo->CierraTabla();
}
