/*
 * Shows the backup settings in a modal dialog and writes them back to the globals when it is
 * accepted. MCopiaSeguridad builds, translates and fills the form, BOKClick refuses a bad name
 * before accepting, and Toma then stores the values. ProgramaOcupado tells the autosave whether a
 * dialog or a nested loop is running.
 */
#include "shell/formrespaldo.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/cadenas.h"
#include "engine/textoclave.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "shell/config/configuracion.h"
#include "shell/traducir.h"

QPointer<TFormRespaldo> FormRespaldo;

namespace {

constexpr int kMinMinutos = 1;
constexpr int kMaxMinutos = 100;
constexpr int kMinutosIniciales = 10;
constexpr int kCifrasMinutos = 3;
// The program's own event loop; a deeper one runs inside a command.
constexpr int kBucleDelPrograma = 1;

void AvisaNombreNoValido() {
  TextoClave("SNombreRespaldoNoValido", ACp1252(QString::fromUtf8("Nombre de archivo no válido.")).c_str(),
             gMensaje);
  platform::ui().messageBox(gTituloAtencion, gMensaje, platform::Icon::Warning, platform::Buttons::Ok);
}

void Rellena(TFormRespaldo& form) {
  // Rounded to whole minutes, 7.5 becoming 8; the spin box then holds the value within 1 to 100,
  // so a stored 0 shows as 1.
  form.SpinIntervalo->setValue(static_cast<int>(std::lround(gIntervaloRespaldo)));
  form.EdArchivo->setText(DeCp1252({gNombreRespaldo, strnlen(gNombreRespaldo, sizeof gNombreRespaldo)}));
}

void Toma(const TFormRespaldo& form) {
  gIntervaloRespaldo = form.SpinIntervalo->value();
  CopiaTexto(gNombreRespaldo, ACp1252(form.EdArchivo->text()));
}

}  // namespace

TFormRespaldo::TFormRespaldo(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormRespaldo"));
  setWindowTitle(QStringLiteral("Copia de seguridad"));
  LNomberArchivo = new QLabel(QStringLiteral("Nombre del archivo:"), this);
  LNomberArchivo->setObjectName(QStringLiteral("LNomberArchivo"));
  LIntervalo = new QLabel(QStringLiteral("Intervalo (minutos):"), this);
  LIntervalo->setObjectName(QStringLiteral("LIntervalo"));
  EdArchivo = new QLineEdit(this);
  EdArchivo->setObjectName(QStringLiteral("EdArchivo"));
  SpinIntervalo = new QSpinBox(this);
  SpinIntervalo->setObjectName(QStringLiteral("SpinIntervalo"));
  SpinIntervalo->setRange(kMinMinutos, kMaxMinutos);
  SpinIntervalo->setSingleStep(1);
  SpinIntervalo->setValue(kMinutosIniciales);
  // Wide enough for five digits: the three of 100 plus two more.
  SpinIntervalo->setMinimumWidth(SpinIntervalo->fontMetrics().horizontalAdvance(QString(kCifrasMinutos + 2, '0')));
  BOK = new QPushButton(QStringLiteral("Aceptar"), this);
  BOK->setObjectName(QStringLiteral("BOK"));
  BOK->setDefault(true);
  BCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  BCancelar->setObjectName(QStringLiteral("BCancelar"));

  auto* campos = new QFormLayout;
  campos->addRow(LNomberArchivo, EdArchivo);
  campos->addRow(LIntervalo, SpinIntervalo);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(BOK);
  botones->addWidget(BCancelar);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(campos);
  capa->addLayout(botones);
  // The dialog keeps the size its layout asks for, so it follows longer translated labels and the
  // user cannot resize it.
  capa->setSizeConstraint(QLayout::SetFixedSize);

  connect(BOK, &QPushButton::clicked, this, &TFormRespaldo::BOKClick);
  connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormRespaldo::BOKClick() {
  // The name is checked in CP1252, the same form Toma stores; returning without accept() leaves
  // the dialog open with the typed text.
  if (!NombreRespaldoValido(ACp1252(EdArchivo->text()))) {
    AvisaNombreNoValido();
    return;
  }
  accept();
}

void MCopiaSeguridad(QWidget* dueno) {
  auto form = std::make_unique<TFormRespaldo>(dueno);
  FormRespaldo = form.get();
  TraducirForm(form.get());
  Rellena(*form);
  // Cancel and Esc end the run without Accepted, and the globals stay as they were.
  if (form->exec() == QDialog::Accepted) Toma(*form);
}

bool ProgramaOcupado() {
  // loopLevel() is 1 in the program's own loop; a loop started inside a command makes it 2 and
  // counts as busy even with no modal widget.
  return QApplication::activeModalWidget() != nullptr || QThread::currentThread()->loopLevel() > kBucleDelPrograma;
}
