#pragma once
// A data source: the point where bound controls and a grid meet one table,
// in the role of the original's data source components.
//
// Guarantees: several controls (DataLink) and a grid share one source; each
// hears, and then the owner's handlers hear, what the table does:
//   dataChanged(-1) / onDataChange(-1)   the current row moved, or its data
//                                        changed as a whole (another component
//                                        posted it, a new row began, an edit
//                                        ended, the table opened or closed);
//   dataChanged(f) / onDataChange(f)     field f of the row being edited or
//                                        inserted was set;
//   updateData / onUpdateData            the edited row is about to be posted
//                                        (or left by a move): controls write
//                                        their pending text, then the owner may
//                                        normalise the row; either may throw
//                                        Abort to keep the row in edit;
//   stateChanged / onStateChange         state() changed.
// While the table edits a row only the field changes and the state reach the
// controls, so that typed text is never overwritten by other rows' news.
// updateData also comes when an untouched row is left (it is then dropped,
// unless something is written into it): Table::modified() tells whether the
// user changed anything. The source stays attached across the table's close
// and open; a disabled source (setEnabled(false)) passes nothing on and
// shows Inactive. Being enabled is a setter and a getter, not a plain flag,
// because switching it must reach the bound controls.
// Expects: its table outlives it, or is unset first; links unlink themselves
// when destroyed, and a source going first unlinks its links. One thread.
// Never: moves, edits or posts the table itself, or shows anything.

#include <functional>
#include <vector>

#include "platform/dbase/table.h"

namespace platform::dbase {

class DataSource;

// What a bound control implements to follow a data source.
class DataLink {
 public:
  DataLink() = default;
  virtual ~DataLink();
  DataLink(const DataLink&) = delete;
  DataLink& operator=(const DataLink&) = delete;

  // Links to source (nullptr: to none), leaving the one linked before.
  void setDataSource(DataSource* source);
  DataSource* dataSource() const { return source_; }
  // The source's table while the source is enabled, else nullptr.
  Table* table() const;
  // An enabled source whose table is open.
  bool active() const;

 protected:
  virtual void dataChanged(int field) { (void)field; }
  virtual void updateData() {}
  virtual void stateChanged() {}
  // The source was given another table, or went away.
  virtual void tableChanged() {}

 private:
  friend class DataSource;
  DataSource* source_ = nullptr;
};

class DataSource : private TableObserver {
 public:
  using State = Table::State;

  explicit DataSource(Table* table = nullptr);
  ~DataSource() override;
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;

  void setTable(Table* table);
  Table* table() const { return table_; }
  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }
  // The table's state; Inactive without a table, while it is closed, or
  // while the source is disabled.
  State state() const;

  std::function<void(Table&, int field)> onDataChange;
  std::function<void(Table&)> onUpdateData;
  std::function<void(Table&)> onStateChange;

 private:
  friend class DataLink;
  void addLink(DataLink* link);
  void removeLink(DataLink* link);

  // TableObserver
  void rowsInserted(int first, int count) override;
  void rowsRemoved(int first, int count) override;
  void rowChanged(int row) override;
  void tableReset() override;
  void currentRowChanged(int row) override;
  void aboutToPost() override;
  void stateChanged() override;
  void fieldChanged(int field) override;

  bool passing() const { return enabled_ && table_ != nullptr; }
  bool browsing() const;
  template <typename Call>
  void forEachLink(Call call);
  void rowDataChanged();
  void sendDataChanged(int field);
  void sendTableChanged();
  bool followState();

  Table* table_ = nullptr;
  bool enabled_ = true;
  State lastState_ = State::Inactive;
  std::vector<DataLink*> links_;
};

}  // namespace platform::dbase
