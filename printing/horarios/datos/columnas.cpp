#include "printing/horarios/datos/columnas.h"

#include <algorithm>
#include <cmath>

#include "engine/cadenas.h"
#include "engine/claves.h"
#include "solutions/datos/filtro_horarios.h"
#include "solutions/datos/rejilla.h"

namespace {

constexpr int kMinutosEntreDias = 10;
constexpr int kSinHueco = 100000;

int MarcosEnUso() { return gDosMarcos && gMarcosUsados[1] ? 2 : 1; }

const TFilaHoras& Fila(int marco, int franja) { return gTablaHoras[marco][franja]; }

// Places the columns of every day by the clock; each day starts where the
// one before it ends, ten minutes later.
void PorElReloj(TColumnasInforme& c, double escala) {
  const int base = Trunca(Fila(0, c.primeraFranja).minutoInicio * escala);
  int desplazamiento = 0;
  for (int d = 0; d < gNumDias; ++d) {
    int finDia = 0;
    for (int h = c.primeraFranja; h <= c.ultimaFranja; h += c.paso)
      for (int f = 0; f < c.numMarcos; ++f) {
        const int col = c.Columna(d, h);
        int x = Trunca(Fila(f, h).minutoInicio * escala + desplazamiento) - base;
        if (d > 0) x = Trunca(x + kMinutosEntreDias * escala);
        c.x[f][col] = x;
        c.ancho[f][col] = Trunca(Fila(f, h).minutosDuracion * escala);
        finDia = std::max(finDia, x + c.ancho[f][col]);
      }
    desplazamiento = finDia;
  }
}

// The narrowest gap, over the frames, between a column and the next one.
int HuecoTras(const TColumnasInforme& c, int col) {
  const int siguiente = col + c.paso;
  if (siguiente >= c.numColumnas) return kSinHueco;  // after the last day: nothing follows
  int hueco = kSinHueco;
  for (int f = 0; f < c.numMarcos; ++f) hueco = std::min(hueco, c.x[f][siguiente] - (c.x[f][col] + c.ancho[f][col]));
  return hueco;
}

// A gap of an hour or more loses its whole hours: the rest of the day, and
// the next day's first column, move left (the next day follows as its own
// first gap grows and is closed in turn).
void AcortaHuecos(TColumnasInforme& c, double escala) {
  const int unidad = Trunca(kMinutosHora * escala);
  if (unidad <= 0) return;
  const int porDia = c.ultimaFranja - c.primeraFranja + 1;
  for (int d = 0; d < gNumDias; ++d)
    for (int h = c.primeraFranja; h <= c.ultimaFranja; h += c.paso) {
      const int col = c.Columna(d, h);
      const int hueco = HuecoTras(c, col);
      if (hueco == kSinHueco || hueco / unidad < 1) continue;
      const int corrimiento = hueco / unidad * unidad;
      const int hasta = std::min((d + 1) * porDia, c.numColumnas - 1);
      for (int otra = col + c.paso; otra <= hasta; otra += c.paso)
        for (int f = 0; f < c.numMarcos; ++f) c.x[f][otra] -= corrimiento;
    }
}

}  // namespace

bool TColumnasInforme::Existe(int marco, int columna) const {
  return marco >= 0 && marco < numMarcos && columna >= 0 && columna < numColumnas && ancho[marco][columna] >= 0;
}

TFranjasInforme FranjasInforme(TFormatoHorario& formato) {
  AcotaFormatoRejilla(formato);
  TFranjasInforme f;
  f.numMarcos = MarcosEnUso();
  f.paso = Paso();
  f.primeraFranja = (formato.HoraDesde - 1) * 2;
  f.ultimaFranja = formato.HoraHasta * 2 - 1;
  return f;
}

TColumnasInforme DisponerColumnas(TFormatoHorario& formato, double anchoCelda) {
  TColumnasInforme c;
  static_cast<TFranjasInforme&>(c) = FranjasInforme(formato);
  for (auto& m : c.x) m.fill(kSinColumna);
  for (auto& m : c.ancho) m.fill(kSinColumna);
  c.numColumnas = std::clamp(gNumDias, 0, kDiasSemana) * (c.ultimaFranja - c.primeraFranja + 1);
  const double escala = (gMediasHoras + 1) * anchoCelda / kMinutosHora;
  PorElReloj(c, escala);
  AcortaHuecos(c, escala);
  return c;
}

namespace {

// The column after `col` of the frame, or kSinColumna past the last one.
int Siguiente(const TColumnasInforme& c, int col) {
  const int s = col + c.paso;
  return s < c.numColumnas ? s : kSinColumna;
}

// The frame whose next column lies furthest left; -1 when every frame is done.
int MarcoMasALaIzquierda(const TColumnasInforme& c, const std::array<int, gCapasOcupacion>& siguiente) {
  int mejor = -1;
  for (int f = 0; f < c.numMarcos; ++f)
    if (siguiente[f] != kSinColumna && (mejor < 0 || c.x[f][siguiente[f]] < c.x[mejor][siguiente[mejor]])) mejor = f;
  return mejor;
}

}  // namespace

std::vector<TPaginaColumnas> PaginarColumnas(const TColumnasInforme& c, int anchoUtil) {
  std::vector<TPaginaColumnas> paginas;
  if (anchoUtil <= 0 || c.numColumnas <= 0) return paginas;
  std::array<int, gCapasOcupacion> siguiente{0, c.numMarcos > 1 ? 0 : kSinColumna};
  for (int primero = MarcoMasALaIzquierda(c, siguiente);
       primero >= 0 && static_cast<int>(paginas.size()) < kMaxPaginasInforme;
       primero = MarcoMasALaIzquierda(c, siguiente)) {
    TPaginaColumnas& p = paginas.emplace_back();
    p.inicio = c.x[primero][siguiente[primero]];
    for (int f = 0; f < c.numMarcos; ++f)
      for (int col = siguiente[f]; col != kSinColumna; col = Siguiente(c, col)) {
        if (c.x[f][col] - p.inicio + c.ancho[f][col] - 1 > anchoUtil) break;
        if (p.desde[f] == kSinColumna) p.desde[f] = col;
        p.hasta[f] = col;
      }
    // A column wider than the page goes alone, cut at its right edge, so
    // that the pages always move on.
    if (p.desde == TPaginaColumnas{}.desde) p.desde[primero] = p.hasta[primero] = siguiente[primero];
    for (int f = 0; f < c.numMarcos; ++f)
      if (p.hasta[f] != kSinColumna) siguiente[f] = Siguiente(c, p.hasta[f]);
  }
  return paginas;
}

bool FilaImprimible(const TFiltroFilas& filtro, int fila, const TEntidad& e, bool profesores) {
  if (filtro.desde > 0 && filtro.hasta > 0) return EnRangoHorarios(filtro.desde, filtro.hasta, fila);
  if (Escrito(filtro.abreviaturas)) return ListaNombraAbreviatura(filtro.abreviaturas, TextoCampo(e.ABREV));
  if (profesores && Escrito(filtro.departamento)) return ProfeDeDepartamento(e, filtro.departamento);
  return true;
}
