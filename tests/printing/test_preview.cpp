// The preview over a page list, offscreen: its pages, and saving them.
#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

#include "printing/preview/preview.h"
#include "printing/report/painting.h"

namespace {

using namespace report;

// The 60 mm paper less 10 mm margins at top and bottom leaves 40 mm, exactly the detail band's
// height, so each row fills a page and two rows make two pages.
PageList twoPages() {
  Report report;
  report.page.widthMm = 100;
  report.page.heightMm = 60;
  Shape& box = report.detail().add<Shape>();
  box.brushColor = Qt::black;
  box.geometry = QRectF(0, 0, 80, 40);
  report.detail().height = mmToPixels(40);
  // Copies of the std::function share this counter; it reaches 1, 2 and then 3, so the third call
  // ends the rows.
  auto rows = std::make_shared<int>(0);
  report.detailData.needData = [rows] { return ++*rows <= 2; };
  return layoutReport(report);
}

// Restores the preview's runner when a test replaced it.
class RunnerGuard {
 public:
  // runner() gives a reference to shared state, and the destructor puts the copy back even when an
  // ASSERT leaves the test early.
  RunnerGuard() : saved_(ReportPreview::runner()) {}
  ~RunnerGuard() { ReportPreview::runner() = saved_; }

 private:
  std::function<void(ReportPreview&)> saved_;
};

TEST(ReportPreviewTest, ShowsEveryPageModallyOnTheReportsPaper) {
  const PageList list = twoPages();
  ASSERT_EQ(list.pages.size(), 2u);
  RunnerGuard guard;
  bool ran = false;
  // A failed ASSERT in here returns from the lambda alone, so `ran` is checked afterwards to prove
  // that the runner was called at all.
  ReportPreview::runner() = [&](ReportPreview& preview) {
    ran = true;
    EXPECT_TRUE(preview.isModal());
    auto* widget = preview.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(widget, nullptr);
    widget->updatePreview();
    EXPECT_EQ(widget->pageCount(), 2);
    const QSizeF paper = preview.printer()->pageLayout().fullRect(QPageLayout::Millimeter).size();
    EXPECT_NEAR(paper.width(), 100, 0.5);
    EXPECT_NEAR(paper.height(), 60, 0.5);
    ASSERT_NE(preview.findChild<QToolBar*>(), nullptr);
    EXPECT_TRUE(preview.findChild<QToolBar*>()->actions().contains(preview.saveAction()));
  };
  showPreview(list);
  EXPECT_TRUE(ran);
}

TEST(ReportPreviewTest, SavesThePagesInTheChosenFormat) {
  const PageList list = twoPages();
  QTemporaryDir dir;
  ReportPreview preview(list);
  // A PDF holds both pages in one file, while images get one file a page, numbered from 1 before
  // the suffix, whose case is kept.
  const struct {
    const char* name;
    QStringList files;
  } cases[] = {
      {"informe.pdf", {"informe.pdf"}},
      {"informe.png", {"informe_1.png", "informe_2.png"}},
      {"informe.BMP", {"informe_1.BMP", "informe_2.BMP"}},
      {"informe.jpg", {"informe_1.jpg", "informe_2.jpg"}},
      {"informe", {"informe.pdf"}},
  };
  for (const auto& c : cases) {
    QString asked = dir.filePath(QString::fromLatin1(c.name));
    preview.chooseFile = [&](QWidget*) { return asked; };
    preview.saveAction()->trigger();
    for (const QString& file : c.files) EXPECT_TRUE(QFileInfo::exists(dir.filePath(file))) << c.name << " " << file.toStdString();
  }
  // File names count pages from 1 and renderPage from 0, so informe_2 is page 1.
  EXPECT_EQ(QImage(dir.filePath(QStringLiteral("informe_2.png"))).size(), renderPage(list, 1).size());

  preview.chooseFile = [](QWidget*) { return QString(); };
  preview.saveAction()->trigger();  // cancelled: nothing is written, nothing asked
  // The folder falta does not exist, so the write fails and saveAs reports it.
  EXPECT_FALSE(preview.saveAs(dir.filePath(QStringLiteral("falta/informe.png"))));
}

}  // namespace
