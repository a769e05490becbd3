#pragma once
// The 3-D panel: a plain container with a raised bevel, in the role of the
// original's Draw3D panels. Holds whatever its owner lays out in it; draws
// nothing else and keeps no state.

#include <QFrame>

namespace platform::widgets {

class TDraw3D : public QFrame {
  Q_OBJECT

 public:
  explicit TDraw3D(QWidget* parent);
};

}  // namespace platform::widgets
