// The page pattern of the list reports (paper step, header, logo) and the
// columns that go on further horizontal pages, laid out offscreen, written
// to PDF and read back with poppler's tools.
#include <gtest/gtest.h>

#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/cadenas.h"
#include "printing/dialogos/formconfimp.h"
#include "printing/escuela_impresa.h"
#include "printing/listado/listado.h"
#include "printing/papel_respondido.h"
#include "printing/report/columnpages.h"
#include "printing/report/painting.h"
#include "shell/archivos/programa.h"

namespace {

using report::Label;

struct Palabra {
  QString texto;
  double x = 0;
  // Counted from 1 by PalabrasPdf, so the first page is 1 and not 0.
  int pagina = 0;
};

// The words of a PDF with their left edge in points and their page.
std::vector<Palabra> PalabrasPdf(const QString& pdf) {
  const QString html = impresa::Ejecuta(PDFTOTEXT, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  static const QRegularExpression pagina(QStringLiteral("<page "));
  // Takes the left edge and the raw text of a word; the text keeps the HTML escapes of the -bbox
  // output, which does not matter for plain marks such as "f0c7".
  static const QRegularExpression palabra(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  std::vector<Palabra> palabras;
  int n = 0;
  // Splitting on the page tag leaves the HTML header as piece 0, which holds no words, so piece n
  // is page n: a two-page PDF gives three pieces, numbered 0, 1 and 2.
  for (const QString& trozo : html.split(pagina)) {
    for (auto it = palabra.globalMatch(trozo); it.hasNext();) {
      const auto m = it.next();
      palabras.push_back({m.captured(2), m.captured(1).toDouble(), n});
    }
    ++n;
  }
  return palabras;
}

// Points the global program folder at a temporary directory for each test, so the logo is looked
// up among the files the test itself puts there. The earlier folder is kept and put back in
// TearDown, because the global outlives the test.
class ListadoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    carpetaAntes_ = gCarpetaPrograma;
    CopiaTexto(gCarpetaPrograma, dir_.path().toStdString());
  }
  void TearDown() override { CopiaTexto(gCarpetaPrograma, carpetaAntes_); }

  // Returns the path even when writing fails; the failed expectation marks the test, and the
  // reading that follows then works on whatever is there.
  QString Pdf(const report::PageList& paginas, const char* nombre) {
    const QString ruta = dir_.filePath(QString::fromLatin1(nombre));
    EXPECT_TRUE(report::writePdf(paginas, ruta));
    return ruta;
  }

  QTemporaryDir dir_;
  std::string carpetaAntes_;
};

// A list of `filas` rows and `columnas` columns 100 pixels apart after a
// first column of 60: headings "Cn" on the header, cells "fNcN" below.
struct Lista {
  // The report's callbacks capture this object, and the label pointers belong to the report's
  // bands. Both must therefore stay alive, and the Lista must not be copied or moved, while the
  // report is laid out.
  Lista(report::Report& QR, int filas, int columnas) {
    QR.printIfEmpty = false;
    for (int c = 0; c < columnas; ++c) {
      // Column 0 fills 0 to 55, column 1 starts at 60 and column 7 at 60 + 100 * 6 = 660. Each
      // leaves a gap of 5 pixels before the next.
      const double x = c == 0 ? 0 : 60 + 100.0 * (c - 1);
      const double w = c == 0 ? 55 : 95;
      auto& titulo = QR.pageHeader().add<Label>();
      titulo.geometry = QRectF(x, kArribaTitulosListado, w, 16);
      titulo.text = QStringLiteral("C%1").arg(c);
      auto& celda = QR.detail().add<Label>();
      celda.geometry = QRectF(x, 0, w, 16);
      celdas.push_back(&celda);
      // Heading and cell are listed under the same column, so that they move to another page
      // together.
      columnasInforme.push_back({x, w, {&titulo, &celda}});
    }
    QR.detail().height = 18;
    // Back to before the first row, so that the same report can be laid out more than once.
    QR.beforePrint = [this](bool&) { fila = -1; };
    QR.detailData.needData = [this, filas] {
      // The row advances before the test: with 3 rows, the calls give rows 0, 1 and 2, and the
      // fourth call ends the data.
      if (++fila >= filas) return false;
      for (std::size_t c = 0; c < celdas.size(); ++c) celdas[c]->text = QStringLiteral("f%1c%2").arg(fila).arg(c);
      return true;
    };
  }
  int fila = -1;
  std::vector<Label*> celdas;
  std::vector<report::ReportColumn> columnasInforme;
};

TEST_F(ListadoTest, ThePaperStepOpensAtA4PortraitEveryTimeAndOnlyOkConfirms) {
  // One answer for each pattern built below, in that order: paper, orientation, and whether OK was
  // pressed. The third opening follows two answers of A3 landscape, so finding it at 0, 0 shows
  // that nothing is remembered.
  PapelRespondido papel({{1, 1, true}, {1, 1, false}, {0, 0, true}});
  report::Report a, b, c;
  const TPatronListado confirmado(a, nullptr, QStringLiteral("Uno"));
  const TPatronListado cancelado(b, nullptr, QStringLiteral("Dos"));
  const TPatronListado siguiente(c, nullptr, QStringLiteral("Tres"));
  ASSERT_EQ(papel.abiertoEn.size(), 3u);
  for (const Respuesta& r : papel.abiertoEn) {
    EXPECT_EQ(r.papel, 0);
    EXPECT_EQ(r.orienta, 0);
  }
  EXPECT_EQ(papel.titulos, QStringList({"Imprimir en ", "Imprimir en ", "Imprimir en "}));
  // The global pointer to the dialog is null again once the steps are over.
  EXPECT_EQ(FormConfImp, nullptr);
  EXPECT_EQ(confirmado.Tag, 1);
  EXPECT_EQ(cancelado.Tag, 0);
  EXPECT_EQ(siguiente.Tag, 1);
  // The report is set up either way: the cancelled one too is on A3 landscape.
  for (const report::Report* r : {&a, &b}) {
    EXPECT_DOUBLE_EQ(r->page.widthMm, 420);
    EXPECT_DOUBLE_EQ(r->page.heightMm, 297);
    EXPECT_DOUBLE_EQ(r->page.leftMm, 10);
  }
  EXPECT_DOUBLE_EQ(c.page.widthMm, 210);
  EXPECT_DOUBLE_EQ(c.page.heightMm, 297);
}

TEST_F(ListadoTest, TheDialogHasItsComponentsAndStaysOnTop) {
  TFormConfImp d;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Imprimir en "));
  EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(d.RGPapel->objectName(), QStringLiteral("RGPapel"));
  EXPECT_EQ(d.RGPapel->title(), QStringLiteral("Tamaño de hoja"));
  EXPECT_EQ(d.RGOrienta->title(), QStringLiteral("Orientación"));
  EXPECT_EQ(d.BOK->objectName(), QStringLiteral("BOK"));
  EXPECT_EQ(d.BitBtn1->text(), QStringLiteral("Cancelar"));
  QStringList items;
  for (auto* b : d.RGPapel->findChildren<QRadioButton*>()) items << b->text();
  EXPECT_EQ(items, QStringList({"A4", "A3"}));
  const auto orienta = d.RGOrienta->findChildren<QRadioButton*>();
  ASSERT_EQ(orienta.size(), 2);
  for (auto* b : orienta) {
    // The orientations are told apart by their icons alone.
    EXPECT_TRUE(b->text().isEmpty());
    EXPECT_FALSE(b->icon().isNull());
  }
}

TEST_F(ListadoTest, TheHeaderShowsTitleCentreProductDateAndTheLogoFoundWhateverItsCase) {
  QImage logo(20, 20, QImage::Format_RGB32);
  logo.fill(Qt::red);
  // Saved in capitals, in the folder that the fixture made the program folder.
  ASSERT_TRUE(logo.save(dir_.filePath(QStringLiteral("LOGOVM.BMP")), "BMP"));
  PapelRespondido papel({{0, 0, true}, {0, 0, true}});
  report::Report QR;
  // One row is enough, but there must be one: the list sets printIfEmpty to false.
  Lista lista(QR, 1, 2);
  const TPatronListado patron(QR, nullptr, QStringLiteral("Conexiónes"), kProductoConexiones);
  ASSERT_NE(patron.QRImage1, nullptr);
  QR.printedAt = QDateTime(QDate(2026, 3, 4), QTime(9, 5));
  const QString pdf = Pdf(report::layoutReport(QR), "cabecera.pdf");
  const QString texto = impresa::TextosPdf(PDFTOTEXT, pdf).join(QString());
  EXPECT_TRUE(texto.contains(QStringLiteral("Conexiónes"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("VelMarin O14")));
  EXPECT_TRUE(texto.contains(QLocale().toString(QR.printedAt, QLocale::ShortFormat))) << texto.toStdString();
  const QImage pagina = report::renderPage(report::layoutReport(QR), 0, 96);
  // Rendered at 96 dpi, a layout pixel is an image pixel, so this point, 20 pixels in from the
  // corner of the margins, must lie on the red picture.
  const QPointF enLogo = report::PageSetup().usablePixels().topLeft() + QPointF(20, 20);
  EXPECT_EQ(pagina.pixelColor(enLogo.toPoint()), QColor(Qt::red));

  // Without the file, no picture.
  QFile::remove(dir_.filePath(QStringLiteral("LOGOVM.BMP")));
  report::Report sinLogo;
  const TPatronListado otro(sinLogo, nullptr, QStringLiteral("Lista"));
  EXPECT_EQ(otro.QRImage1, nullptr);
  // No product is passed here, so the label shows the default one instead of O14.
  EXPECT_EQ(otro.QRLabel7.text, QStringLiteral("VelMarin O15"));
}

TEST_F(ListadoTest, ColumnsPastTheEdgeGoOnFurtherPagesRepeatingTheFirst) {
  // A4 portrait: 718 pixels of room take the first column and six more.
  report::Report QR;
  Lista lista(QR, 3, 20);
  // Column 6 ends at 560 + 95 = 655 and column 7 would end at 755, past 718. The 19 columns after
  // the first split into 6, 6, 6 and 1.
  const auto paginas = report::columnPages(lista.columnasInforme, QR.page.columnWidth());
  ASSERT_EQ(paginas.size(), 4u);
  std::vector<std::size_t> vistas;
  for (const auto& p : paginas) {
    EXPECT_EQ(p.front(), 0u);
    vistas.insert(vistas.end(), p.begin() + 1, p.end());
  }
  std::vector<std::size_t> todas(19);
  std::iota(todas.begin(), todas.end(), 1);
  // Joined in page order without the repeated column 0, the pages give 1 to 19: none lost, doubled
  // or out of order.
  EXPECT_EQ(vistas, todas);

  const report::PageList hechas = report::layoutColumnPages(QR, lista.columnasInforme);
  ASSERT_EQ(hechas.pages.size(), 4u);
  const QStringList textos = impresa::TextosPdf(PDFTOTEXT, Pdf(hechas, "columnas.pdf"));
  ASSERT_EQ(textos.size(), 4);
  for (int c = 1; c < 20; ++c) {
    int paginasCon = 0;
    // The blank or line end after the number keeps "f2c1" from matching inside "f2c10".
    for (const QString& t : textos)
      if (t.contains(QStringLiteral("f2c%1 ").arg(c)) || t.contains(QStringLiteral("f2c%1\n").arg(c))) ++paginasCon;
    EXPECT_EQ(paginasCon, 1) << "column " << c;
  }
  for (const QString& t : textos) EXPECT_TRUE(t.contains(QStringLiteral("f0c0")) && t.contains(QStringLiteral("f2c0")));
  // Each continuation page starts its columns where column 1 starts.
  const auto palabras = PalabrasPdf(dir_.filePath(QStringLiteral("columnas.pdf")));
  // Column 7 is the first one moved to page 2: designed at 660, it must print at 60, where column
  // 1 stands on page 1.
  double x1 = -1, x7 = -1;
  for (const Palabra& p : palabras) {
    if (p.texto == QStringLiteral("f0c1")) x1 = p.x;
    if (p.texto == QStringLiteral("f0c7")) x7 = p.x;
  }
  EXPECT_GT(x1, 0);
  EXPECT_DOUBLE_EQ(x7, x1);
  // The items are as they were designed.
  EXPECT_DOUBLE_EQ(lista.celdas[7]->geometry.left(), 660);
  EXPECT_TRUE(lista.celdas[7]->enabled);
}

TEST_F(ListadoTest, OnA3LandscapeTheColumnsKeepTheirPlacesAndMoreFit) {
  // The answers are used up in the order of the file names below: A4 portrait first, then A3
  // landscape.
  PapelRespondido papel({{0, 0, true}, {1, 1, true}});
  std::vector<std::vector<Palabra>> palabras;
  std::vector<std::size_t> paginas;
  for (const char* nombre : {"a4.pdf", "a3.pdf"}) {
    report::Report QR;
    Lista lista(QR, 2, 12);
    const TPatronListado patron(QR, nullptr, QStringLiteral("Lista"));
    const report::PageList hechas = report::layoutColumnPages(QR, lista.columnasInforme);
    paginas.push_back(hechas.pages.size());
    palabras.push_back(PalabrasPdf(Pdf(hechas, nombre)));
  }
  // Column 11 ends at 1060 + 95 = 1155 pixels: too wide for A4, which splits the eleven columns
  // into 6 and 5, but within A3 landscape.
  EXPECT_EQ(paginas, (std::vector<std::size_t>{2, 1}));
  // The columns of the first page stand at the same places on both papers.
  for (int c = 0; c < 7; ++c) {
    const QString celda = QStringLiteral("f1c%1").arg(c);
    std::vector<double> x;
    for (const auto& ps : palabras) {
      const auto p = std::find_if(ps.begin(), ps.end(), [&](const Palabra& w) { return w.texto == celda; });
      // Column 0 is repeated on page 2 of the A4 list; the search stops at its first appearance,
      // and the page check makes sure that this is page 1. A cell missing from either paper leaves
      // fewer than two positions.
      if (p != ps.end() && p->pagina == 1) x.push_back(p->x);
    }
    ASSERT_EQ(x.size(), 2u) << celda.toStdString();
    EXPECT_NEAR(x[0], x[1], 0.01) << celda.toStdString();
  }
}

TEST_F(ListadoTest, ColumnsThatFitAreLaidOutOnceUntouched) {
  report::Report QR;
  Lista lista(QR, 2, 5);
  // Column 4 ends at 360 + 95 = 455 pixels, well inside the 718 of the page.
  EXPECT_EQ(report::columnPages(lista.columnasInforme, QR.page.columnWidth()).size(), 1u);
  const report::PageList hechas = report::layoutColumnPages(QR, lista.columnasInforme);
  ASSERT_EQ(hechas.pages.size(), 1u);
  const QString t = impresa::TextosPdf(PDFTOTEXT, Pdf(hechas, "una.pdf")).join(QString());
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(t.contains(QStringLiteral("f1c%1").arg(c)));
  // No columns give no pages at all, not one empty page.
  EXPECT_TRUE(report::columnPages({}, 100).empty());
}

}  // namespace
