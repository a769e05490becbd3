/*
 * Builds a fixed-size dialog from a table of labels, then fills the two texts that vary: a centre
 * name asked of a registered callback and an identifier read from the registry. The constructor
 * creates the widgets before it calls FormCreate, which writes into those labels. Typed characters
 * go from keyPressEvent through FormKeyPress into a buffer, and matching the hidden word shows a
 * picture.
 */
#include "shell/formacercade.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/ini/registry.h"
#include "platform/qt/texto_qt.h"
#include "shell/traducir.h"

namespace {

constexpr int kAncho = 568;
constexpr int kAlto = 307;
constexpr int kAnchoProducto = 135, kAltoProducto = 141;
constexpr int kAnchoOculta = 253, kAltoOculta = 313;
constexpr int kTamLetraGrande = 24;
// The hidden word, CP1252, with its end: compared as a whole.
constexpr char kPalabraSecreta[] = "tol\xFA" "n";
constexpr char kPrefijoId[] = "Quorvestriel: ";
constexpr char kValorId[] = "IdCentroQV";

// The static is built on first use, so a name function can be registered even during static
// initialisation.
std::function<std::string()>& ProveedorNombreCentro() {
  static std::function<std::string()> nombre;
  return nombre;
}

// The member pointer lets one loop both create a label and store it in its own field.
struct Etiqueta {
  QLabel* TFormAcercade::*miembro;
  const char* nombre;
  const char* texto;
  int fila, columna;
};

// Rows run from 0 to 7; the table's size, 8, also gives the picture's row span and the button's
// row.
constexpr Etiqueta kEtiquetas[] = {
    {&TFormAcercade::LGenerador, "LGenerador", "Generador de horarios", 0, 1},
    {&TFormAcercade::OvcLabel1, "OvcLabel1", "VELMARIN 15", 1, 1},
    {&TFormAcercade::OvcLabel3, "OvcLabel3", "Versión: 15.04", 2, 1},
    {&TFormAcercade::OvcLabel4, "OvcLabel4", "Un programa de Qumbra", 3, 1},
    {&TFormAcercade::OvcLabelNombre, "OvcLabelNombre", "nombre del centro", 4, 1},
    {&TFormAcercade::OvcLabelIdQuorvestriel, "OvcLabelIdQuorvestriel", "", 5, 1},
    {&TFormAcercade::OvcLabel6, "OvcLabel6", "Generador de horarios escolares", 6, 1},
    {&TFormAcercade::OvcLabel7, "OvcLabel7", "Linux, Qt 6", 7, 1},
};

}  // namespace

// FormCreate asks for the name, so a later call here leaves a dialog already filled as it was.
void FijaNombreCentro(std::function<std::string()> nombreCentro) {
  ProveedorNombreCentro() = std::move(nombreCentro);
}

std::string IdCentroQuorvestriel() { return platform::registry::readValue(kValorId); }

TFormAcercade::TFormAcercade(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormAcercade"));
  setWindowTitle(QStringLiteral("Acerca de Velmarin O-15"));
  setFixedSize(kAncho, kAlto);
  auto* capa = new QGridLayout(this);
  fcImager1 = new QLabel(this);
  fcImager1->setObjectName(QStringLiteral("fcImager1"));
  fcImager1->setGeometry(0, 0, kAncho, kAlto);
  // Placed by hand outside the grid, and lowered so that it stays behind the other widgets.
  fcImager1->lower();
  fcImager2 = new QLabel(this);
  fcImager2->setObjectName(QStringLiteral("fcImager2"));
  fcImager2->setFixedSize(kAnchoProducto, kAltoProducto);
  capa->addWidget(fcImager2, 0, 0, static_cast<int>(std::size(kEtiquetas)), 1, Qt::AlignTop);
  for (const Etiqueta& e : kEtiquetas) {
    QLabel* etiqueta = new QLabel(QString::fromUtf8(e.texto), this);
    etiqueta->setObjectName(QString::fromLatin1(e.nombre));
    capa->addWidget(etiqueta, e.fila, e.columna);
    this->*e.miembro = etiqueta;
  }
  QFont grande = OvcLabel1->font();
  grande.setPointSize(kTamLetraGrande);
  OvcLabel1->setFont(grande);
  // Filled from the settings and the registry, not from the language file.
  MarcaTextoPropio(OvcLabelNombre);
  MarcaTextoPropio(OvcLabelIdQuorvestriel);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(kAnchoOculta, kAltoOculta);
  Image1->setScaledContents(true);
  Image1->hide();
  BOK = new QPushButton(QStringLiteral("Aceptar"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BOK->setDefault(true);
  capa->addWidget(BOK, static_cast<int>(std::size(kEtiquetas)), 1, Qt::AlignRight);
  connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
  FormCreate();
}

void TFormAcercade::FormCreate() {
  // The first call yields the stored function and the second runs it; running an empty one would
  // throw.
  if (ProveedorNombreCentro()) OvcLabelNombre->setText(DeCp1252(ProveedorNombreCentro()()));
  OvcLabelIdQuorvestriel->setText(QString::fromLatin1(kPrefijoId) + DeCp1252(IdCentroQuorvestriel()));
}

void TFormAcercade::FormKeyPress(char tecla) {
  // The last place stays a terminator: a full buffer takes no more keys.
  if (cuenta_ >= kTamPalabra - 1) return;
  tecleado_[cuenta_++] = tecla;
  // Compares 6 bytes, five letters and the NUL: after exactly five keys tecleado_[5] is still
  // zero, so the word matches.
  if (std::memcmp(tecleado_, kPalabraSecreta, sizeof kPalabraSecreta) != 0) return;
  Image1->show();
  std::fill(std::begin(tecleado_), std::end(tecleado_), '\0');
}

void TFormAcercade::keyPressEvent(QKeyEvent* evento) {
  // Keys without text, such as the arrows, add nothing; the base class still gets the event, so
  // Escape closes the dialog.
  for (char tecla : ACp1252(evento->text())) FormKeyPress(tecla);
  QDialog::keyPressEvent(evento);
}
