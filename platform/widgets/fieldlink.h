#pragma once
// What every bound edit does with its field: one field of the current row
// of a data source's table.
//
// Guarantees: onRefresh runs whenever what the control shows may have
// changed (another row, the field set, an edit ended, the table opened,
// closed or switched), except while this link itself starts an edit, so that
// the text being typed stays. onCommit runs when the row is about to be
// posted or left; its false keeps the row in edit and the cursor still. Texts cross as entry.h
// says; errors of the table are shown, never thrown.
// Expects: the source's table outlives the link. Never: posts the row.

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dbase/datasource.h"

class QWidget;

namespace platform::widgets {

class FieldLink : public dbase::DataLink {
 public:
  std::function<void()> onRefresh;
  // Writes what the control holds; false when refused, which keeps the row.
  std::function<bool()> onCommit;
  // The control the link serves: its label names it in refusals.
  const QWidget* control = nullptr;

  void bind(dbase::DataSource* source, std::string field);
  const std::string& fieldName() const { return field_; }
  // The field in the open table; nullopt without it.
  std::optional<int> fieldIndex() const;
  // Its width; 0 without the field.
  int width() const;
  // An open table with a row to show: a row shown, or a new one.
  bool hasRow() const;
  // The field's text on the current row; empty without a row.
  QString text() const;
  // Puts the row into edit (a new row on an empty table); false, after
  // telling the user of an error, when the table refused.
  bool startEdit();
  // Why text may not go into the field; nullopt when it may.
  std::optional<QString> refusal(const QString& text, std::string_view mask) const;
  // Starts the edit if need be and writes text; false, after telling the
  // user why, when refused. Text the table's rule refuses (entry.h) gives
  // way to the field's value: the control is refreshed.
  bool write(const QString& text, std::string_view mask);

 protected:
  void dataChanged(int field) override;
  void updateData() override;
  void stateChanged() override { refresh(); }
  void tableChanged() override { refresh(); }

 private:
  void refresh();

  std::string field_;
  bool starting_ = false;
};

}  // namespace platform::widgets
