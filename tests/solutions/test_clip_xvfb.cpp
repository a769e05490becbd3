// Palvex as the planner starts it, on a real X server (Xvfb): the example
// school opened and generated, one teacher shown, "Copiar" on the tool
// strip, the copy dialog accepted with "Solo horario actual", and the
// clipboard read back whole. The dialog is left as a picture for a person
// to look at.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/textoslibres.h"
#include "palvex_xvfb.h"
#include "platform/qt/texto_qt.h"
#include "shell/config/configuracion.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "solutions/formselecclip.h"
#include "solutions/marcosoluc.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;

using ClipXvfb = velmarin::test::CarpetaPrograma;
using velmarin::test::Captura;
using velmarin::test::GeneraTodasLasSesiones;
using velmarin::test::MuestraPagina;
using velmarin::test::RecorreEjemplo;

// A text cut or padded with blanks to a width.
std::string Ancho(std::string_view texto, std::size_t ancho) {
  std::string t(texto.substr(0, ancho));
  t.resize(ancho, ' ');
  return t;
}

// The elements a teacher's cell shows in the example's layout, from the
// session's own line: the subject, teacher and group abbreviations, four
// characters each, one blank after each, the last blank a tab. A session
// without group (guard duty) writes no group, not even its blank.
std::string TextoSesion(const TFormatoHorario& f, const TSesion& s) {
  const TLineaAsig& l = gLineas[s.linea];
  std::string texto;
  for (const auto& codigo : f.CodigosCelda) {
    const std::string_view c = TextoCampo(codigo);
    if (c == "As4") texto += Ancho(TextoCampo(l.ASIG), 4) + ' ';
    if (c == "Pr4") texto += Ancho(TextoCampo(l.PROF), 4) + ' ';
    if (c == "Gr" && !TextoCampo(l.GRUP).empty()) texto += Ancho(TextoCampo(l.GRUP), 4) + ' ';
  }
  if (texto.empty()) return "\t";
  texto.back() = '\t';
  return texto;
}

// What the copy of one teacher with markers must hold, built from the
// teacher's occupancy: in half-hour mode a line for each half of an hour
// (the layout's two lines shared between them), each cell the session there
// or the free text's first line or nothing.
std::string Esperado(int profe) {
  const TFormatoHorario& f = gFormatosHorario[kFormatoProfesor];
  const std::string vacia(static_cast<std::size_t>(gNumDias - 1), '\t');
  std::string texto = "PINICIO" + vacia + "\n";
  const int mitades = gMediasHoras ? 2 : 1;
  const int lineasPorMitad = f.NumLineas / mitades;
  for (int hora = f.HoraDesde; hora <= f.HoraHasta; ++hora)
    for (int mitad = 0; mitad < mitades; ++mitad)
      for (int linea = 0; linea < lineasPorMitad; ++linea) {
        for (int d = 0; d < gNumDias; ++d) {
          const int franja = 2 * (hora - 1) + mitad;
          const int s = gProfes[profe].ocupacion[d * gHorasDia * 2 + franja];
          const int libre = BuscaTextoLibre(d, franja, gProfes, profe);
          if (s >= 0 && linea == 0)
            texto += TextoSesion(f, gSesiones[s]);
          else if (s < 0 && libre >= 0 && linea < kLineasTextoLibre)
            texto += std::string(TextoCampo(gTextosLibres[libre].lineas[linea])) + '\t';
          else
            texto += '\t';
        }
        texto.back() = '\n';
      }
  return texto + "PFIN" + vacia + "\n" + vacia + "\n";
}

void AbreGeneraYCopia(const fs::path& ejemplo, platform::RecordingUi& ui) {
  velmarin::test::AbreEjemplo(ejemplo, kEsperaMs);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  GeneraTodasLasSesiones(ui);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());

  MuestraPagina(*MarcoSoluc, "TabProfe");
  ASSERT_EQ(MarcoSoluc->TTipoVista(), 1);
  const int profe = qobject_cast<TMarcoSoluc*>(MarcoSoluc)->EntidadActual;
  const TFormatoHorario& f = gFormatosHorario[kFormatoProfesor];
  for (const auto& codigo : f.CodigosCelda) {
    const std::string_view c = TextoCampo(codigo);
    ASSERT_TRUE(c == "." || c == "" || c == "As4" || c == "Pr4" || c == "Gr") << c;
  }
  ASSERT_EQ(f.NumLineas, 2);
  QGuiApplication::clipboard()->setText(QStringLiteral("antes"));

  bool aceptado = false;
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TFormSelecClip*>(QApplication::activeModalWidget()); },
                                kEsperaMs));
    auto* dialogo = qobject_cast<TFormSelecClip*>(QApplication::activeModalWidget());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    EXPECT_EQ(dialogo->windowTitle(), QString::fromUtf8("Selección de profesores"));
    EXPECT_TRUE(dialogo->CBMarcas->isChecked());
    dialogo->CBHorActual->setChecked(true);
    Captura(*dialogo, CAPTURA_DIALOGO);
    dialogo->BOK->click();
    aceptado = true;
  });
  MainForm->Paneles().Boton("SpeedButtonCopiaClip")->click();
  ASSERT_TRUE(aceptado);

  const QString copiado = QGuiApplication::clipboard()->text();
  EXPECT_EQ(copiado, DeCp1252(Esperado(profe)));
  // Every half-hour the teacher teaches in the shown hours is one cell
  // with text.
  int ocupadas = 0;
  for (int d = 0; d < gNumDias; ++d)
    for (int franja = 2 * (f.HoraDesde - 1); franja < 2 * f.HoraHasta; ++franja)
      ocupadas += gProfes[profe].ocupacion[d * gHorasDia * 2 + franja] >= 0 ? 1 : 0;
  EXPECT_GT(ocupadas, 0);
  int conTexto = 0;
  for (const QString& linea : copiado.split('\n')) {
    if (linea.startsWith(QStringLiteral("PINICIO")) || linea.startsWith(QStringLiteral("PFIN"))) continue;
    for (const QString& celda : linea.split('\t')) conTexto += celda.trimmed().isEmpty() ? 0 : 1;
  }
  EXPECT_EQ(conTexto, ocupadas) << copiado.toStdString();
}

TEST_F(ClipXvfb, CopiarElHorarioDeUnProfesor) {
  EXPECT_EQ(RecorreEjemplo(carpeta_, ui_, [this](const fs::path& ejemplo) { AbreGeneraYCopia(ejemplo, ui_); }), 0);
}

}  // namespace
