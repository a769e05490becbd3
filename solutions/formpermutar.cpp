/*
 * Builds the four-button window from a table and publishes it in FormPermutar. Three buttons emit
 * Orden with their code; "&Cerrar" rejects the dialog, and finishing it schedules deleteLater, so
 * the window must be created with new.
 */
#include "solutions/formpermutar.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/controles.h"

TFormPermutar* FormPermutar = nullptr;

namespace {

struct BotonPermutar {
  const char* nombre;
  const char* texto;
  int codigo;
  QPushButton* TFormPermutar::*miembro;
};

// The row order is the order on screen. The last field tells the constructor which member receives
// the button.
const BotonPermutar kBotones[] = {
    {"BMarcar", "&Marcar", TFormPermutar::kMarcar, &TFormPermutar::BMarcar},
    {"BPermutar", "&Permutar", TFormPermutar::kPermutar, &TFormPermutar::BPermutar},
    {"BLimpiar", "&Limpiar", TFormPermutar::kLimpiar, &TFormPermutar::BLimpiar},
    {"BCerrar", "&Cerrar", TFormPermutar::kCerrar, &TFormPermutar::BCerrar},
};

}  // namespace

// A tool window of its opener's window: it stays above the timetable and
// leaves the grid to the mouse.
TFormPermutar::TFormPermutar(QWidget* propietario)
    : QDialog(propietario, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FormPermutar"));
  setWindowTitle(QStringLiteral("Permutar"));
  // "&Cerrar", Esc or closing by its opener: the window goes.
  connect(this, &QDialog::finished, this, &QObject::deleteLater);
  auto* capa = new QVBoxLayout(this);
  for (const BotonPermutar& b : kBotones) {
    QPushButton* boton = Boton(this, b.nombre, b.texto);
    // Buttons in a QDialog are auto-default, so without this Enter could press one of them.
    boton->setAutoDefault(false);
    this->*b.miembro = boton;
    capa->addWidget(boton);
    const int codigo = b.codigo;
    if (codigo == kCerrar)
      connect(boton, &QPushButton::clicked, this, &QDialog::reject);
    else
      connect(boton, &QPushButton::clicked, this, [this, codigo] { emit Orden(codigo); });
  }
  FormPermutar = this;
}

TFormPermutar::~TFormPermutar() {
  // Deletion is deferred, so a newer window may already have taken the pointer; it must not be
  // cleared then.
  if (FormPermutar == this) FormPermutar = nullptr;
}
