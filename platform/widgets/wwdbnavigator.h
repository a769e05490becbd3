#pragma once
// The navigator: a row of ten buttons that move through, and edit, the
// table of a data source, in the role of the original's navigators.
//
// Guarantees: each button acts on the source's table as its name says (the
// page buttons move ten rows), then onClick hears which one; a button is
// enabled only when it can act: the moves back while the cursor is not at
// the first row (bof), the moves on while it is not past the last (eof),
// Insert on an open table, Delete on a row, Post and Cancel while a row is
// edited; all are disabled without an open table. Delete asks the user
// first (setDeleteQuestion) and deletes only on Yes. Errors of the table
// are shown, never thrown into Qt. Buttons are named after the navigator
// ("<name>First" .. "<name>Cancel"), following its object name.
// Expects: the source's table outlives the navigator; the source may go
// first.

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "platform/dbase/datasource.h"

class QToolButton;

namespace platform::widgets {

class wwDBNavigator : public QWidget {
  Q_OBJECT

 public:
  enum class Button { First, PriorPage, Prior, Next, NextPage, Last, Insert, Delete, Post, Cancel };
  static constexpr int kButtons = 10;

  explicit wwDBNavigator(QWidget* parent);
  ~wwDBNavigator() override;

  void setDataSource(dbase::DataSource* source);
  dbase::DataSource* dataSource() const;
  QToolButton* button(Button which) const;
  void setButtonVisible(Button which, bool visible);
  void setDeleteQuestion(QString question) { deleteQuestion_ = std::move(question); }
  const QString& deleteQuestion() const { return deleteQuestion_; }

  // After a button acted.
  std::function<void(Button)> onClick;

 private:
  class Link;

  void press(Button which);
  void act(Button which, dbase::Table& table);
  void refresh();
  void nameButtons();

  std::unique_ptr<Link> link_;
  std::array<QToolButton*, kButtons> buttons_{};
  QString deleteQuestion_;
};

}  // namespace platform::widgets
