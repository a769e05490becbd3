// A tab widget that asks before the planner changes its page: every way the
// planner has (a click on a tab, the arrow keys on the bar, Ctrl+Tab) asks with the page it would show; a refusal leaves the
// current page shown, the target never shown and no currentChanged; a
// consent changes the page once. The program's own setCurrentIndex is not
// asked about.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/widgets/pestanas_permiso.h"

namespace {

using platform::widgets::PestanasConPermiso;

constexpr int kPaginas = 3;

class PestanasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < kPaginas; ++i) {
      auto* pagina = new QLabel(QStringLiteral("Página %1").arg(i));
      pagina->installEventFilter(&muestras_);
      pestanas_.addTab(pagina, QStringLiteral("Pestaña %1").arg(i));
    }
    pestanas_.resize(600, 200);
    pestanas_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pestanas_));
    QObject::connect(&pestanas_, &QTabWidget::currentChanged, [this](int i) { cambios_.push_back(i); });
    pestanas_.PermiteCambio = [this](int nueva) {
      pedidas_.push_back(nueva);
      return permitir_;
    };
    muestras_.veces.assign(kPaginas, 0);
  }

  // Show events of each page.
  class Muestras : public QObject {
   public:
    explicit Muestras(const QTabWidget& pestanas) : veces(kPaginas, 0), pestanas_(pestanas) {}
    std::vector<int> veces;

   protected:
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() != QEvent::Show) return false;
      for (int i = 0; i < kPaginas; ++i)
        if (pestanas_.widget(i) == o) ++veces[static_cast<std::size_t>(i)];
      return false;
    }

   private:
    const QTabWidget& pestanas_;
  };

  QTabBar& Barra() { return *pestanas_.tabBar(); }
  void Clic(int i) { QTest::mouseClick(&Barra(), Qt::LeftButton, {}, Barra().tabRect(i).center()); }

  PestanasConPermiso pestanas_;
  Muestras muestras_{pestanas_};
  std::vector<int> cambios_, pedidas_;
  bool permitir_ = false;
};

TEST_F(PestanasTest, CadaManeraDeCambiarPreguntaYUnRechazoNoMuestraNada) {
  const std::vector<std::pair<const char*, std::function<void()>>> maneras = {
      {"click", [this] { Clic(2); }},
      {"arrow key", [this] { QTest::keyClick(&Barra(), Qt::Key_Right); }},
      {"Ctrl+Tab", [this] { QTest::keyClick(&pestanas_, Qt::Key_Tab, Qt::ControlModifier); }},
  };
  const std::vector<int> esperadas = {2, 1, 1};
  for (std::size_t k = 0; k < maneras.size(); ++k) {
    SCOPED_TRACE(maneras[k].first);
    for (const bool permitir : {false, true}) {
      SCOPED_TRACE(permitir ? "allowed" : "refused");
      pestanas_.PermiteCambio = {};
      pestanas_.setCurrentIndex(0);
      pestanas_.PermiteCambio = [this](int nueva) {
        pedidas_.push_back(nueva);
        return permitir_;
      };
      QApplication::processEvents();
      cambios_.clear();
      pedidas_.clear();
      muestras_.veces.assign(kPaginas, 0);
      permitir_ = permitir;
      maneras[k].second();
      QApplication::processEvents();
      const int destino = esperadas[k];
      EXPECT_EQ(pedidas_, std::vector<int>{destino});
      const int queda = permitir ? destino : 0;
      EXPECT_EQ(pestanas_.currentIndex(), queda);
      EXPECT_EQ(Barra().currentIndex(), queda);
      EXPECT_TRUE(pestanas_.widget(queda)->isVisible());
      EXPECT_EQ(pestanas_.widget(destino)->isVisible(), permitir);
      EXPECT_EQ(muestras_.veces[static_cast<std::size_t>(destino)], permitir ? 1 : 0);
      EXPECT_EQ(cambios_, permitir ? std::vector<int>{destino} : std::vector<int>{});
    }
  }
}

// The program's own change is not asked about; a click on the tab shown
// asks nothing either.
TEST_F(PestanasTest, ElProgramaCambiaSinPreguntar) {
  pestanas_.setCurrentIndex(1);
  EXPECT_EQ(pestanas_.currentIndex(), 1);
  Clic(1);
  EXPECT_TRUE(pedidas_.empty());
  EXPECT_EQ(cambios_, std::vector<int>{1});
}

// The question may itself bring another page forward: that one stays.
TEST_F(PestanasTest, LaPreguntaPuedeTraerOtraPagina) {
  pestanas_.PermiteCambio = [this](int) {
    pestanas_.setCurrentIndex(1);
    return true;
  };
  Clic(2);
  QApplication::processEvents();
  EXPECT_EQ(pestanas_.currentIndex(), 1);
  EXPECT_TRUE(pestanas_.widget(1)->isVisible());
  EXPECT_FALSE(pestanas_.widget(2)->isVisible());
  EXPECT_EQ(muestras_.veces[2], 0);
}

}  // namespace
