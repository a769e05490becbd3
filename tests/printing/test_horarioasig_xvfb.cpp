// The subject timetable in Palvex on a real X server (Xvfb), in a program
// folder made as scripts/run makes it, as a planner reaches it: the example
// school opened and generated, "&Soluciones" › "Horario por asignatura", a
// subject typed into the dialog, OK, the preview looked at and saved as PDF.
// The scratch table left in the program folder is read back with dbfread
// and holds every placed session of the subject in its cell; the preview is
// left as a picture for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <map>
#include <string>

#include "../platform/dbase/support.h"
#include "carpeta_programa.h"
#include "engine/anillos.h"
#include "engine/modelo.h"
#include "palvex_xvfb.h"
#include "platform/qt/texto_qt.h"
#include "printing/asignatura/datos/horario_asig.h"
#include "printing/preview/preview.h"
#include "shell/config/configuracion.h"
#include "shell/mainform.h"
#include "solutions/combo_lista.h"

namespace {

namespace fs = std::filesystem;
using velmarin::test::Captura;
using velmarin::test::Item;
using velmarin::test::RecorreEjemplo;

class HorarioAsigXvfb : public velmarin::test::CarpetaPrograma {};

// The dialog and the preview, whenever they are up, answered as the planner
// does: the subject typed and accepted, the preview looked at, saved as PDF
// and closed.
class PlanificadorAsignatura : public QObject {
 public:
  PlanificadorAsignatura(QString abrev, QString pdf) : abrev_(std::move(abrev)), pdf_(std::move(pdf)) {
    startTimer(100);
  }
  int dialogos = 0, vistas = 0;

 protected:
  void timerEvent(QTimerEvent*) override {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (modal->objectName() == "FormSelecAsig" && modal != respondido_) return Dialogo(*modal);
    if (auto* vista = qobject_cast<report::ReportPreview*>(modal)) Vista(*vista);
  }

 private:
  void Dialogo(QWidget& dialogo) {
    ++dialogos;
    respondido_ = &dialogo;
    dialogo.findChild<wwDBLookupComboDlg*>("wwDBLookupComboDlgNomAsg")->setTexto(abrev_);
    // Clicked from the event loop: the preview it opens runs its own loop,
    // in which this timer must fire again.
    QTimer::singleShot(0, dialogo.findChild<QPushButton*>("BOK"), &QPushButton::click);
  }
  void Vista(report::ReportPreview& vista) {
    ++vistas;
    QTest::qWait(500);  // the pages are painted
    Captura(vista, CAPTURA_HORARIOASIG);
    vista.chooseFile = [this](QWidget*) { return pdf_; };
    vista.saveAction()->trigger();
    vista.reject();
  }

  QString abrev_, pdf_;
  QWidget* respondido_ = nullptr;  // the dialog answered, until it closes
};

// The subject of the first real session: the one the planner asks for.
int AsignaturaDelEjemplo() {
  for (int s = 0; s <= gUltimaSesion; ++s)
    if (EsMiembroReal(gSesiones[s])) return gSesiones[s].asig;
  return kVacio;
}

// What each cell of the week must hold, from the model: (row, day) → lines.
std::map<std::pair<int, int>, std::string> Esperado(int asig) {
  std::map<std::pair<int, int>, std::string> celdas;
  for (int s = 0; s <= gUltimaSesion; ++s) {
    const TSesion& sesion = gSesiones[s];
    if (sesion.asig != asig || sesion.posicion < 0) continue;
    const int dia = sesion.posicion / (gHorasDia * 2), franja = sesion.posicion % (gHorasDia * 2);
    if (franja % Paso() != 0) continue;
    celdas[{franja / Paso(), dia}] += LineaHorarioAsig(sesion);
  }
  return celdas;
}

std::string Escapado(const std::string& cp1252) {
  std::string texto = platform::dbase::test::utf8(cp1252), escapado;
  for (char c : texto) escapado += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  return escapado;
}

void ImprimeUnaAsignatura(const fs::path& ejemplo, const fs::path& carpeta, platform::RecordingUi& ui) {
  velmarin::test::AbreEjemplo(ejemplo);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  velmarin::test::GeneraTodasLasSesiones(ui);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const int asig = AsignaturaDelEjemplo();
  ASSERT_LT(asig, gNumNomAsig);
  const QString abrev = DeCp1252(gNomAsig[asig].ABREV), nombre = DeCp1252(gNomAsig[asig].NOMBRE);

  const QString pdf = QString::fromUtf8(PDF_HORARIOASIG);
  QFile::remove(pdf);
  PlanificadorAsignatura planificador(abrev, pdf);
  QAction* orden = Item("MHorarioAsignat");
  ASSERT_TRUE(orden->isEnabled());
  EXPECT_EQ(orden->text(), QStringLiteral("Horario por asignatura"));
  orden->trigger();
  EXPECT_EQ(planificador.dialogos, 1);
  EXPECT_EQ(planificador.vistas, 1);
  EXPECT_TRUE(ui.events().empty() || ui.events().back().captionUtf8 != "Atención");

  // The scratch table: every period of the day, each placed session of the
  // subject in its cell, nothing else.
  const auto r = platform::dbase::test::readWithDbfread(carpeta / "horarioasig.dbf");
  const auto celdas = Esperado(asig);
  ASSERT_EQ(static_cast<int>(r.records.size()), gHorasDia * 2 / Paso());
  int lineas = 0;
  for (int fila = 0; fila < static_cast<int>(r.records.size()); ++fila) {
    EXPECT_EQ(r.records[fila][1], "s" + std::to_string(fila + 1));
    for (int dia = 0; dia < 7; ++dia) {
      const auto hallada = celdas.find({fila, dia});
      const std::string esperado = hallada == celdas.end() ? "n" : "m" + Escapado(hallada->second);
      EXPECT_EQ(r.records[fila][2 + dia], esperado) << "row " << fila << " day " << dia;
      lineas += hallada != celdas.end();
    }
  }
  EXPECT_GT(lineas, 0);

  QProcess p;
  p.start(PDFTOTEXT, {"-layout", pdf, "-"});
  p.waitForFinished();
  const QString texto = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(texto.contains(QStringLiteral("HORARIO - ") + nombre)) << texto.left(600).toStdString();
  for (int d = 0; d < gNumDias; ++d) EXPECT_TRUE(texto.contains(DeCp1252(gNombresDias[d]))) << d;
}

TEST_F(HorarioAsigXvfb, ElHorarioDeUnaAsignaturaDesdeElMenu) {
  EXPECT_EQ(
      RecorreEjemplo(carpeta_, ui_, [this](const fs::path& ejemplo) { ImprimeUnaAsignatura(ejemplo, carpeta_, ui_); }),
      0);
}

}  // namespace
