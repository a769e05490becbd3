/*
 * Builds what the timetable reports have in common: page setup, preview, header and the cells of
 * the grid. The header creates its labels first and places them later from the layout's codes. For
 * cells, a week's sessions are collected once and handed to each step; a period is skipped when an
 * earlier cell covers it, otherwise its rectangle and lines are placed and then filled with
 * sessions and free text. Shapes and labels live in reserves that cells address by index, so they
 * must be created before a cell is printed and hidden before they are used for other content.
 */
#include "printing/horarios/comun_informe.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/ocupacion.h"
#include "engine/textoclave.h"
#include "engine/textoslibres.h"
#include "platform/qt/color_qt.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "printing/preview/preview.h"
#include "printing/report/fonts.h"
#include "shell/config/configuracion.h"
#include "solutions/datos/elementos.h"
#include "solutions/datos/texto_ajustado.h"

namespace {

using report::Label;
using report::Shape;

constexpr int kIzquierdaCabecera = 80;  // the logo's room
constexpr double kAnchoLogo = 47, kAltoLogo = 54;
constexpr int kLargoHora = 10;
constexpr double kEspacioColumnasMm = 5;
const char* const kTextoVelmarin = "VelMarin O15";
const char* const kTextoPagina = "P.: ";

// Numbers the half-hour slots through the whole week, two per period: with 6 periods a day, slot 3
// of day 2 is 2 * 12 + 3 = 27.
int Ranura(int dia, int franja) { return dia * gHorasDia * 2 + franja; }

// A text measured whole pixels wide, rounded up, so that what is said to
// fit does.
int AnchoEntero(const report::TextMeasure& mide, const QFont& fuente, std::string_view texto) {
  return static_cast<int>(std::ceil(mide.width(fuente, DeCp1252(texto))));
}

constexpr TipoInforme kTipos[] = {
    {kVistaProfe, kFormatoProfesor, gTituloProfesor, {"TNCG", "Tut", nullptr}},
    {kVistaGrupo, kFormatoGrupo, gTituloGrupo, {"Nom", "Dep", nullptr}},
    {kVistaAula, kFormatoAula, gTituloAula, {"TNCG", "Dep", "Tut"}},
    {kVistaProfes, kFormatoProfesores, gTituloProfesor, {}},
    {kVistaGrupos, kFormatoGrupos, gTituloGrupo, {}},
    {kVistaAulas, kFormatoAulas, gTituloAula, {}},
};

}  // namespace

// The result points into the constant table and stays valid; a view that is not in the table gives
// null, which callers must check.
const TipoInforme* TipoDe(TTipoVista vista) {
  for (const auto& t : kTipos)
    if (t.vista == vista) return &t;
  return nullptr;
}

// The room is cut down to whole pixels while the text is rounded up, so a doubtful fit is refused:
// 40.2 pixels of text count as 41 and do not fit in 40.9, which counts as 40.
QString TextoQueCabe(const QString& texto, const QFont& fuente, double ancho) {
  const report::TextMeasure mide;
  return DeCp1252(FormaDeNombre(ACp1252(texto), static_cast<int>(ancho),
                                [&](std::string_view t) { return AnchoEntero(mide, fuente, t); }));
}

// Sets just place, transparency and alignment; text, font, colour and visibility are left to the
// caller.
Label& AnadirEtiquetaBanda(Reserva<Label>& reserva, report::Band& banda, QRectF lugar) {
  Label& l = reserva.Nuevo(banda);
  l.geometry = lugar;
  l.transparent = true;
  l.alignment = Qt::AlignLeft | Qt::AlignTop;
  return l;
}

Shape& AnadirFormaBanda(Reserva<Shape>& reserva, report::Band& banda, const TFormatoHorario& f, QRectF lugar,
                        QColor relleno, Qt::BrushStyle estilo) {
  Shape& s = reserva.Nuevo(banda);
  s.geometry = lugar;
  // Switching lines off wins over draft mode, which otherwise makes the outline dotted.
  s.penStyle = !f.DibujarLineas ? Qt::NoPen : f.Borrador ? Qt::DotLine : Qt::SolidLine;
  s.brushColor = relleno;
  s.brushStyle = estilo;
  return s;
}

report::PageSetup PaginaDeFormato(const TFormatoHorario& f, int columnas) {
  report::PageSetup p;
  p.widthMm = f.AnchoPapel;
  p.heightMm = f.AltoPapel;
  p.topMm = f.MargenSup;
  p.leftMm = f.MargenIzq;
  p.bottomMm = f.MargenInf;
  p.rightMm = f.MargenDer;
  // Zero or negative column counts become one column, and a single column gets no gap.
  p.columns = std::max(columnas, 1);
  p.columnGapMm = p.columns > 1 ? kEspacioColumnasMm : 0;
  return p;
}

void MuestraInforme(const std::function<std::optional<report::PageList>(QString* error)>& paginas,
                    TFormatoHorario& formato, std::uint8_t enColorAntes, QWidget* parent) {
  QString error;
  std::optional<report::PageList> hechas;
  {
    // The busy cursor lasts for this block alone, so it is gone before the preview or the warning
    // opens.
    const platform::BusyCursor reloj;
    hechas = paginas(&error);
  }
  if (hechas)
    report::showPreview(*hechas, parent);
  else
    platform::ui().messageBox(TextoCampo(gTituloAtencion), ACp1252(error), platform::Icon::Warning,
                              platform::Buttons::Ok);
  // Runs after both the preview and the warning, so the layout gets back the colour setting the
  // caller passed in, whether or not pages were made.
  formato.EnColor = enColorAntes;
}

// ---- header ----

TCabeceraInforme::TCabeceraInforme(report::Band& banda, const TFormatoHorario& f, const QString& centro,
                                   const QString& titulo)
    : banda_(banda),
      f_(f),
      LabVelmarin(Nueva(QString::fromLatin1(kTextoVelmarin), 0, report::reportFont(QStringLiteral("Arial"), 8))),
      LabCentro(Nueva(centro, report::TextMeasure().height(report::reportFont(f, kFuenteFila0)) + 2,
                   report::reportFont(QStringLiteral("Arial"), 10))),
      LabTitulo(banda.add<Label>()),
      QRSysData1(banda.add<report::SystemField>()) {
  if (const QImage logo = LogoPrograma(); !logo.isNull()) {
    auto& QRImage1 = banda.add<report::Picture>();
    QRImage1.image = logo;
    QRImage1.geometry = QRectF(0, 0, kAnchoLogo, kAltoLogo);
  }
  LabTitulo.text = titulo;
  // Title and page number stay hidden until Coloca finds their code in the layout. The other two
  // labels already have a default place from Nueva and keep it when no code names them.
  LabTitulo.enabled = false;
  QRSysData1.enabled = false;
  // Each code is tied to its label and to the sample text that Coloca measures. The page number's
  // sample has three digits, which reserves width for numbers up to 999 although the label's own
  // text is just the prefix.
  elementos_ = {
      {"VMM", &LabVelmarin, LabVelmarin.text},
      {"Cen", &LabCentro, LabCentro.text},
      {"Tit", &LabTitulo, titulo},
      {"Pag", &QRSysData1, QString::fromLatin1(kTextoPagina) + QStringLiteral("000")},
  };
  QRSysData1.text = QString::fromLatin1(kTextoPagina);
}

Label& TCabeceraInforme::Nueva(const QString& texto, double arriba, const QFont& fuente) {
  Label& l = banda_.add<Label>();
  const report::TextMeasure mide;
  l.text = texto;
  l.font = fuente;
  l.geometry = QRectF(kIzquierdaCabecera, arriba, mide.width(fuente, texto) + kMargenEtiqueta, mide.height(fuente) + 2);
  return l;
}

// Goes through the layout's slots and gives the label whose code matches that slot's font and
// position, moved right by the logo's room. If two slots hold the same code, the later one wins.
// Zero or a negative `limite` means no limit.
void TCabeceraInforme::Coloca(double limite) {
  const report::TextMeasure mide;
  for (int i = 0; i < kElementosFormato; ++i)
    for (const Elemento& e : elementos_) {
      if (TextoCampo(f_.CodigosCabecera[i]) != e.codigo) continue;
      const QFont fuente = report::reportFont(f_, kFuenteCabecera0 + i);
      Label& l = *e.label;
      l.font = fuente;
      l.geometry = QRectF(f_.RectCabecera[i].Left + kIzquierdaCabecera, f_.RectCabecera[i].Top,
                          mide.width(fuente, e.muestra) + kMargenEtiqueta, mide.height(fuente) + 2);
      l.enabled = true;
    }
  if (limite <= 0) return;
  for (const Elemento& e : elementos_) {
    QRectF& r = e.label->geometry;
    if (r.left() >= limite) {
      r.setWidth(0);
      e.label->enabled = false;
      continue;
    }
    // This stretches as well as cuts: with a limit of 500, a label at 80 becomes 420 wide whatever
    // its text measured. Labels that start at or past the limit were hidden above.
    r.setRight(limite);
  }
}

// ---- cells ----

TCeldasInforme::TCeldasInforme(TTipoVista vista, TFormatoHorario& f, const TFiltroMarcos& verMarcosAula,
                               Variante variante)
    : vista_(vista), f_(f), array_(ArrayVista(vista)), verMarcosAula_(verMarcosAula), variante_(variante) {}

// Searches backwards for the last slot with a code of at least two characters, or leaves -1 when
// there is none. The index after it is the whole-line label, so a change here shifts the label
// numbering and must come before the cells' labels are created.
void TCeldasInforme::BuscaUltimoElemento() {
  ultimoElemento_ = -1;
  for (int e = kElementosFormato - 1; e >= 0 && ultimoElemento_ < 0; --e)
    if (TextoCampo(f_.CodigosCelda[e]).size() >= 2) ultimoElemento_ = e;
}

TCeldasInforme::Celda TCeldasInforme::NuevoRect(report::Band& banda, int marco) {
  Celda celda;
  celda.rect = &AnadirFormaBanda(rects_, banda, f_, {}, Qt::white, Qt::SolidPattern);
  // The second frame's outline is told apart by colour, but draft and black-and-white printing
  // keep it black.
  celda.rect->penColor = marco == 1 && f_.EnColor && !f_.Borrador ? kGranate : QColor(Qt::black);
  return celda;
}

void TCeldasInforme::NuevosFondos(report::Band& banda, Celda& celda) {
  // The reserve's size before adding is the index of this cell's first background; line g's is
  // found g places further on.
  celda.primerFondo = fondos_.size();
  for (int g = 0; g < Lineas(); ++g)
    AnadirFormaBanda(fondos_, banda, f_, {}, Qt::white, Qt::SolidPattern).penStyle = Qt::NoPen;
}

void TCeldasInforme::NuevasEtiquetas(report::Band& banda, Celda& celda) {
  celda.primeraEtiqueta = etiquetas_.size();
  for (int n = 0; n < Lineas() * EtiquetasPorLinea(); ++n) AnadirEtiquetaBanda(etiquetas_, banda, {});
  // Kept parallel to the label reserve: the same index gives the shortened text in the label and
  // the whole text here.
  completos_.resize(etiquetas_.size());
}

// Placing and filling a cell switches on what it needs but does not switch off the rest, so
// without this step the rectangles and texts of earlier content would show through.
void TCeldasInforme::OcultaCeldas() {
  rects_.Oculta();
  fondos_.Oculta();
  etiquetas_.Oculta();
}

TCeldasInforme::SesionesSemana TCeldasInforme::Recoge(int entidad) const {
  SesionesSemana sesiones{};
  // The lower of the two limits keeps the index inside the week's array; days beyond the
  // configured number stay at their initial value.
  for (int d = 0; d < std::min(gNumDias, kDiasSemana); ++d)
    sesiones[static_cast<std::size_t>(d)] = RecogeSesionesDia(vista_, entidad, d);
  return sesiones;
}

// A session over several periods: its first period's cell reaches the last
// following period (on this page) that holds the same sessions.
int TCeldasInforme::UltimaCubierta(int f, int d, int h, int s, const SesionesSemana& ses) const {
  const TSesion* sesion = SesionEnLista(s);
  // Only the first segment of a session may grow its cell, and not when the layout repeats the
  // session in every cell.
  if (!sesion || f_.RepEnCadaCelda || sesion->desplSegmento != 0) return h;
  int hasta = h;
  for (int k = h; k + franjas_.paso <= franjas_.ultimaFranja; k += franjas_.paso) {
    const int siguiente = k + franjas_.paso;
    if (!EnPagina(f, d, siguiente)) break;
    // Compares neighbouring periods, so the first difference ends the run. With a step of 2 and
    // the same sessions at 4, 6 and 8 but not at 10, a cell starting at 4 reaches 8.
    if (!MismasSesionesEntidad(Capa(f, d, k, ses), Capa(f, d, siguiente, ses), Ranura(d, h), Ranura(d, siguiente),
                               array_, Entidad()))
      break;
    hasta = siguiente;
  }
  return hasta;
}

// A later period of a session whose cell, grown from the period before on
// this page, already covers it.
bool TCeldasInforme::CubiertaAntes(int f, int d, int h, int s, const SesionesSemana& ses) const {
  const TSesion* sesion = SesionEnLista(s);
  const int antes = h - franjas_.paso;
  if (!sesion || f_.RepEnCadaCelda || sesion->desplSegmento == 0 || antes < franjas_.primeraFranja) return false;
  // When the period before is not on this page there is no cell to cover this one, so it prints
  // its own.
  if (!EnPagina(f, d, antes)) return false;
  return MismasSesionesEntidad(s, Capa(f, d, antes, ses), Ranura(d, h), Ranura(d, antes), array_, Entidad()) != 0;
}

// With two frames, a frame-1 session or free text at a time that meets the
// frame-0 period leaves the empty frame-0 cell unprinted.
bool TCeldasInforme::OtroMarcoOcupa(int d, int h, const SesionesSemana& ses) const {
  if (franjas_.numMarcos < 2) return false;
  for (int h2 = franjas_.primeraFranja; h2 <= franjas_.ultimaFranja; h2 += franjas_.paso) {
    if (!CoincidenHoras(0, h, 1, h2)) continue;
    if (Capa(1, d, h2, ses) >= 0) return true;
    const TTextoLibre* t = DameTextoLibre(BuscaTextoLibre(d, h2, array_, Entidad()));
    if (t && MarcoTextoLibre(*t) == 1) return true;
  }
  return false;
}

// A covered period returns before anything is placed, so CeldaImpresa is told once per printed
// cell, with the range it spans and its unshortened text.
void TCeldasInforme::ImprimeCelda(int f, int d, int h, const SesionesSemana& ses) {
  if (!EnPagina(f, d, h)) return;
  Celda* celda = CeldaDe(f, d, h);
  if (!celda) return;
  const int s = Capa(f, d, h, ses);
  if (CubiertaAntes(f, d, h, s, ses)) return;
  const int hasta = UltimaCubierta(f, d, h, s, ses);
  ColocaCelda(*celda, f, d, h, hasta, ses);
  CeldaImpresa(f, d, h, hasta, TextoCelda(*celda));
}

void TCeldasInforme::ColocaCelda(Celda& celda, int f, int d, int h, int hasta, const SesionesSemana& ses) {
  const TTextoLibre* texto = DameTextoLibre(BuscaTextoLibre(d, h, array_, Entidad()));
  const bool textoAqui = texto && MarcoTextoLibre(*texto) == f;
  const int s = Capa(f, d, h, ses);
  const QRectF lugar = LugarCelda(f, d, h, hasta);
  celda.rect->geometry = lugar;
  // Must come before the filling: LlenarCelda shortens each text to the width its label has by
  // then.
  ColocaLineas(celda, lugar);
  if (f == 0 && !OtroMarcoOcupa(d, h, ses)) {
    celda.rect->enabled = true;
    LlenarCelda(-1, d, h, 0);
  }
  if (s < 0 && !textoAqui) return;
  celda.rect->enabled = true;
  // Sesiones advances this counter for each line it fills, so the free text starts on the line
  // below the last session.
  int linea = 0;
  if (s >= 0) Sesiones(f, d, h, s, ses, linea);
  if (textoAqui) TextoLibre(celda, *texto, linea);
}

// The texts the cell's lines show, whole as the exports keep them: a line's
// element texts, then its whole-line text, one space apart.
QString TCeldasInforme::TextoCelda(const Celda& celda) {
  QStringList lineas;
  for (int g = 0; g < Lineas(); ++g) {
    QStringList textos;
    for (int e = 0; e <= ultimoElemento_ + 1; ++e) {
      const std::size_t i = EtiquetaDe(celda, g, e);
      // Element texts come from the unshortened copies, while the whole-line text is stored in its
      // label alone. Disabled and blank ones are left out: "MAT", "" and "A12" give "MAT A12".
      const QString& texto = e <= ultimoElemento_ ? completos_[i] : etiquetas_[i].text;
      if (etiquetas_[i].enabled && !texto.trimmed().isEmpty()) textos << texto.trimmed();
    }
    if (!textos.isEmpty()) lineas << textos.join(QLatin1Char(' '));
  }
  return lineas.join(QLatin1Char('\n'));
}

// Places the line backgrounds and texts of a cell, each cut 4 pixels inside
// the cell's right and bottom edges (a line below that prints nothing).
void TCeldasInforme::ColocaLineas(const Celda& celda, const QRectF& lugar) {
  const double derecha = lugar.right() - kMargenEtiqueta, abajo = lugar.bottom() - kMargenEtiqueta;
  auto corta = [&](QRectF r) {
    // The outer maximum stops a size from turning negative: with the lower limit at 96, a line
    // starting at 98 ends at 98 and has no height.
    r.setRight(std::max(r.left(), std::min(r.right(), derecha)));
    r.setBottom(std::max(r.top(), std::min(r.bottom(), abajo)));
    return r;
  };
  const double arriba = lugar.top() + 1;
  for (int g = 0; g < Lineas(); ++g) {
    const double altoLinea = f_.AltoLinea * escalaAlto_;
    const double y = arriba + altoLinea * g;
    for (int e = 0; e <= ultimoElemento_; ++e) {
      const TRectangulo& r = f_.RectCelda[e];
      etiquetas_[EtiquetaDe(celda, g, e)].geometry =
          corta(QRectF(lugar.left() + r.Left * escalaAncho_, y + r.Top * escalaAlto_, (r.Right - r.Left) * escalaAncho_,
                       (r.Bottom - r.Top) * escalaAlto_));
    }
    // The background and the whole-line text share this rectangle. In a cell from 0 to 100 it runs
    // from 2 to 96, as the cut applies after the inset.
    const QRectF linea = corta(QRectF(lugar.left() + 2, y, lugar.width() - 4, altoLinea));
    etiquetas_[LineaEntera(celda, g)].geometry = linea;
    fondos_[celda.primerFondo + static_cast<std::size_t>(g)].geometry = linea;
  }
}

void TCeldasInforme::Sesiones(int f, int d, int h, int s, const SesionesSemana& ses, int& linea) {
  // A room's occupants of the frame, one per ring; a teacher's or group's
  // one session.
  std::array<int, kCapasCelda> ocupantes{s};
  const int n = ClaseVista(vista_) == kVistaAula
                    ? OcupantesMostrados(ses[static_cast<std::size_t>(d)], vista_, verMarcosAula_, f, h, ocupantes)
                    : 1;
  for (int k = 0; k < n && linea < Lineas(); ++k) {
    const int posicion = gSesiones[ocupantes[static_cast<std::size_t>(k)]].posicion;
    // Starts at the ring's lowest member, so the order of lines does not depend on which member
    // was found. Unreal members and those at another position are passed over without using a
    // line.
    RecorreAnillo(MenorDelAnillo(ocupantes[static_cast<std::size_t>(k)]), [&](int m, const TSesion& miembro) {
      if (!EsMiembroReal(miembro) || miembro.posicion != posicion) return true;
      const int r = LlenarCelda(m, d, h, linea);
      if (r == 1) ++linea;
      // A member the view rejects (-1) leaves the line free for the next one; -2 or a full cell
      // ends the walk through this ring.
      return r != -2 && linea < Lineas();
    });
  }
}

void TCeldasInforme::TextoLibre(const Celda& celda, const TTextoLibre& t, int linea) {
  for (int j = 0; j < kLineasTextoLibre && linea + j < Lineas(); ++j) {
    const char* texto = t.lineas[j];
    // The bounded length keeps the read inside the fixed-size field even when no terminator is
    // found.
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
// mode, the second only within the day); "HorD" only where the report
// writes it.
QString TCeldasInforme::TextoElemento(const ElementoCelda& e, const CeldaElemento& celda) const {
  const std::string_view codigo = e.codigo;
  if (codigo == "HorD" && !variante_.horaDelDia) return {};
  if (codigo == "Hora") return DeCp1252(TextoCampo(gTablaHoras[0][celda.media].inicio)).left(kLargoHora);
  if (codigo == "Dura") {
    int minutos = gTablaHoras[0][celda.media].minutosDuracion;
    // Halves of 30 and 25 minutes give "[55m]"; the bound stops the last half of the day from
    // reading past it.
    if (gMediasHoras && celda.media + 1 < gHorasDia * 2) minutos += gTablaHoras[0][celda.media + 1].minutosDuracion;
    return QStringLiteral("[%1m]").arg(minutos);
  }
  const auto texto = e.texto(celda);
  return texto ? DeCp1252(*texto) : QString();
}

// Fills line `g` and returns 1 when a session was written, -1 when the session does not belong to
// this view, and -2 when the caller should stop: no cell, an empty period, or a second line for a
// teacher whose groups are accumulated.
int TCeldasInforme::LlenarCelda(int s, int d, int h, int g) {
  if (ClaseVista(vista_) == kVistaProfe && f_.AcumularGrupos && g > 0) return -2;
  const VistaCelda vista{&f_, array_, Entidad()};
  const CeldaElemento celda{vista, s, d, h, DestinoElemento::Pantalla};
  const TSesion* sesion = SesionEnLista(s);
  // The cell follows the session's own frame; without a session it is frame 0's.
  const Celda* c = CeldaDe(sesion ? MarcoDeSesion(s) : 0, d, h);
  if (!c) return -2;
  if (sesion && !SesionDeVista(*sesion, vista)) return -1;
  Shape& fondo = fondos_[c->primerFondo + static_cast<std::size_t>(g)];
  fondo.brushColor = Qt::white;
  fondo.brushStyle = Qt::SolidPattern;
  fondo.enabled = true;
  // The subject index is checked against both the count in use and the table's capacity; outside
  // them the line prints white with black text.
  const TNomAsig* asig = sesion && gNomAsig && sesion->asig >= 0 && sesion->asig < std::min(gNumNomAsig, gMaxNomAsig)
                             ? gNomAsig + sesion->asig
                             : nullptr;
  // A variant may keep the coloured background in draft mode, but the text colour below is black
  // in every draft.
  if (asig && f_.EnColor && (variante_.colorEnBorrador || !f_.Borrador)) {
    fondo.brushColor = ColorDelphi(static_cast<std::uint32_t>(asig->COLORFONDO));
    fondo.brushStyle = report::brushStyleOf(asig->ESTILOFOND);
  }
  for (int e = 0; e <= ultimoElemento_; ++e) {
    const ElementoCelda* el = ElementoDeCodigo(f_.CodigosCelda[e]);
    if (!el || (el->soloPrimera && g > 0) || (!sesion && std::string_view(el->codigo) != "Pref")) continue;
    const std::size_t i = EtiquetaDe(*c, g, e);
    Label& l = etiquetas_[i];
    // The font has to be set before the text is shortened, because the measuring uses it.
    l.font = report::reportFont(f_, e);
    completos_[i] = TextoElemento(*el, celda);
    l.text = TextoQueCabe(completos_[i], l.font, l.geometry.width());
    l.color = asig && f_.EnColor && !f_.Borrador ? ColorDelphi(static_cast<std::uint32_t>(asig->COLORFUENT))
                                                 : QColor(Qt::black);
    l.enabled = !completos_[i].isEmpty();
  }
  return sesion ? 1 : -2;
}
