#pragma once
// The half-hour key of the template dialogs: on a grid and on the cell
// editors it opens, a typed '"' enters '½', so that half hours are typed
// from any keyboard. Every other key passes untouched. Owned by the widget
// it filters.

#include <QObject>

class QAbstractItemView;

class FiltroMediaHora : public QObject {
 public:
  // On a grid: also on every editor born in its viewport.
  explicit FiltroMediaHora(QAbstractItemView* rejilla);
  // On one edit.
  explicit FiltroMediaHora(QWidget* edicion);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QWidget* vista_ = nullptr;
  bool reenviando_ = false;
};
