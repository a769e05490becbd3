// The elements of one session in a box of a timetable grid.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/claves.h"
#include "platform/qt/color_qt.h"
#include "solutions/cajas.h"
#include "solutions/datos/elementos.h"

namespace {

constexpr int kMargenElementos = 20;  // the elements start this far right of the box's left
constexpr int kMargenCaja = 4;        // and stay this far inside its right and bottom
// The connection bands left of the elements: flexible, then normal.
constexpr int kBandaFlexible = 9, kBandaConexion = 15, kAnchoBanda = 5;
constexpr std::size_t kMinLongCodigo = 2;

// The element that an empty cell writes: the preference code.
const ElementoCelda& kPreferencias = kElementosCelda[0];

bool HayCodigo(const char (&codigo)[kLongCodigo]) { return strnlen(codigo, kLongCodigo) >= kMinLongCodigo; }

// The subject whose colours the session takes, or null.
const TNomAsig* AsignaturaValida(const TSesion& s) {
  if (gNomAsig == nullptr || s.asig < 0 || s.asig >= std::min(gNumNomAsig, gMaxNomAsig)) return nullptr;
  return gNomAsig + s.asig;
}

const TConexion* ConexionDe(int n) {
  if (gConexiones == nullptr || n <= 0 || !ConexionValida(n)) return nullptr;
  return gConexiones + n;
}

QColor Color(std::int32_t guardado) { return ColorDelphi(static_cast<std::uint32_t>(guardado)); }

int Escala(std::int32_t v, float escala) { return static_cast<int>(static_cast<float>(v) * escala); }

// Where the element of a slot is written: its rectangle from the text area's
// left (after the bands) and top, grown with a cell fitted to the window,
// kept inside the box.
TCaja RectElemento(const TRectangulo& r, const TGeometriaRejilla& g, const TCaja& area, const TCaja& celda,
                   bool hastaDerecha) {
  const int x = area.l + kMargenElementos, y = area.t;
  TCaja e{x + Escala(r.Left, g.EscalaAncho), y + Escala(r.Top, g.EscalaAlto), x + Escala(r.Right, g.EscalaAncho),
          y + Escala(r.Bottom, g.EscalaAlto)};
  e.l = std::min(e.l, celda.r - kMargenCaja);
  e.t = std::min(e.t, celda.b - kMargenCaja);
  e.b = std::min(e.b, celda.b - kMargenCaja);
  if (hastaDerecha) e.r = std::min(e.r, celda.r - kMargenCaja);
  return e;
}

struct Pincel {
  QColor fondo, letra;
};

void Bandas(QPainter& canvas, const TSesion& s, int ordinal, const TCaja& area, const TCaja& celda) {
  const int arriba = area.t + (ordinal == 0 ? kMargenCaja : 0);
  const struct {
    int conexion, desde;
  } bandas[] = {{s.NCONFLEX, kBandaFlexible}, {s.NCON, kBandaConexion}};
  for (const auto& b : bandas)
    if (const TConexion* c = ConexionDe(b.conexion))
      Rellena(canvas, {area.l + b.desde, arriba, area.l + b.desde + kAnchoBanda, celda.b - kMargenCaja},
              Color(c->COLORFONDO));
}

}  // namespace

int PintaSesion(QPainter& canvas, const TPinturaVista& v, const TCaja& area, int entidad, int ordinal, int franja,
                int dia, int sesion, const TCaja& celda) {
  const TFormatoHorario& f = v.Formato;
  const VistaCelda vista{&f, ArrayVista(v.Rejilla.Vista), entidad};
  if (AcumulaGrupos(vista) && ordinal > 0) return kCeldaTerminada;
  const CeldaElemento datos{vista, sesion, dia, franja, DestinoElemento::Pantalla};
  if (sesion < 0) {
    if (ordinal != 0) return kCeldaTerminada;
    for (int i = 0; i < kElementosFormato; ++i) {
      if (ElementoDeCodigo(f.CodigosCelda[i]) != &kPreferencias) continue;
      const std::optional<std::string> codigo = kPreferencias.texto(datos);
      TextoEnCaja(canvas, RectElemento(f.RectCelda[i], v.Rejilla, area, celda, false), v.FuentesCelda[i], v.Blanco,
                  v.Negro, codigo.value_or(""));
    }
    return kCeldaTerminada;
  }
  const TSesion* s = SesionEnLista(sesion);
  if (!s || !SesionDeVista(*s, vista)) return kSesionAjena;
  const bool enColor = f.EnColor != 0;
  if (enColor) Bandas(canvas, *s, ordinal, area, celda);
  const TNomAsig* asignatura = enColor ? AsignaturaValida(*s) : nullptr;
  const Pincel pincel = asignatura ? Pincel{Color(asignatura->COLORFONDO), Color(asignatura->COLORFUENT)}
                                   : Pincel{v.Blanco, v.Negro};
  for (int i = 0; i < kElementosFormato; ++i) {
    if (!HayCodigo(f.CodigosCelda[i])) continue;
    const ElementoCelda* e = ElementoDeCodigo(f.CodigosCelda[i]);
    std::optional<std::string> texto;
    if (e && (!e->soloPrimera || ordinal == 0)) texto = e->texto(datos);
    TextoEnCaja(canvas, RectElemento(f.RectCelda[i], v.Rejilla, area, celda, asignatura != nullptr), v.FuentesCelda[i],
                pincel.fondo, pincel.letra, texto.value_or(""));
  }
  return kSesionEscrita;
}

int PintarSesion(QPainter& canvas, const TPinturaVista& vista, const QRect& areaTexto, int entidad, int ordinal,
                 int franja, int dia, int sesion, const QRect& celda) {
  return PintaSesion(canvas, vista, TCaja::De(areaTexto), entidad, ordinal, franja, dia, sesion, TCaja::De(celda));
}
