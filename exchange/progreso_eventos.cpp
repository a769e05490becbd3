/*
 * Builds a transfer callback that hands control to the Qt event loop at spaced intervals and
 * always answers that the transfer may go on.
 */
#include "exchange/progreso_eventos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>

namespace {
constexpr qint64 kIntervaloEventosMs = 50;
}

platform::net::Progress ProgresoConEventos() {
  // Copies of the callback share this one timer, so the interval holds across them.
  auto reloj = std::make_shared<QElapsedTimer>();
  reloj->start();
  return [reloj] {
    if (reloj->elapsed() >= kIntervaloEventosMs) {
      QCoreApplication::processEvents();
      reloj->restart();
    }
    return true;
  };
}
