// Palvex started as the program starts it, on a real X server (Xvfb): the
// main window as the user first sees it, checked on its widgets and left as
// a picture (CAPTURA) for a person to look at.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "app/arranque.h"
#include "platform/ui/recordingui.h"
#include "shell/mainform.h"
#include "shell/paneles.h"

namespace {

// Far more colours than a blank or one-colour picture has.
constexpr int kMinColores = 8;

class VentanaXvfb : public ::testing::Test {
 protected:
  VentanaXvfb() : anterior_(std::filesystem::current_path()) {
    std::string plantilla = (std::filesystem::temp_directory_path() / "xvfb-XXXXXX").string();
    if (!mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp");
    carpeta_ = plantilla;
    std::filesystem::current_path(carpeta_);
  }
  ~VentanaXvfb() override {
    std::filesystem::current_path(anterior_);
    std::error_code error;
    std::filesystem::remove_all(carpeta_, error);
  }

  std::filesystem::path anterior_;
  std::filesystem::path carpeta_;
  platform::RecordingUi ui_;
};

// The caption the X server holds for the window, as a window manager shows
// it in the title bar.
QString TituloX(const QWidget& ventana) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return {};
  xcb_connection_t* conexion = x11->connection();
  auto atomo = [conexion](const char* nombre) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(conexion, xcb_intern_atom(conexion, 0, std::strlen(nombre), nombre), nullptr);
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
  };
  const xcb_atom_t nombreVentana = atomo("_NET_WM_NAME");
  const xcb_atom_t utf8 = atomo("UTF8_STRING");
  constexpr std::uint32_t kLargoMaximo = 1024;
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      conexion, xcb_get_property(conexion, 0, static_cast<xcb_window_t>(ventana.winId()), nombreVentana, utf8, 0,
                                 kLargoMaximo),
      nullptr);
  if (!r) return {};
  const QString titulo = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r)),
                                           xcb_get_property_value_length(r));
  std::free(r);
  return titulo;
}

bool Visible(const char* nombre) {
  const auto* widget = MainForm->findChild<QWidget*>(QString::fromLatin1(nombre));
  return widget && widget->isVisible();
}

int Colores(const QImage& imagen) {
  QSet<QRgb> colores;
  for (int y = 0; y < imagen.height(); y += 4)
    for (int x = 0; x < imagen.width(); x += 4) colores.insert(imagen.pixel(x, y));
  return static_cast<int>(colores.size());
}

// Runs once the message loop of Palvex is up: looks at the window, takes
// its picture and closes it.
void MiraYCierra() {
  ASSERT_NE(MainForm, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
  EXPECT_EQ(QGuiApplication::platformName(), "xcb");
  EXPECT_EQ(MainForm->windowTitle(), "Velmarin");
  QCoreApplication::processEvents();
  EXPECT_EQ(TituloX(*MainForm), "Velmarin");
  EXPECT_TRUE(MainForm->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(MainForm->frameGeometry().size(), MainForm->screen()->availableGeometry().size());
  EXPECT_TRUE(Visible("MenuInicio"));
  EXPECT_FALSE(Visible("MenuDatos"));
  EXPECT_TRUE(Visible("PanelSBAbrir"));
  for (const char* oculto : {"PanelSBGuardar", "PanelSBDatos", "PanelSBSoluc"}) EXPECT_FALSE(Visible(oculto)) << oculto;
  TPaneles& paneles = MainForm->Paneles();
  EXPECT_TRUE(Visible("StatusLine"));
  EXPECT_EQ(paneles.TextoEstado->width(), 250);
  EXPECT_EQ(paneles.OvcMeter1->width(), 100);
  EXPECT_EQ(paneles.AvisoEstado->width(), 50);

  const QImage imagen = MainForm->screen()->grabWindow(MainForm->winId()).toImage();
  ASSERT_FALSE(imagen.isNull());
  EXPECT_EQ(imagen.size(), MainForm->size() * MainForm->devicePixelRatio());
  EXPECT_GT(Colores(imagen), kMinColores);
  EXPECT_TRUE(imagen.save(QStringLiteral(CAPTURA)));
  MainForm->close();
}

TEST_F(VentanaXvfb, ArrancaMaximizadaConElMenuDeInicioYSoloElPanelDeAbrir) {
  QTimer::singleShot(0, [] {
    MiraYCierra();
    // A failed check above returned early: the window must close anyway.
    if (MainForm && MainForm->isVisible()) MainForm->close();
  });
  EXPECT_EQ(EjecutaPalvex(&ui_), 0);
  EXPECT_TRUE(ui_.messages().empty());
  EXPECT_TRUE(std::filesystem::exists(carpeta_ / "VELMARIN.CFG"));
}

}  // namespace
