/*
 * Gives the data dialogs their warnings, grid titles and look-up list, with texts from
 * TextoDialogo, which turns a UTF-8 default into CP1252 for the look-up and the result into a
 * QString.
 */
#include "dialogs/textos.h"

#include <QToolButton>

#include "engine/textoclave.h"
#include "platform/dbase/table.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwdbnavigator.h"
#include "platform/widgets/wwlookupdialog.h"
#include "shell/traducir.h"

QString TextoDialogo(const char* clave, const char* defecto) {
  char buffer[kLongMensaje];
  // TextoClave is handed a local buffer, so its result is converted before the buffer goes out of
  // scope.
  return DeCp1252(TextoClave(clave, ACp1252(QString::fromUtf8(defecto)).c_str(), buffer));
}

void AvisoDialogo(const char* clave, const char* defecto) {
  platform::ui().messageBox(ACp1252(TextoDialogo("SAtencion", "Atención")), ACp1252(TextoDialogo(clave, defecto)),
                            platform::Icon::Warning, platform::Buttons::Ok);
}

void TituloRejilla(platform::widgets::wwDBGrid& rejilla, const char* campo, const char* clave, const char* defecto) {
  if (auto* modelo = rejilla.tableModel()) modelo->setTitle(campo, ACp1252(TextoDialogo(clave, defecto)));
}

std::optional<std::string> EligeAbrev(QWidget* dueno, const char* nombre, const char* clave, const char* defecto,
                                      platform::dbase::Table& lista, const std::string& actual) {
  platform::widgets::wwLookupDialog dialogo(dueno);
  dialogo.setObjectName(QString::fromLatin1(nombre));
  dialogo.setWindowTitle(TextoDialogo(clave, defecto));
  // A table opened here is left open after the choice.
  if (!lista.active()) lista.open();
  dialogo.setList(&lista, nullptr,
                  {{"ABREV", TextoDialogo("SAbrev", "Abrev")}, {"NOMBRE", TextoDialogo("SNombre", "Nombre")}});
  return dialogo.choose(actual);
}

void NavegadorSinTraducir(platform::widgets::wwDBNavigator& navegador) {
  // Reaches only the buttons that exist at the time of the call, at any depth; one created later
  // stays unmarked.
  for (QToolButton* boton : navegador.findChildren<QToolButton*>()) MarcaTextoPropio(boton);
}
