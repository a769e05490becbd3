#include "platform/dbase/errors.h"

namespace platform::dbase {

const char* Abort::what() const noexcept { return "Operación cancelada"; }

}  // namespace platform::dbase
