/*
 * Checks the free texts that sit on timetable cells: their clean-up, the search by cell and
 * entity, and the taking of a free record. The tests write records straight into gTextosLibres
 * through PonTexto, call TextosLibresCambiados when the search has to learn of it, and then search
 * or clean up. DepuraTextosLibres empties a text whose position is off the grid or whose teacher,
 * group or room has a session on that cell, and raises gSolucionModificada when it does. The last
 * test repeats this with a real session placed in an example school.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "engine/textoslibres.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "modelo_fixture.h"

namespace {

// The last half-slot of the default week: 5 days of 6 hours.
constexpr int kUltimaRanura = kDiasPorDefecto * kHorasDiaPorDefecto * 2 - 1;

class TextosLibresTest : public ModeloTest {
 protected:
  // Writes the record without announcing it, so a search that must see it needs
  // TextosLibresCambiados afterwards. The first line gets a word because a record with blank lines
  // counts as free.
  static TTextoLibre& PonTexto(int i, int posicion, int profe, int grupo, int aula) {
    TTextoLibre& t = gTextosLibres[i];
    t.posicion = static_cast<std::int16_t>(posicion);
    t.profe = profe;
    t.grupo = grupo;
    t.aula = aula;
    std::strcpy(t.lineas[0], "Reunion");
    return t;
  }

  // Compares the whole record byte by byte with an emptied one: no position, kVacio in the three
  // identifiers and zeros elsewhere. A left-over letter in a line is enough to fail it.
  static bool Libre(const TTextoLibre& t) {
    TTextoLibre vacio{};
    vacio.posicion = kSinPosicion;
    vacio.profe = vacio.grupo = vacio.aula = kVacio;
    return std::memcmp(&t, &vacio, sizeof t) == 0;
  }
};

// A session on one cell of one layer of an entity; layer 1 starts here.
constexpr int kEnCapa1 = gRanurasMax;

// The session to place before the clean-up. A null array means none; otherwise it is the address
// of the global pointer, which is followed when the case runs. The cell counts across layers, so
// kEnCapa1 + 20 is cell 20 of layer 1.
struct OcupaTextoslibres {
  TEntidad** array;
  int id;
  int celda;
};

TEST_F(TextosLibresTest, QuitaLosTextosQueSobran) {
  struct Caso {
    // The default grid has 5 x 6 x 2 = 60 half-slots, 0 to 59, so 59 stays and 60 goes. A session
    // counts only in layer 0 and only for the same kind and number of entity. Identifiers outside
    // the array, such as gMaxProfes or -2, must not be used as an index, and their texts stay.
    const char* que;
    int posicion, profe, grupo, aula;
    OcupaTextoslibres ocupa;
    bool queda;
  } casos[] = {
      {"last slot of the last day", kUltimaRanura, 3, kVacio, kVacio, {nullptr, 0, 0}, true},
      {"past the grid", kUltimaRanura + 1, 3, kVacio, kVacio, {nullptr, 0, 0}, false},
      {"position below -1", -5, 3, kVacio, kVacio, {nullptr, 0, 0}, false},
      {"teacher with a session there", 14, 3, kVacio, kVacio, {&gProfes, 3, 14}, false},
      {"teacher, session of another teacher", 14, 3, kVacio, kVacio, {&gProfes, 4, 14}, true},
      {"teacher, session of a group there", 14, 3, kVacio, kVacio, {&gGrupos, 3, 14}, true},
      {"group with a session there", 20, kVacio, 7, kVacio, {&gGrupos, 7, 20}, false},
      {"group, session in frame 1 only", 20, kVacio, 7, kVacio, {&gGrupos, 7, kEnCapa1 + 20}, true},
      {"room with a session there", 9, kVacio, kVacio, 2, {&gAulas, 2, 9}, false},
      {"room, session in layer 1 only", 9, kVacio, kVacio, 2, {&gAulas, 2, kEnCapa1 + 9}, true},
      {"indeterminate teacher", 14, kIndeterminado, kVacio, kVacio, {&gProfes, 3, 14}, true},
      {"identifier past the capacity", 14, gMaxProfes, kVacio, kVacio, {nullptr, 0, 0}, true},
      {"negative identifier", 14, -2, kVacio, kVacio, {nullptr, 0, 0}, true},
  };
  for (const Caso& c : casos) {
    // The model is emptied for each case so that the session and the modified flag of the case
    // before do not carry over.
    VaciaTodo();
    PonTexto(17, c.posicion, c.profe, c.grupo, c.aula);
    // Session number 0 is a real session, and a free cell holds a negative number, so writing 0
    // occupies the cell.
    if (c.ocupa.array != nullptr) (*c.ocupa.array)[c.ocupa.id].ocupacion[c.ocupa.celda] = 0;
    DepuraTextosLibres();
    EXPECT_EQ(gTextosLibres[17].posicion != kSinPosicion, c.queda) << c.que;
    EXPECT_EQ(gSolucionModificada, c.queda ? 0 : 1) << c.que;
    if (!c.queda) {
      EXPECT_TRUE(Libre(gTextosLibres[17])) << c.que;
    }
  }
}

TEST_F(TextosLibresTest, MenosDiasDejanFueraElUltimoSlot) {
  PonTexto(0, kUltimaRanura, kVacio, 1, kVacio);
  DepuraTextosLibres();
  EXPECT_EQ(gTextosLibres[0].posicion, kUltimaRanura);
  EXPECT_EQ(gSolucionModificada, 0);
  // With 4 days the grid ends at 4 x 6 x 2 - 1 = 47, so the text on 59, inside the grid until now,
  // falls outside it.
  gNumDias = 4;
  DepuraTextosLibres();
  EXPECT_TRUE(Libre(gTextosLibres[0]));
  EXPECT_EQ(gSolucionModificada, 1);
}

TEST_F(TextosLibresTest, NoTocaLosRegistrosSinUso) {
  // A record without a position is not in use. It keeps its stale identifiers and its line, and
  // the modified flag stays down.
  TTextoLibre& t = PonTexto(gMaxTextosLibres - 1, kSinPosicion, 1, 1, 1);
  const TTextoLibre antes = t;
  DepuraTextosLibres();
  EXPECT_EQ(std::memcmp(&t, &antes, sizeof t), 0);
  EXPECT_EQ(gSolucionModificada, 0);
}

TEST_F(TextosLibresTest, RecorreTodaLaCapacidad) {
  // Position 500 is past the grid, and the last record shows that the clean-up reaches the end of
  // the array.
  PonTexto(gMaxTextosLibres - 1, 500, kVacio, 1, kVacio);
  DepuraTextosLibres();
  EXPECT_TRUE(Libre(gTextosLibres[gMaxTextosLibres - 1]));
}

// ---- finding the text of a cell ----

constexpr int kEntidades = 10;

class BuscaTextoLibreTest : public TextosLibresTest {
 protected:
  void SetUp() override {
    TextosLibresTest::SetUp();
    // The search refuses an entity number at or past its count, so the counts are set to make
    // entities 0 to 9 valid.
    gNumProfes = gNumGrupos = gNumAulas = kEntidades;
  }

  // The slot of day d, half-slot f of the default week.
  static int Ranura(int d, int f) { return d * kHorasDiaPorDefecto * 2 + f; }
};

TEST_F(BuscaTextoLibreTest, ElPrimerTextoDeLaEntidadEnLaCelda) {
  PonTexto(3, Ranura(1, 4), kVacio, 4, kVacio);   // group 4 on Tuesday's third hour
  PonTexto(8, Ranura(1, 4), 4, kVacio, kVacio);   // teacher 4 there too
  // Records 8 and 9 hold the same teacher and cell; the search must give the lower one.
  PonTexto(9, Ranura(1, 4), 4, kVacio, kVacio);   // and again, later
  PonTexto(12, Ranura(1, 4), kVacio, kVacio, 4);  // room 4
  PonTexto(15, Ranura(4, 11), 9, kVacio, kVacio); // teacher 9, Friday's last half-slot
  // Position 0 and group 0 are ordinary values and must not be taken for empty ones.
  PonTexto(20, Ranura(0, 0), kVacio, 0, kVacio);
  TextosLibresCambiados();
  struct Caso {
    const char* que;
    // Day and half-slot have to be checked separately, before they are joined. Day 0 with
    // half-slot 16 and day 2 with half-slot -8 both come to 16, the cell where teacher 4 does have
    // a text, yet the answer must be -1.
    int dia, franja;
    TEntidad* array;
    int entidad;
    int esperado;
  } casos[] = {
      {"a teacher's cell skips the group's text there", 1, 4, gProfes, 4, 8},
      {"the group's own", 1, 4, gGrupos, 4, 3},
      {"the room's own", 1, 4, gAulas, 4, 12},
      {"another teacher", 1, 4, gProfes, 5, -1},
      {"the other half of the hour", 1, 5, gProfes, 4, -1},
      {"the same half-slot of another day", 2, 4, gProfes, 4, -1},
      {"the last cell of the week", 4, 11, gProfes, 9, 15},
      {"the first cell of the week", 0, 0, gGrupos, 0, 20},
      {"a half-slot past the day", 0, 2 * kHorasDiaPorDefecto + 4, gProfes, 4, -1},
      {"a negative half-slot", 2, -8, gProfes, 4, -1},
      {"a negative day", -1, 4, gProfes, 4, -1},
      {"an array of no kind", 1, 4, gEntidadVacia, 4, -1},
      {"no array", 1, 4, nullptr, 4, -1},
      {"an entity past the count", 1, 4, gProfes, kEntidades, -1},
      {"a negative entity", 1, 4, gProfes, -1, -1},
  };
  for (const Caso& c : casos) EXPECT_EQ(BuscaTextoLibre(c.dia, c.franja, c.array, c.entidad), c.esperado) << c.que;
  EXPECT_EQ(BuscaTextoLibreEn(Ranura(1, 4), gAulas, 4), 12);
  EXPECT_EQ(BuscaTextoLibreEn(-1, gProfes, 4), -1);
}

// Each change of the records shows in the next search: one written (and
// announced), one cleared by the clean-up, one taken by NuevoTextoLibre,
// all of them emptied with the sessions.
TEST_F(BuscaTextoLibreTest, LaBusquedaSigueALosCambiosDeLosTextos) {
  PonTexto(4, 30, 2, kVacio, kVacio);
  TextosLibresCambiados();
  EXPECT_EQ(BuscaTextoLibreEn(30, gProfes, 2), 4);

  // Record 1 is written after record 4 on the same cell for the same teacher. The lowest number
  // wins, not the oldest text.
  PonTexto(1, 30, 2, kVacio, kVacio);
  PonTexto(6, 31, 3, kVacio, kVacio);
  TextosLibresCambiados();
  EXPECT_EQ(BuscaTextoLibreEn(30, gProfes, 2), 1) << "a lower record written over the same cell";
  EXPECT_EQ(BuscaTextoLibreEn(31, gProfes, 3), 6);

  gProfes[2].ocupacion[30] = 0;  // a session of teacher 2 on the cell
  DepuraTextosLibres();
  // The clean-up empties records 1 and 4 alike, and the search knows it without a call to
  // TextosLibresCambiados.
  EXPECT_EQ(BuscaTextoLibreEn(30, gProfes, 2), -1);

  gTextosLibres[6].lineas[0][0] = '\0';  // still on its cell, but blank
  // Record 6 is blank and would also count as free, but record 0 comes first. Record 6 is left
  // alone, so the search still finds it on its cell.
  EXPECT_EQ(NuevoTextoLibre(), 0);
  EXPECT_EQ(BuscaTextoLibreEn(31, gProfes, 3), 6);
  EXPECT_EQ(NuevoTextoLibre(), 0) << "record 0 stays free until it is written";
  PonTexto(0, 31, 3, kVacio, kVacio);
  TextosLibresCambiados();
  EXPECT_EQ(BuscaTextoLibreEn(31, gProfes, 3), 0);

  VaciaSesiones(1);
  // Emptying the sessions also empties the texts, and no announcement is needed for the search to
  // follow.
  EXPECT_EQ(BuscaTextoLibreEn(31, gProfes, 3), -1);
}

// A record moved without TextosLibresCambiados is never given for its old
// cell.
TEST_F(BuscaTextoLibreTest, UnRegistroMovidoSinAvisoNoSeDaPorSuCeldaVieja) {
  PonTexto(7, 40, 1, kVacio, kVacio);
  TextosLibresCambiados();
  ASSERT_EQ(BuscaTextoLibreEn(40, gProfes, 1), 7);
  // The position is changed behind the search's back. The old cell must not give the record, and
  // the new cell must find it all the same.
  gTextosLibres[7].posicion = 41;
  EXPECT_EQ(BuscaTextoLibreEn(40, gProfes, 1), -1);
  EXPECT_EQ(BuscaTextoLibreEn(41, gProfes, 1), 7);
}

TEST_F(TextosLibresTest, ElMarcoEsElUltimoByteDeLaQuintaLinea) {
  TTextoLibre& t = PonTexto(0, 0, 1, kVacio, kVacio);
  EXPECT_EQ(MarcoTextoLibre(t), 0);
  // The last byte of the last line holds the frame number instead of a letter, so a line's text
  // must not run into it.
  t.lineas[kLineasTextoLibre - 1][kLongLineaTextoLibre - 1] = 1;
  EXPECT_EQ(MarcoTextoLibre(t), 1);
}

// ---- taking a free record ----

TEST_F(TextosLibresTest, NuevoTextoLibreTomaElPrimerRegistroLibreYLoLimpia) {
  PonTexto(0, 3, 1, kVacio, kVacio);
  PonTexto(1, 4, 1, kVacio, kVacio);
  TTextoLibre& libre = gTextosLibres[2];
  // Record 2 has no position, so it is free in spite of these left-overs, which NuevoTextoLibre
  // must wipe before handing it out.
  libre.profe = 6;  // a left-over of a record not in use
  std::strcpy(libre.lineas[2], "resto");
  EXPECT_EQ(NuevoTextoLibre(), 2);
  EXPECT_TRUE(Libre(libre));

  // Record 1 keeps its position 4 but loses its text, so it is now the first free record, ahead of
  // record 2.
  TTextoLibre& vacio = PonTexto(1, 4, 1, kVacio, kVacio);
  vacio.lineas[0][0] = '\0';
  EXPECT_EQ(NuevoTextoLibre(), 1) << "five empty lines count as free, whatever the position";
  EXPECT_TRUE(Libre(vacio));
}

TEST_F(TextosLibresTest, SinRegistrosLibresNoHayNuevoTexto) {
  // The remainder keeps the positions between 0 and 58, inside the grid, while the capacity is
  // filled.
  for (int i = 0; i < gMaxTextosLibres; ++i) PonTexto(i, i % kUltimaRanura, kVacio, 1, kVacio);
  EXPECT_EQ(NuevoTextoLibre(), -1);
  gTextosLibres[gMaxTextosLibres - 1].lineas[0][0] = '\0';
  EXPECT_EQ(NuevoTextoLibre(), gMaxTextosLibres - 1);
}

// ---- on an example school ----

// With the small school's rings placed, the clean-up drops the texts of the
// teachers, groups and rooms whose cells a session now holds, and the search
// stops finding them; the others stay and are found.
TEST_F(TextosLibresTest, EnUnaEscuelaLaLimpiezaQuitaLoQueCubreUnaSesion) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  ASSERT_TRUE(fixtures::ConstruyeSesiones());
  const int anillo = fixtures::Anillos().front();
  ColocaAnillo(anillo, 0);
  const TSesion& s = gSesiones[anillo];
  // The texts below go on slot 0, so the test stops here if the session was not placed there.
  ASSERT_EQ(s.posicion, 0);
  // A second teacher, who must exist and be free on slot 0, is the control case whose text has to
  // survive.
  const int otroProfe = s.profe + 1;
  ASSERT_LT(otroProfe, gNumProfes);
  ASSERT_LT(gProfes[otroProfe].ocupacion[0], 0) << "the other teacher must be free there";
  struct Caso {
    const char* que;
    int registro;
    TEntidad* array;
    int entidad;
    bool queda;
  };
  const Caso casos[] = {
      {"the session's teacher", 10, gProfes, s.profe, false},
      {"the session's group", 11, gGrupos, s.grupo, false},
      {"the session's room", 12, gAulas, s.aula, false},
      {"a free teacher", 13, gProfes, otroProfe, true},
  };
  for (const Caso& c : casos) {
    // Just the identifier that matches the case's array is filled in; the other two stay kVacio,
    // so a text belongs to one entity.
    const int profe = c.array == gProfes ? c.entidad : kVacio;
    const int grupo = c.array == gGrupos ? c.entidad : kVacio;
    const int aula = c.array == gAulas ? c.entidad : kVacio;
    PonTexto(c.registro, 0, profe, grupo, aula);
  }
  TextosLibresCambiados();
  // The four texts must be found before the clean-up; otherwise a later -1 would prove nothing.
  for (const Caso& c : casos) ASSERT_EQ(BuscaTextoLibre(0, 0, c.array, c.entidad), c.registro) << c.que;

  DepuraTextosLibres();
  for (const Caso& c : casos)
    EXPECT_EQ(BuscaTextoLibre(0, 0, c.array, c.entidad), c.queda ? c.registro : -1) << c.que;
  EXPECT_EQ(gSolucionModificada, 1);
}

}  // namespace
