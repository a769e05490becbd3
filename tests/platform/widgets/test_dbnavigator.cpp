// The navigator and the 3-D panel, offscreen, over a real table.

#include "platform/widgets/wwdbnavigator.h"

#include <QLayout>
#include <QToolButton>

#include "platform/widgets/tdraw3d.h"
#include "support.h"

namespace platform::widgets::test {
namespace {

using Button = wwDBNavigator::Button;
using State = dbase::Table::State;

// This order is the order in which enabled() lists its letters.
constexpr Button kAll[] = {Button::First, Button::PriorPage, Button::Prior,  Button::Next, Button::NextPage,
                           Button::Last,  Button::Insert,    Button::Delete, Button::Post, Button::Cancel};

class NavigatorTest : public WidgetTest {
 protected:
  NavigatorTest() { navigator.setDataSource(&source); }

  void press(Button b) { navigator.button(b)->click(); }
  // The enabled buttons, as a row of letters: F, f (prior page), P, N, n
  // (next page), L, I, D, S (post), C.
  std::string enabled() const {
    // The letter is picked by the button's numeric value, not by its place in kAll, so the
    // enumerators must run from 0 in this same order: First gives F, Cancel, with value 9, gives
    // C.
    static const char letters[] = "FfPNnLIDSC";
    std::string shown;
    for (const Button b : kAll) {
      if (navigator.button(b)->isEnabled()) shown += letters[static_cast<int>(b)];
    }
    return shown;
  }

  // rooms is read while the members are being built, so the base class must have opened the table
  // in its constructor. The source stands before the navigator so that it is destroyed after it.
  dbase::DataSource source{rooms.get()};
  wwDBNavigator navigator{nullptr};
};

TEST_F(NavigatorTest, ButtonsAreNamedAfterTheNavigatorAndShownOneByOne) {
  navigator.setObjectName("wwDBNavigator1");
  for (const char* name : {"First", "PriorPage", "Prior", "Next", "NextPage", "Last", "Insert", "Delete", "Post",
                           "Cancel"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(navigator.findChild<QToolButton*>(QStringLiteral("wwDBNavigator1") + QLatin1String(name)), nullptr);
  }
  navigator.setObjectName("wwDBNavigatorConex");
  EXPECT_EQ(navigator.button(Button::Post)->objectName(), q("wwDBNavigatorConexPost"));
  navigator.setButtonVisible(Button::Post, false);
  // The navigator itself is not shown here, so isVisible() would be false for both buttons;
  // isHidden() tells the one hidden on purpose from the rest.
  EXPECT_TRUE(navigator.button(Button::Post)->isHidden());
  EXPECT_FALSE(navigator.button(Button::Cancel)->isHidden());
}

TEST_F(NavigatorTest, ButtonsAreEnabledWhenTheyCanAct) {
  // The steps build on each other, so their order matters. Note that last() turns off N, n and L,
  // yet posting an edit on that same row turns them on again: being on the last row is not by
  // itself what disables them.
  const struct {
    const char* what;
    std::function<void()> change;
    const char* enabled;
  } steps[] = {
      {"on the first row", [] {}, "NnLID"},
      {"further on", [&] { rooms->next(); }, "FfPNnLID"},
      {"past the last", [&] { rooms->last(); }, "FfPID"},
      {"editing", [&] { rooms->edit(); }, "FfPIDSC"},
      {"posted", [&] { rooms->post(); }, "FfPNnLID"},
      {"no row", [&] { rooms->setFilter([](const dbase::RecordView&) { return false; }); }, "I"},
      {"a new row", [&] { rooms->append(); }, "IDSC"},
      {"closed", [&] { rooms->close(); }, ""},
      {"opened, still filtered", [&] { rooms->open(); }, "I"},
      {"no filter", [&] { rooms->clearFilter(); }, "NnLID"},
      {"no data source", [&] { navigator.setDataSource(nullptr); }, ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(enabled(), step.enabled);
  }
}

TEST_F(NavigatorTest, ButtonsMoveAndEditTheTableAndThenTellTheOwner) {
  std::vector<Button> clicked;
  navigator.onClick = [&](Button b) {
    clicked.push_back(b);
    // Insert is the one button that leaves the table in Insert. Were the owner told before the
    // action, Insert would still find Browse and Post would still find Insert.
    EXPECT_EQ(rooms->state() == State::Insert, b == Button::Insert);  // after acting
  };
  press(Button::Next);
  EXPECT_EQ(rooms->currentRow(), 1);
  // A page is at least two rows, as PriorPage below goes from 2 to 0; so this one, from row 1, is
  // stopped at the last of the three rows.
  press(Button::NextPage);
  EXPECT_EQ(rooms->currentRow(), 2);
  press(Button::PriorPage);
  EXPECT_EQ(rooms->currentRow(), 0);
  press(Button::Last);
  press(Button::Prior);
  EXPECT_EQ(rooms->currentRow(), 1);
  press(Button::First);
  EXPECT_EQ(rooms->currentRow(), 0);

  press(Button::Insert);
  rooms->field("ABREV").setString("AUL");
  press(Button::Post);
  // AUL is the last record added but is listed first: onDisk follows the ABREV order.
  EXPECT_EQ(onDisk("ABREV"), (Strings{"AUL", "BIB", "GIM", "LAB"}));
  rooms->edit();
  rooms->field("NOMBRE").setString("Aula");
  press(Button::Cancel);
  EXPECT_EQ(rooms->state(), State::Browse);
  // One call for each press and none for the edit() made directly on the table.
  EXPECT_EQ(clicked, (std::vector<Button>{Button::Next, Button::NextPage, Button::PriorPage, Button::Last,
                                          Button::Prior, Button::First, Button::Insert, Button::Post,
                                          Button::Cancel}));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(NavigatorTest, DeleteAsksAndDeletesOnlyOnYes) {
  rooms->next();
  // The question is asked inside the click, so its answer has to be waiting beforehand.
  ui.queueAnswer(Answer::No);
  press(Button::Delete);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(messages()[0], "¿Borrar registro actual?");
  EXPECT_EQ(ui.messages()[0].icon, Icon::Question);
  EXPECT_EQ(ui.messages()[0].buttons, Buttons::YesNo);
  EXPECT_EQ(onDisk("ABREV"), (Strings{"BIB", "GIM", "LAB"}));

  navigator.setDeleteQuestion(q("¿Borrar el aula?"));
  ui.clear();
  ui.queueAnswer(Answer::Yes);
  press(Button::Delete);
  EXPECT_EQ(messages(), Strings{"¿Borrar el aula?"});
  // The refused delete left the cursor on GIM, so this is the row that goes.
  EXPECT_EQ(onDisk("ABREV"), (Strings{"BIB", "LAB"}));
}

TEST_F(NavigatorTest, AnErrorOfTheTableIsShownAndTheOwnerNotTold) {
  bool told = false;
  navigator.onClick = [&](Button) { told = true; };
  rooms->edit();
  rooms->field("N").setInteger(9);
  // A second table over the same file, in the same order: its first row is BIB, the one rooms is
  // editing, and rooms learns of the deletion when it posts.
  auto other = opened("aula", "ABREV");
  other->first();
  other->deleteRecord();  // the row being edited goes
  press(Button::Post);
  EXPECT_EQ(messages(), Strings{"El registro que se editaba en la tabla Aula.dbf ya se ha borrado."});
  EXPECT_FALSE(told);
}

TEST(Draw3DTest, IsARaisedPanelThatHoldsItsChildren) {
  TDraw3D panel(nullptr);
  EXPECT_EQ(panel.frameShape(), QFrame::Panel);
  EXPECT_EQ(panel.frameShadow(), QFrame::Raised);
  EXPECT_GT(panel.lineWidth(), 0);
  // The panel is the parent of both the layout and the button and deletes them with itself.
  auto* row = new QHBoxLayout(&panel);
  row->addWidget(new QToolButton(&panel));
  EXPECT_EQ(panel.findChildren<QToolButton*>().size(), 1);
}

}  // namespace
}  // namespace platform::widgets::test
