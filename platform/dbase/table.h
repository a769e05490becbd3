#pragma once
// A table component: a cursor over the rows of one .DBF file, in the role of
// the original's table components (see dbase.h for the layer's contract).
//
// The rows a table shows are the live records of its file, in the order of
// its active index tag (record order without one), restricted by its range,
// its master link and its filter. Row numbers in this interface are positions
// among those rows, from 0; record numbers are the file's own, from 1.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbase/dbffile.h"
#include "platform/dbase/indextag.h"
#include "platform/dbase/record.h"
#include "platform/dbase/schema.h"
#include "platform/dbase/session.h"

namespace platform::dbase {

class Table;

// Record events, in the roles the working database gives them. A handler may
// throw Abort to cancel the operation that raised a before-event or
// onNewRecord; any other exception cancels it the same way and then goes on
// to the caller.
struct TableEvents {
  using Handler = std::function<void(Table&)>;
  Handler beforeInsert;  // Abort: no row is started
  Handler onNewRecord;   // the new row exists, empty, in insert mode: fill its defaults. Abort: the row is dropped
  Handler afterInsert;
  Handler beforePost;  // Abort: the row stays in edit or insert mode, unwritten
  Handler afterPost;
  Handler beforeDelete;  // Abort: the row stays
  Handler afterDelete;
  Handler beforeCancel;  // Abort: the edit goes on
  Handler afterCancel;
  // The cursor came to rest: after open, a move, a lookup, an insert, a
  // delete, a change of filter or range, or a move of the master.
  Handler afterScroll;
  // A field of the row being edited was set; the argument is its index.
  std::function<void(Table&, int field)> fieldChange;
};

// What a grid adapter and the bound controls need to follow a table. Each
// notification comes after the change, with rows as the observed table
// numbers them: an insertion at its new row, a removal at the row it had
// before. A row whose key changed comes as a removal and an insertion. An
// observer that keeps its own row count and brings it up to date in these
// calls can bracket every change the way Qt models require. A new row being
// inserted is no row of the table until it is posted. Nothing is sent while
// controls are disabled; a reset follows when they are enabled again.
// Observers must not change any table from inside a notification, except as
// aboutToPost allows.
class TableObserver {
 public:
  virtual ~TableObserver() = default;
  virtual void rowsInserted(int first, int count) = 0;
  virtual void rowsRemoved(int first, int count) = 0;
  virtual void rowChanged(int row) = 0;
  virtual void tableReset() = 0;
  virtual void currentRowChanged(int row) { (void)row; }
  // The row being edited is about to be posted, or to be left by a move
  // (which posts it when modified and cancels it otherwise); it comes before
  // beforePost. Controls that hold typed text write it into the row's fields
  // now: the only change an observer may make from a notification. Throwing
  // Abort refuses: the row stays in edit and a move does not happen.
  virtual void aboutToPost() {}
  // state() changed; the table is already whole in its new state.
  virtual void stateChanged() {}
  // A field of the row being edited or inserted was set; its index.
  virtual void fieldChanged(int field) { (void)field; }
};

// The filters of the original were texts (FIELD='value' joined by AND and
// OR); every one of them is a predicate over the record written in code.
using RecordFilter = std::function<bool(const RecordView&)>;

// A record number: stays valid while the record lives, whatever else changes.
using Bookmark = std::uint32_t;

// One field of the current row, a handle for the moment: it must not outlive
// its table. Reads follow RecordView's rules, writes storeText's; writing
// needs the table in edit or insert mode.
class Field {
 public:
  const FieldDef& def() const;
  int index() const { return index_; }

  bool isNull() const;
  std::string asString() const;
  int asInteger() const;
  double asFloat() const;
  bool asBoolean() const;

  void setString(std::string_view value);
  void setInteger(long long value);
  void setFloat(double value);
  void setBoolean(bool value);
  void clear();

 private:
  friend class Table;
  Field(Table& table, int index) : table_(&table), index_(index) {}

  Table* table_;
  int index_;
};

class Table : private DbfListener {
 public:
  enum class State { Inactive, Browse, Edit, Insert };

  explicit Table(Session& session);
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // --- Which file: a database (alias or folder) and a table name ---------
  // Both only while closed.
  void setDatabaseName(std::string database);
  void setTableName(std::string table);
  const std::string& databaseName() const { return databaseName_; }
  const std::string& tableName() const { return tableName_; }
  std::filesystem::path dataFilePath() const;
  bool exists() const;

  // --- The file as a whole ---------------------------------------------------
  // Writes a new empty file over any old one and keeps the tags for the
  // tables that open it. Refused while any table has the file open.
  void createTable(const std::vector<FieldDef>& fields, const std::vector<IndexDef>& indexes);
  // Removes the data file, its memo file and any index file left beside
  // it; a missing file is no error. Refused while any table has the file open.
  void deleteTable();
  // Every row goes; the fields and tags stay. Tables open on the file see it
  // empty at once (an edit in progress there is dropped).
  void emptyTable();
  // The deleted rows go from the file for good; the live rows keep their
  // order, the fields and tags stay. The file is replaced at once, so a
  // failure leaves it as it was. Tables open on the file see it anew, on no
  // row (an edit in progress there is dropped).
  void packTable();

  // --- Opening -------------------------------------------------------------------
  // Opens on the first row. Throws Error for a missing or damaged file or an
  // unknown index name, leaving the table closed.
  void open();
  // An edit in progress is dropped, as closing did in the original.
  void close();
  bool active() const { return file_ != nullptr; }
  State state() const { return state_; }
  // Whether a field was set since the edit began (defaults set by onNewRecord
  // do not count).
  bool modified() const { return modified_; }
  // The file's name as found on disk, or the table name while closed.
  std::string fileName() const;

  // --- Index ---------------------------------------------------------------------
  // "" for record order. Switching keeps the current row and drops the range.
  void setIndexName(std::string tag);
  const std::string& indexName() const { return indexName_; }
  // The tags of the open file, in the order they were declared.
  std::vector<IndexDef> indexDefs() const;

  // --- Fields of the current row ---------------------------------------------
  int fieldCount() const;
  const FieldDef& fieldDef(int index) const;
  // nullopt when the file has no field of that name (exchange tables of
  // older versions lack some).
  std::optional<int> findField(std::string_view name) const;
  Field field(std::string_view name);
  Field field(int index);
  // The current row as shown: the edit buffer while editing, empty fields
  // when there is no row.
  RecordView record() const;

  // --- Rows and moving ---------------------------------------------------------
  // Rows shown, under the filter, range and master link.
  int recordCount() const;
  bool isEmpty() const { return recordCount() == 0; }
  // -1 when there is no row.
  int currentRow() const;
  RecordView recordAt(int row) const;
  bool bof() const;
  bool eof() const;
  // Moving first posts a modified edit, or cancels an unmodified one; when
  // the post is aborted the cursor stays.
  void first();
  void last();
  void next();
  void prior();
  // The rows actually moved; eof or bof is set when the move ran past an end.
  int moveBy(int distance);
  void goToRow(int row);
  // The current record's number; 0 with no row or while inserting.
  std::uint32_t recordNumber() const;
  Bookmark bookmark() const { return recordNumber(); }
  // The record shown at a row, without moving there.
  Bookmark bookmarkAt(int row) const;
  // False, with the cursor where it was, when that record is no longer shown.
  bool goToBookmark(Bookmark bookmark);

  // --- Editing -------------------------------------------------------------------
  // Each returns false when an event handler aborted it. A new row is written
  // at the end of the file when posted and then shows where its key puts it;
  // insert and append differ only in the grid's wording. Editing an empty
  // table starts a new row, as the original did.
  bool append();
  bool insert() { return append(); }
  bool edit();
  // Writes the row to the file at once.
  bool post();
  // Ends an edit as leaving the row does: bound controls first write what
  // they hold, then the row is posted when a field was set and dropped when
  // untouched. False when a control, an event or the post refused it (the
  // row then stays in edit).
  bool checkBrowseMode();
  bool cancel();
  // Deletes the current row (cancels a new one); throws Error on an empty table.
  bool deleteRecord();

  // --- Filter, range, lookups -----------------------------------------------
  // A filter or range change moves to the first row. The filter must not
  // throw or change tables.
  void setFilter(RecordFilter filter);
  void clearFilter() { setFilter(nullptr); }
  const RecordFilter& filter() const { return filter_; }
  bool filtered() const { return static_cast<bool>(filter_); }
  // Rows whose key lies from low to high, both included, on the active tag.
  void setRange(const KeyValue& low, const KeyValue& high);
  void cancelRange();
  // Moves to the first shown row with exactly this key; false, without moving, when none.
  bool findKey(const KeyValue& key);
  // Moves to the first shown row whose key is at or after this one (the last row when none).
  void findNearest(const KeyValue& key);
  // Moves to the first shown row, in order, that matches.
  bool locate(const RecordFilter& match);

  // --- Master and detail ---------------------------------------------------------
  // This table then shows only the rows whose active tag's key equals the
  // master's field on its current row, and moves to its first row whenever
  // the master moves, posts, cancels or edits that field. While the master
  // is closed no row is held back.
  void setMasterLink(Table& master, std::string masterField);
  void clearMasterLink();

  // --- Observers ---------------------------------------------------------------------
  void addObserver(TableObserver* observer);
  void removeObserver(TableObserver* observer);
  // Nests. Also holds back the details until the last enable.
  void disableControls();
  void enableControls();

  // Makes the writes so far durable on disk.
  void flushBuffers();

  TableEvents events;

 private:
  friend class Field;

  struct Place {
    int row;
    bool found;
  };
  struct Range {
    IndexTag::Key low;
    IndexTag::Key high;
  };

  // DbfListener
  void recordChanging(std::uint32_t r) override;
  void recordChanged(std::uint32_t r) override;
  void fileEmptied() override;

  void requireActive() const;
  void requireClosed() const;
  const IndexTag& requireTag() const;
  const Structure& structure() const { return file_->structure(); }
  std::filesystem::path requireExisting() const;
  const IndexTag* findActiveTag(const DbfFile& file, const std::string& name) const;
  void refuseWhileOpen(const std::filesystem::path& path, const char* verb) const;

  template <typename... Args>
  bool fire(const std::function<void(Table&, Args...)>& handler, Args... args);
  bool editing() const { return state_ == State::Edit || state_ == State::Insert; }
  void setState(State state);
  void announceState();
  bool announcePost();
  bool postEdit();
  void clearEdit();
  void dropEdit();
  std::uint32_t writeEdit();

  // The rows shown.
  void markDirty() const { viewDirty_ = true; }
  void ensureView() const;
  bool passes(std::uint32_t r) const;
  bool visible(std::uint32_t r) const;
  bool orderBefore(std::uint32_t a, std::uint32_t b) const;
  Place seek(std::uint32_t r) const;
  int firstAtOrAfter(const IndexTag::Key& key) const;
  void updateView(std::uint32_t r, std::optional<int> oldRow);
  std::string_view bytesOf(std::uint32_t r) const;
  RecordView viewOf(std::uint32_t r) const;

  // The cursor.
  void settleCursor() const;
  std::string_view currentBytes() const;
  bool prepareMove();
  void moveTo(std::uint32_t r);
  void scrolled();

  // Editing fields.
  std::span<char> editableField(int index);
  void storeMemo(int index, std::string_view text);
  void fieldWritten(int index);

  // Master and detail.
  std::optional<IndexTag::Key> masterKeyFor(const IndexTag* tag) const;
  void refreshDetails();
  void followMaster();
  bool detailsFollow(int field) const;
  void detachLinks();

  // Observers.
  bool notifying() const { return !observers_.empty() && disabled_ == 0; }
  template <typename Call>
  void notify(Call call);
  void resetView();
  void notifyMove(std::optional<int> oldRow, std::optional<int> newRow);

  Session& session_;
  std::string databaseName_;
  std::string tableName_;
  std::string indexName_;
  std::shared_ptr<DbfFile> file_;
  const IndexTag* tag_ = nullptr;
  State state_ = State::Inactive;
  std::string blank_;

  // The row being edited: a copy of its bytes, written back at post.
  std::string buffer_;
  std::uint32_t editRecord_ = 0;
  bool modified_ = false;

  // The cursor rests on a record; when the rows under it change it settles
  // lazily onto the row that took its place.
  mutable std::uint32_t recno_ = 0;
  mutable bool bof_ = true;
  mutable bool eof_ = true;
  mutable std::vector<std::uint32_t> rows_;
  mutable bool viewDirty_ = true;
  std::optional<int> changingRow_;

  RecordFilter filter_;
  std::optional<Range> range_;

  Table* master_ = nullptr;
  std::string masterField_;
  std::optional<IndexTag::Key> linkKey_;
  std::vector<Table*> details_;
  bool detailsPending_ = false;

  std::vector<TableObserver*> observers_;
  int disabled_ = 0;
};

}  // namespace platform::dbase
