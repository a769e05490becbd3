#include "app/fet/fet.h"

#include <cstdio>
#include <string>

#include "app/fet/opciones.h"
#include "engine/modelo.h"
#include "exchange/fet/importar.h"
#include "platform/ui/consola.h"
#include "platform/ui/uihooks.h"

namespace {

constexpr char kPrograma[] = "palvex-fet";

void Dice(const std::string& utf8) { std::fprintf(stderr, "%s: %s\n", kPrograma, utf8.c_str()); }

// The model for the command's life.
struct Modelo {
  bool reservado = ReservaModelo() != 0;
  ~Modelo() { LiberaModelo(); }
  Modelo() = default;
  Modelo(const Modelo&) = delete;
  Modelo& operator=(const Modelo&) = delete;
};

int Importa(const OpcionesFet& o) {
  UiComando consola(std::string(kPrograma) + ": ");
  const platform::ScopedUi instalada(consola);
  const Modelo modelo;
  if (!modelo.reservado) {
    Dice("No hay memoria para el modelo del horario.");
    return kFetSinEscribir;
  }
  const fet::ResultadoImportacion r = fet::ImportaFet(o.entrada, o.salida);
  if (!r.escrito) {
    Dice(r.error);
    // A report means the file was read whole: what failed was the writing.
    return r.informe.empty() ? kFetEntradaMala : kFetSinEscribir;
  }
  std::fputs(r.informe.c_str(), stdout);
  return kFetHecho;
}

}  // namespace

int FetDesdeLinea(std::span<const std::string_view> argumentos) {
  const LecturaFet lectura = LeeOpcionesFet(argumentos);
  if (!lectura.opciones) {
    Dice(lectura.error);
    std::fprintf(stderr, "Use «%s --ayuda» para ver las opciones.\n", kPrograma);
    return kFetEntradaMala;
  }
  if (lectura.opciones->ayuda) {
    std::fputs(kAyudaFet, stdout);
    return kFetHecho;
  }
  if (lectura.opciones->verbo == VerboFet::Exportar) {
    Dice("La exportación aún no está disponible.");
    return kFetEntradaMala;
  }
  return Importa(*lectura.opciones);
}
