// The import and export wizards with a converter of our own for the tests
// (transformador_falso): what each answer of the converter does to the
// wait and the wizard, the command line it gets, and Anterior and Cerrar.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../platform/tempfolder.h"
#include "exchange/asistentes.h"
#include "exchange/transformador.h"
#include "platform/ayuda/ayuda.h"
#include "platform/ayuda/formayuda.h"
#include "platform/files/files.h"
#include "platform/ini/inifile.h"
#include "platform/text/cp1252.h"
#include "platform/ui/recordingui.h"
#include "shell/ganchos.h"
#include "shell/mainform.h"
#include "shell/ui_qt.h"
#include "textos_caben.h"

namespace exchange {
namespace {

namespace fs = std::filesystem;
constexpr int kEsperaMs = 10000;
constexpr int kItemItaca = 15;

class AsistenteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setProgramFolder(dir.path());
    ::setenv("PALVEX_PTEMP", (dir / "PTEMP").c_str(), 1);
    fs::create_directories(dir / "PTEMP");
    Instala(dir.path(), "TransPalvexDelphos");
    Instala(dir.path(), "transpalvexsaga");
    Modo("nunca");
  }
  void TearDown() override { ::unsetenv("VELMARIN_FALSO"); }

  static void Instala(const fs::path& carpeta, const char* nombre) {
    fs::create_directories(carpeta);
    fs::copy_file(TRANSFORMADOR_FALSO, carpeta / nombre, fs::copy_options::overwrite_existing);
  }
  static void Modo(const char* modo) { ::setenv("VELMARIN_FALSO", modo, 1); }

  // The arguments and the folder the converter started with.
  std::vector<std::string> Argumentos(const fs::path& carpeta) const {
    std::ifstream archivo(carpeta / "argumentos.txt");
    std::vector<std::string> lineas;
    for (std::string linea; std::getline(archivo, linea);) lineas.push_back(linea);
    return lineas;
  }

  std::string Mensajes() const {
    std::string todos;
    for (const auto& m : ui.messages()) todos += platform::cp1252ToUtf8(m.text) + "\n";
    return todos;
  }

  // Runs page 2 of the wizard for the item, with accion run meanwhile (on
  // the event loop the wait pumps) once the converter has started.
  void Siguiente(TAsistenteIntercambio& asistente, int item, std::function<void()> accion = {}) {
    asistente.SetItemIndex(item);
    asistente.show();
    if (accion) {
      QTimer::singleShot(0, [&asistente, accion] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return asistente.ProcesoTransformador() != nullptr; }, kEsperaMs));
        QTest::qWait(200);
        accion();
      });
    }
    asistente.findChild<QPushButton*>("BSiguiente")->click();
  }

  static void Pulsa(QDialog& dialogo, const char* boton) { dialogo.findChild<QPushButton*>(boton)->click(); }

  platform::test_support::TempFolder dir;
  platform::RecordingUi ui;
  platform::ScopedUi scopedUi{ui};
};

// A converter's answer ends the wait and closes the wizard with the item as
// its Tag; the converter, if still running, is ended.
TEST_F(AsistenteTest, LaRespuestaDelTransformadorTerminaLaEspera) {
  struct Caso {
    const char* modo;
    int transformado;
  };
  for (const Caso c : {Caso{"1", 1}, Caso{"-1", -1}, Caso{"sale", 0}}) {
    Modo(c.modo);
    TFormAsistenteImportarDatos asistente(nullptr);
    EXPECT_EQ(LeeTransformado(), 0) << "page 1 writes 0";
    Siguiente(asistente, 4);
    EXPECT_EQ(asistente.result(), QDialog::Accepted) << c.modo;
    EXPECT_EQ(asistente.property(kPropiedadTag).toInt(), 4) << c.modo;
    EXPECT_EQ(LeeTransformado(), c.transformado) << c.modo;
    EXPECT_EQ(asistente.ProcesoTransformador(), nullptr) << c.modo;
  }
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
}

TEST_F(AsistenteTest, LineaDeOrdenYMatibBorrado) {
  for (const char* nombre : {"matib.dbf", "MATIB.MDX"}) std::ofstream(dir / "PTEMP" / nombre) << "x";
  TFormAsistenteImportarDatos asistente(nullptr);
  auto* panel = asistente.findChild<QWidget*>("PanelTransformador");
  ASSERT_NE(panel, nullptr);
  QString id;
  // Item 7 finds "transpalvexsaga" for "TransPalvexSaga".
  Siguiente(asistente, 7, [&] {
    id = IdVentana(panel->winId());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Argumentos(dir.path()).size() == 3; }, kEsperaMs));
    Pulsa(asistente, "BCerrar");
  });
  const std::vector<std::string> argumentos = Argumentos(dir.path());
  ASSERT_EQ(argumentos.size(), 3u);
  EXPECT_EQ(argumentos[0], "exportar");
  EXPECT_EQ(argumentos[1], id.toStdString());
  EXPECT_EQ(fs::path(argumentos[2]), dir.path());
  EXPECT_FALSE(fs::exists(dir / "PTEMP" / "matib.dbf"));
  EXPECT_FALSE(fs::exists(dir / "PTEMP" / "MATIB.MDX"));
}

TEST_F(AsistenteTest, LasTablasPropiasNoBorranMatibYCierranEnSeguida) {
  std::ofstream(dir / "PTEMP" / "MATIB.DBF") << "x";
  TFormAsistenteImportarDatos asistente(nullptr);
  Siguiente(asistente, 0);
  EXPECT_EQ(asistente.result(), QDialog::Accepted);
  EXPECT_EQ(asistente.property(kPropiedadTag).toInt(), 0);
  EXPECT_TRUE(fs::exists(dir / "PTEMP" / "MATIB.DBF"));
}

// A converter that is not there is named, and the wizard waits on page 2
// for Cerrar.
TEST_F(AsistenteTest, TransformadorQueFaltaSeNombraYCerrarDaMenosUno) {
  TFormAsistenteImportarDatos asistente(nullptr);
  Siguiente(asistente, 8);
  EXPECT_TRUE(asistente.isVisible());
  EXPECT_EQ(asistente.Pagina(), 2);
  EXPECT_NE(Mensajes().find("No se puede iniciar el programa de conversión"), std::string::npos) << Mensajes();
  EXPECT_NE(Mensajes().find("TransPalvexSauce"), std::string::npos) << Mensajes();
  Pulsa(asistente, "BCerrar");
  EXPECT_EQ(asistente.property(kPropiedadTag).toInt(), -1);
  EXPECT_FALSE(asistente.isVisible());
}

// The same, with the program's own message boxes and the wizard run as the
// import command runs it: the box belongs to the wizard and is kept above
// it (the wizard is kept above every other window), and once it is
// answered the wizard answers Cerrar and closes.
TEST_F(AsistenteTest, ElAvisoDeItacaSinTransformadorVaEncimaDelAsistente) {
  UiQt uiQt;
  platform::ScopedUi conCajas(uiQt);
  TFormAsistenteImportarDatos asistente(nullptr);
  QWidget* duena = nullptr;
  bool encima = false;
  QString texto;
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      QMessageBox* caja = nullptr;
      EXPECT_TRUE(QTest::qWaitFor(
          [&] { return (caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr; },
          kEsperaMs));
      if (!caja) return;
      duena = caja->parentWidget();
      encima = caja->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      texto = caja->text();
      caja->accept();
    });
    asistente.SetItemIndex(kItemItaca);
    Pulsa(asistente, "BSiguiente");
    EXPECT_EQ(asistente.Pagina(), 2);
    Pulsa(asistente, "BCerrar");
  });
  EXPECT_EQ(asistente.exec(), QDialog::Rejected);
  EXPECT_EQ(duena, &asistente);
  EXPECT_TRUE(encima);
  const std::string esperado = "No se puede iniciar el programa de conversión " +
                               platform::cp1252ToUtf8(platform::cp1252FromPath(dir / "TransPalvexItaca")) + ".";
  EXPECT_EQ(texto.toStdString(), esperado);
  EXPECT_FALSE(asistente.isVisible());
  EXPECT_EQ(asistente.property(kPropiedadTag).toInt(), -1);
}

TEST_F(AsistenteTest, CerrarTerminaElTransformadorQueNuncaResponde) {
  TFormAsistenteImportarDatos asistente(nullptr);
  qint64 pid = 0;
  Siguiente(asistente, 4, [&] {
    pid = asistente.ProcesoTransformador()->processId();
    Pulsa(asistente, "BCerrar");
  });
  EXPECT_GT(pid, 0);
  EXPECT_EQ(asistente.result(), QDialog::Rejected);
  EXPECT_EQ(asistente.property(kPropiedadTag).toInt(), -1);
  EXPECT_EQ(asistente.ProcesoTransformador(), nullptr);
  EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0) << "the converter is gone";
}

TEST_F(AsistenteTest, AnteriorTerminaElTransformadorYVuelveACero) {
  TFormAsistenteImportarDatos asistente(nullptr);
  Siguiente(asistente, 4, [&] {
    // An answer not yet seen by the wait: page 1 writes 0 over it.
    EscribeTransformado(7);
    Pulsa(asistente, "BAnterior");
  });
  EXPECT_EQ(asistente.Pagina(), 1);
  EXPECT_TRUE(asistente.isVisible());
  EXPECT_EQ(asistente.ProcesoTransformador(), nullptr);
  EXPECT_EQ(LeeTransformado(), 0);
  EXPECT_TRUE(asistente.findChild<QWidget*>("RadioGroup1")->isVisible());
}

// Lumbrate's answer does not end its wait: only Cerrar does, and the Tag
// stays, so that the tables it left are read.
TEST_F(AsistenteTest, LumbrateSoloTerminaConCerrarYGuardaSuTag) {
  const fs::path lumbrate = dir / "otra" / "lumbrate";
  Instala(lumbrate, "Lumbrate");
  platform::IniFile(dir / "Velmarin.ini").writeString("Transformadores", "CarpetaLumbrate", platform::cp1252FromPath(lumbrate));
  Modo("1");
  TFormAsistenteImportarDatos asistente(nullptr);
  Siguiente(asistente, kItemLumbrateImportar, [&] {
    QTest::qWait(800);  // it has answered by now
    EXPECT_TRUE(asistente.isVisible());
    Pulsa(asistente, "BCerrar");
  });
  EXPECT_EQ(asistente.property(kPropiedadTag).toInt(), kItemLumbrateImportar);
  const std::vector<std::string> argumentos = Argumentos(lumbrate);
  ASSERT_EQ(argumentos.size(), 3u);
  EXPECT_EQ(fs::path(argumentos[2]), lumbrate);
}

TEST_F(AsistenteTest, CerrarEnLaPrimeraPagina) {
  TFormAsistenteImportarDatos asistente(nullptr);
  asistente.show();
  Pulsa(asistente, "BCerrar");
  EXPECT_EQ(asistente.property(kPropiedadTag).toInt(), -1);
  EXPECT_EQ(asistente.result(), QDialog::Rejected);
}

// Escape (or closing the window) is the user's Cerrar: on page 1 nothing is
// imported, and during a wait the converter is ended and the wait left,
// not kept running behind a hidden wizard.
TEST_F(AsistenteTest, EscapeEsCerrar) {
  {
    TFormAsistenteImportarDatos asistente(nullptr);
    asistente.show();
    QTest::keyClick(&asistente, Qt::Key_Escape);
    EXPECT_FALSE(asistente.isVisible());
    EXPECT_EQ(asistente.result(), QDialog::Rejected);
    EXPECT_EQ(asistente.property(kPropiedadTag).toInt(), -1) << "Tag 0 would import the own exchange tables";
  }
  TFormAsistenteImportarDatos asistente(nullptr);
  bool terminado = false;
  Siguiente(asistente, 4, [&] {
    QTest::keyClick(&asistente, Qt::Key_Escape);
    QTest::qWait(400);
    terminado = asistente.ProcesoTransformador() == nullptr;
    if (!terminado) Pulsa(asistente, "BCerrar");  // only to leave the wait
  });
  EXPECT_TRUE(terminado) << "the converter kept running after Escape";
  EXPECT_EQ(asistente.property(kPropiedadTag).toInt(), -1);
  EXPECT_EQ(asistente.result(), QDialog::Rejected);
}

// "A&yuda" of each wizard: without the guide the notice, with it the
// wizard's own section and nothing said.
TEST_F(AsistenteTest, AyudaLlevaALaSeccionDeCadaAsistente) {
  {
    TFormAsistenteImportarDatos asistente(nullptr);
    Pulsa(asistente, "BAyuda");
    EXPECT_EQ(Mensajes(), "La ayuda no está disponible.\n");
  }
  ui.clear();
  const platform::ayuda::ServicioAyuda servicio(fs::path(VELMARIN_DATA) / platform::ayuda::kGuiaEnCarpeta);
  TFormAsistenteImportarDatos importar(nullptr);
  Pulsa(importar, "BAyuda");
  ASSERT_NE(servicio.Ventana(), nullptr);
  EXPECT_EQ(servicio.Ventana()->SeccionActual(), QStringLiteral("importar-horarios"));
  TFormAsistenteExportar exportar(nullptr);
  Pulsa(exportar, "BAyuda");
  EXPECT_EQ(servicio.Ventana()->SeccionActual(), QStringLiteral("exportar"));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(AsistenteTest, ExportarSinDestinoNoSigueYSusMensajes) {
  TFormAsistenteExportar asistente(nullptr);
  asistente.show();
  auto* siguiente = asistente.findChild<QPushButton*>("BSiguiente");
  EXPECT_EQ(asistente.ItemIndex(), -1);
  EXPECT_FALSE(siguiente->isEnabled());
  asistente.SetItemIndex(15);
  EXPECT_TRUE(siguiente->isEnabled());
  siguiente->click();
  EXPECT_EQ(asistente.result(), QDialog::Accepted);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(Mensajes(), "Proceso terminado\n");
}

TEST_F(AsistenteTest, ExportarLanzaConElVerboImportar) {
  Modo("1");
  TFormAsistenteExportar asistente(nullptr);
  Siguiente(asistente, 3);
  EXPECT_EQ(asistente.result(), QDialog::Accepted);
  const std::vector<std::string> argumentos = Argumentos(dir.path());
  ASSERT_FALSE(argumentos.empty());
  EXPECT_EQ(argumentos[0], "importar");
}

// The components the language file and the tests know them by.
TEST_F(AsistenteTest, ComponentesConSusNombres) {
  TFormAsistenteImportarDatos importar(nullptr);
  for (const char* nombre : {"LTexto11", "RadioGroup1", "RadioButton1", "Draw3Dbajo", "LTitulo", "BAnterior",
                             "BSiguiente", "BAyuda", "BCerrar", "PanelTransformador"})
    EXPECT_NE(importar.findChild<QWidget*>(nombre), nullptr) << nombre;
  EXPECT_FALSE(importar.findChild<QWidget*>("RadioButton1")->isEnabled());
  EXPECT_TRUE(importar.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(importar.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(importar.ItemIndex(), 0);
}

// The two wizards number the systems differently; the items the import
// command and the converters go by.
TEST_F(AsistenteTest, CadaAsistenteNumeraSusSistemas) {
  TFormAsistenteImportarDatos importar(nullptr);
  TFormAsistenteExportar exportar(nullptr);
  struct Caso {
    QDialog* asistente;
    const char* item;
    const char* titulo;
  };
  const Caso casos[] = {
      {&importar, "Item2", "Organizador de grupos VelMarin"}, {&importar, "Item6", "IES 2000"},
      {&importar, "Item14", "Yedra"},  {&importar, "Item15", "Itaca"},  {&importar, "Item20", "Tesmiral"},
      {&importar, "Item23", "SIGAD"},  {&exportar, "Item2", "Norvel"},  {&exportar, "Item5", "IES 2000"},
      {&exportar, "Item13", "Educa"},  {&exportar, "Item15", "SGD"},    {&exportar, "Item16", "Itaca"},
      {&exportar, "Item21", "Tesmiral"}, {&exportar, "Item24", "SIGAD"},
      {&importar, "Item24", "FET (.fet)"}, {&exportar, "Item25", "FET (.fet)"},
  };
  for (const Caso& c : casos) {
    auto* boton = c.asistente->findChild<QAbstractButton*>(c.item);
    ASSERT_NE(boton, nullptr) << c.item;
    EXPECT_EQ(boton->text().toStdString(), c.titulo) << c.asistente->objectName().toStdString() << " " << c.item;
  }
  EXPECT_EQ(importar.findChild<QAbstractButton*>("Item25"), nullptr);
  EXPECT_EQ(exportar.findChild<QAbstractButton*>("Item26"), nullptr);
  EXPECT_EQ(ItemFetImportar(), 24);
  EXPECT_EQ(ItemFetExportar(), 25);
}

// Page 1 of both wizards reads whole at the default font: the advice on top,
// every system of the two columns and the buttons of the band.
TEST_F(AsistenteTest, LaPrimeraPaginaDeCadaAsistenteSeLeeEntera) {
  TFormAsistenteImportarDatos importar(nullptr);
  TFormAsistenteExportar exportar(nullptr);
  for (QDialog* asistente : std::initializer_list<QDialog*>{&importar, &exportar}) {
    SCOPED_TRACE(asistente->windowTitle().toStdString());
    asistente->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(asistente));
    EXPECT_EQ(velmarin::test::TextosCortados(*asistente), std::vector<std::string>());
    EXPECT_EQ(velmarin::test::CabeElTexto(*asistente, "LTexto11"), "");
  }
}

}  // namespace
}  // namespace exchange
