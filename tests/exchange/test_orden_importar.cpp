// "Importar horarios" through the menus of the real Palvex, offscreen, with
// a recorder answering the message boxes: the save question, a save that
// fails, Cerrar, sources with nothing to import, a converter that is not
// there, a damaged exchange table, and a whole import of the small school's
// exchange tables.

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "engine/modelo.h"
#include "escenario_palvex.h"
#include "exchange/tablas/tablas_intercambio.h"
#include "fixtures/escuelas.h"
#include "fixtures/intercambio.h"
#include "platform/dbase/dbase.h"
#include "platform/files/files.h"
#include "platform/text/cp1252.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/comandos_archivo.h"
#include "shell/config/configuracion.h"
#include "shell/ganchos.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "shell/ui_qt.h"
#include "soporte_planificador.h"

namespace exchange::test {
namespace {

namespace fs = std::filesystem;
constexpr int kEsperaMs = 10000;
constexpr int kItemItaca = 15;

// The recorder, noting also the window each box would belong to.
class CajasConDuena : public platform::RecordingUi {
 public:
  platform::Answer messageBox(std::string_view caption, std::string_view text, platform::Icon icon,
                              platform::Buttons buttons) override {
    const QWidget* duena = VentanaDeMensajes(MainForm);
    duenas_.push_back(duena ? duena->objectName().toStdString() : std::string());
    return RecordingUi::messageBox(caption, text, icon, buttons);
  }
  const std::vector<std::string>& duenas() const { return duenas_; }

 private:
  std::vector<std::string> duenas_;
};

// What the planner sees of the open timetable, and what a save would write
// of it.
struct Horario {
  std::string titulo, archivo, lineas;
  int grupos, profes, aulas, nombres, colocadas;
  int datosModificados, solucionModificada, noNuevosNombres;
  bool marcoDatos, marcoSoluc, menuDatos, guardarVisible;

  static Horario Actual() {
    Horario h{MainForm->windowTitle().toStdString(), gArchivoActual, {}, gNumGrupos, gNumProfes, gNumAulas,
              gNumNomAsig, 0, gDatosModificados, gSolucionModificada, gNoNuevosNomasgProfGrupAula,
              MarcoDatos != nullptr, MarcoSoluc != nullptr, MainForm->MenuDatosPuesto(),
              !MainForm->Paneles().PanelSBGuardar->isHidden()};
    for (int i = 0; i < gNumLineas; ++i)
      h.lineas += std::string(gLineas[i].ASIG) + "/" + gLineas[i].GRUP + "/" + gLineas[i].PROF + ";";
    for (int s = 0; s <= gUltimaSesion; ++s) h.colocadas += gSesiones[s].posicion >= 0 ? 1 : 0;
    return h;
  }
  bool operator==(const Horario&) const = default;
};

class OrdenImportarTest : public velmarin::test::CarpetaPrograma {
 protected:
  // Runs Palvex with escenario run once its window is up.
  void Ejecuta(const std::function<void()>& escenario) { EjecutaEscenario(cajas_, escenario); }

  std::string Mensajes() const { return TextosMostrados(cajas_); }

  static void Importa(const char* item = "MImportarDatos0") {
    QAction* accion = MainForm->Accion(item);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(accion->isEnabled()) << item;
    accion->trigger();
  }

  static void AbreEjemplo(const fs::path& ejemplo) {
    FijaElegirArchivo([ejemplo](QWidget*, const PeticionArchivo&) { return QString::fromStdString(ejemplo.string()); });
    MainForm->Accion("MAbrirDatos")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return MarcoDatos && MarcoSoluc; }, kEsperaMs));
  }

  fs::path Ptemp() const { return carpeta_ / "PTEMP"; }

  CajasConDuena cajas_;
};

TEST_F(OrdenImportarTest, ImportaLasTablasDeIntercambioDeLaEscuelaPequena) {
  fixtures::DatosEscuela escuela{};
  Ejecuta([&] {
    escuela = fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    fixtures::EscribeTablasIntercambio(Ptemp());
    VaciaModelo();
    PlanificadorImportando planificador(0);
    Importa();
    EXPECT_EQ(planificador.asistentes(), 1);
    EXPECT_EQ(planificador.parametros(), 1) << "asked at the end of the read";
    EXPECT_NE(MarcoDatos, nullptr);
    EXPECT_NE(MarcoSoluc, nullptr) << Mensajes();
    EXPECT_EQ(gDatosModificados, 1);
    EXPECT_EQ(gNoNuevosNomasgProfGrupAula, 1);
    EXPECT_EQ(gNumGrupos, escuela.grupos);
    EXPECT_EQ(gNumLineas, escuela.lineas);
    EXPECT_TRUE(MainForm->MenuDatosPuesto());
    EXPECT_TRUE(MainForm->windowTitle().contains(QLatin1String("ANONIMO"), Qt::CaseInsensitive))
        << MainForm->windowTitle().toStdString();
  });
}

// The session panel keeps its width through an import, and the frames beside
// it at least 500 pixels: the import never hands the panel the rest of a
// wide window, which the settings would carry to the next timetable.
class ImportarPanelesTest : public OrdenImportarTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ImportarPanelesTest, ImportarNoEstrechaLosMarcos) {
  constexpr int kAnchoVentana = 1400, kAnchoPanel = 260, kAnchoMarcos = 500;
  const bool panelAncho = GetParam();
  Ejecuta([&] {
    MainForm->resize(kAnchoVentana, 800);
    QApplication::processEvents();
    const int antes = panelAncho ? MainForm->width() - 100 : kAnchoPanel;
    MainForm->Paneles().FijaAnchoPanelInfo(antes);
    ASSERT_EQ(MainForm->Paneles().AnchoPanelInfo(), antes);
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    fixtures::EscribeTablasIntercambio(Ptemp());
    VaciaModelo();
    PlanificadorImportando planificador(0);
    Importa();
    ASSERT_NE(MarcoSoluc, nullptr) << Mensajes();
    // A panel wider than the window leaves room for is narrowed to it.
    const int esperado = panelAncho ? MainForm->width() - kAnchoMarcos : kAnchoPanel;
    EXPECT_EQ(gAnchoPanelInfo, esperado);
    EXPECT_EQ(MainForm->Paneles().AnchoPanelInfo(), esperado);
  });
}
INSTANTIATE_TEST_SUITE_P(Paneles, ImportarPanelesTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "PanelAncho" : "PanelEstrecho"); });

// Hand placements alone are unsaved changes too: the question comes. Cerrar
// then leaves the timetable as it was, unsaved changes and all.
TEST_F(OrdenImportarTest, PreguntaPorCambiosSoloDeColocacionYCerrarDejaElHorario) {
  Ejecuta([&] {
    AbreEjemplo(carpeta_ / "EJEMPLO.DAT");
    gEstadoDocumento.RestauraModificados(false, gSolucionModificada);
    gEstadoDocumento.CambioDeSolucion();
    const Horario antes = Horario::Actual();
    cajas_.clear();
    cajas_.queueAnswer(platform::Answer::No);
    PlanificadorImportando planificador(-1);
    Importa("MImportarDatos");
    ASSERT_EQ(cajas_.messages().size(), 1u) << Mensajes();
    EXPECT_NE(Mensajes().find("ha sido modificado"), std::string::npos) << Mensajes();
    EXPECT_EQ(planificador.asistentes(), 1);
    EXPECT_TRUE(Horario::Actual() == antes);
    EXPECT_GT(gNumLineas, 0);
  });
}

// The program's own exchange tables, absent or empty: the planner is told,
// and the open timetable stays as it was, its unsaved changes and its
// file's name included; nothing asks for the general parameters.
TEST_F(OrdenImportarTest, SinNadaQueImportarLoDiceYDejaElHorario) {
  for (const bool tablasVacias : {false, true}) {
    Ejecuta([&] {
      if (tablasVacias) {
        fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
        fixtures::EscribeTablasIntercambio(Ptemp());
        VaciaModelo();
        for (const fs::directory_entry& tabla : fs::directory_iterator(Ptemp())) {
          platform::dbase::Session sesion;
          platform::dbase::Table t(sesion);
          t.setDatabaseName(platform::cp1252FromPath(Ptemp()));
          t.setTableName(tabla.path().stem().string());
          t.open();
          t.emptyTable();
        }
      }
      AbreEjemplo(carpeta_ / "EJEMPLO.DAT");
      gEstadoDocumento.CambioDeDatos();
      const Horario antes = Horario::Actual();
      ASSERT_GT(antes.lineas.size(), 0u);
      cajas_.clear();
      cajas_.queueAnswer(platform::Answer::No);  // the save question: no
      PlanificadorImportando planificador(0);
      Importa("MImportarDatos");
      EXPECT_EQ(planificador.asistentes(), 1) << tablasVacias;
      EXPECT_EQ(planificador.parametros(), 0) << tablasVacias;
      ASSERT_EQ(cajas_.messages().size(), 2u) << Mensajes();
      EXPECT_EQ(platform::cp1252ToUtf8(cajas_.messages()[1].text), "No hay datos para importar");
      EXPECT_EQ(cajas_.messages()[1].icon, platform::Icon::Warning);
      EXPECT_TRUE(Horario::Actual() == antes) << tablasVacias;
      EXPECT_EQ(gDatosModificados, 1) << "the unsaved changes are still unsaved";
    });
  }
}

// A converter that is not there is named in a box that belongs to the
// wizard (so it shows above it); the planner then closes the wizard with
// Cerrar, and the open timetable is as it was.
TEST_F(OrdenImportarTest, ItacaSinTransformadorAvisaEncimaDelAsistenteYCierra) {
  Ejecuta([&] {
    AbreEjemplo(carpeta_ / "EJEMPLO.DAT");
    const Horario antes = Horario::Actual();
    cajas_.clear();
    PlanificadorImportando planificador(kItemItaca);
    planificador.CierraSinTransformador();
    Importa("MImportarDatos");
    EXPECT_EQ(planificador.asistentes(), 1);
    ASSERT_EQ(cajas_.messages().size(), 1u) << Mensajes();
    EXPECT_EQ(Mensajes(), "No se puede iniciar el programa de conversión " +
                              platform::cp1252ToUtf8(platform::cp1252FromPath(carpeta_ / "TransPalvexItaca")) +
                              ".\n");
    EXPECT_EQ(cajas_.duenas(), std::vector<std::string>{"FormAsistenteImportarDatos"});
    EXPECT_EQ(FormAsistenteImportarDatos, nullptr) << "the wizard closed";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(Horario::Actual() == antes);
  });
}

TEST_F(OrdenImportarTest, UnaSalvaFallidaDetieneLaOrden) {
  Ejecuta([&] {
    AbreEjemplo(carpeta_ / "EJEMPLO.DAT");
    const int lineas = gNumLineas;
    Ganchos ganchos = GanchosVentana();
    ganchos.SalvarArchivoHorario = [](const char*) { return 0; };
    FijaGanchos(ganchos);
    gEstadoDocumento.CambioDeDatos();
    cajas_.queueAnswer(platform::Answer::Yes);
    PlanificadorImportando planificador(0);
    Importa("MImportarDatos");
    EXPECT_EQ(planificador.asistentes(), 0);
    EXPECT_NE(MarcoDatos, nullptr);
    EXPECT_EQ(gNumLineas, lineas);
  });
}

// A damaged table is named; the program is left empty, as Cerrar leaves it.
TEST_F(OrdenImportarTest, TablaDanadaDaSuMensajeYDejaElHorarioVacio) {
  Ejecuta([&] {
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    fixtures::EscribeTablasIntercambio(Ptemp());
    VaciaModelo();
    const fs::path aulat = *ArchivoTabla(Ptemp(), "AULAT");
    fs::resize_file(aulat, fs::file_size(aulat) - 50);
    PlanificadorImportando planificador(0);
    Importa();
    EXPECT_NE(Mensajes().find("AULAT"), std::string::npos) << Mensajes();
    EXPECT_EQ(MarcoDatos, nullptr);
    EXPECT_FALSE(MainForm->MenuDatosPuesto());
    // The window as the program starts: no file's name, nor its tools.
    EXPECT_EQ(MainForm->windowTitle(), QStringLiteral("Velmarin"));
    EXPECT_STREQ(gArchivoActual, "");
    EXPECT_TRUE(MainForm->Paneles().PanelSBGuardar->isHidden());
    EXPECT_EQ(gDatosModificados, 0);
    EXPECT_EQ(gNumLineas, 0);
    EXPECT_EQ(gNoNuevosNomasgProfGrupAula, 0);
    platform::dbase::Session sesion;
    platform::dbase::Table grupos(sesion);
    grupos.setDatabaseName(platform::cp1252FromPath(carpeta_));
    grupos.setTableName("Grup");
    grupos.open();
    EXPECT_EQ(grupos.recordCount(), 0) << "the groups came before the damaged rooms";
  });
}

// A converter's answer decides the import: 1 reads the exchange tables it
// left, -1 (no input) or an end without an answer reads nothing.
TEST_F(OrdenImportarTest, LaRespuestaDelTransformadorDecideLaImportacion) {
  struct Caso {
    const char* modo;
    bool importa;
  };
  fs::copy_file(TRANSFORMADOR_FALSO, carpeta_ / "TransPalvexDelphos");
  for (const Caso c : {Caso{"1", true}, Caso{"-1", false}, Caso{"sale", false}}) {
    ::setenv("VELMARIN_FALSO", c.modo, 1);
    Ejecuta([&] {
      fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
      fixtures::EscribeTablasIntercambio(Ptemp());
      VaciaModelo();
      gNoNuevosNomasgProfGrupAula = 0;
      PlanificadorImportando planificador(4);
      Importa();
      EXPECT_EQ(planificador.asistentes(), 1) << c.modo;
      EXPECT_EQ(MarcoDatos != nullptr, c.importa) << c.modo;
      EXPECT_EQ(gNumLineas > 0, c.importa) << c.modo;
      EXPECT_EQ(gNoNuevosNomasgProfGrupAula, c.importa ? 1 : 0) << c.modo << ": the option is set by an import";
      EXPECT_EQ(Mensajes().find("No hay datos para importar") != std::string::npos, !c.importa) << Mensajes();
    });
  }
  ::unsetenv("VELMARIN_FALSO");
}

// A converter that converted nothing replaces nothing: the open timetable
// stays with its menu and commands.
TEST_F(OrdenImportarTest, SinConversionQuedaElHorarioAbierto) {
  fs::copy_file(TRANSFORMADOR_FALSO, carpeta_ / "TransPalvexDelphos");
  ::setenv("VELMARIN_FALSO", "-1", 1);
  Ejecuta([&] {
    AbreEjemplo(carpeta_ / "EJEMPLO.DAT");
    ASSERT_TRUE(MainForm->MenuDatosPuesto());
    gEstadoDocumento.Guardado();
    const Horario antes = Horario::Actual();
    cajas_.clear();
    PlanificadorImportando planificador(4);
    Importa("MImportarDatos");
    EXPECT_EQ(planificador.asistentes(), 1);
    EXPECT_EQ(Mensajes(), "No hay datos para importar\n");
    EXPECT_TRUE(Horario::Actual() == antes);
  });
  ::unsetenv("VELMARIN_FALSO");
}

}  // namespace
}  // namespace exchange::test
