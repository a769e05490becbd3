// Data sources: what bound controls and the owner hear of a table, in which
// order, and how a source follows its table through close, open, switching
// and being switched off.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support.h"

namespace platform::dbase::test {
namespace {

using Strings = std::vector<std::string>;

const char* stateNameDatasource(Table::State state) {
  static const char* const names[] = {"Inactive", "Browse", "Edit", "Insert"};
  return names[static_cast<int>(state)];
}

// A bound control that logs what it hears; it may hold typed text that it
// writes into its field when the row is about to be posted, or refuse.
class Control : public DataLink {
 public:
  Control(Strings& log, std::string name) : log_(log), name_(std::move(name)) {}

  std::string pending;  // text typed and not yet written
  bool refuse = false;
  std::function<void()> onData;

 protected:
  void dataChanged(int field) override {
    log_.push_back(name_ + " data " + std::to_string(field));
    if (onData) onData();
  }
  void updateData() override {
    log_.push_back(name_ + " update");
    if (refuse) throw Abort();
    if (pending.empty()) return;
    table()->field("NOMBRE").setString(std::exchange(pending, {}));
  }
  void stateChanged() override { log_.push_back(name_ + " state"); }
  void tableChanged() override { log_.push_back(name_ + " table"); }

 private:
  Strings& log_;
  std::string name_;
};

class DataSourceTest : public DbaseTest {
 protected:
  void SetUp() override {
    create("Aula", {smallIntegerField("N"), characterField("ABREV", 10), characterField("NOMBRE", 80)},
           {fieldIndex("ABREV")});
    rooms = opened("aula", "ABREV");
    appendRow(*rooms, {{"N", "1"}, {"ABREV", "BIB"}, {"NOMBRE", "Biblioteca"}});
    appendRow(*rooms, {{"N", "2"}, {"ABREV", "GIM"}, {"NOMBRE", "Gimnasio"}});
    rooms->first();
  }

  // The owner's handlers log after the controls.
  void listen(DataSource& source) {
    source.onDataChange = [this](Table&, int field) { log.push_back("owner data " + std::to_string(field)); };
    source.onUpdateData = [this](Table&) { log.push_back("owner update"); };
    source.onStateChange = [this](Table& t) { log.push_back(std::string("owner state ") + stateNameDatasource(t.state())); };
    rooms->events.beforePost = [this](Table&) { log.push_back("beforePost"); };
  }

  std::string nameOnDisk(int row) {
    auto other = opened("AULA", "ABREV");
    return other->recordAt(row).asString("NOMBRE");
  }

  std::unique_ptr<Table> rooms;
  Strings log;
};

TEST_F(DataSourceTest, ControlsHearEachChangeBeforeTheOwnerAndWriteBeforeThePost) {
  DataSource source(rooms.get());
  listen(source);
  Control control(log, "edit");
  control.setDataSource(&source);
  const struct {
    const char* what;
    std::function<void()> action;
    Strings log;
  } steps[] = {
      {"move", [&] { rooms->next(); }, {"edit data -1", "owner data -1"}},
      {"start an edit", [&] { rooms->edit(); }, {"edit state", "owner state Edit"}},
      {"set a field", [&] { rooms->field("N").setInteger(7); }, {"edit data 0", "owner data 0"}},
      {"post",
       [&] { rooms->post(); },
       {"edit update", "owner update", "beforePost", "edit state", "owner state Browse", "edit data -1",
        "owner data -1"}},
      {"new row",
       [&] { rooms->append(); },
       {"edit state", "owner state Insert", "edit data -1", "owner data -1"}},
      {"cancel it", [&] { rooms->cancel(); }, {"edit state", "owner state Browse", "edit data -1", "owner data -1"}},
      {"another component changes the current row",
       [&] {
         auto other = opened("aula", "ABREV");
         other->last();
         other->edit();
         other->field("NOMBRE").setString("Gimnasio nuevo");
         other->post();
       },
       {"edit data -1", "owner data -1"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    log.clear();
    step.action();
    EXPECT_EQ(log, step.log);
  }
}

// Text a control holds is written when the row is left, even if nothing was
// written to the row before; a control that refuses keeps the row where it is.
TEST_F(DataSourceTest, PendingTextIsPostedOnLeavingTheRowAndARefusalKeepsTheRow) {
  DataSource source(rooms.get());
  Control control(log, "edit");
  control.setDataSource(&source);

  ASSERT_TRUE(rooms->edit());
  control.pending = "Biblioteca central";
  rooms->next();
  EXPECT_EQ(rooms->state(), Table::State::Browse);
  EXPECT_EQ(rooms->currentRow(), 1);
  EXPECT_EQ(nameOnDisk(0), "Biblioteca central");

  ASSERT_TRUE(rooms->edit());
  control.pending = "Gimnasio grande";
  control.refuse = true;
  rooms->first();
  EXPECT_FALSE(rooms->post());
  EXPECT_EQ(rooms->state(), Table::State::Edit);
  EXPECT_EQ(rooms->currentRow(), 1);
  EXPECT_EQ(nameOnDisk(1), "Gimnasio");
  control.refuse = false;
  EXPECT_TRUE(rooms->post());
  EXPECT_EQ(nameOnDisk(1), "Gimnasio grande");
}

// While a row is edited, news of other rows do not reach the controls:
// typed text is never overwritten by them.
TEST_F(DataSourceTest, WhileEditingOnlyFieldsAndStateReachTheControls) {
  DataSource source(rooms.get());
  Control control(log, "edit");
  control.setDataSource(&source);
  ASSERT_TRUE(rooms->edit());
  log.clear();
  appendRow(*opened("aula", "ABREV"), {{"ABREV", "AAA"}});
  EXPECT_EQ(log, Strings{});
}

TEST_F(DataSourceTest, FollowsItsTableThroughCloseOpenSwitchingAndBeingSwitchedOff) {
  DataSource source;
  EXPECT_EQ(source.state(), Table::State::Inactive);
  Control control(log, "edit");
  control.setDataSource(&source);
  EXPECT_EQ(control.table(), nullptr);

  source.setTable(rooms.get());
  EXPECT_EQ(source.state(), Table::State::Browse);
  EXPECT_TRUE(control.active());

  rooms->close();
  EXPECT_EQ(source.state(), Table::State::Inactive);
  EXPECT_FALSE(control.active());
  rooms->open();
  EXPECT_EQ(source.state(), Table::State::Browse);
  log.clear();
  rooms->next();
  EXPECT_EQ(log, (Strings{"edit data -1"}));  // still attached after reopening

  source.setEnabled(false);
  EXPECT_EQ(source.state(), Table::State::Inactive);
  EXPECT_EQ(control.table(), nullptr);
  log.clear();
  rooms->first();
  EXPECT_EQ(log, Strings{});
  source.setEnabled(true);
  EXPECT_EQ(control.table(), rooms.get());

  auto other = opened("aula", "ABREV");
  log.clear();
  source.setTable(other.get());
  EXPECT_EQ(log, (Strings{"edit table", "edit data -1"}));
  log.clear();
  rooms->next();
  EXPECT_EQ(log, Strings{});  // the old table is no longer heard
  source.setTable(nullptr);
}

TEST_F(DataSourceTest, LinksAndSourcesMayGoInEitherOrder) {
  auto source = std::make_unique<DataSource>(rooms.get());
  auto first = std::make_unique<Control>(log, "first");
  Control second(log, "second");
  first->setDataSource(source.get());
  second.setDataSource(source.get());
  // One control going away while the source tells the others.
  first->onData = [&] { second.setDataSource(nullptr); };
  log.clear();
  rooms->next();
  EXPECT_EQ(log, (Strings{"first data -1", "second table"}));

  second.setDataSource(source.get());
  first.reset();
  log.clear();
  rooms->first();
  EXPECT_EQ(log, (Strings{"second data -1"}));

  source.reset();
  EXPECT_EQ(second.dataSource(), nullptr);
  rooms->next();  // nobody is left to hear it
}

}  // namespace
}  // namespace platform::dbase::test
