// The planner's road in the main window, offscreen, with every part wired as
// Palvex wires it (the data module, the real data frame and solution frame,
// the generation dialog): the example school of data/ opened and saved
// untouched comes back byte for byte, and a generation that the checks
// refuse says why and shows the errors.
#include <QAction>
#include <QCheckBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QSplitter>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/cableado.h"
#include "database/datamod.h"
#include "database/errores.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "engine/preferencias.h"
#include "engine/validacion_enlaces.h"
#include "escuela_con_avisos.h"
#include "fixtures/escuelas.h"
#include "generation/dialogos/formgenerar.h"
#include "generation/tablas_generador.h"
#include "platform/qt/texto_qt.h"
#include "platform/text/cp1252.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/filas_archivo_tablas.h"
#include "shell/comandos_archivo.h"
#include "shell/config/formato_impresion.h"
#include "solutions/datos/rejilla.h"
#include "solutions/drawgrid.h"
#include "soporte_archivo.h"
#include "test_ventana_comun.h"

namespace {

namespace fs = std::filesystem;
using platform::Answer;

// The files of data/ in the test's program folder, as scripts/run puts them.
bool CopiaDatos(const fs::path& carpeta) {
  fs::copy(VELMARIN_DATA, carpeta, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  return true;
}

class EjemploVentanaTest : public VentanaTest {
 protected:
  EjemploVentanaTest() : copiados_(CopiaDatos(carpeta_)), datos_(carpeta_), tablas_(datos_), filas_(datos_) {
    DataMod = &datos_;
    EnlazaTablasValidacion(&tablas_);
    FijaDestinoFilasArchivo(&filas_);
    InstalaTablasGenerador();
    FijaGanchos(GanchosPalvex());
    FijaElegirArchivo([this](QWidget*, const PeticionArchivo&) { return elegido_; });
    FijaVentanaValidacion(&Ventana());
    Ventana().resize(1200, 900);
    Ventana().show();
  }
  ~EjemploVentanaTest() override {
    Destruye();
    FijaElegirArchivo({});
    FijaVentanaValidacion(nullptr);
    FijaDestinoFilasArchivo(nullptr);
    EnlazaTablasValidacion(nullptr);
    LiberaTablasGenerador();
    FijaTablasGenerador({});
    DataMod = nullptr;
  }

  void Dispara(const char* nombre) {
    auto* item = Ventana().findChild<QAction*>(QString::fromLatin1(nombre));
    ASSERT_NE(item, nullptr) << nombre;
    ASSERT_TRUE(item->isEnabled()) << nombre;
    item->trigger();
    QApplication::processEvents();
    Vacia();
  }
  // Opens through "&Abrir horario..." of the menu in force.
  void Abre(const fs::path& ruta) {
    elegido_ = QFile::decodeName(ruta.c_str());
    Dispara(Ventana().MenuDatosPuesto() ? "MAbrirDatos" : "MAbrirDatos0");
  }

  const bool copiados_;
  TDataMod datos_;
  TablasValidacion tablas_;
  FilasArchivoEnTablas filas_;
  QString elegido_;
};

// A save writes the model as memory holds it, and changes memory only where
// the format says: the flags byte of a session keeps only the fixed and
// marked bits, a connection's stored column count is cut to its last used
// column, the free texts are counted again, and the header carries the
// options that reading raised from the data. The example holds no placed
// session, its connections were written cut, it has no free text and its
// header states the options its data need, so no byte may differ; and a file
// without wishes on the shape of the week (no spare byte or word in use)
// reads without any.
TEST_F(EjemploVentanaTest, AbiertoYSalvadoSinTocarNoCambiaNingunByte) {
  const fs::path ruta = carpeta_ / "EJEMPLO.DAT";
  const std::string enviado = platform::test_support::readRaw(ruta);
  Abre(ruta);
  ASSERT_EQ(gHorarioCargado, 1);
  ASSERT_NE(MarcoDatos, nullptr);
  EXPECT_EQ(gDatosModificados, 0);
  EXPECT_EQ(gDeseoHuecosGeneral, 0);
  for (int i = 0; i < gNumProfes; ++i) EXPECT_EQ(DeseoHuecosDe(i), DeseoHuecos{}) << i;
  for (int i = 0; i < gNumLineas; ++i) EXPECT_EQ(PesoRepartoDias(gLineas[i]), 0) << i;
  for (int i = 0; i < gNumNomAsig; ++i) EXPECT_EQ(PesoRepartoDias(gNomAsig[i]), 0) << i;
  Dispara("MSalvarDatos");
  EXPECT_EQ(prueba_archivo::Diferencia(platform::test_support::readRaw(ruta), enviado), "");
  EXPECT_EQ(Mensajes(), std::vector<std::string>{});
}

// The wishes on the shape of the week as the planner types them into the
// data frame: a teacher's and every teacher's most gaps on "Profes.", a
// line's and a subject's wish to spread their sessions over days. Saved,
// read again over a model that lost them, and shown again by the same
// controls on the same rows.
class DeseosVentanaTest : public EjemploVentanaTest {
 protected:
  template <typename W>
  W* Hijo(const char* control, const char* nombre) {
    auto* padre = MarcoDatos->findChild<QWidget*>(QString::fromLatin1(control));
    EXPECT_NE(padre, nullptr) << control;
    W* w = padre ? padre->findChild<W*>(QString::fromLatin1(nombre)) : nullptr;
    EXPECT_NE(w, nullptr) << control << " " << nombre;
    return w;
  }
  void Pagina(const char* nombre) {
    auto* paginas = MarcoDatos->findChild<QTabWidget*>("PageControl");
    paginas->setCurrentWidget(paginas->findChild<QWidget*>(QString::fromLatin1(nombre)));
    QApplication::processEvents();
  }
  // Profes., past the '*' row to the first teacher.
  int PrimerProfe() {
    Pagina("TabProfes");
    MarcoDatos->findChild<QToolButton*>("wwDBNavigator1Next")->click();
    QApplication::processEvents();
    return DataMod->TablaProf.record().asInteger("ID");
  }
  DeseoHuecos Muestra(const char* control) {
    const bool obligatorio = Hijo<QCheckBox>(control, "CBHuecosObligatorio")->isChecked();
    return {Hijo<QSpinBox>(control, "SEHuecosSemana")->value(), Hijo<QSpinBox>(control, "SEHuecosDia")->value(),
            obligatorio ? 0 : Hijo<QSpinBox>(control, "SEHuecosPeso")->value(), obligatorio};
  }
  int Reparto(const char* control) {
    const bool activo = MarcoDatos->findChild<QWidget*>(QString::fromLatin1(control))->findChild<QCheckBox*>()->isChecked();
    return activo ? Hijo<QSpinBox>(control, "SERepartoDias")->value() : 0;
  }
};

TEST_F(DeseosVentanaTest, LosDeseosTecleadosSeGuardanYVuelvenAlAbrir) {
  const fs::path ruta = carpeta_ / "EJEMPLO.DAT";
  Abre(ruta);
  ASSERT_EQ(gHorarioCargado, 1);
  const int profe = PrimerProfe();
  Hijo<QSpinBox>("DeseoHuecosProf", "SEHuecosSemana")->setValue(3);
  Hijo<QSpinBox>("DeseoHuecosProf", "SEHuecosDia")->setValue(1);
  Hijo<QSpinBox>("DeseoHuecosProf", "SEHuecosPeso")->setValue(60);
  Hijo<QSpinBox>("DeseoHuecosTodos", "SEHuecosSemana")->setValue(5);
  Hijo<QCheckBox>("DeseoHuecosTodos", "CBHuecosObligatorio")->click();
  Pagina("TabAsig");
  const int linea = DataMod->TablaAsig.record().asInteger("ID");
  Hijo<QCheckBox>("RepartoDiasLinea", "CBRepartoDiasLinea")->click();
  Hijo<QSpinBox>("RepartoDiasLinea", "SERepartoDias")->setValue(70);
  ASSERT_TRUE(DataMod->TablaAsig.edit());
  DataMod->TablaAsig.field("NALUM").setString("25");
  ASSERT_TRUE(DataMod->TablaAsig.post());
  QApplication::processEvents();
  ASSERT_EQ(gLineas[linea].NALUM, 25);
  Pagina("TabNomAsg");
  const int asig = DataMod->TablaNomAsg.record().asInteger("ID");
  Hijo<QCheckBox>("RepartoDiasAsig", "CBRepartoDiasAsig")->click();
  Hijo<QSpinBox>("RepartoDiasAsig", "SERepartoDias")->setValue(40);
  // An edit of a row reads it into its record again (the line's above): the
  // wishes, edited in memory only, stay.
  ASSERT_TRUE(DataMod->TablaNomAsg.edit());
  DataMod->TablaNomAsg.field("ABREV8").setString("Biolog.");
  ASSERT_TRUE(DataMod->TablaNomAsg.post());
  QApplication::processEvents();
  ASSERT_EQ(TextoCampo(gNomAsig[asig].ABREV8), "Biolog.");
  const DeseoHuecos propio{3, 1, 60, false}, general{5, kSinLimiteHuecos, 0, true};
  ASSERT_EQ(DeseoHuecosPropio(profe), propio);
  ASSERT_EQ(DecodificaDeseoHuecos(gDeseoHuecosGeneral), general);
  ASSERT_EQ(gDatosModificados, 1);
  Dispara("MSalvarDatos");
  EXPECT_EQ(gDatosModificados, 0);

  // What reading must bring back, gone from memory.
  PonDeseoHuecosPropio(profe, {});
  gDeseoHuecosGeneral = 0;
  PonPesoRepartoDias(gLineas[linea], 0);
  PonPesoRepartoDias(gNomAsig[asig], 0);
  Abre(ruta);
  ASSERT_EQ(gHorarioCargado, 1);
  EXPECT_EQ(DeseoHuecosPropio(profe), propio);
  EXPECT_EQ(DecodificaDeseoHuecos(gDeseoHuecosGeneral), general);
  EXPECT_EQ(PesoRepartoDias(gLineas[linea]), 70);
  EXPECT_EQ(PesoRepartoDias(gNomAsig[asig]), 40);
  ASSERT_EQ(PrimerProfe(), profe);
  EXPECT_EQ(Muestra("DeseoHuecosProf"), propio);
  EXPECT_EQ(Muestra("DeseoHuecosTodos"), general);
  Pagina("TabAsig");
  ASSERT_EQ(DataMod->TablaAsig.record().asInteger("ID"), linea);
  EXPECT_EQ(Reparto("RepartoDiasLinea"), 70);
  Pagina("TabNomAsg");
  ASSERT_EQ(DataMod->TablaNomAsg.record().asInteger("ID"), asig);
  EXPECT_EQ(Reparto("RepartoDiasAsig"), 40);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{});
}

// The example's subjects have long abbreviations of their own, never their
// name cut where the field ends ("Biología y", "Física y q").
TEST_F(EjemploVentanaTest, LasAbreviaturasLargasDelEjemploNoSonNombresCortados) {
  Abre(carpeta_ / "EJEMPLO.DAT");
  ASSERT_EQ(gHorarioCargado, 1);
  ASSERT_EQ(gNumNomAsig, 14);
  std::vector<std::string> largas;
  for (int i = 0; i < gNumNomAsig; ++i) {
    const std::string larga = platform::cp1252ToUtf8(TextoCampo(gNomAsig[i].ABREV8));
    const std::string nombre = platform::cp1252ToUtf8(TextoCampo(gNomAsig[i].NOMBRE));
    const bool cortado = larga.size() < nombre.size() && nombre.compare(0, larga.size(), larga) == 0 &&
                         TextoCampo(gNomAsig[i].ABREV8).size() == sizeof gNomAsig[i].ABREV8 - 1;
    EXPECT_FALSE(cortado) << larga << " / " << nombre;
    largas.push_back(larga);
  }
  EXPECT_EQ(largas, (std::vector<std::string>{"Matemát.", "Lengua", "Inglés", "Geo. Hist.", "Biol. Geol",
                                              "Fís. Quím.", "Ed. Física", "Tecnología", "Música", "Plástica",
                                              "Tutoría", "Religión", "Valores", "Guardia"}));
}

// The small school with VAL back in the group's own room, where REL is
// taught at the same time by another teacher: the data pass the validators,
// but the checks that "&Generar" runs, answered Sí, warn of each group's
// pair, and nothing is generated.
TEST_F(EjemploVentanaTest, LasComprobacionesConErroresNoGeneranYLoDicen) {
  using namespace escuela_con_avisos;
  const fs::path ruta = carpeta_ / "Conexiones.dat";
  Escribe(ruta);
  Abre(ruta);
  ASSERT_NE(MarcoDatos, nullptr);
  ASSERT_EQ(gHayErrores, 0);

  bool dialogo = false;
  QTimer::singleShot(0, [&] {
    dialogo = FormGenerar != nullptr;
    if (dialogo) FormGenerar->BGenerarClick();
  });
  ui_.queueAnswer(Answer::Yes);  // " ¿ HACER COMPROBACIONES ? "
  Dispara("MPonerTodas");
  ASSERT_TRUE(dialogo);
  EXPECT_EQ(FormGenerar, nullptr);

  EXPECT_EQ(Mensajes(), (std::vector<std::string>{
                            " ¿ HACER COMPROBACIONES ? ",
                            "La generación no ha empezado porque hay errores en los datos. Revise la lista de errores."}));
  EXPECT_EQ(ui_.messages().back().icon, platform::Icon::Warning);
  EXPECT_EQ(gHayErrores, 1);
  EXPECT_EQ(Colocadas(), 0);

  // The errors pane shows, with a row of each pair at its later line: the
  // checks number the lines in the order of their subjects, VAL's last.
  auto* rejilla = MarcoDatos->findChild<platform::widgets::wwDBGrid*>("gridErrores");
  ASSERT_NE(rejilla, nullptr);
  EXPECT_TRUE(rejilla->isVisible());
  EXPECT_GE(rejilla->height(), rejilla->verticalHeader()->defaultSectionSize());
  std::vector<std::string> avisos;
  for (datos_.TablaErrores.first(); !datos_.TablaErrores.eof(); datos_.TablaErrores.next()) {
    const std::string texto = DeCp1252(datos_.TablaErrores.record().asString("TEXTO")).toStdString();
    if (texto.rfind("Revise", 0) == 0) avisos.push_back(texto);
  }
  std::vector<std::string> esperados;
  for (int g = 0; g < kGrupos; ++g)
    esperados.push_back("Revise la conexión nº " + std::to_string(g + 1) +
                        ". Asigs.en conexión tienen igual aula y distinto profesor. Línea nº " +
                        std::to_string(kGrupos * kVal + g + 1) + ".");
  EXPECT_EQ(avisos, esperados);
  EXPECT_EQ(rejilla->model()->rowCount(), datos_.TablaErrores.recordCount());
}

// A timetable without its settings file shows a row for every period of its
// own day, numbered since no clock time of it is known, whether the window
// had just started or the example (half-hour rows, clock times, its own
// settings file) was open before it.
TEST_F(EjemploVentanaTest, SinConfiguracionSeVenLasHorasDelArchivoNumeradas) {
  constexpr int kHorasNueve = 9;
  const fs::path nueve = carpeta_ / "Nueve.dat";
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  gHorasDia = kHorasNueve;
  ASSERT_EQ(SalvarArchivoHorario(nueve.c_str()), 1);
  ASSERT_FALSE(fs::exists(fs::path(nueve).replace_extension(".CFG")));

  const std::vector<std::string> numeros = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  for (const bool trasElEjemplo : {false, true}) {
    SCOPED_TRACE(trasElEjemplo ? "tras EJEMPLO.DAT" : "al empezar");
    if (trasElEjemplo) Abre(carpeta_ / "EJEMPLO.DAT");
    Abre(nueve);
    ASSERT_EQ(gHorasDia, kHorasNueve);
    for (const TFormatoHorario& formato : gFormatosHorario)
      EXPECT_EQ(std::pair(formato.HoraDesde, formato.HoraHasta), std::pair(1, kHorasNueve));

    auto* rejilla = Ventana().findChild<TDrawGrid*>(QStringLiteral("DrawGridProf"));
    ASSERT_NE(rejilla, nullptr);
    const TGeometriaRejilla& g = rejilla->Geometria();
    EXPECT_EQ(g.NumHorasVistas, kHorasNueve);
    EXPECT_EQ(g.Filas(), kHorasNueve + 1);  // the heading row and one per period
    std::vector<std::string> leyendas;
    for (int h = g.K; h < g.HoraHasta * 2; h += g.Paso) leyendas.push_back(LeyendaHora(0, h));
    EXPECT_EQ(leyendas, numeros);
  }
  EXPECT_EQ(Mensajes(), std::vector<std::string>{});
}

}  // namespace
