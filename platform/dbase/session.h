#pragma once
// The databases of the program: aliases to folders, the index tags each
// table carries, and the files open at this moment.
//
// Guarantees: every table open on one file, whatever the case of the names
// it was opened with, shares one in-memory file, so all of them see the same
// rows and hear of each other's changes. Table and file names are matched
// without regard to case (ANSI rules), the folders of aliases too. The index
// tags of a table live here, in memory, from the moment it is created through
// this session or they are declared, since no index file is kept on disk.
// Expects: one session for the program (the data module fills it), living
// longer than every Table made on it; used from one thread.
// Never: creates folders.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbase/schema.h"

namespace platform::dbase {

class DbfFile;

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Points alias (any case) at folder; a later call re-points it. Tables
  // already open keep their files.
  void setAlias(std::string_view alias, std::filesystem::path folder);
  // The folder of an alias; a name that is no alias is taken as a folder
  // path (CP1252). The folder's components are resolved without regard to case.
  std::filesystem::path folderOf(std::string_view database) const;
  // The data file of a table: its name, with ".dbf" added unless it already
  // ends so, in the database's folder, matched without regard to case.
  std::filesystem::path dataFilePath(std::string_view database, std::string_view table) const;

  // The tags the table's file carries, for a file this session did not
  // create (templates, exchange tables written by other programs). Replaces
  // an earlier declaration; tags of a file open now are built at once.
  void declareIndexes(std::string_view database, std::string_view table, std::vector<IndexDef> indexes);

 private:
  friend class Table;

  static std::string fileKey(const std::filesystem::path& dataFile);
  // The shared file, loaded and given its declared tags when no table has it open.
  std::shared_ptr<DbfFile> openFile(const std::filesystem::path& dataFile);
  // The shared file when some table has it open.
  std::shared_ptr<DbfFile> openedFile(const std::filesystem::path& dataFile) const;
  void rememberIndexes(const std::filesystem::path& dataFile, std::vector<IndexDef> indexes);

  std::map<std::string, std::filesystem::path> aliases_;  // by upper-cased alias
  std::map<std::string, std::vector<IndexDef>> indexes_;  // by file key
  std::map<std::string, std::weak_ptr<DbfFile>> files_;   // by file key
};

}  // namespace platform::dbase
