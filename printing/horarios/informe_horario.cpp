#include "printing/horarios/informe_horario.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/busqueda.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "engine/textoclave.h"
#include "platform/dbase/table.h"
#include "platform/qt/texto_qt.h"
#include "printing/horarios/comun_informe.h"
#include "printing/horarios/datos/filas_horario.h"
#include "printing/report/fonts.h"
#include "shell/config/configuracion.h"
#include "solutions/datos/rejilla.h"

namespace {

using report::Label;

constexpr int kAnchoMinimoHoras = 10;
constexpr int kMargenRejilla = 5;      // between the header row and the grid
constexpr int kMargenTrasRejilla = 10;  // below the grid's lowest row
constexpr double kArribaDias = 0.2;     // of the header row, above the day captions
constexpr int kLineasComentario = 6;
const char* const kMuestraHoras = "00:00-00:00";

// The four columns of the subject list: abbreviation, name, group and
// teacher; the name's gives up what the report column lacks.
constexpr std::size_t kNumColumnasLista = 4;
constexpr std::size_t kColumnaNombre = 1;

std::array<const std::string*, kNumColumnasLista> TextosFila(const TFilaAsignatura& fila) {
  return {&fila.abrev, &fila.nombre, &fila.grupo, &fila.profesor};
}

QString SinBlancosFinales(QString s) {
  while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
  return s;
}

std::string CampoTexto(platform::dbase::Table& t, const char* campo) {
  if (!t.findField(campo)) return {};
  std::string s = t.field(campo).asString();
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class TFormHorario : public TCeldasInforme {
 public:
  TFormHorario(TTipoVista vista, TFormatoHorario& formato, platform::dbase::Table& tabla,
               const TOpcionesHorario& opciones)
      : TCeldasInforme(vista, formato, opciones.verMarcosAula, {.horaDelDia = true, .colorEnBorrador = false}),
        Tabla(tabla),
        op_(opciones),
        tipo_(*TipoDe(vista)) {}

  // False, with the reason, when no day fits the report column.
  bool ConstruirInforme(QString* error);
  report::PageList Paginas() { return report::layoutReport(QR); }

 private:
  void Medidas();
  void AnchoHoras();
  void Cabecera();
  void Dias();
  void Horas();
  void Celdas();
  void Lista();
  void LlenaAncho();
  void AjustarFilas();
  void LlenaAlto();
  double AltoLeyenda() const;
  void ColumnasLista();
  void ColocaRejilla();
  void QRBeforePrint();
  void DetailBandBeforePrint(bool& imprimir);
  bool Imprimible(const std::string& abrev, const TEntidad& e) const;
  void TextosRegistro();
  bool SubDetailBandNeedData() const;
  void SubDetailBandBeforePrint(report::Band& banda);

  // Cuts a label at the report column's right edge; one starting beyond it
  // is not printed.
  void CortaAColumna(Label& l) const;
  double ArribaRejilla() const { return f_.AltoCabecera + kMargenRejilla + altoCabecera_; }
  double IzquierdaDia(int dia) const { return dia * anchoCelda_ + anchoHoras_; }

  Celda* CeldaDe(int marco, int dia, int franja) override {
    if (marco < 0 || marco >= filas_.numMarcos || dia < 0 || dia >= std::min(gNumDias, kDiasSemana) ||
        franja < filas_.primeraFranja || franja > filas_.ultimaFranja)
      return nullptr;
    return &celdas_[static_cast<std::size_t>((marco * kDiasSemana + dia) * kFilasHoras + franja)];
  }
  bool EnPagina(int marco, int dia, int franja) const override {
    return filas_.Mostrada(marco, franja) && DiaCabe(dia);
  }
  QRectF LugarCelda(int marco, int dia, int franja, int hasta) const override;
  int Entidad() const override { return entidad_; }
  void CeldaImpresa(int marco, int dia, int franja, int hasta, const QString& texto) override;
  bool DiaCabe(int dia) const { return IzquierdaDia(dia) + 2 < anchoColumna_; }
  void DeclaraTabla();
  QStringList CabeceraTabla() const;

  platform::dbase::Table& Tabla;
  const TOpcionesHorario& op_;
  const TipoInforme& tipo_;
  report::Report QR;
  TFilasHorario filasBase_, filas_;  // as laid out; as this timetable prints
  double altoLista_ = 0, altoHoras_ = 0, altoCabecera_ = 0, anchoO_ = 0;
  double altoCelda_ = 0, anchoCelda_ = 0, anchoHoras_ = 0, anchoColumna_ = 0, altoMaximo_ = 0;
  std::array<double, gCapasOcupacion> izquierdaHoras_{}, anchoTextoHoras_{};
  int entidad_ = -1, contador_ = 0;
  bool impreso_ = false, primero_ = true, comentarioImpreso_ = false;
  std::vector<TFilaAsignatura> lista_;
  std::size_t filaLista_ = 0;

  std::unique_ptr<TCabeceraInforme> cabecera_;
  Label *QRSysData2 = nullptr, *ExprTNCG = nullptr, *LabDepart = nullptr, *LabTutor = nullptr;
  report::DataField *ExprAbrev = nullptr, *ExprNombre = nullptr;
  Label* fondoHoras_ = nullptr;
  Label* MemoComent = nullptr;
  std::array<Label*, kNumColumnasLista> lista4_{};
  Reserva<Label> dias_;
  std::array<std::array<Label*, kFilasHoras>, gCapasOcupacion> horas_{};
  std::vector<Celda> celdas_ = std::vector<Celda>(gCapasOcupacion * kDiasSemana * kFilasHoras);
  // This timetable's table: its index in the report's tables, and the grid
  // row of each shown row (-1: none).
  int tabla_ = -1;
  std::array<std::array<int, kFilasHoras>, gCapasOcupacion> filaTabla_{};
};

void TFormHorario::Medidas() {
  const report::TextMeasure mide;
  const QFont listados = report::reportFont(f_, kFuenteListados);
  altoLista_ = mide.height(listados) + 2;
  altoHoras_ = mide.height(report::reportFont(f_, kFuenteColumna0)) + 2;
  altoCabecera_ = mide.height(report::reportFont(f_, kFuenteFila0)) + 2;
  anchoO_ = mide.width(listados, QStringLiteral("O"));
  altoCelda_ = Lineas() * f_.AltoLinea + 4;
  anchoCelda_ = f_.AnchoCelda + 4;
  if (anchoCelda_ <= 0) anchoCelda_ = kCeldaPorDefecto;
  QR.page = PaginaDeFormato(f_, f_.Columnas);
  anchoColumna_ = QR.page.columnWidth();
}

// The hour column: each frame's widest caption among the shown rows; none
// when the layout hides it.
void TFormHorario::AnchoHoras() {
  const report::TextMeasure mide;
  const QFont fila0 = report::reportFont(f_, kFuenteFila0);
  double izquierda = 2;
  for (int f = 0; f < filas_.numMarcos; ++f) {
    double ancho = 0;
    for (int h = filas_.primeraFranja; h <= filas_.ultimaFranja; h += filas_.paso) {
      const QString texto = DeCp1252(LeyendaHora(f, h));
      ancho = std::max(ancho, mide.width(fila0, texto.isEmpty() ? QString::fromLatin1(kMuestraHoras) : texto));
    }
    izquierdaHoras_[static_cast<std::size_t>(f)] = izquierda;
    anchoTextoHoras_[static_cast<std::size_t>(f)] = std::max<double>(ancho, kAnchoMinimoHoras);
    izquierda += anchoTextoHoras_[static_cast<std::size_t>(f)];
  }
  anchoHoras_ = f_.OcultarColumnaHoras ? 0 : izquierda + 2;
}

void TFormHorario::CortaAColumna(Label& l) const {
  if (l.geometry.left() >= anchoColumna_) {
    l.geometry.setWidth(0);
    l.enabled = false;
    return;
  }
  l.geometry.setRight(std::min(l.geometry.right(), anchoColumna_));
}

// The header elements of the kind where the layout's slots put them, each
// reaching the report column's right edge.
void TFormHorario::Cabecera() {
  report::Band& banda = QR.detail();
  cabecera_ = std::make_unique<TCabeceraInforme>(
      banda, f_, DeCp1252(op_.centro), DeCp1252(gTituloHorario) + QStringLiteral(" - ") + DeCp1252(tipo_.titulo));
  cabecera_->LabCentro.font.setBold(true);
  QRSysData2 = &cabecera_->Anade<Label>("Num", QStringLiteral("Nº 0000"));
  ExprAbrev = &cabecera_->Anade<report::DataField>("Abr", QStringLiteral("OOOOOOOOOO"));
  ExprNombre = &cabecera_->Anade<report::DataField>("Nom", QString(40, QLatin1Char('O')));
  ExprTNCG = &cabecera_->Anade<Label>("TNCG", QString(30, QLatin1Char('O')));
  LabDepart = &cabecera_->Anade<Label>("Dep", QString(50, QLatin1Char('O')));
  LabTutor = &cabecera_->Anade<Label>("Tut", QString(50, QLatin1Char('O')));
  ExprAbrev->table = ExprNombre->table = &Tabla;
  ExprAbrev->fieldName = "ABREV";
  ExprNombre->fieldName = "NOMBRE";
  cabecera_->Coloca(anchoColumna_);
  const struct {
    const char* codigo;
    Label* label;
  } propios[] = {{"Abr", ExprAbrev}, {"Nom", ExprNombre}, {"TNCG", ExprTNCG}, {"Dep", LabDepart}, {"Tut", LabTutor}};
  for (const char* oculto : tipo_.ocultos)
    for (const auto& p : propios)
      if (oculto && std::strcmp(p.codigo, oculto) == 0) p.label->enabled = false;
}

// One caption per day above its column, shortened to the cell's width.
void TFormHorario::Dias() {
  const report::TextMeasure mide;
  const QFont base = report::reportFont(f_, kFuenteBase);
  for (int d = 0; d < std::min(gNumDias, kDiasSemana); ++d) {
    QString texto = QLatin1Char(' ') + DeCp1252(TextoCampo(gNombresDias[d]));
    while (!texto.isEmpty() && mide.width(base, texto) > anchoCelda_ - 3) texto.chop(1);
    Label& l = AnadirEtiquetaBanda(
        dias_, QR.detail(),
        QRectF(IzquierdaDia(d) + 2, f_.AltoCabecera + kArribaDias * altoCabecera_, anchoCelda_ - 3, altoCabecera_));
    l.text = texto;
    l.font = report::reportFont(f_, kFuenteFila0);
    l.transparent = false;
    l.background = f_.Borrador ? QColor(Qt::white) : kPlata;
    l.enabled = true;
    CortaAColumna(l);
  }
}

// The hour column's background (colour mode) and one caption per shown row
// and frame; both placed per timetable.
void TFormHorario::Horas() {
  report::Band& banda = QR.detail();
  if (f_.EnColor) {
    fondoHoras_ = &banda.add<Label>();
    fondoHoras_->transparent = false;
    fondoHoras_->background = f_.Borrador || f_.OcultarColumnaHoras ? QColor(Qt::white) : kPlata;
  }
  if (f_.OcultarColumnaHoras) return;
  const QFont columna0 = report::reportFont(f_, kFuenteColumna0);
  for (int f = 0; f < filas_.numMarcos; ++f)
    for (int h = filas_.primeraFranja; h <= filas_.ultimaFranja; h += filas_.paso) {
      Label& l = banda.add<Label>();
      l.text = DeCp1252(LeyendaHora(f, h));
      l.font = columna0;
      if (f == 1 && f_.EnColor && !f_.Borrador) l.color = kGranate;
      horas_[static_cast<std::size_t>(f)][static_cast<std::size_t>(h)] = &l;
    }
}

void TFormHorario::Celdas() {
  report::Band& banda = QR.detail();
  const auto paraCada = [&](auto visita) {
    for (int d = 0; d < std::min(gNumDias, kDiasSemana); ++d)
      for (int h = filas_.primeraFranja; h <= filas_.ultimaFranja; h += filas_.paso)
        for (int f = 0; f < filas_.numMarcos; ++f) visita(f, *CeldaDe(f, d, h));
  };
  paraCada([&](int f, Celda& c) { c = NuevoRect(banda, f); });
  paraCada([&](int, Celda& c) { NuevosFondos(banda, c); });
  paraCada([&](int, Celda& c) { NuevasEtiquetas(banda, c); });
}

// The comment memo and the four list labels of the sub-detail band.
void TFormHorario::Lista() {
  report::Band& banda = QR.subDetail();
  const QFont listados = report::reportFont(f_, kFuenteListados);
  MemoComent = &banda.add<Label>();
  MemoComent->font = listados;
  MemoComent->geometry = QRectF(0, 2, anchoColumna_, Trunca(kLineasComentario * altoLista_));
  for (Label*& l : lista4_) {
    l = &banda.add<Label>();
    l->font = listados;
  }
}

// The subject list's columns as wide as this timetable's widest text in
// each and a letter apart; a column with no text takes no room (a group's
// list has no group, a teacher's no teacher). Where the report column is
// too narrow, the name's column gives up the difference.
void TFormHorario::ColumnasLista() {
  const report::TextMeasure mide;
  const QFont& fuente = lista4_[0]->font;
  std::array<double, kNumColumnasLista> anchos{};
  for (const TFilaAsignatura& fila : lista_) {
    const auto textos = TextosFila(fila);
    for (std::size_t i = 0; i < kNumColumnasLista; ++i)
      anchos[i] = std::max(anchos[i], std::ceil(mide.width(fuente, DeCp1252(*textos[i]))));
  }
  double total = 0;
  for (double& ancho : anchos) {
    if (ancho > 0) ancho += anchoO_;
    total += ancho;
  }
  if (total > anchoColumna_) anchos[kColumnaNombre] = std::max(anchos[kColumnaNombre] - (total - anchoColumna_), 0.0);
  double izquierda = 0;
  for (std::size_t i = 0; i < kNumColumnasLista; ++i) {
    lista4_[i]->geometry = QRectF(izquierda, 2, anchos[i], altoLista_);
    CortaAColumna(*lista4_[i]);
    izquierda += anchos[i];
  }
}

bool TFormHorario::ConstruirInforme(QString* error) {
  Medidas();
  filasBase_ = DisponerFilas(f_, altoCelda_);
  filas_ = filasBase_;
  franjas_ = filasBase_;
  AnchoHoras();
  if (IzquierdaDia(0) + 2 >= anchoColumna_) {
    if (error) *error = QStringLiteral("La columna de horas no deja sitio para ningún día en el papel elegido.");
    return false;
  }
  LlenaAncho();
  altoMaximo_ = QR.page.usablePixels().height() - ArribaRejilla() - kMargenTrasRejilla;
  EscalaFilas(filasBase_, Trunca(altoMaximo_));
  filas_ = filasBase_;
  BuscaUltimoElemento();
  Cabecera();
  Dias();
  Horas();
  Celdas();
  Lista();
  QR.printIfEmpty = false;
  QR.detailData.table = &Tabla;
  QR.subDetailData.needData = [this] { return SubDetailBandNeedData(); };
  QR.beforePrint = [this](bool&) { QRBeforePrint(); };
  QR.detail().beforePrint = [this](report::Band&, bool& imprimir) { DetailBandBeforePrint(imprimir); };
  QR.subDetail().beforePrint = [this](report::Band& banda, bool&) { SubDetailBandBeforePrint(banda); };
  return true;
}

void TFormHorario::QRBeforePrint() {
  contador_ = 0;
  filaLista_ = 0;
  primero_ = true;
}

// The days share the report column beside the hours: the cells grow to
// fill its width, never below the layout's (a layout wider than the paper
// keeps its cells, and the days that do not fit are left out as before).
void TFormHorario::LlenaAncho() {
  const int dias = std::min(gNumDias, kDiasSemana);
  const double lleno = std::floor((anchoColumna_ - anchoHoras_) / dias);
  if (lleno <= anchoCelda_) return;
  escalaAncho_ = lleno / anchoCelda_;
  anchoCelda_ = lleno;
}

// Rows of one time frame fitted to what this timetable holds.
void TFormHorario::AjustarFilas() {
  filas_ = filasBase_;
  if (filas_.numMarcos == 1 && f_.AjustarCeldas) {
    ::AjustarFilas(filas_, f_, LineasNecesarias(vista_, f_, entidad_));
    EscalaFilas(filas_, Trunca(altoMaximo_));
  }
  LlenaAlto();
}

// A timetable with its sheet to itself ("Un solo horario en cada hoja", or
// the current one alone) fills the sheet's height down to what follows it:
// its comment and its subject list; its cell lines grow with its rows.
// Timetables that share a sheet keep the layout's rows.
void TFormHorario::LlenaAlto() {
  escalaAlto_ = 1;
  if (!f_.UnoPorHoja && !op_.soloActual) return;
  const int antes = filas_.Alto();
  EstiraFilas(filas_, Trunca(altoMaximo_ - AltoLeyenda()));
  if (antes > 0) escalaAlto_ = static_cast<double>(filas_.Alto()) / antes;
}

double TFormHorario::AltoLeyenda() const {
  double alto = 0;
  if (f_.Comentarios) alto += Trunca(kLineasComentario * altoLista_ + 4);
  if (f_.ListaAsignaturas) alto += static_cast<double>(lista_.size()) * altoLista_;
  return alto;
}

// The hour captions and background at this timetable's rows; the band ends
// below the lowest row.
void TFormHorario::ColocaRejilla() {
  const double arriba = ArribaRejilla() - filas_.Origen();
  const int alto = filas_.Alto();
  if (fondoHoras_) {
    fondoHoras_->geometry = QRectF(1, ArribaRejilla(), std::max(anchoHoras_ - 1, 0.0), alto);
    fondoHoras_->enabled = true;
  }
  for (int f = 0; f < filas_.numMarcos; ++f)
    for (int h = filas_.primeraFranja; h <= filas_.ultimaFranja; h += filas_.paso) {
      Label* l = horas_[static_cast<std::size_t>(f)][static_cast<std::size_t>(h)];
      if (!l) continue;
      const std::size_t i = static_cast<std::size_t>(f);
      l->geometry = QRectF(izquierdaHoras_[i], arriba + filas_.arriba[i][static_cast<std::size_t>(h)],
                           anchoTextoHoras_[i], altoCabecera_);
      l->enabled = filas_.Mostrada(f, h);
    }
  QR.detail().height = Trunca(ArribaRejilla() + alto + kMargenTrasRejilla);
}

QRectF TFormHorario::LugarCelda(int f, int d, int h, int hasta) const {
  const double x = IzquierdaDia(d) + 2;
  const double y = ArribaRejilla() + filas_.arriba[static_cast<std::size_t>(f)][static_cast<std::size_t>(h)] -
                   filas_.Origen();
  return QRectF(x, y, std::min(anchoCelda_ - 2, anchoColumna_ - x), filas_.AltoHasta(f, h, hasta) - 1);
}

bool TFormHorario::Imprimible(const std::string& abrev, const TEntidad& e) const {
  if (!abrev.empty() && abrev.front() == '*') return false;
  if (op_.soloActual) return abrev == op_.actual;
  return FilaImprimible(op_.filas, contador_, e, ClaseVista(vista_) == kVistaProfe);
}

void TFormHorario::DetailBandBeforePrint(bool& imprimir) {
  impreso_ = false;
  const std::string abrev = CampoTexto(Tabla, "ABREV");
  const int cuenta = NumEntidadesVista(vista_);
  const int e = BuscaEntidad(array_, cuenta, abrev.c_str(), -1);
  entidad_ = e >= 0 && e < cuenta ? e : -1;
  if (entidad_ < 0) {
    imprimir = false;
    return;
  }
  ++contador_;
  comentarioImpreso_ = false;
  filaLista_ = 0;
  lista_.clear();
  if (!Imprimible(abrev, array_[entidad_])) {
    imprimir = false;
    return;
  }
  impreso_ = true;
  if (f_.UnoPorHoja && !std::exchange(primero_, false)) QR.newPage();
  OcultaCeldas();
  if (f_.ListaAsignaturas) {
    lista_ = ListaAsignaturasHorario(vista_, entidad_);
    ColumnasLista();
  }
  AjustarFilas();
  ColocaRejilla();
  TextosRegistro();
  DeclaraTabla();
  const SesionesSemana sesiones = Recoge(entidad_);
  for (int h = filas_.primeraFranja; h <= filas_.ultimaFranja; h += filas_.paso)
    for (int f = 0; f < filas_.numMarcos; ++f)
      for (int d = 0; d < std::min(gNumDias, kDiasSemana); ++d) ImprimeCelda(f, d, h, sesiones);
}

// The timetable as a table named after the entity's abbreviation: the
// header above; the days across (those the report column holds) after the
// hours' column, the shown rows down, those of frame 0 first, then those of
// frame 1, so that a session over several periods covers rows side by side.
void TFormHorario::DeclaraTabla() {
  report::GridTable tabla;
  tabla.name = DeCp1252(CampoTexto(Tabla, "ABREV"));
  tabla.heading = CabeceraTabla();
  for (int d = 0; d < std::min(gNumDias, kDiasSemana) && DiaCabe(d); ++d)
    tabla.put({0, d + 1, 1, 1, DeCp1252(TextoCampo(gNombresDias[d])).trimmed()});
  int fila = 1;
  for (int f = 0; f < filas_.numMarcos; ++f)
    for (int h = filas_.primeraFranja; h <= filas_.ultimaFranja; h += filas_.paso) {
      int& enTabla = filaTabla_[static_cast<std::size_t>(f)][static_cast<std::size_t>(h)];
      enTabla = filas_.Mostrada(f, h) ? fila++ : -1;
      if (enTabla >= 0) tabla.put({enTabla, 0, 1, 1, DeCp1252(LeyendaHora(f, h))});
    }
  tabla_ = static_cast<int>(QR.tables.size());
  QR.tables.push_back(std::move(tabla));
  QR.detail().table = tabla_;
}

// The centre, the title, the entity's abbreviation and name, and what else
// of the record the header prints.
QStringList TFormHorario::CabeceraTabla() const {
  QStringList lineas;
  if (!cabecera_->LabCentro.text.isEmpty()) lineas << cabecera_->LabCentro.text;
  lineas << cabecera_->LabTitulo.text;
  QStringList entidad{DeCp1252(CampoTexto(Tabla, "ABREV"))};
  if (const std::string nombre = CampoTexto(Tabla, "NOMBRE"); !nombre.empty()) entidad << DeCp1252(nombre);
  lineas << entidad.join(QStringLiteral(" - "));
  for (const Label* l : {ExprTNCG, LabDepart, LabTutor})
    if (l->enabled && !l->text.trimmed().isEmpty()) lineas << l->text.trimmed();
  return lineas;
}

void TFormHorario::CeldaImpresa(int f, int d, int h, int hasta, const QString& texto) {
  if (texto.isEmpty() || tabla_ < 0) return;
  const auto& filas = filaTabla_[static_cast<std::size_t>(f)];
  const int fila = filas[static_cast<std::size_t>(h)], ultima = filas[static_cast<std::size_t>(hasta)];
  if (fila < 0 || ultima < fila) return;
  QR.tables[static_cast<std::size_t>(tabla_)].put({fila, d + 1, ultima - fila + 1, 1, texto});
}

// The record number, the turn-level-course-group line, the department and
// the tutor of the record being printed.
void TFormHorario::TextosRegistro() {
  char buffer[kLongMensaje];
  QRSysData2->text = QStringLiteral("Nº %1").arg(contador_);
  QStringList tncg;
  for (const char* campo : {"TURNO", "NIVEL", "CURSO", "GRUPO"}) tncg << DeCp1252(CampoTexto(Tabla, campo));
  ExprTNCG->text = tncg.join(QStringLiteral(" - "));
  LabDepart->text = DeCp1252(TextoClaveSeccion("Datos", "LDeparProf", "Departamento:", buffer)) +
                    QLatin1Char(' ') + DeCp1252(CampoTexto(Tabla, "DEPART"));
  const std::string tutor = CampoTexto(Tabla, "TUTOR");
  const int profes = NumEntidadesVista(kVistaProfe);
  const int p = tutor.empty() ? -1 : BuscaEntidad(gProfes, profes, tutor.c_str(), -1);
  const std::string nombre = p >= 0 && p < profes ? std::string(TextoCampo(gProfes[p].NOMBRE)) : tutor;
  LabTutor->text = DeCp1252(TextoClave("STutor", "Tutor:", buffer)) + QLatin1Char(' ') + DeCp1252(nombre);
}

bool TFormHorario::SubDetailBandNeedData() const {
  if (!impreso_) return false;
  if (f_.Comentarios && !comentarioImpreso_) return true;
  return f_.ListaAsignaturas && filaLista_ < lista_.size();
}

// The comment first, once; then one subject a band.
void TFormHorario::SubDetailBandBeforePrint(report::Band& banda) {
  MemoComent->enabled = false;
  for (Label* l : lista4_) l->enabled = false;
  if (f_.Comentarios && !comentarioImpreso_) {
    comentarioImpreso_ = true;
    banda.height = Trunca(kLineasComentario * altoLista_ + 4);
    LeeComentario(array_, entidad_);
    QString texto = SinBlancosFinales(DeCp1252(TextoCampo(gComentarioEntidad)));
    MemoComent->text = texto.isEmpty() ? QStringLiteral(" ") : texto;
    MemoComent->enabled = true;
    return;
  }
  banda.height = altoLista_;
  const auto textos = TextosFila(lista_[filaLista_++]);
  for (std::size_t i = 0; i < kNumColumnasLista; ++i) {
    Label& l = *lista4_[i];
    l.text = TextoQueCabe(DeCp1252(*textos[i]), l.font, l.geometry.width());
    l.enabled = l.geometry.width() > 0;
  }
}

}  // namespace

TFormatoHorario* FormatoDeHorario(TTipoVista vista) {
  const TipoInforme* t = EsVistaIndividual(vista) ? TipoDe(vista) : nullptr;
  return t ? &gFormatosHorario[t->formato] : nullptr;
}

std::optional<report::PageList> PaginasHorario(TTipoVista vista, platform::dbase::Table& Tabla,
                                               const TOpcionesHorario& opciones, QString* error) {
  TFormatoHorario* formato = FormatoDeHorario(vista);
  if (!formato) return std::nullopt;
  formato->Entidades = ArrayVista(vista);
  TFormHorario form(vista, *formato, Tabla, opciones);
  if (!form.ConstruirInforme(error)) return std::nullopt;
  return form.Paginas();
}

void ImprimirHorario(TTipoVista vista, platform::dbase::Table& Tabla, const TOpcionesHorario& opciones,
                     std::uint8_t enColorAntes, QWidget* parent) {
  TFormatoHorario* formato = FormatoDeHorario(vista);
  if (!formato) return;
  MuestraInforme([&](QString* error) { return PaginasHorario(vista, Tabla, opciones, error); }, *formato,
                 enColorAntes, parent);
}
