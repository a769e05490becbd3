// The report layer, offscreen: small reports laid out, written to PDF and
// read back with pdftotext and pdftoppm, and rendered to images.
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QLocale>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "platform/dbase/schema.h"
#include "platform/dbase/session.h"
#include "platform/dbase/table.h"
#include "printing/estilo/estilo.h"
#include "printing/report/fonts.h"
#include "printing/report/logo.h"
#include "printing/report/painting.h"

namespace {

using namespace report;

// Waits up to 30 seconds for the program and returns its standard output as UTF-8. A failure is
// recorded with EXPECT, which does not stop the test, so callers still get whatever was printed,
// possibly nothing.
QString run(const char* program, const QStringList& arguments) {
  QProcess process;
  process.start(QString::fromLocal8Bit(program), arguments);
  EXPECT_TRUE(process.waitForFinished(30000)) << program;
  EXPECT_EQ(process.exitCode(), 0) << program << " " << arguments.join(' ').toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page, as pdftotext reads it.
QStringList pdfPages(const QString& pdf) {
  // pdftotext ends each page with a form feed, so two pages split into three parts, the last one
  // empty. Dropping that tail makes the list's size the page count.
  QStringList pages = run(PDFTOTEXT, {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// One page of the PDF as pdftoppm renders it.
QImage pdfPicture(const QString& pdf, int page, int dotsPerInch) {
  const QString prefix = pdf + QStringLiteral(".pagina");
  // The same number for -f and -l picks a single page, and -singlefile keeps the page number out
  // of the name, so the output is exactly the prefix plus ".png". A later call for the same PDF
  // overwrites it.
  run(PDFTOPPM, {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-f"),
                 QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                 pdf, prefix});
  return QImage(prefix + QStringLiteral(".png"));
}

// The size of the PDF's first page in points, as pdfinfo reads it.
QSizeF pdfPageSize(const QString& pdf) {
  static const QRegularExpression size(QStringLiteral(R"re(Page size:\s+([\d.]+) x ([\d.]+) pts)re"));
  const auto match = size.match(run(PDFINFO, {pdf}));
  EXPECT_TRUE(match.hasMatch());
  // Without a match both captures are empty and convert to 0, so the size comparisons of the
  // caller fail as well.
  return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

// The words of the PDF with their boxes in points, as pdftotext -bbox gives them.
struct WordBox {
  QString word;
  QRectF box;
};
std::vector<WordBox> pdfWords(const QString& pdf) {
  const QString html = run(PDFTOTEXT, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  // Captures 1 to 4 are the box's edges, measured from the page's top left corner, and capture 5
  // is the word. The word is taken as it stands in the HTML, so escaped characters stay escaped.
  static const QRegularExpression word(
      QStringLiteral(R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<WordBox> words;
  for (auto match = word.globalMatch(html); match.hasNext();) {
    const auto m = match.next();
    words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return words;
}

// Each text found after the one before it.
void expectInOrder(const QString& text, const QStringList& wanted) {
  // The search resumes after the end of each match, so a text listed twice must appear twice. A
  // missing text leaves the position alone, and the ones after it are still checked.
  qsizetype from = 0;
  for (const QString& w : wanted) {
    const qsizetype at = text.indexOf(w, from);
    EXPECT_GE(at, 0) << w.toStdString() << " missing, or out of order, in:\n" << text.toStdString();
    if (at >= 0) from = at + w.size();
  }
}

// The band owns the label; the reference lets a test change its text between rows. The defaults
// put it 4 pixels in and 2 down from the band's corner, offsets that the position checks add back.
Label& addLabel(Band& band, const QString& text, double top = 2, double left = 4) {
  Label& label = band.add<Label>();
  label.text = text;
  label.geometry = QRectF(left, top, 300, 18);
  return label;
}

// A need-data event over `rows` rows that names each row in `label`.
std::function<bool()> countedRows(int rows, Label& label, const QString& name) {
  // The layout calls this before each row: it fills the label and returns true, or returns false
  // once the rows are used up. The label is held by reference, so the report that owns it must
  // outlive the function. The counter never restarts, so a second layout with the same function
  // finds no rows.
  auto row = std::make_shared<int>(0);
  return [row, rows, &label, name] {
    if (*row >= rows) return false;
    label.text = name.arg(++*row);
    return true;
  };
}

// Each test gets its own fixture and so its own temporary folder, removed when the test ends;
// files of different tests cannot collide.
class ReportTest : public ::testing::Test {
 protected:
  QString pdf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // Lays the report out, which runs its events and uses up its rows, and then writes the pages. A
  // failed write is recorded but the path still comes back.
  QString written(Report& report, const char* name) {
    const QString path = pdf(name);
    EXPECT_TRUE(writePdf(layoutReport(report), path));
    return path;
  }
  QTemporaryDir dir;
};

TEST_F(ReportTest, EveryBandKindPrintsInItsPlace) {
  Report report;
  addLabel(report.title(), QStringLiteral("TITULO"));
  report.title().height = 24;
  addLabel(report.pageHeader(), QStringLiteral("CABECERA"));
  report.pageHeader().height = 24;
  Label& row = addLabel(report.detail(), QString());
  report.detail().height = 20;
  report.detailData.needData = countedRows(2, row, QStringLiteral("DETALLE%1"));
  Label& subRow = addLabel(report.subDetail(), QString(), 2, 40);
  report.subDetail().height = 20;
  auto subRows = std::make_shared<int>(0);
  report.subDetailData.needData = [subRows, &subRow] {
    // The comma expression resets the counter and returns false, so the sub-detail ends after two
    // rows and starts again at 1 for the next detail row.
    if (*subRows == 2) return *subRows = 0, false;
    subRow.text = QStringLiteral("SUBDETALLE%1").arg(++*subRows);
    return true;
  };
  addLabel(report.subDetailFooter(), QStringLiteral("PIESUB"), 2, 40);
  report.subDetailFooter().height = 20;
  // With its kind left alone, a SystemField prints the page number after its text, here "P.: 1".
  SystemField& pageNumber = report.pageFooter().add<SystemField>();
  pageNumber.text = QStringLiteral("P.: ");
  pageNumber.geometry = QRectF(4, 2, 200, 18);
  report.pageFooter().height = 24;

  const QString path = written(report, "bandas.pdf");
  const QStringList pages = pdfPages(path);
  ASSERT_EQ(pages.size(), 1);
  expectInOrder(pages[0], {"CABECERA", "TITULO", "DETALLE1", "SUBDETALLE1", "SUBDETALLE2", "PIESUB", "DETALLE2",
                           "SUBDETALLE1", "SUBDETALLE2", "PIESUB", "P.: 1"});
  // The page footer sits at the bottom margin: 297 mm less 10, less its band.
  const auto words = pdfWords(path);
  // pdftotext splits words at the space, so "P.:" is a word apart from the number.
  const auto footer = std::find_if(words.begin(), words.end(), [](const WordBox& w) { return w.word == "P.:"; });
  ASSERT_NE(footer, words.end());
  // The label starts 2 pixels down in a band 24 high. From pixels to points: (1084.7 - 24 + 2) *
  // 72 / 96 is about 797. The tolerance of 3 allows for the word's box not being the label's
  // rectangle.
  const double footerTopPt = (mmToPixels(287) - 24 + 2) * 72 / kPixelsPerInch;
  EXPECT_NEAR(footer->box.top(), footerTopPt, 3);
  EXPECT_FALSE(pdfPicture(path, 1, 48).isNull());
}

TEST_F(ReportTest, RowsThatFillAPageGoOnTheNextUnderTheHeader) {
  Report report;
  // The sheet is 148 mm high, about 559 pixels, while 40 rows of 20 pixels need 800, so at least
  // one page break is certain.
  report.page = PageSetup::paper(QPageSize::A5, QPageLayout::Landscape);
  addLabel(report.title(), QStringLiteral("TITULO"));
  report.title().height = 20;
  SystemField& pageNumber = report.pageHeader().add<SystemField>();
  pageNumber.text = QStringLiteral("Hoja ");
  pageNumber.geometry = QRectF(4, 2, 200, 18);
  report.pageHeader().height = 20;
  Label& row = addLabel(report.detail(), QString());
  report.detail().height = 20;
  constexpr int kRows = 40;
  // The dot after the number keeps "FILA1." from also matching inside "FILA10.", which the count
  // of exactly one per row depends on.
  report.detailData.needData = countedRows(kRows, row, QStringLiteral("FILA%1."));

  const QStringList pages = pdfPages(written(report, "paginas.pdf"));
  ASSERT_GE(pages.size(), 2);
  const QString all = pages.join(QString());
  for (int i = 1; i <= kRows; ++i) EXPECT_EQ(all.count(QStringLiteral("FILA%1.").arg(i)), 1) << i;
  EXPECT_EQ(all.count(QStringLiteral("TITULO")), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("TITULO")));
  // The header comes before the rows on every page with its own number, while the title was
  // counted once and only on the first page.
  for (int p = 0; p < pages.size(); ++p) expectInOrder(pages[p], {QStringLiteral("Hoja %1").arg(p + 1), "FILA"});
}

TEST_F(ReportTest, DisabledItemsBandsAndRefusedBandsDoNotPrint) {
  Report report;
  // Drops the page header from the first page, which is the only page here, so CABECERA must be
  // absent altogether.
  report.firstPageHeader = false;
  addLabel(report.pageHeader(), QStringLiteral("CABECERA"));
  report.pageHeader().height = 20;
  addLabel(report.title(), QStringLiteral("TITULO"));
  report.title().height = 20;
  report.title().enabled = false;
  Label& row = addLabel(report.detail(), QString());
  addLabel(report.detail(), QStringLiteral("OCULTA"), 2, 200).enabled = false;
  report.detail().height = 20;
  report.detailData.needData = countedRows(3, row, QStringLiteral("FILA%1."));
  // The event compares the text that needData has just set, so it relies on the row being fetched
  // before the band's beforePrint runs. Clearing `print` skips that band only: FILA3 still prints.
  report.detail().beforePrint = [&row](Band&, bool& print) { print = row.text != QStringLiteral("FILA2."); };

  const QStringList pages = pdfPages(written(report, "ocultos.pdf"));
  ASSERT_EQ(pages.size(), 1);
  for (const char* absent : {"CABECERA", "TITULO", "OCULTA", "FILA2."})
    EXPECT_FALSE(pages[0].contains(QLatin1String(absent))) << absent;
  expectInOrder(pages[0], {"FILA1.", "FILA3."});

  // The report's own event refuses the whole run, which gives an empty page list and not a blank
  // page.
  report.beforePrint = [](bool& print) { print = false; };
  EXPECT_TRUE(layoutReport(report).pages.empty());
}

// With no rows at all, printIfEmpty decides between one page and an empty list; the header band
// alone does not bring a page about.
TEST_F(ReportTest, AReportWithoutRowsPrintsOnlyWhenAskedTo) {
  for (const bool printIfEmpty : {true, false}) {
    Report report;
    report.printIfEmpty = printIfEmpty;
    addLabel(report.pageHeader(), QStringLiteral("CABECERA"));
    report.pageHeader().height = 20;
    report.detailData.needData = [] { return false; };
    EXPECT_EQ(layoutReport(report).pages.size(), printIfEmpty ? 1u : 0u) << printIfEmpty;
  }
}

// The paper, with its margins painted black, as pdftoppm and our own images
// show it.
struct Paper {
  const char* name;
  PageSetup setup;
};

PageSetup withMargins(PageSetup setup, double top, double left, double bottom, double right) {
  setup.topMm = top;
  setup.leftMm = left;
  setup.bottomMm = bottom;
  setup.rightMm = right;
  return setup;
}

// The margins keep the defaults of PageSetup, 10 mm on each side, unless withMargins replaces
// them.
PageSetup customPaper(double width, double height) {
  PageSetup setup;
  setup.widthMm = width;
  setup.heightMm = height;
  return setup;
}

// The bounding box of the dark pixels.
QRect darkArea(const QImage& image) {
  // Uniting with a null rectangle gives the other one, so the first dark pixel starts the area. An
  // image without dark pixels returns a null rectangle.
  QRect area;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) area |= QRect(x, y, 1, 1);
  return area;
}

// Within one report pixel (1/96 inch) of the paper and its margins.
// A rasteriser may round a partial pixel at the page's edge up to a whole one.
void expectPaper(const QImage& image, const PageSetup& setup, double dotsPerInch, const char* source,
                 double edgeRounding = 0) {
  const double scale = dotsPerInch / kPixelsPerInch;
  // One report pixel at the image's resolution, but never less than one image pixel: 1 at 96 dpi
  // and about 1.56 at 150 dpi.
  const double pixel = std::max(1.0, scale);
  const QSizeF page = setup.pagePixels() * scale;
  EXPECT_NEAR(image.width(), page.width(), pixel + edgeRounding) << source << " " << dotsPerInch;
  EXPECT_NEAR(image.height(), page.height(), pixel + edgeRounding) << source << " " << dotsPerInch;
  const QRect dark = darkArea(image);
  // Built from its two scaled corners, so that position and size grow together.
  const QRectF usable(setup.usablePixels().topLeft() * scale, setup.usablePixels().bottomRight() * scale);
  EXPECT_NEAR(dark.left(), usable.left(), pixel) << source << " " << dotsPerInch;
  EXPECT_NEAR(dark.top(), usable.top(), pixel) << source << " " << dotsPerInch;
  // QRect's right and bottom name the last pixel inside, while QRectF's are the edge itself, hence
  // the added 1 here and below.
  EXPECT_NEAR(dark.right() + 1, usable.right(), pixel) << source << " " << dotsPerInch;
  EXPECT_NEAR(dark.bottom() + 1, usable.bottom(), pixel) << source << " " << dotsPerInch;
}

TEST_F(ReportTest, PaperAndMarginsMatchWithinAPixel) {
  // The four margins of the second and third papers all differ, so two sides exchanged by mistake
  // would show. Their fractional sizes also exercise the rounding.
  const Paper papers[] = {
      {"A4", PageSetup::paper(QPageSize::A4, QPageLayout::Portrait)},
      {"A3 apaisado", withMargins(PageSetup::paper(QPageSize::A3, QPageLayout::Landscape), 15, 20, 12.5, 7)},
      {"propio", withMargins(customPaper(123.4, 87.6), 5.5, 8, 3, 11.2)},
  };
  for (const Paper& paper : papers) {
    Report report;
    report.page = paper.setup;
    // The shape covers the whole usable area, so the edges of its ink are the margins. Without a
    // pen no outline spreads beyond them.
    Shape& ink = report.detail().add<Shape>();
    ink.penStyle = Qt::NoPen;
    ink.brushColor = Qt::black;
    ink.geometry = QRectF(QPointF(), paper.setup.usablePixels().size());
    // The band is exactly as high as the usable area and must still fit: a layout that found it
    // too tall by a rounding error could add a page.
    report.detail().height = paper.setup.usablePixels().height();
    const PageList list = layoutReport(report);
    ASSERT_EQ(list.pages.size(), 1u) << paper.name;
    const QString path = pdf("papel.pdf");
    ASSERT_TRUE(writePdf(list, path));
    const QSizeF pdfPage = pdfPageSize(path);
    // The PDF's points become report pixels by 96/72, and each side may differ by one pixel.
    EXPECT_NEAR(pdfPage.width() * kPixelsPerInch / 72, paper.setup.pagePixels().width(), 1) << paper.name;
    EXPECT_NEAR(pdfPage.height() * kPixelsPerInch / 72, paper.setup.pagePixels().height(), 1) << paper.name;
    for (const int dotsPerInch : {96, 150}) {
      // The PDF's picture gets one pixel more of slack in its overall size than our own image,
      // because pdftoppm may round the page up. The margins get none.
      expectPaper(pdfPicture(path, 1, dotsPerInch), paper.setup, dotsPerInch, paper.name, 1);
      expectPaper(renderPage(list, 0, dotsPerInch), paper.setup, dotsPerInch, paper.name);
    }
  }
}

TEST_F(ReportTest, NeedDataWithHorizontalPagesPrintsEveryRowOnEveryPage) {
  constexpr int kRows = 6;
  constexpr int kParts = 3;
  Report report;
  Label& part = addLabel(report.pageHeader(), QString());
  report.pageHeader().height = 20;
  Label& row = addLabel(report.detail(), QString());
  report.detail().height = 20;
  int currentRow = 0;
  int currentPart = 0;
  // Runs as each page starts and sets the header's text from currentPart, so needData must advance
  // the part before it asks for the page.
  report.startPage = [&] { part.text = QStringLiteral("PARTE%1").arg(currentPart + 1); };
  report.detailData.needData = [&] {
    // After the sixth row of a part the same call moves to the next part, asks for a page and goes
    // on to deliver a row: FILA6-1 is followed by FILA1-2, already on page 2. After the last part
    // it returns false without asking for a page, so no blank one trails.
    if (currentRow == kRows) {
      if (currentPart + 1 == kParts) return false;
      ++currentPart;
      currentRow = 0;
      report.newPage();
    }
    ++currentRow;
    row.text = QStringLiteral("FILA%1-%2").arg(currentRow).arg(currentPart + 1);
    return true;
  };

  const QStringList pages = pdfPages(written(report, "horizontales.pdf"));
  ASSERT_EQ(pages.size(), kParts);
  for (int p = 0; p < kParts; ++p) {
    QStringList wanted{QStringLiteral("PARTE%1").arg(p + 1)};
    for (int r = 1; r <= kRows; ++r) wanted << QStringLiteral("FILA%1-%2").arg(r).arg(p + 1);
    expectInOrder(pages[p], wanted);
    // The count shows that no row of another part slipped onto this page, which the order check
    // alone would not notice.
    EXPECT_EQ(pages[p].count(QStringLiteral("FILA")), kRows);
  }
}

// Without a gap and with 5 mm between the columns: the gap comes out of
// the width the two columns share.
TEST_F(ReportTest, DetailRowsFlowThroughTheReportColumns) {
  // The trace names the gap in each failure message, since both turns run the same checks.
  for (const double gapMm : {0.0, 5.0}) {
    SCOPED_TRACE(gapMm);
    Report report;
    // Of the 60 mm, 40 lie between the margins, about 151 pixels. The header takes 20 and leaves
    // 131, room for four rows of 30. Two columns hold eight rows, so ten need a second page.
    report.page = customPaper(200, 60);
    report.page.columns = 2;
    report.page.columnGapMm = gapMm;
    addLabel(report.pageHeader(), QStringLiteral("CABECERA"));
    report.pageHeader().height = 20;
    Label& row = addLabel(report.detail(), QString());
    row.geometry.setWidth(60);
    report.detail().height = 30;
    report.detailData.needData = countedRows(10, row, QStringLiteral("F%1"));

    const PageList list = layoutReport(report);
    ASSERT_EQ(list.pages.size(), 2u);
    // Positions are read straight from the page list and not from a PDF, which allows a tolerance
    // of 1e-6. Only texts starting with F are rows; the header's text is passed over.
    std::vector<QPointF> places;
    for (const Page& page : list.pages)
      for (const PrintedItem& item : page.items)
        if (const auto* text = std::get_if<PrintedText>(&item.value); text && text->text.startsWith('F'))
          places.push_back(text->rect.topLeft());
    ASSERT_EQ(places.size(), 10u);
    // Four rows a column, two columns a page, each column from under the
    // header; 180 mm between the margins.
    constexpr int kRowsPerColumn = 4;
    // With a gap of 5 mm each column is (180 - 5) / 2 = 87.5 mm wide; without a gap, 90 mm.
    const double width = (mmToPixels(180) - mmToPixels(gapMm)) / 2;
    EXPECT_NEAR(report.page.columnWidth(), width, 1e-6);
    // The 4 and the 2 below are the label's offsets within its band, as addLabel sets them; the 20
    // is the header's height.
    const double left = mmToPixels(10) + 4;
    const double firstRow = mmToPixels(10) + 20 + 2;
    std::vector<QPointF> expected;
    for (int i = 0; i < 10; ++i) {
      // Row 5 gives column 1 and the second place in it. Row 8 gives column 0 again, at the top of
      // the second page, because both pages share the same positions.
      const int column = (i / kRowsPerColumn) % 2;
      expected.emplace_back(left + column * (width + mmToPixels(gapMm)), firstRow + (i % kRowsPerColumn) * 30);
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
      EXPECT_NEAR(places[i].x(), expected[i].x(), 1e-6) << i;
      EXPECT_NEAR(places[i].y(), expected[i].y(), 1e-6) << i;
    }
  }
}

// A detail band's own event asks for a new page: that row starts the next
// page, and the rows after it follow it there.
TEST_F(ReportTest, ANewPageAskedBeforeABandStartsThePageBeforeIt) {
  Report report;
  report.page = customPaper(200, 100);
  Label& row = addLabel(report.detail(), QString());
  report.detail().height = 20;
  report.detailData.needData = countedRows(3, row, QStringLiteral("F%1"));
  // The three rows would fit on one page, so the break comes from this event alone. It runs with
  // F2 already in the label, and the band being printed moves to the new page itself.
  report.detail().beforePrint = [&](Band&, bool&) {
    if (row.text == QStringLiteral("F2")) report.newPage();
  };
  const QStringList pages = pdfPages(written(report, "nuevas.pdf"));
  ASSERT_EQ(pages.size(), 2);
  expectInOrder(pages[0], {QStringLiteral("F1")});
  expectInOrder(pages[1], {QStringLiteral("F2"), QStringLiteral("F3")});
  EXPECT_EQ(pages[0].count(QLatin1Char('F')), 1);
}

TEST_F(ReportTest, ABandTallerThanThePageStillEnds) {
  Report report;
  report.page = customPaper(100, 50);
  Label& row = addLabel(report.detail(), QString());
  // The paper leaves 30 mm between its margins and the band needs 80. Each row must be placed on a
  // page of its own all the same, since moving on to look for more room would never end.
  report.detail().height = mmToPixels(80);
  report.detailData.needData = countedRows(3, row, QStringLiteral("F%1"));
  EXPECT_EQ(layoutReport(report).pages.size(), 3u);

  // These rows never run out. The layout stops at kMaxPages, and with one row a page the count is
  // exact.
  report.detailData.needData = [] { return true; };
  EXPECT_EQ(layoutReport(report).pages.size(), static_cast<std::size_t>(kMaxPages));
}

TEST_F(ReportTest, DataFieldsPrintTheRowsOfADbaseTable) {
  platform::dbase::Session session;
  // The alias points to the test's temporary folder, so the table's files go there and vanish with
  // it.
  session.setAlias("Prueba", std::filesystem::path(dir.path().toStdString()));
  platform::dbase::Table table(session);
  table.setDatabaseName("Prueba");
  table.setTableName("profes.dbf");
  table.createTable({platform::dbase::characterField("NOMBRE", 20)}, {});
  table.open();
  for (const char* name : {"ANA", "LUIS", "MAR\xcd" "A"}) {
    table.append();
    // The field is set between append and post: append opens the new record and post stores it.
    table.field("NOMBRE").setString(name);
    table.post();
  }
  Report report;
  DataField& name = report.detail().add<DataField>();
  // The field keeps only the table's address. The table is declared before the report and so
  // outlives it.
  name.table = &table;
  name.fieldName = "NOMBRE";
  name.text = QStringLiteral("Nombre: ");
  name.geometry = QRectF(4, 2, 300, 18);
  report.detail().height = 20;
  // With a table here the layout walks its records for the detail band, and needData is not
  // needed.
  report.detailData.table = &table;

  const QStringList pages = pdfPages(written(report, "tabla.pdf"));
  ASSERT_EQ(pages.size(), 1);
  expectInOrder(pages[0], {"Nombre: ANA", "Nombre: LUIS", QStringLiteral("Nombre: MARÍA")});
}

// A table of the test's folder, created with its fields and one index.
std::unique_ptr<platform::dbase::Table> newTable(platform::dbase::Session& session, const char* name,
                                                 const std::vector<platform::dbase::FieldDef>& fields,
                                                 const char* index,
                                                 const std::vector<std::vector<const char*>>& rows) {
  // Expects the session to have the alias "Prueba" already and to outlive the table, which is
  // built on it. The table comes back open; choosing the index is left to the caller.
  auto table = std::make_unique<platform::dbase::Table>(session);
  table->setDatabaseName("Prueba");
  table->setTableName(name);
  table->createTable(fields, {platform::dbase::fieldIndex(index)});
  table->open();
  for (const auto& row : rows) {
    table->append();
    // Values go by position, so each row must list them in the order of `fields`; a shorter row
    // leaves the remaining fields unset.
    for (std::size_t i = 0; i < row.size(); ++i) table->field(static_cast<int>(i)).setString(row[i]);
    table->post();
  }
  return table;
}

// Also sets the band's height to 20, replacing any earlier value. The caller keeps ownership of
// the table and may add a text to print before the value.
DataField& addDataField(Band& band, const platform::dbase::Table& table, const char* field, double left) {
  DataField& data = band.add<DataField>();
  data.table = &table;
  data.fieldName = field;
  data.geometry = QRectF(left, 2, 200, 18);
  band.height = 20;
  return data;
}

TEST_F(ReportTest, SubDetailRowsFollowTheirMasterRowInATable) {
  using platform::dbase::characterField;
  platform::dbase::Session session;
  session.setAlias("Prueba", std::filesystem::path(dir.path().toStdString()));
  auto teachers = newTable(session, "profes.dbf", {characterField("ABREV", 6)}, "ABREV",
                           {{"ANA"}, {"BEA"}, {"LUIS"}});
  // The lines are stored with LUIS first, so their printed order has to come from the master row
  // and not from the order in the file. ANA's two lines keep theirs, MAT before LEN.
  auto lines = newTable(session, "lineas.dbf", {characterField("PROF", 6), characterField("ASIG", 6)}, "PROF",
                        {{"LUIS", "FIS"}, {"ANA", "MAT"}, {"ANA", "LEN"}});
  teachers->setIndexName("ABREV");
  lines->setIndexName("PROF");
  // Ties the lines to the teacher in the current record: PROF, the field of the chosen index, is
  // matched with ABREV as the master moves.
  lines->setMasterLink(*teachers, "ABREV");

  Report report;
  addDataField(report.detail(), *teachers, "ABREV", 4).text = QStringLiteral("Prof. ");
  addDataField(report.subDetail(), *lines, "ASIG", 60).text = QStringLiteral("Asig. ");
  // The footer closes every group, even an empty one: BEA has no lines and FIN still follows her
  // name.
  addLabel(report.subDetailFooter(), QStringLiteral("FIN"), 2, 60);
  report.subDetailFooter().height = 20;
  report.detailData.table = teachers.get();
  report.subDetailData.table = lines.get();

  const QStringList pages = pdfPages(written(report, "maestro.pdf"));
  ASSERT_EQ(pages.size(), 1);
  expectInOrder(pages[0], {"Prof. ANA", "Asig. MAT", "Asig. LEN", "FIN", "Prof. BEA", "FIN", "Prof. LUIS",
                           "Asig. FIS", "FIN"});
  // Three lines in the table and three on the page: none is repeated under another teacher.
  EXPECT_EQ(pages[0].count(QStringLiteral("Asig.")), 3);
}

TEST_F(ReportTest, DateAndTimeFieldsShowTheMomentOfPrintingOnEveryPage) {
  Report report;
  // A fixed moment in place of the clock makes the expected text the same on every run.
  report.printedAt = QDateTime(QDate(2026, 3, 9), QTime(8, 55));
  // The expected date and time are formatted with the default locale, as the fields must be, so
  // the test does not depend on which locale is set.
  const struct {
    SystemField::Kind kind;
    QString shown;
  } fields[] = {
      {SystemField::Kind::Date, QLocale().toString(report.printedAt.date(), QLocale::ShortFormat)},
      {SystemField::Kind::Time, QLocale().toString(report.printedAt.time(), QLocale::ShortFormat)},
      {SystemField::Kind::PageNumber, QStringLiteral("2")},
  };
  double top = 0;
  for (const auto& field : fields) {
    SystemField& shown = report.pageHeader().add<SystemField>();
    shown.kind = field.kind;
    shown.text = QStringLiteral("> ");
    // `top` grows before it is used: the fields stand at 20, 40 and 60, and the header's height of
    // 80 holds the last one.
    shown.geometry = QRectF(0, top += 20, 200, 18);
  }
  report.pageHeader().height = top + 20;
  int rows = 0;
  report.detailData.needData = [&] {
    // On the second call `rows` is 1, so the new page is asked for and the second row starts it.
    // The third call leaves it at 3 and returns false.
    if (rows++ == 1) report.newPage();
    return rows <= 2;
  };
  const PageList list = layoutReport(report);
  ASSERT_EQ(list.pages.size(), 2u);
  for (std::size_t f = 0; f < std::size(fields); ++f) {
    // The header's items come first on the page in the order they were added, so item f belongs to
    // field f. The detail band is empty and adds none.
    const auto& text = std::get<PrintedText>(list.pages[1].items[f].value);
    EXPECT_EQ(text.text, QStringLiteral("> ") + fields[f].shown);
  }
}

TEST_F(ReportTest, ImagesOfEachPageInEveryFormat) {
  Report report;
  report.page = customPaper(80, 40);
  // The box marks the area that is measured. The row's label lies below it and starts further
  // right, so it does not move the dark area's left edge.
  Shape& box = report.detail().add<Shape>();
  box.brushColor = Qt::black;
  box.geometry = QRectF(0, 0, 100, 50);
  // The band is as high as the 20 mm between the margins, which puts each of the two rows on its
  // own page.
  report.detail().height = mmToPixels(20);
  Label& row = addLabel(report.detail(), QString(), 60);
  report.detailData.needData = countedRows(2, row, QStringLiteral("F%1"));
  const PageList list = layoutReport(report);
  ASSERT_EQ(list.pages.size(), 2u);

  const struct {
    ImageFormat format;
    const char* file;
    // Pixels of slack for the ink's position. JPEG is lossy and may blur an edge by one, while PNG
    // and BMP keep the pixels as drawn.
    int tolerance;
  } formats[] = {{ImageFormat::Png, "hoja.png", 0}, {ImageFormat::Bmp, "hoja.bmp", 0}, {ImageFormat::Jpeg, "hoja.jpg", 1}};
  for (const auto& format : formats) {
    const QString path = pdf(format.file);
    ASSERT_TRUE(writeImages(list, path, format.format)) << format.file;
    for (int page = 0; page < 2; ++page) {
      const QImage image(pageFileName(path, page, 2));
      ASSERT_FALSE(image.isNull()) << format.file << page;
      EXPECT_EQ(image.size(), renderPage(list, page).size()) << format.file;
      const QRect dark = darkArea(image);
      // 10 mm are 37.8 pixels, so the left edge falls on pixel 38. The width gets one pixel more
      // of slack than the position.
      EXPECT_NEAR(dark.left(), std::round(mmToPixels(10)), format.tolerance) << format.file;
      EXPECT_NEAR(dark.width(), 100, format.tolerance + 1) << format.file;
    }
  }
  // A missing folder makes the write return false.
  EXPECT_FALSE(writeJpeg(renderPage(list, 0), dir.filePath(QStringLiteral("no/existe.jpg"))));
}

TEST(ReportPaintingTest, DraftPensAreDottedAndClearPensDrawNothing) {
  const struct {
    Qt::PenStyle style;
    bool gaps;
    bool ink;
  } cases[] = {{Qt::SolidLine, false, true}, {Qt::DotLine, true, true}, {Qt::NoPen, false, false}};
  for (const auto& c : cases) {
    Report report;
    report.page = customPaper(60, 30);
    Shape& line = report.detail().add<Shape>();
    line.kind = Shape::Kind::HorizontalLine;
    line.penStyle = c.style;
    line.geometry = QRectF(0, 0, 100, 11);
    report.detail().height = 20;
    const QImage image = renderPage(layoutReport(report), 0);
    // The line runs through the middle of its rectangle, 5.5 pixels down: 37.8 + 5.5 rounds to 43.
    // The loop accepts ink in row 43 or 42, since a thin line can fall on either side of the
    // boundary.
    const int y = qRound(mmToPixels(10) + 5.5);
    int dark = 0;
    // Leaves out 2 pixels at each end and so looks at 96 columns, from 40 to 135. Ink in all 96
    // means a line without gaps.
    for (int x = qRound(mmToPixels(10)) + 2; x < qRound(mmToPixels(10)) + 98; ++x)
      dark += qGray(image.pixel(x, y)) < 128 || qGray(image.pixel(x, y - 1)) < 128;
    EXPECT_EQ(dark > 0, c.ink) << c.style;
    // A clear pen leaves 0 dark columns, which is also below 96, so the expectation counts missing
    // ink together with gaps.
    EXPECT_EQ(dark < 96, c.gaps || !c.ink) << c.style;
  }
}

// One item alone on a small page, rendered at 96 dpi; the item's rectangle
// on the image.
struct Rendered {
  QImage image;
  QRect place;
};
template <class Fill>
Rendered renderAlone(Fill fill) {
  // The report lives only in this function, so `fill` must return the item it added to the band,
  // and the item's place is worked out before leaving.
  Report report;
  report.page = customPaper(80, 40);
  Item& item = fill(report.detail());
  // One pixel more than the item needs, so that it fits in its band whole.
  report.detail().height = item.geometry.bottom() + 1;
  const QPointF origin = report.page.usablePixels().topLeft();
  // At 96 dpi a report pixel is an image pixel, so moving the item's rectangle by the margins
  // gives its place on the image without scaling.
  return {renderPage(layoutReport(report), 0), item.geometry.translated(origin).toRect()};
}

// The dark pixels of an image within (or, outside: beyond) a rectangle.
int darkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  // Both ends are included because QRect's right and bottom are its last pixels. The area must lie
  // inside the image for pixel() to be valid.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  return dark;
}

TEST(ReportPaintingTest, LabelsAlignClipAndFillAsAsked) {
  // Twelve W are far wider than the 60 pixels of the label, so they reach beyond it unless
  // clipped. A single W aligned to the right leaves the left half empty.
  const struct {
    const char* name;
    const char* text;
    Qt::Alignment alignment;
    bool clip;
    bool inkBeyondRight;
    bool inkInLeftHalf;
  } cases[] = {
      {"recortada", "WWWWWWWWWWWW", Qt::AlignLeft, true, false, true},
      {"sin recortar", "WWWWWWWWWWWW", Qt::AlignLeft, false, true, true},
      {"a la derecha", "W", Qt::AlignRight, true, false, false},
  };
  for (const auto& c : cases) {
    const Rendered r = renderAlone([&](Band& band) -> Item& {
      Label& label = band.add<Label>();
      label.text = QString::fromLatin1(c.text);
      label.alignment = c.alignment | Qt::AlignVCenter;
      label.clip = c.clip;
      label.geometry = QRectF(0, 0, 60, 20);
      return label;
    });
    // Starts a little past the label's right edge, so that a pixel shared with the border does not
    // count as text running over.
    const QRect beyond(r.place.right() + 2, r.place.top(), 60, r.place.height());
    EXPECT_EQ(darkPixels(r.image, beyond) > 0, c.inkBeyondRight) << c.name;
    const QRect leftHalf(r.place.left(), r.place.top(), r.place.width() / 2, r.place.height());
    EXPECT_EQ(darkPixels(r.image, leftHalf) > 0, c.inkInLeftHalf) << c.name;
  }

  for (const bool transparent : {true, false}) {
    const Rendered r = renderAlone([&](Band& band) -> Item& {
      Label& label = band.add<Label>();
      label.transparent = transparent;
      label.background = QColor(192, 192, 192);
      label.geometry = QRectF(0, 0, 60, 20);
      return label;
    });
    // The label has no text, so its centre shows the background or the paper. The colour is
    // compared directly because this grey is too light for darkPixels, which counts below 128.
    EXPECT_EQ(r.image.pixelColor(r.place.center()) == QColor(192, 192, 192), !transparent) << transparent;
  }
}

TEST(ReportPaintingTest, PicturesAreStretchedIntoTheirFrame) {
  QImage red(2, 2, QImage::Format_RGB32);
  red.fill(Qt::red);
  const Rendered r = renderAlone([&](Band& band) -> Item& {
    Picture& picture = band.add<Picture>();
    picture.image = red;
    // The frame has neither the picture's size nor its proportions: 2 by 2 pixels must fill 47 by
    // 54. Keeping the picture square would leave white at two sides.
    picture.geometry = QRectF(10, 5, 47, 54);
    return picture;
  });
  // Stays clear of the border pixels, where rounding the frame to whole pixels can mix in the
  // paper's white.
  const QRect inside = r.place.adjusted(1, 1, -2, -2);
  for (const QPoint point : {inside.topLeft(), inside.bottomRight(), inside.center()})
    EXPECT_EQ(r.image.pixelColor(point), QColor(Qt::red)) << point.x() << "," << point.y();
  for (const QPoint point : {r.place.topLeft() - QPoint(2, 2), r.place.bottomRight() + QPoint(2, 2)})
    EXPECT_EQ(r.image.pixelColor(point), QColor(Qt::white)) << point.x() << "," << point.y();
}

TEST(ReportPaintingTest, StoredFillStylesMapToQtBrushes) {
  const struct {
    int stored;
    Qt::BrushStyle brush;
  } cases[] = {{0, Qt::SolidPattern}, {1, Qt::NoBrush},      {4, Qt::FDiagPattern},
               {5, Qt::BDiagPattern}, {7, Qt::DiagCrossPattern}, {8, Qt::SolidPattern},
               {-1, Qt::SolidPattern}};
  // 0, 8 and -1 all give a solid fill, so a negative value does not leave the shape without a
  // brush.
  for (const auto& c : cases) EXPECT_EQ(brushStyleOf(c.stored), c.brush) << c.stored;
}

TEST(ReportFontsTest, LayoutFacesPrintInMetricCompatibleFaces) {
  // QFontInfo tells the face really used, while QFont would only repeat the one asked for, so
  // Liberation Sans must be installed. The lower case "arial" checks that case does not matter.
  for (const char* face : {"Arial", "MS Sans Serif", "arial"})
    EXPECT_EQ(QFontInfo(reportFont(QString::fromLatin1(face), 10)).family(), QStringLiteral("Liberation Sans")) << face;
  Fuente fuente = FuenteDe("Arial", 12);
  // The style flags are combined as bits; underline is not among them and must stay off.
  fuente.estilo = kNegrita | kCursiva;
  const QFont font = reportFont(fuente);
  EXPECT_EQ(font.pointSizeF(), 12);
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.italic());
  EXPECT_FALSE(font.underline());
  // A Fuente without values has no usable size, and the font comes out at 10 points.
  EXPECT_EQ(reportFont(Fuente{}).pointSizeF(), 10);

  TFormatoHorario formato;
  formato.Fuentes[kFuenteColumna0] = FuenteDe("MS Sans Serif", 8);
  EXPECT_EQ(reportFont(formato, kFuenteColumna0).pointSizeF(), 8);
  // An index of kRanurasFuente or -1 picks no stored font and gives the same 10 points, so callers
  // may pass either.
  EXPECT_EQ(reportFont(formato, kRanurasFuente).pointSizeF(), 10);
  EXPECT_EQ(reportFont(formato, -1).pointSizeF(), 10);
}

// The logo is looked for in the folder given only: "logovm.jpg" before
// "logovm.bmp", the name's case ignored, and a file that does not decode
// counts as missing.
TEST(ReportLogoTest, TakesTheFirstReadablePictureOfTheFolder) {
  // An archive list is written to a fresh folder for each case. Red marks the BMP and blue the
  // JPG, so the logo's colour tells which file was taken.
  const struct {
    const char* caso;
    std::vector<std::pair<const char*, QColor>> archivos;  // an invalid colour: not a picture
    QColor esperado;                                        // invalid: no logo
  } casos[] = {
      {"vacia", {}, QColor()},
      {"solo bmp", {{"logovm.bmp", Qt::red}}, Qt::red},
      {"jpg antes que bmp", {{"logovm.bmp", Qt::red}, {"logovm.jpg", Qt::blue}}, Qt::blue},
      {"mayusculas", {{"LOGOVM.JPG", Qt::blue}}, Qt::blue},
      {"jpg ilegible", {{"logovm.jpg", QColor()}, {"logovm.bmp", Qt::red}}, Qt::red},
      {"otro nombre", {{"logo.jpg", Qt::blue}}, QColor()},
  };
  for (const auto& c : casos) {
    QTemporaryDir dir;
    for (const auto& [nombre, color] : c.archivos) {
      const QString ruta = dir.filePath(QString::fromLatin1(nombre));
      // Writes plain text under a picture's name. The file is closed as `roto` goes out of scope,
      // before the logo is looked for.
      if (!color.isValid()) {
        QFile roto(ruta);
        ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
        roto.write("no es una imagen");
        continue;
      }
      QImage imagen(8, 8, QImage::Format_RGB32);
      imagen.fill(color);
      // The format is named outright and follows the suffix with its case ignored, so LOGOVM.JPG
      // really holds a JPEG.
      ASSERT_TRUE(imagen.save(ruta, QFileInfo(ruta).suffix().toUpper() == "JPG" ? "JPG" : "BMP")) << c.caso;
    }
    const QImage logo = LogoInforme(dir.path().toStdString());
    // Stops the test on a mismatch, so the colour below is read only from a logo that exists and
    // was expected.
    ASSERT_EQ(logo.isNull(), !c.esperado.isValid()) << c.caso;
    if (logo.isNull()) continue;
    // JPEG is lossy: the colour comes back near the one written.
    const QColor leido = logo.pixelColor(4, 4);
    EXPECT_NEAR(leido.red(), c.esperado.red(), 8) << c.caso;
    EXPECT_NEAR(leido.blue(), c.esperado.blue(), 8) << c.caso;
  }
}

TEST_F(ReportTest, TextMeasuredOnThePdfIsTheWidthItPrints) {
  QPdfWriter writer(pdf("medida.pdf"));
  writer.setResolution(1200);
  // Measures with the metrics of the 1200 dpi device but answers in report pixels, which is why
  // its results compare directly with those of a TextMeasure without a device.
  const TextMeasure onPdf(&writer);
  const QFont font = reportFont(QStringLiteral("Arial"), 20);
  const QString text = QStringLiteral("Horarios");
  const double width = onPdf.width(font, text);
  // Arial 20 at 96 dpi: about 26.7 pixels a line.
  EXPECT_NEAR(onPdf.height(font, QStringLiteral("O")), TextMeasure().height(font, QStringLiteral("O")), 1.5);
  EXPECT_NEAR(width, TextMeasure().width(font, text), 1.5);

  Report report;
  Label& label = addLabel(report.detail(), text, 0, 0);
  label.font = font;
  // Far wider and higher than the text, so the word is printed whole and the width read back is
  // that of the text and not of the label.
  label.geometry = QRectF(0, 0, 400, 40);
  report.detail().height = 40;
  const QString path = written(report, "medida.pdf");
  const auto words = pdfWords(path);
  ASSERT_EQ(words.size(), 1u);
  // The word's box comes in points and is multiplied by 96/72 before it meets the measured width.
  EXPECT_NEAR(words[0].box.width() * kPixelsPerInch / 72, width, 1.5);
  // The label starts at 0 in the band, so the word begins at the left margin, 10 mm or about 37.8
  // pixels.
  EXPECT_NEAR(words[0].box.left() * kPixelsPerInch / 72, mmToPixels(10), 1.5);
}

}  // namespace
