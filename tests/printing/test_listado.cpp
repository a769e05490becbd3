// The page pattern of the list reports (paper step, header, logo), laid
// out offscreen, written to PDF and read back with poppler's tools.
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
#include "printing/report/listado.h"
#include "printing/report/painting.h"
#include "printing/escuela_impresa.h"
#include "shell/programa.h"

namespace {

using report::Label;

// An answer to the paper dialog: the items to choose and whether to accept.
struct Respuesta {
  int papel = 0;
  int orienta = 0;
  bool acepta = true;
};

// Answers the paper dialogs in turn and records the items each opened at.
class PapelRespondido {
 public:
  explicit PapelRespondido(std::vector<Respuesta> respuestas) : respuestas_(std::move(respuestas)) {
    antes_ = TFormConfImp::Ejecutor();
    TFormConfImp::Ejecutor() = [this](TFormConfImp& d) {
      abiertoEn.push_back({d.PapelIndex(), d.OrientaIndex(), true});
      EXPECT_EQ(FormConfImp, &d);
      titulos.push_back(d.windowTitle());
      const Respuesta r = respuestas_.at(abiertoEn.size() - 1);
      d.FijaPapel(r.papel);
      d.FijaOrienta(r.orienta);
      return r.acepta ? QDialog::Accepted : QDialog::Rejected;
    };
  }
  ~PapelRespondido() { TFormConfImp::Ejecutor() = antes_; }
  std::vector<Respuesta> abiertoEn;
  QStringList titulos;

 private:
  std::vector<Respuesta> respuestas_;
  std::function<int(TFormConfImp&)> antes_;
};

class ListadoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    carpetaAntes_ = gCarpetaPrograma;
    CopiaTexto(gCarpetaPrograma, dir_.path().toStdString());
  }
  void TearDown() override { CopiaTexto(gCarpetaPrograma, carpetaAntes_); }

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
  Lista(report::Report& QR, int filas, int columnas) {
    QR.printIfEmpty = false;
    for (int c = 0; c < columnas; ++c) {
      const double x = c == 0 ? 0 : 60 + 100.0 * (c - 1);
      const double w = c == 0 ? 55 : 95;
      auto& titulo = QR.pageHeader().add<Label>();
      titulo.geometry = QRectF(x, kArribaTitulosListado, w, 16);
      titulo.text = QStringLiteral("C%1").arg(c);
      auto& celda = QR.detail().add<Label>();
      celda.geometry = QRectF(x, 0, w, 16);
      celdas.push_back(&celda);
    }
    QR.detail().height = 18;
    QR.beforePrint = [this](bool&) { fila = -1; };
    QR.detailData.needData = [this, filas] {
      if (++fila >= filas) return false;
      for (std::size_t c = 0; c < celdas.size(); ++c) celdas[c]->text = QStringLiteral("f%1c%2").arg(fila).arg(c);
      return true;
    };
  }
  int fila = -1;
  std::vector<Label*> celdas;
};

TEST_F(ListadoTest, ThePaperStepOpensAtA4PortraitEveryTimeAndOnlyOkConfirms) {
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
    EXPECT_TRUE(b->text().isEmpty());
    EXPECT_FALSE(b->icon().isNull());
  }
}

TEST_F(ListadoTest, TheHeaderShowsTitleCentreProductDateAndTheLogoFoundWhateverItsCase) {
  QImage logo(20, 20, QImage::Format_RGB32);
  logo.fill(Qt::red);
  ASSERT_TRUE(logo.save(dir_.filePath(QStringLiteral("LOGOVM.BMP")), "BMP"));
  PapelRespondido papel({{0, 0, true}, {0, 0, true}});
  report::Report QR;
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
  const QPointF enLogo = report::PageSetup().usablePixels().topLeft() + QPointF(20, 20);
  EXPECT_EQ(pagina.pixelColor(enLogo.toPoint()), QColor(Qt::red));

  // Without the file, no picture.
  QFile::remove(dir_.filePath(QStringLiteral("LOGOVM.BMP")));
  report::Report sinLogo;
  const TPatronListado otro(sinLogo, nullptr, QStringLiteral("Lista"));
  EXPECT_EQ(otro.QRImage1, nullptr);
  EXPECT_EQ(otro.QRLabel7.text, QStringLiteral("VelMarin O15"));
}

}  // namespace
