// "Publicar en la web" and "Exportar a calendario" in the real Palvex on a
// real X server (Xvfb), as a planner uses them: the example school opened
// and generated (every session placed, the checker clean), each command
// chosen from "&Soluciones", its dialog filled and accepted; every teacher,
// group and room of the school gets its page and its calendar, the index
// lists them all, and the program says what it wrote. The two dialogs as
// the planner fills them (CAPTURA_WEB, CAPTURA_CALENDARIO) and the
// published index in Chromium (CAPTURA_INDICE) are left as pictures; so is
// the closing message of calendars over a course of holidays
// (CAPTURA_AVISO_CALENDARIO).
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "carpeta_programa.h"
#include "chromium.h"
#include "palvex_xvfb.h"
#include "platform/tempfolder.h"
#include "platform/ui/recordingui.h"
#include "publishing/datos/publicacion.h"
#include "shell/mainform.h"
#include "shell/marcos.h"
#include "shell/ui_qt.h"
#include "solutions/dialogos_modales.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 5000;
constexpr char kCentro[] = "IES Río Velmarín";

using velmarin::test::Captura;
using velmarin::test::Item;

class PublicarXvfb : public velmarin::test::CarpetaPrograma {
 protected:
  // The names every published entity's files get, with an extension.
  std::vector<std::string> Esperados(const char* extension) const {
    std::vector<std::string> nombres;
    for (const auto& lista : publicacion_.entidades)
      for (const EntidadPublicada& e : lista) nombres.push_back(e.archivo + extension);
    std::sort(nombres.begin(), nombres.end());
    return nombres;
  }

  static std::vector<std::string> Archivos(const fs::path& carpeta, const char* extension) {
    std::vector<std::string> nombres;
    for (const auto& e : fs::directory_iterator(carpeta))
      if (e.path().extension() == extension && e.path().stem() != "index") nombres.push_back(e.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
  }

  int MensajesCon(std::string_view parte) const {
    int cuantos = 0;
    for (const auto& mensaje : ui_.messages()) cuantos += mensaje.textUtf8.find(parte) != std::string::npos;
    return cuantos;
  }

  velmarin::test::CasaPropia casa_{carpeta_ / "casa"};
  platform::RecordingUi ui_;
  Publicacion publicacion_;
};

// Runs haz once on the first message box that shows, from a timer.
void AlAparecerCaja(std::function<void(QMessageBox&)> haz) {
  auto* reloj = new QTimer(qApp);
  reloj->setInterval(20);
  QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, haz] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caja || !caja->isVisible()) return;
    reloj->stop();
    reloj->deleteLater();
    haz(*caja);
  });
  reloj->start();
}

void Escribe(QWidget& dialogo, const char* control, const fs::path& valor) {
  auto* edit = dialogo.findChild<QLineEdit*>(QString::fromLatin1(control));
  ASSERT_NE(edit, nullptr) << control;
  edit->setText(QString::fromStdString(valor.string()));
}

TEST_F(PublicarXvfb, LaWebYLosCalendariosDelEjemploGenerado) {
  const fs::path web = carpeta_ / "EJEMPLO-web";
  const fs::path calendario = carpeta_ / "EJEMPLO-calendario";
  EXPECT_EQ(velmarin::test::EnPalvex(ui_, [&] {
              velmarin::test::AbreEjemplo(carpeta_ / "EJEMPLO.DAT", kEsperaMs);
              velmarin::test::GeneraTodasLasSesiones(ui_, platform::Answer::Yes);
              publicacion_ = RecogePublicacion({});
              ASSERT_TRUE(publicacion_.sinColocar.empty());

              PulsaCuandoAparezca("BAceptar", [&](QWidget& d) {
                Escribe(d, "EdCentro", kCentro);
                EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("EdCarpeta"))->text().toStdString(), web.string())
                    << "beside the open timetable";
                d.findChild<QRadioButton*>(QStringLiteral("RBNombres"))->setChecked(true);
                Captura(d, CAPTURA_WEB);
              });
              Item("MPublicarWeb")->trigger();

              PulsaCuandoAparezca("BAceptar", [&](QWidget& d) {
                d.findChild<QPlainTextEdit*>(QStringLiteral("MFestivos"))
                    ->setPlainText(QStringLiteral("12/10/2026\n23/12/2026 - 07/01/2027"));
                Captura(d, CAPTURA_CALENDARIO);
              });
              Item("MExportarCalendario")->trigger();
            }),
            0);

  ASSERT_TRUE(fs::exists(web / "index.html"));
  EXPECT_EQ(Archivos(web, ".html"), Esperados(".html"));
  EXPECT_EQ(Archivos(calendario, ".ics"), Esperados(".ics"));
  EXPECT_EQ(MensajesCon("Se ha publicado la web"), 1);
  EXPECT_EQ(MensajesCon("Se han exportado los calendarios: " + std::to_string(Esperados("").size()) + " archivos"), 1);
  EXPECT_EQ(MensajesCon("sin colocar"), 0);

  const test_support::Ejecucion captura = test_support::CapturaChromium(web / "index.html", CAPTURA_INDICE);
  EXPECT_EQ(captura.estado, 0) << captura.errores;
  EXPECT_TRUE(fs::exists(CAPTURA_INDICE));
  const test_support::Ejecucion dom = test_support::DomChromium(web / "index.html");
  EXPECT_NE(dom.salida.find(kCentro), std::string::npos);
  for (const auto& lista : publicacion_.entidades)
    for (const EntidadPublicada& e : lista)
      EXPECT_NE(dom.salida.find("href=\"" + e.archivo + ".html\""), std::string::npos) << e.archivo;
}

// The calendars of the example as it opens (sessions not placed yet) over
// a week of holidays, with the program's own message boxes: the closing
// message says the calendars lack the unplaced sessions and hold no class,
// with no word of a web; it is left as a picture (CAPTURA_AVISO_CALENDARIO).
TEST_F(PublicarXvfb, ElCalendarioDiceLoQueLeFalta) {
  const fs::path calendario = carpeta_ / "EJEMPLO-calendario";
  std::string aviso;
  EXPECT_EQ(velmarin::test::EnPalvex(ui_, [&] {
              velmarin::test::AbreEjemplo(carpeta_ / "EJEMPLO.DAT", kEsperaMs);
              publicacion_ = RecogePublicacion({});
              ASSERT_GT(publicacion_.sinColocar.size(), 1u);
              UiQt real;  // the program's own message boxes
              real.FijaVentana(MainForm);
              const platform::ScopedUi conCajas(real);
              PulsaCuandoAparezca("BAceptar", [&](QWidget& d) {
                d.findChild<QDateEdit*>(QStringLiteral("DEDesde"))->setDate(QDate(2026, 12, 21));
                d.findChild<QDateEdit*>(QStringLiteral("DEHasta"))->setDate(QDate(2026, 12, 27));
                d.findChild<QPlainTextEdit*>(QStringLiteral("MFestivos"))
                    ->setPlainText(QStringLiteral("21/12/2026 - 25/12/2026"));
                AlAparecerCaja([&aviso](QMessageBox& caja) {
                  Captura(caja, CAPTURA_AVISO_CALENDARIO);
                  aviso = caja.text().toStdString();
                  caja.accept();
                });
              });
              Item("MExportarCalendario")->trigger();
            }),
            0);
  EXPECT_EQ(aviso, "Se han exportado los calendarios: " + std::to_string(Esperados("").size()) + " archivos en «" +
                       calendario.string() + "».\n" + std::to_string(publicacion_.sinColocar.size()) +
                       " sesiones están sin colocar: no están en los calendarios.\nDel 2026-12-21 al 2026-12-27 no "
                       "queda ningún día de clase: todos son festivos o no son días de la semana del horario. Los "
                       "calendarios no tienen ninguna clase.");
  EXPECT_EQ(Archivos(calendario, ".ics"), Esperados(".ics"));
}

}  // namespace
