// A table listing over a dBASE table, laid out by the report layer and saved
// from the preview in every document format, each file read back by a reader
// of its own: text and CSV against the expected text, XHTML as XML, HTML by
// Python's HTML parser, RTF, SYLK and DIF by the small readers below, the
// workbook unzipped by Python and its sheet compared.
#include <QApplication>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "limite_archivo.h"
#include "platform/dbase/schema.h"
#include "platform/dbase/session.h"
#include "platform/dbase/table.h"
#include "platform/text/cp1252.h"
#include "platform/ui/recordingui.h"
#include "printing/preview/preview.h"
#include "printing/report/export.h"

namespace {

using namespace report;
using platform::dbase::characterField;

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Teachers with the texts that trouble the formats: a comma, quotes, a
// semicolon, accents, a number and a number with a leading zero.
class ListadoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    session.setAlias("Prueba", std::filesystem::path(dir.path().toStdString()));
    table.setDatabaseName("Prueba");
    table.setTableName("profes.dbf");
    table.createTable({characterField("ABREV", 6), characterField("NOMBRE", 30), characterField("HORAS", 5)}, {});
    table.open();
    const char* rows[][3] = {
        {"ANA", "Ana P\xe9rez, tutora", "18"},
        {"LUIS", "Luis \"el Sabio\"", "1.5"},
        {"MAR", "Mar; \xcd\xf1igo", "007"},
        {"PEP", "Pep", "20"},
    };
    for (const auto& row : rows) {
      table.append();
      for (int i = 0; i < 3; ++i) table.field(i).setString(row[i]);
      table.post();
    }
    list = layOut();
  }

  // The title with a logo, the headings and the page number on every page,
  // two rows on a page.
  PageList layOut() {
    Report report;
    report.page.widthMm = 150;
    report.page.heightMm = 48;
    report.printedAt = QDateTime(QDate(2026, 3, 9), QTime(10, 0));
    Label& title = report.pageHeader().add<Label>();
    title.text = QStringLiteral("Listado de profesores");
    title.font.setBold(true);
    title.geometry = QRectF(0, 0, 400, 20);
    title.alignment = Qt::AlignHCenter | Qt::AlignTop;
    Picture& logo = report.pageHeader().add<Picture>();
    logo.image = QImage(12, 8, QImage::Format_RGB32);
    logo.image.fill(Qt::red);
    logo.geometry = QRectF(0, 0, 12, 8);
    addColumn(report, QStringLiteral("Abrev"), "ABREV", 0);
    addColumn(report, QStringLiteral("Nombre"), "NOMBRE", 60);
    addColumn(report, QStringLiteral("Horas"), "HORAS", 300);
    Shape& rule = report.detail().add<Shape>();
    rule.kind = Shape::Kind::HorizontalLine;
    rule.geometry = QRectF(0, 18, 400, 2);
    SystemField& page = report.pageFooter().add<SystemField>();
    page.kind = SystemField::Kind::PageNumber;
    page.text = QStringLiteral("Página ");
    page.geometry = QRectF(300, 0, 80, 16);
    report.pageFooter().height = 18;
    report.detailData.table = &table;
    return layoutReport(report);
  }

  void addColumn(Report& report, const QString& heading, const char* field, double left) {
    Label& label = report.pageHeader().add<Label>();
    label.text = heading;
    label.geometry = QRectF(left, 22, 200, 16);
    report.pageHeader().height = 40;
    DataField& data = report.detail().add<DataField>();
    data.table = &table;
    data.fieldName = field;
    data.geometry = QRectF(left, 2, 200, 16);
    report.detail().height = 20;
  }

  QString saved(const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    ReportPreview preview(list);
    EXPECT_TRUE(preview.saveAs(path)) << name;
    return path;
  }

  QTemporaryDir dir;
  platform::dbase::Session session;
  platform::dbase::Table table{session};
  PageList list;
};

// The table every row-wise format holds, a line a row, "|" between columns.
const QStringList kTable = {
    "Listado de profesores||",
    "Abrev|Nombre|Horas",
    QStringLiteral("ANA|Ana Pérez, tutora|18"),
    "LUIS|Luis \"el Sabio\"|1.5",
    QStringLiteral("||Página 1"),
    "Listado de profesores||",
    "Abrev|Nombre|Horas",
    QStringLiteral("MAR|Mar; Íñigo|007"),
    "PEP|Pep|20",
    QStringLiteral("||Página 2"),
};

// The table's lines, "|" between columns.
QStringList linesOf(const TextTable& table) {
  QStringList lines;
  for (const TextLine& line : table.lines) {
    QStringList cells(table.columns);
    for (const TextCell& cell : line.cells) cells[cell.column] = cell.text;
    lines << cells.join(QLatin1Char('|'));
  }
  return lines;
}

TEST_F(ListadoTest, TheListingIsThreeColumnsOnTwoPages) {
  ASSERT_EQ(list.pages.size(), 2u);
  const TextTable table = textTable(list);
  EXPECT_EQ(table.columns, 3);
  EXPECT_EQ(linesOf(table), kTable);
}

TEST_F(ListadoTest, TextHasOneLineARowInFixedColumnsAndAPageBreak) {
  const QString expected = QStringLiteral(
      "Listado de profesores\n"
      "Abrev  Nombre             Horas\n"
      "ANA    Ana Pérez, tutora  18\n"
      "LUIS   Luis \"el Sabio\"    1.5\n"
      "                          Página 1\n"
      "\fListado de profesores\n"
      "Abrev  Nombre             Horas\n"
      "MAR    Mar; Íñigo         007\n"
      "PEP    Pep                20\n"
      "                          Página 2\n");
  EXPECT_EQ(QString::fromUtf8(readAll(saved("listado.txt"))), expected);
}

TEST_F(ListadoTest, CsvQuotesWhatItMustAndEndsRowsWithCrLf) {
  const QByteArray expected = "\xEF\xBB\xBF" + QStringLiteral(
                                  "Listado de profesores,,\r\n"
                                  "Abrev,Nombre,Horas\r\n"
                                  "ANA,\"Ana Pérez, tutora\",18\r\n"
                                  "LUIS,\"Luis \"\"el Sabio\"\"\",1.5\r\n"
                                  ",,Página 1\r\n"
                                  "Listado de profesores,,\r\n"
                                  "Abrev,Nombre,Horas\r\n"
                                  "MAR,Mar; Íñigo,007\r\n"
                                  "PEP,Pep,20\r\n"
                                  ",,Página 2\r\n")
                                  .toUtf8();
  EXPECT_EQ(readAll(saved("listado.csv")), expected);
}

// The texts of the divs, in order, and the pictures' sources, read as XML.
struct Markup {
  QStringList texts;
  QStringList pictures;
  int pages = 0;
};

Markup readXhtml(const QByteArray& bytes, QString& error) {
  Markup markup;
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.namespaceUri() != QLatin1String("http://www.w3.org/1999/xhtml")) error = QStringLiteral("namespace");
    const auto attributes = xml.attributes();
    if (xml.name() == QLatin1String("img")) markup.pictures << attributes.value(QLatin1String("src")).toString();
    if (xml.name() != QLatin1String("div")) continue;
    if (attributes.value(QLatin1String("class")) == QLatin1String("pagina")) {
      ++markup.pages;
      continue;
    }
    const QString text = xml.readElementText();
    if (!text.isEmpty()) markup.texts << text;
  }
  if (xml.hasError()) error = xml.errorString();
  return markup;
}

const QStringList kPageTexts = {
    "Listado de profesores", "Abrev", "Nombre", "Horas", "ANA", QStringLiteral("Ana Pérez, tutora"), "18",
    "LUIS", "Luis \"el Sabio\"", "1.5", QStringLiteral("Página 1"), "Listado de profesores", "Abrev", "Nombre", "Horas", "MAR",
    QStringLiteral("Mar; Íñigo"), "007", "PEP", "Pep", "20", QStringLiteral("Página 2"),
};

TEST_F(ListadoTest, XhtmlIsXmlWithEveryTextOnItsPageAndTheLogoInside) {
  const QByteArray bytes = readAll(saved("listado.xhtml"));
  ASSERT_TRUE(bytes.startsWith("<?xml")) << bytes.left(60).toStdString();
  QString error;
  const Markup markup = readXhtml(bytes, error);
  EXPECT_EQ(error, QString());
  EXPECT_EQ(markup.pages, 2);
  EXPECT_EQ(markup.texts, kPageTexts);
  ASSERT_EQ(markup.pictures.size(), 2);
  const QString prefix = QStringLiteral("data:image/png;base64,");
  ASSERT_TRUE(markup.pictures[0].startsWith(prefix));
  const QImage logo = QImage::fromData(QByteArray::fromBase64(markup.pictures[0].mid(prefix.size()).toLatin1()), "PNG");
  EXPECT_EQ(logo.size(), QSize(12, 8));
  EXPECT_EQ(logo.pixel(3, 3), QColor(Qt::red).rgb());
}

// Runs a Python program on a file; its standard output, as UTF-8.
QString python(const char* program, const QString& file) {
  QProcess process;
  process.start(QStringLiteral(PYTHON3), {QStringLiteral("-c"), QString::fromUtf8(program), file});
  if (!process.waitForFinished(30000) || process.exitCode() != 0)
    return QStringLiteral("error: ") + QString::fromUtf8(process.readAllStandardError());
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Python's own HTML parser: each text between tags on a line, and the
// document type.
constexpr const char* kHtmlTexts = R"(
import html.parser, sys
class Texts(html.parser.HTMLParser):
    def handle_decl(self, decl): print('decl:' + decl)
    def handle_data(self, data):
        if data.strip(): print(data)
Texts().feed(open(sys.argv[1], encoding='utf-8').read())
)";

TEST_F(ListadoTest, HtmlHoldsEveryTextInPrintingOrder) {
  const QString texts = python(kHtmlTexts, saved("listado.html"));
  EXPECT_EQ(texts, QStringLiteral("decl:DOCTYPE html\nInforme\n") + kPageTexts.join(QLatin1Char('\n')) + '\n');
  EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("listado.html"))).contains("src=\"data:image/png;base64,"));
}

// A small RTF reader: paragraphs as their texts with a tab before each tab
// stop's text, Unicode escapes decoded, and the tab stops in twips (a centred
// one as "c" and its place); a page break as a paragraph "\f".
struct RtfParagraph {
  QString text;
  QStringList stops;
  bool operator==(const RtfParagraph&) const = default;
};

QList<RtfParagraph> readRtf(const QByteArray& rtf) {
  QList<RtfParagraph> paragraphs;
  RtfParagraph current;
  QString kind;
  const QString body = QString::fromLatin1(rtf.mid(rtf.indexOf("}}") + 2));  // after the font table
  static const QRegularExpression token(QStringLiteral(R"(\\([a-z]+)(-?\d+)? ?\??|\\([\\{}])|([{}\n])|([^\\{}\n]+))"));
  for (auto match = token.globalMatch(body); match.hasNext();) {
    const auto m = match.next();
    const QString word = m.captured(1);
    if (!m.captured(5).isEmpty()) current.text += m.captured(5);
    if (!m.captured(3).isEmpty()) current.text += m.captured(3);
    if (word == QLatin1String("tab")) current.text += QLatin1Char('\t');
    if (word == QLatin1String("tqc")) kind = QStringLiteral("c");
    if (word == QLatin1String("tqr")) kind = QStringLiteral("r");
    if (word == QLatin1String("tx")) current.stops << std::exchange(kind, {}) + m.captured(2);
    if (word == QLatin1String("u")) current.text += QChar(static_cast<char16_t>(m.captured(2).toShort()));
    if (word == QLatin1String("par")) paragraphs << std::exchange(current, {});
    if (word == QLatin1String("page")) paragraphs << RtfParagraph{QStringLiteral("\f"), {}};
  }
  return paragraphs;
}

TEST_F(ListadoTest, RtfHasAParagraphARowWithTabStopsWhereTheColumnsStart) {
  const QByteArray rtf = readAll(saved("listado.rtf"));
  ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
  EXPECT_TRUE(rtf.contains("\\paperw8504\\paperh2721")) << "150 x 48 mm";
  const QStringList columns{"900", "4500"};  // 60 and 300 pixels from the margin
  const QList<RtfParagraph> expected{
      {"\tListado de profesores", {"c3000"}},
      {"Abrev\tNombre\tHoras", columns},
      {QStringLiteral("ANA\tAna Pérez, tutora\t18"), columns},
      {"LUIS\tLuis \"el Sabio\"\t1.5", columns},
      {QStringLiteral("\tPágina 1"), {"4500"}},
      {"\f", {}},
      {"\tListado de profesores", {"c3000"}},
      {"Abrev\tNombre\tHoras", columns},
      {QStringLiteral("MAR\tMar; Íñigo\t007"), columns},
      {"PEP\tPep\t20", columns},
      {QStringLiteral("\tPágina 2"), {"4500"}},
  };
  const QList<RtfParagraph> paragraphs = readRtf(rtf);
  ASSERT_EQ(paragraphs.size(), expected.size());
  for (qsizetype i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(paragraphs[i].text, expected[i].text) << i;
    EXPECT_EQ(paragraphs[i].stops, expected[i].stops) << i;
  }
}

// The cells of a spreadsheet file as "A1=text" or "A1=#number", row by row.
using Cells = QStringList;

QString cellName(int row, int column) {
  return QChar(static_cast<char16_t>(u'A' + column)) + QString::number(row + 1);
}

// The fields of a SYLK record: a single ';' ends a field, a doubled one is a
// ';' of the text.
QStringList sylkFields(const QString& record) {
  QStringList fields{QString()};
  for (qsizetype i = 0; i < record.size(); ++i) {
    if (record[i] != QLatin1Char(';')) {
      fields.back() += record[i];
    } else if (i + 1 < record.size() && record[i + 1] == QLatin1Char(';')) {
      fields.back() += QLatin1Char(';');
      ++i;
    } else {
      fields << QString();
    }
  }
  return fields;
}

// A small SYLK reader: the ID record first, the end record last, every cell
// record with exactly its row, column and value, a text value quoted.
Cells readSylk(const QByteArray& bytes, QString& error) {
  const QString text = QString::fromStdString(platform::cp1252ToUtf8(bytes.toStdString()));
  QStringList records = text.split(QStringLiteral("\r\n"));
  if (records.value(0) != QLatin1String("ID;PVelmarin") || !records.contains(QStringLiteral("E")))
    error = QStringLiteral("no ID or E record");
  Cells cells;
  for (const QString& record : records) {
    const QStringList fields = sylkFields(record);
    if (fields[0] != QLatin1String("C")) continue;
    if (fields.size() != 4 || !fields[1].startsWith(QLatin1Char('Y')) || !fields[2].startsWith(QLatin1Char('X')) ||
        !fields[3].startsWith(QLatin1Char('K')))
      error = record;
    QString value = fields.value(3).mid(1);
    value = value.startsWith(QLatin1Char('"')) ? value.mid(1, value.size() - 2) : QLatin1Char('#') + value;
    cells << cellName(fields[1].mid(1).toInt() - 1, fields[2].mid(1).toInt() - 1) + QLatin1Char('=') + value;
  }
  return cells;
}

// A small DIF reader: the header's counts, then the tuples, checked against
// them, every string quoted with its quotes doubled; empty strings are no
// cells.
Cells readDif(const QByteArray& bytes, QString& error) {
  const QStringList lines =
      QString::fromStdString(platform::cp1252ToUtf8(bytes.toStdString())).split(QStringLiteral("\r\n"));
  const int columns = lines.value(lines.indexOf(QStringLiteral("VECTORS")) + 1).section(',', 1).toInt();
  const int rows = lines.value(lines.indexOf(QStringLiteral("TUPLES")) + 1).section(',', 1).toInt();
  qsizetype at = lines.indexOf(QStringLiteral("DATA")) + 3;
  Cells cells;
  int row = -1;
  int column = 0;
  while (at + 1 < lines.size()) {
    const QString kind = lines[at];
    const QString value = lines[at + 1];
    at += 2;
    if (kind == QLatin1String("-1,0") && value == QLatin1String("EOD")) break;
    if (kind == QLatin1String("-1,0")) {
      if (row >= 0 && column != columns) error = QStringLiteral("short tuple");
      ++row;
      column = 0;
      continue;
    }
    static const QRegularExpression quoted(QStringLiteral(R"re(^"((?:[^"]|"")*)"$)re"));
    const auto text = quoted.match(value);
    if (kind == QLatin1String("1,0") && !text.hasMatch()) error = value;
    const QString cell = kind.startsWith(QLatin1String("0,")) ? QLatin1Char('#') + kind.mid(2)
                                                              : text.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (cell != QLatin1String("")) cells << cellName(row, column) + QLatin1Char('=') + cell;
    ++column;
  }
  if (row + 1 != rows) error = QStringLiteral("%1 tuples for %2").arg(row + 1).arg(rows);
  return cells;
}

// The workbook unzipped by Python: its first sheet's cells in order, shared
// strings resolved, numbers marked.
constexpr const char* kXlsxCells = R"(
import sys, zipfile, xml.etree.ElementTree as ET
ns = {'s': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
book = zipfile.ZipFile(sys.argv[1])
strings = [''.join(t.text or '' for t in si.iter('{%s}t' % ns['s']))
           for si in ET.fromstring(book.read('xl/sharedStrings.xml')).findall('s:si', ns)]
sheet = ET.fromstring(book.read('xl/worksheets/sheet1.xml'))
for c in sheet.iter('{%s}c' % ns['s']):
    v = c.find('s:v', ns).text
    print(c.get('r') + '=' + (strings[int(v)] if c.get('t') == 's' else '#' + v))
)";

const Cells kCells = {
    "A1=Listado de profesores", "A2=Abrev", "B2=Nombre", "C2=Horas", "A3=ANA", QStringLiteral("B3=Ana Pérez, tutora"),
    "C3=#18", "A4=LUIS", "B4=Luis \"el Sabio\"", "C4=#1.5", QStringLiteral("C5=Página 1"),
    "A6=Listado de profesores", "A7=Abrev", "B7=Nombre", "C7=Horas", "A8=MAR", QStringLiteral("B8=Mar; Íñigo"),
    "C8=007", "A9=PEP", "B9=Pep", "C9=#20", QStringLiteral("C10=Página 2"),
};

TEST_F(ListadoTest, SylkHasEveryCellWithNumbersAsNumbers) {
  QString error;
  EXPECT_EQ(readSylk(readAll(saved("listado.slk")), error), kCells);
  EXPECT_EQ(error, QString());
}

TEST_F(ListadoTest, DifHasEveryTupleFullWithNumbersAsNumbers) {
  QString error;
  EXPECT_EQ(readDif(readAll(saved("listado.dif")), error), kCells);
  EXPECT_EQ(error, QString());
}

TEST_F(ListadoTest, TheWorkbooksSheetHoldsEveryCell) {
  const QString cells = python(kXlsxCells, saved("listado.xlsx"));
  EXPECT_EQ(cells, kCells.join(QLatin1Char('\n')) + '\n');
}

const QStringList kFilters = {
    "PDF (*.pdf)",   "PNG (*.png)",   "BMP (*.bmp)", "JPEG (*.jpg *.jpeg)", "Texto (*.txt)", "CSV (*.csv)",
    "HTML (*.html *.htm)", "XHTML (*.xhtml)", "RTF (*.rtf)", "SYLK (*.slk)", "DIF (*.dif)", "Excel (*.xlsx)",
};

// The user's path: "Guardar como..." in the preview, the format picked by its
// name in the dialog, a name typed without suffix.
TEST_F(ListadoTest, TheSaveDialogOffersEveryFormatByName) {
  ReportPreview preview(list);
  QStringList offered;
  QTimer::singleShot(0, &preview, [&] {
    auto* dialog = preview.findChild<QFileDialog*>(QStringLiteral("DialogoGuardarComo"));
    ASSERT_NE(dialog, nullptr);
    offered = dialog->nameFilters();
    dialog->selectNameFilter(QStringLiteral("CSV (*.csv)"));
    dialog->selectFile(dir.filePath(QStringLiteral("desde_dialogo")));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  preview.saveAction()->trigger();
  EXPECT_EQ(offered, kFilters);
  EXPECT_EQ(saveFilters(), kFilters);
  EXPECT_EQ(readAll(dir.filePath(QStringLiteral("desde_dialogo.csv"))), *exportCsv(list));
}

const char* const kEverySuffix[] = {"pdf", "txt", "csv", "html", "xhtml", "rtf", "slk", "dif", "xlsx"};

// No folder, a file in the folder's place, a disk that fills up: a Spanish
// message, no file left, an older file of that name kept.
TEST_F(ListadoTest, AFailedSaveSaysSoAndLeavesNoFile) {
  QFile(dir.filePath(QStringLiteral("archivo"))).open(QIODevice::WriteOnly);
  const QByteArray older = "informe anterior";
  for (const char* suffix : kEverySuffix) {
    const QString name = QStringLiteral("informe.") + QLatin1String(suffix);
    for (const QString& path : {dir.filePath(QStringLiteral("falta/") + name),
                                dir.filePath(QStringLiteral("archivo/") + name)}) {
      platform::RecordingUi ui;
      const platform::ScopedUi scope(ui);
      ReportPreview preview(list);
      preview.chooseFile = [&](QWidget*) { return path; };
      preview.saveAction()->trigger();
      ASSERT_EQ(ui.events().size(), 1u) << suffix;
      EXPECT_EQ(ui.events()[0].textUtf8,
                QStringLiteral("No se pudo guardar el informe en «%1». Compruebe que la carpeta existe, que se puede "
                               "escribir en ella y que queda sitio en el disco.")
                    .arg(path)
                    .toStdString());
    }
    const QString path = dir.filePath(name);
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(older);
    }
    bool saved = true;
    {
      const velmarin::test::LimiteArchivo full(64);
      saved = ReportPreview(list).saveAs(path);
    }
    EXPECT_FALSE(saved) << suffix;
    EXPECT_EQ(readAll(path), older) << suffix;
    QFile::remove(path);
  }
  const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
  EXPECT_EQ(left, QStringList({"archivo", "profes.dbf"}));
}

// ---- grids ----

// A timetable-like band: a background label with no text behind the whole
// grid, a day's caption as tall as its three rows, the rows' texts, and a
// text cut to no room: the rows stay rows.
TEST(LineasTest, ATallTextStaysInTheLineItBeginsIn) {
  Report report;
  report.page.widthMm = 150;
  report.page.heightMm = 100;
  report.detail().height = 64;
  const auto label = [&](const QString& text, QRectF place) {
    Label& l = report.detail().add<Label>();
    l.text = text;
    l.geometry = place;
  };
  label(QString(), QRectF(0, 0, 40, 60));
  label(QStringLiteral("Lunes"), QRectF(0, 0, 40, 60));
  label(QStringLiteral("oculto"), QRectF(60, 0, 40, 0));
  for (int row = 0; row < 3; ++row) {
    label(QStringLiteral("a%1").arg(row + 1), QRectF(60, row * 20, 40, 16));
    label(QStringLiteral("b%1").arg(row + 1), QRectF(110, row * 20, 40, 16));
  }
  const TextTable table = textTable(layoutReport(report));
  ASSERT_EQ(table.columns, 3);
  EXPECT_EQ(linesOf(table), QStringList({"Lunes|a1|b1", "|a2|b2", "|a3|b3"}));
}

// A report whose detail rows each print a declared table, below a page
// header read by its places: the tables' names need mending (characters a
// sheet name may not hold, two names alike but for case, one too long); a
// cell spans three rows but the third has a cell of its own; "12" is a
// number.
class TablasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    report.page.widthMm = 150;
    report.page.heightMm = 100;
    Label& title = report.pageHeader().add<Label>();
    title.text = QStringLiteral("Cabecera");
    title.geometry = QRectF(0, 0, 200, 16);
    report.pageHeader().height = 20;
    Label& printed = report.detail().add<Label>();
    printed.geometry = QRectF(0, 0, 100, 16);
    report.detail().height = 20;
    report.detailData.needData = [this] { return next < static_cast<int>(kNames.size()); };
    report.detail().beforePrint = [this, &printed](Band& band, bool&) {
      printed.text = QStringLiteral("impreso");
      GridTable table;
      table.name = kNames[static_cast<std::size_t>(next)];
      table.heading = {QStringLiteral("Título %1").arg(next + 1)};
      table.put({0, 1, 1, 1, QStringLiteral("Lunes")});
      table.put({1, 0, 1, 1, QStringLiteral("9:00")});
      table.put({1, 1, 3, 1, QStringLiteral("MAT\n1A")});
      table.put({2, 0, 1, 1, QStringLiteral("10:00")});
      table.put({3, 0, 1, 1, QStringLiteral("11:00")});
      table.put({3, 1, 1, 1, QStringLiteral("12")});
      band.table = static_cast<int>(report.tables.size());
      report.tables.push_back(std::move(table));
      ++next;
    };
    list = layoutReport(report);
  }

  const std::vector<QString> kNames = {QStringLiteral("A/B:C"), QStringLiteral("a?b*c"), QString(40, QLatin1Char('x'))};
  QTemporaryDir dir;
  Report report;
  int next = 0;
  PageList list;
};

// The page header's line, then each table's block (its number in %1)
// after the separator between blocks.
QString threeTables(const QString& header, const QString& separator, const QString& block) {
  QString out = header;
  for (int t = 1; t <= 3; ++t) out += separator + block.arg(t);
  return out;
}

TEST_F(TablasTest, CsvWritesEachTableAsABlockEveryCellItsText) {
  ASSERT_EQ(list.tables.size(), 3u);
  const QString expected = threeTables(QStringLiteral("Cabecera,\r\n"), QStringLiteral(",\r\n"),
                                       QStringLiteral("Título %1,\r\n"
                                                      ",Lunes\r\n"
                                                      "9:00,\"MAT\n1A\"\r\n"
                                                      "10:00,\"MAT\n1A\"\r\n"
                                                      "11:00,12\r\n"));
  EXPECT_EQ(*exportCsv(list), QByteArray("\xEF\xBB\xBF") + expected.toUtf8());
}

TEST_F(TablasTest, TextKeepsEachTablesColumns) {
  const QString expected = threeTables(QStringLiteral("Cabecera\n"), QStringLiteral("\n"),
                                       QStringLiteral("Título %1\n"
                                                      "       Lunes\n"
                                                      "9:00   MAT 1A\n"
                                                      "10:00  MAT 1A\n"
                                                      "11:00  12\n"));
  EXPECT_EQ(QString::fromUtf8(*exportText(list)), expected);
}

// Every sheet of the workbook by openpyxl: its name, its rows ("|" between
// cells, a number marked "#"), its merged ranges.
constexpr const char* kXlsxSheets = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print('sheet:' + sheet.title)
    for row in sheet.iter_rows():
        print('|'.join('' if c.value is None else ('#' if isinstance(c.value, (int, float)) else '') +
                       str(c.value).replace('\n', '/') for c in row))
    for r in sorted(str(m) for m in sheet.merged_cells.ranges):
        print('merged:' + r)
)";

TEST_F(TablasTest, EachTableIsASheetWithAValidUniqueNameAndItsSpansMerged) {
  const QString path = dir.filePath(QStringLiteral("tablas.xlsx"));
  ASSERT_TRUE(writeWholeFile(path, *exportXlsx(list)));
  QString sheet = QStringLiteral(
      "Título %1|\n"
      "|Lunes\n"
      "9:00|MAT/1A\n"
      "10:00|\n"
      "11:00|#12\n"
      "merged:B3:B4\n");
  const QString expected = QStringLiteral("sheet:Informe\nCabecera\n") + QStringLiteral("sheet:A_B_C\n") +
                           sheet.arg(1) + QStringLiteral("sheet:a_b_c (2)\n") + sheet.arg(2) + QStringLiteral("sheet:") +
                           QString(31, QLatin1Char('x')) + QLatin1Char('\n') + sheet.arg(3);
  EXPECT_EQ(python(kXlsxSheets, path), expected);
}

}  // namespace
