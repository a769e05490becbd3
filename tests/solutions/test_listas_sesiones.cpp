// What each session list selects and what each of its rows holds, on
// hand-made sessions of every kind.
#include "solutions/datos/listas_sesiones.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/nombresdias.h"
#include "listas_fixture.h"

namespace {

// Checks the texts FilaListaSesiones gives for a session, the keys of the lists, and which
// sessions SeleccionaSesion and SesionesDeLista choose for each list. Sessions are written
// straight into the globals through the base fixture's helpers, and tables of cases then vary
// them. The fixture for rows prepares three contrasting lines, while the one for selection
// prepares a line per group and leaves positions and flags to the tests. The NoProhib and NoPref
// lists depend on the global hook gCompruebaPrefSesion, so a test installs it before asking for
// them.
class FilasListaTest : public ListasTest {
 protected:
  void SetUp() override {
    ListasTest::SetUp();
    Asig(0, "MAT", "MATEMATIC");
    Profe(0, "ANA");
    Profe(1, "LUIS");
    Grupo(0, "1A");
    Grupo(1, "1B");
    Aula(0, "A1");
    Aula(1, "LAB");
    Linea(0, 0, 0, 0, 0);
    Linea(1, 0, 0, kIndeterminado, kIndeterminado);
    TLineaAsig& flexible = Linea(2, 0, 1, 1, 1);
    flexible.NCON = 5;
    flexible.NCONFLEX = 12;
    flexible.NIVELCON = 2;
  }
};

TEST_F(FilasListaTest, CadaCampoDeLaFila) {
  struct Caso {
    const char* que;
    int linea;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*prepara)(TSesion&);
    TFilaListaSesiones esperada;  // POSICION and NUM are checked apart
  };
  // The hour shown is the half-slot divided by two, plus one: half-slot 3 gives 2.5. SESION covers
  // all the pieces, so three of one hour give 3.0. In the last case the full text would be
  // "MIERCOLESXXXXX (6.5)", and 15 characters hold just the 14 of the name and the space.
  const Caso casos[] = {
      {"plain, first hour of Monday", 0, [](TSesion& s) { s.posicion = 0; },
       {-1, 0, "MAT", "MATEMATIC", "ANA", "", "1A", "", "A1", "", "1.0", " ", "", "", "", "LUNES (1.0)"}},
      {"three one-step pieces, first piece", 0,
       [](TSesion& s) {
         s.segmentos = 3;
         s.posicion = Ranura(1, 3);
       },
       {-1, 0, "MAT", "MATEMATIC", "ANA", "", "1A", "", "A1", "", "3.0", " ", "", "", "", "MARTES (2.5)"}},
      {"'*' teacher, none chosen; room among several, none chosen", 1, [](TSesion&) {},
       {-1, 0, "MAT", "MATEMATIC", "", "", "1A", "", "", "", "1.0", " ", "", "", "", "......."}},
      {"'*' teacher and room with their choices", 1,
       [](TSesion& s) {
         s.profeElegido = 1;
         s.aulaElegida = 1;
       },
       {-1, 0, "MAT", "MATEMATIC", "LUIS", "", "1A", "", "LAB", "", "1.0", " ", "", "", "", "......."}},
      {"reassigned teacher, group and room", 0,
       [](TSesion& s) {
         s.profeReasig = 1;
         s.grupoReasig = 1;
         s.aulaReasig = 1;
       },
       {-1, 0, "MAT", "MATEMATIC", "ANA", "LUIS", "1A", "1B", "A1", "LAB", "1.0", " ", "", "", "", "......."}},
      {"flexible connection", 2, [](TSesion& s) { s.tipo = 'B'; },
       {-1, 0, "MAT", "MATEMATIC", "LUIS", "", "1B", "", "LAB", "", "1.0", "B", "5", "12", "2", "......."}},
      {"subject beyond the names, no type, no length", 0,
       [](TSesion& s) {
         // An index beyond the names must give empty texts for both ASIG and ASIGL, not a read
         // outside the table.
         s.asig = gMaxNomAsig;
         s.tipo = '\0';
         s.longitud = 0;
         s.segmentos = 0;
       },
       {-1, 0, "", "", "ANA", "", "1A", "", "A1", "", "", "", "", "", "", "......."}},
      {"a day name pushing past 15 characters", 0, [](TSesion& s) { s.posicion = Ranura(2, 11); },
       {-1, 0, "MAT", "MATEMATIC", "ANA", "", "1A", "", "A1", "", "1.0", " ", "", "", "", "MIERCOLESXXXXX "}},
  };
  // This changes a global table, so the name is put back after the loop. The checks in between are
  // EXPECT ones, which do not leave the test, so the restoring line is reached even after a
  // mismatch.
  CopiaTexto(gNombresDias[2], "MIERCOLESXXXXX");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    TSesion& s = Sesion(7, c.linea);
    c.prepara(s);
    // The arguments are the session and its row counted from 0. POSICION keeps the session index,
    // while NUM counts from 1, so row 4 gives 5.
    const TFilaListaSesiones f = FilaListaSesiones(7, 4);
    EXPECT_EQ(f.POSICION, 7);
    EXPECT_EQ(f.NUM, 5);
    const TFilaListaSesiones& e = c.esperada;
    EXPECT_EQ(f.ASIG, e.ASIG);
    EXPECT_EQ(f.ASIGL, e.ASIGL);
    EXPECT_EQ(f.PROF, e.PROF);
    EXPECT_EQ(f.PROFR, e.PROFR);
    EXPECT_EQ(f.GRUP, e.GRUP);
    EXPECT_EQ(f.GRUPR, e.GRUPR);
    EXPECT_EQ(f.AULA, e.AULA);
    EXPECT_EQ(f.AULAR, e.AULAR);
    EXPECT_EQ(f.SESION, e.SESION);
    EXPECT_EQ(f.TIPO, e.TIPO);
    EXPECT_EQ(f.CON, e.CON);
    EXPECT_EQ(f.CONFLEX, e.CONFLEX);
    EXPECT_EQ(f.NIVELCON, e.NIVELCON);
    EXPECT_EQ(f.DIAHORA, e.DIAHORA);
    VaciaSesiones(1);
  }
  CopiaTexto(gNombresDias[2], "MIERCOLES");
}

// The hours are longitud times segmentos, divided by two: 3 by 1 gives 1.5 and 1 by 4 gives 2.0,
// with the same rule for both values of gMediasHoras. In the last case desplSegmento is 1, the
// second piece of two, and the text is 1.0 instead of the 2.0 of the whole.
TEST_F(FilasListaTest, LaDuracionEnMediasHorasYEnHorasEnteras) {
  struct Caso {
    int mediasHoras, longitud, segmentos, despl;
    const char* sesion;
  };
  const Caso casos[] = {
      {0, 2, 1, 0, "1.0"}, {0, 4, 1, 0, "2.0"}, {0, 3, 1, 0, "1.5"}, {0, 2, 3, 0, "3.0"},
      {1, 1, 1, 0, "0.5"}, {1, 3, 1, 0, "1.5"}, {1, 1, 4, 0, "2.0"}, {0, 2, 2, 1, "1.0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.mediasHoras) + " " + std::to_string(c.longitud) + " " +
                 std::to_string(c.segmentos) + " " + std::to_string(c.despl));
    gMediasHoras = c.mediasHoras;
    TSesion& s = Sesion(0, 0);
    s.longitud = static_cast<std::uint8_t>(c.longitud);
    s.segmentos = static_cast<std::int16_t>(c.segmentos);
    s.desplSegmento = static_cast<std::int16_t>(c.despl);
    EXPECT_EQ(FilaListaSesiones(0, 0).SESION, c.sesion);
  }
}

TEST(ClavesListas, CadaListaConSuClave) {
  const std::map<std::string, ListaSesiones> claves = {
      {"sincolocar", ListaSesiones::SinColocar}, {"colocadas", ListaSesiones::Colocadas},
      {"fijas", ListaSesiones::Fijas},           {"marcadas", ListaSesiones::Marcadas},
      {"libres", ListaSesiones::Libres},         {"noprohib", ListaSesiones::NoProhib},
      {"nopref", ListaSesiones::NoPref},         {"noalter", ListaSesiones::NoAlter}};
  for (const auto& [clave, lista] : claves) {
    EXPECT_EQ(ListaDeClave(clave), lista) << clave;
    EXPECT_EQ(ClaveLista(lista), clave);
  }
  // A key that names no session list gives no value, not some default list.
  EXPECT_EQ(ListaDeClave("infoprof"), std::nullopt);
  EXPECT_EQ(ListaDeClave(""), std::nullopt);
  // Catches a list that is added to TodasLasListas but has no key in this map.
  EXPECT_EQ(TodasLasListas().size(), claves.size());
}

class SeleccionListasTest : public ListasTest {
 protected:
  void SetUp() override {
    ListasTest::SetUp();
    Asig(0, "MAT", "");
    Profe(0, "ANA");
    Aula(0, "A1");
    // Line g belongs to group g, so a group number can also be used as a line index, as the
    // alternation test does with gDatosLineas.
    for (int g = 0; g < 6; ++g) {
      Grupo(g, "G");
      Linea(g, 0, g, 0, 0);
    }
  }
  void TearDown() override {
    // The hook is global and may hold a lambda with references to a test's locals, so it must not
    // outlive the test.
    gCompruebaPrefSesion = nullptr;
    ListasTest::TearDown();
  }
  static std::vector<int> Lista(ListaSesiones l) { return SesionesDeLista(l); }
};

TEST_F(SeleccionListasTest, CadaListaEligeSusSesiones) {
  // 0 unplaced; 1 placed; 2 fixed; 3 marked; 4 unplaced and reassigned;
  // 5 placed, prohibited cell; 6 placed, not preferred; 7 placed, broken
  // macro only; 8 fixed but unplaced; 9 a later piece; 10 a filler cell.
  for (int i = 0; i <= 10; ++i) Sesion(i, 0);
  // The modulo keeps the half-slot within the day. Sessions 1 and 7 both get half-slot 2, which
  // does no harm because positions are written directly and the hook tells sessions apart by
  // number.
  for (int i : {1, 2, 3, 5, 6, 7}) gSesiones[i].posicion = Ranura(0, 2 * i % 12);
  gSesiones[2].flags = TSesion::kFijada;
  gSesiones[3].flags = TSesion::kMarcada;
  // Teacher 0 is a real teacher, so a reassignment to index 0 has to count as one and not be taken
  // for none.
  gSesiones[4].profeReasig = 0;
  gSesiones[8].flags = TSesion::kFijada | TSesion::kMarcada;
  gSesiones[9].desplSegmento = 1;
  gSesiones[9].posicion = Ranura(1, 0);
  gSesiones[10].linea = kVacio;
  gSesiones[10].posicion = Ranura(1, 2);
  const std::map<int, int> codigos = {{5, -2}, {6, -5}, {7, -11}};
  gCompruebaPrefSesion = [codigos](int sesion, int ranura) {
    // The slot handed to the hook must be the session's own position.
    EXPECT_EQ(ranura, gSesiones[sesion].posicion);
    const auto c = codigos.find(sesion);
    return c == codigos.end() ? 1 : c->second;
  };
  // Session 8 is fixed and marked but has no cell, so it is listed here and in neither Fijas nor
  // Marcadas. Sessions 9 and 10 have a cell, yet appear in none of the lists checked here.
  EXPECT_EQ(Lista(ListaSesiones::SinColocar), (std::vector<int>{0, 4, 8}));
  EXPECT_EQ(Lista(ListaSesiones::Colocadas), (std::vector<int>{1, 2, 3, 5, 6, 7}));
  EXPECT_EQ(Lista(ListaSesiones::Fijas), (std::vector<int>{2}));
  EXPECT_EQ(Lista(ListaSesiones::Marcadas), (std::vector<int>{3}));
  EXPECT_EQ(Lista(ListaSesiones::Libres), (std::vector<int>{4}));
  EXPECT_EQ(Lista(ListaSesiones::NoProhib), (std::vector<int>{5}));
  EXPECT_EQ(Lista(ListaSesiones::NoPref), (std::vector<int>{6}));
}

// The codes do not split by range: -7 goes with -1 to -3 as prohibited, although -4 to -6 and -8
// are about preference. Codes -10 to -13 are negative and still belong to neither list.
TEST_F(SeleccionListasTest, CadaCodigoDeLaComprobacionVaASuLista) {
  struct Caso {
    int codigo;
    bool prohib, pref;
  };
  const Caso casos[] = {{1, false, false},   {-1, true, false},   {-2, true, false},   {-3, true, false},
                        {-7, true, false},   {-4, false, true},   {-5, false, true},   {-6, false, true},
                        {-8, false, true},   {-10, false, false}, {-11, false, false}, {-12, false, false},
                        {-13, false, false}};
  // Slot 0 is a real position; only kSinPosicion means unplaced.
  Sesion(0, 0).posicion = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    // Captures the case by reference, so the hook is valid for this turn of the loop only and is
    // replaced before its next use.
    gCompruebaPrefSesion = [&c](int, int) { return c.codigo; };
    EXPECT_EQ(SeleccionaSesion(ListaSesiones::NoProhib, 0), c.prohib);
    EXPECT_EQ(SeleccionaSesion(ListaSesiones::NoPref, 0), c.pref);
  }
  // Unplaced sessions are never checked.
  gSesiones[0].posicion = kSinPosicion;
  // Reports a failure if called, and returns -1, a code that would put the session in the NoProhib
  // list.
  gCompruebaPrefSesion = [](int, int) -> int {
    ADD_FAILURE() << "an unplaced session was checked";
    return -1;
  };
  EXPECT_FALSE(SeleccionaSesion(ListaSesiones::NoProhib, 0));
}

TEST_F(SeleccionListasTest, SinSesionesTodasLasListasVacias) {
  // gUltimaSesion is the last index used, so -1 means no sessions and the walk over them must not
  // take a single step.
  gUltimaSesion = -1;
  for (ListaSesiones l : TodasLasListas()) EXPECT_TRUE(Lista(l).empty()) << ClaveLista(l);
}

// With 5 days: 2 weekly sessions are tested at level 2 (no neighbour day),
// 3 at level 1 (no three days in a row), 1 and 4 never.
TEST_F(SeleccionListasTest, AlternanciaPorNivelConCincoDias) {
  struct Caso {
    int grupo, semanales;
    std::vector<int> dias;
    std::vector<bool> listadas;
  };
  // Days 0 and 1 are neighbours, so both sessions of the first case are listed, while 0 and 2
  // pass. With three sessions, 0, 1, 3 passes because only two days are in a row, and 0, 1, 2
  // lists all three. Four days in a row are not listed, since that count is not tested.
  const Caso casos[] = {
      {0, 2, {0, 1}, {true, true}},
      {1, 2, {0, 2}, {false, false}},
      {2, 3, {0, 1, 3}, {false, false, false}},
      {3, 3, {0, 1, 2}, {true, true, true}},
      {4, 4, {0, 1, 2, 3}, {false, false, false, false}},
      {5, 1, {0}, {false}},
  };
  int sesion = 0;
  std::vector<std::pair<int, bool>> esperadas;
  for (const Caso& c : casos) {
    gDatosLineas[c.grupo].sesionesAsigGrupo = c.semanales;
    for (std::size_t k = 0; k < c.dias.size(); ++k) {
      Sesion(sesion, c.grupo);
      // Half-slot 0 on each day, so the cases differ only in their days.
      Coloca(sesion, c.dias[k], 0);
      esperadas.emplace_back(sesion, c.listadas[k]);
      ++sesion;
    }
  }
  // Sessions are numbered in the order of the cases, so the expected list comes out ascending: 0
  // and 1 from the first case, then 7, 8 and 9 from the fourth.
  std::vector<int> esperada;
  for (auto [s, listada] : esperadas)
    if (listada) esperada.push_back(s);
  EXPECT_EQ(Lista(ListaSesiones::NoAlter), esperada);
}

}  // namespace
