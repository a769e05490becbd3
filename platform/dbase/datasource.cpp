#include "platform/dbase/datasource.h"

#include <algorithm>
#include <utility>

namespace platform::dbase {

// --- DataLink ------------------------------------------------------------------------

DataLink::~DataLink() {
  if (source_) source_->removeLink(this);
}

void DataLink::setDataSource(DataSource* source) {
  if (source == source_) return;
  if (source_) source_->removeLink(this);
  source_ = source;
  if (source_) source_->addLink(this);
  tableChanged();
}

Table* DataLink::table() const { return source_ && source_->enabled() ? source_->table() : nullptr; }

bool DataLink::active() const {
  const Table* t = table();
  return t && t->active();
}

// --- DataSource ----------------------------------------------------------------------

DataSource::DataSource(Table* table) { setTable(table); }

DataSource::~DataSource() {
  if (table_) table_->removeObserver(this);
  const std::vector<DataLink*> links = std::exchange(links_, {});
  for (DataLink* link : links) {
    link->source_ = nullptr;
    link->tableChanged();
  }
}

void DataSource::setTable(Table* table) {
  if (table == table_) return;
  if (table_) table_->removeObserver(this);
  table_ = table;
  if (table_) table_->addObserver(this);
  sendTableChanged();
}

void DataSource::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  sendTableChanged();
}

DataSource::State DataSource::state() const {
  return passing() && table_->active() ? table_->state() : State::Inactive;
}

void DataSource::addLink(DataLink* link) {
  if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void DataSource::removeLink(DataLink* link) { std::erase(links_, link); }

bool DataSource::browsing() const { return state() == State::Browse || state() == State::Inactive; }

// A link may unlink another (or itself) from inside a call: only those still
// linked hear.
template <typename Call>
void DataSource::forEachLink(Call call) {
  for (DataLink* link : std::vector<DataLink*>(links_)) {
    if (std::find(links_.begin(), links_.end(), link) != links_.end()) call(*link);
  }
}

// --- What the table tells --------------------------------------------------------

// Rows coming and going can put other data under the cursor.
void DataSource::rowsInserted(int, int) { rowDataChanged(); }
void DataSource::rowsRemoved(int, int) { rowDataChanged(); }

void DataSource::rowChanged(int row) {
  if (passing() && browsing() && row == table_->currentRow()) sendDataChanged(-1);
}

void DataSource::tableReset() {
  if (!passing()) return;
  const bool changed = followState();
  if (browsing() || (changed && state() != State::Edit)) sendDataChanged(-1);
}

void DataSource::currentRowChanged(int) { rowDataChanged(); }

void DataSource::aboutToPost() {
  if (!passing()) return;
  forEachLink([](DataLink& l) { l.updateData(); });
  if (onUpdateData) onUpdateData(*table_);
}

// Starting an edit changes no data; every other change of state does (a new
// row, the end of an edit, opening, closing).
void DataSource::stateChanged() {
  if (passing() && followState() && state() != State::Edit) sendDataChanged(-1);
}

void DataSource::fieldChanged(int field) {
  if (passing()) sendDataChanged(field);
}

// --- Passing it on ---------------------------------------------------------------------

void DataSource::rowDataChanged() {
  if (passing() && browsing()) sendDataChanged(-1);
}

bool DataSource::followState() {
  const State now = state();
  if (now == lastState_) return false;
  lastState_ = now;
  forEachLink([](DataLink& l) { l.stateChanged(); });
  if (passing() && onStateChange) onStateChange(*table_);
  return true;
}

void DataSource::sendDataChanged(int field) {
  forEachLink([field](DataLink& l) { l.dataChanged(field); });
  if (onDataChange) onDataChange(*table_, field);
}

// Another table, or none, or the same one switched on or off: everything the
// links show may differ.
void DataSource::sendTableChanged() {
  forEachLink([](DataLink& l) { l.tableChanged(); });
  followState();
  if (passing()) sendDataChanged(-1);
}

}  // namespace platform::dbase
