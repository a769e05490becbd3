/*
 * Builds a row of tool buttons from one constant list and ties them to the table behind a data
 * link. Notices from the link lead to refresh(), which works out from the cursor, the state and
 * the row count what can be done now and enables the buttons to match. A click goes the other way,
 * through press(), which handles the errors, to act(), which calls the table. Neither path keeps a
 * copy of the table's state: both ask the link for the table again.
 */
#include "platform/widgets/wwdbnavigator.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <utility>

#include "platform/dbase/errors.h"
#include "platform/widgets/messages.h"

namespace platform::widgets {
namespace {

using Button = wwDBNavigator::Button;
using State = dbase::Table::State;

constexpr int kPageRows = 10;

struct ButtonDef {
  Button button;
  const char* name;  // after the navigator's own name
  const char16_t* glyph;
  const char16_t* hint;
};

// One row for each enumerator, in the order shown from left to right. The constructor fills
// buttons_ from these rows; a row left out would be zero-filled, and its button member would then
// read as First.
constexpr ButtonDef kButtonDefs[wwDBNavigator::kButtons] = {
    {Button::First, "First", u"|◀", u"Primer registro"},
    {Button::PriorPage, "PriorPage", u"◀◀", u"Página anterior"},
    {Button::Prior, "Prior", u"◀", u"Registro anterior"},
    {Button::Next, "Next", u"▶", u"Registro siguiente"},
    {Button::NextPage, "NextPage", u"▶▶", u"Página siguiente"},
    {Button::Last, "Last", u"▶|", u"Último registro"},
    {Button::Insert, "Insert", u"+", u"Insertar registro"},
    {Button::Delete, "Delete", u"−", u"Borrar registro"},
    {Button::Post, "Post", u"✓", u"Grabar cambios"},
    {Button::Cancel, "Cancel", u"✕", u"Cancelar cambios"},
};

int IndexOf(Button b) { return static_cast<int>(b); }

QString DefaultDeleteQuestionWwdbnavigator() { return QStringLiteral("¿Borrar registro actual?"); }

// Which buttons can act on the table as it is.
struct Can {
  bool back, on, insert, remove, edited;
};

// Without an open table the empty braces make every member false. The values are positional, in
// the order of Can's members. remove holds while a row is edited even if recordCount() is 0.
Can WhatCanAct(const dbase::Table* t) {
  if (!t || !t->active()) return {};
  const bool editing = t->state() == State::Edit || t->state() == State::Insert;
  return {!t->bof(), !t->eof(), true, editing || t->recordCount() > 0, editing};
}

bool Enabled(Button b, const Can& can) {
  switch (b) {
    case Button::First:
    case Button::PriorPage:
    case Button::Prior:
      return can.back;
    case Button::Next:
    case Button::NextPage:
    case Button::Last:
      return can.on;
    case Button::Insert:
      return can.insert;
    case Button::Delete:
      return can.remove;
    case Button::Post:
    case Button::Cancel:
      return can.edited;
  }
  return false;
}

}  // namespace

// Hears every change of the source's table that can change what a button can do.
class wwDBNavigator::Link : public dbase::DataLink {
 public:
  explicit Link(wwDBNavigator& navigator) : navigator_(navigator) {}

 protected:
  // A change of one field (0 or above) is skipped: none of the conditions in WhatCanAct looks at a
  // field's value.
  void dataChanged(int field) override {
    if (field < 0) navigator_.refresh();
  }
  void stateChanged() override { navigator_.refresh(); }
  void tableChanged() override { navigator_.refresh(); }

 private:
  wwDBNavigator& navigator_;
};

wwDBNavigator::wwDBNavigator(QWidget* parent)
    : QWidget(parent), link_(std::make_unique<Link>(*this)), deleteQuestion_(DefaultDeleteQuestionWwdbnavigator()) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (const ButtonDef& def : kButtonDefs) {
    auto* b = new QToolButton(this);
    b->setText(QString::fromUtf16(def.glyph));
    b->setToolTip(QString::fromUtf16(def.hint));
    connect(b, &QToolButton::clicked, this, [this, which = def.button] { press(which); });
    row->addWidget(b);
    buttons_[static_cast<std::size_t>(IndexOf(def.button))] = b;
  }
  connect(this, &QObject::objectNameChanged, this, &wwDBNavigator::nameButtons);
  // Must follow the loop, since refresh() dereferences every entry of buttons_. With no source set
  // yet it disables them all.
  refresh();
}

// Defined here because the unique_ptr needs the complete Link to destroy it.
wwDBNavigator::~wwDBNavigator() = default;

void wwDBNavigator::setDataSource(dbase::DataSource* source) { link_->setDataSource(source); }

dbase::DataSource* wwDBNavigator::dataSource() const { return link_->dataSource(); }

QToolButton* wwDBNavigator::button(Button which) const { return buttons_[static_cast<std::size_t>(IndexOf(which))]; }

void wwDBNavigator::setButtonVisible(Button which, bool visible) { button(which)->setVisible(visible); }

// A navigator named "nav" gets "navFirst", "navPriorPage" and so on. It runs on a change of name,
// not at construction.
void wwDBNavigator::nameButtons() {
  for (const ButtonDef& def : kButtonDefs) button(def.button)->setObjectName(objectName() + QLatin1String(def.name));
}

void wwDBNavigator::refresh() {
  const Can can = WhatCanAct(link_->table());
  for (const ButtonDef& def : kButtonDefs) button(def.button)->setEnabled(Enabled(def.button, can));
}

// On a table error the buttons are refreshed too, as the failed call may have changed the state,
// and onClick is not called. Otherwise onClick comes last, so the callback finds the buttons
// already up to date.
void wwDBNavigator::press(Button which) {
  dbase::Table* t = link_->table();
  if (!t || !t->active()) return;
  try {
    act(which, *t);
  } catch (const dbase::Error& e) {
    ShowError(e);
    refresh();
    return;
  }
  refresh();
  if (onClick) onClick(which);
}

void wwDBNavigator::act(Button which, dbase::Table& table) {
  switch (which) {
    case Button::First:
      table.first();
      return;
    case Button::PriorPage:
      table.moveBy(-kPageRows);
      return;
    case Button::Prior:
      table.prior();
      return;
    case Button::Next:
      table.next();
      return;
    case Button::NextPage:
      table.moveBy(kPageRows);
      return;
    case Button::Last:
      table.last();
      return;
    case Button::Insert:
      table.insert();
      return;
    case Button::Delete:
      if (AskYesNo(deleteQuestion_)) table.deleteRecord();
      return;
    case Button::Post:
      table.post();
      return;
    case Button::Cancel:
      table.cancel();
      return;
  }
}

}  // namespace platform::widgets
