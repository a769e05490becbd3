// Every form of the converter TransPalvexItaca shown on the screen of the
// ctest entry (Xvfb, at the scale factor its environment sets): its window
// with both panels, the template chooser for each direction and the course
// chooser cut none of their texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "itaca/elecciones_ventana.h"
#include "itaca/nucleo/arranque.h"
#include "itaca/tmform.h"
#include "platform/text/cp1252.h"
#include "soporte_itaca.h"
#include "textos_caben.h"

namespace itaca::test {
namespace {

using velmarin::test::TextosCortados;

// The form's cut texts once it shows, named by the form.
std::vector<std::string> Cortados(QDialog& form) {
  form.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&form)) << form.objectName().toStdString();
  QApplication::processEvents();
  if (form.layout()) form.layout()->activate();
  std::vector<std::string> cortados;
  for (const std::string& c : TextosCortados(form)) cortados.push_back(form.objectName().toStdString() + ": " + c);
  form.hide();
  return cortados;
}

class TextosVentanaTest : public ItacaTest {};

TEST_F(TextosVentanaTest, NingunFormDelConversorCortaUnTexto) {
  const auto doc = DosPlantillas(xml);
  const std::string valenciano = platform::utf8ToCp1252("VALENCIÁ");
  const std::vector<std::function<std::unique_ptr<QDialog>()>> forms = {
      [&] { return std::make_unique<TMForm>(LeeArranque({}), elecciones, carpeta / "Velmarin.ini", ptemp); },
      [&] { return std::make_unique<TPlantillas>(*doc, TPlantillas::kUsoImportacion, valenciano); },
      [&] { return std::make_unique<TPlantillas>(*doc, TPlantillas::kUsoExportacion, valenciano); },
      [] { return std::make_unique<TCurExp>("2024", 2026); },
  };
  std::vector<std::string> cortados;
  for (const auto& crea : forms) {
    const std::unique_ptr<QDialog> form = crea();
    for (const std::string& c : Cortados(*form)) cortados.push_back(c);
  }
  EXPECT_EQ(cortados, std::vector<std::string>());
}

}  // namespace
}  // namespace itaca::test
