// The copy of a solution frame's timetables to the clipboard: the copy
// dialog, the order of the data frame's table, and the text handed to the
// clipboard (built in copia_clip.cpp).

#include <QClipboard>
#include <QGuiApplication>
#include <vector>

#include "database/datamod.h"
#include "platform/dbase/table.h"
#include "platform/qt/texto_qt.h"
#include "shell/traducir.h"
#include "solutions/datos/copia_clip.h"
#include "solutions/formselecclip.h"
#include "solutions/lista_departamentos.h"
#include "solutions/marcosoluc.h"
#include "solutions/marcosoluc_interno.h"

using platform::dbase::Table;

void TMarcoSoluc::CopiaClipHorario() { CopiaClip(); }
void TMarcoSoluc::CopiaClipHorarios() { CopiaClip(); }

void TMarcoSoluc::CopiaClip() {
  if (!Formato) return;
  TOpcionesClip opciones;
  {
    TFormSelecClip dialogo(PaginaActual(), ListaDepartamentos(datos_.TablaDepart), this);
    TraducirForm(&dialogo);
    if (dialogo.exec() != QDialog::Accepted) return;
    opciones = dialogo.Opciones();
  }
  const std::vector<int> ids = IdsEnOrdenDeDatos();
  const std::string texto = TextoClipHorarios(Vista, *Formato, ids, EntidadActual, opciones);
  QGuiApplication::clipboard()->setText(DeCp1252(texto));
}

// The ID of every record of the data module's table of the view's kind, in
// the order (index) the data frame gives it, read through a table of the
// frame's own so that the data frame's row stays where it is.
std::vector<int> TMarcoSoluc::IdsEnOrdenDeDatos() {
  const Table* deDatos = nullptr;
  switch (ClaseVista(Vista)) {
    case kVistaProfe: deDatos = &datos_.TablaProf; break;
    case kVistaGrupo: deDatos = &datos_.TablaGrup; break;
    default: deDatos = &datos_.TablaAula; break;
  }
  std::vector<int> ids;
  Table tabla(datos_.Sesion());
  tabla.setDatabaseName(deDatos->databaseName());
  tabla.setTableName(deDatos->tableName());
  marcosoluc::Abre(tabla);
  if (!tabla.active()) return ids;
  marcosoluc::OrdenaComo(tabla, *deDatos);
  for (int fila = 0; fila < tabla.recordCount(); ++fila) {
    const platform::dbase::RecordView registro = tabla.recordAt(fila);
    const int campo = registro.fieldIndex("ID");
    if (!registro.isNull(campo)) ids.push_back(registro.asInteger(campo));
  }
  return ids;
}
