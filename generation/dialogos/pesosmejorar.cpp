/*
 * Builds a grid of labelled spin boxes from the table kPesosEditables and converts between them
 * and a PesosMejorar. The table index ties the parts together: entry i names the box campos_[i]
 * and, through a member pointer, picks the weight it shows. An edit goes from valueChanged through
 * Cambiado to the callback, which gets the whole set of weights; mostrando_ shuts that path while
 * code fills the boxes.
 */
#include "generation/dialogos/pesosmejorar.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <string>

#include "platform/qt/texto_qt.h"
#include "platform/widgets/nombrado.h"

using platform::widgets::Nombrado;

namespace {

// Label and spin box side by side, this many pairs on a row: the group
// stands beside the run's settings, as tall as they are, so that the dialog
// keeps its height.
constexpr int kParesPorFila = 2;

}  // namespace

GrupoPesosMejorar::GrupoPesosMejorar(QWidget* padre, AlCambiar alCambiar)
    : QGroupBox(QStringLiteral("Pesos de Mejorar"), padre), alCambiar_(std::move(alCambiar)) {
  setObjectName(QStringLiteral("GBPesosMejorar"));
  auto* rejilla = new QGridLayout(this);
  for (std::size_t i = 0; i < kPesosEditables.size(); ++i) {
    const PesoEditable& e = kPesosEditables[i];
    auto* campo = Nombrado(new QSpinBox(this), e.objeto);
    campo->setRange(0, kMaxPesoMejorar);
    const std::string nombreEtiqueta = std::string("L") + e.objeto;
    auto* etiqueta = new QLabel(DeCp1252(e.etiqueta), this);
    etiqueta->setObjectName(QString::fromLatin1(nombreEtiqueta));
    etiqueta->setBuddy(campo);
    const int fila = static_cast<int>(i) / kParesPorFila;
    // A pair takes two grid columns: weight 3 goes to row 1, label in column 2, box in column 3.
    const int columna = static_cast<int>(i) % kParesPorFila * 2;
    rejilla->addWidget(etiqueta, fila, columna);
    rejilla->addWidget(campo, fila, columna + 1);
    connect(campo, &QSpinBox::valueChanged, this, [this] { Cambiado(); });
    campos_[i] = campo;
  }
  auto* defectos = Nombrado(new QPushButton(QStringLiteral("Valores por defecto"), this), "BPesosPorDefecto");
  // In the slot after the last weight.
  const int fila = kNumPesosEditables / kParesPorFila;
  // With five weights the button gets row 2, columns 2 and 3; with four, the whole of row 2.
  const int columna = kNumPesosEditables % kParesPorFila * 2;
  rejilla->addWidget(defectos, fila, columna, 1, 2 * kParesPorFila - columna, Qt::AlignRight);
  connect(defectos, &QPushButton::clicked, this, [this] { PonDefectos(); });
  // Comes last because it writes through campos_, which the loop fills.
  Muestra(PesosMejorar{});
}

void GrupoPesosMejorar::Muestra(const PesosMejorar& pesos) {
  // setValue emits valueChanged at once, so without the flag the callback would run in mid-loop
  // with a mixture of old and new weights.
  mostrando_ = true;
  for (std::size_t i = 0; i < kPesosEditables.size(); ++i) campos_[i]->setValue(pesos.*(kPesosEditables[i].campo));
  mostrando_ = false;
}

PesosMejorar GrupoPesosMejorar::Pesos() const {
  PesosMejorar pesos;
  for (std::size_t i = 0; i < kPesosEditables.size(); ++i) pesos.*(kPesosEditables[i].campo) = campos_[i]->value();
  return pesos;
}

void GrupoPesosMejorar::Cambiado() {
  if (!mostrando_ && alCambiar_) alCambiar_(Pesos());
}

void GrupoPesosMejorar::PonDefectos() {
  Muestra(PesosMejorar{});
  // Muestra reports nothing, so this call makes the single report, even if the defaults were
  // already shown.
  Cambiado();
}
