#include "platform/widgets/entry.h"

#include <string>
#include <vector>

#include "platform/dbase/errors.h"
#include "platform/dbase/record.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/mask.h"
#include "platform/widgets/messages.h"

namespace platform::widgets {
namespace {

constexpr char kPadding = ' ';

QString FieldName(const dbase::FieldDef& def) { return QString::fromLatin1(def.name.c_str()); }

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(kPadding);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::optional<QString> Unstorable(const dbase::FieldDef& def, const QString& text, const std::string& bytes) {
  if (DeCp1252(bytes) == text) return std::nullopt;
  return QStringLiteral("El texto escrito en el campo %1 tiene caracteres que no se pueden guardar.")
      .arg(FieldName(def));
}

std::optional<QString> TooLong(const dbase::FieldDef& def, const std::string& bytes) {
  if (def.type != dbase::FieldType::Character || static_cast<int>(bytes.size()) <= def.length) return std::nullopt;
  return QStringLiteral("El campo %1 admite %2 caracteres como máximo y el texto escrito tiene %3.")
      .arg(FieldName(def))
      .arg(def.length)
      .arg(bytes.size());
}

std::optional<QString> OffMask(const dbase::FieldDef& def, std::string_view mask, const std::string& bytes) {
  const std::string_view value = WithoutTrailingBlanks(bytes);
  if (value.empty() || MatchesMask(mask, value)) return std::nullopt;
  return QStringLiteral("«%1» no es un valor válido para el campo %2.").arg(DeCp1252(value), FieldName(def));
}

// The layer's own writing rules, tried on a scratch copy of the field.
std::optional<QString> Unwritable(const dbase::FieldDef& def, std::string_view table, const std::string& bytes) {
  std::vector<char> scratch(static_cast<std::size_t>(def.length), kPadding);
  try {
    dbase::storeText(def, scratch, bytes, table);
  } catch (const dbase::Error& e) {
    return DeCp1252(e.what());
  }
  return std::nullopt;
}

}  // namespace

std::optional<QString> EntryRefusal(const dbase::FieldDef& def, std::string_view table, std::string_view mask,
                                    const QString& text) {
  const std::string bytes = ACp1252(text);
  if (auto why = Unstorable(def, text, bytes)) return why;
  if (auto why = TooLong(def, bytes)) return why;
  if (auto why = OffMask(def, mask, bytes)) return why;
  return Unwritable(def, table, bytes);
}

bool WriteEntry(dbase::Table& table, int field, std::string_view mask, const QString& text) {
  try {
    if (const auto why = EntryRefusal(table.fieldDef(field), table.fileName(), mask, text)) {
      ShowRefusal(*why);
      return false;
    }
    table.field(field).setString(ACp1252(text));
  } catch (const dbase::Error& e) {
    ShowError(e);
    return false;
  }
  return true;
}

}  // namespace platform::widgets
