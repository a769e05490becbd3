// "&Utilidades" › "&Guardias del día…" in the real Palvex on a real X server
// (Xvfb, a window manager in charge), as the head of studies uses it in the
// morning: the example school opened and generated, the window opened from
// the menu, two absences typed, the proposals with their reasons shown, one
// class given to another teacher, F1 opening the guide at "Guardias", the
// day saved, its sheet printed to PDF from the preview and published as a
// web page beside the web publication, which Chromium opens. Pictures: the
// window with its proposals (CAPTURA_GUARDIAS), the list of candidates open
// (CAPTURA_CANDIDATOS), the sheet in the preview (CAPTURA_HOJA_PREVIA) and
// the published page in Chromium (CAPTURA_HOJA_WEB); then "Historial..."
// shows the history of that term with its chart (CAPTURA_HISTORIAL), and
// "Ajustes..." (CAPTURA_AJUSTES, F1 at "Guardias") turns free teachers off:
// the day shown is proposed again with teachers on guard only.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/guardias/salida.h"
#include "carpeta_programa.h"
#include "chromium.h"
#include "guardias/ajustes_guardias.h"
#include "guardias/coberturas_leidas.h"
#include "guardias/propuestas/horas.h"
#include "guardias/propuestas/semana.h"
#include "guardias/curso/dialogo_historial.h"
#include "guardias/ventana_guardias.h"
#include "orden_externa.h"
#include "palvex_xvfb.h"
#include "platform/ayuda/ayuda.h"
#include "platform/ayuda/formayuda.h"
#include "platform/ui/recordingui.h"
#include "printing/preview/preview.h"
#include "solutions/dialogos_modales.h"

namespace {

namespace fs = std::filesystem;
using velmarin::test::Captura;
using velmarin::test::Item;

constexpr int kEsperaMs = 5000;
constexpr char kFecha[] = "2027-01-12";
const QDate kDia(2027, 1, 12);
constexpr char kTarea[] = "Ficha 7: ecuaciones de primer grado";

class GuardiasXvfb : public velmarin::test::CarpetaPrograma {
 protected:
  velmarin::test::CasaPropia casa_{carpeta_ / "casa"};
};

platform::ayuda::TFormAyuda* Ayuda() {
  platform::ayuda::ServicioAyuda* servicio = platform::ayuda::ServicioActual();
  return servicio ? servicio->Ventana() : nullptr;
}

// What the walk saw in the window, for the checks after Palvex closed.
struct Visto {
  int sesiones = 0;
  int conMotivo = 0;  // sessions whose cover list names a teacher with a reason
  QString seccionAyuda;
  bool guardado = false, impreso = false, publicado = false;
  cobertura::DiaResuelto dia;
  std::string elegido;  // the teacher picked by hand
  cobertura::TablaCurso historial;  // as "Historial de guardias" showed it
  int barras = -1;                  // teachers in its chart
  QString filas;                    // the rows' clock times beside the absences
  SemanaGuardias semana;            // the generated week, as the cover reads it
  QString seccionAjustes;           // F1 in "Ajustes de guardias"
  int libresAntes = -1, libresDespues = -1;  // free teachers among the candidates
  int sesionesTrasAjustes = -1;
};

int CandidatosLibres(const cobertura::DiaResuelto& dia) {
  int libres = 0;
  for (const SesionSinCubrir& s : dia.propuesta.sesiones)
    libres += static_cast<int>(std::count_if(s.candidatos.begin(), s.candidatos.end(),
                                             [](const Candidato& c) { return !c.deGuardia; }));
  return libres;
}

void AnadeAusencia(TFormGuardias& v, const char* profe, const char* horas, const QString& motivo) {
  QTest::mouseClick(v.BAnadirAusencia, Qt::LeftButton);
  const int fila = v.TAusencias->rowCount() - 1;
  static_cast<QComboBox*>(v.TAusencias->cellWidget(fila, TFormGuardias::CAProfesor))->setCurrentText(profe);
  static_cast<QLineEdit*>(v.TAusencias->cellWidget(fila, TFormGuardias::CAHoras))->setText(horas);
  static_cast<QLineEdit*>(v.TAusencias->cellWidget(fila, TFormGuardias::CAMotivo))->setText(motivo);
}

QComboBox* Cubre(TFormGuardias& v, int fila) {
  return static_cast<QComboBox*>(v.TSesiones->cellWidget(fila, TFormGuardias::CSCubre));
}

// F1 in the window: the guide opens at its section, above the window.
QString SeccionConF1(QWidget& v) {
  QWidget* foco = v.focusWidget() ? v.focusWidget() : &v;
  QTest::keyClick(foco, Qt::Key_F1);
  if (!QTest::qWaitFor([] { return Ayuda() && Ayuda()->isVisible(); }, kEsperaMs)) return {};
  const QString seccion = Ayuda()->SeccionActual();
  Ayuda()->close();
  return seccion;
}

// The planner's morning in the window, from the date to the web page.
void UsaLaVentana(TFormGuardias& v, Visto& visto, const fs::path& pdf) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v, kEsperaMs));
  v.DEFecha->setDate(kDia);
  AnadeAusencia(v, "MAT01", "", QString());
  AnadeAusencia(v, "LEN03", "1-2,5", QStringLiteral("Médico"));
  visto.filas = v.LFilas->isVisible() ? v.LFilas->text() : QString();
  QTest::mouseClick(v.BProponer, Qt::LeftButton);
  visto.sesiones = v.TSesiones->rowCount();
  int otra = -1;
  for (int fila = 0; fila < visto.sesiones; ++fila) {
    if (Cubre(v, fila)->count() > 1) ++visto.conMotivo;
    if (otra < 0 && Cubre(v, fila)->count() > 2) otra = fila;
  }
  ASSERT_GE(otra, 0);
  QTest::keyClicks(v.TSesiones->cellWidget(0, TFormGuardias::CSTarea), QString::fromLatin1(kTarea));
  Captura(v, CAPTURA_GUARDIAS);

  // The planner opens the list of one class and picks the second.
  Cubre(v, otra)->showPopup();
  QTest::qWait(velmarin::test::kEsperaPintadoMs);
  velmarin::test::CapturaPantalla(CAPTURA_CANDIDATOS);
  Cubre(v, otra)->hidePopup();
  Cubre(v, otra)->setCurrentIndex(1);
  visto.elegido = Cubre(v, otra)->currentData().toString().toStdString();

  visto.seccionAyuda = SeccionConF1(v);
  QTest::mouseClick(v.BGuardar, Qt::LeftButton);
  visto.guardado = v.LEstado->text().startsWith(QStringLiteral("Guardadas las guardias del"));
  visto.dia = v.DiaMostrado();

  const auto previa = report::ReportPreview::runner();
  report::ReportPreview::runner() = [&](report::ReportPreview& p) {
    p.resize(1000, 980);
    p.show();
    Captura(p, CAPTURA_HOJA_PREVIA);
    visto.impreso = p.saveAs(QString::fromStdString(pdf.string()));
    p.close();
  };
  QTest::mouseClick(v.BImprimir, Qt::LeftButton);
  report::ReportPreview::runner() = previa;

  QTest::mouseClick(v.BPublicar, Qt::LeftButton);
  visto.publicado = v.LEstado->text().startsWith(QStringLiteral("Se ha publicado la hoja del día"));

  AlAparecer("DialogoHistorialGuardias", [&visto](QWidget& w) {
    auto& h = static_cast<guardias_curso::DialogoHistorialGuardias&>(w);
    if (!QTest::qWaitForWindowExposed(&h, kEsperaMs)) return h.reject();
    QTest::qWait(velmarin::test::kEsperaPintadoMs);
    Captura(h, CAPTURA_HISTORIAL);
    visto.historial = h.Tabla();
    visto.barras = h.TablaHistorial->model()->rowCount();
    QTest::mouseClick(h.BCerrar, Qt::LeftButton);
  });
  QTest::mouseClick(v.BHistorial, Qt::LeftButton);

  visto.libresAntes = CandidatosLibres(v.DiaMostrado());
  AlAparecer("FormAjustesGuardias", [&visto](QWidget& w) {
    auto& d = static_cast<TFormAjustesGuardias&>(w);
    if (!QTest::qWaitForWindowExposed(&d, kEsperaMs)) return d.reject();
    QTest::qWait(velmarin::test::kEsperaPintadoMs);
    Captura(d, CAPTURA_AJUSTES);
    visto.seccionAjustes = SeccionConF1(d);
    QTest::mouseClick(d.CBLibresPresentes, Qt::LeftButton);
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BAceptar")), Qt::LeftButton);
  });
  QTest::mouseClick(v.BAjustes, Qt::LeftButton);
  visto.libresDespues = CandidatosLibres(v.DiaMostrado());
  visto.sesionesTrasAjustes = v.TSesiones->rowCount();
  QTest::mouseClick(v.BCerrar, Qt::LeftButton);
}

TEST_F(GuardiasXvfb, LasGuardiasDelDiaDelEjemploGenerado) {
  const fs::path pdf = carpeta_ / "guardias-hoja.pdf";
  const fs::path pagina = carpeta_ / "EJEMPLO-web" / cobertura::NombreHoja(kFecha);
  Visto visto;
  std::vector<std::string> mensajes;  // what the window said in boxes
  EXPECT_EQ(velmarin::test::EnPalvex(ui_, [&] {
              velmarin::test::AbreEjemplo(carpeta_ / "EJEMPLO.DAT", kEsperaMs);
              velmarin::test::GeneraTodasLasSesiones(ui_, platform::Answer::Yes);
              visto.semana = LeeSemanaGuardias({});
              const std::size_t antes = ui_.messages().size();
              AlAparecer("FormGuardias", [&](QWidget& w) { UsaLaVentana(static_cast<TFormGuardias&>(w), visto, pdf); });
              Item("MGuardiasDia")->trigger();
              for (std::size_t i = antes; i < ui_.messages().size(); ++i) mensajes.push_back(ui_.messages()[i].textUtf8);
            }),
            0);
  // The window said nothing in a box: every step went through.
  EXPECT_EQ(mensajes, std::vector<std::string>{});
  ASSERT_GT(visto.sesiones, 0);
  EXPECT_GT(visto.conMotivo, 0);
  EXPECT_EQ(visto.seccionAyuda, QStringLiteral("guardias"));
  EXPECT_TRUE(visto.guardado);
  EXPECT_TRUE(visto.impreso);
  EXPECT_TRUE(visto.publicado);

  // The grid is in half hours: the rows typed are named by their times.
  EXPECT_TRUE(visto.filas.startsWith(QStringLiteral("Horas del día: 1: 08:00–08:30, 2: 08:30–09:00, 3: 09:00–09:30")))
      << visto.filas.toStdString();
  // MAT01, away all day, leaves each of its Tuesday lessons with a group
  // once, named by its clock times, whole, and covered by one teacher for
  // all of it; no one covers two classes at once.
  std::vector<std::string> clasesMat01, filasMat01;
  const int mat01 = visto.semana.Profe("MAT01");
  for (const SesionSemana& s : visto.semana.sesiones)
    if (s.profe == mat01 && s.dia == visto.dia.propuesta.dia && !s.grupo.empty() && !s.guardia)
      clasesMat01.push_back(NombreTramo(visto.semana, s.periodo, s.periodos) + " " + s.grupo);
  std::map<std::string, std::vector<std::pair<int, int>>> cubiertos;  // by teacher, the rows covered
  for (const SesionSinCubrir& s : visto.dia.propuesta.sesiones) {
    if (s.ausente == "MAT01") filasMat01.push_back(s.hora + " " + s.grupo);
    if (s.candidatos.empty()) continue;
    EXPECT_TRUE(s.candidatos.front().deGuardia) << s.hora << " " << s.grupo << ": " << s.motivo;
    for (const auto& [desde, hasta] : cubiertos[s.candidatos.front().profe])
      EXPECT_TRUE(s.periodo + s.periodos <= desde || hasta <= s.periodo) << s.hora << " " << s.candidatos.front().profe;
    cubiertos[s.candidatos.front().profe].push_back({s.periodo, s.periodo + s.periodos});
  }
  std::sort(clasesMat01.begin(), clasesMat01.end());
  std::sort(filasMat01.begin(), filasMat01.end());
  EXPECT_FALSE(clasesMat01.empty());
  EXPECT_EQ(filasMat01, clasesMat01);

  // The history beside the timetable holds the day as the window saved it,
  // the hand-picked teacher among its covers.
  const auto leido = test_support::EjecutaEn(PYTHON3, carpeta_, {LEE_GUARDIAS, "coberturas",
                                                                 (carpeta_ / "EJEMPLO.guardias.sqlite").string()});
  ASSERT_EQ(leido.estado, 0) << leido.errores;
  const std::vector<std::string> lineas = test_support::Lineas(leido.salida);
  EXPECT_EQ(lineas, test_support::LineasCoberturas(visto.dia.aGuardar));
  EXPECT_EQ(static_cast<int>(lineas.size()), visto.sesiones);
  EXPECT_EQ(std::count_if(lineas.begin(), lineas.end(),
                          [&](const std::string& l) { return l.ends_with(" a_mano " + visto.elegido); }),
            1);

  const auto info = test_support::EjecutaEn(PDFINFO, carpeta_, {pdf.string()});
  EXPECT_NE(info.salida.find("Pages:           1\n"), std::string::npos) << info.salida;
  const auto texto = test_support::EjecutaEn(PDFTOTEXT, carpeta_, {"-layout", pdf.string(), "-"});
  EXPECT_NE(texto.salida.find("Guardias del 12/01/2027"), std::string::npos) << texto.salida;
  EXPECT_NE(texto.salida.find(kTarea), std::string::npos) << texto.salida;

  ASSERT_TRUE(fs::exists(pagina));
  const test_support::Ejecucion captura = test_support::CapturaChromium(pagina, CAPTURA_HOJA_WEB);
  EXPECT_EQ(captura.estado, 0) << captura.errores;
  const test_support::Ejecucion dom = test_support::DomChromium(pagina);
  EXPECT_NE(dom.salida.find("<h1>Guardias del 12/01/2027</h1>"), std::string::npos) << dom.salida;
  EXPECT_NE(dom.salida.find("<td>" + visto.elegido + "</td>"), std::string::npos);
  EXPECT_NE(dom.salida.find(std::string("<td>") + kTarea + "</td>"), std::string::npos);

  // The history of that term counts exactly the periods the day covered,
  // by teacher, and lists every teacher of its table.
  EXPECT_EQ(visto.historial.fecha, kFecha);
  EXPECT_EQ(visto.barras, static_cast<int>(visto.historial.filas.size()));
  std::map<std::string, double> cubiertas, enHistorial;
  for (const guardias::Cobertura& c : visto.dia.aGuardar.coberturas)
    if (c.eleccion != guardias::Eleccion::SinCubrir) cubiertas[c.cubridor] += c.duracion;
  for (const cobertura::FilaCurso& f : visto.historial.filas)
    if (f.cubiertasTrimestre > 0) enHistorial[f.profesor] = f.cubiertasTrimestre;
  EXPECT_EQ(enHistorial, cubiertas);

  // Free teachers turned off in "Ajustes de guardias": stored in the
  // history, and the same classes proposed again with none of them.
  EXPECT_EQ(visto.seccionAjustes, QStringLiteral("guardias"));
  EXPECT_GT(visto.libresAntes, 0);
  EXPECT_EQ(visto.libresDespues, 0);
  EXPECT_EQ(visto.sesionesTrasAjustes, visto.sesiones);
  const auto ajustes = test_support::EjecutaEn(PYTHON3, carpeta_, {LEE_GUARDIAS, "ajustes",
                                                                   (carpeta_ / "EJEMPLO.guardias.sqlite").string()});
  const std::vector<std::string> guardados = test_support::Lineas(ajustes.salida);
  EXPECT_EQ(std::count(guardados.begin(), guardados.end(), "guardias.libres_presentes 0"), 1) << ajustes.salida;
}

}  // namespace
