// The print command's choice of report, from the window in front and the
// page it shows, and how it runs the choice: the question of the teachers',
// groups' and rooms' data pages, and reports the program cannot print yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/recordingui.h"
#include "platform/ui/uihooks.h"
#include "printing/orden/orden_imprimir.h"

namespace {

using I = InformeImprimir;
constexpr MarcoActivo kDatos = MarcoActivo::Datos, kSoluc = MarcoActivo::Soluciones,
                      kNinguno = MarcoActivo::Ninguno;

struct Caso {
  bool incidencias;
  MarcoActivo marco;
  bool errores;
  const char* pagina;
  const char* otros;
  InformeImprimir esperado;
};

const Caso kCasos[] = {
    // No timetable: nothing.
    {false, kNinguno, false, "", "", I::Ninguno},
    // The incidences window wins over the frame behind it.
    {true, kDatos, false, "TabConex", "", I::Listas},
    {true, kNinguno, false, "", "", I::Listas},
    // The errors list in focus prints the errors, whatever the page.
    {false, kDatos, true, "TabConex", "", I::Listas},
    {false, kDatos, false, "TabConex", "", I::ConexPrint},
    {false, kDatos, false, "TabNomAsg", "", I::Listas},
    {false, kDatos, false, "TabAsig", "", I::Listas},
    {false, kDatos, false, "TabAsigProf", "", I::Listas},
    {false, kDatos, false, "TabProfes", "", I::PreguntaListaAsig},
    {false, kDatos, false, "TabGrupos", "", I::PreguntaListaAsig},
    {false, kDatos, false, "TabAulas", "", I::PreguntaListaAsig},
    {false, kDatos, false, "TabResPref", "", I::Listasb},
    {false, kDatos, false, "TabPGA", "", I::Listasc},
    {false, kDatos, false, "TabComent", "", I::Ninguno},
    {false, kDatos, false, "TabDepart", "", I::Ninguno},
    {false, kSoluc, false, "TabProfe", "TabFijas", I::Horario},
    {false, kSoluc, false, "TabGrupo", "", I::Horario},
    {false, kSoluc, false, "TabAula", "", I::Horario},
    {false, kSoluc, false, "TabProfes", "TabInfHorProf", I::Horarios},
    {false, kSoluc, false, "TabGrupos", "", I::Horarios},
    {false, kSoluc, false, "TabAulas", "", I::Horarios},
    {false, kSoluc, false, "TabSinColocar", "", I::Listasd},
    {false, kSoluc, false, "TabColocadas", "", I::Listasd},
    // Any other page of a solution frame goes by its inner page control,
    // the comments page included.
    {false, kSoluc, false, "TabComent", "TabFijas", I::Listasd},
    {false, kSoluc, false, "TabOtros", "TabNoAlter", I::Listasd},
    {false, kSoluc, false, "TabOtros", "TabLibres", I::Listasd},
    {false, kSoluc, false, "TabOtros", "TabInfHorProf", I::ListasE},
    {false, kSoluc, false, "TabOtros", "TabProfDisp", I::ListasE},
    {false, kSoluc, false, "TabOtros", "TabAulasDisp", I::ListasE},
    {false, kSoluc, false, "TabOtros", "", I::Ninguno},
    // A solution frame has no errors list of its own: the flag is the data
    // frame's.
    {false, kSoluc, true, "TabProfes", "", I::Horarios},
};

TEST(OrdenImprimirTest, ChoosesTheReportOfTheWindowAndPageInFront) {
  for (const Caso& c : kCasos) {
    const ContextoImprimir contexto{c.incidencias, c.marco, c.errores, c.pagina, c.otros};
    EXPECT_EQ(EligeInforme(contexto), c.esperado) << c.pagina << " / " << c.otros;
  }
}

// Every report recorded by its kind.
class OrdenConRegistro : public ::testing::Test {
 protected:
  OrdenConRegistro() {
    for (I i : {I::Listas, I::Listasb, I::Listasc, I::Listasd, I::ListasE, I::ConexPrint, I::EstructPr,
                I::Horario, I::Horarios})
      orden.Informe(i) = [this, i] { corridos.push_back(i); };
  }
  static ContextoImprimir Datos(const char* pagina) { return {false, MarcoActivo::Datos, false, pagina, ""}; }

  OrdenImprimir orden;
  std::vector<InformeImprimir> corridos;
  platform::RecordingUi ui;
  platform::ScopedUi instalada{ui};
};

TEST_F(OrdenConRegistro, TheEntityPagesAskWhetherToListTheAssignmentLines) {
  ui.queueAnswer(platform::Answer::Yes);
  orden.Ejecuta(Datos("TabProfes"));
  ui.queueAnswer(platform::Answer::No);
  orden.Ejecuta(Datos("TabAulas"));
  EXPECT_EQ(corridos, (std::vector<InformeImprimir>{I::EstructPr, I::Listas}));
  const auto mensajes = ui.messages();
  ASSERT_EQ(mensajes.size(), 2u);
  const auto& pregunta = mensajes[0];
  EXPECT_EQ(pregunta.text, "\xBFIncluir lista de asignaturas?");
  EXPECT_EQ(pregunta.icon, platform::Icon::Question);
  EXPECT_EQ(pregunta.buttons, platform::Buttons::YesNo);
}

TEST_F(OrdenConRegistro, RunsOnlyTheReportChosen) {
  orden.Ejecuta({false, MarcoActivo::Soluciones, false, "TabGrupos", ""});
  orden.Ejecuta({false, MarcoActivo::Ninguno, false, "", ""});
  EXPECT_EQ(corridos, std::vector<InformeImprimir>{I::Horarios});
  EXPECT_TRUE(ui.messages().empty());
}

// A report the program cannot print yet is no report: choosing it does
// nothing, and a question whose answers both lead to such reports is not
// asked.
TEST(OrdenImprimirTest, ReportsNotBuiltDoNothingAndAskNothing) {
  platform::RecordingUi ui;
  platform::ScopedUi instalada(ui);
  OrdenImprimir orden;
  int horarios = 0;
  orden.Informe(I::Horarios) = [&] { ++horarios; };
  orden.Ejecuta({false, MarcoActivo::Datos, false, "TabProfes", ""});
  orden.Ejecuta({false, MarcoActivo::Datos, false, "TabConex", ""});
  orden.Ejecuta({false, MarcoActivo::Soluciones, false, "TabProfe", ""});
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(horarios, 0);
  orden.Ejecuta({false, MarcoActivo::Soluciones, false, "TabAulas", ""});
  EXPECT_EQ(horarios, 1);
}

}  // namespace
