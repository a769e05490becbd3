// The drop of a drag on the hand-made school, without a window: what the
// press took up goes to the cell it is dropped on, or, refused by the review
// or by the grids, back to the cell it left with the rooms it had chosen; a
// free text comes back in a new record. After every case the
// independent checker walks the grids.

#include <gtest/gtest.h>

#include <string>

#include "edicion_escuela.h"
#include "engine/textoslibres.h"
#include "revision_guionada.h"
#include "solutions/edicion/arrastre.h"
#include "solutions/edicion/celda_sesion.h"
#include "solutions/edicion/poner_mano.h"
#include "solutions/edicion/sesion_escrita.h"

namespace edicion_prueba {
namespace {

constexpr char kImposible[] = "\xA1\xA1\xA1Imposible colocar la sesi\xF3n!!!";

// What the press took up.
enum class Arrastrado {
  kSesion,      // LOPEZ's LEN, at Monday 3
  kSalaElegida, // GARCIA's ING, of a choice of rooms, placed in A2 at Monday 1
  kTexto,       // LOPEZ's free text "Guardia", at Wednesday 1
};

struct CasoSoltar {
  const char* nombre;
  Arrastrado que;
  int dia, hora;        // the cell dropped on, of the same teacher
  int respuesta;        // the review's, when it is shown
  bool origenOcupado;   // a group takes the cell left while the review shows
  int esperado;         // SoltarArrastre's answer
  int dia2, hora2;      // where the thing dragged ends; dia2 -1: unplaced
  bool imposible;       // "¡¡¡Imposible colocar la sesión!!!" shown
};

class SoltarTest : public EscuelaEdicionTest {
 protected:
  void SetUp() override {
    EscuelaEdicionTest::SetUp();
    gMarcoVisto = 0;
    gTextoPoner = {};
    gTextoPoner.posicion = -1;
    revision_ = {};
    preguntas_ = {&aulas_, &revision_};
    len_ = Sesion(Linea(kLEN, k1B, kLOPEZ, kA2));
    Coloca(len_, Ranura(0, 2));
    ing_ = Sesion(Linea(kING, k2A, kGARCIA, kIndeterminado, {"A1", "A2"}));
    gSesiones[ing_].aulaElegida = kA2;
    Coloca(ing_, Ranura(0, 0));
    // Tuesday 1 of both teachers is taken, so a drop there displaces and
    // asks the review; so is LOPEZ's Thursday 1 by a free text.
    Coloca(Sesion(Linea(kMAT, k1A, kLOPEZ, kA1)), Ranura(1, 0));
    Coloca(Sesion(Linea(kFIS, k1A, kGARCIA, kLAB1)), Ranura(1, 1));
    guardia_ = Texto(Ranura(2, 0), "Guardia");
    reunion_ = Texto(Ranura(3, 0), "Reunion");
  }

  static int Texto(int ranura, const char* linea) {
    const int t = NuevoTextoLibre();
    gTextosLibres[t].posicion = static_cast<std::int16_t>(ranura);
    gTextosLibres[t].profe = kLOPEZ;
    Pon(gTextosLibres[t].lineas[0], linea);
    TextosLibresCambiados();
    return t;
  }

  // The press on the cell of `que`, as the grid's mouse-down records it.
  void Pulsa(Arrastrado que) {
    const int profe = que == Arrastrado::kSalaElegida ? kGARCIA : kLOPEZ;
    const int ranura = que == Arrastrado::kSesion ? Ranura(0, 2) : que == Arrastrado::kTexto ? Ranura(2, 0) : Ranura(0, 0);
    const int porDia = gHorasDia * 2;
    gDiaArrastre = ranura / porDia;
    gFranjaArrastre = ranura % porDia;
    gEntidadArrastre = profe;
    gSesionArrastre = SesionDeCelda(gProfes, profe, gDiaArrastre, gFranjaArrastre);
    gTextoArrastre = BuscaTextoLibre(gDiaArrastre, gFranjaArrastre, gProfes, profe);
  }

  RevisionGuionada revision_;
  SinAulas aulas_;
  PreguntasEdicion preguntas_;
  int len_ = -1, ing_ = -1, guardia_ = -1, reunion_ = -1;
};

TEST_F(SoltarTest, LoSoltadoVaALaCeldaORechazadoVuelveComoEstaba) {
  const CasoSoltar casos[] = {
      {"a free cell", Arrastrado::kSesion, 4, 0, kRespuestaPoner, false, kRespuestaPoner, 4, 0, false},
      {"displacing, accepted", Arrastrado::kSesion, 1, 0, kRespuestaPoner, false, kRespuestaPoner, 1, 0, false},
      {"displacing, refused", Arrastrado::kSesion, 1, 0, kRespuestaNoPoner, false, kRespuestaNoPoner, 0, 2, false},
      {"refused, its cell taken meanwhile", Arrastrado::kSesion, 1, 0, kRespuestaNoPoner, true, kRespuestaNoPoner,
       -1, 0, true},
      {"a room of a choice, refused", Arrastrado::kSalaElegida, 1, 1, kRespuestaNoPoner, false, kRespuestaNoPoner, 0,
       0, false},
      {"a free text, refused", Arrastrado::kTexto, 3, 0, kRespuestaNoPoner, false, kRespuestaNoPoner, 2, 0, false},
  };
  for (const CasoSoltar& c : casos) {
    SCOPED_TRACE(c.nombre);
    VaciaTodo();
    SetUp();
    ui_.clear();
    const auto antes = Estado();
    Pulsa(c.que);
    revision_.respuesta = c.respuesta;
    if (c.origenOcupado) {
      const int intrusa = Sesion(Linea(kFIS, k1B, kPEREZ, kLAB1));
      revision_.alRevisar = [intrusa] { Coloca(intrusa, Ranura(0, 2)); };
    }
    const int profe = c.que == Arrastrado::kSalaElegida ? kGARCIA : kLOPEZ;
    EXPECT_EQ(SoltarArrastre({gProfes, profe}, c.dia, c.hora * 2, preguntas_), c.esperado);
    const int donde = c.dia2 < 0 ? kSinPosicion : Ranura(c.dia2, c.hora2);
    if (c.que == Arrastrado::kTexto) {
      ASSERT_GE(gTextoActual, 0);
      EXPECT_EQ(BuscaTextoLibre(2, 0, gProfes, kLOPEZ), gTextoActual);
      EXPECT_EQ(gTextosLibres[gTextoActual].profe, kLOPEZ);
      EXPECT_STREQ(gTextosLibres[gTextoActual].lineas[0], "Guardia");
      EXPECT_EQ(gTextosLibres[reunion_].posicion, Ranura(3, 0)) << "not pushed out";
      EXPECT_EQ(Estado(), antes);
    } else {
      const int s = c.que == Arrastrado::kSesion ? len_ : ing_;
      EXPECT_EQ(gSesiones[s].posicion, donde);
      if (c.esperado == kRespuestaNoPoner) {
        EXPECT_EQ(gSesionActual, -1);
      }
      if (c.esperado == kRespuestaNoPoner && !c.origenOcupado) {
        EXPECT_EQ(Estado(), antes);
      }
    }
    if (c.que == Arrastrado::kSalaElegida) {
      EXPECT_EQ(gSesiones[ing_].aulaElegida, kA2);
      EXPECT_EQ(gAulas[kA2].ocupacion[Ranura(0, 0)], ing_);
    }
    const bool imposible = !ui_.messages().empty() && ui_.messages().back().text == kImposible;
    EXPECT_EQ(imposible, c.imposible);
    Comprueba();
  }
}

}  // namespace
}  // namespace edicion_prueba
