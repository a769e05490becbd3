// The painting of the timetable grids, probed pixel by pixel on images of
// the example schools with sessions placed by the engine.
#include "solutions/pintura.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo_fixture.h"
#include "engine/ocupacion.h"
#include "engine/textoslibres.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "platform/qt/color_qt.h"
#include "shell/config/configuracion.h"
#include "shell/paneles.h"
#include "solutions/datos/texto_ajustado.h"
#include "solutions/drawgrid.h"
#include "solutions/marcas_celda.h"

// Colours in failure messages as #rrggbb.
void PrintTo(const QColor& color, std::ostream* os) { *os << color.name().toStdString(); }

namespace {

// The small school: subject m of group g is line g * 13 + m; one teacher a
// subject (teacher m), groups 1A to 4A, the gym GIM01 after the four
// classrooms.
constexpr int kMaterias = 13;
constexpr int kMat = 0, kEf = 6;
constexpr int k1A = 0, k2A = 1;
constexpr int kMat01 = 0;
constexpr int kGim01 = 4;

int Linea(int grupo, int materia) { return grupo * kMaterias + materia; }

// A colour as a pixel of the image holds it: eight bits a component.
QColor EnImagen(std::uint32_t guardado) { return QColor::fromRgb(ColorDelphi(guardado).rgb()); }

const QColor kCabecera = EnImagen(0xCDEFFF);
const QColor kRellenoMarco1 = EnImagen(0xD7E3EA);
const QColor kGranate = EnImagen(0x000080);
const QColor kRojo(255, 0, 0), kVerde(0, 255, 0), kAgua(0, 255, 255);
const QColor kBlanco(Qt::white), kNegro(Qt::black);
QColor BtnFace() { return EnImagen(kClBtnFace); }
QColor BtnShadow() { return EnImagen(kClBtnShadow); }

// Every caption character 7 pixels wide.
int Mide(std::string_view texto) { return 7 * static_cast<int>(texto.size()); }

// A box as the painter draws it: its outline on its first and last pixels,
// right and bottom excluded.
struct Caja {
  int l, t, r, b;
  int MedioY() const { return (t + b) / 2; }
  int MedioX() const { return (l + r) / 2; }
};

class PinturaTest : public ModeloTest {
 protected:
  void Escuela(fixtures::Escuela escuela) {
    VaciaTodo();
    TextosHorarioPorDefecto();
    fixtures::LlenaEscuela(escuela);
    Campanas();
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    ASSERT_TRUE(gMarcosUsados[0]);
  }

  // Periods of an hour from 8:00 (half-hour rows in half-hour mode), one
  // after the other; the second frame half an hour later.
  static void Campanas() {
    const char* duracion = gMediasHoras ? "30" : "60";
    for (int f = 0; f < gCapasOcupacion; ++f)
      for (int r = 0; r < kFilasHoras; ++r) {
        TFilaHoras& h = gTablaHoras[f][r];
        const int minuto = 8 * 60 + 30 * f + 30 * r;
        std::snprintf(h.inicio, sizeof h.inicio, "%02d:%02d", minuto / 60, minuto % 60);
        CopiaTexto(h.duracion, duracion);
        h.etiqueta[0] = '\0';
      }
  }

  // The n-th session of a line (first pieces, in index order).
  static int SesionDe(int linea, int n = 0) {
    for (int s = 0; s <= gUltimaSesion; ++s)
      if (gSesiones[s].linea == linea && gSesiones[s].desplSegmento == 0 && n-- == 0) return s;
    return -1;
  }

  static int Coloca(int linea, int dia, int franja, int n = 0) {
    const int s = SesionDe(linea, n);
    EXPECT_GE(s, 0);
    ColocaAnillo(s, dia * gHorasDia * 2 + franja);
    EXPECT_EQ(gSesiones[s].posicion, dia * gHorasDia * 2 + franja);
    return s;
  }

  // As4 and Gr on the first line of a cell, nothing selected, no colours.
  static TFormatoHorario Formato(TipoFormato tipo) {
    TFormatoHorario f;
    f.Tipo = tipo;
    FormatoHorarioPorDefecto(f, kDefectoTodo);
    for (auto& c : f.CodigosCelda) CopiaTexto(c, ".");
    CopiaTexto(f.CodigosCelda[0], "As4");
    CopiaTexto(f.CodigosCelda[1], "Gr");
    f.RectCelda[0] = {4, 4, 44, 20};
    f.RectCelda[1] = {48, 4, 88, 20};
    f.EnColor = 0;
    f.EntidadSeleccionada = -1;
    f.SesionSeleccionada = -1;
    return f;
  }

  // The whole grid, or from the first scrolled row filaSup, painted on a
  // white image.
  void Pinta(TFormatoHorario& f, TTipoVista vista, std::vector<int> entidades = {}, int filaSup = 1) {
    g_ = DisponerRejilla(f, vista, std::move(entidades), Mide);
    v_ = {1, filaSup, 0, 0};
    for (int w : g_.AnchoColumnas) v_.Ancho += w + 1;
    for (int h : g_.AltoFilas) v_.Alto += h + 1;
    imagen_ = QImage(v_.Ancho, v_.Alto, QImage::Format_RGB32);
    imagen_.fill(Qt::white);
    QPainter canvas(&imagen_);
    PintarRejilla(canvas, TPinturaVista(g_, f, v_, estado_));
  }

  // Single views: the box of half-slot h of a frame on a day.
  Caja CajaDia(int marco, int dia, int h) const {
    const QRect columna = RectCeldaRejilla(g_, v_, dia + 1, v_.FilaSup);
    const int t = columna.top() + g_.Pos(marco, h) - OffsetRejilla(g_, v_);
    return {columna.left(), t, columna.left() + columna.width(), t + g_.Tam(marco, h) - 1};
  }

  // All-entities views: the box of a column of a frame in grid row fila.
  Caja CajaFila(int marco, int fila, int dia, int h) const {
    const QRect celda = RectCeldaRejilla(g_, v_, 1, fila);
    const int i = dia * g_.NumHorasVistas * 2 + h - g_.K;
    const int l = celda.left() + g_.Pos(marco, i) - OffsetRejilla(g_, v_);
    return {l, celda.top(), l + g_.Tam(marco, i) - 1, celda.top() + celda.height()};
  }

  QColor Pixel(int x, int y) const { return QColor::fromRgb(imagen_.pixel(x, y)); }

  // Pixels of text (dark) in a rectangle of the image.
  int Oscuros(int l, int t, int r, int b) const {
    return Cuenta(l, t, r, b, [](const QColor& c) { return c.lightness() < 128; });
  }
  // Pixels of black and of maroon text.
  int Negros(int l, int t, int r, int b) const {
    return Cuenta(l, t, r, b, [](const QColor& c) {
      return c.lightness() < 128 && std::abs(c.red() - c.green()) < 40 && std::abs(c.red() - c.blue()) < 40;
    });
  }
  int Granates(int l, int t, int r, int b) const {
    return Cuenta(l, t, r, b, [](const QColor& c) { return c.red() - c.green() > 80 && c.red() - c.blue() > 80; });
  }
  int Cuenta(int l, int t, int r, int b, bool (*es)(const QColor&)) const {
    int n = 0;
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) n += es(Pixel(x, y));
    return n;
  }
  // In the first line of elements of a box.
  int TextoEnLinea(const Caja& c, int linea) const {
    const int t = c.t + 24 * linea;
    return Oscuros(c.l + 24, t + 4, c.l + 108, t + 20);
  }

  TGeometriaRejilla g_;
  TVentanaRejilla v_;
  TEstadoVista estado_;
  QImage imagen_;
};

// ---- boxes ----

// A teacher of both time frames: a frame-0 hour on Monday, a frame-1 hour on
// Tuesday. Each box takes its frame's fill and outline; an empty period
// that a frame-1 session meets in time shows no frame-0 box.
TEST_F(PinturaTest, CadaMarcoSusColoresYNingunaCajaVaciaBajoElOtro) {
  Escuela(fixtures::Escuela::Grande);
  // The mathematics teacher of groups 28 to 31: 29 is of frame 0, 30 of frame 1.
  const int profe = gLineas[Linea(29, kMat)].IdProfe;
  ASSERT_EQ(gLineas[Linea(30, kMat)].IdProfe, profe);
  ASSERT_EQ(gGrupos[29].BANDAH, 0);
  ASSERT_EQ(gGrupos[30].BANDAH, 1);
  Coloca(Linea(29, kMat), 0, 0);
  Coloca(Linea(30, kMat), 1, 0);
  estado_.EntidadActual = profe;
  TFormatoHorario f = Formato(kFormatoProfesor);
  Pinta(f, kVistaProfe);

  const struct {
    const char* que;
    Caja caja;
    QColor relleno, borde;
  } casos[] = {
      {"frame 0", CajaDia(0, 0, 0), BtnFace(), BtnShadow()},
      {"frame 1", CajaDia(1, 1, 0), kRellenoMarco1, kGranate},
      {"an empty period", CajaDia(0, 2, 0), kBlanco, BtnShadow()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(Pixel(c.caja.l + 6, c.caja.b - 6), c.relleno);
    EXPECT_EQ(Pixel(c.caja.l, c.caja.MedioY()), c.borde);
    EXPECT_EQ(Pixel(c.caja.r - 1, c.caja.MedioY()), c.borde);
    EXPECT_EQ(Pixel(c.caja.l + 6, c.caja.t), c.borde);
  }
  // Tuesday 8:00-8:30: the frame-0 period under the 8:30 session is not drawn.
  const Caja bajo = CajaDia(0, 1, 0);
  ASSERT_LT(bajo.t + 5, CajaDia(1, 1, 0).t);
  EXPECT_EQ(Pixel(bajo.l, bajo.t + 5), kBlanco);
  EXPECT_EQ(Pixel(bajo.l + 6, bajo.t), kBlanco);
  // Monday's later frame-0 periods are drawn empty.
  EXPECT_EQ(Pixel(CajaDia(0, 0, 2).l, CajaDia(0, 0, 2).MedioY()), BtnShadow());
}

// The selected cell of the layout: entity, day, half-slot, time frame and
// session, as a mouse press leaves them.
void Selecciona(TFormatoHorario& f, int entidad, int dia, int franja, int marco, int sesion = -1) {
  f.EntidadSeleccionada = entidad;
  f.DiaSeleccionado = dia;
  f.FranjaSeleccionada = franja;
  f.Marco = marco;
  f.SesionSeleccionada = sesion;
}

// The marks of a group's timetable, each probed on the box's or the inner
// rectangle's outline.
TEST_F(PinturaTest, MarcasDeCajas) {
  struct Caso {
    const char* que;
    std::function<void(TFormatoHorario&, int mat, int ef)> prepara;
    int dia, franja;
    int dx;  // from the box's left
    QColor esperado;
  };
  const Caso casos[] = {
      {"nothing marked", [](TFormatoHorario&, int, int) {}, 0, 0, 1, BtnFace()},
      {"fixed: green inside", [](TFormatoHorario&, int s, int) { gSesiones[s].flags = TSesion::kFijada; }, 0, 0,
       2, kVerde},
      {"marked: aqua inside", [](TFormatoHorario&, int s, int) { gSesiones[s].flags = TSesion::kMarcada; }, 0, 0,
       2, kAgua},
      {"the selected cell: red", [](TFormatoHorario& f, int s, int) { Selecciona(f, k1A, 0, 0, 0, s); }, 0, 0, 0,
       kRojo},
      {"the selected cell of another frame: no red",
       [](TFormatoHorario& f, int, int) { Selecciona(f, k1A, 0, 0, 1); }, 0, 0, 0, BtnShadow()},
      {"the selected cell of another group: no red",
       [](TFormatoHorario& f, int, int) { Selecciona(f, k2A, 0, 0, 0); }, 0, 0, 0, BtnShadow()},
      {"the same lines as the selected session: maroon",
       [](TFormatoHorario& f, int s, int) { Selecciona(f, k1A, 0, 0, 0, s); }, 1, 0, 1, kGranate},
      {"a session of another line selected: no maroon",
       [](TFormatoHorario& f, int, int ef) { Selecciona(f, k1A, 3, 0, 0, ef); }, 1, 0, 1, BtnFace()},
      {"a selected empty cell: a thick grey outline",
       [](TFormatoHorario& f, int, int) { Selecciona(f, k1A, 2, 4, 0); }, 2, 4, 1, BtnShadow()},
      {"an unselected empty cell: white inside", [](TFormatoHorario&, int, int) {}, 2, 4, 1, kBlanco},
      // The selection of the second hour of a two-hour box outlines the box.
      {"the second hour of a two-hour box selected",
       [](TFormatoHorario& f, int, int) { Selecciona(f, k1A, 3, 2, 0); }, 3, 0, 0, kRojo},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Escuela(fixtures::Escuela::Pequena);
    const int mat = Coloca(Linea(k1A, kMat), 0, 0);
    Coloca(Linea(k1A, kMat), 1, 0, 1);
    const int ef = Coloca(Linea(k1A, kEf), 3, 0);
    estado_.EntidadActual = k1A;
    TFormatoHorario f = Formato(kFormatoGrupo);
    c.prepara(f, mat, ef);
    Pinta(f, kVistaGrupo);
    const Caja caja = CajaDia(0, c.dia, c.franja);
    EXPECT_EQ(Pixel(caja.l + c.dx, caja.t + 30), c.esperado);
  }
}

// Physical education, two hours on Monday from the first: one box with its
// elements once, unless every period is to be written.
TEST_F(PinturaTest, UnaSesionDeDosHorasEsUnaCaja) {
  for (const bool cadaCelda : {false, true}) {
    SCOPED_TRACE(cadaCelda ? "RepEnCadaCelda" : "merged");
    Escuela(fixtures::Escuela::Pequena);
    Coloca(Linea(k1A, kEf), 0, 0);
    estado_.EntidadActual = k1A;
    TFormatoHorario f = Formato(kFormatoGrupo);
    f.RepEnCadaCelda = cadaCelda;
    Pinta(f, kVistaGrupo);
    const Caja primera = CajaDia(0, 0, 0), segunda = CajaDia(0, 0, 2);
    ASSERT_EQ(primera.b + 1, segunda.t);
    EXPECT_GT(TextoEnLinea(primera, 0), 0);
    // Between the periods: the box's own fill, or the gap between two boxes.
    EXPECT_EQ(Pixel(primera.l + 6, primera.b), cadaCelda ? kBlanco : BtnFace());
    EXPECT_EQ(Pixel(segunda.l, segunda.t + 10), BtnShadow());
    EXPECT_EQ(TextoEnLinea(segunda, 0) > 0, cadaCelda);
    EXPECT_EQ(Pixel(segunda.l + 6, segunda.b - 1), BtnShadow()) << "the outline at the end of the second";
  }
}

// Scrolled down by one period, the second hour of a two-hour session is the
// first on screen: it gets a box and its elements.
TEST_F(PinturaTest, LaParteVisibleDeUnaSesionDesplazadaTieneCaja) {
  Escuela(fixtures::Escuela::Pequena);
  Coloca(Linea(k1A, kEf), 0, 0);
  estado_.EntidadActual = k1A;
  TFormatoHorario f = Formato(kFormatoGrupo);
  Pinta(f, kVistaGrupo, {}, 2);
  const Caja caja = CajaDia(0, 0, 2);
  EXPECT_EQ(caja.t, RectCeldaRejilla(g_, v_, 1, 2).top());
  EXPECT_EQ(Pixel(caja.l, caja.MedioY()), BtnShadow());
  EXPECT_EQ(Pixel(caja.l + 6, caja.b - 6), BtnFace());
  EXPECT_GT(TextoEnLinea(caja, 0), 0);
}

// The gym takes two groups at once: both sessions stand in one box, one
// line each.
TEST_F(PinturaTest, DosSesionesApiladasEnUnAulaDeCapacidadDos) {
  Escuela(fixtures::Escuela::Pequena);
  std::memset(gAulas[kGim01].cuadro, '2', sizeof gAulas[kGim01].cuadro);
  Coloca(Linea(k1A, kEf), 0, 0);
  // One teacher takes physical education in every group: another takes 2A's.
  gSesiones[SesionDe(Linea(k2A, kEf))].profeReasig = kMat01;
  Coloca(Linea(k2A, kEf), 0, 0);
  ASSERT_GE(gAulas[kGim01].ocupacion[1 * gRanurasMax], 0) << "the second use in the room's second layer";
  estado_.EntidadActual = kGim01;
  TFormatoHorario f = Formato(kFormatoAula);
  Pinta(f, kVistaAula);
  const Caja caja = CajaDia(0, 0, 0);
  EXPECT_GT(TextoEnLinea(caja, 0), 0);
  EXPECT_GT(TextoEnLinea(caja, 1), 0);
  EXPECT_EQ(TextoEnLinea(caja, 2), 0);
}

// "Ver Marcos": a room shows the sessions of the frames ticked.
TEST_F(PinturaTest, ElFiltroDeMarcosDeLasAulas) {
  Escuela(fixtures::Escuela::Grande);
  const int aula = 0;  // group 0's classroom, lent to a group of frame 1
  Coloca(Linea(0, kMat), 0, 0);
  const int ajena = SesionDe(Linea(30, kMat));
  gSesiones[ajena].aulaReasig = aula;
  ColocaAnillo(ajena, 1 * gHorasDia * 2);
  ASSERT_EQ(gAulas[aula].ocupacion[1 * gHorasDia * 2], ajena);
  estado_.EntidadActual = aula;
  const struct {
    bool ver0, ver1;
    bool caja0, caja1;
  } casos[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.ver0) + std::to_string(c.ver1));
    estado_.VerMarcosAula.Ver = {c.ver0, c.ver1};
    TFormatoHorario f = Formato(kFormatoAula);
    Pinta(f, kVistaAula);
    const Caja c0 = CajaDia(0, 0, 0), c1 = CajaDia(1, 1, 0);
    EXPECT_EQ(Pixel(c0.l + 6, c0.b - 6), c.caja0 ? BtnFace() : kBlanco);
    EXPECT_EQ(Pixel(c1.l + 6, c1.b - 6), c.caja1 ? kRellenoMarco1 : kBlanco);
  }
}

// ---- break lines ----

// A break after the second hour: the line runs where the period that ends
// at that hour ends, also in half-hour mode (not half an hour earlier).
TEST_F(PinturaTest, LaLineaDeCorteSigueAlFinalDelPeriodo) {
  struct Caso {
    const char* que;
    fixtures::Escuela escuela;
    bool todas;
    int conLinea, sinLinea;  // half-slots whose box ends on the line, or not
  } casos[] = {
      {"whole hours", fixtures::Escuela::Pequena, false, 2, 0},
      {"half hours", fixtures::Escuela::Mediana, false, 3, 2},
      {"whole hours, all teachers", fixtures::Escuela::Pequena, true, 2, 0},
      {"half hours, all teachers", fixtures::Escuela::Mediana, true, 3, 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Escuela(c.escuela);
    gCortes[0] = 2;
    estado_.EntidadActual = kMat01;
    TFormatoHorario f = Formato(c.todas ? kFormatoProfesores : kFormatoProfesor);
    if (c.todas) {
      Pinta(f, kVistaProfes, {kMat01, 1, 2});
      const Caja con = CajaFila(0, 1, 1, c.conLinea), sin = CajaFila(0, 1, 1, c.sinLinea);
      EXPECT_EQ(Pixel(con.r, con.MedioY()), kNegro);
      EXPECT_EQ(Pixel(con.r, con.t - 1), kNegro) << "from above the row";
      EXPECT_NE(Pixel(sin.r, sin.MedioY()), kNegro);
    } else {
      Pinta(f, kVistaProfe);
      const Caja con = CajaDia(0, 1, c.conLinea), sin = CajaDia(0, 1, c.sinLinea);
      EXPECT_EQ(Pixel(con.MedioX(), con.b), kNegro);
      EXPECT_EQ(Pixel(con.l - 1, con.b), kNegro) << "from left of the box";
      EXPECT_NE(Pixel(sin.MedioX(), sin.b), kNegro);
    }
    f.DibujarLineas = 0;
    Pinta(f, c.todas ? kVistaProfes : kVistaProfe, {kMat01, 1, 2});
    const Caja con = c.todas ? CajaFila(0, 1, 1, c.conLinea) : CajaDia(0, 1, c.conLinea);
    EXPECT_NE(c.todas ? Pixel(con.r, con.MedioY()) : Pixel(con.MedioX(), con.b), kNegro) << "lines off";
  }
}

// ---- captions ----

// A teacher's hours column holds both frames' captions, the second in
// maroon beside the first; a group of the second frame shows only its own,
// from the column's left.
TEST_F(PinturaTest, LaColumnaDeHorasDeCadaMarco) {
  Escuela(fixtures::Escuela::Grande);
  const struct {
    const char* que;
    TTipoVista vista;
    int entidad;
    bool negrasIzquierda, granatesIzquierda, granatesDerecha;
  } casos[] = {
      {"a teacher", kVistaProfe, 0, true, false, true},
      {"a group of the second frame", kVistaGrupo, 30, false, true, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    estado_.EntidadActual = c.entidad;
    TFormatoHorario f = Formato(c.vista == kVistaProfe ? kFormatoProfesor : kFormatoGrupo);
    Pinta(f, c.vista);
    const QRect columna = RectCeldaRejilla(g_, v_, 0, 1);
    const int medio = columna.left() + g_.AnchoColumnaHoras, abajo = columna.top() + 200;
    EXPECT_EQ(Pixel(columna.left() + 1, columna.top() + 1), kCabecera);
    EXPECT_EQ(Negros(columna.left(), columna.top(), medio, abajo) > 0, c.negrasIzquierda);
    EXPECT_EQ(Granates(columna.left(), columna.top(), medio, abajo) > 0, c.granatesIzquierda);
    EXPECT_EQ(Granates(medio, columna.top(), columna.right(), abajo) > 0, c.granatesDerecha);
  }
}

// ---- all teachers ----

// One row per teacher: the names, the day and hour captions, and every
// period of a placement drawn and written in its own column.
TEST_F(PinturaTest, LaVistaDeTodosLosProfesores) {
  Escuela(fixtures::Escuela::Pequena);
  Coloca(Linea(k1A, kEf), 1, 0);
  TFormatoHorario f = Formato(kFormatoProfesores);
  const int ef = gLineas[Linea(k1A, kEf)].IdProfe;
  Pinta(f, kVistaProfes, {kMat01, ef});
  const QRect cabecera = RectCeldaRejilla(g_, v_, 1, 0);
  EXPECT_EQ(Pixel(cabecera.left() + 1, cabecera.bottom() - 1), kCabecera);
  EXPECT_GT(Oscuros(cabecera.left(), cabecera.top(), cabecera.left() + 60, cabecera.bottom()), 0)
      << "day name and captions";
  const QRect nombre = RectCeldaRejilla(g_, v_, 0, 2);
  EXPECT_GT(Oscuros(nombre.left(), nombre.top(), nombre.right(), nombre.bottom()), 0);
  for (const int h : {0, 2}) {
    SCOPED_TRACE(h);
    const Caja caja = CajaFila(0, 2, 1, h);
    EXPECT_EQ(Pixel(caja.l, caja.MedioY()), BtnShadow());
    EXPECT_EQ(Pixel(caja.l + 6, caja.b - 6), BtnFace());
    EXPECT_GT(TextoEnLinea(caja, 0), 0);
  }
  const Caja vacia = CajaFila(0, 1, 1, 0);
  EXPECT_EQ(Pixel(vacia.l + 6, vacia.b - 6), kBlanco);
  EXPECT_EQ(Pixel(vacia.l, vacia.MedioY()), BtnShadow());
}

// ---- free texts and the permutation mark ----

TEST_F(PinturaTest, UnTextoLibreYLaMarcaDePermutacion) {
  Escuela(fixtures::Escuela::Pequena);
  const int t = NuevoTextoLibre();
  ASSERT_GE(t, 0);
  TTextoLibre& texto = gTextosLibres[t];
  texto.posicion = static_cast<std::int16_t>(2 * gHorasDia * 2 + 4);  // Wednesday, third hour
  texto.profe = kMat01;
  CopiaTexto(texto.lineas[0], "Reunion");
  TextosLibresCambiados();
  const int mat = Coloca(Linea(k1A, kMat), 0, 0);
  estado_.EntidadActual = kMat01;
  estado_.Permutacion[3] = mat;
  TFormatoHorario f = Formato(kFormatoProfesor);
  Pinta(f, kVistaProfe);

  const Caja caja = CajaDia(0, 2, 4);
  EXPECT_EQ(Pixel(caja.l + 6, caja.b - 6), BtnFace()) << "a box for the text";
  EXPECT_EQ(Pixel(caja.l, caja.MedioY()), BtnShadow());
  EXPECT_GT(Oscuros(caja.l + 20, caja.t, caja.r - 4, caja.t + g_.AltoTexto), 0);
  // The entry's digit on black at the bottom-right corner, far from the
  // hover marker near the top-left one.
  const Caja marcada = CajaDia(0, 0, 0);
  EXPECT_EQ(Pixel(marcada.r - 2, marcada.b - 2), kNegro);
  EXPECT_EQ(Pixel(marcada.r - 2, marcada.b - 1 - g_.AltoTexto), kNegro);
  EXPECT_EQ(Negros(marcada.MedioX(), marcada.b - 2, marcada.r - 12, marcada.b - 1), 0)
      << "nothing black along the bottom but the digit";
  EXPECT_NE(Pixel(marcada.l + 1, marcada.t + 1), kNegro);
  EXPECT_NE(Pixel(CajaDia(0, 1, 0).r - 2, CajaDia(0, 1, 0).b - 2), kNegro);
}

// The number of a permutation mark and the hover marker of the same box
// never meet: in the boxes of a single view and of an all-entities view, for
// each digit at the grid's font, with the whole picture at scale 1 and 2,
// the number stays inside its box and off the marker's footprint.
TEST_F(PinturaTest, ElNumeroDePermutacionNoTapaElMarcador) {
  Escuela(fixtures::Escuela::Pequena);
  struct Vista {
    TipoFormato formato;
    TTipoVista vista;
    bool todas;
  };
  for (const Vista& v : {Vista{kFormatoProfesor, kVistaProfe, false}, Vista{kFormatoProfesores, kVistaProfes, true}}) {
    TFormatoHorario f = Formato(v.formato);
    Pinta(f, v.vista, {kMat01, 1, 2});
    const Caja c = v.todas ? CajaFila(0, 1, 0, 0) : CajaDia(0, 0, 0);
    const QFontMetrics metrica(TPinturaVista(g_, f, v_, estado_).FuenteRejilla.Fuente);
    for (const int escala : {1, 2}) {
      const TCaja caja{c.l * escala, c.t * escala, c.r * escala, c.b * escala};
      const QRect huella = HuellaMarcador(MarcadorEnCaja(caja.l, caja.t));
      for (int n = kPrimeraMarca; n < kEntradasPermutacion; ++n) {
        SCOPED_TRACE(testing::Message() << (v.todas ? "all-entities" : "single") << " view, scale " << escala
                                        << ", digit " << n);
        const QSize texto(metrica.horizontalAdvance(QString::number(n)) * escala, g_.AltoTexto * escala);
        const QRect numero = NumeroPermutacionEnCaja(caja, texto);
        EXPECT_EQ(numero.size(), texto);
        EXPECT_FALSE(numero.intersects(huella)) << "number " << numero.x() << "," << numero.y();
        EXPECT_TRUE(caja.Rect().contains(numero)) << "box " << caja.l << "," << caja.t << " to " << caja.r << ","
                                                  << caja.b;
      }
    }
  }
  // A box too short for the corner puts the number under the marker.
  const TCaja estrecha{0, 0, 14, 20};
  const QRect numero = NumeroPermutacionEnCaja(estrecha, QSize(7, 13));
  EXPECT_EQ(numero.topLeft(), QPoint(kMargenNumeroPermutacion, HuellaMarcador(MarcadorEnCaja(0, 0)).bottom() + 1));
  EXPECT_FALSE(numero.intersects(HuellaMarcador(MarcadorEnCaja(0, 0))));
}

// ---- PintarSesion ----

class PintarSesionTest : public PinturaTest {
 protected:
  int Dibuja(TFormatoHorario& f, TTipoVista vista, int entidad, int ordinal, int sesion) {
    g_ = DisponerRejilla(f, vista, {}, Mide);
    imagen_ = QImage(200, 60, QImage::Format_RGB32);
    imagen_.fill(Qt::white);
    QPainter canvas(&imagen_);
    const TPinturaVista pintura(g_, f, v_, estado_);
    return PintarSesion(canvas, pintura, kCelda, entidad, ordinal, 0, 0, sesion, kCelda);
  }
  const QRect kCelda{0, 0, 150, 48};
};

TEST_F(PintarSesionTest, ResultadosDeUnaSesion) {
  Escuela(fixtures::Escuela::Pequena);
  const int mat = Coloca(Linea(k1A, kMat), 0, 0);
  struct Caso {
    const char* que;
    int entidad, ordinal, sesion;
    bool acumular;
    int resultado;
    bool texto;
  } casos[] = {
      {"its teacher's session", kMat01, 0, mat, false, 1, true},
      {"a second one", kMat01, 1, mat, false, 1, true},
      {"another teacher's", kMat01 + 1, 0, mat, false, -1, false},
      {"an empty cell", kMat01, 0, -1, false, -2, false},
      {"accumulated groups: only the first", kMat01, 1, mat, true, -2, false},
      {"accumulated groups: the first", kMat01, 0, mat, true, 1, true},
      {"past the session list", kMat01, 0, gUltimaSesion + 1, false, -1, false},
      {"past the capacity", kMat01, 0, gMaxSesiones + 5, false, -1, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    TFormatoHorario f = Formato(kFormatoProfesor);
    f.AcumularGrupos = c.acumular;
    EXPECT_EQ(Dibuja(f, kVistaProfe, c.entidad, c.ordinal, c.sesion), c.resultado);
    EXPECT_EQ(Oscuros(24, 4, 110, 20) > 0, c.texto);
  }
}

// The subject's colours only with "Ver en color" and a subject in use; the
// connection bands only with colours.
TEST_F(PintarSesionTest, ColoresDeAsignaturaYBandasDeConexion) {
  Escuela(fixtures::Escuela::Pequena);
  const int mat = Coloca(Linea(k1A, kMat), 0, 0);
  gNomAsig[kMat].COLORFONDO = 0x0000FFFF;  // yellow
  gNomAsig[kMat].COLORFUENT = 0x00FF0000;  // blue
  constexpr int kCon = 7, kFlex = 8;
  gConexiones[kCon].COLORFONDO = 0x00FF00FF;   // magenta
  gConexiones[kFlex].COLORFONDO = 0x00808000;  // teal
  const QColor amarillo(255, 255, 0), magenta(255, 0, 255), verdeAzulado(0, 128, 128);
  struct Caso {
    const char* que;
    bool color;
    int asig, ncon, nconflex;
    QColor fondo, banda, bandaFlex;
  } casos[] = {
      {"colours", true, kMat, kCon, kFlex, amarillo, magenta, verdeAzulado},
      {"no colours", false, kMat, kCon, kFlex, kBlanco, kBlanco, kBlanco},
      {"a subject past the count", true, kMaterias + 5, kVacio, kVacio, kBlanco, kBlanco, kBlanco},
      {"a negative subject, connections past the table", true, -3, gMaxConexiones, -2, kBlanco, kBlanco, kBlanco},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    gSesiones[mat].asig = c.asig;
    gSesiones[mat].NCON = static_cast<std::int16_t>(c.ncon);
    gSesiones[mat].NCONFLEX = static_cast<std::int16_t>(c.nconflex);
    TFormatoHorario f = Formato(kFormatoProfesor);
    f.EnColor = c.color;
    ASSERT_EQ(Dibuja(f, kVistaProfe, kMat01, 0, mat), 1);
    EXPECT_EQ(Pixel(62, 6), c.fondo) << "the element's background";
    EXPECT_EQ(Pixel(17, 20), c.banda);
    EXPECT_EQ(Pixel(11, 20), c.bandaFlex);
    EXPECT_EQ(Pixel(11, 2), kBlanco) << "the bands start 4 pixels down";
  }
}

// An empty cell writes only the preference code, in black.
TEST_F(PintarSesionTest, UnaCeldaVaciaEscribeSuPreferencia) {
  Escuela(fixtures::Escuela::Pequena);
  gProfes[kMat01].cuadro[0] = 'z';
  TFormatoHorario f = Formato(kFormatoProfesor);
  EXPECT_EQ(Dibuja(f, kVistaProfe, kMat01, 0, -1), -2);
  EXPECT_EQ(Oscuros(0, 0, 150, 48), 0) << "no Pref element";
  CopiaTexto(f.CodigosCelda[2], "Pref");
  f.RectCelda[2] = {0, 24, 20, 44};
  EXPECT_EQ(Dibuja(f, kVistaProfe, kMat01, 0, -1), -2);
  EXPECT_GT(Oscuros(20, 24, 40, 44), 0);
  EXPECT_EQ(Dibuja(f, kVistaProfe, kMat01, 1, -1), -2);
  EXPECT_EQ(Oscuros(20, 24, 40, 44), 0) << "only for the first";
}

// ---- texts whole in their boxes, on the grid widget ----

// Every text the painter hands to Qt, with the font it is written in and
// where its baseline starts on the device.
struct TextoPintado {
  QString texto;
  QFont fuente;
  QPointF punto;
  int Ancho() const { return QFontMetrics(fuente).horizontalAdvance(texto); }
};

class MotorQueAnota : public QPaintEngine {
 public:
  MotorQueAnota() : QPaintEngine(QPaintEngine::AllFeatures) {}
  std::vector<TextoPintado> textos;

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& estado) override {
    if (estado.state() & QPaintEngine::DirtyTransform) transformacion_ = estado.transform();
  }
  void drawTextItem(const QPointF& punto, const QTextItem& item) override {
    textos.push_back({item.text(), item.font(), transformacion_.map(punto)});
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  void drawRects(const QRectF*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  Type type() const override { return QPaintEngine::User; }

 private:
  QTransform transformacion_;
};

// A device of the widget's size and resolution that keeps what is written
// on it.
class HojaQueAnota : public QPaintDevice {
 public:
  explicit HojaQueAnota(const QWidget& como) : tamano_(como.size()), dpiX_(como.logicalDpiX()), dpiY_(como.logicalDpiY()) {}
  QPaintEngine* paintEngine() const override { return &motor_; }
  const std::vector<TextoPintado>& Textos() const { return motor_.textos; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return tamano_.width();
      case PdmHeight: return tamano_.height();
      case PdmDpiX:
      case PdmPhysicalDpiX: return dpiX_;
      case PdmDpiY:
      case PdmPhysicalDpiY: return dpiY_;
      case PdmDepth: return 32;
      case PdmNumColors: return INT_MAX;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return QPaintDevice::metric(m);
    }
  }

 private:
  QSize tamano_;
  int dpiX_, dpiY_;
  mutable MotorQueAnota motor_;
};

// The grid widget of a view, shown offscreen, and what it writes when it
// paints itself.
class TextosRejillaTest : public PinturaTest {
 protected:
  std::vector<TextoPintado> TextosDeLaRejilla(TFormatoHorario& f, TTipoVista vista, std::vector<int> filas = {}) {
    TDrawGrid rejilla(nullptr);
    rejilla.EstadoVista = [this] { return estado_; };
    rejilla.resize(kAnchoRejilla, kAltoRejilla);
    rejilla.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&rejilla));
    rejilla.Disponer(f, vista, std::move(filas));
    g_ = rejilla.Geometria();
    v_ = rejilla.Ventana();
    HojaQueAnota hoja(*rejilla.viewport());
    rejilla.viewport()->render(&hoja);
    return hoja.Textos();
  }

  // The texts whose line starts inside the rectangle, left to right.
  static std::vector<TextoPintado> En(const std::vector<TextoPintado>& textos, const QRect& rect) {
    std::vector<TextoPintado> dentro;
    for (const TextoPintado& t : textos)
      if (rect.contains(t.punto.toPoint())) dentro.push_back(t);
    std::sort(dentro.begin(), dentro.end(), [](const auto& a, const auto& b) { return a.punto.x() < b.punto.x(); });
    return dentro;
  }

  static std::vector<std::string> Cadenas(const std::vector<TextoPintado>& textos) {
    std::vector<std::string> cadenas;
    for (const TextoPintado& t : textos) cadenas.push_back(t.texto.toStdString());
    return cadenas;
  }

  static constexpr int kAnchoRejilla = 900, kAltoRejilla = 500;
};

QFont Estrecha(QFont fuente, int estrecho) {
  fuente.setStretch(estrecho);
  return fuente;
}

// Group 1A's mathematics on Monday's first hour, its teacher MAT01 beside
// the subject: in the default element of 40 pixels the teacher is written
// whole (condensed as far as it needs), in a wide one whole as it is, and
// in one too narrow even condensed as its beginning with "…"; every text
// ends inside its element.
TEST_F(TextosRejillaTest, ElProfesorEnteroEnSuElemento) {
  Escuela(fixtures::Escuela::Pequena);
  CopiaTexto(gProfes[kMat01].ABREV, "MAT01");
  Coloca(Linea(k1A, kMat), 0, 0);
  estado_.EntidadActual = k1A;
  const QFont fuente = QFontDe(Formato(kFormatoGrupo).Fuentes[1]);
  const int estrechoCorto = QFontMetrics(Estrecha(fuente, kEstrechoMinimo)).horizontalAdvance(QStringLiteral("MA…"));
  ASSERT_LE(QFontMetrics(Estrecha(fuente, kEstrechoMinimo)).horizontalAdvance(QStringLiteral("MAT01")), 40)
      << "the grid's font writes five letters in the default element";
  const struct {
    const char* que;
    int ancho;  // of the teacher's element
    std::string esperado;
    bool estrecho;  // condensed, or as it is
  } casos[] = {
      {"the default element", 40, "MAT01", true},
      {"a wide element", 120, "MAT01", false},
      {"an element for two letters", estrechoCorto, "MA…", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    TFormatoHorario f = Formato(kFormatoGrupo);
    CopiaTexto(f.CodigosCelda[1], "Pr4");
    f.RectCelda[1] = {48, 4, 48 + c.ancho, 20};
    f.AnchoCelda = std::max(f.AnchoCelda, 48 + c.ancho + 4);
    const std::vector<TextoPintado> textos = TextosDeLaRejilla(f, kVistaGrupo);
    const Caja caja = CajaDia(0, 0, 0);
    const std::vector<TextoPintado> enCaja = En(textos, QRect(caja.l, caja.t, caja.r - caja.l, caja.b - caja.t));
    ASSERT_EQ(Cadenas(enCaja), (std::vector<std::string>{"MAT", c.esperado}));
    const TextoPintado& profe = enCaja[1];
    EXPECT_EQ(profe.fuente.stretch() < kEstrechoNormal && profe.fuente.stretch() != 0, c.estrecho)
        << profe.fuente.stretch();
    EXPECT_GE(profe.fuente.stretch() == 0 ? kEstrechoNormal : profe.fuente.stretch(), kEstrechoMinimo);
    EXPECT_EQ(static_cast<int>(profe.punto.x()), caja.l + 20 + 48);
    EXPECT_LE(profe.Ancho(), c.ancho) << "ends inside its element";
  }
}

// The day headings of a group's week: whole in the default columns; in
// columns narrower than the names, the three letters of each, never a name
// cut inside a letter.
TEST_F(TextosRejillaTest, LosDiasEnterosOAbreviados) {
  Escuela(fixtures::Escuela::Pequena);
  const char* const nombres[] = {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES"};
  ASSERT_EQ(gNumDias, static_cast<int>(std::size(nombres)));
  for (int d = 0; d < gNumDias; ++d) CopiaTexto(gNombresDias[d], nombres[d]);
  estado_.EntidadActual = k1A;
  const QFontMetrics medida(QFontDe(Formato(kFormatoGrupo).Fuentes[kFuenteBase]));
  int corto = 0, entero = 0;
  for (const char* nombre : nombres) {
    corto = std::max(corto, medida.horizontalAdvance(QString::fromLatin1(nombre, 3)));
    entero = std::max(entero, medida.horizontalAdvance(QString::fromLatin1(nombre)));
  }
  for (const char* nombre : nombres)
    ASSERT_GT(medida.horizontalAdvance(QString::fromLatin1(nombre)), corto + 2) << nombre;
  const struct {
    const char* que;
    int ancho;  // of a day's heading, from its margin to the column's end
    std::vector<std::string> esperados;
  } casos[] = {
      {"wide columns", entero, {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES"}},
      {"narrow columns", corto + 2, {"LUN", "MAR", "MIE", "JUE", "VIE"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    TFormatoHorario f = Formato(kFormatoGrupo);
    // A column is the cell less its grid line; the name starts 5 pixels in.
    f.AnchoCelda = c.ancho + 5 + 1 - 20;
    const std::vector<TextoPintado> textos = TextosDeLaRejilla(f, kVistaGrupo);
    const QRect cabecera(0, 0, kAnchoRejilla, g_.AltoFilas[0]);
    const std::vector<TextoPintado> dias = En(textos, cabecera);
    EXPECT_EQ(Cadenas(dias), c.esperados);
    for (std::size_t d = 0; d < dias.size(); ++d) {
      const QRect columna = RectCeldaRejilla(g_, v_, static_cast<int>(d) + 1, 0);
      EXPECT_LE(dias[d].punto.x() + dias[d].Ancho(), columna.right() + 1) << c.esperados[d];
    }
  }
}

// Fitted to the window ("Ajustar a la ventana"), the cells of a group's week
// fill the grid's client area and follow it when the grid is resized; the
// subject's name, shortened with "…" in the layout's 40-pixel element, is
// written whole in the element grown with its cell.
TEST_F(TextosRejillaTest, AjustadaALaVentanaLlenaLaRejillaYEscribeElNombreEntero) {
  Escuela(fixtures::Escuela::Pequena);
  const char kNombre[] = "GEOGRAFIA";
  CopiaTexto(gNomAsig[kMat].NOMBRE, kNombre);
  Coloca(Linea(k1A, kMat), 0, 0);
  estado_.EntidadActual = k1A;
  TFormatoHorario f = Formato(kFormatoGrupo);
  CopiaTexto(f.CodigosCelda[0], "As40");
  const QFont fuente = QFontDe(f.Fuentes[0]);
  const int anchoNombre = QFontMetrics(fuente).horizontalAdvance(QString::fromLatin1(kNombre));
  ASSERT_GT(QFontMetrics(Estrecha(fuente, kEstrechoMinimo)).horizontalAdvance(QString::fromLatin1(kNombre)), 40)
      << "the name does not fit the layout's element even condensed";

  const auto nombreEnCaja = [this](const std::vector<TextoPintado>& textos) {
    const Caja caja = CajaDia(0, 0, 0);
    const std::vector<TextoPintado> enCaja = En(textos, QRect(caja.l, caja.t, caja.r - caja.l, caja.b - caja.t));
    return enCaja.empty() ? TextoPintado{} : enCaja.front();
  };
  const TextoPintado corto = nombreEnCaja(TextosDeLaRejilla(f, kVistaGrupo));
  EXPECT_TRUE(corto.texto.endsWith(QChar(0x2026))) << corto.texto.toStdString();
  EXPECT_TRUE(QString::fromLatin1(kNombre).startsWith(corto.texto.chopped(1))) << corto.texto.toStdString();

  f.AjustarVentana = 1;
  TDrawGrid rejilla(nullptr);
  rejilla.EstadoVista = [this] { return estado_; };
  rejilla.resize(kAnchoRejilla, kAltoRejilla);
  rejilla.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&rejilla));
  rejilla.Disponer(f, kVistaGrupo, {});
  // Resized larger, then smaller again: the cells follow.
  for (const QSize tamano : {QSize(1200, 800), QSize(1600, 1000), QSize(1300, 700)}) {
    SCOPED_TRACE(tamano.width());
    rejilla.resize(tamano);
    QApplication::processEvents();
    g_ = rejilla.Geometria();
    v_ = rejilla.Ventana();
    const QSize cliente = rejilla.viewport()->size();
    EXPECT_LE(AnchoTotal(g_), cliente.width());
    EXPECT_GT(AnchoTotal(g_), cliente.width() - g_.Columnas());
    EXPECT_LE(AltoTotal(g_), cliente.height());
    EXPECT_GT(AltoTotal(g_), cliente.height() - g_.Filas());
    // Nothing is left to scroll in a grid that fits.
    EXPECT_EQ(v_.ColumnaIzq, 1);
    EXPECT_EQ(v_.FilaSup, 1);
    ASSERT_LE(anchoNombre, static_cast<int>(40 * g_.EscalaAncho)) << "the grown element holds the name";
    HojaQueAnota hoja(*rejilla.viewport());
    rejilla.viewport()->render(&hoja);
    const TextoPintado entero = nombreEnCaja(hoja.Textos());
    EXPECT_EQ(entero.texto.toStdString(), kNombre);
    EXPECT_TRUE(entero.fuente.stretch() == 0 || entero.fuente.stretch() == kEstrechoNormal) << entero.fuente.stretch();
    EXPECT_EQ(static_cast<int>(entero.punto.x()), CajaDia(0, 0, 0).l + 20 + static_cast<int>(4 * g_.EscalaAncho));
  }
  EXPECT_EQ(f.AnchoCelda, Formato(kFormatoGrupo).AnchoCelda) << "the layout keeps its own cell";
}

// ---- a damaged timetable ----

// Indices from the session list, the layout and the state that point
// outside their arrays paint as empty cells, never outside them.
TEST_F(PinturaTest, IndicesFueraDeSusTablasNoSePintan) {
  Escuela(fixtures::Escuela::Pequena);
  const int mat = Coloca(Linea(k1A, kMat), 0, 0);
  gGrupos[k1A].ocupacion[2] = gUltimaSesion + 1;  // Monday, second hour
  gGrupos[k1A].ocupacion[4] = gMaxSesiones + 7;
  gSesiones[mat].linea = gMaxLineas + 3;
  gSesiones[mat].siguiente = gMaxSesiones + 1;
  gSesiones[mat].asig = -5;
  gSesiones[mat].NCON = 30000;
  estado_.EntidadActual = k1A;
  estado_.Permutacion[1] = gMaxSesiones + 2;
  estado_.Permutacion[2] = -7;
  TFormatoHorario f = Formato(kFormatoGrupo);
  f.EnColor = 1;
  f.SesionSeleccionada = gMaxSesiones + 9;
  CopiaTexto(f.CodigosCelda[2], "Con");
  f.RectCelda[2] = {90, 4, 120, 20};
  Pinta(f, kVistaGrupo);
  for (const int h : {2, 4}) {
    const Caja vacia = CajaDia(0, 0, h);
    EXPECT_EQ(Pixel(vacia.l + 6, vacia.b - 6), kBlanco) << h;
  }
  estado_.EntidadActual = gNumGrupos;
  Pinta(f, kVistaGrupo);
  const QRect celda = RectCeldaRejilla(g_, v_, 1, 1);
  EXPECT_EQ(Pixel(celda.left() + 3, celda.top() + 3), kCabecera) << "an entity past the count";
}

}  // namespace
