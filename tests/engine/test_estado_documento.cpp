// The document state: which flags each named transition sets and clears,
// from a state with every flag down and from one with every flag up (and,
// for those that look first, from the states that decide them), what the
// change counter of the undo history sees, and that the flags' familiar
// names read the object and cannot be written.

#include "engine/estado_documento.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace {

static_assert(!std::is_assignable_v<decltype((gDatosModificados)), int>);
static_assert(!std::is_assignable_v<decltype((gSolucionModificada)), int>);
static_assert(!std::is_assignable_v<decltype((gDatosSinComprobar)), int>);
static_assert(!std::is_assignable_v<decltype((gTablasModificadas)), int>);
static_assert(!std::is_assignable_v<decltype((gHayErrores)), int>);
static_assert(!std::is_assignable_v<decltype((gSesionesAlDia)), int>);

// Flags in the order of BanderasDocumento: D (data unsaved), S (solution
// unsaved), C (data unchecked), T (tables changed), E (errors listed), L
// (session list up to date).
BanderasDocumento BanderasDe(bool d, bool s, bool c, bool t, bool e, bool l) { return {d, s, c, t, e, l}; }

const BanderasDocumento kAbajo = BanderasDe(0, 0, 0, 0, 0, 0);
const BanderasDocumento kArriba = BanderasDe(1, 1, 1, 1, 1, 1);

std::string LetrasDe(const BanderasDocumento& b) {
  std::string t;
  for (const auto& [letra, valor] : {std::pair{'D', b.datosModificados}, std::pair{'S', b.solucionModificada},
                                     std::pair{'C', b.datosSinComprobar}, std::pair{'T', b.tablasModificadas},
                                     std::pair{'E', b.hayErrores}, std::pair{'L', b.sesionesAlDia}})
    t += valor ? letra : '.';
  return t;
}

struct Transicion {
  const char* nombre;
  std::function<void()> hace;
  BanderasDocumento desdeAbajo;   // from every flag down
  BanderasDocumento desdeArriba;  // from every flag up
  int cambiosAnotados;            // raises of a modified flag from every flag down
};

#define TRANSICION(llamada) #llamada, [] { gEstadoDocumento.llamada; }

const Transicion kTransiciones[] = {
    {TRANSICION(CambioDeDatos()), BanderasDe(1, 0, 0, 0, 0, 0), kArriba, 1},
    {TRANSICION(CambioDeDatosPorComprobar()), BanderasDe(1, 0, 1, 0, 0, 0), kArriba, 1},
    {TRANSICION(CambioDeTablas()), BanderasDe(1, 0, 1, 1, 0, 0), kArriba, 1},
    {TRANSICION(CambioPorRegla()), BanderasDe(0, 0, 1, 1, 0, 0), kArriba, 0},
    {TRANSICION(TablaReescrita()), BanderasDe(0, 0, 0, 1, 0, 0), kArriba, 0},
    {TRANSICION(CambioDeSolucion()), BanderasDe(0, 1, 0, 0, 0, 0), kArriba, 1},
    {TRANSICION(Comprobado()), kAbajo, BanderasDe(1, 1, 0, 1, 1, 1), 0},
    {TRANSICION(TablasEnMemoria()), kAbajo, BanderasDe(1, 1, 1, 0, 1, 0), 0},
    {TRANSICION(PaginasDejadas()), kAbajo, BanderasDe(1, 1, 1, 1, 1, 0), 0},
    {TRANSICION(TablasAbiertas()), BanderasDe(0, 0, 0, 1, 0, 0), BanderasDe(1, 1, 0, 1, 1, 1), 0},
    {TRANSICION(ErrorAnotado()), BanderasDe(0, 0, 0, 0, 1, 0), kArriba, 0},
    {TRANSICION(ErroresVaciados()), kAbajo, BanderasDe(1, 1, 1, 1, 0, 1), 0},
    {TRANSICION(SesionesRehechas()), BanderasDe(0, 0, 0, 0, 0, 1), kArriba, 0},
    {TRANSICION(SesionesPorRehacer()), kAbajo, BanderasDe(1, 1, 1, 1, 1, 0), 0},
    {TRANSICION(Guardado()), kAbajo, BanderasDe(0, 0, 1, 1, 1, 1), 0},
    {TRANSICION(Cargado()), kAbajo, BanderasDe(0, 0, 1, 1, 1, 0), 0},
    {TRANSICION(Cerrado()), kAbajo, BanderasDe(0, 0, 1, 1, 1, 1), 0},
    {TRANSICION(Combinado()), BanderasDe(1, 1, 0, 0, 0, 0), BanderasDe(1, 1, 1, 1, 1, 0), 2},
    {TRANSICION(SolucionInicial()), kAbajo, BanderasDe(1, 0, 1, 1, 1, 0), 0},
    {TRANSICION(RestauraModificados(true, false)), BanderasDe(1, 0, 0, 0, 0, 0), BanderasDe(1, 0, 1, 1, 1, 1), 1},
    {TRANSICION(RestauraModificados(false, true)), BanderasDe(0, 1, 0, 0, 0, 0), BanderasDe(0, 1, 1, 1, 1, 1), 1},
    {TRANSICION(RestauraSolucionModificada(false)), kAbajo, BanderasDe(1, 0, 1, 1, 1, 1), 0},
    {TRANSICION(RestauraErrores(1)), BanderasDe(0, 0, 0, 0, 1, 0), kArriba, 0},
    {TRANSICION(RestauraErrores(0)), kAbajo, BanderasDe(1, 1, 1, 1, 0, 1), 0},
    {TRANSICION(RestauraSesionesAlDia(true)), BanderasDe(0, 0, 0, 0, 0, 1), kArriba, 0},
    {TRANSICION(RestauraSesionesAlDia(false)), kAbajo, BanderasDe(1, 1, 1, 1, 1, 0), 0},
};

#undef TRANSICION

class EstadoDocumentoTest : public ::testing::Test {
 protected:
  void SetUp() override { antes_ = gEstadoDocumento.Banderas(); }
  void TearDown() override { gEstadoDocumento.Fija(antes_); }

 private:
  BanderasDocumento antes_;
};

TEST_F(EstadoDocumentoTest, CadaTransicionPoneYQuitaSusBanderas) {
  for (const Transicion& t : kTransiciones) {
    SCOPED_TRACE(t.nombre);
    gEstadoDocumento.Fija(kAbajo);
    t.hace();
    EXPECT_EQ(LetrasDe(gEstadoDocumento.Banderas()), LetrasDe(t.desdeAbajo));
    gEstadoDocumento.Fija(kArriba);
    t.hace();
    EXPECT_EQ(LetrasDe(gEstadoDocumento.Banderas()), LetrasDe(t.desdeArriba));
  }
}

// The undo history composes a snapshot only when the counter moves: every
// raise of a modified flag moves it, and nothing else does.
TEST_F(EstadoDocumentoTest, SoloSubirUnaBanderaDeModificadoAnotaUnCambio) {
  for (const Transicion& t : kTransiciones) {
    SCOPED_TRACE(t.nombre);
    gEstadoDocumento.Fija(kAbajo);
    const std::uint64_t version = gVersionCambios;
    t.hace();
    EXPECT_EQ(gVersionCambios - version, static_cast<std::uint64_t>(t.cambiosAnotados));
  }
}

// The transitions that look at the state first. A clean check makes
// unchecked data unsaved, and leaves a timetable only looked at with
// nothing to save; a page commit or leaving the pages makes the session
// list stale only when something changed since it was made.
TEST_F(EstadoDocumentoTest, LasTransicionesCondicionadasMiranElEstado) {
  struct Caso {
    const char* nombre;
    void (EstadoDocumento::*hace)();
    BanderasDocumento antes, despues;
  };
  const Caso casos[] = {
      {"Comprobado", &EstadoDocumento::Comprobado, BanderasDe(0, 0, 1, 0, 0, 1), BanderasDe(1, 0, 0, 0, 0, 1)},
      {"Comprobado", &EstadoDocumento::Comprobado, BanderasDe(0, 0, 0, 0, 0, 0), BanderasDe(0, 0, 0, 0, 0, 0)},
      {"Comprobado", &EstadoDocumento::Comprobado, BanderasDe(0, 1, 1, 1, 0, 0), BanderasDe(1, 1, 0, 1, 0, 0)},
      {"Comprobado", &EstadoDocumento::Comprobado, BanderasDe(1, 0, 0, 0, 0, 0), BanderasDe(1, 0, 0, 0, 0, 0)},
      {"TablasEnMemoria", &EstadoDocumento::TablasEnMemoria, BanderasDe(0, 0, 0, 1, 0, 1), BanderasDe(0, 0, 0, 0, 0, 0)},
      {"TablasEnMemoria", &EstadoDocumento::TablasEnMemoria, BanderasDe(0, 0, 1, 0, 0, 1), BanderasDe(0, 0, 1, 0, 0, 0)},
      {"TablasEnMemoria", &EstadoDocumento::TablasEnMemoria, BanderasDe(1, 1, 0, 0, 1, 1), BanderasDe(1, 1, 0, 0, 1, 1)},
      {"PaginasDejadas", &EstadoDocumento::PaginasDejadas, BanderasDe(1, 0, 0, 0, 0, 1), BanderasDe(1, 0, 0, 0, 0, 0)},
      {"PaginasDejadas", &EstadoDocumento::PaginasDejadas, BanderasDe(0, 0, 1, 0, 0, 1), BanderasDe(0, 0, 1, 0, 0, 0)},
      {"PaginasDejadas", &EstadoDocumento::PaginasDejadas, BanderasDe(0, 0, 0, 1, 0, 1), BanderasDe(0, 0, 0, 1, 0, 0)},
      {"PaginasDejadas", &EstadoDocumento::PaginasDejadas, BanderasDe(0, 1, 0, 0, 1, 1), BanderasDe(0, 1, 0, 0, 1, 1)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nombre) + " " + LetrasDe(c.antes));
    gEstadoDocumento.Fija(c.antes);
    (gEstadoDocumento.*c.hace)();
    EXPECT_EQ(LetrasDe(gEstadoDocumento.Banderas()), LetrasDe(c.despues));
  }
}

// The familiar names are views of the one object, never copies.
TEST_F(EstadoDocumentoTest, LosNombresDeSiempreLeenElObjeto) {
  for (const BanderasDocumento& b : {BanderasDe(1, 0, 1, 0, 1, 0), BanderasDe(0, 1, 0, 1, 0, 1)}) {
    gEstadoDocumento.Fija(b);
    const BanderasDocumento leidas = BanderasDe(gDatosModificados, gSolucionModificada, gDatosSinComprobar,
                                                gTablasModificadas, gHayErrores, gSesionesAlDia);
    EXPECT_EQ(LetrasDe(leidas), LetrasDe(b));
  }
}

// A program starts with its data unchecked and nothing else raised.
TEST(EstadoDocumentoInicial, SoloLosDatosEstanSinComprobar) {
  const EstadoDocumento nuevo;
  EXPECT_EQ(LetrasDe(nuevo.Banderas()), LetrasDe(BanderasDe(0, 0, 1, 0, 0, 0)));
  EXPECT_EQ(LetrasDe(nuevo.Banderas()), LetrasDe(BanderasDocumento{}));
}

}  // namespace
