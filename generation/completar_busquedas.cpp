#include "generation/completar_busquedas.h"

#include <cstring>
#include <vector>

#include "engine/anillos.h"
#include "engine/modelo.h"
#include "engine/ocupacion.h"
#include "generation/ajustes.h"
#include "generation/dialogo.h"

namespace {

// The bytes pass between a parent and the child it forked from the same
// program, so they are written in the machine's own layout: a mark, the
// session count, three numbers a session, then the search's figures.
constexpr char kMarca[4] = {'V', 'C', 'O', 'L'};

struct ColocacionSesion {
  std::int32_t posicion, aula, profe;
};

struct CifrasBusqueda {
  std::int32_t fin;
  ProgresoCompletar progreso;
};

int SesionesEnLista() { return gSesiones ? std::min(gUltimaSesion, gMaxSesiones - 1) + 1 : 0; }

template <typename T>
void AnadeBytes(std::string& bytes, const T& valor) {
  bytes.append(reinterpret_cast<const char*>(&valor), sizeof valor);
}

template <typename T>
bool LeeBytes(std::string_view& datos, T& valor) {
  if (datos.size() < sizeof valor) return false;
  std::memcpy(&valor, datos.data(), sizeof valor);
  datos.remove_prefix(sizeof valor);
  return true;
}

std::vector<ColocacionSesion> ColocacionesActuales() {
  std::vector<ColocacionSesion> c;
  for (int i = 0; i < SesionesEnLista(); ++i)
    c.push_back({gSesiones[i].posicion, gSesiones[i].aulaElegida, gSesiones[i].profeElegido});
  return c;
}

bool EstaFijada(const TSesion& s) { return (s.flags & TSesion::kFijada) != 0; }

// Every ring that is not fixed taken out, the choices set, then each ring
// placed where its members are to be. True when every session of a real
// line stands where c says.
bool Aplica(const std::vector<ColocacionSesion>& c) {
  const int n = SesionesEnLista();
  for (int i = 0; i < n; ++i)
    if (EsMiembroReal(gSesiones[i]) && gSesiones[i].posicion >= 0 && !EstaFijada(gSesiones[i])) QuitaAnillo(i);
  for (int i = 0; i < n; ++i) {
    if (!EsMiembroReal(gSesiones[i]) || EstaFijada(gSesiones[i])) continue;
    gSesiones[i].aulaElegida = c[static_cast<std::size_t>(i)].aula;
    gSesiones[i].profeElegido = c[static_cast<std::size_t>(i)].profe;
  }
  for (int i = 0; i < n; ++i) {
    const TSesion& s = gSesiones[i];
    const int destino = c[static_cast<std::size_t>(i)].posicion;
    if (!EsMiembroReal(s) || s.posicion >= 0 || destino < 0) continue;
    ColocaAnillo(i, destino - DesplazamientoEnAnillo(s) * Paso());
  }
  for (int i = 0; i < n; ++i)
    if (EsMiembroReal(gSesiones[i]) && gSesiones[i].posicion != c[static_cast<std::size_t>(i)].posicion) return false;
  return true;
}

// The child's stop: the parent asked for it.
class DialogoHijo : public DialogoSinVentana {
 public:
  void ProcesaMensajes() override {
    if (BusquedaParadaPedida()) gEstadoGeneracion = kParar;
  }
};

}  // namespace

std::string ComponeColocaciones() {
  std::string bytes(kMarca, sizeof kMarca);
  const std::int32_t n = SesionesEnLista();
  AnadeBytes(bytes, n);
  for (const ColocacionSesion& c : ColocacionesActuales()) AnadeBytes(bytes, c);
  return bytes;
}

bool InstalaColocaciones(std::string_view datos) {
  std::int32_t n = 0;
  if (datos.substr(0, sizeof kMarca) != std::string_view(kMarca, sizeof kMarca)) return false;
  datos.remove_prefix(sizeof kMarca);
  if (!LeeBytes(datos, n) || n != SesionesEnLista()) return false;
  std::vector<ColocacionSesion> nuevas(static_cast<std::size_t>(n));
  for (ColocacionSesion& c : nuevas)
    if (!LeeBytes(datos, c)) return false;
  const std::vector<ColocacionSesion> antes = ColocacionesActuales();
  if (Aplica(nuevas)) return true;
  Aplica(antes);
  return false;
}

ResultadoCompletarBusquedas CompletaEnBusquedas(const OpcionesCompletar& opciones, int busquedas,
                                                const std::function<bool()>& sigue) {
  ResultadoCompletarBusquedas r;
  if (busquedas <= 1) {
    r.completar = Completa(opciones);
    r.semilla = opciones.semilla;
    r.busquedas.hay = true;
    r.busquedas.semilla = opciones.semilla;
    r.busquedas.busquedas = r.busquedas.terminadas = 1;
    r.busquedas.sinColocar = r.completar.progreso.sinColocar;
    return r;
  }
  CifrasBusqueda cifras{};
  const Busqueda busca = [&](std::uint64_t semilla) {
    DialogoHijo dialogo;
    const DialogoInstalado instalado(dialogo);
    OpcionesCompletar o = opciones;
    o.semilla = semilla;
    const ResultadoCompletar hecho = Completa(o);
    cifras = {static_cast<std::int32_t>(hecho.fin), hecho.progreso};
    return hecho.progreso.sinColocar;
  };
  const ComponeResultado compone = [&] {
    std::string bytes = ComponeColocaciones();
    AnadeBytes(bytes, cifras);
    return bytes;
  };
  const InstalaResultado instala = [&](std::string_view datos) {
    if (datos.size() < sizeof(CifrasBusqueda)) return false;
    CifrasBusqueda recibidas{};
    std::memcpy(&recibidas, datos.data() + datos.size() - sizeof(CifrasBusqueda), sizeof(CifrasBusqueda));
    if (!InstalaColocaciones(datos.substr(0, datos.size() - sizeof(CifrasBusqueda)))) return false;
    r.completar = {static_cast<FinCompletar>(recibidas.fin), recibidas.progreso};
    return true;
  };
  OpcionesBusquedas ob;
  ob.busquedas = busquedas;
  ob.semilla = opciones.semilla;
  ob.limiteSegundos = static_cast<double>(opciones.limiteMs) / 1000.0;
  ob.sigue = sigue;
  r.busquedas = EjecutaBusquedas(ob, busca, compone, instala);
  r.semilla = r.busquedas.semilla;
  if (!r.busquedas.hay) r.completar.fin = FinCompletar::Parado;
  return r;
}
