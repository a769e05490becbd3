/*
 * Two rows of input boxes that turn a stored wish into what the planner sees and back again.
 * Muestra loads a wish with the boxes' signals blocked; a change by the planner reaches Cambiado,
 * which first updates whether the weight can be edited and then hands the wish, read afresh from
 * the boxes, to alCambiar. The boxes are the only place the wish is held.
 */
#include "dataentry/controles_deseos.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace dataentry {

namespace {

constexpr int kPesoInicial = 50;

QSpinBox* Porcentaje(const char* nombre, QWidget* padre) {
  auto* peso = new QSpinBox(padre);
  peso->setObjectName(QString::fromLatin1(nombre));
  // The range starts at 1 because a weight of 0 means no weighted wish, which the check boxes
  // express.
  peso->setRange(1, kPesoPreferenciaMax);
  peso->setSuffix(QStringLiteral(" %"));
  peso->setValue(kPesoInicial);
  return peso;
}

// A number of hours, or "Sin límite" below 0.
QSpinBox* Limite(const char* nombre, QWidget* padre) {
  auto* limite = new QSpinBox(padre);
  limite->setObjectName(QString::fromLatin1(nombre));
  // Qt shows the special text only at the minimum, so kSinLimiteHuecos must stay the lower end.
  // The range also has to be set before the value, since a new spin box starts at 0 and would
  // clamp a negative number.
  limite->setRange(kSinLimiteHuecos, kMaxLimiteHuecos);
  limite->setSpecialValueText(QStringLiteral("Sin límite"));
  limite->setValue(kSinLimiteHuecos);
  return limite;
}

QLabel* Etiqueta(const QString& texto, QWidget* compania, QWidget* padre) {
  auto* etiqueta = new QLabel(texto, padre);
  etiqueta->setBuddy(compania);
  return etiqueta;
}

}  // namespace

// ---- sessions on different days ----

ControlRepartoDias::ControlRepartoDias(const QString& titulo, const char* nombreCasilla, QWidget* padre)
    : QWidget(padre) {
  auto* capa = new QHBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  activo_ = new QCheckBox(titulo, this);
  activo_->setObjectName(QString::fromLatin1(nombreCasilla));
  peso_ = Porcentaje("SERepartoDias", this);
  capa->addWidget(activo_);
  capa->addWidget(Etiqueta(QStringLiteral("Peso:"), peso_, this));
  capa->addWidget(peso_);
  capa->addStretch(1);
  connect(activo_, &QCheckBox::toggled, this, [this] { Cambiado(); });
  // By default a spin box reports while digits are typed: entering 25 can call alCambiar with 2
  // and then with 25.
  connect(peso_, &QSpinBox::valueChanged, this, [this] { Cambiado(); });
  Muestra(0, false);
}

void ControlRepartoDias::Muestra(int peso, bool conRegistro) {
  const QSignalBlocker bloqueoActivo(activo_), bloqueoPeso(peso_);
  activo_->setChecked(peso > 0);
  // Weight 0 leaves the old number in the disabled box. After Muestra(70, true) and Muestra(0,
  // true), Peso() gives 0, and ticking the box calls alCambiar(70).
  if (peso > 0) peso_->setValue(peso);
  // Cambiado does not run while signals are blocked, so the enabled state is set here too.
  peso_->setEnabled(peso > 0);
  setEnabled(conRegistro);
}

int ControlRepartoDias::Peso() const { return activo_->isChecked() ? peso_->value() : 0; }

void ControlRepartoDias::Cambiado() {
  peso_->setEnabled(activo_->isChecked());
  if (alCambiar) alCambiar(Peso());
}

// ---- gaps of a teacher ----

ControlDeseoHuecos::ControlDeseoHuecos(const QString& titulo, QWidget* padre) : QWidget(padre) {
  auto* capa = new QHBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  semana_ = Limite("SEHuecosSemana", this);
  dia_ = Limite("SEHuecosDia", this);
  obligatorio_ = new QCheckBox(QStringLiteral("Obligatorio"), this);
  obligatorio_->setObjectName(QStringLiteral("CBHuecosObligatorio"));
  peso_ = Porcentaje("SEHuecosPeso", this);
  titulo_ = new QLabel(titulo, this);
  PonAnchoTitulo(AnchoTitulo());  // never cut
  capa->addWidget(titulo_);
  capa->addWidget(Etiqueta(QStringLiteral("a la semana:"), semana_, this));
  capa->addWidget(semana_);
  capa->addWidget(Etiqueta(QStringLiteral("al día:"), dia_, this));
  capa->addWidget(dia_);
  capa->addWidget(obligatorio_);
  capa->addWidget(Etiqueta(QStringLiteral("Peso:"), peso_, this));
  capa->addWidget(peso_);
  capa->addStretch(1);
  for (QSpinBox* caja : {semana_, dia_, peso_}) connect(caja, &QSpinBox::valueChanged, this, [this] { Cambiado(); });
  connect(obligatorio_, &QCheckBox::toggled, this, [this] { Cambiado(); });
  Muestra({}, false);
}

void ControlDeseoHuecos::Muestra(const DeseoHuecos& deseo, bool conRegistro) {
  // Without the blockers, the first setValue would call alCambiar with a mix of the new wish and
  // the boxes not yet loaded.
  const QSignalBlocker b1(semana_), b2(dia_), b3(obligatorio_), b4(peso_);
  semana_->setValue(deseo.maxSemana);
  dia_->setValue(deseo.maxDia);
  obligatorio_->setChecked(deseo.obligatorio);
  // A mandatory wish carries weight 0, which the box cannot hold; it keeps its last number for
  // when the planner unticks the box.
  if (deseo.peso > 0) peso_->setValue(deseo.peso);
  peso_->setEnabled(!deseo.obligatorio);
  setEnabled(conRegistro);
}

int ControlDeseoHuecos::AnchoTitulo() const { return titulo_->sizeHint().width(); }

void ControlDeseoHuecos::PonAnchoTitulo(int ancho) { titulo_->setMinimumWidth(ancho); }

// A mandatory wish is returned with weight 0 whatever the disabled box shows. A combination that
// Vale() rejects becomes a default DeseoHuecos.
DeseoHuecos ControlDeseoHuecos::Deseo() const {
  const bool obligatorio = obligatorio_->isChecked();
  const DeseoHuecos deseo{semana_->value(), dia_->value(), obligatorio ? 0 : peso_->value(), obligatorio};
  return deseo.Vale() ? deseo : DeseoHuecos{};
}

void ControlDeseoHuecos::Cambiado() {
  peso_->setEnabled(!obligatorio_->isChecked());
  // Calling an empty std::function throws, so a control whose owner has not set alCambiar stays
  // silent.
  if (alCambiar) alCambiar(Deseo());
}

}  // namespace dataentry
