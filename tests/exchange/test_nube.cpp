// The cloud store without a window, against its own servers on 127.0.0.1
// (FTP over TLS and HTTPS, tests/servidores_nube.py): settings, the list,
// save, open and delete, and every failure leaving the local folder and the
// server's previous archive as they were.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/nube/ajustes_nube.h"
#include "exchange/nube/nube.h"
#include "platform/files/files.h"
#include "platform/ini/registry.h"
#include "platform/ini/secrets.h"
#include "platform/tempfolder.h"
#include "platform/ui/recordingui.h"
#include "platform/zip/archive.h"
#include "servidores_nube.h"

namespace {

namespace fs = std::filesystem;
using platform::test_support::readRaw;
using platform::test_support::TempFolder;
using platform::test_support::writeRaw;
using ::velmarin::test::Certificado;
using ::velmarin::test::OpcionesServidores;
using ::velmarin::test::ServidoresNube;

constexpr char kCentro[] = "centro-1";
// Comprueba accepts a data file by its first five letters, so this text has to go on starting with
// "DATOS".
constexpr char kDat[] = "DATOS DEL HORARIO";
constexpr char kCfg[] = "CONFIGURACION";

// Gives each test a temporary folder of its own with three parts: "config" for registry.ini,
// "raiz" as the server's root and "programa" for the local side. No server runs until a test calls
// Arranca, so tests about settings alone can do without one.
class Nube : public ::testing::Test {
 protected:
  // The registry file is looked up under this variable, so it must be set before a test writes or
  // reads settings. Without it the tests would work on the settings of whoever runs them.
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }

  // The order matters: the centre's folder is there before the servers start, and the settings are
  // written last because the ports are known only once the servers exist. The options are handed
  // over at construction, so a test fills them in before calling this.
  void Arranca(const OpcionesServidores& opciones = {}) {
    fs::create_directories(Remota());
    servidores_ = std::make_unique<ServidoresNube>(dir_ / "raiz", cert_, dir_ / "registros", opciones);
    Configura(servidores_->ftp, servidores_->https);
  }
  // Writes the settings without starting a server. Lines in extra, such as "TLS=0\n", join the
  // usual ones, and a later call without them brings the defaults back.
  void Configura(int ftp, int https, const std::string& extra = "") {
    ::velmarin::test::EscribeRegistro(dir_ / "config", ftp, https, cert_, kCentro, "Nube", extra);
  }
  // Builds a session from the settings on disk at the moment of the call. Arranca or Configura
  // must have left complete ones, since the configuration is dereferenced. The tests pass another
  // centre to see it refused.
  SesionNube Sesion(std::string centro = kCentro) {
    const std::optional<ConfigServidores> config = LeeConfigServidores("Nube");
    EXPECT_TRUE(config);
    return SesionNube(*config, std::move(centro), Local());
  }
  fs::path Remota() const { return dir_ / "raiz" / kCentro; }
  // The fixture does not create this folder. Some tests rely on that to show that a refused
  // operation wrote nothing, and others make it themselves to put an earlier file in it.
  fs::path Local() const { return dir_ / "programa" / "nube"; }

  // The callback that Salva uses to produce the two files. Returning true reports that both were
  // written.
  static bool Escribe(const fs::path& dat, const fs::path& cfg) {
    writeRaw(dat, kDat);
    writeRaw(cfg, kCfg);
    return true;
  }
  // The callback that Abre uses to judge the data file. Searching backwards from position 0 can
  // match only at the start, so "DATOS" passes and "OTRA COSA" does not.
  static bool Comprueba(const fs::path& dat) { return readRaw(dat).rfind("DATOS", 0) == 0; }

  // An archive on the server made by Python's zipfile, which writes any name.
  void ArchivoRemoto(const std::string& nombre, const std::vector<std::pair<std::string, std::string>>& entradas) {
    std::string script = "import zipfile,warnings,sys;warnings.simplefilter('ignore');"
                         "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n";
    // Names and contents travel as arguments, so the script needs no quoting of its own. Argument
    // 1 is the archive and entry i takes 2 + 2i and 3 + 2i: the second entry is in 4 and 5. An "@"
    // in the content grows into 300,000 blanks inside Python, which keeps the command line short.
    for (std::size_t i = 0; i < entradas.size(); ++i)
      script += "z.writestr(sys.argv[" + std::to_string(2 + 2 * i) + "],sys.argv[" + std::to_string(3 + 2 * i) +
                "].replace('@',' '*300000))\n";
    script += "z.close()";
    writeRaw(dir_ / "hace_zip.py", script);
    std::string orden = "/usr/bin/python3 '" + (dir_ / "hace_zip.py").string() + "' '" + (Remota() / nombre).string() + "'";
    // The pairs must follow in the same order as the indexes in the script. The single quotes let
    // blanks and slashes through, so names and contents must not contain a single quote
    // themselves.
    for (const auto& [n, contenido] : entradas) orden += " '" + n + "' '" + contenido + "'";
    ASSERT_EQ(std::system(orden.c_str()), 0);
  }

  // Lists what is under "programa", folders included, with paths relative to it. The result is
  // sorted because directory iteration has no fixed order and the tests compare whole lists. The
  // folder must exist, or the iterator throws.
  std::vector<std::string> ArchivosLocales() const {
    std::vector<std::string> nombres;
    for (const auto& e : fs::recursive_directory_iterator(dir_ / "programa")) nombres.push_back(e.path().lexically_relative(dir_ / "programa").string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
  }

  // Declared first because the certificate is made inside it. Members are destroyed in reverse
  // order, so the servers go before the certificate and the folder they use.
  TempFolder dir_;
  Certificado cert_{dir_ / "cert"};
  // Null until Arranca is called.
  std::unique_ptr<ServidoresNube> servidores_;
};

TEST_F(Nube, SalvaConNombreLimpioYLoAbreEnOtraCaja) {
  Arranca();
  SesionNube sesion = Sesion();
  ASSERT_EQ(sesion.Lista(), FalloNube::Ninguno);
  ASSERT_EQ(sesion.Salva("Horario Definitivo", Escribe), FalloNube::Ninguno);
  // On the server: the archive alone, under its clean name, with both files.
  std::vector<std::string> remotos;
  for (const auto& e : fs::directory_iterator(Remota())) remotos.push_back(e.path().filename().string());
  EXPECT_EQ(remotos, std::vector<std::string>{"horario_definitivo.zip"});
  const platform::zip::Reader zip(Remota() / "horario_definitivo.zip");
  ASSERT_TRUE(zip.ok());
  // The order of the entries counts: the two reads below take the data file as entry 0 and the
  // configuration as entry 1.
  EXPECT_EQ(zip.names(), (std::vector<std::string>{"horario_definitivo.dat", "horario_definitivo.cfg"}));
  EXPECT_EQ(zip.read(0, 100), kDat);
  EXPECT_EQ(zip.read(1, 100), kCfg);

  // The first listing was taken before the save, so it is asked for again to get a row for the new
  // archive.
  ASSERT_EQ(sesion.Lista(), FalloNube::Ninguno);
  const std::vector<FilaNube> filas = FilasNube(sesion.listado());
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_EQ(filas[0].numero, 1);
  EXPECT_EQ(filas[0].nombre, "horario_definitivo");
  // The date depends on when the test runs, so just its length is checked.
  EXPECT_EQ(filas[0].fecha.size(), 16u);

  // With the local copies gone, what is opened next can come only from the server. It is asked for
  // in mixed case, and the files still take the clean lower-case name.
  fs::remove_all(Local());
  fs::path dat;
  ASSERT_EQ(sesion.Abre("HORARIO_Definitivo", Comprueba, dat), FalloNube::Ninguno);
  EXPECT_EQ(dat, Local() / "horario_definitivo.dat");
  EXPECT_EQ(readRaw(dat), kDat);
  EXPECT_EQ(readRaw(Local() / "horario_definitivo.cfg"), kCfg);
  // A successful open keeps the downloaded archive beside the two files it held.
  EXPECT_EQ(ArchivosLocales(), (std::vector<std::string>{"nube", "nube/horario_definitivo.cfg",
                                                         "nube/horario_definitivo.dat", "nube/horario_definitivo.zip"}));
}

// A name with dots is saved with them and opens again; so do the names the
// earlier saves left on the server, dots and all ("1.a" from "1.A.B").
TEST_F(Nube, NombresConPuntosSeAbrenDeNuevo) {
  Arranca();
  struct Caso {
    const char* tecleado;
    const char* guardado;
  };
  // Only a known ending is dropped. "Plan.2026.DAT" loses its ".DAT" and keeps ".2026", while
  // ".v2" is part of the name and stays.
  const Caso casos[] = {{"horario 2026.v2", "horario_2026.v2"}, {"1.A.B", "1.a.b"}, {"Plan.2026.DAT", "plan.2026"}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tecleado);
    SesionNube sesion = Sesion();
    ASSERT_EQ(sesion.Lista(), FalloNube::Ninguno);
    ASSERT_EQ(sesion.Salva(caso.tecleado, Escribe), FalloNube::Ninguno);
    const std::string zip = std::string(caso.guardado) + ".zip";
    ASSERT_TRUE(fs::exists(Remota() / zip));
    ASSERT_EQ(sesion.Lista(), FalloNube::Ninguno);
    const std::vector<FilaNube> filas = FilasNube(sesion.listado());
    // Searched for instead of taken by position, because the archives of the earlier cases are
    // still on the server.
    ASSERT_TRUE(std::any_of(filas.begin(), filas.end(), [&](const FilaNube& f) { return f.nombre == caso.guardado; }));
    fs::remove_all(Local());
    fs::path dat;
    ASSERT_EQ(sesion.Abre(caso.guardado, Comprueba, dat), FalloNube::Ninguno);
    EXPECT_EQ(dat, Local() / (std::string(caso.guardado) + ".dat"));
    EXPECT_EQ(readRaw(dat), kDat);
    EXPECT_EQ(readRaw(Local() / (std::string(caso.guardado) + ".cfg")), kCfg);
  }
  // "horario.dat" is the hard one: cleaned like a typed name it would become "horario", and the
  // archive horario.dat.zip would not be found. Opening has to respect the name as it is listed.
  for (const char* antiguo : {"1.a", "horario.dat"}) {
    SCOPED_TRACE(antiguo);
    const std::string base = antiguo;
    ArchivoRemoto(base + ".zip", {{base + ".dat", "DATOS"}, {base + ".cfg", "CFG"}});
    SesionNube sesion = Sesion();
    ASSERT_EQ(sesion.Lista(), FalloNube::Ninguno);
    fs::path dat;
    ASSERT_EQ(sesion.Abre(antiguo, Comprueba, dat), FalloNube::Ninguno);
    EXPECT_EQ(dat, Local() / (base + ".dat"));
    EXPECT_EQ(readRaw(dat), "DATOS");
  }
  // What no save makes stays refused: blanks and accents.
  for (const char* ajeno : {"mi horario", "ma\xF1" "ana"}) {
    SCOPED_TRACE(ajeno);
    // The session takes names in code page 1252, while the file on disk needs the converted one.
    const std::string base = platform::pathFromCp1252(ajeno).string();
    ArchivoRemoto(base + ".zip", {{base + ".dat", "DATOS"}});
    SesionNube sesion = Sesion();
    ASSERT_EQ(sesion.Lista(), FalloNube::Ninguno);
    fs::path dat;
    // The archive is well formed and the listing succeeds, so the refusal is about the name alone.
    EXPECT_EQ(sesion.Abre(ajeno, Comprueba, dat), FalloNube::Zip);
  }
}

TEST_F(Nube, VeinteLineasRechazanElSalvadoYVeinticincoSeListan) {
  Arranca();
  fs::create_directories(Remota() / "aaa_carpeta");
  // Adding 100 gives the numbers three digits, so the names sort in the order of their numbers.
  for (int i = 1; i <= 20; ++i) writeRaw(Remota() / ("h" + std::to_string(100 + i) + ".zip"), "x");
  SesionNube sesion = Sesion();
  ASSERT_EQ(sesion.Lista(), FalloNube::Ninguno);
  // An archive called h101 is already there, so replacing one is refused as well once the listing
  // is full. The refusal comes before the local folder is created, as the next check shows.
  EXPECT_EQ(sesion.Salva("h101", Escribe), FalloNube::Maximo);
  EXPECT_FALSE(fs::exists(Local()));
  for (int i = 21; i <= 25; ++i) writeRaw(Remota() / ("h" + std::to_string(100 + i) + ".zip"), "x");
  writeRaw(Remota() / "notas.txt", "x");
  // The limit is on saving; a longer listing is still read and shown whole.
  ASSERT_EQ(sesion.Lista(), FalloNube::Ninguno);
  const std::vector<FilaNube> filas = FilasNube(sesion.listado());
  ASSERT_EQ(filas.size(), 25u);
  // The number is the line's place in the listing, the folder and the other file counted.
  std::vector<int> numeros;
  for (const FilaNube& f : filas) numeros.push_back(f.numero);
  EXPECT_TRUE(std::is_sorted(numeros.begin(), numeros.end()));
  EXPECT_EQ(numeros.back() - numeros.front(), 26) << "27 lines, of which 25 archives";
}

TEST_F(Nube, BorraSoloElNombreExacto) {
  Arranca();
  writeRaw(Remota() / "Horario.zip", "x");
  writeRaw(Remota() / "otro.zip", "y");
  SesionNube sesion = Sesion();
  ASSERT_EQ(sesion.Lista(), FalloNube::Ninguno);
  // The second argument asks for an exact match. With true, "horario" does not match "Horario";
  // with false, letter case is ignored.
  EXPECT_FALSE(sesion.EnListado("horario", true));
  EXPECT_TRUE(sesion.EnListado("horario", false));
  // Deleting uses the exact match, so a name that differs only in case removes nothing.
  EXPECT_EQ(sesion.Borra("horario"), FalloNube::NoEncontrado);
  ASSERT_EQ(sesion.Borra("Horario"), FalloNube::Ninguno);
  EXPECT_FALSE(fs::exists(Remota() / "Horario.zip"));
  // Lista is not called again here: a successful delete must leave the session's own listing up to
  // date.
  ASSERT_EQ(FilasNube(sesion.listado()).size(), 1u);
  EXPECT_EQ(FilasNube(sesion.listado())[0].nombre, "otro");
}

// Archives that would write outside the folder, repeat a name, pass a cap,
// lack the data file or are damaged are refused whole: nothing is written
// into the local folder, and what was there stays.
TEST_F(Nube, ArchivosPeligrososODanadosNoEscribenNada) {
  Arranca();
  struct Caso {
    const char* nombre;
    std::vector<std::pair<std::string, std::string>> entradas;
  };
  // The first four cases begin with a valid h.dat, so extracting entry by entry would overwrite
  // the local file before reaching the bad one. "repetido" has two names that differ only in case,
  // and the configuration of the last case unpacks to 300,000 bytes.
  const std::vector<Caso> casos = {
      {"subir", {{"h.dat", "DATOS"}, {"../x.dat", "DATOS"}}},
      {"absoluto", {{"h.dat", "DATOS"}, {"/x.dat", "DATOS"}}},
      {"carpeta", {{"h.dat", "DATOS"}, {"sub/h.cfg", "DATOS"}}},
      {"repetido", {{"h.dat", "DATOS"}, {"H.DAT", "DATOS"}}},
      {"sin datos", {{"h.cfg", "x"}}},
      {"datos malos", {{"h.dat", "OTRA COSA"}}},
      {"configuracion enorme", {{"h.dat", "DATOS"}, {"h.cfg", "@"}}},
  };
  fs::create_directories(Local());
  // A file with the same name as the archive's data, so that a partial extraction would show as a
  // changed content.
  writeRaw(Local() / "h.dat", "PREVIO");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ArchivoRemoto("h.zip", caso.entradas);
    SesionNube sesion = Sesion();
    ASSERT_EQ(sesion.Lista(), FalloNube::Ninguno);
    fs::path dat;
    const FalloNube fallo = sesion.Abre("h", Comprueba, dat);
    // A refusal may come back as a damaged archive or as one the user has already been told about;
    // both are accepted here.
    EXPECT_TRUE(fallo == FalloNube::Zip || fallo == FalloNube::YaAvisado);
    // Not even the downloaded h.zip may remain, unlike after a successful open.
    EXPECT_EQ(ArchivosLocales(), (std::vector<std::string>{"nube", "nube/h.dat"}));
    EXPECT_EQ(readRaw(Local() / "h.dat"), "PREVIO");
    // This is where "../x.dat" would land if its path were followed from the local folder.
    EXPECT_FALSE(fs::exists(dir_ / "programa" / "x.dat"));
  }
  // It starts with the two letters of a real zip, so a look at the first bytes alone would not be
  // enough to refuse it.
  writeRaw(Remota() / "h.zip", "PK esto no es un zip");
  SesionNube sesion = Sesion();
  ASSERT_EQ(sesion.Lista(), FalloNube::Ninguno);
  fs::path dat;
  EXPECT_EQ(sesion.Abre("h", Comprueba, dat), FalloNube::Zip);
  EXPECT_EQ(readRaw(Local() / "h.dat"), "PREVIO");
}

TEST_F(Nube, BajadaCortadaOServidorParadoNoTocanLaCarpeta) {
  OpcionesServidores corta;
  corta.cortaBajada = 50;
  Arranca(corta);
  ArchivoRemoto("h.zip", {{"h.dat", "DATOS"}});
  fs::create_directories(Local());
  writeRaw(Local() / "h.dat", "PREVIO");
  {
    SesionNube sesion = Sesion();
    ASSERT_EQ(sesion.Lista(), FalloNube::Ninguno);
    fs::path dat;
    EXPECT_EQ(sesion.Abre("h", Comprueba, dat), FalloNube::Transferencia);
    // The exact list also rules out a half-downloaded archive left behind.
    EXPECT_EQ(ArchivosLocales(), (std::vector<std::string>{"nube", "nube/h.dat"}));
    // The session already holds a listing that contains h, so these calls get as far as connecting
    // and fail there, not for want of the name.
    servidores_->Para();
    EXPECT_EQ(sesion.Abre("h", Comprueba, dat), FalloNube::Conexion);
    EXPECT_EQ(sesion.Salva("h", Escribe), FalloNube::Conexion);
    EXPECT_EQ(readRaw(Local() / "h.dat"), "PREVIO");
  }
}

// An upload the server drops halfway leaves the previous archive there.
TEST_F(Nube, SubidaCortadaDejaElArchivoAnterior) {
  OpcionesServidores para;
  para.paraSubida = 1000;
  Arranca(para);
  writeRaw(Remota() / "h.zip", "ANTERIOR");
  SesionNube sesion = Sesion();
  ASSERT_EQ(sesion.Lista(), FalloNube::Ninguno);
  const auto escribeGrande = [](const fs::path& dat, const fs::path& cfg) {
    std::string bytes;
    for (unsigned i = 0; i < 400000; ++i) bytes += static_cast<char>((i * 7919u) % 251u);
    writeRaw(dat, bytes);
    writeRaw(cfg, kCfg);
    return true;
  };
  // Which failure comes back is left open. What matters is that the save does not report success
  // and that the old content is still on the server.
  EXPECT_NE(sesion.Salva("h", escribeGrande), FalloNube::Ninguno);
  EXPECT_EQ(readRaw(Remota() / "h.zip"), "ANTERIOR");
}

TEST_F(Nube, SinAjustesOConCentroMaloNoSeConectaANada) {
  Arranca();
  const fs::path registro = dir_ / "config" / "Qumbra15" / "registry.ini";
  // Each case starts again from this complete text, so just one setting is wrong at a time.
  const std::string completo = readRaw(registro);
  // A required value left out, or a port that is none, and no server is asked.
  const std::pair<const char*, const char*> cambios[] = {
      {"ServidorFTP=", ""}, {"UsuarioFTP=", ""}, {"ClaveFTP=", ""}, {"ServidorWeb=", ""},
      {"PuertoFTP=", "PuertoFTP=ftp\n"}, {"PuertoWeb=", "PuertoWeb=70000\n"}};
  for (const auto& [clave, nueva] : cambios) {
    std::string texto = completo;
    const std::size_t desde = texto.find(clave);
    // Replaces the whole line, from the key through its line break, which is why the new texts end
    // in one of their own. An empty text removes the line. Port 70000 is a number but lies above
    // 65535, the highest there is.
    texto.replace(desde, texto.find('\n', desde) + 1 - desde, nueva);
    writeRaw(registro, texto);
    EXPECT_FALSE(LeeConfigServidores("Nube")) << clave << nueva;
  }
  // The line is added at the end of the file, so it belongs to whichever section comes last; the
  // checks below need that to be the cloud's. This one key turns TLS off for both servers.
  writeRaw(registro, completo + "TLS=0\n");
  ASSERT_TRUE(LeeConfigServidores("Nube"));
  EXPECT_FALSE(LeeConfigServidores("Nube")->ftp.tls);
  EXPECT_FALSE(LeeConfigServidores("Nube")->web.tls);
  for (const char* centro : {"", "../otro", "a/b", "centro 1", "centro\xE1"}) {
    // Writes the settings again without the TLS=0 added above, so the centre is the one thing
    // wrong. The names tried are empty, climb out of the folder, hold a slash or a blank, or have
    // an accented letter.
    Configura(servidores_->ftp, servidores_->https);
    SesionNube sesion = Sesion(centro);
    EXPECT_EQ(sesion.Lista(), FalloNube::IdCentro) << centro;
  }
  // The servers have been running all along, so an empty record shows that the refusals came
  // before a connection was made.
  EXPECT_TRUE(servidores_->ComandosFtp().empty());
  EXPECT_EQ(MensajeFalloNube(FalloNube::NoConfigurada).defecto, std::string("La nube no está configurada."));
}

TEST_F(Nube, TlsPedidoAUnServidorSinTlsNoEnviaLaClave) {
  OpcionesServidores plano;
  plano.plano = true;
  Arranca(plano);
  SesionNube sesion = Sesion();
  EXPECT_EQ(sesion.Lista(), FalloNube::Tls);
  const std::vector<std::string> comandos = servidores_->ComandosFtp();
  // The server's own record of commands is the proof: the session gave up before the password was
  // sent.
  EXPECT_EQ(std::find(comandos.begin(), comandos.end(), "PASS"), comandos.end());
  const std::optional<ConfigServidores> config = LeeConfigServidores("Nube");
  ASSERT_TRUE(config);
  // The web server is checked separately, so the FTP server's lack of TLS does not make it
  // unreachable.
  EXPECT_TRUE(WebAlcanzable(config->web));
  servidores_->Para();
  EXPECT_FALSE(WebAlcanzable(config->web));
}

// What precedes a connection: TLS off is asked each time, a registry file
// others can read is warned about once a run.
TEST_F(Nube, SinTlsSePreguntaCadaVezYElRegistroLegibleSeAvisa) {
  // No server runs in this test: preparing the settings reads and asks but does not connect, so
  // the ports are just values in the file.
  Configura(21, 443, "TLS=0\n");
  platform::RecordingUi cajas;
  const platform::ScopedUi ui(cajas);
  const std::string pregunta = "La conexión no está cifrada (TLS=0): el usuario y la contraseña viajarán sin "
                               "cifrar y cualquiera en la red podrá leerlos. ¿Conectar de todos modos?";
  struct Caso {
    platform::Answer respuesta;
    FalloNube fallo;
  };
  // The last No comes after a Yes, which shows that an accepted answer is not remembered for the
  // next time.
  const Caso casos[] = {{platform::Answer::No, FalloNube::YaAvisado},
                        {platform::Answer::Yes, FalloNube::Ninguno},
                        {platform::Answer::No, FalloNube::YaAvisado}};
  for (const Caso& caso : casos) {
    cajas.clear();
    // The answer is queued first, because the question is put and answered inside the call.
    cajas.queueAnswer(caso.respuesta);
    ConfigServidores config;
    EXPECT_EQ(PreparaServidores("Nube", config), caso.fallo);
    ASSERT_EQ(cajas.messages().size(), 1u);
    EXPECT_EQ(cajas.messages()[0].textUtf8, pregunta);
    EXPECT_EQ(cajas.messages()[0].buttons, platform::Buttons::YesNo);
    // After a refusal the caller's configuration must still be empty, so it cannot be used to
    // connect by mistake.
    EXPECT_EQ(config.ftp.host, caso.fallo == FalloNube::Ninguno ? "127.0.0.1" : "");
  }
  // With TLS on nothing is asked; a file others can read is warned about,
  // once, and the settings are read all the same.
  Configura(21, 443);
  ::chmod(platform::registry::file().c_str(), 0644);
  // The second pass expects silence with the same file and permissions. The loop before this one
  // saw a single message per call, the question, so the warning had not been used up when this
  // loop starts.
  for (int vez = 0; vez < 2; ++vez) {
    cajas.clear();
    ConfigServidores config;
    EXPECT_EQ(PreparaServidores("Nube", config), FalloNube::Ninguno);
    EXPECT_TRUE(config.ftp.tls);
    const std::string archivo = platform::registry::file().string();
    const std::vector<std::string> esperados =
        vez == 0 ? std::vector<std::string>{"Otros usuarios de este equipo pueden leer el archivo " + archivo +
                                            ", que guarda los servidores y usuarios de la nube y de Quorvestriel. "
                                            "Conviene que solo lo lea usted: chmod 600 " + archivo}
                 : std::vector<std::string>{};
    std::vector<std::string> textos;
    for (const auto& m : cajas.messages()) textos.push_back(m.textUtf8);
    EXPECT_EQ(textos, esperados);
  }
  fs::remove(platform::registry::file());
  ConfigServidores config;
  EXPECT_EQ(PreparaServidores("Nube", config), FalloNube::NoConfigurada);
}

TEST(AjustesNube, LoQueFaltaOSobraSeDiceAntesDeGuardar) {
  // A complete set with both ports left blank, which is allowed. The cases change a copy of it, so
  // each has a single thing to report.
  AjustesNube buenos;
  buenos.servidorFtp = "ftp.ejemplo";
  buenos.usuarioFtp = "usuario";
  buenos.clave = "clave";
  buenos.servidorWeb = "www.ejemplo";
  buenos.idCentro = "centro-1";
  // claveGuardada says whether a password is already kept. An empty password field is a fault only
  // when it is false, as the two cases that clear it show.
  struct Caso {
    const char* nombre;
    std::function<void(AjustesNube&)> cambio;
    bool claveGuardada;
    const char* mensaje;  // null: can be saved
  };
  const Caso casos[] = {
      {"completos", [](AjustesNube&) {}, false, nullptr},
      {"puertos", [](AjustesNube& a) { a.puertoFtp = "2121"; a.puertoWeb = "65535"; }, false, nullptr},
      {"sin servidor FTP", [](AjustesNube& a) { a.servidorFtp.clear(); }, false, "Falta el servidor FTP."},
      {"sin usuario", [](AjustesNube& a) { a.usuarioFtp.clear(); }, false, "Falta el usuario."},
      {"sin servidor web", [](AjustesNube& a) { a.servidorWeb.clear(); }, false, "Falta el servidor web."},
      {"sin clave", [](AjustesNube& a) { a.clave.clear(); }, false, "Falta la contraseña."},
      {"clave guardada", [](AjustesNube& a) { a.clave.clear(); }, true, nullptr},
      {"puerto FTP", [](AjustesNube& a) { a.puertoFtp = "ftp"; }, false,
       "Un puerto debe ser un número del 1 al 65535, o quedar vacío."},
      {"puerto web", [](AjustesNube& a) { a.puertoWeb = "70000"; }, false,
       "Un puerto debe ser un número del 1 al 65535, o quedar vacío."},
      {"centro vacío", [](AjustesNube& a) { a.idCentro.clear(); }, false,
       "El identificador del centro (IdCentro) falta o lleva caracteres que no se admiten."},
      {"centro con carpeta", [](AjustesNube& a) { a.idCentro = "../otro"; }, false,
       "El identificador del centro (IdCentro) falta o lleva caracteres que no se admiten."},
  };
  for (const Caso& caso : casos) {
    AjustesNube ajustes = buenos;
    caso.cambio(ajustes);
    const MensajeNube problema = ProblemaAjustes(ajustes, caso.claveGuardada);
    // A null message stands for no problem. Both sides turn it into empty text first, since a
    // std::string cannot be built from a null pointer.
    EXPECT_EQ(problema.defecto ? std::string(problema.defecto) : "", caso.mensaje ? caso.mensaje : "") << caso.nombre;
  }
}

// The settings written are the ones read back and the ones a connection
// uses; the password goes to the store alone.
TEST_F(Nube, LosAjustesGuardadosSonLosQueSeLeen) {
  // Declared before the object that installs it, so it outlives the time it is in use. With a
  // store present the password can leave registry.ini.
  platform::secrets::MemoryStore almacen;
  const platform::secrets::ScopedStore instalado(&almacen);
  Configura(2121, 8443);
  AjustesNube ajustes = LeeAjustesNube();
  EXPECT_EQ(ajustes.servidorFtp, "127.0.0.1");
  EXPECT_EQ(ajustes.puertoFtp, "2121");
  EXPECT_EQ(ajustes.usuarioFtp, "usuario");
  EXPECT_EQ(ajustes.clave, "") << "the password is never shown";
  EXPECT_EQ(ajustes.puertoWeb, "8443");
  EXPECT_EQ(ajustes.idCentro, kCentro);
  EXPECT_TRUE(ajustes.tls);
  EXPECT_TRUE(ClaveNubeGuardada()) << "the file's, moved into the store";
  ajustes.usuarioFtp = "otro";
  ajustes.clave = "nueva";
  ajustes.tls = false;
  ajustes.idCentro = "centro-2";
  ASSERT_EQ(GuardaAjustesNube(ajustes), platform::secrets::Kept::Store);
  const std::string registro = readRaw(platform::registry::file());
  // The short word also covers ClaveWeb, so no password key of either server may be left in the
  // file.
  EXPECT_EQ(registro.find("Clave"), std::string::npos) << registro;
  EXPECT_EQ(almacen.entries.at(platform::secrets::secretKey("Nube", "ClaveFTP")), "nueva");
  const std::optional<ConfigServidores> config = LeeConfigServidores("Nube");
  ASSERT_TRUE(config);
  // The expected servers are built from the same settings, with the password given apart. The loop
  // then compares both servers field by field with what was read from the file and the store.
  const ConfigServidores esperada = ServidoresDeAjustes(ajustes, "nueva");
  for (const auto& [leido, esperado] : {std::pair{config->ftp, esperada.ftp}, std::pair{config->web, esperada.web}}) {
    EXPECT_EQ(leido.host, esperado.host);
    EXPECT_EQ(leido.port, esperado.port);
    EXPECT_EQ(leido.user, esperado.user);
    EXPECT_EQ(leido.password, esperado.password);
    EXPECT_EQ(leido.tls, esperado.tls);
    EXPECT_EQ(leido.caFile, esperado.caFile);
  }
  EXPECT_EQ(config->ftp.password, "nueva");
  EXPECT_EQ(config->ftp.user, "otro");
  EXPECT_FALSE(config->ftp.tls);
  EXPECT_EQ(platform::registry::readValue("IdCentro"), "centro-2");
  // No typed password keeps the one kept.
  ajustes.clave.clear();
  ASSERT_EQ(GuardaAjustesNube(ajustes), platform::secrets::Kept::Store);
  // An empty password on saving means no change, not removal.
  EXPECT_EQ(LeeConfigServidores("Nube")->ftp.password, "nueva");
}

TEST_F(Nube, ProbarConexionDiceQueFunciona) {
  Arranca();
  // These settings come back with an empty password, so each trial below supplies its own.
  AjustesNube ajustes = LeeAjustesNube();
  struct Caso {
    const char* clave;
    const char* centro;
    const char* mensaje;
  };
  // The last case has the right password but a centre whose folder was never created on the
  // server, so it gets past the login and fails on entering the folder.
  const Caso casos[] = {
      {"clave", kCentro,
       "La conexión funciona: el servidor web responde y la carpeta del centro se puede leer en el servidor FTP."},
      {"mala", kCentro, "La nube no acepta el usuario o la contraseña."},
      {"clave", "otro-centro", "No se puede entrar en la carpeta del centro en la nube."},
  };
  for (const Caso& caso : casos) {
    const FalloNube fallo = PruebaConexion(ServidoresDeAjustes(ajustes, caso.clave), caso.centro);
    EXPECT_EQ(std::string(MensajePrueba(fallo).defecto), caso.mensaje) << caso.clave << " " << caso.centro;
  }
  EXPECT_TRUE(fs::is_empty(Remota())) << "a trial changes nothing on the server";
  servidores_->Para();
  // The same settings that worked above now fail as a connection, which sets a stopped server
  // apart from a wrong password or folder.
  EXPECT_EQ(PruebaConexion(ServidoresDeAjustes(ajustes, "clave"), kCentro), FalloNube::Conexion);
}

TEST(NombreNube, ComoSeGuardaUnNombreTecleado) {
  struct Caso {
    const char* tecleado;
    const char* nombre;
  };
  // The typed names are in code page 1252. The literal is split after \xF1 because the "a" that
  // follows would otherwise be read as another hexadecimal digit. One ending at most is dropped,
  // so "doble.dat.dat" keeps a ".dat", and ".dat" alone stays because nothing would be left.
  // Blanks are not trimmed: three give three underscores.
  const Caso casos[] = {{"Horario Definitivo", "horario_definitivo"},
                        {"Horario de Ma\xF1" "ana.DAT", "horario_de_manana"},
                        {"/tmp/otro/Mi Horario.dat", "-tmp-otro-mi_horario"},  // QuitaAcentos turns each "/" into "-"
                        {"horario 2026.v2", "horario_2026.v2"},
                        {"1.A.B", "1.a.b"},
                        {"copia.zip", "copia"},
                        {"copia.CFG", "copia"},
                        {"doble.dat.dat", "doble.dat"},
                        {".dat", ".dat"},
                        {"   ", "___"},
                        {"", ""},
                        {"..", ""}};
  for (const Caso& c : casos) EXPECT_EQ(NombreNube(c.tecleado), c.nombre) << c.tecleado;
}

}  // namespace
