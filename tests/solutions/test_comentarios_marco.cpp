// The comment page of a solution frame as Palvex builds it, offscreen, by
// objectName: the memos refuse what their buffers cannot store, and what
// the planner typed reaches the timetable file through "Salvar horario" and
// through the autosave copy while the page still shows.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "marco_escuela.h"
#include "platform/files/files.h"
#include "platform/qt/texto_qt.h"
#include "shell/archivos/archivo_horario.h"
#include "shell/archivos/estado_archivo.h"
#include "shell/config/configuracion.h"
#include "shell/config/respaldo.h"
#include "solutions/edicion/comentarios.h"
#include "solutions/marcosoluc.h"

namespace {

namespace fs = std::filesystem;

class ComentariosMarcoTest : public MarcoColocadoTest {
 protected:
  ComentariosMarcoTest() : MarcoColocadoTest(QSize(1200, 900)) {
    std::memset(gComentarioSolucion, 0, sizeof gComentarioSolucion);
    for (int i = 0; i < gMaxComentarios; ++i) {
      gComentarios[i] = TComentario{};
      gComentarios[i].entidad = kVacio;
    }
  }

  static void Muestra(const char* pagina) {
    auto* paginas = Marco().findChild<QTabWidget*>("PageControl");
    paginas->setCurrentWidget(paginas->findChild<QWidget*>(pagina));
    QApplication::processEvents();
  }
  // The comments of the teacher the teacher page shows.
  static void MuestraComentarios() {
    Muestra("TabProfe");
    Muestra("TabComent");
  }
  static QPlainTextEdit* Memo(const char* nombre) { return Marco().findChild<QPlainTextEdit*>(nombre); }
  // The planner clicks at the end of the memo and types.
  static void Escribe(QPlainTextEdit* memo, const QString& texto) {
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    for (QChar c : texto) {
      if (c == QLatin1Char('\n')) {
        QTest::keyClick(memo, Qt::Key_Return);
        continue;
      }
      QKeyEvent pulsa(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(memo, &pulsa);
    }
    QApplication::processEvents();
  }
  static std::string Guardado(const char* buffer, std::size_t capacidad) {
    return std::string(buffer, strnlen(buffer, capacidad));
  }
  // A teacher's comment, as the engine holds it now.
  static std::string ComentarioProfe(int i) {
    LeeComentario(gProfes, i);
    return Guardado(gComentarioEntidad, sizeof gComentarioEntidad);
  }
  // The planner writes both comments on the page of the frame's teacher.
  static void EscribeAmbos() {
    MuestraComentarios();
    ASSERT_EQ(Marco().ArrayEntidades, gProfes);
    Escribe(Memo("MemoComent"), QStringLiteral("Revisar el martes\nReunión"));
    Escribe(Memo("MemoComentIndiv"), QStringLiteral("Tutor de 1º"));
  }
  // The file read back by the timetable reader into the model: the solution
  // comment and the comment of teacher profe, each CP1252 with CR LF.
  static void LeeArchivo(const fs::path& ruta, int profe) {
    std::memset(gComentarioSolucion, 0, sizeof gComentarioSolucion);
    for (int i = 0; i < gMaxComentarios; ++i) gComentarios[i].entidad = kVacio;
    ASSERT_EQ(LeerDe(ruta), 1);
    EXPECT_EQ(Guardado(gComentarioSolucion, sizeof gComentarioSolucion), "Revisar el martes\r\nReuni\xf3n");
    EXPECT_EQ(ComentarioProfe(profe), "Tutor de 1\xba");
  }
};

TEST_F(ComentariosMarcoTest, LaPaginaMuestraLosComentariosDelProfesorActual) {
  std::strcpy(gComentarioSolucion, "Primera\r\nSegunda\r\n");
  Muestra("TabProfe");
  const int profe = Marco().EntidadActual;
  std::strcpy(gComentarioEntidad, "Tutor");
  GuardaComentario(gProfes, profe);
  Muestra("TabComent");
  EXPECT_EQ(Memo("MemoComent")->toPlainText(), QStringLiteral("Primera\nSegunda"));
  EXPECT_EQ(Memo("MemoComentIndiv")->toPlainText(), QStringLiteral("Tutor"));
  EXPECT_EQ(Marco().findChild<QLineEdit*>("EdAplicar")->text(), DeCp1252(TextoCampo(gProfes[profe].ABREV)));
  for (const char* etiqueta : {"LComentSoluc", "LComentHor", "LAplicar"})
    EXPECT_NE(Marco().findChild<QWidget*>(etiqueta), nullptr) << etiqueta;
}

// The limits count the bytes stored: a line break takes two (CR LF).
TEST_F(ComentariosMarcoTest, LosMemosRehusanLoQueNoCabeYLoAjenoACp1252) {
  MuestraComentarios();
  QPlainTextEdit* solucion = Memo("MemoComent");
  solucion->setPlainText(QString(kMaxComentarioSolucion - 2, QLatin1Char('x')));
  Escribe(solucion, QStringLiteral("a\nbc"));
  // a: 1189 bytes; the line break would take 1191; b fills the 1190th.
  EXPECT_EQ(solucion->toPlainText(), QString(kMaxComentarioSolucion - 2, QLatin1Char('x')) + "ab");
  QPlainTextEdit* indiv = Memo("MemoComentIndiv");
  Escribe(indiv, QStringLiteral("Aula \u20ac\u65e5\u00f1"));  // the kanji has no CP1252 byte
  EXPECT_EQ(indiv->toPlainText(), QStringLiteral("Aula \u20ac\u00f1"));
  indiv->setPlainText(QString(297, QLatin1Char('y')));
  Escribe(indiv, QStringLiteral("\nz"));
  EXPECT_EQ(indiv->toPlainText(), QString(297, QLatin1Char('y')) + "\n");
  Escribe(indiv, QStringLiteral("z"));
  EXPECT_EQ(indiv->toPlainText().size(), 298) << "299 bytes stored: full";
}

TEST_F(ComentariosMarcoTest, SalvarConLaPaginaALaVistaGuardaLoEscritoEnElArchivo) {
  const fs::path ruta = carpeta_ / "comentado.dat";
  FijaArchivoActual(ruta);
  EscribeAmbos();
  const int profe = Marco().EntidadActual;
  QAction* salvar = Ventana().Accion("MSalvarDatos");
  ASSERT_TRUE(salvar && salvar->isEnabled());
  salvar->trigger();
  Vacia();
  EXPECT_TRUE(ui_.messages().empty());
  EXPECT_EQ(Marco().PaginaActual(), QStringLiteral("TabComent"));
  LeeArchivo(ruta, profe);
}

TEST_F(ComentariosMarcoTest, LaCopiaAutomaticaGuardaLoEscritoConLaPaginaALaVista) {
  FijaArchivoActual(carpeta_ / "abierto.dat");
  std::strcpy(gNombreRespaldo, "respaldo");
  EscribeAmbos();
  const int profe = Marco().EntidadActual;
  ASSERT_EQ(EscribeRespaldo(), 1);
  EXPECT_EQ(Marco().PaginaActual(), QStringLiteral("TabComent"));
  LeeArchivo(platform::pathFromCp1252(RutaRespaldo()), profe);
}

// Leaving the page or closing the frame stores; an emptied comment of the
// frame's own teacher is gone.
TEST_F(ComentariosMarcoTest, DejarLaPaginaYCerrarElMarcoGuardan) {
  EscribeAmbos();
  const int profe = Marco().EntidadActual;
  Muestra("TabGrupo");
  EXPECT_EQ(ComentarioProfe(profe), "Tutor de 1\xba");
  Muestra("TabComent");
  ASSERT_EQ(Marco().ArrayEntidades, gGrupos) << "the group page was shown last";
  Muestra("TabProfe");
  Muestra("TabComent");
  Memo("MemoComentIndiv")->clear();
  Escribe(Memo("MemoComent"), QStringLiteral("."));
  Marco().close();
  Vacia();
  EXPECT_EQ(ComentarioProfe(profe), "");
  EXPECT_EQ(Guardado(gComentarioSolucion, sizeof gComentarioSolucion), "Revisar el martes\r\nReuni\xf3n.");
}


}  // namespace
