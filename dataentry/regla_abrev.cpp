// The refusal of an abbreviation another record holds, and the message that
// names the holder as its row shows it.

#include "dataentry/regla_abrev.h"

#include <string>

#include "database/datamod.h"
#include "dataentry/marcodatos_interno.h"
#include "engine/validacion_comun.h"
#include "platform/qt/texto_qt.h"

using platform::dbase::RecordView;
using platform::dbase::Table;

namespace dataentry {
namespace {

// How a message names a record of each kind and what its row calls it.
struct Titular {
  ClaseAbrev clase;
  const char* clave;
  const char* defecto;  // UTF-8
  std::string (*nombre)(const RecordView& fila);
};

std::string Nombre(const RecordView& fila) { return fila.asString("NOMBRE"); }
std::string NombreDeGrupo(const RecordView& fila) {
  return fila.asString("NIVEL") + " " + fila.asString("CURSO") + " " + fila.asString("GRUPO");
}

constexpr Titular kTitulares[] = {
    {ClaseAbrev::Profe, "SAbrevDeProfe", "La abreviatura «%s» ya la tiene el profesor nº %d (%s).", Nombre},
    {ClaseAbrev::Grupo, "SAbrevDeGrupo", "La abreviatura «%s» ya la tiene el grupo nº %d (%s).", NombreDeGrupo},
    {ClaseAbrev::Aula, "SAbrevDeAula", "La abreviatura «%s» ya la tiene el aula nº %d (%s).", Nombre},
    {ClaseAbrev::NomAsig, "SAbrevDeAsig", "La abreviatura «%s» ya la tiene la asignatura nº %d (%s).", Nombre},
};

const Titular& TitularDe(ClaseAbrev clase) {
  for (const Titular& t : kTitulares)
    if (t.clase == clase) return t;
  return kTitulares[0];
}

// The row of record id in the table's file, read apart so that the row
// being edited stays where it is.
std::optional<RecordView> FilaDeRegistro(const Table& tabla, int id, Table& privada) {
  privada.setDatabaseName(tabla.databaseName());
  privada.setTableName(tabla.tableName());
  privada.open();
  const bool hallada = privada.locate([id](const RecordView& r) { return r.asInteger("ID") == id; });
  if (!hallada) return std::nullopt;
  return privada.record();
}

QString RechazoAbrev(const char* clave, const char* defecto, std::initializer_list<ValorMensaje> valores) {
  return DeCp1252(FormateaMensaje(marcodatos::TextoCp1252(clave, defecto), valores));
}

}  // namespace

std::optional<QString> RechazoDeAbrev(TDataMod& datos, ClaseAbrev clase, Table& tabla, const QString& texto) {
  const std::string abrev(SinBlancosFinal(ACp1252(texto)));
  const int titular = TitularDeAbrev(clase, abrev, marcodatos::IdDeFila(tabla));
  if (titular == kSinTitular) return std::nullopt;
  if (titular == kAbrevReservada)
    return RechazoAbrev("SAbrevReservada", "La abreviatura «%s» está reservada: elija otra.", {abrev});
  const Titular& t = TitularDe(clase);
  try {
    Table privada(datos.Sesion());
    if (const std::optional<RecordView> fila = FilaDeRegistro(tabla, titular, privada))
      return RechazoAbrev(t.clave, t.defecto, {abrev, fila->asInteger("N"), t.nombre(*fila)});
  } catch (const platform::dbase::Error&) {
    // Without its row the holder goes unnamed; the refusal stands.
  }
  return RechazoAbrev("SAbrevDeOtro", "La abreviatura «%s» ya la tiene otro registro.", {abrev});
}

platform::widgets::EntryRule ReglaDeAbrev(TDataMod& datos, ClaseAbrev clase) {
  return [&datos, clase](Table& tabla, int campo, const QString& texto) -> std::optional<QString> {
    if (tabla.fieldDef(campo).name != "ABREV") return std::nullopt;
    return RechazoDeAbrev(datos, clase, tabla, texto);
  };
}

}  // namespace dataentry
