// "&Exportar" through the menus of the real Palvex, offscreen: the example
// school placed, its tables written to "Export" and PTEMP and read back by
// dbfread, the export wizard started on "Itaca" with a converter that
// answers 1; and a table that cannot be written, named with no wizard.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "engine/anillos.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "escenario_palvex.h"
#include "exchange/asistentes.h"
#include "exchange/tablas/tablas_intercambio.h"
#include "fixtures/sesiones.h"
#include "platform/dbase/dbase.h"
#include "platform/files/files.h"
#include "platform/ini/inifile.h"
#include "platform/text/cp1252.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/ui_qt.h"
#include "soporte_intercambio.h"

namespace exchange::test {
namespace {

constexpr int kEsperaExportarMs = 10000;
constexpr int kItemItacaExportar = 16;

// The planner at the export wizard: "Itaca" and Siguiente on page 1.
class PlanificadorExportando : public QObject {
 public:
  PlanificadorExportando() { startTimer(50); }
  int asistentes() const { return asistentes_; }

 protected:
  void timerEvent(QTimerEvent*) override {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->objectName() != QLatin1String("FormAsistenteExportar")) return;
    auto& asistente = static_cast<TFormAsistenteExportar&>(*modal);
    if (asistente.Pagina() != 1 || visto_ == &asistente) return;
    visto_ = &asistente;
    ++asistentes_;
    EXPECT_EQ(FormAsistenteExportar.data(), &asistente);
    asistente.SetItemIndex(kItemItacaExportar);
    modal->findChild<QPushButton*>("BSiguiente")->click();
  }

 private:
  const QWidget* visto_ = nullptr;
  int asistentes_ = 0;
};

double NumeroLeido(const std::string& token) { return token.size() > 1 ? std::stod(token.substr(1)) : 0.0; }

class OrdenExportarTest : public velmarin::test::CarpetaPrograma {
 protected:
  void Ejecuta(const std::function<void()>& escenario) { EjecutaEscenario(cajas_, escenario); }

  std::string Mensajes() const { return TextosMostrados(cajas_); }

  // The example opened and every ring put where it meets nothing.
  void AbreYColoca() {
    FijaElegirArchivo([this](QWidget*, const PeticionArchivo&) {
      return QString::fromStdString((carpeta_ / "EJEMPLO.DAT").string());
    });
    MainForm->Accion("MAbrirDatos")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return MarcoDatos && MarcoSoluc; }, kEsperaExportarMs));
    fixtures::ColocaSinChoques();
    cajas_.clear();
  }

  // A DIASHORAST whose second frame has a row of its own.
  void EscribeDiasHoras() {
    const database::DefTabla& def = Definicion(TablaIntercambio::DiasHorasT);
    platform::dbase::Session sesion;
    platform::dbase::Table t(sesion);
    t.setDatabaseName(platform::cp1252FromPath(Ptemp()));
    t.setTableName(def.nombre);
    t.createTable(def.campos, {});
    t.open();
    t.append();
    for (const auto& [campo, valor] : {std::pair{"DIA", "1"}, {"HORA", "1"}, {"MARCO", "1"}, {"HORADESDE", "15:00"},
                                       {"HORAHASTA", "15:55"}, {"TEXTODIA", "Tarde"}})
      t.field(campo).setString(valor);
    t.post();
  }

  static void Exporta() {
    QAction* accion = MainForm->Accion("MExportar");
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(accion->isEnabled());
    accion->trigger();
  }

  fs::path Ptemp() const { return carpeta_ / "PTEMP"; }

  platform::RecordingUi cajas_;
};

TEST_F(OrdenExportarTest, EscribeLasTablasYElAsistenteLanzaItaca) {
  fs::copy_file(TRANSFORMADOR_FALSO, carpeta_ / "TransPalvexItaca");
  const VariableEntorno falso("VELMARIN_FALSO", "1");
  Ejecuta([&] {
    AbreYColoca();
    ASSERT_EQ(gMediasHoras, 1) << "the example counts half hours";
    int piezas = 0, colocadas = 0;
    for (int i = 0; i <= gUltimaSesion; ++i) {
      if (!EsMiembroReal(gSesiones[i])) continue;
      ++piezas;
      colocadas += gSesiones[i].posicion >= 0 ? 1 : 0;
    }
    ASSERT_EQ(colocadas, piezas) << "every piece placed";
    EscribeDiasHoras();
    // The wizard's translation reads the day names anew from the language file.
    const std::string lunes = platform::cp1252ToUtf8(gNombresDias[0]);
    PlanificadorExportando planificador;
    Exporta();
    EXPECT_EQ(Mensajes(), "");
    EXPECT_EQ(planificador.asistentes(), 1);
    EXPECT_EQ(FormAsistenteExportar, nullptr) << "the wizard is freed";
    EXPECT_EQ(platform::IniFile(carpeta_ / "Velmarin.ini").readInteger("Transformadores", "Transformado", 0), 1);
    EXPECT_EQ(platform::IniFile(carpeta_ / "Velmarin.ini").readInteger("Transformadores", "MediasHoras", 0), 1);
    std::ifstream argumentos(carpeta_ / "argumentos.txt");
    std::string verbo;
    std::getline(argumentos, verbo);
    EXPECT_EQ(verbo, "importar");

    // Export keeps a row per piece of an hour's half; PTEMP a row per full
    // hour or lone half: the same half hours, all placed.
    const FilasLeidas copia = LeeConDbfread(*ArchivoTabla(carpeta_ / "Export", "soluc"));
    const FilasLeidas soluc = LeeConDbfread(*ArchivoTabla(Ptemp(), "SOLUC"));
    EXPECT_EQ(static_cast<int>(copia.size()), piezas);
    double horas = 0, medias = 0;
    for (const auto& f : copia) horas += NumeroLeido(f.at("SESIONES"));
    for (const auto& f : soluc) {
      medias += NumeroLeido(f.at("SESIONES"));
      EXPECT_NE(f.at("DIA"), "i0");
    }
    EXPECT_EQ(medias, 2 * horas);
    EXPECT_EQ(medias, piezas);
    EXPECT_LT(soluc.size(), copia.size());

    // Frame 0 brought in line, day by day, hour by hour; frame 1 untouched.
    const FilasLeidas dias = LeeConDbfread(*ArchivoTabla(Ptemp(), "DIASHORAST"));
    ASSERT_EQ(static_cast<int>(dias.size()), 1 + gNumDias * 2 * gHorasDia);
    EXPECT_EQ(dias[0].at("MARCO"), "s1");
    EXPECT_EQ(dias[0].at("HORADESDE"), "s15:00");
    EXPECT_EQ(dias[0].at("HORAHASTA"), "s15:55");
    EXPECT_EQ(dias[0].at("TEXTODIA"), "sTarde");
    EXPECT_EQ(dias[1].at("DIHO"), "s11");
    EXPECT_EQ(dias[1].at("MARCO"), "s0");
    EXPECT_EQ(dias[1].at("TEXTODIA"), "s" + lunes);
  });
}

TEST_F(OrdenExportarTest, UnaTablaQueNoSePuedeEscribirSeNombraYNoHayAsistente) {
  Ejecuta([&] {
    AbreYColoca();
    std::ofstream(Ptemp() / "DIASHORAST.DBF", std::ios::binary) << std::string(40, '\x03');
    PlanificadorExportando planificador;
    Exporta();
    EXPECT_EQ(planificador.asistentes(), 0);
    ASSERT_EQ(cajas_.messages().size(), 1u) << Mensajes();
    EXPECT_NE(Mensajes().find("DIASHORAST"), std::string::npos) << Mensajes();
  });
}

}  // namespace
}  // namespace exchange::test
