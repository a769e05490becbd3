// The real converter started as the import wizard starts it, through
// TTransformador::Lanzar, from a copy in a program folder of its own: ended
// by the wizard (SIGTERM) it writes nothing to the INI file beside it.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "exchange/transformador.h"
#include "platform/files/files.h"
#include "platform/ini/inifile.h"
#include "platform/tempfolder.h"

namespace itaca::test {
namespace {

namespace fs = std::filesystem;

constexpr int kArranqueMs = 1500;

TEST(LanzarTest, TerminadoPorElAsistenteNoEscribeNada) {
  platform::test_support::TempFolder programa;
  const fs::path copia = programa / "TransPalvexItaca";
  fs::copy_file(TRANSPALVEXITACA, copia);
  const fs::path ini = programa / "Velmarin.ini";
  platform::IniFile(ini).writeInteger("Transformadores", "Transformado", 7);
  const std::string antes = platform::test_support::readRaw(ini);
  // Palvex's folder is the converter's: the wizard passes it.
  const fs::path anterior = platform::programFolder();
  platform::setProgramFolder(programa.path());

  exchange::TTransformador transformador;
  ASSERT_TRUE(transformador.Lanzar(copia, QStringLiteral("exportar"), 0xABCD, programa.path()));
  QTest::qWait(kArranqueMs);
  ASSERT_TRUE(transformador.EnMarcha());
  transformador.Terminar();
  platform::setProgramFolder(anterior);

  EXPECT_FALSE(transformador.EnMarcha());
  EXPECT_EQ(platform::test_support::readRaw(ini), antes);
  // Nothing else was written beside it either (no PTEMP, no scratch folder).
  EXPECT_EQ(std::distance(fs::directory_iterator(programa.path()), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace itaca::test
