// Teachers: one PROFT row per docente, with a code made of initials.
#include "itaca/nucleo/codigos.h"
#include "itaca/nucleo/documento.h"
#include "itaca/nucleo/pasos.h"
#include "itaca/nucleo/textos.h"

namespace itaca {
namespace {

constexpr char kDocenteDefinitivo[] = "D";
constexpr std::size_t kBaseCodigo = 3;

// Cuts one character of a name; CrearProfesores joins three of these into a code.
std::string Inicial(const std::string& texto) { return Izquierda(texto, 1); }

}  // namespace

void CrearProfesores(Conversion& c) {
  CodigosDados dados;
  std::vector<Fila> filas;
  for (const Elemento& docente : c.doc.Elementos("/centro/docentes/docente")) {
    const std::string apellido1 = docente.Atributo("apellido1");
    const std::string apellido2 = docente.Atributo("apellido2");
    const std::string nombre = docente.Atributo("nombre");
    const std::string nombreCompleto = apellido1 + " " + apellido2 + ", " + nombre;
    const std::string dni = docente.Atributo("documento");
    // Checked before a code is worked out, so a teacher left out does not use up initials that a
    // later one could have.
    if (!CabeClave(c, TablaIntercambio::ProfT, "DNI", dni, "no se importa el docente " + nombreCompleto)) continue;
    // Surnames starting with G and L and a first name starting with A give "GLA".
    std::string codigo = Inicial(apellido1) + Inicial(apellido2) + Inicial(nombre);
    // Only a repeated code gets a number, so the first teacher with given initials keeps them
    // plain and the result depends on the document's order.
    if (dados.Tiene(codigo)) codigo = dados.Numerado(Izquierda(codigo, kBaseCodigo), 1);
    // Noted in either case, numbered or not, so that later teachers are checked against it.
    dados.Anota(codigo);
    // The joining date is kept for this type of teacher only; the others get a blank F_TOMAPOS.
    const bool definitivo = docente.Atributo("tipo_docente") == kDocenteDefinitivo;
    filas.push_back({{"ABREV", codigo},
                     {"NOMBRE", nombreCompleto},
                     {"DNI", dni},
                     {"F_TOMAPOS", definitivo ? docente.Atributo("fecha_ingreso") : std::string()},
                     {"ENSENANZA", docente.Atributo("ensenanza")}});
  }
  CreaTabla(c, TablaIntercambio::ProfT, filas);
}

}  // namespace itaca
