// The distribution window's work on a connection's matrix: the level
// exchanges, the drags, "Fijar" and the level state of connections of many
// levels, over flexible connections built by key resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "dialogs/datos/distribucion.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/modelo_fixture.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"

namespace {

constexpr int kConexion = 5;
constexpr int kFilaRejilla0 = 2;  // grid row of level 0

class DistribucionTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    for (int i = 0; i < 30; ++i) {
      gProfes[i].ID = i;
      std::snprintf(gProfes[i].ABREV, kLongAbrev, "P%d", i);
    }
    gNumProfes = 30;
    gConexDistri = kVacio;
    gFilaDistri = 0;
  }

  // A line of the connection at a level (1..), by teacher and pattern.
  static int Linea(const char* prof, const char* sesicon, int nivel, int nconflex = kConexion) {
    const int i = gNumLineas++;
    TLineaAsig& l = gLineas[i];
    l.ID = i;
    std::strcpy(l.PROF, prof);
    std::strcpy(l.SESICON, sesicon);
    l.NCONFLEX = static_cast<std::int16_t>(nconflex);
    l.NIVELCON = static_cast<std::int16_t>(nivel);
    return i;
  }

  static void Muestra() {
    ASSERT_EQ(AsignaClav(), 1);
    MostrarDistribucionDatos(kConexion);
    ASSERT_NE(ConexionDistri(), nullptr);
  }

  static std::vector<int> Fila(int r) {
    std::vector<int> lineas;
    for (int k = 0; k < gConexiones[kConexion].columnas; ++k) lineas.push_back(DameCeldaConex(kConexion, r, k)->linea);
    return lineas;
  }

  // Every cell of the matrix, header row included, as bytes.
  static std::vector<char> Matriz() {
    const TConexion& c = gConexiones[kConexion];
    const auto* p = reinterpret_cast<const char*>(c.matriz);
    return {p, p + sizeof(TCeldaConex) * (c.filas + 1) * c.columnas};
  }
};

TEST_F(DistribucionTest, CuatroColumnasDanSeisParesYElNivelVuelveAEmpezar) {
  for (const char* p : {"P1", "P2", "P3", "P4"}) Linea(p, "1", 1);
  Muestra();
  ASSERT_EQ(gColumnasUsadas, 4);
  EXPECT_EQ(gNumCombNivel[0], 6);
  const std::vector<int> inicial = Fila(0);
  std::set<std::vector<int>> vistas{inicial};
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(OtraCombinacionNivel(kFilaRejilla0)) << i;
    EXPECT_TRUE(vistas.insert(Fila(0)).second) << "a pattern already shown, at " << i;
  }
  EXPECT_EQ(gNumHistorial, 7);
  // All pairs tried: the level starts over from the pattern it has now.
  ASSERT_TRUE(OtraCombinacionNivel(kFilaRejilla0));
  EXPECT_EQ(gNumHistorial, 2);
  EXPECT_EQ(gCuentaCombNivel[0], 0);
}

TEST_F(DistribucionTest, UnParDeSesionesIgualesSeSalta) {
  const int a = Linea("P1", "1", 1);
  const int b = Linea("P1", "1", 1);  // same subject, group, teacher and room as a
  const int c = Linea("P2", "1", 1);
  Muestra();
  ASSERT_EQ(Fila(0)[0], a);
  ASSERT_EQ(Fila(0)[1], b);
  ASSERT_TRUE(OtraCombinacionNivel(kFilaRejilla0));
  EXPECT_EQ(gCombNivel[0][0], 0);
  EXPECT_EQ(gCombNivel[0][1], 2) << "the pair (a, b) changes nothing";
  EXPECT_EQ(Fila(0)[0], c);
  EXPECT_EQ(Fila(0)[2], a);
}

TEST_F(DistribucionTest, UnIntercambioNoPartaNiSolapaSesiones) {
  const int largo = Linea("P1", "2", 1);  // one session of two pieces
  const int x = Linea("P2", "1", 1);
  const int y = Linea("P3", "1", 1);
  Muestra();
  ASSERT_EQ(Fila(0)[0], largo);
  ASSERT_EQ(Fila(0)[1], largo);
  for (int vez = 0; vez < 8 && OtraCombinacionNivel(kFilaRejilla0); ++vez) {
    const std::vector<int> fila = Fila(0);
    EXPECT_EQ(std::count(fila.begin(), fila.end(), largo), 2);
    EXPECT_EQ(std::count(fila.begin(), fila.end(), x), 1);
    EXPECT_EQ(std::count(fila.begin(), fila.end(), y), 1);
    const auto k = std::find(fila.begin(), fila.end(), largo) - fila.begin();
    EXPECT_EQ(fila[k + 1], largo) << "the two pieces stay together";
    EXPECT_EQ(DameCeldaConex(kConexion, 0, static_cast<int>(k))->desplSegmento, 0);
  }
}

TEST_F(DistribucionTest, UnaConexionDeDoceNivelesTieneSuEstado) {
  for (int nivel = 1; nivel <= 11; ++nivel) Linea(("P" + std::to_string(nivel)).c_str(), "111", nivel);
  const int a = Linea("P20", "1", 12);
  const int b = Linea("P21", "1", 12);
  Muestra();
  ASSERT_EQ(gConexiones[kConexion].filas, 12);
  EXPECT_EQ(gCombNivel.size(), 12u);
  ASSERT_EQ(Fila(11)[0], a);
  ASSERT_TRUE(OtraCombinacionNivel(kFilaRejilla0 + 11));
  EXPECT_EQ(gFilaDistri, 11);
  EXPECT_EQ(Fila(11)[0], b);
  EXPECT_EQ(Fila(11)[1], a);
  // A grid row below the last level is the last level.
  ASSERT_TRUE(OtraCombinacionNivel(kFilaRejilla0 + 40));
  EXPECT_EQ(gFilaDistri, 11);
}

TEST_F(DistribucionTest, UnNivelGuardadoDeOtraConexionSeAcotaYLasMarcasSeRenuevan) {
  Linea("P1", "1", 1);
  Linea("P2", "1", 1);
  ASSERT_EQ(AsignaClav(), 1);
  gFilaDistri = 9;  // from a connection of ten levels shown before
  DameCeldaConex(kConexion, 0, 1)->posicion = 33;  // a stale mark
  MostrarDistribucionDatos(kConexion);
  EXPECT_EQ(gFilaDistri, 0);
  EXPECT_EQ(gDistribPreparada, 1);
  EXPECT_EQ(gNumHistorial, 1);
  EXPECT_EQ(DameCeldaConex(kConexion, 0, 1)->posicion, -1);
}

TEST_F(DistribucionTest, ArrastrarMasAllaDeLaUltimaColumnaLlevaALaPrimeraLibre) {
  Linea("P1", "111", 1);
  const int a = Linea("P2", "1", 2);
  Linea("P3", "1", 2);
  Muestra();
  ASSERT_EQ(gColumnasUsadas, 3);
  ASSERT_GT(gConexiones[kConexion].columnas, 3) << "a flexible matrix keeps free columns";
  ASSERT_EQ(Fila(1)[0], a);
  ASSERT_TRUE(IniciaArrastre(kFilaRejilla0 + 1, 0));
  EXPECT_TRUE(SueltaArrastre(50));
  EXPECT_EQ(Fila(1)[3], a);
  EXPECT_EQ(Fila(1)[0], kVacio);
  EXPECT_EQ(gColumnasUsadas, 4);
  EXPECT_EQ(gDistribPreparada, 0);
}

TEST_F(DistribucionTest, UnaSueltaFueraDeLaMatrizNoMueveNada) {
  gNumDias = 1;  // a week of three hours: the matrix has three columns
  gHorasDia = 3;
  Linea("P1", "111", 1);
  const int a = Linea("P2", "1", 2);
  Linea("P3", "1", 2);
  Muestra();
  ASSERT_EQ(gConexiones[kConexion].columnas, 3);
  ASSERT_EQ(gColumnasUsadas, 3);
  ASSERT_EQ(Fila(1)[0], a);
  const std::vector<char> antes = Matriz();
  for (int destino : {-3, 1, 3, 40}) {  // left of the first, onto a line, past the last
    ASSERT_TRUE(IniciaArrastre(kFilaRejilla0 + 1, 0)) << destino;
    EXPECT_FALSE(SueltaArrastre(destino)) << destino;
    EXPECT_EQ(Matriz(), antes) << destino;
  }
}

TEST_F(DistribucionTest, UnaConexionNormalNoSeArrastraNiSeFija) {
  Linea("P1", "1", 1, kVacio);
  gLineas[0].NCON = kConexion;
  Linea("P2", "1", 1, kVacio);
  gLineas[1].NCON = kConexion;
  Muestra();
  ASSERT_EQ(gConexiones[kConexion].tipo, TConexion::kNormal);
  EXPECT_FALSE(IniciaArrastre(kFilaRejilla0, 0));
  EXPECT_FALSE(SueltaArrastre(1));
  FijarConex(true);
  EXPECT_EQ(gConexiones[kConexion].tipo, TConexion::kNormal);
}

TEST_F(DistribucionTest, FijarDaElTipoDosYQuitarloLoDevuelve) {
  Linea("P1", "1", 1);
  Muestra();
  ASSERT_EQ(gConexiones[kConexion].tipo, TConexion::kFlexible);
  FijarConex(true);
  EXPECT_EQ(gConexiones[kConexion].tipo, TConexion::kFlexibleFijada);
  FijarConex(false);
  EXPECT_EQ(gConexiones[kConexion].tipo, TConexion::kFlexible);
}

TEST_F(DistribucionTest, SinConexionValidaNingunaOrdenActua) {
  for (int n : {kVacio, 0, 1000, 3}) {  // 3: a number with no matrix
    gConexDistri = n;
    EXPECT_FALSE(OtraCombinacionNivel(kFilaRejilla0)) << n;
    EXPECT_FALSE(IniciaArrastre(kFilaRejilla0, 0)) << n;
    EXPECT_FALSE(SueltaArrastre(0)) << n;
    FijarConex(true);
    EXPECT_EQ(TextoDiaHora(kFilaRejilla0, 1), "") << n;
  }
}

}  // namespace

namespace {

// "Actualizar/Primera/Quitar" on a connection of a placed timetable.
TEST_F(DistribucionTest, QuitarLasSesionesColocadasYRehacerLaDistribucion) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  ASSERT_TRUE(fixtures::ConstruyeSesiones());
  fixtures::ColocaSinChoques();
  int n = kVacio;
  for (int i = 0; i < gNumLineas && n == kVacio; ++i)
    if (DameLinea(i)->ID != kVacio && ConexionValida(DameLinea(i)->NCON)) n = DameLinea(i)->NCON;
  ASSERT_NE(n, kVacio);
  MostrarDistribucionDatos(n);
  ASSERT_TRUE(HaySesionesColocadasConex());
  auto colocadas = [n] {
    int cuenta = 0;
    for (int s = 0; s <= gUltimaSesion; ++s) cuenta += gSesiones[s].NCON == n && gSesiones[s].posicion >= 0;
    return cuenta;
  };
  ASSERT_GT(colocadas(), 0);
  QuitaSesionesConex();
  EXPECT_EQ(colocadas(), 0);
  RehaceDistribucion();
  EXPECT_EQ(gConexDistri, n);
  EXPECT_EQ(gConexionRedistribuir, kVacio);
  MostrarDistribucionDatos(n);
  EXPECT_FALSE(HaySesionesColocadasConex());
  EXPECT_EQ(colocadas(), 0);
  EXPECT_GT(CalculaColumnasUsadas(n), 0);
}

// The level labels of the distribution grid: each row shows its first
// line's level, else the row's number from 1.
TEST_F(DistribucionTest, CadaFilaSeRotulaConElNivelDeSuPrimeraLinea) {
  Linea("P1", "1", 3);
  Linea("P2", "1", 3);
  Linea("P3", "1", 7);
  Muestra();
  ASSERT_EQ(gConexiones[kConexion].filas, 2);
  EXPECT_EQ(NivelDeFila(0), 3);
  EXPECT_EQ(NivelDeFila(1), 7);
  gLineas[Fila(1)[0]].NIVELCON = kVacio;
  EXPECT_EQ(NivelDeFila(1), 2) << "a line without a level: the row's number";
  EXPECT_EQ(NivelDeFila(4), 5) << "a row outside the matrix";
}

// The grid draws a flexible connection's current level and its drags only
// for a flexible connection that is shown.
TEST_F(DistribucionTest, SoloUnaConexionFlexibleMostradaEsFlexible) {
  EXPECT_FALSE(ConexionDistriFlexible()) << "none shown";
  Linea("P1", "1", 1);
  Muestra();
  EXPECT_TRUE(ConexionDistriFlexible());
  FijarConex(true);
  EXPECT_TRUE(ConexionDistriFlexible()) << "fixed, still flexible";
  gConexiones[kConexion].tipo = TConexion::kNormal;
  EXPECT_FALSE(ConexionDistriFlexible());
}

}  // namespace
