// What the session panel's "Sesión" page shows of a session, without a
// window, on the hand-made school: the entities (the chosen ones of a '*'
// teacher or a choice of rooms), the connection numbers, the day and hour of
// each half-slot and the length in hours with the half sign.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "edicion_escuela.h"
#include "solutions/edicion/texto_panel.h"

namespace edicion_prueba {
namespace {

using T = TextosSesionPanel;

constexpr std::pair<const char*, std::string T::*> kCampos[] = {
    {"asig", &T::asig},           {"prof", &T::prof},
    {"grup", &T::grup},           {"aula", &T::aula},
    {"profVar", &T::profVar},     {"aulaVar", &T::aulaVar},
    {"conex", &T::conex},         {"conexFlex", &T::conexFlex},
    {"marco", &T::marco},         {"diaHora", &T::diaHora},
    {"duracion", &T::duracion},   {"profReasig", &T::profReasig},
    {"grupReasig", &T::grupReasig}, {"aulaReasig", &T::aulaReasig},
};

// The lines the cases use, made in this order.
constexpr int kLineaLen = 0;    // LEN 1B LOPEZ A2
constexpr int kLineaSalas = 1;  // ING 2A with '*' teacher, rooms A1 or LAB1

struct CasoTextos {
  const char* nombre;
  int mediasHoras;             // gMediasHoras: 1 when periods are half hours
  void (*prepara)(TSesion&);   // from LEN placed at Monday 3, one hour
  void (*espera)(T&);          // from what that shows
};

const CasoTextos kCasos[] = {
    {"a session placed", 0, [](TSesion&) {}, [](T&) {}},
    {"at a period's second half-slot", 0, [](TSesion& s) { s.posicion = static_cast<std::int16_t>(Ranura(1, 2) + 1); },
     [](T& t) { t.diaHora = "D\xED" "a: 2, Hora: 3.5"; }},
    {"unplaced", 0, [](TSesion& s) { s.posicion = kSinPosicion; }, [](T& t) { t.diaHora = "Sin colocar"; }},
    {"two hours, split", 0,
     [](TSesion& s) {
       s.segmentos = 2;
       s.disgregada = true;
     },
     [](T& t) { t.duracion = "Sesi\xF3n actual disgregada - Duraci\xF3n : 2"; }},
    {"three half hours", 1,
     [](TSesion& s) {
       s.segmentos = 3;
       s.posicion = static_cast<std::int16_t>(Ranura(0, 4) + 1);
     },
     [](T& t) {
       t.duracion = "Sesi\xF3n actual - Duraci\xF3n : 1\xBD";
       t.diaHora = "D\xED" "a: 1, Hora: 5.5";
     }},
    {"a connection, second time frame", 0,
     [](TSesion& s) {
       s.NCON = 3;
       s.marco = 1;
     },
     [](T& t) {
       t.conex = "3";
       t.marco = "1";
     }},
    {"a flexible connection", 0, [](TSesion& s) { s.NCONFLEX = 0; }, [](T& t) { t.conexFlex = "0"; }},
    {"reassigned", 0, [](TSesion& s) { s.profeReasig = kGARCIA; s.grupoReasig = k2A; s.aulaReasig = kLAB2; },
     [](T& t) { t.profReasig = "GARCIA"; t.grupReasig = "2A"; t.aulaReasig = "LAB2"; }},
    {"a '*' teacher and a choice of rooms", 0,
     [](TSesion& s) {
       s.linea = kLineaSalas;
       s.asig = kING;
       s.grupo = k2A;
       s.profe = s.aula = kIndeterminado;
       s.profeElegido = kPEREZ;
       s.aulaElegida = kLAB1;
     },
     [](T& t) {
       t.asig = "ING";
       t.grup = "2A";
       t.prof = "PEREZ";
       t.profVar = "*";
       t.aula = "LAB1";
       t.aulaVar = "A1 LAB1    ";  // every pattern slot of the line, each with a blank
     }},
    {"an entity out of its array", 0, [](TSesion& s) { s.profe = gMaxProfes + 5; }, [](T& t) { t.prof.clear(); }},
};

class TextosPanelTest : public EscuelaEdicionTest {};

TEST_F(TextosPanelTest, LaPaginaSesionMuestraLaSesionEditada) {
  ASSERT_EQ(Linea(kLEN, k1B, kLOPEZ, kA2), kLineaLen);
  ASSERT_EQ(Linea(kING, k2A, kIndeterminado, kIndeterminado, {"A1", "LAB1"}), kLineaSalas);
  const int len = Sesion(kLineaLen);
  for (const CasoTextos& c : kCasos) {
    SCOPED_TRACE(c.nombre);
    gMediasHoras = c.mediasHoras;
    TSesion s = gSesiones[len];
    s.posicion = static_cast<std::int16_t>(Ranura(0, 2));
    c.prepara(s);
    T esperado;
    esperado.asig = "LEN";
    esperado.prof = "LOPEZ";
    esperado.grup = "1B";
    esperado.aula = "A2";
    esperado.marco = "0";
    esperado.diaHora = "D\xED" "a: 1, Hora: 3.0";
    esperado.duracion = "Sesi\xF3n actual - Duraci\xF3n : 1";
    c.espera(esperado);
    const T visto = TextosPanelSesion(s);
    for (const auto& [nombre, campo] : kCampos) EXPECT_EQ(visto.*campo, esperado.*campo) << nombre;
  }
  gMediasHoras = 0;
}

}  // namespace
}  // namespace edicion_prueba
