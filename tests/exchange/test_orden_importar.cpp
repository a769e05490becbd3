// "Importar horarios" through the menus of the real Palvex, offscreen, with
// a recorder answering the message boxes: the save question, a save that
// fails, Cerrar, a damaged exchange table, and a whole import of the small
// school's exchange tables.

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "engine/modelo.h"
#include "exchange/tablas_intercambio.h"
#include "fixtures/escuelas.h"
#include "fixtures/intercambio.h"
#include "platform/dbase/dbase.h"
#include "platform/files/files.h"
#include "platform/text/cp1252.h"
#include "shell/comandos_archivo.h"
#include "shell/ganchos.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "soporte_planificador.h"

namespace exchange::test {
namespace {

namespace fs = std::filesystem;
constexpr int kEsperaMs = 10000;

class OrdenImportarTest : public velmarin::test::CarpetaPrograma {
 protected:
  // Runs Palvex with escenario run once its window is up.
  void Ejecuta(std::function<void()> escenario) {
    QTimer::singleShot(0, [this, escenario] {
      try {
        escenario();
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
      ui_.queueAnswer(platform::Answer::No);  // the close asks to save: no
      if (MainForm && MainForm->isVisible()) MainForm->close();
    });
    EXPECT_EQ(EjecutaPalvex(&ui_), 0);
  }

  std::string Mensajes() const {
    std::string todos;
    for (const auto& m : ui_.messages()) todos += platform::cp1252ToUtf8(m.text) + "\n";
    return todos;
  }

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

// Hand placements alone are unsaved changes too: the question comes.
TEST_F(OrdenImportarTest, PreguntaPorCambiosSoloDeColocacionYCerrarDejaElMenuInicial) {
  Ejecuta([&] {
    AbreEjemplo(carpeta_ / "EJEMPLO.DAT");
    gDatosModificados = 0;
    gSolucionModificada = 1;
    ui_.clear();
    ui_.queueAnswer(platform::Answer::No);
    PlanificadorImportando planificador(-1);
    Importa("MImportarDatos");
    ASSERT_GE(ui_.messages().size(), 1u);
    EXPECT_NE(Mensajes().find("ha sido modificado"), std::string::npos) << Mensajes();
    EXPECT_EQ(planificador.asistentes(), 1);
    EXPECT_EQ(MarcoDatos, nullptr);
    EXPECT_EQ(MarcoSoluc, nullptr);
    EXPECT_FALSE(MainForm->MenuDatosPuesto());
    EXPECT_EQ(gNumLineas, 0);
  });
}

TEST_F(OrdenImportarTest, UnaSalvaFallidaDetieneLaOrden) {
  Ejecuta([&] {
    AbreEjemplo(carpeta_ / "EJEMPLO.DAT");
    const int lineas = gNumLineas;
    Ganchos ganchos = GanchosVentana();
    ganchos.SalvarArchivoHorario = [](const char*) { return 0; };
    FijaGanchos(ganchos);
    gDatosModificados = 1;
    ui_.queueAnswer(platform::Answer::Yes);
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
      PlanificadorImportando planificador(4);
      Importa();
      EXPECT_EQ(planificador.asistentes(), 1) << c.modo;
      EXPECT_EQ(MarcoDatos != nullptr, c.importa) << c.modo;
      EXPECT_EQ(gNumLineas > 0, c.importa) << c.modo;
      EXPECT_EQ(gNoNuevosNomasgProfGrupAula, 1) << c.modo << ": the option is set once a source is chosen";
    });
  }
  ::unsetenv("VELMARIN_FALSO");
}

// A converter that converted nothing leaves no timetable behind: the menu
// is the start menu, not the commands of the timetable that was closed.
TEST_F(OrdenImportarTest, SinConversionQuedaElMenuInicial) {
  fs::copy_file(TRANSFORMADOR_FALSO, carpeta_ / "TransPalvexDelphos");
  ::setenv("VELMARIN_FALSO", "-1", 1);
  Ejecuta([&] {
    AbreEjemplo(carpeta_ / "EJEMPLO.DAT");
    ASSERT_TRUE(MainForm->MenuDatosPuesto());
    gDatosModificados = gSolucionModificada = 0;
    PlanificadorImportando planificador(4);
    Importa("MImportarDatos");
    EXPECT_EQ(planificador.asistentes(), 1);
    EXPECT_EQ(MarcoDatos, nullptr);
    EXPECT_EQ(gNumLineas, 0);
    EXPECT_FALSE(MainForm->MenuDatosPuesto());
  });
  ::unsetenv("VELMARIN_FALSO");
}

}  // namespace
}  // namespace exchange::test
