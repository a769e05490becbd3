/*
 * Fills a chart with a pair of horizontal bars per teacher and works out the height they need.
 * Categories and both bar sets are filled in one backward pass, so one index means the same
 * teacher in all three. The chart owns the series and axes added to it, so a refill has to clear
 * the old ones first.
 */
#include "guardias/curso/grafico_historial.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QValueAxis>
#include <algorithm>

#include "engine/mensajes.h"
#include "guardias/curso/textos_curso.h"

namespace guardias_curso {

namespace {

constexpr int kAltoPorProfesor = 30;   // pixels for a teacher's two bars and its gap
constexpr int kAltoMarco = 140;        // the title, the legend and the axis
constexpr int kAltoMinimo = 360;

// The object name stays the same in any language; the title is the legend's text.
QBarSet* Serie(const char* nombre, const QString& titulo) {
  auto* serie = new QBarSet(titulo);
  serie->setObjectName(QLatin1String(nombre));
  return serie;
}

}  // namespace

void LlenaGraficoHistorial(QChart& grafico, const std::vector<cobertura::FilaCurso>& filas, int trimestre) {
  grafico.removeAllSeries();
  // removeAllSeries deletes the series, but removeAxis hands the axis back to the caller. Without
  // the delete, every sort of the table would leave two axes behind.
  for (QAbstractAxis* eje : grafico.axes()) {
    grafico.removeAxis(eje);
    delete eje;
  }
  auto* cubiertas = Serie(kSerieCubiertas, TextoCurso("SHistSerieCubiertas", "Periodos cubiertos"));
  auto* guardias = Serie(kSerieGuardias, TextoCurso("SHistSerieGuardias", "Periodos de guardia hasta la fecha"));
  QStringList profesores;
  double maximo = 0;
  // A horizontal bar chart draws its first category at the bottom.
  for (auto f = filas.rbegin(); f != filas.rend(); ++f) {
    profesores << QString::fromStdString(f->profesor);
    *cubiertas << f->cubiertasTrimestre;
    *guardias << f->guardiasTrimestre;
    // The cast gives all three values one type, which std::max over a list requires.
    maximo = std::max({maximo, f->cubiertasTrimestre, static_cast<double>(f->guardiasTrimestre)});
  }
  auto* series = new QHorizontalBarSeries;
  series->append(cubiertas);
  series->append(guardias);
  grafico.addSeries(series);

  auto* ejeProfesores = new QBarCategoryAxis;
  ejeProfesores->append(profesores);
  grafico.addAxis(ejeProfesores, Qt::AlignLeft);
  series->attachAxis(ejeProfesores);
  auto* ejeValores = new QValueAxis;
  // With no rows, or only zeros, maximo is 0; the floor of 1 keeps the range from collapsing to
  // nothing.
  ejeValores->setRange(0, std::max(1.0, maximo));
  ejeValores->setLabelFormat(QStringLiteral("%d"));
  // Rounds the range just set to even ticks, so it has to come after setRange.
  ejeValores->applyNiceNumbers();
  grafico.addAxis(ejeValores, Qt::AlignBottom);
  series->attachAxis(ejeValores);

  grafico.setTitle(QString::fromStdString(ConArgumentos(
      TextoGuardias("SHistTituloGrafico", "Guardias del %s.º trimestre por profesor"), {std::to_string(trimestre)})));
  grafico.legend()->setAlignment(Qt::AlignTop);
}

// 7 teachers need 140 + 210 = 350 and get the minimum, 360; 40 teachers get 140 + 1200 = 1340.
int AltoGraficoHistorial(int profesores) {
  return std::max(kAltoMinimo, kAltoMarco + kAltoPorProfesor * profesores);
}

}  // namespace guardias_curso
