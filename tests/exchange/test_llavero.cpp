// The cloud's passwords in the desktop's keyring (QtKeychain over a session
// bus with an unlocked gnome-keyring, started by tests/llavero.sh in a home
// of its own), and without any secret store.
//
// LlaveroEscritorio runs twice in the same bus and home: first every test
// but the read-back (the settings window tried against the test's servers
// and saved, a password of registry.ini moved into the keyring), then, in a
// new process, LlaveroEscritorio.ReleeTrasReiniciar alone. SinAlmacen runs
// with no session bus at all.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/formconfignube.h"
#include "exchange/nube/ajustes_nube.h"
#include "exchange/nube/nube.h"
#include "platform/ini/registry.h"
#include "platform/ini/secrets.h"
#include "platform/keychain/keychain.h"
#include "platform/tempfolder.h"
#include "platform/text/cp1252.h"
#include "platform/ui/recordingui.h"
#include "rellena_ajustes.h"
#include "servidores_nube.h"

namespace {

namespace fs = std::filesystem;
using platform::test_support::readRaw;
using platform::test_support::writeRaw;
using velmarin::test::RellenaAjustesNube;

constexpr char kClave[] = "clave";  // the test servers' password
constexpr char kClaveQv[] = "de-quorvestriel";
constexpr char kCentro[] = "centro-1";
constexpr char kBien[] =
    "La conexión funciona: el servidor web responde y la carpeta del centro se puede leer en el servidor FTP.";

std::string Registro() { return readRaw(platform::registry::file()); }

constexpr char kNotaAlmacen[] =
    "La contraseña se guarda en el almacén de contraseñas del escritorio, nunca en registry.ini.";
constexpr char kNotaSesion[] =
    "No hay un almacén de contraseñas en el escritorio: la contraseña se recordará solo hasta que cierre el "
    "programa, y no se guarda en registry.ini.";

// What an independent reader (libsecret's secret-tool) finds in the keyring
// under the key, without its final newline.
std::string EnElLlavero(const std::string& clave) {
  const std::string orden = "secret-tool lookup server '" + std::string(platform::keychain::kServicio) +
                            "' user '" + clave + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> tubo(::popen(orden.c_str(), "r"), ::pclose);
  std::string salida;
  char bloque[256];
  while (tubo && std::fgets(bloque, sizeof bloque, tubo.get())) salida += bloque;
  if (!salida.empty() && salida.back() == '\n') salida.pop_back();
  return salida;
}

std::string Utf8(const QLabel* etiqueta) { return etiqueta->text().toStdString(); }

class Secretos : public ::testing::Test {
 protected:
  Secretos() : ui_(cajas_), almacen_(&llavero_) {
    platform::secrets::forgetSession();
    platform::secrets::installPrompt([this](std::string_view subclave, std::string_view nombre) {
      preguntas_.push_back(std::string(subclave) + "\\" + std::string(nombre));
      return std::optional<std::string>(respuesta_);
    });
  }
  ~Secretos() override {
    platform::secrets::installPrompt({});
    platform::secrets::forgetSession();
  }
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> textos;
    for (const auto& m : cajas_.messages()) textos.push_back(m.textUtf8);
    return textos;
  }

  platform::RecordingUi cajas_;
  platform::ScopedUi ui_;
  platform::keychain::Keychain llavero_;
  platform::secrets::ScopedStore almacen_;
  std::vector<std::string> preguntas_;
  std::string respuesta_;
};

// ---- with the keyring ----

class LlaveroEscritorio : public Secretos {};

TEST_F(LlaveroEscritorio, LaVentanaPruebaYGuardaLaClaveEnElLlaveroNoEnElRegistro) {
  std::error_code e;
  fs::remove(platform::registry::file(), e);
  platform::test_support::TempFolder dir;
  const velmarin::test::Certificado cert(dir / "cert");
  velmarin::test::ServidoresNube servidores(dir / "raiz", cert, dir / "registros");
  fs::create_directories(dir / "raiz" / kCentro);

  TFormConfigNube ventana;
  EXPECT_TRUE(ventana.CBTls->isChecked()) << "TLS is on by default";
  RellenaAjustesNube(ventana, servidores.ftp, servidores.https, cert.cert, "mala");
  ventana.BProbar->click();
  EXPECT_EQ(Utf8(ventana.LResultado), "La nube no acepta el usuario o la contraseña.");
  ventana.EdClave->setText(QString::fromLatin1(kClave));
  ventana.BProbar->click();
  EXPECT_EQ(Utf8(ventana.LResultado), kBien);
  EXPECT_FALSE(fs::exists(platform::registry::file())) << "a trial writes nothing";
  ventana.BOK->click();
  EXPECT_EQ(ventana.result(), QDialog::Accepted);
  EXPECT_TRUE(Mensajes().empty()) << Mensajes().front();

  const std::string clave = platform::secrets::secretKey(kSubclaveNube, kValorClaveFtp);
  std::string leida;
  EXPECT_EQ(llavero_.read(clave, leida), platform::secrets::Status::Ok);
  EXPECT_EQ(leida, kClave);
  EXPECT_EQ(EnElLlavero(clave), kClave);
  const std::string ca = cert.cert.string();
  // Written by the registry's own INI writer, which ends its lines as the
  // original's files did.
  EXPECT_EQ(Registro(), "[SOFTWARE\\Qumbra15]\r\nIdCentro=centro-1\r\n[SOFTWARE\\Qumbra15\\Nube]\r\n"
                        "ServidorFTP=127.0.0.1\r\nPuertoFTP=" + std::to_string(servidores.ftp) +
                            "\r\nUsuarioFTP=usuario\r\nServidorWeb=127.0.0.1\r\nPuertoWeb=" +
                            std::to_string(servidores.https) + "\r\nCertificadosCA=" + ca + "\r\nTLS=1\r\n");
  struct stat info {};
  ASSERT_EQ(::stat(platform::registry::file().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The window opened again shows the settings and that a password is kept.
  TFormConfigNube otra;
  EXPECT_EQ(otra.EdPuertoFtp->text(), QString::number(servidores.ftp));
  EXPECT_TRUE(otra.EdClave->text().isEmpty());
  EXPECT_EQ(otra.EdClave->placeholderText(), QStringLiteral("(guardada)"));
  EXPECT_TRUE(preguntas_.empty());
}

TEST_F(LlaveroEscritorio, LaClaveDeRegistryIniPasaAlLlaveroAlUsarla) {
  ASSERT_TRUE(platform::registry::writeValue("Quorvestriel", "ServidorFTP", "127.0.0.1"));
  const std::string sinClave = Registro();
  writeRaw(platform::registry::file(), sinClave + "UsuarioFTP=qv\nClaveFTP=" + kClaveQv + "\nServidorWeb=qv.web\n");
  const std::optional<ConfigServidores> config = LeeConfigServidores("Quorvestriel");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->ftp.password, kClaveQv);
  EXPECT_EQ(Registro(), sinClave + "UsuarioFTP=qv\nServidorWeb=qv.web\n");
  EXPECT_EQ(EnElLlavero(platform::secrets::secretKey("Quorvestriel", "ClaveFTP")), kClaveQv);
  EXPECT_TRUE(preguntas_.empty());
  EXPECT_TRUE(Mensajes().empty());
}

// A plain copy left in registry.ini goes into the keyring as the settings
// window opens: the note says the keyring keeps it, and there is nothing to
// take out of the file.
TEST_F(LlaveroEscritorio, LaVentanaPasaLaClaveDeRegistryIniAlLlavero) {
  const std::string antes = Registro();
  ASSERT_NE(antes.find("[SOFTWARE\\Qumbra15\\Nube]"), std::string::npos) << "the window was saved before";
  ASSERT_TRUE(platform::registry::writeValue(kSubclaveNube, kValorClaveFtp, kClave));
  ASSERT_NE(Registro(), antes);
  TFormConfigNube ventana;
  EXPECT_EQ(Utf8(ventana.LNotaClave), kNotaAlmacen);
  EXPECT_TRUE(ventana.BQuitarClave->isHidden());
  EXPECT_EQ(ventana.EdClave->placeholderText(), QStringLiteral("(guardada)"));
  EXPECT_EQ(Registro(), antes);
  EXPECT_EQ(EnElLlavero(platform::secrets::secretKey(kSubclaveNube, kValorClaveFtp)), kClave);
  EXPECT_TRUE(preguntas_.empty());
  EXPECT_TRUE(Mensajes().empty());
}

// A new process in the same session: both passwords come back from the
// keyring alone.
TEST_F(LlaveroEscritorio, ReleeTrasReiniciar) {
  const std::string registro = Registro();
  EXPECT_EQ(registro.find("Clave"), std::string::npos) << registro;
  const std::optional<ConfigServidores> nube = LeeConfigServidores(kSubclaveNube);
  ASSERT_TRUE(nube);
  EXPECT_EQ(nube->ftp.password, kClave);
  EXPECT_EQ(nube->ftp.user, "usuario");
  const std::optional<ConfigServidores> qv = LeeConfigServidores("Quorvestriel");
  ASSERT_TRUE(qv);
  EXPECT_EQ(qv->ftp.password, kClaveQv);
  EXPECT_EQ(Registro(), registro);
  EXPECT_TRUE(preguntas_.empty());
}

// ---- without a secret store ----

class SinAlmacen : public Secretos {
 protected:
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    ASSERT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "runs without a session bus";
  }
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }

  platform::test_support::TempFolder dir_;
};

TEST_F(SinAlmacen, ElLlaveroNoContesta) {
  std::string valor;
  EXPECT_EQ(llavero_.write("prueba", "x"), platform::secrets::Status::Unavailable);
  EXPECT_EQ(llavero_.read("prueba", valor), platform::secrets::Status::Unavailable);
}

TEST_F(SinAlmacen, LaClaveSePreguntaUnaVezYSoloValeParaLaSesion) {
  const velmarin::test::Certificado cert(dir_ / "cert");
  velmarin::test::EscribeRegistro(dir_ / "config", 21, 443, cert, kCentro);
  // The password of registry.ini stays there while no store can take it.
  EXPECT_EQ(LeeConfigServidores(kSubclaveNube)->ftp.password, kClave);
  const std::string conClave = Registro();
  EXPECT_NE(conClave.find("ClaveFTP=clave"), std::string::npos);
  const std::string sinClave = conClave.substr(0, conClave.find("ClaveFTP=")) +
                               conClave.substr(conClave.find('\n', conClave.find("ClaveFTP=")) + 1);
  writeRaw(platform::registry::file(), sinClave);
  respuesta_ = "tecleada";
  for (int vez = 0; vez < 2; ++vez) EXPECT_EQ(LeeConfigServidores(kSubclaveNube)->ftp.password, "tecleada");
  EXPECT_EQ(preguntas_, std::vector<std::string>{"Nube\\ClaveFTP"});
  EXPECT_EQ(Registro(), sinClave);
  // The next run asks again; declined, the cloud is not configured.
  platform::secrets::forgetSession();
  respuesta_.clear();
  EXPECT_FALSE(LeeConfigServidores(kSubclaveNube));
  EXPECT_EQ(preguntas_.size(), 2u);
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(SinAlmacen, LaVentanaGuardaLaClaveSoloParaLaSesionYLoDice) {
  const velmarin::test::Certificado cert(dir_ / "cert");
  TFormConfigNube ventana;
  RellenaAjustesNube(ventana, 21, 443, cert.cert, "tecleada");
  ventana.BOK->click();
  EXPECT_EQ(ventana.result(), QDialog::Accepted);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"No hay un almacén de contraseñas en el escritorio: la "
                                                 "contraseña se recordará solo hasta que cierre el programa."});
  EXPECT_EQ(Registro().find("Clave"), std::string::npos);
  EXPECT_EQ(LeeConfigServidores(kSubclaveNube)->ftp.password, "tecleada");
  EXPECT_TRUE(preguntas_.empty());
}

TEST_F(SinAlmacen, SinClaveEnElArchivoLaNotaDiceQueSoloSeRecuerdaEnLaSesion) {
  TFormConfigNube ventana;
  EXPECT_EQ(Utf8(ventana.LNotaClave), kNotaSesion);
  EXPECT_TRUE(ventana.BQuitarClave->isHidden());
  EXPECT_FALSE(fs::exists(platform::registry::file()));
}

// A password left as plain text in registry.ini (by hand, or by an older
// version), under either program key: the window says it is there and
// where, and its button takes every copy out of the file, read back, while
// the run keeps the password so that nothing asks for it before the program
// closes.
TEST_F(SinAlmacen, LaVentanaDiceQueLaClaveEstaEnRegistryIniYLaQuita) {
  const std::string nube = "[SOFTWARE\\Qumbra15\\Nube]\nServidorFTP=127.0.0.1\nUsuarioFTP=usuario\n";
  const std::string web = "ServidorWeb=127.0.0.1\n";
  const std::string otraClave = "[SOFTWARE\\Wow6432Node\\Qumbra15\\Nube]\nUsuarioFTP=antiguo\n";
  struct Caso {
    const char* nombre;
    std::string registro;
    std::string sinClaves;
    std::string claveFtp, claveWeb;  // what the run then logs in with
  };
  const Caso casos[] = {
      {"la del FTP", nube + "ClaveFTP=clave\n" + web, nube + web, "clave", ""},
      {"la del servidor web", nube + web + "ClaveWeb=de-la-web\n", nube + web, "", "de-la-web"},
      {"otra copia en la otra clave del programa", nube + "ClaveFTP=clave\n" + web + otraClave + "ClaveFTP=vieja\n",
       nube + web + otraClave, "clave", ""},
  };
  const std::string nota = "La contraseña está guardada sin cifrar en " + platform::registry::file().string() +
                           ". Si la quita de ahí, se recordará solo hasta que cierre el programa.";
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    platform::secrets::forgetSession();
    fs::create_directories(platform::registry::file().parent_path());
    writeRaw(platform::registry::file(), caso.registro);
    TFormConfigNube ventana;
    EXPECT_EQ(Utf8(ventana.LNotaClave), nota);
    EXPECT_FALSE(ventana.BQuitarClave->isHidden());
    EXPECT_EQ(Registro(), caso.registro) << "opening the window changes nothing";

    ventana.BQuitarClave->click();
    EXPECT_EQ(Registro(), caso.sinClaves);
    EXPECT_EQ(Utf8(ventana.LResultado), "La contraseña ya no está en registry.ini.");
    EXPECT_EQ(Utf8(ventana.LNotaClave), kNotaSesion);
    EXPECT_TRUE(ventana.BQuitarClave->isHidden());
    EXPECT_EQ(platform::secrets::read(kSubclaveNube, kValorClaveFtp, false), caso.claveFtp);
    EXPECT_EQ(platform::secrets::read(kSubclaveNube, kValorClaveWeb, false), caso.claveWeb);
    EXPECT_EQ(ventana.result(), 0) << "the window stays open";
  }
  EXPECT_TRUE(preguntas_.empty());
  EXPECT_TRUE(Mensajes().empty());
}

// Turning TLS off is confirmed each time, and so is every trial without it.
TEST_F(SinAlmacen, SinTlsSeConfirmaCadaVez) {
  const velmarin::test::Certificado cert(dir_ / "cert");
  TFormConfigNube ventana;
  RellenaAjustesNube(ventana, 1, 1, cert.cert, "tecleada");
  cajas_.queueAnswer(platform::Answer::No);
  ventana.CBTls->click();
  EXPECT_TRUE(ventana.CBTls->isChecked()) << "refused: TLS stays on";
  cajas_.queueAnswer(platform::Answer::Yes);
  ventana.CBTls->click();
  EXPECT_FALSE(ventana.CBTls->isChecked());
  cajas_.queueAnswer(platform::Answer::No);
  ventana.BProbar->click();
  EXPECT_TRUE(ventana.LResultado->text().isEmpty()) << "refused: nothing tried";
  const std::string pregunta = "La conexión no está cifrada (TLS=0): el usuario y la contraseña viajarán sin "
                               "cifrar y cualquiera en la red podrá leerlos. ¿Conectar de todos modos?";
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{pregunta, pregunta, pregunta}));
  for (const auto& m : cajas_.messages()) EXPECT_EQ(m.buttons, platform::Buttons::YesNo);
}

}  // namespace
