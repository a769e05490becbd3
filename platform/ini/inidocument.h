#pragma once
// The text of one INI file, held line by line in memory.
//
// Guarantees: serialize() gives back the parsed bytes unchanged until an edit;
// an edit touches only the lines it must: a changed value keeps its line, the
// key's spelling and the blanks around '='; a new key goes after the last
// entry of its section; a new section goes at the end; comments, blank lines,
// unknown lines and each line's own line end are kept. New lines take the
// line end the text already uses ("\r\n" for an empty text).
// Reading rules: section and key names are matched without regard to case
// (ANSI rules) and with blanks around them ignored; a line whose first
// non-blank byte is ';' is a comment; a header is '[' name ']' (up to the last
// ']' on the line); an entry is key '=' value inside a section; the first of
// duplicate keys wins. Sections that appear more than once are read as one:
// their keys are looked up in file order, and an erase removes every
// occurrence.
// Expects CP1252 bytes. Never touches a file: IniFile does that.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class IniDocument {
 public:
  static IniDocument parse(std::string_view bytes);
  std::string serialize() const;

  // The value as stored, blanks around it trimmed and any quotes kept.
  std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
  std::vector<std::string> sectionNames() const;
  std::vector<std::string> keyNames(std::string_view section) const;
  bool hasSection(std::string_view section) const;

  // False, with nothing changed, when the names or the value could not be
  // read back as given: an empty name, a line break anywhere, a key holding
  // '=' or starting with ';' or '['.
  bool setValue(std::string_view section, std::string_view key, std::string_view value);
  // True when something was removed.
  bool eraseSection(std::string_view section);
  bool eraseKey(std::string_view section, std::string_view key);

 private:
  enum class Kind { Other, Header, Entry };

  struct Line {
    std::string text;    // without its line end
    std::string ending;  // "\r\n", "\n", or "" for an unterminated last line
    Kind kind = Kind::Other;
    std::string name;    // section or key name, trimmed, as written
    std::size_t valueStart = 0;  // the trimmed value's span in text
    std::size_t valueEnd = 0;
  };

  struct Section {
    std::string name;                  // as first written
    std::vector<std::size_t> headers;  // the header line of every occurrence
    std::vector<std::string> keys;     // each key once, in file order, as first written
    std::unordered_map<std::string, std::size_t> entryLine;  // upper-cased key -> first entry
    std::size_t insertAfter = 0;       // where a new key goes: last entry of the first occurrence
  };

  static Line makeLine(std::string text, std::string ending);
  void reindex();
  const Section* findSection(std::string_view name) const;
  std::vector<std::size_t> sectionLines(const Section& section) const;
  void insertLine(std::size_t at, std::string text);
  void eraseLines(const std::vector<std::size_t>& ascending);

  std::vector<Line> lines_;
  std::string newline_ = "\r\n";
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> sectionIndex_;  // upper-cased name -> sections_
};

}  // namespace platform
