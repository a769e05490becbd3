// The main road as a new user walks it, on a real X server (Xvfb): a fresh
// home folder and a program folder made as scripts/run makes it; the
// example school opened, "&Generar" › "&Poner" › "&Todas las sesiones" with
// the program's default settings and "Sí" to the checks, every session
// placed and the independent checker clean; the generation and a change of
// each kind (a drag, a fixed session, a free text in the session editor, a
// renamed teacher, a deleted line) each named by the "&Editar" menu and
// taken back with Ctrl+Z to the timetable before it, byte for byte; the web
// published and the calendars exported through their dialogs, read back by
// html5lib and icalendar with the clock times of the example's hours; F1 in
// the main window, the solution frame and the web dialog opening the help at
// each one's section, above it, closed with Escape; the timetable saved with
// Ctrl+G, the file on disk the timetable in memory; every message shown the
// expected one. Palvex started again and the file reopened from "Historia",
// placed as it was, with both frames in view.
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "cambios_xvfb.h"
#include "carpeta_programa.h"
#include "orden_externa.h"
#include "palvex_xvfb.h"
#include "platform/ayuda/ayuda.h"
#include "platform/ayuda/formayuda.h"
#include "platform/ui/recordingui.h"
#include "shell/archivos/escritura_horario.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "solutions/dialogos_modales.h"
#include "ventanas_x.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;
// A frame shown narrower or lower than this is a strip, not a frame.
constexpr int kLadoMinimoMarco = 100;
constexpr char kNombreGuardado[] = "EJEMPLO.DAT";
// The rows of every timetable page, and the distinct starts of the calendar
// sessions: the clock times of the example's hours, as its .CFG gives them.
const std::string kHorasWeb =
    "08:00–08:30|08:30–09:00|09:00–09:30|09:30–10:00|10:00–10:30|10:30–11:00|11:00–11:30|11:30–12:00|"
    "12:00–12:30|12:30–13:00|13:00–13:30|13:30–14:00|14:00–14:30|14:30–15:00";
const std::vector<std::string> kInicios = {"08:00", "09:00", "09:30", "10:00", "10:30", "11:00",
                                           "11:30", "12:00", "12:30", "13:00", "13:30", "14:00"};

using platform::ayuda::TFormAyuda;
using velmarin::test::Captura;
using velmarin::test::Item;
using velmarin::test::MuestraPagina;
using velmarin::test::EsperaHorarioCompleto;
using velmarin::test::GeneraTodasLasSesiones;

// The program folder of scripts/run, and a home folder of its own, so that
// no setting of the machine's user reaches the run.
class CaminoXvfb : public velmarin::test::CarpetaPrograma {
 protected:
  // Starts Palvex and runs `pasos` once its window is up; the close at the
  // end must ask nothing.
  void EnPalvex(const std::function<void()>& pasos) {
    ui_.clear();
    EXPECT_EQ(velmarin::test::EnPalvex(ui_, pasos), 0);
  }

  int MensajesCon(std::string_view parte) const {
    int cuantos = 0;
    for (const auto& mensaje : ui_.messages()) cuantos += mensaje.text.find(parte) != std::string::npos;
    return cuantos;
  }

  velmarin::test::CasaPropia casa_{carpeta_ / "casa"};
};

int ArchivosEn(const fs::path& carpeta, const char* extension = nullptr) {
  int cuantos = 0;
  for (const auto& e : fs::directory_iterator(carpeta)) cuantos += !extension || e.path().extension() == extension;
  return cuantos;
}

// The messages the road shows, in order, and nothing else: the question
// before the generation, and what each publication wrote, counting the files
// that are on disk.
std::vector<std::string> MensajesEsperados(const fs::path& web, const fs::path& calendario) {
  return {" ¿ HACER COMPROBACIONES ? ",
          "Se ha publicado la web: " + std::to_string(ArchivosEn(web)) + " archivos en «" + web.string() + "».",
          "Se han exportado los calendarios: " + std::to_string(ArchivosEn(calendario, ".ics")) + " archivos en «" +
              calendario.string() + "»."};
}

void EsperaVentana() {
  ASSERT_NE(MainForm, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
}

void EsperaMarcos() {
  ASSERT_TRUE(QTest::qWaitFor([] { return MarcoDatos && MarcoSoluc && MarcoSoluc->isVisible(); }, kEsperaMs));
}

// Inside the main window, as the planner sees it once the splitters have
// been laid out.
bool DentroDeLaVentana(const QWidget& marco) {
  const QRect enVentana(marco.mapTo(MainForm, QPoint(0, 0)), marco.size());
  return MainForm->rect().contains(enVentana);
}

void EsperaMarcosVisibles() {
  ASSERT_NE(MarcoDatos, nullptr);
  ASSERT_NE(MarcoSoluc, nullptr);
  for (const QWidget* marco : {static_cast<const QWidget*>(MarcoDatos), static_cast<const QWidget*>(MarcoSoluc)}) {
    const std::string nombre = marco->objectName().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([marco] { return DentroDeLaVentana(*marco); }, kEsperaMs)) << nombre;
    EXPECT_TRUE(marco->isVisible()) << nombre;
    EXPECT_GE(marco->width(), kLadoMinimoMarco) << nombre;
    EXPECT_GE(marco->height(), kLadoMinimoMarco) << nombre;
  }
}

// Every message box shown by the program's own Qt code, bypassing the
// recorded answers, as long as it lives: its text is kept and the box is
// closed, so that the road goes on and the test can say what it showed.
class CajasSueltas : public QObject {
 public:
  CajasSueltas() { reloj_ = startTimer(kCadaMs); }
  ~CajasSueltas() override { killTimer(reloj_); }
  const std::vector<std::string>& Textos() const { return textos_; }

 protected:
  void timerEvent(QTimerEvent*) override {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* caja = qobject_cast<QMessageBox*>(w);
      if (!caja || !caja->isVisible()) continue;
      textos_.push_back(caja->text().toStdString());
      caja->close();
    }
  }

 private:
  static constexpr int kCadaMs = 50;
  int reloj_ = 0;
  std::vector<std::string> textos_;
};

TFormAyuda* Ayuda() {
  platform::ayuda::ServicioAyuda* servicio = platform::ayuda::ServicioActual();
  return servicio ? servicio->Ventana() : nullptr;
}

bool AyudaVisible() { return Ayuda() && Ayuda()->isVisible(); }

// F1 pressed in donde (its window active first: there is no window manager
// to make it so): the help shows the section given, above that window on
// the X server (and modal, over a modal dialog), and Escape typed in it
// closes it.
void F1Abre(QWidget& donde, const char* seccion) {
  SCOPED_TRACE(seccion);
  QWidget* ventana = donde.window();
  ventana->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
  QTest::keyClick(&donde, Qt::Key_F1);
  ASSERT_TRUE(QTest::qWaitFor(AyudaVisible, kEsperaMs));
  EXPECT_EQ(Ayuda()->SeccionActual().toStdString(), seccion);
  EXPECT_TRUE(velmarin::test::EncimaDeX(Ayuda()->winId(), ventana->winId()));
  if (ventana->isModal()) {
    EXPECT_EQ(QApplication::activeModalWidget(), Ayuda());
  }
  Ayuda()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Ayuda()));
  QTest::keyClick(Ayuda()->focusWidget() ? Ayuda()->focusWidget() : Ayuda(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([] { return !AyudaVisible(); }, kEsperaMs));
}

// Changes of each kind the planner makes on the generated timetable, and the
// step each makes as "Deshacer: …" names it (empty: a move, named after the
// session moved).
struct Cambio {
  const char* nombre;
  std::function<void()> haz;
  const char* paso;
};

const Cambio kCambios[] = {
    {"arrastrar una sesión", [] { velmarin::test::ArrastraUnaSesion(); }, ""},
    {"fijar una sesión", [] { velmarin::test::ConBotonDelMarco("SpeedButtonFijar"); }, "Fijar sesión"},
    {"texto libre en el editor", [] { velmarin::test::TextoLibreEnElEditor(); }, "Editar sesión"},
    {"renombrar un profesor", [] {
       velmarin::test::RenombraUnProfe();
       MuestraPagina(*MarcoDatos, "TabNomAsg");
     }, "cambio de Abrev. en Profes."},
    {"borrar una línea", [] { velmarin::test::BorraUnaLinea(); }, "Suprimir línea"},
};

// The step the "&Editar" menu offers to take back, as the planner reads it.
std::string DeshacerDelMenu() { return Item("MDeshacer")->text().toStdString(); }

void ElMenuNombra(const char* paso) {
  const std::string texto = DeshacerDelMenu();
  if (*paso)
    EXPECT_EQ(texto, std::string("&Deshacer: ") + paso);
  else
    EXPECT_EQ(texto.rfind("&Deshacer: mover ", 0), 0u) << texto;
}

// Each change made on the timetable as it stands, the menu naming it, and
// Ctrl+Z: the timetable is byte for byte as before it, and the menu names
// the step before again.
void CadaCambioSeDeshace() {
  for (const Cambio& c : kCambios) {
    SCOPED_TRACE(c.nombre);
    ASSERT_NO_FATAL_FAILURE(velmarin::test::MiraLaSolucion());
    const std::string antes = ComponeArchivoHorario();
    const std::string menuAntes = DeshacerDelMenu();
    ASSERT_NO_FATAL_FAILURE(c.haz());
    ASSERT_NO_FATAL_FAILURE(velmarin::test::MiraLaSolucion());
    ASSERT_TRUE(ComponeArchivoHorario() != antes) << "nothing changed";
    ElMenuNombra(c.paso);
    velmarin::test::Pulsa(Qt::Key_Z, 1);
    EXPECT_TRUE(ComponeArchivoHorario() == antes)
        << "undone: " << velmarin::test::Diferencia(ComponeArchivoHorario(), antes);
    EXPECT_EQ(DeshacerDelMenu(), menuAntes);
  }
}

// The generation taken back gives the timetable as opened, and made again
// the generated one, the menu naming the step both ways.
void LaGeneracionSeDeshaceYSeRehace(const std::string& abierto) {
  ElMenuNombra("Todas las sesiones");
  ASSERT_NO_FATAL_FAILURE(velmarin::test::MiraLaSolucion());
  const std::string generado = ComponeArchivoHorario();
  velmarin::test::Pulsa(Qt::Key_Z, 1);
  EXPECT_TRUE(ComponeArchivoHorario() == abierto)
      << "undone: " << velmarin::test::Diferencia(ComponeArchivoHorario(), abierto);
  EXPECT_EQ(Item("MRehacer")->text().toStdString(), "Re&hacer: Todas las sesiones");
  velmarin::test::Pulsa(Qt::Key_Y, 1);
  EXPECT_TRUE(ComponeArchivoHorario() == generado)
      << "redone: " << velmarin::test::Diferencia(ComponeArchivoHorario(), generado);
  EsperaHorarioCompleto();
}

// The lines a reader (a Python script) printed about a folder, after
// asserting it ended well.
std::vector<std::string> Lee(const char* lector, const std::vector<std::string>& argumentos) {
  const fs::path aqui = fs::current_path();
  std::vector<std::string> todos{lector};
  todos.insert(todos.end(), argumentos.begin(), argumentos.end());
  const test_support::Ejecucion e = test_support::EjecutaEn(PYTHON3, aqui, todos);
  EXPECT_EQ(e.estado, 0) << e.errores;
  std::vector<std::string> lineas;
  std::istringstream texto(e.salida);
  for (std::string linea; std::getline(texto, linea);) lineas.push_back(linea);
  return lineas;
}

std::vector<std::string> Campos(const std::string& linea) {
  std::vector<std::string> campos;
  std::istringstream lector(linea);
  for (std::string campo; std::getline(lector, campo, '\t');) campos.push_back(campo);
  return campos;
}

// The web folder read by html5lib: every page parses, and every timetable
// page's rows show the clock times of the example's hours.
void LaWebTieneLasHorasDelEjemplo(const fs::path& web) {
  int paginas = 0;
  for (const std::string& linea : Lee(HORAS_WEB, {web.string()})) {
    const std::vector<std::string> c = Campos(linea);
    ASSERT_GE(c.size(), 2u) << linea;
    if (c[1] == "index.html") continue;
    ++paginas;
    EXPECT_EQ(c.size() > 2 ? c[2] : "", kHorasWeb) << c[1];
  }
  EXPECT_EQ(paginas, ArchivosEn(web, ".html") - 1);
}

// The calendar folder read by icalendar between the dialog's dates: the
// sessions start at the example's clock times, from 08:00, and at no other.
void ElCalendarioTieneLasHorasDelEjemplo(const fs::path& calendario, const QDate& desde, const QDate& hasta) {
  const std::vector<std::string> lineas =
      Lee(LEE_ICS, {calendario.string(), desde.toString(Qt::ISODate).toStdString(), hasta.toString(Qt::ISODate).toStdString()});
  std::set<std::string> inicios;
  for (const std::string& linea : lineas) {
    const std::vector<std::string> c = Campos(linea);
    if (!c.empty() && c[0] == "SESION" && c.size() > 3) inicios.insert(c[3]);
  }
  EXPECT_EQ(std::vector<std::string>(inicios.begin(), inicios.end()), kInicios);
}

TEST_F(CaminoXvfb, GeneraElEjemploLoGuardaYLoReabreDesdeLaHistoria) {
  const fs::path guardado = carpeta_ / kNombreGuardado;
  const fs::path web = carpeta_ / "EJEMPLO-web";
  const fs::path calendario = carpeta_ / "EJEMPLO-calendario";
  std::vector<std::string> sueltas;
  QDate desde;
  QDate hasta;

  EnPalvex([&] {
    CajasSueltas cajas;
    velmarin::test::AbreEjemplo(guardado, kEsperaMs);
    ASSERT_NO_FATAL_FAILURE(velmarin::test::MiraLaSolucion());
    const std::string abierto = ComponeArchivoHorario();

    GeneraTodasLasSesiones(ui_, platform::Answer::Yes);
    ASSERT_NO_FATAL_FAILURE(LaGeneracionSeDeshaceYSeRehace(abierto));
    ASSERT_NO_FATAL_FAILURE(CadaCambioSeDeshace());
    EsperaHorarioCompleto();

    ASSERT_NO_FATAL_FAILURE(F1Abre(*MainForm, "la-ventana-principal"));
    ASSERT_NO_FATAL_FAILURE(F1Abre(*MarcoSoluc, "el-marco-de-soluciones"));
    PulsaCuandoAparezca("BAceptar", [&](QWidget& d) {
      F1Abre(d.focusWidget() ? *d.focusWidget() : d, "publicar-en-la-web");
      EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("EdCarpeta"))->text().toStdString(), web.string());
    });
    Item("MPublicarWeb")->trigger();
    PulsaCuandoAparezca("BAceptar", [&](QWidget& d) {
      desde = d.findChild<QDateEdit*>(QStringLiteral("DEDesde"))->date();
      hasta = d.findChild<QDateEdit*>(QStringLiteral("DEHasta"))->date();
    });
    Item("MExportarCalendario")->trigger();

    velmarin::test::Pulsa(Qt::Key_G, 1);
    EXPECT_EQ(gDatosModificados, 0);
    EXPECT_EQ(gSolucionModificada, 0);
    EXPECT_TRUE(velmarin::test::Bytes(guardado) == ComponeArchivoHorario()) << "the saved file is not the timetable";
    MuestraPagina(*MarcoSoluc, "TabProfes");
    Captura(*MainForm, CAPTURA_GENERADO);
    sueltas = cajas.Textos();
  });
  EXPECT_EQ(MensajesCon("ha sido modificad"), 0) << "closing after a save asks nothing";
  EXPECT_EQ(sueltas, std::vector<std::string>{});
  std::vector<std::string> mensajes;
  for (const auto& m : ui_.messages()) mensajes.push_back(m.textUtf8);
  EXPECT_EQ(mensajes, MensajesEsperados(web, calendario)) << testing::PrintToString(mensajes);
  ASSERT_NO_FATAL_FAILURE(LaWebTieneLasHorasDelEjemplo(web));
  ASSERT_NO_FATAL_FAILURE(ElCalendarioTieneLasHorasDelEjemplo(calendario, desde, hasta));

  EnPalvex([&] {
    EsperaVentana();
    QAction* reciente = Item("MHist01");
    ASSERT_NE(reciente, nullptr);
    EXPECT_TRUE(reciente->isVisible());
    EXPECT_NE(reciente->text().indexOf(QString::fromUtf8(kNombreGuardado), 0, Qt::CaseInsensitive), -1)
        << reciente->text().toStdString();
    reciente->trigger();
    EsperaMarcos();
    EsperaHorarioCompleto();
    MuestraPagina(*MarcoSoluc, "TabProfes");
    EsperaMarcosVisibles();
    Captura(*MainForm, CAPTURA_REABIERTO);
  });
  EXPECT_EQ(MensajesCon("ha sido modificad"), 0) << "only looking at a timetable changes nothing";
}

}  // namespace
