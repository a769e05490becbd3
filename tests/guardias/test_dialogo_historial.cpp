// "Historial de guardias" offscreen with real widgets, on the small school
// with guard duty placed and a history written through the store: the rows
// (a teacher renamed in the timetable followed, one who left listed), the
// sorting and the chart following it, the chart's values equal to the table,
// the exports through their buttons, a history never created by opening, and a damaged one
// refused untouched. The dialog's picture is left in the build folder
// (historial_guardias.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QFileDialog>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/guardias/exporta_curso.h"
#include "app/guardias/union.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "fixtures/guardias_escuela.h"
#include "guardias/curso/dialogo_historial.h"
#include "guardias/curso/grafico_historial.h"
#include "guardias/curso/modelo_historial.h"
#include "guardias/historial/historial.h"
#include "guardias/propuestas/semana.h"
#include "platform/ayuda/ayuda.h"
#include "platform/ayuda/formayuda.h"
#include "platform/tempfolder.h"

namespace cobertura {
void PrintTo(const FilaCurso& f, std::ostream* os) {
  *os << f.profesor << (f.enHorario ? "" : " (fuera)") << " " << f.cubiertasTrimestre << "/" << f.guardiasTrimestre
      << " " << f.cubiertasCurso << "/" << f.guardiasCurso;
}
}  // namespace cobertura

namespace {

using cobertura::ColumnaCurso;
using guardias_curso::DialogoHistorialGuardias;
using platform::test_support::TempFolder;

constexpr int kMinimoLibres = 6;
constexpr int kHoras = 2;  // half-slots per period: the small school's grid is in whole hours
constexpr char kNuevaAbrev[] = "NUEVO1";
constexpr char kSeFue[] = "IDO01";
constexpr int kIdSeFue = 99999;  // a teacher record ID the timetable does not have
const QDate kConsulta(2027, 1, 15);

class DialogoHistorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ReservaModelo());
    ASSERT_TRUE(fixtures::EscuelaConGuardias(fixtures::Escuela::Pequena, kMinimoLibres));
    ASSERT_EQ(::Paso(), kHoras);
    const SemanaGuardias semana = LeeSemanaGuardias({});
    for (int p = 0; p < static_cast<int>(semana.profes.size()); ++p)
      if (semana.TieneGuardias(p)) deGuardia_.push_back(semana.profes[static_cast<std::size_t>(p)]);
    ASSERT_GE(deGuardia_.size(), 4u);
  }
  void TearDown() override { LiberaModelo(); }

  static std::vector<guardias::ProfesorHorario> Claustro() {
    std::vector<guardias::ProfesorHorario> claustro{{kIdSeFue, kSeFue}};
    for (int i = 0; i < gNumProfes; ++i) claustro.push_back({gProfes[i].ID, gProfes[i].ABREV});
    return claustro;
  }

  // A day on which `ausente` is away and each cover is one of its sessions,
  // covered by the teacher given for the length given (in half-slots).
  static guardias::DiaGuardias Dia(const char* fecha, const std::string& ausente,
                                   const std::vector<std::pair<std::string, int>>& coberturas) {
    guardias::DiaGuardias d{fecha, {{ausente, true, {}, ""}}, {}, {}, 0};
    int linea = 1;
    for (const auto& [cubridor, duracion] : coberturas)
      d.coberturas.push_back({2 * linea, linea, 0, "1A", "MAT", ausente, duracion, guardias::Eleccion::AMano, cubridor}),
          ++linea;
    return d;
  }

  // The history: G1 covers one period in the first term and two in the
  // second; G2 one in the first; G3, renamed afterwards, one in the second;
  // a teacher who left, one in the first. The last on guard is the one
  // absent.
  void EscribeHistorial() {
    std::string error;
    const auto h = guardias::HistorialGuardias::Abre(historial_, error);
    ASSERT_TRUE(h) << error;
    const std::string& ausente = deGuardia_.back();
    std::vector<guardias::DiaGuardias> dias{
        Dia("2026-10-05", ausente, {{deGuardia_[0], 2}, {kSeFue, 2}}),
        Dia("2026-11-10", ausente, {{deGuardia_[1], 2}}),
        Dia("2027-01-12", ausente, {{deGuardia_[0], 4}, {deGuardia_[2], 2}}),
        // After the date asked for: counts for nothing.
        Dia("2027-01-20", ausente, {{deGuardia_[1], 2}}),
    };
    for (guardias::DiaGuardias& d : dias) ASSERT_TRUE(h->GuardaDia(d, Claustro()).Ok()) << d.fecha;
  }

  // G3 renamed in the timetable, as the data entry would.
  void RenombraTercero() {
    for (int i = 0; i < gNumProfes; ++i)
      if (deGuardia_[2] == gProfes[i].ABREV) CopiaTexto(gProfes[i].ABREV, kNuevaAbrev);
  }

  TempFolder carpeta_;
  const QString horario_ = QString::fromStdString((carpeta_ / "PEQUENA.DAT").string());
  const std::string historial_ = (carpeta_ / "PEQUENA.guardias.sqlite").string();
  std::vector<std::string> deGuardia_;
};

const cobertura::FilaCurso* Fila(const cobertura::TablaCurso& t, const std::string& profesor) {
  for (const cobertura::FilaCurso& f : t.filas)
    if (f.profesor == profesor) return &f;
  return nullptr;
}

// The chart's categories from the top down and each bar set's values by them.
struct Grafico {
  QStringList profesores;
  std::map<QString, std::map<QString, double>> valores;  // set's object name -> teacher -> value
};

Grafico LeeGrafico(QChartView& vista) {
  Grafico g;
  const QList<QAbstractSeries*> series = vista.chart()->series();
  EXPECT_EQ(series.size(), 1);
  auto* barras = qobject_cast<QHorizontalBarSeries*>(series.value(0));
  if (barras == nullptr) return g;
  const auto ejes = barras->attachedAxes();
  for (QAbstractAxis* eje : ejes)
    if (auto* categorias = qobject_cast<QBarCategoryAxis*>(eje)) g.profesores = categorias->categories();
  std::reverse(g.profesores.begin(), g.profesores.end());  // drawn bottom up
  for (QBarSet* set : barras->barSets())
    for (int i = 0; i < set->count(); ++i)
      g.valores[set->objectName()][g.profesores[g.profesores.size() - 1 - i]] = set->at(i);
  return g;
}

QStringList FilasDeLaVista(QTableView& vista, ColumnaCurso columna) {
  QStringList textos;
  for (int r = 0; r < vista.model()->rowCount(); ++r)
    textos << vista.model()->index(r, static_cast<int>(columna)).data().toString();
  return textos;
}

TEST_F(DialogoHistorialTest, LaTablaYElGraficoMuestranElHistorialDelTrimestreYElCurso) {
  EscribeHistorial();
  RenombraTercero();
  DialogoHistorialGuardias d(horario_);
  d.FijaFecha(kConsulta);
  ASSERT_EQ(d.Error(), "");
  const cobertura::TablaCurso& t = d.Tabla();

  // Exactly what the store holds before the date, the rename followed.
  const std::vector<guardias::RecuentoProfesor> esperado{
      {deGuardia_[0], 1, 4, 2, 6}, {deGuardia_[1], 0, 0, 1, 2}, {kNuevaAbrev, 1, 2, 1, 2}, {kSeFue, 0, 0, 1, 2}};
  const cobertura::TablaCurso calculada =
      cobertura::CalculaTablaCurso(LeeSemanaGuardias({}), esperado,
                                   cobertura::CursoDe({2027, 1, 15}, AjustesGuardias{}), "2027-01-15", kHoras);
  EXPECT_EQ(t.filas, calculada.filas);
  EXPECT_EQ(t.trimestre, 2);
  ASSERT_TRUE(Fila(t, deGuardia_[0]));
  EXPECT_EQ(Fila(t, deGuardia_[0])->cubiertasTrimestre, 2);
  EXPECT_EQ(Fila(t, deGuardia_[0])->cubiertasCurso, 3);
  ASSERT_TRUE(Fila(t, kNuevaAbrev));
  EXPECT_TRUE(Fila(t, kNuevaAbrev)->enHorario);
  EXPECT_EQ(Fila(t, kNuevaAbrev)->cubiertasTrimestre, 1);
  EXPECT_FALSE(Fila(t, deGuardia_[2]));
  ASSERT_TRUE(Fila(t, kSeFue));
  EXPECT_FALSE(Fila(t, kSeFue)->enHorario);
  EXPECT_GT(Fila(t, deGuardia_[0])->guardiasCurso, Fila(t, deGuardia_[0])->guardiasTrimestre);
  EXPECT_EQ(d.LResumen->text().toStdString(), cobertura::ResumenTablaCurso(t));

  // The view shows every row with the exports' texts, by abbreviation first.
  ASSERT_EQ(d.TablaHistorial->model()->rowCount(), static_cast<int>(t.filas.size()));
  for (int r = 0; r < static_cast<int>(t.filas.size()); ++r)
    for (int c = 0; c < cobertura::kColumnasCurso; ++c)
      EXPECT_EQ(d.TablaHistorial->model()->index(r, c).data().toString().toStdString(),
                cobertura::TextoCelda(t.filas[static_cast<std::size_t>(r)], static_cast<ColumnaCurso>(c)));

  // The chart: a bar per teacher for the term's covers and guard periods.
  const Grafico g = LeeGrafico(*d.GraficoHistorial);
  EXPECT_EQ(g.profesores, FilasDeLaVista(*d.TablaHistorial, ColumnaCurso::Profesor));
  for (const cobertura::FilaCurso& f : t.filas) {
    const QString p = QString::fromStdString(f.profesor);
    EXPECT_EQ(g.valores.at(guardias_curso::kSerieCubiertas).at(p), f.cubiertasTrimestre) << f.profesor;
    EXPECT_EQ(g.valores.at(guardias_curso::kSerieGuardias).at(p), f.guardiasTrimestre) << f.profesor;
  }

  d.show();
  QApplication::processEvents();
  EXPECT_TRUE(d.grab().save(QStringLiteral(CARPETA_SALIDA "/historial_guardias.png")));
}

TEST_F(DialogoHistorialTest, OrdenarLaTablaOrdenaElGraficoYLasCifrasComoNumeros) {
  EscribeHistorial();
  DialogoHistorialGuardias d(horario_);
  d.FijaFecha(kConsulta);
  ASSERT_EQ(d.Error(), "");
  const struct {
    ColumnaCurso columna;
    Qt::SortOrder orden;
  } casos[] = {{ColumnaCurso::CubiertasCurso, Qt::DescendingOrder},
               {ColumnaCurso::GuardiasCurso, Qt::AscendingOrder},
               {ColumnaCurso::ProporcionCurso, Qt::DescendingOrder},
               {ColumnaCurso::ProporcionCurso, Qt::AscendingOrder}};
  for (const auto& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.columna) * 10 + c.orden);
    d.TablaHistorial->sortByColumn(static_cast<int>(c.columna), c.orden);
    QAbstractItemModel& m = *d.TablaHistorial->model();
    std::vector<double> valores;
    for (int r = 0; r < m.rowCount(); ++r)
      valores.push_back(m.index(r, static_cast<int>(c.columna)).data(guardias_curso::kRolOrden).toDouble());
    std::vector<double> ordenados = valores;
    if (c.orden == Qt::AscendingOrder) std::sort(ordenados.begin(), ordenados.end());
    else std::sort(ordenados.rbegin(), ordenados.rend());
    EXPECT_EQ(valores, ordenados);
    EXPECT_EQ(LeeGrafico(*d.GraficoHistorial).profesores, FilasDeLaVista(*d.TablaHistorial, ColumnaCurso::Profesor));
  }
  // A teacher without guard periods has no ratio: first going up, "—".
  d.TablaHistorial->sortByColumn(static_cast<int>(ColumnaCurso::ProporcionCurso), Qt::AscendingOrder);
  EXPECT_EQ(d.TablaHistorial->model()->index(0, static_cast<int>(ColumnaCurso::ProporcionCurso)).data().toString(),
            QStringLiteral("—"));
}

// The user's path: the button, the file dialog proposing a name beside the
// timetable, a name typed without its suffix.
TEST_F(DialogoHistorialTest, CadaBotonDeExportarEscribeLaTablaDeLaVentana) {
  EscribeHistorial();
  DialogoHistorialGuardias d(horario_);
  d.FijaFecha(kConsulta);
  ASSERT_EQ(d.Error(), "");
  const struct {
    QPushButton* boton;
    const char* sufijo;
  } casos[] = {{d.BExportarCsv, "csv"}, {d.BExportarExcel, "xlsx"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sufijo);
    QString propuesto;
    QTimer::singleShot(0, &d, [&] {
      auto* elige = d.findChild<QFileDialog*>(QStringLiteral("DialogoExportarHistorial"));
      ASSERT_NE(elige, nullptr);
      propuesto = elige->selectedFiles().value(0);
      elige->selectFile(QString::fromStdString((carpeta_ / "exportado").string()));
      QMetaObject::invokeMethod(elige, "accept");
    });
    c.boton->click();
    EXPECT_EQ(propuesto.toStdString(),
              (carpeta_ / (std::string("PEQUENA-guardias-2027-01-15.") + c.sufijo)).string());
    const auto escrito = carpeta_ / (std::string("exportado.") + c.sufijo);
    ASSERT_TRUE(std::filesystem::exists(escrito));
    const std::string bytes = platform::test_support::readRaw(escrito);
    if (std::string(c.sufijo) == "csv") {
      EXPECT_EQ(bytes, cobertura::CsvTablaCurso(d.Tabla()));
    } else {
      EXPECT_EQ(bytes.substr(0, 2), "PK");  // a zip: openpyxl reads it in app_guardias_tabla_curso_tests
    }
  }
}

TEST_F(DialogoHistorialTest, AbrirloNoCreaElHistorial) {
  DialogoHistorialGuardias d(horario_);
  d.FijaFecha(kConsulta);
  EXPECT_EQ(d.Error(), "");
  EXPECT_FALSE(std::filesystem::exists(historial_));
  ASSERT_EQ(d.Tabla().filas.size(), deGuardia_.size());
  for (const cobertura::FilaCurso& f : d.Tabla().filas) {
    EXPECT_EQ(f.cubiertasCurso, 0) << f.profesor;
    EXPECT_GT(f.guardiasCurso, 0) << f.profesor;
  }
  EXPECT_TRUE(d.BExportarCsv->isEnabled());
}

TEST_F(DialogoHistorialTest, F1AbreLaSeccionDelHistorialEnLaGuia) {
  platform::ayuda::ServicioAyuda ayuda(GUIA);
  DialogoHistorialGuardias d(horario_);
  QTest::keyClick(d.EFecha, Qt::Key_F1);
  ASSERT_NE(ayuda.Ventana(), nullptr);
  EXPECT_EQ(ayuda.Ventana()->SeccionActual(), QStringLiteral("el-historial-de-guardias"));
}

TEST_F(DialogoHistorialTest, UnHistorialDanadoSeRechazaSinTocarlo) {
  const std::string basura = "SQLite format 3" + std::string(200, '\x07');
  platform::test_support::writeRaw(historial_, basura);
  DialogoHistorialGuardias d(horario_);
  EXPECT_NE(d.Error(), "");
  EXPECT_EQ(d.LError->text(), d.Error());
  EXPECT_FALSE(d.LError->isHidden());
  EXPECT_EQ(d.TablaHistorial->model()->rowCount(), 0);
  EXPECT_FALSE(d.BExportarCsv->isEnabled());
  EXPECT_FALSE(d.BExportarExcel->isEnabled());
  d.FijaFecha(kConsulta);
  EXPECT_EQ(platform::test_support::readRaw(historial_), basura);
}

}  // namespace
