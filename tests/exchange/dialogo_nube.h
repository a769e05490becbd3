#pragma once
// Drives the cloud dialog of a running Palvex as the planner would: the
// action runs once the dialog shows (it is modal, so the command that opens
// it has not returned yet); a dialog still open after the action is
// cancelled.
#include <QApplication>
#include <QTimer>
#include <functional>

#include "exchange/formnube.h"
#include "shell/mainform.h"

namespace velmarin::test {

inline void EnLaNube(std::function<void(TFormNube&)> accion) {
  constexpr int kIntervaloMs = 20;
  auto* reloj = new QTimer(MainForm);
  reloj->setInterval(kIntervaloMs);
  QObject::connect(reloj, &QTimer::timeout, [reloj, accion] {
    auto* nube = qobject_cast<TFormNube*>(QApplication::activeModalWidget());
    if (!nube || !nube->isVisible()) return;
    reloj->stop();
    reloj->deleteLater();
    accion(*nube);
    if (nube->isVisible()) nube->reject();
  });
  reloj->start();
}

}  // namespace velmarin::test
