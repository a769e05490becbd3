/*
 * Turns database and table names into data files and hands out one shared in-memory file for each.
 * Names pass through folderOf and dataFilePath to a path, and fileKey makes of it the key for both
 * the declared tags and the open files. Files are held by weak_ptr, so one lives only while
 * something else holds it, whereas its tags stay in indexes_ for the next load.
 */
#include "platform/dbase/session.h"

#include <system_error>
#include <utility>

#include "platform/dbase/dbffile.h"
#include "platform/dbase/dbfformat.h"
#include "platform/files/files.h"
#include "platform/text/ansi.h"

namespace fs = std::filesystem;

namespace platform::dbase {
namespace {

constexpr std::string_view kDataExtension = ".dbf";

bool endsWithNoCase(std::string_view text, std::string_view end) {
  // The size test comes first because the unsigned subtraction would wrap for a shorter text.
  return text.size() >= end.size() && ansiEqualNoCase(text.substr(text.size() - end.size()), end);
}

}  // namespace

Session::Session() = default;
Session::~Session() = default;

void Session::setAlias(std::string_view alias, fs::path folder) { aliases_[ansiUpper(alias)] = std::move(folder); }

fs::path Session::folderOf(std::string_view database) const {
  const auto it = aliases_.find(ansiUpper(database));
  const fs::path folder = it != aliases_.end() ? it->second : pathFromCp1252(database);
  return resolveNoCase(folder);
}

fs::path Session::dataFilePath(std::string_view database, std::string_view table) const {
  std::string file(table);
  if (!endsWithNoCase(file, kDataExtension)) file += kDataExtension;
  return resolveNoCase(folderOf(database) / pathFromCp1252(file));
}

// The folder as resolved, and the file name in upper case: names that differ
// only in case give one key.
std::string Session::fileKey(const fs::path& dataFile) {
  std::error_code ec;
  fs::path folder = fs::absolute(dataFile.parent_path(), ec);
  // When no absolute path can be had, the folder as given still makes a key.
  if (ec) folder = dataFile.parent_path();
  return folder.lexically_normal().native() + '/' + ansiUpper(cp1252FromPath(dataFile.filename()));
}

void Session::declareIndexes(std::string_view database, std::string_view table, std::vector<IndexDef> indexes) {
  const fs::path path = dataFilePath(database, table);
  checkIndexNames(indexes, cp1252FromPath(path.filename()));
  // The open file takes the tags before they are remembered, so a list that makes declareTags
  // throw does not replace the earlier declaration.
  if (const auto file = openedFile(path)) file->declareTags(indexes);
  rememberIndexes(path, std::move(indexes));
}

void Session::rememberIndexes(const fs::path& dataFile, std::vector<IndexDef> indexes) {
  indexes_[fileKey(dataFile)] = std::move(indexes);
}

std::shared_ptr<DbfFile> Session::openedFile(const fs::path& dataFile) const {
  const auto it = files_.find(fileKey(dataFile));
  return it == files_.end() ? nullptr : it->second.lock();
}

std::shared_ptr<DbfFile> Session::openFile(const fs::path& dataFile) {
  if (auto live = openedFile(dataFile)) return live;
  // Entries whose last holder is gone are swept at each load, so the map does not keep growing.
  std::erase_if(files_, [](const auto& entry) { return entry.second.expired(); });
  std::shared_ptr<DbfFile> file = DbfFile::load(dataFile);
  const std::string key = fileKey(dataFile);
  // Tags are declared before the file enters files_; if that throws, no half-prepared file is
  // shared.
  if (const auto it = indexes_.find(key); it != indexes_.end()) file->declareTags(it->second);
  files_[key] = file;
  return file;
}

}  // namespace platform::dbase
