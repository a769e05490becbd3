/*
 * Gives the search settings and the run state, shared as plain globals, their storage and starting
 * values.
 */
#include "generation/ajustes.h"

std::int8_t gPotencia = 2;
// With Desde and Hasta both 0, a condition's range holds the single level 0 until the settings
// change it.
std::int8_t gPonderacionDesde = 0, gPonderacionHasta = 0;
std::int8_t gAlternanciaDesde = 0, gAlternanciaHasta = 0;
std::int8_t gContiguidadDesde = 0, gContiguidadHasta = 0;
std::int8_t gPreferenciasDesde = 0, gPreferenciasHasta = 0;
std::uint8_t gProhibiciones = 1;
std::uint8_t gMostrarCambios = 0;
char gPonderacionAlta = kPonderacionCualquiera;
std::uint8_t gCambioEdificioCortes = 1;
std::uint8_t gMinimoSesiones = 0;
int gMinutosPorSesion = 0;
int gSegundosParada = kSegundosParadaInicial;
int gGeneracionAvanzada = 0;
int gSegundosCompletar = kSegundosCompletarInicial;
int gBusquedasCompletar = 0;
// A built-in array cannot be initialised from a std::array, so the defaults are copied one by one;
// a weight added to PesoGen needs its entry here too, or it starts at 0.
int gPesosGen[kNumPesosGen] = {kPesosGenPorDefecto[kPesoHuecos], kPesosGenPorDefecto[kPesoProhib],
                               kPesosGenPorDefecto[kPesoPrefer], kPesosGenPorDefecto[kPesoPonder],
                               kPesosGenPorDefecto[kPesoAlter]};

int gEstadoGeneracion = kEnMarcha;
int gCursorSesion = 0;
int gCursorInicio = 0;
int gSesionEnCurso = -1;
int gModoPoner = 0;
int gPasadaRepaso = 0;
int gRegenerando = 0;
char gTextoGeneracion[kLongMensaje] = "";
int gParadoPorUsuario = 0;
std::string gModoGeneracion;
double gTiempoFallo = 0;
int gMemoriaBusqueda = 0;
int gSesionActualGen = -1;
int gSesionEditadaGen = -1;
int gOrdenGrupos[gMaxGrupos] = {};
int gNumOrdenGrupos = 0;
