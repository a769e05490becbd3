/*
 * Turns rows of exchange files into rows of working tables, with text as the form in between. A
 * Fuente holds a table only when its file was found, so its field getters give an empty value
 * without one, while the row calls need Presente to be true. Numero and Logico build on Texto, and
 * Entero on Numero, so missing fields are handled in one place. A Destino empties its table when
 * made and then takes each row as Nueva, field calls and Guarda, so sources have to be checked
 * before it is built.
 */
#include "exchange/tablas/lectura_comun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/mensajes.h"
#include "exchange/tablas/tablas_intercambio.h"
#include "platform/dbase/fieldcodec.h"
#include "platform/files/files.h"

namespace exchange {
namespace {

constexpr int kCeldasCuadro = 200;
constexpr const char* kBaseTrabajo = "Palvex";

// The range a numeric column of the layer holds, by its width.
struct Rango {
  double menor;
  double mayor;
};

// For a float column the 2 taken off leaves room for the point and the sign: length 8 with 2
// decimals gives 10^4 - 1, so -9999.00 fills the 8 characters exactly.
Rango RangoDe(const platform::dbase::FieldDef& def) {
  if (def.decimals == 0 && def.length == platform::dbase::kSmallIntegerWidth)
    return {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
  if (def.decimals == 0)
    return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
  // A float column: what its width holds with its decimals and sign.
  const double mayor = std::pow(10.0, def.length - def.decimals - 2) - 1;
  return {-mayor, mayor};
}

}  // namespace

std::string CuadroVacio() { return std::string(kCeldasCuadro, '.'); }

// ---- Fuente ----

Fuente::Fuente(platform::dbase::Session& sesion, const std::filesystem::path& carpeta, std::string nombre)
    : nombre_(std::move(nombre)) {
  if (!ArchivoTabla(carpeta, nombre_)) return;
  auto tabla = std::make_unique<platform::dbase::Table>(sesion);
  tabla->setDatabaseName(platform::cp1252FromPath(carpeta));
  tabla->setTableName(nombre_);
  try {
    tabla->open();
  } catch (const platform::dbase::Error& e) {
    throw ErrorImportacion(e.what());
  }
  // Stored only after open succeeded, so a non-null tabla_ is one that was opened.
  tabla_ = std::move(tabla);
}

Fuente::~Fuente() = default;

void Fuente::Requiere(std::initializer_list<const char*> campos) const {
  if (!tabla_) return;
  for (const char* campo : campos) {
    if (Tiene(campo)) continue;
    throw ErrorImportacion(ConArgumentos(
        TextoDeUtf8("SImportarSinCampo", "La tabla de intercambio %s no tiene el campo %s. No se ha importado nada."),
        {nombre_, campo}));
  }
}

bool Fuente::Tiene(std::string_view campo) const { return tabla_ && tabla_->findField(campo).has_value(); }

// The three row calls use tabla_ unchecked; call them only when Presente is true.
void Fuente::Primera() { tabla_->first(); }
bool Fuente::Fin() const { return tabla_->eof(); }
void Fuente::Siguiente() { tabla_->next(); }

std::string Fuente::Texto(std::string_view campo) const {
  const std::optional<int> indice = tabla_ ? tabla_->findField(campo) : std::nullopt;
  if (!indice) return {};
  return tabla_->record().asString(*indice);
}

std::optional<double> Fuente::Numero(std::string_view campo) const {
  const std::optional<double> valor = platform::dbase::codec::parseNumber(Texto(campo));
  if (!valor || !std::isfinite(*valor)) return std::nullopt;
  return valor;
}

long long Fuente::Entero(std::string_view campo) const {
  constexpr double kMayor = 1e15;  // beyond any count a table holds, within a long long
  const std::optional<double> valor = Numero(campo);
  if (!valor) return 0;
  // Truncates toward zero, 3.9 to 3 and -3.9 to -3, and clamps before the cast, since casting a
  // double outside the range of long long is undefined.
  return static_cast<long long>(std::clamp(std::trunc(*valor), -kMayor, kMayor));
}

bool Fuente::Logico(std::string_view campo) const {
  return platform::dbase::codec::parseLogical(Texto(campo)).value_or(false);
}

bool AlgunaConFilas(const std::filesystem::path& carpeta, std::initializer_list<const char*> tablas) {
  platform::dbase::Session sesion;
  return std::any_of(tablas.begin(), tablas.end(), [&](const char* nombre) {
    try {
      Fuente fuente(sesion, carpeta, nombre);
      if (!fuente.Presente()) return false;
      fuente.Primera();
      return !fuente.Fin();
    } catch (const std::runtime_error&) {
      // ErrorImportacion is a runtime_error, so a damaged table ends the search with true.
      return true;
    }
  });
}

// ---- Destino ----

Destino::Destino(platform::dbase::Session& sesion, const std::string& tabla) : tabla_(sesion) {
  tabla_.setDatabaseName(kBaseTrabajo);
  tabla_.setTableName(tabla);
  tabla_.open();
  tabla_.emptyTable();
}

Destino::~Destino() = default;

void Destino::Nueva() { tabla_.append(); }

void Destino::Texto(std::string_view campo, std::string_view valor) { tabla_.field(campo).setString(valor); }

void Destino::Numero(std::string_view campo, double valor) {
  platform::dbase::Field f = tabla_.field(campo);
  if (platform::dbase::codec::kindOf(f.def().type) != platform::dbase::codec::Kind::Number) {
    f.setString(platform::dbase::codec::formatNumber(valor));
    return;
  }
  const Rango rango = RangoDe(f.def());
  // Clamped to the column: 40000 for a 16-bit one is stored as 32767.
  f.setFloat(std::clamp(valor, rango.menor, rango.mayor));
}

void Destino::Guarda() {
  tabla_.post();
  // Counted after the post, so Filas is also the zero-based index of the next row.
  ++filas_;
}

void CopiaTextoSiHay(const Fuente& fuente, Destino& destino, std::string_view campo) {
  // Without the field in the source the target is left alone, whereas a plain Texto copy would
  // write "".
  if (fuente.Tiene(campo)) destino.Texto(campo, fuente.Texto(campo));
}

void CopiaNumeroSiHay(const Fuente& fuente, Destino& destino, std::string_view campo) {
  if (fuente.Tiene(campo)) destino.Numero(campo, static_cast<double>(fuente.Entero(campo)));
}

}  // namespace exchange
