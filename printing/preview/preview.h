#pragma once
// The preview of a laid-out report: Qt's print preview over the page list,
// shown maximised and modal, from which the user prints (through the print
// dialog) or saves the pages as PDF, pictures (PNG, BMP, JPEG), text, CSV,
// HTML, XHTML, RTF, SYLK, DIF or Excel (export.h).
//
// Guarantees: the preview, the printer and every saved file show the same
// pages (they all paint or read the one page list); saving never changes the
// list; a save that failed says so in Spanish and, but for pictures, leaves
// no file of that name behind (an older file stays as it was).
// Expects: the GUI thread; the page list outlives the preview.

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringList>
#include <functional>

#include "printing/report/pagelist.h"

class QAction;

namespace report {

class ReportPreview : public QPrintPreviewDialog {
  Q_OBJECT

 public:
  ReportPreview(const PageList& list, QWidget* parent = nullptr);
  ReportPreview(PageList&&, QWidget* = nullptr) = delete;  // the preview keeps a reference

  // Writes the pages by the file's suffix, one of saveFilters()'s (any other
  // is written as PDF with ".pdf" added). False when it failed.
  bool saveAs(const QString& path) const;

  // Asks where to save; an empty answer saves nothing. Tests replace it.
  std::function<QString(QWidget* parent)> chooseFile;
  QAction* saveAction() const { return saveAction_; }

  // Runs a preview modally, maximised; tests replace it to look at the
  // preview instead.
  static std::function<void(ReportPreview&)>& runner();

 private:
  void onSaveAs();
  void paintOn(QPrinter* printer) const;

  const PageList& list_;
  QAction* saveAction_ = nullptr;
};

// The formats "Guardar como" offers, one filter each ("Texto (*.txt)"), in
// the order offered.
QStringList saveFilters();

// Shows the report's pages in a modal preview.
void showPreview(const PageList& list, QWidget* parent = nullptr);

}  // namespace report
