/*
 * Asks for a subject, fills the scratch table with its sessions and lays out a landscape report
 * over that table. BOKClick joins the two halves: it turns the typed abbreviation into an index,
 * has LlenaHorarioAsig write the table, then builds a TFormHorarioPorAsig that opens the same
 * table for reading. The busiest cell's session count travels from the filling step to the report,
 * where it sets the height of the rows. Header and detail bands compute their columns from the
 * same day width, so captions stand above their cells.
 */
#include "printing/asignatura/formselecasig.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "database/datamod.h"
#include "engine/busqueda.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/textoclave.h"
#include "platform/dbase/errors.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "printing/asignatura/datos/horario_asig.h"
#include "printing/horarios/comun_informe.h"
#include "printing/preview/preview.h"
#include "printing/report/fonts.h"
#include "shell/archivos/programa.h"
#include "shell/config/centro.h"
#include "shell/config/configuracion.h"
#include "solutions/clave_qt.h"
#include "solutions/combo_lista.h"

namespace {

using report::Label;

constexpr double kAnchoHora = 40;    // the period's number
constexpr double kAltoCaptura = 18;  // a day's caption
constexpr double kAnchoFecha = 200;  // the date and time, and the product's label
constexpr double kAnchoLogo = 60, kAltoLogo = 40;
constexpr double kIzquierdaTextos = kAnchoLogo + 20;
constexpr double kMargenCelda = 2;  // text this far inside its frame
constexpr double kMarco = 0.5;      // frame lines of the cells
const char* const kProducto = "VelMarin O15";

QFont FuenteInforme() { return report::reportFont(QStringLiteral("Arial"), 10); }
QFont FuenteTitulo() { return report::reportFont(QStringLiteral("Arial"), 12, 1); }

// Keeps the count between 1 and kDiasSemana, so AnchoDia never divides by zero and gNombresDias is
// not read past the week.
int DiasImpresos() { return std::clamp(gNumDias, 1, kDiasSemana); }

// The days share what the period column leaves: 1000 usable pixels and 5 days give (1000 - 40) / 5
// = 192 each.
double AnchoDia(const report::PageSetup& p) { return (p.usablePixels().width() - kAnchoHora) / DiasImpresos(); }

Label& Etiqueta(report::Band& banda, const QString& texto, QRectF lugar, const QFont& fuente) {
  Label& l = banda.add<Label>();
  l.text = texto;
  l.geometry = lugar;
  l.font = fuente;
  return l;
}

// A cell: framed, its text a little inside.
template <class T>
T& Celda(report::Band& banda, QRectF lugar, const QFont& fuente, Qt::Alignment alineado) {
  // Frame and text are separate elements over the same rectangle; the frame has no brush, so it
  // draws only its lines.
  auto& marco = banda.add<report::Shape>();
  marco.geometry = lugar;
  marco.penWidth = kMarco;
  marco.brushStyle = Qt::NoBrush;
  T& c = banda.add<T>();
  // The margin is taken from all four sides: a cell of 100 by 18 leaves 96 by 14 for its text.
  c.geometry = lugar.adjusted(kMargenCelda, kMargenCelda, -kMargenCelda, -kMargenCelda);
  c.font = fuente;
  c.alignment = alineado;
  return c;
}

}  // namespace

// ---- report ----

TFormHorarioPorAsig::TFormHorarioPorAsig(platform::dbase::Session& sesion, const std::string& carpeta,
                                         const QString& asignatura, int maximo)
    : Table1(sesion) {
  // The page must be set before the bands are built, because both take their widths from its
  // usable pixels.
  QR.page = report::PageSetup::paper(QPageSize::A4, QPageLayout::Landscape);
  QR.firstPageHeader = true;
  QR.lastPageFooter = true;
  QR.printIfEmpty = false;
  Table1.setDatabaseName(carpeta);
  Table1.setTableName(kTablaHorarioAsig);
  Table1.setIndexName(kIndiceHorarioAsig);
  BandaTitulo(asignatura);
  BandaDetalle(maximo);
  // Opening throws when the table cannot be read; the error leaves the constructor and BOKClick
  // shows it.
  Table1.open();
  QR.detailData.table = &Table1;
}

void TFormHorarioPorAsig::BandaTitulo(const QString& asignatura) {
  report::Band& banda = QR.pageHeader();
  const report::TextMeasure mide;
  const double ancho = QR.page.usablePixels().width();
  const double alto = mide.height(FuenteInforme()) + 2;
  // Without a logo the picture is left out, but the texts keep their left offset and the header
  // its minimum height.
  if (const QImage logo = LogoPrograma(); !logo.isNull()) {
    auto& QRImage1 = banda.add<report::Picture>();
    QRImage1.image = logo;
    QRImage1.geometry = QRectF(0, 0, kAnchoLogo, kAltoLogo);
  }
  Etiqueta(banda, QString::fromLatin1(kProducto), QRectF(kIzquierdaTextos, 0, kAnchoFecha, alto),
           report::reportFont(QStringLiteral("Arial"), 8));
  auto& QRSysData1 = banda.add<report::SystemField>();
  QRSysData1.kind = report::SystemField::Kind::DateTime;
  QRSysData1.geometry = QRectF(ancho - kAnchoFecha, 0, kAnchoFecha, alto);
  QRSysData1.font = FuenteInforme();
  QRSysData1.alignment = Qt::AlignRight | Qt::AlignTop;
  LabelCentro =
      &Etiqueta(banda, DeCp1252(NombreCentro()), QRectF(kIzquierdaTextos, alto, ancho / 2, alto), FuenteInforme());
  const double altoTitulo = mide.height(FuenteTitulo()) + 4;
  LabelTitulo = &Etiqueta(banda, DeCp1252(gTituloHorario) + QStringLiteral(" - ") + asignatura,
                          QRectF(kIzquierdaTextos, 2 * alto, ancho - kIzquierdaTextos, altoTitulo), FuenteTitulo());
  // The captions start 6 below the lower of logo and title. With alto 17 and altoTitulo 22 the
  // texts end at 2 * 17 + 22 = 56, past the logo's 40, so arriba is 62.
  const double arriba = std::max(kAltoLogo, 2 * alto + altoTitulo) + 6;
  const double anchoDia = AnchoDia(QR.page);
  for (int d = 0; d < DiasImpresos(); ++d) {
    Label& dia = Celda<Label>(banda, QRectF(kAnchoHora + d * anchoDia, arriba, anchoDia, kAltoCaptura), FuenteInforme(),
                              Qt::AlignCenter);
    dia.text = DeCp1252(gNombresDias[d]);
  }
  banda.height = arriba + kAltoCaptura;
}

// All rows get one height, fixed before any data is read. With a line height of 15, a maximo of 3
// gives 3 * 15 + 2 * 2 = 49; a maximo of 0 still leaves room for one line.
void TFormHorarioPorAsig::BandaDetalle(int maximo) {
  report::Band& banda = QR.detail();
  const double linea = report::TextMeasure().lineHeight(FuenteInforme());
  // The busiest cell's lines, one at least, and the margins above and below.
  const double alto = linea * std::max(maximo, 1) + 2 * kMargenCelda;
  const double anchoDia = AnchoDia(QR.page);
  auto& hora = Celda<report::DataField>(banda, QRectF(0, 0, kAnchoHora, alto), FuenteInforme(), Qt::AlignCenter);
  // The fields keep the address of Table1, a member of this object, so the object must stay where
  // it was built; its copy operations are deleted.
  hora.table = &Table1;
  hora.fieldName = "Hora";
  for (int d = 0; d < DiasImpresos(); ++d) {
    auto& dia = Celda<report::DataField>(banda, QRectF(kAnchoHora + d * anchoDia, 0, anchoDia, alto), FuenteInforme(),
                                         Qt::AlignLeft | Qt::AlignTop);
    dia.table = &Table1;
    // Field names count days from 1, so column d = 0 reads Dia1, the name the filling code gives
    // the first day.
    dia.fieldName = "Dia" + std::to_string(d + 1);
  }
  banda.height = alto;
}

report::PageList TFormHorarioPorAsig::Paginas() { return report::layoutReport(QR); }

// ---- dialog ----

TFormSelecAsig::TFormSelecAsig(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormSelecAsig"));
  setWindowTitle(QStringLiteral("Imprimir horario de asignatura"));
  auto* capa = new QVBoxLayout(this);
  LSelecAsig = new QLabel(QStringLiteral("Seleccionar una asignatura para imprimir su horario:"), this);
  LSelecAsig->setObjectName(QStringLiteral("LSelecAsig"));
  capa->addWidget(LSelecAsig);
  // Without the data module the combo gets no table; BOKClick checks DataMod again before using
  // its session.
  wwDBLookupComboDlgNomAsg = new wwDBLookupComboDlg(this, DataMod ? &DataMod->TablaNomAsgList : nullptr, "ABREV");
  wwDBLookupComboDlgNomAsg->setObjectName(QStringLiteral("wwDBLookupComboDlgNomAsg"));
  wwDBLookupComboDlgNomAsg->setTitulo(ClaveQt("SNombresAsig", "Nombres de asignaturas"));
  capa->addWidget(wwDBLookupComboDlgNomAsg);
  auto* botones = new QDialogButtonBox(this);
  BOK = botones->addButton(QDialogButtonBox::Ok);
  BOK->setObjectName(QStringLiteral("BOK"));
  BCancel = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  BCancel->setObjectName(QStringLiteral("BCancel"));
  connect(BOK, &QPushButton::clicked, this, &TFormSelecAsig::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);
  capa->addWidget(botones);
}

// The function object is built on the first call and shared by all dialogs, so assigning through
// the returned reference changes what later OK clicks do. The report it receives belongs to
// BOKClick and is destroyed after the call, so a replacement must not keep the reference.
std::function<void(TFormHorarioPorAsig&, QWidget*)>& TFormSelecAsig::muestra() {
  static std::function<void(TFormHorarioPorAsig&, QWidget*)> f = [](TFormHorarioPorAsig& informe, QWidget* parent) {
    const report::PageList paginas = informe.Paginas();
    report::showPreview(paginas, parent);
  };
  return f;
}

void TFormSelecAsig::BOKClick() {
  // The dialog is accepted before anything is checked, so it closes on every path, including the
  // silent return below. The object itself is still used afterwards, as the source of the text and
  // the parent of the preview.
  accept();
  const std::string abrev = ACp1252(wwDBLookupComboDlgNomAsg->texto().trimmed());
  const int asig = abrev.empty() ? kIndeterminado : BuscaNomAsig(abrev.c_str(), kVacio);
  // Guards the array access on the next line: only an index from 0 to gMaxNomAsig - 1 goes on.
  if (asig < 0 || asig >= gMaxNomAsig || DataMod == nullptr) return;
  Asignatura = DeCp1252(gNomAsig[asig].NOMBRE);
  try {
    std::unique_ptr<TFormHorarioPorAsig> informe;
    {
      // The inner block ends the busy cursor and the filling table's life before the preview
      // appears. The report is declared outside it because it must outlive the block.
      const platform::BusyCursor reloj;
      platform::dbase::Table tabla(DataMod->Sesion());
      tabla.setDatabaseName(gCarpetaPrograma);
      tabla.setTableName(kTablaHorarioAsig);
      Maximo = LlenaHorarioAsig(tabla, asig);
      // Built only after LlenaHorarioAsig has closed the table, since the report opens the same
      // file through its own Table1.
      informe = std::make_unique<TFormHorarioPorAsig>(DataMod->Sesion(), gCarpetaPrograma, Asignatura, Maximo);
    }
    muestra()(*informe, this);
  } catch (const platform::dbase::Error& e) {
    platform::ui().messageBox(gTituloAtencion, e.what(), platform::Icon::Warning, platform::Buttons::Ok);
  }
}
