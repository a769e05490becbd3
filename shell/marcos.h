// The frames of the main window, as the shell sees them.
//
// The data frame (data entry) and the solution frames (solution views) are
// built by subsystems above the shell. The main window creates them through
// factories that the Palvex executable installs at start-up, docks them, and
// calls them only through these two bases; a frame's own subsystem derives
// from them and fills in the operations. Each operation the shell needs is a
// virtual here, with a harmless default so that a test can dock a bare frame.
// GUI thread only.
#pragma once

#include <QWidget>

inline constexpr int kMaxMarcosSoluc = 10;  // slot 0 docked, 1..9 floating

class TMarcoDatosBase : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  ~TMarcoDatosBase() override = default;
};

class TMarcoSolucBase : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  ~TMarcoSolucBase() override = default;
};

// The frames that exist, each null when it does not. MarcoSoluc is the
// solution frame that last gained activation; ListaMarcoSoluc holds the ten
// slots. The main window owns the frames; these only point at them.
extern TMarcoDatosBase* MarcoDatos;
extern TMarcoSolucBase* MarcoSoluc;
extern TMarcoSolucBase* ListaMarcoSoluc[kMaxMarcosSoluc];
