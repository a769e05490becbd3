#pragma once
// The folder chooser of the data frame's commands (the department package's
// destination and origin).
//
// Guarantees: without a replacement, Qt's folder dialog (folders only, Qt's
// own widget dialog rather than the desktop's) under the given title; the
// chosen folder, or an empty text when cancelled. Tests replace it to answer
// without showing anything.
// Expects: GUI thread.

#include <QString>
#include <functional>

class QWidget;

using ElegirCarpeta = std::function<QString(QWidget* dueno, const QString& titulo)>;

// An empty function brings the dialog back.
void FijaElegirCarpeta(ElegirCarpeta elegir);

QString EligeCarpeta(QWidget* dueno, const QString& titulo);
