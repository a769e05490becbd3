// A large school as a planner meets it in the real Palvex on a screen of
// 1600x1200 (Xvfb): a fresh home and program folder; the example opened,
// then a synthetic school of 1 200 rings on a day of nine periods, written
// without its settings file. Its group timetable shows a row for each of the
// nine periods, numbered (the file knows no clock time). "&Generar" ›
// "&Poner" › "&Todas las sesiones" runs to its first wait, where "Completar"
// places every session while the dialog's "Sin colocar" falls; the run is
// taken back and made twice more, and the process holds about the memory it
// held after the first. The first group's timetable is then printed to PDF
// and read back with pdftotext and pdftoppm. The seconds from "&Generar" to
// every session placed are noted as a property, to compare with
// palvex-generar by hand.
//
// Pictures, at the top of the build folder: grande_horas.png (the nine
// rows), grande_pausa.png (the first wait), grande_final.png (the end),
// grande_grupo.pdf and grande_grupo.png (the printed page).
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "engine/cadenas.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo.h"
#include "fixtures/archivo_escuela.h"
#include "fixtures/camino_palvex.h"
#include "fixtures/catalogo.h"
#include "generation/completar.h"
#include "generation/dialogos/formgenerar.h"
#include "palvex_xvfb.h"
#include "planificador_espera.h"
#include "platform/files/memoria.h"
#include "printing/preview/preview.h"
#include "shell/comandos_archivo.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/paneles.h"
#include "solutions/datos/rejilla.h"
#include "solutions/drawgrid.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;
constexpr int kCadaMs = 100;
constexpr int kMuestraMs = 20;  // how often "Sin colocar" is read while Completar runs
constexpr int kLimiteCompletarS = 120;
constexpr int kPeriodos = 9;
constexpr int kEjecuciones = 3;
constexpr std::uint64_t kMargenMemoria = 20ull << 20;
constexpr double kPartePagina = 0.85;  // of the page's width and height, inked
constexpr char kFamilia[] = "Sintetica1200AjustadaP9";
constexpr char kArchivoEscuela[] = "GRANDE.DAT";

using velmarin::test::Captura;
using velmarin::test::Item;

QString Q(std::string_view v) { return QString::fromLatin1(v.data(), static_cast<qsizetype>(v.size())); }

using velmarin::test::BotonDe;

// What one run showed the planner.
struct Ejecucion {
  bool espero = false;
  std::optional<ResultadoCompletar> resultado;
  std::vector<QString> sinColocar;  // the dialog's count while Completar ran, each change once
  QString sinColocarAlFinal;
  double segundos = 0;  // from "&Generar" to the end of Completar
};

// The generation dialog, whenever it is up: the seed typed and "&Generar"
// pressed; at the first wait, "Completar" with the dialog's limit, the count
// read every few milliseconds while it runs; at the end, "&Salir".
class PlanificadorQueCompleta : public velmarin::test::PlanificadorHastaLaEspera {
 public:
  PlanificadorQueCompleta(Ejecucion& ejecucion, const char* captura) : ejecucion_(ejecucion), captura_(captura) {}

 protected:
  void AlGenerar() override { cronometro_.start(); }

  void EnLaEspera(QWidget& dialogo) override {
    ejecucion_.espero = true;
    if (captura_) Captura(dialogo, captura_);
    auto* cuenta = dialogo.findChild<QLabel*>("labSinColSes");
    QTimer muestras;
    QObject::connect(&muestras, &QTimer::timeout, [this, cuenta] { Anota(cuenta->text()); });
    dialogo.findChild<QSpinBox*>("EdLimiteCompletar")->setValue(kLimiteCompletarS);
    muestras.start(kMuestraMs);
    BotonDe(dialogo, "BCompletar")->click();
    muestras.stop();
    ejecucion_.segundos = static_cast<double>(cronometro_.elapsed()) / 1000.0;
    ejecucion_.resultado = FormGenerar ? FormGenerar->UltimoCompletar() : std::nullopt;
    ejecucion_.sinColocarAlFinal = cuenta->text();
  }

 private:
  void Anota(const QString& cuenta) {
    if (ejecucion_.sinColocar.empty() || ejecucion_.sinColocar.back() != cuenta) ejecucion_.sinColocar.push_back(cuenta);
  }

  Ejecucion& ejecucion_;
  const char* captura_;
  QElapsedTimer cronometro_;
};

// "&Todas las sesiones" to its first wait and "Completar" there.
Ejecucion GeneraYCompleta(platform::RecordingUi& ui, const char* captura) {
  Ejecucion ejecucion;
  ui.queueAnswer(platform::Answer::No);  // " ¿ HACER COMPROBACIONES ? "
  PlanificadorQueCompleta planificador(ejecucion, captura);
  Item("MPonerTodas")->trigger();
  EXPECT_TRUE(planificador.salido());
  QApplication::processEvents();
  return ejecucion;
}

// The counts "Sin colocar" showed while Completar ran, as numbers.
std::vector<int> Cuentas(const Ejecucion& e) {
  std::vector<int> cuentas;
  for (const QString& texto : e.sinColocar) cuentas.push_back(texto.toInt());
  return cuentas;
}

std::uint64_t Memoria() { return platform::residentMemory().value_or(0); }

// The print options and the preview, whenever they are up: only the
// timetable on show, accepted; the pages saved as PDF, the preview closed.
class PlanificadorImprimiendo : public QObject {
 public:
  explicit PlanificadorImprimiendo(QString pdf) : pdf_(std::move(pdf)) { reloj_ = startTimer(kCadaMs); }

 protected:
  void timerEvent(QTimerEvent*) override {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (modal->objectName() == "FormSelecImprimir") {
      modal->findChild<QCheckBox*>("CBHorActual")->setChecked(true);
      modal->findChild<QPushButton*>("BOK")->click();
      return;
    }
    auto* vista = qobject_cast<report::ReportPreview*>(modal);
    if (!vista) return;
    vista->chooseFile = [this](QWidget*) { return pdf_; };
    vista->saveAction()->trigger();
    vista->reject();
  }

 private:
  QString pdf_;
  int reloj_ = 0;
};

QString Ejecuta(const char* programa, const QStringList& argumentos) {
  QProcess p;
  p.start(QString::fromUtf8(programa), argumentos);
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The share of the page's width and height that its inked pixels span.
QSizeF PartePintada(const QImage& pagina) {
  int izquierda = pagina.width(), derecha = -1, arriba = pagina.height(), abajo = -1;
  for (int y = 0; y < pagina.height(); ++y)
    for (int x = 0; x < pagina.width(); ++x) {
      if (qGray(pagina.pixel(x, y)) > 200) continue;
      izquierda = std::min(izquierda, x);
      derecha = std::max(derecha, x);
      arriba = std::min(arriba, y);
      abajo = std::max(abajo, y);
    }
  if (derecha < 0) return {};
  return {static_cast<double>(derecha - izquierda + 1) / pagina.width(),
          static_cast<double>(abajo - arriba + 1) / pagina.height()};
}

class EscuelaGrandeXvfb : public velmarin::test::CarpetaPrograma {
 protected:
  // The school written as its file, without the settings file beside it.
  fs::path EscribeSinConfiguracion() {
    const fs::path escuela = carpeta_ / kArchivoEscuela;
    EXPECT_EQ(ReservaModelo(), 1);
    const bool escrita = fixtures::EscribeEscuela(*fixtures::EscuelaDelCatalogo(kFamilia), escuela);
    LiberaModelo();
    EXPECT_TRUE(escrita);
    fs::remove(fs::path(escuela).replace_extension(".CFG"));
    return escuela;
  }

  velmarin::test::CasaPropia casa_{carpeta_ / "casa"};
};

TEST_F(EscuelaGrandeXvfb, NueveHorasCompletarDesdeLaEsperaYMemoriaEstable) {
  // The sanitizer pass asks for the small school instead of the whole ones
  // (fixtures::EscuelaEntera); this walk is about a large one.
  if (std::getenv("VELMARIN_ESCUELA_ENTERA")) GTEST_SKIP() << "a walk of a large school";
  const fs::path escuela = EscribeSinConfiguracion();
  ASSERT_FALSE(fs::exists(fs::path(escuela).replace_extension(".CFG")));

  int filas = 0;
  std::vector<std::string> leyendas;
  std::vector<Ejecucion> ejecuciones;
  std::vector<std::uint64_t> memoria;
  QString grupo;
  std::set<QString> materias;  // of the printed group's classes outside option blocks (a cell shows all of them)
  const int codigo = velmarin::test::EnPalvex(ui_, [&] {
    velmarin::test::AbreEjemplo(carpeta_ / "EJEMPLO.DAT", kEsperaMs);
    velmarin::test::AbreEjemplo(escuela, kEsperaMs);
    FijaElegirArchivo({});
    ASSERT_EQ(gHorasDia, kPeriodos);
    MainForm->setGeometry(MainForm->screen()->availableGeometry());
    QApplication::processEvents();
    ASSERT_NE(MarcoSoluc, nullptr);
    velmarin::test::MuestraPagina(*MarcoSoluc, "TabGrupo");
    auto* rejilla = MarcoSoluc->findChild<TDrawGrid*>("DrawGridGrup");
    ASSERT_NE(rejilla, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([rejilla] { return rejilla->isVisible(); }, kEsperaMs));
    const TGeometriaRejilla& g = rejilla->Geometria();
    filas = g.Filas();
    for (int h = g.K; h < g.HoraHasta * 2; h += g.Paso) leyendas.push_back(LeyendaHora(0, h));
    Captura(*MainForm, CAPTURA_HORAS);

    const char* capturas[kEjecuciones] = {CAPTURA_PAUSA, nullptr, nullptr};
    for (int i = 0; i < kEjecuciones; ++i) {
      if (i > 0) Item("MDeshacer")->trigger();  // back to the school with nothing placed
      QApplication::processEvents();
      ejecuciones.push_back(GeneraYCompleta(ui_, capturas[i]));
      velmarin::test::EsperaHorarioCompleto();
      memoria.push_back(Memoria());
      if (i == 0) Captura(*MainForm, CAPTURA_FINAL);
    }

    // The planner clicks into the data frame, then into the timetables: the
    // solution frame takes the window, and "&Imprimir" prints its page.
    velmarin::test::ActivaMarco(*MarcoDatos, MainForm->Paneles().PanelSBDatos);
    velmarin::test::ActivaMarco(*MarcoSoluc, MainForm->Paneles().PanelSBSoluc);
    velmarin::test::MuestraPagina(*MarcoSoluc, "TabGrupo");
    QFile::remove(QString::fromUtf8(PDF_GRUPO));
    PlanificadorImprimiendo impresor(QString::fromUtf8(PDF_GRUPO));
    Item("MImprimir")->trigger();
    grupo = Q(TextoCampo(gGrupos[0].ABREV));
    for (int s = 0; s <= gUltimaSesion; ++s)
      if (EsMiembroReal(gSesiones[s]) && GrupSesion(gSesiones[s]) == 0 && gSesiones[s].NCON == kVacio)
        materias.insert(Q(TextoCampo(gNomAsig[gSesiones[s].asig].ABREV)));
    ui_.queueAnswer(platform::Answer::No);  // the close asks to save: no
  });
  EXPECT_EQ(codigo, 0);

  EXPECT_EQ(filas, kPeriodos + 1);  // the heading row and one per period
  EXPECT_EQ(leyendas, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));

  ASSERT_EQ(ejecuciones.size(), static_cast<std::size_t>(kEjecuciones));
  for (const Ejecucion& e : ejecuciones) {
    ASSERT_TRUE(e.espero) << "a run ended without a wait";
    ASSERT_TRUE(e.resultado.has_value());
    EXPECT_EQ(e.resultado->fin, FinCompletar::Completo);
    EXPECT_EQ(e.sinColocarAlFinal, QStringLiteral("0"));
  }
  // The count fell while the first Completar ran: two counts above zero at
  // least, each below the one before.
  const std::vector<int> cuentas = Cuentas(ejecuciones[0]);
  std::vector<int> antesDelFinal;
  for (int c : cuentas)
    if (c > 0) antesDelFinal.push_back(c);
  EXPECT_GE(antesDelFinal.size(), 2u) << ::testing::PrintToString(cuentas);
  for (std::size_t i = 1; i < cuentas.size(); ++i) EXPECT_LT(cuentas[i], cuentas[i - 1]) << ::testing::PrintToString(cuentas);

  ASSERT_EQ(memoria.size(), static_cast<std::size_t>(kEjecuciones));
  ASSERT_GT(memoria[0], 0u) << "the system does not say the process's memory";
  EXPECT_LE(memoria[2], memoria[0] + kMargenMemoria) << memoria[0] << " then " << memoria[2];

  const QString texto = Ejecuta(PDFTOTEXT, {QStringLiteral("-layout"), QString::fromUtf8(PDF_GRUPO), QStringLiteral("-")});
  // The first group's timetable alone on its page, every subject it is
  // taught as a whole group printed whole.
  EXPECT_EQ(texto.count(QStringLiteral("HORARIO - GRUPO")), 1) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("P.: 1")));
  EXPECT_FALSE(texto.contains(QStringLiteral("P.: 2")));
  EXPECT_TRUE(texto.contains(grupo)) << grupo.toStdString();
  ASSERT_FALSE(materias.empty());
  for (const QString& m : materias)
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(m)))))
        << m.toStdString() << " in\n" << texto.toStdString();
  ASSERT_EQ(Ejecuta(PDFTOPPM, {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                              QString::fromUtf8(PDF_GRUPO), QString::fromUtf8(PAGINA_GRUPO)}),
            QString());
  const QSizeF parte = PartePintada(QImage(QString::fromUtf8(PAGINA_GRUPO) + QStringLiteral(".png")));
  // The grid uses the page: what is inked spans most of its width and height.
  EXPECT_GT(parte.width(), kPartePagina) << parte.width();
  EXPECT_GT(parte.height(), kPartePagina) << parte.height();

  RecordProperty("segundos_hasta_completo", std::to_string(ejecuciones[0].segundos));
  RecordProperty("memoria_primera", std::to_string(memoria[0]));
  RecordProperty("memoria_tercera", std::to_string(memoria[2]));
  std::printf("segundos hasta completo: %.2f; memoria tras la primera y la tercera: %llu, %llu\n",
              ejecuciones[0].segundos, static_cast<unsigned long long>(memoria[0]),
              static_cast<unsigned long long>(memoria[2]));
}

}  // namespace
