// TFormPref's button bar: the clipboard commands and the wizard
// (dialogs/datos/portapapeles_pref.h holds the rules).
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "database/datamod.h"
#include "dialogs/datos/portapapeles_pref.h"
#include "dialogs/formpref.h"
#include "dialogs/formprefasist.h"
#include "dialogs/textos.h"
#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/wwlookupdialog.h"
#include "shell/traducir.h"

namespace {

using platform::widgets::LookupColumn;

// Ties the letter of a panel to the lookup dialog BPegarEnClick opens for it. tabla is a pointer
// to a member, so the static table can be built without a DataMod; it is resolved against the live
// one when the dialog opens.
struct ListaPref {
  char letra;
  const char* nombre;
  const char* clave;
  const char* titulo;
  platform::dbase::Table TDataMod::*tabla;
  std::vector<LookupColumn> columnas;
};

// Built once, on the first call. A letter without a row, such as kPanelLinea, gives nullptr, and
// BPegarEnClick then returns before opening anything.
const ListaPref* ListaDe(char letra) {
  static const ListaPref kListas[] = {
      {kPanelProf, "wwLookupDialogProfes", "SListaProf", "Lista de profesores", &TDataMod::TablaProfList,
       {{"ABREV", QStringLiteral("Abrev")}, {"NOMBRE", QStringLiteral("Nombre")},
        {"DEPART", QStringLiteral("Departamento")}}},
      {kPanelGrup, "wwLookupDialogGrupos", "SListaGrup", "Lista de grupos", &TDataMod::TablaGrupList,
       {{"ABREV", QStringLiteral("Abrev")}, {"TURNO", QStringLiteral("Turno")}, {"NIVEL", QStringLiteral("Nivel")},
        {"CURSO", QStringLiteral("Curso")}, {"GRUPO", QStringLiteral("Grupo")}}},
      {kPanelAula, "wwLookupDialogAulas", "SListaAulas", "Lista de aulas", &TDataMod::TablaAulaList,
       {{"ABREV", QStringLiteral("Abrev")}, {"NOMBRE", QStringLiteral("Nombre")}}},
  };
  for (const ListaPref& l : kListas)
    if (l.letra == letra) return &l;
  return nullptr;
}

}  // namespace

void TFormPref::PonBotones(const BotonesPref& b) {
  BCortar->setEnabled(b.cortar);
  BCopiar->setEnabled(b.copiar);
  BPegar->setEnabled(b.pegar);
  BPegarEn->setEnabled(b.pegarEn);
  BAsistente->setEnabled(b.asistente);
}

// After Cortar or Copiar: Pegar on, Pegar en on outside the line panel.
void TFormPref::BotonesTrasCopiar() {
  BPegar->setEnabled(true);
  BPegarEn->setEnabled(datos.PanelActivo != kPanelLinea);
}

// The order matters: the panel with the focus becomes the active one, then its macro edit is
// committed, and only then does CopiaPref read datos. Copying earlier would miss macro text still
// being typed.
void TFormPref::BCopiarClick() {
  SincronizaPanelActivo();
  EditPrefExit();
  if (CopiaPref(datos)) BotonesTrasCopiar();
}

void TFormPref::BCortarClick() {
  SincronizaPanelActivo();
  EditPrefExit();
  const bool escrito = CortaPref(datos);
  // Tests the clipboard state, not escrito: the paste buttons come on whenever something is held,
  // even if the write failed and MuestraEscrito is about to reload.
  if (gEstadoCopiaPref) BotonesTrasCopiar();
  MuestraEscrito(escrito);
}

void TFormPref::BPegarClick() {
  SincronizaPanelActivo();
  if (gEstadoCopiaPref) MuestraEscrito(PegaPref(datos));
}

// The panel's record written: shown again; else the record is gone and the
// frame loads the window anew.
void TFormPref::MuestraEscrito(bool escrito) {
  if (!escrito) {
    Recarga();
    return;
  }
  gEstadoDocumento.CambioDeDatos();
  MostrarPref();
}

void TFormPref::BPegarEnClick() {
  SincronizaPanelActivo();
  const ListaPref* lista = ListaDe(datos.PanelActivo);
  if (!lista || gEstadoCopiaPref == 0) return;
  platform::widgets::wwLookupDialog dialogo(this);
  dialogo.setObjectName(QString::fromLatin1(lista->nombre));
  dialogo.setWindowTitle(TextoDialogo(lista->clave, lista->titulo));
  dialogo.setList(DataMod ? &(DataMod->*(lista->tabla)) : nullptr, nullptr, lista->columnas);
  // Cancelling, choosing nothing and a paste that reaches no record all return early, so the
  // document is marked as changed only when PegaEnPref reports at least one.
  const auto elegidos = dialogo.chooseMany();
  if (!elegidos || elegidos->empty()) return;
  if (PegaEnPref(datos, lista->letra, *elegidos) == 0) return;
  gEstadoDocumento.CambioDeDatos();
  MostrarPref();
}

void TFormPref::BAsistenteClick() {
  SincronizaPanelActivo();
  PanelQt* p = PanelActivoQt();
  if (!p) return;
  // Commits pending typing first, so the wizard starts from the macro in the record and not from
  // an older one.
  EditPrefExit();
  auto asistente = std::make_unique<TFormPrefAsist>(this);
  FormPrefAsist = asistente.get();
  TraducirForm(asistente.get());
  asistente->EdMuestra->setPlainText(DeCp1252(Panel(datos, p->letra).macro).remove(QLatin1Char('\r')));
  const bool ok = asistente->exec() == QDialog::Accepted;
  // Read before reset() destroys the dialog and its edit. FormPrefAsist is cleared before that
  // too, so the global never points at a deleted wizard.
  const QString texto = asistente->EdMuestra->toPlainText();
  FormPrefAsist = nullptr;
  asistente.reset();
  if (!ok) return;
  // The result is cut to kLongMacroPref - 1 characters and put into the panel's own edit;
  // EditPrefExit then commits it by the same route as typed text.
  p->macro->setPlainText(texto.left(kLongMacroPref - 1));
  EditPrefExit();
}

// A reload from the frame forgets the panel being edited while the focus
// stays in its grid or macro edit: the focus says which it is.
void TFormPref::SincronizaPanelActivo() {
  // With the focus in none of the grids or macro edits, PanelActivo keeps its value.
  for (PanelQt& p : paneles_)
    if (p.rejilla->hasFocus() || p.macro->hasFocus()) datos.PanelActivo = p.letra;
}

// Null also when the active panel has no object loaded, which makes BAsistenteClick do nothing.
TFormPref::PanelQt* TFormPref::PanelActivoQt() {
  for (PanelQt& p : paneles_)
    if (p.letra == datos.PanelActivo && PanelConObjeto(datos, p.letra)) return &p;
  return nullptr;
}
