// Palvex as the planner starts it, on a real X server (Xvfb): the example
// school opened, its solution frame's "Comentarios" page shown, a comment
// of the solution and one of the frame's teacher typed, "Salvar horario"
// while the page shows, and the file opened again showing both. The page
// read back is left as a picture for a person to look at.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "palvex_xvfb.h"
#include "platform/qt/texto_qt.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "solutions/marcosoluc.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;
constexpr char kSolucion[] = "Revisar las guardias del martes";
constexpr char kLineaDos[] = "antes de publicar";
constexpr char kProfesor[] = "Coordina el viaje de 4 ESO";

using ComentarioXvfb = velmarin::test::CarpetaPrograma;
using velmarin::test::Captura;
using velmarin::test::MuestraPagina;

QPlainTextEdit* Memo(const char* nombre) { return MarcoSoluc->findChild<QPlainTextEdit*>(nombre); }

// The planner clicks into the memo and types at its end.
void Escribe(QPlainTextEdit* memo, const char* texto) {
  QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->viewport()->rect().center());
  memo->moveCursor(QTextCursor::End);
  QTest::keyClicks(memo, QString::fromLatin1(texto));
}

void MuestraComentarios() {
  velmarin::test::ActivaMarco(*MarcoSoluc, MainForm->Paneles().PanelSBSoluc);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  MuestraPagina(*MarcoSoluc, "TabComent");
  ASSERT_EQ(MarcoSoluc->PaginaActual(), QStringLiteral("TabComent"));
}

void EscribeSalvaYReabre(const fs::path& ejemplo, platform::RecordingUi& ui) {
  velmarin::test::AbreEjemplo(ejemplo, kEsperaMs);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  MuestraComentarios();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const QString abrev = MarcoSoluc->findChild<QLineEdit*>("EdAplicar")->text();
  EXPECT_FALSE(abrev.isEmpty());
  Memo("MemoComent")->clear();
  Memo("MemoComentIndiv")->clear();
  Escribe(Memo("MemoComent"), kSolucion);
  QTest::keyClick(Memo("MemoComent"), Qt::Key_Return);
  QTest::keyClicks(Memo("MemoComent"), QString::fromLatin1(kLineaDos));
  Escribe(Memo("MemoComentIndiv"), kProfesor);
  ui.clear();
  velmarin::test::Item("MSalvarDatos")->trigger();
  EXPECT_TRUE(ui.messages().empty());

  // Opened again from the file: the model holds what the file does.
  std::memset(gComentarioSolucion, 0, sizeof gComentarioSolucion);
  velmarin::test::AbreEjemplo(ejemplo, kEsperaMs);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(std::string(gComentarioSolucion), std::string(kSolucion) + "\r\n" + kLineaDos);
  MuestraComentarios();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  EXPECT_EQ(Memo("MemoComent")->toPlainText(), QString::fromLatin1(kSolucion) + '\n' + kLineaDos);
  EXPECT_EQ(Memo("MemoComentIndiv")->toPlainText(), QString::fromLatin1(kProfesor));
  EXPECT_EQ(MarcoSoluc->findChild<QLineEdit*>("EdAplicar")->text(), abrev);
  Captura(*MainForm, CAPTURA_COMENTARIO);
}

TEST_F(ComentarioXvfb, UnComentarioEscritoSeSalvaYSeVeAlReabrir) {
  EXPECT_EQ(velmarin::test::RecorreEjemplo(carpeta_, ui_,
                                           [this](const fs::path& ejemplo) { EscribeSalvaYReabre(ejemplo, ui_); }),
            0);
}

}  // namespace
