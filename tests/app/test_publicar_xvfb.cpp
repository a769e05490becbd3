// "Publicar en la web" and "Exportar a calendario" in the real Palvex on a
// real X server (Xvfb), as a planner uses them: the example school opened
// and generated (every session placed, the checker clean), each command
// chosen from "&Soluciones", its dialog filled and accepted; every teacher,
// group and room of the school gets its page and its calendar, the index
// lists them all, and the program says what it wrote. The two dialogs as
// the planner fills them (CAPTURA_WEB, CAPTURA_CALENDARIO) and the
// published index in Chromium (CAPTURA_INDICE) are left as pictures.
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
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

}  // namespace
