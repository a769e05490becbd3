#pragma once
// Holds a table's controls off for its lifetime, so that the grids on it
// repaint once, when it ends, and not per row written.

#include "platform/dbase/table.h"

namespace dataentry {

class ControlesApagados {
 public:
  explicit ControlesApagados(platform::dbase::Table& t) : t_(t) { t_.disableControls(); }
  ~ControlesApagados() { t_.enableControls(); }
  ControlesApagados(const ControlesApagados&) = delete;
  ControlesApagados& operator=(const ControlesApagados&) = delete;

 private:
  platform::dbase::Table& t_;
};

}  // namespace dataentry
