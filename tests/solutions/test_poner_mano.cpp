// Placing, cutting and pasting by hand on the hand-made school. After every
// command the independent checker walks the grids against the placed rings.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <random>
#include <string>

#include "edicion_escuela.h"
#include "engine/regenera.h"
#include "engine/textoslibres.h"
#include "fixtures/cuentas_asigprof.h"
#include "revision_guionada.h"
#include "solutions/datos/vista.h"
#include "solutions/edicion/poner_mano.h"
#include "solutions/edicion/sesion_escrita.h"

namespace edicion_prueba {
namespace {

class PonerManoTest : public EscuelaEdicionTest {
 protected:
  void SetUp() override {
    EscuelaEdicionTest::SetUp();
    gMarcoVisto = 0;
    gTextoPoner = {};
    gTextoPoner.posicion = -1;
    revision_.vistas.clear();
    revision_.alRevisar = nullptr;
    revision_.respuesta = kRespuestaPoner;
    preguntas_.revision = &revision_;
    preguntas_.aula = &aulas_;
    // LOPEZ teaches a two-hour MAT (unplaced) and a LEN placed on Monday 3.
    mat_ = Sesion(Linea(kMAT, k1A, kLOPEZ, kA1), 2);
    len_ = Sesion(Linea(kLEN, k1B, kLOPEZ, kA2));
    Coloca(len_, Ranura(0, 2));
    gEstadoDocumento.RestauraSolucionModificada(false);
  }
  void TearDown() override {
    Comprueba();
    EscuelaEdicionTest::TearDown();
  }
  int Pega(int sesion, int dia, int hora, const TEntidad* array = gProfes, int entidad = kLOPEZ) {
    gSesionActual = sesion;
    return PegarEnCelda({array, entidad}, dia, hora * 2, preguntas_);
  }
  RevisionGuionada revision_;
  SinAulas aulas_;
  PreguntasEdicion preguntas_;
  int mat_ = -1, len_ = -1;
};

TEST_F(PonerManoTest, SinNadaQueRevisarSeColocaSinPreguntar) {
  EXPECT_EQ(Pega(mat_, 1, 0), kRespuestaPoner);
  EXPECT_TRUE(revision_.vistas.empty());
  EXPECT_EQ(gSesiones[mat_].posicion, Ranura(1, 0));
  EXPECT_EQ(gSesiones[mat_ + 1].posicion, Ranura(1, 1));
  EXPECT_EQ(gSolucionModificada, 1);
}

TEST_F(PonerManoTest, PegarPorLaSegundaHoraLaColocaPorLaPrimera) {
  EXPECT_EQ(Pega(mat_ + 1, 1, 3), kRespuestaPoner);
  EXPECT_EQ(gSesiones[mat_].posicion, Ranura(1, 2));
}

TEST_F(PonerManoTest, EnLaPrimeraHoraDelDiaNoSeRetrocede) {
  EXPECT_EQ(RetrocesoBloque(mat_ + 1, 0), 0);
  EXPECT_EQ(RetrocesoBloque(mat_ + 1, 4), 2);
  EXPECT_EQ(RetrocesoBloque(mat_, 4), 0);
}

struct CasoRevision {
  const char* nombre;
  int respuesta;
  int esperado;
  bool colocada;
};

TEST_F(PonerManoTest, UnDesplazamientoPasaPorLaRevision) {
  const CasoRevision casos[] = {
      {"Poner", kRespuestaPoner, kRespuestaPoner, true},
      {"No poner", kRespuestaNoPoner, kRespuestaNoPoner, false},
      {"Poner desplazadas", kRespuestaDesplazadas, kRespuestaDesplazadas, true},
      {"Alto", kRespuestaAlto, kRespuestaAlto, true},
  };
  for (const CasoRevision& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaTodo();
    SetUp();
    revision_.respuesta = c.respuesta;
    const auto antes = Estado();
    EXPECT_EQ(Pega(mat_, 0, 2), c.esperado);
    ASSERT_EQ(revision_.vistas.size(), 1u);
    const auto& lineas = revision_.vistas[0];
    EXPECT_NE(std::find(lineas.begin(), lineas.end(), "Es necesario desplazar: "), lineas.end());
    if (c.colocada) {
      EXPECT_EQ(gSesiones[mat_].posicion, Ranura(0, 2));
      EXPECT_EQ(gSesiones[len_].posicion, -1) << "displaced";
    } else {
      EXPECT_EQ(Estado(), antes);
    }
    Comprueba();
  }
}

TEST_F(PonerManoTest, ImposibleSeMuestraYNoCambiaNada) {
  gSesiones[len_].flags = TSesion::kFijada;
  revision_.respuesta = kRespuestaPoner;  // the review cannot place it
  const auto antes = Estado();
  EXPECT_EQ(Pega(mat_, 0, 2), kRespuestaNoPoner);
  ASSERT_EQ(revision_.vistas.size(), 1u);
  EXPECT_EQ(revision_.vistas[0].back(), "\xA1\xA1\xA1Imposible colocar la sesi\xF3n!!!");
  EXPECT_EQ(Estado(), antes);
}

TEST_F(PonerManoTest, SiLaRejillaLaRechazaVuelveTodoASuSitio) {
  // While the review is shown, group 1A's cell is taken: the placement is
  // refused at the last moment, and the displaced LEN comes back, fixed as
  // it was marked.
  gSesiones[len_].flags = TSesion::kMarcada;
  const int intrusa = Sesion(Linea(kFIS, k1A, kPEREZ, kLAB1));
  revision_.alRevisar = [&] { Coloca(intrusa, Ranura(0, 3)); };
  EXPECT_EQ(Pega(mat_, 0, 2), kRespuestaNoPoner);
  EXPECT_EQ(gSesiones[mat_].posicion, -1);
  EXPECT_EQ(gSesiones[len_].posicion, Ranura(0, 2));
  EXPECT_EQ(gSesiones[len_].flags, TSesion::kMarcada);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "\xA1\xA1\xA1Imposible colocar la sesi\xF3n!!!");
}

TEST_F(PonerManoTest, PegarUnaColocadaPoneSuGemela) {
  const int otra = Sesion(1);
  gSesiones[otra].linea = gSesiones[len_].linea;
  EXPECT_EQ(Pega(len_, 3, 0), kRespuestaPoner);
  EXPECT_EQ(gSesiones[len_].posicion, Ranura(0, 2)) << "the placed one stays";
  EXPECT_EQ(gSesiones[otra].posicion, Ranura(3, 0));
}

TEST_F(PonerManoTest, SinGemelaAvisa) {
  const auto antes = Estado();
  EXPECT_EQ(Pega(len_, 3, 0), kRespuestaPoner);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].icon, platform::Icon::Warning);
  EXPECT_EQ(Estado(), antes);
}

TEST_F(PonerManoTest, CortarUnaFijaLaDejaFijaYSinAula) {
  gSesiones[len_].flags = TSesion::kFijada;
  gSesiones[len_].aulaElegida = kA2;
  CortarCelda({gProfes, kLOPEZ}, 0, 4);
  EXPECT_EQ(gSesiones[len_].posicion, -1);
  EXPECT_EQ(gSesiones[len_].flags, TSesion::kFijada);
  EXPECT_EQ(gSesiones[len_].aulaElegida, kVacio);
  EXPECT_EQ(gSesionActual, len_);
  EXPECT_EQ(gProfes[kLOPEZ].ocupacion[Ranura(0, 2)], -1);
}

TEST_F(PonerManoTest, CortarUnTextoSoloNoLoQuita) {
  const int t = NuevoTextoLibre();
  TTextoLibre& texto = gTextosLibres[t];
  texto.posicion = static_cast<std::int16_t>(Ranura(2, 0));
  texto.profe = kLOPEZ;
  Pon(texto.lineas[0], "Guardia");
  TextosLibresCambiados();
  CortarCelda({gProfes, kLOPEZ}, 2, 0);
  EXPECT_EQ(gTextosLibres[t].posicion, Ranura(2, 0));
  EXPECT_EQ(gTextoActual, t);
  // Copied and pasted elsewhere it is placed again there, for the same teacher.
  EXPECT_EQ(Pega(-1, 4, 5), kRespuestaPoner);
  EXPECT_EQ(BuscaTextoLibre(4, 10, gProfes, kLOPEZ) >= 0, true);
  EXPECT_EQ(gTextosLibres[t].posicion, Ranura(2, 0)) << "a copy: the first stays";
}

TEST_F(PonerManoTest, UnTextoPegadoSustituyeAlDeSuCelda) {
  const auto texto = [](int dia, int hora, const char* linea) {
    const int t = NuevoTextoLibre();
    gTextosLibres[t].posicion = static_cast<std::int16_t>(Ranura(dia, hora));
    gTextosLibres[t].profe = kLOPEZ;
    Pon(gTextosLibres[t].lineas[0], linea);
    TextosLibresCambiados();
    return t;
  };
  const int guardia = texto(2, 0, "Guardia");
  const int reunion = texto(3, 0, "Reunion");
  CopiarCelda({gProfes, kLOPEZ}, 2, 0);
  EXPECT_EQ(Pega(-1, 3, 0), kRespuestaPoner);
  const int aqui = BuscaTextoLibre(3, 0, gProfes, kLOPEZ);
  ASSERT_GE(aqui, 0);
  EXPECT_STREQ(gTextosLibres[aqui].lineas[0], "Guardia");
  EXPECT_EQ(gTextosLibres[reunion].posicion, -1) << "the review said it would be removed";
  EXPECT_EQ(gTextosLibres[guardia].posicion, Ranura(2, 0));
}

TEST_F(PonerManoTest, CortarYPegarUnComodinLlevaLaCuentaDeLaFila) {
  FilaAsigProf();
  const int l = Linea(kING, k1A, kIndeterminado, kA1);
  const int a = Sesion(l), b = Sesion(l);
  for (int s : {a, b}) gSesiones[s].profeElegido = kPEREZ;
  gAsigProf[0].gruposUsados[0] = 1;  // the generator gave PEREZ this group
  Coloca(a, Ranura(4, 0));
  Coloca(b, Ranura(4, 1));
  CortarCelda({gGrupos, k1A}, 4, 0);
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 1) << "b keeps PEREZ with the group";
  CortarCelda({gGrupos, k1A}, 4, 2);
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 0);
  CortarCelda({gGrupos, k1A}, 4, 2);  // an empty cell: nothing goes below 0
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 0);
  gSesionEditada = -1;
  EXPECT_EQ(Pega(a, 4, 3, gGrupos, k1A), kRespuestaPoner);
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 1);
}

TEST_F(PonerManoTest, LaSesionEditadaSeCortaConSusCuentas) {
  FilaAsigProf();
  const int a = Sesion(Linea(kING, k1A, kIndeterminado, kA1));
  gSesiones[a].profeElegido = kPEREZ;
  gAsigProf[0].gruposUsados[0] = 1;
  Coloca(a, Ranura(4, 0));
  gSesionEditada = a;
  CortarCelda({gProfes, kLOPEZ}, 0, 0);
  EXPECT_EQ(gSesiones[a].posicion, -1);
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 0) << "a cut never lets the counter drift up";
}

}  // namespace
}  // namespace edicion_prueba

namespace edicion_prueba {
namespace {

// A '*' session placed by hand for the first time: the trial gives it a
// teacher from the allocation row, which counts the group once.
TEST_F(PonerManoTest, UnComodinSinProfeSeCuentaUnaVez) {
  FilaAsigProf();
  const int a = Sesion(Linea(kING, k1A, kIndeterminado, kA1));
  EXPECT_EQ(Pega(a, 4, 0, gGrupos, k1A), kRespuestaPoner);
  ASSERT_EQ(gSesiones[a].profeElegido, kPEREZ);
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 1);
  CortarCelda({gGrupos, k1A}, 4, 0);
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 0) << "placed and cut: nothing left counted";
  // Refused in the review: the teacher the trial chose is not counted.
  Coloca(mat_, Ranura(0, 0));
  gSesiones[a].profeElegido = kVacio;
  revision_.respuesta = kRespuestaNoPoner;
  EXPECT_EQ(Pega(a, 0, 0, gGrupos, k1A), kRespuestaNoPoner);
  ASSERT_EQ(revision_.vistas.size(), 1u);
  EXPECT_EQ(gSesiones[a].posicion, -1);
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 0);
}

// A '*' session of two hours is one ring of two segments of its line: its
// group counts once when it is placed, and goes back when it is cut.
TEST_F(PonerManoTest, UnComodinDeDosHorasCuentaSuGrupoUnaVez) {
  FilaAsigProf();
  const int a = Sesion(Linea(kING, k1A, kIndeterminado, kA1), 2);
  EXPECT_EQ(Pega(a, 4, 0, gGrupos, k1A), kRespuestaPoner);
  ASSERT_EQ(gSesiones[a].profeElegido, kPEREZ);
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 1);
  EXPECT_EQ(fixtures::DiferenciasGruposUsados(), "");
  CortarCelda({gGrupos, k1A}, 4, 2);
  EXPECT_EQ(gAsigProf[0].gruposUsados[0], 0);
  EXPECT_EQ(fixtures::DiferenciasGruposUsados(), "");
}

// A '*' ring displaced by a placement by hand stays out: its group goes back;
// when the grid refuses the placement at the last moment, the ring comes back
// with its group.
TEST_F(PonerManoTest, UnComodinDesplazadoDevuelveSuGrupo) {
  const struct {
    const char* nombre;
    bool intrusa;  // a ring takes 1A's cell while the review is shown
    int respuesta, posicion, cuenta;
  } casos[] = {
      {"Poner", false, kRespuestaPoner, -1, 0},
      {"Rechazada", true, kRespuestaNoPoner, Ranura(0, 3), 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaTodo();
    SetUp();
    FilaAsigProf();
    const int a = Sesion(Linea(kING, k1A, kIndeterminado, kA1));
    ASSERT_EQ(Pega(a, 0, 3, gGrupos, k1A), kRespuestaPoner);
    ASSERT_EQ(gAsigProf[0].gruposUsados[0], 1);
    const int intrusa = Sesion(Linea(kFIS, k1A, kPEREZ, kLAB1));
    if (c.intrusa) revision_.alRevisar = [&] { Coloca(intrusa, Ranura(0, 2)); };
    EXPECT_EQ(Pega(mat_, 0, 2), c.respuesta);  // MAT of 1A over LEN and ING
    EXPECT_EQ(gSesiones[a].posicion, c.posicion);
    EXPECT_EQ(gAsigProf[0].gruposUsados[0], c.cuenta);
    EXPECT_EQ(fixtures::DiferenciasGruposUsados(), "");
    Comprueba();
  }
}

// Any sequence of placements, displacements and cuts by hand leaves the
// counters at what the placed sessions account for.
TEST_F(PonerManoTest, LasCuentasSiguenALasSesionesColocadasTrasCadaOrden) {
  FilaAsigProf();
  gAsigProf[0].NGR[0] = gAsigProf[0].NGR[1] = 3;
  std::vector<int> sesiones{mat_, len_};
  for (int g : {k1A, k1B, k2A}) {
    sesiones.push_back(Sesion(Linea(kING, g, kIndeterminado, kA1)));
    sesiones.push_back(Sesion(Linea(kFIS, g, kIndeterminado, kLAB1), 2));
  }
  std::mt19937 azar(36);
  constexpr int kOrdenes = 300;
  for (int n = 0; n < kOrdenes; ++n) {
    const int s = sesiones[azar() % sesiones.size()];
    const int dia = static_cast<int>(azar() % 2), hora = static_cast<int>(azar() % 4);
    revision_.respuesta = azar() % 4 == 0 ? kRespuestaNoPoner : kRespuestaPoner;
    if (azar() % 3 == 0)
      CortarCelda({gGrupos, gSesiones[s].grupo}, dia, hora * 2);
    else
      Pega(s, dia, hora, gGrupos, gSesiones[s].grupo);
    gSesionEditada = -1;
    ASSERT_EQ(fixtures::DiferenciasGruposUsados(), "") << "after order " << n;
  }
}

}  // namespace
}  // namespace edicion_prueba
