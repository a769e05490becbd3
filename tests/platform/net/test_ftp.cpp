// The FTP client against the test servers on 127.0.0.1 (FTP over TLS by
// pyftpdlib, a self-signed certificate), and its listing parsers.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/net/ftp.h"
#include "platform/tempfolder.h"
#include "servidores_nube.h"

namespace platform::net {
namespace {

using ::velmarin::test::Certificado;
using ::velmarin::test::OpcionesServidores;
using ::velmarin::test::ServidoresNube;
using platform::test_support::readRaw;
using platform::test_support::TempFolder;
using platform::test_support::writeRaw;

// Made under the server's root by the fixture and handed to the clients as their working folder.
constexpr char kCarpeta[] = "centro-1";

// A port of 127.0.0.1 nobody listens on.
int PuertoCerrado() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in the address is still zero, so bind takes a free one and getsockname writes it back
  // into a. The socket never listens and is closed at once, so a connection to that port is
  // refused.
  socklen_t n = sizeof a;
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(s);
  return ntohs(a.sin_port);
}

// Arranca must run before Servidor or a look at the server's commands, since both go through
// servidores_, which is null until then.
class Ftp : public ::testing::Test {
 protected:
  // Can be called again within one test: create_directories accepts folders that already exist,
  // and the new servers replace the old pointer.
  void Arranca(const OpcionesServidores& opciones = {}) {
    std::filesystem::create_directories(raiz() / kCarpeta);
    servidores_ = std::make_unique<ServidoresNube>(raiz(), cert_, dir_ / "registros", opciones);
  }
  // Settings that work as they are; the failure tests change one of them, so that each failure has
  // a single cause.
  Server Servidor() const {
    Server s;
    s.host = "127.0.0.1";
    s.port = servidores_->ftp;
    s.user = "usuario";
    s.password = "clave";
    s.caFile = cert_.cert.string();
    s.stallSeconds = 10;
    return s;
  }
  std::filesystem::path raiz() const { return dir_ / "raiz"; }
  bool RecibioClave() const {
    const std::vector<std::string> c = servidores_->ComandosFtp();
    return std::find(c.begin(), c.end(), "PASS") != c.end();
  }

  // The order of the members matters: the certificate is written inside dir_, and the servers use
  // both, so dir_ is built first and removed last.
  TempFolder dir_;
  Certificado cert_{dir_ / "cert"};
  std::unique_ptr<ServidoresNube> servidores_;
};

// Put, list, get, rename and delete, listed with MLSD and, on a server that
// offers none, with LIST.
TEST_F(Ftp, CadaOrdenLlegaAlServidorYSeLeeDeVuelta) {
  for (const bool sinMlsd : {false, true}) {
    SCOPED_TRACE(sinMlsd ? "LIST" : "MLSD");
    OpcionesServidores opciones;
    opciones.sinMlsd = sinMlsd;
    Arranca(opciones);
    std::filesystem::create_directories(raiz() / kCarpeta / "sub");
    const std::string bytes(70000, 'x');
    writeRaw(dir_ / "local.zip", bytes);
    FtpClient ftp(Servidor(), kCarpeta);
    ASSERT_TRUE(ftp.connect());
    // The blanks in the remote name are deliberate input: put, size, get and rename must all carry
    // them whole.
    ASSERT_TRUE(ftp.put(dir_ / "local.zip", "horario de prueba.zip"));
    EXPECT_EQ(readRaw(raiz() / kCarpeta / "horario de prueba.zip"), bytes);
    std::vector<FtpEntry> lista;
    ASSERT_TRUE(ftp.list(lista));
    // The server's order isn't relied on; sorted by name, the file (h) comes before the folder
    // (s).
    std::sort(lista.begin(), lista.end(), [](const FtpEntry& a, const FtpEntry& b) { return a.name < b.name; });
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].name, "horario de prueba.zip");
    EXPECT_FALSE(lista[0].folder);
    EXPECT_EQ(lista[0].size, bytes.size());
    EXPECT_FALSE(lista[0].date.empty());
    EXPECT_EQ(lista[1].name, "sub");
    EXPECT_TRUE(lista[1].folder);
    std::uint64_t tam = 0;
    ASSERT_TRUE(ftp.size("horario de prueba.zip", tam));
    EXPECT_EQ(tam, bytes.size());
    // The last two arguments are the cap, 1 MiB here, and the exact size expected.
    ASSERT_TRUE(ftp.get("horario de prueba.zip", dir_ / "vuelta.zip", 1 << 20, bytes.size()));
    EXPECT_EQ(readRaw(dir_ / "vuelta.zip"), bytes);
    ASSERT_TRUE(ftp.rename("horario de prueba.zip", "otro.zip"));
    EXPECT_TRUE(std::filesystem::exists(raiz() / kCarpeta / "otro.zip"));
    ASSERT_TRUE(ftp.remove("otro.zip"));
    EXPECT_FALSE(std::filesystem::exists(raiz() / kCarpeta / "otro.zip"));
    const std::vector<std::string> comandos = servidores_->ComandosFtp();
    EXPECT_NE(std::find(comandos.begin(), comandos.end(), "MLSD"), comandos.end());
    // MLSD is tried on both servers, but LIST may appear only where MLSD is not offered: the
    // client must not fall back without need.
    EXPECT_EQ(std::find(comandos.begin(), comandos.end(), "LIST") != comandos.end(), sinMlsd);
    // The servers stop before their log folder goes, and the next pass then reads only its own
    // commands; an MLSD left from the first would satisfy the second's check.
    servidores_.reset();
    std::filesystem::remove_all(dir_ / "registros");
  }
}

// A certificate not trusted, or a server without TLS, end the call before
// the user name and the password are sent.
TEST_F(Ftp, SinTlsDeConfianzaNoSaleLaClave) {
  TempFolder otra;
  // A certificate made apart from the fixture's, so it can't vouch for the test server.
  const Certificado ajeno(otra.path(), "ajeno");
  struct Caso {
    const char* nombre;
    bool servidorPlano;
    std::string certificados;
  };
  const Caso casos[] = {
      {"certificado ajeno", false, ajeno.cert.string()},
      {"sin certificados de confianza", false, ""},
      {"servidor sin TLS", true, cert_.cert.string()},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    OpcionesServidores opciones;
    // The plain server is paired with the right certificate, which leaves the lack of TLS as the
    // only reason to fail.
    opciones.plano = caso.servidorPlano;
    Arranca(opciones);
    Server s = Servidor();
    s.caFile = caso.certificados;
    FtpClient ftp(s, kCarpeta);
    EXPECT_EQ(ftp.connect().failure, Failure::Tls);
    const std::vector<std::string> comandos = servidores_->ComandosFtp();
    // Read from what the server received, not from what the client reports.
    EXPECT_EQ(std::find(comandos.begin(), comandos.end(), "USER"), comandos.end());
    EXPECT_EQ(std::find(comandos.begin(), comandos.end(), "PASS"), comandos.end());
    servidores_.reset();
    std::filesystem::remove_all(dir_ / "registros");
  }
}

TEST_F(Ftp, ClaveCarpetaYPuertoMalosSeDistinguen) {
  Arranca();
  struct Caso {
    const char* nombre;
    Failure esperado;
    // Applied to a fresh copy of the good settings, so the cases don't affect one another.
    std::function<void(Server&)> cambia;
    const char* carpeta;
  };
  const Caso casos[] = {
      {"clave mala", Failure::Login, [](Server& s) { s.password = "mala"; }, kCarpeta},
      {"carpeta que no existe", Failure::Folder, [](Server&) {}, "no-existe"},
      {"puerto cerrado", Failure::Connection, [](Server& s) { s.port = PuertoCerrado(); }, kCarpeta},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Server s = Servidor();
    caso.cambia(s);
    FtpClient ftp(s, caso.carpeta);
    // A missing folder already fails in connect, not at the first transfer, and is told apart from
    // a refused login.
    EXPECT_EQ(ftp.connect().failure, caso.esperado);
  }
}

// A download that ends short though the server calls it complete, one of
// another size than the listing's, one past the caller's cap, and one the
// progress hook stops, all fail as such.
TEST_F(Ftp, BajadaCortaOGrandeOParadaFalla) {
  OpcionesServidores opciones;
  // The server cuts downloads at 1000 bytes, so a.zip (5000) arrives short and b.zip (500) arrives
  // whole.
  opciones.cortaBajada = 1000;
  Arranca(opciones);
  writeRaw(raiz() / kCarpeta / "a.zip", std::string(5000, 'a'));
  writeRaw(raiz() / kCarpeta / "b.zip", std::string(500, 'b'));
  // No connect() here or for the later clients: get and put open the connection themselves.
  FtpClient ftp(Servidor(), kCarpeta);
  EXPECT_EQ(ftp.get("a.zip", dir_ / "a.zip", 1 << 20, 5000).failure, Failure::Transfer);
  // All 500 bytes arrive, but 600 were expected, so this is Size and not Transfer.
  EXPECT_EQ(ftp.get("b.zip", dir_ / "b.zip", 1 << 20, 600).failure, Failure::Size);
  ASSERT_TRUE(ftp.get("b.zip", dir_ / "b.zip", 1 << 20, 500));
  // The cap of 999 lies below both the 1000 bytes served and the 5000 expected, and it must be
  // reported ahead of the short transfer.
  EXPECT_EQ(ftp.get("a.zip", dir_ / "a.zip", 999, 5000).failure, Failure::TooLarge);
  EXPECT_EQ(ftp.get("falta.zip", dir_ / "a.zip", 1 << 20, 5000).failure, Failure::NotFound);
  // A hook that returns false stops the transfer.
  FtpClient parado(Servidor(), kCarpeta, [] { return false; });
  EXPECT_EQ(parado.get("a.zip", dir_ / "a.zip", 1 << 20, 5000).failure, Failure::Cancelled);
}

// A server that goes away in the middle of an upload: the call fails and
// the file it replaced is still there.
TEST_F(Ftp, SubidaCortadaFallaYNoTocaLoDemas) {
  OpcionesServidores opciones;
  // The server leaves after 100000 bytes of a 3 MiB file, so the upload can't have finished. Which
  // failure results is left open; it only has to be one.
  opciones.paraSubida = 100000;
  Arranca(opciones);
  writeRaw(raiz() / kCarpeta / "previo.zip", "previo");
  writeRaw(dir_ / "grande.zip", std::string(3 << 20, 'g'));
  FtpClient ftp(Servidor(), kCarpeta);
  const Result r = ftp.put(dir_ / "grande.zip", "nuevo.zip");
  EXPECT_FALSE(r);
  EXPECT_NE(r.failure, Failure::None);
  EXPECT_EQ(readRaw(raiz() / kCarpeta / "previo.zip"), "previo");
}

TEST(NombreFtp, SoloNombresQueQuedanEnSuCarpeta) {
  struct Caso {
    const char* nombre;
    bool bueno;
  };
  // Only the exact names "." and ".." are refused, so "..zip" passes. Both kinds of slash would
  // leave the folder, and a line break would end the FTP command and start another, such as the
  // DELE here.
  const Caso casos[] = {{"horario.zip", true},   {"con blanco.zip", true}, {"", false},
                        {".", false},            {"..", false},            {"a/b.zip", false},
                        {"a\\b.zip", false},     {"a\r\nDELE x", false},   {"..zip", true}};
  for (const Caso& caso : casos) EXPECT_EQ(safeName(caso.nombre), caso.bueno) << caso.nombre;
  // There is no host in these settings, so getting BadName shows that the name is checked before a
  // connection is tried.
  FtpClient ftp(Server{}, kCarpeta);
  EXPECT_EQ(ftp.remove("../fuera.zip").failure, Failure::BadName);
  // The first name is good: rename has to check the second one as well.
  EXPECT_EQ(ftp.rename("a.zip", "x\nDELE b").failure, Failure::BadName);
}

TEST(ListadoFtp, MlsdYListSeLeenPorCampos) {
  const std::vector<FtpEntry> mlsd = parseMlsd(
      "type=cdir;modify=20261213100000; .\r\n"
      "type=pdir;modify=20261213100000; ..\r\n"
      "type=file;size=1234;modify=20261213204239;perm=r; horario definitivo.zip\r\n"
      "Type=dir;Modify=20260101000000; viejos\r\n"
      "sin-espacio\r\n");
  // Five lines give two entries: the cdir and pdir lines and the one without a space are dropped.
  // The name is all that follows the first space, and fact names match in either case (type,
  // Type).
  ASSERT_EQ(mlsd.size(), 2u);
  EXPECT_EQ(mlsd[0].name, "horario definitivo.zip");
  EXPECT_EQ(mlsd[0].size, 1234u);
  // 20261213204239 is cut into its parts and loses the seconds.
  EXPECT_EQ(mlsd[0].date, "2026-12-13 20:42");
  EXPECT_FALSE(mlsd[0].folder);
  EXPECT_EQ(mlsd[1].name, "viejos");
  EXPECT_TRUE(mlsd[1].folder);

  const std::vector<FtpEntry> list = parseList(
      "drwxr-xr-x   2 un_usuario_largo grupo      4096 Dec 13 20:42 carpeta\r\n"
      "-rw-r--r--   1 u g  987 Jan  2  2025 dos  blancos.zip\r\n"
      "total 12\r\n"
      "-rw-r--r-- 1 u g 5 Dec 13 20:42 .\r\n");
  // The "total" line and "." give no entry.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0].folder);
  EXPECT_EQ(list[0].name, "carpeta");
  // Runs of blanks separate the columns before the name, but inside it both blanks must stay or a
  // later get would ask for another file.
  EXPECT_EQ(list[1].name, "dos  blancos.zip");
  EXPECT_EQ(list[1].size, 987u);
  // The date is put together from its three columns, so the padding between them shrinks to one
  // blank.
  EXPECT_EQ(list[1].date, "Jan 2 2025");
}

}  // namespace
}  // namespace platform::net
