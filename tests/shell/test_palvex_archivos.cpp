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
#include "engine/modelo.h"
#include "engine/pruebas.h"
#include "engine/validacion_enlaces.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "platform/files/files.h"
#include "shell/archivo_horario.h"
#include "shell/comandos_archivo.h"
#include "shell/configuracion.h"
#include "shell/filas_archivo_tablas.h"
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
    gDatosModificados = gSolucionModificada = 0;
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
  gDatosModificados = gSolucionModificada = 1;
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

}  // namespace
