/*
 * Copies binary records one field at a time between their stored form and the engine's structs,
 * driven by a Disposicion table. LeeRegistro and EscribeRegistro walk the same table and repeat a
 * field veces times, with one stride for the stored side and another for memory, while the helpers
 * above them convert a single value by its kind. Reading goes to absolute offsets; writing only
 * appends, so it depends on the table being in ascending order.
 */
#include "shell/archivos/campos.h"

#include <cstring>

#include "platform/binio/recordio.h"

namespace {

template <typename Entero, typename Lectura>
void LeeEntero(const char* origen, char* destino, Lectura lee) {
  platform::RecordReader r(std::string_view(origen, sizeof(Entero)));
  Entero valor = 0;
  (r.*lee)(valor);
  std::memcpy(destino, &valor, sizeof valor);
}

void LeeCampo(const char* origen, char* destino, const Campo& c) {
  switch (c.tipo) {
    case TipoCampo::Entero32:
      LeeEntero<std::int32_t>(origen, destino, &platform::RecordReader::i32);
      return;
    case TipoCampo::Entero16:
      LeeEntero<std::int16_t>(origen, destino, &platform::RecordReader::i16);
      return;
    case TipoCampo::Byte:
    case TipoCampo::Crudo:
      std::memcpy(destino, origen, c.tam);
      return;
    case TipoCampo::Texto:
    case TipoCampo::Zona:
      std::memcpy(destino, origen, c.tam);
      // A shorter stored field lands in a larger, zeroed one and stays
      // terminated; one that fills the field is cut to make room for the NUL.
      if (c.tam == c.capacidad) destino[c.tam - 1] = '\0';
      return;
  }
}

template <typename Entero>
Entero Valor(const char* origen) {
  Entero v;
  std::memcpy(&v, origen, sizeof v);
  return v;
}

void EscribeCampo(platform::RecordWriter& w, const char* origen, const Campo& c) {
  switch (c.tipo) {
    case TipoCampo::Entero32: w.i32(Valor<std::int32_t>(origen)); return;
    case TipoCampo::Entero16: w.i16(Valor<std::int16_t>(origen)); return;
    case TipoCampo::Byte: w.u8(Valor<std::uint8_t>(origen)); return;
    case TipoCampo::Texto: w.text(origen, c.tam); return;
    case TipoCampo::Zona:
    case TipoCampo::Crudo: w.bytes(origen, c.tam); return;
  }
}

}  // namespace

void LeeRegistro(std::string_view guardado, void* registro, const Disposicion& d) {
  // A short record leaves registro untouched, and the caller gets no signal of it.
  if (guardado.size() < d.tam) return;
  char* base = static_cast<char*>(registro);
  for (const Campo& c : d.campos)
    for (int k = 0; k < c.veces; ++k)
      LeeCampo(guardado.data() + c.archivo + k * c.PasoArchivo(),
               base + c.memoria + k * c.PasoMemoria(), c);
}

void EscribeRegistro(platform::RecordWriter& w, const void* registro, const Disposicion& d) {
  const char* base = static_cast<const char*>(registro);
  const std::size_t inicio = w.size();
  for (const Campo& c : d.campos)
    for (int k = 0; k < c.veces; ++k) {
      // Fills the gap before this field. The subtraction is unsigned, so a field placed before the
      // current end would wrap to a huge count; the order check in DisposicionValida rules that
      // out.
      w.zeros(inicio + c.archivo + k * c.PasoArchivo() - w.size());
      EscribeCampo(w, base + c.memoria + k * c.PasoMemoria(), c);
    }
  // Tail filler: teacher-allocation rows end their last field at 202 of 204 bytes, so two zeros
  // follow.
  w.zeros(inicio + d.tam - w.size());
}
