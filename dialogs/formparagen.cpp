/*
 * Edits the general timetable parameters and the hour tables of two time frames in a modal dialog.
 * The constructor copies the model's values into inicial_ and tablas_; the spin boxes and check
 * boxes start from the first, while the table models write each edited cell straight into the
 * second. On OK the controls are read into a new ParametrosGenerales, checked by Refusa, adjusted
 * by FuerzaOpciones and handed with the tables to Guarda. The dialog's result code drives
 * EjecutaParaGen, which reopens the same form while the code is kOtraVez, so what was typed is
 * still there to correct.
 */
#include "dialogs/formparagen.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <string>

#include "dialogs/controles.h"
#include "dialogs/estructura_horario.h"
#include "dialogs/redimensiona.h"
#include "engine/mediashoras.h"
#include "engine/textoclave.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "shell/config/formato_impresion.h"
#include "shell/traducir.h"

// Points to the dialog that was built last, or to nothing; the constructor and destructor keep it
// up to date.
QPointer<TFormParaGen> FormParaGen;

namespace {

constexpr int kMaxTextoCelda = 15;      // characters typed into a label or a day-and-hour text
constexpr int kLongHoraInicio = 5;      // "hh:mm"
constexpr int kPosDosPuntos = 2;
constexpr int kMaxDigitosDuracion = 3;  // minutes
constexpr int kColumnasHoras = 4;       // row number, label, start, duration
constexpr int kColumnaEtiqueta = 1, kColumnaInicio = 2, kColumnaDuracion = 3;
constexpr int kColumnasDiasHoras = 1 + kDiasSemana;
constexpr int kMaxCortes = 20;

// A CP1252 text by key, from a UTF-8 default.
std::string TextoCp(const char* clave, const char* defecto) {
  // The converted default is a temporary that lives until the call ends, long enough for its
  // c_str(). The result is copied into a string on return, so the local buffer is not exposed.
  char buffer[kLongMensaje];
  TextoClave(clave, ACp1252(QString::fromUtf8(defecto)).c_str(), buffer);
  return buffer;
}

QString Texto(const char* clave, const char* defecto) { return DeCp1252(TextoCp(clave, defecto)); }

template <std::size_t N>
QString DeCampo(const char (&campo)[N]) {
  // strnlen stops at the array's end, so a field filled to its last byte without a NUL is still
  // read within bounds.
  return DeCp1252(std::string_view(campo, strnlen(campo, N)));
}

// Writes at most maximo characters of texto into campo, NUL-terminated.
template <std::size_t N>
std::size_t ACampo(char (&campo)[N], const QString& texto, std::size_t maximo) {
  const std::string bytes = ACp1252(texto);
  // CP1252 uses one byte per character, so the limit in characters also holds in bytes. N - 1
  // keeps room for the NUL: 7 characters into a 6 byte field with maximo 5 copy min(7, 5, 5) = 5.
  const std::size_t largo = std::min({bytes.size(), maximo, N - 1});
  // Clearing the whole field supplies the NUL and wipes the tail of a longer earlier text.
  std::memset(campo, 0, N);
  std::memcpy(campo, bytes.data(), largo);
  return largo;
}

// "hh:mm" from what was typed: the colon in its place, every other position
// that holds no digit (or was not typed) a '0'.
QString HoraRellena(const QString& tecleado) {
  // Starts as all zeros and copies only digits, position by position: "09:5" becomes "09:50", and
  // an empty text becomes "00:00". The result is always 5 characters long.
  QString hora(kLongHoraInicio, QLatin1Char('0'));
  for (int i = 0; i < kLongHoraInicio; ++i) {
    if (i == kPosDosPuntos)
      hora[i] = QLatin1Char(':');
    else if (i < tecleado.size() && tecleado[i].isDigit())
      hora[i] = tecleado[i];
  }
  return hora;
}

QSpinBox* Giro(QWidget* padre, const char* nombre, int minimo, int maximo) {
  auto* giro = Nombrado(new QSpinBox(padre), nombre);
  // The range also binds setValue, so a stored value outside it is shown as the nearest limit.
  giro->setRange(minimo, maximo);
  return giro;
}

QCheckBox* Casilla(QWidget* padre, const char* nombre, const char* texto) {
  return Nombrado(new QCheckBox(QString::fromUtf8(texto), padre), nombre);
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto, QWidget* companero = nullptr) {
  auto* etiqueta = Nombrado(new QLabel(QString::fromUtf8(texto), padre), nombre);
  // The buddy is what makes the & letter of the label move the focus to its control.
  if (companero) etiqueta->setBuddy(companero);
  return etiqueta;
}

// The editors of the cells: texts of at most 15 characters, the start as
// "hh:mm", the duration as up to three digits.
class EditorCeldas : public QStyledItemDelegate {
 public:
  // One class serves both tables; tablaHoras tells which, because the same column numbers mean
  // different things in each.
  EditorCeldas(bool tablaHoras, QObject* padre) : QStyledItemDelegate(padre), tablaHoras_(tablaHoras) {}

  QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex& indice) const override {
    auto* editor = new QLineEdit(padre);
    // In the day-and-hour table columns 2 and 3 are days, not start and duration, so every column
    // there is edited as a label.
    const int columna = tablaHoras_ ? indice.column() : kColumnaEtiqueta;
    if (columna == kColumnaInicio) {
      // In this mask a 0 allows a digit without requiring it, so incomplete times can be entered;
      // HoraRellena completes them in setData.
      editor->setInputMask(QStringLiteral("00:00"));
    } else if (columna == kColumnaDuracion) {
      // Blanks around the digits are accepted here and trimmed in setData. The editor is the
      // validator's parent because setValidator does not take ownership.
      editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(" *[0-9]{0,3} *")), editor));
    } else {
      editor->setMaxLength(kMaxTextoCelda);
    }
    return editor;
  }

 private:
  bool tablaHoras_;
};

}  // namespace

// One time frame's hour table: row r is entry r - 1; row 0 carries no data.
class ModeloTablaHoras : public QAbstractTableModel {
 public:
  // Keeps a reference to the caller's array, not a copy, so an accepted edit is at once in the
  // dialog's tables. The number of rows is fixed here for the life of the model.
  ModeloTablaHoras(TFilaHoras (&filas)[kFilasHoras], int numFilas, QObject* padre)
      : QAbstractTableModel(padre), filas_(filas), numFilas_(numFilas) {}

  // The headings of the label, start and duration columns.
  void PonCabeceras(QStringList cabeceras) {
    cabeceras_ = std::move(cabeceras);
    // Views read headings again only when this signal tells them to.
    emit headerDataChanged(Qt::Horizontal, 0, kColumnasHoras - 1);
  }

  // A valid parent has no children: the table is flat, as the Qt model contract expects.
  int rowCount(const QModelIndex& padre) const override { return padre.isValid() ? 0 : numFilas_; }
  int columnCount(const QModelIndex& padre) const override { return padre.isValid() ? 0 : kColumnasHoras; }

  // Display and edit roles give the same text, so an editor opens on what the cell shows. Row 0
  // yields nothing, because Fila returns null for it.
  QVariant data(const QModelIndex& indice, int rol) const override {
    const TFilaHoras* fila = Fila(indice);
    if (!fila || (rol != Qt::DisplayRole && rol != Qt::EditRole)) return {};
    switch (indice.column()) {
      case 0: return DeCampo(fila->numero);
      case kColumnaEtiqueta: return DeCampo(fila->etiqueta);
      case kColumnaInicio: return DeCampo(fila->inicio);
      default: return DeCampo(fila->duracion);
    }
  }

  // Refuses the heading row and the row numbers. The start and duration fields keep their length
  // beside the text, so text and length must be written together, as here.
  bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override {
    TFilaHoras* fila = Fila(indice);
    if (!fila || rol != Qt::EditRole || indice.column() == 0) return false;
    const QString texto = valor.toString();
    if (indice.column() == kColumnaEtiqueta) {
      ACampo(fila->etiqueta, texto, kMaxTextoCelda);
    } else if (indice.column() == kColumnaInicio) {
      // The start is completed before being stored, so its length is 5 whatever was typed.
      fila->longInicio = static_cast<std::uint8_t>(ACampo(fila->inicio, HoraRellena(texto), kLongHoraInicio));
    } else {
      // The blanks allowed by the validator go first, so " 45 " is stored as "45" with length 2
      // and the limit of three counts digits only.
      fila->longDuracion =
          static_cast<std::uint8_t>(ACampo(fila->duracion, texto.trimmed(), kMaxDigitosDuracion));
    }
    emit dataChanged(indice, indice);
    return true;
  }

  Qt::ItemFlags flags(const QModelIndex& indice) const override {
    if (!indice.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Fila(indice) && indice.column() > 0 ? base | Qt::ItemIsEditable : base;
  }

  // The row number column has no heading, so section 1 takes the first text of the list. Until
  // PonCabeceras is called the list is empty and every section stays blank.
  QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override {
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole || seccion <= 0 || seccion > cabeceras_.size())
      return {};
    return cabeceras_[seccion - 1];
  }

 private:
  // Maps a grid row to its entry, or null when there is none. With numFilas_ at 13, rows 1 to 12
  // give entries 0 to 11; the last test keeps r - 1 inside the array even if the model were built
  // with more rows.
  TFilaHoras* Fila(const QModelIndex& indice) const {
    const int r = indice.row();
    return indice.isValid() && r >= 1 && r < numFilas_ && r <= kFilasHoras ? &filas_[r - 1] : nullptr;
  }

  TFilaHoras (&filas_)[kFilasHoras];
  int numFilas_;
  QStringList cabeceras_;
};

// One time frame's day-and-hour texts: row r as in the hour table, column c
// (1..7) day c - 1.
class ModeloTablaDiasHoras : public QAbstractTableModel {
 public:
  using Textos = char[kDiasSemana][kFilasHoras][kLongTextoDiaHora];
  // Takes the hour table only to show its row numbers, hence the const reference; edits go to the
  // texts.
  ModeloTablaDiasHoras(Textos& textos, const TFilaHoras (&filas)[kFilasHoras], int numFilas, QObject* padre)
      : QAbstractTableModel(padre), textos_(textos), filas_(filas), numFilas_(numFilas) {}

  int rowCount(const QModelIndex& padre) const override { return padre.isValid() ? 0 : numFilas_; }
  int columnCount(const QModelIndex& padre) const override { return padre.isValid() ? 0 : kColumnasDiasHoras; }

  QVariant data(const QModelIndex& indice, int rol) const override {
    const int r = Entrada(indice);
    if (r < 0 || (rol != Qt::DisplayRole && rol != Qt::EditRole)) return {};
    if (indice.column() == 0) return DeCampo(filas_[r].numero);
    // The array is indexed by day first and entry second, so grid row 3, column 2 is the text at
    // [1][2].
    return DeCampo(textos_[indice.column() - 1][r]);
  }

  bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override {
    const int r = Entrada(indice);
    if (r < 0 || rol != Qt::EditRole || indice.column() == 0) return false;
    ACampo(textos_[indice.column() - 1][r], valor.toString(), kMaxTextoCelda);
    emit dataChanged(indice, indice);
    return true;
  }

  Qt::ItemFlags flags(const QModelIndex& indice) const override {
    if (!indice.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Entrada(indice) >= 0 && indice.column() > 0 ? base | Qt::ItemIsEditable : base;
  }

 private:
  // The same row rule as in the hour table, but giving an index, with -1 for no entry, because two
  // arrays are read with it.
  int Entrada(const QModelIndex& indice) const {
    const int r = indice.row();
    return indice.isValid() && r >= 1 && r < numFilas_ && r <= kFilasHoras ? r - 1 : -1;
  }

  Textos& textos_;
  const TFilaHoras (&filas_)[kFilasHoras];
  int numFilas_;
};

namespace {

constexpr const char* kNombresDias[gCapasOcupacion][kDiasSemana] = {
    {"LLunes", "LMartes", "LMiercoles", "LJueves", "LViernes", "LSabado", "LDomingo"},
    {"LLunes1", "LMartes1", "LMiercoles1", "LJueves1", "LViernes1", "LSabado1", "LDomingo1"},
};
constexpr const char* kTablasHoras[gCapasOcupacion] = {"OvcTableHoras", "OvcTableHoras2"};
constexpr const char* kTablasDiasHoras[gCapasOcupacion] = {"OvcTableDiasHoras", "OvcTableDiasHoras2"};
constexpr const char* kCortes[kNumCortes] = {"EdCorte1", "EdCorte2", "EdCorte3", "EdCorte4", "EdCorte5", "EdCorte6"};

// The day names by language key, with their defaults.
struct DiaIdioma {
  const char* clave;
  const char* defecto;
};
constexpr DiaIdioma kDiasIdioma[kDiasSemana] = {
    {"SLunes", "Lunes"},   {"SMartes", "Martes"}, {"SMiercoles", "Miercoles"}, {"SJueves", "Jueves"},
    {"SViernes", "Viernes"}, {"SSabado", "Sabado"}, {"SDomingo", "Domingo"},
};

void Avisa(const std::string& texto) {
  platform::ui().messageBox(gTituloAtencion, texto, platform::Icon::Warning, platform::Buttons::Ok);
}

QTableView* Tabla(QWidget* padre, const char* nombre) {
  auto* tabla = Nombrado(new QTableView(padre), nombre);
  // Column 0 of each model already shows the row numbers.
  tabla->verticalHeader()->hide();
  tabla->setSelectionMode(QAbstractItemView::SingleSelection);
  return tabla;
}

}  // namespace

// The order matters: the copies must be loaded before Construye, whose models refer to tablas_,
// and FormCreate needs the widgets and models to exist. dosMarcos_ is set early because FormCreate
// uses it for the second tab.
TFormParaGen::TFormParaGen(QWidget* dueno) : QDialog(dueno), tablas_(std::make_unique<TablasHorario>()) {
  FormParaGen = this;
  setObjectName(QStringLiteral("FormParaGen"));
  setWindowTitle(QStringLiteral("Parámetros generales"));
  inicial_ = ParametrosGenerales::DelModelo();
  *tablas_ = TablasHorario::DelModelo();
  dosMarcos_ = inicial_.dosMarcos;
  Construye();
  Conecta();
  FormCreate();
}

TFormParaGen::~TFormParaGen() {
  // The global is cleared only if it still points here, so destroying an older dialog does not
  // erase a newer one.
  if (FormParaGen == this) FormParaGen = nullptr;
}

void TFormParaGen::Construye() {
  EdDias = Giro(this, "EdDias", kMinDias, kMaxDias);
  EdHoras = Giro(this, "EdHoras", kMinHoras, kMaxHoras);
  for (int k = 0; k < kNumCortes; ++k) EdCortes[k] = Giro(this, kCortes[k], 0, kMaxCortes);
  EdMaxHoras = Giro(this, "EdMaxHoras", 0, kMaxHoras);
  EdMinHoras = Giro(this, "EdMinHoras", 0, kMaxHoras);

  // These layouts are created without a parent and are adopted when added to the outer one; the
  // controls belong to the dialog from the start.
  auto* valores = new QGridLayout;
  valores->addWidget(Etiqueta(this, "LDias", "Número de &dias (1..7):", EdDias), 0, 0);
  valores->addWidget(EdDias, 0, 1);
  valores->addWidget(Etiqueta(this, "LHoras", "Número de &horas (1..20):", EdHoras), 1, 0);
  valores->addWidget(EdHoras, 1, 1);
  valores->addWidget(Etiqueta(this, "LCortes", "Co&rtes (0..20):", EdCortes[0]), 2, 0);
  auto* cortes = new QHBoxLayout;
  for (QSpinBox* corte : EdCortes) cortes->addWidget(corte);
  valores->addLayout(cortes, 2, 1);
  valores->addWidget(Etiqueta(this, "LMaxHoras", "Número &máximo de horas por profesor y día (0..20):", EdMaxHoras), 3, 0);
  valores->addWidget(EdMaxHoras, 3, 1);
  valores->addWidget(Etiqueta(this, "LMinHoras", "Número mí&nimo de horas por profesor y día (0..20):", EdMinHoras), 4, 0);
  valores->addWidget(EdMinHoras, 4, 1);

  CBMediasHoras = Casilla(this, "CBMediasHoras", "Usar medias horas");
  CBPrGrAs = Casilla(this, "CBPrGrAs", "Usar Vista Pr/Gr/As");
  CBProfIndet = Casilla(this, "CBProfIndet", "Usar profesor indeterminado");
  CBAulaIndet = Casilla(this, "CBAulaIndet", "Usar aula indeterminada");
  CBAulasAlter = Casilla(this, "CBAulasAlter", "Usar aulas alternativas ");
  CBConexFlex = Casilla(this, "CBConexFlex", "Usar Conexiones flexibles");
  CBMacrosPref = Casilla(this, "CBMacrosPref", "Usar macros para definir preferencias");
  CBUsarBandas = Casilla(this, "CBUsarBandas", "Usar dos marcos horarios");
  CBNoNuevosNomasgProfGrupAula =
      Casilla(this, "CBNoNuevosNomasgProfGrupAula", "Impedir cambiar nombres de asigs, profes, grupos y aulas.");
  auto* casillas = new QVBoxLayout;
  for (QCheckBox* c : {CBMediasHoras, CBPrGrAs, CBProfIndet, CBAulaIndet, CBAulasAlter, CBConexFlex, CBMacrosPref,
                       CBUsarBandas, CBNoNuevosNomasgProfGrupAula})
    casillas->addWidget(c);

  BEstructHor = Boton(this, "BEstructHor", "Cambiar la estructura del horario");
  auto* explicacion = Etiqueta(this, "LEstructHor",
                               "Si ya existe una solución, cambie el nº de días o de horas pulsando este botón. "
                               "También puede insertar horas o días manteniendo la solución.");
  explicacion->setWordWrap(true);

  auto* arriba = new QHBoxLayout;
  arriba->addLayout(valores);
  arriba->addLayout(casillas);
  auto* estructura = new QHBoxLayout;
  estructura->addWidget(BEstructHor);
  estructura->addWidget(explicacion, 1);

  PageControlMarcos = Nombrado(new QTabWidget(this), "PageControlMarcos");
  TSMarco0 = ConstruyeMarco(0);
  TSMarco1 = ConstruyeMarco(1);
  PageControlMarcos->addTab(TSMarco0, QStringLiteral("Marco 0"));
  PageControlMarcos->addTab(TSMarco1, QStringLiteral("Marco 1"));

  BOK = Boton(this, "BOK", "Aceptar");
  BCancelar = Boton(this, "BCancelar", "Cancelar");
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(BOK);
  botones->addWidget(BCancelar);

  auto* capa = new QVBoxLayout(this);
  capa->addLayout(arriba);
  capa->addLayout(estructura);
  capa->addWidget(PageControlMarcos, 1);
  capa->addLayout(botones);
}

// Builds the page of one time frame, 0 or 1, with its two tables bound to that frame's part of
// tablas_. The page has no parent until addTab takes it.
QWidget* TFormParaGen::ConstruyeMarco(int marco) {
  auto* pagina = new QWidget;
  pagina->setObjectName(QLatin1String(marco == 0 ? "TSMarco0" : "TSMarco1"));
  // Two half-hour rows for each hour plus the heading row: 6 hours give 13 rows. The count comes
  // from the hours in force when the dialog opens, so changing EdHoras does not resize the tables.
  const int filas = 2 * std::clamp(gHorasDia, kMinHoras, kMaxHoras) + 1;
  OvcTableHoras[marco] = Tabla(pagina, kTablasHoras[marco]);
  modelosHoras_[marco] = new ModeloTablaHoras(tablas_->horas[marco], filas, OvcTableHoras[marco]);
  OvcTableHoras[marco]->setModel(modelosHoras_[marco]);
  OvcTableHoras[marco]->setItemDelegate(new EditorCeldas(true, OvcTableHoras[marco]));

  OvcTableDiasHoras[marco] = Tabla(pagina, kTablasDiasHoras[marco]);
  modelosDiasHoras_[marco] =
      new ModeloTablaDiasHoras(tablas_->textos[marco], tablas_->horas[marco], filas, OvcTableDiasHoras[marco]);
  OvcTableDiasHoras[marco]->setModel(modelosDiasHoras_[marco]);
  OvcTableDiasHoras[marco]->setItemDelegate(new EditorCeldas(false, OvcTableDiasHoras[marco]));
  OvcTableDiasHoras[marco]->horizontalHeader()->hide();

  auto* dias = new QHBoxLayout;
  // The table above has a row number column before the first day, so the labels start some five
  // characters in.
  dias->addSpacing(OvcTableDiasHoras[marco]->fontMetrics().averageCharWidth() * kLongHoraInicio);
  for (int d = 0; d < kDiasSemana; ++d) {
    etiquetasDias_[marco][d] = Nombrado(new QLabel(pagina), kNombresDias[marco][d]);
    MarcaTextoPropio(etiquetasDias_[marco][d]);
    dias->addWidget(etiquetasDias_[marco][d]);
  }
  auto* derecha = new QVBoxLayout;
  derecha->addWidget(OvcTableDiasHoras[marco], 1);
  derecha->addLayout(dias);
  auto* capa = new QHBoxLayout(pagina);
  capa->addWidget(OvcTableHoras[marco], 1);
  capa->addLayout(derecha, 2);
  return pagina;
}

// Uses clicked, which setChecked does not emit; FormCreate can therefore set the boxes without
// calling CBUsarBandasClick and has to set the second tab's visibility itself.
void TFormParaGen::Conecta() {
  connect(BOK, &QPushButton::clicked, this, &TFormParaGen::BOKClick);
  connect(BCancelar, &QPushButton::clicked, this, &TFormParaGen::reject);
  connect(BEstructHor, &QPushButton::clicked, this, &TFormParaGen::BEstructHorClick);
  connect(CBUsarBandas, &QCheckBox::clicked, this, &TFormParaGen::CBUsarBandasClick);
}

void TFormParaGen::FormCreate() {
  // Once a solution exists, days and hours are not edited here but through the structure dialog
  // behind BEstructHor.
  EdDias->setEnabled(!gHaySolucion);
  EdHoras->setEnabled(!gHaySolucion);
  EdDias->setValue(inicial_.dias);
  EdHoras->setValue(inicial_.horas);
  for (int k = 0; k < kNumCortes; ++k) EdCortes[k]->setValue(inicial_.cortes[k]);
  EdMaxHoras->setValue(inicial_.maxHoras);
  EdMinHoras->setValue(inicial_.minHoras);
  const struct {
    QCheckBox* casilla;
    int valor;
  } casillas[] = {
      {CBMediasHoras, inicial_.mediasHoras}, {CBPrGrAs, inicial_.vistaPrGrAs},   {CBProfIndet, inicial_.profIndet},
      {CBAulaIndet, inicial_.aulaIndet},     {CBAulasAlter, inicial_.aulasAlter}, {CBConexFlex, inicial_.conexFlex},
      {CBMacrosPref, inicial_.macrosPref},   {CBUsarBandas, inicial_.dosMarcos},
      {CBNoNuevosNomasgProfGrupAula, inicial_.noNuevos},
  };
  // The model keeps the options as integers; any value other than 0 shows as ticked.
  for (const auto& c : casillas) c.casilla->setChecked(c.valor != 0);
  PageControlMarcos->setTabVisible(PageControlMarcos->indexOf(TSMarco1), dosMarcos_ != 0);

  for (int d = 0; d < kDiasSemana; ++d) {
    const std::string nombre = TextoCp(kDiasIdioma[d].clave, kDiasIdioma[d].defecto);
    // The global day names are refreshed as the dialog opens, not on OK, and are cut to leave room
    // for the NUL. The labels show the full translated name.
    ACampo(gNombresDias[d], DeCp1252(nombre), kLongNombreDia - 1);
    for (auto& etiquetas : etiquetasDias_) etiquetas[d]->setText(DeCp1252(nombre));
  }
  const QStringList cabeceras{Texto("STexto", "Texto"), Texto("SInicio", "Inicio"), Texto("SDuracion", "Duración")};
  for (int marco = 0; marco < gCapasOcupacion; ++marco) {
    modelosHoras_[marco]->PonCabeceras(cabeceras);
    for (QTableView* tabla : {OvcTableHoras[marco], OvcTableDiasHoras[marco]}) {
      // Called through the base model pointer, whose rowCount has a default parent; the overrides
      // in this file declare none. Which rows are hidden depends on the stored option, so ticking
      // the half hours box changes the view only the next time the dialog is built.
      const int filas = tabla->model()->rowCount();
      // Row 0 is the tables' heading row, which the view's header replaces;
      // without half hours only the first half of each hour shows.
      for (int r = 0; r < filas; ++r) tabla->setRowHidden(r, r == 0 || (!inicial_.mediasHoras && r % 2 == 0));
    }
  }
}

// Collects the screen into a fresh structure and leaves inicial_ alone. The check boxes become 1
// or 0. The tables are not read here, since their edits are already in tablas_.
ParametrosGenerales TFormParaGen::LeeControles() const {
  ParametrosGenerales p;
  p.dias = EdDias->value();
  p.horas = EdHoras->value();
  for (int k = 0; k < kNumCortes; ++k) p.cortes[k] = EdCortes[k]->value();
  p.maxHoras = EdMaxHoras->value();
  p.minHoras = EdMinHoras->value();
  p.mediasHoras = CBMediasHoras->isChecked();
  p.vistaPrGrAs = CBPrGrAs->isChecked();
  p.profIndet = CBProfIndet->isChecked();
  p.aulaIndet = CBAulaIndet->isChecked();
  p.aulasAlter = CBAulasAlter->isChecked();
  p.conexFlex = CBConexFlex->isChecked();
  p.macrosPref = CBMacrosPref->isChecked();
  p.dosMarcos = dosMarcos_;
  p.noNuevos = CBNoNuevosNomasgProfGrupAula->isChecked();
  return p;
}

// Returns 0 to accept, or the result code with which the dialog must close: kOtraVez when the user
// can correct the entry, kCancelado when the change is given up. BOKClick tests for nonzero, so
// neither code may be 0. Each failure is reported before returning, and the first one found ends
// the checks.
int TFormParaGen::Refusa(const ParametrosGenerales& p) {
  switch (CompruebaCortes(p.cortes, p.horas)) {
    case FalloCortes::Ninguno:
      break;
    case FalloCortes::NoAcumulados:
      Avisa(TextoCp("SCortesAcumulados", "Los cortes deben estar acumulados a la izquierda"));
      return kOtraVez;
    case FalloCortes::Desordenados:
      Avisa(TextoCp("SCortesCrecientes", "Cada corte debe ser mayor que el anterior"));
      return kOtraVez;
    case FalloCortes::FueraDelDia:
      Avisa(TextoCp("SCortesFueraDia", "Cada corte debe ser menor que el número de horas"));
      return kOtraVez;
  }
  // Needed only when half hours are to be off: a subject, session or free text that uses one
  // blocks the change. These cases cancel instead of asking again, because they cannot be put
  // right inside this dialog.
  if (!p.mediasHoras) {
    switch (CompruebaMediasHoras()) {
      case kMediasHorasEnLinea:
        Avisa(TextoCp("SAsigMediasHoras",
                      "Se ha encontrado alguna asignatura que utiliza medias horas.\n No se puede cambiar esta opción."));
        return kCancelado;
      case kMediasHorasEnSesion:
        Avisa(TextoCp("SSesEnMedio",
                      "Se han encontrado sesiones puestas en medias horas.\n No se puede cambiar esta opción."));
        return kCancelado;
      case kMediasHorasEnTexto:
        Avisa(TextoCp("STextEnMedio",
                      "Se ha encontrado textos libres puestos en medias horas.\n No se puede cambiar esta opción."));
        return kCancelado;
      default:
        break;
    }
  }
  // All the errors found in the frames are gathered, one to a line, and shown in a single message.
  const std::vector<std::string> errores = ErroresMarcos(p, *tablas_);
  if (!errores.empty()) {
    std::string texto;
    for (const std::string& fila : errores) texto += fila + '\n';
    Avisa(texto);
    return kOtraVez;
  }
  // Asked last, so the user is not questioned about sessions while other entries are still wrong.
  // Nothing is removed here; any answer but OK closes the dialog as cancelled.
  if (HaySesionesFuera(p.dias, p.horas)) {
    const platform::Answer respuesta =
        platform::ui().messageBox(gTituloAtencion, TextoCp("SQuitarSesiones", "Se han quitarán algunas sesiones."),
                                  platform::Icon::Question, platform::Buttons::OkCancel);
    if (respuesta != platform::Answer::Ok) return kCancelado;
  }
  return 0;
}

// Brings the five boxes into line with p as it stands after FuerzaOpciones, so the screen agrees
// with what is stored.
void TFormParaGen::MuestraForzadas(const ParametrosGenerales& p) {
  CBProfIndet->setChecked(p.profIndet != 0);
  CBAulaIndet->setChecked(p.aulaIndet != 0);
  CBAulasAlter->setChecked(p.aulasAlter != 0);
  CBConexFlex->setChecked(p.conexFlex != 0);
  CBMacrosPref->setChecked(p.macrosPref != 0);
}

// Refusa judges the values as entered, before any option is forced, and Guarda is reached only
// when it returns 0.
void TFormParaGen::BOKClick() {
  ParametrosGenerales p = LeeControles();
  if (const int refusado = Refusa(p)) {
    // Closing with kOtraVez only ends the current exec; the form survives and EjecutaParaGen shows
    // it again.
    done(refusado);
    return;
  }
  FuerzaOpciones(p);
  MuestraForzadas(p);
  Guarda(p, *tablas_);
  done(kAceptado);
}

// The structure dialog changes the model itself: once it has, this dialog
// closes as accepted so the opener rebuilds its windows, and stores nothing.
void TFormParaGen::BEstructHorClick() {
  TFormModifEstructHorario estructura(this);
  TraducirForm(&estructura);
  // Any other result comes back to this dialog with its entries untouched.
  if (estructura.exec() != TFormModifEstructHorario::kHecho) return;
  FormatosDiaEntero();
  // Guarda must not run on this path: inicial_ and tablas_ were copied before the structure
  // changed and would put old values over the new ones.
  done(kAceptado);
}

// Unticking only hides the second page. Its texts stay in tablas_, so ticking the box again brings
// them back, and both frames are passed to Guarda in either case.
void TFormParaGen::CBUsarBandasClick() {
  dosMarcos_ = CBUsarBandas->isChecked() ? 1 : 0;
  PageControlMarcos->setTabVisible(PageControlMarcos->indexOf(TSMarco1), dosMarcos_ != 0);
}

// Escape, the window's close button and BCancelar all arrive here, so each gives kCancelado and
// not Qt's own rejected code.
void TFormParaGen::reject() { done(kCancelado); }

// Runs the dialog until it is accepted or cancelled; kOtraVez is handled inside and never reaches
// the caller. The form is built and translated once, before the loop, since a new one would lose
// the entries to be corrected. The unique_ptr deletes it on return without waiting for its owner.
int EjecutaParaGen(QWidget* dueno) {
  auto form = std::make_unique<TFormParaGen>(dueno);
  TraducirForm(form.get());
  int resultado = 0;
  do {
    resultado = form->exec();
  } while (resultado == TFormParaGen::kOtraVez);
  return resultado;
}
