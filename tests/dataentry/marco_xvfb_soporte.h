#pragma once
// What the tests that type into Palvex's data frame on a real X server
// share: its controls by name, text typed and confirmed as the planner
// does, the errors list as it stands, and an hour inserted through the
// structure dialog.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "database/datamod.h"
#include "shell/mainform.h"

namespace velmarin::test {

template <typename W>
W* Control(const char* nombre) {
  W* w = MarcoDatos->findChild<W*>(QString::fromLatin1(nombre));
  EXPECT_NE(w, nullptr) << nombre;
  return w;
}

inline void Teclea(QLineEdit* edicion, const QString& texto) {
  edicion->setFocus();
  edicion->selectAll();
  QTest::keyClicks(edicion, texto);
  QTest::keyClick(edicion, Qt::Key_Return);
  QApplication::processEvents();
}

// The texts of the errors list, in order.
inline std::vector<std::string> TextosDeErrores() {
  std::vector<std::string> textos;
  platform::dbase::Table t(DataMod->Sesion());
  t.setDatabaseName(DataMod->TablaErrores.databaseName());
  t.setTableName(DataMod->TablaErrores.tableName());
  t.open();
  for (t.first(); !t.eof(); t.next()) textos.push_back(t.record().asString("TEXTO"));
  return textos;
}

// The modal dialog shown, when it is the one named.
inline QDialog* Modal(const char* nombre) {
  auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  return d && d->objectName() == QLatin1String(nombre) ? d : nullptr;
}

// "&Parámetros generales" › "Cambiar la estructura del horario" › the hour
// at indice (from 0) › "Insertar "; alVer sees the structure dialog, its
// hour chosen, before the click. True once the click was made.
inline bool InsertaHora(int indice, const std::function<void(QDialog&)>& alVer = {}) {
  bool hecho = false;
  QTimer::singleShot(0, [&hecho, indice, alVer] {
    QDialog* parametros = Modal("FormParaGen");
    ASSERT_NE(parametros, nullptr);
    QTimer::singleShot(0, [&hecho, indice, alVer] {
      QDialog* estructura = Modal("FormModifEstructHorario");
      ASSERT_NE(estructura, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(estructura));
      estructura->findChild<QComboBox*>("CBHora")->setCurrentIndex(indice);
      QApplication::processEvents();
      if (alVer) alVer(*estructura);
      hecho = true;
      QTest::mouseClick(estructura->findChild<QPushButton*>("BInsertarHora"), Qt::LeftButton);
    });
    QTest::mouseClick(parametros->findChild<QPushButton*>("BEstructHor"), Qt::LeftButton);
  });
  MainForm->Accion("MParametrosGenerales")->trigger();
  QApplication::processEvents();
  return hecho;
}

}  // namespace velmarin::test
