/*
 * Runs the data listings. Each function checks that the module, frame or page it needs is there,
 * builds its form on the stack, registers it in its global and passes it to Previsualiza. The
 * global's guard is declared after the form, so it is destroyed first and does not outlast it.
 */
#include "printing/orden/imprimir_datos.h"

#include <QTableWidget>
#include <algorithm>
#include <iterator>

#include "database/avisos.h"
#include "database/datamod.h"
#include "dataentry/marcodatos.h"
#include "dataentry/pagina_pga.h"
#include "platform/dbase/table.h"
#include "printing/listados/formconexprint.h"
#include "printing/listados/formestructpr.h"
#include "printing/listados/formlistasb.h"
#include "printing/listados/formlistasc.h"
#include "printing/orden/protocolo_informe.h"
#include "printing/preview/preview.h"
#include "shell/mainform.h"

namespace {

// A null frame, or one of another class, gives null, which the callers test.
TMarcoDatos* Marco() { return dynamic_cast<TMarcoDatos*>(MarcoDatos); }

struct PaginaEntidad {
  TMarcoDatos::Pagina pagina;
  TFormEstructPr::Entidad entidad;
  platform::dbase::Table TDataMod::*tabla;
};

// Ties a page of the data frame to the kind of report and to the table whose order it follows. A
// page that is not here has no report with lines.
constexpr PaginaEntidad kEntidades[] = {
    {TMarcoDatos::kProfes, TFormEstructPr::Entidad::Profes, &TDataMod::TablaProf},
    {TMarcoDatos::kGrupos, TFormEstructPr::Entidad::Grupos, &TDataMod::TablaGrup},
    {TMarcoDatos::kAulas, TFormEstructPr::Entidad::Aulas, &TDataMod::TablaAula},
};

}  // namespace

void ImprimirConexPrint() {
  if (!DataMod) return;
  TFormConexPrint form(MainForm, DataMod->Sesion());
  const EnGlobal global(FormConexPrint, form);
  // Both tables must be open before the preview. A failure shows the error's text and leaves
  // without previewing.
  try {
    form.Table1.open();
    form.Table2.open();
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return;
  }
  Previsualiza(form);
  form.Table2.close();
  form.Table1.close();
}

void ImprimirEstructPr() {
  TMarcoDatos* marco = Marco();
  if (!DataMod || !marco) return;
  // Looks up the page in front; on the groups page, for example, it finds Entidad::Grupos and
  // TablaGrup.
  const auto it = std::find_if(std::begin(kEntidades), std::end(kEntidades),
                               [&](const PaginaEntidad& p) { return p.pagina == marco->PaginaActiva(); });
  if (it == std::end(kEntidades)) return;
  // The form is built inside the try as well, so an error raised while it prepares its tables is
  // reported like one raised during the preview.
  try {
    // The index name is read from the data module's table at this moment, so the report takes the
    // order in use there.
    TFormEstructPr form(MainForm, DataMod->Sesion(), it->entidad, (DataMod->*(it->tabla)).indexName());
    const EnGlobal global(FormEstructPr, form);
    Previsualiza(form);
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
  }
}

void ImprimirListasc() {
  TMarcoDatos* marco = Marco();
  // The cross table is read from the page itself, so the frame must already have created it.
  if (!marco || !marco->PaginaPGA) return;
  TFormListasc form(MainForm, marco->PaginaPGA->Cruce());
  const EnGlobal global(FormListasc, form);
  Previsualiza(form);
}

// The summary grid only while its page is the frame's active one.
void ImprimirListasb() {
  TMarcoDatos* marco = Marco();
  // The grid is null without a data frame, on another page, or if no grid has that object name.
  // The form is built in these cases too and receives the null.
  const QTableWidget* rejilla = marco && marco->PaginaActiva() == TMarcoDatos::kResPref
                                    ? marco->findChild<QTableWidget*>(QStringLiteral("SGResPref"))
                                    : nullptr;
  TFormListasb form(MainForm, rejilla);
  const EnGlobal global(FormListasb, form);
  Previsualiza(form);
}
