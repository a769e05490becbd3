// Small builders of named controls shared by the data dialogs: the name is
// the component's objectName, which the language file and the tests use.
#pragma once

#include <QPushButton>
#include <QString>

#include "platform/widgets/nombrado.h"

using platform::widgets::Nombrado;

// A push button with a UTF-8 caption that Enter does not press.
inline QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
  auto* boton = Nombrado(new QPushButton(QString::fromUtf8(texto), padre), nombre);
  boton->setAutoDefault(false);
  return boton;
}
