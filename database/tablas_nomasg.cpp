// Subject names between Nomasg.dbf and the model: the one-row reader and
// the whole-table copies both ways.

#include <algorithm>
#include <cstring>
#include <string>

#include "database/avisos.h"
#include "database/datamod.h"
#include "database/filas_comun.h"
#include "database/filas_modelo.h"
#include "engine/cadenas.h"
#include "engine/modelo.h"
#include "engine/preferencias.h"
#include "engine/validacion.h"
#include "platform/dbase/dbase.h"

using platform::dbase::RecordView;
using platform::dbase::Table;

namespace {

using database::Entero;
using database::PonTexto;

// Colour values of 0xFFFFFF (white) and above mean "no colour chosen".
constexpr std::int32_t kColorSinElegir = 0xFFFFFF;

// The fill style picks one of the eight brush styles; another value would
// paint with no brush at all.
constexpr int kEstilosFondo = 8;

int EstiloFondoValido(int estilo) { return estilo >= 0 && estilo < kEstilosFondo ? estilo : 0; }

// Whether some line has subject indice as its activity.
bool EsActividad(int indice) {
  for (int i = 0; i < std::min(gNumLineas, gMaxLineas); ++i) {
    const TLineaAsig* l = DameLinea(i);
    if (l && l->IdActiv == indice) return true;
  }
  return false;
}

// Colours and fill style as they are written, repaired in the record first:
// no background gets the connection colour of the slot, no font colour black.
void ReparaColores(TNomAsig& a, int indice) {
  if (a.COLORFONDO >= kColorSinElegir) a.COLORFONDO = ColorConexion(indice);
  a.ESTILOFOND = EstiloFondoValido(a.ESTILOFOND);
  if (a.COLORFUENT >= kColorSinElegir) a.COLORFUENT = 0;
}

void EscribeNomAsg(Table& t, TNomAsig& a, int indice, int n) {
  ReparaColores(a, indice);
  t.append();
  t.field("N").setInteger(n);
  t.field("ID").setInteger(a.ID);
  PonTexto(t, "NOMBRE", TextoCampo(a.NOMBRE));
  PonTexto(t, "ABREV", TextoCampo(a.ABREV));
  PonTexto(t, "ABREV8", TextoCampo(a.ABREV8));
  t.field("POND").setInteger(a.POND);
  t.field("ACTIV").setInteger(a.ACTIV);
  PonTexto(t, "COLORFONDO", std::to_string(a.COLORFONDO));
  t.field("ESTILOFOND").setInteger(a.ESTILOFOND);
  PonTexto(t, "COLORFUENT", std::to_string(a.COLORFUENT));
  PonTexto(t, "DENIVEL", TextoCampo(a.DENIVEL));
  PonTexto(t, "DECURSO", TextoCampo(a.DECURSO));
  t.post();
}


void LeeFilaNomAsg(Table& tabla, int indice, int) { LeerRegistroNomAsg(tabla.record(), indice); }

// The reader starts from no subject name: a row deleted from the table
// leaves no record behind. The wish to spread sessions over days, edited in
// memory only, stays with its slot for the row read back there.
void VaciaNomAsig() {
  for (int i = 0; i < gMaxNomAsig; ++i) {
    const int repartoDias = PesoRepartoDias(gNomAsig[i]);
    std::memset(&gNomAsig[i], 0, sizeof gNomAsig[i]);
    gNomAsig[i].ID = kVacio;
    PonPesoRepartoDias(gNomAsig[i], repartoDias);
  }
  gNumNomAsig = 0;
}

}  // namespace

void LeerRegistroNomAsg(const RecordView& fila, int indice) {
  if (!gNomAsig || indice < 0 || indice >= gMaxNomAsig) return;
  TNomAsig& a = gNomAsig[indice];
  const int repartoDias = PesoRepartoDias(a);
  std::memset(&a, 0, sizeof a);
  PonPesoRepartoDias(a, repartoDias);
  a.ID = indice;
  CopiaTexto(a.ABREV, fila.asString("ABREV"));
  gNumeroNomAsig[indice] = Entero(fila, "N");
  CopiaTexto(a.NOMBRE, fila.asString("NOMBRE"));
  CopiaTexto(a.ABREV8, fila.asString("ABREV8"));
  a.POND = static_cast<std::uint8_t>(Entero(fila, "POND"));
  a.ACTIV = EsActividad(indice) ? 1 : Entero(fila, "ACTIV");
  a.COLORFONDO = Entero(fila, "COLORFONDO");
  a.ESTILOFOND = EstiloFondoValido(Entero(fila, "ESTILOFOND"));
  a.COLORFUENT = Entero(fila, "COLORFUENT");
  CopiaTexto(a.DENIVEL, fila.asString("DENIVEL"));
  CopiaTexto(a.DECURSO, fila.asString("DECURSO"));
  if (indice >= gNumNomAsig) gNumNomAsig = indice + 1;
}

int GrabarTablaNomAsg(TDataMod& datos) {
  if (!gNomAsig) return 0;
  const database::EscrituraMasiva masiva(datos, {&datos.TablaNomAsg, &datos.TablaNomAsgList});
  if (!datos.VaciaTabla(datos.TablaNomAsg)) return 0;
  try {
    Table t(datos.Sesion());
    database::AbreComo(t, datos.TablaNomAsg);
    int n = 1;
    for (int i = 0; i < std::min(gNumNomAsig, gMaxNomAsig); ++i) {
      TNomAsig& a = gNomAsig[i];
      if (a.ID < 0 || a.ID >= gMaxNomAsig) continue;
      gNumeroNomAsig[a.ID] = i + 1;
      EscribeNomAsg(t, a, i, n++);
    }
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return 0;
  }
  if (datos.TablaNomAsg.active()) datos.TablaNomAsg.first();
  return 1;
}

int LeerTablaNomAsg(TDataMod& datos) {
  if (!gNomAsig) return 0;
  const database::LecturaFilas lectura{"Nomasg.dbf", gMaxNomAsig, database::SiempreLibre, LeeFilaNomAsg, false,
                                       VaciaNomAsig};
  const int leida = database::LeeFilas(datos, datos.TablaNomAsg, lectura);
  // A slot no row came back to keeps no wish for the next name put there.
  for (int i = 0; i < gMaxNomAsig; ++i)
    if (gNomAsig[i].ID == kVacio) PonPesoRepartoDias(gNomAsig[i], 0);
  CompruebaNomAsg();
  database::ActualizaPaneles();
  return leida;
}
