#pragma once
// What the tests that type into Palvex's data frame on a real X server
// share: its controls by name, text typed and confirmed as the planner
// does, and the errors list as it stands.
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>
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

}  // namespace velmarin::test
