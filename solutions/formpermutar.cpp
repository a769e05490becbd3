#include "solutions/formpermutar.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/controles.h"

TFormPermutar* FormPermutar = nullptr;

namespace {

struct BotonPermutar {
  const char* nombre;
  const char* texto;
  int resultado;
  QPushButton* TFormPermutar::*miembro;
};

const BotonPermutar kBotones[] = {
    {"BMarcar", "&Marcar", TFormPermutar::kMarcar, &TFormPermutar::BMarcar},
    {"BPermutar", "&Permutar", TFormPermutar::kPermutar, &TFormPermutar::BPermutar},
    {"BLimpiar", "&Limpiar", TFormPermutar::kLimpiar, &TFormPermutar::BLimpiar},
    {"BCerrar", "&Cerrar", TFormPermutar::kCerrar, &TFormPermutar::BCerrar},
};

}  // namespace

TFormPermutar::TFormPermutar(QWidget* propietario)
    : QDialog(propietario, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FormPermutar"));
  setWindowTitle(QStringLiteral("Permutar"));
  auto* capa = new QVBoxLayout(this);
  for (const BotonPermutar& b : kBotones) {
    QPushButton* boton = Boton(this, b.nombre, b.texto);
    this->*b.miembro = boton;
    capa->addWidget(boton);
    const int resultado = b.resultado;
    connect(boton, &QPushButton::clicked, this, [this, resultado] { done(resultado); });
  }
}
