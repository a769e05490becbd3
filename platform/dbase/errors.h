#pragma once
// The two exceptions of the dBASE layer.

#include <exception>
#include <stdexcept>

namespace platform::dbase {

// A refused operation or a damaged file. The message is Spanish, in CP1252,
// and complete enough to be shown in a message box as it stands.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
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
