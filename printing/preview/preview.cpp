/*
 * Shows a page list in Qt's print preview and adds a toolbar action that saves the same pages to a
 * file. One table of formats feeds the dialog's filters, the suffix added to a typed name and the
 * writer picked for a path, so a format is added in one place. showPreview builds the dialog on
 * the stack and hands it to a replaceable runner. A save passes from onSaveAs through chooseFile
 * to saveAs, and only a failed one opens a message.
 */
#include "printing/preview/preview.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScreen>
#include <QToolBar>
#include <functional>
#include <vector>

#include "platform/ui/uihooks.h"
#include "platform/widgets/dialogo_archivo.h"
#include "printing/report/export.h"
#include "printing/report/painting.h"

namespace report {
namespace {

constexpr const char* kSaveCaption = "Guardar como";

using Writer = std::function<bool(const PageList&, const QString&)>;

// A format of "Guardar como": its name in the dialog, its suffixes (the first
// one is added to a name typed without a known suffix) and its writer.
struct SaveFormat {
  const char* name;
  std::vector<const char*> suffixes;
  Writer write;
};

// The format is captured by value, because the writer stays in the table long after this call has
// returned.
Writer images(ImageFormat format) {
  return [format](const PageList& list, const QString& path) { return writeImages(list, path, format); };
}

// Adapts an exporter, which only makes bytes, to a writer. When it returns nothing the path is not
// touched and the save counts as failed.
Writer wholeFile(Exporter exporter) {
  return [exporter = std::move(exporter)](const PageList& list, const QString& path) {
    const std::optional<QByteArray> bytes = exporter(list);
    return bytes && writeWholeFile(path, *bytes);
  };
}

// Built on the first call and unchanged from then on, so the pointers formatBySuffix returns stay
// valid. The order here is the order of the dialog's filters.
const std::vector<SaveFormat>& saveFormats() {
  static const std::vector<SaveFormat> formats{
      {"PDF", {"pdf"}, writePdf},
      {"PNG", {"png"}, images(ImageFormat::Png)},
      {"BMP", {"bmp"}, images(ImageFormat::Bmp)},
      {"JPEG", {"jpg", "jpeg"}, images(ImageFormat::Jpeg)},
      {"Texto", {"txt"}, wholeFile(exportText)},
      {"CSV", {"csv"}, wholeFile(exportCsv)},
      {"HTML", {"html", "htm"}, wholeFile(exportHtml)},
      {"XHTML", {"xhtml"}, wholeFile(exportXhtml)},
      {"RTF", {"rtf"}, wholeFile(exportRtf)},
      {"SYLK", {"slk"}, wholeFile(exportSylk)},
      {"DIF", {"dif"}, wholeFile(exportDif)},
      {"Excel", {"xlsx"}, wholeFile(exportXlsx)},
  };
  return formats;
}

// The JPEG entry gives "JPEG (*.jpg *.jpeg)".
QString filterOf(const SaveFormat& format) {
  QStringList patterns;
  for (const char* suffix : format.suffixes) patterns << QStringLiteral("*.") + QLatin1String(suffix);
  return QLatin1String(format.name) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Only what follows the last dot counts, in any case: "lista.PDF" finds PDF, while "lista.v2"
// finds nothing and gives null.
const SaveFormat* formatBySuffix(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const SaveFormat& format : saveFormats())
    for (const char* own : format.suffixes)
      if (suffix == QLatin1String(own)) return &format;
  return nullptr;
}

// A name typed without a known suffix gets the chosen format's.
QString withSuffix(const QString& path, const QString& filter) {
  // A known suffix wins over the chosen filter: "lista.csv" stays CSV even with the PDF filter
  // selected.
  if (formatBySuffix(path) != nullptr) return path;
  // The format is found again by its filter text, so the dialog must be offered exactly what
  // filterOf builds. "lista" under the JPEG filter becomes "lista.jpg".
  for (const SaveFormat& format : saveFormats())
    if (filterOf(format) == filter) return path + QLatin1Char('.') + QLatin1String(format.suffixes.front());
  return path;
}

QString askFile(QWidget* parent) {
  QFileDialog dialog(parent, QString::fromUtf8(kSaveCaption));
  dialog.setObjectName(QStringLiteral("DialogoGuardarComo"));
  platform::widgets::PreparaDialogoArchivo(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(saveFilters());
  // Cancelling gives an empty path, which onSaveAs takes as nothing to save.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return withSuffix(dialog.selectedFiles().front(), dialog.selectedNameFilter());
}

QString failureText(const QString& path) {
  return QStringLiteral(
             "No se pudo guardar el informe en «%1». Compruebe que la carpeta existe, que se puede "
             "escribir en ella y que queda sitio en el disco.")
      .arg(QDir::toNativeSeparators(path));
}

}  // namespace

QStringList saveFilters() {
  QStringList filters;
  for (const SaveFormat& format : saveFormats()) filters << filterOf(format);
  return filters;
}

namespace {

// A landscape sheet is simply wider than high here, say 297 by 210 mm; the orientation stays
// Portrait because Landscape would swap the sides again. ExactMatch keeps the measures given
// instead of snapping to a standard size close to them.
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
  // Only a default: a caller may assign another chooser once the preview is built.
  chooseFile = askFile;
  connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paintOn);
  saveAction_ = new QAction(QString::fromUtf8(kSaveCaption) + QStringLiteral("..."), this);
  saveAction_->setObjectName(QStringLiteral("GuardarComo"));
  connect(saveAction_, &QAction::triggered, this, &ReportPreview::onSaveAs);
  // Without a toolbar the action still exists, connected and owned by the dialog, and is reached
  // through saveAction().
  if (auto* toolBar = findChild<QToolBar*>()) toolBar->addAction(saveAction_);
}

void ReportPreview::paintOn(QPrinter* printer) const {
  // Set again at each request, since the dialog's own page setup can change the printer between
  // two paints.
  printer->setFullPage(true);
  paintPages(*printer, list_);
}

bool ReportPreview::saveAs(const QString& path) const {
  if (const SaveFormat* format = formatBySuffix(path)) return format->write(list_, path);
  // "lista.v2" is written as "lista.v2.pdf", keeping the whole name typed.
  return writePdf(list_, path + QStringLiteral(".pdf"));
}

void ReportPreview::onSaveAs() {
  const QString path = chooseFile(this);
  // The empty path must be tested first: saveAs would turn it into a file named ".pdf".
  if (path.isEmpty() || saveAs(path)) return;
  platform::ui().messageBoxUtf8(kSaveCaption, failureText(path).toStdString(), platform::Icon::Error,
                                platform::Buttons::Ok);
}

// One runner for the whole process, returned by reference so that assigning to it changes every
// later preview. It must hold something callable, as an empty std::function throws when called.
std::function<void(ReportPreview&)>& ReportPreview::runner() {
  static std::function<void(ReportPreview&)> run = [](ReportPreview& preview) {
    // The screen's size first: where no window manager maximises, the
    // preview still fills the screen rather than opening at its least size.
    if (const QScreen* pantalla = preview.screen()) preview.setGeometry(pantalla->availableGeometry());
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    // Blocks until the preview is closed, which lets showPreview keep it on the stack.
    preview.exec();
  };
  return run;
}

// The preview dies when the runner returns, so a replacement runner must not keep the reference it
// is given.
void showPreview(const PageList& list, QWidget* parent) {
  ReportPreview preview(list, parent);
  preview.setModal(true);
  ReportPreview::runner()(preview);
}

}  // namespace report
