// The filters of the lines grids: which lines each teacher, group and room
// shows, compared literally.

#include <memory>
#include <string>
#include <vector>

#include "database/soporte.h"
#include "dataentry/datos/filtros.h"

namespace dataentry {
namespace {

using database::test::BaseDatosTest;
using platform::dbase::Table;

struct Linea {
  const char* asig;
  const char* prof;
  const char* grup;
  std::vector<const char*> aulas;
  int aulan;
};

class FiltrosTest : public BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
    const Linea lineas[] = {
        {"MAT", "O'N", "1A", {"A1"}, 1},
        {"LEN", "P2", "1B", {"A1", "A2"}, 29998},
        {"ING", "*", "1A", {"", "A2"}, 2},
        {"FIS", "P2", "1A", {"*"}, 29998},
        {"QUI", "P2", "1A ", {}, 0},
    };
    lineas_ = std::make_unique<Table>(datos->Sesion());
    Table& t = *lineas_;
    t.setDatabaseName(datos->TablaAsig.databaseName());
    t.setTableName(datos->TablaAsig.tableName());
    t.open();
    for (const Linea& l : lineas) {
      t.append();
      t.field("ASIG").setString(l.asig);
      t.field("PROF").setString(l.prof);
      t.field("GRUP").setString(l.grup);
      for (std::size_t k = 0; k < l.aulas.size(); ++k) t.field("AULA" + std::to_string(k)).setString(l.aulas[k]);
      t.field("AULAN").setInteger(l.aulan);
      t.post();
    }
  }

  void TearDown() override {
    lineas_.reset();
    BaseDatosTest::TearDown();
  }

  std::string Asignaturas(const platform::dbase::RecordFilter& filtro) {
    std::string todas;
    for (int i = 0; i < lineas_->recordCount(); ++i) {
      const auto fila = lineas_->recordAt(i);
      if (filtro(fila)) todas += fila.asString("ASIG") + " ";
    }
    return todas;
  }

  std::unique_ptr<Table> lineas_;
};

TEST_F(FiltrosTest, CadaEntidadMuestraSusLineas) {
  const struct {
    TipoEntidad tipo;
    const char* abrev;
    bool hayFilas;
    const char* lineas;
  } casos[] = {
      {TipoEntidad::Aula, "A1", true, "MAT "},     // with A2 beside it, LEN belongs to neither room
      {TipoEntidad::Aula, "A2", true, "ING "},     // alone, even in AULA1
      {TipoEntidad::Aula, "*", true, "LEN FIS "},  // indeterminate and alternative rooms
      {TipoEntidad::Profe, "O'N", true, "MAT "},   // a quote is just a character
      {TipoEntidad::Profe, "*", true, "ING "},
      {TipoEntidad::Grupo, "1A", true, "MAT ING FIS QUI "},  // trailing blanks do not count
      {TipoEntidad::Grupo, " 1A", true, ""},                // a leading one does
      {TipoEntidad::Profe, "P2", false, ""},                // no teachers at all: no line
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.abrev);
    EXPECT_EQ(Asignaturas(FiltroLineasEntidad(c.tipo, c.abrev, c.hayFilas)), c.lineas);
  }
}

TEST_F(FiltrosTest, UnaConjuncionPideTodosSusTerminosYUnCampoQueNoExisteNoCasa) {
  EXPECT_EQ(Asignaturas(FiltroY({{"PROF", "P2"}, {"GRUP", "1A"}})), "FIS QUI ");
  EXPECT_EQ(Asignaturas(FiltroY({{"AULA0", ""}})), "ING QUI ");
  EXPECT_EQ(Asignaturas(FiltroY({{"NOHAY", ""}})), "");
  EXPECT_EQ(Asignaturas(Filtro({})), "");
}

}  // namespace
}  // namespace dataentry
