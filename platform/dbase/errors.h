#pragma once
// The two exceptions of the dBASE layer.

#include <exception>
#include <stdexcept>
#include <string>

namespace platform::dbase {

// A refused operation or a damaged file. The message is Spanish, in CP1252,
// and complete enough to be shown in a message box as it stands.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A number a field holds in a form no number of its kind takes: a number
// field with letters in it, more decimals than the field declares, or the
// asterisks of a value too wide for it; text read as a number that is none. The
// message names the table and the field and quotes the text; a caller that
// knows the record's number adds it from table(), field() and text().
class UnreadableValue : public Error {
 public:
  UnreadableValue(const std::string& message, std::string table, std::string field, std::string text);
  const std::string& table() const { return table_; }
  const std::string& field() const { return field_; }
  const std::string& text() const { return text_; }

 private:
  std::string table_;
  std::string field_;
  std::string text_;
};

// The silent abort. A record-event handler throws it to cancel the operation
// that raised the event; the table catches it there, leaves itself as it was
// and the operation returns false. Nothing is shown to the user. Thrown from
// an after-event it is swallowed: the operation has already happened.
class Abort : public std::exception {
 public:
  const char* what() const noexcept override;
};

}  // namespace platform::dbase
