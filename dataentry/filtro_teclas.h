#pragma once
// The key filter of the line grids, on the grid and on the cell editors it
// opens: a key a column takes nothing of is dropped, a '"' in the columns of
// hours enters '½'; every key that is no character (Enter, Tab, the arrows,
// Backspace) passes untouched. Owned by the grid it filters.

#include <QObject>

namespace platform::widgets {
class wwDBGrid;
}

class FiltroTeclasLinea : public QObject {
 public:
  explicit FiltroTeclasLinea(platform::widgets::wwDBGrid* rejilla);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  platform::widgets::wwDBGrid* rejilla_;
  bool reenviando_ = false;
};
