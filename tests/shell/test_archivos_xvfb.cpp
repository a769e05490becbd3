// Palvex on a real X server (Xvfb), started twice in a program folder made
// as scripts/run makes it: the example school opened and looked at, the
// solution panel set to a height of the planner's, "Salvar horario como...",
// quit; then started again, the file reopened from "Historia", quit. Neither
// quit asks to save, and the second start shows both frames at the height
// the first left. Its picture is left as CAPTURA for a person to look at.
// And a save that fails, in the program's own message box.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/arranque.h"
#include "carpeta_programa.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "palvex_xvfb.h"
#include "platform/files/install.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/paneles.h"
#include "solutions/datos/rejilla.h"
#include "solutions/drawgrid.h"

namespace {

namespace fs = std::filesystem;
using ArchivosXvfb = velmarin::test::CarpetaPrograma;

constexpr int kAltoSoluciones = 350;
constexpr int kAltoNueveHoras = 560;  // the solution frame tall enough for nine rows

// Runs Palvex with that command line and start; once its window is up,
// `paso` drives it, then the window is closed as the planner closes it.
int Arranca(platform::RecordingUi& ui, const std::function<void()>& paso, const std::vector<std::string>& argumentos = {},
            const platform::StartFacts& hechos = platform::startFactsOfThisProcess()) {
  QTimer::singleShot(0, [paso] {
    ASSERT_NE(MainForm, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(MainForm));
    paso();
    if (MainForm && MainForm->isVisible()) MainForm->close();
  });
  return EjecutaPalvex(&ui, argumentos, hechos);
}

// The file dialogs answered with these paths, in order; then cancelled.
void EligeEnOrden(std::vector<fs::path> rutas) {
  FijaElegirArchivo([rutas = std::move(rutas), siguiente = std::size_t{0}](QWidget*, const PeticionArchivo&) mutable {
    return siguiente < rutas.size() ? QFile::decodeName(rutas[siguiente++].c_str()) : QString();
  });
}

void Dispara(const char* nombre) {
  QAction* item = velmarin::test::Item(nombre);
  ASSERT_NE(item, nullptr) << nombre;
  ASSERT_TRUE(item->isEnabled()) << nombre;
  item->trigger();
  QApplication::processEvents();
}

void RecorreFrames() {
  for (QWidget* marco : {static_cast<QWidget*>(MarcoDatos), static_cast<QWidget*>(ListaMarcoSoluc[0])}) {
    ASSERT_NE(marco, nullptr);
    QTabWidget* paginas = velmarin::test::Paginas(*marco);
    ASSERT_NE(paginas, nullptr);
    for (int i = 0; i < paginas->count(); ++i) {
      paginas->setCurrentIndex(i);
      QApplication::processEvents();
    }
    paginas->setCurrentIndex(0);
  }
}

TEST_F(ArchivosXvfb, ElHorarioSalvadoVuelveConSusMarcosYSinPreguntas) {
  const fs::path guardado = carpeta_ / "camino.DAT";
  EligeEnOrden({carpeta_ / "EJEMPLO.DAT", carpeta_ / "camino.dat"});

  EXPECT_EQ(Arranca(ui_,
                    [] {
                      Dispara("MAbrirDatos0");
                      ASSERT_NE(MarcoDatos, nullptr);
                      RecorreFrames();
                      TPaneles& paneles = MainForm->Paneles();
                      paneles.FijaAltoPanelSol(kAltoSoluciones);
                      paneles.SplitHorMoved();
                      Dispara("MSalvarDatosComo");
                    }),
            0);
  EXPECT_TRUE(fs::exists(guardado));
  EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].textUtf8;

  fs::current_path(carpeta_);
  int alto = 0, altoDatos = 0;
  bool datosVisibles = false, solucionVisible = false;
  EXPECT_EQ(Arranca(ui_,
                    [&] {
                      Dispara("MHist01");
                      ASSERT_NE(MarcoDatos, nullptr);
                      ASSERT_NE(ListaMarcoSoluc[0], nullptr);
                      QTest::qWait(200);
                      alto = ListaMarcoSoluc[0]->height();
                      altoDatos = MarcoDatos->height();
                      datosVisibles = MarcoDatos->isVisible();
                      solucionVisible = ListaMarcoSoluc[0]->isVisible();
                      velmarin::test::Captura(*MainForm, CAPTURA);
                      RecorreFrames();
                    }),
            0);
  FijaElegirArchivo({});
  EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].textUtf8;
  EXPECT_EQ(alto, kAltoSoluciones);
  EXPECT_GT(altoDatos, 200);
  EXPECT_TRUE(datosVisibles);
  EXPECT_TRUE(solucionVisible);
}

// A timetable of nine periods a day without its settings file, opened after
// the example in the same run: its group timetable has a row for every
// period, numbered, and nothing of the example's half-hour clock rows. Its
// picture is left as CAPTURA_HORAS.
TEST_F(ArchivosXvfb, SinConfiguracionTrasElEjemploSeVenTodasSusHoras) {
  constexpr int kHorasNueve = 9;
  const fs::path nueve = carpeta_ / "Nueve.dat";
  ASSERT_EQ(ReservaModelo(), 1);
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  gHorasDia = kHorasNueve;
  const int escrita = SalvarArchivoHorario(nueve.c_str());
  LiberaModelo();
  ASSERT_EQ(escrita, 1);
  EligeEnOrden({carpeta_ / "EJEMPLO.DAT", nueve});

  std::vector<std::string> leyendas;
  int filas = 0;
  EXPECT_EQ(Arranca(ui_,
                    [&] {
                      Dispara("MAbrirDatos0");
                      ASSERT_NE(MarcoDatos, nullptr);
                      Dispara("MAbrirDatos");
                      ASSERT_NE(ListaMarcoSoluc[0], nullptr);
                      TPaneles& paneles = MainForm->Paneles();
                      paneles.FijaAltoPanelSol(kAltoNueveHoras);
                      paneles.SplitHorMoved();
                      velmarin::test::MuestraPagina(*ListaMarcoSoluc[0], "TabGrupo");
                      auto* rejilla = ListaMarcoSoluc[0]->findChild<TDrawGrid*>("DrawGridGrup");
                      ASSERT_NE(rejilla, nullptr);
                      const TGeometriaRejilla& g = rejilla->Geometria();
                      filas = g.Filas();
                      for (int h = g.K; h < g.HoraHasta * 2; h += g.Paso) leyendas.push_back(LeyendaHora(0, h));
                      velmarin::test::Captura(*MainForm, CAPTURA_HORAS);
                    }),
            0);
  FijaElegirArchivo({});
  EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].textUtf8;
  EXPECT_EQ(filas, kHorasNueve + 1);  // the heading row and one per period
  EXPECT_EQ(leyendas, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

// A save that fails, in the program's own message box: it says that the
// file was not saved, names it as it is written, even where CP1252 has no
// form for a character, and gives the reason. Its picture is left as
// CAPTURA_FALLO.
TEST_F(ArchivosXvfb, UnSalvarFallidoLoDiceEnSuCajaConElNombreEntero) {
  const fs::path archivo = carpeta_ / "Año 日本.dat";  // a file, where a folder should be
  { std::ofstream(archivo) << "x"; }
  EligeEnOrden({carpeta_ / "EJEMPLO.DAT", archivo / "nuevo.dat"});
  QString texto;
  QTimer::singleShot(0, [&texto] {
    ASSERT_NE(MainForm, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(MainForm));
    Dispara("MAbrirDatos0");
    QTimer::singleShot(300, [&texto] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(caja, nullptr);
      texto = caja->text();
      const QImage imagen = caja->screen()->grabWindow(0).toImage();
      EXPECT_TRUE(imagen.save(QStringLiteral(CAPTURA_FALLO)));
      caja->accept();
    });
    Dispara("MSalvarDatosComo");
    if (MainForm && MainForm->isVisible()) MainForm->close();
  });
  EXPECT_EQ(EjecutaPalvex(nullptr), 0);
  FijaElegirArchivo({});
  EXPECT_EQ(texto.toStdString(), "No se ha podido salvar el horario en el archivo:\n" + (archivo / "nuevo.DAT").string() +
                                     "\nUna parte de la ruta no es una carpeta.");
}

// The example's header: teachers, groups and lines (260 of lessons and a
// guard line for each of the 44 teachers).
constexpr int kProfesEjemplo = 44;
constexpr int kGruposEjemplo = 20;
constexpr int kLineasEjemplo = 304;

// What the window shows once a start is driven: the open file and its frames.
struct Abierto {
  std::string archivo;
  bool marcos = false;
  int profes = 0, grupos = 0, lineas = 0;
  fs::path carpeta;
};

Abierto LoAbierto() {
  return {RutaArchivoActual().string(), MarcoDatos && ListaMarcoSoluc[0], gNumProfes, gNumGrupos, gNumLineas,
          fs::current_path()};
}

// A double click in the file manager starts Palvex with the file's path:
// the timetable opens in both frames, with nothing asked; a path relative
// to where it was started counts from there.
TEST_F(ArchivosXvfb, LaLineaDeOrdenesAbreSuHorario) {
  fs::create_directories(carpeta_ / "otra");
  fs::copy_file(carpeta_ / "EJEMPLO.DAT", carpeta_ / "otra" / "Centro.dat");
  for (const std::string& argumento : {(carpeta_ / "EJEMPLO.DAT").string(), std::string("otra/Centro.dat")}) {
    Abierto abierto;
    EXPECT_EQ(Arranca(ui_, [&abierto] { abierto = LoAbierto(); }, {argumento}), 0);
    EXPECT_TRUE(ui_.messages().empty()) << argumento << ": " << ui_.messages()[0].textUtf8;
    EXPECT_TRUE(abierto.marcos) << argumento;
    EXPECT_EQ(abierto.profes, kProfesEjemplo) << argumento;
    EXPECT_EQ(abierto.grupos, kGruposEjemplo) << argumento;
    EXPECT_EQ(abierto.lineas, kLineasEjemplo) << argumento;
    EXPECT_EQ(abierto.carpeta, carpeta_) << "a build tree's program folder stays the current one";
  }
}

// A file of another kind named on the command line is refused with the open
// command's notice, and the start screen stays.
TEST_F(ArchivosXvfb, LaLineaDeOrdenesNoAbreOtraCosa) {
  { std::ofstream(carpeta_ / "notas.txt") << "PALVEX-VR.00E"; }
  Abierto abierto;
  EXPECT_EQ(Arranca(ui_, [&abierto] { abierto = LoAbierto(); }, {"notas.txt"}), 0);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].textUtf8, "La extensión debe ser  'DAT'");
  EXPECT_FALSE(abierto.marcos);
  EXPECT_EQ(abierto.profes, 0);
}

// Installed: the first start makes the user's own folder from the shared
// data, works there and opens the example; the next start keeps the folder
// and opens nothing by itself.
TEST_F(ArchivosXvfb, InstaladoElPrimerArranqueAbreElEjemploEnLaCarpetaPropia) {
  platform::StartFacts hechos;
  hechos.executableFolder = "/usr/bin";
  hechos.currentFolder = carpeta_;
  hechos.home = (carpeta_ / "casa").string();
  hechos.sharedData = fs::path(VELMARIN_DATA);
  const fs::path propia = carpeta_ / "casa" / ".local" / "share" / "velmarin";

  Abierto primero;
  EXPECT_EQ(Arranca(ui_, [&primero] { primero = LoAbierto(); }, {}, hechos), 0);
  EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].textUtf8;
  EXPECT_TRUE(primero.marcos);
  EXPECT_EQ(primero.archivo, (propia / "EJEMPLO.DAT").string());
  EXPECT_EQ(primero.profes, kProfesEjemplo);
  EXPECT_EQ(primero.carpeta, propia);
  EXPECT_TRUE(fs::exists(propia / "ayuda" / "guia.md"));
  EXPECT_TRUE(fs::is_directory(propia / "PTEMP"));
  EXPECT_FALSE(fs::exists(propia / "paquete"));

  fs::current_path(carpeta_);
  Abierto segundo;
  EXPECT_EQ(Arranca(ui_, [&segundo] { segundo = LoAbierto(); }, {}, hechos), 0);
  EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].textUtf8;
  EXPECT_FALSE(segundo.marcos);
  EXPECT_EQ(segundo.carpeta, propia);
}

}  // namespace
