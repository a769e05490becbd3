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
#include "shell/config/configuracion.h"

namespace {

namespace fs = std::filesystem;
using platform::test_support::TempFolder;
using Clase = TFormPublicar::Clase;

// Fixture shared by the tests below. GoogleTest builds a new object for each test, so each one
// starts with its own message recorder and temporary folder. The tests drive a dialog by setting
// its public widgets, calling Publica(), and then checking its return value, the last recorded
// message and the files on disk.
class DialogoPublicarTest : public ModeloTest {
 protected:
  // The order matters: the school data has to exist before sessions are built from it, and the
  // sessions before they are placed. A failed ASSERT here makes GoogleTest skip the test body.
  void SetUp() override {
    ModeloTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    fixtures::ColocaSinChoques();
  }

  // Gives an empty string when nothing has been shown, so a missing message fails a comparison
  // instead of calling back() on an empty list.
  std::string UltimoMensaje() const { return ui_.messages().empty() ? "" : ui_.messages().back().textUtf8; }

  static void EnCarpeta(TFormPublicar& d, const fs::path& carpeta) {
    d.EdCarpeta->setText(QString::fromStdString(carpeta.string()));
  }

  // Declared before instalada_, which is constructed from it; members are destroyed in reverse
  // order, so the recorder outlives the object that refers to it.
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
  // Gathered separately from the dialog, to learn which file name each entity should have. Groups
  // must have their page and teachers, unticked above, must not.
  const Publicacion p = RecogePublicacion({});
  for (const EntidadPublicada& g : p.De(TipoPublicado::Grupo)) EXPECT_TRUE(fs::exists(carpeta_ / "web" / (g.archivo + ".html")));
  for (const EntidadPublicada& e : p.De(TipoPublicado::Profe)) EXPECT_FALSE(fs::exists(carpeta_ / "web" / (e.archivo + ".html")));
  EXPECT_NE(UltimoMensaje().find("Se ha publicado la web"), std::string::npos) << UltimoMensaje();
  EXPECT_NE(UltimoMensaje().find("sesiones están sin colocar"), std::string::npos) << UltimoMensaje();
}

TEST_F(DialogoPublicarTest, LosCalendariosConSusFestivos) {
  TFormPublicar d(Clase::Calendario, nullptr);
  // Only the months are checked, as the starting year is not fixed by this test.
  EXPECT_EQ(d.DEDesde->date().month(), 9);
  EXPECT_EQ(d.DEHasta->date().month(), 6);
  d.EdCurso->setText(QStringLiteral("2030-2031"));
  // setText() does not emit editingFinished in Qt; only user editing does. Without this line the
  // dates would not follow the new course: 2030-2031 must give 1 September 2030 to 30 June 2031.
  emit d.EdCurso->editingFinished();
  EXPECT_EQ(d.DEDesde->date(), QDate(2030, 9, 1));
  EXPECT_EQ(d.DEHasta->date(), QDate(2031, 6, 30));
  // One single day and one range that crosses the new year, so both accepted forms are read.
  d.MFestivos->setPlainText(QStringLiteral("12/10/2030\n23/12/2030 - 07/01/2031"));
  EnCarpeta(d, carpeta_ / "ics");
  ASSERT_TRUE(d.Publica()) << UltimoMensaje();
  const Publicacion p = RecogePublicacion({});
  std::size_t entidades = 0;
  // One file is expected per published entity, so the sizes of the lists of all kinds are added
  // up.
  for (const auto& lista : p.entidades) entidades += lista.size();
  // The expected text below uses the plural, so at least two sessions must be unplaced.
  ASSERT_GT(p.sinColocar.size(), 1u);
  EXPECT_EQ(UltimoMensaje(), "Se han exportado los calendarios: " + std::to_string(entidades) + " archivos en «" +
                                 (carpeta_ / "ics").string() + "».\n" + std::to_string(p.sinColocar.size()) +
                                 " sesiones están sin colocar: no están en los calendarios.");
  EXPECT_EQ(ui_.messages().back().icon, platform::Icon::Information);
}

// Holidays over every class day: the calendars are written, without a
// class, and the closing message warns of it.
TEST_F(DialogoPublicarTest, UnCursoTodoFestivoAvisa) {
  TFormPublicar d(Clase::Calendario, nullptr);
  // Monday to Sunday. The holidays cover Monday to Friday, and the weekend falls outside the
  // timetable's days, so no class day is left.
  d.DEDesde->setDate(QDate(2026, 12, 21));
  d.DEHasta->setDate(QDate(2026, 12, 27));
  d.MFestivos->setPlainText(QStringLiteral("21/12/2026 - 25/12/2026"));
  EnCarpeta(d, carpeta_ / "ics");
  ASSERT_TRUE(d.Publica()) << UltimoMensaje();
  const std::string final = "\nDel 2026-12-21 al 2026-12-27 no queda ningún día de clase: todos son festivos o no "
                            "son días de la semana del horario. Los calendarios no tienen ninguna clase.";
  // Guards the subtraction below: with a shorter message the unsigned result would wrap around and
  // substr() would throw.
  ASSERT_GE(UltimoMensaje().size(), final.size());
  EXPECT_EQ(UltimoMensaje().substr(UltimoMensaje().size() - final.size()), final);
  EXPECT_EQ(ui_.messages().back().icon, platform::Icon::Warning);
}

// The web of a timetable whose hour table holds no clock times (read
// without its settings file): published without times, and the closing
// message says so; the calendar is refused.
TEST_F(DialogoPublicarTest, SinHorasDeRelojLaWebLoDiceYElCalendarioNo) {
  // Called before either dialog is created, so both work with an hour table that has no clock
  // times.
  TextosHorarioPorDefecto();
  TFormPublicar web(Clase::Web, nullptr);
  EnCarpeta(web, carpeta_ / "web");
  ASSERT_TRUE(web.Publica()) << UltimoMensaje();
  const std::string final = "\nLa tabla de horas de este horario no tiene horas de reloj (se ha leído sin su archivo "
                            "de configuración .CFG, o nadie las escribió en «Parámetros generales»): se publican los "
                            "periodos sin horas.";
  ASSERT_GE(UltimoMensaje().size(), final.size());
  EXPECT_EQ(UltimoMensaje().substr(UltimoMensaje().size() - final.size()), final);
  EXPECT_NE(UltimoMensaje().find("sesiones están sin colocar: no aparecen en los horarios, y el índice de la web "
                                 "las lista."),
            std::string::npos);
  TFormPublicar calendario(Clase::Calendario, nullptr);
  EnCarpeta(calendario, carpeta_ / "ics");
  EXPECT_FALSE(calendario.Publica());
  EXPECT_EQ(UltimoMensaje(),
            "Los calendarios necesitan la hora de cada clase, y la tabla de horas de este horario no tiene horas de "
            "reloj (se ha leído sin su archivo de configuración .CFG, o nadie las escribió en «Parámetros "
            "generales»). No se escribe ningún calendario.");
  EXPECT_FALSE(fs::exists(carpeta_ / "ics"));
}

// One refused input. prepara is a plain function pointer, so its lambdas cannot capture and
// receive the dialog and the temporary folder as arguments. mensaje may be just a fragment of the
// text shown.
struct Rechazo {
  const char* nombre;
  void (*prepara)(TFormPublicar& d, const fs::path& carpeta);
  const char* mensaje;
};

TEST_F(DialogoPublicarTest, LoQueNoSePuedePublicarSeDiceYNoSeEscribe) {
  // A regular file, used below as if it were a parent folder, so that creating «archivo/ics» has
  // to fail.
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
      {"curso de ocho mil años",
       [](TFormPublicar& d, const fs::path&) {
         d.DEDesde->setDate(QDate(1970, 1, 1));
         d.DEHasta->setDate(QDate(9999, 12, 31));
       },
       "El curso del 1970-01-01 al 9999-12-31 dura más de dos años: revise la primera y la última fecha."},
      {"abreviatura de nadie", [](TFormPublicar& d, const fs::path&) { d.EdAbreviaturas->setText("NADIE"); },
       "Ningún profesor, grupo ni aula de los elegidos tiene la abreviatura «NADIE»."},
      {"festivo largo",
       [](TFormPublicar& d, const fs::path&) { d.MFestivos->setPlainText(QStringLiteral("01/09/2026 - 30/06/2028")); },
       "El intervalo «01/09/2026 - 30/06/2028» es demasiado largo: abarca 669 días, y un periodo sin clase no pasa de "
       "400."},
  };
  for (const Rechazo& c : casos) {
    // A new dialog for each case, so that one case's edits do not reach the next.
    TFormPublicar d(Clase::Calendario, nullptr);
    // A valid folder goes in first, because prepara may then clear or replace it.
    EnCarpeta(d, carpeta_ / "ics");
    c.prepara(d, carpeta_.path());
    EXPECT_FALSE(d.Publica()) << c.nombre;
    // Messages accumulate across cases, but each expected fragment is different, so a refusal that
    // showed nothing would leave the previous text and fail here.
    EXPECT_NE(UltimoMensaje().find(c.mensaje), std::string::npos) << c.nombre << ": " << UltimoMensaje();
    EXPECT_FALSE(fs::exists(carpeta_ / "ics")) << c.nombre;
  }
}

}  // namespace
