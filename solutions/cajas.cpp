#include "solutions/cajas.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anillos.h"
#include "engine/claves.h"
#include "engine/ocupacion.h"
#include "engine/textoslibres.h"
#include "solutions/marcas_celda.h"

namespace {

constexpr int kSinSesionCaja = -1;
constexpr int kReborde = 2;         // the inner rectangle of the marks
constexpr int kAnchoMarca = 3;
constexpr int kMargenTexto = 20;    // free texts start this far right of the box's left
constexpr int kMargenDerecho = 4;   // and end this far left of its right, clear of the marks
constexpr int kHolguraSesiones = 6; // no session starts closer than this to the box's end
constexpr int kHolguraTexto = 2;    // a free text's last line ends this far above it
constexpr int kPrimeraPermutacion = 1;

bool DeLineaReal(const TSesion& s) { return s.linea >= 0 && s.linea < std::min(gNumLineas, gMaxLineas); }

// A break after hour c ends at half-slot 2c.
bool AcabaEnCorte(int franja) {
  return std::any_of(std::begin(gCortes), std::end(gCortes), [&](int c) { return c >= 1 && 2 * c == franja; });
}

std::string_view LineaTexto(const TTextoLibre& texto, int i) {
  const char* linea = texto.lineas[i];
  return std::string_view(linea, strnlen(linea, kLongLineaTextoLibre - 1));
}

class PintorCajas {
 public:
  PintorCajas(QPainter& canvas, const TPinturaVista& vista, const TTramoCajas& tramo)
      : canvas_(canvas), v_(vista), t_(tramo), g_(vista.Rejilla), f_(vista.Formato), array_(ArrayVista(g_.Vista)),
        grupo_(ClaseVista(g_.Vista) == kVistaGrupo), propio_(grupo_ ? MarcoPropioGrupo(tramo.Entidad) : 0),
        marcoVacio_(grupo_ ? propio_ : g_.MarcoBase) {
    MarcaOtroMarco();
  }

  void Pinta() {
    for (const TCeldaTramo& c : t_.Celdas) Vacia(c);
    for (std::size_t i = 0; i < t_.Celdas.size(); ++i)
      for (int f = 0; f < gCapasOcupacion; ++f)
        if (g_.MarcoEnUso[f]) Contenido(i, f);
  }

 private:
  // ---- where a cell lies ----

  // The box of a cell in a frame, wherever it falls.
  std::optional<TCaja> CajaDe(int marco, int indice) const {
    const int pos = g_.Pos(marco, indice), tam = g_.Tam(marco, indice);
    if (pos == kSinGeometria || tam == kSinGeometria) return std::nullopt;
    const TCaja& c = t_.Celda;
    if (t_.Vertical) {
      const int arriba = c.t + pos - t_.Offset;
      return TCaja{c.l, arriba, c.r, arriba + tam - 1};
    }
    const int izquierda = c.l + pos - t_.Offset;
    return TCaja{izquierda, c.t, izquierda + tam - 1, c.b};
  }

  // The same, when it starts on the client area after the fixed line.
  std::optional<TCaja> CajaVisible(int marco, int indice) const {
    const std::optional<TCaja> caja = CajaDe(marco, indice);
    if (!caja) return std::nullopt;
    const int inicio = t_.Vertical ? caja->t : caja->l;
    const int primero = t_.Vertical ? t_.Celda.t : t_.Celda.l;
    if (inicio < primero || inicio >= t_.Fin) return std::nullopt;
    return caja;
  }

  // ---- what lies in a cell ----

  int Mostrada(int dia, int franja, int marco) const {
    if (dia < 0 || dia >= static_cast<int>(t_.Sesiones.size())) return kSinSesionCaja;
    return SesionMostrada(t_.Sesiones[dia], g_.Vista, v_.Estado.VerMarcosAula, marco, franja);
  }
  int Mostrada(const TCeldaTramo& c, int marco) const { return Mostrada(c.Dia, c.Franja, marco); }

  const TTextoLibre* TextoEn(int dia, int franja) const {
    const int t = BuscaTextoLibre(dia, franja, array_, t_.Entidad);
    return t >= 0 ? DameTextoLibre(t) : nullptr;
  }

  // A text of the frame; a group writes only those of its own frame.
  bool TextoDeMarco(const TTextoLibre* texto, int marco) const {
    return texto != nullptr && MarcoTextoLibre(*texto) == marco && (!grupo_ || marco == propio_);
  }

  // The other frame shows a session or a text in the day's half-slot:
  // marked once per day for the empty boxes of the base frame.
  void MarcaOtroMarco() {
    const int otro = 1 - marcoVacio_;
    if (grupo_ || !g_.MarcoEnUso[otro]) return;
    otroMarco_.assign(t_.Sesiones.size(), std::nullopt);
    for (const TCeldaTramo& c : t_.Celdas) {
      if (c.Dia < 0 || c.Dia >= static_cast<int>(otroMarco_.size()) || otroMarco_[c.Dia]) continue;
      std::array<bool, kFilasHoras> ocupadas{};
      for (int h = g_.K; h < g_.HoraHasta * 2 && h < kFilasHoras; h += g_.Paso)
        ocupadas[h] = Mostrada(c.Dia, h, otro) >= 0 || TextoDeMarco(TextoEn(c.Dia, h), otro);
      otroMarco_[c.Dia] = ocupadas;
    }
  }

  // A session or a text of the other frame meets the cell in time.
  bool SolapaOtroMarco(const TCeldaTramo& c) const {
    if (c.Dia < 0 || c.Dia >= static_cast<int>(otroMarco_.size()) || !otroMarco_[c.Dia]) return false;
    const std::array<bool, kFilasHoras>& ocupadas = *otroMarco_[c.Dia];
    for (int h = 0; h < kFilasHoras; ++h)
      if (ocupadas[h] && CoincidenHoras(marcoVacio_, c.Franja, 1 - marcoVacio_, h)) return true;
    return false;
  }

  bool MismaColocacion(int a, int b) const {
    const TSesion* sa = SesionEnLista(a);
    const TSesion* sb = SesionEnLista(b);
    return sa && sb && MismasSesionesEntidad(a, b, sa->posicion, sb->posicion, array_, t_.Entidad) != 0;
  }

  // The selected cell lies in the box of half-slots desde..hasta of the frame.
  bool Seleccionada(const TCeldaTramo& c, int hasta, int marco) const {
    return f_.EntidadSeleccionada == t_.Entidad && f_.DiaSeleccionado == c.Dia &&
           f_.FranjaSeleccionada >= c.Franja && f_.FranjaSeleccionada <= hasta && f_.Marco == marco;
  }

  // The box's session holds, for the entity, the lines of the selected one.
  bool LineasSeleccionadas(int s) const {
    const int seleccionada = f_.SesionSeleccionada;
    const TSesion* sel = SesionEnLista(seleccionada);
    const TSesion* sesion = SesionEnLista(s);
    if (!sel || !sesion || sel->posicion < 0 || !DeLineaReal(*sel)) return false;
    return MismasLineasEntidad(seleccionada, s, sel->posicion, sesion->posicion, array_, t_.Entidad) != 0;
  }

  // ---- boxes ----

  // Single views write a placement once, in one box over its periods,
  // unless the layout asks for every period.
  bool Funde() const { return t_.Vertical && !f_.RepEnCadaCelda; }

  // Cell i goes on the placement of the cell above, painted in this repaint.
  bool Continua(std::size_t i, int marco, int s) const {
    if (!Funde() || s < 0 || i == 0) return false;
    const TCeldaTramo& c = t_.Celdas[i];
    const TCeldaTramo& previa = t_.Celdas[i - 1];
    return previa.Dia == c.Dia && previa.Franja == c.Franja - g_.Paso && MismaColocacion(Mostrada(previa, marco), s);
  }

  // The last half-slot of the box of cell i: a first piece runs over the
  // following cells that hold its placement.
  int Ultima(std::size_t i, int marco, int s, TCaja& caja) const {
    int ultima = t_.Celdas[i].Franja;
    const TSesion* sesion = SesionEnLista(s);
    if (!Funde() || !sesion || sesion->desplSegmento != 0) return ultima;
    for (std::size_t j = i + 1; j < t_.Celdas.size(); ++j) {
      const TCeldaTramo& c = t_.Celdas[j];
      if (c.Dia != t_.Celdas[i].Dia || c.Franja != ultima + g_.Paso || !MismaColocacion(Mostrada(c, marco), s)) break;
      const std::optional<TCaja> siguiente = CajaDe(marco, c.Indice);
      if (!siguiente) break;
      ultima = c.Franja;
      caja.b = siguiente->b;
    }
    return ultima;
  }

  void Vacia(const TCeldaTramo& c) {
    const std::optional<TCaja> caja = CajaVisible(marcoVacio_, c.Indice);
    if (!caja || Mostrada(c, marcoVacio_) >= 0 || TextoDeMarco(TextoEn(c.Dia, c.Franja), marcoVacio_)) return;
    if (SolapaOtroMarco(c)) return;
    const QColor& borde = v_.BordeCaja[marcoVacio_];
    Rectangulo(canvas_, *caja, v_.Blanco, borde);
    if (Seleccionada(c, c.Franja, marcoVacio_)) Contorno(canvas_, *caja, borde, kAnchoMarca);
    PintaSesion(canvas_, v_, *caja, t_.Entidad, 0, c.Franja, c.Dia, kSinSesionCaja, *caja);
    Cortes(c, c.Franja, marcoVacio_);
  }

  void Contenido(std::size_t i, int marco) {
    const TCeldaTramo& c = t_.Celdas[i];
    std::optional<TCaja> caja = CajaVisible(marco, c.Indice);
    if (!caja) return;
    const int s = Mostrada(c, marco);
    const TTextoLibre* texto = TextoEn(c.Dia, c.Franja);
    if (!TextoDeMarco(texto, marco)) texto = nullptr;
    if (s < 0 && texto == nullptr) return;
    const bool continua = Continua(i, marco, s);
    if (continua && texto == nullptr) return;
    const int ultima = continua ? c.Franja : Ultima(i, marco, s, *caja);
    const QColor& relleno = v_.RellenoCaja[marco];
    Rectangulo(canvas_, *caja, relleno, v_.BordeCaja[marco]);
    Marcas(c, ultima, marco, s, *caja);
    const int arriba = continua ? caja->t : Sesiones(c, marco, *caja);
    if (texto != nullptr) TextoLibre(*texto, arriba, *caja, relleno);
    Permutacion(s, *caja);
    Cortes(c, ultima, marco);
  }

  void Marcas(const TCeldaTramo& c, int ultima, int marco, int s, const TCaja& caja) {
    if (LineasSeleccionadas(s)) Contorno(canvas_, caja, v_.Granate, kAnchoMarca);
    if (Seleccionada(c, ultima, marco)) Contorno(canvas_, caja, v_.Rojo, kAnchoMarca);
    const TSesion* sesion = SesionEnLista(s);
    if (!sesion) return;
    const TCaja interior = caja.Dentro(kReborde);
    if (sesion->flags & TSesion::kFijada) Contorno(canvas_, interior, v_.Verde, kAnchoMarca);
    if (sesion->flags & TSesion::kMarcada) Contorno(canvas_, interior, v_.Aguamarina, kAnchoMarca);
  }

  // The sessions of the cell's occupants, each ring from its lowest member,
  // one line each; returns where the text area ends up.
  int Sesiones(const TCeldaTramo& c, int marco, const TCaja& caja) {
    std::array<int, kCapasCelda> ocupantes;
    const int n = c.Dia >= 0 && c.Dia < static_cast<int>(t_.Sesiones.size())
                      ? OcupantesMostrados(t_.Sesiones[c.Dia], g_.Vista, v_.Estado.VerMarcosAula, marco, c.Franja,
                                           ocupantes)
                      : 0;
    const int lineas = std::max(f_.NumLineas, 1) * (gMediasHoras ? 2 : 1);
    const int altoLinea = std::max(g_.AltoLinea, 1);
    int arriba = caja.t, escritas = 0;
    bool parar = false;
    for (int k = 0; k < n && !parar; ++k) {
      const int posicion = gSesiones[ocupantes[k]].posicion;
      RecorreAnillo(MenorDelAnillo(ocupantes[k]), [&](int m, const TSesion& s) {
        if (!DeLineaReal(s) || s.posicion != posicion) return true;
        parar = caja.b - arriba < kHolguraSesiones || escritas >= lineas;
        if (parar) return false;
        const TCaja area{caja.l, arriba, caja.r, caja.b};
        const int r = PintaSesion(canvas_, v_, area, t_.Entidad, escritas, c.Franja, c.Dia, m, caja);
        if (r == kSesionEscrita) {
          arriba += altoLinea;
          ++escritas;
        }
        parar = r == kCeldaTerminada;
        return !parar;
      });
    }
    return arriba;
  }

  void TextoLibre(const TTextoLibre& texto, int arriba, const TCaja& caja, const QColor& relleno) {
    const QColor& letra = relleno == v_.Negro ? v_.Blanco : v_.Negro;
    const int fin = caja.b - kHolguraTexto;
    const int alto = std::max(g_.AltoTexto, 1);
    for (int i = 0; i < kLineasTextoLibre && arriba < fin; ++i, arriba += alto) {
      const std::string_view linea = LineaTexto(texto, i);
      if (linea.empty()) continue;
      const TCaja area{caja.l + kMargenTexto, arriba, caja.r - kMargenDerecho, std::min(arriba + alto, fin)};
      TextoEnCaja(canvas_, area, v_.FuenteRejilla, relleno, letra, linea);
    }
  }

  // The entry of the permutation list that holds the session's ring, clear
  // of the hover marker.
  void Permutacion(int s, const TCaja& caja) {
    if (!SesionEnLista(s)) return;
    for (int n = kPrimeraPermutacion; n < kEntradasPermutacion; ++n) {
      const int p = v_.Estado.Permutacion[n];
      if (!SesionEnLista(p) || !MismoAnillo(s, p)) continue;
      const std::string digito = std::to_string(n);
      const int ancho = QFontMetrics(v_.FuenteRejilla.Fuente).horizontalAdvance(QString::fromStdString(digito));
      const QRect numero = NumeroPermutacionEnCaja(caja, QSize(ancho, g_.AltoTexto));
      TextoEnCaja(canvas_, TCaja::De(numero), v_.FuenteRejilla, v_.Negro, v_.Blanco, digito);
      return;
    }
  }

  // With "Dibujar líneas", a black line where a cell of the box ends at a
  // break: across under it, or down at its right.
  void Cortes(const TCeldaTramo& c, int ultima, int marco) {
    if (!f_.DibujarLineas) return;
    for (int h = c.Franja; h <= ultima; h += g_.Paso) {
      if (!AcabaEnCorte(h + g_.Paso)) continue;
      const std::optional<TCaja> caja = CajaDe(marco, c.Indice + h - c.Franja);
      if (!caja) continue;
      if (t_.Vertical)
        Linea(canvas_, caja->l - 1, caja->b, caja->r, caja->b, v_.Negro);
      else
        Linea(canvas_, caja->r, caja->t - 1, caja->r, caja->b, v_.Negro);
    }
  }

  QPainter& canvas_;
  const TPinturaVista& v_;
  const TTramoCajas& t_;
  const TGeometriaRejilla& g_;
  const TFormatoHorario& f_;
  TEntidad* array_;
  bool grupo_;
  int propio_;      // a group's own time frame
  int marcoVacio_;  // the frame of the empty boxes
  std::vector<std::optional<std::array<bool, kFilasHoras>>> otroMarco_;
};

}  // namespace

void PintarCajas(QPainter& canvas, const TPinturaVista& vista, const TTramoCajas& tramo) {
  PintorCajas(canvas, vista, tramo).Pinta();
}
