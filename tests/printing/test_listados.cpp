// The data listings on the medium school (5 days of 7 hours, half-hour
// sessions, placed by ColocaSinChoques): the connections list and the
// teachers, groups or rooms with their lines over the working tables the
// data module writes from the model, the cross table over the data frame's
// cross table, and the preference summary over a grid; laid out, written
// to PDF, read back with pdftotext and drawn with pdftoppm.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/datamod.h"
#include "database/filas_comun.h"
#include "database/filas_modelo.h"
#include "database/tablas_trabajo.h"
#include "dataentry/datos/cruce_pga.h"
#include "engine/cadenas.h"
#include "engine/modelo_fixture.h"
#include "escuela_impresa.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "papel_respondido.h"
#include "platform/dbase/table.h"
#include "platform/ui/recordingui.h"
#include "engine/calidad_horario.h"
#include "engine/preferencias.h"
#include "printing/listados/formcalidad.h"
#include "printing/listados/formconexprint.h"
#include "printing/listados/formestructpr.h"
#include "printing/listados/formlistasb.h"
#include "printing/listados/formlistasc.h"
#include "printing/report/painting.h"
#include "shell/archivos/programa.h"

namespace {

using impresa::Ejecuta;
using platform::dbase::Table;

constexpr int kFlexible = 21;  // the connection the test makes flexible
constexpr int kLineasFlexibles = 2;

bool Conexion(int n) { return n > 0 && n < gMaxConexiones; }

// The fields of asig.dbf the listings print or group by.
constexpr const char* kCamposLinea[] = {"N",     "ASIG",  "GRUP", "PROF", "AULA0",   "AULA1",   "AULA2",
                                        "AULA3", "AULA4", "NALUM", "NHORAS", "SESI", "TIPO",   "NCON",
                                        "SESICON", "NCONFLEX", "NIVELCON"};
// The columns of a line in the connections list, left to right.
constexpr const char* kColumnasConexiones[] = {"N",    "ASIG", "GRUP",    "PROF",     "AULA0",   "NALUM", "NHORAS",
                                               "SESI", "TIPO", "NCON",    "SESICON",  "NCONFLEX", "NIVELCON"};

QString Q(std::string_view v) { return QString::fromLatin1(v.data(), static_cast<qsizetype>(v.size())); }

using Linea = std::map<std::string, std::string>;

// The row a line prints as: the texts of its columns that are not empty,
// joined by "|" as Filas joins a row.
// The row a line prints as in the teachers', groups' or rooms' listing: its
// subject by name, and its five rooms in one column, joined by a space each
// as dBASE joins them, the empty ones too.
QString FilaEstructura(const Linea& l, const std::map<std::string, std::string>& nombres) {
  QStringList aulas;
  for (const char* c : {"AULA0", "AULA1", "AULA2", "AULA3", "AULA4"}) aulas << Q(l.at(c));
  QStringList textos;
  for (const std::string& campo : {l.at("N"), nombres.at(l.at("ASIG")), l.at("GRUP"), l.at("PROF")})
    textos << Q(campo).trimmed();
  textos << aulas.join(' ');
  for (const char* c : {"NALUM", "NHORAS", "SESI", "TIPO", "NCON", "SESICON", "NCONFLEX", "NIVELCON"})
    textos << Q(l.at(c)).trimmed();
  textos.removeAll(QString());
  return textos.join('|');
}

template <std::size_t N>
QString FilaDeLinea(const Linea& l, const char* const (&columnas)[N]) {
  QStringList textos;
  for (const char* c : columnas)
    if (const QString t = Q(l.at(c)).trimmed(); !t.isEmpty()) textos << t;
  return textos.join('|');
}

// The texts of a page list by rows: texts at the same height of a page,
// left to right, joined by "|".
QStringList Filas(const report::PageList& lista) {
  QStringList filas;
  for (const report::Page& p : lista.pages) {
    std::map<int, std::map<double, QString>> porAltura;
    for (const auto& item : p.items)
      if (const auto* t = std::get_if<report::PrintedText>(&item.value); t && !t->text.isEmpty())
        porAltura[static_cast<int>(t->rect.top())][t->rect.left()] = t->text;
    for (const auto& [y, textos] : porAltura) {
      QStringList fila;
      for (const auto& [x, texto] : textos) fila << texto;
      filas << fila.join('|');
    }
  }
  return filas;
}

class ListadosTest : public ModeloTest {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    fixtures::LlenaEscuela(fixtures::Escuela::Mediana);
    ASSERT_EQ(gNumDias, 5);
    ASSERT_EQ(gHorasDia, 7);
    ASSERT_EQ(gMediasHoras, 1);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    fixtures::ColocaSinChoques();
    carpetaAntes_ = gCarpetaPrograma;
    CopiaTexto(gCarpetaPrograma, dir_.path().toStdString());
    ::setenv("PALVEX_PTEMP", dir_.filePath(QStringLiteral("PTEMP")).toLocal8Bit().constData(), 1);
    datos_ = std::make_unique<TDataMod>(dir_.path().toStdString());
  }

  void TearDown() override {
    datos_.reset();
    CopiaTexto(gCarpetaPrograma, carpetaAntes_);
    ModeloTest::TearDown();
  }

  // Two lines of the first group without a connection join the flexible
  // connection kFlexible; the working tables written from the model, and
  // conex.dbf with a row per connection in use.
  void Tablas() {
    int puestas = 0;
    const std::string grupo = gLineas[0].GRUP;
    for (int l = 0; l < gNumLineas && puestas < kLineasFlexibles; ++l)
      if (!Conexion(gLineas[l].NCON) && gLineas[l].GRUP == grupo) {
        gLineas[l].NCONFLEX = kFlexible;
        ++puestas;
      }
    ASSERT_EQ(puestas, kLineasFlexibles);
    gConexiones[kFlexible].tipo = TConexion::kFlexible;
    platform::RecordingUi ui;
    platform::ScopedUi activa(ui);
    ASSERT_EQ(CrearTablasTrabajo(*datos_), 1);
    for (auto graba : {GrabarTablaNomAsg, GrabarTablaProf, GrabarTablaGrup, GrabarTablaAula, GrabarTablaAsig})
      ASSERT_EQ(graba(*datos_), 1);
    std::set<int> conexiones{kFlexible};
    for (int l = 0; l < gNumLineas; ++l)
      if (Conexion(gLineas[l].NCON)) conexiones.insert(gLineas[l].NCON);
    Table conex(datos_->Sesion());
    database::AbreComo(conex, datos_->TablaConex);
    for (int n : conexiones) {
      char abrev[16];
      std::snprintf(abrev, sizeof abrev, "%03d", n);
      ASSERT_TRUE(conex.append());
      conex.field("ABREV").setString(abrev);
      ASSERT_TRUE(conex.post());
    }
    conexiones_ = static_cast<int>(conexiones.size());
  }

  // The subject names of NomAsg.dbf by abbreviation.
  std::map<std::string, std::string> NombresAsig() {
    Table t(datos_->Sesion());
    database::AbreComo(t, datos_->TablaNomAsg);
    std::map<std::string, std::string> nombres;
    for (t.first(); !t.eof(); t.next()) nombres[t.record().asString("ABREV")] = t.record().asString("NOMBRE");
    return nombres;
  }

  // The lines of asig.dbf as the listings read them: field → value per row.
  std::vector<Linea> Lineas() {
    Table t(datos_->Sesion());
    database::AbreComo(t, datos_->TablaAsig);
    std::vector<Linea> filas;
    for (t.first(); !t.eof(); t.next()) {
      auto& f = filas.emplace_back();
      for (const char* c : kCamposLinea) f[c] = t.record().asString(c);
    }
    return filas;
  }

  // The pages written to PDF and read back, one text a page; drawn too when
  // VELMARIN_INFORME_PNG names a prefix for the pictures.
  QStringList Textos(const report::PageList& lista, const char* nombre) {
    const QString pdf = dir_.filePath(QString::fromLatin1(nombre) + QStringLiteral(".pdf"));
    EXPECT_TRUE(report::writePdf(lista, pdf));
    if (const char* png = std::getenv("VELMARIN_INFORME_PNG"))
      Ejecuta(PDFTOPPM, {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-l"), QStringLiteral("2"),
                         QStringLiteral("-png"), pdf, QString::fromLocal8Bit(png) + QString::fromLatin1(nombre)});
    return impresa::TextosPdf(PDFTOTEXT, pdf);
  }

  QTemporaryDir dir_;
  std::string carpetaAntes_;
  std::unique_ptr<TDataMod> datos_;
  int conexiones_ = 0;
};

// Every connection once with exactly its lines: the normal ones by NCON, the
// flexible one by NCONFLEX under its own caption.
TEST_F(ListadosTest, TheConnectionsListShowsEachConnectionWithItsLines) {
  ASSERT_NO_FATAL_FAILURE(Tablas());
  PapelRespondido papel;
  TFormConexPrint form(nullptr, datos_->Sesion());
  ASSERT_EQ(form.Tag, 1);
  form.Table1.open();
  form.Table2.open();
  const report::PageList lista = form.Paginas();
  const QString todo = Textos(lista, "conexiones").join('\f');
  form.Table2.close();
  form.Table1.close();
  EXPECT_TRUE(todo.contains(QStringLiteral("Conexiónes")));
  EXPECT_TRUE(todo.contains(QStringLiteral("VelMarin O14")));
  EXPECT_EQ(todo.count(QStringLiteral("Conexión nº: ")), conexiones_ - 1);
  EXPECT_EQ(todo.count(QStringLiteral("Conexión flexible nº: 021")), 1);

  // Row by row: each line, whole, under the connection it names.
  std::map<QString, std::set<QString>> impresas;  // connection → rows of its lines
  QString actual;
  static const QRegularExpression caption(QStringLiteral("^Conexión (flexible )?nº: (\\d+)$"));
  for (const QString& fila : Filas(lista)) {
    const QStringList c = fila.split('|');
    if (const auto m = caption.match(c[0]); m.hasMatch()) {
      actual = m.captured(2);
      continue;
    }
    if (!actual.isEmpty() && c[0].toInt() > 0) impresas[actual].insert(fila);
  }
  std::map<QString, std::set<QString>> esperadas;
  for (const auto& l : Lineas()) {
    const QString fila = FilaDeLinea(l, kColumnasConexiones);
    if (!l.at("NCONFLEX").empty()) esperadas[Q(l.at("NCONFLEX"))].insert(fila);
    else if (!l.at("NCON").empty()) esperadas[Q(l.at("NCON"))].insert(fila);
  }
  EXPECT_EQ(impresas, esperadas);
  EXPECT_EQ(esperadas[QStringLiteral("021")].size(), static_cast<std::size_t>(kLineasFlexibles));
}

// The headings of the connections list, left to right.
TEST_F(ListadosTest, TheConnectionsListHeadings) {
  ASSERT_NO_FATAL_FAILURE(Tablas());
  PapelRespondido papel;
  TFormConexPrint form(nullptr, datos_->Sesion());
  form.Table1.open();
  form.Table2.open();
  const QStringList filas = Filas(form.Paginas());
  ASSERT_TRUE(filas.contains(QStringLiteral(
      "Nº|Asig|Grup|Prof|Aula|NALUM|NºH|Sesiones|TIPO|Con|Sesiones|ConFlex|NivCon")))
      << filas.mid(0, 6).join('\n').toStdString();
}

// Teachers in the order of the data frame's index (names), each with the
// lines naming it; rooms with the lines whose first room is theirs only.
TEST_F(ListadosTest, TheEntityListingFollowsTheSortAndListsRoomsByTheirFirstRoom) {
  ASSERT_NO_FATAL_FAILURE(Tablas());
  PapelRespondido papel({{}, {}});
  const auto lineas = Lineas();
  const auto nombres = NombresAsig();
  struct Caso {
    TFormEstructPr::Entidad entidad;
    const char* indice;
    const char* campo;  // of the lines that belong to an entity
    const char* titulo;
  };
  for (const Caso& caso : {Caso{TFormEstructPr::Entidad::Profes, "NOMBRE", "PROF", "Lista de profesores"},
                           Caso{TFormEstructPr::Entidad::Aulas, "ABREV", "AULA0", "Lista de aulas"}}) {
    TFormEstructPr form(nullptr, datos_->Sesion(), caso.entidad, caso.indice);
    ASSERT_EQ(form.Tag, 1);
    const report::PageList lista = form.Paginas();
    const QString todo = Textos(lista, caso.campo).join('\f');
    EXPECT_TRUE(todo.contains(QString::fromLatin1(caso.titulo)));
    EXPECT_TRUE(todo.contains(QStringLiteral("VelMarin O15")));

    // The entities in the table's order, read independently.
    Table t(datos_->Sesion());
    t.setTableName(form.Table1.tableName());
    t.setDatabaseName(form.Table1.databaseName());
    t.setIndexName(caso.indice);
    t.open();
    QStringList esperadasAbrev;
    for (t.first(); !t.eof(); t.next()) esperadasAbrev << Q(t.record().asString("ABREV"));
    ASSERT_GT(esperadasAbrev.size(), 3);

    QStringList vistas;
    std::map<QString, std::set<std::string>> impresas;  // entity → rows of its lines
    for (const QString& fila : Filas(lista)) {
      const QStringList c = fila.split('|');
      if (esperadasAbrev.contains(c[0]) && (c.size() == 1 || c[1].toInt() == 0)) {
        vistas << c[0];
        continue;
      }
      if (!vistas.isEmpty() && c[0].toInt() > 0) impresas[vistas.last()].insert(fila.toStdString());
    }
    EXPECT_EQ(vistas, esperadasAbrev);
    std::map<QString, std::set<std::string>> esperadas;
    bool alternativa = false;
    for (const auto& l : lineas) {
      const std::string fila = FilaEstructura(l, nombres).toStdString();
      esperadas[Q(l.at(caso.campo))].insert(fila);
      if (std::string(caso.campo) == "AULA0" && !l.at("AULA1").empty()) {
        // The line is not under its alternative room.
        alternativa = true;
        EXPECT_EQ(impresas[Q(l.at("AULA1"))].count(fila), 0u) << l.at("N");
      }
    }
    EXPECT_EQ(impresas, esperadas);
    EXPECT_EQ(alternativa, std::string(caso.campo) == "AULA0");
  }
}

// A group's description joins its fields as dBASE does; the headings
// include "Nivel" and "NivCon".
TEST_F(ListadosTest, TheGroupListingDescribesEachGroupAndHasTheHeadings) {
  ASSERT_NO_FATAL_FAILURE(Tablas());
  PapelRespondido papel;
  TFormEstructPr form(nullptr, datos_->Sesion(), TFormEstructPr::Entidad::Grupos, "ABREV");
  const QStringList filas = Filas(form.Paginas());
  // The first group of Grup.dbf, its fields padded to their widths.
  Table t(datos_->Sesion());
  database::AbreComo(t, datos_->TablaGrup);
  t.setIndexName("ABREV");
  t.first();
  char descripcion[64];
  std::snprintf(descripcion, sizeof descripcion, "%-1s  %-5s  %-3s  %-1s", t.record().asString("TURNO").c_str(),
                t.record().asString("NIVEL").c_str(), t.record().asString("CURSO").c_str(),
                t.record().asString("GRUPO").c_str());
  const QString abrev = Q(t.record().asString("ABREV"));
  EXPECT_TRUE(filas.contains(abrev + '|' + Q(descripcion).trimmed()))
      << descripcion << "\n" << filas.mid(0, 4).join('\n').toStdString();
  EXPECT_TRUE(filas.contains(QStringLiteral("Nº|Asig.|Grupo|Prof.|Aula|NALUM|NºH|Sesiones|TIPO|NCon|SesionesCon|Nivel|NivCon")));
}

// Groups by subjects, the teacher at each crossing; a subject that no line
// of a group has leaves that crossing empty.
TEST_F(ListadosTest, TheCrossTablePrintsTheTeacherAtEachCrossing) {
  CopiaTexto(gNomAsig[gNumNomAsig].ABREV, "VACIA");
  gNomAsig[gNumNomAsig].ID = gNumNomAsig;
  pga::Listas listas;
  for (int a = 0; a <= gNumNomAsig; ++a) listas.asig.push_back(a);
  for (int g = 0; g < gNumGrupos; ++g) listas.grupos.push_back(g);
  for (int p = 0; p < gNumProfes; ++p) listas.profes.push_back(p);
  pga::Cruce cruce;
  cruce.Monta('G', 'A', listas);
  PapelRespondido papel({{0, 1, true}});
  TFormListasc form(nullptr, cruce);
  ASSERT_EQ(form.Tag, 1);
  const report::PageList lista = form.Paginas();
  const QString todo = Textos(lista, "cruce").join('\f');
  EXPECT_TRUE(todo.contains(QStringLiteral("Cuadro de profesores por grupo y asignatura")));
  // Every group's row, whole and in the table's order.
  QStringList esperadas, cabeceras;
  for (int f = 1; f <= cruce.NumFilas(); ++f) {
    QStringList esperada{Q(cruce.CabeceraFila(f))};
    for (int c = 1; c <= cruce.NumColumnas(); ++c)
      if (!cruce.TextoCelda(f, c).empty()) esperada << Q(cruce.TextoCelda(f, c));
    esperadas << esperada.join('|');
    cabeceras << esperada.front();
    EXPECT_TRUE(cruce.TextoCelda(f, cruce.NumColumnas()).empty());
  }
  QStringList impresas;
  for (const QString& fila : Filas(lista))
    if (cabeceras.contains(fila.section('|', 0, 0))) impresas << fila;
  EXPECT_EQ(impresas, esperadas);
  EXPECT_EQ(esperadas.size(), gNumGrupos);
  // The empty column's heading is there, nothing under it.
  EXPECT_TRUE(todo.contains(QStringLiteral("VACIA")));
}

// The quality report: the week's figures above, then a row for every
// teacher that teaches, in index order, with its figures, and the totals.
TEST_F(ListadosTest, TheQualityReportPrintsEveryTeacherAndTheTotals) {
  const CalidadHorario calidad = MideCalidadHorario();
  ASSERT_GT(calidad.profesConClase, 1);
  ASSERT_GT(calidad.huecosProfes, 0);
  PapelRespondido papel({{0, 1, true}});
  TFormCalidad form(nullptr, calidad);
  ASSERT_EQ(form.Tag, 1);
  const report::PageList lista = form.Paginas();
  const QString todo = Textos(lista, "calidad").join('\f');
  const auto n = [](int v) { return QString::number(v); };
  for (const QString& linea :
       {QStringLiteral("Calidad del horario"),
        QStringLiteral("Profesores con más de 3 huecos: %1 de %2").arg(n(calidad.profesSobreUmbral), n(calidad.profesConClase)),
        QStringLiteral("Huecos de grupos: %1").arg(n(calidad.huecosGrupos)),
        QStringLiteral("Repeticiones de una asignatura en el día: %1").arg(n(calidad.repeticionesDia)),
        QStringLiteral("Horas en celdas no preferidas: %1; en celdas prohibidas: %2")
            .arg(n(calidad.horasNoPreferidas), n(calidad.horasProhibidas))})
    EXPECT_TRUE(todo.contains(linea)) << linea.toStdString();
  QStringList esperadas{QStringLiteral("Profesor|Nombre|Huecos|Días con una clase|Clases a última hora")};
  for (const CalidadProfe& p : calidad.profes) {
    QStringList fila{Q(TextoCampo(gProfes[p.profe].ABREV)), Q(TextoCampo(gProfes[p.profe].NOMBRE)), n(p.huecos),
                     n(p.diasUnaClase), n(p.ultimaHora)};
    fila.removeAll(QString());
    esperadas << fila.join('|');
  }
  esperadas << QStringList{QStringLiteral("Total"), n(calidad.huecosProfes), n(calidad.diasUnaClase),
                           n(calidad.ultimaHora)}.join('|');
  // The rows, in order, whatever pages they fall on; the headings on every page.
  QStringList primeras;
  for (const QString& e : esperadas) primeras << e.section('|', 0, 0);
  QStringList impresas;
  for (const QString& fila : Filas(lista))
    if (primeras.contains(fila.section('|', 0, 0)) && fila != esperadas.front()) impresas << fila;
  esperadas.removeFirst();
  EXPECT_EQ(impresas.join('\n').toStdString(), esperadas.join('\n').toStdString());
  EXPECT_EQ(Filas(lista).count(QStringLiteral("Profesor|Nombre|Huecos|Días con una clase|Clases a última hora")),
            static_cast<qsizetype>(lista.pages.size()));
}

// With wishes in force, two more figures above and two more columns: the
// hours above a teacher's weekly wish and its days above its daily one.
TEST_F(ListadosTest, TheQualityReportShowsTheWishesWhenThereAreSome) {
  gDeseoHuecosGeneral = CodificaDeseoHuecos({0, 0, 10});
  PonPesoRepartoDias(gNomAsig[0], 60);
  const CalidadHorario calidad = MideCalidadHorario();
  gDeseoHuecosGeneral = 0;
  PonPesoRepartoDias(gNomAsig[0], 0);
  ASSERT_TRUE(calidad.conDeseos);
  ASSERT_GT(calidad.profesSobreDeseoSemana, 0);
  PapelRespondido papel({{0, 1, true}});
  TFormCalidad form(nullptr, calidad);
  const report::PageList lista = form.Paginas();
  const QString todo = Textos(lista, "calidad_deseos").join('\f');
  const auto n = [](int v) { return QString::number(v); };
  for (const QString& linea :
       {QStringLiteral("Sesiones el mismo día contra su reparto: %1 (penalización %2)")
            .arg(n(calidad.sesionesMismoDia), n(calidad.penalizacionReparto)),
        QStringLiteral("Profesores sobre su máximo de huecos: %1 en la semana, %2 en algún día (penalización %3); "
                       "máximos obligatorios incumplidos: 0")
            .arg(n(calidad.profesSobreDeseoSemana), n(calidad.profesSobreDeseoDia), n(calidad.penalizacionHuecos))})
    EXPECT_TRUE(todo.contains(linea)) << linea.toStdString();
  const QString cabecera = QStringLiteral(
      "Profesor|Nombre|Huecos|Días con una clase|Clases a última hora|Huecos de más|Días de más");
  QStringList esperadas;
  int excesos = 0, dias = 0;
  for (const CalidadProfe& p : calidad.profes) {
    EXPECT_EQ(p.excesoSemana, p.huecos);  // a wish of no gaps at all
    QStringList fila{Q(TextoCampo(gProfes[p.profe].ABREV)), Q(TextoCampo(gProfes[p.profe].NOMBRE)), n(p.huecos),
                     n(p.diasUnaClase), n(p.ultimaHora), n(p.excesoSemana), n(p.diasSobreDeseo)};
    fila.removeAll(QString());
    esperadas << fila.join('|');
    excesos += p.excesoSemana;
    dias += p.diasSobreDeseo;
  }
  esperadas << QStringList{QStringLiteral("Total"), n(calidad.huecosProfes), n(calidad.diasUnaClase),
                           n(calidad.ultimaHora), n(excesos), n(dias)}.join('|');
  QStringList impresas;
  for (const QString& fila : Filas(lista))
    if (fila.count('|') >= 5 && fila != cabecera) impresas << fila;
  EXPECT_EQ(impresas.join('\n').toStdString(), esperadas.join('\n').toStdString());
  EXPECT_EQ(Filas(lista).count(cabecera), static_cast<qsizetype>(lista.pages.size()));
}

// 600 subject columns: every heading on exactly one horizontal page, the
// group names on every page.
TEST_F(ListadosTest, ACrossTableOf600ColumnsPrintsEveryColumn) {
  constexpr int kColumnas = 600;
  pga::Listas listas;
  for (int a = 0; a < kColumnas; ++a) {
    if (a >= gNumNomAsig) {
      char abrev[16];
      std::snprintf(abrev, sizeof abrev, "Z%03d", a);
      CopiaTexto(gNomAsig[a].ABREV, abrev);
      gNomAsig[a].ID = a;
    }
    listas.asig.push_back(a);
  }
  for (int g = 0; g < gNumGrupos; ++g) listas.grupos.push_back(g);
  for (int p = 0; p < gNumProfes; ++p) listas.profes.push_back(p);
  pga::Cruce cruce;
  cruce.Monta('G', 'A', listas);
  ASSERT_EQ(cruce.NumColumnas(), kColumnas);
  PapelRespondido papel;
  TFormListasc form(nullptr, cruce);
  const QStringList paginas = Textos(form.Paginas(), "cruce600");
  const QString todo = paginas.join('\f');
  for (int a = gNumNomAsig; a < kColumnas; ++a) {
    char abrev[16];
    std::snprintf(abrev, sizeof abrev, "Z%03d", a);
    EXPECT_EQ(todo.count(QString::fromLatin1(abrev)), 1) << abrev;
  }
  EXPECT_GT(paginas.size(), kColumnas / 30);
  for (const QString& p : paginas) EXPECT_TRUE(p.contains(Q(gGrupos[0].ABREV)));
}

// The summary grid: a last labelled row 12 prints rows 1 to 13, the 13th
// empty since the grid ends at 12 (and is never read); headings from row 0.
TEST_F(ListadosTest, ThePreferenceSummaryPrintsOneRowPastTheLastLabelled) {
  QTableWidget rejilla(13, 4);
  for (int c = 0; c < 4; ++c) {
    rejilla.setItem(0, c, new QTableWidgetItem(QStringLiteral("T%1").arg(c)));
    rejilla.setColumnWidth(c, c == 3 ? 0 : 60);
  }
  for (int f = 1; f <= 12; ++f)
    for (int c = 0; c < 3; ++c) rejilla.setItem(f, c, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(f).arg(c)));
  PapelRespondido papel;
  TFormListasb form(nullptr, &rejilla);
  ASSERT_EQ(form.Tag, 1);
  const report::PageList lista = form.Paginas();
  const QString todo = Textos(lista, "resumen").join('\f');
  EXPECT_TRUE(todo.contains(QStringLiteral("Recuento de preferencias")));
  QStringList filas = Filas(lista);
  const qsizetype titulos = filas.indexOf(QStringLiteral("T0|T1|T2|T3"));
  ASSERT_GE(titulos, 0) << filas.join('\n').toStdString();
  QStringList esperadas;
  for (int f = 1; f <= 12; ++f) esperadas << QStringLiteral("r%1c0|r%1c1|r%1c2").arg(f);
  EXPECT_EQ(filas.mid(titulos + 1), esperadas);
  // Thirteen detail bands: the last one empty.
  double ultima = 0;
  int bandas = 0;
  for (const auto& item : lista.pages[0].items)
    if (const auto* t = std::get_if<report::PrintedText>(&item.value);
        t && t->rect.left() == lista.setup.usablePixels().left() + 5 && t->rect.top() > ultima) {
      ultima = t->rect.top();
      ++bandas;
    }
  EXPECT_EQ(bandas, 1 + 13);  // the heading and thirteen rows
}

// Without a source grid nothing is built: no paper step, Tag 0.
TEST_F(ListadosTest, WithoutAGridThePreferenceSummaryBuildsNothing) {
  PapelRespondido papel;
  TFormListasb form(nullptr, nullptr);
  EXPECT_EQ(form.Tag, 0);
  EXPECT_TRUE(papel.abiertoEn.empty());
  EXPECT_TRUE(form.Paginas().pages.empty());
}

// A cancelled paper step leaves Tag 0; the form is built all the same.
TEST_F(ListadosTest, CancellingThePaperStepLeavesTagZero) {
  ASSERT_NO_FATAL_FAILURE(Tablas());
  PapelRespondido papel({{0, 0, false}});
  TFormConexPrint form(nullptr, datos_->Sesion());
  EXPECT_EQ(form.Tag, 0);
  EXPECT_EQ(papel.abiertoEn.size(), 1u);
}

}  // namespace
