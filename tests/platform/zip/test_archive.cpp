// Zip archives written from files and read back under a cap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/tempfolder.h"
#include "platform/zip/archive.h"

namespace platform::zip {
namespace {

using platform::test_support::readRaw;
using platform::test_support::TempFolder;
using platform::test_support::writeRaw;

TEST(Zip, LoEscritoSeLeeIgualYSoloBajoSuTope) {
  TempFolder dir;
  const std::string datos(200000, 'd');
  writeRaw(dir / "h.dat", datos);
  writeRaw(dir / "h.cfg", "conf");
  writeRaw(dir / "h.zip", "viejo");
  ASSERT_TRUE(writeArchive(dir / "h.zip", {{"h.dat", dir / "h.dat"}, {"h.cfg", dir / "h.cfg"}}));
  const Reader zip(dir / "h.zip");
  ASSERT_TRUE(zip.ok());
  EXPECT_EQ(zip.names(), (std::vector<std::string>{"h.dat", "h.cfg"}));
  EXPECT_EQ(zip.read(0, datos.size()), datos);
  EXPECT_EQ(zip.read(1, 4), "conf");
  EXPECT_EQ(zip.read(0, datos.size() - 1), std::nullopt);
  EXPECT_EQ(zip.read(2, 100), std::nullopt);
}

TEST(Zip, UnaFuenteQueFaltaNoDejaArchivo) {
  TempFolder dir;
  writeRaw(dir / "h.zip", "viejo");
  EXPECT_FALSE(writeArchive(dir / "h.zip", {{"h.dat", dir / "no-existe.dat"}}));
  EXPECT_FALSE(std::filesystem::exists(dir / "h.zip"));
}

// Names come as the archive has them, repeats and folder parts included,
// so that the caller can refuse them; a damaged archive or entry is no answer.
TEST(Zip, NombresCrudosYDanosSeVen) {
  TempFolder dir;
  const std::string orden = "/usr/bin/python3 -c \"import zipfile,warnings;warnings.simplefilter('ignore');"
                            "z=zipfile.ZipFile('" + (dir / "m.zip").string() + "','w',zipfile.ZIP_DEFLATED);"
                            "z.writestr('../x.dat','a');z.writestr('/y.dat','b');"
                            "z.writestr('h.dat','1'*5000);z.writestr('h.dat','2');z.close()\"";
  ASSERT_EQ(std::system(orden.c_str()), 0);
  const Reader zip(dir / "m.zip");
  ASSERT_TRUE(zip.ok());
  EXPECT_EQ(zip.names(), (std::vector<std::string>{"../x.dat", "/y.dat", "h.dat", "h.dat"}));

  std::string bytes = readRaw(dir / "m.zip");
  writeRaw(dir / "corto.zip", bytes.substr(0, bytes.size() / 2));
  EXPECT_FALSE(Reader(dir / "corto.zip").ok());
  writeRaw(dir / "nada.zip", "esto no es un zip");
  EXPECT_FALSE(Reader(dir / "nada.zip").ok());
  // The compressed bytes of the third entry damaged: its checksum fails.
  const std::size_t datos = bytes.find("h.dat") + 5;
  for (std::size_t i = datos; i < datos + 8; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  writeRaw(dir / "roto.zip", bytes);
  const Reader roto(dir / "roto.zip");
  ASSERT_TRUE(roto.ok());
  EXPECT_EQ(roto.read(2, 10000), std::nullopt);
}

}  // namespace
}  // namespace platform::zip
