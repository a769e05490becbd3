/*
 * Makes the labels of the listings and lays whole table columns out from font measures.
 * ColocaColumnas walks the column list once, putting a heading on one band and a field or a free
 * label on the other at the same x, and returns the pairs for paging.
 */
#include "printing/listados/etiquetas.h"

#include <algorithm>

#include "platform/dbase/table.h"
#include "printing/report/fonts.h"

MedidaLetra::MedidaLetra(const QFont& fuente) {
  const report::TextMeasure medida;
  h = medida.height(fuente);
  w = medida.width(fuente, QStringLiteral("O"));
}

double ArribaTitulosRejilla(report::Report& QR, const MedidaLetra& o) {
  // The header band must have its final height by now: with 100 pixels and a letter 12 high,
  // headings start at 100 - 12 - 2 = 86.
  return QR.pageHeader().height - o.h - kArribaCelda;
}

report::Label& EtiquetaListado(report::Band& banda, const QFont& fuente, QRectF lugar) {
  auto& l = banda.add<report::Label>();
  l.font = fuente;
  l.geometry = lugar;
  return l;
}

namespace {

constexpr double kSeparacion = 3;  // between two columns

}  // namespace

ColumnasTabla ColocaColumnas(report::Band& titulos, double arriba, report::Band& datos,
                             const platform::dbase::Table& tabla, const std::vector<ColumnaTabla>& columnas,
                             const QFont& fuente, double x) {
  const report::TextMeasure medida;
  const double letra = medida.width(fuente, QStringLiteral("0"));
  const double alto = medida.height(fuente);
  ColumnasTabla hechas;
  for (const ColumnaTabla& c : columnas) {
    // The wider of data and heading wins: 4 digits of 6 pixels need 24, but a heading of 30 makes
    // the column 30, and the next one starts 33 further on.
    const double ancho = std::max(c.letras * letra, medida.width(fuente, c.titulo));
    auto& titulo = EtiquetaListado(titulos, fuente, QRectF(x, arriba, ancho, alto));
    titulo.text = c.titulo;
    report::Label* dato = nullptr;
    if (c.campo) {
      auto& campo = datos.add<report::DataField>();
      campo.font = fuente;
      campo.geometry = QRectF(x, 0, ancho, alto);
      campo.table = c.otra ? c.otra : &tabla;
      campo.fieldName = c.campo;
      dato = &campo;
    } else {
      dato = &EtiquetaListado(datos, fuente, QRectF(x, 0, ancho, alto));
      hechas.propias.push_back(dato);
    }
    hechas.columnas.push_back({x, ancho, {&titulo, dato}});
    x += ancho + kSeparacion;
  }
  return hechas;
}

std::string CampoRelleno(const platform::dbase::Table& tabla, const char* campo) {
  const auto indice = tabla.findField(campo);
  if (!indice) return {};
  std::string texto = tabla.record().asString(*indice);
  // A value "AB" in a field of length 5 comes back with three blanks added; a longer one would be
  // cut to 5. An unknown field has already returned an empty string.
  texto.resize(static_cast<std::size_t>(std::max(tabla.fieldDef(*indice).length, 0)), ' ');
  return texto;
}
