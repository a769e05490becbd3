// The description of the session picked and the search of a typed one.

#include <gtest/gtest.h>

#include <string>

#include "edicion_escuela.h"
#include "engine/regenera.h"
#include "generation/explica.h"
#include "solutions/edicion/sesion_escrita.h"
#include "platform/text/literal_cp1252.h"

namespace edicion_prueba {
namespace {

// The descriptions reach the test through the gMuestraDescripcion hook, which stores the status
// text in estado_ and the panel text in panel_. The typed fields are global, so they are emptied
// before each case.
class SesionEscritaTest : public EscuelaEdicionTest {
 protected:
  void SetUp() override {
    EscuelaEdicionTest::SetUp();
    gMuestraDescripcion = [this](const std::string& e, const std::string& p) {
      estado_ = e;
      panel_ = p;
    };
    gSesionEscrita = {};
  }
  void TearDown() override {
    // The hook captured this fixture's pointer, so it must go before the fixture is destroyed.
    gMuestraDescripcion = nullptr;
    EscuelaEdicionTest::TearDown();
  }
  // Sets all six typed fields on each call, the omitted ones to empty, so nothing typed in an
  // earlier round of a loop stays behind as a filter.
  static void Escribe(const char* asig, const char* grup = "", const char* prof = "", const char* aula = "",
                      const char* ses = "", const char* tipo = "") {
    Pon(gSesionEscrita.Asig, asig);
    Pon(gSesionEscrita.Grup, grup);
    Pon(gSesionEscrita.Prof, prof);
    Pon(gSesionEscrita.Aula, aula);
    Pon(gSesionEscrita.Ses, ses);
    Pon(gSesionEscrita.Tipo, tipo);
  }
  std::string estado_, panel_;
};

TEST_F(SesionEscritaTest, DescribeUnaSesionColocada) {
  const int s = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1), 2);
  Coloca(s, Ranura(1, 2));
  gSesiones[s].grupoReasig = k1B;
  // Any value other than -1 will do here; it lets the check below prove that MostrarSesion resets
  // it.
  gTextoPoner.posicion = 3;
  MostrarSesion(s);
  EXPECT_EQ(gSesionPoner, s);
  EXPECT_EQ(gPosicionPoner, Ranura(1, 2));
  EXPECT_EQ(gTextoPoner.posicion, -1) << "a described session empties the text to place";
  EXPECT_STREQ(gSesionEscrita.Ses, "2");
  // Day and hour are shown counting from 1: Ranura(1, 2) is day index 1 and hour index 2, hence
  // "Día: 2, Hora: 3.0". The reassigned group follows its own in brackets.
  EXPECT_EQ(estado_, platform::cp1252("Asig: MAT  Grup: 1A(1B)  Prof: LOPEZ  Aula: A1  Ses: 2  Tipo:   (Día: 2, Hora: 3.0)"));
  EXPECT_EQ(panel_, platform::cp1252("MAT 1A(1B) LOPEZ A1  2     \nDía: 2, Hora: 3.0"));
}

TEST_F(SesionEscritaTest, MediasHorasYComodines) {
  // Periods are half hours here, so a session of three segments lasts one and a half hours,
  // written "1" and the half sign, \xBD in code page 1252.
  gMediasHoras = 1;
  const int l = Linea(kFIS, k1A, kIndeterminado, kIndeterminado, {"LAB*"});
  const int s = Sesion(l, 3);
  // A session of three segments takes three consecutive records from s on, and each of them needs
  // the new length.
  for (int m = s; m < s + 3; ++m) gSesiones[m].longitud = 1;
  gSesiones[s].profeElegido = kPEREZ;
  gSesiones[s].aulaElegida = kLAB2;
  // Written straight into the record, without Coloca, so the grids stay empty; the description
  // needs only the position. Half-slot 1 is the second half of the first period, hence hour 1.5.
  gSesiones[s].posicion = 1;
  MostrarSesion(s);
  EXPECT_STREQ(gSesionEscrita.Ses, "1\xBD");
  // The chosen teacher and room fill the normal fields, while the '*' and the room pattern of the
  // line go to the Indet ones.
  EXPECT_STREQ(gSesionEscrita.Prof, "PEREZ");
  EXPECT_STREQ(gSesionEscrita.ProfIndet, "*");
  EXPECT_STREQ(gSesionEscrita.Aula, "LAB2");
  EXPECT_STREQ(gSesionEscrita.AulaIndet, "LAB*");
  EXPECT_STREQ(gSesionEscrita.DiaHora, platform::cp1252("Día: 1, Hora: 1.5"));
}

TEST_F(SesionEscritaTest, NingunaSesionVaciaLosTextos) {
  const int s = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1));
  MostrarSesion(s);
  EXPECT_STREQ(gSesionEscrita.DiaHora, "Sin colocar");
  // An index of -1 stands for no session: it empties the fields and both descriptions, and leaves
  // no position to place.
  MostrarSesion(-1);
  EXPECT_EQ(estado_, "");
  EXPECT_EQ(panel_, "");
  EXPECT_EQ(gPosicionPoner, -1);
  EXPECT_STREQ(gSesionEscrita.Asig, "");
}

TEST_F(SesionEscritaTest, DescribeUnTextoLibre) {
  TTextoLibre& t = gTextosLibres[4];
  t.posicion = static_cast<std::int16_t>(Ranura(0, 1));
  t.profe = kLOPEZ;
  t.grupo = t.aula = kVacio;
  Pon(t.lineas[0], "Guardia");
  // The reverse of the session case: describing a free text must drop the session picked, so one
  // is set beforehand.
  gSesionPoner = 3;
  MostrarTexto(4);
  EXPECT_EQ(gSesionPoner, -1);
  EXPECT_EQ(gTextoPoner.posicion, Ranura(0, 1));
  EXPECT_EQ(estado_, platform::cp1252("Grup:   Prof: LOPEZ  Aula:   Texto: Guardia  (Día: 1, Hora: 2.0)"));
}

TEST_F(SesionEscritaTest, MensajesDeLaLectura) {
  Linea(kMAT, k1A, kLOPEZ, kA1);
  const struct {
    // Fields are checked in the order subject, group, teacher, room, and reading stops at the
    // first unknown one: "3C" with "NADIE" reports only the group.
    const char *asig, *grup, *prof, *aula, *mensaje;
  } casos[] = {
      {"", "", "", "", "Se debe escribir un nombre de asignatura."},
      {"QUI", "", "", "", "Asignatura desconocida."},
      {"MAT", "3C", "NADIE", "", "Grupo desconocido."},
      {"MAT", "1A", "NADIE", "", "Profesor desconocido."},
      {"MAT", "1A", "LOPEZ", "B9", "Aula desconocida."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensaje);
    // Messages pile up across the loop, and each round expects exactly one.
    ui_.clear();
    Escribe(c.asig, c.grup, c.prof, c.aula);
    int a, g, p, r;
    EXPECT_EQ(LeerSesionEscrita(a, g, p, r), 1);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, c.mensaje);
    EXPECT_EQ(ui_.messages()[0].icon, platform::Icon::Error);
  }
}

TEST_F(SesionEscritaTest, BuscaPrimeroLaSinColocarYLuegoLaColocada) {
  const int l = Linea(kMAT, k1A, kLOPEZ, kA1);
  const int a = Sesion(l), b = Sesion(l);
  Coloca(a, Ranura(0, 0));
  Escribe("MAT");
  // The unplaced b wins although a comes earlier in the list. Once b is placed too, nothing
  // unplaced matches and the search falls back to the first placed match, a.
  EXPECT_EQ(BuscarSesionEscrita(0), b);
  EXPECT_EQ(gSesionPoner, b);
  Coloca(b, Ranura(1, 0));
  EXPECT_EQ(BuscarSesionEscrita(0), a);
}

TEST_F(SesionEscritaTest, BuscaDesdeUnIndiceDandoLaVuelta) {
  const int l = Linea(kMAT, k1A, kLOPEZ, kA1);
  const int a = Sesion(l);
  Sesion(Linea(kLEN, k1B, kGARCIA, kA2));
  Coloca(a, Ranura(0, 0));
  Escribe("MAT");
  // From index 1 the LEN session does not match, so the search has to go round to the start of the
  // list to reach a.
  EXPECT_EQ(BuscarSesionEscrita(1), a) << "placed ones too when not starting at 0";
}

TEST_F(SesionEscritaTest, FiltrosDeLaBusqueda) {
  FilaAsigProf();
  const int mat2 = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1), 2);
  const int estrella = Sesion(Linea(kMAT, k1B, kIndeterminado, kA2));
  gSesiones[estrella].profeElegido = kPEREZ;
  const int matB = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1), 1, 'B');
  // All the sessions are unplaced, so the first match in list order is expected, and an empty
  // field filters nothing. "*" finds the session with an open teacher although PEREZ is chosen for
  // it. With length "1" alone, mat2 + 1 comes before matB; adding kind "B" rules it out and leaves
  // matB.
  const struct {
    const char *grup, *prof, *ses, *tipo;
    int esperada;
  } casos[] = {
      {"", "*", "", "", estrella},
      {"1A", "", "2", "", mat2},
      // A later piece of a session matches whatever length is typed.
      {"1A", "", "1", "", mat2 + 1},
      {"", "", "", "B", matB},
      {"1A", "LOPEZ", "1", "B", matB},
  };
  for (const auto& c : casos) {
    Escribe("MAT", c.grup, c.prof, "", c.ses, c.tipo);
    EXPECT_EQ(BuscarSesionEscrita(0), c.esperada) << c.grup << "/" << c.prof << "/" << c.ses << "/" << c.tipo;
  }
}

TEST_F(SesionEscritaTest, SinListaDeSesionesNoDivide) {
  // A last index of -1 means a list of zero sessions, where wrapping round by a remainder would
  // divide by zero. Both searches must answer -1.
  gUltimaSesion = -1;
  Escribe("MAT");
  EXPECT_EQ(BuscarSesionEscrita(0), -1);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "Esta sesi\xF3n no existe en los datos");
  EXPECT_EQ(gSesionPoner, -1);
  EXPECT_EQ(SiguienteSesionIgual(0), -1);
}

TEST_F(SesionEscritaTest, LaSiguienteIgualDaLaVuelta) {
  const int l = Linea(kMAT, k1A, kLOPEZ, kA1);
  const int a = Sesion(l, 2);
  Sesion(Linea(kLEN, k1B, kGARCIA, kA2));
  const int b = Sesion(l, 2);
  Coloca(b, Ranura(2, 0));
  // The walk from a passes a + 1, the second piece of the same session, and the LEN session of
  // another line before it stops at b.
  EXPECT_EQ(SiguienteSesionIgual(a), b) << "a later piece is passed over";
  // This text has "Dia" without the accent that MostrarSesion's has, and the comparison is byte
  // for byte.
  EXPECT_STREQ(gSesionEscrita.DiaHora, "Dia: 3, Hora: 1.0");
  EXPECT_EQ(SiguienteSesionIgual(b), a);
  EXPECT_STREQ(gSesionEscrita.DiaHora, "Sin colocar");
}

// The line the session editor's grid selects for the typed session: subject
// and group as typed, teacher and room as typed unless the line's holds a
// '*' pattern.
TEST_F(SesionEscritaTest, LaLineaDeLaSesionEscrita) {
  Escribe("MAT", "1A", "LOPEZ", "A1");
  struct Caso {
    const char *asig, *grup, *prof, *aula;
    bool escrita;
  };
  // An asterisk in the line's teacher or room accepts whatever was typed, but in the subject or
  // group it is an ordinary character, so "MAT*" fails against "MAT". The rest must match exactly:
  // "LOPEZ " fails for its trailing blank.
  const Caso casos[] = {
      {"MAT", "1A", "LOPEZ", "A1", true},   {"MAT", "1A", "*", "A1", true},
      {"MAT", "1A", "LOPEZ", "LAB*", true}, {"MAT", "1A", "GARCIA", "A1", false},
      {"MAT", "1A", "LOPEZ", "A2", false},  {"LEN", "1A", "LOPEZ", "A1", false},
      {"MAT", "1B", "LOPEZ", "A1", false},  {"MAT*", "1A", "LOPEZ", "A1", false},
      {"MAT", "1*", "LOPEZ", "A1", false},  {"MAT", "1A", "LOPEZ ", "A1", false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(LineaEscrita(c.asig, c.grup, c.prof, c.aula), c.escrita)
        << c.asig << "/" << c.grup << "/" << c.prof << "/" << c.aula;
}

TEST_F(SesionEscritaTest, SinAsignaturaGrupoProfesorNiAulaLaEscritaEstaVacia) {
  // Holds because SetUp emptied the typed fields.
  EXPECT_TRUE(SesionEscritaVacia());
  Escribe("", "", "", "", "2", "T");  // the length and the kind do not count
  EXPECT_TRUE(SesionEscritaVacia());
  const char* unos[] = {"MAT", "1A", "LOPEZ", "A1"};
  for (int k = 0; k < 4; ++k) {
    // Made anew in each round, so exactly one field is filled and each of the four is shown to be
    // enough by itself.
    const char* campos[4] = {"", "", "", ""};
    campos[k] = unos[k];
    Escribe(campos[0], campos[1], campos[2], campos[3]);
    EXPECT_FALSE(SesionEscritaVacia()) << unos[k];
  }
}

}  // namespace
}  // namespace edicion_prueba
