/*
 * Splits the bytes into classified lines and builds over them an index of sections and entries
 * that holds line numbers, not text. A lookup goes through the index to a line; an edit changes
 * the lines and must then rebuild the index, since an insertion or removal shifts the numbers
 * after it. Writing out joins the lines with their own endings, so text the parser did not
 * recognise passes through untouched.
 */
#include "platform/ini/inidocument.h"

#include <algorithm>

#include "platform/ini/iniblanks.h"
#include "platform/text/ansi.h"

namespace platform {
namespace {

using ini_detail::kBlanks;
using ini_detail::trimBlanks;
constexpr std::string_view kLineBreaks = "\r\n";
constexpr std::string_view kDefaultNewline = "\r\n";
constexpr char kComment = ';';
constexpr char kHeaderOpen = '[';
constexpr char kHeaderClose = ']';
constexpr char kAssign = '=';

// Yields s.size() instead of npos when only blanks remain, so the result is a valid offset into s.
std::size_t firstNonBlank(std::string_view s, std::size_t from = 0) {
  const std::size_t at = s.find_first_not_of(kBlanks, from);
  return at == std::string_view::npos ? s.size() : at;
}

std::size_t endOfNonBlank(std::string_view s) {
  const std::size_t last = s.find_last_not_of(kBlanks);
  return last == std::string_view::npos ? 0 : last + 1;
}

// Must fold names exactly as reindex() does for the index keys, or lookups would miss.
std::string lookupKey(std::string_view name) { return ansiUpper(trimBlanks(name)); }

bool hasLineBreak(std::string_view s) { return s.find_first_of(kLineBreaks) != std::string_view::npos; }

bool storableSection(std::string_view name) { return !trimBlanks(name).empty() && !hasLineBreak(name); }

// Key "a=b" with value "c" would be written "a=b=c" and read back as key "a" with value "b=c"; a
// leading ';' or '[' would keep the line from being read as an entry at all.
bool storableKey(std::string_view name) {
  const std::string_view key = trimBlanks(name);
  if (key.empty() || hasLineBreak(name)) return false;
  if (key.front() == kComment || key.front() == kHeaderOpen) return false;
  return key.find(kAssign) == std::string_view::npos;
}

std::string headerText(std::string_view section) {
  return std::string(1, kHeaderOpen) + std::string(trimBlanks(section)) + kHeaderClose;
}

std::string entryText(std::string_view key, std::string_view value) {
  return std::string(trimBlanks(key)) + kAssign + std::string(value);
}

// The first line end of the text, which new lines follow.
std::string detectNewline(std::string_view bytes) {
  const std::size_t lf = bytes.find('\n');
  if (lf == std::string_view::npos) return std::string(kDefaultNewline);
  return lf > 0 && bytes[lf - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace

// Parsed, inserted and changed lines all get their kind, name and value span here, so an edit is
// read by the same rules as a file. A line that fits no rule stays Other with its text intact.
IniDocument::Line IniDocument::makeLine(std::string text, std::string ending) {
  Line line;
  line.text = std::move(text);
  line.ending = std::move(ending);
  const std::string_view t = line.text;
  const std::size_t start = firstNonBlank(t);
  if (start == t.size() || t[start] == kComment) return line;

  if (t[start] == kHeaderOpen) {
    const std::size_t close = t.rfind(kHeaderClose);
    // An unclosed header stays Other and so does not end the section before it: entries below
    // still belong to that section.
    if (close == std::string_view::npos || close < start) return line;
    line.kind = Kind::Header;
    line.name = trimBlanks(t.substr(start + 1, close - start - 1));
    return line;
  }

  // The first '=' splits the line: "path = a=b" has key "path" and value "a=b".
  const std::size_t assign = t.find(kAssign, start);
  if (assign == std::string_view::npos) return line;
  const std::string_view key = trimBlanks(t.substr(start, assign - start));
  if (key.empty()) return line;
  line.kind = Kind::Entry;
  line.name = key;
  line.valueStart = firstNonBlank(t, assign + 1);
  // For "key=" followed by two blanks, valueStart is 6 but the last non-blank ends at 4; max makes
  // the span empty at 6, where value() would otherwise compute a wrapped length.
  line.valueEnd = std::max(line.valueStart, endOfNonBlank(t));
  return line;
}

IniDocument IniDocument::parse(std::string_view bytes) {
  IniDocument doc;
  doc.newline_ = detectNewline(bytes);
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    const std::size_t lf = bytes.find('\n', begin);
    if (lf == std::string_view::npos) {
      doc.lines_.push_back(makeLine(std::string(bytes.substr(begin)), ""));
      break;
    }
    // The test against begin keeps the look back inside this line. A '\r' without '\n' after it is
    // no line end and stays in the text.
    const bool crlf = lf > begin && bytes[lf - 1] == '\r';
    const std::size_t textEnd = crlf ? lf - 1 : lf;
    doc.lines_.push_back(makeLine(std::string(bytes.substr(begin, textEnd - begin)), crlf ? "\r\n" : "\n"));
    begin = lf + 1;
  }
  doc.reindex();
  return doc;
}

std::string IniDocument::serialize() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += line.ending;
  }
  return out;
}

// Rebuilds the whole index from lines_, which invalidates any Section pointer obtained earlier.
void IniDocument::reindex() {
  sections_.clear();
  sectionIndex_.clear();
  Section* current = nullptr;
  bool firstOccurrence = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::Header) {
      current = nullptr;
      if (line.name.empty()) continue;  // "[]" ends a section but names none
      const auto [it, inserted] = sectionIndex_.try_emplace(ansiUpper(line.name), sections_.size());
      if (inserted) sections_.push_back(Section{line.name, {}, {}, {}, i});
      // Taken anew at each header, because the push_back above may have moved the sections.
      current = &sections_[it->second];
      current->headers.push_back(i);
      firstOccurrence = inserted;
      continue;
    }
    // Entries before the first header or under "[]" stay in lines_ but cannot be looked up.
    if (line.kind != Kind::Entry || current == nullptr) continue;
    if (current->entryLine.try_emplace(ansiUpper(line.name), i).second) current->keys.push_back(line.name);
    // Starts at the header's own line and advances with each entry, duplicates included; later
    // occurrences of the section leave it alone.
    if (firstOccurrence) current->insertAfter = i;
  }
}

const IniDocument::Section* IniDocument::findSection(std::string_view name) const {
  const auto it = sectionIndex_.find(lookupKey(name));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

// Every line of every occurrence of section, its headers included.
std::vector<std::size_t> IniDocument::sectionLines(const Section& section) const {
  std::vector<std::size_t> result;
  for (const std::size_t header : section.headers) {
    result.push_back(header);
    for (std::size_t i = header + 1; i < lines_.size() && lines_[i].kind != Kind::Header; ++i) result.push_back(i);
  }
  return result;
}

void IniDocument::insertLine(std::size_t at, std::string text) {
  // An unterminated last line needs an ending first, or the new text would run on from it.
  if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = newline_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), makeLine(std::move(text), newline_));
}

void IniDocument::eraseLines(const std::vector<std::size_t>& ascending) {
  for (auto it = ascending.rbegin(); it != ascending.rend(); ++it) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*it));
  }
  reindex();
}

std::optional<std::string_view> IniDocument::value(std::string_view section, std::string_view key) const {
  const Section* s = findSection(section);
  if (s == nullptr) return std::nullopt;
  const auto it = s->entryLine.find(lookupKey(key));
  if (it == s->entryLine.end()) return std::nullopt;
  const Line& line = lines_[it->second];
  // The view points into the stored line, so it must not be used after an edit or once the
  // document is gone.
  return std::string_view(line.text).substr(line.valueStart, line.valueEnd - line.valueStart);
}

std::vector<std::string> IniDocument::sectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const Section& s : sections_) names.push_back(s.name);
  return names;
}

std::vector<std::string> IniDocument::keyNames(std::string_view section) const {
  const Section* s = findSection(section);
  return s == nullptr ? std::vector<std::string>{} : s->keys;
}

bool IniDocument::hasSection(std::string_view section) const { return findSection(section) != nullptr; }

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
  if (!storableSection(section) || !storableKey(key) || hasLineBreak(value)) return false;

  const Section* s = findSection(section);
  if (s == nullptr) {
    insertLine(lines_.size(), headerText(section));
    insertLine(lines_.size(), entryText(key, value));
  } else if (const auto it = s->entryLine.find(lookupKey(key)); it != s->entryLine.end()) {
    Line& line = lines_[it->second];
    // Keeps all up to the value and drops what followed it: "Name =  old" set to "new" becomes
    // "Name =  new". makeLine recomputes the span.
    line = makeLine(line.text.substr(0, line.valueStart) + std::string(value), std::move(line.ending));
  } else {
    // With "[a]", "x=1" and a blank line at 0 to 2, insertAfter is 1 and the new key lands at 2,
    // ahead of the blank.
    insertLine(s->insertAfter + 1, entryText(key, value));
  }
  reindex();
  return true;
}

bool IniDocument::eraseSection(std::string_view section) {
  const Section* s = findSection(section);
  if (s == nullptr) return false;
  // Collected before erasing, since eraseLines rebuilds the sections that s points into.
  const std::vector<std::size_t> doomed = sectionLines(*s);
  eraseLines(doomed);
  return true;
}

bool IniDocument::eraseKey(std::string_view section, std::string_view key) {
  const Section* s = findSection(section);
  if (s == nullptr) return false;
  const std::string wanted = lookupKey(key);
  std::vector<std::size_t> doomed;
  // Scans the lines because the index knows just the first of duplicate keys; erasing that one
  // alone would bring the next one's value to light.
  for (const std::size_t i : sectionLines(*s)) {
    if (lines_[i].kind == Kind::Entry && ansiUpper(lines_[i].name) == wanted) doomed.push_back(i);
  }
  eraseLines(doomed);
  return !doomed.empty();
}

}  // namespace platform
