// The geometry of the timetable grids, hand-checked in pixels, and the hit
// tests on it.
#include "solutions/datos/rejilla.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/modelo_fixture.h"

namespace {

// Every caption character is 7 pixels wide: "00:00-00:00" measures 77.
constexpr int kAnchoLetra = 7;
int Mide(std::string_view texto) { return kAnchoLetra * static_cast<int>(texto.size()); }

// One grid line between cells.
constexpr int kLinea = 1;

class RejillaTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    gMarcosUsados[0] = 1;
    gMarcosUsados[1] = 0;
  }

  static void Fila(int marco, int franja, int minuto, int duracion, const char* etiqueta = "") {
    TFilaHoras& f = gTablaHoras[marco][franja];
    f.minutoInicio = minuto;
    f.minutosDuracion = duracion;
    std::strcpy(f.etiqueta, etiqueta);
  }

  static void DosMarcos() {
    gDosMarcos = 1;
    gMarcosUsados[0] = gMarcosUsados[1] = 1;
  }

  // The defaults: 2 lines of 24 pixels (cells 48 high), 92 + 20 wide,
  // every hour of the day shown, the grid font Arial 10.
  static TFormatoHorario Formato(TipoFormato tipo) {
    TFormatoHorario f;
    f.Tipo = tipo;
    FormatoHorarioPorDefecto(f, kDefectoTodo);
    return f;
  }

  static TGeometriaRejilla Disponer(TFormatoHorario& f, TTipoVista vista, std::vector<int> entidades = {}) {
    return DisponerRejilla(f, vista, std::move(entidades), Mide);
  }

  // The positions or extents of the even half-slots below n.
  static std::vector<int> Pares(const TablaRejilla& t, int marco, int n) {
    std::vector<int> v;
    for (int i = 0; i < n; i += 2) v.push_back(t[marco][i]);
    return v;
  }

  static void Entidades(TEntidad* array, int& cuenta, int n) {
    for (int i = 0; i < n; ++i) array[i].ID = i;
    cuenta = n;
  }

  static int Sesion(int s, int marco) {
    gSesiones[s].marco = static_cast<char>(marco);
    gUltimaSesion = std::max(gUltimaSesion, s);
    return s;
  }

  static void Ocupa(TEntidad& e, int capa, int dia, int franja, int sesion) {
    e.ocupacion[capa * gRanurasMax + dia * gHorasDia * 2 + franja] = sesion;
  }
};

// A day of six one-hour periods: 8:00 (its label "Primera hora"), a
// 7-minute period at 9:00, 9:30, 11:00 after a 30-minute break, a two-hour
// lunch row at 12:00 ("Comida") and 15:30 after 90 more minutes.
void HorasDeUnDia() {
  gHorasDia = 6;
  const struct {
    int minuto, duracion;
    const char* etiqueta;
  } filas[] = {{480, 60, "Primera hora"}, {540, 7, ""}, {570, 60, ""},
               {660, 60, ""}, {720, 120, "Comida"}, {930, 60, ""}};
  for (int i = 0; i < 6; ++i) {
    TFilaHoras& f = gTablaHoras[0][2 * i];
    f.minutoInicio = filas[i].minuto;
    f.minutosDuracion = filas[i].duracion;
    std::strcpy(f.etiqueta, filas[i].etiqueta);
  }
}

TEST_F(RejillaTest, FilasDeUnaVistaIndividual) {
  HorasDeUnDia();
  TFormatoHorario f = Formato(kFormatoProfesor);
  const TGeometriaRejilla g = Disponer(f, kVistaProfe);

  // 0.8 pixels a minute: 8:00 is 384. The 7-minute row (5 pixels) grows to
  // one line (24), pushing every later row 19 down; the 30-minute break
  // stays; of the 90 minutes after lunch one hour (48) goes.
  EXPECT_EQ(Pares(g.PosRejilla, 0, 12), (std::vector<int>{384, 432, 475, 547, 595, 715}));
  EXPECT_EQ(Pares(g.TamRejilla, 0, 12), (std::vector<int>{48, 24, 48, 48, 96, 48}));
  EXPECT_EQ(g.PosRejilla[0][1], kSinGeometria);
  EXPECT_EQ(g.PosRejilla[1][0], kSinGeometria);
  EXPECT_FLOAT_EQ(g.PixelesMinutoFilas, 0.8f);

  // "Primera hora" is the widest caption (84); an unlabelled row measures 77.
  EXPECT_EQ(g.AnchoColumnaHoras, 86);
  EXPECT_EQ(g.AnchoColumnas, (std::vector<int>{94, 111, 111, 111, 111, 111}));
  // Each row reaches the next one's start; the last keeps its extent.
  EXPECT_EQ(g.AltoFilas, (std::vector<int>{21, 48, 43, 72, 48, 120, 48}));
  EXPECT_EQ(g.AltoTexto, 17);
  EXPECT_EQ(g.NumHorasVistas, 6);
}

TEST_F(RejillaTest, LaUltimaHoraSeCortaALasHorasDelDia) {
  HorasDeUnDia();
  TFormatoHorario f = Formato(kFormatoProfesor);
  f.HoraDesde = 3;
  f.HoraHasta = 9;
  const TGeometriaRejilla g = Disponer(f, kVistaProfe);
  EXPECT_EQ(f.HoraHasta, 6);
  EXPECT_EQ(g.K, 4);
  EXPECT_EQ(g.NumHorasVistas, 4);
  // Four periods from the third; "Primera hora" is not shown, so not measured.
  EXPECT_EQ(g.AltoFilas, (std::vector<int>{21, 72, 48, 120, 48}));
  EXPECT_EQ(g.AnchoColumnas[0], 87);
}

TEST_F(RejillaTest, MediasHorasYColumnaDeHorasOculta) {
  gHorasDia = 2;
  gMediasHoras = 1;
  Fila(0, 0, 480, 30);
  Fila(0, 1, 510, 30);
  Fila(0, 2, 660, 30);
  Fila(0, 3, 690, 30);
  TFormatoHorario f = Formato(kFormatoGrupo);
  f.OcultarColumnaHoras = 1;
  const TGeometriaRejilla g = Disponer(f, kVistaGrupo);
  // An hour is two cells (1.6 pixels a minute); the 2-hour gap goes whole.
  EXPECT_EQ(g.Paso, 1);
  EXPECT_EQ(std::vector<int>(g.PosRejilla[0].begin(), g.PosRejilla[0].begin() + 4),
            (std::vector<int>{768, 816, 864, 912}));
  EXPECT_EQ(g.AltoFilas, (std::vector<int>{21, 48, 48, 48, 48}));
  EXPECT_EQ(g.AnchoColumnas[0], 0);
}

// Three periods of both frames, the second half an hour later.
void DosMarcosDeTresHoras() {
  gHorasDia = 3;
  for (int i = 0; i < 3; ++i) {
    gTablaHoras[0][2 * i].minutoInicio = 480 + 60 * i;
    gTablaHoras[1][2 * i].minutoInicio = 510 + 60 * i;
    gTablaHoras[0][2 * i].minutosDuracion = gTablaHoras[1][2 * i].minutosDuracion = 60;
  }
}

TEST_F(RejillaTest, DosMarcosEnUnaVistaIndividual) {
  DosMarcos();
  DosMarcosDeTresHoras();
  std::strcpy(gTablaHoras[1][0].etiqueta, "Entrada de tarde");  // 16 letters, 112
  TFormatoHorario f = Formato(kFormatoAula);
  const TGeometriaRejilla g = Disponer(f, kVistaAula);
  EXPECT_EQ(Pares(g.PosRejilla, 0, 6), (std::vector<int>{384, 432, 480}));
  EXPECT_EQ(Pares(g.PosRejilla, 1, 6), (std::vector<int>{408, 456, 504}));
  // Both frames' captions side by side; the last row reaches the end of the
  // later frame's last period.
  EXPECT_EQ(g.AnchoColumnaHoras, 79);
  EXPECT_EQ(g.AnchoColumnas[0], 77 + 112 + 10);
  EXPECT_EQ(g.AltoFilas, (std::vector<int>{21, 48, 48, 72}));
}

// Two days of three periods; 40 + 20 pixels a cell, one pixel a minute. Both
// frames break for an hour before the third period.
void DosMarcosConDescanso() {
  DosMarcosDeTresHoras();
  gNumDias = 2;
  gTablaHoras[0][4].minutoInicio = 660;
  gTablaHoras[1][4].minutoInicio = 690;
}

TEST_F(RejillaTest, ColumnasDeLaVistaDeTodos) {
  DosMarcos();
  DosMarcosConDescanso();
  TFormatoHorario f = Formato(kFormatoProfesores);
  f.AnchoCelda = 40;
  const TGeometriaRejilla g = Disponer(f, kVistaProfes, {2, 0, 1});
  // Day 0 runs from 0; the break's hour is gone; day 1 starts 10 minutes
  // after the end of day 0 (the second frame's, at 210); its own break goes too.
  EXPECT_EQ(Pares(g.PosRejilla, 0, 12), (std::vector<int>{0, 60, 120, 220, 280, 340}));
  EXPECT_EQ(Pares(g.PosRejilla, 1, 12), (std::vector<int>{30, 90, 150, 250, 310, 370}));
  EXPECT_EQ(Pares(g.TamRejilla, 0, 12), (std::vector<int>(6, 60)));
  EXPECT_EQ(g.PosRejilla[0][12], kSinGeometria);
  // Names column 15 text lines; each column up to the next one's start (the
  // last of day 0 holds the 40 pixels to day 1); the very last reaches the
  // second frame's end.
  EXPECT_EQ(g.AnchoColumnas, (std::vector<int>{255, 60, 60, 100, 60, 60, 90}));
  EXPECT_EQ(g.AltoFilas, (std::vector<int>{51, 47, 47, 47}));
}

TEST_F(RejillaTest, UnSoloMarcoYMediaHoraEnLaVistaDeTodos) {
  gNumDias = 2;
  gHorasDia = 1;
  gMediasHoras = 1;
  Fila(0, 0, 480, 30);
  Fila(0, 1, 510, 20);
  TFormatoHorario f = Formato(kFormatoGrupos);
  const TGeometriaRejilla g = Disponer(f, kVistaGrupos, {0});
  // 112 pixels a cell, two cells an hour: 3.73 a minute, cut toward zero
  // (20 minutes are 74). Day 0 ends at 186; day 1 starts 10 minutes (37) on.
  EXPECT_EQ(std::vector<int>(g.PosRejilla[0].begin(), g.PosRejilla[0].begin() + 4),
            (std::vector<int>{0, 112, 223, 335}));
  EXPECT_EQ(std::vector<int>(g.TamRejilla[0].begin(), g.TamRejilla[0].begin() + 4),
            (std::vector<int>{112, 74, 112, 74}));
  EXPECT_EQ(g.AnchoColumnas, (std::vector<int>{68, 112, 111, 112, 74}));
  EXPECT_EQ(g.AltoFilas, (std::vector<int>{34, 47}));
}

// Fitted to an area, the cells of a single view grow until one more pixel
// would pass its width: a Monday-to-Friday week of the hours above (the
// captions column 12 letters, 94 pixels) in 1000 pixels takes columns of
// 180 and its lines, 999 pixels in all; the elements grow with the cell.
TEST_F(RejillaTest, AjustadaALaVentanaLasColumnasLlenanElAncho) {
  HorasDeUnDia();
  gNumDias = 5;
  TFormatoHorario f = Formato(kFormatoGrupo);
  const TGeometriaRejilla g = DisponerRejilla(f, kVistaGrupo, {}, Mide, TAreaRejilla{1000, 1000});
  EXPECT_EQ(g.AnchoColumnas, (std::vector<int>{94, 180, 180, 180, 180, 180}));
  EXPECT_EQ(AnchoTotal(g), 999);
  EXPECT_EQ(g.AnchoCelda, 181);
  EXPECT_FLOAT_EQ(g.EscalaAncho, 161.0f / 92.0f);
  // The layout itself is left as it was: the fit is the view's, not the cell's.
  EXPECT_EQ(f.AnchoCelda, 92);
  EXPECT_EQ(f.AltoLinea, 24);
}

// Across and down, in single and all-entities views, with one or two time
// frames and shortened breaks: the grid never passes the area, and misses it
// by less than a pixel for each of its columns or rows; an area smaller than
// the grid as laid out keeps the layout's cells on that axis.
TEST_F(RejillaTest, AjustadaALaVentanaNuncaPasaNiSeQuedaCorta) {
  HorasDeUnDia();
  gNumDias = 5;
  const struct {
    const char* que;
    TipoFormato formato;
    TTipoVista vista;
    bool dosMarcos;
    TAreaRejilla area;
    bool llenaAncho, llenaAlto;
  } casos[] = {
      {"un profesor en pantalla grande", kFormatoProfesor, kVistaProfe, false, {1420, 950}, true, true},
      {"un profesor con dos marcos", kFormatoProfesor, kVistaProfe, true, {1420, 950}, true, true},
      {"un grupo en pantalla justa", kFormatoGrupo, kVistaGrupo, false, {700, 700}, true, true},
      {"todos los grupos", kFormatoGrupos, kVistaGrupos, false, {6000, 600}, true, true},
      {"todos los profesores, dos marcos", kFormatoProfesores, kVistaProfes, true, {7000, 600}, true, true},
      {"un profesor en una ventana pequena", kFormatoProfesor, kVistaProfe, false, {300, 200}, false, false},
      {"todos los grupos, ancho corto", kFormatoGrupos, kVistaGrupos, false, {900, 600}, false, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    gDosMarcos = 0;
    gMarcosUsados[1] = 0;
    if (c.dosMarcos) {
      DosMarcos();
      for (int h = 0; h < 12; h += 2) Fila(1, h, gTablaHoras[0][h].minutoInicio + 30, 60);
    }
    TFormatoHorario f = Formato(c.formato);
    const std::vector<int> filas = {0, 1, 2};
    const TGeometriaRejilla comoEsta = DisponerRejilla(f, c.vista, filas, Mide);
    const TGeometriaRejilla g = DisponerRejilla(f, c.vista, filas, Mide, c.area);
    EXPECT_GE(g.AnchoCelda, comoEsta.AnchoCelda);
    EXPECT_GE(g.AltoCelda, comoEsta.AltoCelda);
    EXPECT_EQ(g.Columnas(), comoEsta.Columnas());
    EXPECT_EQ(g.Filas(), comoEsta.Filas());
    if (c.llenaAncho) {
      EXPECT_LE(AnchoTotal(g), c.area.Ancho);
      EXPECT_GT(AnchoTotal(g), c.area.Ancho - g.Columnas());
    } else {
      EXPECT_EQ(g.AnchoColumnas, comoEsta.AnchoColumnas);
      EXPECT_FLOAT_EQ(g.EscalaAncho, 1.0f);
    }
    if (c.llenaAlto) {
      EXPECT_LE(AltoTotal(g), c.area.Alto);
      EXPECT_GT(AltoTotal(g), c.area.Alto - g.Filas());
    } else {
      EXPECT_EQ(g.AltoFilas, comoEsta.AltoFilas);
      EXPECT_EQ(g.AltoLinea, f.AltoLinea);
    }
    EXPECT_EQ(g.AltoLinea, g.AltoCelda / f.NumLineas);
    EXPECT_FLOAT_EQ(g.EscalaAlto, static_cast<float>(g.AltoLinea) / static_cast<float>(f.AltoLinea));
  }
}

// Fitted, the names column of all the groups widens to the longest
// abbreviation and its margin (10 letters, 75 pixels, against the layout's
// 68), up to a third of the area, never below the layout's.
TEST_F(RejillaTest, AjustadaLaColumnaDeNombresMuestraElNombreMasLargo) {
  HorasDeUnDia();
  Entidades(gGrupos, gNumGrupos, 3);
  CopiaTexto(gGrupos[1].ABREV, "1ESO-BILIN");
  TFormatoHorario f = Formato(kFormatoGrupos);
  const std::vector<int> filas = {0, 1, 2};
  ASSERT_EQ(DisponerRejilla(f, kVistaGrupos, filas, Mide).AnchoColumnas.at(0), 68);
  const struct {
    int ancho, columna;
  } casos[] = {{6000, 75}, {210, 70}, {150, 68}};
  for (const auto& c : casos)
    EXPECT_EQ(DisponerRejilla(f, kVistaGrupos, filas, Mide, TAreaRejilla{c.ancho, 600}).AnchoColumnas.at(0),
              c.columna)
        << c.ancho;
}

TEST_F(RejillaTest, AltoTextoDeLaFuente) {
  const struct {
    Fuente fuente;
    int alto;
  } casos[] = {
      {FuenteDe("Arial", 10), 17}, {FuenteDe("Arial", 8), 14},  {FuenteDe("Arial", 12), 21},
      {FuenteDe("Arial", 32), 57}, {Fuente{}, 17},
  };
  for (const auto& c : casos) EXPECT_EQ(AltoTexto(c.fuente), c.alto) << c.fuente.puntos;
}

TEST_F(RejillaTest, UnFormatoMaloSeAcotaYSeGuarda) {
  HorasDeUnDia();
  const struct {
    const char* que;
    int desde, hasta, lineas, alto, ancho;
    int desdeAcotado, hastaAcotado, lineasAcotadas, altoAcotado, anchoAcotado;
  } casos[] = {
      {"first after last", 5, 3, 2, 24, 92, 3, 3, 2, 24, 92},
      {"no hours", 0, 0, 2, 24, 92, 1, 1, 2, 24, 92},
      {"negative first", -3, 4, 2, 24, 92, 1, 4, 2, 24, 92},
      {"past the day", 8, 99, 2, 24, 92, 6, 6, 2, 24, 92},
      {"no lines", 1, 6, 0, 24, 92, 1, 6, 1, 24, 92},
      {"too many lines", 1, 6, 20, 24, 92, 1, 6, 10, 24, 92},
      {"zero line height", 1, 6, 2, 0, 92, 1, 6, 2, 1, 92},
      {"negative width", 1, 6, 2, 24, -25, 1, 6, 2, 24, 1},
  };
  for (const auto& c : casos) {
    for (TTipoVista vista : {kVistaProfe, kVistaProfes}) {
      TFormatoHorario f = Formato(kFormatoProfesor);
      f.HoraDesde = c.desde;
      f.HoraHasta = c.hasta;
      f.NumLineas = c.lineas;
      f.AltoLinea = c.alto;
      f.AnchoCelda = c.ancho;
      const TGeometriaRejilla g = Disponer(f, vista, {0, 1});
      EXPECT_EQ(f.HoraDesde, c.desdeAcotado) << c.que;
      EXPECT_EQ(f.HoraHasta, c.hastaAcotado) << c.que;
      EXPECT_EQ(f.NumLineas, c.lineasAcotadas) << c.que;
      EXPECT_EQ(f.AltoLinea, c.altoAcotado) << c.que;
      EXPECT_EQ(f.AnchoCelda, c.anchoAcotado) << c.que;
      EXPECT_EQ(g.NumHorasVistas, c.hastaAcotado - c.desdeAcotado + 1) << c.que;
      const int periodos = g.NumHorasVistas * (vista == kVistaProfe ? 1 : gNumDias);
      EXPECT_EQ(vista == kVistaProfe ? g.Filas() : g.Columnas(), periodos + 1) << c.que;
      for (int m : g.AnchoColumnas) EXPECT_GE(m, 0) << c.que;
      for (int m : g.AltoFilas) EXPECT_GE(m, 0) << c.que;
    }
  }
}

TEST_F(RejillaTest, HorasSinOrdenNoDanMedidasNegativas) {
  gHorasDia = 3;
  Fila(0, 0, 600, 60);
  Fila(0, 2, 480, 60);
  Fila(0, 4, 540, 60);
  for (TTipoVista vista : {kVistaGrupo, kVistaGrupos}) {
    TFormatoHorario f = Formato(kFormatoGrupo);
    const TGeometriaRejilla g = Disponer(f, vista, {0});
    for (int m : g.AnchoColumnas) EXPECT_GE(m, 0) << vista;
    for (int m : g.AltoFilas) EXPECT_GE(m, 0) << vista;
  }
}

// With two frames where every group keeps the second, the grid is measured
// in that frame: its rows and columns are the periods of the second frame.
TEST_F(RejillaTest, SoloElSegundoMarcoEnUso) {
  DosMarcosDeTresHoras();
  gDosMarcos = 1;
  gMarcosUsados[0] = 0;
  gMarcosUsados[1] = 1;
  TFormatoHorario f = Formato(kFormatoProfesor);
  const TGeometriaRejilla individual = Disponer(f, kVistaProfe);
  EXPECT_EQ(individual.MarcoBase, 1);
  EXPECT_EQ(individual.AltoFilas, (std::vector<int>{21, 48, 48, 48}));
  EXPECT_EQ(individual.AnchoColumnas[0], 87);
  EXPECT_EQ(Pares(individual.PosRejilla, 0, 6), (std::vector<int>(3, kSinGeometria)));

  TFormatoHorario t = Formato(kFormatoProfesores);
  const TGeometriaRejilla todas = Disponer(t, kVistaProfes, {0});
  EXPECT_EQ(todas.AnchoColumnas[1], 112);
  EXPECT_EQ(todas.AltoFilas[0], 51);
}

// ---- hit tests ----

// A view laid out, the part of it on screen and the frame's current entity.
class ClicTest : public RejillaTest {
 protected:
  int Clic(int pista, int Y, int X) { return CeldaEnPunto(rejilla, ventana, formato, entidad, pista, Y, X); }

  void EsperaCelda(int dia, int franja, int marco, int sesion) const {
    EXPECT_EQ(formato.DiaSeleccionado, dia);
    EXPECT_EQ(formato.FranjaSeleccionada, franja);
    EXPECT_EQ(formato.Marco, marco);
    EXPECT_EQ(formato.SesionSeleccionada, sesion);
    EXPECT_EQ(formato.EntidadSeleccionada, entidad);
  }

  TFormatoHorario formato;
  TGeometriaRejilla rejilla;
  TVentanaRejilla ventana{1, 1, 3000, 2000};
  int entidad = 0;
};

// A room view of both frames on day 1 of three periods: the room's half-slot
// 0 holds a frame-1 session in layer 0 and a frame-0 session in layer 1.
// Column 0 is 77 + 77 + 10 wide, so day 0 starts at x = 165 and day 1 at
// 277; row 0 is 21 high, so the first row starts at y = 22. Frame 0 rows lie
// at 0, 48, 96 below the rows' top, frame 1 rows at 24, 72, 120.
class CeldaEnPuntoTest : public ClicTest {
 protected:
  static constexpr int kDia1 = 300;

  void SetUp() override {
    ClicTest::SetUp();
    DosMarcos();
    DosMarcosDeTresHoras();
    Entidades(gAulas, gNumAulas, 2);
    Entidades(gProfes, gNumProfes, 1);
    Ocupa(gAulas[1], 0, 1, 0, Sesion(0, 1));
    Ocupa(gAulas[1], 1, 1, 0, Sesion(1, 0));
    formato = Formato(kFormatoAula);
    rejilla = Disponer(formato, kVistaAula);
    entidad = 1;
  }

  // Y of a point y pixels below the rows' top.
  static int Y(int y) { return 21 + y; }
};

TEST_F(CeldaEnPuntoTest, UnaCeldaApiladaEligeElMarcoDeLoQueHay) {
  const struct {
    const char* que;
    int pista, y;
    int franja, marco, sesion;
  } casos[] = {
      {"8:15, only frame 0's row: its session", -1, 12, 0, 0, 1},
      {"8:40, both rows: frame 0 first", -1, 30, 0, 0, 1},
      {"9:15, frame 0's row empty: frame 1's session", -1, 60, 0, 1, 0},
      {"9:15 in frame 0", 0, 60, 2, 0, -1},
      {"8:40 in frame 1", 1, 30, 0, 1, 0},
      {"10:45, nothing: frame 0's row", -1, 132, 4, 0, -1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    formato.SesionSeleccionada = -11;
    ASSERT_EQ(Clic(c.pista, Y(c.y), kDia1), 1);
    EsperaCelda(1, c.franja, c.marco, c.sesion);
  }
}

TEST_F(CeldaEnPuntoTest, SinFilaDelMarcoPedidoNoHayCelda) {
  formato.DiaSeleccionado = 4;
  EXPECT_EQ(Clic(1, Y(12), kDia1), 0);  // frame 1 starts at 8:30
  EXPECT_EQ(Clic(-1, Y(190), kDia1), 0);  // below the last row of both
  EXPECT_EQ(formato.DiaSeleccionado, 4);
}

TEST_F(CeldaEnPuntoTest, ColumnaDeHorasYFilaDeCabecera) {
  ASSERT_EQ(Clic(-1, Y(60), 50), 1);  // the caption column: the first day
  EsperaCelda(0, 2, 0, -1);
  ASSERT_EQ(Clic(-1, 10, kDia1), 1);  // the header row: the first row
  EsperaCelda(1, 0, 0, 1);
  ventana.FilaSup = 2;  // scrolled one period down, on the empty day 0
  ASSERT_EQ(Clic(-1, 10, 200), 1);  // the first row on screen
  EsperaCelda(0, 2, 0, -1);
  ASSERT_EQ(Clic(-1, Y(60), 200), 1);  // 60 below 9:00
  EsperaCelda(0, 4, 0, -1);
}

TEST_F(CeldaEnPuntoTest, UnaCeldaCortadaPorElBordeNoSeElige) {
  // Day 1 spans x 277..387, the last row y 120..191.
  ventana = {1, 1, 350, 2000};
  EXPECT_EQ(Clic(-1, Y(30), kDia1), 0);
  EXPECT_EQ(Clic(-1, Y(30), 200), 1);
  ventana = {1, 1, 2000, 150};
  EXPECT_EQ(Clic(-1, 130, kDia1), 0);
  EXPECT_EQ(Clic(-1, 100, kDia1), 1);
  ventana = {1, 1, 388, 192};  // both end exactly at the border
  EXPECT_EQ(Clic(-1, 130, 380), 1);
}

TEST_F(CeldaEnPuntoTest, FueraDeLasCeldasOSinEntidadNoHayCelda) {
  EXPECT_EQ(Clic(-1, Y(30), 2000), 0);  // right of the last day
  EXPECT_EQ(Clic(-1, -1, kDia1), 0);
  for (int e : {-1, 2, gMaxAulas}) {
    entidad = e;
    EXPECT_EQ(Clic(-1, Y(30), kDia1), 0) << e;
  }
}

TEST_F(CeldaEnPuntoTest, UnTextoLibreDecideElMarcoComoUnaSesion) {
  TTextoLibre& t = gTextosLibres[5];
  t.posicion = 0 * 6 + 0;  // day 0, half-slot 0
  t.profe = 0;
  t.grupo = t.aula = kVacio;
  t.lineas[kLineasTextoLibre - 1][kLongLineaTextoLibre - 1] = 1;
  TFormatoHorario p = Formato(kFormatoProfesor);
  const TGeometriaRejilla g = Disponer(p, kVistaProfe);
  int profe = 0;
  // At 9:15 frame 0's row (9:00) is empty; frame 1's (8:30) holds the text.
  ASSERT_EQ(CeldaEnPunto(g, ventana, p, profe, -1, Y(60), 200), 1);
  EXPECT_EQ(p.FranjaSeleccionada, 0);
  EXPECT_EQ(p.Marco, 1);
  EXPECT_EQ(p.SesionSeleccionada, -1);
}

TEST_F(CeldaEnPuntoTest, UnGrupoSinContenidoCaeEnSuPropioMarco) {
  Entidades(gGrupos, gNumGrupos, 1);
  gGrupos[0].BANDAH = 1;
  TFormatoHorario p = Formato(kFormatoGrupo);
  const TGeometriaRejilla g = Disponer(p, kVistaGrupo);
  int grupo = 0;
  ASSERT_EQ(CeldaEnPunto(g, ventana, p, grupo, -1, Y(60), 200), 1);
  EXPECT_EQ(p.FranjaSeleccionada, 0);  // frame 1's 8:30 row holds 9:15
  EXPECT_EQ(p.Marco, 1);
}

// All teachers on two days of three periods (see ColumnasDeLaVistaDeTodos):
// column 0 is 255 wide, so x = X - 255; rows 0..3 start at y 0, 52, 100, 148.
class CeldaEnPuntoTodosTest : public ClicTest {
 protected:
  void SetUp() override {
    ClicTest::SetUp();
    DosMarcos();
    DosMarcosConDescanso();
    Entidades(gProfes, gNumProfes, 3);
    // Teacher 0: a frame-1 session in its frame-1 layer, day 0, half-slot 2.
    Ocupa(gProfes[0], 1, 0, 2, Sesion(3, 1));
    formato = Formato(kFormatoProfesores);
    formato.AnchoCelda = 40;
    rejilla = Disponer(formato, kVistaProfes, {2, 0, 1});
    entidad = 2;
  }
};

TEST_F(CeldaEnPuntoTodosTest, ColumnasPorContenidoYPorMarco) {
  const struct {
    const char* que;
    int pista, Y, x;
    int entidad, dia, franja, marco, sesion;
  } casos[] = {
      {"teacher 0, 130: frame 1's session of 10:00 before frame 0's empty 11:00", -1, 110, 130, 0, 0, 2, 1, 3},
      {"teacher 0, 130 in frame 0", 0, 110, 130, 0, 0, 4, 0, -1},
      {"teacher 1, 130: nothing, frame 0", -1, 160, 130, 1, 0, 4, 0, -1},
      {"day 1's first period", -1, 60, 230, 2, 1, 0, 0, -1},
      {"the names column: the first column", -1, 110, -100, 0, 0, 0, 0, -1},
      {"the header row: the first row", -1, 10, 130, 2, 0, 4, 0, -1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(Clic(c.pista, c.Y, 255 + c.x), 1);
    EXPECT_EQ(entidad, c.entidad);
    EsperaCelda(c.dia, c.franja, c.marco, c.sesion);
  }
}

TEST_F(CeldaEnPuntoTodosTest, DesplazadaYCortada) {
  ventana.ColumnaIzq = 4;  // day 1 first on screen, from x = 256
  ASSERT_EQ(Clic(-1, 60, 256 + 70), 1);
  EXPECT_EQ(formato.DiaSeleccionado, 1);
  EXPECT_EQ(formato.FranjaSeleccionada, 2);
  // Columns 4..6 end at 316, 377 and 468.
  ventana.Ancho = 400;
  EXPECT_EQ(Clic(-1, 60, 380), 0);
  EXPECT_EQ(Clic(-1, 60, 370), 1);
}

TEST_F(CeldaEnPuntoTodosTest, UnaFilaConEntidadAjenaNoSeElige) {
  rejilla = Disponer(formato, kVistaProfes, {2, 7});
  EXPECT_EQ(Clic(-1, 110, 255 + 10), 0);
  EXPECT_EQ(entidad, 2);
}

// ---- the selected cell of the grid's current cell ----

TEST_F(RejillaTest, CeldaSeleccionadaDeLaCeldaActual) {
  DosMarcos();
  DosMarcosConDescanso();
  Entidades(gProfes, gNumProfes, 3);
  gProfes[1].ID = kVacio;
  TFormatoHorario t = Formato(kFormatoProfesores);
  const TGeometriaRejilla todas = Disponer(t, kVistaProfes, {2, 0, 1, 5});
  TFormatoHorario u = Formato(kFormatoProfesor);
  u.HoraDesde = 2;
  const TGeometriaRejilla individual = Disponer(u, kVistaProfe);
  const struct {
    const char* que;
    const TGeometriaRejilla& g;
    int columna, fila, entidad, pulsada;
    std::optional<TCeldaVista> celda;
  } casos[] = {
      {"single: day 1, the press cut to its period", individual, 2, 3, 2, 5, TCeldaVista{1, 4, 2}},
      {"single: before the first shown period", individual, 2, 1, 2, 1, std::nullopt},
      {"single: no press", individual, 2, 1, 2, -1, std::nullopt},
      {"single: the caption column", individual, 0, 1, 2, 4, std::nullopt},
      {"single: past the last day", individual, 3, 1, 2, 4, std::nullopt},
      {"single: an empty record", individual, 1, 1, 1, 4, std::nullopt},
      {"single: past the teachers", individual, 1, 1, 3, 4, std::nullopt},
      {"all: column 4 is day 1's first", todas, 4, 1, -1, -1, TCeldaVista{1, 0, 2}},
      {"all: the last column, row 2", todas, 6, 2, -1, -1, TCeldaVista{1, 4, 0}},
      {"all: an empty record's row", todas, 1, 3, -1, -1, std::nullopt},
      {"all: a row past the teachers", todas, 1, 4, -1, -1, std::nullopt},
      {"all: the header row", todas, 1, 0, -1, -1, std::nullopt},
      {"all: below the last row", todas, 1, 5, -1, -1, std::nullopt},
      {"all: the names column", todas, 0, 1, -1, -1, std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    const std::optional<TCeldaVista> celda = CeldaSeleccionada(c.g, c.columna, c.fila, c.entidad, c.pulsada);
    ASSERT_EQ(celda.has_value(), c.celda.has_value());
    if (!celda) continue;
    EXPECT_EQ(celda->Dia, c.celda->Dia);
    EXPECT_EQ(celda->Franja, c.celda->Franja);
    EXPECT_EQ(celda->Entidad, c.celda->Entidad);
  }
}

}  // namespace
