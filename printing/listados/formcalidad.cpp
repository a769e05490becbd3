/*
 * Prints the quality figures of a timetable as a summary in the title band and a table of rows
 * under it. The constructor runs the page pattern first, because the summary's width and the
 * headings' height on the page depend on the paper and the header it sets. While printing, a row
 * counter drives the table: the data callback advances it, and the detail band's callback then
 * fills the same cells again with the texts of that row.
 */
#include "printing/listados/formcalidad.h"

#include <QString>
#include <QStringList>
#include <array>
#include <string>

#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"
#include "platform/text/cp1252.h"
#include "printing/listado/listado.h"
#include "printing/listados/etiquetas.h"

TFormCalidad* FormCalidad = nullptr;

namespace {

// A text of the report by its key; the default is written here in UTF-8.
QString Texto(const char* clave, const char* defectoUtf8) {
  // The converted default is a temporary that lives until the end of this statement, long enough
  // for the call, which returns a string of its own.
  return TextoListado(clave, platform::utf8ToCp1252(defectoUtf8).c_str());
}

struct ColumnaCalidad {
  const char* clave;
  const char* titulo;
  int letras;  // width, in letters "O"
};

// Teacher, name, then the three figures of a teacher; the two figures of
// the wishes on gaps follow when some wish is in force.
constexpr std::array<ColumnaCalidad, 7> kColumnas = {{
    {"SCalidadProfesor", "Profesor", 8},
    {"SCalidadNombre", "Nombre", 24},
    {"SCalidadHuecos", "Huecos", 7},
    {"SCalidadDiasUna", "Días con una clase", 14},
    {"SCalidadUltima", "Clases a última hora", 15},
    {"SCalidadExcesoSemana", "Huecos de más", 11},
    {"SCalidadDiasSobre", "Días de más", 10},
}};
// Counts the leading columns kept without wishes, so the two wish columns have to stay last in
// kColumnas.
constexpr std::size_t kColumnasSinDeseos = 5;

std::size_t Columnas(const CalidadHorario& c) { return c.conDeseos ? kColumnas.size() : kColumnasSinDeseos; }

QString Numero(int n) { return QString::number(n); }

}  // namespace

// The figures are copied into the form because the callbacks read them after the constructor has
// returned. Those callbacks also hold this form's address, so it must outlive the printing of QR.
TFormCalidad::TFormCalidad(QWidget* owner, const CalidadHorario& calidad) : calidad_(calidad) {
  const TPatronListado patron(QR, owner, Texto("SCalidadTitulo", "Calidad del horario"));
  Tag = patron.Tag;
  const MedidaLetra o(patron.fuente);
  Resumen(patron.fuente, o.h);
  const double arribaTitulo = ArribaTitulosRejilla(QR, o);
  double x = 0;
  for (std::size_t i = 0; i < Columnas(calidad_); ++i) {
    const ColumnaCalidad& c = kColumnas[i];
    // Columns touch, with no gap added: 8 letters of 10 pixels make the first one 80 wide, and the
    // second starts at x = 80.
    const double ancho = c.letras * o.w;
    auto& titulo = EtiquetaListado(QR.pageHeader(), patron.fuente, QRectF(x, arribaTitulo, ancho, o.h));
    titulo.text = Texto(c.clave, c.titulo);
    auto& celda = EtiquetaListado(QR.detail(), patron.fuente, QRectF(x, kArribaCelda, ancho, o.h));
    celdas_.push_back(&celda);
    columnas_.push_back({x, ancho, {&titulo, &celda}});
    x += ancho;
  }
  QR.detail().height = o.h + kArribaCelda;
  // Starting again from -1 lets the report run more than once, since each data request advances
  // the counter before testing it.
  QR.beforePrint = [this](bool&) { fila_ = -1; };
  // One row more than the teachers, for the totals. With 3 teachers the counter gives rows 0 to 2
  // for them and 3 for the totals, and stops at 4; with none, the totals row alone is printed.
  const int filas = static_cast<int>(calidad_.profes.size()) + 1;
  QR.detailData.needData = [this, filas] { return ++fila_ < filas; };
  QR.detail().beforePrint = [this](report::Band&, bool&) { BandaDetalleBeforePrint(); };
}

// The figures of the whole timetable, one a line, above the rows.
void TFormCalidad::Resumen(const QFont& fuente, double alto) {
  const CalidadHorario& c = calidad_;
  QStringList lineas = {
      Texto("SCalidadSobreUmbral", "Profesores con más de %1 huecos: %2 de %3")
          .arg(Numero(c.umbralHuecos), Numero(c.profesSobreUmbral), Numero(c.profesConClase)),
      Texto("SCalidadHuecosGrupos", "Huecos de grupos: %1").arg(Numero(c.huecosGrupos)),
      Texto("SCalidadRepeticiones", "Repeticiones de una asignatura en el día: %1").arg(Numero(c.repeticionesDia)),
      Texto("SCalidadCondiciones", "Horas en celdas no preferidas: %1; en celdas prohibidas: %2")
          .arg(Numero(c.horasNoPreferidas), Numero(c.horasProhibidas)),
  };
  if (c.conDeseos)
    lineas << Texto("SCalidadReparto", "Sesiones el mismo día contra su reparto: %1 (penalización %2)")
                  .arg(Numero(c.sesionesMismoDia), Numero(c.penalizacionReparto))
           << Texto("SCalidadDeseosHuecos",
                    "Profesores sobre su máximo de huecos: %1 en la semana, %2 en algún día (penalización %3); "
                    "máximos obligatorios incumplidos: %4")
                  .arg(Numero(c.profesSobreDeseoSemana), Numero(c.profesSobreDeseoDia), Numero(c.penalizacionHuecos),
                       Numero(c.deseosHuecosIncumplidos));
  report::Band& banda = QR.title();
  const double ancho = QR.page.usablePixels().width();
  for (int i = 0; i < lineas.size(); ++i) {
    auto& etiqueta = EtiquetaListado(banda, fuente, QRectF(0, kArribaCelda + i * alto, ancho, alto));
    etiqueta.text = lineas[i];
  }
  // One blank line is left below the summary: 4 lines of 12 pixels give 2 + 5 * 12 = 62, and the 6
  // lines with wishes give 86.
  banda.height = kArribaCelda + static_cast<double>(lineas.size() + 1) * alto;
}

void TFormCalidad::BandaDetalleBeforePrint() {
  const bool total = fila_ >= static_cast<int>(calidad_.profes.size());
  // Begins as the totals record, with -1 for the teacher. Three totals come ready from the
  // figures; the two on wishes are summed from the rows below.
  CalidadProfe cifras{-1, calidad_.huecosProfes, calidad_.diasUnaClase, calidad_.ultimaHora};
  for (const CalidadProfe& fila : calidad_.profes) {
    cifras.excesoSemana += fila.excesoSemana;
    cifras.diasSobreDeseo += fila.diasSobreDeseo;
  }
  // On a teacher's row this replaces the whole record, sums included, so it has to come after the
  // loop.
  if (!total) cifras = calidad_.profes[static_cast<std::size_t>(fila_)];
  // Null on the totals row, whose teacher index of -1 must not reach gProfes; the two name texts
  // test the same flag before using the pointer.
  const TEntidad* p = total ? nullptr : &gProfes[cifras.profe];
  const QString textos[kColumnas.size()] = {
      total ? Texto("SCalidadTotal", "Total") : DeCp1252(TextoCampo(p->ABREV)),
      total ? QString() : DeCp1252(TextoCampo(p->NOMBRE)),
      Numero(cifras.huecos),
      Numero(cifras.diasUnaClase),
      Numero(cifras.ultimaHora),
      Numero(cifras.excesoSemana),
      Numero(cifras.diasSobreDeseo),
  };
  // The texts stand in the order of kColumnas. Without wishes there are 5 cells, so the last two
  // texts are left unused.
  for (std::size_t i = 0; i < celdas_.size(); ++i) celdas_[i]->text = textos[i];
}
