/*
 * Loads a .DBF file into memory and afterwards keeps the file, the record store, the index tags
 * and the listeners in step. load checks the layout, the deletion flags and the memo references in
 * that order, and builds the object once they pass. append, replace and markDeleted write to the
 * descriptor first and then go through changeRecord, which wraps the change to the store in
 * notifications and tag updates. empty and pack write a new file instead, then swap the store's
 * contents, refresh the tags and reopen the descriptor. Records go by their number, counted from
 * 1, which also gives their place in the file.
 */
#include "platform/dbase/dbffile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/dbase/dbfformat.h"
#include "platform/dbase/errors.h"
#include "platform/dbase/fieldcodec.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"
#include "platform/text/literal_cp1252.h"

namespace fs = std::filesystem;

namespace platform::dbase {
namespace {

// Has to run before anything asks whether a record is deleted, since that is told by the first
// byte. front() needs a record of at least one byte, which readLayout ensures by requiring a
// length of 1 plus the field lengths.
void checkFlags(const RecordStore& store, std::string_view table) {
  for (std::uint32_t r = 1; r <= store.count(); ++r) {
    const char flag = store.record(r).front();
    if (flag == kLiveFlag || flag == kDeletedFlag) continue;
    throw Error("La tabla " + std::string(table) + platform::cp1252(" está dañada: el registro ") + std::to_string(r) +
                platform::cp1252(" no empieza por una marca de borrado válida."));
  }
}

bool hasMemoField(const Structure& structure) { return hasMemo(structure.fields()); }

// Every memo a live record names must be in the memo file, so that reading
// a field never fails later.
void checkMemos(const RecordStore& store, const MemoFile& memos, std::string_view table) {
  const Structure& s = store.structure();
  for (int f = 0; f < s.fieldCount(); ++f) {
    if (s.field(f).type != FieldType::Memo) continue;
    for (std::uint32_t r = 1; r <= store.count(); ++r) {
      // A deleted record may name a block that is gone; it must not refuse the table.
      if (store.deleted(r)) continue;
      const std::string_view raw = s.slice(store.record(r), f);
      if (codec::isBlank(raw)) continue;
      const auto block = codec::parseInteger(raw);
      // A memo is refused when the field is no integer, when the number is 0 or less, or when the
      // memo file has no text at that block. The sign is tested before the cast, as -1 would
      // become block 4294967295.
      if (block && *block > 0 && memos.text(static_cast<std::uint32_t>(*block))) continue;
      throw Error("La tabla " + std::string(table) + platform::cp1252(" está dañada: la nota del campo ") + s.field(f).name +
                  " del registro " + std::to_string(r) + platform::cp1252(" no está en su archivo de notas."));
    }
  }
}

std::unique_ptr<MemoFile> loadMemos(const fs::path& path, const FileLayout& layout, const RecordStore& store,
                                    const std::string& name) {
  if (!hasMemoField(store.structure())) return nullptr;
  // The fields decide whether memos are needed, so a table of version 0x8B or 0xF5 without memo
  // fields still loads. With one it stops here, before the memo file is looked for.
  if (layout.version != kVersionWithMemo) {
    throw Error("La tabla " + name + " guarda sus notas en un formato que este programa no lee.");
  }
  std::unique_ptr<MemoFile> memos = MemoFile::load(MemoFile::pathFor(path), name);
  checkMemos(store, *memos, name);
  return memos;
}

}  // namespace

// Carries what load has read and checked into the private constructor, which then has nothing left
// to do that touches the file.
struct DbfFile::Parts {
  fs::path path;
  std::string name;
  std::string header;
  RecordStore store;
  Descriptor fd;
  bool readOnly;
  std::unique_ptr<MemoFile> memos;
};

std::shared_ptr<DbfFile> DbfFile::load(const fs::path& path) {
  const std::string name = cp1252FromPath(path.filename());
  bool readOnly = false;
  Descriptor fd(openDescriptor(path, O_RDWR));
  // errno must be tested right after the failed open, before another call can overwrite it.
  // Failures other than a denial of writing go straight to the error below.
  if (fd.get() < 0 && deniedForWriting(errno)) {
    fd = Descriptor(openDescriptor(path, O_RDONLY));
    readOnly = true;
  }
  if (fd.get() < 0) throw Error("No se puede abrir la tabla " + name + ".");
  const std::optional<std::string> bytes = readWholeFile(path, kMaxFileSize);
  if (!bytes) throw Error("No se puede leer la tabla " + name + ".");
  const FileLayout layout = readLayout(*bytes, name);
  // readLayout has checked that this range lies inside the file. With a header of 97 bytes and 3
  // records of 17 it takes bytes 97 to 147; what follows, such as the end-of-file mark, is left
  // out.
  std::string records = bytes->substr(layout.headerLength, std::size_t{layout.recordCount} * layout.recordLength);
  RecordStore store(Structure(layout.fields), std::move(records));
  checkFlags(store, name);
  std::unique_ptr<MemoFile> memos = loadMemos(path, layout, store, name);
  Parts parts{path,     name, bytes->substr(0, layout.headerLength), std::move(store), std::move(fd), readOnly,
              std::move(memos)};
  // std::make_shared could not reach the private constructor.
  return std::shared_ptr<DbfFile>(new DbfFile(std::move(parts)));
}

DbfFile::DbfFile(Parts parts)
    : path_(std::move(parts.path)),
      name_(std::move(parts.name)),
      header_(std::move(parts.header)),
      store_(std::move(parts.store)),
      fd_(std::move(parts.fd)),
      readOnly_(parts.readOnly),
      memos_(std::move(parts.memos)) {}

// --- Tags ---------------------------------------------------------------------

const IndexTag* DbfFile::findTag(std::string_view name) const {
  const std::string wanted = ansiUpper(name);
  for (const auto& tag : tags_) {
    // The tags are held by pointer, so the result stays valid when declareTags makes the vector
    // grow.
    if (ansiUpper(tag->def().name) == wanted) return tag.get();
  }
  return nullptr;
}

void DbfFile::declareTags(const std::vector<IndexDef>& defs) {
  // New tags are constructed here and join tags_ in the second loop, so a definition that throws
  // leaves the file's tags as they were.
  std::vector<std::unique_ptr<IndexTag>> added;
  for (const IndexDef& def : defs) {
    if (const IndexTag* known = findTag(def.name)) {
      if (ansiUpper(known->def().expression) == ansiUpper(def.expression) &&
          known->def().descending == def.descending) {
        continue;
      }
      throw Error(platform::cp1252("El índice ") + def.name + " de la tabla " + name_ + " ya existe con otra clave.");
    }
    added.push_back(std::make_unique<IndexTag>(def, structure(), name_));
  }
  for (auto& tag : added) {
    tag->rebuild(store_);
    tags_.push_back(std::move(tag));
  }
}

std::vector<IndexDef> DbfFile::tagDefs() const {
  std::vector<IndexDef> defs;
  for (const auto& tag : tags_) defs.push_back(tag->def());
  return defs;
}

// --- Writing ------------------------------------------------------------------

void DbfFile::requireWritable() const {
  if (readOnly_) throw Error("La tabla " + name_ + " es de solo lectura.");
}

// r must be 1 or more. With a header of 97 bytes and records of 17, record 3 starts at 97 + 2 * 17
// = 131. The product is taken in 64 bits because it can pass 4 GB.
std::uint64_t DbfFile::offsetOf(std::uint32_t r) const {
  return header_.size() + std::uint64_t{r - 1} * store_.structure().recordLength();
}

void DbfFile::writeAt(std::uint64_t offset, std::string_view bytes) {
  if (!writeAllAt(fd_.get(), offset, bytes)) throw Error("No se pudo escribir en la tabla " + name_ + ".");
}

// Overwrites the three date bytes and the four count bytes that follow them, so a write of a
// record also renews the last-update date.
void DbfFile::writeCount(std::uint32_t count) { writeAt(kDateOffset, dateAndCount(count)); }

// The change itself runs after the listeners have seen the old record and
// before they see the new one; the tags follow it.
template <typename Change>
void DbfFile::changeRecord(std::uint32_t r, Change&& change, std::string_view replacement) {
  // A copy, so that a listener added or removed during a notification does not invalidate the
  // loop. The listeners in it must stay alive until the second round is over.
  const std::vector<DbfListener*> listeners = listeners_;
  for (DbfListener* l : listeners) l->recordChanging(r);
  std::vector<IndexTag*> moving;
  for (auto& tag : tags_) {
    if (!keepsPlace(*tag, r, replacement)) moving.push_back(tag.get());
  }
  // The old key has to leave the tags while the store still holds the old bytes. An appended
  // record is not in the store yet and has nothing to erase.
  if (store_.contains(r)) {
    for (IndexTag* tag : moving) tag->erase(store_, r);
  }
  change();
  // Reads the store after the change: a record just marked deleted stays out of the tags, an
  // appended or replaced one goes in under its new key.
  if (!store_.deleted(r)) {
    for (IndexTag* tag : moving) tag->insert(store_, r);
  }
  for (DbfListener* l : listeners) l->recordChanged(r);
}

// A live record replaced by a live one with the same key stays where it is
// in that tag: equal keys are ordered by record number. A whole column
// rewritten (the row numbers, say) then moves the record in its own tags
// only.
bool DbfFile::keepsPlace(const IndexTag& tag, std::uint32_t r, std::string_view replacement) const {
  // append and markDeleted pass no replacement, so for them the record moves in all tags.
  if (replacement.empty() || replacement.front() == kDeletedFlag) return false;
  if (!store_.contains(r) || store_.deleted(r)) return false;
  return tag.sameKey(store_.record(r), replacement);
}

std::uint32_t DbfFile::append(std::string_view record) {
  requireWritable();
  const std::uint32_t r = store_.count() + 1;
  std::string bytes(record);
  // The record lands on the old end mark and brings a new one along in the same write.
  bytes += kEndOfFile;
  writeAt(offsetOf(r), bytes);
  // If this fails, the store is still unchanged, so the next append takes the same number and
  // writes over the same bytes.
  writeCount(r);
  changeRecord(r, [&] { store_.append(record); });
  return r;
}

void DbfFile::replace(std::uint32_t r, std::string_view record) {
  requireWritable();
  writeAt(offsetOf(r), record);
  // The count stays the same here; what can differ is the date.
  writeCount(store_.count());
  changeRecord(r, [&] { store_.replace(r, record); }, record);
}

void DbfFile::markDeleted(std::uint32_t r) {
  requireWritable();
  writeAt(offsetOf(r), std::string_view(&kDeletedFlag, 1));
  writeCount(store_.count());
  changeRecord(r, [&] { store_.markDeleted(r); });
}

void DbfFile::empty() {
  requireWritable();
  // Starting from the header as read keeps its field list, language byte and any bytes after the
  // terminator. Date and count are replaced by the same number of bytes, so nothing shifts.
  std::string bytes = header_;
  const std::string emptyCount = dateAndCount(0);
  bytes.replace(kDateOffset, emptyCount.size(), emptyCount);
  bytes += kEndOfFile;
  if (!writeFileAtomically(path_, bytes)) throw Error("No se pudo vaciar la tabla " + name_ + ".");
  store_.clear();
  for (auto& tag : tags_) tag->clear();
  // The old descriptor still points at the replaced file.
  const bool reopened = reopen();
  const std::vector<DbfListener*> listeners = listeners_;
  for (DbfListener* l : listeners) l->fileEmptied();
  if (!reopened) throw Error("La tabla " + name_ + platform::cp1252(" se vació, pero no se puede volver a abrir para escribir."));
  // Last: the table names no memo any more, so old memos left by a failure
  // here are only unused blocks.
  if (memos_) memos_->empty();
}

void DbfFile::pack() {
  requireWritable();
  std::string live;
  std::uint32_t count = 0;
  for (std::uint32_t r = 1; r <= store_.count(); ++r) {
    if (store_.deleted(r)) continue;
    live += store_.record(r);
    ++count;
  }
  std::string bytes = header_;
  const std::string newCount = dateAndCount(count);
  bytes.replace(kDateOffset, newCount.size(), newCount);
  bytes += live;
  bytes += kEndOfFile;
  if (!writeFileAtomically(path_, bytes)) throw Error("No se pudo compactar la tabla " + name_ + ".");
  // Live records close up and get new numbers: with record 2 of 4 deleted, old 3 becomes 2 and old
  // 4 becomes 3. Record numbers kept from before are therefore void, and the tags are rebuilt
  // whole.
  store_ = RecordStore(store_.structure(), std::move(live));
  for (auto& tag : tags_) tag->rebuild(store_);
  // The old descriptor still points at the replaced file.
  const bool reopened = reopen();
  const std::vector<DbfListener*> listeners = listeners_;
  // Packing uses the same signal as emptying, so a listener has to look at the store to learn how
  // many records are left.
  for (DbfListener* l : listeners) l->fileEmptied();
  if (!reopened) throw Error("La tabla " + name_ + platform::cp1252(" se compactó, pero no se puede volver a abrir para escribir."));
}

bool DbfFile::reopen() {
  fd_ = Descriptor(openDescriptor(path_, O_RDWR));
  // After a failure requireWritable refuses further writes, while the records in memory can still
  // be read.
  readOnly_ = fd_.get() < 0;
  return !readOnly_;
}

void DbfFile::sync() {
  if (!readOnly_ && ::fdatasync(fd_.get()) != 0) throw Error("No se pudo guardar en disco la tabla " + name_ + ".");
  if (!readOnly_ && memos_) memos_->sync();
}

std::uint32_t DbfFile::writeMemo(std::string_view text) {
  requireWritable();
  if (!memos_) throw Error("La tabla " + name_ + " no tiene archivo de notas.");
  // checkMemos lets a blank field pass but refuses a block number of 0, so the 0 returned here has
  // to be stored as a blank.
  return text.empty() ? 0 : memos_->append(text);
}

void DbfFile::addListener(DbfListener* listener) { listeners_.push_back(listener); }

void DbfFile::removeListener(DbfListener* listener) { std::erase(listeners_, listener); }

}  // namespace platform::dbase
