// A new user's way from ITACA to a timetable, on a real X server (Xvfb):
// Palvex started in a program folder as scripts/run makes it, the converter
// copied beside it; "Importar horarios" › "Itaca" starts TransPalvexItaca
// inside the wizard's container, where the user presses Enter on its panel
// and answers its box by keyboard; the school of the ITACA file comes
// in whole, and "&Generar" › "&Poner" › "&Todas las sesiones" places every
// session; "&Soluciones" › "&Exportar" › "Itaca" starts it again inside
// the export wizard, and the school goes back to ITACA as a file read by
// Python's xml.etree. The converter's file, template and language come from
// the answers file only tests name (VELMARIN_ITACA_RESPUESTAS). Both
// embedded panels, the converter's last box, the first box of its way back
// and the placed week are left as pictures.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "constructor_xml.h"
#include "database/datamod.h"
#include "engine/modelo.h"
#include "exchange/asistentes.h"
#include "exchange/soporte_planificador.h"
#include "exchange/tablas/tablas_intercambio.h"
#include "palvex_xvfb.h"
#include "platform/files/files.h"
#include "platform/ini/inifile.h"
#include "platform/text/cp1252.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "ventanas_x.h"
#include "vuelta_esperada.h"

namespace itaca::test {
namespace {

namespace fs = std::filesystem;
using velmarin::test::Captura;
using velmarin::test::Item;

constexpr int kEsperaMs = 15000;
constexpr int kEsperaTamanoMs = 2000;
constexpr int kItemItaca = 15;
constexpr int kItemItacaExportar = 16;
// "Proceso finalizado" alone: a file of one template asks nothing about
// templates.
constexpr int kCajasDelConversor = 1;
// "Deberá Abrir el fichero XML de ITACA...", then "Proceso finalizado".
constexpr int kCajasDeLaVuelta = 2;
const QString kTituloCajas = QStringLiteral("TransPalvexItaca");
const QString kTituloConversor = QStringLiteral("Exportar e importar datos entre VelMarin e ITACA");

// A small school the generator places whole: one ensenanza, two courses,
// three groups, four teachers, three rooms, four contenidos and one duty, on
// a morning template of five days of six periods.
constexpr const char* kDiasItaca[] = {"L", "M", "X", "J", "V"};
constexpr const char* kHoras[][2] = {{"08:00", "08:55"}, {"08:55", "09:50"}, {"09:50", "10:45"},
                                     {"11:15", "12:10"}, {"12:10", "13:05"}, {"13:05", "14:00"}};

// A weekly hour of a group, as ITACA lists it.
struct Clases {
  const char *grupo, *curso, *contenido, *docente, *aula;
  int horas;
};
constexpr Clases kClases[] = {
    {"1ESOA", "C1", "MAT1", "D1", "A01", 4}, {"1ESOA", "C1", "LCL1", "D2", "A01", 3},
    {"1ESOB", "C1", "MAT1", "D1", "A02", 4}, {"1ESOB", "C1", "LCL1", "D2", "A02", 3},
    {"2ESOA", "C2", "MAT2", "D3", "LAB", 4}, {"2ESOA", "C2", "ING2", "D4", "A01", 3},
};
constexpr int kGuardias = 2;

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
  for (const char* dia : kDiasItaca) {
    for (int orden = 1; orden <= 6; ++orden) c.Sesion("P1", dia, orden, kHoras[orden - 1][0], kHoras[orden - 1][1]);
  }
  for (const Clases& k : kClases) {
    for (int h = 0; h < k.horas; ++h) c.HorarioGrupo("P1", k.grupo, k.curso, k.contenido, k.docente, k.aula);
  }
  for (int i = 0; i < kGuardias; ++i) c.HorarioOcupacion("P1", "10234", "D4");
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
    // "Proceso finalizado" acknowledged.
    UsuarioDelConversor usuario(CAPTURA_IMPORTAR, CAPTURA_FIN, {QStringLiteral("Return")});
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

  // "&Soluciones" › "&Exportar" › "Itaca": the converter inside the export
  // wizard, Enter on its panel and on its two boxes, result 1; the file it
  // wrote beside the input is every placed session under its ITACA keys.
  void DevuelveAItaca() {
    UsuarioDelConversor usuario(CAPTURA_EXPORTAR, CAPTURA_AVISO_VUELTA,
                                {QStringLiteral("Return"), QStringLiteral("Return")});
    int asistentes = 0;
    QTimer planificador;
    QObject::connect(&planificador, &QTimer::timeout, [&asistentes] {
      auto* asistente = qobject_cast<exchange::TFormAsistenteExportar*>(QApplication::activeModalWidget());
      if (!asistente || !asistente->isVisible() || asistente->Pagina() != 1) return;
      ++asistentes;
      auto* itaca = asistente->findChild<QRadioButton*>(QStringLiteral("Item%1").arg(kItemItacaExportar));
      EXPECT_EQ(itaca->text(), QStringLiteral("Itaca"));
      itaca->click();
      asistente->findChild<QPushButton*>("BSiguiente")->click();
    });
    planificador.start(50);
    const auto antes = std::chrono::system_clock::now();
    Item("MExportar")->trigger();
    const auto despues = std::chrono::system_clock::now();
    planificador.stop();
    EXPECT_EQ(asistentes, 1);
    CompruebaConversor(usuario, kCajasDeLaVuelta, 1);
    const std::vector<std::string> leida = LeeXml(carpeta_ / "ResultadoPalvexcentro.xml");
    ASSERT_GT(leida.size(), 1u) << (leida.empty() ? std::string("no output") : leida.front());
    const std::string fecha = AtributosLeidos(leida[1])["fecha_exportacion"];
    EXPECT_TRUE(FechasEntre(antes, despues).count(fecha)) << leida[1];
    EXPECT_EQ(leida, EsperadoDeVuelta(fecha));
    EXPECT_EQ(HorasDeVuelta(leida), HorasDeIda());
  }

  // fecha_exportacion as the converter writes it ("dd/MM/yyyy H:mm:ss", the
  // local time) for each second from antes to despues.
  static std::set<std::string> FechasEntre(std::chrono::system_clock::time_point antes,
                                           std::chrono::system_clock::time_point despues) {
    std::set<std::string> fechas;
    for (std::time_t t = std::chrono::system_clock::to_time_t(antes);
         t <= std::chrono::system_clock::to_time_t(despues); ++t) {
      std::tm local{};
      localtime_r(&t, &local);
      char fecha[32];
      std::strftime(fecha, sizeof fecha, "%d/%m/%Y ", &local);
      char minutos[8];
      std::strftime(minutos, sizeof minutos, ":%M:%S", &local);
      fechas.insert(fecha + std::to_string(local.tm_hour) + minutos);
    }
    return fechas;
  }

  // The whole file the way back must write, its date the one it wrote.
  std::vector<std::string> EsperadoDeVuelta(const std::string& fecha) const {
    PlantillaVuelta plantilla{"P1", {std::begin(kDiasItaca), std::end(kDiasItaca)}, {}, {}};
    for (const auto& hora : kHoras) {
      plantilla.desde.emplace_back(hora[0]);
      plantilla.hasta.emplace_back(hora[1]);
    }
    const fs::path ptemp = carpeta_ / "PTEMP";
    const auto tabla = [&ptemp](const std::string& nombre) {
      const std::optional<fs::path> archivo = exchange::ArchivoTabla(ptemp, nombre);
      return archivo ? Filas(readWithDbfread(*archivo)) : std::vector<FilaLeida>{};
    };
    return VueltaEsperada({"<?xml version=\"1.0\" encoding=\"windows-1252\"?>",
                           "centro\tcodigo=46000001\tdenominacion=IES Alcàntara\tcurso=2025\tfecha_exportacion=" +
                               fecha + "\tversion="},
                          EntradasEsperadas(tabla, plantilla));
  }

  // Every weekly hour of the file, as group/subject/teacher/room, and
  // every duty as teacher/duty.
  static std::multiset<std::string> HorasDeIda() {
    std::multiset<std::string> horas;
    for (const Clases& k : kClases) {
      for (int h = 0; h < k.horas; ++h)
        horas.insert(std::string(k.grupo) + "/" + k.curso + "/" + k.contenido + "/" + k.docente + "/" + k.aula);
    }
    for (int i = 0; i < kGuardias; ++i) horas.insert("D4/10234");
    return horas;
  }
  static std::multiset<std::string> HorasDeVuelta(const std::vector<std::string>& leida) {
    std::multiset<std::string> horas;
    for (const std::string& linea : leida) {
      std::map<std::string, std::string> a = AtributosLeidos(linea);
      if (linea.rfind("horario_grupo\t", 0) == 0)
        horas.insert(a["grupo"] + "/" + a["curso"] + "/" + a["contenido"] + "/" + a["docente"] + "/" + a["aula"]);
      if (linea.rfind("horario_ocupacion\t", 0) == 0) horas.insert(a["docente"] + "/" + a["ocupacion"]);
    }
    return horas;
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
    if (!HasFatalFailure()) DevuelveAItaca();

    // Palvex asked only what "&Todas las sesiones" asks; the export said nothing.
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
