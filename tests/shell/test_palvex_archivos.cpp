// The file commands of Palvex with its real frames, offscreen: a timetable
// opened and only looked at is not "modified", a save leaves nothing to
// save, and the panel sizes come back from one start to the next. Real data
// files in a temporary folder, a recording message box, a file chooser that
// answers from a queue.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <ostream>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/cableado.h"
#include "app/datos_generacion.h"
#include "database/datamod.h"
#include "database/errores.h"
#include "database/tablas_trabajo.h"
#include "dataentry/marcodatos.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/pruebas.h"
#include "engine/validacion_enlaces.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "platform/files/files.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/filas_archivo_tablas.h"
#include "shell/comandos_archivo.h"
#include "shell/config/configuracion.h"
#include "shell/paneles.h"
#include "test_ventana_comun.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAncho = 1200;
constexpr int kAlto = 900;

class PalvexArchivosTest : public VentanaTest {
 protected:
  PalvexArchivosTest() : datos_(carpeta_), tablas_(datos_), filas_(datos_), generacion_(datos_) {
    DataMod = &datos_;
    EnlazaTablasValidacion(&tablas_);
    FijaDestinoFilasArchivo(&filas_);
    FijaGanchos(GanchosPalvex());
    FijaElegirArchivo([this](QWidget*, const PeticionArchivo&) {
      if (elecciones_.empty()) return QString();
      const QString e = elecciones_.front();
      elecciones_.pop_front();
      return e;
    });
  }
  ~PalvexArchivosTest() override {
    Destruye();
    FijaElegirArchivo({});
    FijaVentanaValidacion(nullptr);
    FijaDestinoFilasArchivo(nullptr);
    EnlazaTablasValidacion(nullptr);
    DataMod = nullptr;
  }

  // The main window as Palvex shows it, at a size of its own.
  TMainForm& Muestra() {
    TMainForm& v = Ventana();
    FijaVentanaValidacion(&v);
    v.resize(kAncho, kAlto);
    v.show();
    v.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
    return v;
  }

  // The small school with every session placed, written as a copy.
  fs::path Escuela(const std::string& nombre) {
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    gPruebasCompletas = 0;
    EXPECT_TRUE(fixtures::ConstruyeSesiones()) << (Mensajes().empty() ? "" : Mensajes().back());
    fixtures::ColocaSinChoques();
    const fs::path ruta = carpeta_ / nombre;
    EXPECT_EQ(SalvarArchivoHorario(ruta.c_str()), 1);
    // Building it is no change of the open timetable.
    gEstadoDocumento.Guardado();
    return ruta;
  }

  void Dispara(const char* nombre) {
    QAction* item = Ventana().Accion(nombre);
    ASSERT_NE(item, nullptr) << nombre;
    ASSERT_TRUE(item->isEnabled()) << nombre;
    item->trigger();
    Vacia();
    QApplication::processEvents();
  }
  void Elige(const fs::path& ruta) { elecciones_.push_back(QFile::decodeName(ruta.c_str())); }
  void Abre(const fs::path& ruta) {
    Elige(ruta);
    Dispara(Ventana().MenuDatosPuesto() ? "MAbrirDatos" : "MAbrirDatos0");
  }

  TDataMod datos_;
  TablasValidacion tablas_;
  FilasArchivoEnTablas filas_;
  DatosGeneracionInstalados generacion_;
  std::deque<QString> elecciones_;
};

// Every page of a frame, one after the other, as the planner clicks them.
void RecorrePaginas(QWidget* marco) {
  auto* paginas = marco->findChild<QTabWidget*>(QStringLiteral("PageControl"));
  ASSERT_NE(paginas, nullptr) << marco->objectName().toStdString();
  for (int i = 0; i < paginas->count(); ++i) {
    paginas->setCurrentIndex(i);
    QApplication::processEvents();
  }
  paginas->setCurrentIndex(0);
  QApplication::processEvents();
}

struct Banderas {
  int datos, solucion;
  bool operator==(const Banderas&) const = default;
};
Banderas Modificado() { return {gDatosModificados, gSolucionModificada}; }
std::ostream& operator<<(std::ostream& os, const Banderas& b) {
  return os << "{datos " << b.datos << ", solucion " << b.solucion << "}";
}

// A timetable opened and only looked at has nothing to save: its pages, the
// solution frame taking the focus (which checks all data) and the generation
// wizard opened and cancelled change nothing, and closing asks nothing.
// Then one change is one: it is saved, and nothing is left to save.
TEST_F(PalvexArchivosTest, MirarNoCambiaNadaYSalvarNoDejaNadaPorSalvar) {
  Muestra();
  const fs::path ruta = Escuela("escuela.dat");
  Abre(ruta);
  ASSERT_NE(MarcoDatos, nullptr);
  ASSERT_NE(ListaMarcoSoluc[0], nullptr);
  EXPECT_EQ(Modificado(), (Banderas{0, 0})) << "abierto";

  RecorrePaginas(MarcoDatos);
  EXPECT_EQ(Modificado(), (Banderas{0, 0})) << "páginas de datos";
  QWidget* rejilla = ListaMarcoSoluc[0]->findChild<QWidget*>(QStringLiteral("DrawGridProf"));
  ASSERT_NE(rejilla, nullptr);
  rejilla->setFocus();
  QApplication::processEvents();
  RecorrePaginas(ListaMarcoSoluc[0]);
  EXPECT_EQ(Modificado(), (Banderas{0, 0})) << "marco de soluciones";
  MarcoDatos->setFocus();
  QApplication::processEvents();
  int asistentes = 0;
  QTimer::singleShot(0, [&asistentes] {
    if (auto* asistente = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ++asistentes;
      asistente->reject();
    }
  });
  Dispara("MAsistenteGenerar");
  EXPECT_EQ(asistentes, 1);
  EXPECT_EQ(Modificado(), (Banderas{0, 0})) << "asistente";
  ui_.clear();
  EXPECT_TRUE(Ventana().close());
  EXPECT_TRUE(ui_.messages().empty()) << Mensajes()[0];
  EXPECT_FALSE(Ventana().isVisible());

  // A teacher renamed is a change, checked when its page is left.
  Muestra();
  auto* paginas = MarcoDatos->findChild<QTabWidget*>(QStringLiteral("PageControl"));
  paginas->setCurrentIndex(TMarcoDatos::kProfes);
  QApplication::processEvents();
  datos_.TablaProf.first();
  ASSERT_TRUE(datos_.TablaProf.edit());
  datos_.TablaProf.field("NOMBRE").setString("Otro nombre");
  datos_.TablaProf.post();
  paginas->setCurrentIndex(TMarcoDatos::kComent);
  QApplication::processEvents();
  EXPECT_EQ(Modificado().datos, 1) << "cambio";
  Dispara("MSalvarDatos");
  EXPECT_EQ(Modificado(), (Banderas{0, 0})) << "salvado";
  RecorrePaginas(MarcoDatos);
  EXPECT_EQ(Modificado(), (Banderas{0, 0})) << "salvado y mirado";
  ui_.clear();
  EXPECT_TRUE(Ventana().close());
  EXPECT_TRUE(ui_.messages().empty()) << Mensajes()[0];
}

// "Salvar horario como..." leaves nothing to save: the solution frame and
// the data frame, looked at again, find nothing changed, and closing asks
// nothing.
TEST_F(PalvexArchivosTest, SalvarComoNoDejaNadaPorSalvar) {
  Muestra();
  Abre(Escuela("escuela.dat"));
  ASSERT_NE(MarcoDatos, nullptr);
  gEstadoDocumento.RestauraModificados(true, true);
  Elige(carpeta_ / "otra.dat");
  Dispara("MSalvarDatosComo");
  ASSERT_TRUE(fs::exists(carpeta_ / "otra.DAT"));
  EXPECT_EQ(Modificado(), (Banderas{0, 0}));
  RecorrePaginas(MarcoDatos);
  RecorrePaginas(ListaMarcoSoluc[0]);
  EXPECT_EQ(Modificado(), (Banderas{0, 0}));
  ui_.clear();
  EXPECT_TRUE(Ventana().close());
  EXPECT_TRUE(ui_.messages().empty()) << Mensajes()[0];
}

// The panel sizes of the last exit come back at the next start, whatever
// the timetable's own settings file holds, with both frames in view.
TEST_F(PalvexArchivosTest, LosPanelesVuelvenComoSeDejaronAlSalir) {
  Muestra();
  const fs::path ruta = Escuela("escuela.dat");
  Abre(ruta);
  Dispara("MSalvarDatos");  // the timetable's settings keep the sizes of now
  ASSERT_TRUE(fs::exists(carpeta_ / "escuela.CFG"));
  TPaneles& antes = Ventana().Paneles();
  antes.FijaAltoPanelSol(300);
  antes.SplitHorMoved();
  antes.FijaAnchoPanelInfo(250);
  antes.SplitVertMoved();
  ui_.clear();
  Destruye();  // the global settings are written
  EXPECT_TRUE(ui_.messages().empty());
  fs::current_path(carpeta_);

  Muestra();
  Dispara("MHist01");
  ASSERT_EQ(platform::findNoCase(RutaArchivoActual()), ruta);  // the list keeps it lower-cased
  ASSERT_NE(MarcoDatos, nullptr);
  ASSERT_NE(ListaMarcoSoluc[0], nullptr);
  QApplication::processEvents();
  const TPaneles& despues = Ventana().Paneles();
  EXPECT_EQ(despues.PanelSol->height(), 300);
  EXPECT_EQ(despues.PanelInfo->width(), 250);
  EXPECT_EQ(gAltoPanelSol, 300);
  EXPECT_EQ(gAltoPanelSolUsuario, 300);
  EXPECT_GE(despues.PanelDat->height(), 100);
  EXPECT_TRUE(MarcoDatos->isVisible());
  EXPECT_TRUE(ListaMarcoSoluc[0]->isVisible());
  EXPECT_EQ(ListaMarcoSoluc[0]->height(), 300);
}

// Stored sizes that would hide a frame, a 0 among them, or no settings at
// all, give both frames room: the solution panel half the window's height.
TEST_F(PalvexArchivosTest, UnTamanoGuardadoQueOcultaUnMarcoDaElDeDefecto) {
  Ventana();  // the model the school is built in
  const fs::path ruta = Escuela("escuela.dat");
  Destruye();
  struct Caso {
    int ancho, alto;  // as stored; 5, 5: the settings' defaults
  };
  const Caso casos[] = {{5, 5}, {0, 0}, {-7, 3}, {30000, 30000}, {kAncho, kAlto - 50}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.ancho) + " " + std::to_string(c.alto));
    gAnchoPanelInfo = c.ancho;
    gAltoPanelSol = gAltoPanelSolUsuario = c.alto;
    gSincro = 1;
    ASSERT_TRUE(SalvarConfiguracion(kConfigGlobal));
    Muestra();
    Abre(ruta);
    ASSERT_NE(MarcoDatos, nullptr);
    QApplication::processEvents();
    const TPaneles& p = Ventana().Paneles();
    EXPECT_EQ(p.PanelSol->height(), kAlto / 2);
    EXPECT_EQ(gAnchoPanelInfo, c.ancho == 5 ? 5 : kAncho - 500);
    EXPECT_GE(p.Panel1->width(), 100);
    EXPECT_GE(p.PanelDat->height(), 100);
    EXPECT_TRUE(ListaMarcoSoluc[0]->isVisible());
    Destruye();
    fs::current_path(carpeta_);
  }
}

// A teacher typed into a department line before it is one (or mistyped)
// keeps the groups the line gives it: through the open, the line edited on
// the Depart. page and read back as the page is left, the save and the
// next open, in memory and in the working table.
TEST_F(PalvexArchivosTest, UnProfesorDesconocidoDeUnaLineaDeDepartamentoConservaSusGruposAlAbrirYSalvar) {
  Muestra();
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  int profe = 0;
  while (TextoCampo(gProfes[profe].ABREV) == "*") ++profe;
  CopiaTexto(gProfes[profe].DEPART(), kLongNombre, "Ciencias");
  TAsigDepart& a = gAsigDepart[0];
  a.ID = 0;
  a.MARCA = 1;
  CopiaTexto(a.DEPART, "Ciencias");
  CopiaTexto(a.ASIG, TextoCampo(gNomAsig[0].ABREV));
  CopiaTexto(a.NHORAS, "2");
  CopiaTexto(a.SESI, "11");
  a.NGRUPOS = 2;
  CopiaTexto(a.PR[0], TextoCampo(gProfes[profe].ABREV));
  a.NGR[0] = 1;
  CopiaTexto(a.GR[0], "a");
  CopiaTexto(a.PR[1], "NUEVO");
  a.NGR[1] = 1;
  CopiaTexto(a.GR[1], "b");
  gNumAsigDepart = 1;
  const fs::path ruta = carpeta_ / "escuela.dat";
  ASSERT_EQ(SalvarArchivoHorario(ruta.c_str()), 1);
  gEstadoDocumento.Guardado();
  // NGRUPOS, then the unknown teacher's abbreviation, count and groups.
  const auto enMemoria = [] {
    const TAsigDepart& l = gAsigDepart[0];
    return std::to_string(l.NGRUPOS) + " " + std::string(TextoCampo(l.PR[1])) + "/" + std::to_string(l.NGR[1]) + "/" +
           std::string(TextoCampo(l.GR[1]));
  };
  platform::dbase::Table& lineas = datos_.TablaAsigDepart;
  const auto enTabla = [&lineas] {
    if (!lineas.active()) lineas.open();
    lineas.first();
    const platform::dbase::RecordView r = lineas.record();
    return r.asString("NGRUPOS") + " " + r.asString("PR2") + "/" + r.asString("NGR2") + "/" + r.asString("GR2");
  };

  Abre(ruta);
  ASSERT_NE(MarcoDatos, nullptr);
  EXPECT_EQ(enTabla(), "2 NUEVO/1/b") << "abierta";
  auto* paginas = MarcoDatos->findChild<QTabWidget*>(QStringLiteral("PageControl"));
  paginas->setCurrentIndex(TMarcoDatos::kDepart);
  QApplication::processEvents();
  ASSERT_TRUE(datos_.TablaDepart.locate(
      [](const platform::dbase::RecordView& r) { return r.asString("DEP") == "Ciencias"; }));
  ASSERT_EQ(lineas.recordCount(), 1);
  ASSERT_TRUE(lineas.edit());
  lineas.field("NGRUPOS").setInteger(3);  // memory follows the row as it is typed
  ASSERT_TRUE(lineas.post());
  paginas->setCurrentIndex(TMarcoDatos::kComent);  // the page's commit reads the whole table
  QApplication::processEvents();
  EXPECT_EQ(enMemoria(), "3 NUEVO/1/b") << "leída";
  EXPECT_EQ(gAsigDepart[0].IdProfes[1], kVacio);
  Dispara("MSalvarDatos");

  gAsigDepart[0].NGR[1] = 0;  // what the file holds comes back
  CopiaTexto(gAsigDepart[0].GR[1], "");
  Abre(ruta);
  ASSERT_NE(MarcoDatos, nullptr);
  EXPECT_EQ(enMemoria(), "3 NUEVO/1/b") << "abierta otra vez";
  EXPECT_EQ(enTabla(), "3 NUEVO/1/b") << "abierta otra vez";
}

}  // namespace
