// A borderless window dragged by its background: it follows the pointer,
// never leaves the screen's available area, and a press that a control takes
// itself does not move it.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <utility>

#include <gtest/gtest.h>

#include "platform/widgets/arrastreventana.h"

namespace {

using platform::widgets::ArrastreVentana;

class ArrastreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ventana_.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* capa = new QVBoxLayout(&ventana_);
    panel_ = new QFrame(&ventana_);
    panel_->setFrameShape(QFrame::StyledPanel);
    panel_->setMinimumSize(200, 100);
    auto* dentro = new QVBoxLayout(panel_);
    etiqueta_ = new QLabel(QStringLiteral("Asistente"), panel_);
    dentro->addWidget(etiqueta_);
    boton_ = new QPushButton(QStringLiteral("&Cerrar"), &ventana_);
    capa->addWidget(panel_);
    capa->addWidget(boton_);
    ArrastreVentana::Instala(ventana_);
    ventana_.show();
    ventana_.move(kInicio);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana_));
    ASSERT_EQ(ventana_.pos(), kInicio);
  }

  // Presses on w at its point desde and drags the pointer by each step in
  // turn, as a hand does; each point is taken where the pointer is on the
  // screen, wherever the window has gone.
  void Arrastra(QWidget& w, QPoint desde, std::initializer_list<QPoint> pasos) {
    QPoint puntero = w.mapToGlobal(desde);
    QTest::mousePress(&w, Qt::LeftButton, {}, desde);
    for (const QPoint& paso : pasos) {
      puntero += paso;
      QTest::mouseMove(&w, w.mapFromGlobal(puntero));
    }
    QTest::mouseRelease(&w, Qt::LeftButton, {}, w.mapFromGlobal(puntero));
  }

  QRect Area() const { return ventana_.screen()->availableGeometry(); }

  static constexpr QPoint kInicio{100, 80};
  QDialog ventana_;
  QFrame* panel_ = nullptr;
  QLabel* etiqueta_ = nullptr;
  QPushButton* boton_ = nullptr;
};

TEST_F(ArrastreTest, SigueAlPunteroDesdeElFondoYDesdeUnaEtiqueta) {
  const std::pair<const char*, QWidget*> casos[] = {{"panel", panel_}, {"etiqueta", etiqueta_}};
  for (const auto& [donde, widget] : casos) {
    SCOPED_TRACE(donde);
    ventana_.move(kInicio);
    Arrastra(*widget, QPoint(5, 5), {QPoint(10, 4), QPoint(20, 16)});
    EXPECT_EQ(ventana_.pos(), kInicio + QPoint(30, 20));
  }
  // The window's own margin is background too.
  ventana_.move(kInicio);
  Arrastra(ventana_, QPoint(2, 2), {QPoint(-40, 15)});
  EXPECT_EQ(ventana_.pos(), kInicio + QPoint(-40, 15));
}

TEST_F(ArrastreTest, UnBotonPulsadoNoMueveLaVentana) {
  Arrastra(*boton_, QPoint(5, 5), {QPoint(30, 30)});
  EXPECT_EQ(ventana_.pos(), kInicio);
  // Without a button held, the pointer moves alone.
  QTest::mouseMove(panel_, QPoint(40, 40));
  EXPECT_EQ(ventana_.pos(), kInicio);
}

TEST_F(ArrastreTest, NuncaSaleDelAreaDeLaPantalla) {
  const QRect area = Area();
  const QSize tamano = ventana_.frameGeometry().size();
  Arrastra(*panel_, QPoint(5, 5), {QPoint(-5000, -5000)});
  EXPECT_EQ(ventana_.pos(), area.topLeft());
  Arrastra(*panel_, QPoint(5, 5), {QPoint(5000, 5000)});
  EXPECT_EQ(ventana_.pos(), QPoint(area.right() + 1 - tamano.width(), area.bottom() + 1 - tamano.height()));
}

}  // namespace
