#include "generation/bucles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/calidad_horario.h"
#include "engine/apila.h"
#include "engine/cargas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "engine/ocupacion.h"
#include "engine/regenera.h"
#include "engine/sesiones_horario.h"
#include "engine/mensajes.h"
#include "engine/textoclave.h"
#include "engine/textoslibres.h"
#include "generation/acceso_modelo.h"
#include "generation/ajustes.h"
#include "generation/azar.h"
#include "generation/comprueba.h"
#include "generation/descripcion.h"
#include "generation/dialogo.h"
#include "generation/evaluacion.h"
#include "generation/fallos.h"
#include "generation/intenta.h"
#include "platform/files/memoria.h"
#include "platform/ui/uihooks.h"
#include "platform/text/literal_cp1252.h"

int gSesionesDesplazadas[kMaxDesplazadas];

namespace {

// The list starts empty: 0 would name the first session.
[[maybe_unused]] const bool kDesplazadasVacias = [] {
  std::fill(std::begin(gSesionesDesplazadas), std::end(gSesionesDesplazadas), kSinPosicion);
  return true;
}();

using Etiqueta = DialogoGeneracion::Etiqueta;
using gen::EsReal;
using gen::Sesion;

using Reloj = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kEntreLecturasMemoria{250};

constexpr const char* kModoPonerTodasBucles = "PonerTodas";
constexpr const char* kModoPonerNoColocadas = "PonerNoColocadas";
constexpr const char* kModoMoverNoCondic = "MoverNoCondic";
// Contiguity range of the second review pass.
constexpr std::int8_t kContiguidadRepasoDesde = 2;
constexpr std::int8_t kContiguidadRepasoHasta = 1;
// The search depth of both review passes.
constexpr std::int8_t kPotenciaRepaso = 1;
// The end of a run shows this many copies of the success sound.
constexpr int kVecesEureka = 2;

DialogoGeneracion& Dialogo() { return DialogoGeneracionActual(); }

bool EnLista(int i) { return gSesiones && i >= 0 && i <= UltimaSesionValida(); }

bool Colocada(int i) { return EnLista(i) && gSesiones[i].posicion >= 0; }

bool Fijada(int i) { return EnLista(i) && (gSesiones[i].flags & TSesion::kFijada) != 0; }

void Muestra(Etiqueta e, std::string_view texto) { Dialogo().MuestraEtiqueta(e, texto); }

void Muestra(Etiqueta e, long long n) { Muestra(e, std::to_string(n)); }

void GuardaTexto(const std::string& texto) {
  const std::size_t n = std::min(texto.size(), sizeof gTextoGeneracion - 1);
  std::memcpy(gTextoGeneracion, texto.data(), n);
  gTextoGeneracion[n] = '\0';
}

// Unplaced sessions of real lines with an index above desde.
int SinColocarDesde(int desde) {
  int n = 0;
  for (int i = std::max(desde + 1, 0); i <= UltimaSesionValida(); ++i)
    n += EsReal(gSesiones[i]) && gSesiones[i].posicion < 0 ? 1 : 0;
  return n;
}

// Moves gCursorSesion down past filler cells of connection blocks, and past
// an index beyond the list.
void SaltaRelleno() {
  if (gCursorSesion > UltimaSesionValida()) gCursorSesion = UltimaSesionValida();
  while (gCursorSesion >= 0 && !EsReal(gSesiones[gCursorSesion])) --gCursorSesion;
}

// The ring slot of a placed member: where its ring's first member starts.
int RanuraAnillo(int i) {
  const TSesion& s = gSesiones[i];
  return s.posicion - (s.desplBloque + s.desplSegmento) * Paso();
}

void IntentaBucles(int sesion, int origen) {
  Dialogo().RelojSesion(true);
  IntentaColocar(sesion, origen);
  Dialogo().RelojSesion(false);
}

// Takes the placed ring of sesion off and searches a new slot for it; when
// it stays unplaced it goes back to its slot with the rooms and teachers it
// had chosen there.
void MueveAnillo(int sesion) {
  const int origen = RanuraAnillo(sesion);
  gen::RecorreAnillo(sesion, [](int, TSesion& m) {
    m.aulaElegidaGuardada = m.aulaElegida;
    m.profeElegidoGuardado = m.profeElegido;
    return true;
  });
  QuitaAnillo(sesion);
  Dialogo().RepintaCuadritos();
  IntentaBucles(sesion, origen);
  if (Colocada(sesion)) return;
  gen::RecorreAnillo(sesion, [](int, TSesion& m) {
    m.aulaElegida = m.aulaElegidaGuardada;
    m.profeElegido = m.profeElegidoGuardado;
    return true;
  });
  ColocaAnillo(sesion, origen);
  Dialogo().RepintaCuadritos();
}

// ---- the walk of the loops ----

enum class Clase { kPoner, kMover };
using TomaBucles = bool (*)(int sesion);

// Whether the placing loop passes over the ring at the cursor.
bool PasaDeLargo(int c, TomaBucles toma) {
  if (Fijada(c) || Colocada(c) || !toma(c)) return true;
  return Colocada(gSesionEnCurso) == false && EnLista(gSesionEnCurso) &&
         AnillosEquivalentes(c, gSesionEnCurso) == 1;
}

// The run state after a ring. True when the walk goes on.
bool TrasAnillo(Clase clase) {
  if (gPasadaRepaso) {
    if (gParadoPorUsuario) {
      gParadoPorUsuario = 0;
      return false;
    }
    gCursorSesion = AnilloAnterior(gCursorInicio);
    gEstadoGeneracion = kEnMarcha;
    return true;
  }
  switch (gEstadoGeneracion) {
    case kParar:
      MuestraNoPuedo(gSesionEnCurso);
      gCursorSesion = AnilloAnterior(gSesionEnCurso);
      if (clase == Clase::kMover) gCursorInicio = gCursorSesion;
      return false;
    case kSaltar:
      if (gCursorSesion > 0) {
        gCursorSesion = AnilloAnterior(gCursorSesion);
        gEstadoGeneracion = kEnMarcha;
        if (clase == Clase::kMover) gCursorInicio = gCursorSesion;
        return true;
      }
      break;
    case kPararTrasComb:
      gCursorSesion = AnilloAnterior(gSesionEnCurso);
      return false;
    default:
      break;
  }
  gCursorSesion = AnilloAnterior(gCursorSesion);
  return true;
}

// The walk of a loop. True when it reached the end of the list (or the
// search left the interrupted code in the cursor); false when it paused.
bool RecorreBucles(Clase clase, TomaBucles toma) {
  const AmbitoDatos datosQuietos;
  gTextoGeneracion[0] = '\0';
  gModoPoner = clase == Clase::kPoner ? 1 : 0;
  gEstadoGeneracion = kEnMarcha;
  for (;;) {
    if (gCursorSesion < 0) return true;
    SaltaRelleno();
    if (gCursorSesion < 0) return true;
    gCursorInicio = gCursorSesion;
    const int c = gCursorSesion;
    if (clase == Clase::kPoner && PasaDeLargo(c, toma)) {
      gCursorSesion = AnilloAnterior(c);
      continue;
    }
    if (clase == Clase::kMover && !(Colocada(c) && !Fijada(c) && toma(c))) {
      gCursorSesion = c - 1;
      continue;
    }
    gSesionEnCurso = c;
    MuestraProgreso(c);
    if (clase == Clase::kPoner)
      IntentaBucles(c, kSinPosicion);
    else
      MueveAnillo(c);
    if (!TrasAnillo(clase)) return false;
  }
}

bool Todas(int) { return true; }

bool Desplazada(int sesion) {
  for (int k = 0; k < kEntradasDesplazadas; ++k) {
    const int d = gSesionesDesplazadas[k];
    if (EnLista(d) && MismoAnillo(d, sesion)) return true;
  }
  return false;
}

bool Marcada(int sesion) { return (gSesiones[sesion].flags & TSesion::kMarcada) != 0; }

// A placed ring that breaks a condition at the levels last read.
bool IncumpleCondicion(int sesion) {
  const int s = RanuraAnillo(sesion);
  if (CompruebaPreferencias(sesion, s, gPreferenciasDesde) == 2) return false;
  if (gGeneracionAvanzada) return true;
  return CompruebaPonderacion(sesion, s, gPonderacionDesde) == 0 ||
         NivelAlternancia(sesion, s, gAlternanciaHasta) < gAlternanciaHasta ||
         CompruebaContiguidad(sesion, s, kContiguidadSinHuecos) == 0 ||
         CompruebaPreferencias(sesion, s, gPreferenciasDesde) == 0 ||
         CompruebaMinimoSesiones(-1, sesion, gSesiones[sesion].posicion, gMinimoSesiones) == 0;
}

platform::Answer Pregunta(const char* clave, const char* defecto, const char* titulo, platform::Icon icono,
                          platform::Buttons botones = platform::Buttons::Ok) {
  TextoClave(clave, defecto, gMensaje);
  return platform::ui().messageBox(titulo, gMensaje, icono, botones);
}

// A single-session loop that has nothing to do says so and stops the run.
void AvisaYPara(const char* clave, const char* defecto) {
  Avisa(TextoDe(clave, defecto), gTituloAtencion, platform::Icon::Warning);
  ParaGeneracion();
}

bool HayTextosLibres() {
  if (!gTextosLibres) return false;
  return std::any_of(gTextosLibres, gTextosLibres + gMaxTextosLibres,
                     [](const TTextoLibre& t) { return t.posicion != kSinPosicion; });
}

void BorraTextosLibres() {
  for (TTextoLibre* t = gTextosLibres; t && t < gTextosLibres + gMaxTextosLibres; ++t) {
    std::memset(t, 0, sizeof *t);
    t->posicion = kSinPosicion;
  }
  TextosLibresCambiados();
}

// Whether the free texts may stay; false when the user cancels.
bool ConservaTextosLibres() {
  const bool pregunta = gModoGeneracion == kModoPonerTodasBucles || gModoGeneracion == kModoPonerNoColocadas;
  if (!pregunta || !HayTextosLibres()) return true;
  const platform::Answer r = Pregunta("SHayTextosLibres", platform::cp1252("Esta solución contiene textos libres. ¿Conservarlos?"),
                                      gTituloAdvertencia, platform::Icon::Question, platform::Buttons::YesNoCancel);
  if (r == platform::Answer::Cancel) return false;
  if (r == platform::Answer::No) BorraTextosLibres();
  return true;
}

// The first unplaced session of sesion's line, or -1.
int SinColocarDeSuLinea(int sesion) {
  const int linea = gSesiones[sesion].linea;
  for (int i = 0; i <= UltimaSesionValida(); ++i)
    if (gSesiones[i].linea == linea && gSesiones[i].posicion < 0) return i;
  return kSinPosicion;
}

// The ending of the single-session loops.
void TerminaEditada(int sesion) {
  if (gEstadoGeneracion == kParar) {
    gParadoPorUsuario = 1;
    MuestraNoPuedo(sesion);
    return;
  }
  FinGeneracion();
}

const char* Encabezado(char* buffer) {
  struct Texto {
    const char* clave;
    const char* defecto;
  };
  static constexpr Texto kTextos[] = {
      {"Sgenerando", "*\n * *     G E N E R A N D O     * *\n"},
      {"SRepasando1", "*\n * *   R E P A S A N D O   1  * *\n"},
      {"SRepasando2", "*\n * *   R E P A S A N D O   2  * *\n"},
      {"SRegenerando", "*\n * *   R E G E N E R A N D O   * *\n"},
  };
  int k = gPasadaRepaso == 1 || gPasadaRepaso == 2 ? gPasadaRepaso : 0;
  if (k == 0 && gRegenerando) k = 3;
  TextoClave(kTextos[k].clave, kTextos[k].defecto, buffer);
  return buffer;
}

// What a displaced ring is across a rebuild of the session list, which
// gives the sessions new indices: the line, length and piece of each of its
// real members. Unplaced rings with the same mark are interchangeable.
using HuellaMiembro = std::tuple<int, int, int>;
using HuellaAnillo = std::vector<HuellaMiembro>;

HuellaAnillo HuellaDe(int sesion) {
  HuellaAnillo huella;
  gen::RecorreAnillo(sesion, [&](int, const TSesion& m) {
    if (EsReal(m)) huella.emplace_back(m.linea, m.longitud, m.desplSegmento);
    return true;
  });
  std::sort(huella.begin(), huella.end());
  return huella;
}

bool AnilloSinColocarBucles(int sesion) {
  bool sinColocar = true;
  gen::RecorreAnillo(sesion, [&](int, const TSesion& m) {
    sinColocar = sinColocar && (!EsReal(m) || m.posicion < 0);
    return sinColocar;
  });
  return sinColocar;
}

// The marks of the displaced rings still waiting to be placed, in list order.
std::vector<HuellaAnillo> HuellasDesplazadas() {
  std::vector<HuellaAnillo> huellas;
  for (int k = 0; k < kEntradasDesplazadas; ++k) {
    const int d = gSesionesDesplazadas[k];
    if (EnLista(d) && AnilloSinColocarBucles(d)) huellas.push_back(HuellaDe(d));
  }
  return huellas;
}

// An unplaced ring of the rebuilt list with that mark and none of the rings
// already taken; -1 when there is none.
int AnilloConHuella(const HuellaAnillo& huella, const std::vector<int>& tomados) {
  for (int i = 0; i <= UltimaSesionValida(); ++i) {
    if (!EsReal(gSesiones[i]) || gSesiones[i].posicion >= 0) continue;
    const auto tomado = std::any_of(tomados.begin(), tomados.end(), [i](int t) { return MismoAnillo(t, i); });
    if (!tomado && HuellaDe(i) == huella) return i;
  }
  return kSinPosicion;
}

// The displaced list names the same rings again after the rebuild.
void RenombraDesplazadas(const std::vector<HuellaAnillo>& huellas) {
  std::fill(std::begin(gSesionesDesplazadas), std::end(gSesionesDesplazadas), kSinPosicion);
  std::vector<int> tomados;
  for (const HuellaAnillo& huella : huellas) {
    const int anillo = AnilloConHuella(huella, tomados);
    if (anillo < 0) continue;
    tomados.push_back(anillo);
    gSesionesDesplazadas[tomados.size() - 1] = anillo;
  }
}

}  // namespace

InicioPonerTodas IniciaPonerTodas() {
  gRegenerando = 0;
  gPasadaRepaso = 0;
  gHaySolucion = 1;
  gResolverClaves = 1;
  VaciaSesiones(1);
  const int claves = AsignaClav();
  gResolverClaves = 0;
  if (!claves) return InicioPonerTodas::kFallaClaves;
  if (!Numerar()) return InicioPonerTodas::kFallaOrden;
  if (!Apila()) return InicioPonerTodas::kFallaLista;
  gEstadoDocumento.SesionesRehechas();
  gCursorSesion = gUltimaSesion;
  BuclePonerTodas();
  gResolverClaves = 1;
  return InicioPonerTodas::kHecho;
}

int ReorganizaSistema() {
  gRegenerando = 1;
  if (!gHaySolucion) {
    Pregunta("SNoHaySoluc", platform::cp1252("No hay solución en memoria."), gTituloAtencion, platform::Icon::Warning);
    return 0;
  }
  if (gNumLineas <= 0) {
    Pregunta("SNoHayAsig", "No hay asignaturas para colocar.", gTituloAtencion, platform::Icon::Error);
    return 0;
  }
  if (!ConservaTextosLibres()) return 0;
  const std::uint8_t automatica = gReorganizarAutomat;
  gReorganizarAutomat = 0;
  const std::vector<HuellaAnillo> desplazadas = HuellasDesplazadas();
  const int r = Regenera();
  gReorganizarAutomat = automatica;
  if (r != 1) return 0;
  RenombraDesplazadas(desplazadas);
  return 1;
}

void BuclePonerTodas() {
  if (!RecorreBucles(Clase::kPoner, Todas)) return;
  Repasa();
  FinGeneracion();
}

void BuclePonerNoColocadas() {
  if (RecorreBucles(Clase::kPoner, Todas) && !gPasadaRepaso) FinGeneracion();
}

void BuclePonerDesplazadas() {
  // A list with nothing in it ends the run at once, with its counts shown.
  if (!EnLista(gSesionesDesplazadas[0])) {
    FinGeneracion();
    return;
  }
  if (RecorreBucles(Clase::kPoner, Desplazada)) FinGeneracion();
}

void BucleMoverNoCondic() {
  if (RecorreBucles(Clase::kMover, IncumpleCondicion) && !gPasadaRepaso) FinGeneracion();
}

void BucleMoverMarcadas() {
  if (RecorreBucles(Clase::kMover, Marcada)) FinGeneracion();
}

void BuclePonerEditada(int sesion) {
  gModoPoner = 1;
  gTextoGeneracion[0] = '\0';
  if (!EnLista(sesion)) return AvisaYPara("SNoSesEdit", platform::cp1252("No hay sesión editada"));
  if (Colocada(sesion)) sesion = SinColocarDeSuLinea(sesion);
  if (sesion < 0) return AvisaYPara("SSesEditColoc", platform::cp1252("La sesión editada ya está colocada"));
  gEstadoGeneracion = kEnMarcha;
  gSesionEnCurso = sesion;
  MuestraProgreso(sesion);
  IntentaBucles(sesion, kSinPosicion);
  TerminaEditada(sesion);
}

void BucleMoverEditada(int sesion) {
  gModoPoner = 0;
  gTextoGeneracion[0] = '\0';
  if (!EnLista(sesion)) return AvisaYPara("SNoSesEdit", platform::cp1252("No hay sesión editada"));
  if (!Colocada(sesion)) return AvisaYPara("SSesEditnoColoc", platform::cp1252("La sesión editada no está colocada"));
  gEstadoGeneracion = kEnMarcha;
  gSesionEnCurso = sesion;
  MuestraProgreso(sesion);
  MueveAnillo(sesion);
  TerminaEditada(sesion);
}

void Repasa() {
  if (CuentaSinColocar() > gUltimaSesion / 10) return;
  const std::int8_t potencia = gPotencia;
  Dialogo().MuestraBotones(DialogoGeneracion::Botones::Repaso);
  gCursorSesion = gUltimaSesion;
  gPasadaRepaso = 1;
  gPotencia = kPotenciaRepaso;
  BuclePonerNoColocadas();
  gPasadaRepaso = 0;
  Dialogo().MuestraBotones(DialogoGeneracion::Botones::Repaso);

  const std::int8_t desde = gContiguidadDesde, hasta = gContiguidadHasta;
  const int avanzada = gGeneracionAvanzada;
  const std::string modo = gModoGeneracion;
  gPotencia = kPotenciaRepaso;
  gContiguidadDesde = kContiguidadRepasoDesde;
  gContiguidadHasta = kContiguidadRepasoHasta;
  gCursorSesion = gUltimaSesion;
  gPasadaRepaso = 2;
  gModoGeneracion = kModoMoverNoCondic;
  BucleMoverNoCondic();
  gPasadaRepaso = 0;
  gModoGeneracion = modo;
  gContiguidadDesde = desde;
  gContiguidadHasta = hasta;
  gGeneracionAvanzada = avanzada;
  gPotencia = potencia;
}

int CuentaSinColocar() { return SinColocarDesde(-1); }

int SesionesSinColocar() { return CuentaSesionesHorario().sinColocar; }

std::string TextoMemoria(std::optional<std::uint64_t> bytes) {
  if (!bytes) return {};
  return ConArgumentos(TextoDe("SMemoriaOcupada", "%s MB"), {std::to_string(*bytes / kBytesMegabyte)});
}

std::string TextoMemoriaOcupada() { return TextoMemoria(platform::residentMemory()); }

void MuestraProgreso(int s) {
  const SesionesHorario sesiones = CuentaSesionesHorario();
  Muestra(Etiqueta::labTotSes, sesiones.total);
  Muestra(Etiqueta::labActSes, s < 0 ? 0 : s + 1);
  Muestra(Etiqueta::labCombEncontradas, "0");
  // What the model holds unplaced, the session being placed among them: the
  // figure a pause leaves on screen is the one "Completar" starts from.
  const int sinColocar = sesiones.sinColocar;
  Muestra(Etiqueta::labSinColSes, sinColocar);
  char encabezado[kLongMensaje];
  std::string texto = Encabezado(encabezado);
  texto += "* ";
  if (const TSesion* sesion = EnLista(s) ? Sesion(s) : nullptr) {
    char descripcion[kTamDescripcion];
    texto += DescribeSesion(*sesion, descripcion);
  }
  texto += "  *\n*";
  Muestra(Etiqueta::labTextoGen, texto);
  GuardaTexto(std::to_string(sinColocar));
}

void MuestraMemoria() {
  // Every evaluation calls here; the figure could not be seen between two
  // pumps anyway, so both wait for the pump's turn. Reading it is a system
  // call, and a pump's turn follows the generation clock, which tests drive
  // fast: the figure shown is read again only after kEntreLecturasMemoria
  // of real time.
  if (!TocaBombeo()) return;
  static Reloj::time_point ultimaLectura{};
  static std::string texto;
  if (const Reloj::time_point ahora = Reloj::now(); texto.empty() || ahora - ultimaLectura >= kEntreLecturasMemoria) {
    ultimaLectura = ahora;
    texto = TextoMemoriaOcupada();
  }
  Muestra(Etiqueta::labMemDisp, texto);
  Dialogo().ProcesaMensajes();
}

int FinGeneracion() {
  const int sinColocar = CuentaSinColocar();
  const CalidadHorario calidad = MideCalidadHorario();
  // Success is heard only when everything was placed and no teacher's hard
  // gap wish, which the placement does not keep, is broken.
  if (sinColocar == 0 && calidad.deseosHuecosIncumplidos == 0)
    for (int k = 0; k < kVecesEureka; ++k) platform::ui().playSound(kSonidoEureka);
  else
    platform::ui().playSound(kSonidoNoPuedo);
  Muestra(Etiqueta::labActSes, "0");
  Muestra(Etiqueta::labMemDisp, TextoMemoriaOcupada());
  for (int i = 0; i <= UltimaSesionValida(); ++i) {
    TSesion& s = gSesiones[i];
    if (!EsReal(s) || s.posicion >= 0) continue;
    s.aulaElegida = kVacio;
    s.profeElegido = kVacio;
  }
  // The count every window and command gives: one a session, as the "Sin
  // colocar" list lists them.
  const int sesiones = SesionesSinColocar();
  Muestra(Etiqueta::labSinColSes, sesiones);
  Muestra(Etiqueta::labTextoGen, " \n* * *   F I N   * * * ");
  GuardaTexto(std::to_string(sesiones));
  gTiempoFallo = 0;
  gHaySolucion = 1;
  gEstadoDocumento.CambioDeSolucion();
  Dialogo().EscribeCopiaFinal();
  // What the planner judges the result by, beyond the count; after the
  // end-of-run copy, whose writing clears the status text.
  platform::ui().setStatusText(TextoCalidadHorario(calidad));
  Dialogo().MuestraBotones(DialogoGeneracion::Botones::Fin);
  return sinColocar;
}

void ParaGeneracion() {
  gTiempoFallo = 0;
  gParadoPorUsuario = 1;
  gEstadoGeneracion = kParar;
  Dialogo().RelojSesion(false);
  Dialogo().MuestraBotones(DialogoGeneracion::Botones::Pausa);
}
