#include "database/filas_modelo.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/avisos.h"
#include "database/datamod.h"
#include "database/filas_comun.h"
#include "engine/busqueda.h"
#include "engine/cadenas.h"
#include "engine/condiciones.h"
#include "engine/modelo.h"
#include "platform/dbase/dbase.h"

using platform::dbase::RecordView;
using platform::dbase::Table;
using database::AbreComo;
using database::Entero;
using database::EscrituraMasiva;
using database::PonCondiciones;
using database::PonCuadro;
using database::PonTexto;

namespace {

// --- Lines into asig.dbf ---------------------------------------------------------------

constexpr int kMaxConexionTexto = 999;
constexpr int kMaxNivelConexion = 20;

std::string Numero(const char* formato, int valor) {
  char texto[16];
  std::snprintf(texto, sizeof texto, formato, valor);
  return texto;
}

std::string EnRango(const char* formato, int valor, int desde, int hasta) {
  return valor >= desde && valor <= hasta ? Numero(formato, valor) : std::string();
}

std::string Caracter(char c) { return c ? std::string(1, c) : std::string(); }

// The display number N of the record at indice, or kVacio when there is none.
int NumeroDe(const TEntidad* array, int capacidad, int indice) {
  return array && indice >= 0 && indice < capacidad ? array[indice].N : kVacio;
}

bool EmpiezaPorComodin(std::string_view texto) { return !texto.empty() && texto.front() == '*'; }

int ProfN(const TLineaAsig& l) {
  if (EmpiezaPorComodin(TextoCampo(l.PROF))) return kIndeterminado;
  return NumeroDe(gProfes, gMaxProfes, l.IdProfe);
}

int AulaN(const TLineaAsig& l) {
  int llenas = 0;
  for (const auto& aula : l.AULA) {
    const std::string_view texto = TextoCampo(aula);
    if (texto.find('*') != std::string_view::npos) return kIndeterminado;
    if (!texto.empty()) ++llenas;
  }
  if (llenas >= 2) return kIndeterminado;
  gPNumBusqueda = &gNumAulas;
  const int existe = BuscaEntidad(gAulas, l.AULA[0], -1);
  if (existe < 0 || existe >= gMaxAulas) return kVacio;
  return NumeroDe(gAulas, gMaxAulas, l.IdAula);
}

constexpr const char* kCamposAula[] = {"AULA0", "AULA1", "AULA2", "AULA3", "AULA4"};

void EscribeLinea(Table& t, const TLineaAsig& l, int n) {
  t.append();
  t.field("N").setInteger(n);
  t.field("ID").setInteger(l.ID);
  PonTexto(t, "ASIG", TextoCampo(l.ASIG));
  PonTexto(t, "GRUP", TextoCampo(l.GRUP));
  PonTexto(t, "PROF", TextoCampo(l.PROF));
  for (std::size_t k = 0; k < std::size(kCamposAula); ++k) PonTexto(t, kCamposAula[k], TextoCampo(l.AULA[k]));
  PonTexto(t, "ACTIV", TextoCampo(l.ACTIV));
  PonTexto(t, "EDIFICIO", Caracter(l.EDIFICIO));
  PonTexto(t, "NALUM", l.NALUM ? Numero("%d", l.NALUM) : std::string());
  PonTexto(t, "NHORAS", TextoCampo(l.NHORAS));
  PonTexto(t, "SESI", TextoCampo(l.SESI));
  PonTexto(t, "TIPO", Caracter(l.TIPO));
  PonTexto(t, "NCON", EnRango("%03d", l.NCON, 1, kMaxConexionTexto));
  PonTexto(t, "NCONFLEX", EnRango("%03d", l.NCONFLEX, 1, kMaxConexionTexto));
  PonTexto(t, "NIVELCON", EnRango("%d", l.NIVELCON, 1, kMaxNivelConexion));
  PonTexto(t, "SESICON", TextoCampo(l.SESICON));
  PonCondiciones(t, l.condiciones);
  PonCuadro(t, l.cuadro);
  t.field("PROFN").setInteger(ProfN(l));
  t.field("GRUPN").setInteger(NumeroDe(gGrupos, gMaxGrupos, l.IdGrupo));
  t.field("AULAN").setInteger(AulaN(l));
  t.post();
}

void EscribeAsigProf(Table& t, const TAsigProf& a, int n) {
  t.append();
  t.field("N").setInteger(n);
  t.field("ID").setInteger(a.ID);
  PonTexto(t, "ASIG", TextoCampo(a.ASIG));
  PonTexto(t, "NIVEL", TextoCampo(a.NIVEL));
  PonTexto(t, "CURSO", TextoCampo(a.CURSO));
  for (int k = 0; k < kColumnasAsigProf; ++k) {
    PonTexto(t, ("PR" + std::to_string(k + 1)).c_str(), TextoCampo(a.PR[k]));
    PonTexto(t, ("NGR" + std::to_string(k + 1)).c_str(), a.NGR[k] ? Numero("%d", a.NGR[k]) : std::string());
  }
  t.post();
}

}  // namespace

int GrabarTablaAsig(TDataMod& datos) {
  const EscrituraMasiva masiva(datos, {&datos.TablaAsig, &datos.TablaAsigEstruct, &datos.TablaAsigEditSes});
  if (!datos.VaciaTabla(datos.TablaAsig)) return 0;
  try {
    Table t(datos.Sesion());
    AbreComo(t, datos.TablaAsig);
    int n = 1;
    for (int i = 0; i < std::min(gNumLineas, gMaxLineas); ++i) {
      const TLineaAsig* l = DameLinea(i);
      if (!l || l->ID < 0 || l->ID >= gMaxLineas) continue;
      if (TDatosLinea* d = DameDatosLinea(l->ID)) d->numero = i + 1;
      EscribeLinea(t, *l, n++);
    }
    return 1;
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return 0;
  }
}

int GrabarTablaAsigProf(TDataMod& datos) {
  const EscrituraMasiva masiva(datos, {&datos.TablaAsigProf});
  if (!datos.VaciaTabla(datos.TablaAsigProf)) return 0;
  try {
    Table t(datos.Sesion());
    AbreComo(t, datos.TablaAsigProf);
    int n = 1;
    for (int i = 0; i < std::min(gNumAsigProf, gMaxAsigProf); ++i) {
      const TAsigProf& a = gAsigProf[i];
      if (a.ID < 0 || a.ID >= gMaxAsigProf) continue;
      gNumeroAsigProf[a.ID] = i + 1;
      EscribeAsigProf(t, a, n++);
    }
    return 1;
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return 0;
  }
}
