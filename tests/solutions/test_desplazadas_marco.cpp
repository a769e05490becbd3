// The answers of the change review in a real solution frame of Palvex,
// offscreen, over the small example school: a session of MAT01 dragged onto
// another of his, which must leave, and the review answered by each of its
// buttons; "Poner desplazadas (&Generar)" goes on into the generation
// dialog, run with its seed set. After each answer the whole result is read
// back: the independent checker finds nothing, the "Sin colocar" count of
// the generator equals the "Sin colocar" list, that list holds exactly the
// sessions the answer leaves out, and the errors pane lists no row twice
// (the data frame's commit at each move of the focus to the solution frame
// used to list its page's findings again).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QTest>
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogos_modales.h"
#include "engine/anillos.h"
#include "engine/ocupacion.h"
#include "fixtures/verificador.h"
#include "generation/bucles.h"
#include "generation/dialogos/formgenerar.h"
#include "marco_escuela.h"
#include "platform/qt/texto_qt.h"
#include "solutions/datos/listas_sesiones.h"
#include "solutions/datos/rejilla.h"

namespace {

// The seed of every generation run here.
constexpr const char* kSemilla = "7";

struct CasoRevision {
  const char* boton;
  bool colocada;     // the dragged session stays where it was dropped
  bool desplazadas;  // the sessions it pushed out are placed again
};

void PrintTo(const CasoRevision& c, std::ostream* os) { *os << c.boton; }

class DesplazadasMarcoTest : public MarcoColocadoTest, public ::testing::WithParamInterface<CasoRevision> {
 protected:
  DesplazadasMarcoTest() : MarcoColocadoTest({1600, 1000}) {}

  // The quick placement of the fixture heeds no prohibition: the rings it
  // left on a prohibited cell go out, so the start is clean. A two-hour
  // ring goes out too: the count of unplaced sessions must count it once.
  void SetUp() override {
    for (int i = 0; i <= gUltimaSesion; ++i)
      if (gSesiones[i].posicion >= 0 && CompruebaCeldas(i)) QuitaAnillo(i);
    const int dosHoras = AnilloDe(2, [](int s) { return gSesiones[s].profe != MAT01(); });
    ASSERT_GE(dosHoras, 0);
    QuitaAnillo(dosHoras);
    ASSERT_EQ(fixtures::Describe(fixtures::VerificaHorario()), "");
    Marco().ActualizarVista();
    QApplication::processEvents();
  }

  static int MAT01() { return 0; }

  // Whether the checker finds placed session i on a prohibited cell.
  static bool CompruebaCeldas(int i) {
    for (const fixtures::Violacion& v : fixtures::VerificaHorario())
      if ((v.falta == fixtures::Falta::Prohibida || v.falta == fixtures::Falta::Relajable) &&
          v.texto.rfind("session " + std::to_string(i) + " ", 0) == 0)
        return true;
    return false;
  }

  // A placed ring of `horas` one-hour members whose first member passes
  // toma; -1 when none.
  template <typename F>
  static int AnilloDe(int horas, F toma) {
    for (int s = 0; s <= gUltimaSesion; ++s) {
      const TSesion& x = gSesiones[s];
      if (x.posicion >= 0 && x.desplSegmento == 0 && x.desplBloque == 0 && x.segmentos == horas &&
          PrimeraSesionAnillo(s) == s && toma(s))
        return s;
    }
    return -1;
  }

  QPoint Centro(int ranura) {
    const int porDia = gHorasDia * 2;
    const TGeometriaRejilla& g = rejilla_->Geometria();
    const int fila = (ranura % porDia - g.K) / g.Paso + 1;
    const QRect celda = RectCeldaRejilla(g, rejilla_->Ventana(), ranura / porDia + 1, fila);
    return {celda.center().x(), celda.top() + celda.height() / 4};
  }
  void Arrastra(int desde, int hasta) {
    QWidget* vista = rejilla_->viewport();
    QTest::mousePress(vista, Qt::LeftButton, {}, Centro(desde));
    QTest::mouseMove(vista, Centro(hasta));
    QTest::mouseRelease(vista, Qt::LeftButton, {}, Centro(hasta));
    QApplication::processEvents();
  }

  // The lines of the sessions in the "Sin colocar" list, sorted.
  static std::vector<int> LineasSinColocar() {
    std::vector<int> lineas;
    for (int s : SesionesDeLista(ListaSesiones::SinColocar)) lineas.push_back(gSesiones[s].linea);
    std::sort(lineas.begin(), lineas.end());
    return lineas;
  }

  // Every row of the errors pane that is there more than once.
  std::vector<std::string> FilasRepetidas() {
    std::vector<std::string> repetidas;
    std::set<std::string> vistas;
    platform::dbase::Table& t = datos_.TablaErrores;
    if (!t.active()) return repetidas;
    for (t.first(); !t.eof(); t.next()) {
      const auto& r = t.record();
      const std::string fila = r.asString("TABLA") + "|" + std::to_string(r.asInteger("LINEA")) + "|" +
                               std::to_string(r.asInteger("ITEM")) + "|" + r.asString("TEXTO");
      if (!vistas.insert(fila).second) repetidas.push_back(fila);
    }
    return repetidas;
  }
};

TEST_P(DesplazadasMarcoTest, CadaRespuestaDejaElHorarioLimpioYLasCuentasDeAcuerdo) {
  const CasoRevision& caso = GetParam();
  const int porDia = gHorasDia * 2;
  ASSERT_EQ(Marco().EntidadActual, MAT01());
  // A one-hour session of MAT01 dropped onto another of his on another day.
  const int s = AnilloDe(1, [](int x) { return gSesiones[x].profe == MAT01(); });
  ASSERT_GE(s, 0);
  const int otra = AnilloDe(1, [&](int x) {
    return gSesiones[x].profe == MAT01() && gSesiones[x].posicion / porDia != gSesiones[s].posicion / porDia;
  });
  ASSERT_GE(otra, 0);
  const int lineaS = gSesiones[s].linea;
  const int origen = gSesiones[s].posicion, destino = gSesiones[otra].posicion, lineaOtra = gSesiones[otra].linea;
  const std::vector<int> antes = LineasSinColocar();

  std::vector<int> fuera;  // the lines of the sessions the review says must leave
  QPointer<QTimer> revision = PulsaCuandoAparezca(caso.boton, [&](QWidget&) {
    for (int k = 0; k < kEntradasDesplazadas && gSesionesDesplazadas[k] >= 0; ++k)
      fuera.push_back(gSesiones[gSesionesDesplazadas[k]].linea);
  });
  std::optional<std::string> cuenta;  // what the generator shows under "Sin colocar"
  // The run happens inside the press of "Generar"; "Salir" shows again when
  // it has ended or paused: the count is read then, and "Salir" closes.
  QPointer<QTimer> salida;
  QPointer<QTimer> generacion = PulsaCuandoAparezca("BGenerar", [&](QWidget& dialogo) {
    dialogo.findChild<QLineEdit*>("EdSemilla")->setText(QString::fromLatin1(kSemilla));
    salida = PulsaCuandoAparezca("BSalir", [&](QWidget& fin) {
      cuenta = fin.findChild<QLabel*>("labSinColSes")->text().toStdString();
    });
  });
  Arrastra(origen, destino);
  QApplication::processEvents();
  // The dialogs an answer does not open leave no timer for the next case.
  for (QPointer<QTimer>* reloj : {&revision, &generacion, &salida}) Olvida(*reloj);

  ASSERT_NE(std::find(fuera.begin(), fuera.end(), lineaOtra), fuera.end()) << "the review lists the session in the way";
  // A run rebuilds the session list first: the session is known by its line.
  const int celda = gProfes[MAT01()].ocupacion[caso.colocada ? destino : origen];
  ASSERT_GE(celda, 0);
  EXPECT_EQ(gSesiones[celda].linea, lineaS);
  std::vector<int> esperadas = antes;
  if (caso.colocada && !caso.desplazadas) esperadas.insert(esperadas.end(), fuera.begin(), fuera.end());
  std::sort(esperadas.begin(), esperadas.end());
  EXPECT_EQ(LineasSinColocar(), esperadas);
  EXPECT_EQ(fixtures::Describe(fixtures::VerificaHorario()), "");
  if (caso.desplazadas) {
    ASSERT_TRUE(cuenta.has_value()) << "the generation dialog ran";
    EXPECT_EQ(*cuenta, std::to_string(SesionesDeLista(ListaSesiones::SinColocar).size()));
  } else {
    EXPECT_FALSE(cuenta.has_value());
  }
  EXPECT_EQ(FilasRepetidas(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Respuestas, DesplazadasMarcoTest,
                         ::testing::Values(CasoRevision{"BNoPoner", false, false},
                                           CasoRevision{"BPoner", true, false},
                                           CasoRevision{"BPonerDesplazadas", true, true}));

}  // namespace
