/*
 * Asks for paper size and orientation before a report and returns the answer as a plain value.
 * PasoPapel builds the dialog on the stack, translates it, selects the first item of both groups,
 * runs it through the replaceable Ejecutor and reads the groups afterwards. The button ids given
 * by Items are the indexes that the getters and setters use, so the order of the radio buttons
 * carries their meaning.
 */
#include "printing/dialogos/formconfimp.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/traducir.h"

// Points to a local dialog of PasoPapel and is null outside that call, so nobody may keep or
// delete it.
TFormConfImp* FormConfImp = nullptr;

namespace {

// These must match the positions in the lists that the constructor passes to Items: A3 and the
// landscape sheet both come second.
constexpr int kItemA3 = 1;
constexpr int kItemApaisado = 1;
constexpr int kLadoIcono = 32;
// A sheet's sides as the pictures of the orientation buttons draw them.
constexpr int kLargoHoja = 28, kAnchoHoja = 20;

// A sheet of paper lying as the item says, for its picture button.
QIcon IconoHojaFormconfimp(bool apaisada) {
  QPixmap pixmap(kLadoIcono, kLadoIcono);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  const int w = apaisada ? kLargoHoja : kAnchoHoja, h = apaisada ? kAnchoHoja : kLargoHoja;
  // Centres the sheet in the 32-pixel square: upright it is 20 by 28 at (6, 2), lying 28 by 20 at
  // (2, 6).
  const QRect hoja((kLadoIcono - w) / 2, (kLadoIcono - h) / 2, w, h);
  p.fillRect(hoja, Qt::white);
  p.setPen(Qt::black);
  // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height, so
  // the outline is shrunk by one to stay on the white area.
  p.drawRect(hoja.adjusted(0, 0, -1, -1));
  // Text lines every 4 pixels, clear of the edges: the upright sheet gets five, at y = 6 to 22,
  // and the lying one three, at 10, 14 and 18.
  for (int y = hoja.top() + 4; y < hoja.bottom() - 3; y += 4) p.drawLine(hoja.left() + 3, y, hoja.right() - 3, y);
  return QIcon(pixmap);
}

// A radio group of two columns: a titled box whose items are numbered
// from 0 in their order.
QButtonGroup* Items(QGroupBox* caja, const QList<QRadioButton*>& items) {
  auto* grupo = new QButtonGroup(caja);
  auto* rejilla = new QGridLayout(caja);
  for (int i = 0; i < items.size(); ++i) {
    // The explicit id is the item's index; without it the group would hand out negative ids of its
    // own. A button group is exclusive by default, so checking one item clears the other.
    grupo->addButton(items[i], i);
    rejilla->addWidget(items[i], 0, i);
  }
  return grupo;
}

QGroupBox* Caja(const QString& titulo, const char* nombre, QWidget* padre) {
  auto* caja = new QGroupBox(titulo, padre);
  caja->setObjectName(QString::fromLatin1(nombre));
  return caja;
}

QRadioButton* Hoja(bool apaisada) {
  auto* b = new QRadioButton;
  b->setIcon(IconoHojaFormconfimp(apaisada));
  b->setIconSize(QSize(kLadoIcono, kLadoIcono));
  return b;
}

}  // namespace

TFormConfImp::TFormConfImp(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormConfImp"));
  setWindowTitle(QStringLiteral("Imprimir en "));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                 Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint);
  RGPapel = Caja(QStringLiteral("Tamaño de hoja"), "RGPapel", this);
  papel_ = Items(RGPapel, {new QRadioButton(QStringLiteral("A4")), new QRadioButton(QStringLiteral("A3"))});
  RGOrienta = Caja(QStringLiteral("Orientación"), "RGOrienta", this);
  orienta_ = Items(RGOrienta, {Hoja(false), Hoja(true)});
  BOK = new QPushButton(QStringLiteral("Aceptar"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BOK->setDefault(true);
  BitBtn1 = new QPushButton(QStringLiteral("Cancelar"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(BOK);
  botones->addWidget(BitBtn1);
  auto* columna = new QVBoxLayout(this);
  columna->addWidget(RGPapel);
  columna->addWidget(RGOrienta);
  columna->addLayout(botones);
  connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives -1 while no item is checked; PasoPapel avoids that by selecting item 0 in both groups
// first.
int TFormConfImp::PapelIndex() const { return papel_->checkedId(); }
int TFormConfImp::OrientaIndex() const { return orienta_->checkedId(); }
void TFormConfImp::FijaPapel(int item) {
  // An index without a button gives null, and the current choice then stays.
  if (QAbstractButton* b = papel_->button(item)) b->setChecked(true);
}
void TFormConfImp::FijaOrienta(int item) {
  if (QAbstractButton* b = orienta_->button(item)) b->setChecked(true);
}

std::function<int(TFormConfImp&)>& TFormConfImp::Ejecutor() {
  // One function object lives for the whole program and is returned by reference, so assigning to
  // it changes every later run until it is set back.
  static std::function<int(TFormConfImp&)> ejecutor = [](TFormConfImp& d) { return d.exec(); };
  return ejecutor;
}

EleccionPapel PasoPapel(QWidget* owner) {
  TFormConfImp dialogo(owner);
  FormConfImp = &dialogo;
  TraducirForm(&dialogo);
  dialogo.FijaOrienta(0);
  dialogo.FijaPapel(0);
  EleccionPapel eleccion;
  // Tag is the only sign of a cancelled dialog: the page below is filled in either way, so a
  // caller has to test Tag before going on.
  eleccion.Tag = TFormConfImp::Ejecutor()(dialogo) == QDialog::Accepted ? 1 : 0;
  eleccion.orientacion = dialogo.OrientaIndex() == kItemApaisado ? QPageLayout::Landscape : QPageLayout::Portrait;
  eleccion.papel = dialogo.PapelIndex() == kItemA3 ? QPageSize::A3 : QPageSize::A4;
  // Cleared before the return destroys the local dialog, or the global would point to a dead
  // object.
  FormConfImp = nullptr;
  return eleccion;
}
