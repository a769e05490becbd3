/*
 * Builds the printable sheet of a day as a report and returns its laid-out pages. The column table
 * drives everything: Reparte turns its widths into positions, Encabezados prints its titles and
 * Fila supplies the texts in the same order. The title band holds the date, the absences and the
 * first column titles; a single set of detail labels is then refilled for each session. Two
 * callbacks share a row counter during layout, one to move to the next session and the other to
 * fill and size the band.
 */
#include "guardias/hoja_impresa.h"

#include <QFontMetricsF>
#include <QString>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/guardias/salida.h"
#include "guardias/historial/validacion.h"
#include "guardias/propuestas/textos.h"
#include "printing/report/fonts.h"

namespace cobertura {

namespace {

constexpr double kMargenMm = 12;
constexpr double kPuntosTexto = 10;
constexpr double kPuntosTitulo = 15;
constexpr double kHolgura = 4;  // pixels around a row's text
// Index in kColumnas of the column whose text decides the row height; it has to follow that entry
// if the columns are reordered.
constexpr int kColumnaTarea = 6;

struct Columna {
  const char* clave;
  const char* titulo;
  double anchoMm;  // 0: what the others leave
};

// The fixed widths add up to 127 mm. An A4 page with 12 mm margins has 186 mm across, which leaves
// 59 mm for the last column. The order must match the texts that Fila returns.
constexpr std::array<Columna, 7> kColumnas = {{
    {"SCobHojaHora", "Hora", 22},  // "09:00–10:00"
    {"SCobHojaGrupo", "Grupo", 22},
    {"SCobHojaAsignatura", "Asignatura", 26},
    {"SCobHojaAula", "Aula", 16},
    {"SCobHojaAusente", "Ausente", 19},
    {"SCobHojaCubre", "Cubre", 22},
    {"SCobHojaTarea", "Trabajo que deja", 0},
}};

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }
QString Texto(const char* clave, const char* defecto) { return Q(TextoGuardias(clave, defecto)); }

// Where each column starts and how wide it is, in report pixels.
struct Rejilla {
  std::array<double, kColumnas.size()> x{}, ancho{};
};

Rejilla Reparte(double anchoUtil) {
  Rejilla r;
  double fijo = 0;
  for (const Columna& c : kColumnas) fijo += report::mmToPixels(c.anchoMm);
  double x = 0;
  for (std::size_t i = 0; i < kColumnas.size(); ++i) {
    r.x[i] = x;
    // A column of width 0 takes the whole remainder, so the table can hold just one such column; a
    // second would be given the same space again.
    r.ancho[i] = kColumnas[i].anchoMm > 0 ? report::mmToPixels(kColumnas[i].anchoMm) : anchoUtil - fijo;
    x += r.ancho[i];
  }
  return r;
}

report::Label& Etiqueta(report::Band& banda, const QFont& fuente, const QRectF& rect) {
  auto& l = banda.add<report::Label>();
  l.font = fuente;
  l.geometry = rect;
  l.alignment = Qt::Alignment::fromInt(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
  return l;
}

void Linea(report::Band& banda, double y, double ancho) {
  auto& l = banda.add<report::Shape>();
  l.kind = report::Shape::Kind::HorizontalLine;
  l.geometry = QRectF(0, y, ancho, 1);
  l.penWidth = 0.5;
}

// The texts of one row of the sheet.
std::array<QString, kColumnas.size()> Fila(const DiaResuelto& dia, std::size_t i) {
  const SesionSinCubrir& s = dia.propuesta.sesiones[i];
  // Same order as kColumnas: cells are paired with columns by index alone.
  return {Q(s.hora), Q(s.grupo),           Q(s.asignatura), Q(s.aula),
          Q(s.ausente),          Q(CubreSesion(dia, i)), Q(s.tareas)};
}

// The column titles from y down, ruled below; the height they take.
double Encabezados(report::Band& banda, const Rejilla& rejilla, const QFont& fuente, double y, double ancho) {
  QFont negrita = fuente;
  negrita.setBold(true);
  const double alto = report::TextMeasure().lineHeight(negrita);
  for (std::size_t i = 0; i < kColumnas.size(); ++i)
    Etiqueta(banda, negrita, QRectF(rejilla.x[i], y, rejilla.ancho[i], alto)).text =
        Texto(kColumnas[i].clave, kColumnas[i].titulo);
  // The rule sits halfway into the gap below the titles, and the returned height counts the whole
  // gap, so what follows starts clear of it.
  Linea(banda, y + alto + kHolgura / 2, ancho);
  return alto + kHolgura;
}

// The title band: the date, a line per absence, then the column titles
// (the page header repeats them on the pages after the first).
void Titulo(report::Report& r, const PeticionDia& peticion, const DiaResuelto& dia, const Rejilla& rejilla,
            const QFont& fuente, double ancho) {
  const report::TextMeasure medida;
  QFont grande = report::reportFont(QStringLiteral("Arial"), kPuntosTitulo, report::kBold);
  const double altoTitulo = medida.lineHeight(grande);
  const double alto = medida.lineHeight(fuente);
  auto& titulo = Etiqueta(r.title(), grande, QRectF(0, 0, ancho, altoTitulo));
  titulo.text = Q(ConArgumento(TextoGuardias("SCobHojaTitulo", "Guardias del %s"), guardias::FechaLegible(peticion.fecha)));
  double y = altoTitulo + kHolgura;
  QStringList lineas;
  for (std::size_t i = 0; i < peticion.ausencias.size(); ++i)
    lineas << Q(peticion.ausencias[i].profe + ": " + DescribeAusencia(dia, peticion.ausencias[i], i));
  // One line more than there are absences, for the heading: two absences take three lines. The
  // step below adds four, leaving a blank line before the column titles.
  auto& ausencias = Etiqueta(r.title(), fuente, QRectF(0, y, ancho, alto * (lineas.size() + 1)));
  ausencias.text = Texto("SCobHojaAusencias", "Ausencias:") + "\n" + lineas.join('\n');
  y += alto * (lineas.size() + 2);
  // Set last, because the band's height depends on the number of absences and on the height that
  // Encabezados returns.
  r.title().height = y + Encabezados(r.title(), rejilla, fuente, y, ancho);
}

// The height a text takes wrapped into a column, at least one line. It is
// measured a little narrower than the column, so that a printer whose
// metrics run a shade wider still finds room for the last line.
double AltoEnvuelto(const QFont& fuente, const QString& texto, double ancho) {
  constexpr double kMargenMedida = 0.96;
  const QFontMetricsF metricas(report::fontForDevice(fuente, nullptr));
  // The box is a million units tall, so only its width shapes the wrapping.
  const QRectF caja(0, 0, ancho * kMargenMedida, 1e6);
  const double alto = metricas.boundingRect(caja, Qt::TextWordWrap, texto).height();
  const double linea = metricas.lineSpacing();
  // Rounds up to whole lines, with 0.01 of tolerance: a ratio of 2.005 stays at 2 lines instead of
  // becoming 3. An empty text measures 0 and is raised to one line.
  return linea * std::max(1.0, std::ceil(alto / linea - 0.01));
}

}  // namespace

report::PageList HojaImpresa(const PeticionDia& peticion, const DiaResuelto& dia) {
  report::Report r;
  r.page = report::PageSetup::paper(QPageSize::A4, QPageLayout::Portrait);
  r.page.topMm = r.page.leftMm = r.page.bottomMm = r.page.rightMm = kMargenMm;
  const double ancho = r.page.usablePixels().width();
  const Rejilla rejilla = Reparte(ancho);
  const QFont fuente = report::reportFont(QStringLiteral("Arial"), kPuntosTexto);
  Titulo(r, peticion, dia, rejilla, fuente, ancho);
  r.pageHeader().height = Encabezados(r.pageHeader(), rejilla, fuente, 0, ancho);
  // The title band already carries the column titles, so a header on the first page would print
  // them twice.
  r.firstPageHeader = false;

  // Pointers to the labels added to the detail band, kept so that beforePrint can refill them for
  // each row. Their height starts at 0 and is set there too.
  std::vector<report::Label*> celdas;
  for (std::size_t i = 0; i < kColumnas.size(); ++i)
    celdas.push_back(&Etiqueta(r.detail(), fuente, QRectF(rejilla.x[i], kHolgura / 2, rejilla.ancho[i] - kHolgura, 0)));
  auto& raya = r.detail().add<report::Shape>();
  raya.kind = report::Shape::Kind::HorizontalLine;
  raya.penWidth = 0.25;
  raya.penColor = Qt::gray;

  const std::size_t filas = dia.propuesta.sesiones.size();
  std::size_t fila = 0;
  std::size_t siguiente = 0;
  // Leaves in fila the session that beforePrint will print, and moves siguiente on. With no
  // sessions the first call already returns false.
  r.detailData.needData = [&] {
    fila = siguiente++;
    return fila < filas;
  };
  r.detail().beforePrint = [&](report::Band& banda, bool&) {
    const auto textos = Fila(dia, fila);
    // Only the work column is measured, and its height is given to all the cells. The width loses
    // kHolgura just as the label's does, so measurement and print wrap alike.
    const double alto = AltoEnvuelto(fuente, textos[kColumnaTarea], rejilla.ancho[kColumnaTarea] - kHolgura);
    for (std::size_t i = 0; i < celdas.size(); ++i) {
      celdas[i]->text = textos[i];
      celdas[i]->geometry.setHeight(alto);
    }
    raya.geometry = QRectF(0, alto + kHolgura, ancho, 1);
    // The rule is one pixel high and starts at alto + 4, so the band ends at alto + 5.
    banda.height = alto + kHolgura + 1;
  };
  // The callbacks capture locals by reference, so the layout has to run here, before the function
  // returns.
  return report::layoutReport(r);
}

}  // namespace cobertura
