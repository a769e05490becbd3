#include "engine/apila.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/numerar.h"
#include "engine/pruebas.h"
#include "engine/pruebas_avisos.h"
#include "engine/textoclave.h"
#include "platform/ui/uihooks.h"

namespace {

constexpr int kLongitudes = kLongPatronDecodificado - 1;
constexpr char kEmparejada = '*';  // a length matched by a connected one

bool EsLineaReal(int linea) { return linea >= 0 && linea < gMaxLineas; }

char EdificioDe(const TLineaAsig& l) {
  if (l.EDIFICIO != '\0') return l.EDIFICIO;
  if (l.IdAula >= 0 && l.IdAula < gMaxAulas) return gAulas[l.IdAula].EDIFICIO()[0];
  return '\0';
}

// A quick bound before anything is written: sessions, not segments, so the
// builder still checks every ring against the capacity.
bool CabenSesiones(int lineas) {
  const int dias = std::clamp(gNumDias, 0, kLongitudes);
  long sesiones = 0;
  for (int i = 0; i < lineas; ++i) {
    const char* l = gDatosLineas[i].longitudes;
    sesiones += std::count_if(l, l + dias, [](char c) { return static_cast<signed char>(c) > 0; });
  }
  return sesiones <= gMaxSesiones;
}

// Writes the session list from index 0 on; siguiente_ is the next free index.
class Constructor {
 public:
  // False when a ring would not fit.
  bool Construye(int entradas) {
    for (int e = 0; e < entradas; ++e) {
      const int i = gOrdenLineas[e].linea;
      if (i < 0 || i >= gNumLineas || gLineas[i].ID != i) continue;
      if (!ParteConectada(i) || !ParteLibre(i)) return false;
    }
    return true;
  }

  int Siguiente() const { return siguiente_; }

 private:
  bool Cabe(int n) const { return n >= 0 && siguiente_ + n <= gMaxSesiones; }

  // The fields every segment of line i takes from the line and its derived record.
  TSesion& Nueva(int i) {
    TSesion& s = gSesiones[siguiente_];
    const TLineaAsig& l = gLineas[i];
    const TDatosLinea& d = gDatosLineas[i];
    s.linea = i;
    s.asig = l.IdAsig;
    s.grupo = l.IdGrupo;
    s.profe = l.IdProfe;
    s.aula = l.IdAula;
    s.profeElegido = s.profeElegidoGuardado = kVacio;
    s.aulaElegida = s.aulaElegidaGuardada = kVacio;
    s.grupoReasig = s.profeReasig = s.aulaReasig = kVacio;
    s.filaAsigProf = d.filaAsigProf;
    s.flags = 0;
    s.posicion = kSinPosicion;
    s.alumnos = l.NALUM;
    s.tipo = l.TIPO;
    s.edificio = EdificioDe(l);
    s.disgregada = 0;
    s.marco = d.marco;
    return s;
  }

  // Closes the ring member just written: it links to anterior, and the next
  // member will link to it.
  void Enlaza(TSesion& s, int& anterior) {
    s.siguiente = anterior;
    anterior = siguiente_++;
  }

  // ---- the connection's matrix ----

  bool ColumnaConLinea(int c, int columna) const {
    for (int fila = 0; fila < gConexiones[c].filas; ++fila)
      if (EsLineaReal(DameCeldaConex(c, fila, columna)->linea)) return true;
    return false;
  }

  // Consecutive columns from desde whose header cells carry its block number.
  int AnchoBloque(int c, int desde) const {
    const TConexion& cx = gConexiones[c];
    const std::uint8_t bloque = DameCeldaConex(c, cx.filas, desde)->longitud;
    int m = 1;
    while (desde + m < cx.columnas && DameCeldaConex(c, cx.filas, desde + m)->longitud == bloque) ++m;
    return m;
  }

  void DeCelda(const TCeldaConex& celda, int fila, int columna) {
    TSesion& s = Nueva(celda.linea);
    const TLineaAsig& l = gLineas[celda.linea];
    s.longitud = celda.longitud;
    s.desplBloque = celda.desplBloque;
    s.desplSegmento = celda.desplSegmento;
    s.segmentos = celda.segmentos;
    s.numBloque = celda.numBloque;
    s.NCON = l.NCON;
    s.NCONFLEX = l.NCONFLEX;
    s.NIVELCON = l.NIVELCON;
    s.filaMatriz = static_cast<std::uint8_t>(fila);
    s.columnaMatriz = static_cast<std::uint8_t>(columna);
  }

  // An empty cell keeps the block's shape; it carries the connection of the
  // line last met so that it stays with its connection.
  void Relleno(int lineaUsada) {
    TSesion& s = gSesiones[siguiente_];
    s.linea = s.asig = s.grupo = s.profe = s.profeElegido = s.profeElegidoGuardado = kVacio;
    s.aula = s.aulaElegida = s.aulaElegidaGuardada = kVacio;
    s.grupoReasig = s.profeReasig = s.aulaReasig = kVacio;
    s.posicion = kSinPosicion;
    s.marco = 0;
    s.NCON = gLineas[lineaUsada].NCON;
    s.NCONFLEX = gLineas[lineaUsada].NCONFLEX;
  }

  // One ring of filas x m members, column by column.
  bool Bloque(int c, int h, int m, int& lineaUsada) {
    const int filas = gConexiones[c].filas;
    if (!Cabe(filas * m)) return false;
    int anterior = siguiente_ + filas * m - 1;
    for (int columna = h; columna < h + m; ++columna) {
      for (int fila = 0; fila < filas; ++fila) {
        const TCeldaConex& celda = *DameCeldaConex(c, fila, columna);
        if (EsLineaReal(celda.linea)) {
          DeCelda(celda, fila, columna);
          lineaUsada = celda.linea;
        } else {
          Relleno(lineaUsada);
        }
        Enlaza(gSesiones[siguiente_], anterior);
      }
    }
    return true;
  }

  bool Matriz(int c, int linea) {
    const TConexion& cx = gConexiones[c];
    if (!cx.matriz) return true;
    int lineaUsada = linea;
    for (int h = 0; h < cx.columnas;) {
      if (!ColumnaConLinea(c, h)) {
        ++h;
        continue;
      }
      const int m = AnchoBloque(c, h);
      if (!Bloque(c, h, m, lineaUsada)) return false;
      h += m;
    }
    return true;
  }

  // The first line of a connection builds the whole matrix of it.
  bool ParteConectada(int i) {
    const TLineaAsig& l = gLineas[i];
    const int c = ConexionValida(l.NCONFLEX) ? l.NCONFLEX : l.NCON;
    if (!ConexionValida(c) || hecha_[c]) return true;
    hecha_[c] = true;
    return Matriz(c, i);
  }

  // ---- the sessions outside the connection ----

  // The line's session lengths with every length that a connected one
  // covers marked; the derived record itself is left as key resolution made it.
  static std::array<char, kLongitudes> LongitudesLibres(const TDatosLinea& d) {
    std::array<char, kLongitudes> libres{};
    std::array<char, kLongitudes> conex{};
    std::copy_n(d.longitudes, kLongitudes, libres.begin());
    std::copy_n(d.longitudesConex, kLongitudes, conex.begin());
    const auto finConex = std::find(conex.begin(), conex.end(), '\0');
    for (auto libre = libres.begin(); libre != libres.end() && *libre != '\0'; ++libre) {
      const auto igual = std::find(conex.begin(), finConex, *libre);
      if (igual == finConex) continue;
      *igual = kEmparejada;
      *libre = kEmparejada;
    }
    return libres;
  }

  static bool EsSesion(char c) {
    return c != kEmparejada && c != '(' && c != ')' && c != '.' && static_cast<signed char>(c) > 0;
  }

  // One ring of as many one-step segments as the session's length needs.
  bool Sesion(int i, int longitud, int& columna) {
    const int paso = Paso();
    const int segmentos = (longitud + paso - 1) / paso;
    if (!Cabe(segmentos)) return false;
    const int bloque = longitud > paso ? ++gBloqueActual : kVacio;
    int anterior = siguiente_ + segmentos - 1;
    for (int o = 0; o < segmentos; ++o) {
      TSesion& s = Nueva(i);
      s.longitud = static_cast<std::uint8_t>(paso);
      s.desplBloque = 0;
      s.desplSegmento = static_cast<std::int16_t>(o);
      s.segmentos = static_cast<std::int16_t>(segmentos);
      s.numBloque = static_cast<std::int16_t>(bloque);
      s.NCON = s.NCONFLEX = s.NIVELCON = kVacio;
      s.filaMatriz = 0;
      s.columnaMatriz = static_cast<std::uint8_t>(columna++);
      Enlaza(s, anterior);
    }
    return true;
  }

  bool ParteLibre(int i) {
    int columna = 0;
    for (char longitud : LongitudesLibres(gDatosLineas[i])) {
      if (longitud == '\0') break;
      if (EsSesion(longitud) && !Sesion(i, longitud, columna)) return false;
    }
    return true;
  }

  std::array<bool, gMaxConexiones> hecha_{};
  int siguiente_ = 0;
};

void LiberaOrden() {
  LiberaMemoriaModelo(gOrdenLineas);
  gOrdenLineas = nullptr;
}

int NoCabe() {
  LiberaOrden();
  AvisoMemoria("EN APILA");
  return 0;
}

}  // namespace

int Apila() {
  if (!gOrdenLineas || !gDatosLineas) return 0;
  MuestraOrganizando(" 3");
  const platform::BusyCursor reloj;
  const int entradas = std::min({gNumLineas, gMaxLineas, EntradasPruebas().lineas});
  if (!CabenSesiones(entradas)) return NoCabe();
  Constructor constructor;
  if (!constructor.Construye(entradas)) return NoCabe();
  gUltimaSesion = constructor.Siguiente() - 1;
  LiberaOrden();
  LimpiaOcupacion();
  gHaySolucion = 1;
  platform::ui().setStatusText("");
  return 1;
}
