// The incidences dialog: the rows of "inciden.dbf" in the order of their
// line, read-only, its table open only while it shows; and after a run,
// shown by LanzaGeneracion exactly when the run wrote incidences.

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <fstream>
#include <optional>

#include "engine/textoclave.h"
#include "generation/dialogos/formincidencias.h"
#include "platform/dbase/errors.h"
#include "platform/ini/inifile.h"
#include "test_asistente_soporte.h"

namespace dialogo_prueba {
namespace {

constexpr char kInciden[] = "inciden.dbf";

class IncidenciasTest : public DatosTest {
 protected:
  void SetUp() override {
    DatosTest::SetUp();
    gNumLineas = 1;
    gGanchosGenerar.HayMarcoSoluciones = [] { return true; };
    gGanchosGenerar.MuestraIncidencias = EjecutaIncidencias;
  }

  // What the dialog showed, read while it was open.
  struct Vista {
    bool modal = false, imprimir = true;
    QString titulo, cabecera;
    std::vector<QString> filas;
  };
  // Watches at every pass of the event loop for the dialog; when it shows,
  // reads it into vista_ and presses Cerrar. So no test waits on it.
  std::unique_ptr<QTimer> Vigila() {
    vista_.reset();
    return CadaBombeo([this] {
      TFormIncidencias* d = FormIncidencias;
      if (!d || !d->isVisible() || vista_) return;
      Vista& v = vista_.emplace();
      v.modal = d->isModal();
      v.titulo = d->windowTitle();
      v.imprimir = d->findChild<QPushButton*>("BImprimir")->isEnabled();
      const QAbstractItemModel* m = d->findChild<QTableView*>("wwDBGrid1")->model();
      v.cabecera = m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
      for (int f = 0; f < m->rowCount(); ++f) v.filas.push_back(m->data(m->index(f, 0)).toString());
      EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
      d->findChild<QPushButton*>("BCerrar")->click();
    });
  }
  // True when nothing holds the file open any more.
  bool ArchivoLibre() {
    platform::dbase::Table t(datos_->Sesion());
    t.setDatabaseName(kAliasPalvex);
    t.setTableName(kInciden);
    return platform::dbase::test::errorOf([&] { t.emptyTable(); }).empty();
  }
  std::optional<Vista> vista_;
};

TEST_F(IncidenciasTest, MuestraLasFilasEnElOrdenDeSuLineaYCierraSuTabla) {
  const std::string larga(200, 'x');
  Escribe(kInciden, {{{"NASIG", "7"}, {"TEXTO", "siete"}},
                     {{"NASIG", "2"}, {"TEXTO", "dos: el profesor * de 1ºA"}},
                     {{"NASIG", "5"}, {"TEXTO", larga}}});
  const auto vigia = Vigila();
  EjecutaIncidencias(nullptr);
  ASSERT_TRUE(vista_);
  const Vista& v = *vista_;
  EXPECT_TRUE(v.modal);
  EXPECT_EQ(v.titulo, QStringLiteral("Incidencias en la generación"));
  EXPECT_EQ(v.cabecera, QStringLiteral("Advertencias"));
  EXPECT_FALSE(v.imprimir);  // no print command installed
  EXPECT_EQ(v.filas, (std::vector<QString>{QStringLiteral("dos: el profesor * de 1ºA"), QString::fromStdString(larga),
                                           QStringLiteral("siete")}));
  EXPECT_EQ(FormIncidencias, nullptr);
  EXPECT_TRUE(ArchivoLibre());
}

// "&Imprimir" runs the main window's print command while the dialog is
// there to be printed; the dialog stays open.
TEST_F(IncidenciasTest, ImprimirCorreLaOrdenDeImprimirConElDialogoAbierto) {
  int impresiones = 0;
  bool conDialogo = false;
  gGanchosGenerar.Imprimir = [&] {
    ++impresiones;
    conDialogo = FormIncidencias && FormIncidencias->isVisible();
  };
  Escribe(kInciden, {{{"NASIG", "1"}, {"TEXTO", "uno"}}});
  bool habilitado = false;
  const auto pulsa = CadaBombeo([&] {
    TFormIncidencias* d = FormIncidencias;
    if (!d || !d->isVisible()) return;
    auto* boton = d->findChild<QPushButton*>("BImprimir");
    habilitado = boton->isEnabled();
    if (impresiones == 0) boton->click();
    d->findChild<QPushButton*>("BCerrar")->click();
  });
  EjecutaIncidencias(nullptr);
  gGanchosGenerar.Imprimir = nullptr;
  EXPECT_TRUE(habilitado);
  EXPECT_EQ(impresiones, 1);
  EXPECT_TRUE(conDialogo);
  EXPECT_EQ(FormIncidencias, nullptr);
}

// Another language names the column in its own words.
TEST_F(IncidenciasTest, LaColumnaSeTitulaDesdeElArchivoDeIdioma) {
  const fs::path archivo = carpeta_ / "prueba.idi";
  std::ofstream(archivo) << "[Otros]\nSAdvertencias=Avisos\n";
  const platform::IniFile idioma(archivo);
  FijaArchivoIdioma(&idioma);
  Escribe(kInciden, {{{"NASIG", "1"}, {"TEXTO", "uno"}}});
  const auto vigia = Vigila();
  EjecutaIncidencias(nullptr);
  FijaArchivoIdioma(nullptr);
  ASSERT_TRUE(vista_);
  EXPECT_EQ(vista_->cabecera, QStringLiteral("Avisos"));
}

TEST_F(IncidenciasTest, SinArchivoUnAvisoYNingunDialogo) {
  fs::remove(carpeta_ / kInciden);
  EjecutaIncidencias(nullptr);
  EXPECT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(FormIncidencias, nullptr);
}

// A run that writes incidences is followed by the dialog listing them; one
// that writes none by no dialog at all.
TEST_F(IncidenciasTest, TrasUnaEjecucionSoloSiEscribioIncidencias) {
  struct Caso {
    std::vector<int> lineas;
    bool dialogo;
  };
  const Caso casos[] = {{{}, false}, {{9, 4}, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lineas.size());
    const auto vigia = Vigila();
    QTimer::singleShot(0, [&c] {
      ASSERT_NE(FormGenerar, nullptr);
      for (int linea : c.lineas) FormGenerar->AnadeIncidencia(linea, "linea " + std::to_string(linea));
      FormGenerar->BSalirClick();
    });
    LanzaGeneracion("PonerNoColocadas");
    EXPECT_EQ(FormIncidencias, nullptr);
    ASSERT_EQ(vista_.has_value(), c.dialogo);
    if (!c.dialogo) continue;
    EXPECT_EQ(vista_->filas, (std::vector<QString>{QStringLiteral("linea 4"), QStringLiteral("linea 9")}));
  }
}

}  // namespace
}  // namespace dialogo_prueba
