// The copy of timetables to the clipboard from a real solution frame of
// Palvex, offscreen, over the small example school placed whole: the tool
// strip's button, the copy dialog answered by its objectNames, and the text
// read back from the clipboard.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "database/datamod.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "marco_escuela.h"
#include "platform/qt/texto_qt.h"
#include "shell/config/configuracion.h"
#include "shell/paneles.h"
#include "solutions/datos/copia_clip.h"
#include "solutions/formselecclip.h"
#include "solutions/marcosoluc.h"
#include "test_ventana_comun.h"

// QStrings in the failure messages as text.
void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

namespace {

constexpr char kAntes[] = "lo que había";

class ClipMarcoTest : public MarcoColocadoTest {
 protected:
  ClipMarcoTest() : MarcoColocadoTest({1200, 900}) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(kAntes));
  }

  // The planner goes to a page of the docked frame.
  static void Muestra(const char* pagina) {
    auto& paginas = *Marco().findChild<QTabWidget*>("PageControl");
    paginas.setCurrentWidget(paginas.findChild<QWidget*>(pagina));
    QApplication::processEvents();
  }

  // Presses "Copiar" on the tool strip; once the dialog shows, `elige` sets
  // it and `boton` closes it. What the clipboard holds after.
  QString Copia(const char* boton, std::function<void(TFormSelecClip&)> elige = {}) {
    bool visto = false;
    auto* reloj = new QTimer(qApp);
    reloj->setInterval(20);
    QObject::connect(reloj, &QTimer::timeout, reloj, [&, reloj] {
      auto* dialogo = qobject_cast<TFormSelecClip*>(QApplication::activeModalWidget());
      if (!dialogo) return;
      reloj->stop();
      reloj->deleteLater();
      visto = true;
      if (elige) elige(*dialogo);
      dialogo->findChild<QPushButton*>(QString::fromLatin1(boton))->click();
    });
    reloj->start();
    Ventana().Paneles().Boton("SpeedButtonCopiaClip")->click();
    EXPECT_TRUE(visto);
    return QGuiApplication::clipboard()->text();
  }

  // The departments table holds these rows.
  void Departamentos(const std::vector<std::string>& nombres) {
    platform::dbase::Table& t = datos_.TablaDepart;
    if (!t.active()) t.open();
    for (const std::string& n : nombres) {
      ASSERT_TRUE(t.append());
      t.field("DEP").setString(n);
      ASSERT_TRUE(t.post());
    }
  }

  // The NOMBRE of every record of the data module's teachers table, in its
  // current order, the "*" row left out; only those of a department when
  // one is named.
  std::vector<QString> NombresEnOrden(const std::string& departamento = {}) {
    std::vector<QString> nombres;
    const platform::dbase::Table& t = datos_.TablaProf;
    for (int fila = 0; fila < t.recordCount(); ++fila) {
      const auto registro = t.recordAt(fila);
      if (registro.asString("ABREV") == "*") continue;
      if (!departamento.empty() && registro.asString("DEPART") != departamento) continue;
      nombres.push_back(DeCp1252(registro.asString("NOMBRE")).trimmed());
    }
    return nombres;
  }

  // The names column of an all-entities copy: the first column of the
  // lines that start with a name.
  static std::vector<QString> Nombres(const QString& texto) {
    std::vector<QString> nombres;
    for (const QString& linea : texto.split('\n', Qt::SkipEmptyParts))
      if (!linea.startsWith('\t')) nombres.push_back(linea.section('\t', 0, 0));
    return nombres;
  }
};

// Each grid page: the caption names it, the department shows on the
// teacher pages, the markers and the identifier on the single pages; the
// markers start ticked. Cancel leaves the clipboard as it was.
TEST_F(ClipMarcoTest, ElDialogoSegunLaPagina) {
  Departamentos({"Ciencias ocultas"});
  QStringList departamentos;
  const platform::dbase::Table& tabla = datos_.TablaDepart;
  for (int fila = 0; fila < tabla.recordCount(); ++fila) departamentos << DeCp1252(tabla.recordAt(fila).asString("DEP"));
  const struct {
    const char* pagina;
    const char* titulo;
    bool depart, individual;
  } casos[] = {
      {"TabProfe", "Selección de profesores", true, true},
      {"TabGrupo", "Selección de grupos", false, true},
      {"TabAula", "Selección de horarios de aulas", false, true},
      {"TabProfes", "Selección de horarios de profesores", true, false},
      {"TabGrupos", "Selección de horarios de grupos", false, false},
      {"TabAulas", "Selección de horarios de aulas", false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pagina);
    Muestra(c.pagina);
    const QString copiado = Copia("BCancelar", [&](TFormSelecClip& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titulo));
      EXPECT_EQ(d.EdDepart->isVisible(), c.depart);
      EXPECT_EQ(d.LDepart->isVisible(), c.depart);
      EXPECT_EQ(d.CBMarcas->isVisible(), c.individual);
      EXPECT_EQ(d.CBIdent->isVisible(), c.individual);
      for (QWidget* w : std::initializer_list<QWidget*>{d.CBHorActual, d.EdDesde, d.EdHasta, d.EdAbrevHorarios,
                                                        d.CBDias, d.CBHoras, d.LTexto})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
      EXPECT_TRUE(d.CBMarcas->isChecked());
      EXPECT_FALSE(d.CBIdent->isChecked() || d.CBDias->isChecked() || d.CBHoras->isChecked());
      QStringList ofrecidos;
      for (int i = 0; i < d.EdDepart->count(); ++i) ofrecidos << d.EdDepart->itemText(i);
      EXPECT_EQ(ofrecidos, departamentos);
      EXPECT_TRUE(ofrecidos.contains(QStringLiteral("Ciencias ocultas")));
      EXPECT_TRUE(d.EdDepart->currentText().isEmpty());
    });
    EXPECT_EQ(copiado, QString::fromUtf8(kAntes));
  }
}

TEST_F(ClipMarcoTest, LasMarcasQuitanIdentificadorYEncabezamientos) {
  Copia("BCancelar", [](TFormSelecClip& d) {
    d.CBMarcas->click();
    EXPECT_FALSE(d.CBMarcas->isChecked());
    for (QCheckBox* c : {d.CBIdent, d.CBDias, d.CBHoras}) c->click();
    d.CBMarcas->click();
    EXPECT_TRUE(d.CBMarcas->isChecked());
    for (QCheckBox* c : {d.CBIdent, d.CBDias, d.CBHoras}) EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    const TOpcionesClip o = d.Opciones();
    EXPECT_TRUE(o.marcas);
    EXPECT_FALSE(o.identificador || o.dias || o.horas);
  });
}

// The current teacher alone, with markers: the text the frame hands the
// clipboard is the copy of that one timetable, converted from CP1252.
TEST_F(ClipMarcoTest, ElHorarioActualConMarcas) {
  const int actual = Marco().EntidadActual;
  const TEntidad& profe = gProfes[actual];
  const int* sesion = std::find_if(profe.ocupacion, profe.ocupacion + gRanurasMax, [](int s) { return s >= 0; });
  ASSERT_NE(sesion, profe.ocupacion + gRanurasMax);
  CopiaTexto(gNomAsig[gSesiones[*sesion].asig].ABREV, Cp("Ñu"));
  const QString copiado = Copia("BOK", [](TFormSelecClip& d) { d.CBHorActual->setChecked(true); });
  const std::string esperado = TextoClipHorarios(kVistaProfe, gFormatosHorario[kFormatoProfesor],
                                                 std::vector<int>{gProfes[actual].ID}, actual, {.marcas = true});
  EXPECT_EQ(copiado, DeCp1252(esperado));
  EXPECT_TRUE(copiado.contains(QStringLiteral("Ñu  ")));
  EXPECT_TRUE(copiado.startsWith(QStringLiteral("PINICIO\t\t\t\t\n")));
  EXPECT_EQ(copiado.count(QStringLiteral("PINICIO")), 1);
  EXPECT_TRUE(copiado.endsWith(QStringLiteral("PFIN\t\t\t\t\n\t\t\t\t\n")));
}

// The names column of the all-teachers copy follows the order the data
// frame gives its teachers table, and its department box filters them.
TEST_F(ClipMarcoTest, ElOrdenDelMarcoDeDatosYElDepartamento) {
  Muestra("TabProfes");
  datos_.TablaProf.setIndexName("NOMBRE");
  const std::vector<QString> nombres = NombresEnOrden();
  ASSERT_GT(nombres.size(), 3u);
  EXPECT_EQ(Nombres(Copia("BOK")), nombres);

  const std::string departamento = gProfes[1].DESCRIP;
  const std::vector<QString> delDepartamento = NombresEnOrden(departamento);
  ASSERT_FALSE(delDepartamento.empty());
  ASSERT_LT(delDepartamento.size(), nombres.size());
  const QString copiado = Copia("BOK", [&](TFormSelecClip& d) {
    d.EdDepart->setCurrentText(DeCp1252(departamento).toUpper());
  });
  EXPECT_EQ(Nombres(copiado), delDepartamento);
}

}  // namespace
