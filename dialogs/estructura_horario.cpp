/*
 * Lets the user insert or delete one hour or day of the timetable, chosen by its number. The four
 * button slots each pass an operation and the matching box to Ejecuta, which hands the box's index
 * to CambiaEstructura and branches on the result. Success names the undo step, reports the data
 * change and closes the dialog; any other result is turned into a warning and the dialog stays.
 * Both kinds of text come from tables that pair a language key with a UTF-8 default. The boxes are
 * filled once, at construction, which is enough because a successful operation ends the dialog.
 */
#include "dialogs/estructura_horario.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "dialogs/controles.h"
#include "engine/cambios.h"
#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/textoclave.h"
#include "platform/qt/texto_qt.h"
#include "platform/text/cp1252.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/ancho_titulo.h"

namespace {

// Why an operation did not run, by language key, with its default.
struct TextoRechazo {
  ResultadoEstructura resultado;
  const char* clave;
  const char* defecto;
};
// Hecha has no row because it is not a refusal. A result without a row ends up as an empty
// warning, so a new refusal code needs its own entry here.
constexpr TextoRechazo kRechazos[] = {
    {ResultadoEstructura::DemasiadasHoras, "SEstructMaxHoras",
     "No se puede insertar la hora: el día ya tiene el máximo de 20 horas."},
    {ResultadoEstructura::DemasiadosDias, "SEstructMaxDias",
     "No se puede insertar el día: la semana ya tiene el máximo de 7 días."},
    {ResultadoEstructura::UnicaHora, "SEstructUnicaHora", "No se puede eliminar la única hora del día."},
    {ResultadoEstructura::UnicoDia, "SEstructUnicoDia", "No se puede eliminar el único día de la semana."},
    {ResultadoEstructura::FueraDeRango, "SEstructFueraRango",
     "La hora o el día elegido no existe en el horario: elija otro."},
};

std::string TextoDeRechazo(ResultadoEstructura r) {
  for (const TextoRechazo& t : kRechazos) {
    if (t.resultado != r) continue;
    char buffer[kLongMensaje];
    // The converted default is a temporary that lives until the end of this statement, so its
    // c_str() is valid for the whole call. The text lands in the local buffer, which the return
    // copies into a string.
    TextoClave(t.clave, ACp1252(QString::fromUtf8(t.defecto)).c_str(), buffer);
    return buffer;
  }
  return {};
}

// The undo history's name of each operation, followed by the hour's or the
// day's number: "insertar la hora 3".
struct NombreOperacion {
  OperacionEstructura op;
  const char* clave;
  const char* defecto;
};
constexpr NombreOperacion kNombresOperacion[] = {
    {OperacionEstructura::InsertarHora, "SPasoInsertarHora", "insertar la hora"},
    {OperacionEstructura::EliminarHora, "SPasoEliminarHora", "eliminar la hora"},
    {OperacionEstructura::InsertarDia, "SPasoInsertarDia", "insertar el día"},
    {OperacionEstructura::EliminarDia, "SPasoEliminarDia", "eliminar el día"},
};

// indice is 0-based and the name shows it 1-based: index 2 ends in "3". An operation that is not
// in the table leaves the change unnamed.
void NombraOperacion(OperacionEstructura op, int indice) {
  for (const NombreOperacion& n : kNombresOperacion) {
    if (n.op != op) continue;
    // The language text is CP1252 and is turned into UTF-8 before the digits are appended.
    NombraCambio(platform::cp1252ToUtf8(TextoDeUtf8(n.clave, n.defecto)) + ' ' + std::to_string(indice + 1));
    return;
  }
}

// The numbers 1..n as the entries of a box, the first chosen.
QComboBox* Numeros(QWidget* padre, const char* nombre, int n) {
  // Entry i sits at index i - 1, so currentIndex() is already the 0-based position that Ejecuta
  // needs, with no conversion.
  auto* caja = Nombrado(new QComboBox(padre), nombre);
  for (int i = 1; i <= n; ++i) caja->addItem(QString::number(i));
  caja->setCurrentIndex(0);
  return caja;
}

}  // namespace

TFormModifEstructHorario::TFormModifEstructHorario(QWidget* dueno) : QDialog(dueno) {
  setObjectName(QStringLiteral("FormModifEstructHorario"));
  setWindowTitle(QStringLiteral("Modificar la estructura del horario"));
  // The global count is refreshed each time the dialog is created, before any button can start an
  // operation.
  gNumTextosLibres = CuentaTextosLibres();
  Construye();
}

void TFormModifEstructHorario::Construye() {
  auto* explicacion = Nombrado(
      new QLabel(QString::fromUtf8("Puede cambiar  el número de días y de horas, pero tenga en cuenta que algunas "
                                   "sesiones pueden ser  quitadas. Es conveniente guardar el archivo antes de "
                                   "ejecutar esta acción"),
                 this),
      "Label1");
  explicacion->setWordWrap(true);
  // One entry past the last: inserting there appends.
  CBHora = Numeros(this, "CBHora", gHorasDia + 1);
  // With 5 days the box offers 1 to 6, and 6 (index 5) inserts after the last day. The delete
  // button shares the box, where 6 names no existing day; FueraDeRango has the text for such a
  // choice.
  CBDia = Numeros(this, "CBDia", gNumDias + 1);
  BInsertarHora = Boton(this, "BInsertarHora", "Insertar ");
  BEliminarHora = Boton(this, "BEliminarHora", "Eliminar");
  BInsertarDia = Boton(this, "BInsertarDia", "Insertar ");
  BEliminarDia = Boton(this, "BEliminarDia", "Eliminar");
  BCancelar = Boton(this, "BCancelar", "Cancelar");

  // Created without a parent: addLayout below hands it to cuerpo, which belongs to the dialog.
  auto* rejilla = new QGridLayout;
  auto* etiquetaHora = Nombrado(new QLabel(QStringLiteral("Hora:"), this), "LHora");
  auto* etiquetaDia = Nombrado(new QLabel(QStringLiteral("Dia:"), this), "LDia");
  etiquetaHora->setBuddy(CBHora);
  etiquetaDia->setBuddy(CBDia);
  rejilla->addWidget(etiquetaHora, 0, 0);
  rejilla->addWidget(CBHora, 0, 1);
  rejilla->addWidget(BInsertarHora, 0, 2);
  rejilla->addWidget(BEliminarHora, 0, 3);
  rejilla->addWidget(etiquetaDia, 1, 0);
  rejilla->addWidget(CBDia, 1, 1);
  rejilla->addWidget(BInsertarDia, 1, 2);
  rejilla->addWidget(BEliminarDia, 1, 3);

  auto* cuerpo = new QVBoxLayout(this);
  cuerpo->addWidget(explicacion);
  cuerpo->addLayout(rejilla);
  cuerpo->addWidget(BCancelar, 0, Qt::AlignRight);

  connect(BInsertarHora, &QPushButton::clicked, this, &TFormModifEstructHorario::BInsertarHoraClick);
  connect(BEliminarHora, &QPushButton::clicked, this, &TFormModifEstructHorario::BEliminarHoraClick);
  connect(BInsertarDia, &QPushButton::clicked, this, &TFormModifEstructHorario::BInsertarDiaClick);
  connect(BEliminarDia, &QPushButton::clicked, this, &TFormModifEstructHorario::BEliminarDiaClick);
  connect(BCancelar, &QPushButton::clicked, this, &TFormModifEstructHorario::reject);
}

void TFormModifEstructHorario::BInsertarHoraClick() { Ejecuta(OperacionEstructura::InsertarHora, CBHora); }
void TFormModifEstructHorario::BEliminarHoraClick() { Ejecuta(OperacionEstructura::EliminarHora, CBHora); }
void TFormModifEstructHorario::BInsertarDiaClick() { Ejecuta(OperacionEstructura::InsertarDia, CBDia); }
void TFormModifEstructHorario::BEliminarDiaClick() { Ejecuta(OperacionEstructura::EliminarDia, CBDia); }

void TFormModifEstructHorario::Ejecuta(OperacionEstructura op, const QComboBox* eleccion) {
  const ResultadoEstructura r = CambiaEstructura(op, eleccion->currentIndex());
  if (r == ResultadoEstructura::Hecha) {
    // Reached only after success, so a refused operation puts no name in the undo history. The box
    // still holds the index that was used.
    NombraOperacion(op, eleccion->currentIndex());
    gEstadoDocumento.CambioDeDatos();
    done(kHecho);
    return;
  }
  platform::ui().messageBox(gTituloAtencion, TextoDeRechazo(r), platform::Icon::Warning, platform::Buttons::Ok);
}

// QDialog also calls reject() for Escape and for the window's close button, so every way of
// cancelling ends with kCancelado (2). A caller must not test for QDialog::Rejected, which is 0.
void TFormModifEstructHorario::reject() { done(kCancelado); }

// The width is set when the dialog is shown, not when it is built, so a title replaced in between
// is the one measured.
void TFormModifEstructHorario::showEvent(QShowEvent* evento) {
  platform::widgets::AnchaParaSuTitulo(*this);
  QDialog::showEvent(evento);
}
