/*
 * Tries a session at a slot and reports what stands in the way and which rules break. A Prueba
 * object first raises the flags that concern the day, the breaks and the buildings, then walks the
 * run step by step through group, teacher and room, filling the caller's displacement list, and
 * lastly checks the teacher's daily load. Flags and list length come back packed in one integer.
 * The preference checks are separate: they work on copies of the availability grids and return a
 * single verdict, with prohibitions and broken conditions ahead of mere dislikes.
 */
#include "solutions/edicion/prueba_colocacion.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/anillos.h"
#include "engine/busqueda.h"
#include "engine/claves.h"
#include "engine/disponibilidad.h"
#include "engine/entidades_sesion.h"
#include "engine/validacion_comun.h"
#include "generation/aulas.h"
#include "generation/evaluacion.h"
#include "generation/intenta.h"
#include "solutions/edicion/edicion_comun.h"
#include "platform/text/literal_cp1252.h"

using namespace edicion;

namespace {

using C = ComprobacionesColocacion;

// Either bit is enough to make a session immovable; a trial that meets one stops instead of
// listing it.
constexpr std::uint8_t kIntocable = TSesion::kFijada | TSesion::kMarcaPrueba;
// Results that end the trial carry their flag in the upper part and 0 in the low byte, so no
// displaced rings are reported with them.
constexpr int kFijaEnMedio = C::kFijaEnMedio * 256;
constexpr int kFaltaProfe = C::kFaltaProfConexion * 256;
// A ring's weight when a room layer is chosen to be freed: 10 a member.
constexpr int kPesoMiembro = 10;
constexpr int kPesoInicial = 100;
// Sessions of a room gathered at one time with two time frames.
constexpr int kMaxReunidas = 100;

bool Intocable(int x) { return (gSesiones[x].flags & kIntocable) != 0; }

bool HayEdificio(char e) { return e != '\0' && e != ' '; }

// The session in cell (layer, slot), or -1.
int Celda(const std::int32_t* ocupacion, int capa, int ranura) {
  // A missing occupancy or a slot out of range reads as an empty cell, which lets callers probe
  // without checking first.
  if (!ocupacion || ranura < 0 || ranura >= gRanurasMax) return kSinPosicion;
  // The table is stored layer after layer: with 100 slots per layer, layer 2, slot 5 is entry 205.
  const int x = ocupacion[capa * gRanurasMax + ranura];
  return SesionEnUso(x) ? x : kSinPosicion;
}

// The teacher of a member as the room choice compares it: its line's, else
// the one chosen for '*'.
int ProfeDeMiembro(const TSesion& m) { return m.profe == kIndeterminado ? m.profeElegido : m.profe; }

// Length of the run in half-slots. A session longer than one step uses its own length; otherwise
// the segments from its own to the last are counted, so 3 segments, offset 1 and a step of 2 give
// (3 - 1) * 2 = 4.
int LargoDeRecorrido(const TSesion& s) {
  const int paso = Paso();
  return s.longitud > paso ? s.longitud : (s.segmentos - s.desplSegmento) * paso;
}

// The list ends at the first kSinPosicion or at its full capacity, so the bound must be tested
// before the entry is read.
int Contados(const int* lista) {
  int n = 0;
  while (n < kEntradasDesplazamiento && lista[n] != kSinPosicion) ++n;
  return n;
}

// The bands between the breaks of a day, in half-slots.
struct Bandas {
  std::vector<int> cortes;  // in use, ascending
  // Inicio and Fin give the band that holds u. With breaks at 6 and 12, u = 7 lies in 6 to 12, and
  // u = 6 already belongs to that same band.
  int Inicio(int u) const {
    int inicio = 0;
    for (int c : cortes)
      if (c <= u) inicio = c;
    return inicio;
  }
  int Fin(int u) const {
    for (int c : cortes)
      if (c > u) return c;
    return FranjasDia();
  }
  // Tells whether some band of the day can hold the length. In a day of 20 with breaks at 6 and 12
  // the bands measure 6, 6 and 8, so a run of 8 fits and one of 10 does not.
  bool AlgunaCabe(int largo) const {
    int inicio = 0;
    for (int c : cortes) {
      if (c - inicio >= largo) return true;
      inicio = c;
    }
    return FranjasDia() - inicio >= largo;
  }
};

Bandas BandasDelDia() {
  Bandas b;
  // gCortes counts whole slots, hence the doubling. Entries at 0 or at the end of the day and
  // beyond divide nothing and are dropped.
  for (int c : gCortes)
    if (c > 0 && c * 2 < FranjasDia()) b.cortes.push_back(c * 2);
  // Inicio, Fin and AlgunaCabe walk the breaks once and rely on ascending order.
  std::sort(b.cortes.begin(), b.cortes.end());
  return b;
}

// One trial of one session at one position. The checks add to banderas_ and to the caller's list,
// and s_ refers to the live session, so a room chosen during the trial stays in the model.
class Prueba {
 public:
  Prueba(int sesion, int p, int* lista, EleccionAula* eleccion)
      : n_(sesion), s_(gSesiones[sesion]), lista_(lista), eleccion_(eleccion) {
    paso_ = Paso();
    // The day comes from p, before the block offset is added. With 20 half-slots a day, p = 18 and
    // an offset of one step of 2, a_ is 20 and u_ is 0 but dia_ stays 0, which is how Cabe notices
    // that the run has slipped into the next day.
    dia_ = p / FranjasDia();
    a_ = p + s_.desplBloque * paso_;
    u_ = a_ % FranjasDia();
    l_ = LargoDeRecorrido(s_);
  }

  // The order matters: EdificioDeLaSesion looks at the flags EdificioDeLaLinea left, and
  // HorasDelDia needs the displaced time gathered while the slots were walked.
  int Ejecuta() {
    MismaAsignaturaEnElDia();
    Cabe();
    Cortes();
    EdificioDeLaLinea();
    EdificioDeLaSesion();
    for (int q = a_; q < a_ + l_; q += paso_) {
      // A run that overflows its day is already flagged by Cabe; its outside cells are skipped so
      // that sessions of another day are not listed.
      if (q / FranjasDia() != dia_ || q >= gRanurasMax) continue;
      if (int r = PruebaRanura(q); r != 0) return r;
      // EligeAula sets terminado_ when no room can be given, and the walk then stops with the
      // flags kept.
      if (!terminado_) continue;
      break;
    }
    // A '*' teacher counts as missing only once the whole run had its turn
    // to get one from the allocation row.
    if (s_.profe == kIndeterminado && !EsEntidad(s_.profeElegido) && !EsEntidad(s_.profeReasig)) return kFaltaProfe;
    HorasDelDia();
    // Flags above, count below: flags 4 with 3 listed rings give 4 * 256 + 3 = 1027.
    return banderas_ * 256 + Contados(lista_);
  }

 private:
  int PrimeraDelDia() const { return dia_ * FranjasDia(); }
  int FinDelDia() const { return std::min(PrimeraDelDia() + FranjasDia(), gRanurasMax); }

  void MismaAsignaturaEnElDia() {
    if (s_.tipo == 'G') return;
    // The first occupancy that exists is searched: the group's, else the teacher's, else the
    // room's.
    std::int32_t* ocupacion = Ocupacion(gGrupos, GrupSesion(s_));
    if (!ocupacion) ocupacion = Ocupacion(gProfes, ProfSesion(s_));
    if (!ocupacion) ocupacion = Ocupacion(gAulas, AulaSesion(s_));
    if (!ocupacion) return;
    for (int capa = 0; capa < gCapasOcupacion; ++capa)
      for (int q = PrimeraDelDia(); q < FinDelDia(); q += paso_)
        if (const int x = Celda(ocupacion, capa, q); x >= 0 && MismaAsignatura(x)) {
          banderas_ |= C::kYaEnElDia;
          return;
        }
  }

  bool MismaAsignatura(int x) const {
    bool hay = false;
    RecorreAnillo(x, [&](int, const TSesion& m) {
      // Two 'B' sessions of the same subject and group may share a day, so that pair does not
      // count. The walk stops at the first member that matches.
      hay = m.asig == s_.asig && m.grupo == s_.grupo && !(m.tipo == 'B' && s_.tipo == 'B');
      return !hay;
    });
    return hay;
  }

  void Cabe() {
    if (u_ + l_ > FranjasDia() || a_ / FranjasDia() > dia_) banderas_ |= C::kNoCabe;
  }

  void Cortes() {
    const Bandas bandas = BandasDelDia();
    // When no band is long enough, crossing a break cannot be avoided and is not flagged.
    if (!bandas.AlgunaCabe(l_)) return;
    for (int b : bandas.cortes)
      if (u_ < b && b < u_ + l_) {
        banderas_ |= C::kSobreCorte;
        return;
      }
  }

  // The building of the last member of x's ring taught by S's teacher that
  // has one; '\0' when none.
  char EdificioDelProfe(int x) const {
    char edificio = '\0';
    RecorreAnillo(x, [&](int, const TSesion& m) {
      if (m.profe == s_.profe && HayEdificio(m.edificio)) edificio = m.edificio;
      return true;
    });
    return edificio;
  }

  // Compares the building of the subject line with those where the teacher already works in the
  // same band, meaning the stretch between breaks that holds the start of the run. Sessions beyond
  // a break do not count, and only layer 0 is read.
  void EdificioDeLaLinea() {
    const TLineaAsig* linea = DameLinea(s_.linea);
    const std::int32_t* ocupacion = Ocupacion(gProfes, s_.profe);
    if (!linea || !HayEdificio(linea->EDIFICIO) || !ocupacion) return;
    const Bandas bandas = BandasDelDia();
    const int desde = PrimeraDelDia() + bandas.Inicio(u_), hasta = PrimeraDelDia() + bandas.Fin(u_);
    for (int q = desde; q < hasta && q < gRanurasMax; q += paso_) {
      const int x = Celda(ocupacion, 0, q);
      if (x < 0) continue;
      const char edificio = EdificioDelProfe(x);
      if (HayEdificio(edificio) && edificio != linea->EDIFICIO) {
        banderas_ |= C::kCambioEdifProf;
        return;
      }
    }
  }

  // Whether the session just before or just after the run in this
  // occupancy is in another building; never looks outside the day.
  bool OtroEdificioAlLado(const std::int32_t* ocupacion) const {
    if (!ocupacion) return false;
    // The neighbour is looked up in the layer of the session's own time frame.
    const int capa = s_.marco == 1 ? 1 : 0;
    const auto otro = [&](int q) {
      const int x = Celda(ocupacion, capa, q);
      return x >= 0 && HayEdificio(gSesiones[x].edificio) && gSesiones[x].edificio != s_.edificio;
    };
    // The tests on u_ keep both probes inside the day: a run that starts the day has no neighbour
    // before it, and one that reaches the end has none after.
    if (u_ > 0 && otro(a_ - 1)) return true;
    return u_ + l_ < FranjasDia() && otro(a_ + l_);
  }

  void EdificioDeLaSesion() {
    // A change already found through the line is enough, so the neighbours are not examined again.
    if ((banderas_ & (C::kCambioEdifProf | C::kCambioEdifGrupo)) || !HayEdificio(s_.edificio)) return;
    if (OtroEdificioAlLado(Ocupacion(gProfes, ProfSesion(s_)))) banderas_ |= C::kCambioEdifProf;
    if (OtroEdificioAlLado(Ocupacion(gGrupos, GrupSesion(s_)))) banderas_ |= C::kCambioEdifGrupo;
  }

  // One slot of the run; kFijaEnMedio when it ends the trial, else 0.
  int PruebaRanura(int q) {
    // Group, teacher and room are tested in this order, and a fixed session in any of them ends
    // the trial before the user can be asked for a room.
    if (GrupoEnMedio(q)) return kFijaEnMedio;
    bool completo = true;
    if (ProfeEnMedio(q, completo)) return kFijaEnMedio;
    // Teachers are handed out only after the teacher's conflicts were all accepted by the list.
    if (completo) DaProfesIndeterminados();
    if (AulaEnMedio(q)) return kFijaEnMedio;
    // The room is chosen once, at the last step: with a_ = 10, l_ = 4 and a step of 2 that is slot
    // 12. Earlier slots have then had their chance to stop the trial.
    if (!EsEntidad(s_.aulaReasig) && s_.aula == kIndeterminado && q == a_ + l_ - paso_) EligeAula();
    return 0;
  }

  bool GrupoEnMedio(int q) {
    const std::int32_t* ocupacion = Ocupacion(gGrupos, GrupSesion(s_));
    for (int capa = 0; capa < gCapasOcupacion; ++capa) {
      const int x = Celda(ocupacion, capa, q);
      if (x < 0) continue;
      if (Intocable(x)) return true;
      AnadeConflicto(lista_, x);
    }
    return false;
  }

  // completo turns false when a ring the list declines ends the walk.
  bool ProfeEnMedio(int q, bool& completo) {
    const std::int32_t* ocupacion = Ocupacion(gProfes, ProfSesion(s_));
    if (!ocupacion) return false;
    for (int capa = 0; capa < gCapasOcupacion; ++capa)
      for (int r = PrimeraDelDia(); r < FinDelDia(); r += paso_) {
        const int x = Celda(ocupacion, capa, r);
        if (x < 0 || !CoincideHora(n_, x, q)) continue;
        if (Intocable(x)) return true;
        if (!AnadeConflicto(lista_, x)) {
          completo = false;
          return false;
        }
        // Time that the displacement frees for the teacher; HorasDelDia takes it off the day's
        // load.
        if (gSesiones[x].tipo != 'G') tiempoProfeDesplazado_ += gSesiones[x].longitud;
      }
    return false;
  }

  void DaProfesIndeterminados() {
    RecorreAnillo(n_, [](int m, const TSesion& x) {
      // A teacher already chosen or reassigned is kept; the request is made just for real members
      // still without one.
      if (EsMiembroReal(x) && x.profe == kIndeterminado && !EsEntidad(x.profeElegido) && !EsEntidad(x.profeReasig))
        AsignaProfesIndeterminados(m, 0);
      return true;
    });
  }

  bool AulaEnMedio(int q) {
    const int aula = AulaSesion(s_);
    const std::int32_t* ocupacion = Ocupacion(gAulas, aula);
    if (!ocupacion) return false;
    // The cap keeps the layer walk within the room layers that the table can hold.
    const int capacidad = std::min(CapacidadAula(gAulas[aula].cuadro, a_, l_), kCapasAula);
    return gDosMarcos ? AulaDosMarcos(ocupacion, capacidad, q) : AulaUnMarco(ocupacion, capacidad, q);
  }

  // A ring to free is chosen among the layers not held by a fixed or
  // transient session: those are never displaced by hand.
  bool AulaUnMarco(const std::int32_t* ocupacion, int capacidad, int q) {
    // Nothing is displaced while a layer is free. When all are taken, the movable ring with fewest
    // members goes: rings of 3, 1 and 2 members weigh 30, 10 and 20, so the second is listed. With
    // no movable ring and no free layer the trial ends.
    bool todasIntocables = true, todasOcupadas = true;
    int elegida = kSinPosicion, menor = kPesoInicial;
    for (int capa = 0; capa < capacidad; ++capa) {
      const int x = Celda(ocupacion, capa, q);
      if (x < 0) {
        todasIntocables = todasOcupadas = false;
        continue;
      }
      if (Intocable(x)) continue;
      todasIntocables = false;
      int peso = 0;
      RecorreAnillo(x, [&](int, const TSesion&) {
        peso += kPesoMiembro;
        return true;
      });
      // The first movable ring is taken whatever its weight; later ones must be lighter than both
      // it and kPesoInicial.
      if (elegida < 0 || peso < menor) {
        elegida = x;
        menor = std::min(peso, menor);
      }
    }
    if (todasIntocables) return true;
    if (todasOcupadas && elegida >= 0) AnadeConflicto(lista_, elegida);
    return false;
  }

  // Every ring that would be displaced is tested, not only the first C - 1.
  bool AulaDosMarcos(const std::int32_t* ocupacion, int capacidad, int q) {
    std::vector<int> reunidas;
    for (int capa = 0; capa < kCapasAula; ++capa)
      for (int r = PrimeraDelDia(); r < FinDelDia() && static_cast<int>(reunidas.size()) < kMaxReunidas;
           r += paso_) {
        const int x = Celda(ocupacion, capa, r);
        if (x >= 0 && CoincideHora(n_, x, q)) reunidas.push_back(x);
      }
    // Fewer simultaneous sessions than the capacity means there is still space, and nothing has to
    // leave.
    if (static_cast<int>(reunidas.size()) < capacidad || reunidas.empty()) return false;
    // At least two rings may be listed, otherwise one less than the capacity: capacity 4 gives 3,
    // capacity 1 gives 2.
    const int cuantas = std::max(2, capacidad - 1);
    std::vector<int> listar;
    for (int x : reunidas) {
      if (static_cast<int>(listar.size()) >= cuantas) break;
      // Several gathered sessions can belong to one ring, which needs listing once.
      const bool ya = std::any_of(listar.begin(), listar.end(), [x](int y) { return MismoAnillo(x, y); });
      if (!ya) listar.push_back(x);
    }
    // Tested before anything is added, so a fixed session ends the trial without this step
    // touching the list.
    if (std::any_of(listar.begin(), listar.end(), Intocable)) return true;
    for (int x : listar) AnadeConflicto(lista_, x);
    return false;
  }

  bool AulaLibre(int aula) const {
    const std::int32_t* ocupacion = Ocupacion(gAulas, aula);
    if (!ocupacion) return false;
    // Goes by half-slots rather than by paso_, so a session on an odd half-slot is seen too.
    for (int q = a_; q < a_ + l_; ++q)
      if (Celda(ocupacion, 0, q) >= 0) return false;
    return true;
  }

  void DaAula(int aula) {
    // Gives the room to the session and to the real members of its ring with the same teacher;
    // members taught by others keep theirs.
    const int profe = ProfeDeMiembro(s_);
    s_.aulaElegida = aula;
    RecorreAnillo(n_, [&](int, TSesion& m) {
      if (EsMiembroReal(m) && ProfeDeMiembro(m) == profe) m.aulaElegida = aula;
      return true;
    });
  }

  void EligeAula() {
    // A room chosen earlier is kept while it is free for the whole run, without asking again.
    if (EsEntidad(s_.aulaElegida) && AulaLibre(s_.aulaElegida)) return;
    const TLineaAsig* linea = DameLinea(s_.linea);
    const std::string asig = linea ? std::string(TextoCampo(linea->ASIG)) : std::string();
    PeticionAula peticion;
    peticion.textoActual =
        EsEntidad(s_.aulaElegida)
            ? Mensaje("SAulaXOcup", platform::cp1252("El aula %s está ocupada."), {AbrevAula(s_.aulaElegida)})
            : Mensaje("SAsigXSinAula", "La asignatura %s %s %s no tiene aula:\n",
                      {asig, linea ? TextoCampo(linea->GRUP) : "", linea ? TextoCampo(linea->PROF) : ""});
    peticion.textoDisponibles = Mensaje("SPuedeIntentar", "Puede intentar poner %s en una de las siguientes:\n", {asig});
    std::vector<int> lista(kMaxAulasPosibles, kSinPosicion);
    AulasPosibles(s_, a_, l_, lista.data());
    std::vector<int> candidatas;
    for (int r : lista)
      if (EsEntidad(r) && r < gMaxAulas) candidatas.push_back(r);
    for (int r : candidatas) {
      peticion.aulas.push_back(AbrevAula(r));
      peticion.textoDisponibles += peticion.aulas.back() + ", ";
    }
    std::string nombre;
    // With gCualquierAula at 1 the question is skipped and the first candidate below is used.
    if (gCualquierAula != 1) {
      if (candidatas.empty())
        peticion.textoDisponibles = Mensaje("SAEsaHora", "A esa hora, no hay aula disponible para la asignatura %s", {asig});
      peticion.cualquiera = gCualquierAula != 0;
      // Without anyone to ask, the default answer is not accepted, so the placement gets kNoCabe.
      const RespuestaAula r = eleccion_ ? eleccion_->Elige(peticion) : RespuestaAula{};
      if (!r.aceptada) {
        banderas_ |= C::kNoCabe;
        return;
      }
      nombre = r.aula;
      while (!nombre.empty() && nombre.back() == ' ') nombre.pop_back();
      // The tick outlives this trial: later ones take the first free room without a question.
      gCualquierAula = r.cualquiera ? 1 : 0;
    }
    if (gCualquierAula == 0 && !nombre.empty()) return AulaNombrada(nombre);
    if (gCualquierAula != 1) return;
    if (candidatas.empty()) {
      banderas_ |= C::kNoCabe;
      terminado_ = true;
      return;
    }
    DaAula(candidatas.front());
  }

  void AulaNombrada(const std::string& nombre) {
    const int aula = BuscaEntidad(gAulas, gNumAulas, nombre.c_str(), -1);
    if (!EsEntidad(aula) || aula >= gNumAulas) return;
    DaAula(aula);
    // The named room is assigned even when occupied; the flag reports the clash.
    if (!AulaLibre(aula)) banderas_ |= C::kNoCabe;
  }

  void HorasDelDia() {
    if (!EsEntidad(s_.profe) || s_.tipo == 'G') return;
    const int profe = EsEntidad(s_.profeReasig) ? s_.profeReasig : s_.profe;
    const TEntidad* e = Entidad(gProfes, gMaxProfes, profe);
    if (!e || !e->ocupacion || e->MAXALUM <= 0) return;  // no daily maximum set
    int ocupadas = 0;
    for (int capa = 0; capa < gCapasOcupacion; ++capa)
      for (int q = PrimeraDelDia(); q < FinDelDia(); ++q)
        if (const int x = Celda(e->ocupacion, capa, q); x >= 0 && gSesiones[x].tipo != 'G') ++ocupadas;
    // Both sides are in half-slots, hence the doubling. With a maximum of 5, 8 occupied, a run of
    // 4 and 2 displaced, 8 + 4 - 2 = 10 does not exceed 10; with nothing displaced, 12 would.
    if (ocupadas + l_ - tiempoProfeDesplazado_ > 2 * e->MAXALUM) banderas_ |= C::kExcesoHorasProf;
  }

  int n_;
  TSesion& s_;
  int* lista_;
  EleccionAula* eleccion_;
  // Step, day, absolute start, start within the day, and length of the run; all but the day are in
  // half-slots.
  int paso_ = 2, dia_ = 0, a_ = 0, u_ = 0, l_ = 0;
  int banderas_ = 0;
  int tiempoProfeDesplazado_ = 0;
  bool terminado_ = false;
};

// ---- the grids ----

struct Cuadros {
  // The line's grid is filled by both callers; the other three may be read only when their flag is
  // set.
  TCuadroPref grupo, profe, aula, linea;
  bool hayGrupo = false, hayProfe = false, hayAula = false;
};

bool CuadroEntidad(const TEntidad* array, int i, TCuadroPref& cuadro) {
  const TEntidad* e = Entidad(array, CapacidadDe(array), i);
  if (!e) return false;
  // The conditions are expanded on a copy, which leaves the entity's own grid as it was.
  std::memcpy(cuadro, e->cuadro, sizeof(TCuadroPref));
  ExpandeCondiciones(cuadro, e->condiciones, 1);
  return true;
}

// The comparison is signed, so it accepts 'x' up to 127 and leaves out bytes from 128 on.
bool Prohibida(char c) { return static_cast<signed char>(c) >= 'x'; }
bool NoPreferida(char c) { return c == 'p'; }

// The first cell of the run that the test finds in a grid in order group,
// teacher, room, line, with its verdicts; kCumple when none.
template <typename F>
int PrimeraCelda(const Cuadros& c, int a, int l, F prueba, std::array<int, 4> veredictos) {
  // Cells go first, entities second: a hit for the room in the first cell wins over one for the
  // group in the second.
  for (int q = a; q < a + l && q < gRanurasMax; ++q) {
    if (q < 0) continue;
    if (c.hayGrupo && prueba(c.grupo[q])) return veredictos[0];
    if (c.hayProfe && prueba(c.profe[q])) return veredictos[1];
    if (c.hayAula && prueba(c.aula[q])) return veredictos[2];
    if (prueba(c.linea[q])) return veredictos[3];
  }
  return C::kCumple;
}

int MacrosRotas(const TSesion& s, const TLineaAsig& linea, int a, int l) {
  const struct {
    const TEntidad* array;
    int id;
    int veredicto;
  } entidades[] = {{gGrupos, GrupSesion(s), C::kCondGrupo},
                   {gProfes, ProfSesion(s), C::kCondProfe},
                   {gAulas, AulaSesion(s), C::kCondAula}};
  // Group, teacher and room conditions are checked against their occupancy at each cell; the
  // line's own conditions are tested once, from the start of the run, and lose to any of the
  // others.
  for (int q = a; q < a + l && q < gRanurasMax; ++q)
    for (const auto& e : entidades) {
      const TEntidad* x = Entidad(e.array, CapacidadDe(e.array), e.id);
      if (q >= 0 && x && x->ocupacion && CompruebaMacros(x->ocupacion, x->condiciones, q, 'p') > 0) return e.veredicto;
    }
  if (CompruebaMacrosSesion(&s, linea.condiciones, a, 'p') > 0) return C::kCondAsig;
  return C::kCumple;
}

}  // namespace

int PruebaColocacion(int sesion, int ranura, int* desplazadas, EleccionAula* eleccion) {
  if (!SesionEnUso(sesion) || ranura < 0 || FranjasDia() <= 0) return C::kNoCabe * 256 + Contados(desplazadas);
  return Prueba(sesion, ranura, desplazadas, eleccion).Ejecuta();
}

int CompruebaPrefSesion(int sesion, int ranura) {
  const TSesion* s = SesionEnUso(sesion);
  const TLineaAsig* linea = s ? DameLinea(s->linea) : nullptr;
  if (!linea || ranura < 0) return C::kCumple;
  Cuadros c;
  std::memcpy(c.linea, linea->cuadro, sizeof(TCuadroPref));
  AplicaCondiciones(c.linea, linea->condiciones, kFundeFuerza);
  c.hayGrupo = CuadroEntidad(gGrupos, GrupSesion(*s), c.grupo);
  c.hayProfe = CuadroEntidad(gProfes, ProfSesion(*s), c.profe);
  c.hayAula = CuadroEntidad(gAulas, AulaSesion(*s), c.aula);
  const int a = ranura + s->desplBloque * Paso();
  const int l = LargoDeRecorrido(*s);
  // The whole run is searched for prohibitions before any preference is looked at, so a 'p' in an
  // early cell cannot hide an 'x' in a later one.
  if (int v = PrimeraCelda(c, a, l, Prohibida, {C::kProhibGrupo, C::kProhibProfe, C::kProhibAula, C::kProhibAsig});
      v != C::kCumple)
    return v;
  if (int v = MacrosRotas(*s, *linea, a, l); v != C::kCumple) return v;
  return PrimeraCelda(c, a, l, NoPreferida, {C::kNoDeseGrupo, C::kNoDeseProfe, C::kNoDeseAula, C::kNoDeseAsig});
}

int CompruebaPrefTexto(int ranura) {
  if (ranura < 0 || ranura >= gRanurasMax) return C::kCumple;
  Cuadros c;
  // A free text has no line; '.' matches neither test, so the line's grid stays silent.
  std::memset(c.linea, '.', sizeof(TCuadroPref));
  c.hayGrupo = CuadroEntidad(gGrupos, gTextoPoner.grupo, c.grupo);
  c.hayProfe = CuadroEntidad(gProfes, gTextoPoner.profe, c.profe);
  c.hayAula = CuadroEntidad(gAulas, gTextoPoner.aula, c.aula);
  const int v = PrimeraCelda(c, ranura, 1, Prohibida, {C::kProhibGrupo, C::kProhibProfe, C::kProhibAula, C::kCumple});
  if (v != C::kCumple) return v;
  return PrimeraCelda(c, ranura, 1, NoPreferida, {C::kNoDeseGrupo, C::kNoDeseProfe, C::kNoDeseAula, C::kCumple});
}

int InicioConexion(int n) {
  if (n < 0) return n;
  const TSesion* s = SesionEnUso(n);
  const TLineaAsig* linea = s ? DameLinea(s->linea) : nullptr;
  if (!linea || linea->NCON == kVacio) return n - 1;
  int i = n - 1;
  // Walks down while connection and position both agree. If sessions 4, 5 and 6 share them, n = 6
  // gives 3; a run that begins at session 0 gives -1.
  while (i >= 0) {
    const TLineaAsig* abajo = DameLinea(gSesiones[i].linea);
    if (!abajo || abajo->NCON != linea->NCON || gSesiones[i].posicion != s->posicion) break;
    --i;
  }
  return i;
}
