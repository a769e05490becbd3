// The registry values in the user's configuration folder: the subkeys of the
// program's key, and a new file that only its owner can read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/ini/registry.h"
#include "tempfolder.h"

namespace platform {
namespace {

using test_support::TempFolder;
using test_support::writeRaw;

// Points the configuration folder at a temporary one, so the tests never touch the user's own
// registry file. GoogleTest builds a new fixture for each test, so no file is left over from the
// one before.
class Registro : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
  void Escribe(const std::string& texto) {
    std::filesystem::create_directories(registry::file().parent_path());
    writeRaw(registry::file(), texto);
  }
  unsigned Permisos() const {
    struct stat info {};
    ::stat(registry::file().c_str(), &info);
    return info.st_mode & 0777;
  }
  TempFolder dir_;
};

TEST_F(Registro, SubclaveDeLaPrimeraClaveQueExiste) {
  struct Caso {
    const char* contenido;
    const char* esperado;
  };
  // The first key that has the subkey decides alone: in the third case the value is missing there,
  // and the result is empty although the other key holds b. The fourth shows that a value of the
  // parent key does not stand in for one of the subkey.
  const Caso casos[] = {
      {"[SOFTWARE\\Qumbra15\\Nube]\nServidorFTP=a\n[SOFTWARE\\Wow6432Node\\Qumbra15\\Nube]\nServidorFTP=b\n", "a"},
      {"[SOFTWARE\\Wow6432Node\\Qumbra15\\Nube]\nServidorFTP=b\n", "b"},
      {"[SOFTWARE\\Qumbra15\\Nube]\nOtro=a\n[SOFTWARE\\Wow6432Node\\Qumbra15\\Nube]\nServidorFTP=b\n", ""},
      {"[SOFTWARE\\Qumbra15]\nServidorFTP=a\n", ""},
  };
  for (const Caso& caso : casos) {
    Escribe(caso.contenido);
    EXPECT_EQ(registry::readValue("Nube", "ServidorFTP"), caso.esperado) << caso.contenido;
  }
}

TEST_F(Registro, ElArchivoNuevoEsSoloDeSuDueno) {
  ASSERT_TRUE(registry::writeValue("IdCentro", "centro-1"));
  EXPECT_EQ(Permisos(), 0600u);
  EXPECT_EQ(registry::readValue("IdCentro"), "centro-1");
  ::chmod(registry::file().c_str(), 0640);
  ASSERT_TRUE(registry::writeValue("IdCentro", "centro-2"));
  // Rewriting keeps the mode the file already had; 0600 is only for a file that writeValue
  // creates.
  EXPECT_EQ(Permisos(), 0640u);
  EXPECT_EQ(registry::readValue("IdCentro"), "centro-2");
}

}  // namespace
}  // namespace platform
