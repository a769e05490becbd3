#pragma once
// The bound edits: controls that show and edit one field of a data source's
// current row, in the roles of the original's data-aware edits.
//
// Guarantees: each shows its field on the current row and follows every
// move and change; it is disabled while the source has no open table or no
// row. The first change the user makes starts an edit of the row; what was
// typed goes into the row when the user presses Enter, or when the row is
// about to be posted or left (a move of the table), never key by key; the
// row itself is posted only by the table's moves and posts. Text the field
// refuses (entry.h) stays in the control: pressing Enter or moving the
// table tells the user why and keeps the row where it is; leaving the
// control for another keeps it without a word. Text the table's rule
// refuses (ScopedEntryRule) is told at once and gives way to the field's
// value, which the control shows again. A control's enabled state
// belongs to the data; use setReadOnly (edits, spin boxes) to keep the user
// from editing.
// Expects: the source's table (and a look-up's list table) outlive the
// control; the source may go first. Never: posts a row itself, or throws
// into Qt.

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <string>
#include <utility>

#include "platform/dbase/datasource.h"
#include "platform/widgets/fieldlink.h"

class QFocusEvent;

namespace platform::widgets {

// A line edit as wide as its field.
class wwDBEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit wwDBEdit(QWidget* parent);
  void bind(dbase::DataSource* source, std::string field);
  const std::string& field() const { return link_.fieldName(); }
  // Picture mask (mask.h, CP1252) the typed text must match; empty = none.
  void setMask(std::string mask) { mask_ = std::move(mask); }
  const std::string& mask() const { return mask_; }
  // Writes what was typed into the row now; false, after telling the user
  // why, when refused (the text stays).
  bool commit();

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void refresh();
  void typed();
  bool write(bool tell);

  FieldLink link_;
  std::string mask_;
  bool pending_ = false;
};

// A spin box over a numeric field.
class wwDBSpinEdit : public QSpinBox {
  Q_OBJECT

 public:
  explicit wwDBSpinEdit(QWidget* parent);
  void bind(dbase::DataSource* source, std::string field);
  const std::string& field() const { return link_.fieldName(); }
  bool commit();

 private:
  void refresh();
  void changed();

  FieldLink link_;
  bool pending_ = false;
  bool refreshing_ = false;
};

// A drop-down list of fixed items (addItem); the chosen item's text goes
// into the field at once. A value that is no item shows no item.
class wwDBComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit wwDBComboBox(QWidget* parent);
  void bind(dbase::DataSource* source, std::string field);
  const std::string& field() const { return link_.fieldName(); }

 private:
  void refresh();
  void chosen(int index);
  int indexOfValue(const QString& value) const;

  FieldLink link_;
  bool refreshing_ = false;
};

// An editable combo box listing the values of a field of another table;
// the chosen or typed text goes into the bound field.
class wwDBLookupCombo : public QComboBox {
  Q_OBJECT

 public:
  explicit wwDBLookupCombo(QWidget* parent);
  void bind(dbase::DataSource* source, std::string field);
  const std::string& field() const { return link_.fieldName(); }
  // The list: listField of every row list shows, read when the list drops
  // down. Null: no list.
  void setLookup(dbase::Table* list, std::string listField);
  bool commit();
  void showPopup() override;

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void refresh();
  void typed();
  void chosen(int index);
  void fillList();
  bool write(bool tell);

  FieldLink link_;
  dbase::Table* list_ = nullptr;
  std::string listField_;
  bool pending_ = false;
  bool refreshing_ = false;
};

}  // namespace platform::widgets
