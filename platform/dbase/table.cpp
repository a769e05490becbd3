/*
 * Moves a cursor over the records of one file that pass the range, master link and filter, in tag
 * or record order, and edits one row at a time in a private buffer. The shown record numbers stand
 * in rows_, which ensureView rebuilds when dirty; settleCursor then puts recno_ on one of them.
 * Posted changes go to the shared DbfFile, and as a listener of that file the table patches or
 * discards its rows. Observers hear of rows, position and state, event handlers may refuse a step
 * by throwing Abort, and detail tables are made to follow after a move or a post.
 */
#include "platform/dbase/table.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/dbase/dbfformat.h"
#include "platform/dbase/errors.h"
#include "platform/dbase/fieldcodec.h"
#include "platform/dbase/memofile.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/literal_cp1252.h"

namespace fs = std::filesystem;

namespace platform::dbase {
namespace {

constexpr const char* kIndexExtension = ".mdx";

// Throws Error when a tag's key does not fit the fields.
void checkIndexKeys(const std::vector<IndexDef>& indexes, const Structure& structure, std::string_view table) {
  for (const IndexDef& def : indexes) {
    // Building the tag is the test; the object itself is thrown away.
    const IndexTag tag(def, structure, table);
    (void)tag;
  }
}

// The index file the original engine kept beside a data file, if one is there.
std::optional<fs::path> indexFileOf(const fs::path& dataFile) {
  return findNoCase(dataFile.parent_path() / (dataFile.stem().native() + kIndexExtension));
}

bool removeFile(const fs::path& path) {
  std::error_code ec;
  // Removing a file that is not there is no error for fs::remove, so a missing file counts as
  // removed.
  fs::remove(path, ec);
  return !ec;
}

}  // namespace

// --- Field -------------------------------------------------------------------------

const FieldDef& Field::def() const { return table_->fieldDef(index_); }
// Each read asks for a fresh view, so a Field follows the cursor and sees the edit buffer while a
// row is being edited.
bool Field::isNull() const { return table_->record().isNull(index_); }
std::string Field::asString() const { return table_->record().asString(index_); }
int Field::asInteger() const { return table_->record().asInteger(index_); }
double Field::asFloat() const { return table_->record().asFloat(index_); }
bool Field::asBoolean() const { return table_->record().asBoolean(index_); }

void Field::setString(std::string_view value) {
  // A memo's text goes to the memo file and only its block number into the row; storeText would
  // write the text over that number.
  if (def().type == FieldType::Memo) {
    table_->storeMemo(index_, value);
  } else {
    storeText(def(), table_->editableField(index_), value, table_->fileName());
  }
  // Not reached when the store throws, so a refused value neither marks the row as modified nor
  // tells anyone.
  table_->fieldWritten(index_);
}

// A double holds integers exactly up to 2^53, far beyond what kIntegerWidth positions can show.
void Field::setInteger(long long value) { setFloat(static_cast<double>(value)); }

// A memo holds any value as its text.
void Field::setFloat(double value) {
  if (def().type == FieldType::Memo) return setString(codec::formatNumber(value));
  storeNumber(def(), table_->editableField(index_), value, table_->fileName());
  table_->fieldWritten(index_);
}

void Field::setBoolean(bool value) {
  if (def().type == FieldType::Memo) return setString(value ? "T" : "F");
  storeBoolean(def(), table_->editableField(index_), value, table_->fileName());
  table_->fieldWritten(index_);
}

// Going through setString means that clearing also marks the row modified and notifies.
void Field::clear() { setString(""); }

// --- Construction and names ------------------------------------------------------

Table::Table(Session& session) : session_(session) {}

Table::~Table() {
  // Observers go first so that they hear nothing of the steps below, and details are unlinked
  // before close, whose refreshDetails would otherwise call on them.
  observers_.clear();
  detachLinks();
  close();
}

void Table::setDatabaseName(std::string database) {
  requireClosed();
  databaseName_ = std::move(database);
}

void Table::setTableName(std::string table) {
  requireClosed();
  tableName_ = std::move(table);
}

fs::path Table::dataFilePath() const { return session_.dataFilePath(databaseName_, tableName_); }

bool Table::exists() const {
  std::error_code ec;
  return fs::is_regular_file(dataFilePath(), ec);
}

std::string Table::fileName() const { return file_ ? file_->name() : tableName_; }

void Table::requireActive() const {
  if (!file_) throw Error("La tabla " + tableName_ + platform::cp1252(" no está abierta."));
}

void Table::requireClosed() const {
  if (file_) throw Error("La tabla " + fileName() + platform::cp1252(" está abierta."));
}

const IndexTag& Table::requireTag() const {
  if (!tag_) throw Error("La tabla " + fileName() + platform::cp1252(" no tiene un índice activo."));
  return *tag_;
}

fs::path Table::requireExisting() const {
  const fs::path path = dataFilePath();
  if (!exists()) {
    throw Error("No se encuentra la tabla " + cp1252FromPath(path.filename()) + " en la carpeta " +
                cp1252FromPath(path.parent_path()) + ".");
  }
  return path;
}

void Table::refuseWhileOpen(const fs::path& path, const char* verb) const {
  // Asks the session rather than this table, so a file held open by another Table is found too.
  if (session_.openedFile(path)) {
    throw Error(std::string("No se puede ") + verb + " la tabla " + cp1252FromPath(path.filename()) +
                platform::cp1252(" mientras está abierta."));
  }
}

// --- The file as a whole -----------------------------------------------------------

void Table::createTable(const std::vector<FieldDef>& fields, const std::vector<IndexDef>& indexes) {
  const fs::path path = dataFilePath();
  const std::string name = cp1252FromPath(path.filename());
  refuseWhileOpen(path, "crear");
  // The definitions are checked before the first write, so refused ones leave the disk as it was.
  checkNewFields(fields, name);
  checkIndexNames(indexes, name);
  checkIndexKeys(indexes, Structure(fields), name);
  const std::string bytes = headerBytes(fields, 0) + kEndOfFile;
  const fs::path memos = MemoFile::pathFor(path);
  // The memo file first: a table naming memos never stands without one.
  const bool memosMade = !hasMemo(fields) || writeFileAtomically(memos, MemoFile::emptyImage());
  // When the memo file could not be made, the test stops there and the data file is not written.
  if (!memosMade || !writeFileAtomically(path, bytes)) {
    throw Error("No se pudo crear la tabla " + name + " en la carpeta " + cp1252FromPath(path.parent_path()) + ".");
  }
  // An index file of an older table of that name no longer matches it, nor
  // does a memo file the new one has no use for.
  if (const auto stale = indexFileOf(path)) removeFile(*stale);
  if (!hasMemo(fields) && fs::exists(memos)) removeFile(memos);
  // Remembered last, so a failed creation leaves no tags behind. The table is not opened here; the
  // tags wait in the session for the next load.
  session_.rememberIndexes(path, indexes);
}

void Table::deleteTable() {
  const fs::path path = dataFilePath();
  refuseWhileOpen(path, "borrar");
  std::vector<fs::path> files;
  if (exists()) files.push_back(path);
  if (const auto index = indexFileOf(path)) files.push_back(*index);
  if (const auto memos = findNoCase(MemoFile::pathFor(path))) files.push_back(*memos);
  // The data file leads the list, so if it cannot be removed the error comes before its index and
  // memo files are touched.
  for (const fs::path& file : files) {
    if (!removeFile(file)) throw Error("No se pudo borrar el archivo " + cp1252FromPath(file.filename()) + ".");
  }
}

void Table::emptyTable() {
  // Uses the file this table has open, or else the session's shared one, so other tables open on
  // it are working with the same rows. The local shared_ptr keeps it alive during the call.
  const std::shared_ptr<DbfFile> file = file_ ? file_ : session_.openFile(requireExisting());
  file->empty();
}

void Table::packTable() {
  const std::shared_ptr<DbfFile> file = file_ ? file_ : session_.openFile(requireExisting());
  file->pack();
}

// --- Opening ---------------------------------------------------------------------------

const IndexTag* Table::findActiveTag(const DbfFile& file, const std::string& name) const {
  // No name means record order, expressed as a null tag; a name the file does not know is an
  // error.
  if (name.empty()) return nullptr;
  const IndexTag* tag = file.findTag(name);
  if (!tag) throw Error("La tabla " + file.name() + platform::cp1252(" no tiene el índice ") + name + ".");
  return tag;
}

void Table::open() {
  if (active()) return;
  // Loading, finding the tag and making the master key can all throw, so their results stay in
  // locals until all three are done. A failed open leaves the table closed.
  std::shared_ptr<DbfFile> file = session_.openFile(requireExisting());
  const IndexTag* tag = findActiveTag(*file, indexName_);
  std::optional<IndexTag::Key> link = masterKeyFor(tag);
  file_ = std::move(file);
  tag_ = tag;
  linkKey_ = std::move(link);
  // Serves as the starting content of a new row, and as the current row when nothing is shown.
  blank_ = structure().blankRecord();
  state_ = State::Browse;
  range_.reset();
  recno_ = 0;
  file_->addListener(this);
  resetView();
  // state_ was assigned directly above, so observers hear of it only now that tag, link and
  // listener are in place.
  announceState();
  first();
}

void Table::close() {
  if (!active()) return;
  // Other tables may keep the file alive, so it must stop calling this one before the pointer is
  // let go.
  file_->removeListener(this);
  file_.reset();
  // The tag was obtained from the file just released and must not be used after it.
  tag_ = nullptr;
  // An edit in progress is dropped: it is not posted, and no cancel event fires.
  clearEdit();
  state_ = State::Inactive;  // announced below, once the table is wholly closed
  recno_ = 0;
  bof_ = eof_ = true;
  range_.reset();
  linkKey_.reset();
  resetView();
  announceState();
  // With this table closed, masterKeyFor yields no key, so its details lose the restriction
  // instead of keeping the last one.
  refreshDetails();
}

// --- Index -----------------------------------------------------------------------------

void Table::setIndexName(std::string tag) {
  // While closed the name is only noted; open checks it against the file.
  if (!active()) {
    indexName_ = std::move(tag);
    return;
  }
  if (!checkBrowseMode()) return;
  // Both lookups may throw, so they come before any member changes and the old index stays in
  // force.
  const IndexTag* found = findActiveTag(*file_, tag);
  std::optional<IndexTag::Key> link = masterKeyFor(found);
  indexName_ = std::move(tag);
  tag_ = found;
  linkKey_ = std::move(link);
  // A range is a pair of keys made for the old tag and cannot be compared on the new one. recno_
  // is kept, so the cursor stays on its record in the new order.
  range_.reset();
  resetView();
}

std::vector<IndexDef> Table::indexDefs() const {
  requireActive();
  return file_->tagDefs();
}

// --- Fields --------------------------------------------------------------------------------

int Table::fieldCount() const {
  requireActive();
  return structure().fieldCount();
}

const FieldDef& Table::fieldDef(int index) const {
  requireActive();
  if (index < 0 || index >= structure().fieldCount()) {
    throw Error("La tabla " + fileName() + platform::cp1252(" no tiene el campo número ") + std::to_string(index) + ".");
  }
  return structure().field(index);
}

std::optional<int> Table::findField(std::string_view name) const {
  requireActive();
  return structure().find(name);
}

Field Table::field(std::string_view name) {
  requireActive();
  return Field(*this, structure().indexOf(name, fileName()));
}

Field Table::field(int index) {
  // Called for its checks alone: it throws for a closed table or an index out of range.
  fieldDef(index);
  return Field(*this, index);
}

RecordView Table::record() const {
  requireActive();
  return RecordView(structure(), currentBytes(), file_->name(), file_->memos());
}

std::span<char> Table::editableField(int index) {
  if (!editing()) {
    throw Error("La tabla " + fileName() + platform::cp1252(" no está en modo de edición."));
  }
  return structure().slice(std::span<char>(buffer_), index);
}

// The memo is written at once; the row names it when posted. A memo left by
// a cancelled edit is an unused block, as in dBASE III.
void Table::storeMemo(int index, std::string_view text) {
  // Taken first because it throws outside an edit, before anything is added to the memo file.
  const std::span<char> field = editableField(index);
  const std::uint32_t block = file_->writeMemo(text);
  // Block 0 stands for no memo and is stored as blanks, which read back as "".
  if (block == 0) {
    codec::putBlank(field);
  } else {
    codec::putNumber(field, 0, block);
  }
}

void Table::fieldWritten(int index) {
  modified_ = true;
  // Only an edited record has a place in rows_; a row being inserted is not among them yet.
  if (state_ == State::Edit && notifying()) {
    const int row = currentRow();
    if (row >= 0) notify([row](TableObserver& o) { o.rowChanged(row); });
  }
  notify([index](TableObserver& o) { o.fieldChanged(index); });
  fire(events.fieldChange, index);
  // Details follow the master field as it is written, before the post, because masterKeyFor reads
  // the edit buffer through record().
  if (detailsFollow(index)) refreshDetails();
}

// --- The rows shown ----------------------------------------------------------------------

std::string_view Table::bytesOf(std::uint32_t r) const { return file_->records().record(r); }

RecordView Table::viewOf(std::uint32_t r) const {
  return RecordView(structure(), bytesOf(r), file_->name(), file_->memos());
}

bool Table::passes(std::uint32_t r) const {
  const std::string_view bytes = bytesOf(r);
  // Both ends belong to the range. tag_ is used unchecked here and below: setRange demands a tag,
  // a change of index drops the range, and masterKeyFor gives no key without a tag.
  if (range_ && (tag_->compareKey(bytes, range_->low) < 0 || tag_->compareKey(bytes, range_->high) > 0)) {
    return false;
  }
  if (linkKey_ && tag_->compareKey(bytes, *linkKey_) != 0) return false;
  return !filter_ || filter_(viewOf(r));
}

bool Table::visible(std::uint32_t r) const {
  const RecordStore& store = file_->records();
  return store.contains(r) && !store.deleted(r) && passes(r);
}

void Table::ensureView() const {
  if (!viewDirty_) return;
  rows_.clear();
  if (file_ && tag_) {
    for (const std::uint32_t r : tag_->order()) {
      // passes alone is enough only because the tag's order is relied on to leave deleted records
      // out; the loop below walks every record number and so needs visible.
      if (passes(r)) rows_.push_back(r);
    }
  } else if (file_) {
    for (std::uint32_t r = 1; r <= file_->records().count(); ++r) {
      if (visible(r)) rows_.push_back(r);
    }
  }
  // Cleared last: if a filter throws midway the view stays dirty, and the next use starts again
  // from an empty list.
  viewDirty_ = false;
}

bool Table::orderBefore(std::uint32_t a, std::uint32_t b) const {
  // Must give the same order in which ensureView fills rows_, since seek does a binary search with
  // it.
  return tag_ ? tag_->before(file_->records(), a, b) : a < b;
}

// Gives r's row, or the row it would take. In record order with rows_ 2, 5, 9, seeking 5 gives row
// 1, found; seeking 6 gives row 2, not found.
Table::Place Table::seek(std::uint32_t r) const {
  const auto at = std::lower_bound(rows_.begin(), rows_.end(), r,
                                   [this](std::uint32_t a, std::uint32_t b) { return orderBefore(a, b); });
  return {static_cast<int>(at - rows_.begin()), at != rows_.end() && *at == r};
}

// Needs an active tag, as the search relies on rows_ being in key order. Returns rows_.size() when
// every key comes before the one sought.
int Table::firstAtOrAfter(const IndexTag::Key& key) const {
  const auto at = std::partition_point(rows_.begin(), rows_.end(),
                                       [&](std::uint32_t r) { return tag_->compareKey(bytesOf(r), key) < 0; });
  return static_cast<int>(at - rows_.begin());
}

// One record changed: it leaves its old row and, when still shown, takes
// the row its key gives it now.
void Table::updateView(std::uint32_t r, std::optional<int> oldRow) {
  markDirty();  // until the rows are whole again
  // The old entry goes before seek runs: left in place with a changed key, it would break the
  // order the binary search depends on.
  if (oldRow) rows_.erase(rows_.begin() + *oldRow);
  std::optional<int> newRow;
  if (visible(r)) {
    newRow = seek(r).row;
    rows_.insert(rows_.begin() + *newRow, r);
  }
  viewDirty_ = false;
  // Told only once rows_ is whole, because observers may read the rows from inside the call.
  notifyMove(oldRow, newRow);
}

// Has to run before the bytes change, as the old row can be found only while the record still has
// its old key.
void Table::recordChanging(std::uint32_t r) {
  changingRow_.reset();
  try {
    // Observers must be told exact row numbers, so the view is built for them; with nobody to
    // tell, a dirty view is left for later.
    if (notifying()) ensureView();
    // A number the file does not contain yet is a record about to be appended: it has no old row,
    // and changingRow_ stays empty.
    if (viewDirty_ || !file_->records().contains(r)) return;
    const Place place = seek(r);
    if (place.found) changingRow_ = place.row;
  } catch (...) {
    markDirty();  // the rows are rebuilt, and the failure met, at the next use
  }
}

void Table::recordChanged(std::uint32_t r) {
  // Taken and cleared in one step, so a later change cannot pick up this one's row.
  const std::optional<int> oldRow = std::exchange(changingRow_, std::nullopt);
  if (viewDirty_) return;
  try {
    updateView(r, oldRow);
  } catch (...) {
    // The change already stands in the file; a throwing filter or observer costs only a rebuild.
    markDirty();
  }
}

void Table::fileEmptied() {
  recno_ = 0;
  bof_ = eof_ = true;
  changingRow_.reset();
  markDirty();
  // The record being edited is gone. An insert goes on, since its buffer belongs to no record.
  if (state_ == State::Edit) dropEdit();
  try {
    resetView();
  } catch (...) {
    markDirty();
  }
}

// --- The cursor --------------------------------------------------------------------------

void Table::settleCursor() const {
  // A recno_ still shown stays put. One that is hidden moves to the row now in its place, or to
  // the last row with eof_ set when none follows: with rows 2, 5, 9 in record order, 6 settles on
  // 9, and 12 settles on 9 with eof_. Nothing is announced.
  ensureView();
  if (rows_.empty()) {
    recno_ = 0;
    bof_ = eof_ = true;
    return;
  }
  // Zero, or a number beyond the file, has no key to search by, so the cursor starts at the first
  // row.
  if (!file_->records().contains(recno_)) {
    recno_ = rows_.front();
    return;
  }
  const Place place = seek(recno_);
  if (place.found) return;
  if (place.row == static_cast<int>(rows_.size())) {
    recno_ = rows_.back();
    eof_ = true;
    return;
  }
  recno_ = rows_[static_cast<std::size_t>(place.row)];
}

std::string_view Table::currentBytes() const {
  // The buffer wins over the stored record, so readers see what has been typed. With no rows
  // shown, blank_ lets them read nulls instead of failing.
  if (editing()) return buffer_;
  settleCursor();
  return recno_ != 0 ? bytesOf(recno_) : std::string_view(blank_);
}

int Table::recordCount() const {
  requireActive();
  ensureView();
  return static_cast<int>(rows_.size());
}

int Table::currentRow() const {
  requireActive();
  settleCursor();
  return rows_.empty() ? -1 : seek(recno_).row;
}

RecordView Table::recordAt(int row) const {
  if (row < 0 || row >= recordCount()) {
    throw Error("La tabla " + fileName() + " no tiene la fila " + std::to_string(row) + ".");
  }
  return viewOf(rows_[static_cast<std::size_t>(row)]);
}

Bookmark Table::bookmarkAt(int row) const {
  if (row < 0 || row >= recordCount()) {
    throw Error("La tabla " + fileName() + " no tiene la fila " + std::to_string(row) + ".");
  }
  // A bookmark is the record number, not the row, so it holds across changes of order and filter.
  return rows_[static_cast<std::size_t>(row)];
}

bool Table::bof() const {
  if (active()) settleCursor();
  return bof_;
}

bool Table::eof() const {
  if (active()) settleCursor();
  return eof_;
}

bool Table::prepareMove() {
  requireActive();
  // Leaving the row posts or cancels its edit, and a refusal stops the move. The view is built
  // afterwards because the post may have changed the rows.
  if (!checkBrowseMode()) return false;
  ensureView();
  return true;
}

void Table::moveTo(std::uint32_t r) {
  recno_ = r;
  bof_ = eof_ = false;
  scrolled();
}

void Table::scrolled() {
  // Observers are told first, then the event fires, then the details follow, all after the cursor
  // is settled on a shown row.
  settleCursor();
  if (notifying()) {
    const int row = currentRow();
    notify([row](TableObserver& o) { o.currentRowChanged(row); });
  }
  fire(events.afterScroll);
  refreshDetails();
}

void Table::first() {
  if (!prepareMove()) return;
  recno_ = rows_.empty() ? 0 : rows_.front();
  // bof_ tells that the start was reached, even with the cursor on a row; an empty view sets both
  // flags.
  bof_ = true;
  eof_ = rows_.empty();
  scrolled();
}

void Table::last() {
  if (!prepareMove()) return;
  recno_ = rows_.empty() ? 0 : rows_.back();
  eof_ = true;
  bof_ = rows_.empty();
  scrolled();
}

void Table::next() { moveBy(1); }
void Table::prior() { moveBy(-1); }

int Table::moveBy(int distance) {
  if (distance == 0 || !prepareMove()) return 0;
  const int row = currentRow();
  if (row < 0) return 0;
  // Worked out in long long so that a large distance cannot overflow. With 10 rows and the cursor
  // on row 8, moveBy(5) wants row 13, stops at 9, sets eof_ and returns 1. A further next() sets
  // eof_ again, returns 0 and announces nothing.
  const long long wanted = static_cast<long long>(row) + distance;
  const long long lastRow = static_cast<long long>(rows_.size()) - 1;
  const int target = static_cast<int>(std::clamp(wanted, 0LL, lastRow));
  bof_ = wanted < 0;
  eof_ = wanted > lastRow;
  if (target == row) return 0;
  recno_ = rows_[static_cast<std::size_t>(target)];
  scrolled();
  return target - row;
}

void Table::goToRow(int row) {
  if (!prepareMove()) return;
  if (row < 0 || row >= static_cast<int>(rows_.size())) {
    throw Error("La tabla " + fileName() + " no tiene la fila " + std::to_string(row) + ".");
  }
  moveTo(rows_[static_cast<std::size_t>(row)]);
}

std::uint32_t Table::recordNumber() const {
  if (state_ == State::Insert) return 0;
  if (state_ == State::Edit) return editRecord_;
  if (!active()) return 0;
  settleCursor();
  return recno_;
}

bool Table::goToBookmark(Bookmark bookmark) {
  if (!prepareMove()) return false;
  // A record hidden by filter, range or link is refused; the cursor does not go to a neighbour.
  // contains comes first because seek may have to read the record's key.
  if (!file_->records().contains(bookmark) || !seek(bookmark).found) return false;
  moveTo(bookmark);
  return true;
}

// --- Editing -------------------------------------------------------------------------------

template <typename... Args>
bool Table::fire(const std::function<void(Table&, Args...)>& handler, Args... args) {
  // A missing handler counts as consent. Only Abort becomes a refusal; any other exception goes on
  // to the caller.
  if (!handler) return true;
  try {
    handler(*this, args...);
  } catch (const Abort&) {
    return false;
  }
  return true;
}

void Table::setState(State state) {
  if (state_ == state) return;
  state_ = state;
  announceState();
}

void Table::announceState() {
  notify([](TableObserver& o) { o.stateChanged(); });
}

// Bound controls write what they hold before the row is judged; one of them
// may refuse.
bool Table::announcePost() {
  try {
    notify([](TableObserver& o) { o.aboutToPost(); });
  } catch (const Abort&) {
    return false;
  }
  // An observer may have ended the edit itself while being told, and then there is nothing left to
  // post.
  return editing();
}

// Leaving a row posts what was typed and drops a row left untouched.
bool Table::checkBrowseMode() {
  if (!editing()) return true;
  if (!announcePost()) return false;
  // Read after announcePost, because controls writing what they hold set modified_ at that moment.
  if (modified_) return postEdit();
  cancel();
  // A beforeCancel handler may have refused, which leaves the table still editing.
  return state_ == State::Browse;
}

void Table::clearEdit() {
  buffer_.clear();
  editRecord_ = 0;
  modified_ = false;
}

void Table::dropEdit() {
  // The buffer is emptied before the state change is announced, so observers that react to it read
  // the stored record.
  clearEdit();
  if (editing()) setState(State::Browse);
}

bool Table::append() {
  requireActive();
  if (!checkBrowseMode()) return false;
  if (!fire(events.beforeInsert)) return false;
  settleCursor();  // the row to come back to when the new one is cancelled
  buffer_ = blank_;
  modified_ = false;
  setState(State::Insert);
  try {
    // An abort or failure must not leave the table in Insert. The state is tested again because
    // the handler may already have posted or cancelled the row.
    if (!fire(events.onNewRecord)) {
      if (state_ == State::Insert) dropEdit();
      return false;
    }
  } catch (...) {
    if (state_ == State::Insert) dropEdit();
    throw;
  }
  // Defaults filled in by onNewRecord do not count as typing, so a new row that is then left
  // untouched is dropped by checkBrowseMode rather than posted.
  if (state_ == State::Insert) modified_ = false;
  fire(events.afterInsert);
  scrolled();
  return true;
}

bool Table::edit() {
  requireActive();
  if (editing()) return true;
  // With no row to edit, a new one is started instead.
  if (isEmpty()) return append();
  settleCursor();
  editRecord_ = recno_;
  // A copy, so the shared file and the other tables on it see nothing until the post.
  buffer_ = std::string(bytesOf(recno_));
  modified_ = false;
  setState(State::Edit);
  return true;
}

std::uint32_t Table::writeEdit() {
  // Another table on the same file may have deleted the record since edit copied it. Writing the
  // buffer, which still carries the flag of a live record, would bring it back.
  if (file_->records().deleted(editRecord_)) {
    throw Error("El registro que se editaba en la tabla " + fileName() + " ya se ha borrado.");
  }
  file_->replace(editRecord_, buffer_);
  return editRecord_;
}

bool Table::post() {
  requireActive();
  if (!editing()) return true;
  if (!announcePost()) return false;
  return postEdit();
}

bool Table::postEdit() {
  if (!fire(events.beforePost)) return false;
  if (!editing()) return false;  // the handler ended the edit itself
  // If the write throws, nothing below runs and the edit stays open with its buffer.
  const std::uint32_t r = state_ == State::Insert ? file_->append(buffer_) : writeEdit();
  // The cursor is on the written row before anyone hears the edit is over.
  recno_ = r;
  // The written row may not pass the filter, range or link; settleCursor then moves on from it at
  // the next use.
  bof_ = eof_ = false;
  dropEdit();
  fire(events.afterPost);
  refreshDetails();
  return true;
}

bool Table::cancel() {
  if (!editing()) return true;
  if (!fire(events.beforeCancel)) return false;
  // Noted before dropEdit resets the state: an edited row must be redrawn with its stored values,
  // while a cancelled insert never had a row.
  const bool rowWasEdited = state_ == State::Edit;
  dropEdit();
  if (rowWasEdited && notifying()) {
    const int row = currentRow();
    if (row >= 0) notify([row](TableObserver& o) { o.rowChanged(row); });
  }
  fire(events.afterCancel);
  refreshDetails();
  return true;
}

bool Table::deleteRecord() {
  requireActive();
  // A new row is not in the file yet, so deleting it is cancelling it.
  if (state_ == State::Insert) return cancel();
  if (isEmpty()) throw Error(platform::cp1252("No hay ningún registro que borrar en la tabla ") + fileName() + ".");
  if (!fire(events.beforeDelete)) return false;
  settleCursor();
  // During an edit editRecord_ names the record, since recno_ may have settled elsewhere if the
  // record stopped being shown.
  const std::uint32_t r = state_ == State::Edit ? editRecord_ : recno_;
  file_->markDeleted(r);
  recno_ = r;  // settles onto the row that takes its place
  bof_ = eof_ = false;
  // Changes typed into the deleted row go with it, and no cancel event fires.
  dropEdit();
  fire(events.afterDelete);
  scrolled();
  return true;
}

// --- Filter, range, lookups ----------------------------------------------------------

void Table::setFilter(RecordFilter filter) {
  // A filter set while closed is kept for open. On an open table, an edit that cannot be posted
  // leaves the old filter in force.
  if (active() && !checkBrowseMode()) return;
  filter_ = std::move(filter);
  if (!active()) return;
  resetView();
  first();
}

void Table::setRange(const KeyValue& low, const KeyValue& high) {
  requireActive();
  const IndexTag& tag = requireTag();
  // Both keys are made before the edit is posted and the old range replaced, so a value that
  // cannot become a key changes nothing.
  Range range{tag.makeKey(low, fileName()), tag.makeKey(high, fileName())};
  if (!checkBrowseMode()) return;
  range_ = std::move(range);
  resetView();
  first();
}

void Table::cancelRange() {
  if (!active() || !range_ || !checkBrowseMode()) return;
  range_.reset();
  resetView();
  first();
}

bool Table::findKey(const KeyValue& value) {
  requireActive();
  const IndexTag::Key key = requireTag().makeKey(value, fileName());
  // A cut key no longer holds the whole value and could equal a row holding just its beginning, so
  // the search fails at once.
  if (key.cut || !prepareMove()) return false;
  const int row = firstAtOrAfter(key);
  if (row == static_cast<int>(rows_.size())) return false;
  const std::uint32_t r = rows_[static_cast<std::size_t>(row)];
  // The row found is the first not before the key, so equality is tested apart. On an ascending
  // tag with keys 10, 20, 30, a search for 15 stops at 20 and returns false with the cursor
  // unmoved, though an open edit has been posted or dropped.
  if (tag_->compareKey(bytesOf(r), key) != 0) return false;
  moveTo(r);
  return true;
}

void Table::findNearest(const KeyValue& value) {
  requireActive();
  const IndexTag::Key key = requireTag().makeKey(value, fileName());
  if (!prepareMove() || rows_.empty()) return;
  // With the same keys 15 goes to 20, and 40, beyond them all, goes to the last row, 30.
  const int row = std::min(firstAtOrAfter(key), static_cast<int>(rows_.size()) - 1);
  moveTo(rows_[static_cast<std::size_t>(row)]);
}

bool Table::locate(const RecordFilter& match) {
  if (!prepareMove()) return false;
  // Tries the shown rows one by one from the first, wherever the cursor is, and needs no index.
  const auto found = std::find_if(rows_.begin(), rows_.end(), [&](std::uint32_t r) { return match(viewOf(r)); });
  if (found == rows_.end()) return false;
  moveTo(*found);
  return true;
}

// --- Master and detail -----------------------------------------------------------------

std::optional<IndexTag::Key> Table::masterKeyFor(const IndexTag* tag) const {
  // Without a master, or with a closed one, there is no key and so no restriction by it.
  if (!master_ || !master_->active()) return std::nullopt;
  if (!tag) throw Error("La tabla " + fileName() + platform::cp1252(" necesita un índice activo para seguir a su tabla maestra."));
  // record() is the edit buffer while the master is being edited and a blank record when it shows
  // no rows, so the key follows those too.
  const RecordView row = master_->record();
  const int field = row.fieldIndex(masterField_);
  const KeyValue value = tag->numeric() ? KeyValue(row.asFloat(field)) : KeyValue(row.asString(field));
  return tag->makeKey(value, fileName());
}

void Table::setMasterLink(Table& master, std::string masterField) {
  // Walks up the chain of masters: a link leading back here would make refreshDetails and
  // followMaster call each other without end.
  for (const Table* t = &master; t != nullptr; t = t->master_) {
    if (t == this) throw Error("La tabla " + fileName() + platform::cp1252(" no puede depender de sí misma."));
  }
  // Tested before the old link is cleared, so a missing index leaves that link as it was.
  if (active() && master.active()) requireTag();
  clearMasterLink();
  master_ = &master;
  masterField_ = std::move(masterField);
  master.details_.push_back(this);
  followMaster();
}

void Table::clearMasterLink() {
  if (!master_) return;
  std::erase(master_->details_, this);
  master_ = nullptr;
  masterField_.clear();
  // Without a key the rows were not narrowed, so the view and the cursor can stay.
  if (!linkKey_) return;
  linkKey_.reset();
  if (!active()) return;
  resetView();
  first();
}

void Table::followMaster() {
  // A detail whose edit cannot be posted keeps its old key and rows.
  if (!active() || !checkBrowseMode()) return;
  linkKey_ = masterKeyFor(tag_);
  resetView();
  // Moving to the first row also refreshes this table's own details, which carries the change down
  // the chain.
  first();
}

void Table::refreshDetails() {
  if (details_.empty()) return;
  if (disabled_ > 0) {
    // Noted for enableControls, so many moves with controls disabled cost the details one refresh.
    detailsPending_ = true;
    return;
  }
  // Looped over a copy, since handlers run on the way may link or unlink a detail.
  const std::vector<Table*> details = details_;
  for (Table* detail : details) detail->followMaster();
}

bool Table::detailsFollow(int field) const {
  const std::string& name = structure().field(field).name;
  return std::any_of(details_.begin(), details_.end(),
                     [&](const Table* d) { return ansiEqualNoCase(d->masterField_, name); });
}

void Table::detachLinks() {
  if (master_) std::erase(master_->details_, this);
  master_ = nullptr;
  for (Table* detail : details_) {
    // Unlinked by hand because clearMasterLink would erase from details_ during this loop. The
    // details stay open, free of the key.
    detail->master_ = nullptr;
    detail->linkKey_.reset();
    detail->resetView();
  }
  details_.clear();
}

// --- Observers -----------------------------------------------------------------------------

template <typename Call>
void Table::notify(Call call) {
  if (!notifying()) return;
  // A copy, because an observer may add or remove observers while being told.
  const std::vector<TableObserver*> observers = observers_;
  for (TableObserver* o : observers) call(*o);
}

void Table::addObserver(TableObserver* observer) { observers_.push_back(observer); }

void Table::removeObserver(TableObserver* observer) { std::erase(observers_, observer); }

void Table::resetView() {
  markDirty();
  notify([](TableObserver& o) { o.tableReset(); });
}

void Table::notifyMove(std::optional<int> oldRow, std::optional<int> newRow) {
  // A record that keeps its row is one change. Otherwise the removal is told first and the new row
  // is counted without the old one: moving from row 1 to row 3 gives rowsRemoved(1, 1), then
  // rowsInserted(3, 1).
  if (oldRow && newRow && *oldRow == *newRow) {
    notify([row = *newRow](TableObserver& o) { o.rowChanged(row); });
    return;
  }
  if (oldRow) notify([row = *oldRow](TableObserver& o) { o.rowsRemoved(row, 1); });
  if (newRow) notify([row = *newRow](TableObserver& o) { o.rowsInserted(row, 1); });
}

void Table::disableControls() { ++disabled_; }

void Table::enableControls() {
  // Calls nest: only the one matching the first disableControls goes on, and a surplus call does
  // nothing.
  if (disabled_ == 0 || --disabled_ > 0) return;
  // Single changes may have gone unannounced meanwhile, so observers are told to start afresh.
  notify([](TableObserver& o) { o.tableReset(); });
  if (std::exchange(detailsPending_, false)) refreshDetails();
}

void Table::flushBuffers() {
  requireActive();
  // A row still being edited is not posted first, so what was typed in it is not part of what is
  // synced.
  file_->sync();
}

}  // namespace platform::dbase
