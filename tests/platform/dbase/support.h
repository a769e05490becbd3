#pragma once
// What the dBASE tests share: a session over a fresh folder, tables made and
// filled in one line, and the independent reader's view of a file.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../tempfolder.h"
#include "platform/dbase/dbase.h"
#include "platform/text/cp1252.h"

namespace platform::dbase::test {

using platform::test_support::readRaw;
using platform::test_support::TempFolder;
using platform::test_support::writeRaw;

// Texts in the tests are written in UTF-8; the layer holds CP1252.
inline std::string cp(std::string_view utf8) { return utf8ToCp1252(utf8); }
inline std::string utf8(std::string_view cp1252) { return cp1252ToUtf8(cp1252); }

// A value set into a field by name; text goes in as typed.
using Row = std::initializer_list<std::pair<const char*, std::string>>;

inline void appendRow(Table& table, Row row) {
  ASSERT_TRUE(table.append());
  for (const auto& [name, value] : row) table.field(name).setString(value);
  ASSERT_TRUE(table.post());
}

// The text of one field on every row shown, walking from the first.
inline std::vector<std::string> column(Table& table, std::string_view field) {
  std::vector<std::string> values;
  for (table.first(); !table.eof(); table.next()) values.push_back(utf8(table.field(field).asString()));
  return values;
}

// The message of the Error a call throws, in UTF-8; "" when it throws none.
template <typename Call>
std::string errorOf(Call&& call) {
  try {
    call();
  } catch (const Error& e) {
    return utf8(e.what());
  }
  return {};
}

class DbaseTest : public ::testing::Test {
 protected:
  DbaseTest() { session.setAlias("Palvex", dir.path()); }

  std::unique_ptr<Table> table(const std::string& name, const std::string& index = "") {
    auto t = std::make_unique<Table>(session);
    t->setDatabaseName("Palvex");
    t->setTableName(name);
    t->setIndexName(index);
    return t;
  }

  std::unique_ptr<Table> create(const std::string& name, const std::vector<FieldDef>& fields,
                                const std::vector<IndexDef>& indexes = {}) {
    auto t = table(name);
    t->createTable(fields, indexes);
    return t;
  }

  std::unique_ptr<Table> opened(const std::string& name, const std::string& index = "") {
    auto t = table(name, index);
    t->open();
    return t;
  }

  TempFolder dir;
  Session session;
};

// Writes text into one field of one record (from 0) of a .DBF file, as
// another dBASE program might have written it: right-aligned in the field
// when shorter, as it stands when it has the field's width. The field is
// found by name in the file's own header.
inline void writeFieldBytes(const std::filesystem::path& file, std::size_t record, std::string_view name,
                            std::string text) {
  constexpr std::size_t kDescriptor = 32;
  constexpr char kHeaderEnd = 0x0D;
  std::string bytes = readRaw(file);
  const auto word = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes.at(at))) |
           static_cast<std::size_t>(static_cast<unsigned char>(bytes.at(at + 1))) << 8;
  };
  const std::size_t header = word(8);
  const std::size_t length = word(10);
  std::size_t offset = 1;  // the deletion flag
  for (std::size_t d = kDescriptor; bytes.at(d) != kHeaderEnd; d += kDescriptor) {
    const std::size_t width = static_cast<unsigned char>(bytes.at(d + 16));
    if (std::string_view(bytes.data() + d, name.size()) == name && bytes.at(d + name.size()) == '\0') {
      ASSERT_LE(text.size(), width) << name;
      text.insert(0, width - text.size(), ' ');
      bytes.replace(header + record * length + offset, width, text);
      writeRaw(file, bytes);
      return;
    }
    offset += width;
  }
  FAIL() << "no field " << name << " in " << file;
}

// --- The independent reader ---------------------------------------------------------

struct ReaderField {
  std::string name;
  std::string type;
  int length = 0;
  int decimals = 0;
  bool operator==(const ReaderField&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ReaderField& f) {
  return out << f.name << ' ' << f.type << ' ' << f.length << '.' << f.decimals;
}

struct ReaderView {
  int version = 0;
  long headerRecords = 0;
  int mdxFlag = 0;
  int language = 0;
  std::string encoding;
  std::vector<ReaderField> fields;
  std::vector<std::vector<std::string>> records;
  std::vector<std::vector<std::string>> deleted;
};

inline std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> parts;
  std::istringstream in(line);
  for (std::string part; std::getline(in, part, '\t');) parts.push_back(part);
  return parts;
}

inline ReaderView parseReaderLines(const std::string& text) {
  ReaderView view;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> p = splitTabs(line);
    if (p.empty()) continue;
    const std::string kind = p.front();
    p.erase(p.begin());
    if (kind == "header" && p.size() == 5) {
      view.version = std::stoi(p[0]);
      view.headerRecords = std::stol(p[1]);
      view.mdxFlag = std::stoi(p[2]);
      view.language = std::stoi(p[3]);
      view.encoding = p[4];
    } else if (kind == "field" && p.size() == 4) {
      view.fields.push_back({p[0], p[1], std::stoi(p[2]), std::stoi(p[3])});
    } else if (kind == "record") {
      view.records.push_back(p);
    } else if (kind == "deleted") {
      view.deleted.push_back(p);
    } else {
      throw std::runtime_error("unexpected line from dbfread: " + line);
    }
  }
  return view;
}

// Runs dbfread (Debian's python3-dbfread, through the system Python) on a file.
inline ReaderView readWithDbfread(const std::filesystem::path& file) {
  const std::string command = "/usr/bin/python3 '" DBFDUMP_SCRIPT "' '" + file.native() + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot start dbfread");
  std::string output;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
  const int status = ::pclose(pipe);
  if (status != 0) throw std::runtime_error("dbfread failed on " + file.native() + ":\n" + output);
  return parseReaderLines(output);
}

}  // namespace platform::dbase::test
