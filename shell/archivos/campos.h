// Binary records described as data: a table of fields, each with its offset
// and size in the stored record and in the engine's record, read and
// written by one loop.
//
// Guarantees: LeeRegistro reads only the bytes of the record it is given
// and writes only the fields its table names, each within its in-memory
// field; a text or zone that fills its whole field is cut to end in a NUL,
// so every text read is terminated. EscribeRegistro appends exactly the
// record's size, integers little-endian, texts up to their NUL then zeros,
// and zeros in every byte no field covers. A table is checked when it is
// compiled (DisposicionValida): fields in ascending, non-overlapping order
// inside the stored record, each inside its in-memory record, with sizes
// that agree with their kind.
// Expects: a table's memory offsets belong to the record type whose
// address is passed; the stored record holds at least the table's size.
// Never: writes a struct's memory image, or reads a field's bytes through a
// pointer of another type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {
class RecordWriter;
}

enum class TipoCampo : std::uint8_t {
  Entero32,  // int32, little-endian
  Entero16,  // int16, little-endian
  Byte,      // one byte as it is
  Texto,     // NUL-terminated text; written up to its NUL, then zeros
  Zona,      // bytes as they are, ending in a NUL when they fill the field
  Crudo,     // bytes as they are (grids of codes, counters)
};

// veces consecutive fields of one array; the steps default to the sizes.
struct Campo {
  std::uint16_t archivo;    // offset in the stored record
  std::uint16_t tam;        // size in the stored record
  std::uint16_t memoria;    // offset in the engine's record
  std::uint16_t capacidad;  // size of the engine's field
  TipoCampo tipo;
  std::uint8_t veces = 1;
  std::uint16_t pasoArchivo = 0;

  constexpr int PasoArchivo() const { return pasoArchivo ? pasoArchivo : tam; }
  constexpr int PasoMemoria() const { return capacidad; }
  constexpr int FinArchivo() const { return archivo + (veces - 1) * PasoArchivo() + tam; }
  constexpr int FinMemoria() const { return memoria + veces * PasoMemoria(); }
};

struct Disposicion {
  std::span<const Campo> campos;
  std::size_t tam;  // bytes of the stored record
};

// The offset and size of a member, for the tables: CAMPO_DE(TNomAsig, ABREV).
#define CAMPO_DE(Registro, miembro) \
  static_cast<std::uint16_t>(offsetof(Registro, miembro)), \
      static_cast<std::uint16_t>(sizeof(Registro::miembro))

constexpr bool TamanosCoinciden(const Campo& c) {
  switch (c.tipo) {
    case TipoCampo::Entero32: return c.tam == 4 && c.capacidad == 4;
    case TipoCampo::Entero16: return c.tam == 2 && c.capacidad == 2;
    case TipoCampo::Byte: return c.tam == 1 && c.capacidad == 1;
    default: return c.tam > 0 && c.tam <= c.capacidad;
  }
}

// Whether the table describes records of tam stored bytes and of the engine
// record type of tamMemoria bytes.
constexpr bool DisposicionValida(std::span<const Campo> campos, std::size_t tam,
                                 std::size_t tamMemoria) {
  int fin = 0;
  for (const Campo& c : campos) {
    if (c.veces < 1 || !TamanosCoinciden(c) || c.PasoArchivo() < c.tam) return false;
    if (c.archivo < fin || c.FinArchivo() > static_cast<int>(tam)) return false;
    if (c.FinMemoria() > static_cast<int>(tamMemoria)) return false;
    fin = c.FinArchivo();
  }
  return true;
}

// A layout whose table is checked against its record sizes when it is
// compiled: DISPOSICION(kDNomAsigR, kNomAsigR, 136, TNomAsig).
#define DISPOSICION(nombre, campos, tam, Registro)                         \
  static_assert(DisposicionValida(campos, tam, sizeof(Registro)), #campos); \
  constexpr Disposicion nombre { campos, tam }

// Reads the fields of one stored record (at least d.tam bytes) into registro.
void LeeRegistro(std::string_view guardado, void* registro, const Disposicion& d);

// Appends the d.tam bytes of registro's stored form.
void EscribeRegistro(platform::RecordWriter& w, const void* registro, const Disposicion& d);
