#include "app/publicar/publicar.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/publicar/opciones.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "platform/files/files.h"
#include "platform/text/cp1252.h"
#include "platform/ui/consola.h"
#include "platform/ui/uihooks.h"
#include "publishing/datos/calendario.h"
#include "publishing/datos/web.h"
#include "shell/config/carga_horario.h"
#include "shell/config/centro.h"

namespace {

constexpr char kPrograma[] = "palvex-publicar";

void Dice(const std::string& utf8) { std::fprintf(stderr, "%s: %s\n", kPrograma, utf8.c_str()); }

// The model for the command's life.
struct Modelo {
  bool reservado = ReservaModelo() != 0;
  ~Modelo() { LiberaModelo(); }
  Modelo() = default;
  Modelo(const Modelo&) = delete;
  Modelo& operator=(const Modelo&) = delete;
};

bool LeeEntrada(const std::filesystem::path& entrada, UiComando& ui) {
  if (const std::string error = CargaEntradaDeComando(entrada, ui); !error.empty()) {
    Dice(error);
    return false;
  }
  CalculaTiemposMarcos();  // the clock times of the hour table
  return true;
}

// What the command line left open: the centre Palvex keeps, today's course
// and date.
OpcionesPublicacion ConValoresPorDefecto(OpcionesPublicacion o) {
  if (o.centro.empty()) o.centro = platform::cp1252ToUtf8(NombreCentro());
  if (o.curso.empty()) o.curso = CursoDeHoy();
  if (o.fecha.empty()) o.fecha = FechaDeHoy();
  return o;
}

OpcionesCalendario Calendario(const OpcionesPublicar& o, const std::string& curso) {
  OpcionesCalendario c = CalendarioPorDefecto(curso);
  if (o.desde) c.desde = *o.desde;
  if (o.hasta) c.hasta = *o.hasta;
  c.festivos = o.festivos;
  return c;
}

void AvisaSinColocar(const Publicacion& p) {
  if (p.sinColocar.empty()) return;
  Dice(std::to_string(p.sinColocar.size()) + (p.sinColocar.size() == 1 ? " sesión está" : " sesiones están") +
       " sin colocar: se publica lo colocado y la web las lista en su índice.");
}

// One folder's outcome: its summary line, or why it failed.
bool Informa(const char* que, const std::filesystem::path& carpeta, const ResultadoPublicar& r) {
  if (!r.bien) {
    Dice(r.error.empty() ? "no se pudo escribir «" + carpeta.string() + "»." : r.error);
    return false;
  }
  std::printf("%s=\"%s\" archivos=%d\n", que, carpeta.string().c_str(), r.archivos);
  return true;
}

int Publica(const OpcionesPublicar& o) {
  UiComando consola(std::string(kPrograma) + ": ");
  const platform::ScopedUi instalada(consola);
  const Modelo modelo;
  if (!modelo.reservado || !LeeEntrada(o.entrada, consola)) return kArgumentosMalos;
  const OpcionesPublicacion opciones = ConValoresPorDefecto(o.publicacion);
  const Publicacion p = RecogePublicacion(opciones);
  AvisaSinColocar(p);
  bool bien = true;
  if (o.web) bien = Informa("web", *o.web, PublicaWeb(p, OpcionesWeb{o.nombres}, *o.web)) && bien;
  if (o.calendario)
    bien = Informa("calendario", *o.calendario, ExportaCalendarios(p, Calendario(o, opciones.curso), *o.calendario)) &&
           bien;
  return bien ? kPublicado : kSinEscribir;
}

}  // namespace

int PublicarDesdeLinea(std::span<const std::string_view> argumentos) {
  const LecturaPublicar lectura = LeeOpcionesPublicar(argumentos);
  if (!lectura.opciones) {
    Dice(lectura.error);
    std::fprintf(stderr, "Use «%s --ayuda» para ver las opciones.\n", kPrograma);
    return kArgumentosMalos;
  }
  if (lectura.opciones->ayuda) {
    std::fputs(kAyudaPublicar, stdout);
    return kPublicado;
  }
  return Publica(*lectura.opciones);
}
