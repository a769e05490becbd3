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
#include "engine/busqueda.h"
#include "engine/cadenas.h"
#include "engine/condiciones.h"
#include "engine/modelo.h"
#include "platform/dbase/dbase.h"

using platform::dbase::RecordView;
using platform::dbase::Table;

namespace {

// --- Rows into entity records ------------------------------------------------------

struct CampoTexto {
  const char* campo;
  char* (*destino)(TEntidad&);
  std::size_t tam;
};

struct CampoNumero {
  const char* campo;
  std::int32_t TEntidad::*destino;
};

struct LecturaEntidad {
  TEntidad** array;
  int capacidad;
  int* cuenta;
  std::span<const CampoTexto> textos;
  std::span<const CampoNumero> numeros;
  bool conMarco;  // groups: BANDAH, the time frame
};

constexpr CampoTexto kTextosProf[] = {
    {"NOMBRE", [](TEntidad& e) { return e.NOMBRE; }, kLongNombre},
    {"DEPART", [](TEntidad& e) { return e.DEPART(); }, kLongNombre},
};
constexpr CampoNumero kNumerosProf[] = {{"MAXHDIA", &TEntidad::MAXALUM}, {"MINHDIA", &TEntidad::MINHDIA}};

constexpr CampoTexto kTextosGrup[] = {
    {"TURNO", [](TEntidad& e) { return e.TURNO(); }, TEntidad::kLongTurno},
    {"NIVEL", [](TEntidad& e) { return e.NIVEL(); }, TEntidad::kLongNivel},
    {"CURSO", [](TEntidad& e) { return e.CURSO(); }, TEntidad::kLongCurso},
    {"GRUPO", [](TEntidad& e) { return e.GRUPO(); }, TEntidad::kLongGrupo},
    {"TUTOR", [](TEntidad& e) { return e.TUTOR(); }, TEntidad::kLongTutor},
    {"DESCRIP", [](TEntidad& e) { return e.DESCRIP; }, kLongNombre},
};
constexpr CampoNumero kNumerosGrupAula[] = {{"MAXALUM", &TEntidad::MAXALUM}};

constexpr CampoTexto kTextosAula[] = {
    {"NOMBRE", [](TEntidad& e) { return e.NOMBRE; }, kLongNombre},
    {"EDIFICIO", [](TEntidad& e) { return e.EDIFICIO(); }, kLongNombre},
};

// A whole number written as text; anything else reads as 0.
int EnteroDeTexto(std::string_view texto) {
  int valor = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  return error == std::errc() && fin == texto.data() + texto.size() ? valor : 0;
}

// A numeric column read as an integer; a column of another type as 0 when
// it holds no number.
int Entero(const RecordView& fila, const char* campo) {
  const int i = fila.fieldIndex(campo);
  if (fila.structure().field(i).type == platform::dbase::FieldType::Character) {
    return EnteroDeTexto(fila.asString(i));
  }
  return fila.asInteger(i);
}

void LeeEntidad(const LecturaEntidad& tipo, const RecordView& fila, int indice) {
  TEntidad* array = *tipo.array;
  if (!array || indice < 0 || indice >= tipo.capacidad) return;
  TEntidad& e = array[indice];
  CopiaTexto(e.ABREV, fila.asString("ABREV"));
  e.N = Entero(fila, "N");
  e.ID = indice;
  std::memset(e.NOMBRE, 0, sizeof e.NOMBRE);
  for (const CampoTexto& t : tipo.textos) CopiaTexto(t.destino(e), t.tam, fila.asString(t.campo));
  for (const CampoNumero& n : tipo.numeros) e.*n.destino = Entero(fila, n.campo);
  if (tipo.conMarco) e.BANDAH = Entero(fila, "BANDAH");
  // The occupancy stays: the model hands every slot its cells when it is
  // allocated, and freeing a record leaves them empty.
  if (indice >= *tipo.cuenta) *tipo.cuenta = indice + 1;
}

// --- Lines into asig.dbf ---------------------------------------------------------------

constexpr int kMaxConexionTexto = 999;
constexpr int kMaxNivelConexion = 20;
constexpr int kCeldasCuad1 = 200;

// Raises TDataMod::CargaMasiva while a table is rewritten, and keeps the
// grids of the file quiet.
class EscrituraMasiva {
 public:
  EscrituraMasiva(TDataMod& datos, std::initializer_list<Table*> tablas)
      : datos_(datos), anterior_(datos.CargaMasiva), tablas_(tablas) {
    datos_.CargaMasiva = 1;
    for (Table* t : tablas_) t->disableControls();
  }
  ~EscrituraMasiva() {
    for (Table* t : tablas_) t->enableControls();
    datos_.CargaMasiva = anterior_;
  }
  EscrituraMasiva(const EscrituraMasiva&) = delete;
  EscrituraMasiva& operator=(const EscrituraMasiva&) = delete;

 private:
  TDataMod& datos_;
  int anterior_;
  std::vector<Table*> tablas_;
};

std::string Numero(const char* formato, int valor) {
  char texto[16];
  std::snprintf(texto, sizeof texto, formato, valor);
  return texto;
}

std::string EnRango(const char* formato, int valor, int desde, int hasta) {
  return valor >= desde && valor <= hasta ? Numero(formato, valor) : std::string();
}

std::string Caracter(char c) { return c ? std::string(1, c) : std::string(); }

void PonTexto(Table& t, const char* campo, std::string_view valor) { t.field(campo).setString(valor); }

// The used cells of the availability grid, the first 200 in CUAD1 and the
// rest in CUAD2.
void PonCuadro(Table& t, const char* cuadro) {
  const int celdas = std::clamp(gNumDias * gHorasDia * 2, 0, kRanurasMax);
  const int primeras = std::min(celdas, kCeldasCuad1);
  PonTexto(t, "CUAD1", std::string_view(cuadro, static_cast<std::size_t>(primeras)));
  PonTexto(t, "CUAD2", std::string_view(cuadro + primeras, static_cast<std::size_t>(celdas - primeras)));
}

void PonCondiciones(Table& t, const char* codigos) {
  char texto[kLongTextoCondiciones];
  CondicionesATexto(codigos, texto);
  PonTexto(t, "PREF", texto);
}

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

// A private table on the component's file: it raises none of the
// component's record events.
void AbreComo(Table& privada, const Table& componente) {
  privada.setDatabaseName(componente.databaseName());
  privada.setTableName(componente.tableName());
  privada.open();
}

}  // namespace

void LeerRegistroProf(const RecordView& fila, int indice) {
  LeeEntidad({&gProfes, gMaxProfes, &gNumProfes, kTextosProf, kNumerosProf, false}, fila, indice);
}

void LeerRegistroGrup(const RecordView& fila, int indice) {
  LeeEntidad({&gGrupos, gMaxGrupos, &gNumGrupos, kTextosGrup, kNumerosGrupAula, true}, fila, indice);
}

void LeerRegistroAula(const RecordView& fila, int indice) {
  LeeEntidad({&gAulas, gMaxAulas, &gNumAulas, kTextosAula, kNumerosGrupAula, false}, fila, indice);
}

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
