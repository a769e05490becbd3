// What the change review shows, without a window: the displaced sessions,
// the proposed occupant and colour of every half-slot, the touched entities
// and their cap, the move table and the message list.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "generation/bucles.h"
#include "test_vercambios_escuela.h"

namespace vercambios_prueba {
namespace {

using VerCambiosTest = EscuelaCambiosTest;

// Gathers the used entries in array order, skipping the empty marker wherever it stands instead of
// stopping at the first one.
std::vector<int> Desplazadas() {
  std::vector<int> r;
  for (int s : gSesionesDesplazadas)
    if (s != kSinPosicion) r.push_back(s);
  return r;
}

// A log entry is session, destination, origin, and a destination of -1 means the session leaves.
// What counts is whether a placement follows the departure: out and then in drops session 2 from
// the list, in and then out keeps it.
TEST_F(VerCambiosTest, PreparaDesplazadasGuardaLasQueSalenYNoVuelven) {
  struct Caso {
    const char* nombre;
    std::vector<TMovimiento> log;
    std::vector<int> esperadas;
  };
  const std::vector<Caso> casos = {
      {"sale y no vuelve", {{1, 4, -1}, {2, -1, 6}}, {2}},
      {"sale y vuelve despues", {{2, -1, 6}, {2, 8, -1}}, {}},
      {"vuelve antes de salir: cuenta la salida", {{2, 8, -1}, {2, -1, 6}}, {2}},
      {"textos libres y sesiones negativas no cuentan", {{kMovimientoSaltado, -1, 3}, {-5, -1, 2}, {3, -1, 0}}, {3}},
      {"en el orden del registro", {{4, -1, 0}, {0, -1, 2}, {1, -1, 3}}, {4, 0, 1}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Empties the manual move row, so the log of one case does not run into the next.
    LimpiaCombinaciones(1);
    // Leaves junk in every entry. The call has to clear the whole array, or the case that expects
    // no sessions would list sevens.
    std::fill(std::begin(gSesionesDesplazadas), std::end(gSesionesDesplazadas), 7);
    for (const TMovimiento& m : c.log) Mueve(kFilaMovimientos, m.sesion, m.destino, m.origen);
    // Selects another row first, so that the check below proves the call itself switches to the
    // manual one.
    gCombinacionActual = 0;
    PreparaDesplazadas();
    EXPECT_EQ(Desplazadas(), c.esperadas);
    EXPECT_EQ(gCombinacionActual, kFilaManual);
  }
}

TEST_F(VerCambiosTest, PreparaDesplazadasNoLeeMasAllaDeLaCuenta) {
  Mueve(kFilaMovimientos, 1, -1, 4);
  // Written straight into the array, so the row's count stays at 1 and session 2 must be ignored
  // even though its entry looks like a valid departure.
  gCombinaciones[kFilaMovimientos].movimientos[1] = {2, -1, 6};  // beyond the count
  PreparaDesplazadas();
  EXPECT_EQ(Desplazadas(), std::vector<int>{1});
}

// Session 0 moves from Monday hour 1 to Monday hour 3.
class PropuestaTest : public VerCambiosTest {
 protected:
  // Session 2 already sits in the slot session 0 moves to, so the present occupant and the
  // proposed one differ there. The move is logged in row 0, destination before origin, and is not
  // applied to the model.
  void SetUp() override {
    VerCambiosTest::SetUp();
    Coloca(0, Ranura(0, 0));
    Coloca(2, Ranura(0, 2));
    Mueve(0, 0, Ranura(0, 2), Ranura(0, 0));
  }
};

// The answer is the session arriving at that slot, -2 where the move empties it, or -1 where the
// move does not touch this entity there. The second half of the origin hour gives -1, not -2.
TEST_F(PropuestaTest, SesionPropuestaPorEntidadYRanura) {
  struct Caso {
    const char* nombre;
    TEntidad* array;
    int entidad, ranura, esperada;
  };
  const std::vector<Caso> casos = {
      {"destino del profesor", gProfes, kLOPEZ, Ranura(0, 2), 0},
      {"origen del profesor: se vacia", gProfes, kLOPEZ, Ranura(0, 0), -2},
      {"origen, media hora segunda", gProfes, kLOPEZ, Ranura(0, 0) + 1, -1},
      {"fuera del movimiento", gProfes, kLOPEZ, Ranura(1, 0), -1},
      {"otro profesor", gProfes, kPEREZ, Ranura(0, 2), -1},
      {"grupo", gGrupos, k1A, Ranura(0, 2), 0},
      {"aula", gAulas, kA1, Ranura(0, 0), -2},
      {"otra aula", gAulas, kA2, Ranura(0, 2), -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(SesionPropuesta(c.array, c.entidad, c.ranura), c.esperada);
  }
}

// With the assigned teacher undetermined, the chosen one decides whose timetable the move touches.
// A block offset of 1 then shifts the covered slot from hour index 2 to 3, so the slot that
// matched before must stop matching.
TEST_F(PropuestaTest, ElProfesorElegidoYElDesplazamientoDeBloqueCubren) {
  gSesiones[0].profe = kIndeterminado;
  gSesiones[0].profeElegido = kGARCIA;
  EXPECT_EQ(SesionPropuesta(gProfes, kGARCIA, Ranura(0, 2)), 0);
  gSesiones[0].desplBloque = 1;  // the member starts one step after the ring
  EXPECT_EQ(SesionPropuesta(gProfes, kGARCIA, Ranura(0, 2)), -1);
  EXPECT_EQ(SesionPropuesta(gProfes, kGARCIA, Ranura(0, 3)), 0);
}

// The cell combines the present timetable with the move. Group 1A has session 2 at the destination
// now, yet the cell shows session 0 arriving. PEREZ is not touched by the move and still sees
// session 2. An emptied origin reports occupant -1, and only its coverage tells it from a free
// cell.
TEST_F(PropuestaTest, LaCeldaMuestraElOcupanteDespuesDelCambioYSuColor) {
  struct Caso {
    const char* nombre;
    TipoEntidad tipo;
    int entidad, ranura;
    int ocupante;
    Cobertura cobertura;
    const char* texto;
  };
  const std::vector<Caso> casos = {
      {"el destino se llena", TipoEntidad::Profe, kLOPEZ, Ranura(0, 2), 0, Cobertura::Destino, "MAT"},
      {"el origen se vacia", TipoEntidad::Profe, kLOPEZ, Ranura(0, 0), -1, Cobertura::Origen, ""},
      {"el grupo ve su otra sesion intacta", TipoEntidad::Grupo, k1A, Ranura(0, 2), 0, Cobertura::Destino, "MAT"},
      {"una sesion que no se mueve", TipoEntidad::Profe, kPEREZ, Ranura(0, 2), 2, Cobertura::Ninguna, "FIS"},
      {"celda libre", TipoEntidad::Aula, kA2, Ranura(3, 1), -1, Cobertura::Ninguna, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const MediaCelda m = DescribeMediaCelda(c.tipo, c.entidad, c.ranura);
    EXPECT_EQ(m.ocupante, c.ocupante);
    EXPECT_EQ(m.cobertura, c.cobertura);
    EXPECT_EQ(m.texto, c.texto);
    EXPECT_EQ(m.codigo, '.');
  }
}

// One session leaves the slot and another arrives in it, so both kinds of coverage apply; the
// occupant shown is the one arriving.
TEST_F(PropuestaTest, OrigenYDestinoEnLaMismaRanuraEsAmbas) {
  Mueve(0, 2, Ranura(0, 0), Ranura(0, 2));  // session 2 takes the place of 0 (group 1A)
  EXPECT_EQ(DescribeMediaCelda(TipoEntidad::Grupo, k1A, Ranura(0, 0)).cobertura, Cobertura::Ambas);
  EXPECT_EQ(DescribeMediaCelda(TipoEntidad::Grupo, k1A, Ranura(0, 0)).ocupante, 2);
}

// The free text belongs to the teacher, so the group's cell at the same slot stays empty. The two
// flags tell a free text from a session's text, and the code is read from the entity's own grid.
TEST_F(PropuestaTest, UnaCeldaVaciaMuestraSuTextoLibreYElCodigoDeSuCuadro) {
  TTextoLibre& t = gTextosLibres[5];
  t.posicion = static_cast<std::int16_t>(Ranura(2, 4));
  t.profe = kLOPEZ;
  Pon(t.lineas[0], "Guardia");
  gProfes[kLOPEZ].cuadro[Ranura(2, 4)] = 'x';
  const MediaCelda m = DescribeMediaCelda(TipoEntidad::Profe, kLOPEZ, Ranura(2, 4));
  EXPECT_EQ(m.texto, "Guardia");
  EXPECT_TRUE(m.textoLibre);
  EXPECT_FALSE(m.textoDeSesion);
  EXPECT_EQ(m.codigo, 'x');
  EXPECT_TRUE(DescribeMediaCelda(TipoEntidad::Grupo, k1A, Ranura(2, 4)).texto.empty());
}

// Tries an index just below the range and the first one past it, for entities and for slots, plus
// a null array. Each must give the empty answer of -1.
TEST_F(PropuestaTest, EntradasFueraDeRangoNoLeenNada) {
  EXPECT_EQ(DescribeMediaCelda(TipoEntidad::Profe, -1, 0).ocupante, -1);
  EXPECT_EQ(DescribeMediaCelda(TipoEntidad::Profe, gMaxProfes, 0).ocupante, -1);
  EXPECT_EQ(DescribeMediaCelda(TipoEntidad::Profe, kLOPEZ, gRanurasMax).ocupante, -1);
  EXPECT_EQ(SesionPropuesta(nullptr, 0, 0), -1);
  // One past the last row. The teacher and slot are those that gave 0 in row 0, so the -1 can only
  // come from the row check.
  gCombinacionActual = kFilasCombinaciones;
  EXPECT_EQ(SesionPropuesta(gProfes, kLOPEZ, Ranura(0, 2)), -1);
}

// Only session 3 is logged, but the whole ring moves with it, so the teachers, groups and rooms of
// its other members are listed too.
TEST_F(VerCambiosTest, UnAnilloDeVariosProfesoresTocaACadaUno) {
  Mueve(0, 3, Ranura(1, 0), -1);
  EXPECT_EQ(EntidadesTocadas(0, TipoEntidad::Profe), (std::vector<int>{kGARCIA, kPEREZ}));
  EXPECT_EQ(EntidadesTocadas(0, TipoEntidad::Grupo), (std::vector<int>{k1A, k1B}));
  EXPECT_EQ(EntidadesTocadas(0, TipoEntidad::Aula), (std::vector<int>{kA1, kA2}));
}

// A reassigned teacher replaces the assigned one, so LOPEZ is not listed. The chosen room stands
// in because the assigned room is undetermined. The skipped entry adds nobody.
TEST_F(VerCambiosTest, ElReasignadoTocaEnLugarDelAsignado) {
  gSesiones[0].profeReasig = kPEREZ;
  gSesiones[0].aula = kIndeterminado;
  gSesiones[0].aulaElegida = kA2;
  Mueve(0, 0, Ranura(0, 0), -1);
  Mueve(0, kMovimientoSaltado, -1, 4);
  EXPECT_EQ(EntidadesTocadas(0, TipoEntidad::Profe), std::vector<int>{kPEREZ});
  EXPECT_EQ(EntidadesTocadas(0, TipoEntidad::Aula), std::vector<int>{kA2});
}

// More entities of one kind than the review has mini timetables for: the
// list stops at its capacity, lowest indices first.
TEST_F(VerCambiosTest, MasDeCienProfesoresSeQuedanEnCien) {
  constexpr int kSesiones = 150;
  for (int i = 0; i < kSesiones; ++i) {
    const int s = 10 + i;
    Sesion(s, 0);
    // Teachers are logged from the highest index down, so the list must be ordered before it is
    // cut. Cutting first would keep 150 down to 51 and the front would be 51, not 1.
    gSesiones[s].profe = kSesiones - i;  // teachers 150 down to 1
    Mueve(0, s, Ranura(0, 0), -1);
  }
  gUltimaSesion = 10 + kSesiones;
  const std::vector<int> lista = EntidadesTocadas(0, TipoEntidad::Profe);
  ASSERT_EQ(static_cast<int>(lista.size()), kMaxEntidadesRevision);
  EXPECT_EQ(lista.front(), 1);
  EXPECT_EQ(lista.back(), kMaxEntidadesRevision);
}

// Checks the row layout: origin comes before destination, the reverse of the log. Hours are
// printed from 1, so hour index 3 on day 1 reads MARTES(4.0), and a session that leaves has an
// empty destination. The skipped entry gives no row.
TEST_F(VerCambiosTest, LaTablaDeMovimientosListaPrimerosSegmentosReales) {
  gSesiones[0].tipo = 'T';
  gLineas[0].NCON = 12;
  Mueve(0, 0, Ranura(1, 3), Ranura(0, 0));
  Mueve(0, 3, -1, Ranura(4, 5));
  Mueve(0, kMovimientoSaltado, -1, 2);
  gSesiones[4].desplSegmento = 1;  // a later segment: no row of its own
  const std::vector<FilaCambios> filas = FilasCambios(0);
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0], (FilaCambios{"  1", "MAT", "1A", "LOPEZ", "A1", "1.0", "T", "12", "LUNES(1.0)", "MARTES(4.0)"}));
  EXPECT_EQ(filas[1], (FilaCambios{"  2", "LEN", "1B", "GARCIA", "A2", "1.0", "", "", "VIERNES(6.0)", ""}));
}

// Lengths and slots count half hours: length 4 reads 2.0, and one slot past Monday's first hour
// reads 1.5. Segments multiply the length, so 3 segments of 2 half hours read 3.0.
TEST_F(VerCambiosTest, LasHorasDeUnaSesionLargaYDeUnSegmento) {
  gSesiones[0].longitud = 4;
  Mueve(0, 0, Ranura(0, 0) + 1, -1);
  EXPECT_EQ(FilasCambios(0)[0][5], "2.0");
  EXPECT_EQ(FilasCambios(0)[0][9], "LUNES(1.5)");
  gSesiones[0].longitud = 2;
  gSesiones[0].segmentos = 3;
  EXPECT_EQ(FilasCambios(0)[0][5], "3.0");
}

// The mean divides the gaps by the number of teachers: 7 over 3 gives 2.33. The value 1.25 is
// exact in binary, so one decimal is a tie and it goes to the even digit, 1.2.
TEST_F(VerCambiosTest, ValoracionConSusFormatos) {
  TCombinacion& f = gCombinaciones[4];
  f.huecos = 7;
  f.prohibidas = 1.25f;
  f.noPreferidas = 3;
  f.fallosPonderacion = 2;
  f.deficitAlternancia = 0.5f;
  f.puntuacion = 123.46f;
  const TextosValoracion v = ValoracionDe(4);
  EXPECT_EQ(v.huecos, "7.0");
  EXPECT_EQ(v.huecosMedia, "2.33");
  EXPECT_EQ(v.prohibidas, "1.2");
  EXPECT_EQ(v.noPreferidas, "3.0");
  EXPECT_EQ(v.ponderacion, "2.0");
  EXPECT_EQ(v.alternancia, "0.5");
  EXPECT_EQ(v.puntuacion, "123.5");
  // With no teachers the mean must read 0.00 instead of dividing by zero.
  gNumProfes = 0;
  EXPECT_EQ(ValoracionDe(4).huecosMedia, "0.00");
}

// A message keeps 99 characters, cut from 120 here. The loop then offers five more messages than
// fit: m100 to m104 are dropped, and the last slot still holds m99, so a full list refuses new
// entries instead of overwriting old ones.
TEST(AnadeMensajeTest, CortaA99YNoPasaDeCien) {
  TRevisionCambios r;
  AnadeMensaje(r, std::string(120, 'a'));
  EXPECT_EQ(std::string(r.mensajes[0]), std::string(99, 'a'));
  for (int i = 1; i < kMaxMensajesRevision + 5; ++i) AnadeMensaje(r, "m" + std::to_string(i));
  EXPECT_EQ(r.numMensajes, kMaxMensajesRevision);
  EXPECT_EQ(std::string(r.mensajes[kMaxMensajesRevision - 1]), "m99");
}

// Only a teacher's title carries the full name after the short one. Days count from 0, so 2 is
// Wednesday, and a negative slot gives an empty text, which is what leaves a blank origin or
// destination in the move table.
TEST_F(VerCambiosTest, TitulosYCabeceras) {
  EXPECT_EQ(TituloRejilla(TipoEntidad::Profe, kLOPEZ), " (LOPEZ)-Ana Lopez");
  EXPECT_EQ(TituloRejilla(TipoEntidad::Grupo, k1B), " 1B");
  EXPECT_EQ(TituloRejilla(TipoEntidad::Aula, kA2), " A2");
  EXPECT_EQ(CabeceraDia(2), "MIERCOLES");
  EXPECT_EQ(TextoRanura(-1), "");
  // The ordinal sign is compared as its single CP1252 byte. Headings follow the column order of
  // the rows, so index 9 is the destination in both.
  EXPECT_EQ(EncabezadosCambios()[0], "N\xBA");
  EXPECT_EQ(EncabezadosCambios()[9], "Destino");
}

}  // namespace
}  // namespace vercambios_prueba
