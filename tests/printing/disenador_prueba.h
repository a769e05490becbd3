#pragma once
// What the tests of the two layout designers (the print options' header and
// the cell layout) share: a dialog of type D opened offscreen on a layout,
// its widgets found by objectName, its sizer's selection, the layout's
// stored bytes, and the check that after a font combo the arrows move the
// selected element again.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/binio/recordio.h"
#include "platform/ui/recordingui.h"
#include "platform/ui/uihooks.h"
#include "printing/dialogos/sizer_control.h"
#include "shell/config/formato_impresion.h"

inline std::string Bytes(const TFormatoHorario& f) {
  platform::RecordWriter w;
  SalvarFormatoHorario(w, f);
  return w.data();
}

inline TFormatoHorario Defecto(TipoFormato tipo) {
  TFormatoHorario f;
  f.Tipo = tipo;
  FormatoHorarioPorDefecto(f, kDefectoTodo);
  return f;
}

template <class D>
class DisenadorTest : public ::testing::Test {
 protected:
  // The dialog on `formato` (its bytes kept in `antes`), shown; the font
  // dialog answers `fuenteElegida`.
  template <class... Argumentos>
  D& AbreDialogo(Argumentos&&... argumentos) {
    antes = Bytes(formato);
    dialogo = std::make_unique<D>(formato, std::forward<Argumentos>(argumentos)...);
    dialogo->PideFuente = [this](const QFont&, QWidget*) { return fuenteElegida; };
    dialogo->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialogo.get()));
    return *dialogo;
  }

  template <typename T = QWidget>
  T* W(const char* nombre) {
    T* w = dialogo->template findChild<T*>(nombre);
    EXPECT_TRUE(w) << nombre;
    return w;
  }
  void Click(const char* nombre) { W<QPushButton>(nombre)->click(); }
  // The element label of slot i on the designer's panel.
  QLabel* Etiqueta(int i) {
    return W("PanelCelda")->template findChildren<QLabel*>(Qt::FindDirectChildrenOnly).value(i);
  }
  TSizeControl* Sizer() { return W<TSizeControl>("SizeControl1"); }
  bool Elige(QWidget* w) {
    Sizer()->SetTarget(w);
    QCoreApplication::processEvents();
    return Sizer()->Target() == w;
  }

  // A font picked with the keyboard in FontCombo or FontSizeCombo changes
  // the element's font; the next arrow moves the element by `paso` and
  // leaves its font, since the keys are the sizer's again.
  void CompruebaFlechasTrasCombos(QLabel& elemento, Qt::Key flecha, QPoint paso) {
    dialogo->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialogo.get()));
    for (const char* nombre : {"FontCombo", "FontSizeCombo"}) {
      const QFont antesFuente = elemento.font();
      auto* combo = W<QComboBox>(nombre);
      combo->setFocus();
      QTest::keyClick(combo, Qt::Key_Down);
      QCoreApplication::processEvents();
      EXPECT_NE(elemento.font(), antesFuente) << nombre << " changed the font";
      const QFont elegida = elemento.font();
      const QPoint pos = elemento.pos();
      QTest::keyClick(QApplication::focusWidget(), flecha);
      QCoreApplication::processEvents();
      EXPECT_EQ(elemento.pos(), pos + paso) << nombre;
      EXPECT_EQ(elemento.font(), elegida) << nombre << ": the arrow left the font alone";
    }
  }

  TFormatoHorario formato;
  std::string antes;
  std::unique_ptr<D> dialogo;
  std::optional<QFont> fuenteElegida;
  platform::RecordingUi ui;
  platform::ScopedUi instalada{&ui};
};
