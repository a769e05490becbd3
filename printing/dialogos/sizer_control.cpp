/*
 * Lays a frame over one chosen control, the target, and turns mouse and arrow keys into moves and
 * resizes of it. An application-wide event filter sees presses on the form; HandleFormPress picks
 * the control and queues CMNewTarget, which sets the target and carries the press on into
 * MouseDown. A drag moves a rubber band and leaves the target alone until MouseUp snaps the result
 * and applies it, while arrow keys change the target at each step. op_, border_, pressPoint_,
 * bandRect_ and limits_ describe the drag under way and are set by MouseDown before MouseMove uses
 * them. Frame, band and limits share the coordinates of Host.
 */
#include "printing/dialogos/sizer_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr int kPenWidth = 4;
constexpr int kInnerMargin = 4;  // inside it the cursor moves, outside it sizes
constexpr int kBorderZone = 5;   // how near an edge the cursor picks that edge
constexpr int kInitialSize = 28;
constexpr QRgb kGridDot = qRgb(128, 128, 128);
constexpr char kOwnerMustBeForm[] = "TSizeControl.create - Owner must be a TCustomFrom";

// The edges of the target that a sizing border moves.
struct BorderEdges {
  bool left, top, right, bottom;
};
// Indexed by the value of TSizingBorder, so the rows must keep the order of that enumeration.
constexpr std::array<BorderEdges, 9> kEdges{{
    {false, false, false, false},  // sbNone
    {true, false, false, false},   // sbLeft
    {true, true, false, false},    // sbTopLeft
    {false, true, false, false},   // sbTop
    {false, true, true, false},    // sbTopRight
    {false, false, true, false},   // sbRight
    {false, false, true, true},    // sbBottomRight
    {false, false, false, true},   // sbBottom
    {true, false, false, true},    // sbBottomLeft
}};

// The border under the cursor, by which edges it is near (-1 left/top,
// 1 right/bottom), with its cursor and the one docking besides alNone that
// still lets the user drag it.
struct BorderRule {
  int h, v;
  TSizingBorder border;
  Qt::CursorShape cursor;
  TAlign alsoAllowed;
};
// The docking allowed in each row is the one whose free edge is that border: a target docked right
// can be dragged by its left edge. Corners list alNone, so they work on undocked targets only.
constexpr std::array<BorderRule, 8> kBorderRules{{
    {-1, -1, sbTopLeft, Qt::SizeFDiagCursor, alNone},
    {-1, 1, sbBottomLeft, Qt::SizeBDiagCursor, alNone},
    {-1, 0, sbLeft, Qt::SizeHorCursor, alRight},
    {1, -1, sbTopRight, Qt::SizeBDiagCursor, alNone},
    {1, 1, sbBottomRight, Qt::SizeFDiagCursor, alNone},
    {1, 0, sbRight, Qt::SizeHorCursor, alLeft},
    {0, -1, sbTop, Qt::SizeVerCursor, alBottom},
    {0, 1, sbBottom, Qt::SizeVerCursor, alTop},
}};

// A docked target has one free edge: the one the user may still move.
struct FreeEdge {
  TAlign align;
  bool vertical;  // moved by the up/down arrows, else by left/right
  bool farSide;   // bottom or right edge, else top or left
};
// The free edge lies opposite the docked one: a target docked at the top grows by its bottom edge.
constexpr std::array<FreeEdge, 4> kFreeEdges{{
    {alTop, true, true},
    {alBottom, true, false},
    {alLeft, false, true},
    {alRight, false, false},
}};

// Null for alNone and for a docking that leaves no free edge; callers tell these cases apart by
// the alignment itself.
const FreeEdge* FreeEdgeOf(TAlign align) {
  const auto* it = std::find_if(kFreeEdges.begin(), kFreeEdges.end(),
                                [align](const FreeEdge& f) { return f.align == align; });
  return it == kFreeEdges.end() ? nullptr : it;
}

// A null step means "not an arrow key"; ArrowOp and IsSizerKey depend on it.
QPoint ArrowStep(int key) {
  switch (key) {
    case Qt::Key_Left: return {-1, 0};
    case Qt::Key_Right: return {1, 0};
    case Qt::Key_Up: return {0, -1};
    case Qt::Key_Down: return {0, 1};
    default: return {};
  }
}

// For a size of 28, coordinates 0 to 4 give -1, 24 to 27 give 1 and the rest 0. In a frame too
// small for both zones, the left or top one wins.
int Near(int coord, int size) {
  if (coord < kBorderZone) return -1;
  if (coord > size - kBorderZone) return 1;
  return 0;
}

// Unlike std::clamp, never undefined when a small host leaves hi below lo.
int Bound(int lo, int value, int hi) { return std::max(lo, std::min(value, hi)); }

// The smallest whole number of grid steps that is at least `min` (and never 0).
int GridSpan(int min, int grid) {
  // Rounds up: a minimum of 10 on a grid of 8 gives 16, 16 stays 16, and 0 gives 8.
  const int steps = (std::max(min, 1) + grid - 1) / grid;
  return steps * grid;
}

}  // namespace

namespace sizer {

// Goes to the nearest line, with the midpoint going up: on a grid of 8, 11 gives 8, 12 gives 16
// and -3 gives 0. `grid` must be at least 2, because with 1 the test below can never hold and each
// edge would shift by one.
int SnapEdge(int e, int grid) {
  const int r = ((e % grid) + grid) % grid;  // past the line below e, also for e < 0
  return r < grid / 2 ? e - r : e + (grid - r);
}

// Snaps each edge on its own, so moving a band can also change its size to whole grid steps. On a
// grid of 8, left 11 and width 30 give edges 8 and 40, width 32.
QRect SnapRect(const QRect& band, int grid, QSize min, TSizingBorder border) {
  int left = SnapEdge(band.left(), grid);
  int top = SnapEdge(band.top(), grid);
  // The edge is left plus width, not QRect::right(), which is one less; otherwise widths would
  // come out one short of a grid step.
  int right = SnapEdge(band.left() + band.width(), grid);
  int bottom = SnapEdge(band.top() + band.height(), grid);
  const BorderEdges& dragged = kEdges[border];
  // Snapping can shrink a band below the minimum. Left 9 and width 10 give edges 8 and 16; with a
  // minimum of 10 the span becomes 16. The edge being dragged gives way, so the opposite one stays
  // put; a move, with no dragged edge, grows to the right.
  if (right - left < min.width()) {
    const int span = GridSpan(min.width(), grid);
    if (dragged.left && !dragged.right) left = right - span;
    else right = left + span;
  }
  if (bottom - top < min.height()) {
    const int span = GridSpan(min.height(), grid);
    if (dragged.top && !dragged.bottom) top = bottom - span;
    else bottom = top + span;
  }
  return {QPoint(left, top), QSize(right - left, bottom - top)};
}

}  // namespace sizer

TSizeControl::TSizeControl(QWidget* owner)
    : QWidget(owner), form_(owner ? owner->window() : nullptr), band_(nullptr) {
  Q_ASSERT_X(owner && owner->isWindow(), "TSizeControl", kOwnerMustBeForm);
  // No background is painted, so the target stays visible inside the frame.
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  setFocusPolicy(Qt::ClickFocus);
  // Without tracking, moves with no button down would not arrive and the cursor could not show
  // which border is under it.
  setMouseTracking(true);
  resize(kInitialSize, kInitialSize);
  hide();
  band_ = new QRubberBand(QRubberBand::Rectangle, this);
  band_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Installed on the application because presses go to the form's child controls, which a filter
  // on the form alone would not see.
  if (form_) qApp->installEventFilter(this);
}

TSizeControl::~TSizeControl() {
  qApp->removeEventFilter(this);
  delete band_.data();  // it may live in the host, not among the sizer's children
}

// The frame is a sibling of its target, so both have the same geometry in this widget's
// coordinates. Without a target, it is the form.
QWidget* TSizeControl::Host() const {
  return target_ && target_->parentWidget() ? target_->parentWidget() : form_;
}

// The band is tested by itself because MouseDown can move it out of the sizer into the host.
bool TSizeControl::IsOwnPart(const QWidget* w) const {
  return w == this || w == band_ || isAncestorOf(w);
}

// Without a handler any control is accepted; a handler refuses by setting `valid` to false.
bool TSizeControl::DoTargetChanging(QWidget* control) {
  bool valid = true;
  if (OnTargetChanging) OnTargetChanging(*this, control, valid);
  return valid;
}

void TSizeControl::SetTarget(QWidget* control) {
  // approved_ is a consent for one call: the caller has already asked the handler, so it is not
  // asked again. It is dropped at once so that it cannot cover a later target.
  if (approved_) {
    approved_ = false;
  } else if (control == target_ || qobject_cast<TSizeControl*>(control) ||
             !DoTargetChanging(control)) {
    return;
  }
  // Redirects a press still waiting in the queue: CMNewTarget then finds newTarget_ equal to
  // target_, or null, and stops.
  if (newTarget_) newTarget_ = control;
  if (target_) disconnect(target_, &QObject::destroyed, this, nullptr);
  // A widget without a parent cannot have the frame beside it, so it counts as no target.
  target_ = control && control->parentWidget() ? control : nullptr;
  hide();
  // setParent also hides the widget, which is why it must be shown again below, after its geometry
  // is set.
  setParent(Host());
  if (target_) {
    // A deleted target leaves no frame around nothing.
    connect(target_, &QObject::destroyed, this, [this] { hide(); });
    setGeometry(target_->geometry());
    if (Enabled()) {
      op_ = moNone;
      raise();
      show();
      TakeFocus();
    }
  } else {
    form_->setFocus();
  }
  // A target set while the sizer is disabled is not announced, as no frame appears.
  if (!target_ || Enabled()) PostChanged();
}

// Queued, so the handler runs after the current event. It is passed the target of that moment,
// which may be newer than the one that caused the call.
void TSizeControl::PostChanged() {
  QMetaObject::invokeMethod(
      this, [this] { if (OnTargetChanged) OnTargetChanged(*this, target_); },
      Qt::QueuedConnection);
}

void TSizeControl::ApproveAndSet(QWidget* control) {
  // For the current target no consent is set, so SetTarget takes its early return instead of
  // setting everything up again.
  approved_ = control != target_;
  SetTarget(control);
}

void TSizeControl::TakeFocus() {
  if (!target_ || !form_->isVisible() || !Host()->isEnabled() || !Enabled()) return;
  setFocus(Qt::OtherFocusReason);
  update();
}

void TSizeControl::SetControlActions(TControlActions actions) {
  actions_ = actions;
  update();
}

void TSizeControl::SetColor(const QColor& color) {
  color_ = color;
  update();
}

void TSizeControl::SetGridSize(int size) {
  // Out of range values are ignored. A size of 0 turns the dots off; both 0 and 1 turn snapping
  // off in MouseUp.
  if (size < 0 || size > kMaxGridSize || size == gridSize_) return;
  gridSize_ = size;
  form_->update();
  update();
}

void TSizeControl::SetEnabled(bool enabled) {
  setEnabled(enabled);
  setVisible(enabled && target_);
  if (isVisible()) TakeFocus();
  // The form is repainted because the dots are drawn through the event filter, which does nothing
  // while the sizer is disabled.
  form_->update();
}

int TSizeControl::TargetLeft() const { return target_ ? target_->x() : form_->x(); }
int TSizeControl::TargetTop() const { return target_ ? target_->y() : form_->y(); }
int TSizeControl::TargetWidth() const { return target_ ? target_->width() : form_->width(); }
int TSizeControl::TargetHeight() const { return target_ ? target_->height() : form_->height(); }

// The docking is stored on the target as a property, so it is still there when the target is
// selected again.
TAlign TSizeControl::TargetAlign() const {
  return target_ ? static_cast<TAlign>(target_->property(kPropiedadAlign).toInt()) : alNone;
}

void TSizeControl::SetTargetBounds(const QRect& r) {
  if (target_) target_->setGeometry(r);
}

// An unchanged rectangle fires no event. The frame is then read back from the target, because a
// widget's own size limits can alter the rectangle asked for.
void TSizeControl::ChangeTarget(const QRect& r, TMouseOp op) {
  if (!target_ || r == target_->geometry()) return;
  target_->setGeometry(r);
  UpdateTargetCoords(op);
}

void TSizeControl::SetTargetLeft(int value) {
  if (target_) ChangeTarget({QPoint(value, target_->y()), target_->size()}, moMoving);
}

void TSizeControl::SetTargetTop(int value) {
  if (target_) ChangeTarget({QPoint(target_->x(), value), target_->size()}, moMoving);
}

void TSizeControl::SetTargetWidth(int value) {
  if (target_) ChangeTarget({target_->pos(), QSize(value, target_->height())}, moResizing);
}

void TSizeControl::SetTargetHeight(int value) {
  if (target_) ChangeTarget({target_->pos(), QSize(target_->width(), value)}, moResizing);
}

void TSizeControl::SetTargetAlign(TAlign value) {
  if (!target_ || value == TargetAlign()) return;
  target_->setProperty(kPropiedadAlign, static_cast<int>(value));
  UpdateTargetCoords(moMoving);
}

void TSizeControl::UpdateTargetCoords(TMouseOp op) {
  if (!target_) return;
  update();
  setGeometry(target_->geometry());
  update();
  Fire(op == moResizing ? OnResized : OnMoved, geometry());
}

// `r` is a copy, so nothing a handler does to it reaches the band or the target.
void TSizeControl::Fire(const TSizeControlEvent& handler, QRect r) {
  if (handler) handler(*this, r);
}

// ---- painting --------------------------------------------------------------

void TSizeControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A pen is centred on its line, so the line is moved in by half the pen's width, 2, to keep the
  // whole stroke inside the widget.
  const qreal inset = kPenWidth / 2.0;
  const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  const QColor shadow = palette().color(QPalette::Dark);
  const auto edge = [&](QLineF line, const QColor& colour) {
    painter.setPen(QPen(colour, kPenWidth));
    painter.drawLine(line);
  };
  const QLineF top(r.topLeft(), r.topRight()), bottom(r.bottomLeft(), r.bottomRight());
  const QLineF left(r.topLeft(), r.bottomLeft()), right(r.topRight(), r.bottomRight());
  // A docked target shows just its free edge, in the shadow colour when resizing is switched off.
  if (const FreeEdge* free = FreeEdgeOf(TargetAlign())) {
    const QColor colour = actions_ == caMoveOnly ? shadow : color_;
    edge(free->vertical ? (free->farSide ? bottom : top) : (free->farSide ? right : left), colour);
    return;
  }
  if (TargetAlign() != alNone) return;  // docked to the whole client: nothing to drag
  // Size-only frames show the edges that cannot be dragged in the shadow colour.
  const QColor fixed = actions_ == caSizeOnly ? shadow : color_;
  edge(top, fixed);
  edge(left, fixed);
  edge(bottom, color_);
  edge(right, color_);
}

void TSizeControl::PaintGrid(QEvent* e) {
  // Calling event directly bypasses the event filters; sending the event again would come back
  // here without end. The cast is needed because event is protected in QWidget but public in
  // QObject.
  static_cast<QObject*>(form_)->event(e);  // the form paints first, the dots over it
  QPainter painter(form_);
  painter.setPen(QColor(kGridDot));
  // gridSize_ must be above 0 or the loops would not advance; FilterFormEvent checks it first.
  for (int y = 0; y < form_->height(); y += gridSize_)
    for (int x = 0; x < form_->width(); x += gridSize_) painter.drawPoint(x, y);
}

// ---- cursor and mouse ------------------------------------------------------

void TSizeControl::WMSetCursor(QPoint p) {
  const TAlign align = TargetAlign();
  const auto show = [this](Qt::CursorShape shape, TSizingBorder border) {
    setCursor(shape);
    border_ = border;
  };
  if (rect().adjusted(kInnerMargin, kInnerMargin, -kInnerMargin, -kInnerMargin).contains(p)) {
    // The frame lies exactly over the target: p is in the target's coordinates too.
    QWidget* child = target_ ? target_->childAt(p) : nullptr;
    // Over a child of the target the plain arrow is shown, so a press there starts no move of the
    // target.
    const bool movable = !child && align == alNone && actions_ != caSizeOnly;
    return show(movable ? Qt::SizeAllCursor : Qt::ArrowCursor, sbNone);
  }
  if (actions_ == caMoveOnly) return show(align == alNone ? Qt::SizeAllCursor : Qt::ArrowCursor, sbNone);
  // Size-only keeps the left and top edges fixed, so their whole strips are dead, including the
  // top right and bottom left corners.
  if (actions_ == caSizeOnly && align == alNone && (p.x() < kBorderZone || p.y() < kBorderZone))
    return show(Qt::ArrowCursor, sbNone);
  // In a 100 by 50 frame, (97, 20) gives 1 and 0, the right border. (4, 2) gives -1 twice, the top
  // left corner: the zone is one pixel wider than the margin, which makes corners a little easier
  // to hit.
  const int h = Near(p.x(), width()), v = Near(p.y(), height());
  for (const BorderRule& rule : kBorderRules) {
    if (rule.h != h || rule.v != v) continue;
    if (align == alNone || align == rule.alsoAllowed) show(rule.cursor, rule.border);
    return;
  }
}

// Limits for the cursor, not for the band: in a move the frame may stick out of the host while the
// cursor stays in. With x 50, width 100 and MinWidth 20, dragging the left edge stops the cursor
// at 130, dragging the right one at 70.
QRect TSizeControl::BandLimits() const {
  const QRect g = geometry();
  const BorderEdges& edges = kEdges[border_];
  int minX = 0, minY = 0;
  int maxX = Host()->width() - 1, maxY = Host()->height() - 1;
  if (edges.left) maxX = std::min(maxX, g.x() + g.width() - MinWidth);
  if (edges.right) minX = std::max(minX, g.x() + MinWidth);
  if (edges.top) maxY = std::min(maxY, g.y() + g.height() - MinHeight);
  if (edges.bottom) minY = std::max(minY, g.y() + MinHeight);
  return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

void TSizeControl::MouseDown(Qt::MouseButton button, QPoint p) {
  op_ = moNone;
  if (!(MouseButtons & button)) return;
  const QRect inner = rect().adjusted(kInnerMargin, kInnerMargin, -kInnerMargin, -kInnerMargin);
  // A press inside the target goes one level down, to the first of its children that contains the
  // point and is accepted.
  if (target_ && AllowTab && inner.contains(p)) {
    for (QWidget* child : target_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (IsOwnPart(child) || !child->isVisible() || !child->geometry().contains(p) ||
          !DoTargetChanging(child))
        continue;
      // From here on the point is in the child's coordinates, which are the frame's once the child
      // is the target.
      p -= child->pos();
      ApproveAndSet(child);
      // Called at once, besides the queued call, so that what the handler sets, such as MinWidth
      // or the allowed actions, already counts for the cursor and limits below.
      if (OnTargetChanged) OnTargetChanged(*this, target_);
      break;
    }
  }
  WMSetCursor(p);
  // With no border under the point, a press drags only where WMSetCursor left the move cursor.
  if (border_ == sbNone) {
    if (TargetAlign() != alNone || cursor().shape() != Qt::SizeAllCursor) return;
    op_ = moMoving;
  } else {
    op_ = moResizing;
  }
  pressPoint_ = p;
  bandRect_ = geometry();
  limits_ = BandLimits();
  // The band goes into the host so that it can extend beyond the frame; a new parent hides it, so
  // it is shown afterwards.
  band_->setParent(Host());
  band_->setGeometry(bandRect_);
  band_->show();
  band_->raise();
  // Keeps moves and the release coming here when the cursor leaves the frame.
  grabMouse();
}

void TSizeControl::MouseMove(QPoint global) {
  const QPoint at = Host()->mapFromGlobal(global);
  const QPoint c(Bound(limits_.left(), at.x(), limits_.right()),
                 Bound(limits_.top(), at.y(), limits_.bottom()));
  // Where the frame's top left corner would be if all of it followed the cursor. Frame at (50,
  // 40), 100 wide, pressed at x 98 and dragged to host x 160: the origin is 62, the right edge 62
  // + 100 - 1 = 161 and the width 112.
  const QPoint origin = c - pressPoint_;
  // The frame itself does not move during the drag, so this is still the size at the press.
  const QSize size = geometry().size();
  if (op_ == moMoving) {
    bandRect_.moveTopLeft(origin);
  } else {
    const BorderEdges& edges = kEdges[border_];
    if (edges.left) bandRect_.setLeft(origin.x());
    if (edges.top) bandRect_.setTop(origin.y());
    if (edges.right) bandRect_.setRight(origin.x() + size.width() - 1);
    if (edges.bottom) bandRect_.setBottom(origin.y() + size.height() - 1);
  }
  band_->setGeometry(bandRect_);
  Fire(op_ == moMoving ? OnMoving : OnResizing, bandRect_);
}

void TSizeControl::MouseUp() {
  releaseMouse();
  if (op_ == moNone) return;
  band_->hide();
  if (target_) {
    QRect r = bandRect_;
    if (gridSize_ > 1 && SnapToGrid) {
      // The grid is the form's, or its origin widget's: snap in its coordinates.
      const QWidget* grid = GridOrigin ? GridOrigin.data() : form_;
      // Shifts the band into the grid's coordinates and back again, so targets in nested
      // containers line up on the same grid.
      const QPoint toGrid = Host()->mapToGlobal(QPoint(0, 0)) - grid->mapToGlobal(QPoint(0, 0));
      r = sizer::SnapRect(r.translated(toGrid), gridSize_, {MinWidth, MinHeight}, border_)
              .translated(-toGrid);
    }
    SetTargetBounds(r);
    // Uses op_ to choose between OnResized and OnMoved, so op_ is cleared only afterwards.
    UpdateTargetCoords(op_);
  }
  op_ = moNone;
}

void TSizeControl::mousePressEvent(QMouseEvent* e) {
  MouseDown(e->button(), e->position().toPoint());
}

void TSizeControl::mouseMoveEvent(QMouseEvent* e) {
  // Without a drag a move just updates the cursor and the border under it.
  if (op_ == moNone) return WMSetCursor(e->position().toPoint());
  MouseMove(e->globalPosition().toPoint());
}

void TSizeControl::mouseReleaseEvent(QMouseEvent*) { MouseUp(); }

// ---- selecting by click ----------------------------------------------------

namespace {

// The deepest visible control under `p` (in `container`'s coordinates), in
// the order of the children list; the container itself when none is.
QWidget* DeepestControlAt(QWidget* container, QPoint p, const TSizeControl& sizer) {
  for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || !child->isVisible() || child == &sizer ||
        child->testAttribute(Qt::WA_TransparentForMouseEvents) || !child->geometry().contains(p))
      continue;
    return DeepestControlAt(child, p - child->pos(), sizer);
  }
  return container;
}

// The form's visible controls, depth first, the sizer's own parts left out.
void CollectVisible(QWidget* container, const TSizeControl& sizer, QList<QWidget*>& out) {
  // This order is the Tab order of NextTabTarget: a container comes before its children.
  for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || !child->isVisible() || child == &sizer ||
        child->testAttribute(Qt::WA_TransparentForMouseEvents))
      continue;
    out.append(child);
    CollectVisible(child, sizer, out);
  }
}

}  // namespace

void TSizeControl::HandleFormPress(QWidget* receiver, QPoint global) {
  if (!AllowTab || IsOwnPart(receiver)) return;
  // A press on the frame is left to the sizer's own mouse handlers.
  if (isVisible() && geometry().contains(Host()->mapFromGlobal(global))) return;
  QWidget* pending = DeepestControlAt(form_, form_->mapFromGlobal(global), *this);
  newTarget_ = pending;
  // On a refusal, or a press on the current target, nothing is queued and the frame just takes the
  // focus back.
  if (pending == target_ || !DoTargetChanging(pending)) return TakeFocus();
  approved_ = true;
  const QPoint at = pending->mapFromGlobal(global);
  // Queued so that the pressed control receives its press first; the filter lets it through. `at`
  // is relative to the new target, so it fits the frame laid over it.
  QMetaObject::invokeMethod(this, [this, at] { CMNewTarget(at); }, Qt::QueuedConnection);
}

void TSizeControl::CMNewTarget(QPoint p) {
  if (!newTarget_ || newTarget_ == target_) {
    // Withdraws the consent given for this press, which would otherwise pass the next target
    // unasked.
    approved_ = false;
    return;
  }
  SetTarget(newTarget_);
  if (OnTargetChanged) OnTargetChanged(*this, target_);
  newTarget_ = nullptr;
  if (!target_) return;
  // One gesture selects and starts dragging: the press goes on as the sizer's.
  WMSetCursor(p);
  // The button really pressed is not carried through the queue, so one that MouseButtons allows is
  // chosen to pass MouseDown's test.
  const Qt::MouseButton button = MouseButtons & Qt::LeftButton    ? Qt::LeftButton
                                 : MouseButtons & Qt::RightButton ? Qt::RightButton
                                                                  : Qt::MiddleButton;
  MouseDown(button, p);
}

// ---- keyboard --------------------------------------------------------------

QWidget* TSizeControl::NextTabTarget(bool backwards) const {
  QList<QWidget*> order;
  CollectVisible(form_, *this, order);
  if (order.isEmpty()) return nullptr;
  const qsizetype n = order.size();
  const qsizetype at = order.indexOf(target_.data());
  // Going back one is going forward n - 1, modulo n.
  const qsizetype step = backwards ? n - 1 : 1;
  // With 5 controls and no target, forward starts at 4 and backward at 1; adding the step, 1 or 4,
  // gives 0 either way.
  qsizetype i = at < 0 ? n - step : at;  // without a target the walk starts at the first
  for (qsizetype tried = 0; tried < n; ++tried) {
    i = (i + step) % n;
    if (order[i] == target_) return nullptr;  // went round: nothing else accepted
    if (const_cast<TSizeControl*>(this)->DoTargetChanging(order[i])) return order[i];
  }
  return nullptr;
}

namespace {

// Whether an arrow key resizes or moves the target; nothing for a docked
// target whose free edge the key does not move.
std::optional<TMouseOp> ArrowOp(int key, Qt::KeyboardModifiers mods,
                                       TControlActions actions, TAlign align) {
  const QPoint d = ArrowStep(key);
  if (d.isNull()) return std::nullopt;
  // Size-only always resizes and move-only never does; otherwise Shift makes the difference.
  const bool resize = actions == caSizeOnly || (actions != caMoveOnly && (mods & Qt::ShiftModifier));
  if (align == alNone) return resize ? moResizing : moMoving;
  const FreeEdge* free = FreeEdgeOf(align);
  // A docked target cannot be moved, only resized along its free axis: docked at the top, it
  // answers to Up and Down but not to Left and Right.
  if (!resize || !free || free->vertical != (d.y() != 0)) return std::nullopt;
  return moResizing;
}

}  // namespace

void TSizeControl::ArrowKey(int key, bool resize) {
  const QPoint d = ArrowStep(key);
  QRect r = geometry();
  if (const FreeEdge* free = FreeEdgeOf(TargetAlign())) {
    const int delta = free->vertical ? d.y() : d.x();
    // The edge follows the arrow, so Up makes a target docked at the bottom one pixel taller.
    if (free->vertical) free->farSide ? r.setBottom(r.bottom() + delta) : r.setTop(r.top() + delta);
    else free->farSide ? r.setRight(r.right() + delta) : r.setLeft(r.left() + delta);
  } else if (resize) {
    // Only the right and bottom edges move here, and the size does not go below the minimum.
    r.setSize(QSize(std::max(r.width() + d.x(), MinWidth), std::max(r.height() + d.y(), MinHeight)));
  } else {
    r.translate(d);
  }
  SetTargetBounds(r);
  // Takes the geometry the target really accepted, so frame and target stay together.
  setGeometry(target_->geometry());
  Fire(resize ? OnResizing : OnMoving, r);
}

void TSizeControl::KeyDown(int key, Qt::KeyboardModifiers shift) {
  // Keys are ignored during a mouse drag, which would otherwise work on a frame that no longer
  // matches its limits.
  if (op_ != moNone) return;
  if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && AllowTab) {
    QWidget* next = NextTabTarget(key == Qt::Key_Backtab || (shift & Qt::ShiftModifier));
    if (next) ApproveAndSet(next);
    return;
  }
  if (key == Qt::Key_Escape && AllowTab) {
    // Escape selects the container of the target; when that is the form, nothing stays selected.
    QWidget* host = Host();
    if (!DoTargetChanging(host)) return;
    ApproveAndSet(host == form_ ? nullptr : host);
    return;
  }
  if (!target_) return;
  const std::optional<TMouseOp> op = ArrowOp(key, shift, actions_, TargetAlign());
  update();
  if (op) ArrowKey(key, *op == moResizing);
}

// Ends a change made by key: each step reported OnMoving or OnResizing, and the release reports
// OnMoved or OnResized once.
void TSizeControl::KeyUp(int key, Qt::KeyboardModifiers shift) {
  if (!target_) return;
  const std::optional<TMouseOp> op = ArrowOp(key, shift, actions_, TargetAlign());
  if (op) Fire(*op == moResizing ? OnResized : OnMoved, geometry());
}

// ---- events ----------------------------------------------------------------

namespace {

bool IsSizerKey(int key) {
  return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape ||
         !ArrowStep(key).isNull();
}

}  // namespace

// True means the key is used up, even if it changed nothing. Releases that belong to auto-repeat
// are dropped, so a held arrow is reported as finished only when it is let go.
bool TSizeControl::HandleKey(QKeyEvent* key) {
  if (!IsSizerKey(key->key())) return false;
  if (key->type() == QEvent::KeyPress) KeyDown(key->key(), key->modifiers());
  else if (!key->isAutoRepeat()) KeyUp(key->key(), key->modifiers());
  return true;
}

bool TSizeControl::event(QEvent* e) {
  // The sizer takes Tab and Shift+Tab itself: they pick targets, not focus.
  // Other keys go on to the form as usual (Enter for its default button).
  const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
  if (key && HandleKey(static_cast<QKeyEvent*>(e))) return true;
  return QWidget::event(e);
}

bool TSizeControl::FilterFormEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return HandleKey(static_cast<QKeyEvent*>(e));  // the sizer's keys never reach the form
    case QEvent::Show:
      raise();
      return false;
    case QEvent::WindowActivate:
      TakeFocus();
      return false;
    case QEvent::Resize:
      // A layout may have moved or resized the target together with the form; the frame is then
      // put back over it.
      if (target_ && form_->isVisible() &&
          target_->geometry().bottomRight() != geometry().bottomRight())
        UpdateTargetCoords(moResizing);
      return false;
    case QEvent::Paint:
      if (gridSize_ <= 0) return false;
      PaintGrid(e);
      // PaintGrid has already let the form paint itself, and a second pass would wipe the dots.
      return true;
    default:
      return false;
  }
}

bool TSizeControl::eventFilter(QObject* watched, QEvent* e) {
  // While disabled, all events pass through as if there were no sizer.
  if (!Enabled()) return false;
  if (watched == form_ && FilterFormEvent(e)) return true;
  if (e->type() != QEvent::MouseButtonPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  auto* mouse = static_cast<QMouseEvent*>(e);
  // A press the receiver ignores comes back for each parent: handle it once.
  if (!widget || widget->window() != form_ || !(MouseButtons & mouse->button()) ||
      mouse->timestamp() == lastPress_)
    return false;
  lastPress_ = mouse->timestamp();
  HandleFormPress(widget, mouse->globalPosition().toPoint());
  // The press still goes on to the control it was meant for.
  return false;
}
