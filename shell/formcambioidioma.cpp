/*
 * Edits the timetable texts directly in global memory through four tables, and the printed title
 * words through plain edits. A DatoCelda, returned by one GetCellData method per table, tells
 * where a cell's text lives and how long it may be; filling, editing and the cell editor's limits
 * all go through it. An edit travels from itemChanged to CeldaEditada and CopiaCampo, which stores
 * the cut text and shows it again. The title edits reach memory only in BOKClick, which also
 * writes titles and day names to the language file.
 */
#include "shell/formcambioidioma.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/claves.h"
#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"
#include "shell/config/configuracion.h"
#include "shell/traducir.h"

QPointer<TFormCambioIdioma> FormCambioIdioma;

namespace {

// One less than the buffer, because CopiaCampo puts a NUL at texto[longMax].
constexpr std::size_t kMaxNombreDia = kLongNombreDia - 1;
// Fields given this limit need 16 bytes: 15 characters and the NUL that CopiaCampo may write at
// index 15.
constexpr std::size_t kMaxEtiquetaHora = 15;
constexpr std::size_t kMaxTextoDiaHora = 15;
constexpr std::size_t kMaxNumeroHora = kLongNumeroHora - 1;
constexpr std::size_t kMaxInicioHora = 5;
constexpr std::size_t kMaxDuracionHora = 3;
// Five positions, the same count as kMaxInicioHora; the two must change together.
constexpr char kMascaraInicio[] = "99:99";
constexpr char kMascaraDuracion[] = "999";
constexpr std::size_t kMaxTituloImpreso = kLongTituloImpreso - 1;
constexpr int kColumnasHoras = 4;

struct Componente {
  const char* nombre;
  const char* texto;
};
// The fields of the printed words, in the order of kTextosTitulosImpresos.
constexpr Componente kEdicionesTitulos[kNumTitulosImpresos] = {
    {"EdHorario", ""}, {"EdProf", ""}, {"EdGrup", ""}, {"EdAula", ""}};
// Entry i labels the edit in entry i of kEdicionesTitulos, since ConstruyeTitulos walks both with
// one index.
constexpr Componente kEtiquetasTitulos[kNumTitulosImpresos] = {
    {"LHorario", "Horario:"}, {"LProf", "Profesor:"}, {"LGrup", "Grupo:"}, {"LAula", "Aula:"}};
constexpr const char* kEtiquetasDias[kDiasSemana] = {"LLunes",   "LMartes", "LMiercoles", "LJueves",
                                                     "LViernes", "LSabado", "LDomingo"};

// Copies text into a field of longMax characters and its NUL, cut to fit.
std::string_view CopiaCampo(const DatoCelda& dato, std::string_view texto) {
  // With longMax 3, the text "1234" is stored as "123", with the NUL at index 3 and a length byte
  // of 3. Text arrives as CP1252, one byte per character, so the cut cannot split a character.
  const std::size_t n = std::min(texto.size(), dato.longMax);
  std::memcpy(dato.texto, texto.data(), n);
  dato.texto[n] = '\0';
  // The fields that carry a length byte are limited to 5 and 3 characters, so the narrowing loses
  // nothing.
  if (dato.longitud) *dato.longitud = static_cast<std::uint8_t>(n);
  // The view points into the field and not into the argument, so it stays usable after a temporary
  // passed as texto is gone.
  return {dato.texto, n};
}

// The text of a field, read no further than its length.
QString TextoCeldaIdioma(const DatoCelda& dato) {
  // strnlen stops at longMax even when the field has no NUL before it.
  return DeCp1252(std::string_view(dato.texto, strnlen(dato.texto, dato.longMax)));
}

// Rows count from 1 and columns from 0: row 3 is gTablaHoras[marco][2]. A row or column out of
// range gives a null texto, which callers take as a cell without data. Start and duration also
// carry a length byte and an input mask, so CopiaCampo keeps both forms of the length in step.
DatoCelda DatoHoras(int marco, int fila, int columna) {
  if (fila < 1 || fila > kFilasHoras) return {};
  TFilaHoras& hora = gTablaHoras[marco][fila - 1];
  switch (columna) {
    case 0: return {hora.numero, kMaxNumeroHora};
    case 1: return {hora.etiqueta, kMaxEtiquetaHora};
    case 2: return {hora.inicio, kMaxInicioHora, &hora.longInicio, kMascaraInicio};
    case 3: return {hora.duracion, kMaxDuracionHora, &hora.longDuracion, kMascaraDuracion};
    default: return {};
  }
}

// Limits each cell's editor to its field: its length and its picture.
class EditorCelda : public QStyledItemDelegate {
 public:
  // The function receives the view's own indexes, both from 0; NuevaTabla supplies one that
  // converts them to the numbering of the GetCellData methods.
  EditorCelda(std::function<DatoCelda(int, int)> dato, QObject* padre)
      : QStyledItemDelegate(padre), dato_(std::move(dato)) {}

  QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                        const QModelIndex& indice) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(padre, opcion, indice);
    auto* linea = qobject_cast<QLineEdit*>(editor);
    const DatoCelda dato = dato_(indice.row(), indice.column());
    // An editor that is not a line edit, or a cell without data, keeps the delegate's default
    // behaviour.
    if (!linea || !dato.texto) return editor;
    linea->setMaxLength(static_cast<int>(dato.longMax));
    // Once a mask is set, Qt takes the maximum length from the mask, so mask and field limit have
    // to agree.
    if (dato.mascara) linea->setInputMask(dato.mascara);
    return editor;
  }

 private:
  std::function<DatoCelda(int, int)> dato_;
};

QLabel* NuevaEtiqueta(const char* nombre, const QString& texto, QWidget* padre) {
  auto* etiqueta = new QLabel(texto, padre);
  etiqueta->setObjectName(nombre);
  return etiqueta;
}

}  // namespace

// The widgets must exist before FormCreate, which fills them and renames header items.
TFormCambioIdioma::TFormCambioIdioma(QWidget* dueno) : QDialog(dueno) {
  ConstruyeComponentes();
  FormCreate();
}

// Creates an empty table and records it in tablas_ with the method that locates its texts. The
// primeraColumna offset maps view columns to that method's columns: with offset 1, view cell (0,
// 0) asks for row 1, column 1.
QTableWidget* TFormCambioIdioma::NuevaTabla(const char* nombre, int filas, const QStringList& titulos,
                                            LeeCelda dato, int primeraColumna) {
  auto* vista = new QTableWidget(filas, static_cast<int>(titulos.size()), this);
  vista->setObjectName(nombre);
  vista->setHorizontalHeaderLabels(titulos);
  vista->verticalHeader()->hide();
  // setItemDelegate does not take ownership, so the delegate is made a child of the table and dies
  // with it.
  vista->setItemDelegate(new EditorCelda(
      [this, dato, primeraColumna](int fila, int columna) {
        return (this->*dato)(fila + 1, columna + primeraColumna);
      },
      vista));
  tablas_.push_back({vista, dato, primeraColumna});
  return vista;
}

QLayout* TFormCambioIdioma::ConstruyeTitulos() {
  auto* titulos = new QGridLayout;
  for (int i = 0; i < kNumTitulosImpresos; ++i) {
    edTitulos_[i] = new QLineEdit(this);
    edTitulos_[i]->setObjectName(kEdicionesTitulos[i].nombre);
    edTitulos_[i]->setMaxLength(static_cast<int>(kMaxTituloImpreso));
    titulos->addWidget(NuevaEtiqueta(kEtiquetasTitulos[i].nombre, kEtiquetasTitulos[i].texto, this), i, 0);
    titulos->addWidget(edTitulos_[i], i, 1);
  }
  return titulos;
}

// The labels start blank and get their names from MostrarDias, at opening and after each edit of a
// day name.
QLayout* TFormCambioIdioma::ConstruyeDias() {
  auto* dias = new QVBoxLayout;
  for (int d = 0; d < kDiasSemana; ++d) {
    lDias_[d] = NuevaEtiqueta(kEtiquetasDias[d], "", this);
    MarcaTextoPropio(lDias_[d]);
    dias->addWidget(lDias_[d]);
  }
  return dias;
}

void TFormCambioIdioma::ConstruyeTablas() {
  const QStringList columnasHoras{"Nº", "Texto", "Hora (hh:mm)", "Duración (mmm)"};
  OvcTableDias = NuevaTabla("OvcTableDias", kDiasSemana, {"DIAS"},
                            &TFormCambioIdioma::OvcTableDiasGetCellData, 1);
  OvcTableHoras = NuevaTabla("OvcTableHoras", kFilasHoras, columnasHoras,
                             &TFormCambioIdioma::OvcTableHorasGetCellData, 0);
  OvcTableHoras2 = NuevaTabla("OvcTableHoras2", kFilasHoras, columnasHoras,
                              &TFormCambioIdioma::OvcTableHoras2GetCellData, 0);
  QStringList columnasDiasHoras{"Nº"};
  // The blank titles still create header items, which MostrarDias needs because it calls setText
  // on them without a null check.
  for (int d = 0; d < kDiasSemana; ++d) columnasDiasHoras << QString();
  OvcTableDiasHoras = NuevaTabla("OvcTableDiasHoras", kFilasHoras, columnasDiasHoras,
                                 &TFormCambioIdioma::OvcTableDiasHorasGetCellData, 0);
  for (const Tabla& tabla : tablas_) {
    // The lambda keeps its own copy of the Tabla entry, so it does not depend on the storage of
    // tablas_.
    connect(tabla.vista, &QTableWidget::itemChanged, this,
            [this, tabla](QTableWidgetItem* celda) { CeldaEditada(tabla, celda); });
  }
}

// The partial layouts are created without a parent and become owned when they are added to the
// dialog's layout. The tables must be built before the arrangement below, which uses their
// pointers.
void TFormCambioIdioma::ConstruyeComponentes() {
  setObjectName("FormCambioIdioma");
  setWindowTitle("Cambio de idioma");
  QLayout* titulos = ConstruyeTitulos();
  QLayout* dias = ConstruyeDias();
  ConstruyeTablas();

  auto* bOK = new QPushButton(QStringLiteral("Aceptar"), this);
  bOK->setObjectName("BOK");
  bOK->setDefault(true);
  connect(bOK, &QPushButton::clicked, this, [this] { BOKClick(); });

  auto* arriba = new QHBoxLayout;
  arriba->addLayout(titulos);
  arriba->addWidget(OvcTableDias);
  arriba->addLayout(dias);
  auto* horas = new QGridLayout;
  horas->addWidget(NuevaEtiqueta("LHoras", "HORAS", this), 0, 0);
  horas->addWidget(NuevaEtiqueta("LHoras2", "HORAS", this), 0, 1);
  horas->addWidget(OvcTableHoras, 1, 0);
  horas->addWidget(OvcTableHoras2, 1, 1);
  auto* forma = new QVBoxLayout(this);
  forma->addLayout(arriba);
  forma->addLayout(horas, 1);
  forma->addWidget(OvcTableDiasHoras, 1);
  forma->addWidget(bOK, 0, Qt::AlignRight);
  resize(900, 760);
}

// Memory is refreshed before it is shown: titles before their edits, day names before the tables
// and labels that display them.
void TFormCambioIdioma::FormCreate() {
  LeeTitulosImpresos();
  for (int i = 0; i < kNumTitulosImpresos; ++i) edTitulos_[i]->setText(DeCp1252(TituloImpreso(i)));
  LeeNombresDias();
  for (const Tabla& tabla : tablas_) LlenaTabla(tabla);
  MostrarDias();
  if (!gMediasHoras) OcultaMediasHoras();
}

void TFormCambioIdioma::LlenaTabla(const Tabla& tabla) {
  // setItem emits itemChanged, which would send every cell being filled through CeldaEditada and
  // write it back to memory.
  const QSignalBlocker bloqueo(tabla.vista);
  for (int fila = 0; fila < tabla.vista->rowCount(); ++fila) {
    for (int columna = 0; columna < tabla.vista->columnCount(); ++columna) {
      const DatoCelda dato = (this->*tabla.dato)(fila + 1, columna + tabla.primeraColumna);
      auto* celda = new QTableWidgetItem(dato.texto ? TextoCeldaIdioma(dato) : QString());
      // A cell without a field behind it is made read-only, since an edit there would have nowhere
      // to go.
      if (!dato.texto) celda->setFlags(celda->flags() & ~Qt::ItemIsEditable);
      tabla.vista->setItem(fila, columna, celda);
    }
  }
}

// Stores the edited text in its field and puts the stored form back in the cell, so an overlong
// text is seen cut at once.
void TFormCambioIdioma::CeldaEditada(const Tabla& tabla, QTableWidgetItem* celda) {
  const DatoCelda dato = (this->*tabla.dato)(celda->row() + 1, celda->column() + tabla.primeraColumna);
  if (!dato.texto) return;
  const std::string_view guardado = CopiaCampo(dato, ACp1252(celda->text()));
  {
    // The cell shows what memory holds, cut to its field.
    const QSignalBlocker bloqueo(tabla.vista);
    // Without the blocker this setText would emit itemChanged and enter CeldaEditada again.
    celda->setText(DeCp1252(guardado));
  }
  // Day names also appear in the labels and in the headers of OvcTableDiasHoras, so those are
  // refreshed here.
  if (tabla.vista == OvcTableDias) OvcTableDiasDoneEdit();
}

void TFormCambioIdioma::OcultaMediasHoras() {
  // OvcTableDias is left out because its rows are days. Hidden rows keep their items and their
  // data.
  for (QTableWidget* vista : {OvcTableHoras, OvcTableHoras2, OvcTableDiasHoras}) {
    // The even rows of the tables (2, 4, ..., 40) are the half hours.
    for (int fila = 1; fila < vista->rowCount(); fila += 2) vista->setRowHidden(fila, true);
  }
}

DatoCelda TFormCambioIdioma::OvcTableHorasGetCellData(int fila, int columna) {
  return DatoHoras(0, fila, columna);
}

DatoCelda TFormCambioIdioma::OvcTableHoras2GetCellData(int fila, int columna) {
  return DatoHoras(1, fila, columna);
}

// The single view column is column 1 here, which is why this table is built with primeraColumna 1.
DatoCelda TFormCambioIdioma::OvcTableDiasGetCellData(int fila, int columna) {
  if (fila < 1 || fila > kDiasSemana || columna != 1) return {};
  return {gNombresDias[fila - 1], kMaxNombreDia};
}

// Column 0 is the hour number, in the same buffer that OvcTableHoras edits; columns from 1 are
// days. Row 3, column 2 is gTextosDiaHora[0][1][2].
DatoCelda TFormCambioIdioma::OvcTableDiasHorasGetCellData(int fila, int columna) {
  if (fila < 1 || fila > kFilasHoras || columna < 0 || columna > kDiasSemana) return {};
  if (columna == 0) return DatoHoras(0, fila, 0);
  return {gTextosDiaHora[0][columna - 1][fila - 1], kMaxTextoDiaHora};
}

void TFormCambioIdioma::OvcTableDiasDoneEdit() { MostrarDias(); }

void TFormCambioIdioma::MostrarDias() {
  for (int d = 0; d < kDiasSemana; ++d) {
    const QString nombre = DeCp1252(NombreDia(d));
    lDias_[d]->setText(nombre);
    // Header d + 1, because column 0 holds the hour numbers.
    OvcTableDiasHoras->horizontalHeaderItem(d + 1)->setText(nombre);
  }
}

// Each title is first cut into its buffer and then written from there, so memory and language file
// get the same text.
void TFormCambioIdioma::BOKClick() {
  for (int i = 0; i < kNumTitulosImpresos; ++i) {
    const DatoCelda titulo{TituloImpreso(i), kMaxTituloImpreso};
    const std::string_view texto = CopiaCampo(titulo, ACp1252(edTitulos_[i]->text()));
    EscribeIdioma(kSeccionOtros, kTextosTitulosImpresos[i].clave, texto);
  }
  for (int d = 0; d < kDiasSemana; ++d) {
    // Day names come straight from memory, where CeldaEditada has already stored the edits.
    EscribeIdioma(kSeccionOtros, kTextosDias[d].clave, NombreDia(d));
  }
  accept();
}

// The inner block destroys the dialog, which also nulls the QPointer, before AplicarFuente runs.
// The result of exec is ignored because table edits are already in memory even when the dialog is
// cancelled.
void MCambioTextosImpHorariosClick(QWidget* dueno, const AccionesIdioma& acciones) {
  {
    auto form = std::make_unique<TFormCambioIdioma>(dueno);
    FormCambioIdioma = form.get();
    TraducirForm(form.get());
    form->exec();
  }
  if (acciones.AplicarFuente) acciones.AplicarFuente();
}
