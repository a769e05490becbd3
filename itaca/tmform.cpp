/*
 * Builds the converter's dialog, runs a conversion when an OK button is pressed and carries its
 * outcome to the INI file on closing. The click handlers hand estado_ to the conversion and its
 * FinImportacion to Acaba, which settles gResultado_ and, when embedded, closes the window;
 * closeEvent then writes the result. The choices a conversion asks for are served at the end by
 * EleccionesDialogo, with modal dialogs placed relative to the converter's window.
 */
#include "itaca/tmform.h"

#include <QCloseEvent>
#include <QDate>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "itaca/elecciones_ventana.h"
#include "itaca/nucleo/plantillas.h"
#include "itaca/nucleo/preguntas.h"
#include "itaca/textos_ventana.h"
#include "itaca/ui_conversor.h"
#include "platform/ayuda/ayuda.h"
#include "platform/ini/inifile.h"
#include "platform/text/cp1252.h"
#include "platform/widgets/banda_degradada.h"
#include "platform/widgets/dialogo_archivo.h"

namespace itaca {
namespace {

constexpr int kAncho = 632;
constexpr int kAlto = 266;
constexpr char kSeccion[] = "Transformadores";
constexpr char kClave[] = "Transformado";
constexpr int kConvertido = 1;
constexpr int kSinEntrada = -1;
const QString kVersion = QStringLiteral("v. 1.0");

}  // namespace

TMForm::TMForm(const Arranque& arranque, EleccionesItaca& elecciones, std::filesystem::path ini,
               std::filesystem::path ptemp, QWidget* parent)
    : QDialog(parent), arranque_(arranque), elecciones_(elecciones), ini_(std::move(ini)), ptemp_(std::move(ptemp)) {
  setObjectName(QStringLiteral("MForm"));
  setWindowTitle(QStringLiteral("Exportar e importar datos entre VelMarin e ITACA"));
  // Creates the panels and buttons, so it must run before the setVisible calls below use them.
  Construye();
  if (arranque_.embebido) setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  // Each panel is hidden only when the start names the other one; any other value of panel leaves
  // both visible.
  draw3D2_->setVisible(arranque_.panel != Panel::HaciaItaca);
  draw3D3_->setVisible(arranque_.panel != Panel::DesdeItaca);
  resize(kAncho, kAlto);
}

void TMForm::Construye() {
  auto* columna = new QVBoxLayout(this);
  columna->setContentsMargins(0, 0, 0, 0);
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(PanelDesdeItaca());
  arriba->addWidget(PanelHaciaItaca());
  // Stretch 1 gives the panels the spare height, while the band keeps its own.
  columna->addLayout(arriba, 1);
  columna->addWidget(BandaInferior());
}

QFrame* TMForm::PanelDesdeItaca() {
  draw3D2_ = Nombrado(platform::widgets::BandaDegradada(this), "Draw3D2");
  auto* caja = new QVBoxLayout(draw3D2_);
  caja->addWidget(new QLabel(QStringLiteral("Transformar datos desde ITACA hacia VelMarin "), draw3D2_));
  caja->addWidget(Nombrado(new QLabel(QStringLiteral("Recoger Textos en:"), draw3D2_), "Label9"));
  comboBoxValCast_ = Nombrado(new QComboBox(draw3D2_), "ComboBoxValCast");
  // Being editable, the box can show a text that is not in its list. BExportarClick relies on this
  // when it writes back the language the conversion leaves in estado_.
  comboBoxValCast_->setEditable(true);
  comboBoxValCast_->addItems({QStringLiteral("VALENCIÁ"), QStringLiteral("CASTELLANO")});
  comboBoxValCast_->setCurrentText(QStringLiteral("VALENCIÁ"));
  caja->addWidget(comboBoxValCast_);
  caja->addStretch();
  bExportar_ = Nombrado(new QPushButton(QStringLiteral("OK"), draw3D2_), "BExportar");
  caja->addWidget(bExportar_);
  connect(bExportar_, &QPushButton::clicked, this, &TMForm::BExportarClick);
  return draw3D2_;
}

QFrame* TMForm::PanelHaciaItaca() {
  draw3D3_ = Nombrado(platform::widgets::BandaDegradada(this), "Draw3D3");
  auto* caja = new QVBoxLayout(draw3D3_);
  caja->addWidget(new QLabel(QStringLiteral("Transformar datos desde VelMarin hacia ITACA"), draw3D3_));
  caja->addStretch();
  bImportar_ = Nombrado(new QPushButton(QStringLiteral("OK"), draw3D3_), "BImportar");
  bImportar_->setEnabled(false);
  caja->addWidget(bImportar_);
  connect(bImportar_, &QPushButton::clicked, this, &TMForm::BImportarClick);
  return draw3D3_;
}

QFrame* TMForm::BandaInferior() {
  QFrame* banda = Nombrado(platform::widgets::BandaDegradada(this), "Draw3D1");
  auto* fila = new QHBoxLayout(banda);
  auto* salir = Nombrado(new QPushButton(QStringLiteral("&Salir"), banda), "BClose");
  auto* ayuda = Nombrado(new QPushButton(QStringLiteral("F1 Ayuda"), banda), "Button1");
  listBoxPlanti_ = Nombrado(new QListWidget(banda), "ListBoxPlanti");
  listBoxPlanti_->hide();
  fila->addWidget(salir);
  fila->addWidget(ayuda);
  fila->addWidget(listBoxPlanti_);
  fila->addStretch();
  fila->addWidget(new QLabel(kVersion, banda));
  connect(salir, &QPushButton::clicked, this, &TMForm::close);
  connect(ayuda, &QPushButton::clicked, this, &TMForm::Button1Click);
  return banda;
}

void TMForm::FijaHaciaItaca(std::function<FinImportacion(EstadoImportacion&)> haciaItaca) {
  haciaItaca_ = std::move(haciaItaca);
  // The export button doubles as the mark that no conversion has finished: Termina disables it, so
  // a hook set afterwards does not enable this one. An empty function leaves the button disabled
  // too.
  bImportar_->setEnabled(static_cast<bool>(haciaItaca_) && bExportar_->isEnabled());
}

// The language goes in through estado_ and is read back afterwards, since the conversion receives
// the state and may change it. The box and the hidden list are refreshed whatever the outcome.
// Acaba comes last because it may close the window.
void TMForm::BExportarClick() {
  estado_.idioma = ACp1252(comboBoxValCast_->currentText());
  const FinImportacion fin = ImportaDesdeItaca(estado_, elecciones_, ptemp_);
  comboBoxValCast_->setCurrentText(DeCp1252(estado_.idioma));
  listBoxPlanti_->clear();
  for (const std::string& linea : estado_.lineasPlantilla) listBoxPlanti_->addItem(DeCp1252(linea));
  Acaba(fin);
}

void TMForm::BImportarClick() {
  // Calling an empty std::function throws, and this public method can be called even while its
  // button is disabled.
  if (haciaItaca_) Acaba(haciaItaca_(estado_));
}

// An outcome other than these two leaves the window open, with the buttons and gResultado_ as they
// were, so the user can try again. The same holds for a missing input file when started by hand.
void TMForm::Acaba(FinImportacion fin) {
  if (fin == FinImportacion::Hecha) return Termina();
  if (fin == FinImportacion::SinArchivo && arranque_.embebido) {
    gResultado_ = kSinEntrada;
    close();
  }
}

void TMForm::Termina() {
  // Set before close(), which runs closeEvent at once and writes this value.
  gResultado_ = kConvertido;
  bExportar_->setEnabled(false);
  bImportar_->setEnabled(false);
  if (arranque_.embebido) close();
}

// The converter's section of the planner's guide, when the program folder
// holds the guide.
void TMForm::Button1Click() {
  if (!platform::ayuda::MuestraAyudaDe(this)) Aviso(platform::utf8ToCp1252("La ayuda no está disponible."));
}

void TMForm::closeEvent(QCloseEvent* evento) {
  // Written before the base class handles the event, so the result is in place by the time the
  // dialog ends.
  EscribeResultado();
  QDialog::closeEvent(evento);
}

void TMForm::EscribeResultado() {
  if (!arranque_.embebido || resultadoEscrito_) return;
  // Several close events can reach the window; the flag lets just the first one write.
  resultadoEscrito_ = true;
  platform::IniFile(ini_).writeInteger(kSeccion, kClave, gResultado_);
}

std::optional<std::filesystem::path> EleccionesDialogo::ArchivoXml() {
  QFileDialog dialogo(DuenaDialogos(ventana_), QStringLiteral("Archivo XML"), QString(), QStringLiteral("*.xml"));
  ColocaDialogo(dialogo, ventana_);
  platform::widgets::PreparaDialogoArchivo(dialogo);
  dialogo.setObjectName(QStringLiteral("OpenDialogXML"));
  dialogo.setDefaultSuffix(QStringLiteral("xml"));
  dialogo.setFileMode(QFileDialog::ExistingFile);
  // A cancelled dialog and an empty selection both count as no file.
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(QFile::encodeName(dialogo.selectedFiles().front()).toStdString());
}

// The result of exec() is not looked at: the answer is whatever Eleccion() holds once the chooser
// closes, accepted or not. PlantillaExportacion and CursoDestino work the same way.
EleccionPlantilla EleccionesDialogo::Plantilla(const DocumentoItaca& doc, const std::string& idioma) {
  TPlantillas plantillas(doc, TPlantillas::kUsoImportacion, idioma, DuenaDialogos(ventana_));
  ColocaDialogo(plantillas, ventana_);
  plantillas.exec();
  return plantillas.Eleccion();
}

EleccionPlantilla EleccionesDialogo::PlantillaExportacion(const DocumentoItaca& doc, const std::string& idioma) {
  TPlantillas plantillas(doc, TPlantillas::kUsoExportacion, idioma, DuenaDialogos(ventana_));
  ColocaDialogo(plantillas, ventana_);
  plantillas.exec();
  return plantillas.Eleccion();
}

std::string EleccionesDialogo::CursoDestino(const std::string& actual) {
  // Gets today's calendar year besides the school year passed in.
  TCurExp curExp(actual, QDate::currentDate().year(), DuenaDialogos(ventana_));
  ColocaDialogo(curExp, ventana_);
  curExp.exec();
  return curExp.Curso();
}

}  // namespace itaca
