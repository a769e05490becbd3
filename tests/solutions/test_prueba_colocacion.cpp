// The trial of a hand placement on the hand-made school: flags and counts
// for each rule, the cell checks in their order, and the room choice.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>

#include "edicion_escuela.h"
#include "solutions/edicion/prueba_colocacion.h"

namespace edicion_prueba {
namespace {

using C = ComprobacionesColocacion;

// Answers the room questions from a script and keeps them.
struct AulasGuionadas : EleccionAula {
  std::deque<RespuestaAula> respuestas;
  std::vector<PeticionAula> preguntas;
  // The question is kept before the script is looked at, so one that finds no answer left is still
  // counted. With the script empty the reply is a value-initialised RespuestaAula;
  // SinCandidataSoloQuedaCancelar queues nothing and leans on this.
  RespuestaAula Elige(const PeticionAula& p) override {
    preguntas.push_back(p);
    if (respuestas.empty()) return {};
    RespuestaAula r = respuestas.front();
    respuestas.pop_front();
    return r;
  }
};

// Output buffer for the sessions a trial lists. It starts at -1, which is no session's index, so
// an entry the trial has not written cannot pass for session 0.
struct Lista {
  std::array<int, 40> d;
  Lista() { d.fill(-1); }
};

// Wraps PruebaColocacion for the tests below. Its result packs two numbers, the flags times 256
// plus the count of rings listed: one displaced ring and no flag gives 1, kFijaEnMedio with
// nothing listed gives kFijaEnMedio * 256.
class PruebaColocacionTest : public EscuelaEdicionTest {
 protected:
  int Prueba(int s, int ranura, Lista& lista) { return PruebaColocacion(s, ranura, lista.d.data(), &aulas_); }
  int Prueba(int s, int ranura) {
    Lista lista;
    return Prueba(s, ranura, lista);
  }
  // MAT 1A with LOPEZ in building A, tried at `destino`, beside a session of
  // line `vecina` placed at `ranura` in building B.
  static std::pair<int, int> VecinaEnOtroEdificio(int vecina, int ranura, int destino) {
    // `vecina` is a line index, so the caller has already added that line before the MAT one is
    // made here. In the rows that use this the two sessions stand at different hours, which leaves
    // the change of building as the rule under test.
    const int otra = Sesion(vecina);
    gSesiones[otra].edificio = 'B';
    Coloca(otra, ranura);
    const int s = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1));
    gSesiones[s].edificio = 'A';
    return {s, destino};
  }

  AulasGuionadas aulas_;
};

// One row of the table. `prepara` changes the global school, so it runs only once the school has
// been rebuilt for that row; building the table runs none of them.
struct CasoPrueba {
  const char* nombre;
  // Builds the case and returns the session to try and its destination.
  std::function<std::pair<int, int>()> prepara;
  int banderas;
  int cuenta;
};

// An hour is two slots and a day has six hours, 0 to 5, so a session of two hours takes four slots
// and fits from hour 4 but not from hour 5.
TEST_F(PruebaColocacionTest, BanderasYCuentas) {
  const std::vector<CasoPrueba> casos = {
      {"free cell", [] { return std::pair{Sesion(Linea(kMAT, k1A, kLOPEZ, kA1)), Ranura(0, 2)}; }, 0, 0},
      {"two hours at the last two hours fit",
       [] { return std::pair{Sesion(Linea(kMAT, k1A, kLOPEZ, kA1), 2), Ranura(1, 4)}; }, 0, 0},
      {"two hours from the last hour run past the day",
       [] { return std::pair{Sesion(Linea(kMAT, k1A, kLOPEZ, kA1), 2), Ranura(1, 5)}; }, C::kNoCabe, 0},
      {"a block offset that pushes the run into the next day",
       [] {
         // Hour 5 would hold a one-hour session; the offset of 2 slots moves its start from slot
         // 10 to slot 12, which is hour 0 of the next day.
         const int s = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1));
         gSesiones[s].desplBloque = 2;
         return std::pair{s, Ranura(0, 5)};
       },
       C::kNoCabe, 0},
      {"bands of 4/4/4: a 4-slot run over a break",
       [] {
         // The cuts count hours: 2 and 4 split the day into hours 0-1, 2-3 and 4-5. Two hours from
         // hour 1 take 1 and 2 and so cross the first cut.
         gCortes[0] = 2;
         gCortes[1] = 4;
         return std::pair{Sesion(Linea(kMAT, k1A, kLOPEZ, kA1), 2), Ranura(0, 1)};
       },
       C::kSobreCorte, 0},
      {"bands of 4/4/4: a 4-slot run inside a band",
       [] {
         gCortes[0] = 2;
         gCortes[1] = 4;
         return std::pair{Sesion(Linea(kMAT, k1A, kLOPEZ, kA1), 2), Ranura(0, 2)};
       },
       0, 0},
      {"bands of 4/4/4: a 10-slot run longer than every band",
       [] {
         // Five hours from hour 0 cross both cuts, yet a band has only two hours and could never
         // hold them, so the break flag stays down.
         gCortes[0] = 2;
         gCortes[1] = 4;
         return std::pair{Sesion(Linea(kMAT, k1A, kLOPEZ, kA1), 5), Ranura(0, 0)};
       },
       0, 0},
      {"same subject and group that day",
       [] {
         // Both sessions come from one line, so subject and group match. Hours 0 and 3 do not
         // touch: the rule looks at the whole day.
         const int l = Linea(kMAT, k1A, kLOPEZ, kA1);
         Coloca(Sesion(l), Ranura(2, 0));
         return std::pair{Sesion(l), Ranura(2, 3)};
       },
       C::kYaEnElDia, 0},
      {"same subject another day",
       [] {
         const int l = Linea(kMAT, k1A, kLOPEZ, kA1);
         Coloca(Sesion(l), Ranura(1, 0));
         return std::pair{Sesion(l), Ranura(2, 3)};
       },
       0, 0},
      {"two of type B the same day",
       [] {
         // Two sessions of type B may share a day; the next row shows that one B beside a blank
         // type is not enough.
         const int l = Linea(kMAT, k1A, kLOPEZ, kA1);
         Coloca(Sesion(l, 1, 'B'), Ranura(2, 0));
         return std::pair{Sesion(l, 1, 'B'), Ranura(2, 3)};
       },
       0, 0},
      {"type B beside type blank",
       [] {
         const int l = Linea(kMAT, k1A, kLOPEZ, kA1);
         Coloca(Sesion(l, 1, ' '), Ranura(2, 0));
         return std::pair{Sesion(l, 1, 'B'), Ranura(2, 3)};
       },
       C::kYaEnElDia, 0},
      {"type G never raises the same-day flag",
       [] {
         const int l = Linea(kMAT, k1A, kLOPEZ, kA1);
         Coloca(Sesion(l), Ranura(2, 0));
         return std::pair{Sesion(l, 1, 'G'), Ranura(2, 3)};
       },
       0, 0},
      {"the group busy: its ring listed",
       [] {
         // GARCIA and A2 differ from the tried session, so only the group clashes. A clash that
         // can be displaced raises no flag and shows only in the count.
         Coloca(Sesion(Linea(kLEN, k1A, kGARCIA, kA2)), Ranura(0, 2));
         return std::pair{Sesion(Linea(kMAT, k1A, kLOPEZ, kA1)), Ranura(0, 2)};
       },
       0, 1},
      {"the teacher busy with another group: listed once",
       [] {
         // Only LOPEZ is shared here. The placed session holds both slots of the hour, and meeting
         // it twice still counts as 1.
         Coloca(Sesion(Linea(kLEN, k1B, kLOPEZ, kA2)), Ranura(0, 2));
         return std::pair{Sesion(Linea(kMAT, k1A, kLOPEZ, kA1)), Ranura(0, 2)};
       },
       0, 1},
      {"a fixed session in the group's cell: at once, count 0, after others were listed",
       [] {
         // The tried session takes hours 2 and 3. Hour 2 meets LEN, which could be displaced; hour
         // 3 then meets the fixed FIS, and the result drops the 1 already counted.
         Coloca(Sesion(Linea(kLEN, k1A, kGARCIA, kA2)), Ranura(0, 2));
         const int fija = Sesion(Linea(kFIS, k1A, kPEREZ, kLAB1));
         Coloca(fija, Ranura(0, 3));
         gSesiones[fija].flags = TSesion::kFijada;
         return std::pair{Sesion(Linea(kMAT, k1A, kLOPEZ, kA1), 2), Ranura(0, 2)};
       },
       C::kFijaEnMedio, 0},
      {"a transient session of the teacher",
       [] {
         const int x = Sesion(Linea(kLEN, k1B, kLOPEZ, kA2));
         Coloca(x, Ranura(0, 2));
         gSesiones[x].flags = TSesion::kMarcaPrueba;
         return std::pair{Sesion(Linea(kMAT, k1A, kLOPEZ, kA1)), Ranura(0, 2)};
       },
       C::kFijaEnMedio, 0},
      {"teacher past his daily maximum",
       [] {
         // Hours 0 and 1 already fill the maximum of 2; the tried hour 4 displaces nobody and
         // makes 3.
         gProfes[kLOPEZ].MAXALUM = 2;
         const int l = Linea(kLEN, k1B, kLOPEZ, kA2);
         Coloca(Sesion(l), Ranura(3, 0));
         Coloca(Sesion(l), Ranura(3, 1));
         return std::pair{Sesion(Linea(kMAT, k1A, kLOPEZ, kA1)), Ranura(3, 4)};
       },
       C::kExcesoHorasProf, 0},
      {"teacher at his daily maximum once a displaced hour leaves",
       [] {
         // Hour 1 is held by one of the two sessions, which would leave: 2 - 1 + 1 = 2, the
         // maximum itself, which is allowed.
         gProfes[kLOPEZ].MAXALUM = 2;
         const int l = Linea(kLEN, k1B, kLOPEZ, kA2);
         Coloca(Sesion(l), Ranura(3, 0));
         Coloca(Sesion(l), Ranura(3, 1));
         return std::pair{Sesion(Linea(kMAT, k1A, kLOPEZ, kA1)), Ranura(3, 1)};
       },
       0, 1},
      {"type G is not counted against the maximum",
       [] {
         gProfes[kLOPEZ].MAXALUM = 2;
         const int l = Linea(kLEN, k1B, kLOPEZ, kA2);
         Coloca(Sesion(l), Ranura(3, 0));
         Coloca(Sesion(l), Ranura(3, 1));
         return std::pair{Sesion(Linea(kMAT, k1A, kLOPEZ, kA1), 1, 'G'), Ranura(3, 4)};
       },
       0, 0},
      {"the teacher changes building after the hour before",
       [] { return VecinaEnOtroEdificio(Linea(kLEN, k1B, kLOPEZ, kA2), Ranura(0, 1), Ranura(0, 2)); },
       C::kCambioEdifProf, 0},
      {"the group changes building before the hour after",
       [] { return VecinaEnOtroEdificio(Linea(kLEN, k1A, kGARCIA, kA2), Ranura(0, 3), Ranura(0, 2)); },
       C::kCambioEdifGrupo, 0},
      {"the last hour of the day looks at nothing after it",
       [] {
         // The first hour of the next day, in another building, is not next to it.
         return VecinaEnOtroEdificio(Linea(kLEN, k1A, kGARCIA, kA2), Ranura(1, 0), Ranura(0, 5));
       },
       0, 0},
  };
  for (const CasoPrueba& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The framework calls SetUp once for the whole test, so each row empties and rebuilds the
    // school itself; otherwise the sessions of one row would stand in the way of the next.
    VaciaTodo();
    SetUp();
    const auto [s, ranura] = c.prepara();
    // Taken after `prepara`, so that the comparison sees only what the trial did.
    const auto antes = Estado();
    const int r = Prueba(s, ranura);
    EXPECT_EQ(r / 256, c.banderas);
    EXPECT_EQ(r % 256, c.cuenta);
    EXPECT_EQ(Estado(), antes) << "a trial places nothing";
    // The band rows leave gCortes set; back to zero, so that later rows run without breaks.
    std::fill(std::begin(gCortes), std::end(gCortes), 0);
  }
}

// A room taking two sessions at once ('2' in its grid) at Monday hour 3.
class AulaDobleTest : public PruebaColocacionTest {
 protected:
  void SetUp() override {
    PruebaColocacionTest::SetUp();
    // Both slots of the hour get the digit, because a one-hour session takes both.
    gAulas[kLAB1].cuadro[Ranura(0, 2)] = gAulas[kLAB1].cuadro[Ranura(0, 2) + 1] = '2';
    poner_ = Sesion(Linea(kMAT, k1A, kLOPEZ, kLAB1));
  }
  // A session of GARCIA with 1B, or of PEREZ with 2A, in LAB1 at Monday
  // hour 3; horas members in its ring (a ring of several hours weighs more).
  int Ocupa(int profe, std::uint8_t banderas, int horas = 1, int hora = 2) {
    // The group follows the teacher so that two occupants, and poner_ with LOPEZ and 1A, have
    // neither in common; LAB1 is the one thing they compete for.
    const int x = Sesion(Linea(kFIS, profe == kGARCIA ? k1B : k2A, profe, kLAB1), horas);
    Coloca(x, Ranura(0, hora));
    // The members of a ring have consecutive indices from x, and all of them get the flags, so the
    // ring is marked whichever of its hours the trial meets.
    for (int m = x; m < x + horas; ++m) gSesiones[m].flags = banderas;
    return x;
  }
  int poner_ = -1;
};

TEST_F(AulaDobleTest, UnaCapaLibreNoDesplazaNada) {
  // One of the two places is taken. The occupant could not be displaced, but the second place is
  // free, so it is neither listed nor reported.
  Ocupa(kGARCIA, TSesion::kMarcaPrueba);
  EXPECT_EQ(Prueba(poner_, Ranura(0, 2)), 0);
}

TEST_F(AulaDobleTest, LlenaConUnaFijaListaLaOtra) {
  Ocupa(kGARCIA, TSesion::kFijada);
  // With both places taken one occupant has to leave. The fixed one is no obstacle as long as the
  // other can go.
  const int movible = Ocupa(kPEREZ, 0);
  Lista lista;
  EXPECT_EQ(Prueba(poner_, Ranura(0, 2), lista), 1);
  EXPECT_EQ(lista.d[0], movible);
}

TEST_F(AulaDobleTest, LaFijaNoSeEligeAunqueSuAnilloSeaMenor) {
  // The movable ring is the heavier one (two hours): the lighter, fixed one
  // would be chosen by weight alone.
  gAulas[kLAB1].cuadro[Ranura(0, 1)] = gAulas[kLAB1].cuadro[Ranura(0, 1) + 1] = '2';
  Ocupa(kGARCIA, TSesion::kFijada);
  const int movible = Ocupa(kPEREZ, 0, 2, 1);
  Comprueba();
  Lista lista;
  EXPECT_EQ(Prueba(poner_, Ranura(0, 2), lista), 1);
  EXPECT_EQ(lista.d[0], movible);
}

TEST_F(AulaDobleTest, DosFijasLaLlenan) {
  Ocupa(kGARCIA, TSesion::kFijada);
  Ocupa(kPEREZ, TSesion::kFijada);
  // Nobody can leave now. The whole result is compared, so the count must be 0 as well.
  EXPECT_EQ(Prueba(poner_, Ranura(0, 2)), C::kFijaEnMedio * 256);
}

TEST_F(AulaDobleTest, SinCapacidadEsFija) {
  // Only the first slot of the hour changes and the room is empty, so the refusal comes from the
  // capacity alone.
  gAulas[kLAB1].cuadro[Ranura(0, 2)] = 'z';
  EXPECT_EQ(Prueba(poner_, Ranura(0, 2)) / 256, C::kFijaEnMedio);
}

TEST_F(AulaDobleTest, DosMarcosPruebaTodaLaQueSeLista) {
  // Capacity 1 with two time frames: one ring is listed, and it is fixed.
  gDosMarcos = 1;
  gAulas[kLAB1].cuadro[Ranura(0, 2)] = gAulas[kLAB1].cuadro[Ranura(0, 2) + 1] = '1';
  Ocupa(kGARCIA, TSesion::kFijada);
  EXPECT_EQ(Prueba(poner_, Ranura(0, 2)) / 256, C::kFijaEnMedio);
  // A global, put back to 0 for the tests that run afterwards.
  gDosMarcos = 0;
}

// ---- the '*' teacher ----

TEST_F(PruebaColocacionTest, ProfesorIndeterminadoTomaUnoDeLaFila) {
  // The trial takes its teacher from the row filled here and records him in profeElegido: it
  // places nothing, but it does write to the tried session.
  FilaAsigProf();
  const int s = Sesion(Linea(kMAT, k1A, kIndeterminado, kA1));
  EXPECT_EQ(Prueba(s, Ranura(0, 0)), 0);
  EXPECT_EQ(gSesiones[s].profeElegido, kPEREZ);
}

TEST_F(PruebaColocacionTest, ProfesorIndeterminadoSinFilaNoSeColoca) {
  const int s = Sesion(Linea(kMAT, k1A, kIndeterminado, kA1));
  gSesiones[s].filaAsigProf = kVacio;
  // One hour: with whole-hour steps the walk never stands on its last half-slot.
  EXPECT_EQ(Prueba(s, Ranura(0, 0)), C::kFaltaProfConexion * 256);
}

// ---- the room to be chosen ----

class EleccionAulaTest : public PruebaColocacionTest {
 protected:
  // The line leaves its room open and gives the pattern LAB*, which LAB1 and LAB2 match.
  // gCualquierAula goes back to -1 for each test because the trials change it: 1 after an answer
  // of any room, 0 after a named one.
  void SetUp() override {
    PruebaColocacionTest::SetUp();
    linea_ = Linea(kFIS, k1A, kPEREZ, kIndeterminado, {"LAB*"});
    gCualquierAula = -1;
  }
  int linea_ = -1;
};

TEST_F(EleccionAulaTest, LaPrimeraLibreConCualquieraValeParaElResto) {
  const int a = Sesion(linea_), b = Sesion(linea_);
  // LAB1 is busy at hour 0, which leaves LAB2 as the only room to offer in the first trial.
  Coloca(Sesion(Linea(kMAT, k1B, kGARCIA, kLAB1)), Ranura(0, 0));
  aulas_.respuestas.push_back({true, "", true});
  EXPECT_EQ(Prueba(a, Ranura(0, 0)), 0);
  ASSERT_EQ(aulas_.preguntas.size(), 1u);
  EXPECT_EQ(aulas_.preguntas[0].aulas, (std::vector<std::string>{"LAB2"}));
  EXPECT_TRUE(aulas_.preguntas[0].cualquiera);
  EXPECT_EQ(gSesiones[a].aulaElegida, kLAB2);
  EXPECT_EQ(gCualquierAula, 1);
  // Both labs are free at hour 1. The earlier answer still holds through gCualquierAula, so the
  // trial takes the first candidate, LAB1, without asking.
  EXPECT_EQ(Prueba(b, Ranura(0, 1)), 0);
  EXPECT_EQ(aulas_.preguntas.size(), 1u) << "no second question";
  EXPECT_EQ(gSesiones[b].aulaElegida, kLAB1);
}

TEST_F(EleccionAulaTest, UnAulaNombrada) {
  const int a = Sesion(linea_);
  aulas_.respuestas.push_back({true, "LAB2  ", false});
  EXPECT_EQ(Prueba(a, Ranura(0, 0)), 0);
  EXPECT_EQ(gSesiones[a].aulaElegida, kLAB2);
  EXPECT_EQ(gCualquierAula, 0);
}

TEST_F(EleccionAulaTest, UnAulaNombradaOcupadaNoCabe) {
  const int a = Sesion(linea_);
  Coloca(Sesion(Linea(kMAT, k1B, kGARCIA, kA2)), Ranura(0, 0));
  // A2 is held at hour 0. When the named room is busy the trial refuses and does not fall back on
  // the labs, which are free.
  aulas_.respuestas.push_back({true, "A2", false});
  EXPECT_EQ(Prueba(a, Ranura(0, 0)) / 256, C::kNoCabe);
}

TEST_F(EleccionAulaTest, SinCandidataSoloQuedaCancelar) {
  const int a = Sesion(linea_);
  Coloca(Sesion(Linea(kMAT, k1B, kGARCIA, kLAB1)), Ranura(0, 0));
  Coloca(Sesion(Linea(kLEN, k2A, kLOPEZ, kLAB2)), Ranura(0, 0));
  // The question is put even with no room to offer, with an empty list and the text checked below.
  EXPECT_EQ(Prueba(a, Ranura(0, 0)) / 256, C::kNoCabe);
  ASSERT_EQ(aulas_.preguntas.size(), 1u);
  EXPECT_TRUE(aulas_.preguntas[0].aulas.empty());
  EXPECT_EQ(aulas_.preguntas[0].textoDisponibles, "A esa hora, no hay aula disponible para la asignatura FIS");
  EXPECT_EQ(gSesiones[a].aulaElegida, kVacio);
}

TEST_F(EleccionAulaTest, LaElegidaLibreSeQuedaSinPreguntar) {
  const int a = Sesion(linea_);
  // A room chosen earlier and still free at the destination settles the matter; gCualquierAula is
  // -1 here, so that is not what avoids the question.
  gSesiones[a].aulaElegida = kLAB2;
  EXPECT_EQ(Prueba(a, Ranura(0, 0)), 0);
  EXPECT_TRUE(aulas_.preguntas.empty());
}

TEST_F(EleccionAulaTest, LasAulasMasAllaDeLas400SeOfrecen) {
  // Indices 0 to 3 are the school's own rooms. The added ones run to 449, and X* makes 4 to 448
  // candidates, so more than 400 names come before LAB9 in the list.
  for (int r = 4; r < 450; ++r) Entidad(gAulas, r, ("X" + std::to_string(r)).c_str());
  Pon(gAulas[449].ABREV, "LAB9");
  gNumAulas = 450;
  Pon(gLineas[linea_].AULA[1], "X*");
  const int a = Sesion(linea_);
  aulas_.respuestas.push_back({true, "LAB9", false});
  EXPECT_EQ(Prueba(a, Ranura(0, 0)), 0);
  ASSERT_EQ(aulas_.preguntas.size(), 1u);
  EXPECT_EQ(aulas_.preguntas[0].aulas.back(), "LAB9");
  EXPECT_EQ(gSesiones[a].aulaElegida, 449);
}

// ---- the cell checks ----

struct CasoCelda {
  const char* nombre;
  std::function<void()> prepara;
  int codigo;
};

TEST_F(PruebaColocacionTest, CeldasEnSuOrden) {
  // A two-hour session of 1A, LOPEZ, A1 tried on Monday hours 1 and 2.
  const auto P = [](TCuadroPref& c, int hora, char codigo) { c[Ranura(0, hora)] = c[Ranura(0, hora) + 1] = codigo; };
  // Prohibitions ('x' or 'z') are looked for over the whole run before a 'p' counts: with 'p' in
  // the line at hour 0 and 'x' in the room at hour 1, the room's code comes back. Among
  // prohibitions the earlier slot wins, and within one slot the group goes before the teacher.
  const std::vector<CasoCelda> casos = {
      {"nothing broken", [] {}, C::kCumple},
      {"prohibited for the group", [&] { P(gGrupos[k1A].cuadro, 1, 'x'); }, C::kProhibGrupo},
      {"teacher z before group p", [&] { P(gGrupos[k1A].cuadro, 0, 'p'); P(gProfes[kLOPEZ].cuadro, 1, 'z'); },
       C::kProhibProfe},
      {"group before teacher at one slot", [&] { P(gGrupos[k1A].cuadro, 0, 'x'); P(gProfes[kLOPEZ].cuadro, 0, 'x'); },
       C::kProhibGrupo},
      {"the earlier slot decides", [&] { P(gProfes[kLOPEZ].cuadro, 0, 'x'); P(gGrupos[k1A].cuadro, 1, 'x'); },
       C::kProhibProfe},
      {"prohibited for the room", [&] { P(gAulas[kA1].cuadro, 1, 'z'); }, C::kProhibAula},
      {"prohibited for the line", [&] { P(gLineas[0].cuadro, 0, 'x'); }, C::kProhibAsig},
      {"not preferred by the group", [&] { P(gGrupos[k1A].cuadro, 1, 'p'); }, C::kNoDeseGrupo},
      {"not preferred by the teacher", [&] { P(gProfes[kLOPEZ].cuadro, 0, 'p'); }, C::kNoDeseProfe},
      {"not preferred by the room", [&] { P(gAulas[kA1].cuadro, 0, 'p'); }, C::kNoDeseAula},
      {"not preferred for the line", [&] { P(gLineas[0].cuadro, 1, 'p'); }, C::kNoDeseAsig},
      {"prohibited later beats preferred earlier", [&] { P(gLineas[0].cuadro, 0, 'p'); P(gAulas[kA1].cuadro, 1, 'x'); },
       C::kProhibAula},
      {"a room digit allows", [&] { P(gAulas[kA1].cuadro, 0, '2'); }, C::kCumple},
      {"outside the run", [&] { P(gGrupos[k1A].cuadro, 2, 'x'); }, C::kCumple},
  };
  for (const CasoCelda& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaTodo();
    SetUp();
    // Made before `prepara`: after the clear it is the first line, and the rows about the line
    // write to gLineas[0]. The session stays unplaced, as the check takes the slot as an argument.
    const int s = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1), 2);
    c.prepara();
    EXPECT_EQ(CompruebaPrefSesion(s, Ranura(0, 0)), c.codigo);
  }
}

TEST_F(PruebaColocacionTest, UnaSesionDeRellenoCumple) {
  const int s = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1));
  // Without a line the session is filler, and the group's 'z' at the very slot tried is ignored.
  gSesiones[s].linea = kVacio;
  gGrupos[k1A].cuadro[0] = 'z';
  EXPECT_EQ(CompruebaPrefSesion(s, 0), C::kCumple);
}

TEST_F(PruebaColocacionTest, CeldaDeTextoLibre) {
  gTextoPoner = {};
  gTextoPoner.posicion = 0;
  gTextoPoner.profe = kLOPEZ;
  // With only a teacher in the text, only his grid may decide the codes below.
  gTextoPoner.grupo = gTextoPoner.aula = kVacio;
  gProfes[kLOPEZ].cuadro[Ranura(1, 1)] = 'p';
  gProfes[kLOPEZ].cuadro[Ranura(1, 2)] = 'z';
  gGrupos[k1A].cuadro[Ranura(1, 2)] = 'z';  // not the text's
  EXPECT_EQ(CompruebaPrefTexto(Ranura(1, 0)), C::kCumple);
  EXPECT_EQ(CompruebaPrefTexto(Ranura(1, 1)), C::kNoDeseProfe);
  EXPECT_EQ(CompruebaPrefTexto(Ranura(1, 2)), C::kProhibProfe);
  gTextoPoner.posicion = -1;
}

TEST_F(PruebaColocacionTest, InicioDeConexion) {
  const int l0 = Linea(kMAT, k1A, kLOPEZ, kA1), l1 = Linea(kLEN, k1B, kGARCIA, kA2);
  // The connection number is on the lines. Sessions a and b share it and slot 8; c shares the
  // number but stands at slot 10.
  gLineas[l0].NCON = gLineas[l1].NCON = 5;
  const int suelta = Sesion(Linea(kFIS, k1A, kPEREZ, kA1));
  const int a = Sesion(l0), b = Sesion(l1), c = Sesion(l1);
  gSesiones[a].posicion = gSesiones[b].posicion = 8;
  gSesiones[c].posicion = 10;
  // The function returns the index just before the run that holds the session. With suelta, a, b
  // and c at 0 to 3, b gives 0, since a and b form the run, and c gives 2.
  EXPECT_EQ(InicioConexion(suelta), suelta - 1);
  EXPECT_EQ(InicioConexion(b), suelta);
  EXPECT_EQ(InicioConexion(c), b);
  EXPECT_EQ(InicioConexion(-3), -3);
  // The loose session joins the run by line and slot, so the run covers 0 to 2 and the index
  // before it is -1.
  gSesiones[suelta].linea = l0;
  gSesiones[suelta].posicion = 8;
  EXPECT_EQ(InicioConexion(b), -1) << "the run reaches the first session";
}

}  // namespace
}  // namespace edicion_prueba
