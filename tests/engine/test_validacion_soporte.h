// What the validation tests share: recording fakes of the hooks the
// validators call, and a model built record by record.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/validacion.h"
#include "modelo_fixture.h"

namespace validacion_prueba {

// One recorded error row. Equality compares all four fields, so a test can match whole vectors of
// rows in one check, and the stream operator below makes a mismatch readable. In linea and item,
// -1 means that the error names none.
struct FilaError {
  std::string texto;
  std::string tabla;
  int linea = -1;
  int item = -1;
  bool operator==(const FilaError&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FilaError& f) {
  return out << '{' << f.tabla << ", " << f.linea << ", " << f.item << ", \"" << f.texto << "\"}";
}

class DestinoGrabado : public DestinoErrores {
 public:
  void AnadeFila(std::string_view texto, std::string_view tabla, int linea, int item) override {
    // Both views are copied into owned strings, since the row is read after the call, when the
    // viewed text may be gone.
    filas.push_back({std::string(texto), std::string(tabla), linea, item});
  }
  void Vacia() override { filas.clear(); }

  // The rows that are not headings (a heading names no row and no field and
  // carries the table's name or none).
  std::vector<FilaError> Problemas() const {
    std::vector<FilaError> r;
    std::copy_if(filas.begin(), filas.end(), std::back_inserter(r), [](const FilaError& f) {
      // The table name is tested too because a MARCOSHORARIOS error may carry neither number: with
      // linea and item both -1 it is kept, while the same row under another table name counts as a
      // heading.
      return f.linea >= 0 || f.item >= 0 || f.tabla == "MARCOSHORARIOS";
    });
    return r;
  }

  std::vector<FilaError> filas;
};

// A walker that lists the rows the test gives it: their IDs in order and,
// where the test gives them, the N each row shows (else none).
class RecorridoDado : public RecorridoTablas {
 public:
  // A missing table and an empty one differ: a table absent from ordenes gives nullopt, one listed
  // without IDs gives an empty vector.
  std::optional<std::vector<FilaTabla>> FilasEnOrden(TablaTrabajo tabla) override {
    const std::optional<std::vector<int>> ids = Dados(ordenes, tabla);
    if (!ids) return std::nullopt;
    const std::vector<int> ns = Dados(numeros, tabla).value_or(std::vector<int>{});
    std::vector<FilaTabla> filas;
    // The numbers may run short: IDs {4, 2, 7} with numbers {1, 2} give {4, 1}, {2, 2}, {7, 0}.
    // Surplus numbers are ignored.
    for (std::size_t k = 0; k < ids->size(); ++k) filas.push_back({(*ids)[k], k < ns.size() ? ns[k] : 0});
    return filas;
  }
  void OrdenaLineasPorAsignatura() override { ++ordenadasPorAsignatura; }
  // Changes no line: it hands back the order the test gave for Asig, or nullopt if it gave none.
  std::optional<std::vector<int>> RenumeraLineas() override { return Dados(ordenes, TablaTrabajo::Asig); }
  void EscribeAsigProf() override { ++asigProfEscritas; }

  using PorTabla = std::vector<std::pair<TablaTrabajo, std::vector<int>>>;
  PorTabla ordenes;
  PorTabla numeros;
  int ordenadasPorAsignatura = 0;
  int asigProfEscritas = 0;

 private:
  static std::optional<std::vector<int>> Dados(const PorTabla& dados, TablaTrabajo tabla) {
    // The first entry for a table wins, so a second pair for the same table has no effect.
    const auto it = std::find_if(dados.begin(), dados.end(), [&](const auto& o) { return o.first == tabla; });
    if (it == dados.end()) return std::nullopt;
    return it->second;
  }
};

class MarcoGrabado : public MarcoDatosValidacion {
 public:
  Tabla TablaActual() const override { return tabla; }
  void MuestraPestana(Pestana p) override { llamadas.push_back(p == Pestana::Asig ? "TabAsig" : "TabAsigProf"); }
  void MuestraFiltroRapido() override { llamadas.push_back("MuestraFiltro"); }
  // Logs the call and answers with filtrada as the test set it. The flag is not cleared, so a
  // second call gets the same answer.
  bool QuitaFiltroRapido() override {
    llamadas.push_back("QuitaFiltro");
    return filtrada;
  }

  Tabla tabla = Tabla::Otra;
  bool filtrada = false;
  std::vector<std::string> llamadas;
};

class VentanaGrabada : public VentanaValidacion {
 public:
  void HabilitaFiltro(bool habilitado) override { llamadas.push_back(habilitado ? "Filtro+" : "Filtro-"); }
  void AjustarPanelSol() override { llamadas.push_back("AjustarPanelSol"); }
  std::vector<std::string> llamadas;
};

// The model built record by record; each count is raised past the record.
inline TNomAsig& Asignatura(int i, const char* abrev, int pond = 3) {
  TNomAsig& a = gNomAsig[i];
  a.ID = i;
  CopiaTexto(a.ABREV, abrev);
  a.POND = static_cast<std::uint8_t>(pond);
  // The count never shrinks and it covers gaps: building record 5 first sets it to 6, so records 0
  // to 4 count as well, whatever they hold.
  gNumNomAsig = std::max(gNumNomAsig, i + 1);
  return a;
}

// Shared by teachers, rooms and groups. The counter passed must be the one that belongs to the
// array, since it is raised in place to cover record i.
inline TEntidad& Entidad(TEntidad* array, int& cuenta, int i, const char* abrev) {
  array[i].ID = i;
  CopiaTexto(array[i].ABREV, abrev);
  cuenta = std::max(cuenta, i + 1);
  return array[i];
}
inline TEntidad& Profe(int i, const char* abrev) { return Entidad(gProfes, gNumProfes, i, abrev); }
inline TEntidad& Aula(int i, const char* abrev) { return Entidad(gAulas, gNumAulas, i, abrev); }
inline TEntidad& Grupo(int i, const char* abrev, const char* nivel = "ESO", const char* curso = "1",
                       const char* letra = "A") {
  TEntidad& g = Entidad(gGrupos, gNumGrupos, i, abrev);
  CopiaTexto(g.NIVEL(), TEntidad::kLongNivel, nivel);
  CopiaTexto(g.CURSO(), TEntidad::kLongCurso, curso);
  CopiaTexto(g.GRUPO(), TEntidad::kLongGrupo, letra);
  return g;
}

inline TLineaAsig& Linea(int i, const char* asig, const char* grup, const char* prof, const char* nhoras,
                         const char* sesi) {
  TLineaAsig& l = gLineas[i];
  l.ID = i;
  CopiaTexto(l.ASIG, asig);
  CopiaTexto(l.GRUP, grup);
  CopiaTexto(l.PROF, prof);
  CopiaTexto(l.NHORAS, nhoras);
  CopiaTexto(l.SESI, sesi);
  gNumLineas = std::max(gNumLineas, i + 1);
  return l;
}

inline TAsigProf& FilaAsigProf(int r, const char* asig, const char* nivel, const char* curso) {
  TAsigProf& f = gAsigProf[r];
  f.ID = r;
  CopiaTexto(f.ASIG, asig);
  CopiaTexto(f.NIVEL, nivel);
  CopiaTexto(f.CURSO, curso);
  gNumAsigProf = std::max(gNumAsigProf, r + 1);
  return f;
}

class ValidacionTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    FijaDestinoErrores(&destino);
    gEstadoDocumento.ErroresVaciados();
  }
  void TearDown() override {
    // The fixture's own recorder dies with the test, so its pointer must not stay installed. The
    // other three hooks are reset although SetUp never sets them: a test may have installed its
    // own, and the next test must not inherit it.
    FijaDestinoErrores(nullptr);
    FijaRecorridoTablas(nullptr);
    FijaMarcoDatosValidacion(nullptr);
    FijaVentanaValidacion(nullptr);
    ModeloTest::TearDown();
  }

  DestinoGrabado destino;
};

}  // namespace validacion_prueba
