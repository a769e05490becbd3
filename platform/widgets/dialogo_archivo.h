#pragma once
// The program's file dialogs: Qt's own dialog, the same on every desktop,
// speaking the program's language through and through.
//
// Guarantees: a prepared dialog is Qt's widget dialog (never the desktop's
// native one, which would speak the system's language), and its list writes
// the sizes and dates of files in the default locale that the program sets at
// start-up, where Qt would write them in the system's; its columns of sizes,
// types and dates are as wide as their texts.
// Expects: called before the dialog is shown; GUI thread.

class QFileDialog;

namespace platform::widgets {

void PreparaDialogoArchivo(QFileDialog& dialogo);

}  // namespace platform::widgets
