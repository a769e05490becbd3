#include "solutions/edicion/intercambiar.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/grupos_usados.h"
#include "engine/ocupacion.h"
#include "engine/textoclave.h"
#include "generation/avanzada.h"
#include "generation/combinaciones.h"
#include "generation/explica.h"
#include "platform/ui/uihooks.h"
#include "solutions/edicion/edicion_comun.h"
#include "solutions/edicion/foto_colocacion.h"
#include "solutions/edicion/sesion_escrita.h"
#include "platform/text/literal_cp1252.h"

using namespace edicion;

TPeticionIntercambio gPeticionIntercambio;
std::function<void()> gGrabaLineasAsig;

namespace {

using Desplazadas = std::array<int, kEntradasDesplazamiento>;

// One listed ring: a real member standing for it, and its destination.
struct EntradaIntercambio {
  int sesion;
  int destino;
};
using ListaIntercambio = std::vector<EntradaIntercambio>;

// Where each side's work list reports a failed allocation.
constexpr const char* kLugarLista[2] = {"EN INTERCAMBIA 1", "EN INTERCAMBIA 2"};

void ParaIntercambiar(const std::string& texto) {
  platform::ui().messageBox(gTituloAtencion, texto, platform::Icon::Error, platform::Buttons::Ok);
}

bool Reserva(ListaIntercambio& lista, std::size_t n, int lado) {
  try {
    lista.reserve(n);
    return true;
  } catch (const std::bad_alloc&) {
    AvisoMemoria(kLugarLista[lado]);
    return false;
  }
}

// The lowest real member of i's ring, the one that stands for it; -1 for a
// ring of fillers.
int Representante(int i) {
  int r = kSinPosicion;
  RecorreAnillo(i, [&](int m, const TSesion& x) {
    if (EsMiembroReal(x) && (r < 0 || m < r)) r = m;
    return true;
  });
  return r;
}

// Calls visita(ring) once for every ring of the session list, from the last
// session down.
template <typename F>
void RecorreAnillos(F visita) {
  for (int i = gUltimaSesion; i >= 0; --i)
    if (EsMiembroReal(gSesiones[i]) && Representante(i) == i) visita(i);
}

// Whether every real member of ring a satisfies cumple(member).
template <typename F>
bool TodosLosMiembros(int a, F cumple) {
  bool todos = true;
  RecorreAnillo(a, [&](int, const TSesion& x) {
    todos = !EsMiembroReal(x) || cumple(x);
    return todos;
  });
  return todos;
}

template <typename F>
bool AlgunMiembro(int a, F cumple) {
  return !TodosLosMiembros(a, [&](const TSesion& x) { return !cumple(x); });
}

// Fills the two lists in two walks: the first counts, so that each list is
// taken whole before any ring is listed. lado(ring) says 0, 1 or -1 (none).
template <typename F>
bool ListaLados(std::array<ListaIntercambio, 2>& listas, F lado) {
  std::array<std::size_t, 2> cuenta{};
  RecorreAnillos([&](int a) {
    if (const int l = lado(a); l >= 0) ++cuenta[l];
  });
  for (int l = 0; l < 2; ++l)
    if (!Reserva(listas[l], cuenta[l], l)) return false;
  RecorreAnillos([&](int a) {
    if (const int l = lado(a); l >= 0) listas[l].push_back({a, kSinPosicion});
  });
  return true;
}

void QuitaAnillos(const std::array<ListaIntercambio, 2>& listas) {
  for (const ListaIntercambio& lista : listas)
    for (const EntradaIntercambio& e : lista)
      if (RanuraAnillo(e.sesion) >= 0) SacaAnillo(e.sesion);
}

// The trial of every listed ring that has a destination, nothing placed.
bool PruebaIntercambiar(const std::array<ListaIntercambio, 2>& listas, TRevisionCambios& revision, int& avisos,
            PreguntasEdicion& preguntas) {
  PruebaManual prueba(preguntas.aula);
  for (const ListaIntercambio& lista : listas) {
    for (const EntradaIntercambio& e : lista) {
      if (e.destino < 0) continue;
      gPosicionPoner = e.destino;
      gSesionPoner = e.sesion;
      Desplazadas desplazadas;
      desplazadas.fill(kSinPosicion);
      int imposible = 0;
      ExplicaColocacion(revision, e.destino, imposible, avisos, desplazadas.data(), prueba);
      if (imposible) return false;
    }
  }
  return true;
}

// Places ring e at its destination, taking off what is in its way; -1, or
// the ring that could not be placed because a ring already placed by this
// exchange, or the grids, stood in its way. As in the trial, each block is
// judged by its first segment over the whole block: a later segment judged
// from the ring's slot would be looked for in the cells of the first, and
// a block whose hours use different rooms would find its second room busy
// there.
int AplicaUno(const EntradaIntercambio& e, const std::vector<int>& colocados, const FotoColocacion& foto,
              PreguntasEdicion& preguntas) {
  gSesionPoner = e.sesion;
  gPosicionPoner = e.destino;
  gCualquierAula = -1;
  bool choca = false;
  RecorreAnillo(e.sesion, [&](int m, const TSesion& x) {
    if (!EsMiembroReal(x) || x.desplSegmento > 0) return true;
    Desplazadas desplazadas;
    desplazadas.fill(kSinPosicion);
    PruebaColocacion(m, e.destino, desplazadas.data(), preguntas.aula);
    for (int d : desplazadas) {
      if (!SesionEnUso(d) || RanuraAnillo(d) < 0) continue;
      choca = std::any_of(colocados.begin(), colocados.end(), [d](int c) { return MismoAnillo(c, d); });
      if (choca) return false;
      SacaAnillo(d);
    }
    return true;
  });
  if (choca || !ColocaAnilloEntero(e.sesion, e.destino)) return e.sesion;
  foto.DevuelveBanderas(e.sesion);
  return kSinPosicion;
}

// Every listed ring with a destination to it, side 1 first. -1, or the ring
// left out (everything is then put back as the photo holds it).
int Aplica(const std::array<ListaIntercambio, 2>& listas, const FotoColocacion& foto, PreguntasEdicion& preguntas) {
  std::vector<int> colocados;
  for (const ListaIntercambio& lista : listas) {
    for (const EntradaIntercambio& e : lista) {
      if (e.destino < 0) continue;
      if (const int fallo = AplicaUno(e, colocados, foto, preguntas); fallo >= 0) {
        foto.Repone();
        platform::ui().messageBox(gTituloAtencion,
                                  Clave("SImposibleColocar", platform::cp1252("¡¡¡Imposible colocar la sesión!!!")) + " " +
                                      NombreAnillo(fallo),
                                  platform::Icon::Warning, platform::Buttons::Ok);
        return fallo;
      }
      colocados.push_back(e.sesion);
    }
  }
  return kSinPosicion;
}

// The common course of both exchanges once the lists hold their
// destinations and the listed rings are off the grid: the trial, the
// review, then everything applied or everything put back.
int RevisaYAplica(const std::array<ListaIntercambio, 2>& listas, const FotoColocacion& foto,
                  PreguntasEdicion& preguntas) {
  TRevisionCambios revision;
  int avisos = 0;
  bool posible = false;
  {
    platform::ui().setStatusText(Clave("STrabajando", " - Trabajando . . ."));
    platform::BusyCursor reloj;
    posible = PruebaIntercambiar(listas, revision, avisos, preguntas);
    if (!posible) AnadeMensaje(revision, Clave("SImposibleCambios", platform::cp1252("¡¡¡Imposible efectuar cambios!!!.")));
  }
  const int respuesta = (!posible || avisos)
                            ? (preguntas.revision ? preguntas.revision->Revisa(revision) : kRespuestaNoPoner)
                            : kRespuestaPoner;
  platform::ui().setStatusText({});
  if (!posible || respuesta == kRespuestaNoPoner) {
    foto.Repone();
    return kRespuestaNoPoner;
  }
  if (Aplica(listas, foto, preguntas) >= 0) return kRespuestaNoPoner;
  RecuentaGruposUsados();
  gEstadoDocumento.CambioDeSolucion();
  return respuesta;
}

void EmpiezaRevision() {
  ValoraEstadoActual();
  LimpiaCombinaciones(1);
  QuitaMarcasDePrueba();
}

// ---- bands ----

struct Banda {
  int dia;     // -1 every day
  int franja;  // half-slot of the hour's first half; -1 every hour
};

bool Valida(int valor, int limite) { return valor >= -1 && valor < limite; }

bool BandasValidas(const TPeticionIntercambio& p) {
  if (p.dia1 == p.dia2 && p.hora1 == p.hora2) return false;
  if (!Valida(p.dia1, gNumDias) || !Valida(p.dia2, gNumDias)) return false;
  if (!Valida(p.hora1, gHorasDia) || !Valida(p.hora2, gHorasDia)) return false;
  return (p.dia1 < 0) == (p.dia2 < 0) && (p.hora1 < 0) == (p.hora2 < 0);
}

bool EnBanda(const Banda& b, int ranura) {
  const int dia = ranura / FranjasDia(), franja = ranura % FranjasDia();
  const bool diaVale = b.dia < 0 || dia == b.dia;
  const bool horaVale = b.franja < 0 || franja == b.franja || franja == b.franja + 1;
  return diaVale && horaVale;
}

// A ring that starts at the second half of an hour arrives at the first
// half of the other hour.
int Destino(const Banda& hacia, int ranura) {
  const int dia = hacia.dia >= 0 ? hacia.dia : ranura / FranjasDia();
  const int franja = hacia.franja >= 0 ? hacia.franja : ranura % FranjasDia();
  return dia * FranjasDia() + franja;
}

bool Coincide(const std::string& patron, const TEntidad* array, int i) {
  return !EsEntidad(i) || ComparaComodin(patron.c_str(), Abrev(array, CapacidadDe(array), i).c_str(), 0) == 1;
}

// Every teacher, group and room the member names matches its pattern.
bool PasaFiltros(const TPeticionIntercambio& p, const TSesion& x) {
  return Coincide(p.profes, gProfes, x.profeReasig) && Coincide(p.profes, gProfes, x.profe) &&
         Coincide(p.profes, gProfes, x.profeElegido) && Coincide(p.grupos, gGrupos, x.grupoReasig) &&
         Coincide(p.grupos, gGrupos, x.grupo) && Coincide(p.aulas, gAulas, x.aulaReasig) &&
         Coincide(p.aulas, gAulas, x.aula) && Coincide(p.aulas, gAulas, x.aulaElegida);
}

}  // namespace

int IntercambiaBandas(const TPeticionIntercambio& p, PreguntasEdicion& preguntas) {
  if (!BandasValidas(p)) return kNadaQuePoner;
  const std::array<Banda, 2> bandas = {Banda{p.dia1, p.hora1 < 0 ? -1 : p.hora1 * 2},
                                       Banda{p.dia2, p.hora2 < 0 ? -1 : p.hora2 * 2}};
  // A ring moves whole: it is listed by where its block starts, and only
  // when every one of its sessions passes the filters. A fixed ring stays
  // where the user fixed it.
  const auto lado = [&](int a) {
    const int ranura = RanuraAnillo(a);
    if (ranura < 0 || (gSesiones[a].flags & TSesion::kFijada) || !TodosLosMiembros(a, [&](const TSesion& x) { return PasaFiltros(p, x); })) return -1;
    if (EnBanda(bandas[1], ranura)) return 1;
    return EnBanda(bandas[0], ranura) ? 0 : -1;
  };
  std::array<ListaIntercambio, 2> listas;
  if (!ListaLados(listas, lado)) return kNadaQuePoner;
  if (listas[0].empty() && listas[1].empty()) return kNadaQuePoner;
  for (int l = 0; l < 2; ++l)
    for (EntradaIntercambio& e : listas[l]) e.destino = Destino(bandas[1 - l], RanuraAnillo(e.sesion));
  EmpiezaRevision();
  const FotoColocacion foto;
  QuitaAnillos(listas);
  return RevisaYAplica(listas, foto, preguntas);
}

namespace {

// ---- teachers ----

struct Asignacion {
  int asig = kVacio, grupo = kVacio, profe = kVacio;
  bool Tiene(const TSesion& x) const { return x.asig == asig && x.grupo == grupo && x.profe == profe; }
  bool Tiene(const TLineaAsig& l) const { return l.IdAsig == asig && l.IdGrupo == grupo && l.IdProfe == profe; }
};

// The typed assignment through the typed-session reader, whose messages
// apply; the fields the user typed for the search are left as they were.
bool LeeAsignacion(const std::string& asig, const std::string& grupo, const std::string& profe, Asignacion& a) {
  const TSesionEscrita guardada = gSesionEscrita;
  gSesionEscrita = {};
  Copia(gSesionEscrita.Asig, asig);
  Copia(gSesionEscrita.Grup, grupo);
  Copia(gSesionEscrita.Prof, profe);
  int aula = kVacio;
  const bool leida = LeerSesionEscrita(a.asig, a.grupo, a.profe, aula) == 0;
  gSesionEscrita = guardada;
  return leida;
}

bool Completa(const TPeticionIntercambio& p) {
  for (const std::string* t : {&p.asig1, &p.grupo1, &p.profe1, &p.asig2, &p.grupo2, &p.profe2})
    if (t->empty()) return false;
  return true;
}

bool HaySesiones(const Asignacion& a) {
  for (int i = 0; i <= gUltimaSesion; ++i)
    if (EsMiembroReal(gSesiones[i]) && a.Tiene(gSesiones[i])) return true;
  return false;
}

// A '*' teacher or a pattern is no fixed teacher: nothing to exchange.
bool Existe(const Asignacion& a, const char* clave, const char* defecto) {
  if (EsEntidad(a.asig) && EsEntidad(a.grupo) && EsEntidad(a.profe) && HaySesiones(a)) return true;
  ParaIntercambiar(Clave(clave, defecto));
  return false;
}

// Only the members of each assignment take the other's teacher: the other
// lines of a connection keep theirs.
void CambiaProfes(const std::array<ListaIntercambio, 2>& listas, const std::array<Asignacion, 2>& a) {
  for (const ListaIntercambio& lista : listas)
    for (const EntradaIntercambio& e : lista)
      RecorreAnillo(e.sesion, [&](int, TSesion& x) {
        if (!EsMiembroReal(x)) return true;
        if (a[0].Tiene(x)) x.profe = a[1].profe;
        else if (a[1].Tiene(x)) x.profe = a[0].profe;
        return true;
      });
}

// The two assignments' lines take each other's teacher, with its stored
// abbreviation; then asig.dbf is written, so that the data frame reading it
// back keeps the exchange.
void ReescribeLineas(const std::array<Asignacion, 2>& a) {
  std::array<std::vector<int>, 2> lineas;
  for (int l = 0; l < gNumLineas && l < gMaxLineas; ++l)
    for (int k = 0; k < 2; ++k)
      if (a[k].Tiene(gLineas[l])) lineas[k].push_back(l);
  for (int k = 0; k < 2; ++k) {
    const int otro = a[1 - k].profe;
    for (int l : lineas[k]) {
      gLineas[l].IdProfe = otro;
      Copia(gLineas[l].PROF, AbrevProfe(otro));
    }
  }
  gEstadoDocumento.CambioDeDatos();
  if (gGrabaLineasAsig) gGrabaLineasAsig();
}

}  // namespace

int IntercambiaProfesores(const TPeticionIntercambio& p, PreguntasEdicion& preguntas) {
  if (!Completa(p)) {
    ParaIntercambiar(Clave("SDatosImcompl", "Datos incompletos"));
    return kNadaQuePoner;
  }
  if (p.profe1 == p.profe2) {
    ParaIntercambiar(Clave("SMismoProf", "El profesor es el mismo."));
    return kNadaQuePoner;
  }
  std::array<Asignacion, 2> a;
  if (!LeeAsignacion(p.asig1, p.grupo1, p.profe1, a[0]) || !LeeAsignacion(p.asig2, p.grupo2, p.profe2, a[1]))
    return kNadaQuePoner;
  if (!Existe(a[0], "SPrimAsig1", "La primera asignatura, no existe o no tiene profesor fijo") ||
      !Existe(a[1], "SPrimAsig2", "La segunda asignatura, no existe o no tiene profesor fijo"))
    return kNadaQuePoner;
  const auto lado = [&](int r) {
    if (AlgunMiembro(r, [&](const TSesion& x) { return a[0].Tiene(x); })) return 0;
    return AlgunMiembro(r, [&](const TSesion& x) { return a[1].Tiene(x); }) ? 1 : -1;
  };
  std::array<ListaIntercambio, 2> listas;
  if (!ListaLados(listas, lado)) return kNadaQuePoner;
  // Each ring is tried where it stands; an unplaced one only changes teacher.
  for (ListaIntercambio& lista : listas)
    for (EntradaIntercambio& e : lista) e.destino = RanuraAnillo(e.sesion);
  EmpiezaRevision();
  const FotoColocacion foto;
  QuitaAnillos(listas);
  CambiaProfes(listas, a);
  const int respuesta = RevisaYAplica(listas, foto, preguntas);
  if (respuesta != kRespuestaNoPoner) ReescribeLineas(a);
  return respuesta;
}
