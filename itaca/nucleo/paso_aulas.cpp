// Rooms: one AULAT row per aula, its ITACA code kept for the timetables.
#include "itaca/nucleo/codigos.h"
#include "itaca/nucleo/documento.h"
#include "itaca/nucleo/pasos.h"
#include "itaca/nucleo/textos.h"

namespace itaca {
namespace {

constexpr std::size_t kCodigoAbrevPasoAulas = 10;
constexpr std::size_t kRecorteRepetidoPasoAulas = 9;
constexpr std::size_t kCabezaLargoPasoAulas = 8;
constexpr std::size_t kDelNombre = 4;

// Without a code, the first 4 characters of the name stand in. A repeated code is numbered, and
// whatever then exceeds 10 characters is cut to 8 and numbered again, so a long code gets a number
// even when nothing clashes.
std::string CodigoAula(const CodigosDados& dados, const std::string& codigo, const std::string& nombre) {
  std::string propuesto = codigo.empty() ? Izquierda(nombre, kDelNombre) : codigo;
  if (dados.Tiene(propuesto)) {
    const std::string base = propuesto.size() > kCodigoAbrevPasoAulas ? Izquierda(propuesto, kRecorteRepetidoPasoAulas) : propuesto;
    propuesto = dados.Numerado(base, 1);
  }
  if (propuesto.size() > kCodigoAbrevPasoAulas) propuesto = dados.Numerado(Izquierda(propuesto, kCabezaLargoPasoAulas), 1);
  return propuesto;
}

}  // namespace

void CrearAulas(Conversion& c) {
  CodigosDados dados;
  std::vector<Fila> filas;
  for (const Elemento& aula : c.doc.Elementos("/centro/aulas/aula")) {
    const std::string codigo = aula.Atributo("codigo");
    const std::string nombre = aula.Atributo("nombre");
    if (!CabeClave(c, TablaIntercambio::AulaT, kAbrevItaca, codigo, "no se importa el aula " + nombre)) continue;
    const std::string abrev = CodigoAula(dados, codigo, nombre);
    // Must come before the next room is coded, or a repeat would not be noticed.
    dados.Anota(abrev);
    // ABREV may be shortened, so the untouched code is kept beside it; the export finds the room
    // by ABREV and writes that code.
    filas.push_back({{"ABREV", abrev}, {"NOMBRE", nombre}, {kAbrevItaca, codigo}});
  }
  CreaTabla(c, TablaIntercambio::AulaT, filas);
}

}  // namespace itaca
