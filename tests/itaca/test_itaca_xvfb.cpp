// A new user's way from ITACA to a timetable, on a real X server (Xvfb):
// Palvex started in a program folder as scripts/run makes it, the converter
// copied beside it; "Importar horarios" › "Itaca" starts TransPalvexItaca
// inside the wizard's container, where the user presses Enter on its panel
// and answers its two boxes by keyboard; the school of the ITACA file comes
// in whole, and "&Generar" › "&Poner" › "&Todas las sesiones" places every
// session. The converter's file, template and language come from the
// answers file only tests name (VELMARIN_ITACA_RESPUESTAS). The embedded
// panel, the converter's question and the placed week are left as pictures.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "constructor_xml.h"
#include "engine/modelo.h"
#include "exchange/asistentes.h"
#include "exchange/soporte_planificador.h"
#include "palvex_xvfb.h"
#include "platform/files/files.h"
#include "platform/ini/inifile.h"
#include "platform/text/cp1252.h"
#include "database/datamod.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "ventanas_x.h"

namespace itaca::test {
namespace {

namespace fs = std::filesystem;
using velmarin::test::Captura;
using velmarin::test::Item;

constexpr int kEsperaMs = 15000;
constexpr int kEsperaTamanoMs = 2000;
constexpr int kItemItaca = 15;
constexpr int kCajasDelConversor = 2;  // the template question, then "Proceso finalizado"
const QString kTituloCajas = QStringLiteral("TransPalvexItaca");
const QString kTituloConversor = QStringLiteral("Exportar e importar datos entre VelMarin e ITACA");

// A small school the generator places whole: one ensenanza, two courses,
// three groups, four teachers, three rooms, four contenidos and one duty, on
// a morning template of five days of six periods.
ConstructorItaca EscuelaItaca() {
  ConstructorItaca c;
  c.Raiz({{"codigo", "46000001"}, {"denominacion", "IES Alcàntara"}, {"curso", "2025"}})
      .Ensenanza("E1", "ESO")
      .Docente("García", "López", "Ana", "D1")
      .Docente("Gil", "Lara", "Andrés", "D2")
      .Docente("Gómez", "Luna", "Alba", "D3")
      .Docente("Pérez", "Ruiz", "Marta", "D4")
      .Curso("C1", "1ESO", "E1")
      .Curso("C2", "2ESO", "E1")
      .Grupo("1ESOA", "C1", "E1", "D1")
      .Grupo("1ESOB", "C1", "E1", "D2")
      .Grupo("2ESOA", "C2", "E1", "D3")
      .Aula("A01", "Aula 1")
      .Aula("A02", "Aula 2")
      .Aula("LAB", "Laboratorio")
      .Contenido("MAT1", "C1", "Matemàtiques", "Matemáticas")
      .Contenido("LCL1", "C1", "Llengua Castellana i Literatura", "Lengua Castellana y Literatura")
      .Contenido("MAT2", "C2", "Matemàtiques", "Matemáticas")
      .Contenido("ING2", "C2", "Anglès", "Inglés")
      .Ocupacion("10234", "Guàrdia", "Guardia")
      .Plantilla("P1", "M", "Mañana");
  const char* dias[] = {"L", "M", "X", "J", "V"};
  const char* horas[][2] = {{"08:00", "08:55"}, {"08:55", "09:50"}, {"09:50", "10:45"},
                            {"11:15", "12:10"}, {"12:10", "13:05"}, {"13:05", "14:00"}};
  for (const char* dia : dias) {
    for (int orden = 1; orden <= 6; ++orden) c.Sesion("P1", dia, orden, horas[orden - 1][0], horas[orden - 1][1]);
  }
  struct Clases {
    const char *grupo, *curso, *contenido, *docente, *aula;
    int horas;
  };
  const Clases clases[] = {
      {"1ESOA", "C1", "MAT1", "D1", "A01", 4}, {"1ESOA", "C1", "LCL1", "D2", "A01", 3},
      {"1ESOB", "C1", "MAT1", "D1", "A02", 4}, {"1ESOB", "C1", "LCL1", "D2", "A02", 3},
      {"2ESOA", "C2", "MAT2", "D3", "LAB", 4}, {"2ESOA", "C2", "ING2", "D4", "A01", 3},
  };
  for (const Clases& k : clases) {
    for (int h = 0; h < k.horas; ++h) c.HorarioGrupo("P1", k.grupo, k.curso, k.contenido, k.docente, k.aula);
  }
  c.HorarioOcupacion("P1", "10234", "D4").HorarioOcupacion("P1", "10234", "D4");
  return c;
}

// What the school brings, counted by hand from the file above.
constexpr int kProfesores = 4;
constexpr int kGrupos = 3;
constexpr int kAulas = 3;
constexpr int kNombresAsignatura = 5;  // four contenidos and the duty
constexpr int kLineas = 7;             // six classes and the duty
constexpr int kSesiones = 4 + 3 + 4 + 3 + 4 + 3 + 2;
constexpr int kDias = 5;
constexpr int kPeriodos = 6;

// The user at the converter inside a wizard (import or export): once its
// window is under the wizard's container, the picture; Enter on its panel
// (the OK button, the panel's default); then each of its boxes answered by
// keyboard with the next of teclas (Enter past their end), the screen
// photographed under the first, until the converter ends. A null picture
// name takes none.
class UsuarioDelConversor : public QObject {
 public:
  UsuarioDelConversor(const char* captura, const char* capturaCaja, QStringList teclas)
      : captura_(captura), capturaCaja_(capturaCaja), teclas_(std::move(teclas)) {
    startTimer(100);
  }

  std::vector<velmarin::test::VentanaX> hijas;  // under PanelTransformador
  QSize panel;
  qint64 procesoLanzado = 0, procesoVentana = 0;
  int cajas = 0;
  int cajasEncima = 0;  // kept above: the wizard they answer for is
  bool terminado = false;

 protected:
  void timerEvent(QTimerEvent*) override {
    auto* asistente = qobject_cast<exchange::TAsistenteIntercambio*>(QApplication::activeModalWidget());
    if (empezado_ || !asistente || asistente->Pagina() != 2 || !asistente->ProcesoTransformador()) return;
    empezado_ = true;
    Conduce(*asistente);
  }

 private:
  void Conduce(exchange::TAsistenteIntercambio& asistente) {
    const QWidget* contenedor = asistente.findChild<QWidget*>("PanelTransformador");
    const WId x = contenedor->winId();
    procesoLanzado = asistente.ProcesoTransformador()->processId();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(hijas = velmarin::test::HijasX(x)).empty(); }, kEsperaMs));
    const WId conversor = hijas.front().id;
    procesoVentana = velmarin::test::ProcesoDeVentana(conversor);
    // Filled as the converter starts: its size then is the container's.
    (void)QTest::qWaitFor(
        [&] {
          hijas = velmarin::test::HijasX(x);
          return !hijas.empty() && hijas.front().tamano == contenedor->size();
        },
        kEsperaTamanoMs);
    panel = contenedor->size();
    if (hijas.empty()) return;
    if (captura_) Captura(asistente, captura_);
    velmarin::test::Teclea(conversor, {QStringLiteral("Return")});
    ContestaCajas();
  }

  bool SigueElConversor() const { return ::kill(static_cast<pid_t>(procesoLanzado), 0) == 0; }

  void ContestaCajas() {
    std::set<WId> vistas;
    terminado = QTest::qWaitFor(
        [&] {
          for (const WId caja : velmarin::test::VentanasLlamadas(kTituloCajas)) {
            if (!vistas.insert(caja).second) continue;
            if (cajas == 0 && capturaCaja_) {
              EXPECT_TRUE(MainForm->screen()->grabWindow(0).save(QString::fromUtf8(capturaCaja_)));
            }
            cajasEncima += velmarin::test::EncimaX(caja) ? 1 : 0;
            const qsizetype i = cajas++;
            velmarin::test::Teclea(caja, {i < teclas_.size() ? teclas_[i] : QStringLiteral("Return")});
          }
          return !SigueElConversor();
        },
        kEsperaMs);
  }

  const char* captura_;
  const char* capturaCaja_;
  QStringList teclas_;
  bool empezado_ = false;
};

class ItacaXvfb : public velmarin::test::CarpetaPrograma {
 protected:
  void SetUp() override {
    fs::copy_file(TRANSPALVEXITACA, carpeta_ / "TransPalvexItaca");
    std::ofstream(xml_, std::ios::binary) << EscuelaItaca().Texto("windows-1252");
    std::ofstream(respuestas_) << "archivo=" << xml_.string() << "\nplantilla=P1\nidioma=CASTELLANO\n";
    ::setenv("VELMARIN_ITACA_RESPUESTAS", respuestas_.c_str(), 1);
  }
  void TearDown() override { ::unsetenv("VELMARIN_ITACA_RESPUESTAS"); }

  // The converter was the window under the wizard's container, filling it,
  // showed `cajas` boxes kept above, ended, and reported `resultado`.
  void CompruebaConversor(const UsuarioDelConversor& usuario, int cajas, int resultado) {
    ASSERT_FALSE(usuario.hijas.empty()) << "no window under PanelTransformador";
    EXPECT_EQ(usuario.hijas.size(), 1u);
    EXPECT_EQ(usuario.hijas.front().nombre, kTituloConversor);
    EXPECT_TRUE(usuario.hijas.front().tamano == usuario.panel)
        << "the converter fills the container: " << usuario.hijas.front().tamano.width() << "x"
        << usuario.hijas.front().tamano.height() << " in " << usuario.panel.width() << "x" << usuario.panel.height();
    EXPECT_EQ(usuario.procesoVentana, usuario.procesoLanzado) << "the window under the container is the converter's";
    EXPECT_TRUE(usuario.terminado) << "the converter did not end";
    EXPECT_EQ(usuario.cajas, cajas);
    EXPECT_EQ(usuario.cajasEncima, cajas);
    EXPECT_EQ(platform::IniFile(carpeta_ / "Velmarin.ini").readInteger("Transformadores", "Transformado", 0),
              resultado);
  }

  // "Importar horarios" › "Itaca" on the start screen, the converter driven
  // as above, the general parameters accepted; back with the school open.
  void ImportaDeItaca() {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
    // The template question answered "No" (Escape), "Proceso finalizado"
    // acknowledged.
    UsuarioDelConversor usuario(CAPTURA_IMPORTAR, CAPTURA_PREGUNTA, {QStringLiteral("Escape"), QStringLiteral("Return")});
    exchange::test::PlanificadorImportando planificador(kItemItaca);
    Item("MImportarDatos0")->trigger();
    EXPECT_EQ(planificador.asistentes(), 1);
    EXPECT_EQ(planificador.parametros(), 1);
    CompruebaConversor(usuario, kCajasDelConversor, 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return MarcoDatos && MarcoSoluc; }, kEsperaMs))
        << "data frame " << (MarcoDatos != nullptr) << ", solution frame " << (MarcoSoluc != nullptr) << ", "
        << gNumProfes << " teachers, " << gNumGrupos << " groups, " << gNumNomAsig << " subjects, " << gNumLineas
        << " lines, " << gUltimaSesion + 1 << " sessions; messages:\n"
        << Mensajes() << "errors:\n" << Errores();
    EXPECT_EQ(gNumProfes, kProfesores);
    EXPECT_EQ(gNumGrupos, kGrupos);
    EXPECT_EQ(gNumAulas, kAulas);
    EXPECT_EQ(gNumNomAsig, kNombresAsignatura);
    EXPECT_EQ(gNumLineas, kLineas);
    EXPECT_EQ(gUltimaSesion + 1, kSesiones);
    EXPECT_EQ(gNumDias, kDias);  // the week of the general parameters, as the template's
    EXPECT_EQ(gHorasDia, kPeriodos);
  }

  // "&Generar" › "&Poner" › "&Todas las sesiones": every session placed,
  // the checker finding nothing.
  void PoneTodasLasSesiones() {
    velmarin::test::GeneraTodasLasSesiones(ui_);
    EXPECT_EQ(gUltimaSesion + 1, kSesiones);
    Captura(*MainForm, CAPTURA_PUESTO);
  }

  std::string Mensajes() const {
    std::string textos;
    for (const auto& m : ui_.messages()) textos += m.textUtf8 + "\n";
    return textos;
  }

  // The rows of the errors pane, one a line.
  static std::string Errores() {
    std::string filas;
    platform::dbase::Table& errores = DataMod->TablaErrores;
    if (!errores.active()) return filas;
    for (errores.first(); !errores.eof(); errores.next()) filas += errores.field("TEXTO").asString() + "\n";
    return platform::cp1252ToUtf8(filas);
  }

  fs::path xml_ = carpeta_ / "centro.xml";
  fs::path respuestas_ = carpeta_ / "respuestas.txt";
};

TEST_F(ItacaXvfb, ElUsuarioTraeSuCentroDeItacaYPoneTodasLasSesiones) {
  QTimer::singleShot(0, [this] {
    ImportaDeItaca();
    if (!HasFatalFailure()) PoneTodasLasSesiones();
    // The way back goes here, one call once "&Exportar" exists:
    // "&Soluciones" › "&Exportar" › "Itaca" with a UsuarioDelConversor on
    // the export wizard, result 1, the output read back.

    // Palvex asked only what "&Todas las sesiones" asks.
    EXPECT_EQ(Mensajes(), " ¿ HACER COMPROBACIONES ? \n");
    ui_.queueAnswer(platform::Answer::No);  // the close asks to save: no
    MainForm->close();
  });
  EXPECT_EQ(EjecutaPalvex(&ui_), 0);
}

// A user whose file dialog is cancelled: the converter says "No existe
// archivo" in its one box, reports -1 and closes; Palvex then says there is
// nothing to import and keeps its start screen.
TEST_F(ItacaXvfb, SinArchivoElConversorLoDiceYPalvexNoImportaNada) {
  std::ofstream(respuestas_) << "plantilla=P1\n";  // no file: the dialog cancelled
  QTimer::singleShot(0, [this] {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
    UsuarioDelConversor usuario(nullptr, nullptr, {QStringLiteral("Return")});
    exchange::test::PlanificadorImportando planificador(kItemItaca);
    Item("MImportarDatos0")->trigger();
    EXPECT_EQ(planificador.asistentes(), 1);
    EXPECT_EQ(planificador.parametros(), 0);
    CompruebaConversor(usuario, 1, -1);
    EXPECT_EQ(MarcoDatos, nullptr);
    EXPECT_EQ(MarcoSoluc, nullptr);
    EXPECT_EQ(Mensajes(), "No hay datos para importar\n");
    MainForm->close();
  });
  EXPECT_EQ(EjecutaPalvex(&ui_), 0);
}

}  // namespace
}  // namespace itaca::test
