/*
 * Converts wishes between usable values and the packed bytes kept in records. Spread weights of
 * lines and subjects share one pair of byte helpers; gap wishes pass through an encoder and a
 * decoder that apply the same validity test, so limits refused on writing are refused on reading
 * too. Nothing is cached: a teacher's wish in force is decoded from the stored values on each
 * call.
 */
#include "engine/preferencias.h"

#include <algorithm>

#include "engine/modelo.h"

std::int32_t gDeseoHuecosGeneral = 0;

namespace {
namespace preferencias {

// The second byte of a spread wish.
constexpr std::uint8_t kMarcaReparto = 'D';

bool PesoValido(int peso) { return peso >= 1 && peso <= kPesoPreferenciaMax; }

// A marked byte outside 1..100 still reads as 0, so callers get no weight beyond that range.
int Peso(const std::uint8_t (&bytes)[2]) {
  return bytes[1] == kMarcaReparto && PesoValido(bytes[0]) ? bytes[0] : 0;
}

void PonPeso(std::uint8_t (&bytes)[2], int peso) {
  const bool vale = PesoValido(peso);
  bytes[0] = vale ? static_cast<std::uint8_t>(peso) : 0;
  bytes[1] = vale ? kMarcaReparto : 0;
}

// The packed wish: limit + 1 in the low byte (week) and the next (day), 0 for
// none; the weight in the third; the tag, which also tells hard from weighed,
// in the high byte.
constexpr std::uint32_t kTagPonderado = 'H';
constexpr std::uint32_t kTagObligatorio = 'O';
constexpr int kBitsByte = 8;
constexpr std::uint32_t kByte = 0xFF;

bool LimiteValido(int limite) { return limite == kSinLimiteHuecos || (limite >= 0 && limite <= kMaxLimiteHuecos); }

std::uint32_t Byte(std::uint32_t valor, int n) { return (valor >> (n * kBitsByte)) & kByte; }

}  // namespace preferencias
}  // namespace

int PesoRepartoDias(const TLineaAsig& linea) { return preferencias::Peso(linea.repartoDias); }
int PesoRepartoDias(const TNomAsig& asig) { return preferencias::Peso(asig.repartoDias); }
void PonPesoRepartoDias(TLineaAsig& linea, int peso) { preferencias::PonPeso(linea.repartoDias, peso); }
void PonPesoRepartoDias(TNomAsig& asig, int peso) { preferencias::PonPeso(asig.repartoDias, peso); }

bool DeseoHuecos::Vale() const {
  using namespace preferencias;
  // One limit is enough, but the other must then be absent or within 0..99; the weight is not
  // looked at for a hard wish.
  const bool algunLimite = maxSemana != kSinLimiteHuecos || maxDia != kSinLimiteHuecos;
  return algunLimite && LimiteValido(maxSemana) && LimiteValido(maxDia) && (obligatorio || PesoValido(peso));
}

std::int32_t CodificaDeseoHuecos(const DeseoHuecos& d) {
  using namespace preferencias;
  if (!d.Vale()) return 0;
  const std::uint32_t tag = d.obligatorio ? kTagObligatorio : kTagPonderado;
  const std::uint32_t peso = d.obligatorio ? 0 : static_cast<std::uint32_t>(d.peso);
  // Adding 1 stores -1 as 0 and 99 as 100, both within a byte. A weekly limit of 5, no daily limit
  // and weight 40 give bytes 6, 0, 40 and 'H', that is 0x48280006.
  const std::uint32_t valor = static_cast<std::uint32_t>(d.maxSemana + 1) |
                              static_cast<std::uint32_t>(d.maxDia + 1) << kBitsByte | peso << (2 * kBitsByte) |
                              tag << (3 * kBitsByte);
  return static_cast<std::int32_t>(valor);
}

DeseoHuecos DecodificaDeseoHuecos(std::int32_t valor) {
  using namespace preferencias;
  const auto v = static_cast<std::uint32_t>(valor);
  const std::uint32_t tag = Byte(v, 3);
  if (tag != kTagPonderado && tag != kTagObligatorio) return {};
  DeseoHuecos d{static_cast<int>(Byte(v, 0)) - 1, static_cast<int>(Byte(v, 1)) - 1, static_cast<int>(Byte(v, 2)),
                tag == kTagObligatorio};
  // A hard wish is encoded with weight 0, so another weight here means a value the encoder cannot
  // have produced.
  if (d.obligatorio && d.peso != 0) return {};
  return d.Vale() ? d : DeseoHuecos{};
}

DeseoHuecos DeseoHuecosPropio(int profe) {
  const TEntidad* p = AcotaIndice(gProfes, profe, gMaxProfes);
  return p ? DecodificaDeseoHuecos(p->reservado) : DeseoHuecos{};
}

void PonDeseoHuecosPropio(int profe, const DeseoHuecos& deseo) {
  if (TEntidad* p = AcotaIndice(gProfes, profe, gMaxProfes)) p->reservado = CodificaDeseoHuecos(deseo);
}

// The own wish replaces the general one whole: a teacher with just a daily limit does not inherit
// the general weekly limit.
DeseoHuecos DeseoHuecosDe(int profe) {
  const DeseoHuecos propio = DeseoHuecosPropio(profe);
  return propio.Vale() ? propio : DecodificaDeseoHuecos(gDeseoHuecosGeneral);
}

bool HayDeseoObligatorio() {
  for (int p = 0; p < std::min(gNumProfes, gMaxProfes); ++p)
    if (DeseoHuecosDe(p).obligatorio) return true;
  return false;
}
