#include "solutions/edicion/poner_mano.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "engine/anillos.h"
#include "engine/cambios.h"
#include "engine/entidades_sesion.h"
#include "engine/grupos_usados.h"
#include "engine/ocupacion.h"
#include "engine/regenera.h"
#include "engine/mensajes.h"
#include "engine/textoclave.h"
#include "engine/textoslibres.h"
#include "generation/avanzada.h"
#include "generation/combinaciones.h"
#include "platform/text/cp1252.h"
#include "platform/ui/uihooks.h"
#include "solutions/edicion/arrastre.h"
#include "solutions/edicion/celda_sesion.h"
#include "solutions/edicion/edicion_comun.h"
#include "solutions/edicion/foto_colocacion.h"
#include "solutions/edicion/sesion_escrita.h"
#include "platform/text/literal_cp1252.h"

using namespace edicion;

namespace {

// The displacement list of a hand placement: room for the 20 rings the
// explanation lists, and more.
constexpr int kLongListaDesplazadas = 40;

bool TieneTexto(const TTextoLibre& t) { return t.posicion >= 0; }

// The line's connection, or kVacio.
int ConexionDe(const TSesion& s) {
  const TLineaAsig* linea = DameLinea(s.linea);
  return linea ? linea->NCON : kVacio;
}

// The first unplaced session of a real line that is s's twin: of its
// connection when its line has one, else of its line; -1 when none.
int GemelaSinColocar(int s) {
  const TSesion& x = gSesiones[s];
  const int conexion = ConexionDe(x);
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& o = gSesiones[i];
    if (o.posicion >= 0 || !EsMiembroReal(o)) continue;
    if (conexion != kVacio ? ConexionDe(o) == conexion : o.linea == x.linea) return i;
  }
  return kSinPosicion;
}

// Where a displaced ring was, to put it back when the placement fails.
struct AnilloQuitado {
  int sesion;
  int ranura;  // the ring slot ColocaAnillo takes
  std::vector<std::pair<int, std::uint8_t>> banderas;
};

AnilloQuitado Recuerda(int d) {
  AnilloQuitado q{d, kSinPosicion, {}};
  RecorreAnillo(d, [&](int m, const TSesion& x) {
    if (!EsMiembroReal(x)) return true;
    q.banderas.emplace_back(m, x.flags);
    if (q.ranura < 0 && x.posicion >= 0) q.ranura = x.posicion - DesplazamientoEnAnillo(x) * Paso();
    return true;
  });
  return q;
}

void Repone(const AnilloQuitado& q) {
  if (q.ranura < 0 || !ColocaAnilloEntero(q.sesion, q.ranura)) return;
  AnotaGruposAnillo(q.sesion);
  for (const auto& [m, banderas] : q.banderas) gSesiones[m].flags = banderas;
}

// The displaced rings stay out until a run places them again: their '*'
// lines give their groups back as they leave.
std::vector<AnilloQuitado> QuitaDesplazadas(const int* lista) {
  std::vector<AnilloQuitado> quitados;
  for (int i = 0; i < kEntradasDesplazamiento; ++i) {
    if (!SesionEnUso(lista[i]) || gSesiones[lista[i]].posicion < 0) continue;
    quitados.push_back(Recuerda(lista[i]));
    SacaAnillo(lista[i]);
  }
  return quitados;
}

void LimpiaTexto(TTextoLibre& t) {
  std::memset(&t, 0, sizeof t);
  t.posicion = kSinPosicion;
  t.profe = t.grupo = t.aula = kVacio;
}

bool SinLineas(const TTextoLibre& t) {
  for (const auto& linea : t.lineas)
    if (linea[0] != '\0') return false;
  return true;
}

// The texts at slot t of the teacher, group or room of the text being
// placed are replaced by it: the review said so.
void QuitaTextosEn(int t, const TTextoLibre& nuevo) {
  const auto misma = [](int x, int y) { return EsEntidad(x) && x == y; };
  for (int i = 0; i < gMaxTextosLibres; ++i) {
    TTextoLibre& o = gTextosLibres[i];
    if (o.posicion == t && (misma(o.profe, nuevo.profe) || misma(o.grupo, nuevo.grupo) || misma(o.aula, nuevo.aula)))
      LimpiaTexto(o);
  }
}

// The text to place at slot t, for the entity of the view; a text that
// would name no entity or hold no line is not placed.
void PonTexto(int t, const VistaEdicion& vista) {
  TTextoLibre nuevo = gTextoPoner;
  nuevo.posicion = static_cast<std::int16_t>(t);
  nuevo.profe = vista.array == gProfes ? vista.entidad : kVacio;
  nuevo.grupo = vista.array == gGrupos ? vista.entidad : kVacio;
  nuevo.aula = vista.array == gAulas ? vista.entidad : kVacio;
  const bool sinEntidad = !EsEntidad(nuevo.profe) && !EsEntidad(nuevo.grupo) && !EsEntidad(nuevo.aula);
  if (sinEntidad || SinLineas(nuevo)) return;
  const int i = NuevoTextoLibre();  // cleared: no longer at any slot
  if (i < 0) return;
  QuitaTextosEn(t, nuevo);
  gTextosLibres[i] = nuevo;
  TextosLibresCambiados();
}

bool DelAnillo(const std::int32_t* ocupacion, int capa, int c, int a) {
  return !ocupacion || MismoAnillo(ocupacion[capa * gRanurasMax + c], a);
}

// Whether every real member of ring a holds all its cells: the grids write
// a later member's clash nowhere and still call the ring placed.
bool AnilloEntero(int a) {
  bool entero = true;
  RecorreAnillo(a, [&](int, const TSesion& m) {
    if (!EsMiembroReal(m)) return true;
    const int capa = m.marco == 1 ? 1 : 0;
    const std::int32_t* grupo = Ocupacion(gGrupos, GrupSesion(m));
    const std::int32_t* profe = Ocupacion(gProfes, ProfSesion(m));
    const std::int32_t* aula = Ocupacion(gAulas, AulaSesion(m));
    const int finDia = (m.posicion / FranjasDia() + 1) * FranjasDia();
    const int hasta = std::min({m.posicion + static_cast<int>(m.longitud), finDia, gRanurasMax});
    entero = m.posicion >= 0;
    for (int c = m.posicion; entero && c < hasta; ++c) {
      bool enAula = !aula;
      for (int k = 0; k < kCapasAula && !enAula; ++k) enAula = DelAnillo(aula, k, c, a);
      entero = DelAnillo(grupo, capa, c, a) && DelAnillo(profe, capa, c, a) && enAula;
    }
    return entero;
  });
  return entero;
}

}  // namespace

void ImposibleColocar() {
  platform::ui().messageBox(gTituloAtencion, Clave("SImposibleColocar", platform::cp1252("¡¡¡Imposible colocar la sesión!!!")),
                            platform::Icon::Warning, platform::Buttons::Ok);
}

bool ColocaAnilloEntero(int s, int t) {
  std::vector<std::pair<int, std::uint8_t>> banderas;
  RecorreAnillo(s, [&](int m, const TSesion& x) {
    banderas.emplace_back(m, x.flags);
    return true;
  });
  if (ColocaAnillo(s, t) == 1 && AnilloEntero(s)) return true;
  QuitaAnillo(s);
  for (const auto& [m, b] : banderas) gSesiones[m].flags = b;
  return false;
}

namespace {

// Takes ring s off the grid as a hand removal does: its flags kept, its
// chosen rooms cleared, its allocation counters lowered.
void QuitaAMano(int s) {
  gEstadoDocumento.CambioDeSolucion();
  const std::uint8_t banderas = gSesiones[s].flags;
  SacaAnillo(s);
  RecorreAnillo(s, [banderas](int, TSesion& x) {
    x.aulaElegida = kVacio;
    x.flags = banderas;
    return true;
  });
}

// The teacher-allocation counters as they were before a trial. The trial
// may give a '*' session its teacher, which counts the group already; the
// placement counts it by its own rule, so the trial's count is undone,
// and on a refusal nothing is left counted.
class CuentasAsigProf {
 public:
  CuentasAsigProf() {
    if (!gAsigProf) return;
    for (int i = 0; i < gMaxAsigProf; ++i)
      cuentas_.push_back(std::to_array(gAsigProf[i].gruposUsados));
  }
  void Repone() const {
    for (std::size_t i = 0; gAsigProf && i < cuentas_.size(); ++i)
      std::copy(cuentas_[i].begin(), cuentas_[i].end(), gAsigProf[i].gruposUsados);
  }

 private:
  std::vector<std::array<std::uint8_t, kColumnasAsigProf>> cuentas_;
};

}  // namespace

int PonerSesionMano(int dia, int franja, const VistaEdicion& vista, PreguntasEdicion& preguntas) {
  if (!SesionEnUso(gSesionPoner) && !TieneTexto(gTextoPoner)) return kNadaQuePoner;
  const bool esSesion = SesionEnUso(gSesionPoner) != nullptr;
  if (esSesion && gSesiones[gSesionPoner].posicion >= 0) {
    const int gemela = GemelaSinColocar(gSesionPoner);
    if (gemela < 0) {
      platform::ui().messageBox(gTituloAtencion,
                                Clave("STodasColoc",
                                      platform::cp1252("Todas las sesiones idénticas a la editada\n o de la misma conexión están colocadas")),
                                platform::Icon::Warning, platform::Buttons::Ok);
      return kRespuestaPoner;
    }
    gSesionPoner = gemela;
  }
  if (esSesion)
    RecorreAnillo(gSesionPoner, [](int, TSesion& m) {
      m.aulaElegida = kVacio;
      return true;
    });
  const int t = dia * FranjasDia() + franja;
  int imposible = 0, avisos = 0;
  std::array<int, kLongListaDesplazadas> lista;
  lista.fill(kSinPosicion);
  TRevisionCambios revision;
  const CuentasAsigProf cuentas;
  {
    platform::ui().setStatusText(Clave("STrabajando", " - Trabajando . . ."));
    platform::BusyCursor reloj;
    QuitaMarcasDePrueba();
    PruebaManual prueba(preguntas.aula);
    ExplicaColocacion(revision, t, imposible, avisos, lista.data(), prueba);
    if (imposible) AnadeMensaje(revision, Clave("SImposibleColocar", platform::cp1252("¡¡¡Imposible colocar la sesión!!!")));
  }
  const int respuesta =
      (imposible || avisos) ? (preguntas.revision ? preguntas.revision->Revisa(revision) : kRespuestaNoPoner)
                            : kRespuestaPoner;
  platform::ui().setStatusText({});
  cuentas.Repone();
  if (imposible || respuesta == kRespuestaNoPoner) return kRespuestaNoPoner;
  const std::vector<AnilloQuitado> quitados = QuitaDesplazadas(lista.data());
  if (!esSesion) {
    PonTexto(t, vista);
    return respuesta;
  }
  if (!ColocaAnilloEntero(gSesionPoner, t)) {
    for (const AnilloQuitado& q : quitados) Repone(q);
    ImposibleColocar();
    return kRespuestaNoPoner;
  }
  AnotaGruposAnillo(gSesionPoner);
  gEstadoDocumento.CambioDeSolucion();
  return respuesta;
}

void QuitarDeCelda(const TEntidad* array, int entidad, int dia, int franja, int sesion) {
  if (!SesionEnUso(sesion)) sesion = SesionDeCelda(array, entidad, dia, franja);
  if (sesion >= 0) return QuitaAMano(sesion);
  const int texto = BuscaTextoLibre(dia, franja, array, entidad);
  if (texto < 0) return;
  LimpiaTexto(gTextosLibres[texto]);
  TextosLibresCambiados();
}

void CopiarCelda(const VistaEdicion& vista, int dia, int franja) {
  gSesionActual = SesionDeCelda(vista.array, vista.entidad, dia, franja);
  gTextoActual = BuscaTextoLibre(dia, franja, vista.array, vista.entidad);
  if (gSesionActual >= 0) MostrarSesion(gSesionActual);
  else MostrarTexto(gTextoActual);
}

void CortarCelda(const VistaEdicion& vista, int dia, int franja) {
  gSesionActual = SesionDeCelda(vista.array, vista.entidad, dia, franja);
  gTextoActual = BuscaTextoLibre(dia, franja, vista.array, vista.entidad);
  if (SesionEnUso(gSesionEditada)) {
    gSesionActual = gSesionEditada;
    if (gSesiones[gSesionActual].posicion >= 0) QuitaAMano(gSesionActual);
  } else if (gSesionActual >= 0) {
    QuitarDeCelda(vista.array, vista.entidad, dia, franja, gSesionActual);
  }
  if (gSesionActual >= 0) MostrarSesion(gSesionActual);
  else if (gTextoActual >= 0) MostrarTexto(gTextoActual);
}

int RetrocesoBloque(int sesion, int franja) {
  const TSesion* s = SesionEnUso(sesion);
  if (!s) return 0;
  const int atras = DesplazamientoEnAnillo(*s) * Paso();
  return atras > 0 && franja - atras >= 0 ? atras : 0;
}

int PegarEnCelda(const VistaEdicion& vista, int dia, int franja, PreguntasEdicion& preguntas) {
  const PausaCambios enCurso;  // a paste under review is one change, as a drop is
  ValoraEstadoActual();
  LimpiaCombinaciones(1);
  gSesionPoner = gSesionActual;
  if (const TTextoLibre* texto = DameTextoLibre(gTextoActual); texto && texto->posicion >= 0) gTextoPoner = *texto;
  if (SesionEnUso(gSesionPoner)) franja -= RetrocesoBloque(gSesionPoner, franja);
  return PonerSesionMano(dia, franja, vista, preguntas);
}

namespace {

void AnadeMovimiento(int sesion, int destino, int origen) {
  TCombinacion& log = gCombinaciones[kFilaMovimientos];
  if (log.numMovimientos < 0 || log.numMovimientos >= kMaxMovimientos) return;
  log.movimientos[log.numMovimientos++] = {sesion, destino, origen};
}

// A refused drop puts back what the drag took up: the ring at the cell it
// left, with the rooms it had chosen among alternatives, or the free text in
// a record of its own.
void DeshazSoltada(int sesion, int porDia) {
  if (sesion >= 0) {
    RecorreAnillo(sesion, [](int, TSesion& m) {
      if (m.aula == kIndeterminado) m.aulaElegida = m.aulaElegidaGuardada;
      return true;
    });
    const int inicio = gDiaArrastre * porDia + gFranjaArrastre - RetrocesoBloque(sesion, gFranjaArrastre);
    if (ColocaAnilloEntero(sesion, inicio)) {
      AnotaGruposAnillo(sesion);
    } else {
      ImposibleColocar();
    }
    gSesionPoner = gSesionActual = -1;
  } else if (gTextoArrastre >= 0) {
    const int nuevo = NuevoTextoLibre();
    if (nuevo >= 0) {
      gTextosLibres[nuevo] = gTextoPoner;
      TextosLibresCambiados();
      gTextoActual = nuevo;
    }
  }
}

// Who a session is for, to name it: its group, or for a session without
// one (guard duty) its teacher.
std::string QuienDeSesion(const TSesion& s) {
  const std::string grupo = AbrevGrupo(s.grupo);
  return grupo.empty() ? AbrevProfe(ProfSesion(s)) : grupo;
}

// The undo history's name for the move: "mover MAT 1A", "mover GUA JPR".
void NombraMovimiento(int sesion) {
  if (sesion < 0 || sesion > gUltimaSesion) return;
  const TSesion& s = gSesiones[sesion];
  std::string nombre = TextoDeUtf8("SMoverSesion", "mover");
  for (const std::string& parte : {AbrevAsig(s.asig), QuienDeSesion(s)})
    if (!parte.empty()) nombre += ' ' + parte;
  NombraCambio(platform::cp1252ToUtf8(nombre));
}

}  // namespace

int SoltarArrastre(const VistaEdicion& vista, int dia, int franja, PreguntasEdicion& preguntas) {
  // From the ring taken up to the ring put down, the move is one change:
  // the review's event loop must not let the history record it half made.
  const PausaCambios enCurso;
  ValoraEstadoActual();
  LimpiaCombinaciones(1);
  const int porDia = gHorasDia * 2;
  if (gSesionArrastre >= 0) {
    const int posicion = gSesiones[gSesionArrastre].posicion;
    gDiaArrastre = posicion / porDia;
    gFranjaArrastre = posicion % porDia;
    gPosicionPoner = posicion;
    AnadeMovimiento(UltimaSesionAnillo(gSesionArrastre), kSinPosicion, posicion);
  }
  gTextoActual = gTextoEditado = BuscaTextoLibre(gDiaArrastre, gFranjaArrastre, vista.array, gEntidadArrastre);
  gSesionActual = gSesionEditada = SesionDeCelda(vista.array, gEntidadArrastre, gDiaArrastre, gFranjaArrastre);
  gSesionPoner = gSesionActual;
  if (const TTextoLibre* t = DameTextoLibre(gTextoActual)) gTextoPoner = *t;
  // Rooms chosen among alternatives go back with the ring if the drop fails.
  RecorreAnillo(gSesionPoner, [](int, TSesion& m) {
    if (m.aula == kIndeterminado) m.aulaElegidaGuardada = m.aulaElegida;
    return true;
  });
  const int sesion = gSesionActual;
  QuitarDeCelda(vista.array, gEntidadArrastre, gDiaArrastre, gFranjaArrastre, sesion);
  const int atras = RetrocesoBloque(sesion, franja);
  const int r = PonerSesionMano(dia, franja - atras, vista, preguntas);
  if (r == kRespuestaNoPoner)
    DeshazSoltada(sesion, porDia);
  else
    NombraMovimiento(sesion);
  return r;
}
