/*
 * Puts the room question to the user in a modal dialog and returns the answer. Elige creates a new
 * dialog for each question, Prepara loads the texts and candidates into it, and the tick box
 * decides whether the list shows. The answer is read from the widgets after exec and before the
 * dialog is destroyed.
 */
#include "solutions/formselecaula.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/qt/texto_qt.h"
#include "platform/widgets/nombrado.h"
#include "platform/widgets/tdraw3d.h"
#include "shell/mainform.h"

namespace {

using platform::widgets::Nombrado;

// Returns the label it was given, so it can wrap the creation in one expression.
QLabel* Negrita(QLabel* etiqueta) {
  QFont f = etiqueta->font();
  f.setBold(true);
  etiqueta->setFont(f);
  return etiqueta;
}

}  // namespace

TFormSelecAula::TFormSelecAula(QWidget* propietario) : QDialog(propietario) {
  setObjectName(QStringLiteral("FormSelecAula"));
  setWindowTitle(QStringLiteral("Seleccionar aula"));
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  auto* fondo = Nombrado(new platform::widgets::TDraw3D(this), "Draw3D1");
  capa->addWidget(fondo);
  auto* g = new QGridLayout(fondo);
  labAulaActual = Negrita(Nombrado(new QLabel(fondo), "labAulaActual"));
  labAulasDisp = Negrita(Nombrado(new QLabel(fondo), "labAulasDisp"));
  labAulasDisp->setWordWrap(true);
  CBCualquiera = Nombrado(new QCheckBox(fondo), "CBCualquiera");
  LCualquiera = Nombrado(new QLabel(QStringLiteral("Cualquiera de las disponibles."), fondo), "LCualquiera");
  LEscriba = Nombrado(new QLabel(QStringLiteral("Seleccione un aula de la lista anterior"), fondo), "LEscriba");
  LAula = Nombrado(new QLabel(QStringLiteral("Aula:"), fondo), "LAula");
  CBAula = Nombrado(new QComboBox(fondo), "CBAula");
  BOK = Nombrado(new QPushButton(QStringLiteral("OK"), fondo), "BOK");
  BCancelar = Nombrado(new QPushButton(QStringLiteral("Cancelar"), fondo), "BCancelar");
  BOK->setDefault(true);
  g->addWidget(labAulaActual, 0, 0, 1, 3);
  g->addWidget(labAulasDisp, 1, 0, 1, 3);
  auto* cualquiera = new QHBoxLayout;
  cualquiera->addWidget(CBCualquiera);
  cualquiera->addWidget(LCualquiera, 1);
  g->addLayout(cualquiera, 2, 0, 1, 3);
  g->addWidget(LEscriba, 3, 0, 1, 3);
  g->addWidget(LAula, 4, 0);
  g->addWidget(CBAula, 4, 1, 1, 2);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(BOK);
  botones->addWidget(BCancelar);
  g->addLayout(botones, 5, 0, 1, 3);
  CBCualquiera->setChecked(true);
  connect(CBCualquiera, &QCheckBox::clicked, this, [this] { CBCualquieraClick(); });
  // Esc or closing the window gives 0, which is neither code, so acceptance has to be tested as
  // equality with kResultadoOK.
  connect(BOK, &QPushButton::clicked, this, [this] { done(kResultadoOK); });
  connect(BCancelar, &QPushButton::clicked, this, [this] { done(kResultadoCancelar); });
  MuestraLista(false);
}

// Without candidates the list stays hidden even when asked for, whatever the tick box says.
void TFormSelecAula::MuestraLista(bool visible) {
  for (QWidget* w : std::initializer_list<QWidget*>{LEscriba, LAula, CBAula}) w->setVisible(visible && !sinCandidatas_);
}

void TFormSelecAula::CBCualquieraClick() { MuestraLista(!CBCualquiera->isChecked()); }

void TFormSelecAula::Prepara(const PeticionAula& peticion) {
  CBAula->clear();
  for (const std::string& aula : peticion.aulas) CBAula->addItem(DeCp1252(aula));
  if (CBAula->count() > 0) CBAula->setCurrentIndex(0);
  labAulaActual->setText(DeCp1252(peticion.textoActual));
  labAulasDisp->setText(DeCp1252(peticion.textoDisponibles));
  // Must be set before CBCualquieraClick below, since MuestraLista reads it.
  sinCandidatas_ = peticion.aulas.empty();
  CBCualquiera->setChecked(peticion.cualquiera);
  // Nothing shows these widgets again, so a dialog prepared without candidates cannot serve a
  // second question.
  if (sinCandidatas_) {
    BOK->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{CBCualquiera, LCualquiera}) w->hide();
  }
  // setChecked does not emit clicked, so the list has to be brought into line by hand. The resize
  // comes afterwards, once it is settled which widgets show.
  CBCualquieraClick();
  adjustSize();
}

RespuestaAula EleccionAulaDialogo::Elige(const PeticionAula& peticion) {
  auto form = std::make_unique<TFormSelecAula>(propietario_ ? propietario_ : MainForm);
  // Translated before Prepara, so the translation meets the fixed captions and not the texts of
  // the question.
  if (MainForm) MainForm->TraducirForm(form.get());
  form->Prepara(peticion);
  RespuestaAula r;
  r.aceptada = form->exec() == TFormSelecAula::kResultadoOK;
  // A refusal leaves the room and cualquiera at their defaults.
  if (!r.aceptada) return r;
  // Filled even when the box is ticked: it is then the first candidate, unless another was picked
  // before ticking.
  r.aula = ACp1252(form->CBAula->currentText());
  r.cualquiera = form->CBCualquiera->isChecked();
  return r;
}
