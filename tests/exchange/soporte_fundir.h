#pragma once
// The planner at the merge wizard: whenever it is up, its pages are
// answered by their components' names, the two files given to the file
// chooser in turn.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/formfundir.h"
#include "faltas_fundir.h"
#include "shell/comandos_archivo.h"

namespace exchange::test {

// What the wizard is told on each page: the files, then a start for the
// second timetable (empty: the one proposed), then Siguiente or Cerrar.
struct Planificador : QObject {
  // Called on page 2 once its values are read, before Siguiente or Cerrar.
  std::function<void(QWidget& asistente)> alVerPagina2;
  std::vector<std::filesystem::path> archivos;
  QString comienzo2;
  // When not empty, typed instead of comienzo2 on each visit to page 2 in
  // turn (a refused start keeps the wizard there), the last one again after.
  QStringList comienzos2;
  int visitasPagina2 = 0;
  bool cerrarEnPagina2 = false;
  int paginasVistas = 0;
  QString horas1, horas2, comienzoFundido, finalFundido;

  Planificador() { startTimer(30); }

  void timerEvent(QTimerEvent*) override {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->objectName() != QLatin1String("FormAsistenteFundirHorarios")) return;
    auto& asistente = static_cast<TFormAsistenteFundirHorarios&>(*modal);
    ++paginasVistas;
    if (asistente.Pagina() == 1) return Pagina1(*modal);
    if (asistente.Pagina() == 2) Pagina2(*modal);
  }

  void Pagina1(QWidget& asistente) {
    std::deque<std::filesystem::path> cola(archivos.begin(), archivos.end());
    FijaElegirArchivo([&cola](QWidget*, const PeticionArchivo& p) {
      EXPECT_EQ(p.titulo, QStringLiteral("Seleccionar archivo"));
      const std::filesystem::path ruta = cola.front();
      cola.pop_front();
      return QString::fromStdString(ruta.string());
    });
    asistente.findChild<QPushButton*>("BHorario1")->click();
    asistente.findChild<QPushButton*>("BHorario2")->click();
    FijaElegirArchivo({});
    asistente.findChild<QPushButton*>("BSiguiente")->click();
  }

  void Pagina2(QWidget& asistente) {
    horas1 = asistente.findChild<QLabel*>("LnHoras1")->text();
    horas2 = asistente.findChild<QLabel*>("LnHoras2")->text();
    const QString escrito =
        comienzos2.isEmpty() ? comienzo2 : comienzos2[std::min<qsizetype>(visitasPagina2, comienzos2.size() - 1)];
    ++visitasPagina2;
    if (!escrito.isEmpty()) {
      auto* edicion = asistente.findChild<QLineEdit*>("EdCom2");
      edicion->clear();
      QTest::keyClicks(edicion, escrito);
    }
    comienzoFundido = asistente.findChild<QLabel*>("LComHor")->text();
    finalFundido = asistente.findChild<QLabel*>("LFinHor")->text();
    if (alVerPagina2) alVerPagina2(asistente);
    asistente.findChild<QPushButton*>(cerrarEnPagina2 ? "BCerrar" : "BSiguiente")->click();
  }
};

}  // namespace exchange::test
