/*
 * Edits the language file one section at a time in a two-column table of keys and texts, and
 * switches the program's language. gRutaIdioma and gSeccionIdioma name the destination of the rows
 * on screen, so GuardarSeccion has to run before either changes. That method writes the rows and
 * then retranslates this dialog and the other windows, and rereads the texts kept in memory.
 * Choosing a section, choosing a language and leaving with BSalir all pass through it.
 */
#include "shell/formcambioidioma2.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstring>

#include "engine/textoclave.h"
#include "platform/ini/inifile.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "shell/archivos/idioma.h"
#include "shell/archivos/programa.h"
#include "shell/config/configuracion.h"
#include "shell/traducir.h"

std::filesystem::path gRutaIdioma;
std::string gSeccionIdioma;
QPointer<TFormCambioIdioma2> FormCambioIdioma2;

namespace {

constexpr int kColumnaClave = 0;
constexpr int kColumnaValor = 1;
constexpr int kColumnasEditor = 2;

// Looks up one text by key, with defecto as fallback, in a local buffer of kLongMensaje bytes, and
// converts it for Qt.
QString Texto(const char* clave, const char* defecto) {
  char buffer[kLongMensaje];
  TextoClave(clave, defecto, buffer, sizeof buffer);
  return DeCp1252(buffer);
}

// The key is read-only because EscribeFilas reads it back from the cell to know which entry to
// write.
QTableWidgetItem* CeldaClave(const std::string& clave) {
  auto* celda = new QTableWidgetItem(DeCp1252(clave));
  celda->setFlags(celda->flags() & ~Qt::ItemIsEditable);
  return celda;
}

std::string TextoCelda(const QTableWidget& tabla, int fila, int columna) {
  const QTableWidgetItem* celda = tabla.item(fila, columna);
  // item() returns null for a cell that was never set; that counts as empty text.
  return celda ? ACp1252(celda->text()) : std::string();
}

void Ejecuta(const std::function<void()>& accion) {
  // Calling an empty std::function would throw std::bad_function_call.
  if (accion) accion();
}

}  // namespace

// The table must exist before its titles are set, and the combo boxes before FormCreate fills
// them.
TFormCambioIdioma2::TFormCambioIdioma2(QWidget* dueno, AccionesIdioma acciones)
    : QDialog(dueno), acciones_(std::move(acciones)) {
  ConstruyeComponentes();
  PonTitulosEditor();
  FormCreate();
}

void TFormCambioIdioma2::ConstruyeComponentes() {
  setObjectName("FormCambioIdioma2");
  setWindowTitle("Cambio de idioma");
  auto* lIdiomaActual = new QLabel("Idioma actual: ", this);
  lIdiomaActual->setObjectName("LIdiomaActual");
  labIdioma = new QLabel(this);
  labIdioma->setObjectName("labIdioma");
  MarcaTextoPropio(labIdioma);
  auto* lCambiar = new QLabel("Para cambiar a otro idioma, despliege la siguiente lista:", this);
  lCambiar->setObjectName("LCambiarIdioma");
  ComboBoxIdiomas = new QComboBox(this);
  ComboBoxIdiomas->setObjectName("ComboBoxIdiomas");
  auto* lSeccion = new QLabel("Seleccione la seccion (pantalla) cuyos textos quiere cambiar:", this);
  lSeccion->setObjectName("LSeccion");
  ComboBoxSecciones = new QComboBox(this);
  ComboBoxSecciones->setObjectName("ComboBoxSecciones");
  ValueListEditor1 = new QTableWidget(0, kColumnasEditor, this);
  ValueListEditor1->setObjectName("ValueListEditor1");
  ValueListEditor1->verticalHeader()->hide();
  ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
  BRecuperar = new QPushButton("&Recuperar línea", this);
  BRecuperar->setObjectName("BRecuperar");
  BSalir = new QPushButton("&Salir", this);
  BSalir->setObjectName("BSalir");

  auto* idiomaActual = new QHBoxLayout;
  idiomaActual->addWidget(lIdiomaActual);
  idiomaActual->addWidget(labIdioma, 1);
  auto* botones = new QHBoxLayout;
  botones->addWidget(BRecuperar);
  botones->addStretch(1);
  botones->addWidget(BSalir);
  auto* forma = new QVBoxLayout(this);
  forma->addLayout(idiomaActual);
  forma->addWidget(lCambiar);
  forma->addWidget(ComboBoxIdiomas);
  forma->addWidget(lSeccion);
  forma->addWidget(ComboBoxSecciones);
  forma->addWidget(ValueListEditor1, 1);
  forma->addLayout(botones);
  resize(560, 520);

  // Only the user's choices change the language or the section, never the
  // lists being filled.
  connect(ComboBoxIdiomas, &QComboBox::activated, this, [this] { ComboBoxIdiomasChange(); });
  connect(ComboBoxSecciones, &QComboBox::activated, this, [this] { ComboBoxSeccionesChange(); });
  connect(BRecuperar, &QPushButton::clicked, this, [this] { BRecuperarClick(); });
  connect(BSalir, &QPushButton::clicked, this, [this] { BSalirClick(); });
}

// Kept apart from the construction because GuardarSeccion repeats it, so that the titles follow
// the current language.
void TFormCambioIdioma2::PonTitulosEditor() {
  ValueListEditor1->setHorizontalHeaderLabels(
      {Texto("SElemento", "Elemento"), Texto("STexto", "Texto")});
}

void TFormCambioIdioma2::LlenaSecciones() {
  ComboBoxSecciones->clear();
  for (const std::string& seccion : platform::IniFile(gRutaIdioma).readSections()) {
    ComboBoxSecciones->addItem(DeCp1252(seccion));
  }
  // Adding the first item to an empty combo box selects it; -1 leaves no section chosen, matching
  // the empty editor. Neither step emits activated, so nothing is saved or loaded here.
  ComboBoxSecciones->setCurrentIndex(-1);
}

void TFormCambioIdioma2::FormCreate() {
  // Set first, since LlenaSecciones reads its section names from this path.
  gRutaIdioma = RutaIdiomaActual(kExtensionIdioma);
  LlenaSecciones();
  for (const std::string& idioma : IdiomasDisponibles()) ComboBoxIdiomas->addItem(DeCp1252(idioma));
  labIdioma->setText(DeCp1252(gIdioma));
  // MatchFixedString ignores case. When the language is not listed, findText gives -1 and the box
  // shows no selection.
  ComboBoxIdiomas->setCurrentIndex(ComboBoxIdiomas->findText(DeCp1252(gIdioma), Qt::MatchFixedString));
}

// The old rows are saved while gSeccionIdioma still names their section; only then is the table
// emptied and the new name taken. On the first choice the table has no rows, so nothing is
// written.
void TFormCambioIdioma2::ComboBoxSeccionesChange() {
  GuardarSeccion();
  ValueListEditor1->setRowCount(0);
  gSeccionIdioma = ACp1252(ComboBoxSecciones->currentText());
  // Opened after GuardarSeccion, so choosing the same section again loads the rows just saved.
  const platform::IniFile idioma(gRutaIdioma);
  for (const std::string& clave : idioma.readSection(gSeccionIdioma)) {
    const int fila = ValueListEditor1->rowCount();
    ValueListEditor1->insertRow(fila);
    ValueListEditor1->setItem(fila, kColumnaClave, CeldaClave(clave));
    ValueListEditor1->setItem(fila, kColumnaValor,
                              new QTableWidgetItem(DeCp1252(idioma.readString(gSeccionIdioma, clave, ""))));
  }
}

// Saves the rows under the old language, closes it, then changes gIdioma and the path before
// opening the new one. The last GuardarSeccion finds no rows to write and serves to retranslate
// the windows.
void TFormCambioIdioma2::ComboBoxIdiomasChange() {
  const std::string elegido = ACp1252(ComboBoxIdiomas->currentText());
  // The name and its NUL must fit in kLongIdioma bytes, so the longest accepted name has
  // kLongIdioma - 1 characters.
  if (elegido.empty() || elegido.size() >= kLongIdioma) return;
  GuardarSeccion();
  CierraIdioma();
  // Emptied before the path changes; otherwise the final GuardarSeccion would write the old
  // language's rows into the new language's file.
  ValueListEditor1->setRowCount(0);
  std::memcpy(gIdioma, elegido.c_str(), elegido.size() + 1);
  labIdioma->setText(DeCp1252(gIdioma));
  gRutaIdioma = RutaIdiomaActual(kExtensionIdioma);
  AbreIdioma();
  LlenaSecciones();
  GuardarSeccion();
}

// Writes every row with a key, changed or not, into section gSeccionIdioma of the file at
// gRutaIdioma.
void TFormCambioIdioma2::EscribeFilas() const {
  platform::IniFile idioma(gRutaIdioma);
  for (int fila = 0; fila < ValueListEditor1->rowCount(); ++fila) {
    const std::string clave = TextoCelda(*ValueListEditor1, fila, kColumnaClave);
    if (clave.empty()) continue;
    // A row that cannot be written stays in the editor; nothing is reported.
    idioma.writeString(gSeccionIdioma, clave, ValorIdioma(TextoCelda(*ValueListEditor1, fila, kColumnaValor)));
  }
}

void TFormCambioIdioma2::GuardarSeccion() {
  // The rows go to the file before the translation and the rereading that follow, so that these
  // can pick up the new texts.
  EscribeFilas();
  ::TraducirForm(this);
  // Set after TraducirForm, so that the column titles are the ones looked up by their own keys.
  PonTitulosEditor();
  Ejecuta(acciones_.TraducirVentanas);
  RecargaTextosIdioma();
}

// Replaces only the text shown in the current row with the reference one; the language file
// changes at the next GuardarSeccion.
void TFormCambioIdioma2::BRecuperarClick() {
  const int fila = ValueListEditor1->currentRow();
  // currentRow is -1 when no cell is current, as in an empty table.
  if (fila < 0) return;
  const platform::IniFile referencia(RutaIdiomaActual(kExtensionReferencia));
  const std::string clave = TextoCelda(*ValueListEditor1, fila, kColumnaClave);
  const std::string valor = referencia.readString(gSeccionIdioma, clave, "");
  ValueListEditor1->setItem(fila, kColumnaValor, new QTableWidgetItem(DeCp1252(valor)));
}

void TFormCambioIdioma2::BSalirClick() {
  {
    // The block limits the busy cursor to the saving; it is destroyed before the dialog closes.
    const platform::BusyCursor reloj;
    GuardarSeccion();
    if (acciones_.SalvarConfiguracion) {
      acciones_.SalvarConfiguracion(kConfigGlobal);
      // The timetable's settings are written only when a timetable is loaded; the global ones do
      // not depend on it.
      if (gHorarioCargado) acciones_.SalvarConfiguracion(kConfigHorario);
    }
  }
  accept();
}

// The dialog receives its own copy of acciones. The unique_ptr frees it on return, and the
// QPointer then becomes null by itself.
void MCambioIdiomaClick(QWidget* dueno, const AccionesIdioma& acciones) {
  auto form = std::make_unique<TFormCambioIdioma2>(dueno, acciones);
  FormCambioIdioma2 = form.get();
  ::TraducirForm(form.get());
  form->exec();
}
