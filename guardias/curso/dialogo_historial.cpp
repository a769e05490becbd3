/*
 * Builds the window, then keeps table, chart and buttons in step for the chosen date. A date is
 * read through jornada_ into a TablaCurso, the model takes it, the sort proxy resets, and that
 * reset redraws the chart from the proxy's rows. MuestraError goes the same way with an empty
 * table, so old figures don't stay beside a message. The widgets have to exist before the first
 * read, since both outcomes write to labels, model and buttons. Exports hand over the model's
 * table, not the rows as the view has sorted them.
 */
#include "guardias/curso/dialogo_historial.h"

#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/guardias/exporta_curso.h"
#include "app/guardias/jornada.h"
#include "guardias/curso/grafico_historial.h"
#include "guardias/curso/modelo_historial.h"
#include "guardias/curso/textos_curso.h"
#include "guardias/historial/historial.h"
#include "guardias/historial/validacion.h"
#include "platform/widgets/dialogo_archivo.h"
#include "platform/widgets/nombrado.h"

namespace guardias_curso {

namespace {

using platform::widgets::Nombrado;

constexpr char kFormatoFecha[] = "dd/MM/yyyy";
// The form passed to LeeTablaCurso and put in the proposed file name; kFormatoFecha is only for
// the date field.
constexpr char kFormatoIso[] = "yyyy-MM-dd";
constexpr int kAncho = 1400;
constexpr int kAlto = 720;
constexpr int kAnchoTabla = 820;
constexpr int kAnchoGrafico = 460;
// Below these the table and the chart scroll, so that the window fits a
// 1280-pixel screen with room for its frame.
constexpr int kAnchoMinimoTabla = 520;
constexpr int kAnchoMinimoGrafico = 300;
constexpr double kParteDePantalla = 0.92;

// encodeName gives the bytes Qt uses for file names on this system, so that a path with accents is
// not converted in some other way on leaving Qt.
std::filesystem::path Ruta(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }

}  // namespace

DialogoHistorialGuardias::DialogoHistorialGuardias(const QString& rutaHorario, QWidget* parent)
    : QDialog(parent), rutaHorario_(rutaHorario) {
  setObjectName(QStringLiteral("DialogoHistorialGuardias"));
  setWindowTitle(TextoCurso("SHistVentana", "Historial de guardias"));
  // On a screen with 1280 usable pixels, 0.92 leaves 1178, so the window opens 1178 wide and not
  // 1400.
  const QSize pantalla = screen()->availableGeometry().size() * kParteDePantalla;
  resize(std::min(kAncho, pantalla.width()), std::min(kAlto, pantalla.height()));
  auto* todo = new QVBoxLayout(this);
  todo->addLayout(CreaFecha());
  LError = Nombrado(new QLabel(this), "LError");
  LError->setWordWrap(true);
  LError->hide();
  todo->addWidget(LError);
  auto* division = new QSplitter(Qt::Horizontal, this);
  division->addWidget(CreaTabla());
  division->addWidget(CreaGrafico());
  // 820 + 102 = 922 for the table against 460 for the chart, about two to one; the splitter shares
  // out whatever width it has in that proportion.
  division->setSizes({kAnchoTabla + kAnchoTabla / 8, kAnchoGrafico});
  todo->addWidget(division, 1);
  // Clicking a heading makes the proxy emit layoutChanged and a new table makes it emit
  // modelReset, so both have to redraw the chart. The connections come after CreaTabla and
  // CreaGrafico because the slot uses orden_ and GraficoHistorial.
  connect(orden_, &QAbstractItemModel::layoutChanged, this, &DialogoHistorialGuardias::RellenaGrafico);
  connect(orden_, &QAbstractItemModel::modelReset, this, &DialogoHistorialGuardias::RellenaGrafico);
  todo->addLayout(CreaBotones());

  std::string error;
  jornada_ = cobertura::JornadaGuardias::Abre(
      guardias::HistorialGuardias::RutaJuntoAlHorario(QFile::encodeName(rutaHorario).toStdString()), error);
  // The window stays open with the message. As jornada_ is null, EFechaChange returns at once from
  // then on, and picking another date leaves the message standing.
  if (!jornada_) {
    MuestraError(QString::fromStdString(error));
    return;
  }
  // The field got today's date before its signal was connected, so the first read has to be asked
  // for here.
  EFechaChange();
}

QLayout* DialogoHistorialGuardias::CreaFecha() {
  EFecha = Nombrado(new QDateEdit(QDate::currentDate(), this), "EFecha");
  EFecha->setCalendarPopup(true);
  EFecha->setDisplayFormat(QString::fromLatin1(kFormatoFecha));
  EFecha->setDateRange(QDate(guardias::kAnioMinimo, 1, 1), QDate(guardias::kAnioMaximo, 12, 31));
  auto* etiqueta = new QLabel(TextoCurso("SHistFecha", "&Fecha:"), this);
  etiqueta->setBuddy(EFecha);
  LResumen = Nombrado(new QLabel(this), "LResumen");
  LResumen->setWordWrap(true);
  // The field can emit this while a date is being typed, not only when one is picked in the
  // calendar, so one edit may cause several reads.
  connect(EFecha, &QDateEdit::dateChanged, this, &DialogoHistorialGuardias::EFechaChange);
  auto* fila = new QHBoxLayout;
  fila->addWidget(etiqueta);
  fila->addWidget(EFecha);
  fila->addWidget(LResumen, 1);
  return fila;
}

QWidget* DialogoHistorialGuardias::CreaTabla() {
  modelo_ = new ModeloHistorialGuardias(this);
  orden_ = new QSortFilterProxyModel(this);
  orden_->setSourceModel(modelo_);
  // Comparing the displayed texts would put "10" before "9"; this role gives the proxy numbers to
  // compare.
  orden_->setSortRole(kRolOrden);
  TablaHistorial = Nombrado(new QTableView(this), "TablaHistorial");
  TablaHistorial->setModel(orden_);
  TablaHistorial->setSortingEnabled(true);
  // The proxy remembers the column and direction, so the table of another date comes out sorted as
  // the user left it.
  TablaHistorial->sortByColumn(static_cast<int>(cobertura::ColumnaCurso::Profesor), Qt::AscendingOrder);
  TablaHistorial->setSelectionBehavior(QAbstractItemView::SelectRows);
  TablaHistorial->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TablaHistorial->verticalHeader()->hide();
  TablaHistorial->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  TablaHistorial->setMinimumWidth(kAnchoMinimoTabla);
  return TablaHistorial;
}

// The chart grows with the staff and scrolls beside the table.
QWidget* DialogoHistorialGuardias::CreaGrafico() {
  // The view owns its chart, and setWidget below hands the view over to the scroll area, so
  // neither is deleted by hand.
  GraficoHistorial = Nombrado(new QChartView(new QChart, this), "GraficoHistorial");
  GraficoHistorial->setRenderHint(QPainter::Antialiasing);
  auto* desplazable = new QScrollArea(this);
  desplazable->setWidget(GraficoHistorial);
  // The view stretches to fill the area but never goes below its minimum height, which
  // RellenaGrafico sets from the number of teachers; past that the area scrolls.
  desplazable->setWidgetResizable(true);
  desplazable->setMinimumWidth(kAnchoMinimoGrafico);
  return desplazable;
}

QLayout* DialogoHistorialGuardias::CreaBotones() {
  BExportarCsv = Nombrado(new QPushButton(TextoCurso("SHistExportarCsv", "Exportar CSV…"), this), "BExportarCsv");
  BExportarExcel =
      Nombrado(new QPushButton(TextoCurso("SHistExportarExcel", "Exportar Excel…"), this), "BExportarExcel");
  BCerrar = Nombrado(new QPushButton(TextoCurso("SHistCerrar", "Cerrar"), this), "BCerrar");
  connect(BExportarCsv, &QPushButton::clicked, this, &DialogoHistorialGuardias::BExportarCsvClick);
  connect(BExportarExcel, &QPushButton::clicked, this, &DialogoHistorialGuardias::BExportarExcelClick);
  connect(BCerrar, &QPushButton::clicked, this, &QDialog::accept);
  auto* fila = new QHBoxLayout;
  fila->addWidget(BExportarCsv);
  fila->addWidget(BExportarExcel);
  fila->addStretch(1);
  fila->addWidget(BCerrar);
  return fila;
}

// Defined here and not in the header, where JornadaGuardias is only declared: unique_ptr needs the
// complete type to delete it.
DialogoHistorialGuardias::~DialogoHistorialGuardias() = default;

// The reference is to the model's own table, whose rows are replaced at the next date or error;
// copy what has to outlast that.
const cobertura::TablaCurso& DialogoHistorialGuardias::Tabla() const { return modelo_->Tabla(); }

void DialogoHistorialGuardias::FijaFecha(const QDate& fecha) {
  // setDate emits dateChanged only when the date differs, so asking for the current one again has
  // to call the slot directly to read the history afresh.
  if (fecha == EFecha->date()) return EFechaChange();
  EFecha->setDate(fecha);
}

void DialogoHistorialGuardias::EFechaChange() {
  if (!jornada_) return;
  // Read into a local, so that a failed read can't leave a half-filled table in the model.
  cobertura::TablaCurso tabla;
  const std::string fecha = EFecha->date().toString(QString::fromLatin1(kFormatoIso)).toStdString();
  if (const std::string error = jornada_->LeeTablaCurso(fecha, tabla); !error.empty())
    return MuestraError(QString::fromStdString(error));
  // Undoes what MuestraError did, as an earlier date may have failed.
  error_.clear();
  LError->hide();
  BExportarCsv->setEnabled(true);
  BExportarExcel->setEnabled(true);
  // The summary has to be taken before the table is moved into the model.
  LResumen->setText(QString::fromStdString(cobertura::ResumenTablaCurso(tabla)));
  // The reset runs through the proxy to RellenaGrafico before this call returns, so the chart is
  // already up to date afterwards.
  modelo_->FijaTabla(std::move(tabla));
}

// Leaves jornada_ alone: after a date that fails, another one can still be read, and EFechaChange
// then brings the table and the exports back.
void DialogoHistorialGuardias::MuestraError(const QString& mensaje) {
  error_ = mensaje;
  LError->setText(mensaje);
  LError->show();
  LResumen->clear();
  // Clears the last date's figures, and the reset it causes empties the chart too.
  modelo_->FijaTabla({});
  BExportarCsv->setEnabled(false);
  BExportarExcel->setEnabled(false);
}

// The chart follows the table's order: the rows as the view sorts them.
void DialogoHistorialGuardias::RellenaGrafico() {
  std::vector<cobertura::FilaCurso> filas;
  // The model has one row per element of filas, so the source row is an index into it. If filas
  // holds Luis, Ana and the view sorts by name, view row 0 maps to source row 1 and Ana is drawn
  // first.
  for (int r = 0; r < orden_->rowCount(); ++r)
    filas.push_back(Tabla().filas[static_cast<std::size_t>(orden_->mapToSource(orden_->index(r, 0)).row())]);
  LlenaGraficoHistorial(*GraficoHistorial->chart(), filas, Tabla().trimestre);
  GraficoHistorial->setMinimumHeight(AltoGraficoHistorial(static_cast<int>(filas.size())));
}

QString DialogoHistorialGuardias::ExportaCsv(const QString& ruta) const {
  return QString::fromStdString(cobertura::EscribeCsvTablaCurso(Tabla(), Ruta(ruta)));
}

QString DialogoHistorialGuardias::ExportaExcel(const QString& ruta) const {
  return QString::fromStdString(cobertura::EscribeXlsxTablaCurso(Tabla(), Ruta(ruta)));
}

// Beside the timetable: "ESCUELA-guardias-2027-01-12.csv".
QString DialogoHistorialGuardias::RutaPropuesta(const QString& extension) const {
  // completeBaseName drops only the last extension: "centro.tarde.xml" gives "centro.tarde".
  const QFileInfo horario(rutaHorario_);
  return horario.dir().filePath(QStringLiteral("%1-guardias-%2.%3")
                                    .arg(horario.completeBaseName(),
                                         EFecha->date().toString(QString::fromLatin1(kFormatoIso)), extension));
}

// The path both export buttons share; escribe is the member that writes the format, and its
// returned message, empty on success, decides whether a warning appears.
void DialogoHistorialGuardias::Exporta(const QString& filtro, const QString& extension,
                                       QString (DialogoHistorialGuardias::*escribe)(const QString&) const) {
  QFileDialog elige(this, TextoCurso("SHistExportarTitulo", "Exportar el historial de guardias"));
  elige.setObjectName(QStringLiteral("DialogoExportarHistorial"));
  platform::widgets::PreparaDialogoArchivo(elige);
  elige.setAcceptMode(QFileDialog::AcceptSave);
  elige.setNameFilter(filtro);
  // Added to a name typed without an extension.
  elige.setDefaultSuffix(extension);
  // A full path, so the dialog opens in the timetable's folder with the name filled in.
  elige.selectFile(RutaPropuesta(extension));
  // Cancelling ends here, before anything is written.
  if (elige.exec() != QDialog::Accepted || elige.selectedFiles().isEmpty()) return;
  const QString ruta = elige.selectedFiles().front();
  if (const QString error = (this->*escribe)(ruta); !error.isEmpty())
    QMessageBox::warning(this, windowTitle(), error);
}

void DialogoHistorialGuardias::BExportarCsvClick() {
  Exporta(TextoCurso("SHistFiltroCsv", "Texto separado por punto y coma (*.csv)"), QStringLiteral("csv"),
          &DialogoHistorialGuardias::ExportaCsv);
}

void DialogoHistorialGuardias::BExportarExcelClick() {
  Exporta(TextoCurso("SHistFiltroExcel", "Libro de Excel (*.xlsx)"), QStringLiteral("xlsx"),
          &DialogoHistorialGuardias::ExportaExcel);
}

}  // namespace guardias_curso
