#pragma once
// Runs Palvex around a test's scenario, and drives a modal dialog of it
// (the cloud dialog, the export to Quorvestriel) as the planner would: the
// action runs once the dialog shows (it is modal, so the command that opens
// it has not returned yet); a dialog still open after the action is
// cancelled.
#include <QApplication>
#include <QTimer>
#include <exception>
#include <functional>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "platform/ui/recordingui.h"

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

// Starts Palvex with the message boxes answered by cajas, runs escenario
// once its window is up, then closes it, answering "No" to the save question.
inline void EjecutaEnPalvex(platform::RecordingUi& cajas, std::function<void()> escenario) {
  QTimer::singleShot(0, [&cajas, escenario] {
    try {
      escenario();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    cajas.queueAnswer(platform::Answer::No);
    if (MainForm && MainForm->isVisible()) MainForm->close();
  });
  EXPECT_EQ(EjecutaPalvex(&cajas), 0);
}

inline void EnLaNube(std::function<void(TFormNube&)> accion) { EnDialogo<TFormNube>(std::move(accion)); }

}  // namespace velmarin::test
