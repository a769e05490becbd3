// The generation wizard: what step 1 offers for the solution in memory, the
// jump to step 2, the quick test only with "place all", and each way through
// the two steps into LanzaGeneracion with its mode, session and presets.

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <cstring>
#include <string>
#include <initializer_list>
#include <optional>

#include "engine/modelo.h"
#include "generation/descripcion.h"
#include "generation/dialogos/formasistentegenerar.h"
#include "platform/qt/texto_qt.h"
#include "test_asistente_soporte.h"

namespace dialogo_prueba {
namespace {

constexpr int kFuera = -1;  // no position; also no session

struct DefSesion {
  int linea;
  int posicion;
  std::uint8_t flags = 0;
};

class AsistenteGenerarTest : public DatosTest {
 protected:
  void SetUp() override {
    DatosTest::SetUp();
    gNumLineas = 1;
    gGanchosGenerar.HayMarcoSoluciones = [] { return true; };
    gGanchosGenerar.Asistente = EleccionAsistenteGenerar;
    gGanchosGenerar.OcultaAsistente = OcultaAsistenteGenerar;
  }

  // Session i of the list is the i-th given, of subject "AS<i>"; the rest of
  // each record stays empty.
  static void Sesiones(std::initializer_list<DefSesion> sesiones) {
    gUltimaSesion = static_cast<int>(sesiones.size()) - 1;
    int i = 0;
    for (const DefSesion& d : sesiones) {
      const std::string abrev = "AS" + std::to_string(i);  // the lists here are short
      std::memcpy(gNomAsig[i].ABREV, abrev.c_str(), abrev.size() + 1);
      gSesiones[i] = TSesion{};
      gSesiones[i].asig = i;
      gSesiones[i].linea = d.linea;
      gSesiones[i].posicion = d.posicion;
      gSesiones[i].flags = d.flags;
      ++i;
    }
  }
  // Placed 0 and 3, unplaced 1 and 2; 2 and 3 marked; a filler cell, unplaced.
  static void Mezcla() {
    Sesiones({{0, 10}, {1, kFuera}, {1, kFuera, TSesion::kMarcada}, {2, 20, TSesion::kMarcada}, {kVacio, kFuera}});
  }

  std::unique_ptr<TFormAsistenteGenerar> Abre(int tag = 1) {
    auto w = std::make_unique<TFormAsistenteGenerar>();
    w->setProperty("Tag", tag);
    w->show();
    return w;
  }
  static QRadioButton* Opcion(QWidget& w, const char* nombre) { return w.findChild<QRadioButton*>(nombre); }
  static void Siguiente(QWidget& w) { w.findChild<QPushButton*>("BSiguiente")->click(); }
  static void Anterior(QWidget& w) { w.findChild<QPushButton*>("BAnterior")->click(); }
  static bool Paso(QWidget& w, const char* panel) { return w.findChild<QFrame*>(panel)->isVisibleTo(&w); }
  static QString Con(const char* base, const QString& detalle) {
    return QString::fromUtf8(base) + QStringLiteral(" (") + detalle + QLatin1Char(')');
  }
  static QString Descripcion(int sesion) {
    char texto[kTamDescripcion];
    return DeCp1252(DescribeSesion(gSesiones[sesion], texto));
  }
};

// What step 1 offers: a table of solutions and the state of every choice.
TEST_F(AsistenteGenerarTest, ElPaso1OfreceSoloLoQueLaSolucionPermite) {
  struct Esperado {
    const char* nombre;
    bool activo;
    QString texto;
  };
  struct Caso {
    const char* nombre;
    void (*sesiones)();
    int actual, editada;
    std::vector<Esperado> opciones;
  };
  const auto base = [](const char* texto) { return QString::fromUtf8(texto); };
  const char* const kNoColocadas = "Poner las sesiones no colocadas.";
  const char* const kPonerEditada = "Poner sesión editada.";
  const char* const kPonerActual = "Poner sesión actual (de lista de no colocadas)";
  const char* const kMarcadas = "Mover las sesiones marcadas.";
  const char* const kMoverEditada = "Mover sesión editada.";
  const char* const kMoverActual = "Mover sesión actual.";
  Mezcla();  // the descriptions below are those of its sessions
  const Caso casos[] = {
      {"mezcla",
       Mezcla,
       1,
       3,
       {{"RBPonerTodas", true, base("Poner todas las sesiones.")},
        {"RBPonerNoColocadas", true, Con(kNoColocadas, "2")},
        {"RBPonerEditada", true, Con(kPonerEditada, Descripcion(1))},
        {"RBPonerActual", false, base(kPonerActual)},
        {"RBMoverNoCondic", true, base("Mover las sesiones que no cumplen las condiciones.")},
        {"RBMoverMarcadas", true, Con(kMarcadas, "2")},
        {"RBMoverEditada", false, base(kMoverEditada)},
        {"RBMoverActual", true, Con(kMoverActual, Descripcion(3))}}},
      {"al reves",
       Mezcla,
       3,
       2,
       {{"RBPonerEditada", false, base(kPonerEditada)},
        {"RBPonerActual", true, Con(kPonerActual, Descripcion(2))},
        {"RBMoverEditada", true, Con(kMoverEditada, Descripcion(3))},
        {"RBMoverActual", false, base(kMoverActual)}}},
      {"todas colocadas, ninguna marcada",
       [] { Sesiones({{0, 1}, {1, 2}, {kVacio, kFuera}}); },
       0,
       1,
       {{"RBPonerTodas", true, base("Poner todas las sesiones.")},
        {"RBPonerNoColocadas", false, base(kNoColocadas)},
        {"RBPonerEditada", false, base(kPonerEditada)},
        {"RBPonerActual", false, base(kPonerActual)},
        {"RBMoverMarcadas", false, base(kMarcadas)},
        {"RBMoverEditada", true, Con(kMoverEditada, Descripcion(0))},
        {"RBMoverActual", true, Con(kMoverActual, Descripcion(1))}}},
      {"sin sesion actual ni editada",
       Mezcla,
       kFuera,
       kFuera,
       {{"RBPonerEditada", false, base(kPonerEditada)},
        {"RBPonerActual", false, base(kPonerActual)},
        {"RBMoverEditada", false, base(kMoverEditada)},
        {"RBMoverActual", false, base(kMoverActual)}}},
      {"sesiones fuera de la lista",
       Mezcla,
       5,
       40,
       {{"RBPonerEditada", false, base(kPonerEditada)}, {"RBMoverActual", false, base(kMoverActual)}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    c.sesiones();
    gSesionActual = c.actual;
    gSesionEditada = c.editada;
    auto w = Abre();
    // Shown twice: the details are appended to the base captions, not again.
    w->hide();
    w->show();
    EXPECT_EQ(w->Pagina(), 1);
    EXPECT_TRUE(Paso(*w, "Draw3D1"));
    EXPECT_FALSE(Paso(*w, "Draw3D2"));
    for (const Esperado& e : c.opciones) {
      SCOPED_TRACE(e.nombre);
      QRadioButton* b = Opcion(*w, e.nombre);
      EXPECT_EQ(b->isEnabled(), e.activo);
      EXPECT_EQ(b->text(), e.texto);
    }
  }
}

TEST_F(AsistenteGenerarTest, SinNadaColocadoEmpiezaEnElPaso2ConPonerTodasYLaPrueba) {
  Sesiones({{0, kFuera}, {1, kFuera}});
  auto w = Abre();
  EXPECT_EQ(w->Pagina(), 2);
  EXPECT_FALSE(Paso(*w, "Draw3D1"));
  EXPECT_TRUE(Paso(*w, "Draw3D2"));
  EXPECT_TRUE(Opcion(*w, "RBPonerTodas")->isChecked());
  EXPECT_TRUE(Opcion(*w, "RBPrueba")->isEnabled());
  EXPECT_TRUE(Opcion(*w, "RBMedia1")->isChecked());
  Anterior(*w);  // step 1 has nothing to offer: back on step 2
  EXPECT_EQ(w->Pagina(), 2);
}

TEST_F(AsistenteGenerarTest, ElTagDelComandoEligeLaSesionActualAunqueNoSePueda) {
  Mezcla();
  gSesionEditada = kFuera;
  auto poner = Abre(2);
  EXPECT_TRUE(Opcion(*poner, "RBPonerActual")->isChecked());
  auto mover = Abre(3);
  EXPECT_TRUE(Opcion(*mover, "RBMoverActual")->isChecked());
  EXPECT_FALSE(Opcion(*mover, "RBMoverActual")->isEnabled());
  auto general = Abre(1);
  EXPECT_TRUE(Opcion(*general, "RBPonerNoColocadas")->isChecked());
}

// The captions are taken as the opener left them, after translation.
TEST_F(AsistenteGenerarTest, LosDetallesSeAnadenALosTextosTraducidos) {
  Mezcla();
  gSesionEditada = 3;
  auto w = std::make_unique<TFormAsistenteGenerar>();
  Opcion(*w, "RBPonerNoColocadas")->setText(QStringLiteral("Place the unplaced sessions."));
  Opcion(*w, "RBMoverActual")->setText(QStringLiteral("Move the current session."));
  w->show();
  EXPECT_EQ(Opcion(*w, "RBPonerNoColocadas")->text(), Con("Place the unplaced sessions.", "2"));
  EXPECT_EQ(Opcion(*w, "RBMoverActual")->text(), Con("Move the current session.", Descripcion(3)));
}

// The quick test comes only with "place all": chosen before, it gives way to
// the default strength when another step-1 choice is made.
TEST_F(AsistenteGenerarTest, LaPruebaRapidaSoloConPonerTodas) {
  Mezcla();
  auto w = Abre();
  Opcion(*w, "RBPonerTodas")->click();
  Siguiente(*w);
  ASSERT_TRUE(Opcion(*w, "RBPrueba")->isEnabled());
  Opcion(*w, "RBPrueba")->click();
  Anterior(*w);
  EXPECT_EQ(w->Pagina(), 1);
  Opcion(*w, "RBPonerNoColocadas")->click();
  Siguiente(*w);
  EXPECT_FALSE(Opcion(*w, "RBPrueba")->isEnabled());
  EXPECT_FALSE(Opcion(*w, "RBPrueba")->isChecked());
  EXPECT_TRUE(Opcion(*w, "RBMedia1")->isChecked());
  EXPECT_EQ(w->Eleccion().fuerza, EleccionAsistente::Fuerza::Media1);
  Anterior(*w);
  Opcion(*w, "RBPonerTodas")->click();
  Siguiente(*w);
  EXPECT_FALSE(Opcion(*w, "RBPrueba")->isEnabled());  // until the wizard opens again
}

// Every way through the wizard: the mode LanzaGeneracion gets, the session
// it works on, the presets the generation dialog shows, the wizard hidden
// while the dialog shows and closed afterwards.
TEST_F(AsistenteGenerarTest, CadaCaminoLlevaASuModoSesionYAjustes) {
  struct Caso {
    const char* opcion;
    const char* fuerza;
    bool mostrarCambios;
    const char* modo;
    int sesionGen;  // gSesionActualGen for placing, gSesionEditadaGen for moving
    int potencia;
    std::vector<int> pesos;
  };
  const Caso casos[] = {
      {"RBPonerTodas", "RBPrueba", false, "PonerTodas", -2, 2, {100, 0, 0, 0, 0}},
      {"RBPonerNoColocadas", "RBMedia2", false, "PonerNoColocadas", -2, 4, {100, 80, 50, 50, 100}},
      {"RBPonerEditada", "RBMedia1", false, "PonerEditada", 1, 3, {100, 100, 0, 0, 0}},
      {"RBPonerActual", "RBAlta", false, "PonerEditada", 2, 6, {100, 100, 25, 25, 100}},
      {"RBMoverNoCondic", "RBMedia1", true, "MoverNoCondic", -2, 3, {100, 100, 0, 0, 0}},
      {"RBMoverMarcadas", "RBAlta", false, "MoverMarcadas", -2, 6, {100, 100, 25, 25, 100}},
      {"RBMoverEditada", "RBMedia1", false, "MoverEditada", 0, 3, {100, 100, 0, 0, 0}},
      {"RBMoverActual", "RBMedia2", false, "MoverEditada", 3, 4, {100, 80, 50, 50, 100}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.opcion);
    Mezcla();
    // Placing the current session needs an unplaced edited one, moving the
    // edited one a placed current one; the rest take the mixture as it is.
    const bool ponerActual = std::string_view(c.opcion) == "RBPonerActual";
    const bool moverEditada = std::string_view(c.opcion) == "RBMoverEditada";
    gSesionActual = moverEditada ? 0 : 1;
    gSesionEditada = ponerActual ? 2 : 3;
    const int editadaAntes = gSesionEditada;
    auto w = Abre();
    ASSERT_TRUE(Opcion(*w, c.opcion)->isEnabled());
    Opcion(*w, c.opcion)->click();
    Siguiente(*w);
    Opcion(*w, c.fuerza)->click();
    w->findChild<QCheckBox*>("CBMostrarCambios")->setChecked(c.mostrarCambios);
    bool visto = false;
    QTimer::singleShot(0, [&] {
      ASSERT_NE(FormGenerar, nullptr);
      visto = true;
      EXPECT_FALSE(w->isVisible());
      EXPECT_EQ(FormGenerar->findChild<QSlider*>("TrackBarPotencia")->value(), c.potencia);
      const int sesion = std::string_view(c.modo).starts_with("Mover") ? gSesionEditadaGen : gSesionActualGen;
      if (c.sesionGen != -2) {
        EXPECT_EQ(sesion, c.sesionGen);
      }
      FormGenerar->BSalirClick();
    });
    Siguiente(*w);
    EXPECT_TRUE(visto);
    EXPECT_EQ(gModoGeneracion, c.modo);
    EXPECT_EQ(std::vector<int>(gPesosGen, gPesosGen + kNumPesosGen), c.pesos);
    EXPECT_EQ(gMostrarCambios, c.mostrarCambios ? 1 : 0);
    EXPECT_EQ(gSesionEditada, editadaAntes);  // lent to the run only
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->Pagina(), 3);
  }
}

// Run modally, as the main window runs it: the wizard hides itself while the
// generation dialog shows, and its own modal run ends once that dialog closes.
TEST_F(AsistenteGenerarTest, EnModalTerminaAlCerrarseElDialogoDeGeneracion) {
  Mezcla();
  auto w = CreaAsistenteGenerar(nullptr);
  w->setProperty("Tag", 1);
  bool generacion = false;
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(w->isModal());
    QTimer::singleShot(0, [&] {
      ASSERT_NE(FormGenerar, nullptr);
      generacion = true;
      EXPECT_FALSE(w->isVisible());
      FormGenerar->BSalirClick();
    });
    Siguiente(*w);
    Siguiente(*w);
  });
  w->exec();
  EXPECT_TRUE(generacion);
  EXPECT_EQ(gModoGeneracion, "PonerNoColocadas");
  EXPECT_EQ(FormAsistenteGenerar, w.get());
  w.reset();
  EXPECT_EQ(FormAsistenteGenerar, nullptr);
  EXPECT_EQ(EleccionAsistenteGenerar(), std::nullopt);
}

TEST_F(AsistenteGenerarTest, CerrarNoLanzaNada) {
  Mezcla();
  gModoGeneracion.clear();
  auto w = Abre();
  w->findChild<QPushButton*>("BCerrar")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(gModoGeneracion.empty());
  EXPECT_EQ(FormGenerar, nullptr);
}

// Without a title bar, the wizard is moved by dragging its background: the
// panel of the step shown and the bar at the bottom.
TEST_F(AsistenteGenerarTest, SeArrastraPorSuFondo) {
  Mezcla();
  auto w = Abre();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  for (const char* fondo : {"Draw3D1", "Draw3Dbajo"}) {
    SCOPED_TRACE(fondo);
    auto* panel = w->findChild<QFrame*>(fondo);
    ASSERT_TRUE(panel->isVisibleTo(w.get()));
    const QPoint antes = w->pos();
    const QPoint puntero = panel->mapToGlobal(QPoint(3, 3));
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(panel, panel->mapFromGlobal(puntero + QPoint(-25, -12)));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(puntero + QPoint(-25, -12)));
    EXPECT_EQ(w->pos(), antes + QPoint(-25, -12));
  }
}

}  // namespace
}  // namespace dialogo_prueba
