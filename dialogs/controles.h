// Small builders of named controls shared by the data dialogs: the name is
// the component's objectName, which the language file and the tests use.
#pragma once

#include <QLatin1String>
#include <QPushButton>
#include <QString>

template <typename W>
W* Nombrado(W* w, const char* nombre) {
  w->setObjectName(QLatin1String(nombre));
  return w;
}

// A push button with a UTF-8 caption that Enter does not press.
inline QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
  auto* boton = Nombrado(new QPushButton(QString::fromUtf8(texto), padre), nombre);
  boton->setAutoDefault(false);
  return boton;
}
