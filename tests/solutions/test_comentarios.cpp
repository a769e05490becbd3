// The comment page's store on the hand-made school: which entities a
// pattern reaches, the byte limits of the buffers, and what an emptied
// comment does.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "edicion_escuela.h"
#include "solutions/edicion/comentarios.h"

namespace edicion_prueba {
namespace {

class ComentariosTest : public EscuelaEdicionTest {
 protected:
  // The comment of each entity of the array, "" for none.
  static std::vector<std::string> Comentarios(const TEntidad* array, int cuenta) {
    std::vector<std::string> textos;
    for (int i = 0; i < cuenta; ++i) {
      LeeComentario(array, i);
      textos.emplace_back(gComentarioEntidad);
    }
    return textos;
  }
  static void Guarda(const TEntidad* array, int actual, std::string texto, std::string patron) {
    GuardaComentariosPagina({"", std::move(texto), std::move(patron)}, array, actual);
  }
};

using V = std::vector<std::string>;

TEST_F(ComentariosTest, ElPatronEligeLosGruposYNingunaOtraClase) {
  const struct {
    const char* patron;
    V grupos;
  } casos[] = {
      {"1A", {"c", "", ""}},   // the default: the current group
      {"*", {"c", "c", "c"}},  // every group
      {"1*", {"c", "c", ""}},  // those that begin with 1
      {"*A", {"c", "", "c"}},  // those that contain A
      {"a", {"", "", ""}},     // case matters
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.patron);
    for (TEntidad* array : {gGrupos, gProfes})
      for (int i = 0; i < 3; ++i) BorraComentario(array, i);
    Guarda(gGrupos, k1A, "c", c.patron);
    EXPECT_EQ(Comentarios(gGrupos, 3), c.grupos);
    EXPECT_EQ(Comentarios(gProfes, 3), V(3, "")) << "teachers are never touched from the groups";
  }
}

TEST_F(ComentariosTest, ElPatronSeCortaADiezCaracteres) {
  Pon(gAulas[kLAB2].ABREV, "LABORATORI");
  Guarda(gAulas, kA1, "Proyector", "LABORATORIO1");
  EXPECT_EQ(Comentarios(gAulas, 4), (V{"", "", "", "Proyector"}));
}

TEST_F(ComentariosTest, LosLimitesCuentanBytesConSaltosCrLf) {
  const struct {
    std::string solucion, entidad;
    std::string guardadaSolucion, guardadaEntidad;
  } casos[] = {
      {"uno\r\ndos", "a\r\nb", "uno\r\ndos", "a\r\nb"},
      {std::string(1500, 'x'), std::string(300, 'y'), std::string(1190, 'x'), std::string(299, 'y')},
      // A break cut in half is not kept: the CR of its CR LF goes too.
      {std::string(1189, 'x') + "\r\nz", std::string(298, 'y') + "\r\nz", std::string(1189, 'x'),
       std::string(298, 'y')},
      {"Reuni\xf3n \x80", "Tutor\xed" "a", "Reuni\xf3n \x80", "Tutor\xed" "a"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.solucion.size());
    GuardaComentariosPagina({c.solucion, c.entidad, "LOPEZ"}, gProfes, kLOPEZ);
    EXPECT_EQ(std::string(gComentarioSolucion), c.guardadaSolucion);
    EXPECT_EQ(gComentarioSolucion[kMaxComentarioSolucion], '\0');
    const ComentariosPagina leida = LeeComentariosPagina(gProfes, kLOPEZ);
    EXPECT_EQ(leida.solucion, c.guardadaSolucion);
    EXPECT_EQ(leida.entidad, c.guardadaEntidad);
    EXPECT_EQ(leida.patron, "LOPEZ");
  }
}

TEST_F(ComentariosTest, UnSaltoFinalNoSeMuestraComoLineaVacia) {
  GuardaComentariosPagina({"uno\r\ndos\r\n", "nota\r\n", "1B"}, gGrupos, k1B);
  const ComentariosPagina leida = LeeComentariosPagina(gGrupos, k1B);
  EXPECT_EQ(leida.solucion, "uno\r\ndos");
  EXPECT_EQ(leida.entidad, "nota");
}

// Emptied with its own abbreviation as the pattern, the comment of the
// current entity goes, and only it; with any other pattern, "*" above all,
// an empty comment stores nothing.
TEST_F(ComentariosTest, VaciarBorraSoloElDeLaEntidadActual) {
  const struct {
    const char* patron;
    V grupos;
  } casos[] = {
      {"1A", {"", "b", "c"}},
      {"*", {"a", "b", "c"}},
      {"1*", {"a", "b", "c"}},
      {"2A", {"a", "b", "c"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.patron);
    Guarda(gGrupos, k1A, "a", "1A");
    Guarda(gGrupos, k1B, "b", "1B");
    Guarda(gGrupos, k2A, "c", "2A");
    Guarda(gGrupos, k1A, "", c.patron);
    EXPECT_EQ(Comentarios(gGrupos, 3), c.grupos);
  }
}

// Closing asks to save a changed comment: the store marks the solution
// modified, but only when it changed something.
TEST_F(ComentariosTest, SoloUnCambioMarcaLaSolucionModificada) {
  const struct {
    ComentariosPagina pagina;
    bool modificada;
  } pasos[] = {
      {{"uno", "a", "1A"}, true},
      {{"uno", "a", "1A"}, false},
      {{"uno", "", "*"}, false},
      {{"dos", "a", "1A"}, true},
      {{"dos", "a", "*"}, true},
      {{"dos", "", "1A"}, true},
  };
  for (const auto& p : pasos) {
    SCOPED_TRACE(p.pagina.solucion + "|" + p.pagina.entidad + "|" + p.pagina.patron);
    gEstadoDocumento.RestauraSolucionModificada(false);
    GuardaComentariosPagina(p.pagina, gGrupos, k1A);
    EXPECT_EQ(gSolucionModificada, p.modificada ? 1 : 0);
  }
}

TEST_F(ComentariosTest, LeerQuitaLosDuplicadosDeTodasLasEntidades) {
  for (int i : {0, 1}) {
    gComentarios[i].tipo = 'A';
    gComentarios[i].entidad = kLAB1;
    std::strcpy(gComentarios[i].texto, "dup");
  }
  LeeComentariosPagina(gProfes, kLOPEZ);
  int registros = 0;
  for (int i = 0; i < gMaxComentarios; ++i)
    registros += gComentarios[i].tipo == 'A' && gComentarios[i].entidad == kLAB1;
  EXPECT_EQ(registros, 1);
}

}  // namespace
}  // namespace edicion_prueba
