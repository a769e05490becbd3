// The control sizer on a small designer form, offscreen: selecting by click
// and keyboard, dragging with and without the grid, arrows, refusals.
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "printing/dialogos/sizer_control.h"

namespace {

using sizer::SnapEdge;
using sizer::SnapRect;

TEST(SnapEdgeTest, GoesToTheNearerLineAlsoLeftOfTheOrigin) {
  struct Case {
    int edge, grid, expected;
  };
  // The remainder is counted from the line below, also for negative edges, and an edge goes
  // forward once it reaches half the grid in whole numbers: 4 of 8, but 2 of 5, which is why 7
  // goes to 10.
  const Case cases[] = {
      {16, 8, 16},   // on a line
      {19, 8, 16},   // 3 past snaps back
      {20, 8, 24},   // 4 past snaps forward
      {23, 8, 24},
      {-3, 8, 0},    // 5 past -8: forward to 0
      {-5, 8, -8},   // 3 past -8: back to -8, not on to 0
      {-13, 8, -16},
      {6, 5, 5},     // odd grid: 1 past snaps back, 2 forward
      {7, 5, 10},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SnapEdge(c.edge, c.grid), c.expected) << c.edge << " on " << c.grid;
}

TEST(SnapRectTest, NeverLeavesTheTargetBelowItsMinimumSize) {
  struct Case {
    QRect band;
    TSizingBorder border;
    QRect expected;
  };
  const QSize min(5, 5);
  // Each edge snaps by itself, the far ones taken as left plus width. In the first case 17 goes to
  // 16 and 57 to 56, keeping the width of 40, while 9 goes to 8 and 23 to 24, so the height grows
  // from 14 to 16.
  const Case cases[] = {
      {QRect(17, 9, 40, 14), sbNone, QRect(16, 8, 40, 16)},
      // Both edges of a small band fall on one line: the dragged side gives way.
      {QRect(20, 20, 5, 5), sbBottomRight, QRect(24, 24, 8, 8)},
      {QRect(20, 20, 5, 5), sbNone, QRect(24, 24, 8, 8)},
      {QRect(20, 20, 5, 5), sbLeft, QRect(16, 24, 8, 8)},
      {QRect(20, 20, 5, 5), sbTopLeft, QRect(16, 16, 8, 8)},
  };
  for (const Case& c : cases) EXPECT_EQ(SnapRect(c.band, 8, min, c.border), c.expected) << c.border;
  // Edges 17 and 22 snap to 16 and 24, only 8 apart. The size then grows by whole grid steps to
  // reach the minimum: 16 for a width of 12, 24 for a height of 20.
  EXPECT_EQ(SnapRect(QRect(17, 17, 5, 5), 8, QSize(12, 20), sbNone), QRect(16, 16, 16, 24));
}

// A form with two labels, and a panel holding a third.
class SizerTest : public ::testing::Test {
 protected:
  // Creation order matters: the Tab tests expect A, B, the panel and then its child C. The sizer
  // comes after the controls it frames, and its callbacks record each report so that tests can
  // compare lists.
  void SetUp() override {
    form.resize(320, 200);
    a = label("A", &form, QRect(16, 16, 40, 16));
    b = label("B", &form, QRect(96, 16, 40, 16));
    panel = new QWidget(&form);
    panel->setObjectName("Panel");
    panel->setGeometry(16, 80, 160, 80);
    c = label("C", panel, QRect(8, 8, 40, 16));
    sizer = new TSizeControl(&form);
    sizer->setObjectName("SizeControl1");
    // Setting ok to false vetoes the change of target. A test names the widget to veto in refused,
    // which starts as null and so refuses nothing.
    sizer->OnTargetChanging = [this](TSizeControl&, QWidget* w, bool& ok) {
      ++asked;
      if (refused && w == refused) ok = false;
    };
    sizer->OnTargetChanged = [this](TSizeControl&, QWidget* w) { changed.append(w); };
    sizer->OnMoving = [this](TSizeControl&, QRect& r) { moving.append(r); };
    sizer->OnMoved = [this](TSizeControl&, QRect& r) { moved.append(r); };
    sizer->OnResizing = [this](TSizeControl&, QRect& r) { resizing.append(r); };
    sizer->OnResized = [this](TSizeControl&, QRect& r) { resized.append(r); };
    form.show();
    // Mouse positions are mapped through global coordinates, so the form has to be on screen
    // before any test sends them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  static QLabel* label(const char* name, QWidget* parent, QRect r) {
    auto* l = new QLabel(name, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    return l;
  }

  // A press on a control of the form, and the queued selection after it.
  void pressOn(QWidget* w, QPoint at) {
    // The button is pressed and not released, so the gesture stays open: a following dragTo
    // carries on with it on the sizer that has just framed the control.
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
  }
  // The held button moved to `formPoint` and released there.
  void dragTo(QPoint formPoint) {
    // The sizer may sit inside the panel rather than directly on the form, so the point goes
    // through global coordinates to reach the sizer's own.
    const QPoint at = sizer->mapFromGlobal(form.mapToGlobal(formPoint));
    QTest::mouseMove(sizer, at);
    QTest::mouseRelease(sizer, Qt::LeftButton, {}, at);
  }
  void key(int k, Qt::KeyboardModifiers mods = {}) {
    // keyClick sends press and release; the sizer reports the change during the press and its end
    // on the release.
    QTest::keyClick(sizer, static_cast<Qt::Key>(k), mods);
    QCoreApplication::processEvents();
  }

  // Being declared first, the form is destroyed last, and it deletes the labels and the panel as
  // its Qt children; no test frees them except the one that deletes A on purpose.
  QWidget form;
  QLabel *a, *b, *c;
  QWidget* panel;
  TSizeControl* sizer;
  QWidget* refused = nullptr;
  int asked = 0;
  QList<QWidget*> changed;
  QList<QRect> moving, moved, resizing, resized;
};

TEST_F(SizerTest, ClickSelectsAndTheSameGestureDragsOntoTheGrid) {
  struct Case {
    int left, snapped;
  };
  const Case cases[] = {{27, 24}, {28, 32}, {19, 16}, {20, 24}, {100, 104}};
  sizer->SnapToGrid = true;
  for (const Case& cs : cases) {
    a->setGeometry(16, 16, 40, 16);
    // Dropping the target makes each case begin with a real selection by click, not with a press
    // on a frame left over from the previous case.
    sizer->SetTarget(nullptr);
    QCoreApplication::processEvents();
    pressOn(a, QPoint(20, 8));
    ASSERT_EQ(sizer->Target(), a);
    EXPECT_TRUE(sizer->isVisible());
    // The press was 20 right of A's left edge and 8 below its top, so adding those offsets puts
    // the left edge at cs.left and keeps the top at 16. Dropped at 27 it snaps to 24, at 28 to 32.
    dragTo(QPoint(20 + cs.left, 16 + 8));
    EXPECT_EQ(a->geometry(), QRect(cs.snapped, 16, 40, 16)) << "dropped at " << cs.left;
    EXPECT_EQ(sizer->geometry(), a->geometry());
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(moved.last(), a->geometry());
    // During the drag the raw position is reported, and only the final report carries the snapped
    // one.
    EXPECT_EQ(moving.last().topLeft(), QPoint(cs.left, 16));
  }
  EXPECT_TRUE(changed.contains(a));
}

// Snapping is off unless a test turns it on, so the drop lands at 27, 33, neither of which is a
// multiple of 8.
TEST_F(SizerTest, WithoutSnappingTheDropIsExact) {
  pressOn(a, QPoint(20, 8));
  dragTo(QPoint(20 + 27, 8 + 33));
  EXPECT_EQ(a->geometry(), QRect(27, 33, 40, 16));
}

TEST_F(SizerTest, TheLeftEdgeStopsAtTheMinimumWidth) {
  for (int min : {5, 12}) {
    a->setGeometry(16, 16, 40, 16);
    sizer->MinWidth = min;
    sizer->SetTarget(a);
    QTest::mousePress(sizer, Qt::LeftButton, {}, QPoint(0, 8));
    dragTo(QPoint(300, 24));
    // The right edge stays at 16 + 40 = 56 however far the pointer goes, so the left edge stops at
    // 51 for a minimum of 5 and at 44 for 12.
    EXPECT_EQ(a->geometry(), QRect(56 - min, 16, min, 16)) << min;
    ASSERT_FALSE(resized.isEmpty());
    EXPECT_EQ(resized.last(), a->geometry());
    sizer->SetTarget(nullptr);
  }
}

TEST_F(SizerTest, SizeOnlyOffersTheRightAndBottomEdgesOnly) {
  sizer->SetControlActions(caSizeOnly);
  sizer->SetTarget(a);
  // Left edge and the middle: no drag at all.
  for (QPoint p : {QPoint(0, 8), QPoint(2, 2), QPoint(20, 8)}) {
    QTest::mousePress(sizer, Qt::LeftButton, {}, p);
    dragTo(QPoint(200, 150));
    EXPECT_EQ(a->geometry(), QRect(16, 16, 40, 16)) << p.x() << "," << p.y();
  }
  EXPECT_TRUE(resized.isEmpty());
  EXPECT_TRUE(moved.isEmpty());
  // The last pixel of the 40 by 16 frame is its bottom right corner; moving it by 10 and 4 gives
  // 50 by 20.
  QTest::mousePress(sizer, Qt::LeftButton, {}, QPoint(39, 15));
  dragTo(QPoint(16 + 39 + 10, 16 + 15 + 4));
  EXPECT_EQ(a->geometry(), QRect(16, 16, 50, 20));
}

TEST_F(SizerTest, ArrowsMoveOrResizeByActionsAndShift) {
  struct Case {
    TControlActions actions;
    int key;
    Qt::KeyboardModifiers mods;
    QRect expected;
    bool resizes;
  };
  const Case cases[] = {
      {caSizeMove, Qt::Key_Right, {}, QRect(17, 16, 40, 16), false},
      {caSizeMove, Qt::Key_Up, {}, QRect(16, 15, 40, 16), false},
      {caSizeMove, Qt::Key_Right, Qt::ShiftModifier, QRect(16, 16, 41, 16), true},
      {caSizeMove, Qt::Key_Up, Qt::ShiftModifier, QRect(16, 16, 40, 15), true},
      {caMoveOnly, Qt::Key_Down, Qt::ShiftModifier, QRect(16, 17, 40, 16), false},
      {caSizeOnly, Qt::Key_Right, {}, QRect(16, 16, 41, 16), true},
      {caSizeOnly, Qt::Key_Left, {}, QRect(16, 16, 39, 16), true},
      {caSizeOnly, Qt::Key_Down, {}, QRect(16, 16, 40, 17), true},
  };
  sizer->SetTarget(a);
  for (const Case& cs : cases) {
    a->setGeometry(16, 16, 40, 16);
    // The label was moved behind the sizer's back, so the frame has to be brought back onto it
    // before the key is sent.
    sizer->UpdateTargetCoords(moMoving);
    sizer->SetControlActions(cs.actions);
    // Only the lists of finished changes are emptied, since they must hold exactly one entry
    // afterwards; the lists filled during a change are checked by their last entry alone.
    moved.clear();
    resized.clear();
    key(cs.key, cs.mods);
    EXPECT_EQ(a->geometry(), cs.expected) << cs.actions << " key " << cs.key;
    EXPECT_EQ(sizer->geometry(), cs.expected);
    const QList<QRect>& during = cs.resizes ? resizing : moving;
    ASSERT_FALSE(during.isEmpty());
    EXPECT_EQ(during.last(), cs.expected);
    // The key's release reports the end of the change.
    EXPECT_EQ((cs.resizes ? resized : moved), QList<QRect>{cs.expected});
  }
}

TEST_F(SizerTest, ADockedTargetMovesOnlyItsFreeEdge) {
  struct Case {
    TAlign align;
    int key;
    Qt::KeyboardModifiers mods;
    QRect expected;
  };
  const QRect start(16, 16, 40, 16);
  // The free edge lies opposite the docked side. For alBottom it is the top one, so Shift+Up moves
  // the top from 16 to 15 and the height grows to 17; alClient has no free edge at all.
  const Case cases[] = {
      {alTop, Qt::Key_Down, Qt::ShiftModifier, QRect(16, 16, 40, 17)},
      {alTop, Qt::Key_Down, {}, start},  // docked: never moved
      {alTop, Qt::Key_Right, Qt::ShiftModifier, start},
      {alBottom, Qt::Key_Up, Qt::ShiftModifier, QRect(16, 15, 40, 17)},
      {alLeft, Qt::Key_Right, Qt::ShiftModifier, QRect(16, 16, 41, 16)},
      {alRight, Qt::Key_Left, Qt::ShiftModifier, QRect(15, 16, 41, 16)},
      {alClient, Qt::Key_Down, Qt::ShiftModifier, start},
  };
  sizer->SetTarget(a);
  for (const Case& cs : cases) {
    a->setGeometry(start);
    sizer->SetTargetAlign(cs.align);
    sizer->UpdateTargetCoords(moMoving);
    key(cs.key, cs.mods);
    EXPECT_EQ(a->geometry(), cs.expected) << cs.align << " key " << cs.key;
  }
  // A drag on the frame of a docked target does nothing but on its free edge.
  a->setGeometry(start);
  sizer->SetTargetAlign(alLeft);
  sizer->UpdateTargetCoords(moMoving);
  QTest::mousePress(sizer, Qt::LeftButton, {}, QPoint(20, 8));
  dragTo(QPoint(200, 150));
  EXPECT_EQ(a->geometry(), start);
  QTest::mousePress(sizer, Qt::LeftButton, {}, QPoint(39, 8));
  // Only the horizontal part of this drag counts: the right edge moves by 10, while the pointer's
  // drop to 100 leaves the height at 16.
  dragTo(QPoint(16 + 39 + 10, 100));
  EXPECT_EQ(a->geometry(), QRect(16, 16, 50, 16));
}

TEST_F(SizerTest, ADisabledSizerHidesAndLetsClicksThrough) {
  sizer->SetTarget(a);
  sizer->SetEnabled(false);
  EXPECT_FALSE(sizer->isVisible());
  pressOn(b, QPoint(5, 5));
  // A disabled sizer keeps its target although it is hidden, and a click elsewhere does not
  // select. Enabling it again frames the same control.
  EXPECT_EQ(sizer->Target(), a);
  sizer->SetEnabled(true);
  EXPECT_TRUE(sizer->isVisible());
  EXPECT_EQ(sizer->geometry(), a->geometry());
}

TEST_F(SizerTest, ShrinkingByArrowStopsAtTheMinimum) {
  a->setGeometry(16, 16, 6, 6);
  sizer->SetTarget(a);
  // Three steps each way would take 6 by 6 down to 3 by 3; the default minimum of 5 stops both
  // sides after the first.
  for (int i = 0; i < 3; ++i) {
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Up, Qt::ShiftModifier);
  }
  EXPECT_EQ(a->geometry(), QRect(16, 16, 5, 5));
}

TEST_F(SizerTest, TabCyclesOverTheAcceptedControlsDepthFirst) {
  refused = b;
  sizer->SetTarget(a);
  // B is skipped because it is refused, the panel's child comes right after the panel, and the
  // walk wraps round from the end to A.
  const QList<QWidget*> forward{panel, c, a, panel};
  for (QWidget* expected : forward) {
    QTest::keyClick(&form, Qt::Key_Tab);  // the form passes its keys on to the sizer
    EXPECT_EQ(sizer->Target(), expected) << sizer->Target()->objectName().toStdString();
  }
  // The way back starts from the panel, where the forward walk ended: past the refused B to A,
  // then round the end to C.
  const QList<QWidget*> backward{a, c, panel};
  for (QWidget* expected : backward) {
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(sizer->Target(), expected) << sizer->Target()->objectName().toStdString();
  }
}

TEST_F(SizerTest, TabWithoutTargetTakesTheFirstAcceptedControl) {
  refused = a;
  key(Qt::Key_Tab);
  EXPECT_EQ(sizer->Target(), b);
}

TEST_F(SizerTest, TabKeepsTheTargetWhenEveryOtherControlIsRefused) {
  sizer->SetTarget(a);
  // This replaces the fixture's callback, so the search meets refusals all the way round and has
  // to stop with the old target still framed.
  sizer->OnTargetChanging = [this](TSizeControl&, QWidget* w, bool& ok) { ok = w == a; };
  key(Qt::Key_Tab);
  EXPECT_EQ(sizer->Target(), a);
  EXPECT_TRUE(sizer->isVisible());
}

TEST_F(SizerTest, EscClimbsToTheParentThenLeavesNoTarget) {
  sizer->SetTarget(c);
  // The frame is moved into the target's own parent, so its geometry can be compared directly with
  // the target's.
  EXPECT_EQ(sizer->parentWidget(), panel);
  key(Qt::Key_Escape);
  EXPECT_EQ(sizer->Target(), panel);
  EXPECT_EQ(sizer->geometry(), panel->geometry());
  // The form itself is no target, so climbing out of a control placed directly on it leaves none.
  key(Qt::Key_Escape);
  EXPECT_EQ(sizer->Target(), nullptr);
  EXPECT_FALSE(sizer->isVisible());
  EXPECT_EQ(changed.last(), nullptr);
}

TEST_F(SizerTest, RefusedControlIsNeverFramed) {
  sizer->SetTarget(a);
  refused = b;
  pressOn(b, QPoint(5, 5));
  QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(sizer->Target(), a);
  EXPECT_EQ(sizer->geometry(), a->geometry());
  EXPECT_TRUE(sizer->isVisible());
  sizer->SetTarget(b);  // the program is refused too
  EXPECT_EQ(sizer->Target(), a);
}

TEST_F(SizerTest, ClickInsideAPanelPicksTheDeepestControl) {
  pressOn(c, QPoint(5, 5));
  QTest::mouseRelease(sizer, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(sizer->Target(), c);
  // The point 100, 60 inside the panel is clear of C, which covers 8 to 48 across and 8 to 24
  // down, so the panel itself is picked.
  pressOn(panel, QPoint(100, 60));
  QTest::mouseRelease(sizer, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(sizer->Target(), panel);
}

TEST_F(SizerTest, WithoutAllowTabOnlyTheProgramChangesTheTarget) {
  // Despite its name the switch also blocks clicks and Esc, as the presses below show; SetTarget
  // still works.
  sizer->AllowTab = false;
  sizer->SetTarget(c);
  pressOn(a, QPoint(5, 5));
  QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(5, 5));
  key(Qt::Key_Tab);
  key(Qt::Key_Escape);
  EXPECT_EQ(sizer->Target(), c);
  sizer->SetTarget(a);
  EXPECT_EQ(sizer->Target(), a);
}

TEST_F(SizerTest, TargetChangedIsPostedAfterTheChange) {
  sizer->SetTarget(a);
  EXPECT_TRUE(changed.isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(changed, QList<QWidget*>{a});
}

TEST_F(SizerTest, AccessorsChangeTheTargetAndReport) {
  sizer->SetTarget(a);
  sizer->SetTargetLeft(30);
  sizer->SetTargetWidth(60);
  sizer->SetTargetWidth(60);  // unchanged: no report
  EXPECT_EQ(a->geometry(), QRect(30, 16, 60, 16));
  EXPECT_EQ(sizer->geometry(), a->geometry());
  // Each setter reports the rectangle at its own moment: the move still carries the old width of
  // 40, and the resize the new 60.
  EXPECT_EQ(moved, QList<QRect>{QRect(30, 16, 40, 16)});
  EXPECT_EQ(resized, QList<QRect>{QRect(30, 16, 60, 16)});
}

TEST_F(SizerTest, GridSizeOutsideItsRangeIsIgnored) {
  // The accepted sizes run from 0 to 50: 51 and -1 leave the default 8 in place, and the next test
  // uses 0 to turn the grid off.
  for (int bad : {-1, 51}) {
    sizer->SetGridSize(bad);
    EXPECT_EQ(sizer->GridSize(), 8);
  }
  sizer->SetGridSize(50);
  EXPECT_EQ(sizer->GridSize(), 50);
}

TEST_F(SizerTest, TheFormShowsGridDotsOnlyWithAGrid) {
  // With a grid of 8, 240 and 176 are both multiples of it, while 244 and 180 lie halfway between
  // lines.
  const QPoint dot(240, 176), between(244, 180);  // clear of every control
  const QRgb grey = qRgb(128, 128, 128);
  QImage shot = form.grab().toImage();
  // The mask drops the alpha byte, so only the colour is compared.
  EXPECT_EQ(shot.pixel(dot) & 0xFFFFFF, grey & 0xFFFFFF);
  EXPECT_NE(shot.pixel(between) & 0xFFFFFF, grey & 0xFFFFFF);
  sizer->SetGridSize(0);
  shot = form.grab().toImage();
  EXPECT_NE(shot.pixel(dot) & 0xFFFFFF, grey & 0xFFFFFF);
}

TEST_F(SizerTest, ADeletedTargetTakesItsFrameAlong) {
  sizer->SetTarget(a);
  // The label is deleted while framed. The sizer has to notice and forget the pointer, or the key
  // below would reach a destroyed widget.
  delete a;
  EXPECT_EQ(sizer->Target(), nullptr);
  EXPECT_FALSE(sizer->isVisible());
  key(Qt::Key_Right);  // no target: nothing to move, no crash
}

}  // namespace
