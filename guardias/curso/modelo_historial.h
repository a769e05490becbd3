// The cover history's table as a Qt model: one row per teacher, the columns
// of cobertura::ColumnaCurso, the texts the exports write.
//
// Guarantees: DisplayRole gives TextoCelda, a heading the exports' one on
// two lines; kRolOrden gives the figure of a
// cell (a missing ratio below every ratio, so it sorts first ascending) or
// its text, so that a QSortFilterProxyModel sorting by it orders figures as
// numbers; figures are right-aligned; a teacher no longer in the timetable
// is in italics. Read-only. GUI thread.
#pragma once

#include <QAbstractTableModel>

#include "app/guardias/tabla_curso.h"

namespace guardias_curso {

inline constexpr int kRolOrden = Qt::UserRole + 1;

class ModeloHistorialGuardias : public QAbstractTableModel {
 public:
  explicit ModeloHistorialGuardias(QObject* parent = nullptr);

  void FijaTabla(cobertura::TablaCurso tabla);
  const cobertura::TablaCurso& Tabla() const { return tabla_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  cobertura::TablaCurso tabla_;
};

}  // namespace guardias_curso
