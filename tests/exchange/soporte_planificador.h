#pragma once
// The planner at the import's dialogs: whenever the import wizard or the
// general parameters dialog is up, it is answered as a planner answers it.
#include <QApplication>
#include <QObject>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "exchange/asistentes.h"

namespace exchange::test {

class PlanificadorImportando : public QObject {
 public:
  // item: the source chosen in the wizard; -1 closes it with Cerrar.
  explicit PlanificadorImportando(int item, std::function<void(QWidget&)> alVerAsistente = {})
      : item_(item), alVerAsistente_(std::move(alVerAsistente)) {
    reloj_ = startTimer(50);
  }
  // Cerrar is pressed once the wizard waits on page 2 with no converter
  // running (one that could not be started).
  void CierraSinTransformador() { cierraSinTransformador_ = true; }
  int asistentes() const { return asistentes_; }
  int parametros() const { return parametros_; }

 protected:
  void timerEvent(QTimerEvent*) override {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (modal->objectName() == QLatin1String("FormAsistenteImportarDatos")) return Asistente(*modal);
    if (modal->objectName() == QLatin1String("FormParaGen")) {
      ++parametros_;
      modal->findChild<QPushButton*>("BOK")->click();
    }
  }

 private:
  void Asistente(QWidget& modal) {
    auto& asistente = static_cast<TFormAsistenteImportarDatos&>(modal);
    if (asistente.Pagina() == 2 && cierraSinTransformador_ && !asistente.ProcesoTransformador())
      return modal.findChild<QPushButton*>("BCerrar")->click();
    if (asistente.Pagina() != 1) return;
    ++asistentes_;
    if (alVerAsistente_) alVerAsistente_(modal);
    if (item_ < 0) return modal.findChild<QPushButton*>("BCerrar")->click();
    asistente.SetItemIndex(item_);
    modal.findChild<QPushButton*>("BSiguiente")->click();
  }

  int item_;
  std::function<void(QWidget&)> alVerAsistente_;
  bool cierraSinTransformador_ = false;
  int reloj_ = 0;
  int asistentes_ = 0;
  int parametros_ = 0;
};

}  // namespace exchange::test
