// The registry's passwords behind the secret store: a password left in the
// file moves into the store and leaves the file; without a store it stays
// where it is, or is asked once and kept for the run; a written password
// never reaches the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/ini/registry.h"
#include "platform/ini/secrets.h"
#include "tempfolder.h"

namespace platform {
namespace {

using test_support::readRaw;
using test_support::TempFolder;
using test_support::writeRaw;

// The same text as kConClave less its ClaveFTP line. The tests compare the whole file with one or
// the other, so a change to either must be made in both.
constexpr char kServidores[] = "[SOFTWARE\\Qumbra15]\nIdCentro=centro-1\n[SOFTWARE\\Qumbra15\\Nube]\n"
                               "ServidorFTP=ftp.ejemplo\nUsuarioFTP=usuario\n";
constexpr char kConClave[] = "[SOFTWARE\\Qumbra15]\nIdCentro=centro-1\n[SOFTWARE\\Qumbra15\\Nube]\n"
                             "ServidorFTP=ftp.ejemplo\nUsuarioFTP=usuario\nClaveFTP=secreta\n";

// Gives each test its own configuration folder, an in-memory store that is not installed until the
// test does so with ScopedStore, and a prompt that records its questions and replies from a list.
class Secretos : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
    // Passwords kept for the run live outside the fixture, so they would carry over from one test
    // to the next.
    secrets::forgetSession();
    // The prompt captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed. With no replies left it returns nullopt, which counts as the user declining.
    secrets::installPrompt([this](std::string_view subclave, std::string_view nombre) -> std::optional<std::string> {
      preguntas_.push_back(std::string(subclave) + "\\" + std::string(nombre));
      if (respuestas_.empty()) return std::nullopt;
      std::string r = respuestas_.front();
      respuestas_.erase(respuestas_.begin());
      return r;
    });
  }
  void TearDown() override {
    secrets::installPrompt({});
    secrets::forgetSession();
    ::unsetenv("XDG_CONFIG_HOME");
  }
  void Escribe(const std::string& texto) {
    std::filesystem::create_directories(registry::file().parent_path());
    writeRaw(registry::file(), texto);
  }
  std::string Archivo() const { return readRaw(registry::file()); }
  // Computed on each call because the key contains the path of the registry file, which depends on
  // the environment set in SetUp.
  std::string Clave() const { return secrets::secretKey("Nube", "ClaveFTP"); }

  TempFolder dir_;
  secrets::MemoryStore almacen_;
  std::vector<std::string> preguntas_;
  std::vector<std::string> respuestas_;
};

TEST_F(Secretos, LaClaveDelArchivoPasaAlAlmacenYSaleDelArchivo) {
  Escribe(kConClave);
  const secrets::ScopedStore instalado(&almacen_);
  EXPECT_EQ(secrets::read("Nube", "ClaveFTP", true), "secreta");
  // Comparing the whole map also shows that nothing else was stored.
  EXPECT_EQ(almacen_.entries, (std::map<std::string, std::string>{{Clave(), "secreta"}}));
  EXPECT_EQ(Archivo(), kServidores) << "every other line stays as it was";
  // The next read, as a new run's, finds it in the store alone.
  secrets::forgetSession();
  EXPECT_EQ(secrets::read("Nube", "ClaveFTP", true), "secreta");
  EXPECT_TRUE(preguntas_.empty());
  // The key is the file's full path, a colon, the subkey and the value name, so different
  // configuration folders do not share a password.
  EXPECT_EQ(Clave(), (dir_ / "Qumbra15" / "registry.ini").string() + ":Nube\\ClaveFTP");
}

// When both program keys hold a password, the first one's is kept and both lines go; a line left
// in the second would still be a plain copy in the file. The section header stays even though it
// is now empty.
TEST_F(Secretos, LasDosClavesDelProgramaPierdenLaClave) {
  Escribe(std::string(kConClave) + "[SOFTWARE\\Wow6432Node\\Qumbra15\\Nube]\nClaveFTP=vieja\n");
  const secrets::ScopedStore instalado(&almacen_);
  EXPECT_EQ(secrets::read("Nube", "ClaveFTP", true), "secreta");
  EXPECT_EQ(Archivo(), std::string(kServidores) + "[SOFTWARE\\Wow6432Node\\Qumbra15\\Nube]\n");
}

TEST_F(Secretos, SinAlmacenLaClaveDelArchivoSeUsaYSeQueda) {
  Escribe(kConClave);
  // No store at all and a store that is not running must behave alike. The scope sits inside the
  // loop so that each is uninstalled before the next is installed.
  for (secrets::Store* almacen : {static_cast<secrets::Store*>(nullptr), static_cast<secrets::Store*>(&almacen_)}) {
    almacen_.running = false;
    const secrets::ScopedStore instalado(almacen);
    EXPECT_EQ(secrets::read("Nube", "ClaveFTP", true), "secreta");
    EXPECT_EQ(Archivo(), kConClave);
  }
  EXPECT_TRUE(almacen_.entries.empty());
  EXPECT_TRUE(preguntas_.empty());
}

TEST_F(Secretos, SinAlmacenSePreguntaUnaVezYSeGuardaSoloEnLaSesion) {
  Escribe(kServidores);
  almacen_.running = false;
  const secrets::ScopedStore instalado(&almacen_);
  // Declined: nothing, and asked again the next time.
  EXPECT_EQ(secrets::read("Nube", "ClaveFTP", true), "");
  // One reply for two reads: the second read must come from the session. That makes two questions
  // in all, the declined one and the answered one.
  respuestas_ = {"tecleada"};
  EXPECT_EQ(secrets::read("Nube", "ClaveFTP", true), "tecleada");
  EXPECT_EQ(secrets::read("Nube", "ClaveFTP", true), "tecleada");
  EXPECT_EQ(preguntas_, (std::vector<std::string>{"Nube\\ClaveFTP", "Nube\\ClaveFTP"}));
  EXPECT_EQ(Archivo(), kServidores);
  EXPECT_TRUE(almacen_.entries.empty());
  // An optional password is never asked for.
  EXPECT_EQ(secrets::read("Nube", "ClaveWeb", false), "");
  EXPECT_EQ(preguntas_.size(), 2u);
  // A new run asks again.
  secrets::forgetSession();
  respuestas_ = {"otra"};
  EXPECT_EQ(secrets::read("Nube", "ClaveFTP", true), "otra");
  EXPECT_EQ(preguntas_.size(), 3u);
}

// A running store without the password is a final answer: the read gives an empty string and asks
// nothing, even though the password is required.
TEST_F(Secretos, ConAlmacenQueNoLaTieneNoSePregunta) {
  Escribe(kServidores);
  const secrets::ScopedStore instalado(&almacen_);
  // Queued so that a prompt made by mistake would also show up in the value read.
  respuestas_ = {"no debe usarse"};
  EXPECT_EQ(secrets::read("Nube", "ClaveFTP", true), "");
  EXPECT_TRUE(preguntas_.empty());
}

// Each case starts with an old password in the file, so write has to remove that line as well as
// keep the new value elsewhere. The result says where it was kept: in the store if it runs, else
// in the session.
TEST_F(Secretos, LoEscritoNoLlegaNuncaAlArchivo) {
  struct Caso {
    const char* nombre;
    bool almacen;
    secrets::Kept donde;
  };
  const Caso casos[] = {{"con almacén", true, secrets::Kept::Store}, {"sin almacén", false, secrets::Kept::Session}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Escribe(kConClave);
    secrets::forgetSession();
    almacen_.entries.clear();
    almacen_.running = caso.almacen;
    const secrets::ScopedStore instalado(&almacen_);
    EXPECT_EQ(secrets::write("Nube", "ClaveFTP", "nueva"), caso.donde);
    EXPECT_EQ(Archivo(), kServidores);
    EXPECT_EQ(almacen_.entries.size(), caso.almacen ? 1u : 0u);
    EXPECT_EQ(secrets::read("Nube", "ClaveFTP", true), "nueva");
    // An empty password removes it wherever it was kept.
    EXPECT_EQ(secrets::write("Nube", "ClaveFTP", ""), caso.donde);
    // Read as optional, since without a store a required password that is missing would bring up
    // the prompt.
    EXPECT_EQ(secrets::read("Nube", "ClaveFTP", false), "");
    EXPECT_TRUE(almacen_.entries.empty());
  }
  EXPECT_TRUE(preguntas_.empty());
}

// The planner takes a plain copy out of the file: with a store running the
// store keeps it, else the run alone; either way the password still works
// until the program closes, and the file, read back, has lost only that line.
TEST_F(Secretos, QuitarLaClaveDelArchivoLaGuardaDondeSePuede) {
  struct Caso {
    const char* nombre;
    bool instalado;
    bool corre;
  };
  const Caso casos[] = {{"sin almacén", false, false},
                        {"con un almacén que no contesta", true, false},
                        {"con un almacén que contesta", true, true}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Two different passwords under the two keys: both lines must go, and secreta, from the first
    // key, is the one kept.
    Escribe(std::string(kConClave) + "[SOFTWARE\\Wow6432Node\\Qumbra15\\Nube]\nClaveFTP=vieja\n");
    secrets::forgetSession();
    almacen_.entries.clear();
    almacen_.running = caso.corre;
    // A null store and an installed one that does not run are separate cases, but storeRuns() is
    // false for both.
    const secrets::ScopedStore instalado(caso.instalado ? &almacen_ : nullptr);
    EXPECT_EQ(secrets::storeRuns(), caso.corre);
    EXPECT_TRUE(secrets::inRegistryFile("Nube", "ClaveFTP"));
    EXPECT_FALSE(secrets::inRegistryFile("Nube", "ClaveWeb"));

    EXPECT_TRUE(secrets::removeFromRegistryFile("Nube", "ClaveFTP"));
    EXPECT_EQ(Archivo(), std::string(kServidores) + "[SOFTWARE\\Wow6432Node\\Qumbra15\\Nube]\n");
    EXPECT_FALSE(secrets::inRegistryFile("Nube", "ClaveFTP"));
    const std::map<std::string, std::string> guardadas =
        caso.corre ? std::map<std::string, std::string>{{Clave(), "secreta"}} : std::map<std::string, std::string>{};
    EXPECT_EQ(almacen_.entries, guardadas);
    EXPECT_EQ(secrets::read("Nube", "ClaveFTP", true), "secreta");
    // The next run finds it only where a store kept it.
    secrets::forgetSession();
    // Optional again, so that the cases without a store return empty instead of asking.
    EXPECT_EQ(secrets::read("Nube", "ClaveFTP", false), caso.corre ? "secreta" : "");
  }
  EXPECT_TRUE(preguntas_.empty());
}

TEST_F(Secretos, ArchivoLegiblePorOtros) {
  EXPECT_FALSE(registry::readableByOthers()) << "no file";
  ASSERT_TRUE(registry::writeValue("Nube", "ServidorFTP", "ftp.ejemplo"));
  EXPECT_FALSE(registry::readableByOthers());
  // A read bit for the group or for others is enough: 0640 and 0604 each count, while 0700 gives
  // bits to the owner alone.
  const std::pair<unsigned, bool> casos[] = {{0600, false}, {0640, true}, {0604, true}, {0644, true}, {0700, false}};
  for (const auto& [modo, legible] : casos) {
    ::chmod(registry::file().c_str(), modo);
    EXPECT_EQ(registry::readableByOthers(), legible) << std::oct << modo;
  }
}

// The subkey exists only under the second program key, although the first key itself exists.
// Writing a new Nube under the first would make reads stop there, and ServidorFTP would then come
// back empty instead of viejo. So the write must land in the section that reads use.
TEST_F(Secretos, EscribirEnUnaSubclaveUsaLaQueSeLee) {
  Escribe("[SOFTWARE\\Qumbra15]\nIdCentro=c\n[SOFTWARE\\Wow6432Node\\Qumbra15\\Nube]\nServidorFTP=viejo\n");
  ASSERT_TRUE(registry::writeValue("Nube", "UsuarioFTP", "u"));
  EXPECT_EQ(registry::readValue("Nube", "UsuarioFTP"), "u");
  EXPECT_EQ(registry::readValue("Nube", "ServidorFTP"), "viejo");
  EXPECT_EQ(Archivo(),
            "[SOFTWARE\\Qumbra15]\nIdCentro=c\n[SOFTWARE\\Wow6432Node\\Qumbra15\\Nube]\nServidorFTP=viejo\nUsuarioFTP=u\n");
}

}  // namespace
}  // namespace platform
