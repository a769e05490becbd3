// The report of one timetable per teacher, group or room, on the large
// school (two time frames, a 90-minute break after the third hour) placed
// as the grid report's tests place it, over the working tables the data
// module writes from the model: laid out, written to PDF, read back with
// pdftotext and drawn with pdftoppm.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <set>

#include "database/datamod.h"
#include "database/filas_comun.h"
#include "database/filas_modelo.h"
#include "database/tablas_trabajo.h"
#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo_fixture.h"
#include "escuela_impresa.h"
#include "platform/dbase/table.h"
#include "platform/ui/recordingui.h"
#include "printing/horarios/datos/filas_horario.h"
#include "printing/horarios/informe_horario.h"
#include "printing/report/fonts.h"
#include "printing/report/painting.h"
#include "shell/archivos/programa.h"
#include "shell/config/configuracion.h"
#include "tablas_impresas.h"

namespace {

using impresa::Ejecuta;

QString Q(std::string_view v) { return QString::fromLatin1(v.data(), static_cast<qsizetype>(v.size())); }

constexpr int kHoraDelDescanso = 3;     // the break comes after this many hours
constexpr int kMinutosDescanso = 90;
const char* const kCentro = "IES Velmarin de Prueba";

// Where the header slots put each element: one per line under the title.
struct SlotCabecera {
  const char* codigo;
  TRectangulo rect;
};
constexpr SlotCabecera kCabecera[] = {
    {"Tit", {0, 2, 300, 16}},   {"Pag", {320, 2, 400, 16}},  {"Cen", {0, 18, 300, 32}}, {"VMM", {320, 66, 400, 80}},
    {"Num", {320, 18, 400, 32}}, {"Abr", {0, 34, 100, 48}},  {"Nom", {110, 34, 400, 48}},
    {"TNCG", {110, 34, 400, 48}}, {"Dep", {0, 50, 400, 64}}, {"Tut", {0, 50, 400, 64}},
};

class InformeHorarioTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    TextosHorarioPorDefecto();
    fixtures::LlenaEscuela(fixtures::Escuela::Grande);
    Descanso();
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    impresa::Coloca();
    for (TTipoVista v : {kVistaProfe, kVistaGrupo, kVistaAula}) Formato(v);
    opciones_.centro = kCentro;
    tablas_ = std::make_unique<impresa::TablasDeTrabajo>(dir_.path());
  }

  void TearDown() override {
    tablas_.reset();
    ModeloTest::TearDown();
  }

  // The hours after the third start 90 minutes later in both frames.
  static void Descanso() {
    for (int marco = 0; marco < gCapasOcupacion; ++marco)
      for (int fila = kHoraDelDescanso * 2; fila < kFilasHoras; ++fila) {
        TFilaHoras& h = gTablaHoras[marco][fila];
        const int minuto = std::atoi(h.inicio) * 60 + std::atoi(h.inicio + 3) + kMinutosDescanso;
        char inicio[sizeof h.inicio];
        std::snprintf(inicio, sizeof inicio, "%02d:%02d", minuto / 60 % 24, minuto % 60);
        CopiaTexto(h.inicio, inicio);
      }
  }

  static TFormatoHorario& Formato(TTipoVista v) {
    TFormatoHorario& f = *FormatoDeHorario(v);
    impresa::FormatoDePrueba(f, v == kVistaProfe ? kFormatoProfesor : v == kVistaGrupo ? kFormatoGrupo : kFormatoAula,
                             v == kVistaProfe);
    f.Columnas = 2;
    f.AltoCabecera = 84;
    f.AnchoCelda = 60;  // five days beside the hours in half a landscape A4
    for (auto& c : f.CodigosCabecera) CopiaTexto(c, ".");
    for (std::size_t i = 0; i < std::size(kCabecera); ++i) {
      CopiaTexto(f.CodigosCabecera[i], kCabecera[i].codigo);
      f.RectCabecera[i] = kCabecera[i].rect;
    }
    return f;
  }

  report::PageList Paginas(TTipoVista v) {
    auto t = tablas_->Abre(v);
    QString error;
    auto paginas = PaginasHorario(v, *t, opciones_, &error);
    EXPECT_TRUE(paginas) << error.toStdString();
    return paginas ? std::move(*paginas) : report::PageList{};
  }

  // The report as pdftotext reads it, one text a page; the pages are drawn
  // too when VELMARIN_INFORME_PNG names a prefix for them.
  QStringList Textos(TTipoVista v) {
    const QString pdf = dir_.filePath(QStringLiteral("horario.pdf"));
    EXPECT_TRUE(report::writePdf(Paginas(v), pdf));
    if (const char* png = std::getenv("VELMARIN_INFORME_PNG"))
      Ejecuta(PDFTOPPM, {QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-png"), pdf,
                         QString::fromLocal8Bit(png) + QString::number(++volcados_)});
    return impresa::TextosPdf(PDFTOTEXT, pdf);
  }

  // The record numbers printed, in order.
  static std::vector<int> Numeros(const QString& texto) {
    std::vector<int> n;
    static const QRegularExpression numero(QStringLiteral("Nº (\\d+)"));
    for (auto it = numero.globalMatch(texto); it.hasNext();) n.push_back(it.next().captured(1).toInt());
    return n;
  }

  QTemporaryDir dir_;
  std::unique_ptr<impresa::TablasDeTrabajo> tablas_;
  TOpcionesHorario opciones_;
  int volcados_ = 0;
};

// Every teacher once, numbered in the table's order, with the header the
// slots name; the '*' row of the table never prints.
TEST_F(InformeHorarioTest, UnHorarioPorProfesorConSuCabecera) {
  gProfIndet = 1;  // the teachers' table gets its '*' row
  const QStringList paginas = Textos(kVistaProfe);
  const QString todo = paginas.join('\f');
  const int profes = NumEntidadesVista(kVistaProfe);
  std::vector<int> esperados(static_cast<std::size_t>(profes));
  std::iota(esperados.begin(), esperados.end(), 1);
  EXPECT_EQ(Numeros(todo), esperados);
  EXPECT_FALSE(todo.contains(QRegularExpression(QStringLiteral("(^|\\s)\\*(\\s|$)"))));
  for (int p = 0; p < profes; ++p) {
    const QString nombre = Q(TextoCampo(gProfes[p].NOMBRE));
    EXPECT_TRUE(todo.contains(nombre)) << p;
    EXPECT_TRUE(todo.contains(QStringLiteral("Departamento: ") +
                              Q(TextoCampo(gProfes[p].DESCRIP))))
        << p;
  }
  EXPECT_EQ(todo.count(QStringLiteral("HORARIO - PROFESOR")), profes);
  EXPECT_EQ(todo.count(QString::fromLatin1(kCentro)), profes);
  EXPECT_FALSE(todo.contains(QStringLiteral("Tutor:")));
  for (int i = 0; i < paginas.size(); ++i) EXPECT_TRUE(paginas[i].contains(QStringLiteral("P.: %1").arg(i + 1)));
}

// Two timetables side by side on a landscape A4: the second report column
// starts 5 mm after the first ends.
TEST_F(InformeHorarioTest, DosColumnasCincoMilimetrosAparte) {
  const report::PageList lista = Paginas(kVistaGrupo);
  ASSERT_FALSE(lista.pages.empty());
  std::set<double> izquierdas;  // of the titles on the first page
  for (const auto& item : lista.pages[0].items)
    if (const auto* t = std::get_if<report::PrintedText>(&item.value); t && t->text.startsWith(QStringLiteral("HORARIO")))
      izquierdas.insert(t->rect.left());
  ASSERT_EQ(izquierdas.size(), 2u);
  const double ancho = (report::mmToPixels(297 - 20) - report::mmToPixels(5)) / 2;
  EXPECT_NEAR(*izquierdas.rbegin() - *izquierdas.begin(), ancho + report::mmToPixels(5), 1e-6);
}

// The filters, the first that applies: the range of records, the list of
// abbreviations (blanks around a name as typed), the department; only the
// current timetable overrides them all.
TEST_F(InformeHorarioTest, LosFiltrosEligenLosRegistros) {
  CopiaTexto(gProfes[1].DESCRIP, "Ciencias");
  CopiaTexto(gProfes[4].DESCRIP, "CIENCIAS");
  const std::string a2(TextoCampo(gProfes[2].ABREV)), a5(TextoCampo(gProfes[5].ABREV));
  const struct Caso {
    TFiltroFilas filas;
    bool soloActual;
    std::string actual;
    std::vector<int> numeros;
  } casos[] = {
      {{3, 5, "", ""}, false, "", {3, 4, 5}},
      {{0, 0, a2 + "," + a5, ""}, false, "", {3, 6}},
      {{0, 0, "", "ciencias"}, false, "", {2, 5}},
      {{3, 5, "", ""}, true, a5, {6}},
      {{0, 0, "", ""}, true, "zz" + a5, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.filas.abreviaturas + "|" + c.filas.departamento + "|" + c.actual);
    opciones_.filas = c.filas;
    opciones_.soloActual = c.soloActual;
    opciones_.actual = c.actual;
    EXPECT_EQ(Numeros(Textos(kVistaProfe).join('\f')), c.numeros);
  }
}

// A group's tutor: the teacher's name when the abbreviation is a teacher's,
// else the abbreviation. The comment prints once, before one row per
// subject; a group's rows leave the group out and name the teacher.
TEST_F(InformeHorarioTest, TutorComentarioYListaDeAsignaturas) {
  CopiaTexto(gGrupos[0].TUTOR(), TEntidad::kLongTutor, "ZZTUT");
  CopiaTexto(gGrupos[1].TUTOR(), TEntidad::kLongTutor, std::string(TextoCampo(gProfes[0].ABREV)));
  CopiaTexto(gComentarioEntidad, "Grupo con salida al museo   ");
  GuardaComentario(gGrupos, 0);
  TFormatoHorario& f = Formato(kVistaGrupo);
  f.Comentarios = f.ListaAsignaturas = 1;
  f.Columnas = 1;
  opciones_.filas = {1, 2, "", ""};
  const QString todo = Textos(kVistaGrupo).join('\n');  // the list may go on over a page
  EXPECT_TRUE(todo.contains(QStringLiteral("Tutor: ZZTUT")));
  EXPECT_TRUE(todo.contains(QStringLiteral("Tutor: ") + Q(TextoCampo(gProfes[0].NOMBRE))));
  EXPECT_EQ(todo.count(QStringLiteral("Grupo con salida al museo")), 1);

  // The first group's subject rows follow its comment, before the second
  // group's header.
  const qsizetype comentario = todo.indexOf(QStringLiteral("Grupo con salida al museo"));
  const qsizetype segundo = todo.indexOf(QStringLiteral("Nº 2"));
  ASSERT_GT(segundo, comentario);
  const QString bloque = todo.mid(comentario, segundo - comentario);
  const auto filas = ListaAsignaturasHorario(kVistaGrupo, 0);
  ASSERT_FALSE(filas.empty());
  for (const TFilaAsignatura& fila : filas) {
    EXPECT_TRUE(fila.grupo.empty());
    // The name's column is narrow: its text may run under the next ones.
    const QRegularExpression linea(QStringLiteral("^ *%1 .*%2 *$")
                                       .arg(QRegularExpression::escape(QString::fromLatin1(fila.abrev.c_str())),
                                            QRegularExpression::escape(QString::fromLatin1(fila.profesor.c_str()))),
                                   QRegularExpression::MultilineOption);
    EXPECT_EQ(bloque.count(linea), 1) << fila.abrev << " " << fila.profesor;
  }
}

// Each subject of a timetable once: the two-hour sessions of a line, and the
// split halves of a subject taught by the same teacher to the same group,
// are one row.
TEST_F(InformeHorarioTest, LaListaNoRepiteAsignaturas) {
  for (int g = 0; g < 4; ++g) {
    const auto filas = ListaAsignaturasHorario(kVistaGrupo, g);
    std::set<std::pair<std::string, std::string>> vistas;
    int sesiones = 0;
    for (int s = 0; s <= gUltimaSesion; ++s)
      if (EsMiembroReal(gSesiones[s]) && GrupSesion(gSesiones[s]) == g) ++sesiones;
    for (const auto& f : filas) EXPECT_TRUE(vistas.insert({f.abrev, f.profesor}).second) << f.abrev;
    EXPECT_LT(static_cast<int>(filas.size()), sesiones);
  }
}

// The rows follow the clock: the 90-minute break keeps 30 minutes of
// height; the band ends at the lowest row's bottom, the last frame-1 row
// included; a two-hour session is one cell over both its rows.
TEST_F(InformeHorarioTest, FilasPorElRelojYCeldasUnidas) {
  TFormatoHorario& f = Formato(kVistaGrupo);
  const double altoCelda = f.NumLineas * f.AltoLinea + 4;
  TFilasHorario filas = DisponerFilas(f, altoCelda);
  const int h3 = (kHoraDelDescanso - 1) * 2, h4 = kHoraDelDescanso * 2;
  EXPECT_EQ(filas.arriba[0][2] - filas.arriba[0][0], static_cast<int>(altoCelda));  // an hour a cell
  EXPECT_NEAR(filas.arriba[0][h4] - (filas.arriba[0][h3] + filas.alto[0][h3]), altoCelda / 2, 1);
  const int ultima = filas.ultimaFranja - 1;
  EXPECT_EQ(filas.Alto(), filas.arriba[1][ultima] + filas.alto[1][ultima] - filas.Origen());

  // The two-hour sessions of the first groups: one rectangle two rows high.
  opciones_.filas = {1, 4, "", ""};
  const report::PageList lista = Paginas(kVistaGrupo);
  std::set<int> altos;
  for (const auto& p : lista.pages)
    for (const auto& item : p.items)
      if (const auto* r = std::get_if<report::PrintedShape>(&item.value); r && r->penStyle != Qt::NoPen)
        altos.insert(static_cast<int>(r->rect.height()));
  EXPECT_TRUE(altos.count(filas.alto[0][0] - 1));
  EXPECT_TRUE(altos.count(filas.arriba[0][2] + filas.alto[0][2] - filas.arriba[0][0] - 1));
}

// A grid taller than the page is scaled down to fit: every cell ends inside
// the printable height.
TEST_F(InformeHorarioTest, UnaRejillaMasAltaQueLaPaginaSeEscala) {
  TFormatoHorario& f = Formato(kVistaProfe);
  f.NumLineas = 10;
  f.Columnas = 1;
  opciones_.filas = {1, 1, "", ""};
  const report::PageList lista = Paginas(kVistaProfe);
  ASSERT_EQ(lista.pages.size(), 1u);
  const double fondo = report::mmToPixels(210 - f.MargenInf);
  int celdas = 0;
  for (const auto& item : lista.pages[0].items)
    if (const auto* r = std::get_if<report::PrintedShape>(&item.value); r && r->penStyle != Qt::NoPen) {
      ++celdas;
      EXPECT_LE(r->rect.bottom(), fondo + 1e-6);
    }
  EXPECT_GT(celdas, 0);
}

// One frame, two lines a cell, a timetable with one session at most in each
// hour: fitted to its content every row holding a session is one line high.
TEST_F(InformeHorarioTest, AjustarCeldasDaFilasDeUnaLinea) {
  gDosMarcos = 0;
  TFormatoHorario& f = Formato(kVistaProfe);
  f.NumLineas = 2;
  f.Columnas = 1;
  opciones_.filas = {1, 1, "", ""};
  const auto lineas = LineasNecesarias(kVistaProfe, f, 0);
  ASSERT_EQ(*std::max_element(lineas.begin(), lineas.end()), 1);
  const auto altos = [&] {
    std::multiset<int> a;
    const report::PageList lista = Paginas(kVistaProfe);
    for (const auto& item : lista.pages.at(0).items)
      if (const auto* r = std::get_if<report::PrintedShape>(&item.value); r && r->penStyle != Qt::NoPen)
        a.insert(static_cast<int>(r->rect.height()));
    return a;
  };
  const int unaLinea = f.AltoLinea + 4 - 1, dosLineas = 2 * f.AltoLinea + 4 - 1;
  const auto antes = altos();
  EXPECT_EQ(antes.count(unaLinea), 0u);
  f.AjustarCeldas = 1;
  const auto despues = altos();
  EXPECT_GT(despues.count(unaLinea), 0u);
  EXPECT_LT(despues.count(dosLineas), antes.count(dosLineas));
}

// "Un solo horario en cada hoja": as many pages as rooms printed.
TEST_F(InformeHorarioTest, UnSoloHorarioEnCadaHoja) {
  Formato(kVistaAula).UnoPorHoja = 1;
  opciones_.filas = {1, 5, "", ""};
  const QStringList paginas = Textos(kVistaAula);
  ASSERT_EQ(paginas.size(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Numeros(paginas[i]), std::vector<int>{i + 1});
    EXPECT_TRUE(paginas[i].contains(QStringLiteral("HORARIO - AULA")));
  }
}

// The current group alone on a portrait A4: its grid fills the width
// beside the hours and the height down to its subject list, which ends at
// the printable bottom; a subject name that its grown element holds prints
// whole, never cut inside a letter; the list's columns are as wide as their
// texts, with no empty group column before the teachers; the header carries
// the centre's name.
TEST_F(InformeHorarioTest, ElHorarioDeUnGrupoSoloLlenaLaHojaConNombresEnteros) {
  TFormatoHorario& f = Formato(kVistaGrupo);
  f.Columnas = 1;
  f.Orientacion = 0;
  f.AnchoPapel = 210;
  f.AltoPapel = 297;
  f.ListaAsignaturas = 1;
  CopiaTexto(f.CodigosCelda[0], "As40");
  const int grupo = 0;
  opciones_.soloActual = true;
  opciones_.actual = TextoCampo(gGrupos[grupo].ABREV);
  int asig = -1;
  for (int s = 0; s <= gUltimaSesion && asig < 0; ++s)
    if (EsMiembroReal(gSesiones[s]) && GrupSesion(gSesiones[s]) == grupo && gSesiones[s].posicion >= 0)
      asig = gSesiones[s].asig;
  ASSERT_GE(asig, 0);
  const QString kNombre = QStringLiteral("Zoologia");
  CopiaTexto(gNomAsig[asig].NOMBRE, kNombre.toStdString());
  const auto filasLista = ListaAsignaturasHorario(kVistaGrupo, grupo);
  ASSERT_GE(filasLista.size(), 2u);

  const report::PageList lista = Paginas(kVistaGrupo);
  ASSERT_EQ(lista.pages.size(), 1u);
  const QRectF util = lista.setup.usablePixels();
  const report::TextMeasure mide;
  QRectF rejilla;
  std::vector<const report::PrintedText*> textos;
  for (const auto& item : lista.pages[0].items) {
    if (const auto* r = std::get_if<report::PrintedShape>(&item.value); r && r->penStyle != Qt::NoPen)
      rejilla = rejilla.isNull() ? r->rect : rejilla.united(r->rect);
    if (const auto* t = std::get_if<report::PrintedText>(&item.value)) textos.push_back(t);
  }
  // The first text printed as it is below the grid (in the list) or above.
  const auto texto = [&](const QString& buscado, bool enLista = true) -> const report::PrintedText* {
    for (const auto* t : textos)
      if (t->text == buscado && (t->rect.top() > rejilla.bottom()) == enLista) return t;
    return nullptr;
  };

  // The grid's cells reach the column's right edge, less than a day's
  // pixel per day short of it, and fill most of the page's height.
  EXPECT_LE(rejilla.right(), util.right() + 1e-6);
  EXPECT_GT(rejilla.right(), util.right() - gNumDias - 2);
  EXPECT_GT(rejilla.height(), util.height() * 0.6) << rejilla.height() << " of " << util.height();
  // The subject list follows the grid and ends at the printable bottom.
  const report::PrintedText* ultima = texto(QString::fromLatin1(filasLista.back().abrev.c_str()));
  ASSERT_NE(ultima, nullptr);
  EXPECT_GT(ultima->rect.top(), rejilla.bottom());
  EXPECT_LE(ultima->rect.bottom(), util.bottom() + 1);
  EXPECT_GT(ultima->rect.bottom(), util.bottom() - ultima->rect.height() - 2);

  // No text of the grid runs past its label: what does not fit whole is
  // shortened with "…".
  for (const auto* t : textos) {
    if (!rejilla.contains(t->rect.topLeft()) || t->text.isEmpty()) continue;
    EXPECT_LE(mide.width(t->font, t->text), t->rect.width() + 0.5) << t->text.toStdString();
  }
  // The name in every cell of its subject: whole, inside its label.
  int celdas = 0;
  for (const auto* t : textos) {
    if (!t->text.startsWith(QStringLiteral("Zoo")) || t->rect.bottom() > rejilla.bottom()) continue;
    ++celdas;
    EXPECT_EQ(t->text, kNombre);
    EXPECT_LE(mide.width(t->font, t->text), t->rect.width());
  }
  EXPECT_GT(celdas, 0);

  // The list: every name whole; the teachers' column starts at most two
  // letters after the widest name ends.
  double finNombres = 0, inicioProfes = util.right();
  for (const TFilaAsignatura& fila : filasLista) {
    SCOPED_TRACE(fila.abrev);
    if (fila.profesor.empty()) continue;
    const report::PrintedText* nombre = texto(QString::fromLatin1(fila.nombre.c_str()));
    const report::PrintedText* profe = texto(QString::fromLatin1(fila.profesor.c_str()));
    ASSERT_TRUE(nombre && profe);
    finNombres = std::max(finNombres, nombre->rect.left() + mide.width(nombre->font, nombre->text));
    inicioProfes = std::min(inicioProfes, profe->rect.left());
  }
  const double letra = mide.width(ultima->font, QStringLiteral("O"));
  EXPECT_GE(inicioProfes, finNombres);
  EXPECT_LE(inicioProfes - finNombres, 2 * letra);

  const report::PrintedText* centro = texto(QString::fromLatin1(kCentro), false);
  ASSERT_NE(centro, nullptr);
  EXPECT_LT(centro->rect.bottom(), rejilla.top());
  EXPECT_TRUE(Textos(kVistaGrupo).join('\f').contains(QString::fromLatin1(kCentro)));
}

// A logo named in capitals prints in both timetable reports.
TEST_F(InformeHorarioTest, ElLogoEnMayusculasSeImprime) {
  QImage logo(20, 20, QImage::Format_RGB32);
  logo.fill(Qt::red);
  ASSERT_TRUE(logo.save(dir_.filePath(QStringLiteral("LOGOVM.JPG")), "JPG"));
  const std::string carpetaAntes = gCarpetaPrograma;
  CopiaTexto(gCarpetaPrograma, dir_.path().toStdString());
  const auto conLogo = [](const report::PageList& l) {
    return !l.pages.empty() && std::any_of(l.pages[0].items.begin(), l.pages[0].items.end(), [](const auto& i) {
      return std::holds_alternative<report::PrintedPicture>(i.value);
    });
  };
  opciones_.filas = {1, 1, "", ""};
  EXPECT_TRUE(conLogo(Paginas(kVistaProfe)));
  TFormatoHorario& grid = *FormatoDeHorarios(kVistaProfes);
  grid.Tipo = kFormatoProfesores;
  FormatoHorarioPorDefecto(grid, kDefectoTodo);
  gNumEntidadesVista = 1;
  gEntidadesVista[0] = 0;
  const auto todos = PaginasHorarios(kVistaProfes, opciones_);
  ASSERT_TRUE(todos);
  EXPECT_TRUE(conLogo(*todos));
  QFile::remove(dir_.filePath(QStringLiteral("LOGOVM.JPG")));
  EXPECT_FALSE(conLogo(Paginas(kVistaProfe)));
  CopiaTexto(gCarpetaPrograma, carpetaAntes);
}

}  // namespace
