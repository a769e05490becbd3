#include "printing/horarios/informe_horarios.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/nombresdias.h"
#include "engine/ocupacion.h"
#include "engine/textoclave.h"
#include "engine/textoslibres.h"
#include "platform/qt/color_qt.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "printing/report/fonts.h"
#include "printing/report/preview.h"
#include "shell/configuracion.h"
#include "shell/programa.h"
#include "solutions/elementos.h"
#include "solutions/rejilla.h"

namespace {

using report::Label;
using report::Shape;

constexpr int kPrimeraFuenteCabecera = kFuenteCabecera0;
constexpr int kMargenEtiqueta = 4;
constexpr int kAnchoMinimoNombres = 10;
constexpr int kFilasCabeceraProfes = 3, kFilasCabeceraOtras = 4;
constexpr int kIzquierdaCabecera = 80;  // the logo's room
constexpr double kAnchoLogo = 47, kAltoLogo = 54;
constexpr int kCeldaPorDefecto = 100;
constexpr int kLargoHora = 10;
const QColor kPlata(192, 192, 192);
const QColor kGranate(128, 0, 0);
const char* const kTextoVelmarin = "VelMarin O15";
const char* const kTextoPagina = "P.: ";

struct TipoInforme {
  TTipoVista vista;
  TipoFormato formato;
  const char* titulo;  // the kind's word in the title, as the settings hold it now
};

constexpr TipoInforme kTipos[] = {
    {kVistaProfes, kFormatoProfesores, gTituloProfesor},
    {kVistaGrupos, kFormatoGrupos, gTituloGrupo},
    {kVistaAulas, kFormatoAulas, gTituloAula},
};

const TipoInforme* TipoDe(TTipoVista vista) {
  for (const auto& t : kTipos)
    if (t.vista == vista) return &t;
  return nullptr;
}

int Trunca(double v) { return static_cast<int>(v); }

// What the names column shows: a teacher's full name, a group's or room's
// abbreviation.
QString NombreFila(TTipoVista vista, const TEntidad& e) {
  return DeCp1252(vista == kVistaProfes ? TextoCampo(e.NOMBRE) : TextoCampo(e.ABREV));
}

int Ranura(int dia, int franja) { return dia * gHorasDia * 2 + franja; }

// The caption of an hour row: its label, or its start and end "hh:mm-hh:mm".
// Items made once and shown per row or page: the n-th taken is enabled,
// the rest stay hidden.
template <class T>
class Reserva {
 public:
  T& Nuevo(report::Band& banda) {
    T& item = banda.add<T>();
    item.enabled = false;
    items_.push_back(&item);
    return item;
  }
  T& operator[](std::size_t i) { return *items_[i]; }
  std::size_t size() const { return items_.size(); }
  void Oculta() {
    for (T* i : items_) i->enabled = false;
  }

 private:
  std::vector<T*> items_;
};

// A new label of a band, made as every caption and cell text is: fixed
// size, no frame, left-aligned, transparent.
Label& AnadirEtiquetaBanda(Reserva<Label>& reserva, report::Band& banda, QRectF lugar) {
  Label& l = reserva.Nuevo(banda);
  l.geometry = lugar;
  l.transparent = true;
  l.alignment = Qt::AlignLeft | Qt::AlignTop;
  return l;
}

// A new rectangle of a band, drawn as the layout's lines ask.
Shape& AnadirFormaBanda(Reserva<Shape>& reserva, report::Band& banda, const TFormatoHorario& f, QRectF lugar,
                        QColor relleno, Qt::BrushStyle estilo) {
  Shape& s = reserva.Nuevo(banda);
  s.geometry = lugar;
  s.penStyle = !f.DibujarLineas ? Qt::NoPen : f.Borrador ? Qt::DotLine : Qt::SolidLine;
  s.brushColor = relleno;
  s.brushStyle = estilo;
  return s;
}

class TFormHorarios {
 public:
  TFormHorarios(TTipoVista vista, TFormatoHorario& formato, const TOpcionesHorarios& opciones)
      : vista_(vista), f_(formato), op_(opciones), array_(ArrayVista(vista)) {}

  // False, with the reason, when no column fits beside the names.
  bool ConstruirInforme(QString* error);
  report::PageList Paginas() { return report::layoutReport(informe_); }

 private:
  struct Celda {  // the pools of one column of one frame
    Shape* rect = nullptr;
    std::size_t primerFondo = 0, primeraEtiqueta = 0;
  };

  void Medidas();
  void Pagina();
  void Cabecera();
  void CaptionesCabecera();
  void CeldasDetalle();
  void CabeceraPagina();
  bool NeedData();
  void DetailBandBeforePrint(bool& imprimir);
  void ImprimeCelda(int marco, int dia, int franja, const std::array<TSesionesCelda, kDiasSemana>& sesiones);
  int Ancho(int marco, int dia, int franja, int sesion, const std::array<TSesionesCelda, kDiasSemana>& sesiones) const;
  bool CubiertaALaIzquierda(int marco, int dia, int franja, int sesion,
                            const std::array<TSesionesCelda, kDiasSemana>& sesiones) const;
  bool OtroMarcoOcupa(int dia, int franja, const std::array<TSesionesCelda, kDiasSemana>& sesiones) const;
  void Sesiones(int marco, int dia, int franja, int sesion, const std::array<TSesionesCelda, kDiasSemana>& s,
                int& linea);
  void TextoLibre(int marco, int dia, int franja, const TTextoLibre& t, int linea);
  void ColocaLineas(int marco, int dia, int franja, double x, double w);
  int LlenarCelda(int sesion, int dia, int franja, int linea);
  QString TextoElemento(const ElementoCelda& e, const CeldaElemento& celda) const;
  int Entidad() const { return gEntidadesVista[static_cast<std::size_t>(filaActual_)]; }
  const TPaginaColumnas& PaginaActual() const { return paginas_[static_cast<std::size_t>(paginaActual_)]; }
  int Capa(int marco, int dia, int franja, const std::array<TSesionesCelda, kDiasSemana>& s) const {
    return SesionMostrada(s[static_cast<std::size_t>(dia)], vista_, op_.verMarcosAula, marco, franja);
  }
  Celda& CeldaDe(int marco, int columna) {
    return celdas_[static_cast<std::size_t>(marco * kMaxColumnasInforme + columna)];
  }
  int Lineas() const { return std::clamp(f_.NumLineas, 1, kElementosFormato); }
  // Per line of a cell: a label for each element slot up to the last one
  // used, then the whole-line label.
  int EtiquetasPorLinea() const { return ultimoElemento_ + 2; }
  std::size_t EtiquetaDe(const Celda& celda, int linea, int slot) const {
    return celda.primeraEtiqueta + static_cast<std::size_t>(linea * EtiquetasPorLinea() + slot);
  }
  std::size_t LineaEntera(const Celda& celda, int linea) const { return EtiquetaDe(celda, linea, ultimoElemento_ + 1); }
  template <class F>
  void ParaCadaCelda(F visita) {
    for (int f = 0; f < col_.numMarcos; ++f)
      for (int c = 0; c < col_.numColumnas; ++c)
        if (col_.Existe(f, c)) visita(f, CeldaDe(f, c));
  }

  TTipoVista vista_;
  TFormatoHorario& f_;
  const TOpcionesHorarios& op_;
  const TEntidad* array_;
  report::Report informe_;
  TColumnasInforme col_;
  std::vector<TPaginaColumnas> paginas_;
  int ultimoElemento_ = -1;  // J: the last slot with an element
  double altoNombre_ = 0, altoCabecera_ = 0, altoCelda_ = 0, anchoCelda_ = 0, anchoNombres_ = 0, anchoBanda_ = 0;
  int filaActual_ = -1, paginaActual_ = 0, contador_ = 0;

  Label* nombre_ = nullptr;
  Reserva<Label> dias_, horas_[gCapasOcupacion];  // one per column
  Reserva<Shape> rects_, fondos_;
  Reserva<Label> etiquetas_;  // per line: elements 0..J, then the whole line
  std::vector<Celda> celdas_ = std::vector<Celda>(gCapasOcupacion * kMaxColumnasInforme);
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
  report::PageSetup& p = informe_.page;
  p.widthMm = f_.AnchoPapel;
  p.heightMm = f_.AltoPapel;
  p.topMm = f_.MargenSup;
  p.leftMm = f_.MargenIzq;
  p.bottomMm = f_.MargenInf;
  p.rightMm = f_.MargenDer;
  p.columns = 1;
  informe_.printIfEmpty = false;
  anchoBanda_ = p.columnWidth();
}

// Title, centre, page number and the program's caption where the layout's
// header slots put them; the logo at the top left.
void TFormHorarios::Cabecera() {
  report::Band& banda = informe_.pageHeader();
  banda.color = Qt::white;
  banda.height =
      Trunca(f_.AltoCabecera + altoCabecera_ * (vista_ == kVistaProfes ? kFilasCabeceraProfes : kFilasCabeceraOtras));
  const QString logo = QString::fromLocal8Bit(gCarpetaPrograma);
  for (const char* nombre : {"/logovm.jpg", "/logovm.bmp"}) {
    QImage imagen(logo + QLatin1String(nombre));
    if (imagen.isNull()) continue;
    auto& p = banda.add<report::Picture>();
    p.image = imagen;
    p.geometry = QRectF(0, 0, kAnchoLogo, kAltoLogo);
    break;
  }
  const report::TextMeasure mide;
  auto etiqueta = [&](Label& l, QString texto, double arriba, QFont fuente) {
    l.text = std::move(texto);
    l.font = fuente;
    l.geometry =
        QRectF(kIzquierdaCabecera, arriba, mide.width(fuente, l.text) + kMargenEtiqueta, mide.height(fuente) + 2);
  };
  Label& velmarin = banda.add<Label>();
  etiqueta(velmarin, QString::fromLatin1(kTextoVelmarin), 0, report::reportFont(QStringLiteral("Arial"), 8));
  Label& centro = banda.add<Label>();
  etiqueta(centro, DeCp1252(op_.centro), altoCabecera_, report::reportFont(QStringLiteral("Arial"), 10));
  Label& titulo = banda.add<Label>();
  titulo.enabled = false;
  report::SystemField& pagina = banda.add<report::SystemField>();
  pagina.enabled = false;
  const struct {
    const char* codigo;
    Label* label;
    QString texto;
  } elementos[] = {
      {"VMM", &velmarin, velmarin.text},
      {"Cen", &centro, centro.text},
      {"Tit", &titulo, DeCp1252(gTituloHorario) + QStringLiteral(" x ") + DeCp1252(TipoDe(vista_)->titulo)},
      {"Pag", &pagina, QString::fromLatin1(kTextoPagina) + QStringLiteral("000")},
  };
  for (int i = 0; i < kElementosFormato; ++i)
    for (const auto& e : elementos) {
      if (TextoCampo(f_.CodigosCabecera[i]) != e.codigo) continue;
      etiqueta(*e.label, e.texto, f_.RectCabecera[i].Top, report::reportFont(f_, kPrimeraFuenteCabecera + i));
      e.label->geometry.moveLeft(f_.RectCabecera[i].Left + kIzquierdaCabecera);
      e.label->enabled = true;
    }
  pagina.text = QString::fromLatin1(kTextoPagina);
  informe_.startPage = [this] { CabeceraPagina(); };
}

// A day caption and an hour caption per frame for every column, at the
// bottom of the header band.
void TFormHorarios::CaptionesCabecera() {
  report::Band& banda = informe_.pageHeader();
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
  report::Band& banda = informe_.detail();
  banda.height = Trunca(altoCelda_ + 3);
  nombre_ = &banda.add<Label>();
  nombre_->geometry = QRectF(0, 2, Trunca(anchoNombres_ - 4), Trunca(altoNombre_));
  nombre_->font = report::reportFont(f_, kFuenteColumna0);
  nombre_->transparent = false;
  nombre_->background = f_.Borrador ? QColor(Qt::white) : kPlata;
  nombre_->frameWidth = f_.Borrador || !f_.DibujarLineas ? 0 : 1;
  if (!f_.EnColor || f_.Borrador) nombre_->color = Qt::black;
  ParaCadaCelda([&](int f, Celda& celda) {
    celda.rect = &AnadirFormaBanda(rects_, banda, f_, {}, Qt::white, Qt::SolidPattern);
    celda.rect->penColor = f == 1 && f_.EnColor && !f_.Borrador ? kGranate : QColor(Qt::black);
  });
  ParaCadaCelda([&](int, Celda& celda) {
    celda.primerFondo = fondos_.size();
    for (int g = 0; g < Lineas(); ++g)
      AnadirFormaBanda(fondos_, banda, f_, {}, Qt::white, Qt::SolidPattern).penStyle = Qt::NoPen;
  });
  ParaCadaCelda([&](int, Celda& celda) {
    celda.primeraEtiqueta = etiquetas_.size();
    for (int n = 0; n < Lineas() * EtiquetasPorLinea(); ++n) AnadirEtiquetaBanda(etiquetas_, banda, {});
  });
  banda.beforePrint = [this](report::Band&, bool& imprimir) { DetailBandBeforePrint(imprimir); };
}

bool TFormHorarios::ConstruirInforme(QString* error) {
  Pagina();
  Medidas();
  col_ = DisponerColumnas(f_, anchoCelda_);
  paginas_ = PaginarColumnas(col_, Trunca(anchoBanda_ - anchoNombres_));
  if (paginas_.empty()) {
    if (error)
      *error =
          QStringLiteral("La columna de nombres no deja sitio para ninguna columna del horario en el papel elegido.");
    return false;
  }
  for (int e = kElementosFormato - 1; e >= 0 && ultimoElemento_ < 0; --e)
    if (TextoCampo(f_.CodigosCelda[e]).size() >= 2) ultimoElemento_ = e;
  Cabecera();
  CaptionesCabecera();
  CeldasDetalle();
  informe_.beforePrint = [this](bool&) {
    filaActual_ = -1;
    paginaActual_ = 0;
    contador_ = 0;
  };
  informe_.detailData.needData = [this] { return NeedData(); };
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

// Every entity of the view on each horizontal page in turn.
bool TFormHorarios::NeedData() {
  if (++filaActual_ < gNumEntidadesVista) return true;
  if (paginaActual_ + 1 >= static_cast<int>(paginas_.size())) return false;
  ++paginaActual_;
  filaActual_ = 0;
  contador_ = 0;
  informe_.newPage();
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
  nombre_->text = NombreFila(vista_, array_[entidad]);
  rects_.Oculta();
  fondos_.Oculta();
  etiquetas_.Oculta();
  std::array<TSesionesCelda, kDiasSemana> sesiones{};
  for (int d = 0; d < gNumDias; ++d) sesiones[static_cast<std::size_t>(d)] = RecogeSesionesDia(vista_, entidad, d);
  col_.ParaCada([&](int f, int d, int h, int) { ImprimeCelda(f, d, h, sesiones); });
}

// The width of a cell: a session over several periods widens its first
// column's cell to the end of the last period it holds on this page.
int TFormHorarios::Ancho(int f, int d, int h, int s, const std::array<TSesionesCelda, kDiasSemana>& ses) const {
  const int c = col_.Columna(d, h);
  int w = col_.ancho[f][c] - 1;
  const TSesion* sesion = SesionEnLista(s);
  if (!sesion || f_.RepEnCadaCelda || sesion->desplSegmento != 0) return w;
  for (int k = h; k + col_.paso <= col_.ultimaFranja; k += col_.paso) {
    const int siguiente = col_.Columna(d, k + col_.paso);
    if (!PaginaActual().Contiene(f, siguiente)) break;
    if (!MismasSesionesEntidad(Capa(f, d, k, ses), Capa(f, d, k + col_.paso, ses), Ranura(d, h),
                               Ranura(d, k + col_.paso), array_, Entidad()))
      break;
    w = col_.x[f][siguiente] + col_.ancho[f][siguiente] - 1 - col_.x[f][c];
  }
  return w;
}

// A later period of a session whose cell, widened from the left on this
// page, already covers it.
bool TFormHorarios::CubiertaALaIzquierda(int f, int d, int h, int s,
                                         const std::array<TSesionesCelda, kDiasSemana>& ses) const {
  const TSesion* sesion = SesionEnLista(s);
  if (!sesion || f_.RepEnCadaCelda || sesion->desplSegmento == 0 || h - col_.paso < col_.primeraFranja) return false;
  if (!PaginaActual().Contiene(f, col_.Columna(d, h - col_.paso))) return false;
  return MismasSesionesEntidad(s, Capa(f, d, h - col_.paso, ses), Ranura(d, h), Ranura(d, h - col_.paso), array_,
                               Entidad()) != 0;
}

// With two frames, a frame-1 session or free text at a time that meets the
// frame-0 period leaves the empty frame-0 cell unprinted.
bool TFormHorarios::OtroMarcoOcupa(int d, int h, const std::array<TSesionesCelda, kDiasSemana>& ses) const {
  if (col_.numMarcos < 2) return false;
  for (int h2 = col_.primeraFranja; h2 <= col_.ultimaFranja; h2 += col_.paso) {
    if (!CoincidenHoras(0, h, 1, h2)) continue;
    if (Capa(1, d, h2, ses) >= 0) return true;
    const TTextoLibre* t = DameTextoLibre(BuscaTextoLibre(d, h2, array_, Entidad()));
    if (t && MarcoTextoLibre(*t) == 1) return true;
  }
  return false;
}

void TFormHorarios::ImprimeCelda(int f, int d, int h, const std::array<TSesionesCelda, kDiasSemana>& ses) {
  const int c = col_.Columna(d, h);
  if (!PaginaActual().Contiene(f, c)) return;
  const TTextoLibre* texto = DameTextoLibre(BuscaTextoLibre(d, h, array_, Entidad()));
  const bool textoAqui = texto && MarcoTextoLibre(*texto) == f;
  const int s = Capa(f, d, h, ses);
  if (CubiertaALaIzquierda(f, d, h, s, ses)) return;
  const double x = col_.x[f][c] + anchoNombres_ - PaginaActual().inicio;
  const double w = std::min<double>(Ancho(f, d, h, s, ses), anchoBanda_ - x);  // a too-wide column is cut
  Celda& celda = CeldaDe(f, c);
  celda.rect->geometry = QRectF(x, 1, w, Trunca(altoCelda_ - 1));
  ColocaLineas(f, d, h, x, w);
  if (f == 0 && !OtroMarcoOcupa(d, h, ses)) {
    celda.rect->enabled = true;
    LlenarCelda(-1, d, h, 0);
  }
  if (s < 0 && !textoAqui) return;
  celda.rect->enabled = true;
  int linea = 0;
  if (s >= 0) Sesiones(f, d, h, s, ses, linea);
  if (textoAqui) TextoLibre(f, d, h, *texto, linea);
}

// Places the line backgrounds and texts of a cell, each cut 4 pixels inside
// the cell's right and bottom edges.
void TFormHorarios::ColocaLineas(int f, int d, int h, double x, double w) {
  const Celda& celda = CeldaDe(f, col_.Columna(d, h));
  const double derecha = x + w - kMargenEtiqueta, abajo = altoCelda_ - kMargenEtiqueta;
  auto corta = [&](QRectF r) {
    r.setRight(std::min(r.right(), derecha));
    r.setBottom(std::min(r.bottom(), abajo));
    return r;
  };
  for (int g = 0; g < Lineas(); ++g) {
    for (int e = 0; e <= ultimoElemento_; ++e) {
      const TRectangulo& r = f_.RectCelda[e];
      etiquetas_[EtiquetaDe(celda, g, e)].geometry =
          corta(QRectF(x + r.Left, r.Top + f_.AltoLinea * g + 2, r.Right - r.Left, r.Bottom - r.Top));
    }
    const QRectF linea = corta(QRectF(x + 2, f_.AltoLinea * g + 2, w - 4, f_.AltoLinea));
    etiquetas_[LineaEntera(celda, g)].geometry = linea;
    fondos_[celda.primerFondo + static_cast<std::size_t>(g)].geometry = linea;
  }
}

void TFormHorarios::Sesiones(int f, int d, int h, int s, const std::array<TSesionesCelda, kDiasSemana>& ses,
                             int& linea) {
  // A room's occupants of the frame, one per ring; a teacher's or group's
  // one session.
  std::array<int, kCapasCelda> ocupantes{s};
  const int n = vista_ == kVistaAulas
                    ? OcupantesMostrados(ses[static_cast<std::size_t>(d)], vista_, op_.verMarcosAula, f, h, ocupantes)
                    : 1;
  for (int k = 0; k < n && linea < Lineas(); ++k) {
    const int posicion = gSesiones[ocupantes[static_cast<std::size_t>(k)]].posicion;
    RecorreAnillo(MenorDelAnillo(ocupantes[static_cast<std::size_t>(k)]), [&](int m, const TSesion& miembro) {
      if (!EsMiembroReal(miembro) || miembro.posicion != posicion) return true;
      const int r = LlenarCelda(m, d, h, linea);
      if (r == 1) ++linea;
      return r != -2 && linea < Lineas();
    });
  }
}

void TFormHorarios::TextoLibre(int f, int d, int h, const TTextoLibre& t, int linea) {
  const Celda& celda = CeldaDe(f, col_.Columna(d, h));
  for (int j = 0; j < kLineasTextoLibre && linea + j < Lineas(); ++j) {
    const char* texto = t.lineas[j];
    const QString s = DeCp1252(std::string_view(texto, strnlen(texto, kLongLineaTextoLibre - 1)));
    if (s.trimmed().isEmpty()) continue;
    Label& l = etiquetas_[LineaEntera(celda, linea + j)];
    l.text = s;
    l.color = Qt::black;
    l.font = report::reportFont(f_, kFuenteBase);
    l.enabled = true;
  }
}

// The element's text on paper: "Hora" is the period's start from frame 0's
// table, cut; "Dura" the period's length there (both halves in half-hour
// mode, the second only within the day); "HorD" belongs to the screen.
QString TFormHorarios::TextoElemento(const ElementoCelda& e, const CeldaElemento& celda) const {
  const std::string_view codigo = e.codigo;
  if (codigo == "HorD") return {};
  if (codigo == "Hora") return DeCp1252(TextoCampo(gTablaHoras[0][celda.media].inicio)).left(kLargoHora);
  if (codigo == "Dura") {
    int minutos = gTablaHoras[0][celda.media].minutosDuracion;
    if (gMediasHoras && celda.media + 1 < gHorasDia * 2) minutos += gTablaHoras[0][celda.media + 1].minutosDuracion;
    return QStringLiteral("[%1m]").arg(minutos);
  }
  const auto texto = e.texto(celda);
  return texto ? DeCp1252(*texto) : QString();
}

int TFormHorarios::LlenarCelda(int s, int d, int h, int g) {
  if (vista_ == kVistaProfes && f_.AcumularGrupos && g > 0) return -2;
  const VistaCelda vista{&f_, array_, Entidad()};
  const CeldaElemento celda{vista, s, d, h, DestinoElemento::Pantalla};
  const TSesion* sesion = SesionEnLista(s);
  const int marco = sesion ? MarcoDeSesion(s) : 0;
  if (!col_.Existe(marco, col_.Columna(d, h))) return -2;
  const Celda& c = CeldaDe(marco, col_.Columna(d, h));
  if (sesion && !SesionDeVista(*sesion, vista)) return -1;
  Shape& fondo = fondos_[c.primerFondo + static_cast<std::size_t>(g)];
  fondo.brushColor = Qt::white;
  fondo.brushStyle = Qt::SolidPattern;
  fondo.enabled = true;
  const TNomAsig* asig = sesion && gNomAsig && sesion->asig >= 0 && sesion->asig < std::min(gNumNomAsig, gMaxNomAsig)
                             ? gNomAsig + sesion->asig
                             : nullptr;
  if (asig && f_.EnColor) {
    fondo.brushColor = ColorDelphi(static_cast<std::uint32_t>(asig->COLORFONDO));
    fondo.brushStyle = report::brushStyleOf(asig->ESTILOFOND);
  }
  for (int e = 0; e <= ultimoElemento_; ++e) {
    const ElementoCelda* el = ElementoDeCodigo(f_.CodigosCelda[e]);
    if (!el || (el->soloPrimera && g > 0) || (!sesion && std::string_view(el->codigo) != "Pref")) continue;
    Label& l = etiquetas_[EtiquetaDe(c, g, e)];
    l.text = TextoElemento(*el, celda);
    l.font = report::reportFont(f_, e);
    l.color = asig && f_.EnColor && !f_.Borrador ? ColorDelphi(static_cast<std::uint32_t>(asig->COLORFUENT))
                                                 : QColor(Qt::black);
    l.enabled = !l.text.isEmpty();
  }
  return sesion ? 1 : -2;
}

}  // namespace

TFormatoHorario* FormatoDeHorarios(TTipoVista vista) {
  const TipoInforme* t = TipoDe(vista);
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
  QString error;
  std::optional<report::PageList> paginas;
  {
    const platform::BusyCursor reloj;
    paginas = PaginasHorarios(vista, opciones, &error);
  }
  if (paginas)
    report::showPreview(*paginas, parent);
  else
    platform::ui().messageBox(TextoCampo(gTituloAtencion), ACp1252(error), platform::Icon::Warning,
                              platform::Buttons::Ok);
  formato->EnColor = enColorAntes;
}
