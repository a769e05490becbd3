#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/condiciones.h"
#include "engine/modelo.h"
#include "engine/registros.h"
#include "modelo_fixture.h"

namespace {

// The conditions depend on the shape of the week; each test starts from the
// default one, 5 days of 6 hours, and the fixture puts it back.
class CondicionesTest : public ModeloInicialTest {
 protected:

  // The codes read from texto (the 40 item bytes; the 41st is always NUL).
  static std::string Codigos(std::string texto) {
    char buffer[kLongTextoCondiciones + 40] = {};
    std::strncpy(buffer, texto.c_str(), sizeof buffer - 1);
    char codigos[kLongCondiciones];
    std::memset(codigos, '#', sizeof codigos);
    TextoACondiciones(codigos, buffer);
    EXPECT_EQ(codigos[kLongCondiciones - 1], '\0');
    return std::string(codigos, strnlen(codigos, kLongCondiciones - 1));
  }

  static std::string Texto(const std::string& codigos) {
    char entrada[kLongCondiciones] = {};
    std::memcpy(entrada, codigos.data(), std::min(codigos.size(), sizeof entrada - 1));
    char texto[kLongTextoCondiciones + 1];
    std::memset(texto, '#', sizeof texto);
    CondicionesATexto(entrada, texto);
    EXPECT_EQ(texto[kLongTextoCondiciones], '#') << "wrote past the PREF field";
    return texto;
  }
};

std::string Repite(const std::string& s, int veces) {
  std::string r;
  for (int i = 0; i < veces; ++i) r += s;
  return r;
}

// Texts and their codes, read and written both ways. '½' is the byte 0xBD.
struct Ejemplo {
  const char* texto;
  const char* codigos;
};
const Ejemplo kEjemplos[] = {
    {"Lx(1,3)", "Ax26"},
    {"Vz(4\xBD,6)", "Ez9<"},
    {"Alt", "T@@@"},
    {"2p(0,2)", "2p04"},
    {"LB(3)", "AB3@"},
    {"LI(1,2)V(3,4)", "AI24Ei68"},
    {"o(\xBD,1)", "@o12"},
    {"I(1,2)(3,4)", "@I24@i68"},  // an every-day half makes both every-day
    {"Lx(1,3),Vz(4\xBD,6),Alt\r\n2p(0,2)", "Ax26Ez9<T@@@2p04"},
    {"Lx(1,3)\r\nLB(3)", "Ax26AB3@"},  // a block item starts its own line
    {"S1(0,1\xBD),D.(2,3)", "F103G.46"},
};

TEST_F(CondicionesTest, TextoACodigos) {
  for (const Ejemplo& e : kEjemplos) EXPECT_EQ(Codigos(e.texto), e.codigos) << e.texto;
}

TEST_F(CondicionesTest, CodigosATexto) {
  for (const Ejemplo& e : kEjemplos) EXPECT_EQ(Texto(e.codigos), e.texto) << e.codigos;
}

TEST_F(CondicionesTest, LecturasParticulares) {
  const Ejemplo casos[] = {
      {"Lx(3,1)", "Ax26"},                // bounds given in reverse are swapped
      {"LX(1,3)", "Ax26"},                // the code is read in lower case
      {"lb(3)", "AB3@"},
      {"alt", "T@@@"},
      {"ALT", "T@@@"},
      {"aLt", ""},
      {"Lx(1,3),Alt,Vz(4\xBD,6)", "Ax26T@@@Ez9<"},
      {"Lx(4)", "Ax08"},                  // no ',': the second bound starts 2 after '('
      {"Lx(1(2,3)", "Ax02@146"},          // a '(' before the ',' does the same
      {"LB(9)", "AB7@"},                  // block digits stay within 1..7
      {"LB(0)", "AB1@"},
      {"LB(", "AB1@"},
      {"6p(0,2)", "@p04"},                // day count beyond the week: every day
      {"5p(0,2)", "5p04"},
      {"Qx(0,2)", "@x04"},
      {"x(0,2)", "@x04"},
      {"Lq(1,3)", ""},                    // unknown code: nothing at all
      {"(1,3)", ""},
      {"Lx(1,3),Lq(1,2),Vz(1,2)", "Ax26"}, // the items before it stay
      {"LI(1,2)", ""},                    // half an interval pair is nothing
      {"Lx(1\xBD" "2,3)", "Ax26"},       // a '½' inside a number ends it
      {"", ""},
      {"sin condiciones", ""},
  };
  for (const Ejemplo& c : casos) EXPECT_EQ(Codigos(c.texto), c.codigos) << c.texto;
}

TEST_F(CondicionesTest, LasHorasFueraDelDiaSeLlevanAlFinalDelDia) {
  EXPECT_EQ(Codigos("Lx(1,9)"), "Ax2<");   // 6 hours a day: 12 half-hours, '0' + 12
  EXPECT_EQ(Codigos("Lx(25,999)"), "Ax<<");
  gHorasDia = 20;
  EXPECT_EQ(Codigos("Lx(19\xBD,25)"), "AxWX");
}

TEST_F(CondicionesTest, MarcaLosSelectoresEnMayusculasEnElTexto) {
  char texto[] = "lx(1,3),vI(1,2)j(3,4)";
  char codigos[kLongCondiciones];
  TextoACondiciones(codigos, texto);
  EXPECT_STREQ(texto, "Lx(1,3),VI(1,2)J(3,4)");
  EXPECT_EQ(std::string(codigos), "Ax26EI24Di68");
}

TEST_F(CondicionesTest, GuardaComoMuchoDiezItems) {
  EXPECT_EQ(Codigos(Repite("x(0,1),", 11)), Repite("@x02", 10));
}

TEST_F(CondicionesTest, UnParDeIntervaloNoSeParteEnElDecimoItem) {
  const std::string par = "LI(1,2)V(3,4)";
  EXPECT_EQ(Codigos(Repite("p(1,2)", 9) + par), Repite("@p24", 9));
  EXPECT_EQ(Codigos(Repite("p(1,2)", 8) + par), Repite("@p24", 8) + "AI24Ei68");
}

TEST_F(CondicionesTest, SoloLeeLosPrimeros80Caracteres) {
  EXPECT_EQ(Codigos(std::string(80, ' ') + "Lx(1,3)"), "");
  EXPECT_EQ(Codigos(std::string(80 - 7, ' ') + "Lx(1,3)"), "Ax26");
  EXPECT_EQ(Codigos(std::string(78, ' ') + "Alt"), "");
}

TEST_F(CondicionesTest, UnTextoLargoSeCortaEntreItems) {
  // Each item is 11 characters ("2p(19½,19½)") plus its separator: six fit
  // in the 79 characters of the field, the seventh would not.
  const std::string codigos = Repite("2pWW", 10);
  const std::string item = "2p(19\xBD,19\xBD)";
  const std::string fila = item + "," + item + "," + item;
  EXPECT_EQ(Texto(codigos), fila + "\r\n" + fila);
}

TEST_F(CondicionesTest, UnParDeIntervaloSeCortaEntero) {
  // Five long items take 59 characters; the pair would end at 81.
  const std::string codigos = Repite("2pWW", 5) + "AIWWEiWW";
  const std::string item = "2p(19\xBD,19\xBD)";
  EXPECT_EQ(Texto(codigos), item + "," + item + "," + item + "\r\n" + item + "," + item);
}

TEST_F(CondicionesTest, EscribeLaMediaHoraSola) {
  EXPECT_EQ(Texto("Ax01"), "Lx(0,\xBD)");
  EXPECT_EQ(Texto("Ax13"), "Lx(\xBD,1\xBD)");
}

TEST_F(CondicionesTest, LosItemsVaciosNoSeEscriben) {
  std::string codigos(8, '\0');
  codigos += "Ax26";
  EXPECT_EQ(Texto(codigos), ",Lx(1,3)");
  EXPECT_EQ(Texto("ZZZZ"), "");
}

}  // namespace
