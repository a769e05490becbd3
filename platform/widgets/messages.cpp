/*
 * Shows each message or question of the data controls as one box through ui(), the function
 * choosing its icon and buttons.
 */
#include "platform/widgets/messages.h"

#include <QGuiApplication>
#include <string>

#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"

namespace platform::widgets {
namespace {

// Read anew for each box, so it follows a changed display name.
std::string Caption() { return ACp1252(QGuiApplication::applicationDisplayName()); }

}  // namespace

void ShowRefusal(const QString& text) {
  ui().messageBox(Caption(), ACp1252(text), Icon::Warning, Buttons::Ok);
}

void ShowInformation(const QString& text) {
  ui().messageBox(Caption(), ACp1252(text), Icon::Information, Buttons::Ok);
}

void ShowError(const dbase::Error& error) { ui().messageBox(Caption(), error.what(), Icon::Error, Buttons::Ok); }

bool AskYesNo(const QString& question) {
  // Any answer other than Yes counts as no.
  return ui().messageBox(Caption(), ACp1252(question), Icon::Question, Buttons::YesNo) == Answer::Yes;
}

}  // namespace platform::widgets
