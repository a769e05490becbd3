#pragma once
// What typed text must be to go into a field, for the grid and the bound
// edits alike.
//
// Guarantees: text is refused, with a Spanish message saying why, when it
// holds a character CP1252 cannot store (the file would get '?' instead),
// when it is longer than a character field, when it does not match the
// column's picture mask (an empty text always may go in: it empties the
// field), or when a numeric or logical field cannot take it (not a number,
// or a number too wide). Checking changes nothing; WriteEntry writes only
// text that passed, so a refusal leaves the row as it was. A refusal names
// the place the text was typed in as the user sees it (ColumnPlace,
// ControlPlace); without a place, by the field's name. Beyond what a field
// can store, the owner of a table may give it a rule of its data (a
// ScopedEntryRule): WriteEntry refuses what the rule refuses, with the rule's
// message, and the field keeps what it held.
// Expects: the table open; for WriteEntry, editing the row; the GUI thread
// (the rules in force are one list for the program).

#include <QString>
#include <functional>
#include <optional>
#include <string_view>

class QWidget;

#include "platform/dbase/table.h"

namespace platform::widgets {

// A grid's column by its title as the grid shows it (CP1252, '~' breaks
// its lines): "la columna «Nº Hor»".
QString ColumnPlace(std::string_view title);
// A bound control by the label that names it (the label whose buddy it is):
// "el campo «Máx. horas día»"; empty when no label names it.
QString ControlPlace(const QWidget* control);
// The captions alone, as the user reads them: "Nº Hor", "Máx. horas día".
QString ColumnCaption(std::string_view title);
QString ControlCaption(const QWidget* control);

// Why text may not go into the field; nullopt when it may.
std::optional<QString> EntryRefusal(const dbase::FieldDef& def, std::string_view table, std::string_view mask,
                                    const QString& text, const QString& place = {});

// Checks text and writes it into the field of the row being edited; false,
// after telling the user why, when it or the table's rule refused it.
bool WriteEntry(dbase::Table& table, int field, std::string_view mask, const QString& text,
                const QString& place = {});

// A rule of the data a table holds: why text may not go into field of the
// row being edited, in the user's words; nullopt when it may.
using EntryRule = std::function<std::optional<QString>(dbase::Table& table, int field, const QString& text)>;

// While it lives, every entry typed into table (a grid's cell, a bound
// edit) passes rule too; the latest rule of a table is the one asked.
class ScopedEntryRule {
 public:
  ScopedEntryRule(const dbase::Table& table, EntryRule rule);
  ~ScopedEntryRule();
  ScopedEntryRule(const ScopedEntryRule&) = delete;
  ScopedEntryRule& operator=(const ScopedEntryRule&) = delete;

 private:
  const dbase::Table* table_;
  EntryRule rule_;
};

// What the user wrote into a field through a grid or a bound edit, once
// written: the table (editing the row), the field and the caption of the
// place it was typed in.
using EntryWatch = std::function<void(const dbase::Table& table, int field, const QString& caption)>;

// While it lives, watch hears of every entry written, in any table.
class ScopedEntryWatch {
 public:
  explicit ScopedEntryWatch(EntryWatch watch);
  ~ScopedEntryWatch();
  ScopedEntryWatch(const ScopedEntryWatch&) = delete;
  ScopedEntryWatch& operator=(const ScopedEntryWatch&) = delete;

 private:
  EntryWatch watch_;
};

// Tells the watches that the user's entry went into field.
void EntryWritten(const dbase::Table& table, int field, const QString& caption);

}  // namespace platform::widgets
