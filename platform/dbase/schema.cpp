/*
 * Small factories that fill FieldDef and IndexDef by position, so they depend on the member order
 * of those structs: name, type, length and decimals for a field; name, expression and descending
 * for a tag.
 */
#include "platform/dbase/schema.h"

#include <utility>

namespace platform::dbase {

FieldDef characterField(std::string name, int width) { return {std::move(name), FieldType::Character, width, 0}; }

FieldDef smallIntegerField(std::string name) { return {std::move(name), FieldType::Numeric, kSmallIntegerWidth, 0}; }

FieldDef integerField(std::string name) { return {std::move(name), FieldType::Numeric, kIntegerWidth, 0}; }

FieldDef floatField(std::string name) { return {std::move(name), FieldType::Numeric, kFloatWidth, kFloatDecimals}; }

FieldDef logicalField(std::string name) { return {std::move(name), FieldType::Logical, 1, 0}; }

FieldDef memoField(std::string name) { return {std::move(name), FieldType::Memo, kMemoWidth, 0}; }

IndexDef fieldIndex(std::string field) {
  // Copied before field is moved from, since the tag's name and its expression are the same text.
  std::string name = field;
  return {std::move(name), std::move(field), false};
}

IndexDef descendingIndex(std::string field) {
  IndexDef def = fieldIndex(std::move(field));
  def.descending = true;
  return def;
}

IndexDef expressionIndex(std::string name, std::string expression) {
  return {std::move(name), std::move(expression), false};
}

}  // namespace platform::dbase
