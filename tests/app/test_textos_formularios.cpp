// Every form of Palvex shown on the screen of the ctest entry (Xvfb, at the
// scale factor its environment sets): no label, button, combo box or
// read-only field of any of them cuts its text. The forms are the ones the
// language files are written from, each in every state it is read in.
#include <QApplication>
#include <QLayout>
#include <QTest>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/formularios/formularios.h"
#include "platform/ui/recordingui.h"
#include "textos_caben.h"

namespace {

using velmarin::test::TextosCortados;

// The forms and states FormulariosPalvex hands over: the main window twice,
// the data frame with its three side windows, the two bulk additions, the
// two publishing dialogs, the daily cover and its settings.
constexpr int kLecturas = 45;
// The cell designers' sample of a printed cell (the planner's rectangles).
constexpr char kMuestraDeCelda[] = "PanelCelda";

void Muestra(QWidget& form) {
  form.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&form)) << form.objectName().toStdString();
  QApplication::processEvents();
  if (form.layout()) form.layout()->activate();
}

// One line each, so that a long list reads whole.
std::string Lineas(const std::vector<std::string>& textos) {
  std::string lineas;
  for (const std::string& t : textos) lineas += t + "\n";
  return lineas;
}

TEST(TextosFormularios, NingunFormDePalvexCortaUnTexto) {
  platform::RecordingUi ui;
  const platform::ScopedUi alcance(ui);
  const CarpetaFormularios carpeta;
  ASSERT_TRUE(carpeta.Valida());
  std::vector<std::string> cortados;
  std::vector<std::string> leidos;
  for (const LecturaForm& lectura : FormulariosPalvex()) {
    lectura([&](QWidget* form) {
      leidos.push_back(form->objectName().toStdString());
      Muestra(*form);
      for (const std::string& c : TextosCortados(*form, kMuestraDeCelda)) cortados.push_back(leidos.back() + ": " + c);
      form->hide();
    });
  }
  EXPECT_EQ(Lineas(cortados), "");
  EXPECT_EQ(static_cast<int>(leidos.size()), kLecturas) << Lineas(leidos);
}

}  // namespace
