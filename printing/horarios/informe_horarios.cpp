#include "printing/horarios/informe_horarios.h"

#include <algorithm>
#include <vector>

#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/nombresdias.h"
#include "engine/textoclave.h"
#include "platform/qt/texto_qt.h"
#include "printing/horarios/comun_informe.h"
#include "printing/report/fonts.h"
#include "shell/config/configuracion.h"
#include "solutions/datos/rejilla.h"

namespace {

using report::Label;
using report::Shape;

constexpr int kAnchoMinimoNombres = 10;
constexpr int kFilasCabeceraProfes = 3, kFilasCabeceraOtras = 4;

// What the names column shows: a teacher's full name, a group's or room's
// abbreviation.
QString NombreFila(TTipoVista vista, const TEntidad& e) {
  return DeCp1252(vista == kVistaProfes ? TextoCampo(e.NOMBRE) : TextoCampo(e.ABREV));
}

class TFormHorarios : public TCeldasInforme {
 public:
  TFormHorarios(TTipoVista vista, TFormatoHorario& formato, const TOpcionesHorarios& opciones)
      : TCeldasInforme(vista, formato, opciones.verMarcosAula, {}), op_(opciones) {}

  // False, with the reason, when no column fits beside the names.
  bool ConstruirInforme(QString* error);
  report::PageList Paginas() { return report::layoutReport(QR); }

 private:
  void Medidas();
  void Pagina();
  void Cabecera();
  void CaptionesCabecera();
  void CeldasDetalle();
  void CabeceraPagina();
  void QRBeforePrint();
  bool QRNeedData();
  void DetailBandBeforePrint(bool& imprimir);

  Celda* CeldaDe(int marco, int dia, int franja) override {
    const int c = col_.Columna(dia, franja);
    return col_.Existe(marco, c) ? &celdas_[static_cast<std::size_t>(marco * kMaxColumnasInforme + c)] : nullptr;
  }
  bool EnPagina(int marco, int dia, int franja) const override {
    return PaginaActual().Contiene(marco, col_.Columna(dia, franja));
  }
  QRectF LugarCelda(int marco, int dia, int franja, int hasta) const override;
  int Entidad() const override { return gEntidadesVista[static_cast<std::size_t>(filaActual_)]; }
  void CeldaImpresa(int marco, int dia, int franja, int hasta, const QString& texto) override;
  void DeclaraTabla();
  int FilaDeTabla(int entidad);
  const TPaginaColumnas& PaginaActual() const { return paginas_[static_cast<std::size_t>(paginaActual_)]; }
  template <class F>
  void ParaCadaCelda(F visita) {
    for (int f = 0; f < col_.numMarcos; ++f)
      for (int c = 0; c < col_.numColumnas; ++c)
        if (col_.Existe(f, c)) visita(f, celdas_[static_cast<std::size_t>(f * kMaxColumnasInforme + c)]);
  }

  const TOpcionesHorarios& op_;
  report::Report QR;
  TColumnasInforme col_;
  std::vector<TPaginaColumnas> paginas_;
  double altoNombre_ = 0, altoCabecera_ = 0, altoCelda_ = 0, anchoCelda_ = 0, anchoNombres_ = 0, anchoBanda_ = 0;
  int filaActual_ = -1, paginaActual_ = 0, contador_ = 0;

  Label* LabNombreST = nullptr;
  Reserva<Label> dias_, horas_[gCapasOcupacion];  // one per column
  std::vector<Celda> celdas_ = std::vector<Celda>(gCapasOcupacion * kMaxColumnasInforme);
  // The report's table: the grid column of each report column of each frame
  // (-1: none) and the grid row of each row of the view (-1: not yet).
  std::array<std::array<int, kMaxColumnasInforme>, gCapasOcupacion> columnaTabla_{};
  std::vector<int> filaTabla_;
  QString titulo_;
};

void TFormHorarios::Medidas() {
  const report::TextMeasure mide;
  const QFont columna0 = report::reportFont(f_, kFuenteColumna0);
  altoNombre_ = mide.height(columna0) + 2;
  altoCabecera_ = mide.height(report::reportFont(f_, kFuenteFila0)) + 2;
  altoCelda_ = Lineas() * f_.AltoLinea + 4;
  anchoCelda_ = f_.AnchoCelda + 4;
  if (anchoCelda_ <= 0) anchoCelda_ = kCeldaPorDefecto;
  double ancho = 0;
  for (int e = 0; e < NumEntidadesVista(vista_); ++e)
    ancho = std::max(ancho, mide.width(columna0, NombreFila(vista_, array_[e])));
  anchoNombres_ = kAnchoMinimoNombres + std::max<double>(ancho, kAnchoMinimoNombres);
}

void TFormHorarios::Pagina() {
  QR.page = PaginaDeFormato(f_, 1);
  QR.printIfEmpty = false;
  anchoBanda_ = QR.page.columnWidth();
}

// Title, centre, page number and the program's caption where the layout's
// header slots put them; the logo at the top left.
void TFormHorarios::Cabecera() {
  report::Band& banda = QR.pageHeader();
  banda.color = Qt::white;
  banda.height =
      Trunca(f_.AltoCabecera + altoCabecera_ * (vista_ == kVistaProfes ? kFilasCabeceraProfes : kFilasCabeceraOtras));
  titulo_ = DeCp1252(gTituloHorario) + QStringLiteral(" x ") + DeCp1252(TipoDe(vista_)->titulo);
  TCabeceraInforme cabecera(banda, f_, DeCp1252(op_.centro), titulo_);
  cabecera.Coloca();
  QR.startPage = [this] { CabeceraPagina(); };
}

// A day caption and an hour caption per frame for every column, at the
// bottom of the header band.
void TFormHorarios::CaptionesCabecera() {
  report::Band& banda = QR.pageHeader();
  const double alto = banda.height;
  const bool dos = col_.numMarcos > 1;
  const double arribaDia = alto - (dos ? 3 : 2) * altoCabecera_ - 2;
  const QFont fila0 = report::reportFont(f_, kFuenteFila0);
  const bool granate = f_.EnColor && !f_.Borrador;
  auto estilo = [&](Label& l) {
    l.transparent = false;
    l.background = f_.Borrador ? QColor(Qt::white) : kPlata;
    l.frameWidth = f_.Borrador || !f_.DibujarLineas ? 0 : 1;
    l.font = fila0;
  };
  for (int c = 0; c < col_.numColumnas; ++c) {
    estilo(AnadirEtiquetaBanda(dias_, banda, QRectF(0, arribaDia, anchoBanda_, altoCabecera_ - 4)));
    for (int f = 0; f < col_.numMarcos; ++f) {
      const double arriba = alto - (dos ? 2 - f : 1) * altoCabecera_ - 2;
      Label& h = AnadirEtiquetaBanda(horas_[f], banda, QRectF(0, arriba, anchoCelda_ - 4, altoCabecera_ - 4));
      estilo(h);
      if (f == 1 && granate) h.color = kGranate;
    }
  }
}

// The cell rectangles, then the line backgrounds, then the texts, so that
// each prints over the one before.
void TFormHorarios::CeldasDetalle() {
  report::Band& banda = QR.detail();
  banda.height = Trunca(altoCelda_ + 3);
  LabNombreST = &banda.add<Label>();
  LabNombreST->geometry = QRectF(0, 2, Trunca(anchoNombres_ - 4), Trunca(altoNombre_));
  LabNombreST->font = report::reportFont(f_, kFuenteColumna0);
  LabNombreST->transparent = false;
  LabNombreST->background = f_.Borrador ? QColor(Qt::white) : kPlata;
  LabNombreST->frameWidth = f_.Borrador || !f_.DibujarLineas ? 0 : 1;
  if (!f_.EnColor || f_.Borrador) LabNombreST->color = Qt::black;
  ParaCadaCelda([&](int f, Celda& celda) { celda = NuevoRect(banda, f); });
  ParaCadaCelda([&](int, Celda& celda) { NuevosFondos(banda, celda); });
  ParaCadaCelda([&](int, Celda& celda) { NuevasEtiquetas(banda, celda); });
  banda.beforePrint = [this](report::Band&, bool& imprimir) { DetailBandBeforePrint(imprimir); };
}

bool TFormHorarios::ConstruirInforme(QString* error) {
  Pagina();
  Medidas();
  col_ = DisponerColumnas(f_, anchoCelda_);
  franjas_ = col_;
  paginas_ = PaginarColumnas(col_, Trunca(anchoBanda_ - anchoNombres_));
  if (paginas_.empty()) {
    if (error)
      *error =
          QStringLiteral("La columna de nombres no deja sitio para ninguna columna del horario en el papel elegido.");
    return false;
  }
  BuscaUltimoElemento();
  Cabecera();
  CaptionesCabecera();
  CeldasDetalle();
  QR.beforePrint = [this](bool&) { QRBeforePrint(); };
  QR.detailData.needData = [this] { return QRNeedData(); };
  return true;
}

void TFormHorarios::CabeceraPagina() {
  dias_.Oculta();
  for (auto& h : horas_) h.Oculta();
  const TPaginaColumnas& p = PaginaActual();
  col_.ParaCada([&](int f, int d, int h, int c) {
    if (!p.Contiene(f, c)) return;
    const double x = col_.x[f][c] + anchoNombres_ - p.inicio;
    const double w = std::min<double>(col_.ancho[f][c] - 1, anchoBanda_ - x);
    Label& dia = dias_[static_cast<std::size_t>(c)];
    if (f == 0 || !dia.enabled) {
      dia.geometry = QRectF(x, dia.geometry.top(), w, dia.geometry.height());
      dia.text = QLatin1Char(' ') + DeCp1252(TextoCampo(gNombresDias[d]));
      dia.enabled = true;
    }
    Label& hora = horas_[f][static_cast<std::size_t>(c)];
    hora.geometry = QRectF(x, hora.geometry.top(), w, hora.geometry.height());
    hora.text = DeCp1252(LeyendaHora(f, h));
    hora.enabled = true;
  });
}

// Every print, preview or export starts from the first row and page.
void TFormHorarios::QRBeforePrint() {
  filaActual_ = -1;
  paginaActual_ = 0;
  contador_ = 0;
  DeclaraTabla();
}

// The whole report as one table, whatever its horizontal pages: the centre
// and the title above; a row of days (each over its columns) and a row of
// hours, then a row per entity printed, its name first; within a day the
// columns of frame 0, then those of frame 1, so that a session over several
// periods covers columns side by side.
void TFormHorarios::DeclaraTabla() {
  report::GridTable tabla;
  tabla.name = titulo_;
  if (!op_.centro.empty()) tabla.heading << DeCp1252(op_.centro);
  tabla.heading << titulo_;
  for (auto& marco : columnaTabla_) marco.fill(-1);
  int columna = 1;
  for (int d = 0; d < std::min(gNumDias, kDiasSemana); ++d) {
    const int primera = columna;
    for (int f = 0; f < col_.numMarcos; ++f)
      for (int h = col_.primeraFranja; h <= col_.ultimaFranja; h += col_.paso) {
        const int c = col_.Columna(d, h);
        if (!col_.Existe(f, c)) continue;
        columnaTabla_[static_cast<std::size_t>(f)][static_cast<std::size_t>(c)] = columna;
        tabla.put({1, columna++, 1, 1, DeCp1252(LeyendaHora(f, h))});
      }
    if (columna > primera) tabla.put({0, primera, 1, columna - primera, DeCp1252(TextoCampo(gNombresDias[d])).trimmed()});
  }
  filaTabla_.assign(static_cast<std::size_t>(std::max(gNumEntidadesVista, 0)), -1);
  QR.tables.push_back(std::move(tabla));
  QR.pageHeader().table = QR.detail().table = 0;
}

// The entity's row, its name put the first time it prints.
int TFormHorarios::FilaDeTabla(int entidad) {
  int& fila = filaTabla_.at(static_cast<std::size_t>(filaActual_));
  if (fila >= 0) return fila;
  report::GridTable& tabla = QR.tables.front();
  fila = std::max(tabla.rows, 2);
  tabla.put({fila, 0, 1, 1, NombreFila(vista_, array_[entidad])});
  return fila;
}

void TFormHorarios::CeldaImpresa(int f, int d, int h, int hasta, const QString& texto) {
  if (texto.isEmpty() || QR.tables.empty()) return;
  const auto& columnas = columnaTabla_[static_cast<std::size_t>(f)];
  const int columna = columnas[static_cast<std::size_t>(col_.Columna(d, h))];
  const int ultima = columnas[static_cast<std::size_t>(col_.Columna(d, hasta))];
  if (columna < 0 || ultima < columna) return;
  QR.tables.front().put({FilaDeTabla(Entidad()), columna, 1, ultima - columna + 1, texto});
}

// Every entity of the view on each horizontal page in turn.
bool TFormHorarios::QRNeedData() {
  if (++filaActual_ < gNumEntidadesVista) return true;
  if (paginaActual_ + 1 >= static_cast<int>(paginas_.size())) return false;
  ++paginaActual_;
  filaActual_ = 0;
  contador_ = 0;
  QR.newPage();
  return filaActual_ < gNumEntidadesVista;
}

void TFormHorarios::DetailBandBeforePrint(bool& imprimir) {
  ++contador_;
  const int entidad = Entidad();
  if (entidad < 0 || entidad >= NumEntidadesVista(vista_) ||
      !FilaImprimible(op_.filas, contador_, array_[entidad], vista_ == kVistaProfes)) {
    imprimir = false;
    return;
  }
  LabNombreST->text = NombreFila(vista_, array_[entidad]);
  FilaDeTabla(entidad);
  OcultaCeldas();
  const SesionesSemana sesiones = Recoge(entidad);
  col_.ParaCada([&](int f, int d, int h, int) { ImprimeCelda(f, d, h, sesiones); });
}

// A cell over the columns from franja to hasta, cut at the band's right
// edge when a column is wider than the page.
QRectF TFormHorarios::LugarCelda(int f, int d, int h, int hasta) const {
  const int c = col_.Columna(d, h), ultima = col_.Columna(d, hasta);
  const double x = col_.x[f][c] + anchoNombres_ - PaginaActual().inicio;
  const double w = std::min<double>(col_.x[f][ultima] + col_.ancho[f][ultima] - 1 - col_.x[f][c], anchoBanda_ - x);
  return QRectF(x, 1, w, Trunca(altoCelda_ - 1));
}

}  // namespace

TFormatoHorario* FormatoDeHorarios(TTipoVista vista) {
  const TipoInforme* t = EsVistaIndividual(vista) ? nullptr : TipoDe(vista);
  return t ? &gFormatosHorario[t->formato] : nullptr;
}

std::optional<report::PageList> PaginasHorarios(TTipoVista vista, const TOpcionesHorarios& opciones, QString* error) {
  TFormatoHorario* formato = FormatoDeHorarios(vista);
  if (!formato) return std::nullopt;
  formato->Entidades = ArrayVista(vista);
  TFormHorarios form(vista, *formato, opciones);
  if (!form.ConstruirInforme(error)) return std::nullopt;
  return form.Paginas();
}

void ImprimirHorarios(TTipoVista vista, const TOpcionesHorarios& opciones, std::uint8_t enColorAntes, QWidget* parent) {
  TFormatoHorario* formato = FormatoDeHorarios(vista);
  if (!formato) return;
  MuestraInforme([&](QString* error) { return PaginasHorarios(vista, opciones, error); }, *formato, enColorAntes,
                 parent);
}
