/*
 * Shows a finished page list in Qt's print preview dialog and saves it to a file. Each paint
 * request replays the stored pages through paintPages(), and the save action picks a writer from
 * saveFormats() by the file's suffix, so neither runs the report again. The file question and the
 * running of the window go through replaceable functions, chooseFile and runner().
 */
#include "printing/report/preview.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QToolBar>
#include <array>
#include <functional>

#include "platform/widgets/dialogo_archivo.h"
#include "printing/report/painting.h"

namespace report {
namespace {

// The suffix is lower case and without a dot, as saveAs() compares it with a lowered one.
struct SaveFormat {
  const char* suffix;
  std::function<bool(const PageList&, const QString&)> write;
};

// Lets writeImages() use its default of 96 dots per inch; a default argument is lost when a
// function is bound through its pointer.
bool writeImagesAs(ImageFormat format, const PageList& list, const QString& path) {
  return writeImages(list, path, format);
}

const std::array<SaveFormat, 5>& saveFormats() {
  using std::placeholders::_1;
  using std::placeholders::_2;
  static const std::array<SaveFormat, 5> formats{
      SaveFormat{"pdf", writePdf},
      SaveFormat{"png", std::bind(writeImagesAs, ImageFormat::Png, _1, _2)},
      SaveFormat{"bmp", std::bind(writeImagesAs, ImageFormat::Bmp, _1, _2)},
      SaveFormat{"jpg", std::bind(writeImagesAs, ImageFormat::Jpeg, _1, _2)},
      SaveFormat{"jpeg", std::bind(writeImagesAs, ImageFormat::Jpeg, _1, _2)},
  };
  return formats;
}

QString askFile(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Guardar como"), QString(),
                     QStringLiteral("PDF (*.pdf);;PNG (*.png);;BMP (*.bmp);;JPEG (*.jpg *.jpeg)"));
  platform::widgets::PreparaDialogoArchivo(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Cancelling gives an empty path, which onSaveAs() takes as nothing to do.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QPageLayout paperLayout(const PageSetup& setup) {
  const QPageSize size(QSizeF(setup.widthMm, setup.heightMm), QPageSize::Millimeter, QString(),
                       QPageSize::ExactMatch);
  return QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

}  // namespace

ReportPreview::ReportPreview(const PageList& list, QWidget* parent)
    : QPrintPreviewDialog(parent), list_(list) {
  // The pages are laid out on the whole sheet, margins included.
  printer()->setFullPage(true);
  printer()->setPageLayout(paperLayout(list.setup));
  setObjectName(QStringLiteral("Previa"));
  chooseFile = askFile;
  connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paintOn);
  saveAction_ = new QAction(QStringLiteral("Guardar como..."), this);
  saveAction_->setObjectName(QStringLiteral("GuardarComo"));
  connect(saveAction_, &QAction::triggered, this, &ReportPreview::onSaveAs);
  // The toolbar belongs to Qt's dialog and is found by its type. Should there be none, the action
  // still exists under its object name.
  if (auto* toolBar = findChild<QToolBar*>()) toolBar->addAction(saveAction_);
}

void ReportPreview::paintOn(QPrinter* printer) const {
  printer->setFullPage(true);
  paintPages(*printer, list_);
}

bool ReportPreview::saveAs(const QString& path) const {
  // "Informe.PNG" is written as PNG. "Informe" and "informe.v2" have no known suffix, so they
  // become "Informe.pdf" and "informe.v2.pdf".
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const SaveFormat& format : saveFormats())
    if (suffix == QLatin1String(format.suffix)) return format.write(list_, path);
  return writePdf(list_, path + QStringLiteral(".pdf"));
}

void ReportPreview::onSaveAs() {
  const QString path = chooseFile(this);
  if (path.isEmpty() || saveAs(path)) return;
  QMessageBox::warning(this, windowTitle(), QStringLiteral("No se pudo guardar %1.").arg(path));
}

// Returns a reference to one function shared by the whole process, so assigning to it changes how
// later previews are run.
std::function<void(ReportPreview&)>& ReportPreview::runner() {
  static std::function<void(ReportPreview&)> run = [](ReportPreview& preview) {
    // The screen's size first: where no window manager maximises, the
    // preview still fills the screen rather than opening at its least size.
    if (const QScreen* pantalla = preview.screen()) preview.setGeometry(pantalla->availableGeometry());
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
  };
  return run;
}

void showPreview(const PageList& list, QWidget* parent) {
  // The preview lives on the stack: a runner must be done with it when it returns, as exec() is,
  // and the list must last as long.
  ReportPreview preview(list, parent);
  preview.setModal(true);
  ReportPreview::runner()(preview);
}

}  // namespace report
