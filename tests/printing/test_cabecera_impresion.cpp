// The print dialogs' rules without a window: the view each solution page
// prints, the options each view offers, which header elements each view
// offers, and the sample text the designer shows for each element in each
// view.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "printing/dialogos/datos/cabecera_impresion.h"
#include "shell/config/configuracion.h"

namespace {

// The views in the columns of the tables below: none, then kVistaProfe to
// kVistaAulas.
constexpr std::array<std::optional<TTipoVista>, 7> kVistas = {
    std::nullopt, kVistaProfe, kVistaGrupo, kVistaAula, kVistaProfes, kVistaGrupos, kVistaAulas};

struct CasoElemento {
  const char* codigo;
  int tag;
  const char* ofrecido;                // '1' where the view's dialog offers its button
  std::array<const char*, 7> muestra;  // the sample text in each view
};

const CasoElemento kCasos[] = {
    {"VMM", 1, "0000000", {"Velmarin", "Velmarin", "Velmarin", "Velmarin", "Velmarin", "Velmarin", "Velmarin"}},
    {"Tit", 3, "0111111",
     {"HORARIO x ", "HORARIO - PROFESOR", "HORARIO - GRUPO", "HORARIO - AULA", "HORARIO x PROFESOR",
      "HORARIO x GRUPO", "HORARIO x AULA"}},
    {"Pag", 4, "0111111", {"Pag: --", "Pag: --", "Pag: --", "Pag: --", "Pag: --", "Pag: --", "Pag: --"}},
    {"Num", 5, "0111000", {"", "N\xBA: --", "N\xBA: --", "N\xBA: --", "", "", ""}},
    {"Abr", 6, "0111000", {"", "Abrev", "Abrev", "Abrev", "", "", ""}},
    {"Nom", 7, "0101000", {"", "Nombre PROFESOR", "", "Nombre AULA", "", "", ""}},
    {"TNCG", 8, "0010000", {"", "", "Tur/Niv/Cur/Gru", "", "", "", ""}},
    {"Dep", 9, "0100000", {"", "Departamento", "", "", "", "", ""}},
    {"Tut", 10, "0111000", {"", "", "Tutor:", "", "", "", ""}},
};

class CabeceraImpresionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto [titulo, texto] : {std::pair{gTituloHorario, "HORARIO"}, {gTituloProfesor, "PROFESOR"},
                                 {gTituloGrupo, "GRUPO"}, {gTituloAula, "AULA"}}) {
      std::memcpy(antes_.emplace_back().data(), titulo, kLongTituloImpreso);
      std::strcpy(titulo, texto);
    }
  }
  void TearDown() override {
    char* titulos[] = {gTituloHorario, gTituloProfesor, gTituloGrupo, gTituloAula};
    for (std::size_t i = 0; i < antes_.size(); ++i) std::memcpy(titulos[i], antes_[i].data(), kLongTituloImpreso);
  }
  std::vector<std::array<char, kLongTituloImpreso>> antes_;
};

TEST_F(CabeceraImpresionTest, CadaElementoSeOfreceYSeMuestraSegunLaVista) {
  for (const CasoElemento& c : kCasos) {
    SCOPED_TRACE(c.codigo);
    const ElementoCabecera* e = ElementoDeCodigo(c.codigo);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->tag, c.tag);
    EXPECT_EQ(ElementoDeTag(c.tag), e);
    for (std::size_t v = 0; v < kVistas.size(); ++v) {
      SCOPED_TRACE(v);
      EXPECT_EQ(OfreceElemento(*e, kVistas[v]), c.ofrecido[v] == '1');
      EXPECT_EQ(e->muestra(kVistas[v]), c.muestra[v]);
    }
  }
}

// The centre's name is typed, never a sample; it and the product are fixed
// elements without a button.
TEST_F(CabeceraImpresionTest, ElCentroYElProductoNoTienenBoton) {
  const ElementoCabecera* centro = ElementoDeTag(kTagCentro);
  ASSERT_NE(centro, nullptr);
  EXPECT_STREQ(centro->codigo, "Cen");
  EXPECT_EQ(centro->muestra, nullptr);
  EXPECT_EQ(centro->boton, nullptr);
  EXPECT_EQ(ElementoDeTag(kTagProducto)->boton, nullptr);
  for (int tag : {0, -1, 11}) EXPECT_EQ(ElementoDeTag(tag), nullptr) << tag;
  EXPECT_EQ(ElementoDeCodigo("XYZ"), nullptr);
  EXPECT_EQ(ElementosCabecera().size(), 10u);
}

TEST(PaginaImpresion, CadaPaginaDeHorarioImprimeSuVista) {
  const std::pair<const char*, std::optional<TTipoVista>> paginas[] = {
      {"TabProfe", kVistaProfe},   {"TabGrupo", kVistaGrupo},   {"TabAula", kVistaAula},
      {"TabProfes", kVistaProfes}, {"TabGrupos", kVistaGrupos}, {"TabAulas", kVistaAulas},
      {"TabColocadas", std::nullopt}, {"", std::nullopt},       {"tabprofe", std::nullopt},
  };
  for (const auto& [pagina, vista] : paginas) EXPECT_EQ(VistaDeImpresion(pagina), vista) << pagina;
  EXPECT_STREQ(PaginaDeImpresion("TabGrupos")->sufijo, " de horarios de grupos");
}

// Which options each view offers, in the columns of kVistas.
TEST(PaginaImpresion, CadaVistaOfreceSusOpciones) {
  const std::pair<const char*, bool (*)(std::optional<TTipoVista>)> reglas[] = {
      {"0111000", EsIndividual},
      {"0100100", ConDepartamento},
      {"0100100", ConAcumularGrupos},
      {"1111000", ConOcultarColumnaHoras},
  };
  for (const auto& [ofrecida, regla] : reglas)
    for (std::size_t v = 0; v < kVistas.size(); ++v) EXPECT_EQ(regla(kVistas[v]), ofrecida[v] == '1') << ofrecida << " " << v;
}

}  // namespace
