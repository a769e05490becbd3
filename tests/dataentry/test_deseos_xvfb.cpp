// The wishes on the shape of the week, typed into Palvex's data frame on a
// real X server: a teacher's most gaps and every teacher's on "Profes.", a
// line's wish to spread its sessions over days on "Asignaturas" and a
// subject's on "Nombres de asig". Each page is left as a picture for a person
// to look at (CAPTURA_PROFES, CAPTURA_LINEAS, CAPTURA_ASIGNATURAS).
#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "database/datamod.h"
#include "dataentry/controles_deseos.h"
#include "engine/modelo.h"
#include "engine/preferencias.h"
#include "palvex_xvfb.h"
#include "platform/dbase/dbase.h"
#include "shell/mainform.h"

namespace {

namespace fs = std::filesystem;
using DeseosXvfb = velmarin::test::CarpetaPrograma;
using velmarin::test::Captura;
using velmarin::test::MuestraPagina;

template <typename W>
W* Hijo(QWidget& padre, const char* nombre) {
  W* w = padre.findChild<W*>(QString::fromLatin1(nombre));
  EXPECT_NE(w, nullptr) << nombre;
  return w;
}

int IdActual(platform::dbase::Table& tabla) { return tabla.record().asInteger("ID"); }

void TecleaHuecos(QWidget& control, int semana, int dia, bool obligatorio, int peso) {
  auto* caja = Hijo<QSpinBox>(control, "SEHuecosSemana");
  ASSERT_NE(caja, nullptr);
  caja->setValue(semana);
  Hijo<QSpinBox>(control, "SEHuecosDia")->setValue(dia);
  if (Hijo<QCheckBox>(control, "CBHuecosObligatorio")->isChecked() != obligatorio)
    QTest::mouseClick(Hijo<QCheckBox>(control, "CBHuecosObligatorio"), Qt::LeftButton);
  if (!obligatorio) Hijo<QSpinBox>(control, "SEHuecosPeso")->setValue(peso);
  QApplication::processEvents();
}

void MarcaReparto(QWidget& control, int peso) {
  auto* activo = control.findChild<QCheckBox*>();  // its one check box
  ASSERT_NE(activo, nullptr);
  ASSERT_TRUE(control.isEnabled());
  QTest::mouseClick(activo, Qt::LeftButton);
  Hijo<QSpinBox>(control, "SERepartoDias")->setValue(peso);
  QApplication::processEvents();
}

void TecleaYMira(const fs::path& ejemplo) {
  ASSERT_NO_FATAL_FAILURE(velmarin::test::AbreEjemplo(ejemplo, 5000, velmarin::test::Abierto::MarcoDatosVisible));
  MainForm->resize(1280, 900);

  MuestraPagina(*MarcoDatos, "TabProfes");
  auto* propio = Hijo<QWidget>(*MarcoDatos, "DeseoHuecosProf");
  auto* todos = Hijo<QWidget>(*MarcoDatos, "DeseoHuecosTodos");
  ASSERT_TRUE(propio && todos);
  // Past a '*' row, which has no wish of its own, to a teacher.
  QTest::mouseClick(Hijo<QToolButton>(*MarcoDatos, "wwDBNavigator1Next"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(propio->isEnabled());
  const int profe = IdActual(DataMod->TablaProf);
  TecleaHuecos(*propio, 3, 1, false, 60);
  TecleaHuecos(*todos, 5, kSinLimiteHuecos, true, 0);
  EXPECT_EQ(DeseoHuecosPropio(profe), (DeseoHuecos{3, 1, 60, false}));
  EXPECT_EQ(DecodificaDeseoHuecos(gDeseoHuecosGeneral), (DeseoHuecos{5, kSinLimiteHuecos, 0, true}));
  EXPECT_EQ(gDatosModificados, 1);
  Captura(*MainForm, CAPTURA_PROFES);

  struct Reparto {
    const char *pagina, *control;
    platform::dbase::Table TDataMod::*tabla;
    int peso;
    int (*pesoEnModelo)(int id);
    const char* captura;
  };
  const Reparto repartos[] = {
      {"TabAsig", "RepartoDiasLinea", &TDataMod::TablaAsig, 70, [](int l) { return PesoRepartoDias(gLineas[l]); },
       CAPTURA_LINEAS},
      {"TabNomAsg", "RepartoDiasAsig", &TDataMod::TablaNomAsg, 40,
       [](int a) { return PesoRepartoDias(gNomAsig[a]); }, CAPTURA_ASIGNATURAS},
  };
  for (const Reparto& r : repartos) {
    MuestraPagina(*MarcoDatos, r.pagina);
    auto* control = Hijo<QWidget>(*MarcoDatos, r.control);
    ASSERT_NE(control, nullptr);
    const int id = IdActual(DataMod->*r.tabla);
    MarcaReparto(*control, r.peso);
    EXPECT_EQ(r.pesoEnModelo(id), r.peso) << r.control;
    Captura(*MainForm, r.captura);
  }
}

TEST_F(DeseosXvfb, LosDeseosSeTecleanEnSusPaginas) {
  EXPECT_EQ(velmarin::test::RecorreEjemplo(carpeta_, ui_, [](const fs::path& ejemplo) { TecleaYMira(ejemplo); }), 0);
}

}  // namespace
