/*
 * Reads stored rows of moves from gCombinaciones and turns them into the texts and cell
 * descriptions that the change review paints. A move names one session and stands for its whole
 * ring, so the answers come from walking the moves of a row and, for each, the members of the
 * ring. kCampos lets the same functions serve teachers, groups and rooms. The cell functions read
 * gCombinacionActual, which must hold the wanted row before they are called; the list, table and
 * valuation functions take the row as an argument.
 */
#include "generation/vercambios.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/textoclave.h"
#include "engine/textoslibres.h"
#include "engine/validacion_comun.h"
#include "generation/bucles.h"
#include "generation/tablas_generador.h"
#include "platform/text/literal_cp1252.h"

int gCombinacionActual = 0;

namespace {

using CampoVercambios = std::int32_t TSesion::*;

// How a kind of entity is read from a session: the entity in force
// (reassigned, else assigned, else chosen) and the fields by which a member
// belongs to an entity (assigned, or chosen for '*').
struct CamposEntidad {
  TipoEntidad tipo;
  std::array<CampoVercambios, 3> enVigor;
  std::array<CampoVercambios, 2> propios;
  int capacidad;
};

// Campos indexes this table by the enum value, so its rows must keep the order of TipoEntidad:
// Profe 0, Grupo 1, Aula 2.
const std::array<CamposEntidad, 3> kCampos = {{
    {TipoEntidad::Profe, {&TSesion::profeReasig, &TSesion::profe, &TSesion::profeElegido},
     {&TSesion::profe, &TSesion::profeElegido}, gMaxProfes},
    {TipoEntidad::Grupo, {&TSesion::grupoReasig, &TSesion::grupo, nullptr}, {&TSesion::grupo, nullptr},
     gMaxGrupos},
    {TipoEntidad::Aula, {&TSesion::aulaReasig, &TSesion::aula, &TSesion::aulaElegida},
     {&TSesion::aula, &TSesion::aulaElegida}, gMaxAulas},
}};

const CamposEntidad& Campos(TipoEntidad tipo) { return kCampos[static_cast<std::size_t>(tipo)]; }

bool EsEntidadReal(int i) { return i >= 0 && i < kIndeterminado; }

// The entity of that kind in force for s, or -1.
int EnVigor(const TSesion& s, const CamposEntidad& campos) {
  // The first field with a real index settles the answer. If that index is beyond the capacity the
  // result is -1 at once, without trying the later fields, so a caller may use any result of 0 or
  // more as an index.
  for (CampoVercambios c : campos.enVigor)
    if (c && EsEntidadReal(s.*c)) return s.*c < campos.capacidad ? s.*c : -1;
  return -1;
}

bool Pertenece(const TSesion& s, const CamposEntidad& campos, int e) {
  return std::any_of(campos.propios.begin(), campos.propios.end(), [&](CampoVercambios c) { return c && s.*c == e; });
}

const TCombinacion* Fila(int c) { return c >= 0 && c < kFilasCombinaciones ? &gCombinaciones[c] : nullptr; }

// Calls visita(move) on the moves of row c, at most limite of them, up to
// the first of session -1, skipping removed free texts and other
// non-sessions.
template <typename F>
void RecorreMovimientos(int c, int limite, F visita) {
  const TCombinacion* fila = Fila(c);
  if (!fila) return;
  // The limit may come straight from a row's own counter, so it is capped at the array size; a
  // negative one visits nothing.
  for (int i = 0; i < std::min(limite, kMaxMovimientos); ++i) {
    const TMovimiento& m = fila->movimientos[i];
    // kSinPosicion is itself negative, so this test must precede the next one; otherwise the end
    // mark would be skipped like a free text and whatever lies after it would be visited.
    if (m.sesion == kSinPosicion) return;
    if (m.sesion < 0 || m.sesion == kMovimientoSaltado) continue;
    visita(m);
  }
}

template <typename F>
void RecorreMovimientos(int c, F visita) {
  RecorreMovimientos(c, kMaxMovimientos, visita);
}

template <std::size_t N>
std::string Abrev(const char (&campo)[N]) {
  return std::string(TextoCampo(campo));
}

std::string AbrevEntidadVercambios(const TEntidad* array, int capacidad, int i) {
  if (!array || i < 0 || i >= capacidad) return {};
  return Abrev(array[i].ABREV);
}

std::string AbrevAsigVercambios(int i) {
  if (i < 0 || i >= gMaxNomAsig) return {};
  return Abrev(gNomAsig[i].ABREV);
}

std::string Formatea(const char* formato, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valor);
  return texto;
}

// Whether a move's position p covers half-slot h for member s.
bool CubreRanura(int p, const TSesion& s, int h) {
  // Without this an unplaced position would count: p = -1 with a block offset of 1 and a step of 2
  // would start at half-slot 1.
  if (p < 0) return false;
  const int paso = Paso();
  // Both ends are included. With p = 10, a step of 2, desplBloque 1 and desplSegmento 1 the range
  // is 12 to 14; with desplSegmento 0 it is 12 alone.
  return p + s.desplBloque * paso <= h && h <= p + (s.desplBloque + s.desplSegmento) * paso;
}

// What the current combination does at half-slot h of entity e.
struct Cubrimiento {
  bool origen = false;
  bool destino = false;
  int sesionDestino = kSinPosicion;  // the first move that fills h
};

Cubrimiento Cubre(const CamposEntidad& campos, int e, int h) {
  Cubrimiento r;
  RecorreMovimientos(gCombinacionActual, [&](const TMovimiento& m) {
    RecorreAnillo(m.sesion, [&](int, const TSesion& s) {
      if (!EsMiembroReal(s) || !Pertenece(s, campos, e)) return true;
      r.origen = r.origen || CubreRanura(m.origen, s, h);
      // The first move to fill h keeps it, while the walk goes on because a later move may still
      // empty h as its origin.
      if (CubreRanura(m.destino, s, h) && !r.destino) {
        r.destino = true;
        // This is the session named by the move, not the member that covers h; AsigDeOcupante
        // later looks for e's member in its ring.
        r.sesionDestino = m.sesion;
      }
      return true;
    });
  });
  return r;
}

const CamposEntidad* CamposDeArray(const TEntidad* array) {
  // Matches by address, so the argument must be one of the model's own arrays; any other pointer
  // gives null, and SesionPropuesta then answers -1.
  for (const CamposEntidad& c : kCampos)
    if (array && array == ArrayEntidad(c.tipo)) return &c;
  return nullptr;
}

bool EntidadValida(const CamposEntidad& campos, int e) {
  return ArrayEntidad(campos.tipo) && e >= 0 && e < campos.capacidad;
}

// The session that e's occupancy holds at h, first time frame first.
int OcupanteActual(const TEntidad& entidad, int h) {
  if (!entidad.ocupacion) return kSinPosicion;
  const int primera = entidad.ocupacion[h];
  // The second time frame lies gRanurasMax entries further on and is read only when the first has
  // nobody at h.
  return primera != kSinPosicion ? primera : entidad.ocupacion[gRanurasMax + h];
}

// The free text of e at h, or null.
const TTextoLibre* TextoLibreEn(const CamposEntidad& campos, int e, int h) {
  return DameTextoLibre(BuscaTextoLibreEn(h, ArrayEntidad(campos.tipo), e));
}

// The subject of the member of the occupant's ring that belongs to e, else
// the occupant's own.
std::string AsigDeOcupante(const CamposEntidad& campos, int e, int ocupante) {
  // Indexes without a check: DescribeMediaCelda calls this only after DameSesion has accepted the
  // occupant.
  int asig = gSesiones[ocupante].asig;
  RecorreAnillo(ocupante, [&](int, const TSesion& s) {
    if (!EsMiembroReal(s) || !Pertenece(s, campos, e)) return true;
    asig = s.asig;
    return false;
  });
  return AbrevAsigVercambios(asig);
}

// Hours of a member for the move table: its length when above the step,
// else what is left of its session from its segment.
std::string HorasMiembro(const TSesion& s) {
  const int paso = Paso();
  // With a step of 2, a length of 6 gives 6 half hours, "3.0". A length of 2 is not above the
  // step, so 3 segments seen from segment 1 give (3 - 1) * 2 = 4, "2.0".
  const int medias = s.longitud > paso ? s.longitud : (s.segmentos - s.desplSegmento) * paso;
  if (medias == 0) return {};
  return Formatea("%1.1f", medias * 0.5);
}

// Fills columns 0 to 7; the last two, origin and destination, belong to the move and are set by
// FilasCambios.
FilaCambios FilaDe(int numero, const TSesion& s) {
  FilaCambios fila;
  char nro[16];
  std::snprintf(nro, sizeof nro, "%3d", numero);
  fila[0] = nro;
  fila[1] = AbrevAsigVercambios(s.asig);
  fila[2] = AbrevEntidadVercambios(gGrupos, gMaxGrupos, EnVigor(s, Campos(TipoEntidad::Grupo)));
  fila[3] = AbrevEntidadVercambios(gProfes, gMaxProfes, EnVigor(s, Campos(TipoEntidad::Profe)));
  fila[4] = AbrevEntidadVercambios(gAulas, gMaxAulas, EnVigor(s, Campos(TipoEntidad::Aula)));
  fila[5] = HorasMiembro(s);
  if (s.tipo != '\0') fila[6] = std::string(1, s.tipo);
  const TLineaAsig* linea = DameLinea(s.linea);
  if (linea && linea->NCON != kVacio) fila[7] = std::to_string(linea->NCON);
  return fila;
}

}  // namespace

void AnadeMensaje(TRevisionCambios& revision, std::string_view texto) {
  if (revision.numMensajes < 0 || revision.numMensajes >= kMaxMensajesRevision) return;
  CopiaTexto(revision.mensajes[revision.numMensajes++], texto);
}

void PreparaDesplazadas() {
  std::fill(std::begin(gSesionesDesplazadas), std::end(gSesionesDesplazadas), kSinPosicion);
  const TCombinacion& log = gCombinaciones[kFilaMovimientos];
  const int cuenta = std::clamp(static_cast<int>(log.numMovimientos), 0, kMaxMovimientos);
  int n = 0;
  for (int j = 0; j < cuenta && n < kEntradasDesplazadas; ++j) {
    const TMovimiento& m = log.movimientos[j];
    if (m.sesion < 0 || m.sesion == kMovimientoSaltado || m.destino != kSinPosicion) continue;
    // Looks for any later move of the same session, not just one that places it. If session 7 is
    // taken out, placed at 12 and taken out again, the first removal is passed over and the last
    // one recorded, so 7 is listed once.
    const auto vuelve = std::any_of(log.movimientos + j + 1, log.movimientos + cuenta,
                                    [&](const TMovimiento& t) { return t.sesion == m.sesion; });
    if (!vuelve) gSesionesDesplazadas[n++] = m.sesion;
  }
  gCombinacionActual = kFilaManual;
}

TEntidad* ArrayEntidad(TipoEntidad tipo) {
  switch (tipo) {
    case TipoEntidad::Profe: return gProfes;
    case TipoEntidad::Grupo: return gGrupos;
    case TipoEntidad::Aula: return gAulas;
  }
  return nullptr;
}

int EntidadEnVigor(const TSesion& sesion, TipoEntidad tipo) { return EnVigor(sesion, Campos(tipo)); }

std::vector<int> EntidadesTocadas(int c, TipoEntidad tipo) {
  const CamposEntidad& campos = Campos(tipo);
  // Marking by index removes duplicates, since one entity may appear in several rings, and makes
  // the final scan come out in index order.
  std::vector<bool> marcada(static_cast<std::size_t>(campos.capacidad), false);
  RecorreMovimientos(c, [&](const TMovimiento& m) {
    RecorreAnillo(m.sesion, [&](int, const TSesion& s) {
      const int e = EnVigor(s, campos);
      if (e >= 0) marcada[static_cast<std::size_t>(e)] = true;
      return true;
    });
  });
  // The review has room for so many mini timetables of a kind; a larger
  // combination shows those of lowest index.
  std::vector<int> lista;
  for (int e = 0; e < campos.capacidad && static_cast<int>(lista.size()) < kMaxEntidadesRevision; ++e)
    if (marcada[static_cast<std::size_t>(e)]) lista.push_back(e);
  return lista;
}

int SesionPropuesta(const TEntidad* array, int e, int h) {
  const CamposEntidad* campos = CamposDeArray(array);
  if (!campos) return kSinPosicion;
  const Cubrimiento r = Cubre(*campos, e, h);
  if (r.destino) return r.sesionDestino;
  return r.origen ? -2 : kSinPosicion;
}

MediaCelda DescribeMediaCelda(TipoEntidad tipo, int e, int h) {
  MediaCelda celda;
  const CamposEntidad& campos = Campos(tipo);
  if (!EntidadValida(campos, e) || h < 0 || h >= gRanurasMax) return celda;
  const TEntidad& entidad = ArrayEntidad(tipo)[e];
  const Cubrimiento r = Cubre(campos, e, h);
  // A filled half-slot shows the incoming session, one that is only emptied shows nobody, and an
  // untouched one keeps the occupant stored in the timetable.
  celda.ocupante = r.destino ? r.sesionDestino : r.origen ? kSinPosicion : OcupanteActual(entidad, h);
  static constexpr Cobertura kCoberturas[2][2] = {{Cobertura::Ninguna, Cobertura::Destino},
                                                  {Cobertura::Origen, Cobertura::Ambas}};
  celda.cobertura = kCoberturas[r.origen][r.destino];
  celda.codigo = entidad.cuadro[h];
  const TTextoLibre* libre = TextoLibreEn(campos, e, h);
  celda.textoLibre = libre != nullptr;
  const TSesion* ocupante = DameSesion(celda.ocupante);
  // A session takes precedence over a free text for texto, yet textoLibre stays true, and
  // MismaMitad relies on that.
  if (!ocupante && libre) celda.texto = Abrev(libre->lineas[0]);
  if (ocupante && EsMiembroReal(*ocupante)) {
    celda.texto = AsigDeOcupante(campos, e, celda.ocupante);
    celda.textoDeSesion = true;
  }
  return celda;
}

bool MismaMitad(const MediaCelda& arriba, const MediaCelda& abajo) {
  if (abajo.textoLibre) return false;
  const TSesion* a = DameSesion(arriba.ocupante);
  const TSesion* b = DameSesion(abajo.ocupante);
  // An empty half has no session to compare, so two empty halves do not count as the same.
  if (!a || !b) return false;
  return MismasLineasAnillos(arriba.ocupante, abajo.ocupante, a->posicion, b->posicion) != 0;
}

std::string CabeceraDia(int dia) { return std::string(NombreDia(dia)); }

std::string EtiquetaHora(int hora) {
  if (hora < 0 || hora >= kFilasHoras) return {};
  return Abrev(gTablaHoras[0][hora].etiqueta);
}

std::string TituloRejilla(TipoEntidad tipo, int e) {
  const CamposEntidad& campos = Campos(tipo);
  if (!EntidadValida(campos, e)) return {};
  const TEntidad& entidad = ArrayEntidad(tipo)[e];
  if (tipo == TipoEntidad::Profe)
    return " (" + Abrev(entidad.ABREV) + ")-" + Abrev(entidad.NOMBRE);
  return " " + Abrev(entidad.ABREV);
}

FilaCambios EncabezadosCambios() {
  static constexpr std::array<std::pair<const char*, const char*>, kColumnasCambios> kEncabezados = {{
      {"SNum", platform::cp1252("Nº")}, {"SAsig", "Asig"}, {"SGrup", "Grup"}, {"SProf", "Prof"}, {"SAula", "Aula"},
      {"SSes", "Ses"}, {"STip", "Tip"}, {"SConex", "Conex"}, {"SOrigen", "Origen"}, {"SDestino", "Destino"},
  }};
  FilaCambios fila;
  char buffer[kLongMensaje];
  for (std::size_t i = 0; i < kEncabezados.size(); ++i)
    fila[i] = TextoClave(kEncabezados[i].first, kEncabezados[i].second, buffer);
  return fila;
}

std::string TextoRanura(int ranura) {
  const int porDia = gHorasDia * 2;
  if (ranura < 0 || porDia <= 0) return {};
  // Days and hours are counted from 0 in ranura, but the hour shown starts at 1.0. With 6 hours a
  // day there are 12 half-slots, so 15 is day index 1, remainder 3, and (3 + 2) * 0.5 gives 2.5.
  return std::string(NombreDia(ranura / porDia)) + "(" + Formatea("%1.1f", (ranura % porDia + 2) * 0.5) + ")";
}

std::vector<FilaCambios> FilasCambios(int c) {
  std::vector<FilaCambios> filas;
  const TCombinacion* fila = Fila(c);
  if (!fila) return filas;
  RecorreMovimientos(c, fila->numMovimientos, [&](const TMovimiento& m) {
    RecorreAnillo(m.sesion, [&](int, const TSesion& s) {
      // Later segments are left out, so a block of several segments gets one row.
      if (!EsMiembroReal(s) || s.desplSegmento > 0) return true;
      FilaCambios f = FilaDe(static_cast<int>(filas.size()) + 1, s);
      // Both are the move's positions, so the rows from one ring show the same pair whatever their
      // block offset.
      f[8] = TextoRanura(m.origen);
      f[9] = TextoRanura(m.destino);
      filas.push_back(std::move(f));
      return true;
    });
  });
  return filas;
}

std::string TextoTrabajando() {
  char buffer[kLongMensaje];
  return TextoClave("STrabajando", " - Trabajando . . .", buffer);
}

TextosValoracion ValoracionDe(int c) {
  const TCombinacion* fila = Fila(c);
  if (!fila) return {};
  const double media = gNumProfes > 0 ? fila->huecos / gNumProfes : 0.0;
  // Fills TextosValoracion by position, so this order must match the order of its fields.
  return {Formatea("%.1f", fila->huecos),          Formatea("%.2f", media),
          Formatea("%.1f", fila->prohibidas),      Formatea("%.1f", fila->noPreferidas),
          Formatea("%.1f", fila->fallosPonderacion), Formatea("%.1f", fila->deficitAlternancia),
          Formatea("%.1f", fila->puntuacion)};
}
