/*
 * Translates between the bytes of a .DBF header and a list of field definitions, and checks both
 * directions against the same table of type rules. For reading, readLayout takes the fixed header,
 * then the descriptors up to the terminator, and then compares the declared lengths and record
 * count with what the fields and the file size allow. For writing, headerBytes lays out a complete
 * header, and dateAndCount gives just the part that changes when records are written. headerBytes
 * checks nothing itself, so its fields must have passed checkNewFields first. No state is kept
 * between calls; problems are thrown as Error with the table's name.
 */
#include "platform/dbase/dbfformat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>
#include <optional>
#include <set>

#include "platform/binio/recordio.h"
#include "platform/dbase/errors.h"
#include "platform/text/ansi.h"
#include "platform/text/literal_cp1252.h"

namespace platform::dbase {
namespace {

constexpr std::uint8_t kVersionWritten = 0x03;
constexpr std::uint8_t kLanguageAnsi = 0x57;
constexpr std::size_t kNameBytes = 11;
constexpr std::size_t kMaxNameLength = 10;
constexpr std::size_t kMaxNewFields = 255;
constexpr int kMaxDecimals = 15;
constexpr int kYearBase = 1900;
// Visual FoxPro keeps 263 bytes after the terminator.
constexpr std::size_t kFoxProBacklink = 263;

// Versions whose descriptors are 32 bytes long, as this reader expects.
struct Version {
  std::uint8_t byte;
  // Permits the backlink after the terminator, see headerLengthFits.
  bool foxPro;
};
constexpr std::array<Version, 7> kVersions = {{
    {0x03, false},  // dBASE III/IV, no memo
    {0x83, false},  // dBASE III with memo
    {0x8B, false},  // dBASE IV with memo
    {0xF5, false},  // FoxPro with memo
    {0x30, true},   // Visual FoxPro
    {0x31, true},
    {0x32, true},
}};

// What the layer reads and creates of each field type.
struct TypeRule {
  FieldType type;
  int minLength;
  int maxLength;     // on reading
  int maxNewLength;  // on creating; 0: never created
  // Whether the type may have decimals; where it may not, a count other than 0 is refused.
  bool decimals;
};
constexpr std::array<TypeRule, 6> kTypeRules = {{
    {FieldType::Character, 1, 0xFFFF, 254, false},
    {FieldType::Numeric, 1, 20, 20, true},
    {FieldType::Float, 1, 20, 0, true},
    {FieldType::Logical, 1, 1, 1, false},
    {FieldType::Date, 8, 8, 0, false},
    {FieldType::Memo, kMemoWidth, kMemoWidth, kMemoWidth, false},
}};

// The enumerators of FieldType have the type letter of the file as their value, so the byte read
// can be compared directly. Null means a type this layer does not know.
const TypeRule* ruleFor(char type) {
  const auto it = std::find_if(kTypeRules.begin(), kTypeRules.end(),
                               [type](const TypeRule& r) { return static_cast<char>(r.type) == type; });
  return it == kTypeRules.end() ? nullptr : &*it;
}

const Version* versionFor(std::uint8_t byte) {
  const auto it = std::find_if(kVersions.begin(), kVersions.end(), [byte](const Version& v) { return v.byte == byte; });
  return it == kVersions.end() ? nullptr : &*it;
}

// why is a fragment in CP1252 without its full stop, which is added here.
[[noreturn]] void damaged(std::string_view table, const std::string& why) {
  throw Error("La tabla " + std::string(table) + platform::cp1252(" está dañada: ") + why + ".");
}

[[noreturn]] void badDefinition(std::string_view table, const std::string& why) {
  throw Error("No se puede crear la tabla " + std::string(table) + ": " + why + ".");
}

std::string typeText(char type) {
  const auto b = static_cast<unsigned char>(type);
  if (std::isprint(b)) return std::string("'") + type + "'";
  return "0x" + std::to_string(b);
}

// Decimals need room for the point and one digit before it: length 20 allows 4 decimals, length 3
// allows 1, length 2 allows none.
bool decimalsFit(int length, int decimals) {
  return decimals >= 0 && decimals <= kMaxDecimals && (decimals == 0 || decimals <= length - 2);
}

// Ten characters at most, so that a NUL still fits in the 11 bytes of the descriptor. Letters
// outside ASCII are refused whatever the locale says: the Ñ of CP1252 is 0xD1, above 0x80.
bool validName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  if (!std::isalpha(static_cast<unsigned char>(name.front()))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x80 && (std::isalnum(b) || c == '_');
  });
}

// Ignores case, since writeDescriptor stores names in upper case and two spellings would collide
// there. Returns the later one: for Id and ID it is ID.
std::optional<std::string> firstDuplicate(const std::vector<std::string>& names) {
  std::set<std::string> seen;
  for (const std::string& name : names) {
    if (!seen.insert(ansiUpper(name)).second) return name;
  }
  return std::nullopt;
}

// --- Reading ------------------------------------------------------------------

struct Header {
  std::uint8_t version = 0;
  std::uint32_t recordCount = 0;
  std::uint16_t headerLength = 0;
  std::uint16_t recordLength = 0;
};

Header readHeader(std::string_view file, std::string_view table) {
  // With this settled, the reads below cannot run out of bytes.
  if (file.size() < kHeaderSize) damaged(table, platform::cp1252("el archivo es más corto que su cabecera"));
  RecordReader in(file.substr(0, kHeaderSize));
  Header h;
  in.u8(h.version);
  in.skip(3);  // last-update date
  in.u32(h.recordCount);
  in.u16(h.headerLength);
  in.u16(h.recordLength);
  if (!versionFor(h.version)) {
    throw Error("La tabla " + std::string(table) + platform::cp1252(" es de una versión de dBASE que no se puede leer (") +
                typeText(static_cast<char>(h.version)) + ").");
  }
  // readDescriptors relies on this: it checks its position against headerLength alone before it
  // indexes the file.
  if (h.headerLength > file.size()) damaged(table, "el archivo termina dentro de su cabecera");
  return h;
}

FieldDef readDescriptor(std::string_view bytes, std::string_view table) {
  RecordReader in(bytes);
  std::array<char, kNameBytes> name{};
  char type = 0;
  std::uint8_t length = 0;
  std::uint8_t decimals = 0;
  in.bytes(name.data(), name.size());
  in.bytes(&type, 1);
  in.skip(4);  // address in memory
  in.u8(length);
  in.u8(decimals);
  FieldDef def;
  // A name that fills all 11 bytes has no NUL; the search then ends at the end of the array.
  def.name.assign(name.data(), std::find(name.begin(), name.end(), '\0'));
  if (def.name.empty()) damaged(table, "un campo no tiene nombre");
  const TypeRule* rule = ruleFor(type);
  if (!rule) {
    throw Error("La tabla " + std::string(table) + " tiene el campo " + def.name + " de tipo " + typeText(type) +
                ", que este programa no lee.");
  }
  def.type = rule->type;
  // Longer character fields keep their high byte where the decimals go.
  def.length = def.type == FieldType::Character ? length | (decimals << 8) : length;
  def.decimals = def.type == FieldType::Character ? 0 : decimals;
  const bool lengthOk = def.length >= rule->minLength && def.length <= rule->maxLength;
  // A character field passes here because its decimals byte was already counted into the length.
  const bool decimalsOk = rule->decimals ? decimalsFit(def.length, def.decimals) : def.decimals == 0;
  if (!lengthOk || !decimalsOk) damaged(table, "el campo " + def.name + platform::cp1252(" tiene una longitud no válida"));
  return def;
}

// The descriptors up to the terminator; the position of the terminator.
std::size_t readDescriptors(std::string_view file, std::size_t headerLength, std::string_view table,
                            std::vector<FieldDef>& fields) {
  std::size_t at = kHeaderSize;
  for (;;) {
    // Also catches a header length below the size of the fixed part, where the first position is
    // already outside.
    if (at >= headerLength) damaged(table, "la lista de campos no termina dentro de la cabecera");
    // Tested before the room for a descriptor, since the terminator may be the last byte of the
    // header. With two fields the positions are 32, 64 and 96, and 96 is returned.
    if (file[at] == kTerminator) return at;
    if (at + kDescriptorSize > headerLength) damaged(table, "la lista de campos pasa del final de la cabecera");
    fields.push_back(readDescriptor(file.substr(at, kDescriptorSize), table));
    at += kDescriptorSize;
  }
}

// dBASE ends the header right after the terminator, some writers add one
// NUL, Visual FoxPro its backlink.
bool headerLengthFits(std::size_t headerLength, std::size_t terminator, const Version& version) {
  // Cannot go below zero, because readDescriptors returns a position inside the header. With the
  // terminator at 96, header lengths 97 and 98 fit, and 360 fits for Visual FoxPro.
  const std::size_t slack = headerLength - (terminator + 1);
  return slack == 0 || slack == 1 || (version.foxPro && slack == kFoxProBacklink);
}

std::size_t sumOfLengths(const std::vector<FieldDef>& fields) {
  // Starts at 1 for the deletion flag in front of the fields: a C 10 and an N 6 make records of 17
  // bytes.
  std::size_t sum = 1;
  for (const FieldDef& f : fields) sum += static_cast<std::size_t>(f.length);
  return sum;
}

std::vector<std::string> namesOf(const std::vector<FieldDef>& fields) {
  std::vector<std::string> names;
  for (const FieldDef& f : fields) names.push_back(f.name);
  return names;
}

// --- Writing ------------------------------------------------------------------

struct Date {
  std::uint8_t year = 0;  // since 1900
  std::uint8_t month = 1;
  std::uint8_t day = 1;
};

Date today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // When the local time cannot be had, the date falls back to 1 January 1900 rather than stopping
  // the write.
  if (localtime_r(&now, &local) == nullptr) return {};
  // tm_year already counts from 1900, so 2024 is stored as 124; tm_mon counts from 0 and needs the
  // 1 added.
  return {static_cast<std::uint8_t>(local.tm_year), static_cast<std::uint8_t>(local.tm_mon + 1),
          static_cast<std::uint8_t>(local.tm_mday)};
}

void writeDateAndCount(RecordWriter& out, std::uint32_t count) {
  const Date d = today();
  out.u8(d.year);
  out.u8(d.month);
  out.u8(d.day);
  out.u32(count);
}

void writeDescriptor(RecordWriter& out, const FieldDef& f) {
  const std::string name = ansiUpper(f.name);
  out.text(name.c_str(), kNameBytes);
  out.u8(static_cast<std::uint8_t>(f.type));
  out.zeros(4);
  // Fits one byte because checkNewFields allows no new field longer than 254. Unlike in
  // readDescriptor, no high byte goes into the decimals.
  out.u8(static_cast<std::uint8_t>(f.length));
  out.u8(static_cast<std::uint8_t>(f.decimals));
  out.zeros(14);  // reserved, work area, set-fields flag, MDX tag flag
}

}  // namespace

FileLayout readLayout(std::string_view file, std::string_view table) {
  const Header h = readHeader(file, table);
  FileLayout layout;
  const std::size_t terminator = readDescriptors(file, h.headerLength, table, layout.fields);
  // versionFor cannot be null here, as readHeader has refused unknown versions.
  if (!headerLengthFits(h.headerLength, terminator, *versionFor(h.version))) {
    damaged(table, "la longitud de la cabecera (" + std::to_string(h.headerLength) + ") no corresponde a sus " +
                       std::to_string(layout.fields.size()) + " campos");
  }
  if (layout.fields.empty()) damaged(table, "no tiene campos");
  if (const auto twice = firstDuplicate(namesOf(layout.fields))) damaged(table, "tiene dos campos llamados " + *twice);
  const std::size_t sum = sumOfLengths(layout.fields);
  if (h.recordLength != sum) {
    damaged(table, "la longitud de registro (" + std::to_string(h.recordLength) + ") no es la suma de sus campos (" +
                       std::to_string(sum) + ")");
  }
  // Computed in 64 bits, since a damaged count times the record length could wrap in 32 and seem
  // to fit. With a header of 97 and 3 records of 17 the end is 148: a file of 148 bytes passes
  // even without an end mark, one of 147 is refused.
  const std::uint64_t end = h.headerLength + std::uint64_t{h.recordCount} * h.recordLength;
  if (end > file.size()) {
    damaged(table,
            platform::cp1252("el archivo termina antes de su último registro (declara ") + std::to_string(h.recordCount) + " registros)");
  }
  layout.version = h.version;
  layout.recordCount = h.recordCount;
  layout.headerLength = h.headerLength;
  layout.recordLength = h.recordLength;
  return layout;
}

void checkNewFields(const std::vector<FieldDef>& fields, std::string_view table) {
  if (fields.empty() || fields.size() > kMaxNewFields) badDefinition(table, "debe tener de 1 a 255 campos");
  for (const FieldDef& f : fields) {
    if (!validName(f.name)) badDefinition(table, "el nombre de campo '" + f.name + platform::cp1252("' no es válido"));
    const TypeRule* rule = ruleFor(static_cast<char>(f.type));
    // Float and date fields have a rule for reading, but a maximum of 0 for new tables.
    if (!rule || rule->maxNewLength == 0) {
      badDefinition(table, "el campo " + f.name + " es de un tipo que no se crea");
    }
    const bool lengthOk = f.length >= rule->minLength && f.length <= rule->maxNewLength;
    const bool decimalsOk = rule->decimals ? decimalsFit(f.length, f.decimals) : f.decimals == 0;
    if (!lengthOk || !decimalsOk) badDefinition(table, "el campo " + f.name + platform::cp1252(" tiene una longitud no válida"));
  }
  if (const auto twice = firstDuplicate(namesOf(fields))) badDefinition(table, "tiene dos campos llamados " + *twice);
}

void checkIndexNames(const std::vector<IndexDef>& indexes, std::string_view table) {
  std::vector<std::string> names;
  for (const IndexDef& def : indexes) {
    if (!validName(def.name)) {
      throw Error(platform::cp1252("El nombre de índice '") + def.name + "' de la tabla " + std::string(table) + platform::cp1252(" no es válido."));
    }
    names.push_back(def.name);
  }
  // Compared without regard to case, as DbfFile::findTag looks tags up.
  if (const auto twice = firstDuplicate(names)) badDefinition(table, platform::cp1252("tiene dos índices llamados ") + *twice);
}

bool hasMemo(const std::vector<FieldDef>& fields) {
  return std::any_of(fields.begin(), fields.end(), [](const FieldDef& f) { return f.type == FieldType::Memo; });
}

std::string headerBytes(const std::vector<FieldDef>& fields, std::uint32_t count) {
  RecordWriter out;
  // DbfFile::load accepts memo fields under this version alone, so the choice has to follow the
  // fields.
  out.u8(hasMemo(fields) ? kVersionWithMemo : kVersionWritten);
  writeDateAndCount(out, count);
  // The largest table allowed still fits 16 bits: 255 fields give a header of 32 + 32 * 255 + 1 =
  // 8193 bytes, and records of at most 1 + 255 * 254 = 64771.
  out.u16(static_cast<std::uint16_t>(kHeaderSize + kDescriptorSize * fields.size() + 1));
  out.u16(static_cast<std::uint16_t>(sumOfLengths(fields)));
  out.zeros(16);  // reserved, transaction and encryption flags, multi-user area
  out.u8(0);      // no production index file
  out.u8(kLanguageAnsi);
  out.zeros(2);
  for (const FieldDef& f : fields) writeDescriptor(out, f);
  out.u8(static_cast<std::uint8_t>(kTerminator));
  // Ends with the terminator and no extra NUL, so the first record or the end-of-file mark follows
  // directly; adding that is left to the caller.
  return out.take();
}

// Gives 7 bytes whatever the count, so they can be written over the same place in an existing
// header.
std::string dateAndCount(std::uint32_t count) {
  RecordWriter out;
  writeDateAndCount(out, count);
  return out.take();
}

}  // namespace platform::dbase
