// The settings of the daily cover: their texts read back equal, a bad value
// refused by name, the default rule of guard-duty names and the terms.
#include "guardias/propuestas/ajustes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(AjustesGuardias, LosTextosSeLeenIguales) {
  AjustesGuardias a;
  a.actividades = {"GUA", "GBI"};
  a.libresPresentes = false;
  a.maximoDiario = 3;
  // Month first and then day, written with two digits each: {1, 8} becomes "01-08".
  a.inicioSegundo = {1, 8};
  a.inicioTercero = {3, 30};
  const std::map<std::string, std::string> textos = AjustesATexto(a);
  EXPECT_EQ(textos, (std::map<std::string, std::string>{{"guardias.actividades", "GUA,GBI"},
                                                        {"guardias.libres_presentes", "0"},
                                                        {"guardias.maximo_diario", "3"},
                                                        {"guardias.inicio_trimestre_2", "01-08"},
                                                        {"guardias.inicio_trimestre_3", "03-30"}}));
  const LecturaAjustes leidos = AjustesDeTexto(textos);
  EXPECT_TRUE(leidos.errores.empty());
  EXPECT_EQ(leidos.ajustes, a);
  // With no texts at all, each setting keeps its default.
  EXPECT_EQ(AjustesDeTexto({}).ajustes, AjustesGuardias{});
}

TEST(AjustesGuardias, UnValorMaloSeRechazaYQuedaElDeSiempre) {
  const struct {
    const char* clave;
    // In turn: a word where a 0 or 1 goes, a maximum below one, digits followed by a letter, a day
    // February never has, and a month and day without their leading zeros.
    const char* valor;
  } kCasos[] = {{"guardias.libres_presentes", "sí"}, {"guardias.maximo_diario", "0"},
                {"guardias.maximo_diario", "2x"},    {"guardias.inicio_trimestre_2", "02-30"},
                {"guardias.inicio_trimestre_3", "4-1"}};
  for (const auto& c : kCasos) {
    // The second key is one the reader does not know. It must be passed over without an error, so
    // exactly one error is expected, the one for the bad value.
    const LecturaAjustes l = AjustesDeTexto({{c.clave, c.valor}, {"guardias.otra_version", "x"}});
    EXPECT_EQ(l.ajustes, AjustesGuardias{}) << c.clave;
    ASSERT_EQ(l.errores.size(), 1u) << c.clave;
    EXPECT_EQ(l.errores[0], std::string("El valor «") + c.valor + "» del ajuste «" + c.clave +
                                "» no es válido; se usa el de siempre.");
  }
}

// The first word decides, singular or plural, whatever its case or accents, and a hyphen ends it
// as a space does. A longer word that begins alike does not count, nor does "guardia" later in the
// name.
TEST(AjustesGuardias, NombresDeGuardia) {
  const struct {
    const char* nombre;
    bool guardia;
  } kCasos[] = {{"Guardia", true},           {"GUARDIA", true},          {"Guardia de biblioteca", true},
                {"guardia-recreo", true},    {"Guardias", true},         {"GUÁRDIA de patio", true},
                {"Guardar material", false}, {"Guardiamarina", false},   {"Apoyo de guardia", false},
                {"Guard", false},            {"", false}};
  for (const auto& c : kCasos) EXPECT_EQ(EsNombreDeGuardia(c.nombre), c.guardia) << c.nombre;
}

TEST(AjustesGuardias, TrimestreDelCurso) {
  // The dates sit on both sides of each default start: 6 and 7 January, 31 March and 1 April. The
  // third term lasts through August, and 1 September is back in the first.
  const struct {
    Fecha fecha;
    int trimestre;
  } kCasos[] = {{{2026, 9, 1}, 1},  {{2026, 12, 31}, 1}, {{2027, 1, 6}, 1}, {{2027, 1, 7}, 2},
                {{2027, 3, 31}, 2}, {{2027, 4, 1}, 3},   {{2027, 6, 30}, 3}, {{2027, 8, 31}, 3}};
  for (const auto& c : kCasos)
    EXPECT_EQ(TrimestreDe(c.fecha, AjustesGuardias{}), c.trimestre) << TextoFecha(c.fecha);
  AjustesGuardias a;
  // A second term that starts before the year ends. Dates must be compared in course order, from
  // September on: by plain month and day, January would fall before 20 December.
  a.inicioSegundo = {12, 20};
  EXPECT_EQ(TrimestreDe({2026, 12, 21}, a), 2);
  EXPECT_EQ(TrimestreDe({2026, 12, 19}, a), 1);
}

}  // namespace
