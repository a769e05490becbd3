// Courses and groups: CURSOST and GRUPOST, with the group codes and the
// levels of their ensenanza.
#include <cctype>
#include <unordered_map>

#include "itaca/nucleo/codigos.h"
#include "itaca/nucleo/documento.h"
#include "itaca/nucleo/pasos.h"
#include "itaca/nucleo/textos.h"

namespace itaca {
namespace {

constexpr char kMarcoPrincipal[] = "0";
constexpr std::size_t kCodigoAbrev = 10;  // what GRUPOST's ABREV holds
constexpr std::size_t kRecorteRepetido = 9;
constexpr std::size_t kCabezaLargo = 8;
constexpr std::size_t kColaLargo = 2;
constexpr std::size_t kAbrevCurso = 3;

// The first value of valor for each value of clave, over a list of elements.
std::unordered_map<std::string, std::string> Primeros(const DocumentoItaca& doc, const char* ruta, const char* clave,
                                                      const char* valor) {
  std::unordered_map<std::string, std::string> primeros;
  // emplace leaves an existing key alone, so a group listed under two courses keeps the first in
  // document order.
  for (const Elemento& e : doc.Elementos(ruta)) primeros.emplace(e.Atributo(clave), e.Atributo(valor));
  return primeros;
}

// An unknown key gives an empty string, which goes into the row as an empty field.
std::string Busca(const std::unordered_map<std::string, std::string>& mapa, const std::string& clave) {
  const auto it = mapa.find(clave);
  return it == mapa.end() ? std::string() : it->second;
}

bool EmpiezaPorCifra(const std::string& texto) {
  // The cast is needed because an accented CP1252 byte can be a negative char, which isdigit does
  // not accept.
  return !texto.empty() && std::isdigit(static_cast<unsigned char>(texto.front()));
}

void CrearCursos(Conversion& c, const std::unordered_map<std::string, std::string>& niveles) {
  std::vector<Fila> filas;
  for (const Elemento& curso : c.doc.Elementos("/centro/cursos/curso")) {
    const std::string abreviatura = curso.Atributo("abreviatura");
    // A course is dropped only when it has no parent and its abbreviation does not start with a
    // digit: without a parent, "1ESO" stays and "ESO" goes, with no notice.
    if (curso.Atributo("padre").empty() && !EmpiezaPorCifra(abreviatura)) continue;
    const std::string codigo = curso.Atributo("codigo");
    if (!CabeClave(c, TablaIntercambio::CursosT, "CLAVE", codigo, "no se importa el curso " + abreviatura)) continue;
    // "1ESO" gives ABREV "1ES" and CURSO "1"; ESTUD keeps the abbreviation whole.
    filas.push_back({{"ABREV", Izquierda(abreviatura, kAbrevCurso)},
                     {"TURNO", c.turnoPlantilla},
                     {"NIVEL", Busca(niveles, curso.Atributo("ensenanza"))},
                     {"CURSO", Izquierda(abreviatura, 1)},
                     {"CLAVE", codigo},
                     {"ESTUD", abreviatura}});
  }
  CreaTabla(c, TablaIntercambio::CursosT, filas);
}

// The group's code: its ITACA code, numbered when repeated, and shortened
// to its first 8 and last 2 characters when longer than the field; a short
// form taken already is numbered after the first 8 characters.
std::string CodigoGrupo(const CodigosDados& dados, const std::string& codigo) {
  std::string propuesto = codigo;
  if (dados.Tiene(propuesto)) {
    // A repeated code of exactly 10 characters is cut as well, to leave room for a digit within
    // the field.
    const std::string base = propuesto.size() >= kCodigoAbrev ? Izquierda(propuesto, kRecorteRepetido) : propuesto;
    propuesto = dados.Numerado(base, 1);
  }
  if (propuesto.size() <= kCodigoAbrev) return propuesto;
  // "ABCDEFGHIJKL" becomes "ABCDEFGHKL": the tail is kept because codes that start alike often
  // differ at the end.
  const std::string corto = Izquierda(propuesto, kCabezaLargo) + Derecha(propuesto, kColaLargo);
  return dados.Tiene(corto) ? dados.Numerado(Izquierda(propuesto, kCabezaLargo), 1) : corto;
}

// Needs the teachers' table already written, because the tutor's identifier in the file is
// exchanged for that teacher's ABREV. Group codes are unique only within one run, as the set of
// given codes is local.
void CrearGrupos(Conversion& c, const std::unordered_map<std::string, std::string>& niveles) {
  const auto cursoDeGrupo = Primeros(c.doc, "/centro/cursos_grupo/curso_grupo", "grupo", "curso");
  const TablaLeida profesores = LeeTabla(c, TablaIntercambio::ProfT);
  const auto porDni = IndicePrimera(profesores.filas, "DNI");
  CodigosDados dados;
  std::vector<Fila> filas;
  for (const Elemento& grupo : c.doc.Elementos("/centro/grupos/grupo")) {
    const std::string codigo = grupo.Atributo("codigo");
    const std::string claveCurso = Busca(cursoDeGrupo, codigo);
    const std::string omitido = "no se importa el grupo " + codigo;
    // Both keys must pass; if the first fails, the second is not tested, so the group is skipped
    // on the first failure.
    if (!CabeClave(c, TablaIntercambio::GruposT, "CLAVE", codigo, omitido) ||
        !CabeClave(c, TablaIntercambio::GruposT, "CLAVECURSO", claveCurso, omitido)) {
      continue;
    }
    std::string tutor = grupo.Atributo("tutor_ppal");
    // The second tutor counts only when the main one is blank, not when the main one is unknown
    // among the teachers; then TUTOR stays empty.
    if (tutor.empty()) tutor = grupo.Atributo("tutor_sec");
    const auto profesor = porDni.find(tutor);
    const std::string abrev = CodigoGrupo(dados, codigo);
    // Recorded at once so that the next group's code is compared with this one.
    dados.Anota(abrev);
    // Code "1ESOA" gives CURSO "1" and GRUPO "A". CLAVE, CLAVECURSO and ENSENANZA stay as the file
    // had them because the export writes them back, while ABREV is what SOLUC rows are matched by.
    filas.push_back(
        {{"ABREV", abrev},
         {"TURNO", grupo.Atributo("turno")},
         {"NIVEL", Busca(niveles, grupo.Atributo("ensenanza"))},
         {"CURSO", Izquierda(codigo, 1)},
         {"GRUPO", Derecha(codigo, 1)},
         {"DESCRIP", grupo.Atributo("nombre")},
         {"MARCO", kMarcoPrincipal},
         {"CLAVE", codigo},
         {"CLAVECURSO", claveCurso},
         {"ENSENANZA", grupo.Atributo("ensenanza")},
         {"TUTOR", profesor == porDni.end() ? std::string() : Valor(profesores.filas[profesor->second], "ABREV")}});
  }
  CreaTabla(c, TablaIntercambio::GruposT, filas);
}

}  // namespace

// The map from ensenanza to its abbreviation is built once and shared, so a course and a group of
// the same ensenanza get the same NIVEL.
void CrearCursosYGrupos(Conversion& c) {
  const auto niveles = Primeros(c.doc, "/centro/ensenanzas/ensenanza", "ensenanza", "abreviatura");
  CrearCursos(c, niveles);
  CrearGrupos(c, niveles);
}

}  // namespace itaca
