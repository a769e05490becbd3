#include "exchange/fundir/fundir_horarios.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/cadenas.h"
#include "engine/disponibilidad.h"
#include "platform/text/ansi.h"
#include "shell/archivos/formato_horario.h"

namespace exchange {
namespace {

using F = FalloLectura;

constexpr int kMediasPorHora = 2;
constexpr int kLongComentarioFundido = kLongComentarioGeneral - 1;
constexpr int kPrimeraConexion = 1;
constexpr int kUltimaConexion = gMaxConexiones - 1;
constexpr char kComodin = '*';
constexpr char kTipoProfe = 'P', kTipoGrupo = 'G', kTipoAula = 'A';

template <std::size_t N>
std::string Texto(const char (&campo)[N]) {
  return std::string(TextoCampo(campo));
}

// An identifier of file f through its map: set ones to their new index, one
// without a new record to none; none and '*' stay as they are.
int Remapea(const std::vector<int>& mapa, int id) {
  if (id < 0 || id >= kIndeterminado) return id;
  if (id >= static_cast<int>(mapa.size()) || mapa[id] < 0) return kVacio;
  return mapa[id];
}

// How strictly a grid code holds its cell: a prohibition first ('z' and a
// room's '0' take nothing, 'x' forbids what may be relaxed), then the fewer
// sessions a room takes there, then any code over '.'.
std::tuple<int, int, bool> Rigor(char codigo) {
  constexpr char kLibre = '.';
  const int prohibe = codigo == 'z' || codigo == '0' ? 2 : codigo == 'x' ? 1 : 0;
  const bool digito = codigo >= '0' && codigo <= '9';
  const int capacidad = digito ? codigo - '0' : codigo == 'z' ? 0 : 1;
  return {prohibe, -capacidad, codigo != kLibre};
}

// The stricter of two codes of one cell; a tie keeps the first.
char MasEstricto(char primero, char segundo) { return Rigor(segundo) > Rigor(primero) ? segundo : primero; }

// Where one file's day lies in the merged one.
struct Geometria {
  int diasArchivo, mediasArchivo;  // the file's days and half-slots per day
  int dias, medias;                // the merged ones
  int desplazamiento;              // half-slots the file's hours move by

  // The merged slot of a file's slot p for something that long; -1 when it
  // was unplaced or would not end inside the merged day.
  int Ranura(int p, int longitud) const {
    if (p < 0 || mediasArchivo <= 0) return kSinPosicion;
    const int dia = p / mediasArchivo;
    const int columna = p % mediasArchivo + desplazamiento;
    if (dia >= dias || columna + std::max(longitud, 1) > medias) return kSinPosicion;
    return dia * medias + columna;
  }

  // Whether the file's day covers the merged cell (dia, columna).
  bool Cubre(int dia, int columna) const {
    return dia < std::min(diasArchivo, dias) && columna >= desplazamiento &&
           columna < desplazamiento + mediasArchivo && columna < medias;
  }

  // haz(file's cell, merged cell, day, merged column) for every cell of the
  // file's day that lies inside the merged day.
  template <typename Haz>
  void ParaCadaCelda(Haz haz) const {
    for (int d = 0; d < std::min(diasArchivo, dias); ++d)
      for (int k = 0; k < mediasArchivo && k + desplazamiento < medias; ++k)
        haz(d * mediasArchivo + k, d * medias + k + desplazamiento, d, k + desplazamiento);
  }

  // The file's grid laid out on the merged day; cells past it are dropped.
  void MueveCuadro(const TCuadroPref& origen, TCuadroPref& destino) const {
    std::memset(destino, '.', sizeof destino);
    ParaCadaCelda([&](int suya, int fundida, int, int) { destino[fundida] = origen[suya]; });
  }

  // The file's grid laid over destino, the grid of the same record laid out
  // from the file of geometry previa: where both days cover a cell the
  // stricter code stays, elsewhere this file's.
  void JuntaCuadro(const TCuadroPref& origen, TCuadroPref& destino, const Geometria& previa) const {
    ParaCadaCelda([&](int suya, int fundida, int dia, int columna) {
      destino[fundida] = previa.Cubre(dia, columna) ? MasEstricto(destino[fundida], origen[suya]) : origen[suya];
    });
  }
};

// ---- condition items: [selector][code][from][to], hours as '0' + half-slots ----

constexpr int kLongItem = 4;
constexpr char kSelectorAlternancia = 'T';
constexpr char kCadaDia = '@', kPrimerDia = 'A';
constexpr char kCodigoBloque = 'B';
constexpr char kCodigoIntervalo = 'I', kCodigoIntervalo2 = 'i';
constexpr char kCeroHoras = '0';

using ItemCondicion = std::array<char, kLongItem>;

// The items in use, in order; the engine reads all ten, so an empty one
// between them is passed over, not taken as the end.
std::vector<ItemCondicion> ItemsEnUso(const TCondicionesPref& condiciones) {
  std::vector<ItemCondicion> items;
  for (int i = 0; i < kNumCondiciones; ++i) {
    const char* item = condiciones + i * kLongItem;
    if (item[0] == '\0' || item[1] == '\0') continue;
    items.push_back({item[0], item[1], item[2], item[3]});
  }
  return items;
}

void EscribeItems(const std::vector<ItemCondicion>& items, TCondicionesPref& condiciones) {
  std::memset(condiciones, 0, sizeof condiciones);
  for (std::size_t i = 0; i < items.size() && i < kNumCondiciones; ++i)
    std::copy(items[i].begin(), items[i].end(), condiciones + i * kLongItem);
}

// The hour bounds of every item that names hours move with them, kept
// inside the merged day; an alternation or a block names no hour.
void MueveCondiciones(TCondicionesPref& condiciones, int desplazamiento, int medias) {
  std::vector<ItemCondicion> items = ItemsEnUso(condiciones);
  const auto mueve = [&](char& cota) {
    const int movida = std::clamp(cota - kCeroHoras + desplazamiento, 0, medias);
    cota = static_cast<char>(kCeroHoras + movida);
  };
  for (ItemCondicion& item : items) {
    if (item[0] == kSelectorAlternancia || item[1] == kCodigoBloque) continue;
    mueve(item[2]);
    mueve(item[3]);
  }
  EscribeItems(items, condiciones);
}

// An item that writes grid cells: of one day ('A' on) or of every day, with
// a grid code.
bool Ordinario(const ItemCondicion& item) {
  const bool dia = item[0] == kCadaDia || (item[0] >= kPrimerDia && item[0] < kPrimerDia + kMaxDias);
  return dia && item[1] != kCodigoBloque && item[1] != kCodigoIntervalo && item[1] != kCodigoIntervalo2;
}

// Whether an item of the second file, where it writes a cell a stricter
// item of the first writes too, would have the last word over it: later
// items are written over earlier ones.
bool CedeAnte(const ItemCondicion& suyo, const ItemCondicion& previo) {
  if (!Ordinario(suyo) || !Ordinario(previo)) return false;
  const bool mismoDia = suyo[0] == kCadaDia || previo[0] == kCadaDia || suyo[0] == previo[0];
  const bool mismasHoras = std::max(suyo[2], previo[2]) < std::min(suyo[3], previo[3]);
  return mismoDia && mismasHoras && Rigor(suyo[1]) < Rigor(previo[1]);
}

// The items of origen, already moved, joined to those of destino: after
// them, but for one that would weaken a stricter item of destino on the
// same cells (only when the two days overlap), which goes before them. One
// already there is not repeated; one that finds no room of the ten is left
// out, an interval pair whole. Returns how many were left out.
int JuntaCondiciones(const TCondicionesPref& origen, TCondicionesPref& destino) {
  const std::vector<ItemCondicion> previos = ItemsEnUso(destino);
  const std::vector<ItemCondicion> nuevos = ItemsEnUso(origen);
  std::vector<ItemCondicion> delante, detras;
  const auto esta = [&](const std::vector<ItemCondicion>& unidad) {
    for (const std::vector<ItemCondicion>* lista : {&std::as_const(delante), &previos, &std::as_const(detras)})
      if (std::search(lista->begin(), lista->end(), unidad.begin(), unidad.end()) != lista->end()) return true;
    return false;
  };
  int fuera = 0;
  for (std::size_t i = 0; i < nuevos.size();) {
    const bool par = nuevos[i][1] == kCodigoIntervalo && i + 1 < nuevos.size() &&
                     nuevos[i + 1][1] == kCodigoIntervalo2;
    const std::vector<ItemCondicion> unidad(nuevos.begin() + i, nuevos.begin() + i + (par ? 2 : 1));
    i += unidad.size();
    if (esta(unidad)) continue;
    if (delante.size() + previos.size() + detras.size() + unidad.size() > kNumCondiciones) {
      fuera += static_cast<int>(unidad.size());
      continue;
    }
    const bool cede = std::any_of(previos.begin(), previos.end(),
                                  [&](const ItemCondicion& previo) { return CedeAnte(unidad[0], previo); });
    std::vector<ItemCondicion>& lado = cede ? delante : detras;
    lado.insert(lado.end(), unidad.begin(), unidad.end());
  }
  delante.insert(delante.end(), previos.begin(), previos.end());
  delante.insert(delante.end(), detras.begin(), detras.end());
  EscribeItems(delante, destino);
  return fuera;
}

// Abbreviation to the first record holding it.
using Indice = std::unordered_map<std::string, int>;

template <typename Registro>
void Indexa(const std::vector<Registro>& registros, Indice& indice) {
  for (int i = 0; i < static_cast<int>(registros.size()); ++i)
    indice.emplace(Texto(registros[i].ABREV), i);
}

// The identifier an abbreviation resolves to among the merged records, as
// the engine resolves it: the exact record, '*' for a pattern that matches
// one, none otherwise.
int Resuelve(const Indice& indice, const std::vector<TEntidad>& registros, const char* abrev) {
  const std::string buscada(abrev);
  if (buscada.empty()) return kVacio;
  if (const auto hallada = indice.find(buscada); hallada != indice.end()) return hallada->second;
  if (buscada.find(kComodin) == std::string::npos) return kVacio;
  for (const TEntidad& e : registros) {
    char texto[kLongAbrev + 1];
    CopiaTexto(texto, TextoCampo(e.ABREV));
    char patron[kLongAbrev + 1];
    CopiaTexto(patron, buscada);
    if (ComparaComodin(patron, texto, 0)) return kIndeterminado;
  }
  return kVacio;
}

int ResuelveNomAsig(const Indice& indice, const char* abrev) {
  const auto hallada = indice.find(abrev);
  return hallada == indice.end() || abrev[0] == '\0' ? kVacio : hallada->second;
}

// What makes two lines the same assignment.
std::string ClaveLinea(const TLineaAsig& l) {
  std::string clave = Texto(l.ASIG) + '\n' + Texto(l.GRUP) + '\n' + Texto(l.PROF);
  for (const char* aula : l.AULA) clave += '\n' + std::string(aula);
  return clave;
}

template <typename Fila>
std::string ClaveFila(const Fila& f, int asignatura) {
  return std::to_string(asignatura) + '\n' + Texto(f.NIVEL) + '\n' + Texto(f.CURSO);
}

// How a message names a record: an entity by its abbreviation, a line by
// its subject, group and teacher.
std::string Nombre(const TEntidad& e) { return Texto(e.ABREV); }
std::string Nombre(const TLineaAsig& l) { return Texto(l.ASIG) + ' ' + Texto(l.GRUP) + ' ' + Texto(l.PROF); }

// Each file's identifiers to the merged ones: -1 where a record has none.
struct Mapas {
  std::vector<int> nomAsig, grupos, profes, aulas, lineas, asigProf, asigDepart, sesiones;
};

// The entity a session occupies: the one set by hand, else the one chosen
// for '*', else the line's; -1 for none.
int EnVigor(const std::vector<TEntidad>& registros, int reasignada, int asignada, int elegida) {
  const auto usable = [&](int i) {
    return i >= 0 && i < kIndeterminado && i < static_cast<int>(registros.size()) && registros[i].ID != kVacio;
  };
  if (usable(reasignada)) return reasignada;
  const int propia = asignada == kIndeterminado ? elegida : asignada;
  return usable(propia) ? propia : -1;
}

class Fusion {
 public:
  Fusion(const ContenidoHorario& uno, const ContenidoHorario& dos, const ComienzosFusion& comienzos,
         ContenidoHorario& r)
      : archivos_{&uno, &dos}, comienzos_{comienzos.uno, comienzos.dos}, r_(r) {}

  InformeFusion Funde() {
    r_ = ContenidoHorario{};
    if (!ComienzosEnElDia()) return Rechaza(RechazoFusion::ComienzoFuera);
    PreparaCabecera();
    solapan_ = comienzos_[1] < comienzos_[0] + Horas(0) && comienzos_[0] < comienzos_[1] + Horas(1);
    r_.conexiones.assign(archivos_[0]->conexiones.begin(), archivos_[0]->conexiones.end());
    for (TConexion& c : r_.conexiones) VaciaMatriz(c);
    r_.matrices.resize(gMaxConexiones);
    for (int f = 0; f < 2; ++f) Anade(f);
    FundeCortes();
    ColocaDeNuevo();
    r_.departamentos = Departamentos(r_.profes);
    r_.lineasTextos = LineasDeTextos(r_.textos);
    Cuenta();
    if (sinNumeroConexion_) return Rechaza(RechazoFusion::SinNumeroConexion);
    informe_.fallo = Comprueba();
    return informe_;
  }

 private:
  const ContenidoHorario& A(int f) const { return *archivos_[f]; }
  int Campo(int f, int k) const { return A(f).cabecera.campos[k]; }
  int Horas(int f) const { return Campo(f, kCabHorasDia); }
  int& Cab(int k) { return r_.cabecera.campos[k]; }

  Geometria GeometriaDe(int f) const {
    return {Campo(f, kCabDias), kMediasPorHora * Horas(f), r_.cabecera.campos[kCabDias],
            kMediasPorHora * r_.cabecera.campos[kCabHorasDia], kMediasPorHora * (comienzos_[f] - 1)};
  }

  // Each start lies in the merged day's hours, so no shift can overflow or
  // lay a cell before the grid.
  bool ComienzosEnElDia() const {
    return std::all_of(comienzos_.begin(), comienzos_.end(), ComienzoEnElDia);
  }

  InformeFusion Rechaza(RechazoFusion rechazo) {
    r_ = ContenidoHorario{};
    informe_.fallo = F::NoCabe;
    informe_.rechazo = rechazo;
    return informe_;
  }

  static void VaciaMatriz(TConexion& c) {
    c.lineas = nullptr;
    c.matriz = nullptr;
    c.filas = c.columnas = 0;
  }

  // ---- the header: day frame and options ----

  void PreparaCabecera() {
    CopiaTexto(r_.cabecera.etiqueta, kEtiquetaHorario);
    const DiaFusionado dia = DiaDeFusion(comienzos_[0], Horas(0), comienzos_[1], Horas(1));
    Cab(kCabHorasDia) = std::clamp(dia.ultima, 1, kHorasFusionMax);
    Cab(kCabDias) = std::min(std::max(Campo(0, kCabDias), Campo(1, kCabDias)), kMaxDias);
    Cab(kCabMaxHorasDia) = std::max(Campo(0, kCabMaxHorasDia), Campo(1, kCabMaxHorasDia));
    Cab(kCabMinHorasDia) = std::min(Campo(0, kCabMinHorasDia), Campo(1, kCabMinHorasDia));
    // Options either timetable needs stay on.
    for (const int k : {kCabMediasHoras, kCabIniciosMediaHora, kCabVistaPrGrAs, kCabProfIndet, kCabAulaIndet,
                        kCabConexFlex, kCabMacrosPref, kCabAulasAlter, kCabDosMarcos})
      Cab(k) = std::max(Campo(0, k), Campo(1, k));
    Cab(kCabNoNuevos) = Campo(1, kCabNoNuevos);
    r_.mediasHoras = MediasHoras(A(0)) || MediasHoras(A(1)) ? 1 : 0;
    CopiaComentario(A(0).comentarioGeneral, A(1).comentarioGeneral, r_.comentarioGeneral);
    CopiaComentario(A(0).comentarioSolucion, A(1).comentarioSolucion, r_.comentarioSolucion);
  }

  // Half hours are on in a timetable that says so, has a line of half
  // hours or a session half an hour long.
  static bool MediasHoras(const ContenidoHorario& c) {
    return c.mediasHoras || std::any_of(c.sesiones.begin(), c.sesiones.end(),
                                        [](const TSesion& s) { return s.longitud == 1; });
  }

  static void CopiaComentario(const std::array<char, kLongComentarioGeneral>& uno,
                              const std::array<char, kLongComentarioGeneral>& dos,
                              std::array<char, kLongComentarioGeneral>& destino) {
    std::string texto = std::string(uno.data()) + std::string(dos.data());
    texto.resize(std::min<std::size_t>(texto.size(), kLongComentarioFundido));
    destino.fill('\0');
    std::copy(texto.begin(), texto.end(), destino.begin());
  }

  // Both files' cuts, moved with their hours, in order; a timetable keeps six.
  void FundeCortes() {
    std::vector<int> cortes;
    for (int f = 0; f < 2; ++f)
      for (int k = kCabCorte0; k <= kCabCorte5; ++k)
        if (const int corte = Campo(f, k); corte > 0) {
          const int movido = corte + comienzos_[f] - 1;
          if (movido < Cab(kCabHorasDia)) cortes.push_back(movido);
        }
    std::sort(cortes.begin(), cortes.end());
    cortes.erase(std::unique(cortes.begin(), cortes.end()), cortes.end());
    informe_.cortesDescartados = std::max(0, static_cast<int>(cortes.size()) - kNumCortes);
    for (int i = 0; i < kNumCortes; ++i)
      Cab(kCabCorte0 + i) = i < static_cast<int>(cortes.size()) ? cortes[i] : 0;
  }

  // ---- one file ----

  void Anade(int f) {
    const Geometria g = GeometriaDe(f);
    Mapas& m = mapas_[f];
    AnadeNombres(f, m);
    AnadeEntidades(A(f).grupos, r_.grupos, m.grupos, g);
    AnadeEntidades(A(f).profes, r_.profes, m.profes, g);
    AnadeEntidades(A(f).aulas, r_.aulas, m.aulas, g);
    ReindexaEntidades();
    AnadeLineas(f, m, g);
    AnadeFilas(A(f).asigProf, r_.asigProf, m.asigProf, f, [](const TAsigProf& a) { return a.ASIG[0] != '\0'; });
    AnadeFilas(A(f).asigDepart, r_.asigDepart, m.asigDepart, f,
               [](const TAsigDepart& a) { return a.ASIG[0] != '\0' && a.DEPART[0] != '\0'; });
    AnadeConexiones(f);
    AnadeSesiones(f, m, g);
    AnadeTextos(f, m, g);
    AnadeComentarios(f, m);
    if (f == 0) lineasUno_ = static_cast<int>(r_.lineas.size());
  }

  // A record equal by abbreviation to one present before this file is that
  // one; the others are appended under their new index.
  void AnadeNombres(int f, Mapas& m) {
    const Indice previos = indiceNomAsig_;
    m.nomAsig.assign(A(f).nomAsig.size(), -1);
    for (std::size_t i = 0; i < A(f).nomAsig.size(); ++i) {
      const TNomAsig& n = A(f).nomAsig[i];
      if (n.ABREV[0] == '\0') continue;
      if (const auto hallado = previos.find(Texto(n.ABREV)); hallado != previos.end()) {
        m.nomAsig[i] = hallado->second;
        continue;
      }
      m.nomAsig[i] = static_cast<int>(r_.nomAsig.size());
      r_.nomAsig.push_back(n);
      r_.nomAsig.back().ID = m.nomAsig[i];
      indiceNomAsig_.emplace(Texto(n.ABREV), m.nomAsig[i]);
    }
  }

  // A record of the second file taken as one of the first keeps what
  // either file forbids: its grid laid over the first's, its conditions
  // after the first's.
  template <typename Registro>
  void JuntaRestricciones(const Registro& suyo, Registro& fundido, const Geometria& g) {
    g.JuntaCuadro(suyo.cuadro, fundido.cuadro, GeometriaDe(0));
    TCondicionesPref movidas;
    std::memcpy(movidas, suyo.condiciones, sizeof movidas);
    MueveCondiciones(movidas, g.desplazamiento, g.medias);
    if (const int fuera = JuntaCondiciones(movidas, fundido.condiciones); fuera > 0) {
      informe_.condicionesDescartadas += fuera;
      informe_.sinSitioCondiciones.push_back(Nombre(fundido));
    }
  }

  void AnadeEntidades(const std::vector<TEntidad>& origen, std::vector<TEntidad>& destino, std::vector<int>& mapa,
                      const Geometria& g) {
    Indice previos;
    Indexa(destino, previos);
    int numero = 0;
    for (const TEntidad& e : destino) numero = std::max(numero, static_cast<int>(e.N));
    mapa.assign(origen.size(), -1);
    for (std::size_t i = 0; i < origen.size(); ++i) {
      const TEntidad& e = origen[i];
      if (e.ABREV[0] == '\0') continue;
      if (const auto hallado = previos.find(Texto(e.ABREV)); hallado != previos.end()) {
        mapa[i] = hallado->second;
        JuntaRestricciones(e, destino[hallado->second], g);
        continue;
      }
      mapa[i] = static_cast<int>(destino.size());
      TEntidad nueva = e;
      nueva.ID = mapa[i];
      nueva.ocupacion = nullptr;
      if (!previos.empty()) nueva.N = ++numero;
      g.MueveCuadro(e.cuadro, nueva.cuadro);
      MueveCondiciones(nueva.condiciones, g.desplazamiento, g.medias);
      destino.push_back(nueva);
    }
  }

  void ReindexaEntidades() {
    indiceGrupos_.clear();
    indiceProfes_.clear();
    indiceAulas_.clear();
    Indexa(r_.grupos, indiceGrupos_);
    Indexa(r_.profes, indiceProfes_);
    Indexa(r_.aulas, indiceAulas_);
  }

  // A line of the second file equal to one of the first, when the hours
  // overlap, is that line; every other line with a subject is appended.
  void AnadeLineas(int f, Mapas& m, const Geometria& g) {
    m.lineas.assign(A(f).lineas.size(), -1);
    for (std::size_t i = 0; i < A(f).lineas.size(); ++i) {
      const TLineaAsig& l = A(f).lineas[i];
      if (l.ASIG[0] == '\0') continue;
      const std::string clave = ClaveLinea(l);
      if (f == 1 && solapan_) {
        if (const auto igual = clavesLineasUno_.find(clave); igual != clavesLineasUno_.end()) {
          m.lineas[i] = igual->second;
          JuntaRestricciones(l, r_.lineas[igual->second], g);
          continue;
        }
      }
      m.lineas[i] = static_cast<int>(r_.lineas.size());
      r_.lineas.push_back(NuevaLinea(l, f, m.lineas[i], g));
      if (f == 0) clavesLineasUno_.emplace(clave, m.lineas[i]);
    }
  }

  TLineaAsig NuevaLinea(const TLineaAsig& l, int f, int id, const Geometria& g) {
    TLineaAsig nueva = l;
    nueva.ID = id;
    nueva.IdAsig = ResuelveNomAsig(indiceNomAsig_, l.ASIG);
    nueva.IdGrupo = Resuelve(indiceGrupos_, r_.grupos, l.GRUP);
    nueva.IdProfe = Resuelve(indiceProfes_, r_.profes, l.PROF);
    nueva.IdAula = Resuelve(indiceAulas_, r_.aulas, l.AULA[0]);
    nueva.NCON = static_cast<std::int16_t>(NumeroConexion(f, l.NCON));
    nueva.NCONFLEX = static_cast<std::int16_t>(NumeroConexion(f, l.NCONFLEX));
    g.MueveCuadro(l.cuadro, nueva.cuadro);
    MueveCondiciones(nueva.condiciones, g.desplazamiento, g.medias);
    return nueva;
  }

  // ---- connection numbers ----

  // The first file keeps its numbers; the second's n keeps n unless the
  // first uses it or it was given to another, else takes the lowest number
  // nobody holds. Decided once per n, for its lines and its sessions alike.
  // When no number is left the merge is refused: a connection is never
  // dropped.
  int NumeroConexion(int f, int n) {
    if (n < kPrimeraConexion || n > kUltimaConexion) return n;
    if (f == 0) {
      usadaUno_[n] = true;
      return n;
    }
    if (nuevoNumero_[n] > 0) return nuevoNumero_[n];
    int numero = n;
    if (usadaUno_[n] || dada_[n]) {
      numero = kPrimeraConexion;
      while (numero <= kUltimaConexion && (usadaUno_[numero] || dada_[numero])) ++numero;
      if (numero > kUltimaConexion) {
        sinNumeroConexion_ = true;
        return kVacio;
      }
    }
    dada_[numero] = true;
    nuevoNumero_[n] = numero;
    return numero;
  }

  // The second file's connection headers go under the numbers its
  // connections took.
  void AnadeConexiones(int f) {
    if (f == 0) return;
    for (int n = kPrimeraConexion; n <= kUltimaConexion; ++n) {
      const int numero = nuevoNumero_[n];
      if (numero <= 0 || n >= static_cast<int>(A(f).conexiones.size())) continue;
      r_.conexiones[numero] = A(f).conexiones[n];
      VaciaMatriz(r_.conexiones[numero]);
    }
  }

  // ---- teacher-allocation and department rows ----

  template <typename Fila, typename EnUso>
  void AnadeFilas(const std::vector<Fila>& origen, std::vector<Fila>& destino, std::vector<int>& mapa, int f,
                  EnUso enUso) {
    const int delPrimero = f == 0 ? 0 : static_cast<int>(destino.size());
    std::unordered_map<std::string, int> presentes;
    for (int i = 0; f == 1 && solapan_ && i < delPrimero; ++i)
      presentes.emplace(ClaveFila(destino[i], destino[i].IdAsig), i);
    mapa.assign(origen.size(), -1);
    for (std::size_t i = 0; i < origen.size(); ++i) {
      const Fila& fila = origen[i];
      if (!enUso(fila)) continue;
      const int asignatura = ResuelveNomAsig(indiceNomAsig_, fila.ASIG);
      if (const auto igual = presentes.find(ClaveFila(fila, asignatura)); igual != presentes.end()) {
        mapa[i] = igual->second;
        continue;
      }
      mapa[i] = static_cast<int>(destino.size());
      Fila nueva = fila;
      nueva.ID = mapa[i];
      nueva.IdAsig = asignatura;
      for (auto& profe : nueva.IdProfes) profe = Remapea(mapas_[f].profes, profe);
      destino.push_back(nueva);
    }
  }

  // ---- sessions ----

  // The members of the ring of session i, following its links.
  static std::vector<int> Anillo(const std::vector<TSesion>& sesiones, int i) {
    std::vector<int> miembros{i};
    for (int s = sesiones[i].siguiente; s != i && s >= 0 && s < static_cast<int>(sesiones.size());
         s = sesiones[s].siguiente) {
      if (miembros.size() > sesiones.size()) break;
      miembros.push_back(s);
    }
    return miembros;
  }

  static bool LineaReal(int linea, std::size_t lineas) {
    return linea >= 0 && linea < kIndeterminado && linea < static_cast<int>(lineas);
  }

  // Rings holding a session of a line without a record of its own are left
  // out; the others are appended whole, their links kept.
  void AnadeSesiones(int f, Mapas& m, const Geometria& g) {
    const std::vector<TSesion>& sesiones = A(f).sesiones;
    const int n = static_cast<int>(sesiones.size());
    std::vector<bool> fuera(n, false), visto(n, false);
    for (int i = 0; i < n; ++i) {
      if (visto[i]) continue;
      const std::vector<int> anillo = Anillo(sesiones, i);
      // A line of the second file taken as one of the first has its rings there.
      const bool sinLinea = std::any_of(anillo.begin(), anillo.end(), [&](int s) {
        const int linea = sesiones[s].linea;
        if (!LineaReal(linea, A(f).lineas.size())) return false;
        return m.lineas[linea] < 0 || (f == 1 && m.lineas[linea] < lineasUno_);
      });
      for (const int s : anillo) {
        visto[s] = true;
        fuera[s] = sinLinea;
      }
    }
    m.sesiones.assign(n, -1);
    int siguiente = static_cast<int>(r_.sesiones.size());
    for (int i = 0; i < n; ++i)
      if (!fuera[i]) m.sesiones[i] = siguiente++;
    for (int i = 0; i < n; ++i)
      if (!fuera[i]) r_.sesiones.push_back(NuevaSesion(sesiones[i], f, m, g));
  }

  TSesion NuevaSesion(const TSesion& s, int f, const Mapas& m, const Geometria& g) {
    TSesion nueva = s;
    nueva.linea = LineaReal(s.linea, A(f).lineas.size()) ? m.lineas[s.linea] : kVacio;
    nueva.asig = Remapea(m.nomAsig, s.asig);
    for (std::int32_t TSesion::*campo : {&TSesion::grupo, &TSesion::grupoReasig})
      nueva.*campo = Remapea(m.grupos, s.*campo);
    for (std::int32_t TSesion::*campo :
         {&TSesion::profe, &TSesion::profeElegido, &TSesion::profeElegidoGuardado, &TSesion::profeReasig})
      nueva.*campo = Remapea(m.profes, s.*campo);
    for (std::int32_t TSesion::*campo :
         {&TSesion::aula, &TSesion::aulaElegida, &TSesion::aulaElegidaGuardada, &TSesion::aulaReasig})
      nueva.*campo = Remapea(m.aulas, s.*campo);
    nueva.filaAsigProf = Remapea(m.asigProf, s.filaAsigProf);
    nueva.siguiente = m.sesiones[s.siguiente];
    nueva.posicion = g.Ranura(s.posicion, s.longitud);
    // Offsets count steps: a whole-hour file's step is two half-slots, a
    // half-hour timetable's one.
    const int escala = MediasHoras(A(f)) || !r_.mediasHoras ? 1 : 2;
    const auto escalado = [escala](std::int16_t pasos) {
      return pasos > 0 && pasos < kIndeterminado / 2 ? static_cast<std::int16_t>(pasos * escala) : pasos;
    };
    nueva.desplBloque = escalado(s.desplBloque);
    nueva.desplSegmento = escalado(s.desplSegmento);
    nueva.NCON = static_cast<std::int16_t>(NumeroConexion(f, s.NCON));
    nueva.NCONFLEX = static_cast<std::int16_t>(NumeroConexion(f, s.NCONFLEX));
    return nueva;
  }

  // ---- free texts and comments ----

  void AnadeTextos(int f, const Mapas& m, const Geometria& g) {
    for (const TextoLibreLeido& leido : A(f).textos) {
      TextoLibreLeido nuevo = leido;
      TTextoLibre& t = nuevo.texto;
      t.posicion = static_cast<std::int16_t>(g.Ranura(t.posicion, 1));
      t.profe = Remapea(m.profes, t.profe);
      t.grupo = Remapea(m.grupos, t.grupo);
      t.aula = Remapea(m.aulas, t.aula);
      r_.textos.push_back(nuevo);
    }
  }

  // The first file's comment of an entity wins over the second's.
  void AnadeComentarios(int f, const Mapas& m) {
    for (const TComentario& c : A(f).comentarios) {
      const std::vector<int>* mapa = c.tipo == kTipoProfe   ? &m.profes
                                     : c.tipo == kTipoGrupo ? &m.grupos
                                     : c.tipo == kTipoAula  ? &m.aulas
                                                            : nullptr;
      if (!mapa || c.entidad < 0 || c.entidad >= kIndeterminado) continue;
      const int entidad = Remapea(*mapa, c.entidad);
      if (entidad == kVacio || !comentados_.insert(std::string(1, c.tipo) + std::to_string(entidad)).second)
        continue;
      TComentario nuevo = c;
      nuevo.entidad = entidad;
      r_.comentarios.push_back(nuevo);
    }
  }

  // ---- placing again ----

  // A ring is placed whole or not at all; a ring meeting an earlier one of
  // its group, teacher or room at the same time in its frame, or filling a
  // room past its capacity, is left unplaced. The last rings go first.
  void ColocaDeNuevo() {
    std::vector<TSesion>& s = r_.sesiones;
    std::vector<bool> visto(s.size(), false);
    for (int i = static_cast<int>(s.size()) - 1; i >= 0; --i) {
      if (visto[i]) continue;
      const std::vector<int> anillo = Anillo(s, i);
      for (const int k : anillo) visto[k] = true;
      if (!Ocupa(anillo)) Quita(anillo);
    }
  }

  bool Ocupa(const std::vector<int>& anillo) {
    const std::vector<TSesion>& s = r_.sesiones;
    std::vector<int> reales;
    for (const int k : anillo)
      if (LineaReal(s[k].linea, r_.lineas.size())) reales.push_back(k);
    const auto colocada = [&](int k) { return s[k].posicion >= 0; };
    if (reales.empty() || std::none_of(reales.begin(), reales.end(), colocada)) return false;
    if (!std::all_of(reales.begin(), reales.end(), colocada)) return false;
    std::unordered_set<long long> personas;
    std::unordered_map<long long, int> aulas;  // cell -> capacity
    for (const int k : reales) Celdas(s[k], personas, aulas);
    for (const long long c : personas)
      if (ocupadas_.count(c)) return false;
    for (const auto& [c, capacidad] : aulas)
      if (usosAula_[c] >= capacidad) return false;
    ocupadas_.insert(personas.begin(), personas.end());
    for (const auto& [c, capacidad] : aulas) ++usosAula_[c];
    return true;
  }

  // The cells a session takes: of its group and teacher in its frame, of
  // its room with the room's capacity there.
  void Celdas(const TSesion& t, std::unordered_set<long long>& personas,
              std::unordered_map<long long, int>& aulas) const {
    const int grupo = EnVigor(r_.grupos, t.grupoReasig, t.grupo, kVacio);
    const int profe = EnVigor(r_.profes, t.profeReasig, t.profe, t.profeElegido);
    const int aula = EnVigor(r_.aulas, t.aulaReasig, t.aula, t.aulaElegida);
    constexpr long long kCeldas = static_cast<long long>(gCapasOcupacion) * gRanurasMax;
    const long long marco = static_cast<long long>(t.marco) * gRanurasMax;
    for (int c = t.posicion; c < t.posicion + t.longitud && c < gRanurasMax; ++c) {
      if (grupo >= 0) personas.insert(grupo * kCeldas + marco + c);
      if (profe >= 0) personas.insert((gMaxGrupos + static_cast<long long>(profe)) * kCeldas + marco + c);
      if (aula >= 0)
        aulas[static_cast<long long>(aula) * gRanurasMax + c] =
            std::min(CapacidadAula(r_.aulas[aula].cuadro, c, 1), kCapasAula);
    }
  }

  void Quita(const std::vector<int>& anillo) {
    for (const int k : anillo) {
      r_.sesiones[k].posicion = kSinPosicion;
      r_.sesiones[k].flags &= static_cast<std::uint8_t>(~(TSesion::kFijada | TSesion::kMarcada));
    }
  }

  // ---- the result ----

  void Cuenta() {
    Cab(kCabNumNomAsig) = static_cast<int>(r_.nomAsig.size());
    Cab(kCabNumGrupos) = static_cast<int>(r_.grupos.size());
    Cab(kCabNumProfes) = static_cast<int>(r_.profes.size());
    Cab(kCabNumAulas) = static_cast<int>(r_.aulas.size());
    Cab(kCabNumLineas) = static_cast<int>(r_.lineas.size());
    Cab(kCabNumAsigProf) = static_cast<int>(r_.asigProf.size());
    Cab(kCabNumAsigDepart) = static_cast<int>(r_.asigDepart.size());
    Cab(kCabUltimaSesion) = static_cast<int>(r_.sesiones.size()) - 1;
    Cab(kCabNumTextosLibres) = static_cast<int>(r_.textos.size());
    Cab(kCabMediasHoras) = std::max(Cab(kCabMediasHoras), r_.mediasHoras);
  }

  // The checks every file passes before the model takes it.
  FalloLectura Comprueba() const {
    if (const F f = CompruebaCabecera(r_.cabecera); f != F::Ninguno) return f;
    if (!AnillosCerrados(r_.sesiones)) return F::Danado;
    const int semana = kMediasPorHora * r_.cabecera.campos[kCabDias] * r_.cabecera.campos[kCabHorasDia];
    const auto dentro = [semana](int p) { return p == kSinPosicion || (p >= 0 && p < semana); };
    for (const TSesion& s : r_.sesiones)
      if (!dentro(s.posicion)) return F::Danado;
    for (const TextoLibreLeido& t : r_.textos)
      if (!dentro(t.texto.posicion)) return F::Danado;
    return F::Ninguno;
  }

  std::array<const ContenidoHorario*, 2> archivos_;
  std::array<int, 2> comienzos_;
  ContenidoHorario& r_;
  InformeFusion informe_;
  bool solapan_ = false;
  bool sinNumeroConexion_ = false;
  std::array<Mapas, 2> mapas_;
  Indice indiceNomAsig_, indiceGrupos_, indiceProfes_, indiceAulas_;
  std::unordered_map<std::string, int> clavesLineasUno_;
  int lineasUno_ = 0;
  std::array<bool, gMaxConexiones> usadaUno_{}, dada_{};
  std::array<int, gMaxConexiones> nuevoNumero_{};
  std::unordered_set<std::string> comentados_;
  std::unordered_set<long long> ocupadas_;
  std::unordered_map<long long, int> usosAula_;
};

}  // namespace

DiaFusionado DiaDeFusion(int comienzo1, int horas1, int comienzo2, int horas2) {
  DiaFusionado dia;
  dia.primera = comienzo2 > 0 && comienzo2 < comienzo1 ? comienzo2 : comienzo1;
  // In a wider type, kept to an int: any start typed must not overflow.
  using Largo = long long;
  const Largo ultima = std::max(Largo{comienzo1} + horas1, comienzo2 > 0 ? Largo{comienzo2} + horas2 : 0) - 1;
  dia.ultima = static_cast<int>(
      std::clamp<Largo>(ultima, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  return dia;
}

InformeFusion FundeHorarios(const ContenidoHorario& uno, const ContenidoHorario& dos,
                            const ComienzosFusion& comienzos, ContenidoHorario& fundido) {
  return Fusion(uno, dos, comienzos, fundido).Funde();
}

bool EtiquetaDesde(std::string_view etiqueta, char desde) {
  return etiqueta.size() > kPosVersionEtiqueta && etiqueta.size() > kLongProductoEtiqueta &&
         platform::ansiEqualNoCase(etiqueta.substr(0, kLongProductoEtiqueta), kProductoEtiqueta) &&
         etiqueta[kPosVersionEtiqueta] >= desde;
}

}  // namespace exchange
