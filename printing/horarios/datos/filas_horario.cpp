/*
 * Works out the vertical layout of one entity's timetable and the list of subjects that goes with
 * it. DisponerFilas comes first: it fixes the shown half-slots, step and frames that the other row
 * functions loop by, places the rows by the clock and closes long gaps. AjustarFilas can then
 * replace the rows of frame 0 with stacked ones, sized from the line counts LineasNecesarias
 * gathers over the week. EscalaFilas and EstiraFilas fit the finished rows to a height.
 * ListaAsignaturasHorario needs none of this and reads the session table directly.
 */
#include "printing/horarios/datos/filas_horario.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/entidades_sesion.h"
#include "engine/textoslibres.h"
#include "solutions/datos/elementos.h"

namespace {


std::size_t U(int i) { return static_cast<std::size_t>(i); }

// Half-slots in the day, bounded so that a loop up to it stays inside the kFilasHoras entries of a
// frame; a day of 12 hours gives 24, if the table holds that many.
int FranjasDia() { return std::clamp(gHorasDia, 0, kFilasHoras / 2) * 2; }

// Rows by the clock; a row shorter than a line grows to one, pushing the
// rows after it (of this frame and the next) down.
void PorElRelojFilasHorario(TFilasHorario& filas, double escala, int altoLinea) {
  int desplazamiento = 0;
  for (int f = 0; f < filas.numMarcos; ++f)
    for (int h = 0; h < FranjasDia(); h += filas.paso) {
      const TFilaHoras& fila = gTablaHoras[f][h];
      int& arriba = filas.arriba[U(f)][U(h)];
      int& alto = filas.alto[U(f)][U(h)];
      arriba = Trunca(fila.minutoInicio * escala + desplazamiento);
      alto = Trunca(fila.minutosDuracion * escala);
      if (alto >= altoLinea) continue;
      // At one pixel per minute and a line of 40, a 30-minute row becomes 40 tall and every later
      // row starts 10 lower.
      desplazamiento += altoLinea - alto;
      alto = altoLinea;
    }
}

// A gap of an hour or more between two rows loses its whole hours: every
// later row of every frame moves up.
void AcortaHuecosFilasHorario(TFilasHorario& filas, double escala) {
  const int unidad = Trunca(kMinutosHora * escala);
  // A very small scale truncates the hour to zero pixels, which would divide by zero below.
  if (unidad <= 0) return;
  for (int h = 0; h + filas.paso < FranjasDia(); h += filas.paso) {
    const int siguiente = h + filas.paso;
    // The narrowest gap of the frames decides, so that closing it cannot push rows of the other
    // frame over each other.
    int hueco = std::numeric_limits<int>::max();
    for (int f = 0; f < filas.numMarcos; ++f)
      hueco = std::min(hueco, filas.arriba[U(f)][U(siguiente)] - (filas.arriba[U(f)][U(h)] + filas.alto[U(f)][U(h)]));
    // With an hour of 60 pixels, a gap of 130 loses 120 and keeps 10; overlapping rows give a
    // negative gap and are left alone.
    if (hueco / unidad < 1) continue;
    for (int f = 0; f < filas.numMarcos; ++f)
      for (int k = siguiente; k < FranjasDia(); ++k) filas.arriba[U(f)][U(k)] -= hueco / unidad * unidad;
  }
}

int LineasTextoLibre(int dia, int franja, const TEntidad* array, int entidad) {
  const TTextoLibre* t = DameTextoLibre(BuscaTextoLibre(dia, franja, array, entidad));
  if (!t) return 0;
  int n = 0;
  for (const auto& linea : t->lineas) {
    // The length is bounded, so a line that fills its buffer without a terminator is not read past
    // its end.
    const std::string_view texto(linea, strnlen(linea, kLongLineaTextoLibre - 1));
    if (texto.find_first_not_of(' ') != std::string_view::npos) ++n;
  }
  return n;
}

// Members of the rings at a cell of frame 0 that belong to the entity.
int MiembrosDeLaEntidad(const TSesionesCelda& sesiones, TTipoVista vista, const VistaCelda& celda, int franja) {
  std::array<int, kCapasCelda> ocupantes{};
  const int n = OcupantesMostrados(sesiones, vista, TFiltroMarcos{}, 0, franja, ocupantes);
  int miembros = 0;
  for (int k = 0; k < n; ++k) {
    // A ring can hold members at other positions, so only those placed where the shown occupant is
    // are counted.
    const int posicion = gSesiones[ocupantes[U(k)]].posicion;
    RecorreAnillo(MenorDelAnillo(ocupantes[U(k)]), [&](int, const TSesion& m) {
      if (EsMiembroReal(m) && m.posicion == posicion && SesionDeVista(m, celda)) ++miembros;
      return true;
    });
  }
  return miembros;
}

int EntidadDeSesion(TTipoVista vista, const TSesion& s) {
  switch (ClaseVista(vista)) {
    case kVistaProfe: return ProfSesion(s);
    case kVistaGrupo: return GrupSesion(s);
    default: return AulaSesion(s);
  }
}

// An index outside the table, such as that of a session without a group or teacher, gives an empty
// text.
std::string Texto(const TEntidad* array, int indice, int cuenta, bool nombre) {
  if (indice < 0 || indice >= cuenta) return {};
  return std::string(nombre ? TextoCampo(array[indice].NOMBRE) : TextoCampo(array[indice].ABREV));
}

}  // namespace

bool TFilasHorario::Mostrada(int marco, int franja) const {
  return marco >= 0 && marco < numMarcos && franja >= primeraFranja && franja <= ultimaFranja &&
         arriba[U(marco)][U(franja)] >= Origen();
}

// Measured from the grid's top to the lowest bottom of either frame; zero when no row is shown.
int TFilasHorario::Alto() const {
  int fondo = Origen();
  for (int f = 0; f < numMarcos; ++f)
    for (int h = primeraFranja; h <= ultimaFranja; h += paso)
      if (Mostrada(f, h)) fondo = std::max(fondo, arriba[U(f)][U(h)] + alto[U(f)][U(h)]);
  return fondo - Origen();
}

// Gaps between the two rows are included, as a cell spanning both covers them. The indices are not
// checked here.
int TFilasHorario::AltoHasta(int marco, int franja, int hasta) const {
  return arriba[U(marco)][U(hasta)] + alto[U(marco)][U(hasta)] - arriba[U(marco)][U(franja)];
}

TFilasHorario DisponerFilas(TFormatoHorario& formato, double altoCelda) {
  TFilasHorario filas;
  static_cast<TFranjasInforme&>(filas) = FranjasInforme(formato);
  const double escala = (gMediasHoras + 1) * altoCelda / kMinutosHora;
  // Rows are at least one pixel tall, even if the layout gives no line height.
  PorElRelojFilasHorario(filas, escala, std::max(formato.AltoLinea, 1));
  AcortaHuecosFilasHorario(filas, escala);
  return filas;
}

// For each half-slot, the fullest day counts: two sessions and one line of free text on one day
// against two sessions on another give 3.
std::array<int, kFilasHoras> LineasNecesarias(TTipoVista vista, const TFormatoHorario& formato, int entidad) {
  std::array<int, kFilasHoras> lineas{};
  const TEntidad* array = ArrayVista(vista);
  const VistaCelda celda{&formato, array, entidad};
  for (int d = 0; d < std::min(gNumDias, kDiasSemana); ++d) {
    const TSesionesCelda sesiones = RecogeSesionesDia(vista, entidad, d);
    for (int h = 0; h < FranjasDia(); ++h)
      lineas[U(h)] = std::max(lineas[U(h)], MiembrosDeLaEntidad(sesiones, vista, celda, h) +
                                                LineasTextoLibre(d, h, array, entidad));
  }
  return lineas;
}

// A row shrinks only when its count lies between 1 and the layout's lines less one. With 4 lines
// of 12 pixels, a count of 2 gives 28, while 0 or 6 gives the full 52. Rows are stacked from zero
// without the clock's gaps, and only frame 0 is changed.
void AjustarFilas(TFilasHorario& filas, const TFormatoHorario& formato, const std::array<int, kFilasHoras>& lineas) {
  const int porCelda = std::clamp(formato.NumLineas, 1, kElementosFormato);
  int arriba = 0;
  for (int h = filas.primeraFranja; h <= filas.ultimaFranja; h += filas.paso) {
    const int n = lineas[U(h)];
    const int usadas = n >= 1 && n < porCelda ? n : porCelda;
    filas.arriba[0][U(h)] = arriba;
    filas.alto[0][U(h)] = formato.AltoLinea * usadas + 4;
    arriba += filas.alto[0][U(h)];
  }
}

namespace {

// Every row's top and bottom moved away from the grid's top by factor.
void Escala(TFilasHorario& filas, double factor) {
  const int origen = filas.Origen();
  for (int f = 0; f < filas.numMarcos; ++f)
    for (int h = 0; h < kFilasHoras; ++h) {
      int& arriba = filas.arriba[U(f)][U(h)];
      int& altoFila = filas.alto[U(f)][U(h)];
      // The bottom is scaled before the top is overwritten, and the height is their difference, so
      // touching rows still touch. At factor 0.5, rows 0-25 and 25-50 become 0-12 and 12-25;
      // truncating each height instead would leave a pixel between the second row and the end.
      const int fondo = origen + Trunca((arriba + altoFila - origen) * factor);
      arriba = origen + Trunca((arriba - origen) * factor);
      altoFila = fondo - arriba;
    }
}

}  // namespace

// Only shrinks: rows that already fit, or a limit that is not positive, change nothing.
void EscalaFilas(TFilasHorario& filas, int altoMaximo) {
  const int alto = filas.Alto();
  if (altoMaximo <= 0 || alto <= altoMaximo) return;
  Escala(filas, static_cast<double>(altoMaximo) / alto);
}

// Only enlarges; an empty grid is left alone, which also avoids dividing by zero.
void EstiraFilas(TFilasHorario& filas, int alto) {
  const int actual = filas.Alto();
  if (actual <= 0 || actual >= alto) return;
  Escala(filas, static_cast<double>(alto) / actual);
}

// Lists each subject once, in the order of its first session in the table. A session is a repeat
// if it shares the timetable line of one already listed, or its subject, teacher and group.
std::vector<TFilaAsignatura> ListaAsignaturasHorario(TTipoVista vista, int entidad) {
  std::vector<TFilaAsignatura> filas;
  std::vector<const TSesion*> listadas;
  const bool esGrupo = ClaseVista(vista) == kVistaGrupo, esProfe = ClaseVista(vista) == kVistaProfe;
  const int ultima = std::min(gUltimaSesion, gMaxSesiones - 1);
  for (int i = 0; i <= ultima; ++i) {
    const TSesion& s = gSesiones[i];
    if (!EsMiembroReal(s) || EntidadDeSesion(vista, s) != entidad) continue;
    const bool repetida = std::any_of(listadas.begin(), listadas.end(), [&](const TSesion* o) {
      return o->linea == s.linea ||
             (o->asig == s.asig && ProfSesion(*o) == ProfSesion(s) && GrupSesion(*o) == GrupSesion(s));
    });
    if (repetida) continue;
    listadas.push_back(&s);
    TFilaAsignatura fila;
    // A session whose subject is not in the table still gets its row, with both names blank.
    if (gNomAsig && s.asig >= 0 && s.asig < std::min(gNumNomAsig, gMaxNomAsig)) {
      fila.abrev = TextoCampo(gNomAsig[s.asig].ABREV);
      fila.nombre = TextoCampo(gNomAsig[s.asig].NOMBRE);
    }
    // The column that would repeat the timetable's own entity stays empty; a room's list fills
    // both group and teacher.
    if (!esGrupo) fila.grupo = Texto(gGrupos, GrupSesion(s), NumEntidadesVista(kVistaGrupo), false);
    if (!esProfe) fila.profesor = Texto(gProfes, ProfSesion(s), NumEntidadesVista(kVistaProfe), true);
    filas.push_back(std::move(fila));
  }
  return filas;
}
