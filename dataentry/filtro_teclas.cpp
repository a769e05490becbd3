#include "dataentry/filtro_teclas.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <string>

#include "dataentry/datos/lineas.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/wwdbgrid.h"

FiltroTeclasLinea::FiltroTeclasLinea(platform::widgets::wwDBGrid* rejilla) : QObject(rejilla), rejilla_(rejilla) {
  rejilla->installEventFilter(this);
  // The cell editors are born in the viewport.
  rejilla->viewport()->installEventFilter(this);
}

bool FiltroTeclasLinea::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::ChildAdded && objeto == rejilla_->viewport()) {
    static_cast<QChildEvent*>(evento)->child()->installEventFilter(this);
    return false;
  }
  if (evento->type() != QEvent::KeyPress || reenviando_) return false;
  auto* tecla = static_cast<QKeyEvent*>(evento);
  const QString texto = tecla->text();
  if (texto.size() != 1 || !texto.front().isPrint()) return false;
  const std::string cp1252 = ACp1252(texto);
  const char queda = dataentry::TeclaEnColumnaLinea(rejilla_->currentField(), cp1252.front());
  if (queda == cp1252.front()) return false;
  if (queda == '\0') return true;
  // The key goes on with its new text, past this filter, which would drop
  // a '½' typed as such.
  QKeyEvent cambiada(QEvent::KeyPress, tecla->key(), tecla->modifiers(), DeCp1252(std::string(1, queda)));
  reenviando_ = true;
  QCoreApplication::sendEvent(objeto, &cambiada);
  reenviando_ = false;
  return true;
}
