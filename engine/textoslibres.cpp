#include "engine/textoslibres.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/modelo.h"

namespace {

// The entity a text may belong to: which identifier of the record names it,
// in which array that identifier is an index, and how many of the array's
// records are in use.
struct DuenoTexto {
  std::int32_t TTextoLibre::*id;
  TEntidad* const* array;
  int capacidad;
  const int* cuenta;
};

// Teacher first, then group, then room.
const DuenoTexto kDuenos[] = {
    {&TTextoLibre::profe, &gProfes, gMaxProfes, &gNumProfes},
    {&TTextoLibre::grupo, &gGrupos, gMaxGrupos, &gNumGrupos},
    {&TTextoLibre::aula, &gAulas, gMaxAulas, &gNumAulas},
};
constexpr int kNumDuenos = static_cast<int>(std::size(kDuenos));

constexpr int kNoHay = -1;

void LimpiaTexto(TTextoLibre& texto) {
  std::memset(&texto, 0, sizeof texto);
  texto.profe = texto.grupo = texto.aula = kVacio;
  texto.posicion = kSinPosicion;
}

// ---- the lookup of the texts in use ----

// One entry per text in use and entity it names, ordered by (slot, kind of
// entity, identifier) and, among equal keys, holding the lowest record.
struct EntradaTexto {
  std::uint64_t clave;
  int registro;
};

std::uint64_t Clave(int posicion, int dueno, int id) {
  return static_cast<std::uint64_t>(posicion) << 40 | static_cast<std::uint64_t>(dueno) << 32 |
         static_cast<std::uint32_t>(id);
}

class IndiceTextos {
 public:
  void Invalida() { alDia_ = false; }

  int Busca(int posicion, int dueno, int id) {
    if (!alDia_ || construidoSobre_ != gTextosLibres) Construye();
    const int registro = Consulta(posicion, dueno, id);
    if (registro == kNoHay || Coincide(registro, posicion, dueno, id)) return registro;
    // A record was written without TextosLibresCambiados: read them again.
    Construye();
    return Consulta(posicion, dueno, id);
  }

 private:
  static bool Coincide(int registro, int posicion, int dueno, int id) {
    const TTextoLibre& t = gTextosLibres[registro];
    return t.posicion == posicion && t.*kDuenos[dueno].id == id;
  }

  int Consulta(int posicion, int dueno, int id) const {
    const std::uint64_t clave = Clave(posicion, dueno, id);
    const auto it = std::lower_bound(entradas_.begin(), entradas_.end(), clave,
                                     [](const EntradaTexto& e, std::uint64_t c) { return e.clave < c; });
    return it != entradas_.end() && it->clave == clave ? it->registro : kNoHay;
  }

  void Construye() {
    entradas_.clear();
    entradas_.reserve(static_cast<std::size_t>(kNumDuenos) * gMaxTextosLibres);
    construidoSobre_ = gTextosLibres;
    alDia_ = true;
    if (gTextosLibres == nullptr) return;
    for (int i = 0; i < gMaxTextosLibres; ++i) Anota(i);
    // Stable: among equal keys the lowest record, entered first, stays first.
    std::stable_sort(entradas_.begin(), entradas_.end(),
                     [](const EntradaTexto& a, const EntradaTexto& b) { return a.clave < b.clave; });
    entradas_.erase(std::unique(entradas_.begin(), entradas_.end(),
                                [](const EntradaTexto& a, const EntradaTexto& b) { return a.clave == b.clave; }),
                    entradas_.end());
  }

  // Only cells of the week and entity identifiers can be asked for.
  void Anota(int registro) {
    const TTextoLibre& t = gTextosLibres[registro];
    if (t.posicion < 0) return;
    for (int d = 0; d < kNumDuenos; ++d) {
      const std::int32_t id = t.*kDuenos[d].id;
      if (id >= 0 && id < kIndeterminado) entradas_.push_back({Clave(t.posicion, d, id), registro});
    }
  }

  std::vector<EntradaTexto> entradas_;
  const TTextoLibre* construidoSobre_ = nullptr;
  bool alDia_ = false;
};

IndiceTextos& Indice() {
  static IndiceTextos indice;
  return indice;
}

// The owner of the texts of an entity array, or -1 for any other array.
int DuenoDeArray(const TEntidad* array) {
  if (array == nullptr) return kNoHay;
  for (int d = 0; d < kNumDuenos; ++d)
    if (array == *kDuenos[d].array) return d;
  return kNoHay;
}

// ---- the clean-up ----

int RanurasEnUso() { return gNumDias * gHorasDia * 2; }

bool FueraDeRejilla(int posicion) { return posicion < kSinPosicion || posicion >= RanurasEnUso(); }

// A session of the entity sits on the text's cell in its first layer.
bool CubiertoPorSesion(const TTextoLibre& texto, const DuenoTexto& dueno) {
  const std::int32_t id = texto.*dueno.id;
  const TEntidad* array = *dueno.array;
  if (array == nullptr || id < 0 || id >= dueno.capacidad) return false;
  const std::int32_t* ocupacion = array[id].ocupacion;
  if (ocupacion == nullptr || texto.posicion >= gRanurasMax) return false;
  return ocupacion[texto.posicion] != kSinPosicion;
}

bool SobraTexto(const TTextoLibre& texto) {
  if (FueraDeRejilla(texto.posicion)) return true;
  return std::any_of(std::begin(kDuenos), std::end(kDuenos),
                     [&](const DuenoTexto& dueno) { return CubiertoPorSesion(texto, dueno); });
}

bool SinLineas(const TTextoLibre& texto) {
  return std::all_of(std::begin(texto.lineas), std::end(texto.lineas),
                     [](const char* linea) { return linea[0] == '\0'; });
}

}  // namespace

int BuscaTextoLibreEn(int posicion, const TEntidad* array, int entidad) {
  const int dueno = DuenoDeArray(array);
  if (dueno == kNoHay || posicion < 0 || gTextosLibres == nullptr) return kNoHay;
  if (entidad < 0 || entidad >= *kDuenos[dueno].cuenta || entidad >= kDuenos[dueno].capacidad) return kNoHay;
  return Indice().Busca(posicion, dueno, entidad);
}

int BuscaTextoLibre(int dia, int franja, const TEntidad* array, int entidad) {
  const int porDia = gHorasDia * 2;
  if (dia < 0 || franja < 0 || franja >= porDia) return kNoHay;
  return BuscaTextoLibreEn(dia * porDia + franja, array, entidad);
}

int NuevoTextoLibre() {
  if (gTextosLibres == nullptr) return kNoHay;
  for (int i = 0; i < gMaxTextosLibres; ++i) {
    TTextoLibre& texto = gTextosLibres[i];
    if (texto.posicion != kSinPosicion && !SinLineas(texto)) continue;
    const bool enUso = texto.posicion != kSinPosicion;
    LimpiaTexto(texto);
    if (enUso) TextosLibresCambiados();
    return i;
  }
  return kNoHay;
}

int MarcoTextoLibre(const TTextoLibre& texto) {
  return texto.lineas[kLineasTextoLibre - 1][kLongLineaTextoLibre - 1] == 1 ? 1 : 0;
}

void DepuraTextosLibres() {
  if (gTextosLibres == nullptr) return;
  bool cambiados = false;
  for (int i = 0; i < gMaxTextosLibres; ++i) {
    TTextoLibre& texto = gTextosLibres[i];
    if (texto.posicion == kSinPosicion || !SobraTexto(texto)) continue;
    LimpiaTexto(texto);
    gEstadoDocumento.CambioDeSolucion();
    cambiados = true;
  }
  if (cambiados) TextosLibresCambiados();
}

void TextosLibresCambiados() { Indice().Invalida(); }
