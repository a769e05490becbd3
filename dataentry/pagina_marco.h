#pragma once
// What every page class of the data frame holds: its frame, reached through
// the frame's public face, and the data module. A page is neither copied
// nor moved; the frame owns it.
// Expects: the frame and the data module outlive the page; the page's
// widgets live in the frame's tab widget, which deletes them.

#include "platform/dbase/datasource.h"

class QWidget;
class TDataMod;
class TMarcoDatos;
namespace platform::widgets {
class wwDBGrid;
}

namespace dataentry {

class PaginaMarco {
 public:
  PaginaMarco(const PaginaMarco&) = delete;
  PaginaMarco& operator=(const PaginaMarco&) = delete;

 protected:
  PaginaMarco(TMarcoDatos& marco, TDataMod& datos) : marco_(marco), datos_(datos) {}
  ~PaginaMarco() = default;

  TMarcoDatos& marco_;
  TDataMod& datos_;
};

}  // namespace dataentry
