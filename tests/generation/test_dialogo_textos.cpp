// The texts of the generation dialog and the generation wizard fit their
// widgets at the default font: the progress and failure texts of every
// session of the medium school line by line, the end of a run, the captions
// of both condition trees, the end-game's controls and progress line, the
// weight set's description from its start, and the wizard's choices with the
// sessions they name.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <string>

#include "engine/ocupacion.h"
#include "engine/regenera.h"
#include "fixtures/escuelas.h"
#include "generation/asistente_presets.h"
#include "generation/descripcion.h"
#include "generation/dialogos/formasistentegenerar.h"
#include "generation/fallos.h"
#include "platform/qt/texto_qt.h"
#include "test_asistente_soporte.h"
#include "textos_caben.h"

namespace dialogo_prueba {
namespace {

using velmarin::test::CabeElTexto;
using velmarin::test::TextosCortados;

// The layout has taken the label's new text into account.
void Asienta(QWidget& ventana) {
  QApplication::sendPostedEvents();
  ventana.layout()->activate();
}

// Each line of the label is as wide as the label allows, unbroken.
std::string LineasEnteras(const QLabel& l) {
  if (l.wordWrap()) return l.objectName().toStdString() + " parte sus lineas";
  const QFontMetrics fm(l.font());
  for (const QString& linea : l.text().split(QLatin1Char('\n')))
    if (fm.horizontalAdvance(linea) > l.contentsRect().width())
      return "'" + linea.toStdString() + "' no cabe en " + std::to_string(l.contentsRect().width());
  return {};
}

std::string Describe(int s) {
  char texto[kTamDescripcion];
  return DescribeSesion(gSesiones[s], texto);
}

class TextosGenerarTest : public DialogoTest {};

TEST_F(TextosGenerarTest, CadaTextoDeFalloYElDelFinCabenLineaALinea) {
  fixtures::LlenaEscuela(fixtures::EscuelaEntera(fixtures::Escuela::Mediana));
  gModoGeneracion = "PonerTodas";
  auto d = Dialogo();
  auto& texto = *d->findChild<QLabel*>("labTextoGen");
  d->BGenerarClick();
  ReanudaHastaTerminar(*d, 2000);
  ASSERT_TRUE(Termino(*d));
  Asienta(*d);
  EXPECT_EQ(texto.text().toStdString(), " \n* * *   F I N   * * * ");
  EXPECT_EQ(LineasEnteras(texto), "");
  EXPECT_EQ(TextosCortados(*d), std::vector<std::string>());

  gModoPoner = 1;  // a placing run's failure text
  int vistas = 0;
  for (int s = 0; s <= gUltimaSesion; ++s) {
    if (gSesiones[s].linea < 0 || gSesiones[s].linea >= gMaxLineas) continue;
    MuestraNoPuedo(s);
    Asienta(*d);
    ASSERT_EQ(texto.text().toStdString(),
              DeCp1252("*\n* NO PUEDO COLOCAR *\n*  " + Describe(s) + " *\n*").toStdString())
        << s;
    ASSERT_EQ(LineasEnteras(texto), "") << s;
    ASSERT_EQ(CabeElTexto(*d, "labTextoGen"), "") << s;
    ++vistas;
  }
  EXPECT_GE(vistas, gNumLineas);  // every line has a session to describe
  EXPECT_EQ(TextosCortados(*d), std::vector<std::string>());
}

TEST_F(TextosGenerarTest, ConCadaArbolNingunTextoCortado) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  auto d = Dialogo();
  auto& avanzada = *d->findChild<QCheckBox*>("CBGenAvanzada");
  for (const bool marcada : {true, false}) {
    avanzada.setChecked(marcada);
    Asienta(*d);
    EXPECT_EQ(TextosCortados(*d), std::vector<std::string>()) << marcada;
    EXPECT_EQ(CabeElTexto(*d, "LTiempoMaxSesion"), "");
    EXPECT_EQ(CabeElTexto(*d, "LSinLimite"), "");
  }
  EXPECT_EQ(d->findChild<QLabel*>("LTiempoMaxSesion")->text().toStdString(),
            "Tiempo máximo por sesión (en minutos):");
  EXPECT_EQ(d->findChild<QLabel*>("LSinLimite")->text().toStdString(), "( 0 - Sin límite de tiempo)");
}

// The seed's caption fits, and so does the largest seed in its field.
TEST_F(TextosGenerarTest, LaSemillaMasLargaCabeEnSuCampo) {
  auto d = Dialogo();
  auto& campo = *d->findChild<QLineEdit*>("EdSemilla");
  campo.setText(QStringLiteral("18446744073709551615"));
  Asienta(*d);
  const velmarin::test::Medida medida = velmarin::test::MideEdicion(campo);
  EXPECT_TRUE(medida.Cabe()) << velmarin::test::Describe(campo, medida);
  EXPECT_EQ(CabeElTexto(*d, "LSemilla"), "");
  EXPECT_EQ(d->findChild<QLabel*>("LSemilla")->text().toStdString(), "Semilla:");
  EXPECT_EQ(TextosCortados(*d), std::vector<std::string>());
}

// The end-game's controls, and its line at the widest figures it shows while
// it runs (five-digit counts, the longest limit) and at its longest end.
TEST_F(TextosGenerarTest, LaLineaDeCompletarYSusControlesCaben) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  ASSERT_TRUE(GeneraHastaElFin());
  for (int s = gUltimaSesion; s >= 0; --s) {
    if (gSesiones[s].linea < 0 || gSesiones[s].linea >= gMaxLineas || gSesiones[s].posicion < 0) continue;
    QuitaAnillo(s);  // one ring unplaced: Completar is offered
    break;
  }
  gEstadoDocumento.SesionesRehechas();
  gModoGeneracion = "PonerNoColocadas";
  constexpr int kCifraAncha = 99999;
  std::string enMarcha;
  std::vector<std::string> cortadosEnMarcha;
  FijaCompletar([&](const OpcionesCompletar&, const AvisoCompletar& aviso) {
    ProgresoCompletar p;
    p.sinColocarInicio = p.sinColocar = kCifraAncha;
    p.cadena = kCifraAncha;
    p.reinicios = kCifraAncha;
    p.ms = static_cast<std::int64_t>(kSegundosCompletarMax) * 1000;
    aviso(p);
    Asienta(*FormGenerar);
    enMarcha = CabeElTexto(*FormGenerar, "labCompletar");
    cortadosEnMarcha = TextosCortados(*FormGenerar);
    return ResultadoCompletar{FinCompletar::SinAnillos, p};
  });
  auto d = Dialogo();
  Asienta(*d);
  EXPECT_EQ(CabeElTexto(*d, "BCompletar"), "");
  EXPECT_EQ(CabeElTexto(*d, "LLimiteCompletar"), "");
  EXPECT_EQ(TextosCortados(*d), std::vector<std::string>());
  EXPECT_EQ(d->findChild<QLabel*>("LLimiteCompletar")->text().toStdString(), "Límite de Completar (en segundos):");
  d->BCompletarClick();
  FijaCompletar(nullptr);
  EXPECT_EQ(enMarcha, "");
  EXPECT_EQ(cortadosEnMarcha, std::vector<std::string>());
  Asienta(*d);
  const QString final = d->findChild<QLabel*>("labCompletar")->text();
  EXPECT_TRUE(final.startsWith(QStringLiteral("Completar (ninguna sesión más se puede colocar): ")))
      << final.toStdString();
  EXPECT_EQ(CabeElTexto(*d, "labCompletar"), "");
  EXPECT_EQ(CabeElTexto(*d, "BCompletar"), "");
  EXPECT_EQ(TextosCortados(*d), std::vector<std::string>());
}

class TextosPesosTest : public DatosTest {};

// The description of the weight set reads from its beginning; the whole
// text is its tip; the descriptions of the two lighter presets fit whole.
TEST_F(TextosPesosTest, LaDescripcionDelJuegoDePesosSeLeeDesdeSuPrincipio) {
  using F = EleccionAsistente::Fuerza;
  struct Caso {
    F fuerza;
    bool cabeEntera;
  };
  const Caso casos[] = {{F::Prueba, true}, {F::Media1, true}, {F::Media2, false}, {F::Alta, false}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(static_cast<int>(caso.fuerza));
    auto d = Dialogo();
    d->AplicaAsistente({caso.fuerza, false});
    d->findChild<QCheckBox*>("CBGenAvanzada")->setChecked(true);
    Asienta(*d);
    const auto& edicion = *d->findChild<QLineEdit*>("wwDBEditConfGen");
    const QString descripcion = DeCp1252(Preset(caso.fuerza).descripcion);
    EXPECT_EQ(edicion.text().toStdString(), descripcion.toStdString());
    EXPECT_EQ(edicion.cursorPosition(), 0);
    EXPECT_EQ(edicion.toolTip().toStdString(), descripcion.toStdString());
    if (caso.cabeEntera) {
      EXPECT_EQ(CabeElTexto(*d, "wwDBEditConfGen"), "");
    }
  }
}

// ---- the wizard ----

class TextosAsistenteTest : public DialogoTest {};

TEST_F(TextosAsistenteTest, LasOpcionesConSusSesionesCabenEnCadaPaso) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  ASSERT_TRUE(GeneraHastaElFin());
  // One session placed, one not, one of each marked as the current ones:
  // every choice of step 1 is offered with its detail.
  int colocada = -1, sinColocar = -1;
  for (int s = 0; s <= gUltimaSesion && (colocada < 0 || sinColocar < 0); ++s) {
    if (gSesiones[s].linea < 0 || gSesiones[s].linea >= gMaxLineas) continue;
    if (gSesiones[s].posicion >= 0 && colocada < 0) colocada = s;
  }
  ASSERT_GE(colocada, 0);
  for (int s = 0; s <= gUltimaSesion; ++s) {
    if (s == colocada || gSesiones[s].linea < 0 || gSesiones[s].linea >= gMaxLineas) continue;
    gSesiones[s].posicion = -1;
    sinColocar = s;
    break;
  }
  gSesiones[colocada].flags |= TSesion::kMarcada;
  gSesionActual = sinColocar;
  gSesionEditada = colocada;

  TFormAsistenteGenerar asistente;
  asistente.show();
  Asienta(asistente);
  ASSERT_EQ(asistente.Pagina(), 1);
  EXPECT_EQ(asistente.findChild<QRadioButton*>("RBPonerEditada")->text().toStdString(),
            "Poner sesión editada. (" + DeCp1252(Describe(sinColocar)).toStdString() + ")");
  EXPECT_EQ(TextosCortados(asistente), std::vector<std::string>());
  asistente.BSiguienteClick();
  Asienta(asistente);
  ASSERT_EQ(asistente.Pagina(), 2);
  EXPECT_EQ(TextosCortados(asistente), std::vector<std::string>());
  EXPECT_EQ(CabeElTexto(asistente, "RBPrueba"), "");
  EXPECT_EQ(CabeElTexto(asistente, "LTitulo"), "");
}

}  // namespace
}  // namespace dialogo_prueba
