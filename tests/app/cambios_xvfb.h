#pragma once
// The changes a planner makes in Palvex on a real X server, shared by the
// tests that take them back: a session dragged, selected or edited in the
// solution frame, a teacher renamed or given a department, a line deleted,
// the solution frame looked at so that its session list follows the data,
// keys pressed in the main window, and a timetable's bytes on disk.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "dataentry/marco_xvfb_soporte.h"
#include "engine/anillos.h"
#include "engine/modelo.h"
#include "palvex_xvfb.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "solutions/combo_lista.h"
#include "solutions/editarsesion.h"
#include "solutions/rejilla_xvfb.h"

namespace velmarin::test {

namespace fs = std::filesystem;

constexpr int kEsperaCambioMs = 5000;
constexpr char kAbrevNueva[] = "NUEVO1";

inline std::string Bytes(const fs::path& ruta) {
  std::ifstream archivo(ruta, std::ios::binary);
  std::ostringstream bytes;
  bytes << archivo.rdbuf();
  return bytes.str();
}

inline void GuardaComo(const fs::path& ruta) {
  FijaElegirArchivo([ruta](QWidget*, const PeticionArchivo&) { return QString::fromStdString(ruta.string()); });
  Item("MSalvarDatosComo")->trigger();
  ASSERT_TRUE(fs::exists(ruta)) << ruta;
}

// The change review, should a move ask for it, answered "&Poner".
inline void PonerSiSeRevisa() {
  auto* reloj = new QTimer(qApp);
  reloj->setInterval(50);
  QObject::connect(reloj, &QTimer::timeout, reloj, [reloj] {
    QWidget* dialogo = QApplication::activeModalWidget();
    auto* poner = dialogo ? dialogo->findChild<QPushButton*>("BPoner") : nullptr;
    if (!poner || !poner->isVisible()) return;
    poner->click();
  });
  QTimer::singleShot(kEsperaCambioMs, reloj, &QObject::deleteLater);
  reloj->start();
}

// A placed single-line ring of the teacher shown, and a free cell of the
// teacher's grid in sight, of the same day, where it fits.
inline bool ArrastreDelProfe(int& sesion, int& destino) {
  const int porDia = velmarin::test::PorDia();
  for (int s = 0; s <= gUltimaSesion; ++s) {
    const TSesion& x = gSesiones[s];
    if (x.posicion < 0 || x.profe != Marco().EntidadActual || PrimeraSesionAnillo(s) != s || x.segmentos != 2 ||
        !velmarin::test::AnilloDeUnaLinea(s) || !EnPantalla(x.posicion))
      continue;
    const int dia = x.posicion / porDia;
    for (int f = 0; f + x.segmentos <= porDia; f += 2) {
      const int p = dia * porDia + f;
      const std::int32_t* ocupacion = gProfes[x.profe].ocupacion;
      if (p != x.posicion && EnPantalla(p) && ocupacion[p] < 0 && ocupacion[p + 1] < 0) {
        sesion = s;
        destino = p;
        return true;
      }
    }
  }
  return false;
}

// The planner clicks into the teachers' grid of the solution frame, which
// brings its session list up to date with the data.
inline void MiraLaSolucion() {
  MuestraPagina(Marco(), "TabProfe");
  MainForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
  Rejilla().setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(gSesionesAlDia, 1);
}

inline void ArrastraUnaSesion() {
  int sesion = -1;
  int destino = -1;
  for (int p = 0; p < gNumProfes && sesion < 0; ++p) {
    Marco().LocalizaEntidad(EntidadSincro::Profe, std::string(TextoCampo(gProfes[p].ABREV)));
    QApplication::processEvents();
    if (Marco().EntidadActual == p) ArrastreDelProfe(sesion, destino);
  }
  ASSERT_GE(sesion, 0) << "no session to drag";
  PonerSiSeRevisa();
  QWidget* vista = Rejilla().viewport();
  QTest::mousePress(vista, Qt::LeftButton, {}, Centro(gSesiones[sesion].posicion));
  QTest::mouseMove(vista, Centro(destino));
  QTest::mouseRelease(vista, Qt::LeftButton, {}, Centro(destino));
  QApplication::processEvents();
  ASSERT_EQ(gSesiones[sesion].posicion, destino);
  // A review closed leaves no window active (there is no window manager to
  // give the main window back the focus); the planner's next click would.
  MainForm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
}

// A placed session of the first teacher that has one in sight, selected
// with a click on its cell, as the planner does before a command of the
// frame.
inline void SeleccionaUnaSesion() {
  ASSERT_NO_FATAL_FAILURE(MiraLaSolucion());
  for (int p = 0; p < gNumProfes; ++p) {
    Marco().LocalizaEntidad(EntidadSincro::Profe, std::string(TextoCampo(gProfes[p].ABREV)));
    QApplication::processEvents();
    if (Marco().EntidadActual != p) continue;
    for (int s = 0; s <= gUltimaSesion; ++s) {
      const TSesion& x = gSesiones[s];
      if (x.posicion < 0 || x.profe != p || (x.flags & TSesion::kFijada) || !EnPantalla(x.posicion)) continue;
      velmarin::test::Clic(x.posicion);
      return;
    }
  }
  FAIL() << "no session in sight";
}

inline void PulsaBoton(const char* nombre) {
  QAbstractButton* boton = MainForm->Paneles().Boton(QString::fromLatin1(nombre));
  ASSERT_NE(boton, nullptr) << nombre;
  ASSERT_TRUE(boton->isVisible() && boton->isEnabled()) << nombre;
  QTest::mouseClick(boton, Qt::LeftButton);
  QApplication::processEvents();
}

inline void RenombraUnProfe() {
  MuestraPagina(*MarcoDatos, "TabProfes");
  auto* abrev = Control<QLineEdit>("wwDBEditAbrevProf");
  ASSERT_NE(abrev, nullptr);
  Teclea(abrev, QString::fromLatin1(kAbrevNueva));
}

inline void BorraUnaLinea() {
  MuestraPagina(*MarcoDatos, "TabAsig");  // leaving the teachers commits the rename
  const int lineas = DataMod->TablaAsig.recordCount();
  Item("MSuprimirLinea")->trigger();
  QApplication::processEvents();
  MuestraPagina(*MarcoDatos, "TabNomAsg");  // and leaving the lines commits the deletion
  EXPECT_EQ(DataMod->TablaAsig.recordCount(), lineas - 1);
}

// The keys go to the main window, active as the planner's click leaves it
// (there is no window manager to do it).
inline void Pulsa(Qt::Key tecla, int veces) {
  for (int i = 0; i < veces; ++i) {
    MainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
    QTest::keyClick(MainForm->windowHandle(), tecla, Qt::ControlModifier);
    QApplication::processEvents();
  }
}

// The first teacher with a department typed on "Profes.", committed by
// leaving the page.
inline void DepartamentoDeUnProfe() {
  MuestraPagina(*MarcoDatos, "TabProfes");
  auto* departamento = Control<QComboBox>("wwDBLookupDepartProf");
  ASSERT_TRUE(departamento && departamento->lineEdit());
  Teclea(departamento->lineEdit(), QStringLiteral("Ciencias"));
  MuestraPagina(*MarcoDatos, "TabNomAsg");
}

// "Editar sesión" on a selected cell, a free text written on its text page
// ("&OK") and the editor closed.
inline void TextoLibreEnElEditor() {
  ASSERT_NO_FATAL_FAILURE(SeleccionaUnaSesion());
  bool escrito = false;
  QTimer::singleShot(100, [&escrito] {
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TFormEditarSesion1*>(QApplication::activeModalWidget()); },
                                kEsperaCambioMs));
    auto* editor = qobject_cast<TFormEditarSesion1*>(QApplication::activeModalWidget());
    editor->wwDBLookupComboDlgTexto[0]->setTexto(QStringLiteral("REUNION"));
    editor->findChild<QPushButton*>("BOKTextos")->click();
    escrito = true;
    editor->findChild<QPushButton*>("BCerrar")->click();
  });
  PulsaBoton("SpeedButtonEditar");
  ASSERT_TRUE(QTest::qWaitFor([&] { return escrito && !QApplication::activeModalWidget(); }, kEsperaCambioMs));
}

// Where two timetables' bytes part, for the failure's message.
inline std::string Diferencia(const std::string& a, const std::string& b) {
  const auto par = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ", first difference at " +
         std::to_string(par.first - a.begin());
}

inline void ConBotonDelMarco(const char* boton) {
  ASSERT_NO_FATAL_FAILURE(SeleccionaUnaSesion());
  PulsaBoton(boton);
}
}  // namespace velmarin::test
