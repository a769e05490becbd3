// The cell elements of the timetable views and the clipboard text of a cell,
// on sessions of the small example school placed by the engine.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "engine/cadenas.h"
#include "engine/modelo_fixture.h"
#include "engine/ocupacion.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "platform/text/literal_cp1252.h"
#include "shell/config/configuracion.h"
#include "solutions/datos/elementos.h"

namespace {

// Lines of the small school: subject m of group g is line g * 13 + m.
constexpr int kMateriasPorGrupo = 13;
constexpr int kMat = 0, kEf = 6, kRel = 11;
constexpr int k1A = 0, k2A = 1;
constexpr int kMat01 = 0;  // the teacher of mathematics in every group
constexpr int kA01 = 0;    // 1A's own classroom

int Linea(int grupo, int materia) { return grupo * kMateriasPorGrupo + materia; }

// Whole-hour mode with six hours a day: slot of day d, half-slot m.
int Ranura(int d, int m) { return d * 12 + m; }

using Texto = std::optional<std::string>;

class ElementosTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    TextosHorarioPorDefecto();
    fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    CopiaTexto(gNomAsig[kMat].ABREV8, "Matemat");
    CopiaTexto(gProfes[kMat01].NOMBRE, "Ana Ruiz");
    CopiaTexto(gProfes[kMat01].DEPART(), kLongNombre, "Ciencias");
    CopiaTexto(gGrupos[k1A].DESCRIP, "Primero A");
    CopiaTexto(gGrupos[k2A].GRUPO(), TEntidad::kLongGrupo, "B");
    CopiaTexto(gTextosDiaHora[0][1][4], "Ma 3");
    gPrimeraMedia = 1;
  }

  // The n-th session (first pieces, in index order) of a line.
  static int SesionDe(int linea, int n = 0) {
    for (int s = 0; s <= gUltimaSesion; ++s)
      if (gSesiones[s].linea == linea && gSesiones[s].desplSegmento == 0 && n-- == 0) return s;
    return -1;
  }

  static int Coloca(int linea, int ranura, int n = 0) {
    const int s = SesionDe(linea, n);
    EXPECT_GE(s, 0);
    ColocaAnillo(s, ranura);
    EXPECT_EQ(gSesiones[s].posicion, ranura);
    return s;
  }

  // Sessions a and b become one ring; b one step later when desplazada.
  static void UneAnillo(int a, int b, bool desplazada) {
    gSesiones[a].siguiente = b;
    gSesiones[b].siguiente = a;
    if (desplazada) gSesiones[b].desplSegmento = 1;
  }

  // A layout whose first slots hold the codes, the rest ".".
  static TFormatoHorario Formato(std::initializer_list<const char*> codigos, bool acumular = false) {
    TFormatoHorario f;
    for (auto& c : f.CodigosCelda) CopiaTexto(c, ".");
    int i = 0;
    for (const char* c : codigos) CopiaTexto(f.CodigosCelda[i++], c);
    f.AcumularGrupos = acumular ? 1 : 0;
    return f;
  }

  static std::map<std::string, Texto> Textos(const CeldaElemento& celda) {
    std::map<std::string, Texto> textos;
    for (const ElementoCelda& e : kElementosCelda) textos[e.codigo] = e.texto(celda);
    return textos;
  }
};

TEST_F(ElementosTest, LosVeintiunTextosDeUnaSesionYDeUnaCeldaVacia) {
  const int s = Coloca(Linea(k1A, kMat), Ranura(1, 4));
  gProfes[kMat01].cuadro[Ranura(1, 4)] = 'a';
  const TFormatoHorario f = Formato({});
  const VistaCelda vista{&f, gProfes, kMat01};
  const std::map<std::string, Texto> esperados = {
      {"Pref", "a"},       {"As4", "MAT"},        {"As8", "Matemat"},   {"As40", platform::cp1252("Matemáticas")},
      {"Pr4", "MAT01"},    {"Pr40", "Ana Ruiz"},  {"Dep", "Ciencias"},  {"Gr", "1A"},
      {"Tur", "M"},        {"Niv", "ESO"},        {"Cur", "1"},         {"Gru", "A"},
      {"Au4", "A01"},      {"Au40", "Aula 1"},    {"Edif", "A"},        {"Con", std::nullopt},
      {"Hora", "10:00"},   {"Dura", "[30m]"},     {"NAI", "25"},        {"DG", "Primero A"},
      {"HorD", "Ma 3"},
  };
  EXPECT_EQ(Textos({vista, s, 1, 4, DestinoElemento::Pantalla}), esperados);

  std::map<std::string, Texto> vacia;
  for (const ElementoCelda& e : kElementosCelda) vacia[e.codigo] = std::nullopt;
  vacia["Pref"] = "a";
  EXPECT_EQ(Textos({vista, -1, 1, 4, DestinoElemento::Pantalla}), vacia);
}

// The code of a cell is the entity's condition where one lies there, its own
// grid elsewhere.
TEST_F(ElementosTest, ElCodigoDePreferenciasFundeCondicionesYCuadro) {
  constexpr int kConCondicion = 3;  // 'p' on Friday's last hour
  gProfes[kConCondicion].cuadro[Ranura(4, 10)] = 'x';
  gProfes[kConCondicion].cuadro[Ranura(4, 8)] = 'z';
  const TFormatoHorario f = Formato({});
  struct Caso {
    int profe, dia, media;
    const char* esperado;
  } casos[] = {
      {kConCondicion, 4, 10, "p"}, {kConCondicion, 4, 11, "p"}, {kConCondicion, 4, 8, "z"},
      {kConCondicion, 4, 0, "."},  {kMat01, 0, 0, "x"},          {kMat01, 0, 2, "."},
  };
  for (const Caso& c : casos) {
    const CeldaElemento celda{{&f, gProfes, c.profe}, -1, c.dia, c.media, DestinoElemento::Pantalla};
    EXPECT_EQ(kElementosCelda[0].texto(celda), Texto(c.esperado)) << c.profe << " " << c.dia << " " << c.media;
  }
  for (const CeldaElemento& fuera : {CeldaElemento{{&f, gProfes, gNumProfes}, -1, 0, 0},
                                     CeldaElemento{{&f, gProfes, kMat01}, -1, gNumDias, 0},
                                     CeldaElemento{{&f, gProfes, kMat01}, -1, 0, 12},
                                     CeldaElemento{{&f, gEntidadVacia, 0}, -1, 0, 0}})
    EXPECT_EQ(kElementosCelda[0].texto(fuera), std::nullopt);
}

// On screen a placement counts its rows' minutes from the cell to its end;
// the clipboard gives the duration text of the cell's row.
TEST_F(ElementosTest, LaDuracionEnPantallaSumaLaColocacion) {
  const int s = Coloca(Linea(k1A, kEf), Ranura(2, 0));  // a two-hour session
  const TFormatoHorario f = Formato({});
  const ElementoCelda& dura = *ElementoDeCodigo("Dura");
  const auto texto = [&](int media, DestinoElemento d) {
    return dura.texto({{&f, gGrupos, k1A}, s, 2, media, d});
  };
  EXPECT_EQ(texto(0, DestinoElemento::Pantalla), "[60m]");
  EXPECT_EQ(texto(2, DestinoElemento::Pantalla), "[30m]") << "from the cell on";
  EXPECT_EQ(texto(0, DestinoElemento::Portapapeles), "[30m]");
}

TEST_F(ElementosTest, LosCodigosSeLeenEnSusCincoBytesYEnCualquierCaja) {
  struct Caso {
    char codigo[kLongCodigo];
    int tag;  // 0: no element
  } casos[] = {
      {"As4", 2}, {"as4", 2}, {"AS4", 2}, {"aS4", 2}, {"dura", 18}, {"HORD", 21}, {"pref", 1},
      {"gru", 12}, {".", 0}, {"", 0}, {"P", 0}, {"Xyz", 0}, {"As", 0},
      {{'A', 's', '4', '0', 'x'}, 0},  // no end within the five bytes
  };
  for (const Caso& c : casos) {
    const ElementoCelda* e = ElementoDeCodigo(c.codigo);
    EXPECT_EQ(e ? e->tag : 0, c.tag) << std::string(c.codigo, kLongCodigo);
  }
}

// ---- the clipboard text of a cell ----

struct CasoClip {
  const char* que;
  std::initializer_list<const char*> codigos;
  int ordinal;
  int resultado;
  const char* texto;
};

class ClipTest : public ElementosTest {
 protected:
  std::string Copia(const VistaCelda& vista, int ordinal, int hora, int dia, int* resultado,
                    int sesion = 0) {
    std::string texto = "resto";
    *resultado = TextoCeldaClip(vista, sesion, texto, '\t', ' ', ordinal, hora, dia);
    return texto;
  }

  void Comprueba(const CasoClip& c, TEntidad* array, int entidad, int hora, int dia, bool acumular = false) {
    SCOPED_TRACE(c.que);
    const TFormatoHorario f = Formato(c.codigos, acumular);
    int resultado = 0;
    const std::string texto = Copia({&f, array, entidad}, c.ordinal, hora, dia, &resultado);
    EXPECT_EQ(resultado, c.resultado);
    EXPECT_EQ(texto, c.texto);
  }
};

TEST_F(ClipTest, UnaSesionSeCopiaElementoAElemento) {
  Coloca(Linea(k1A, kMat), Ranura(1, 4));  // Tuesday, third hour
  const CasoClip casos[] = {
      {"no codes: a single tab", {}, 0, 1, "\t"},
      {"cut and padded to the widths", {"As4", "Pr4", "Gr"}, 0, 1, "MAT  MAT0 1A  \t"},
      {"codes in any case", {"as4", "PR4", "gR"}, 0, 1, "MAT  MAT0 1A  \t"},
      {"empty slots skipped", {".", "As4", "", "Gr"}, 0, 1, "MAT  1A  \t"},
      {"no connection writes nothing, not even the separator", {"Con", "As4"}, 0, 1, "MAT \t"},
      {"the duration whole, the day-and-hour text never", {"Dura", "HorD", "As4"}, 0, 1, "[30m] MAT \t"},
      {"first-only codes", {"Pref", "Hora", "NAI"}, 0, 1, ". 10:00 25 \t"},
      {"a second session there is none", {"As4"}, 1, -1, ""},
      {"the building falls back to the room's", {"Edif", "Au4"}, 0, 1, "A  A01 \t"},
  };
  for (const CasoClip& c : casos) Comprueba(c, gProfes, kMat01, 3, 1);

  gLineas[Linea(k1A, kMat)].NALUM = 0;
  gLineas[Linea(k1A, kMat)].EDIFICIO = 'C';
  Comprueba({"no pupils write nothing; the line's building first", {"NAI", "Edif"}, 0, 1, "C \t"}, gProfes,
            kMat01, 3, 1);
}

TEST_F(ClipTest, SinSesionOMitadYFinesDistintos) {
  Coloca(Linea(k1A, kMat), Ranura(1, 4));
  const TFormatoHorario f = Formato({"Hora", "As4"});
  const VistaCelda vista{&f, gGrupos, k1A};
  int resultado = 0;
  EXPECT_EQ(Copia(vista, 0, 3, 1, &resultado, -1), "");
  EXPECT_EQ(resultado, -2) << "a negative session";
  EXPECT_EQ(Copia(vista, 0, 2, 1, &resultado), "");
  EXPECT_EQ(resultado, -1) << "an empty cell of the entity";
  gPrimeraMedia = 0;
  EXPECT_EQ(Copia(vista, 0, 3, 1, &resultado), "10:30 MAT \t") << "the hour's second half";
  gPrimeraMedia = 1;
  std::string texto;
  EXPECT_EQ(TextoCeldaClip(vista, 0, texto, '\n', ';', 0, 3, 1), 1);
  EXPECT_EQ(texto, "10:00;MAT \n");
  EXPECT_EQ(Copia({&f, gGrupos, gNumGrupos}, 0, 3, 1, &resultado), "");
  EXPECT_EQ(resultado, -1) << "an entity past the count";
}

// A connection ring of two subjects of group 1A: the group's cell lists both
// members, the first-only elements on the first only; each teacher's cell
// lists its own.
TEST_F(ClipTest, UnaConexionSeCopiaMiembroAMiembro) {
  const int rel = SesionDe(Linea(k1A, kRel));
  ASSERT_NE(gSesiones[rel].siguiente, rel) << "REL and VAL of 1A are one ring";
  ColocaAnillo(PrimeraSesionAnillo(rel), Ranura(3, 0));
  const int val = gSesiones[rel].siguiente;
  const int ocupante = gGrupos[k1A].ocupacion[Ranura(3, 0)];
  ASSERT_TRUE(ocupante == rel || ocupante == val);
  const std::string deOcupante = ocupante == rel ? "REL" : "VAL";
  const std::string otro = deOcupante == "REL" ? "VAL" : "REL";
  const std::string ante = "08:00 " + deOcupante + " \t", despues = otro + " \t";
  const CasoClip casos[] = {
      {"the occupant first", {"Hora", "As4"}, 0, 1, ante.c_str()},
      {"then its partner, without the first-only time", {"Hora", "As4"}, 1, 1, despues.c_str()},
      {"no third member", {"Hora", "As4"}, 2, -1, ""},
  };
  for (const CasoClip& c : casos) Comprueba(c, gGrupos, k1A, 1, 3);
  const int profeRel = gSesiones[rel].profe;
  Comprueba({"the REL teacher sees REL alone", {"As4"}, 0, 1, "REL \t"}, gProfes, profeRel, 1, 3);
  Comprueba({"and no second", {"As4"}, 1, -1, ""}, gProfes, profeRel, 1, 3);
}

// One ring of mathematics for 1A and 2A, both with teacher MAT01.
class AnilloDeDosGruposTest : public ClipTest {
 protected:
  void SetUp() override {
    ClipTest::SetUp();
    a_ = SesionDe(Linea(k1A, kMat));
    b_ = SesionDe(Linea(k2A, kMat));
    UneAnillo(a_, b_, false);
    gLineas[Linea(k2A, kMat)].NALUM = 20;
    ColocaAnillo(a_, Ranura(0, 6));
    ASSERT_EQ(gSesiones[b_].posicion, Ranura(0, 6));
  }
  int a_ = -1, b_ = -1;
};

TEST_F(AnilloDeDosGruposTest, CadaGrupoVeSoloSuMiembro) {
  Comprueba({"2A's own member", {"Gr", "As4"}, 0, 1, "2A   MAT \t"}, gGrupos, k2A, 4, 0);
  Comprueba({"not 1A's", {"Gr", "As4"}, 1, -1, ""}, gGrupos, k2A, 4, 0);
}

// The teacher's cell holds one member of the ring; the groups and pupils
// are gathered walking the ring from it.
TEST_F(AnilloDeDosGruposTest, ElProfesorAcumulaGruposYAlumnos) {
  const bool primeroA = gProfes[kMat01].ocupacion[Ranura(0, 6)] == a_;
  const std::string acumulado = std::string(primeroA ? "A,B" : "B,A") + "        45  MAT \t";
  const std::string segundo = primeroA ? "B  20 \t" : "A  25 \t";
  const CasoClip casos[] = {
      {"the groups joined, the pupils summed", {"Gru", "NAI", "As4"}, 0, 1, acumulado.c_str()},
      {"one entry stands for the cell", {"Gru"}, 1, -2, ""},
  };
  for (const CasoClip& c : casos) Comprueba(c, gProfes, kMat01, 4, 0, true);
  Comprueba({"without accumulating, each member", {"Gru", "NAI"}, 1, 1, segundo.c_str()}, gProfes, kMat01, 4, 0);
}

// Two members of one ring in one room take two of its layers; the room's
// cell lists each once.
TEST_F(AnilloDeDosGruposTest, UnAnilloEnDosCapasDeUnAulaSeCopiaUnaVez) {
  const int ranura = Ranura(0, 6);
  gSesiones[b_].aula = kA01;
  gAulas[kA01].ocupacion[gRanurasMax + ranura] = b_;
  const CasoClip casos[] = {
      {"the first layer's member", {"Gr"}, 0, 1, "1A  \t"},
      {"the second one's", {"Gr"}, 1, 1, "2A  \t"},
      {"nothing more", {"Gr"}, 2, -1, ""},
  };
  for (const CasoClip& c : casos) Comprueba(c, gAulas, kA01, 4, 0);
}

// A session split into two one-hour pieces of one ring: each hour's cell
// lists the piece placed there only.
TEST_F(ClipTest, CadaPiezaDeUnaSesionDivididaEnSuHora) {
  const int a = SesionDe(Linea(k1A, kMat), 0);
  const int b = SesionDe(Linea(k1A, kMat), 1);
  UneAnillo(a, b, true);
  ColocaAnillo(a, Ranura(4, 0));
  ASSERT_EQ(gSesiones[b].posicion, Ranura(4, 2));
  for (int hora : {1, 2}) {
    SCOPED_TRACE(hora);
    Comprueba({"the piece of the hour", {"Hora", "As4"}, 0, 1, hora == 1 ? "08:00 MAT \t" : "09:00 MAT \t"},
              gGrupos, k1A, hora, 4);
    Comprueba({"and no other", {"As4"}, 1, -1, ""}, gGrupos, k1A, hora, 4);
  }
}

}  // namespace
