/*
 * Builds the modal form where the user describes a session to look for: subject, teacher, group,
 * room, session and type. It does no searching itself; accepting or cancelling only closes it with
 * the matching result, and the entries stay in its widgets for the caller to read.
 */
#include "solutions/formbuscarsesion.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/datamod.h"
#include "solutions/clave_qt.h"
#include "solutions/combo_lista.h"

namespace {

// Every lookup box lists the ABREV field of its table, so what the user picks is an abbreviation.
// The box belongs to padre, which deletes it.
wwDBLookupComboDlg* Caja(QWidget* padre, const char* nombre, platform::dbase::Table* lista, const QString& titulo) {
  auto* caja = new wwDBLookupComboDlg(padre, lista, "ABREV");
  caja->setObjectName(QString::fromLatin1(nombre));
  caja->setTitulo(titulo);
  return caja;
}

// Takes a pointer to member so that the data module is tested in one place. Without it the list is
// null and the form is still built.
platform::dbase::Table* Lista(platform::dbase::Table TDataMod::*tabla) { return DataMod ? &(DataMod->*tabla) : nullptr; }

}  // namespace

TFormBuscarSesion::TFormBuscarSesion(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormBuscarSesion"));
  setWindowTitle(QStringLiteral("Buscar sesion"));
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(new QLabel(QStringLiteral("Buscar una sesión con las siguientes características:"), this));
  auto* campos = new QFormLayout;
  capa->addLayout(campos);
  wwDBLookupComboDlgNomAsg = Caja(this, "wwDBLookupComboDlgNomAsg", Lista(&TDataMod::TablaNomAsgList),
                                  ClaveQt("SListaNomAsig", "Lista de nombres de asignaturas"));
  wwDBLookupComboDlgProfes =
      Caja(this, "wwDBLookupComboDlgProfes", Lista(&TDataMod::TablaProfList), ClaveQt("SListaProf", "Lista de profesores"));
  wwDBLookupComboDlgGrupos =
      Caja(this, "wwDBLookupComboDlgGrupos", Lista(&TDataMod::TablaGrupList), ClaveQt("SListaGrup", "Lista de grupos"));
  wwDBLookupComboDlgAulas =
      Caja(this, "wwDBLookupComboDlgAulas", Lista(&TDataMod::TablaAulaList), ClaveQt("SListaAulas", "Lista de aulas"));
  EdSesion = new QLineEdit(this);
  EdSesion->setObjectName(QStringLiteral("EdSesion"));
  wwDBComboBoxTipo = new QComboBox(this);
  wwDBComboBoxTipo->setObjectName(QStringLiteral("wwDBComboBoxTipo"));
  // Qt selects the first item added to an empty combo box, so the type starts as "G" and is never
  // blank by default. The box is not editable, which limits the choice to these two.
  wwDBComboBoxTipo->addItems({QStringLiteral("G"), QStringLiteral("B")});
  campos->addRow(QStringLiteral("Asig:"), wwDBLookupComboDlgNomAsg);
  campos->addRow(QStringLiteral("Prof:"), wwDBLookupComboDlgProfes);
  campos->addRow(QStringLiteral("Grupo:"), wwDBLookupComboDlgGrupos);
  campos->addRow(QStringLiteral("Aula:"), wwDBLookupComboDlgAulas);
  campos->addRow(QStringLiteral("Sesión:"), EdSesion);
  campos->addRow(QStringLiteral("Tipo:"), wwDBComboBoxTipo);
  auto* botones = new QDialogButtonBox(this);
  QPushButton* ok = botones->addButton(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("BOK"));
  // The reject role makes this button emit rejected, which is connected below to close without
  // accepting.
  QPushButton* cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  cancelar->setObjectName(QStringLiteral("BCancelar"));
  connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
  capa->addWidget(botones);
}
