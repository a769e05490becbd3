// The cloud items through the menus of the real Palvex, offscreen, against
// the test's own servers on 127.0.0.1 (FTP over TLS and HTTPS): the example
// saved as "Horario Definitivo" and opened back; a damaged archive, a web
// server that does not answer, missing settings, a delete that asks and
// matches exactly, and the question before a cloud open.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "dialogo_nube.h"
#include "engine/modelo.h"
#include "escenario_palvex.h"
#include "exchange/formnube.h"
#include "platform/text/cp1252.h"
#include "platform/ui/recordingui.h"
#include "platform/zip/archive.h"
#include "servidores_nube.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"

namespace {

namespace fs = std::filesystem;
using exchange::test::EjecutaEscenario;
using exchange::test::TextosMostrados;
using velmarin::test::EnLaNube;
using velmarin::test::Certificado;
using velmarin::test::ServidoresNube;
// Upper limit in milliseconds, not a fixed pause: qWaitFor returns as soon as its condition holds.
constexpr int kEsperaMs = 20000;
constexpr char kCentro[] = "centro-1";

// Reads in binary so the bytes can be compared exactly with a zip entry. A file that cannot be
// opened gives an empty string, not an error.
std::string Leer(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// What the planner has open.
struct Abierto {
  std::string archivo, titulo, lineas;
  int datosModificados, solucionModificada, colocadas;
  // Copies the planner's globals into a value, so a test can take one before a command and compare
  // it with another afterwards. The braces fill the fields in declaration order, so a new field
  // has to be added in the same place in both.
  static Abierto Actual() {
    Abierto a{gArchivoActual, MainForm->windowTitle().toStdString(), {}, gDatosModificados, gSolucionModificada, 0};
    for (int i = 0; i < gNumLineas; ++i)
      a.lineas += std::string(gLineas[i].ASIG) + "/" + gLineas[i].GRUP + "/" + gLineas[i].PROF + ";";
    // gUltimaSesion is the index of the last session, hence <=; a value of -1 would count nothing.
    // Sessions with a negative posicion are left out of the count.
    for (int s = 0; s <= gUltimaSesion; ++s) a.colocadas += gSesiones[s].posicion >= 0 ? 1 : 0;
    return a;
  }
  // Compares every field, so a changed title or modified flag breaks equality just as a changed
  // line does.
  bool operator==(const Abierto&) const = default;
};

class NubePalvex : public velmarin::test::CarpetaPrograma {
 protected:
  // The base class and the member initialisers run before this body, so carpeta_ is ready and
  // cert_ already exists. The variable belongs to the whole process, which is why the destructor
  // removes it.
  NubePalvex() {
    ::setenv("XDG_CONFIG_HOME", (carpeta_ / "config").c_str(), 1);
    fs::create_directories(carpeta_ / "raiz" / kCentro);
  }
  ~NubePalvex() override { ::unsetenv("XDG_CONFIG_HOME"); }

  // Takes the ports as arguments because they come from a ServidoresNube object, so the servers
  // have to be built first.
  void Configura(int ftp, int https) {
    velmarin::test::EscribeRegistro(carpeta_ / "config", ftp, https, cert_, kCentro);
  }

  void Ejecuta(const std::function<void()>& escenario) { EjecutaEscenario(cajas_, escenario); }

  // Answers the file chooser in advance, then waits until both the data and the solution windows
  // exist. A failed ASSERT here leaves only this helper; the calling test goes on.
  void AbreEjemplo() {
    FijaElegirArchivo([this](QWidget*, const PeticionArchivo&) {
      return QString::fromStdString((carpeta_ / "EJEMPLO.DAT").string());
    });
    MainForm->Accion("MAbrirDatos")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return MarcoDatos && MarcoSoluc; }, kEsperaMs));
  }

  std::string Mensajes() const { return TextosMostrados(cajas_); }

  fs::path Remota() const { return carpeta_ / "raiz" / kCentro; }

  Certificado cert_{carpeta_ / "cert"};
  // Collects messages through the whole test, so the tests clear it before the step whose messages
  // they check.
  platform::RecordingUi cajas_;
};

TEST_F(NubePalvex, SalvaElEjemploComoHorarioDefinitivoYLoAbreDeVuelta) {
  ServidoresNube servidores(carpeta_ / "raiz", cert_, carpeta_ / "registros");
  Configura(servidores.ftp, servidores.https);
  Ejecuta([&] {
    AbreEjemplo();
    // Marks the data as changed before the snapshot, so the later comparison also shows that a
    // cloud save leaves that mark alone.
    gEstadoDocumento.CambioDeDatos();
    const Abierto antes = Abierto::Actual();
    cajas_.clear();
    // Stays false if the dialog never appears, so the checks inside the lambda cannot be skipped
    // unnoticed.
    bool salvado = false;
    // Registered before the menu action is triggered, because the lambda has to work on the dialog
    // while that action is running.
    EnLaNube([&](TFormNube& nube) {
      EXPECT_EQ(nube.EdNombre->text(), QStringLiteral("EJEMPLO"));
      EXPECT_TRUE(nube.EdNombre->isEnabled());
      EXPECT_EQ(nube.SG->rowCount(), 0);
      // The typed name is not the stored one: "Horario Definitivo" becomes "horario_definitivo",
      // in lower case and with an underscore for the space, in the zip and in both of its entries.
      nube.EdNombre->setText(QStringLiteral("Horario Definitivo"));
      nube.BOK->click();
      salvado = nube.result() == QDialog::Accepted;
    });
    MainForm->Accion("MSalvarhorarioenlanube")->trigger();
    EXPECT_TRUE(salvado) << Mensajes();
    EXPECT_TRUE(cajas_.messages().empty()) << Mensajes();
    // A copy: the open timetable keeps its name, its title and its unsaved changes.
    EXPECT_TRUE(Abierto::Actual() == antes);
    const platform::zip::Reader zip(Remota() / "horario_definitivo.zip");
    ASSERT_TRUE(zip.ok());
    // The order matters as well as the names: the reads below take entry 0 as the .dat and entry 1
    // as the .cfg.
    EXPECT_EQ(zip.names(), (std::vector<std::string>{"horario_definitivo.dat", "horario_definitivo.cfg"}));
    const fs::path local = carpeta_ / "nube";
    EXPECT_EQ(zip.read(0, 1 << 24), Leer(local / "horario_definitivo.dat"));
    EXPECT_EQ(zip.read(1, 1 << 24), Leer(local / "horario_definitivo.cfg"));

    // Clears only the data flag and passes the solution flag back as it was. With changes pending,
    // the open would ask first, and the check for no messages would fail.
    gEstadoDocumento.RestauraModificados(false, gSolucionModificada);
    EnLaNube([&](TFormNube& nube) {
      ASSERT_EQ(nube.SG->rowCount(), 1);
      EXPECT_EQ(nube.SG->item(0, 0)->text(), QStringLiteral("1"));
      EXPECT_EQ(nube.SG->item(0, 1)->text(), QStringLiteral("horario_definitivo"));
      EXPECT_EQ(nube.SG->item(0, 2)->text().size(), 16);
      EXPECT_FALSE(nube.EdNombre->isEnabled());
      nube.SGClick(0);
      nube.BOK->click();
    });
    MainForm->Accion("MAbrirhorariodesdelanube")->trigger();
    EXPECT_TRUE(cajas_.messages().empty()) << Mensajes();
    const Abierto despues = Abierto::Actual();
    // The open document is now the local copy under "nube", no longer EJEMPLO.DAT, so only the
    // contents are compared with the earlier snapshot, not the whole struct.
    EXPECT_EQ(fs::path(despues.archivo), carpeta_ / "nube" / "horario_definitivo.dat");
    EXPECT_EQ(despues.lineas, antes.lineas);
    EXPECT_EQ(despues.colocadas, antes.colocadas);
    EXPECT_EQ(despues.datosModificados, 0);
    EXPECT_NE(MarcoDatos, nullptr);
    EXPECT_NE(MarcoSoluc, nullptr);
  });
}

// A damaged archive is told, and the timetable, its windows and the local
// files stay as they were.
TEST_F(NubePalvex, ArchivoDanadoLoDiceYNoCambiaNada) {
  ServidoresNube servidores(carpeta_ / "raiz", cert_, carpeta_ / "registros");
  Configura(servidores.ftp, servidores.https);
  // Starts with the letters "PK" like a real zip, but has no archive structure behind them.
  std::ofstream(Remota() / "roto.zip") << "PK no es un zip";
  fs::create_directories(carpeta_ / "nube");
  // A local file with the name the download would use; its text must survive the failed open.
  std::ofstream(carpeta_ / "nube" / "roto.dat") << "PREVIO";
  Ejecuta([&] {
    AbreEjemplo();
    const Abierto antes = Abierto::Actual();
    // Kept to compare addresses afterwards: a window closed and rebuilt would normally show up as
    // a different pointer.
    const TMarcoDatosBase* marco = MarcoDatos;
    cajas_.clear();
    EnLaNube([&](TFormNube& nube) {
      nube.SGClick(0);
      nube.BOK->click();
    });
    MainForm->Accion("MAbrirhorariodesdelanube0")->trigger();
    ASSERT_EQ(cajas_.messages().size(), 1u) << Mensajes();
    EXPECT_EQ(Mensajes(), "El archivo de la nube está dañado o no contiene un horario. No se ha abierto.\n");
    EXPECT_TRUE(Abierto::Actual() == antes);
    EXPECT_EQ(MarcoDatos, marco);
    EXPECT_EQ(Leer(carpeta_ / "nube" / "roto.dat"), "PREVIO");
    // Exactly one entry, roto.dat, may remain: a leftover download or a partly extracted file
    // would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta_ / "nube"), fs::directory_iterator()), 1);
  });
}

// Without settings nothing is tried; with a web server that does not answer
// only "Cancelar" is left.
TEST_F(NubePalvex, SinAjustesOSinWebSoloQuedaCancelar) {
  // The servers run in both cases, so the empty FTP log checked at the end means that no command
  // was sent, not that nobody was listening.
  ServidoresNube servidores(carpeta_ / "raiz", cert_, carpeta_ / "registros");
  struct Caso {
    const char* nombre;
    bool configurada;
    const char* mensaje;
  };
  const Caso casos[] = {{"sin ajustes", false, "La nube no está configurada.\n"},
                        {"web parado", true, "No se puede conectar con la nube\n"}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Removes the settings of the previous case, so the order of the table does not matter.
    fs::remove_all(carpeta_ / "config");
    // The FTP port is the real one and only the web port is wrong, so the failure comes from the
    // web server alone.
    if (caso.configurada) Configura(servidores.ftp, 1);
    Ejecuta([&] {
      cajas_.clear();
      bool visto = false;
      EnLaNube([&](TFormNube& nube) {
        visto = true;
        EXPECT_TRUE(nube.BOK->isHidden());
        EXPECT_TRUE(nube.BBorrar->isHidden());
        EXPECT_FALSE(nube.BCancel->isHidden());
      });
      MainForm->Accion("MSalvarhorarioenlanube")->trigger();
      EXPECT_TRUE(visto);
      EXPECT_EQ(Mensajes(), caso.mensaje);
    });
  }
  EXPECT_TRUE(servidores.ComandosFtp().empty());
}

TEST_F(NubePalvex, BorrarPreguntaYSoloConElNombreExacto) {
  ServidoresNube servidores(carpeta_ / "raiz", cert_, carpeta_ / "registros");
  Configura(servidores.ftp, servidores.https);
  // The capital H is what the test turns on: "horario" must not match this file, and "Horario"
  // must. The second file shows that only the named one goes.
  std::ofstream(Remota() / "Horario.zip") << "x";
  std::ofstream(Remota() / "otro.zip") << "y";
  Ejecuta([&] {
    cajas_.clear();
    EnLaNube([&](TFormNube& nube) {
      ASSERT_EQ(nube.SG->rowCount(), 2);
      nube.EdNombre->setText(QStringLiteral("horario"));
      nube.BBorrar->click();
      EXPECT_TRUE(cajas_.messages().empty()) << "another case: nothing to delete, nothing asked";
      nube.EdNombre->setText(QStringLiteral("Horario"));
      // Each answer is queued just before the click that uses it: No must leave the file in place,
      // Yes must remove it.
      cajas_.queueAnswer(platform::Answer::No);
      nube.BBorrar->click();
      EXPECT_TRUE(fs::exists(Remota() / "Horario.zip"));
      cajas_.queueAnswer(platform::Answer::Yes);
      nube.BBorrar->click();
      EXPECT_FALSE(fs::exists(Remota() / "Horario.zip"));
      ASSERT_EQ(nube.SG->rowCount(), 1);
      EXPECT_EQ(nube.SG->item(0, 1)->text(), QStringLiteral("otro"));
    });
    MainForm->Accion("MAbrirhorariodesdelanube0")->trigger();
    // Three clicks but two questions, since the click with the wrong case asks nothing.
    ASSERT_EQ(cajas_.messages().size(), 2u) << Mensajes();
    EXPECT_EQ(Mensajes(), "¿Esta usted seguro?.\n¿Esta usted seguro?.\n");
  });
}

// Unsaved placements alone ask before a cloud open; a cloud save cancelled
// after "Sí" ends the command without opening anything.
TEST_F(NubePalvex, PreguntaAntesDeAbrirYUnSalvadoCanceladoParaTodo) {
  ServidoresNube servidores(carpeta_ / "raiz", cert_, carpeta_ / "registros");
  Configura(servidores.ftp, servidores.https);
  Ejecuta([&] {
    AbreEjemplo();
    // Clears the data flag first, so that the changed solution set on the next line is the only
    // reason to ask.
    gEstadoDocumento.RestauraModificados(false, gSolucionModificada);
    gEstadoDocumento.CambioDeSolucion();
    const Abierto antes = Abierto::Actual();
    cajas_.clear();
    cajas_.queueAnswer(platform::Answer::Yes);
    int dialogos = 0;
    // A std::function rather than auto, because the lambda names itself to register again. It
    // captures by reference, so it and dialogos must outlive the wait below.
    std::function<void(TFormNube&)> cancela = [&](TFormNube& nube) {
      ++dialogos;
      nube.BCancel->click();
      EnLaNube(cancela);  // a second dialog would be caught too
    };
    EnLaNube(cancela);
    MainForm->Accion("MAbrirhorariodesdelanube")->trigger();
    // Keeps the event loop running for a moment, so a dialog opened late would still be counted.
    // Going on to the open list after the cancelled save would make dialogos 2.
    QTest::qWait(300);
    EXPECT_EQ(dialogos, 1);
    ASSERT_EQ(cajas_.messages().size(), 1u) << Mensajes();
    EXPECT_NE(Mensajes().find("ha sido modificado"), std::string::npos) << Mensajes();
    EXPECT_TRUE(Abierto::Actual() == antes);
  });
}

}  // namespace
