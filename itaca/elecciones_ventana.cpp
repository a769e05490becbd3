/*
 * Builds the two chooser dialogs in code and keeps their answers in the widgets themselves. In the
 * template chooser, a change of template or language runs one handler that asks the document for
 * the name, shift and hour lines to show, and the answer is read back from what is shown. In the
 * year chooser a pick by the user rewrites a label, and that label is the answer. Text is
 * converted from CP1252 on its way into the widgets and back to it on its way out.
 */
#include "itaca/elecciones_ventana.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "itaca/nucleo/plantillas.h"
#include "itaca/textos_ventana.h"
#include "platform/text/cp1252.h"

namespace itaca {
namespace {

// Only the close box in the title bar.
constexpr Qt::WindowFlags kSoloCerrar = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint;

// The dialog is the button's parent, so it also deletes it. Accepting only closes the dialog; the
// choice stays in its widgets, to be read while the dialog exists.
QPushButton* Continuar(QDialog* dialogo) {
  auto* boton = Nombrado(new QPushButton(QStringLiteral("Continuar"), dialogo), "BitBtnContinuar");
  QObject::connect(boton, &QPushButton::clicked, dialogo, &QDialog::accept);
  return boton;
}

}  // namespace

TPlantillas::TPlantillas(const DocumentoItaca& doc, int tag, const std::string& idioma, QWidget* parent)
    : QDialog(parent, kSoloCerrar), doc_(doc) {
  setObjectName(QStringLiteral("Plantillas"));
  setWindowTitle(QStringLiteral("Plantillas Horarias"));
  const bool exportacion = tag == kUsoExportacion;
  auto* rejilla = new QGridLayout(this);
  label9_ = Nombrado(new QLabel(exportacion ? QStringLiteral("EXPORTACIÓN A ITACA")
                                            : QStringLiteral("Recoger Textos en: -------------->"), this),
                     "Label9");
  comboBoxValCast_ = Nombrado(new QComboBox(this), "ComboBoxValCast");
  comboBoxValCast_->addItems({QStringLiteral("VALENCIÁ"), QStringLiteral("CASTELLANO")});
  // The box is not editable, so a language it does not list leaves it on its first item, VALENCIÁ.
  comboBoxValCast_->setCurrentText(DeCp1252(idioma));
  // Hidden for the export but still read: the handler and Eleccion() take the language from this
  // box in both uses.
  comboBoxValCast_->setVisible(!exportacion);
  labelPlantillas_ = Nombrado(
      new QLabel(exportacion
                     ? QStringLiteral("Seleccione la Plantilla Horaria que quiere aplicar para Exportar su Horario a ITACA.")
                     : QStringLiteral("Seleccione la Plantilla Horaria que quiere aplicar a su Horario en Velmarin."),
                 this),
      "LabelPlantillas");
  comboBoxPlantilla_ = Nombrado(new QComboBox(this), "ComboBoxPlantilla");
  for (const std::string& codigo : CodigosPlantillas(doc)) comboBoxPlantilla_->addItem(DeCp1252(codigo));
  // For the export the user picks the template; a file of one template
  // leaves nothing to pick.
  comboBoxPlantilla_->setCurrentIndex(exportacion && comboBoxPlantilla_->count() > 1 ? -1 : 0);
  labelNombre_ = Nombrado(new QLabel(QStringLiteral("-"), this), "LabelNombre");
  labelTurno_ = Nombrado(new QLabel(QStringLiteral("-"), this), "LabelTurno");
  listBox1_ = Nombrado(new QListWidget(this), "ListBox1");
  rejilla->addWidget(label9_, 0, 0);
  rejilla->addWidget(comboBoxValCast_, 0, 1);
  rejilla->addWidget(labelPlantillas_, 1, 0, 1, 2);
  rejilla->addWidget(comboBoxPlantilla_, 2, 0, 1, 2);
  rejilla->addWidget(new QLabel(QStringLiteral("Horario:"), this), 3, 0);
  rejilla->addWidget(labelNombre_, 3, 1);
  rejilla->addWidget(new QLabel(QStringLiteral("Turno:"), this), 4, 0);
  rejilla->addWidget(labelTurno_, 4, 1);
  rejilla->addWidget(new QLabel(QStringLiteral("HORAS"), this), 5, 0, 1, 2);
  rejilla->addWidget(listBox1_, 6, 0, 1, 2);
  rejilla->addWidget(Continuar(this), 7, 1);
  // Connected only now because the handler writes to the labels and the list, which must exist by
  // then, and because filling the boxes above would otherwise run it early.
  connect(comboBoxPlantilla_, &QComboBox::currentTextChanged, this, &TPlantillas::ComboBoxPlantillaChange);
  connect(comboBoxValCast_, &QComboBox::currentTextChanged, this, &TPlantillas::ComboBoxPlantillaChange);
  // Nothing has signalled yet, so this call replaces the "-" placeholders with the data of the
  // starting selection.
  ComboBoxPlantillaChange();
}

// Serves both boxes, reading each one afresh whichever changed. With no template picked the code
// is empty and the lookups are made with that empty code. The list is emptied first, or the lines
// of the previous template would stay above the new ones.
void TPlantillas::ComboBoxPlantillaChange() {
  const std::string codigo = ACp1252(comboBoxPlantilla_->currentText());
  const DatosPlantilla datos = DescribePlantilla(doc_, codigo, ACp1252(comboBoxValCast_->currentText()));
  labelNombre_->setText(DeCp1252(datos.nombre));
  labelTurno_->setText(DeCp1252(datos.turno));
  listBox1_->clear();
  for (const std::string& linea : LineasSesion(doc_, codigo)) listBox1_->addItem(DeCp1252(linea));
}

// Shift and lines come from the widgets, not from a second lookup, so they match the template last
// shown. With no template picked, plantilla is empty.
EleccionPlantilla TPlantillas::Eleccion() const {
  EleccionPlantilla e;
  e.plantilla = ACp1252(comboBoxPlantilla_->currentText().trimmed());
  e.idioma = ACp1252(comboBoxValCast_->currentText());
  e.turno = ACp1252(labelTurno_->text());
  for (int i = 0; i < listBox1_->count(); ++i) e.lineas.push_back(ACp1252(listBox1_->item(i)->text()));
  return e;
}

TCurExp::TCurExp(const std::string& curso, int anioActual, QWidget* parent) : QDialog(parent, kSoloCerrar) {
  setObjectName(QStringLiteral("CurExp"));
  setWindowTitle(QStringLiteral("Curso de destino"));
  auto* rejilla = new QGridLayout(this);
  rejilla->addWidget(
      Nombrado(new QLabel(QStringLiteral("Seleccione el Curso para el que quiere Exportar el Resultado del Horario."),
                          this),
               "LabelCurso"),
      0, 0, 1, 2);
  rejilla->addWidget(Nombrado(new QLabel(QStringLiteral("Curso seleccionado actualmente:"), this), "LabelCurSelected"),
                     1, 0);
  labelCurActual_ = Nombrado(new QLabel(DeCp1252(curso), this), "LabelCurActual");
  rejilla->addWidget(labelCurActual_, 1, 1);
  rejilla->addWidget(
      Nombrado(new QLabel(QStringLiteral("Curso para el que se efecturá la Exportación:"), this), "LabelSeleccion"), 2,
      0);
  auto* combo = Nombrado(new QComboBox(this), "ComboBoxCurso");
  for (const std::string& anio : CursosOfrecidos(anioActual)) combo->addItem(DeCp1252(anio));
  // The box starts on the year shown beside it, when it offers it.
  combo->setCurrentIndex(combo->findText(labelCurActual_->text()));
  rejilla->addWidget(combo, 2, 1);
  rejilla->addWidget(Continuar(this), 3, 1);
  // textActivated fires only when the user picks an item, so the setCurrentIndex above, even with
  // -1, cannot overwrite the label.
  connect(combo, &QComboBox::textActivated, labelCurActual_, &QLabel::setText);
}

// Without a pick this is the year given to the constructor, whether or not the box offers it.
std::string TCurExp::Curso() const { return ACp1252(labelCurActual_->text()); }

}  // namespace itaca
