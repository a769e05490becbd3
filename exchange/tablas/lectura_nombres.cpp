// The name tables of the exchange folder into the working tables of subject
// names, groups, teachers and rooms.

#include <algorithm>
#include <string>

#include "engine/modelo.h"
#include "exchange/tablas/lectores.h"
#include "exchange/tablas/lectores_interno.h"

namespace exchange {
namespace {

constexpr int kEstiloFondoNombre = 5;
// The most hours a day a line of one subject may hold; the largest number
// the three characters of NHORAS take.
constexpr long long kMaxHorasLinea = 999;

// The running number k, from 0, becomes the ID of each subject name, so the order of the rows
// decides the identities. The source's COD and CODLARGO are stored under other names, ABREV and
// ABREV8.
void EscribeNombresAsig(platform::dbase::Session& sesion, Fuente& fuente) {
  Destino destino(sesion, kTablaNomAsg);
  int k = 0;
  for (fuente.Primera(); !fuente.Fin(); fuente.Siguiente(), ++k) {
    EmpiezaNombreAsig(destino, k);
    destino.Texto("NOMBRE", fuente.Texto("NOMBRE"));
    destino.Texto("ABREV", fuente.Texto("COD"));
    destino.Texto("ABREV8", fuente.Texto("CODLARGO"));
    // The target column is numeric, so the logical value is turned into 1 or 0.
    destino.Numero("ACTIV", fuente.Logico("ESTAREA") ? 1 : 0);
    // DENIVEL and DECURSO are not among the columns Comprueba requires, so they are copied through
    // the helper for optional ones.
    CopiaTextoSiHay(fuente, destino, "DENIVEL");
    CopiaTextoSiHay(fuente, destino, "DECURSO");
    destino.Guarda();
  }
}

// The second time frame is "1"; anything else is the first, since there are
// only two occupancy layers.
const char* MarcoDeGrupo(const std::string& marco) { return marco == "1" ? "1" : "0"; }

void EscribeGrupos(platform::dbase::Session& sesion, Fuente& fuente) {
  Destino destino(sesion, kTablaGrup);
  int k = 0;
  for (fuente.Primera(); !fuente.Fin(); fuente.Siguiente(), ++k) {
    EmpiezaEntidad(destino, k);
    for (const char* campo : {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}) destino.Texto(campo, fuente.Texto(campo));
    // Anything but "1", an empty text included, is stored as "0", so BANDAH holds one of two
    // values.
    destino.Texto("BANDAH", MarcoDeGrupo(fuente.Texto("MARCO")));
    CopiaNumeroSiHay(fuente, destino, "MAXALUM");
    CopiaTextoSiHay(fuente, destino, "DESCRIP");
    CopiaTextoSiHay(fuente, destino, "TUTOR");
    destino.Guarda();
  }
}

void EscribeProfesores(platform::dbase::Session& sesion, Fuente& fuente) {
  Destino destino(sesion, kTablaProf);
  int k = 0;
  for (fuente.Primera(); !fuente.Fin(); fuente.Siguiente(), ++k) {
    EmpiezaEntidad(destino, k);
    for (const char* campo : {"ABREV", "NOMBRE", "DEPART"}) destino.Texto(campo, fuente.Texto(campo));
    // The layout of proft has no columns for daily hours, so each teacher starts with the default
    // limits.
    destino.Numero("MAXHDIA", kMaxHorasDiaPorDefecto);
    destino.Numero("MINHDIA", kMinHorasDiaPorDefecto);
    destino.Guarda();
  }
}

void EscribeAulas(platform::dbase::Session& sesion, Fuente& fuente) {
  Destino destino(sesion, kTablaAula);
  int k = 0;
  for (fuente.Primera(); !fuente.Fin(); fuente.Siguiente(), ++k) {
    EmpiezaEntidad(destino, k);
    for (const char* campo : {"ABREV", "NOMBRE", "EDIFICIO"}) destino.Texto(campo, fuente.Texto(campo));
    CopiaNumeroSiHay(fuente, destino, "MAXALUM");
    destino.Guarda();
  }
}

}  // namespace

// Opens a new record that the caller completes and ends with Guarda. ID is k itself, while N is
// the ordering value derived from it.
void EmpiezaLinea(Destino& destino, int k) {
  destino.Nueva();
  destino.Numero("N", OrdenLinea(k));
  destino.Numero("ID", k);
}

// Builds on EmpiezaLinea, so it must not follow another call that opens a record. The background
// colour is derived from k, and the same k gives the same colour.
void EmpiezaNombreAsig(Destino& destino, int k) {
  EmpiezaLinea(destino, k);
  destino.Texto("COLORFONDO", std::to_string(ColorConexion(k)));
  destino.Texto("COLORFUENT", "0");
  destino.Numero("ESTILOFOND", kEstiloFondoNombre);
  destino.Numero("POND", 1);
}

// Takes N from OrdenEntidad, not from OrdenLinea as lines do, and fills both grids, so that the
// writers need set only their own columns.
void EmpiezaEntidad(Destino& destino, int k) {
  destino.Nueva();
  destino.Numero("N", OrdenEntidad(k));
  destino.Numero("ID", k);
  destino.Texto("CUAD1", CuadroVacio());
  destino.Texto("CUAD2", CuadroVacio());
}

// Returns the session text as stored, which may differ from the one passed in. With horas 0,
// NHORAS is 1 and SESI is "1", whatever sesiones says. With horas 1200, NHORAS is 999 and SESI is
// sesiones cut to kMaxSesionesTexto characters.
std::string PonHorasLinea(Destino& destino, long long horas, const std::string& sesiones) {
  const bool conHoras = horas >= 1;
  const std::string sesi = conHoras ? sesiones.substr(0, kMaxSesionesTexto) : "1";
  destino.Numero("NHORAS", conHoras ? static_cast<double>(std::min(horas, kMaxHorasLinea)) : 1);
  destino.Texto("SESI", sesi);
  return sesi;
}

FuentesNombres::FuentesNombres(platform::dbase::Session& sesion, const std::filesystem::path& ptemp)
    : sesion_(sesion),
      asignomt_(sesion, ptemp, kAsigNomt),
      grupost_(sesion, ptemp, kGruposT),
      proft_(sesion, ptemp, kProfT),
      aulat_(sesion, ptemp, kAulaT) {}

// Looks at all four sources before Escribe changes a working table. A column that a writer comes
// to depend on belongs in these lists.
void FuentesNombres::Comprueba() const {
  asignomt_.Requiere({"NOMBRE", "COD", "CODLARGO"});
  grupost_.Requiere({"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"});
  proft_.Requiere({"ABREV", "NOMBRE", "DEPART"});
  aulat_.Requiere({"ABREV", "NOMBRE", "EDIFICIO"});
}

// For an absent source no Destino is constructed, so its working table is not opened here.
void FuentesNombres::Escribe() {
  if (asignomt_.Presente()) EscribeNombresAsig(sesion_, asignomt_);
  if (grupost_.Presente()) EscribeGrupos(sesion_, grupost_);
  if (proft_.Presente()) EscribeProfesores(sesion_, proft_);
  if (aulat_.Presente()) EscribeAulas(sesion_, aulat_);
}

// Needs no session, only the folder. The four names must match those the FuentesNombres
// constructor takes.
bool HayNombres(const std::filesystem::path& ptemp) {
  return AlgunaConFilas(ptemp, {kAsigNomt, kGruposT, kProfT, kAulaT});
}

void ImportarTablasPtemp(platform::dbase::Session& sesion, const std::filesystem::path& ptemp) {
  FuentesNombres nombres(sesion, ptemp);
  nombres.Comprueba();
  nombres.Escribe();
}

}  // namespace exchange
