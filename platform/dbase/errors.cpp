/*
 * Builds what the exceptions carry: an UnreadableValue owns its table, field and text, so they
 * outlive the record that was being read.
 */
#include "platform/dbase/errors.h"

#include <utility>
#include "platform/text/literal_cp1252.h"

namespace platform::dbase {

UnreadableValue::UnreadableValue(const std::string& message, std::string table, std::string field, std::string text)
    : Error(message), table_(std::move(table)), field_(std::move(field)), text_(std::move(text)) {}

const char* Abort::what() const noexcept { return platform::cp1252("Operación cancelada"); }

}  // namespace platform::dbase
