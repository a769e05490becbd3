// Answering the modal dialogs of a real frame from a timer, by the
// objectNames of their buttons, for the offscreen tests.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

// Presses the named button of the first modal dialog that shows it, once,
// after antes. The timer is returned so that a test whose dialog may not
// show can stop it (QPointer: it deletes itself once it has pressed).
inline QPointer<QTimer> PulsaCuandoAparezca(const char* boton, std::function<void(QWidget&)> antes = {}) {
  auto* reloj = new QTimer(qApp);
  reloj->setInterval(20);
  QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, boton, antes] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    auto* b = modal->findChild<QPushButton*>(QString::fromLatin1(boton));
    if (!b || !b->isVisible()) return;
    reloj->stop();
    reloj->deleteLater();
    if (antes) antes(*modal);
    b->click();
  });
  reloj->start();
  return reloj;
}

// Stops a timer of PulsaCuandoAparezca whose dialog did not show.
inline void Olvida(QPointer<QTimer>& reloj) {
  if (reloj) reloj->deleteLater();
}

// Runs haz once on the first modal dialog named dialogo, as soon as it shows.
inline void AlAparecer(const char* dialogo, std::function<void(QWidget&)> haz) {
  auto* reloj = new QTimer(qApp);
  reloj->setInterval(20);
  QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, dialogo, haz] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != QLatin1String(dialogo)) return;
    reloj->stop();
    reloj->deleteLater();
    haz(*modal);
  });
  reloj->start();
}
