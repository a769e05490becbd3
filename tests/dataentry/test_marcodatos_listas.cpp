// The look-up button of the grids' abbreviation cells, as the planner uses
// it: the dialog of the column opens, and the row picked is written into
// the field of that very column.

#include <QPushButton>
#include <functional>
#include <string>

#include "engine/cadenas.h"
#include "engine/claves.h"
#include "fixtures/escuelas.h"
#include "marco_soporte.h"
#include "platform/widgets/wwlookupdialog.h"

namespace dataentry {
namespace {

using platform::dbase::Table;
using platform::widgets::wwLookupDialog;

class ListasMarcoTest : public MarcoDatosTest {
 protected:
  void SetUp() override {
    MarcoDatosTest::SetUp();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    gProfIndet = 1;
    TAsigProf& a = gAsigProf[0];
    a.ID = 0;
    CopiaTexto(a.ASIG, TextoCampo(gNomAsig[0].ABREV));
    CopiaTexto(a.NIVEL, "ESO");
    CopiaTexto(a.CURSO, "1");
    gNumAsigProf = 1;
    ASSERT_EQ(AsignaClav(), 1);
    Crea();
    Pulsa(TMarcoDatos::kAsigProf);
  }

  // The look-up of a field of the allocation grid.
  void AbreLista(const char* campo, const std::function<void(wwLookupDialog&)>& mira) {
    MarcoDatosTest::AbreLista("DBGridAsigDeProf", campo, mira);
  }
};

TEST_F(ListasMarcoTest, LaListaDeProfesoresDeLaColumnaPR7EscribePR7) {
  const std::string profe(TextoCampo(gProfes[2].ABREV));
  AbreLista("PR7", [&](wwLookupDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Lista de profesores");
    ASSERT_TRUE(d.selectValue(profe));
    d.accept();
  });
  Table& t = datos->TablaAsigProf;
  EXPECT_EQ(t.record().asString("PR7"), profe);
  for (const char* otro : {"PR1", "PR5", "PR6", "PR8"}) EXPECT_EQ(t.record().asString(otro), "") << otro;
}

TEST_F(ListasMarcoTest, EnAsignacionesLaListaDeAsignaturasNoTieneBotones) {
  AbreLista("ASIG", [](wwLookupDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Lista de nombres de asignaturas");
    EXPECT_FALSE(d.findChild<QPushButton*>("BotonUsuario1")->isVisible());
    EXPECT_FALSE(d.findChild<QPushButton*>("BotonUsuario2")->isVisible());
    EXPECT_FALSE(d.values().empty());
    d.reject();
  });
  EXPECT_EQ(datos->TablaAsigProf.record().asString("ASIG"), std::string(TextoCampo(gNomAsig[0].ABREV)));
}

}  // namespace
}  // namespace dataentry
