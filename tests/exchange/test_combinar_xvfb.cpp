// "Combinar horarios" in the real Palvex on an X server, as a planner does
// it: the example school opened and generated, kept as the morning's
// timetable, then merged through "&Archivos" › "Asistentes" › "Combinar
// horarios" with a second school, the small one, as the afternoon. The
// wizard's page 2 and one group's merged week are photographed. Taken back,
// the merge gives the timetable its own name and title again and the grid
// its day; made again, the merged timetable's name, title and longer day.
#include <QAction>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "engine/modelo.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "palvex_xvfb.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/escritura_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/paneles.h"
#include "solutions/drawgrid.h"
#include "soporte_fundir.h"

namespace exchange::test {
namespace {

namespace fs = std::filesystem;
using velmarin::test::Captura;
using velmarin::test::Item;
constexpr int kAltoDatos = 240;  // what the data frame and the bars keep of the window's height

// The rows of the teachers' grid of the solution frame.
int FilasDeProfes() {
  velmarin::test::MuestraPagina(*MarcoSoluc, "TabProfe");
  return MarcoSoluc->findChild<TDrawGrid*>("DrawGridProf")->Geometria().Filas();
}

class CombinarXvfbTest : public velmarin::test::CarpetaPrograma {};

TEST_F(CombinarXvfbTest, ElEjemploDeMananaYLaEscuelaPequenaDeTarde) {
  const fs::path manana = carpeta_ / "manana.dat", tarde = carpeta_ / "tarde.dat";
  int horasManana = 0, lineasManana = 0, sesionesManana = 0;
  const int codigo = velmarin::test::RecorreEjemplo(carpeta_, ui_, [&](const fs::path& ejemplo) {
    // The afternoon: the small school, every ring placed, as the data-file
    // writer writes it.
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    fixtures::ColocaSinChoques();
    std::ofstream(tarde, std::ios::binary) << ComponeArchivoHorario();
    const int lineasTarde = gNumLineas, sesionesTarde = gUltimaSesion + 1;
    const int sinColocarTarde = CuentaSinColocar();  // the rings the quick placement found no room for
    VaciaModelo();
    VaciaSesiones(1);
    gEstadoDocumento.Guardado();  // nothing of the program's to save

    velmarin::test::AbreEjemplo(ejemplo);
    velmarin::test::GeneraTodasLasSesiones(ui_);
    ASSERT_EQ(SalvarArchivoHorario(manana.c_str()), 1);
    horasManana = gHorasDia;
    lineasManana = gNumLineas;
    sesionesManana = gUltimaSesion + 1;

    Planificador planificador;
    planificador.archivos = {manana, tarde};
    planificador.alVerPagina2 = [](QWidget& asistente) {
      Captura(asistente, CAPTURA_ASISTENTE);
    };
    gEstadoDocumento.RestauraModificados(false, gSolucionModificada);  // kept as manana.dat: no save question
    const std::filesystem::path abierto = RutaArchivoActual();
    const QString titulo = MainForm->windowTitle();
    const int filas = FilasDeProfes();
    QAction* combinar = Item("MAsistenteCombinarHorarios2");
    ASSERT_TRUE(combinar->isEnabled());
    combinar->trigger();
    ASSERT_NE(MarcoDatos, nullptr);
    ASSERT_NE(MarcoSoluc, nullptr);
    EXPECT_EQ(planificador.horas1, QString::number(horasManana));
    EXPECT_EQ(planificador.finalFundido, QString::number(horasManana + 6));
    EXPECT_EQ(gHorasDia, horasManana + 6);
    EXPECT_EQ(gNumLineas, lineasManana + lineasTarde);
    EXPECT_EQ(gUltimaSesion + 1, sesionesManana + sesionesTarde);
    EXPECT_EQ(CuentaSinColocar(), sinColocarTarde);
    EXPECT_EQ(FaltasSalvoRelajables(), "");
    velmarin::test::MuestraPagina(*MarcoSoluc, "TabGrupo");
    // The solution frame given the window's height, as a planner drags it,
    // so the group's whole longer day shows.
    MainForm->Paneles().FijaAltoPanelSol(MainForm->height() - kAltoDatos);
    Captura(*MainForm, CAPTURA_COMBINADO);

    const std::filesystem::path fundido = RutaArchivoActual();
    const QString tituloFundido = MainForm->windowTitle();
    const int filasFundidas = FilasDeProfes();
    ASSERT_NE(fundido, abierto);
    ASSERT_GT(filasFundidas, filas);
    Item("MDeshacer")->trigger();
    EXPECT_EQ(RutaArchivoActual(), abierto);
    EXPECT_EQ(MainForm->windowTitle().toStdString(), titulo.toStdString());
    EXPECT_EQ(FilasDeProfes(), filas);
    Item("MRehacer")->trigger();
    EXPECT_EQ(RutaArchivoActual(), fundido);
    EXPECT_EQ(MainForm->windowTitle().toStdString(), tituloFundido.toStdString());
    EXPECT_EQ(FilasDeProfes(), filasFundidas);
  });
  EXPECT_EQ(codigo, 0);
}

}  // namespace
}  // namespace exchange::test
