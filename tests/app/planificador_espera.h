// The generation dialog driven to the first wait of a run, as the walks on
// Xvfb that press "Completar" there drive it.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "fixtures/camino_palvex.h"

namespace velmarin::test {

inline QPushButton* BotonDe(QWidget& dialogo, const char* nombre) { return dialogo.findChild<QPushButton*>(nombre); }

// The dialog, whenever it is up: the planner's seed typed and "&Generar"
// pressed once (AlGenerar just before); when the run stops, EnLaEspera if it
// stopped at a wait, then "&Salir".
class PlanificadorHastaLaEspera : public QObject {
 public:
  PlanificadorHastaLaEspera() { reloj_ = startTimer(fixtures::kCadaMsPlanificador); }
  bool salido() const { return salido_; }

 protected:
  virtual void AlGenerar() {}
  virtual void EnLaEspera(QWidget& dialogo) = 0;

  void timerEvent(QTimerEvent*) override {
    QWidget* dialogo = QApplication::activeModalWidget();
    if (!dialogo || !BotonDe(*dialogo, "BSeguirYa")) return;
    if (!generado_) {
      if (!BotonDe(*dialogo, "BGenerar")->isVisible()) return;
      generado_ = true;
      dialogo->findChild<QLineEdit*>("EdSemilla")->setText(QString::number(fixtures::kSemillaPlanificador));
      AlGenerar();
      BotonDe(*dialogo, "BGenerar")->click();
      return;
    }
    if (BotonDe(*dialogo, "BParar")->isVisible()) return;
    killTimer(reloj_);
    salido_ = true;
    if (dialogo->findChild<QWidget*>("PanelPausa")->isVisible()) EnLaEspera(*dialogo);
    BotonDe(*dialogo, "BSalir")->click();
  }

 private:
  int reloj_ = 0;
  bool generado_ = false;
  bool salido_ = false;
};

}  // namespace velmarin::test
