/*
 * Holds one table and answers the view and the sort proxy from it cell by cell, working out texts,
 * sort keys and formatting on request. FijaTabla is the way in and replaces the whole table under
 * a model reset. EsCifra separates figures from text columns, and both the sort key and the
 * alignment depend on it.
 */
#include "guardias/curso/modelo_historial.h"

#include <QFont>

namespace guardias_curso {

namespace {

using cobertura::ColumnaCurso;

// Below any ratio, which is never negative.
constexpr double kOrdenSinProporcion = -1;

// A column added to ColumnaCurso counts as a figure unless it is excluded here.
bool EsCifra(ColumnaCurso c) { return c != ColumnaCurso::Profesor && c != ColumnaCurso::Observaciones; }

// A column gives keys of one kind only, numbers or texts, so the proxy never compares one with the
// other. A missing ratio, 0 and 1.5 give -1, 0 and 1.5.
QVariant Orden(const cobertura::FilaCurso& fila, ColumnaCurso c) {
  if (!EsCifra(c)) return QString::fromStdString(cobertura::TextoCelda(fila, c));
  return cobertura::ValorCelda(fila, c).value_or(kOrdenSinProporcion);
}

}  // namespace

ModeloHistorialGuardias::ModeloHistorialGuardias(QObject* parent) : QAbstractTableModel(parent) {}

// The assignment has to stay between the two calls: views and proxy drop their old indexes at the
// reset, and whoever hears modelReset already finds the new rows.
void ModeloHistorialGuardias::FijaTabla(cobertura::TablaCurso tabla) {
  beginResetModel();
  tabla_ = std::move(tabla);
  endResetModel();
}

int ModeloHistorialGuardias::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells have no children in a flat table.
  return parent.isValid() ? 0 : static_cast<int>(tabla_.filas.size());
}

int ModeloHistorialGuardias::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cobertura::kColumnasCurso;
}

QVariant ModeloHistorialGuardias::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const cobertura::FilaCurso& fila = tabla_.filas[static_cast<std::size_t>(index.row())];
  const auto columna = static_cast<ColumnaCurso>(index.column());
  switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(cobertura::TextoCelda(fila, columna));
    case kRolOrden: return Orden(fila, columna);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(EsCifra(columna) ? Qt::AlignRight | Qt::AlignVCenter
                                                                 : Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::FontRole: {
      // An empty variant leaves the view's own font in place.
      if (fila.enHorario) return {};
      QFont cursiva;
      cursiva.setItalic(true);
      return cursiva;
    }
    default: return {};
  }
}

QVariant ModeloHistorialGuardias::headerData(int section, Qt::Orientation orientation, int role) const {
  // The range is checked before section is cast to ColumnaCurso; row headings and other roles go
  // to the base class.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= cobertura::kColumnasCurso)
    return QAbstractTableModel::headerData(section, orientation, role);
  // Two lines, "Cubiertas" over "(trimestre)", so that every column fits.
  return QString::fromStdString(cobertura::TituloColumna(static_cast<ColumnaCurso>(section)))
      .replace(QStringLiteral(" ("), QStringLiteral("\n("));
}

}  // namespace guardias_curso
