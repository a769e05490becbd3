// The two publishing dialogs, offscreen, on the small school placed: what
// they write when accepted, and what they refuse with a Spanish message
// while writing nothing and staying open with what the planner typed.
#include "publishing/dialogo_publicar.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <filesystem>
#include <string>

#include "engine/modelo_fixture.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "platform/tempfolder.h"
#include "platform/ui/recordingui.h"
#include "publishing/datos/publicacion.h"

namespace {

namespace fs = std::filesystem;
using platform::test_support::TempFolder;
using Clase = TFormPublicar::Clase;

class DialogoPublicarTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    fixtures::ColocaSinChoques();
  }

  std::string UltimoMensaje() const { return ui_.messages().empty() ? "" : ui_.messages().back().textUtf8; }

  static void EnCarpeta(TFormPublicar& d, const fs::path& carpeta) {
    d.EdCarpeta->setText(QString::fromStdString(carpeta.string()));
  }

  platform::RecordingUi ui_;
  platform::ScopedUi instalada_{ui_};
  TempFolder carpeta_;
};

TEST_F(DialogoPublicarTest, LaWebDeLosGruposElegidos) {
  TFormPublicar d(Clase::Web, nullptr);
  d.CBProfesores->setChecked(false);
  d.CBAulas->setChecked(false);
  EnCarpeta(d, carpeta_ / "web");
  ASSERT_TRUE(d.Publica());
  const Publicacion p = RecogePublicacion({});
  for (const EntidadPublicada& g : p.De(TipoPublicado::Grupo)) EXPECT_TRUE(fs::exists(carpeta_ / "web" / (g.archivo + ".html")));
  for (const EntidadPublicada& e : p.De(TipoPublicado::Profe)) EXPECT_FALSE(fs::exists(carpeta_ / "web" / (e.archivo + ".html")));
  EXPECT_NE(UltimoMensaje().find("Se ha publicado la web"), std::string::npos) << UltimoMensaje();
  EXPECT_NE(UltimoMensaje().find("sesiones están sin colocar"), std::string::npos) << UltimoMensaje();
}

TEST_F(DialogoPublicarTest, LosCalendariosConSusFestivos) {
  TFormPublicar d(Clase::Calendario, nullptr);
  EXPECT_EQ(d.DEDesde->date().month(), 9);
  EXPECT_EQ(d.DEHasta->date().month(), 6);
  d.EdCurso->setText(QStringLiteral("2030-2031"));
  emit d.EdCurso->editingFinished();
  EXPECT_EQ(d.DEDesde->date(), QDate(2030, 9, 1));
  EXPECT_EQ(d.DEHasta->date(), QDate(2031, 6, 30));
  d.MFestivos->setPlainText(QStringLiteral("12/10/2030\n23/12/2030 - 07/01/2031"));
  EnCarpeta(d, carpeta_ / "ics");
  ASSERT_TRUE(d.Publica()) << UltimoMensaje();
  const Publicacion p = RecogePublicacion({});
  std::size_t entidades = 0;
  for (const auto& lista : p.entidades) entidades += lista.size();
  EXPECT_NE(UltimoMensaje().find("Se han exportado los calendarios: " + std::to_string(entidades) + " archivos"),
            std::string::npos)
      << UltimoMensaje();
}

struct Rechazo {
  const char* nombre;
  void (*prepara)(TFormPublicar& d, const fs::path& carpeta);
  const char* mensaje;
};

TEST_F(DialogoPublicarTest, LoQueNoSePuedePublicarSeDiceYNoSeEscribe) {
  platform::test_support::writeRaw(carpeta_ / "archivo", "x");
  const Rechazo casos[] = {
      {"nada elegido",
       [](TFormPublicar& d, const fs::path&) {
         for (QCheckBox* c : {d.CBProfesores, d.CBGrupos, d.CBAulas}) c->setChecked(false);
       },
       "Elija qué horarios publicar"},
      {"sin carpeta", [](TFormPublicar& d, const fs::path&) { d.EdCarpeta->clear(); }, "Escriba la carpeta"},
      {"carpeta imposible", [](TFormPublicar& d, const fs::path& c) { EnCarpeta(d, c / "archivo" / "ics"); },
       "No se puede crear la carpeta"},
      {"festivo malo", [](TFormPublicar& d, const fs::path&) { d.MFestivos->setPlainText(QStringLiteral("Pascua")); },
       "«Pascua» no es una fecha"},
      {"fechas al revés",
       [](TFormPublicar& d, const fs::path&) { d.DEHasta->setDate(d.DEDesde->date().addDays(-1)); },
       "El último día de clase es anterior al primero."},
  };
  for (const Rechazo& c : casos) {
    TFormPublicar d(Clase::Calendario, nullptr);
    EnCarpeta(d, carpeta_ / "ics");
    c.prepara(d, carpeta_.path());
    EXPECT_FALSE(d.Publica()) << c.nombre;
    EXPECT_NE(UltimoMensaje().find(c.mensaje), std::string::npos) << c.nombre << ": " << UltimoMensaje();
    EXPECT_FALSE(fs::exists(carpeta_ / "ics")) << c.nombre;
  }
}

}  // namespace
