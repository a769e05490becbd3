// The timetable reports saved as spreadsheets and text keep the grid: for
// every teacher, group and room of the large school (two time frames) and
// of the medium one (half-hour sessions), one timetable each and all of them
// in one grid, the workbook is read back with openpyxl and the CSV with
// Python's csv module, and every cell is compared with what the model places
// at that day and period, found here from the sessions themselves; the
// text file holds the same cells in its columns.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "engine/anillos.h"
#include "engine/cadenas.h"
#include "engine/entidades_sesion.h"
#include "engine/modelo_fixture.h"
#include "engine/nombresdias.h"
#include "escuela_impresa.h"
#include "platform/dbase/table.h"
#include "platform/qt/texto_qt.h"
#include "printing/horarios/informe_horario.h"
#include "printing/report/export.h"
#include "shell/config/configuracion.h"
#include "solutions/datos/rejilla.h"
#include "tablas_impresas.h"

// Failures show texts as they are.
void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

namespace {

const char* const kCentro = "IES Velmarin de Prueba";
constexpr int kPorCientoColocadas = 85;  // the placement leaves few sessions out: the grids are full
constexpr int kAnchoPapelUnaPagina = 3000;  // mm: the grid of all entities on one horizontal page

// ---- what Python reads ----

constexpr const char* kLeeLibro = R"(
import sys, json, openpyxl
libro = openpyxl.load_workbook(sys.argv[1])
hojas = []
for hoja in libro.worksheets:
    filas = [['' if c.value is None else str(c.value) for c in fila] for fila in hoja.iter_rows()]
    uniones = sorted([r.min_row - 1, r.min_col - 1, r.max_row - 1, r.max_col - 1] for r in hoja.merged_cells.ranges)
    hojas.append({'nombre': hoja.title, 'filas': filas, 'uniones': uniones})
print(json.dumps(hojas))
)";

constexpr const char* kLeeCsv = R"(
import sys, json, csv
with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:
    print(json.dumps(list(csv.reader(f))))
)";

QJsonDocument Python(const char* programa, const QString& archivo) {
  QProcess p;
  p.start(QStringLiteral(PYTHON3), {QStringLiteral("-c"), QString::fromUtf8(programa), archivo});
  EXPECT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(p.readAllStandardOutput());
}

using Filas = std::vector<QStringList>;
using Rango = std::tuple<int, int, int, int>;  // first row, first column, last row, last column

Filas FilasDe(const QJsonArray& a) {
  Filas filas;
  for (const auto& fila : a) {
    QStringList celdas;
    for (const auto& c : fila.toArray()) celdas << c.toString();
    filas.push_back(celdas);
  }
  return filas;
}

struct Hoja {
  QString nombre;
  Filas filas;
  std::set<Rango> uniones;
};

std::vector<Hoja> HojasDe(const QJsonDocument& libro) {
  std::vector<Hoja> hojas;
  for (const auto& h : libro.array()) {
    const QJsonObject o = h.toObject();
    Hoja hoja{o[QStringLiteral("nombre")].toString(), FilasDe(o[QStringLiteral("filas")].toArray()), {}};
    for (const auto& u : o[QStringLiteral("uniones")].toArray()) {
      const QJsonArray r = u.toArray();
      hoja.uniones.insert({r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()});
    }
    hojas.push_back(std::move(hoja));
  }
  return hojas;
}

bool Vacia(const QStringList& fila) {
  return std::all_of(fila.begin(), fila.end(), [](const QString& c) { return c.isEmpty(); });
}

// The CSV's blocks: the rows between empty rows.
std::vector<Filas> Bloques(const Filas& filas) {
  std::vector<Filas> bloques(1);
  for (const QStringList& fila : filas) {
    if (Vacia(fila)) {
      bloques.emplace_back();
      continue;
    }
    bloques.back().push_back(fila);
  }
  return bloques;
}

// A cell's lines in order, so that the ring's order does not matter.
QString Ordenada(const QString& celda) {
  QStringList lineas = celda.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  lineas.sort();
  return lineas.join(QLatin1Char('\n'));
}

// ---- what the model places ----

QString Q(std::string_view v) { return DeCp1252(v); }

int EntidadDe(TTipoVista clase, const TSesion& s) {
  return clase == kVistaProfe ? ProfSesion(s) : clase == kVistaGrupo ? GrupSesion(s) : AulaSesion(s);
}

QString Abrev(const TEntidad* array, int i, int cuenta) {
  return i >= 0 && i < cuenta ? Q(TextoCampo(array[i].ABREV)) : QString();
}

// A session's line as the test layout shows it: the subject's abbreviation,
// then the group's (on teachers' timetables) or the teacher's.
QString LineaDe(TTipoVista clase, const TSesion& s) {
  QStringList textos;
  if (s.asig >= 0 && s.asig < gNumNomAsig) textos << Q(TextoCampo(gNomAsig[s.asig].ABREV));
  textos << (clase == kVistaProfe ? Abrev(gGrupos, GrupSesion(s), NumEntidadesVista(kVistaGrupo))
                                  : Abrev(gProfes, ProfSesion(s), NumEntidadesVista(kVistaProfe)));
  textos.removeAll(QString());
  return textos.join(QLatin1Char(' '));
}

// The kind's word in the reports' titles.
QString TituloDe(TTipoVista clase) {
  return Q(clase == kVistaProfe ? gTituloProfesor : clase == kVistaGrupo ? gTituloGrupo : gTituloAula);
}

int Posicion(int dia, int franja) { return dia * gHorasDia * 2 + franja; }
int Marco(const TSesion& s) { return s.marco == 1 ? 1 : 0; }
int Paso() { return gMediasHoras ? 1 : 2; }
int Marcos() { return gDosMarcos && gMarcosUsados[1] ? 2 : 1; }

// A segment of a session placed so late in a day that it would run into the
// next one takes no cell: the day ends it.
bool EnSuDia(const TSesion& s) {
  const int porDia = gHorasDia * 2;
  const int inicio = s.posicion - (s.desplBloque + s.desplSegmento) * Paso();
  return inicio >= 0 && inicio / porDia == s.posicion / porDia;
}

// Every real session the entity has at that period of that frame, a line
// each, in order.
QString Esperada(TTipoVista clase, int entidad, int marco, int dia, int franja) {
  QStringList lineas;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (EsMiembroReal(s) && s.posicion == Posicion(dia, franja) && EnSuDia(s) && Marco(s) == marco &&
        EntidadDe(clase, s) == entidad)
      lineas << LineaDe(clase, s);
  }
  lineas.sort();
  return lineas.join(QLatin1Char('\n'));
}

// The first periods of the entity's sessions over several periods, and how
// many periods each covers: where its segments follow one another in one
// day and frame, each period holding what the first holds.
std::vector<std::tuple<int, int, int, int>> SesionesLargas(TTipoVista clase, int entidad) {
  std::set<std::tuple<int, int, int, int>> largas;  // frame, day, half-slot, periods
  const int porDia = gHorasDia * 2;
  for (int i = 0; i <= gUltimaSesion; ++i) {
    const TSesion& s = gSesiones[i];
    if (!EsMiembroReal(s) || s.posicion < 0 || s.desplSegmento != 0 || s.segmentos < 2 ||
        EntidadDe(clase, s) != entidad)
      continue;
    const int dia = s.posicion / porDia, franja = s.posicion % porDia;
    const int periodos = std::min<int>(s.segmentos, (porDia - franja + Paso() - 1) / Paso());  // the day ends it
    const int ultima = franja + (periodos - 1) * Paso();
    if (periodos < 2) continue;
    const QString primera = Esperada(clase, entidad, Marco(s), dia, franja);
    bool iguales = true;
    for (int h = franja + Paso(); h <= ultima; h += Paso())
      iguales = iguales && Esperada(clase, entidad, Marco(s), dia, h) == primera;
    if (iguales) largas.insert({Marco(s), dia, franja, periodos});
  }
  return {largas.begin(), largas.end()};
}

// Whether a placed ring's members meet, at their period in their frame, no
// session of another ring with one of their teachers, groups or rooms, and
// run past no day's end: the engine checks a ring's first member only.
bool SinSolapes(int anillo) {
  std::set<int> miembros;
  RecorreAnillo(anillo, [&](int m, const TSesion&) { return miembros.insert(m).second; });
  const auto comparte = [](const TSesion& a, const TSesion& b) {
    const auto igual = [](int x, int y) { return x >= 0 && x == y; };
    return igual(ProfSesion(a), ProfSesion(b)) || igual(GrupSesion(a), GrupSesion(b)) ||
           igual(AulaSesion(a), AulaSesion(b));
  };
  for (const int m : miembros) {
    const TSesion& s = gSesiones[m];
    if (!EsMiembroReal(s)) continue;
    if (s.posicion < 0 || !EnSuDia(s)) return false;
    for (int i = 0; i <= gUltimaSesion; ++i) {
      const TSesion& x = gSesiones[i];
      if (!miembros.count(i) && EsMiembroReal(x) && x.posicion == s.posicion && Marco(x) == Marco(s) &&
          comparte(s, x))
        return false;
    }
  }
  return true;
}

// Every ring at the first whole hour where it meets nothing, each ring
// starting its search a few hours after the one before, so that the
// sessions of a line spread over the week; a ring that fits nowhere stays
// out.
void ColocaSinSolapes() {
  const int horas = gNumDias * gHorasDia;
  int inicio = 0;
  for (const int anillo : fixtures::Anillos()) {
    inicio = (inicio + impresa::kSaltoColocacion) % horas;
    for (int i = 0; i < horas; ++i) {
      if (ColocaAnillo(anillo, (inicio + i) % horas * 2) != 1) continue;
      if (SinSolapes(anillo)) break;
      QuitaAnillo(anillo);
    }
  }
}

QStringList Dias() {
  QStringList dias;
  for (int d = 0; d < gNumDias; ++d) dias << Q(TextoCampo(gNombresDias[d])).trimmed();
  return dias;
}

// The grid of one sheet, as the model fills it: the cells a session over
// several periods covers hold its text (as in CSV), and the ranges it covers.
struct Rejilla {
  Filas filas;
  std::set<Rango> uniones;
};

// One entity's timetable: days across, the rows of frame 0 then of frame 1
// down, each after its time.
Rejilla RejillaDe(TTipoVista clase, int entidad) {
  Rejilla r;
  r.filas.push_back(QStringList{QString()} + Dias());
  std::map<std::pair<int, int>, int> filaDe;  // (frame, half-slot) -> row
  for (int f = 0; f < Marcos(); ++f)
    for (int h = 0; h < gHorasDia * 2; h += Paso()) {
      filaDe[{f, h}] = static_cast<int>(r.filas.size());
      QStringList fila{Q(LeyendaHora(f, h))};
      for (int d = 0; d < gNumDias; ++d) fila << Esperada(clase, entidad, f, d, h);
      r.filas.push_back(fila);
    }
  for (const auto& [f, d, h, periodos] : SesionesLargas(clase, entidad)) {
    const int fila = filaDe.at({f, h});
    r.uniones.insert({fila, d + 1, fila + periodos - 1, d + 1});
  }
  return r;
}

// Every entity of the view in one grid: a row of days over their columns,
// a row of times, then a row per entity; within a day the columns of frame
// 0, then those of frame 1.
Rejilla RejillaDeTodas(TTipoVista clase, const std::vector<int>& entidades) {
  Rejilla r;
  QStringList dias{QString()}, horas{QString()};
  std::vector<std::tuple<int, int, int>> columnas;  // frame, day, half-slot
  for (int d = 0; d < gNumDias; ++d) {
    const int primera = static_cast<int>(dias.size());
    for (int f = 0; f < Marcos(); ++f)
      for (int h = 0; h < gHorasDia * 2; h += Paso()) {
        columnas.push_back({f, d, h});
        dias << Q(TextoCampo(gNombresDias[d])).trimmed();
        horas << Q(LeyendaHora(f, h));
      }
    r.uniones.insert({0, primera, 0, static_cast<int>(dias.size()) - 1});
  }
  r.filas = {dias, horas};
  for (const int e : entidades) {
    const int fila = static_cast<int>(r.filas.size());
    QStringList celdas{Q(clase == kVistaProfe ? TextoCampo(gProfes[e].NOMBRE) : TextoCampo(ArrayVista(clase)[e].ABREV))};
    for (const auto& [f, d, h] : columnas) celdas << Esperada(clase, e, f, d, h);
    r.filas.push_back(celdas);
    for (const auto& [f, d, h, periodos] : SesionesLargas(clase, e)) {
      const auto c = std::find(columnas.begin(), columnas.end(), std::make_tuple(f, d, h)) - columnas.begin() + 1;
      r.uniones.insert({fila, static_cast<int>(c), fila, static_cast<int>(c) + periodos - 1});
    }
  }
  return r;
}

// ---- the cases ----

// A school and a view: of one timetable each, or of all in one grid.
using Caso = std::tuple<fixtures::Escuela, TTipoVista>;

struct NombreVista {
  TTipoVista vista;
  const char* nombre;
};
constexpr NombreVista kVistas[] = {
    {kVistaProfe, "Profesor"},     {kVistaGrupo, "Grupo"},   {kVistaAula, "Aula"},
    {kVistaProfes, "Profesores"}, {kVistaGrupos, "Grupos"}, {kVistaAulas, "Aulas"},
};

std::string NombreCaso(const ::testing::TestParamInfo<Caso>& info) {
  const auto [escuela, vista] = info.param;
  const auto* v = std::find_if(std::begin(kVistas), std::end(kVistas), [&](const NombreVista& n) { return n.vista == vista; });
  return std::string(fixtures::NombreEscuela(escuela)) + v->nombre;
}

TipoFormato FormatoDeVista(TTipoVista v) {
  switch (v) {
    case kVistaProfe: return kFormatoProfesor;
    case kVistaGrupo: return kFormatoGrupo;
    case kVistaAula: return kFormatoAula;
    case kVistaProfes: return kFormatoProfesores;
    case kVistaGrupos: return kFormatoGrupos;
    default: return kFormatoAulas;
  }
}

class HojasHorarioTest : public ModeloTest, public ::testing::WithParamInterface<Caso> {
 protected:
  void SetUp() override {
    ModeloTest::SetUp();
    TextosHorarioPorDefecto();
    escuela_ = fixtures::EscuelaEntera(std::get<0>(GetParam()));
    fixtures::LlenaEscuela(escuela_);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    ColocaSinSolapes();
    int colocadas = 0, reales = 0;
    for (int i = 0; i <= gUltimaSesion; ++i)
      if (EsMiembroReal(gSesiones[i])) {
        ++reales;
        colocadas += gSesiones[i].posicion >= 0;
      }
    ASSERT_GE(colocadas * 100, reales * kPorCientoColocadas) << colocadas << " of " << reales;
    opciones_.centro = kCentro;
    tablas_ = std::make_unique<impresa::TablasDeTrabajo>(dir_.path());
  }

  void TearDown() override {
    tablas_.reset();
    ModeloTest::TearDown();
  }

  TTipoVista Vista() const { return std::get<1>(GetParam()); }
  TTipoVista Clase() const { return ClaseVista(Vista()); }

  // The test layout with room in every cell for every session there, and
  // sessions over several periods in one cell.
  TFormatoHorario& Formato() {
    const TTipoVista v = Vista();
    TFormatoHorario& f = EsVistaIndividual(v) ? *FormatoDeHorario(v) : *FormatoDeHorarios(v);
    impresa::FormatoDePrueba(f, FormatoDeVista(v), Clase() == kVistaProfe);
    f.NumLineas = kElementosFormato;
    f.RepEnCadaCelda = 0;
    f.Columnas = 1;
    f.AnchoCelda = 60;  // five days beside the hours on a landscape A4
    if (!EsVistaIndividual(v)) f.AnchoPapel = kAnchoPapelUnaPagina;
    return f;
  }

  // The entities of the view: every one but the indeterminate teacher.
  std::vector<int> Entidades() const {
    std::vector<int> e;
    for (int i = 0; i < NumEntidadesVista(Clase()); ++i)
      if (TextoCampo(ArrayVista(Clase())[i].ABREV) != "*") e.push_back(i);
    return e;
  }

  report::PageList Paginas() {
    Formato();
    QString error;
    std::optional<report::PageList> paginas;
    if (EsVistaIndividual(Vista())) {
      auto tabla = tablas_->Abre(Vista());
      paginas = PaginasHorario(Vista(), *tabla, opciones_, &error);
    } else {
      const std::vector<int> e = Entidades();
      gNumEntidadesVista = static_cast<int>(e.size());
      std::copy(e.begin(), e.end(), gEntidadesVista.begin());
      paginas = PaginasHorarios(Vista(), opciones_, &error);
    }
    EXPECT_TRUE(paginas) << error.toStdString();
    return paginas ? std::move(*paginas) : report::PageList{};
  }

  QString Guarda(const report::Exporter& exporta, const report::PageList& lista, const char* nombre) {
    const auto bytes = exporta(lista);
    EXPECT_TRUE(bytes) << nombre;
    const QString ruta = dir_.filePath(QString::fromLatin1(nombre));
    EXPECT_TRUE(report::writeWholeFile(ruta, bytes.value_or(QByteArray())));
    return ruta;
  }

  // The sheets the model makes, in the order the report prints them.
  std::vector<std::pair<QString, Rejilla>> Esperadas() const {
    std::vector<std::pair<QString, Rejilla>> hojas;
    if (!EsVistaIndividual(Vista())) {
      const QString titulo = QStringLiteral("HORARIO x ") + TituloDe(Clase());
      hojas.emplace_back(titulo, RejillaDeTodas(Clase(), Entidades()));
      return hojas;
    }
    for (const int e : Entidades())
      hojas.emplace_back(Q(TextoCampo(ArrayVista(Clase())[e].ABREV)), RejillaDe(Clase(), e));
    return hojas;
  }

  TOpcionesHorario opciones_;
  QTemporaryDir dir_;
  std::unique_ptr<impresa::TablasDeTrabajo> tablas_;
  fixtures::Escuela escuela_ = fixtures::Escuela::Pequena;
};

// The heading: the centre and the title, then (one timetable each) the
// entity's abbreviation, up to the row of days.
void ComparaCabecera(const Filas& filas, std::size_t dias, const QString& titulo, const QString& abrev) {
  ASSERT_GE(dias, 2u);
  EXPECT_EQ(filas[0].value(0), QString::fromLatin1(kCentro));
  EXPECT_TRUE(filas[1].value(0).startsWith(titulo)) << filas[1].value(0).toStdString();
  if (!abrev.isEmpty()) {
    EXPECT_TRUE(filas[2].value(0).startsWith(abrev)) << filas[2].value(0).toStdString();
  }
  for (std::size_t i = 0; i < dias; ++i)
    EXPECT_EQ(filas[i].mid(1).join(QString()), QString()) << "a heading line is one cell: " << i;
}

// The row of days: the first whose second cell names the first day.
std::size_t FilaDeDias(const Filas& filas) {
  const QString lunes = Dias().value(0);
  for (std::size_t i = 0; i < filas.size(); ++i)
    if (filas[i].value(1) == lunes) return i;
  return filas.size();
}

// The grid below the heading, each cell's lines in order; a cell that a
// merged range covers but does not start is empty in the workbook.
void ComparaRejilla(const Filas& leidas, std::size_t desde, const Rejilla& esperada, const std::set<Rango>* uniones) {
  ASSERT_EQ(leidas.size() - desde, esperada.filas.size());
  for (std::size_t i = 0; i < esperada.filas.size(); ++i) {
    const QStringList& fila = leidas[desde + i];
    const QStringList& modelo = esperada.filas[i];
    ASSERT_GE(fila.size(), modelo.size()) << i;
    for (qsizetype c = 0; c < fila.size(); ++c) {
      QString debe = Ordenada(modelo.value(c));
      if (uniones)
        for (const auto& [f0, c0, f1, c1] : esperada.uniones)
          if (static_cast<int>(i) >= f0 && static_cast<int>(i) <= f1 && c >= c0 && c <= c1 &&
              (static_cast<int>(i) != f0 || c != c0))
            debe.clear();
      EXPECT_EQ(Ordenada(fila[c]), debe) << "row " << i << " column " << c;
    }
  }
}

// The text file's blocks: its lines between empty lines and page breaks.
std::vector<QStringList> BloquesTexto(const QString& texto) {
  std::vector<QStringList> bloques(1);
  for (QString linea : texto.split(QLatin1Char('\n'))) {
    const bool salto = linea.startsWith(QLatin1Char('\f'));
    if (salto) linea.remove(0, 1);
    if ((salto || linea.isEmpty()) && !bloques.back().isEmpty()) bloques.emplace_back();
    if (!linea.isEmpty()) bloques.back() << linea;
  }
  if (bloques.back().isEmpty()) bloques.pop_back();
  return bloques;
}

// The cells of a text block's grid rows, cut where the row of days (as the
// CSV has it) starts each column; the last text of a line runs on.
Filas CeldasTexto(const QStringList& lineas, std::size_t dias, const QStringList& cabecera) {
  std::vector<qsizetype> inicios{0};
  for (qsizetype c = 1; c < cabecera.size() && !cabecera[c].isEmpty(); ++c)
    inicios.push_back(lineas[static_cast<qsizetype>(dias)].indexOf(cabecera[c], inicios.back() + 1));
  Filas filas;
  for (qsizetype i = static_cast<qsizetype>(dias); i < lineas.size(); ++i) {
    QStringList celdas;
    for (std::size_t c = 0; c < inicios.size(); ++c) {
      const bool ultima = c + 1 == inicios.size() || lineas[i].mid(inicios[c + 1]).trimmed().isEmpty();
      celdas << lineas[i].mid(inicios[c], ultima ? -1 : inicios[c + 1] - inicios[c]).trimmed();
    }
    filas.push_back(celdas);
  }
  return filas;
}

TEST_P(HojasHorarioTest, CadaCeldaEsLaDelModelo) {
  const report::PageList lista = Paginas();
  ASSERT_FALSE(lista.pages.empty());
  const auto esperadas = Esperadas();
  std::size_t largas = 0;  // merged ranges of sessions, beside the days' captions over their columns
  for (const auto& [nombre, rejilla] : esperadas) largas += rejilla.uniones.size();
  const std::size_t unionesDeDias = EsVistaIndividual(Vista()) ? 0u : static_cast<std::size_t>(gNumDias);
  if (escuela_ != fixtures::Escuela::Pequena) {  // the small school's sessions are an hour each
    EXPECT_GT(largas, unionesDeDias);
  }
  const bool individual = EsVistaIndividual(Vista());
  const QString titulo = QStringLiteral("HORARIO ") + (individual ? QStringLiteral("- ") : QStringLiteral("x ")) +
                         TituloDe(ClaseVista(Vista()));

  if (const char* volcado = std::getenv("VELMARIN_VOLCADO_CSV")) {
    QFile f(QString::fromLocal8Bit(volcado));
    if (f.open(QIODevice::WriteOnly)) f.write(report::exportCsv(lista).value_or(QByteArray()));
  }
  const std::vector<Hoja> hojas = HojasDe(Python(kLeeLibro, Guarda(report::exportXlsx, lista, "horario.xlsx")));
  ASSERT_EQ(hojas.size(), esperadas.size());
  for (std::size_t i = 0; i < hojas.size(); ++i) {
    SCOPED_TRACE(esperadas[i].first.toStdString());
    EXPECT_EQ(hojas[i].nombre, esperadas[i].first);
    const std::size_t dias = FilaDeDias(hojas[i].filas);
    ComparaCabecera(hojas[i].filas, dias, titulo, individual ? esperadas[i].first : QString());
    ComparaRejilla(hojas[i].filas, dias, esperadas[i].second, &esperadas[i].second.uniones);
    std::set<Rango> uniones;  // from the grid's first row
    for (const auto& [f0, c0, f1, c1] : hojas[i].uniones)
      uniones.insert({f0 - static_cast<int>(dias), c0, f1 - static_cast<int>(dias), c1});
    EXPECT_EQ(uniones, esperadas[i].second.uniones);
  }

  const std::vector<Filas> bloques = Bloques(FilasDe(Python(kLeeCsv, Guarda(report::exportCsv, lista, "horario.csv")).array()));
  ASSERT_EQ(bloques.size(), esperadas.size());
  for (std::size_t i = 0; i < bloques.size(); ++i) {
    SCOPED_TRACE(esperadas[i].first.toStdString());
    const std::size_t dias = FilaDeDias(bloques[i]);
    ComparaCabecera(bloques[i], dias, titulo, individual ? esperadas[i].first : QString());
    ComparaRejilla(bloques[i], dias, esperadas[i].second, nullptr);
  }

  // The text file: the CSV's cells, each on one line, in columns.
  const auto texto = report::exportText(lista);
  ASSERT_TRUE(texto);
  const std::vector<QStringList> bloquesTexto = BloquesTexto(QString::fromUtf8(*texto));
  ASSERT_EQ(bloquesTexto.size(), bloques.size());
  for (std::size_t i = 0; i < bloques.size(); ++i) {
    SCOPED_TRACE(esperadas[i].first.toStdString());
    const std::size_t dias = FilaDeDias(bloques[i]);
    ASSERT_EQ(static_cast<std::size_t>(bloquesTexto[i].size()), bloques[i].size());
    const Filas celdas = CeldasTexto(bloquesTexto[i], dias, bloques[i][dias]);
    for (std::size_t f = 0; f < celdas.size(); ++f) {
      QStringList csv = bloques[i][dias + f].mid(0, celdas[f].size());
      csv.replaceInStrings(QStringLiteral("\n"), QStringLiteral(" "));
      EXPECT_EQ(celdas[f], csv) << "row " << f;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Escuelas, HojasHorarioTest,
                         ::testing::Combine(::testing::Values(fixtures::Escuela::Grande, fixtures::Escuela::Mediana),
                                            ::testing::Values(kVistaProfe, kVistaGrupo, kVistaAula, kVistaProfes,
                                                              kVistaGrupos, kVistaAulas)),
                         NombreCaso);

}  // namespace
