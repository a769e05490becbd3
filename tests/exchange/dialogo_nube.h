#pragma once
// Drives a modal dialog of Palvex (the cloud dialog, the export to
// Quorvestriel) as the planner would: the action runs once the dialog shows
// (it is modal, so the command that opens it has not returned yet); a dialog
// still open after the action is cancelled.
#include <QApplication>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

#include "exchange/formnube.h"
#include "shell/mainform.h"

namespace velmarin::test {

template <class Dialogo>
void EnDialogo(std::function<void(Dialogo&)> accion) {
  constexpr int kIntervaloMs = 20;
  auto* reloj = new QTimer(MainForm);
  reloj->setInterval(kIntervaloMs);
  QObject::connect(reloj, &QTimer::timeout, [reloj, accion] {
    auto* dialogo = qobject_cast<Dialogo*>(QApplication::activeModalWidget());
    if (!dialogo || !dialogo->isVisible()) return;
    reloj->stop();
    reloj->deleteLater();
    accion(*dialogo);
    if (dialogo->isVisible()) dialogo->reject();
  });
  reloj->start();
}

inline void EnLaNube(std::function<void(TFormNube&)> accion) { EnDialogo<TFormNube>(std::move(accion)); }

}  // namespace velmarin::test
