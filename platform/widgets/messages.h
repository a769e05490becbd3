#pragma once
// How the data controls speak to the user: through platform::ui(), so that
// the main window shows the boxes and tests record them.
//
// Guarantees: one box per call, captioned with the application's name, its
// text converted to CP1252 at this one place. Never throws.

#include <QString>

#include "platform/dbase/errors.h"

namespace platform::widgets {

void ShowRefusal(const QString& text);
// A notice with only OK.
void ShowInformation(const QString& text);
// The layer's own message, as it stands.
void ShowError(const dbase::Error& error);
// A Yes/No question; true on Yes.
bool AskYesNo(const QString& question);

}  // namespace platform::widgets
