#pragma once
// The control sizer: a run-time form designer for one control at a time.
// It frames its target (a widget of its owner form) with a thick coloured
// border laid above it, and lets the user move and resize the target with
// the mouse (rubber band, optional grid snapping) or the arrow keys. A click
// on another control of the form, Tab / Shift+Tab and Esc pick a new target
// when `AllowTab` is on; the form's code may refuse any candidate through
// `OnTargetChanging`.
//
// Guarantees: a control refused by `OnTargetChanging` is never framed; a
// mouse drag never leaves the host's client area nor makes the target
// smaller than `MinWidth` x `MinHeight`, snapping included; selections
// complete after the press that caused them was handled (queued calls).
// Expects: the owner is a top-level form (a window), the GUI thread, and
// event handlers that tolerate `OnTargetChanged` firing twice per change.
// Never: owns its target, nor changes which widget is the target's parent.

#include <QPointer>
#include <QRubberBand>
#include <QWidget>
#include <functional>

enum TControlActions { caSizeMove, caSizeOnly, caMoveOnly };
enum TMouseOp { moNone, moResizing, moMoving };
enum TSizingBorder {
  sbNone, sbLeft, sbTopLeft, sbTop, sbTopRight, sbRight, sbBottomRight, sbBottom, sbBottomLeft
};
// Where a target is docked in its parent. Qt widgets carry no docking of
// their own, so the sizer keeps it on the target as the dynamic property
// kPropiedadAlign; the designers leave every control undocked (alNone).
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
inline constexpr char kPropiedadAlign[] = "Align";

namespace sizer {

// The grid line an edge at `e` snaps to: back when it lies less than half a
// step past a line, forward otherwise. Lines are multiples of `grid`, also
// left of / above the origin.
int SnapEdge(int e, int grid);

// `band` snapped edge by edge, then widened (or heightened) to at least
// `min` on the grid again, on the side of the edge the user dragged.
QRect SnapRect(const QRect& band, int grid, QSize min, TSizingBorder border);

}  // namespace sizer

class TSizeControl : public QWidget {
  Q_OBJECT

 public:
  using TSizeControlEvent = std::function<void(TSizeControl&, QRect& ControlRect)>;
  using TNewTargetEvent = std::function<void(TSizeControl&, QWidget* NewTarget)>;
  using TTargetChangingEvent =
      std::function<void(TSizeControl&, QWidget* NewTarget, bool& IsValidTarget)>;

  static constexpr int kMaxGridSize = 50;

  // `owner` must be a form (a top-level widget); the sizer watches its
  // events for as long as the sizer lives.
  explicit TSizeControl(QWidget* owner);
  ~TSizeControl() override;

  QWidget* Target() const { return target_; }
  void SetTarget(QWidget* control);

  TControlActions ControlActions() const { return actions_; }
  void SetControlActions(TControlActions actions);
  bool AllowTab = true;
  QColor Color() const { return color_; }
  void SetColor(const QColor& color);
  int MinWidth = 5;
  int MinHeight = 5;
  Qt::MouseButtons MouseButtons = Qt::LeftButton | Qt::RightButton;
  int GridSize() const { return gridSize_; }
  void SetGridSize(int size);
  bool SnapToGrid = false;
  // Where the snapping grid starts: the top-left corner of this widget's
  // client area, or of the form's when unset. A designer whose band lies at
  // no grid position of a laid-out form puts the grid on its band.
  QPointer<QWidget> GridOrigin;
  void SetEnabled(bool enabled);

  int TargetLeft() const;
  int TargetTop() const;
  int TargetWidth() const;
  int TargetHeight() const;
  TAlign TargetAlign() const;
  void SetTargetLeft(int value);
  void SetTargetTop(int value);
  void SetTargetWidth(int value);
  void SetTargetHeight(int value);
  void SetTargetAlign(TAlign value);

  // Asks `OnTargetChanging`; true when there is no handler.
  bool DoTargetChanging(QWidget* control);
  // Fits the frame to the target again and reports it as moved or resized.
  void UpdateTargetCoords(TMouseOp op);
  // The keys come to the sizer again (with a target, the form shown and
  // enabled): a form hands them back after a control of its own used them.
  void TakeFocus();

  TSizeControlEvent OnMoving, OnResizing, OnMoved, OnResized;
  TNewTargetEvent OnTargetChanged;
  TTargetChangingEvent OnTargetChanging;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool HandleKey(QKeyEvent* key);
  void KeyDown(int key, Qt::KeyboardModifiers shift);
  void KeyUp(int key, Qt::KeyboardModifiers shift);
  void MouseDown(Qt::MouseButton button, QPoint p);
  void MouseMove(QPoint global);
  void MouseUp();
  void WMSetCursor(QPoint p);
  void CMNewTarget(QPoint p);
  void PostChanged();
  void HandleFormPress(QWidget* receiver, QPoint global);
  bool FilterFormEvent(QEvent* e);
  void PaintGrid(QEvent* e);
  void SetTargetBounds(const QRect& r);
  void ChangeTarget(const QRect& r, TMouseOp op);  // only when r differs
  void ApproveAndSet(QWidget* control);
  void Fire(const TSizeControlEvent& handler, QRect r);
  QWidget* Host() const;
  QRect BandLimits() const;
  QWidget* NextTabTarget(bool backwards) const;
  void ArrowKey(int key, bool resize);
  bool IsOwnPart(const QWidget* w) const;
  bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

  QWidget* form_;
  QPointer<QWidget> target_;
  QPointer<QWidget> newTarget_;
  QPointer<QRubberBand> band_;  // lives in the host during a drag
  TControlActions actions_ = caSizeMove;
  QColor color_{255, 102, 51};
  int gridSize_ = 8;
  TSizingBorder border_ = sbNone;
  TMouseOp op_ = moNone;
  QPoint pressPoint_;
  QRect bandRect_;  // host coordinates
  QRect limits_;    // where the cursor may go during a drag, host coordinates
  bool approved_ = false;  // the next SetTarget was checked already
  ulong lastPress_ = 0;    // timestamp of the last form press handled
};
