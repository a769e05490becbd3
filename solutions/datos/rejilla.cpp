#include "solutions/datos/rejilla.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/cadenas.h"
#include "engine/textoslibres.h"
#include "shell/archivos/formato_horario.h"
#include "shell/config/configuracion.h"

namespace {

constexpr int kPixelesPulgada = 96;  // the logical screen
constexpr int kPuntosPulgada = 72;
constexpr int kPuntosFuenteDefecto = 10;
constexpr int kMaxLineasCelda = 10;
constexpr int kMaxPixeles = 10000;      // as the settings files keep designer sizes
constexpr int kAnchoCeldaPantalla = 20; // the screen grid widens the designer's cell
constexpr int kMinutosHora = 60;
constexpr int kMinutosEntreDias = 10;   // all-entities views part the days by this
constexpr int kHuecoSinMedir = 100000;
constexpr int kAnchoMinimoLeyenda = 10;
constexpr int kMargenColumnaHoras = 10;
constexpr int kMargenLeyendaMarco1 = 2;
constexpr int kLineasColumnaProfes = 15;
constexpr int kLineasColumnaOtros = 4;
constexpr int kLineasCabecera = 2;
constexpr int kLineasCabeceraDosMarcos = 3;
// Single views: the day names' row, one text line and a margin.
constexpr int kMargenCabeceraIndividual = 4;
constexpr int kAnchoLineaRejilla = 1;   // the grid's own lines between cells
constexpr int kFraccionNombres = 3;     // a fitted names column takes at most this part of the width

// Minutes to pixels at pixelesHora pixels an hour, truncated toward zero.
int Pixeles(int minutos, int pixelesHora) {
  return static_cast<int>(static_cast<std::int64_t>(minutos) * pixelesHora / kMinutosHora);
}

int HorasDia() { return std::clamp(gHorasDia, 1, kMaxHorasDia); }
int FranjasDia() { return HorasDia() * 2; }
int NumDias() { return std::clamp(gNumDias, 1, kMaxDias); }
int MediasHoras() { return gMediasHoras ? 1 : 0; }

// The frames in use; with none marked (no key resolution yet), the first.
void MarcaMarcos(TGeometriaRejilla& g) {
  for (int f = 0; f < gCapasOcupacion; ++f) g.MarcoEnUso[f] = gDosMarcos ? gMarcosUsados[f] != 0 : f == 0;
  if (std::none_of(g.MarcoEnUso.begin(), g.MarcoEnUso.end(), [](bool u) { return u; })) g.MarcoEnUso[0] = true;
  g.MarcoBase = g.MarcoEnUso[0] ? 0 : 1;
}

// The frame in use other than the base one, or -1.
int OtroMarco(const TGeometriaRejilla& g) {
  const int otro = 1 - g.MarcoBase;
  return g.MarcoEnUso[otro] ? otro : -1;
}

template <typename F>
void ParaCadaMarco(const TGeometriaRejilla& g, F&& hacer) {
  for (int f = 0; f < gCapasOcupacion; ++f)
    if (g.MarcoEnUso[f]) hacer(f);
}

const TFilaHoras& FilaHorasRejilla(int marco, int franja) { return gTablaHoras[marco][franja]; }

void Coloca(TGeometriaRejilla& g, int marco, int indice, int pos, int tam) {
  g.PosRejilla[marco][indice] = pos;
  g.TamRejilla[marco][indice] = tam;
}

// ---- single views: one row per half-hour row of the day ----

void PosicionesFilas(TGeometriaRejilla& g, int altoLinea) {
  const int pixelesHora = g.AltoCelda * (MediasHoras() + 1);
  int deficit = 0;  // what short rows grew so far; runs on through the frames
  ParaCadaMarco(g, [&](int f) {
    for (int h = 0; h < FranjasDia(); h += g.Paso) {
      const TFilaHoras& fila = FilaHorasRejilla(f, h);
      const int pos = Pixeles(fila.minutoInicio, pixelesHora) + deficit;
      int tam = std::max(Pixeles(fila.minutosDuracion, pixelesHora), 0);
      if (tam < altoLinea) {
        deficit += altoLinea - tam;
        tam = altoLinea;
      }
      Coloca(g, f, h, pos, tam);
    }
  });
}

// The smallest gap, over the frames in use, between index a's end and index
// b's start.
int Hueco(const TGeometriaRejilla& g, int a, int b) {
  int hueco = kHuecoSinMedir;
  ParaCadaMarco(g, [&](int f) { hueco = std::min(hueco, g.Pos(f, b) - (g.Pos(f, a) + g.Tam(f, a))); });
  return hueco;
}

// Whole hours of the gap after index a are taken out of every position from
// index b up to (and with) ultimo, in steps of the period.
void Acorta(TGeometriaRejilla& g, int a, int b, int ultimo, int pixelesHora) {
  const int horas = Hueco(g, a, b) / pixelesHora;
  if (horas < 1) return;
  ParaCadaMarco(g, [&](int f) {
    for (int j = b; j <= ultimo; j += g.Paso) g.PosRejilla[f][j] -= horas * pixelesHora;
  });
}

void AcortaDescansosFilas(TGeometriaRejilla& g) {
  const int pixelesHora = g.AltoCelda * (MediasHoras() + 1);
  const int ultimo = FranjasDia() - g.Paso;
  for (int h = 0; h < ultimo; h += g.Paso) Acorta(g, h, h + g.Paso, ultimo, pixelesHora);
}

// The widest caption of the shown rows of a frame, at least 10.
int AnchoLeyendas(const TGeometriaRejilla& g, int marco, const MedidaTexto& anchoTexto) {
  int ancho = kAnchoMinimoLeyenda;
  for (int h = g.K; h < g.HoraHasta * 2; h += g.Paso) ancho = std::max(ancho, anchoTexto(LeyendaHora(marco, h)));
  return ancho;
}

// Of the last row or column: how much later the other frame ends there.
int ExcesoOtroMarco(const TGeometriaRejilla& g, int indice) {
  const int otro = OtroMarco(g);
  if (otro < 0) return 0;
  const int base = g.MarcoBase;
  return std::max((g.Pos(otro, indice) + g.Tam(otro, indice)) - (g.Pos(base, indice) + g.Tam(base, indice)), 0);
}

// The size of the grid row or column of geometry index i, below n: up to
// the next one's start, the last its own extent.
int Medida(const TGeometriaRejilla& g, int i, int n) {
  const int b = g.MarcoBase;
  const int medida = i + g.Paso < n ? g.Pos(b, i + g.Paso) - g.Pos(b, i) : g.Tam(b, i) + ExcesoOtroMarco(g, i);
  return std::max(medida, 0);
}

void MedidasIndividual(TGeometriaRejilla& g, const TFormatoHorario& formato, const MedidaTexto& anchoTexto) {
  const int w0 = AnchoLeyendas(g, g.MarcoBase, anchoTexto);
  const int otro = OtroMarco(g);
  const int w1 = otro >= 0 ? AnchoLeyendas(g, otro, anchoTexto) : 0;
  g.AnchoColumnaHoras = w0 + kMargenLeyendaMarco1;
  const int columna0 = formato.OcultarColumnaHoras ? 0 : w0 + w1 + kMargenColumnaHoras;
  g.AnchoColumnas.assign(g.NumDias + 1, std::max(g.AnchoCelda - 1, 0));
  g.AnchoColumnas[0] = columna0;

  const int filas = g.NumHorasVistas * (MediasHoras() + 1);
  g.AltoFilas.assign(1, g.AltoTexto + kMargenCabeceraIndividual);
  for (int r = 0; r < filas; ++r) {
    const int h = g.K + r * g.Paso;
    g.AltoFilas.push_back(Medida(g, h, g.HoraHasta * 2));
  }
}

// ---- all-entities views: one column per period of every day ----

int IndiceColumna(const TGeometriaRejilla& g, int dia, int franja) {
  return dia * g.NumHorasVistas * 2 + franja - g.K;
}

int ColumnasUsadas(const TGeometriaRejilla& g) { return g.NumDias * g.NumHorasVistas * 2; }

void PosicionesColumnas(TGeometriaRejilla& g) {
  const int pixelesHora = g.AnchoCelda * (MediasHoras() + 1);
  const int base = Pixeles(FilaHorasRejilla(g.MarcoBase, g.K).minutoInicio, pixelesHora);
  const int separacion = Pixeles(kMinutosEntreDias, pixelesHora);
  int acumulado = 0;  // where the previous day ended
  for (int d = 0; d < g.NumDias; ++d) {
    int fin = 0;
    for (int h = g.K; h < g.HoraHasta * 2; h += g.Paso) {
      ParaCadaMarco(g, [&](int f) {
        const TFilaHoras& fila = FilaHorasRejilla(f, h);
        const int pos = Pixeles(fila.minutoInicio, pixelesHora) + acumulado - base + (d > 0 ? separacion : 0);
        const int tam = std::max(Pixeles(fila.minutosDuracion, pixelesHora), 0);
        Coloca(g, f, IndiceColumna(g, d, h), pos, tam);
        fin = std::max(fin, pos + tam);
      });
    }
    acumulado = fin;
  }
}

// A day's last period is followed by the next day's first column, which a
// shortening pulls along; the next day's own pass then finds the rest of the
// gap. After the last day there is no column to pull.
void AcortaDescansosColumnas(TGeometriaRejilla& g) {
  const int pixelesHora = g.AnchoCelda * (MediasHoras() + 1);
  const int ultima = ColumnasUsadas(g) - g.Paso;
  for (int d = 0; d < g.NumDias; ++d) {
    const int finDia = std::min(IndiceColumna(g, d, g.HoraHasta * 2), ultima);
    for (int h = g.K; h < g.HoraHasta * 2; h += g.Paso) {
      const int c = IndiceColumna(g, d, h);
      if (c + g.Paso > ultima) break;
      Acorta(g, c, c + g.Paso, finDia, pixelesHora);
    }
  }
}

int AnchoColumnaNombres(const TGeometriaRejilla& g) {
  return g.AltoTexto * (ClaseVista(g.Vista) == kVistaProfe ? kLineasColumnaProfes : kLineasColumnaOtros);
}

// anchoNombres: the names column's width when more than the layout's.
void MedidasTodas(TGeometriaRejilla& g, int anchoNombres) {
  const int lineasCabecera = g.MarcoEnUso[1] ? kLineasCabeceraDosMarcos : kLineasCabecera;
  g.AnchoColumnas.assign(1, std::max(AnchoColumnaNombres(g), anchoNombres));
  for (int i = 0; i < ColumnasUsadas(g); i += g.Paso) g.AnchoColumnas.push_back(Medida(g, i, ColumnasUsadas(g)));
  g.AltoFilas.assign(g.Entidades.size() + 1, std::max(g.AltoCelda - 1, 0));
  g.AltoFilas[0] = g.AltoTexto * lineasCabecera;
}

// ---- what lies in a cell ----

struct CeldaRejilla {
  TTipoVista vista;
  int entidad, dia, franja;
};

bool EntidadDeVista(TTipoVista vista, int entidad) {
  return entidad >= 0 && entidad < NumEntidadesVista(vista) && ArrayVista(vista) != nullptr;
}

// The occupancy entry of the cell in a layer: a session index, or -1.
int SesionEnCapa(const CeldaRejilla& c, int capa) {
  if (!EntidadDeVista(c.vista, c.entidad) || c.franja < 0 || c.franja >= FranjasDia() || c.dia < 0) return -1;
  const int ranura = c.dia * FranjasDia() + c.franja;
  const std::int32_t* ocupacion = ArrayVista(c.vista)[c.entidad].ocupacion;
  if (ocupacion == nullptr || ranura >= gRanurasMax) return -1;
  const int s = ocupacion[capa * gRanurasMax + ranura];
  return s >= 0 && s <= gUltimaSesion && DameSesion(s) != nullptr ? s : -1;
}

int MarcoSesion(int s) { return DameSesion(s)->marco == 1 ? 1 : 0; }

bool EsAula(const CeldaRejilla& c) { return ClaseVista(c.vista) == kVistaAula; }
int CapasCelda(const CeldaRejilla& c) { return EsAula(c) ? kCapasAula : 1; }
// Teachers and groups keep one layer per frame; a room's layers are its
// simultaneous uses, of either frame.
int Capa(const CeldaRejilla& c, int marco, int n) { return EsAula(c) ? n : marco; }

bool TextoDeMarco(const CeldaRejilla& c, int marco) {
  const int t = BuscaTextoLibre(c.dia, c.franja, ArrayVista(c.vista), c.entidad);
  const TTextoLibre* texto = DameTextoLibre(t);
  return texto != nullptr && MarcoTextoLibre(*texto) == marco;
}

// The cell holds something of the frame: a session of it in a layer, or a
// text of it where a layer holds no session.
bool ContenidoDeMarco(const CeldaRejilla& c, int marco) {
  bool capaLibre = false;
  for (int n = 0; n < CapasCelda(c); ++n) {
    const int s = SesionEnCapa(c, Capa(c, marco, n));
    if (s >= 0 && MarcoSesion(s) == marco) return true;
    capaLibre = capaLibre || s < 0;
  }
  return capaLibre && TextoDeMarco(c, marco);
}

// The session the selection shows: the frame's layer, or a room's first
// layer that holds a session of the frame.
int SesionDeCelda(const CeldaRejilla& c, int marco) {
  if (!EsAula(c)) return SesionEnCapa(c, marco);
  for (int n = 0; n < kCapasAula; ++n) {
    const int s = SesionEnCapa(c, n);
    if (s >= 0 && MarcoSesion(s) == marco) return s;
  }
  return -1;
}

// ---- hit testing ----

// Along one axis of the grid: the line (column or row) under pixel p, with
// the fixed line 0 first and then the lines from `primera` on, each followed
// by a grid line that counts as its own; -1 outside the lines or when the
// line found does not end inside the client's `limite`.
int LineaEnPixel(const std::vector<int>& medidas, int primera, int p, int limite) {
  if (p < 0) return -1;
  int inicio = 0;
  const int n = static_cast<int>(medidas.size());
  for (int i = 0; i < n; i = i == 0 ? std::max(primera, 1) : i + 1) {
    const int fin = inicio + medidas[i];
    if (p < fin + kAnchoLineaRejilla) return fin <= limite ? i : -1;
    inicio = fin + kAnchoLineaRejilla;
  }
  return -1;
}

// A row or column of the geometry that may be selected.
struct Candidata {
  int indice, dia, franja;
};

struct Hallazgo {
  Candidata celda;
  int marco;
};

struct Busqueda {
  const TGeometriaRejilla& g;
  int entidad;
  int punto;    // y (single) or x (all), less the fixed line
  int offset;
  int pista;
  int marcoDefecto;

  bool Contiene(int marco, int indice) const {
    const int tam = g.Tam(marco, indice);
    if (tam == kSinGeometria) return false;
    const int pos = g.Pos(marco, indice) - offset;
    return pos <= punto && punto < pos + tam;
  }
  bool Contenido(const Candidata& c, int marco) const {
    return ContenidoDeMarco({g.Vista, entidad, c.dia, c.franja}, marco);
  }

  // With a hint, that frame's line under the point; otherwise the first,
  // frame by frame, that holds something of its frame, else the default
  // frame's line.
  std::optional<Hallazgo> Busca(const std::vector<Candidata>& candidatas) const {
    const auto primera = [&](int marco, bool conContenido) -> std::optional<Hallazgo> {
      for (const Candidata& c : candidatas)
        if (Contiene(marco, c.indice) && (!conContenido || Contenido(c, marco))) return Hallazgo{c, marco};
      return std::nullopt;
    };
    if (pista >= 0) return primera(pista, false);
    for (int f = 0; f < gCapasOcupacion; ++f) {
      if (!g.MarcoEnUso[f]) continue;
      if (auto h = primera(f, true)) return h;
    }
    return primera(marcoDefecto, false);
  }
};

// Where a click that finds nothing by content lands: the base frame; in a
// group's own timetable, the group's frame when it is in use.
int MarcoDefectoIndividual(const TGeometriaRejilla& g, int entidad) {
  if (ClaseVista(g.Vista) != kVistaGrupo) return g.MarcoBase;
  const int propio = MarcoPropioGrupo(entidad);
  return g.MarcoEnUso[propio] ? propio : g.MarcoBase;
}

std::vector<Candidata> FilasIndividual(const TGeometriaRejilla& g, int dia) {
  std::vector<Candidata> filas;
  for (int h = g.K; h < g.HoraHasta * 2; h += g.Paso) filas.push_back({h, dia, h});
  return filas;
}

std::vector<Candidata> ColumnasTodas(const TGeometriaRejilla& g, int columnaIzq) {
  std::vector<Candidata> columnas;
  const int porDia = g.NumHorasVistas * 2;
  for (int c = std::max(columnaIzq, 1); c < g.Columnas(); ++c) {
    const int i = (c - 1) * g.Paso;
    columnas.push_back({i, i / porDia, i % porDia + g.K});
  }
  return columnas;
}

struct Seleccion {
  int entidad, dia, franja, marco, sesion;
};

std::optional<Seleccion> Selecciona(const Busqueda& b, const std::vector<Candidata>& candidatas) {
  const std::optional<Hallazgo> h = b.Busca(candidatas);
  if (!h) return std::nullopt;
  const Candidata& c = h->celda;
  return Seleccion{b.entidad, c.dia, c.franja, h->marco, SesionDeCelda({b.g.Vista, b.entidad, c.dia, c.franja}, h->marco)};
}

int PistaValida(int pista) { return pista == 0 || pista == 1 ? pista : -1; }

std::optional<Seleccion> SeleccionIndividual(const TGeometriaRejilla& g, const TVentanaRejilla& v, int columna,
                                             int fila, int entidad, int pista, int Y) {
  if (!EntidadDeVista(g.Vista, entidad)) return std::nullopt;
  const int dia = std::max(columna, 1) - 1;
  // The header row stands for the first row on screen.
  const int y = fila == 0 ? 0 : Y - g.AltoFilas[0];
  const Busqueda b{g, entidad, y, OffsetRejilla(g, v), PistaValida(pista), MarcoDefectoIndividual(g, entidad)};
  return Selecciona(b, FilasIndividual(g, dia));
}

std::optional<Seleccion> SeleccionTodas(const TGeometriaRejilla& g, const TVentanaRejilla& v, int columna,
                                        int fila, int pista, int X) {
  if (g.Entidades.empty()) return std::nullopt;
  const int r = std::clamp(fila, 1, static_cast<int>(g.Entidades.size()));
  const int entidad = g.Entidades[r - 1];
  if (!EntidadDeVista(g.Vista, entidad)) return std::nullopt;
  // The names column stands for the first column on screen.
  const int x = columna == 0 ? 0 : X - g.AnchoColumnas[0];
  const Busqueda b{g, entidad, x, OffsetRejilla(g, v), PistaValida(pista), g.MarcoBase};
  return Selecciona(b, ColumnasTodas(g, v.ColumnaIzq));
}

}  // namespace

int MarcoPropioGrupo(int grupo) {
  if (!gDosMarcos || gGrupos == nullptr || grupo < 0 || grupo >= NumEntidadesVista(kVistaGrupo)) return 0;
  const int marco = gGrupos[grupo].BANDAH;
  return marco == 0 || marco == 1 ? marco : 0;
}

int TGeometriaRejilla::Pos(int marco, int indice) const {
  if (marco < 0 || marco >= gCapasOcupacion || indice < 0 || indice >= gRanurasMax) return kSinGeometria;
  return PosRejilla[marco][indice];
}

int TGeometriaRejilla::Tam(int marco, int indice) const {
  if (marco < 0 || marco >= gCapasOcupacion || indice < 0 || indice >= gRanurasMax) return kSinGeometria;
  return TamRejilla[marco][indice];
}

int AltoTexto(const Fuente& fuente) {
  const int puntos = fuente.porDefecto || fuente.puntos < 1 ? kPuntosFuenteDefecto : fuente.puntos;
  const int altoFuente = (puntos * kPixelesPulgada + kPuntosPulgada / 2) / kPuntosPulgada;
  return altoFuente * kPixelesPulgada / kPuntosPulgada;
}

void AcotaFormatoRejilla(TFormatoHorario& formato) {
  formato.NumLineas = std::clamp(formato.NumLineas, 1, kMaxLineasCelda);
  formato.AltoLinea = std::clamp(formato.AltoLinea, 1, kMaxPixeles);
  formato.AnchoCelda = std::clamp(formato.AnchoCelda, 1, kMaxPixeles);
  formato.HoraHasta = std::clamp(formato.HoraHasta, 1, HorasDia());
  formato.HoraDesde = std::clamp(formato.HoraDesde, 1, formato.HoraHasta);
}

namespace {

// The size of one cell on screen: the layout's, or grown to the window.
struct CeldaPantalla {
  int ancho = 0;
  int alto = 0;
};

CeldaPantalla CeldaDeFormato(const TFormatoHorario& formato) {
  return {formato.AnchoCelda + kAnchoCeldaPantalla, formato.NumLineas * formato.AltoLinea};
}

// The geometry with cells of that size; the layout already clamped.
TGeometriaRejilla Dispone(const TFormatoHorario& formato, TTipoVista vista, const std::vector<int>& entidades,
                          const MedidaTexto& anchoTexto, CeldaPantalla celda, int anchoNombres = 0) {
  TGeometriaRejilla g;
  g.Vista = vista;
  if (!EsVistaIndividual(vista)) g.Entidades = entidades;
  g.NumDias = NumDias();
  g.Paso = 2 - MediasHoras();
  g.K = (formato.HoraDesde - 1) * 2;
  g.HoraHasta = formato.HoraHasta;
  g.NumHorasVistas = formato.HoraHasta - formato.HoraDesde + 1;
  g.AltoTexto = AltoTexto(formato.Fuentes[kFuenteBase]);
  g.AltoCelda = celda.alto;
  g.AnchoCelda = celda.ancho;
  g.AltoLinea = std::max(celda.alto / formato.NumLineas, 1);
  g.EscalaAncho = static_cast<float>(celda.ancho - kAnchoCeldaPantalla) / static_cast<float>(formato.AnchoCelda);
  g.EscalaAlto = static_cast<float>(g.AltoLinea) / static_cast<float>(formato.AltoLinea);
  g.PixelesMinutoFilas = static_cast<float>(g.AltoCelda * (MediasHoras() + 1)) / kMinutosHora;
  g.PixelesMinutoColumnas = static_cast<float>(g.AnchoCelda * (MediasHoras() + 1)) / kMinutosHora;
  MarcaMarcos(g);
  for (auto& marco : g.PosRejilla) marco.fill(kSinGeometria);
  for (auto& marco : g.TamRejilla) marco.fill(kSinGeometria);

  if (EsVistaIndividual(vista)) {
    PosicionesFilas(g, g.AltoLinea);
    AcortaDescansosFilas(g);
    MedidasIndividual(g, formato, anchoTexto);
  } else {
    PosicionesColumnas(g);
    AcortaDescansosColumnas(g);
    MedidasTodas(g, anchoNombres);
  }
  return g;
}

int Total(const std::vector<int>& medidas) {
  int total = 0;
  for (int m : medidas) total += m;
  return total + std::max(static_cast<int>(medidas.size()) - 1, 0) * kAnchoLineaRejilla;
}

// The largest size from desde up to kMaxPixeles whose grid still fits
// limite, as total measures it; desde itself when even that does not fit.
// The grid grows with its cells (the shortened breaks may lose a pixel to
// rounding, never more), so halving the range finds it.
int MayorQueCabe(int desde, int limite, const std::function<int(int)>& total) {
  if (total(desde) > limite) return desde;
  int cabe = desde, noCabe = kMaxPixeles + 1;
  while (noCabe - cabe > 1) {
    const int medio = cabe + (noCabe - cabe) / 2;
    (total(medio) <= limite ? cabe : noCabe) = medio;
  }
  return cabe;
}

// The widest name of the rows of an all-entities view, after its margin,
// up to a third of the area's width; 0 for single views.
int AnchoNombres(TTipoVista vista, const std::vector<int>& entidades, const MedidaTexto& anchoTexto, int ancho) {
  if (EsVistaIndividual(vista) || ArrayVista(vista) == nullptr) return 0;
  int nombres = 0;
  for (int e : entidades)
    if (e >= 0 && e < NumEntidadesVista(vista))
      nombres = std::max(nombres, anchoTexto(NombreFilaVista(vista, ArrayVista(vista)[e])) + kMargenNombre);
  return std::min(nombres, ancho / kFraccionNombres);
}

}  // namespace

TGeometriaRejilla DisponerRejilla(TFormatoHorario& formato, TTipoVista vista, std::vector<int> entidades,
                                  const MedidaTexto& anchoTexto, std::optional<TAreaRejilla> area) {
  AcotaFormatoRejilla(formato);
  CeldaPantalla celda = CeldaDeFormato(formato);
  if (!area) return Dispone(formato, vista, entidades, anchoTexto, celda);
  const int nombres = AnchoNombres(vista, entidades, anchoTexto, area->Ancho);
  const auto con = [&](CeldaPantalla c) { return Dispone(formato, vista, entidades, anchoTexto, c, nombres); };
  celda.ancho = MayorQueCabe(celda.ancho, area->Ancho, [&](int ancho) { return AnchoTotal(con({ancho, celda.alto})); });
  celda.alto = MayorQueCabe(celda.alto, area->Alto, [&](int alto) { return AltoTotal(con({celda.ancho, alto})); });
  return con(celda);
}

int AnchoTotal(const TGeometriaRejilla& rejilla) { return Total(rejilla.AnchoColumnas); }
int AltoTotal(const TGeometriaRejilla& rejilla) { return Total(rejilla.AltoFilas); }

int OffsetRejilla(const TGeometriaRejilla& g, const TVentanaRejilla& v) {
  const bool individual = EsVistaIndividual(g.Vista);
  const int lineas = individual ? g.Filas() : g.Columnas();
  const int primera = std::clamp(individual ? v.FilaSup : v.ColumnaIzq, 1, std::max(lineas - 1, 1));
  const int indice = (individual ? g.K : 0) + (primera - 1) * g.Paso;
  return g.Tam(g.MarcoBase, indice) == kSinGeometria ? 0 : g.Pos(g.MarcoBase, indice);
}

int CeldaEnPunto(const TGeometriaRejilla& g, const TVentanaRejilla& v, TFormatoHorario& formato, int& entidadActual,
                 int pista, int Y, int X) {
  const int columna = LineaEnPixel(g.AnchoColumnas, v.ColumnaIzq, X, v.Ancho);
  const int fila = LineaEnPixel(g.AltoFilas, v.FilaSup, Y, v.Alto);
  if (columna < 0 || fila < 0) return 0;
  const std::optional<Seleccion> s = EsVistaIndividual(g.Vista)
                                         ? SeleccionIndividual(g, v, columna, fila, entidadActual, pista, Y)
                                         : SeleccionTodas(g, v, columna, fila, pista, X);
  if (!s) return 0;
  formato.EntidadSeleccionada = s->entidad;
  formato.DiaSeleccionado = s->dia;
  formato.FranjaSeleccionada = s->franja;
  formato.Marco = s->marco;
  formato.SesionSeleccionada = s->sesion;
  entidadActual = s->entidad;
  return 1;
}

std::optional<TCeldaVista> CeldaSeleccionada(const TGeometriaRejilla& g, int columna, int fila, int entidadActual,
                                             int franjaPulsada) {
  if (columna < 1 || columna >= g.Columnas()) return std::nullopt;
  TCeldaVista celda;
  if (EsVistaIndividual(g.Vista)) {
    if (franjaPulsada < 0) return std::nullopt;
    celda = {columna - 1, franjaPulsada / g.Paso * g.Paso, entidadActual};
  } else {
    if (fila < 1 || fila > static_cast<int>(g.Entidades.size())) return std::nullopt;
    const int i = (columna - 1) * g.Paso;
    const int porDia = g.NumHorasVistas * 2;
    celda = {i / porDia, i % porDia + g.K, g.Entidades[fila - 1]};
  }
  if (!EntidadDeVista(g.Vista, celda.Entidad) || ArrayVista(g.Vista)[celda.Entidad].ID == kVacio) return std::nullopt;
  const int ultimaFranja = (g.HoraHasta - 1) * 2 + (2 - g.Paso);
  if (celda.Franja < g.K || celda.Franja > ultimaFranja || celda.Dia >= g.NumDias) return std::nullopt;
  return celda;
}

std::string LeyendaHora(int marco, int franja) {
  if (marco < 0 || marco >= gCapasOcupacion || franja < 0 || franja >= kFilasHoras) return {};
  const TFilaHoras& fila = gTablaHoras[marco][franja];
  const std::string_view etiqueta(fila.etiqueta, strnlen(fila.etiqueta, kLongEtiquetaHora));
  if (!etiqueta.empty()) return std::string(etiqueta);
  // Times nobody typed (a timetable without its settings file) would read
  // 00:00-01:00…; the period's number is all that is known then.
  if (TablaHorasPorDefecto()) return std::string(TextoCampo(fila.numero));
  constexpr int kMinutosDia = 24 * 60;
  const auto hora = [](int minuto) {
    const int m = ((minuto % kMinutosDia) + kMinutosDia) % kMinutosDia;
    char texto[sizeof "hh:mm"];
    std::snprintf(texto, sizeof texto, "%02d:%02d", m / 60, m % 60);
    return std::string(texto);
  };
  return hora(fila.minutoInicio) + "-" + hora(fila.minutoInicio + fila.minutosDuracion);
}
