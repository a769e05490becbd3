// Assignment lines between asig.dbf and the model: the column conversions
// both ways, the room rule and packing, and the whole-table copies on real
// files.

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "database/filas_modelo.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "fixtures/escuelas.h"
#include "soporte.h"

namespace database::test {
namespace {

using platform::dbase::Table;
using Fila = std::map<std::string, std::string>;

class TablasLineasTest : public BaseDatosTest {
 protected:
  void SetUp() override {
    BaseDatosTest::SetUp();
    CreaTablas();
    for (int i = 0; i < 2; ++i) {
      gAulas[i].ID = i;
      gAulas[i].N = 10 * (i + 1);
      CopiaTexto(gAulas[i].ABREV, i == 0 ? "A1" : "A2");
    }
    gNumAulas = 2;
    gProfes[3].ID = 3;
    gProfes[3].N = 7;
    CopiaTexto(gProfes[3].ABREV, "P3");
    gNumProfes = 4;
    datos->TablaAsig.open();
  }

  // One row typed into asig.dbf, read into line 5 and written back.
  TLineaAsig& Lee(const Fila& fila) {
    Table& t = datos->TablaAsig;
    datos->CargaMasiva = 1;  // as typed: no new-row defaults
    EXPECT_TRUE(t.append());
    t.field("ID").setInteger(5);
    for (const auto& [campo, valor] : fila) t.field(campo).setString(valor);
    EXPECT_TRUE(t.post());
    datos->CargaMasiva = 0;
    LeerRegistroAsig(t.record(), 5);
    NormalizarFilaAsig(*datos, t, 5);
    return *DameLinea(5);
  }

  std::string Campo(const char* campo) { return datos->TablaAsig.record().asString(campo); }
};

TEST_F(TablasLineasTest, LasAulasSeEmpaquetanYLaReglaDaSuIndice) {
  const struct {
    Fila fila;
    std::vector<std::string> aulas;  // AULA0.. after packing, the filled ones
    int idAula;
  } casos[] = {
      {{}, {}, kVacio},
      {{{"AULA0", "A2"}}, {"A2"}, 1},
      {{{"AULA1", "A1"}, {"AULA3", "A2"}}, {"A1", "A2"}, kIndeterminado},
      {{{"AULA2", "*"}}, {"*"}, kIndeterminado},
      {{{"AULA0", "NOHAY"}}, {"NOHAY"}, kVacio},
  };
  for (const auto& c : casos) {
    const TLineaAsig& l = Lee(c.fila);
    for (int k = 0; k < 5; ++k) {
      const std::string esperado = k < static_cast<int>(c.aulas.size()) ? c.aulas[static_cast<std::size_t>(k)] : "";
      EXPECT_EQ(TextoCampo(l.AULA[k]), esperado) << k;
      EXPECT_EQ(Campo(("AULA" + std::to_string(k)).c_str()), esperado) << k;
    }
    EXPECT_EQ(l.IdAula, c.idAula);
    EXPECT_EQ(datos->TablaAsig.record().asInteger("AULAN"), c.idAula);  // the index, after a one-row read
  }
}

TEST_F(TablasLineasTest, LasConexionesYLosNumerosSeConviertenEnAmbosSentidos) {
  TLineaAsig& l = Lee({{"PROF", "*"}, {"NCON", "7"}, {"NCONFLEX", "0"}, {"NIVELCON", "21"}, {"NALUM", "25"},
                      {"EDIFICIO", "B"}, {"TIPO", "G"}, {"GRUP", "NADIE"}});
  EXPECT_EQ(l.IdProfe, kIndeterminado);
  EXPECT_EQ(l.NCON, 7);
  EXPECT_EQ(Campo("NCON"), "007");
  EXPECT_EQ(l.NCONFLEX, kVacio);
  EXPECT_EQ(Campo("NCONFLEX"), "0");  // what was typed stays until the next whole write
  EXPECT_EQ(l.NIVELCON, kVacio);
  EXPECT_EQ(l.NALUM, 25);
  EXPECT_EQ(l.EDIFICIO, 'B');
  EXPECT_EQ(l.TIPO, 'G');
  EXPECT_EQ(l.IdGrupo, kVacio);
  EXPECT_EQ(Campo("PROFN"), std::to_string(kIndeterminado));
  EXPECT_EQ(gNumLineas, 6);

  ASSERT_EQ(GrabarTablaAsig(*datos), 1);
  const auto r = readWithDbfread(dir / "Asig.dbf");
  ASSERT_EQ(r.records.size(), 1u);
  std::map<std::string, std::string> fila;
  for (std::size_t i = 0; i < r.fields.size(); ++i) fila[r.fields[i].name] = r.records[0][i];
  EXPECT_EQ(fila.at("NCON"), "s007");
  EXPECT_EQ(fila.at("NCONFLEX"), "s");
  EXPECT_EQ(fila.at("NIVELCON"), "s");
  EXPECT_EQ(fila.at("PROFN"), "i29998");
}

// The whole write numbers by the entities' display numbers; the one-row
// write-back by their record indices.
TEST_F(TablasLineasTest, ProfnSonNumerosTrasEscribirloTodoEIndicesTrasUnaFila) {
  TLineaAsig& l = Lee({{"PROF", "P3"}, {"AULA0", "A2"}});
  EXPECT_EQ(Campo("PROFN"), "3");
  EXPECT_EQ(Campo("AULAN"), "1");
  ASSERT_EQ(GrabarTablaAsig(*datos), 1);
  datos->TablaAsig.first();
  EXPECT_EQ(Campo("PROFN"), "7");
  EXPECT_EQ(Campo("AULAN"), "20");
  EXPECT_EQ(l.IdProfe, 3);
}

TEST_F(TablasLineasTest, LaEscuelaMedianaVaYVuelveIgualYUnaFilaSinRegistroPropioTomaUnoLibre) {
  fixtures::LlenaEscuela(fixtures::Escuela::Mediana);
  AsignaClav();  // the example leaves its keys to be resolved
  ASSERT_EQ(GrabarTablaAsig(*datos), 1);
  std::vector<TLineaAsig> antes;
  for (int i = 0; i < gNumLineas; ++i) antes.push_back(*DameLinea(i));
  const int lineas = gNumLineas;

  ASSERT_EQ(LeerTablaAsig(*datos), 1) << Mensajes();
  ASSERT_EQ(gNumLineas, lineas);
  for (int i = 0; i < lineas; ++i) {
    const TLineaAsig& a = antes[static_cast<std::size_t>(i)];
    const TLineaAsig& b = *DameLinea(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(TextoCampo(a.ASIG), TextoCampo(b.ASIG));
    EXPECT_EQ(TextoCampo(a.SESI), TextoCampo(b.SESI));
    EXPECT_EQ(TextoCampo(a.NHORAS), TextoCampo(b.NHORAS));
    EXPECT_EQ(a.IdGrupo, b.IdGrupo);
    EXPECT_EQ(a.IdProfe, b.IdProfe);
    EXPECT_EQ(a.IdAula, b.IdAula);
    EXPECT_EQ(a.NCON, b.NCON);
    EXPECT_EQ(std::memcmp(a.cuadro, b.cuadro, sizeof a.cuadro), 0);
  }

  // Two rows naming line 0: the second gets the first free record.
  Table& t = datos->TablaAsig;
  t.last();
  const std::string asig = t.record().asString("ASIG");
  ASSERT_TRUE(t.edit());
  t.field("ID").setInteger(0);
  ASSERT_TRUE(t.post());
  ASSERT_EQ(LeerTablaAsig(*datos), 1);
  EXPECT_EQ(gNumLineas, lineas);
  EXPECT_EQ(TextoCampo(DameLinea(lineas - 1)->ASIG), asig);
  EXPECT_TRUE(ui.messages().empty()) << Mensajes();
}

TEST_F(TablasLineasTest, UnaTablaVaciaNoCambiaLasLineas) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  const int lineas = gNumLineas;
  datos->VaciaTabla(datos->TablaAsig);
  ASSERT_EQ(LeerTablaAsig(*datos), 1);
  EXPECT_EQ(gNumLineas, lineas);
}

}  // namespace
}  // namespace database::test

namespace database::test {
namespace {

// The teacher allocations: what is read of each column, the rows that are
// no allocation, and the rows without a record of their own.
TEST_F(TablasLineasTest, LasAsignacionesDeProfesorSeLeenColumnaAColumna) {
  gNomAsig[0].ID = 0;
  CopiaTexto(gNomAsig[0].ABREV, "MAT");
  gNumNomAsig = 1;
  datos->TablaAsigProf.open();
  Table& t = datos->TablaAsigProf;
  datos->CargaMasiva = 1;
  const std::vector<Fila> filas = {
      {{"N", "1"}, {"ID", "0"}, {"ASIG", "MAT"}, {"NIVEL", "1ESO"}, {"CURSO", "A"}, {"PR1", "P3"}, {"NGR1", "2"},
       {"PR2", "*"}, {"NGR2", "4"}, {"PR3", "NADIE"}, {"NGR3", "5"}},
      {{"N", "2"}, {"ID", "0"}, {"ASIG", "MAT"}, {"NIVEL", "1ESO"}, {"CURSO", "B"}},
      {{"N", "3"}, {"ID", "-4"}, {"ASIG", "."}},
      {{"N", "4"}, {"ID", "2000"}, {"ASIG", "LEN"}},
  };
  for (const Fila& f : filas) {
    ASSERT_TRUE(t.append());
    for (const auto& [campo, valor] : f) t.field(campo).setString(valor);
    ASSERT_TRUE(t.post());
  }
  datos->CargaMasiva = 0;

  ASSERT_EQ(LeerTablaAsigProf(*datos), 1) << Mensajes();

  const TAsigProf& a = gAsigProf[0];
  EXPECT_EQ(a.IdAsig, 0);
  EXPECT_EQ(a.IdProfes[0], 3);
  EXPECT_EQ(a.NGR[0], 2);
  EXPECT_EQ(TextoCampo(a.PR[1]), "");  // "*" reads as none
  EXPECT_EQ(a.NGR[1], 0);
  EXPECT_EQ(TextoCampo(a.PR[2]), "NADIE");  // kept for the check to report
  EXPECT_EQ(a.IdProfes[2], kVacio);
  EXPECT_EQ(a.NGR[2], 0);  // a count only beside a teacher that exists
  EXPECT_EQ(TextoCampo(gAsigProf[1].CURSO), "B");  // the second row with ID 0 took record 1
  EXPECT_EQ(gAsigProf[2].ID, kVacio);               // the row without a subject is none
  EXPECT_EQ(TextoCampo(gAsigProf[3].ASIG), "LEN");
  EXPECT_EQ(gAsigProf[3].IdAsig, kVacio);
  EXPECT_EQ(gNumAsigProf, 4);

  // Editing a row's subject away frees its record at once.
  t.first();
  ASSERT_TRUE(t.edit());
  t.field("ASIG").setString("-");
  ASSERT_TRUE(t.post());
  LeerRegistroAsigProf(t.record(), t.record().asInteger("ID"));
  EXPECT_EQ(gAsigProf[0].ID, kVacio);
}

}  // namespace
}  // namespace database::test

namespace database::test {
namespace {

// A slot handed to a new row stays its own until the row is deleted or
// dropped, or the table is written again from memory, even while no record
// holds it yet.
TEST_F(TablasLineasTest, UnHuecoDadoAUnaFilaNuevaQuedaReservado) {
  struct Caso {
    const char* nombre;
    Table TDataMod::*tabla;
    int (*graba)(TDataMod&);
  };
  const Caso casos[] = {{"líneas", &TDataMod::TablaAsig, GrabarTablaAsig},
                        {"asignaciones", &TDataMod::TablaAsigProf, GrabarTablaAsigProf}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Table& t = datos.get()->*c.tabla;
    if (!t.active()) t.open();
    std::vector<int> ids;
    for (int k = 0; k < 2; ++k) {
      ASSERT_TRUE(t.append());
      t.field("N").setInteger(9);
      ids.push_back(t.record().asInteger("ID"));
      ASSERT_TRUE(t.post());  // no record reads it
    }
    EXPECT_NE(ids[0], ids[1]);
    ASSERT_TRUE(t.append());
    const int soltado = t.record().asInteger("ID");
    ASSERT_TRUE(t.cancel());
    ASSERT_TRUE(t.append());
    EXPECT_EQ(t.record().asInteger("ID"), soltado);  // a dropped row gave it back
    ASSERT_TRUE(t.cancel());
    ASSERT_EQ(c.graba(*datos), 1);
    ASSERT_TRUE(t.append());
    EXPECT_EQ(t.record().asInteger("ID"), ids[0]);  // memory holds neither row
    ASSERT_TRUE(t.cancel());
  }
}

}  // namespace
}  // namespace database::test
