// The timetable report of all teachers, groups or rooms, on the large
// school (two time frames) with its rings placed one after the other where
// they fit: laid out, written to PDF, read back with pdftotext and drawn
// with pdftoppm.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo_fixture.h"
#include "engine/ocupacion.h"
#include "engine/textoslibres.h"
#include "escuela_impresa.h"
#include "printing/horarios/informe_horarios.h"
#include "printing/preview/preview.h"
#include "printing/report/painting.h"
#include "shell/config/configuracion.h"

namespace {

constexpr int kProfesPrueba = 12;
// The classrooms of groups of either time frame.
constexpr std::array<int, 6> kAulasPrueba{0, 1, 2, 30, 31, 32};
// Paper widths (mm) that end the pages at many places of the week.
constexpr int kAnchoMinimo = 150, kAnchoMaximo = 300, kPasoAncho = 11;

using impresa::Coloca;
using impresa::Ejecuta;

class InformeHorariosTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    TextosHorarioPorDefecto();
    fixtures::LlenaEscuela(fixtures::Escuela::Grande);
    gTablaHoras[0][0].etiqueta[0] = '\0';
    CopiaTexto(gTablaHoras[0][0].duracion, "55");
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    gTablaHoras[0][0].minutosDuracion = 55;
    Coloca();
    for (TTipoVista v : {kVistaProfes, kVistaGrupos, kVistaAulas}) {
      TFormatoHorario& f = *FormatoDeHorarios(v);
      impresa::FormatoDePrueba(f, v == kVistaProfes ? kFormatoProfesores : v == kVistaGrupos ? kFormatoGrupos : kFormatoAulas,
                               v == kVistaProfes);
      const char* codigos[] = {"Tit", "Pag", "Cen"};
      for (int i = 0; i < kElementosFormato; ++i) CopiaTexto(f.CodigosCabecera[i], i < 3 ? codigos[i] : ".");
      f.RectCabecera[0] = {200, 4, 500, 20};
      f.RectCabecera[1] = {600, 4, 680, 20};
      f.RectCabecera[2] = {0, 20, 300, 36};
    }
    Filas(kVistaProfes, kProfesPrueba);
    opciones_.centro = "IES Velmarin de Prueba";
  }

  // The first n entities of the view, in index order (or those listed), as
  // its rows.
  static void Filas(TTipoVista v, std::size_t n, const int* lista = nullptr) {
    gNumEntidadesVista = std::min(static_cast<int>(n), NumEntidadesVista(v));
    std::fill(gEntidadesVista.begin(), gEntidadesVista.end(), -1);
    for (std::size_t i = 0; i < static_cast<std::size_t>(gNumEntidadesVista); ++i)
      gEntidadesVista[i] = lista ? lista[i] : static_cast<int>(i);
  }

  // The text of each page of the report.
  QStringList Textos(TTipoVista v) {
    const auto paginas = PaginasHorarios(v, opciones_);
    EXPECT_TRUE(paginas);
    if (!paginas) return {};
    const QString pdf = dir_.filePath(QStringLiteral("informe.pdf"));
    EXPECT_TRUE(report::writePdf(*paginas, pdf));
    if (const char* png = std::getenv("VELMARIN_INFORME_PNG"))  // to look at the pages
      Ejecuta(PDFTOPPM, {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf,
                         QString::fromLocal8Bit(png) + QString::number(++volcados_)});
    return impresa::TextosPdf(PDFTOTEXT, pdf);
  }

  static QString Nombre(int profe) { return QString::fromLatin1(gProfes[profe].NOMBRE).trimmed(); }

  TOpcionesHorarios opciones_;
  QTemporaryDir dir_;
  int volcados_ = 0;
};

// Title, page number, centre; day and hour captions of both frames; an hour
// without a label shows its start and end; a second horizontal page for the
// days that do not fit.
TEST_F(InformeHorariosTest, CabeceraYPaginasHorizontales) {
  const QStringList paginas = Textos(kVistaProfes);
  ASSERT_GE(paginas.size(), 2);
  for (int i = 0; i < paginas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(paginas[i].contains(QStringLiteral("HORARIO x PROFESOR")));
    EXPECT_TRUE(paginas[i].contains(QStringLiteral("P.: %1").arg(i + 1)));
    EXPECT_TRUE(paginas[i].contains(QStringLiteral("IES Velmarin de Prueba")));
    EXPECT_TRUE(paginas[i].contains(QStringLiteral("VelMarin O15")));
    EXPECT_TRUE(paginas[i].contains(Nombre(0)));
  }
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("08:00-08:55")));
  EXPECT_TRUE(paginas[0].contains(QStringLiteral("08:30-09:30")));  // frame 1
  // Every day's name shows on some page, and the last day only on a later
  // page than the first.
  const QString lunes = QString::fromLatin1(gNombresDias[0]).trimmed();
  const QString viernes = QString::fromLatin1(gNombresDias[gNumDias - 1]).trimmed();
  EXPECT_TRUE(paginas[0].contains(lunes));
  EXPECT_FALSE(paginas[0].contains(viernes));
  EXPECT_TRUE(paginas.last().contains(viernes));

  Ejecuta(PDFTOPPM, {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                     dir_.filePath(QStringLiteral("informe.pdf")), dir_.filePath(QStringLiteral("p"))});
  EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("p*.png")}).size(), paginas.size());
}

// A two-hour session is one cell over both its columns; written in every
// cell, each column shows it.
TEST_F(InformeHorariosTest, LaSesionDeDosHorasEsUnaCelda) {
  Filas(kVistaGrupos, 8);
  const QRegularExpression ef(QStringLiteral("\\bEF\\b"));
  const int unaVez = static_cast<int>(Textos(kVistaGrupos).join('\f').count(ef));
  FormatoDeHorarios(kVistaGrupos)->RepEnCadaCelda = 1;
  const int cadaCelda = static_cast<int>(Textos(kVistaGrupos).join('\f').count(ef));
  EXPECT_GT(unaVez, 0);
  EXPECT_EQ(cadaCelda, 2 * unaVez);  // every group's physical education comes in two-hour sessions
}

// The physical education sessions of the first groups, each under a subject
// of its own ("EF1", "EF2"...), so that a page's text tells them apart.
std::vector<QString> SeparaEducacionFisica(int grupos) {
  int ef = -1;
  for (int a = 0; a < gNumNomAsig; ++a)
    if (TextoCampo(gNomAsig[a].ABREV) == "EF") ef = a;
  EXPECT_GE(ef, 0);
  std::vector<QString> nombres;
  for (int g = 0; g < grupos && ef >= 0; ++g) {
    const int propia = gNumNomAsig++;
    gNomAsig[propia] = gNomAsig[ef];
    gNomAsig[propia].ID = propia;
    const std::string abrev = "EF" + std::to_string(g + 1);
    CopiaTexto(gNomAsig[propia].ABREV, abrev);
    for (int s = 0; s <= gUltimaSesion; ++s)
      if (gSesiones[s].asig == ef && gSesiones[s].grupo == g) gSesiones[s].asig = propia;
    nombres.push_back(QString::fromStdString(abrev));
  }
  return nombres;
}

// Wherever a page ends, each group's one two-hour session is printed once
// on every page it crosses (cut at the edge, its second hour on the next
// page); written in every cell, each of its two hours shows on exactly one
// page.
TEST_F(InformeHorariosTest, NingunaSesionSePierdeEnElBordeDeLaPagina) {
  constexpr int kGrupos = 8;
  Filas(kVistaGrupos, kGrupos);
  const std::vector<QString> sesiones = SeparaEducacionFisica(kGrupos);
  ASSERT_EQ(sesiones.size(), static_cast<std::size_t>(kGrupos));
  TFormatoHorario& f = *FormatoDeHorarios(kVistaGrupos);
  for (int ancho = kAnchoMinimo; ancho <= kAnchoMaximo; ancho += kPasoAncho) {
    SCOPED_TRACE(ancho);
    f.AnchoPapel = static_cast<float>(ancho);
    f.RepEnCadaCelda = 1;
    const QStringList columnas = Textos(kVistaGrupos);
    f.RepEnCadaCelda = 0;
    const QStringList celdas = Textos(kVistaGrupos);
    ASSERT_EQ(celdas.size(), columnas.size());
    for (const QString& sesion : sesiones) {
      const QRegularExpression nombre(QStringLiteral("\\b") + sesion + QStringLiteral("\\b"));
      int horas = 0;
      for (int p = 0; p < columnas.size(); ++p) {
        const int enColumnas = static_cast<int>(columnas[p].count(nombre));
        horas += enColumnas;
        EXPECT_EQ(celdas[p].count(nombre), enColumnas > 0 ? 1 : 0) << sesion.toStdString() << " page " << p;
      }
      EXPECT_EQ(horas, 2) << sesion.toStdString();
    }
  }
}

// Rooms with two time frames print the sessions of the frames ticked only
// (groups 1x and 2x are of frame 0, 3x and 4x of frame 1).
TEST_F(InformeHorariosTest, LasAulasSoloConLosMarcosMarcados) {
  Filas(kVistaAulas, kAulasPrueba.size(), kAulasPrueba.data());
  CopiaTexto(FormatoDeHorarios(kVistaAulas)->CodigosCelda[1], "Gr");
  const QRegularExpression marco0(QStringLiteral("\\b[12][A-O]\\b")), marco1(QStringLiteral("\\b[34][A-O]\\b"));
  const struct { bool ver0, ver1; } casos[] = {{true, true}, {true, false}, {false, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.ver0) + std::to_string(c.ver1));
    opciones_.verMarcosAula.Ver = {c.ver0, c.ver1};
    const QString texto = Textos(kVistaAulas).join('\f');
    EXPECT_EQ(texto.contains(marco0), c.ver0);
    EXPECT_EQ(texto.contains(marco1), c.ver1);
  }
}

// On paper "Dura" is the period's length in the first frame's hour table,
// and a free text fills the cell's lines after its sessions.
TEST_F(InformeHorariosTest, DuracionDelPeriodoYTextoLibre) {
  Filas(kVistaGrupos, 8);
  CopiaTexto(FormatoDeHorarios(kVistaGrupos)->CodigosCelda[1], "Dura");
  const int t = NuevoTextoLibre();
  ASSERT_GE(t, 0);
  TTextoLibre& texto = gTextosLibres[t];
  texto.posicion = 0;  // Monday, first hour
  texto.grupo = 0;
  CopiaTexto(texto.lineas[0], "SALIDA");
  TextosLibresCambiados();
  const QString todo = Textos(kVistaGrupos).join('\f');
  EXPECT_TRUE(todo.contains(QStringLiteral("[55m]")));
  EXPECT_TRUE(todo.contains(QStringLiteral("[60m]")));
  EXPECT_TRUE(todo.contains(QStringLiteral("SALIDA")));
}

// The rows 3 to 5 of each horizontal page, counted again on every page.
TEST_F(InformeHorariosTest, ElRangoDeFilasEnCadaPagina) {
  opciones_.filas = {3, 5, "", ""};
  const QStringList paginas = Textos(kVistaProfes);
  ASSERT_GE(paginas.size(), 2);
  for (const QString& p : paginas)
    for (int r = 0; r < kProfesPrueba; ++r) EXPECT_EQ(p.contains(Nombre(r)), r >= 2 && r <= 4) << r;
}

// The abbreviation list names whole abbreviations; the department ignores
// case.
TEST_F(InformeHorariosTest, ListaDeAbreviaturasYDepartamento) {
  Filas(kVistaGrupos, 6);
  CopiaTexto(gGrupos[0].ABREV, "MAT");
  CopiaTexto(gGrupos[1].ABREV, "MA");
  opciones_.filas = {0, 0, "MAT", ""};
  const QString grupos = Textos(kVistaGrupos).join('\f');
  EXPECT_TRUE(grupos.contains(QRegularExpression(QStringLiteral("\\bMAT\\b"))));
  EXPECT_FALSE(grupos.contains(QRegularExpression(QStringLiteral("^\\s*MA\\b"), QRegularExpression::MultilineOption)));

  Filas(kVistaProfes, kProfesPrueba);
  CopiaTexto(gProfes[1].DESCRIP, "Ciencias");
  CopiaTexto(gProfes[4].DESCRIP, "CIENCIAS");
  opciones_.filas = {0, 0, "", "ciencias"};
  const QString profes = Textos(kVistaProfes).join('\f');
  for (int r = 0; r < kProfesPrueba; ++r) EXPECT_EQ(profes.contains(Nombre(r)), r == 1 || r == 4) << r;
}

// A column wider than the page prints alone, cut, and the pages end: each
// column once, one horizontal page each.
TEST_F(InformeHorariosTest, UnaColumnaMasAnchaQueLaPagina) {
  TFormatoHorario& f = *FormatoDeHorarios(kVistaProfes);
  f.AnchoCelda = 2000;
  Filas(kVistaProfes, 2);
  const int columnas = gNumDias * gHorasDia * 2;  // both frames, one column each a page
  EXPECT_EQ(Textos(kVistaProfes).size(), columnas);
}

// Names that leave no room for any column: refused, with the reason.
TEST_F(InformeHorariosTest, SinSitioParaLasColumnas) {
  TFormatoHorario& f = *FormatoDeHorarios(kVistaProfes);
  f.AnchoPapel = 30;  // 10 mm between the margins: narrower than any names column
  f.MargenIzq = f.MargenDer = 10;
  QString error;
  EXPECT_FALSE(PaginasHorarios(kVistaProfes, opciones_, &error));
  EXPECT_FALSE(error.isEmpty());
}

// Colour chosen for one print: the preview runs with it, and the layout has
// its earlier value again afterwards.
TEST_F(InformeHorariosTest, ElColorSeRestauraTrasLaVistaPrevia) {
  TFormatoHorario& f = *FormatoDeHorarios(kVistaProfes);
  f.EnColor = 1;  // as the print options wrote it
  auto& runner = report::ReportPreview::runner();
  const auto antes = runner;
  int enColorVisto = -1;
  runner = [&](report::ReportPreview&) { enColorVisto = f.EnColor; };
  ImprimirHorarios(kVistaProfes, opciones_, 0);
  runner = antes;
  EXPECT_EQ(enColorVisto, 1);
  EXPECT_EQ(f.EnColor, 0);
}

}  // namespace
