// The planner's path between FET and Palvex on a real X server: two example
// schools that FET ships brought in through "Importar horarios" › "FET
// (.fet)", the report read, every session placed by "Todas las sesiones"
// and, where it leaves some out, "Completar", with the checker clean, and the timetable handed back through "Exportar" ›
// "FET (.fet)" with every session locked, which fet-cl then accepts as it
// stands. A refused file leaves the open timetable as it was. The wizard,
// the report and a generated school are left as pictures.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "database/datamod.h"
#include "dataentry/controles_deseos.h"
#include "engine/modelo.h"
#include "engine/preferencias.h"
#include "exchange/asistentes.h"
#include "exchange/orden_fet.h"
#include "exportar_fet_juez.h"
#include "palvex_xvfb.h"
#include "platform/files/files.h"
#include "platform/text/cp1252.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "soporte_planificador.h"

namespace exchange::test {
namespace {

namespace fs = std::filesystem;
using velmarin::test::Captura;
using velmarin::test::Item;
using velmarin::test::MuestraPagina;
constexpr int kEsperaMs = 10000;

struct EscuelaFet {
  const char* archivo;  // under the examples of fet-data
  const char* nombre;   // of the timetable written
};
const EscuelaFet kEscuelas[] = {
    {FET_EJEMPLO_1, "primera"},
    {FET_EJEMPLO_2, "segunda"},
};

// The report of the import, whenever it is up: kept, pictured the first
// time, and closed with its button.
class LectorInforme : public QObject {
 public:
  LectorInforme() { startTimer(50); }
  const std::vector<QString>& informes() const { return informes_; }

 protected:
  void timerEvent(QTimerEvent*) override {
    auto* informe = qobject_cast<TFormInformeFet*>(QApplication::activeModalWidget());
    if (!informe || !informe->isVisible()) return;
    informes_.push_back(informe->Informe());
    if (informes_.size() == 1) Captura(*informe, CAPTURA_INFORME);
    informe->findChild<QDialogButtonBox*>("Botones")->button(QDialogButtonBox::Ok)->click();
  }

 private:
  std::vector<QString> informes_;
};

// The export wizard answered with its FET item.
class PlanificadorExportando : public QObject {
 public:
  PlanificadorExportando() { startTimer(50); }
  int asistentes() const { return asistentes_; }

 protected:
  void timerEvent(QTimerEvent*) override {
    auto* asistente = qobject_cast<TFormAsistenteExportar*>(QApplication::activeModalWidget());
    if (!asistente || !asistente->isVisible() || asistente->Pagina() != 1) return;
    ++asistentes_;
    asistente->SetItemIndex(ItemFetExportar());
    asistente->findChild<QPushButton*>("BSiguiente")->click();
  }

 private:
  int asistentes_ = 0;
};

// Every file dialog answered: a .fet to open, the timetable or the .fet to
// write; the requests are kept.
class Dialogos {
 public:
  Dialogos(QString abrir, QString salvar) {
    FijaElegirArchivo([this, abrir, salvar](QWidget*, const PeticionArchivo& peticion) {
      peticiones_.push_back(peticion);
      return peticion.modo == PeticionArchivo::Modo::Abrir ? abrir : salvar;
    });
  }
  ~Dialogos() { FijaElegirArchivo({}); }
  const std::vector<PeticionArchivo>& peticiones() const { return peticiones_; }

 private:
  std::vector<PeticionArchivo> peticiones_;
};

std::string Lee(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class FetXvfb : public velmarin::test::CarpetaPrograma {
 protected:
  void SetUp() override { fs::copy_file(PALVEX_FET, carpeta_ / "palvex-fet"); }

  // "Importar horarios" › "FET (.fet)" with the open timetable's menu (or
  // the start window's), the report read; the school is open after it.
  void Importa(const EscuelaFet& escuela, const char* orden) {
    const fs::path dat = carpeta_ / (std::string(escuela.nombre) + ".DAT");
    Dialogos dialogos(QString::fromUtf8(escuela.archivo), QString::fromStdString(dat.string()));
    LectorInforme lector;
    PlanificadorImportando planificador(ItemFetImportar(), [this](QWidget& asistente) {
      if (!asistenteCapturado_) Captura(asistente, CAPTURA_ASISTENTE);
      asistenteCapturado_ = true;
    });
    Item(orden)->trigger();
    EXPECT_EQ(planificador.asistentes(), 1);
    ASSERT_EQ(dialogos.peticiones().size(), 2u) << "the .fet, then the timetable to write";
    EXPECT_EQ(dialogos.peticiones()[0].filtro, QStringLiteral("FET (*.fet)"));
    EXPECT_EQ(dialogos.peticiones()[1].archivo.toStdString(),
              (fs::path(escuela.archivo).parent_path() / fs::path(escuela.archivo).stem()).string() + ".DAT");
    ASSERT_EQ(lector.informes().size(), 1u) << Mensajes();
    EXPECT_TRUE(lector.informes()[0].startsWith(QStringLiteral("Importación de FET: ") +
                                                 QString::fromStdString(fs::path(escuela.archivo).filename().string())))
        << lector.informes()[0].toStdString();
    EXPECT_EQ(lector.informes()[0].toStdString(), Lee(carpeta_ / (std::string(escuela.nombre) + "-fet.txt")));
    EXPECT_TRUE(fs::exists(dat));
    EXPECT_TRUE(fs::exists(fs::path(dat).replace_extension(".CFG")));
    EXPECT_TRUE(fs::exists(carpeta_ / (std::string(escuela.nombre) + "-fet.txt")));
    ASSERT_TRUE(MarcoDatos && MarcoSoluc) << Mensajes();
    EXPECT_GT(gNumLineas, 0);
  }

  // "Exportar" › "FET (.fet)", every placed session locked.
  fs::path ExportaFijado(const EscuelaFet& escuela) {
    const fs::path fet = carpeta_ / (std::string(escuela.nombre) + "-fijado.fet");
    Dialogos dialogos({}, QString::fromStdString(fet.string()));
    PlanificadorExportando planificador;
    ui_.queueAnswer(platform::Answer::Yes);  // lock every placed session
    const std::size_t antes = ui_.messages().size();
    Item("MExportar")->trigger();
    EXPECT_EQ(planificador.asistentes(), 1);
    EXPECT_EQ(dialogos.peticiones().size(), 1u);
    EXPECT_EQ(ui_.messages().size(), antes + 2) << Mensajes();  // the question, then "Se ha escrito"
    return fet;
  }

  // "&Generar" › "&Poner" › "&Todas las sesiones", then "Completar" in its
  // dialog when the run left sessions out, as the planner does; then the
  // whole timetable placed and the checker clean.
  void GeneraYCompleta() {
    ui_.queueAnswer(platform::Answer::No);  // " ¿ HACER COMPROBACIONES ? "
    {
      fixtures::PlanificadorGenerando planificador(0, fixtures::kSemillaPlanificador, [](QWidget& dialogo) {
        auto* completar = dialogo.findChild<QPushButton*>("BCompletar");
        if (completar && completar->isVisible()) completar->click();
      });
      Item("MPonerTodas")->trigger();
      ASSERT_TRUE(planificador.salido());
    }
    velmarin::test::EsperaHorarioCompleto();
  }

  std::string Mensajes() const {
    std::string todos;
    for (const auto& m : ui_.messages()) todos += m.text + "\n";
    return todos;
  }

  bool asistenteCapturado_ = false;
};

TEST_F(FetXvfb, DosEscuelasDeFetSeImportanSeCompletanYFetAceptaElHorarioFijado) {
  EXPECT_EQ(velmarin::test::EnPalvex(ui_,
                                     [this] {
                                       ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
                                       bool primera = true;
                                       for (const EscuelaFet& escuela : kEscuelas) {
                                         SCOPED_TRACE(escuela.archivo);
                                         Importa(escuela, primera ? "MImportarDatos0" : "MImportarDatos");
                                         primera = false;
                                         if (HasFatalFailure()) return;
                                         GeneraYCompleta();
                                         if (HasFatalFailure()) return;
                                         Captura(*MainForm, escuela.nombre == std::string("primera")
                                                                ? CAPTURA_GENERADA_1
                                                                : CAPTURA_GENERADA_2);
                                         const fs::path fet = ExportaFijado(escuela);
                                         const fet::prueba::VeredictoFet veredicto =
                                             fet::prueba::JuzgaConFet(fet, carpeta_ / escuela.nombre);
                                         EXPECT_EQ(veredicto.fin, fet::prueba::FinFet::Aceptado)
                                             << veredicto.salida;
                                         EXPECT_EQ(veredicto.colocadas.size(),
                                                   fet::prueba::Textos(fet, "//Activity/Id").size())
                                             << "every activity laid out";
                                         ui_.queueAnswer(platform::Answer::No);  // the next import asks to save
                                       }
                                       ui_.queueAnswer(platform::Answer::No);  // the close asks to save
                                     }),
            0);
}

// What FET's soft days between activities (95 % in the second school) and
// its gap limits for every teacher (at most 1 a day and 2 a week) became,
// where the planner reads them after the import: a line's wish to spread on
// "Asignaturas", every teacher's most gaps on "Profes.".
TEST_F(FetXvfb, LosDeseosQueTraeFetSeVenEnSusPaginas) {
  EXPECT_EQ(velmarin::test::EnPalvex(ui_,
                                     [this] {
                                       ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
                                       ASSERT_NO_FATAL_FAILURE(Importa(kEscuelas[1], "MImportarDatos0"));
                                       MainForm->resize(1280, 900);
                                       MuestraPagina(*MarcoDatos, "TabAsig");
                                       const auto conReparto = [](const platform::dbase::RecordView& r) {
                                         return PesoRepartoDias(gLineas[r.asInteger("ID")]) > 0;
                                       };
                                       ASSERT_TRUE(DataMod->TablaAsig.locate(conReparto));
                                       QApplication::processEvents();
                                       auto* linea = MarcoDatos->findChild<dataentry::ControlRepartoDias*>("RepartoDiasLinea");
                                       ASSERT_NE(linea, nullptr);
                                       EXPECT_EQ(linea->Peso(), 95);
                                       Captura(*MainForm, CAPTURA_REPARTO);
                                       MuestraPagina(*MarcoDatos, "TabProfes");
                                       auto* todos = MarcoDatos->findChild<dataentry::ControlDeseoHuecos*>("DeseoHuecosTodos");
                                       ASSERT_NE(todos, nullptr);
                                       EXPECT_EQ(todos->Deseo(), (DeseoHuecos{2, 1, 100, false}));
                                       Captura(*MainForm, CAPTURA_HUECOS);
                                     }),
            0);
}

// A file FET could not open either: the command's own words, and the open
// timetable as it was.
TEST_F(FetXvfb, UnArchivoRechazadoDejaElHorarioAbiertoComoEstaba) {
  const fs::path roto = carpeta_ / "roto.fet";
  std::ofstream(roto) << "<fet version=\"6.8.5\"><Institution_Name>Roto";
  EXPECT_EQ(velmarin::test::EnPalvex(ui_,
                                     [&] {
                                       ASSERT_NO_FATAL_FAILURE(velmarin::test::AbreEjemplo(
                                           carpeta_ / "EJEMPLO.DAT", kEsperaMs,
                                           velmarin::test::Abierto::MarcosCreados));
                                       const QString titulo = MainForm->windowTitle();
                                       const int lineas = gNumLineas;
                                       const QObject* marco = MarcoDatos;
                                       Dialogos dialogos(QString::fromStdString(roto.string()),
                                                         QString::fromStdString((carpeta_ / "roto.DAT").string()));
                                       PlanificadorImportando planificador(ItemFetImportar());
                                       Item("MImportarDatos")->trigger();
                                       ASSERT_EQ(ui_.messages().size(), 1u) << Mensajes();
                                       EXPECT_EQ(platform::cp1252ToUtf8(ui_.messages()[0].text),
                                                 "No se ha importado el archivo de FET «roto.fet». El archivo no "
                                                 "es un XML bien formado o está cortado (línea 1).");
                                       EXPECT_FALSE(fs::exists(carpeta_ / "roto.DAT"));
                                       EXPECT_FALSE(fs::exists(carpeta_ / "roto.CFG"));
                                       EXPECT_EQ(MainForm->windowTitle(), titulo);
                                       EXPECT_EQ(MarcoDatos, marco);
                                       EXPECT_EQ(gNumLineas, lineas);
                                     }),
            0);
}

}  // namespace
}  // namespace exchange::test
