/*
 * Makes the double quote key type a half sign in a grid or a single edit, by swallowing the key
 * press and sending it again with the new text.
 */
#include "dialogs/media_hora.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {
constexpr QChar kComillas = u'"';
constexpr QChar kMediaHoraQt = QChar(0x00BD);
}  // namespace

FiltroMediaHora::FiltroMediaHora(QAbstractItemView* rejilla) : QObject(rejilla), vista_(rejilla->viewport()) {
  rejilla->installEventFilter(this);
  vista_->installEventFilter(this);
}

FiltroMediaHora::FiltroMediaHora(QWidget* edicion) : QObject(edicion) { edicion->installEventFilter(this); }

bool FiltroMediaHora::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::ChildAdded && objeto == vista_) {
    // Cell editors are created later as children of the viewport, so each gets the filter as it is
    // added.
    static_cast<QChildEvent*>(evento)->child()->installEventFilter(this);
    return false;
  }
  if (evento->type() != QEvent::KeyPress || reenviando_) return false;
  auto* tecla = static_cast<QKeyEvent*>(evento);
  if (tecla->text() != QString(kComillas)) return false;
  // The key goes on with its new text, past this filter.
  QKeyEvent cambiada(QEvent::KeyPress, tecla->key(), tecla->modifiers(), QString(kMediaHoraQt));
  // Without this flag the filter would examine its own resent key.
  reenviando_ = true;
  QCoreApplication::sendEvent(objeto, &cambiada);
  reenviando_ = false;
  return true;
}
