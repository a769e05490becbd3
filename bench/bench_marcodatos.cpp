// The data frame on the large example school: the first transfer of a
// timetable just opened (every table written from the model, the frame
// built), what every generation waits for (every table read into the
// model, every check), and what the planner waits for while typing: one
// keystroke of a rename, a change of teacher, a replace-all; a block of 99
// new teachers merged, and one translation of the frame. Offscreen.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <set>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "database/datamod.h"
#include "database/errores.h"
#include "database/filas_modelo.h"
#include "database/tablas_trabajo.h"
#include "dataentry/buscar.h"
#include "dataentry/marcodatos.h"
#include "dialogs/anadir_bloques.h"
#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "engine/validacion.h"
#include "fixtures/escuelas.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/recordingui.h"
#include "platform/widgets/wwdbgrid.h"

namespace fs = std::filesystem;

namespace {

// The large school's lines copied over into the free slots, as a school of
// 10,000 lines would have them (no example school is that large); `libres`
// slots at the end stay free.
void CreceHastaDiezMilLineas(int libres) {
  const int originales = gNumLineas;
  for (int i = originales; i < gMaxLineas - libres; ++i) {
    TLineaAsig* copia = DameLinea(i);
    *copia = *DameLinea(i % originales);
    copia->ID = i;
  }
  gNumLineas = gMaxLineas - libres;
}

// A program folder of its own with the large school's working tables, the
// validators' tables installed; removed at the end.
class Escuela {
 public:
  explicit Escuela(bool diezMilLineas = false, int libres = 0) {
    std::string patron = (fs::temp_directory_path() / "velmarin-bench-XXXXXX").native();
    if (::mkdtemp(patron.data()) == nullptr) std::abort();
    carpeta_ = patron;
    ::setenv("PALVEX_PTEMP", (carpeta_ / "PTEMP").c_str(), 1);
    ReservaModelo();
    fixtures::LlenaEscuela(fixtures::Escuela::Grande);
    if (diezMilLineas) CreceHastaDiezMilLineas(libres);
    datos_ = std::make_unique<TDataMod>(carpeta_);
    if (CrearTablasTrabajo(*datos_) != 1) std::abort();
    tablas_ = std::make_unique<TablasValidacion>(*datos_);
    EnlazaTablasValidacion(tablas_.get());
  }
  ~Escuela() {
    EnlazaTablasValidacion(nullptr);
    tablas_.reset();
    datos_.reset();
    LiberaModelo();
    std::error_code ignorado;
    fs::remove_all(carpeta_, ignorado);
  }
  TDataMod& datos() { return *datos_; }

 private:
  fs::path carpeta_;
  std::unique_ptr<TDataMod> datos_;
  std::unique_ptr<TablasValidacion> tablas_;
};

// state.range(0): 1 for the school grown to 10,000 lines.
void BM_PrimeraTransferencia(benchmark::State& state) {
  Escuela escuela(state.range(0) != 0);
  for (auto _ : state) {
    TMarcoDatos marco(nullptr, escuela.datos(), 0);
    benchmark::DoNotOptimize(marco.TablaActual);
  }
}
BENCHMARK(BM_PrimeraTransferencia)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TablasAMemoriaYComprobarDatos(benchmark::State& state) {
  Escuela escuela(state.range(0) != 0);
  TMarcoDatos marco(nullptr, escuela.datos(), 0);
  for (auto _ : state) {
    marco.TablasAMemoria();
    benchmark::DoNotOptimize(marco.ComprobarDatos());
  }
}
BENCHMARK(BM_TablasAMemoriaYComprobarDatos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The lines alone: asig.dbf written from memory and read back, each row
// normalised as it is read.
void BM_GrabarYLeerLineas(benchmark::State& state) {
  Escuela escuela(true);
  for (auto _ : state) {
    GrabarTablaAsig(escuela.datos());
    benchmark::DoNotOptimize(LeerTablaAsig(escuela.datos()));
  }
}
BENCHMARK(BM_GrabarYLeerLineas)->Unit(benchmark::kMillisecond);

// One click on the teacher title of the Asignaturas grid: the lines sorted
// (by abbreviation and by number in turn), renumbered, read back into memory
// and checked.
void BM_OrdenarPorTitulo(benchmark::State& state) {
  Escuela escuela(state.range(0) != 0);
  TMarcoDatos marco(nullptr, escuela.datos(), 0);
  marco.show();
  marco.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(TMarcoDatos::kAsig);
  auto* rejilla = marco.findChild<wwDBGrid*>(QStringLiteral("DBGridAsig"));
  for (auto _ : state) {
    marco.DBGridTitleButtonClick(rejilla, "PROF");
    benchmark::DoNotOptimize(gNumLineas);
  }
}
BENCHMARK(BM_OrdenarPorTitulo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

TMarcoDatos* EnAsignaturas(TMarcoDatos& marco) {
  marco.show();
  marco.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(TMarcoDatos::kAsig);
  return &marco;
}

// Paste of 500 held rows beside the first line, until asig.dbf holds 10,000
// lines; the pasted rows are deleted again between runs, untimed.
void BM_Pegar500(benchmark::State& state) {
  constexpr int kPegadas = 500;
  Escuela escuela(true, kPegadas);
  TMarcoDatos marco(nullptr, escuela.datos(), 0);
  EnAsignaturas(marco);
  platform::dbase::Table& lineas = *marco.TablaActual;
  for (int i = 0; i < kPegadas; ++i) {
    lineas.goToRow(i);
    marco.GridActual->selectRecord();
  }
  marco.Copiar();
  marco.GridActual->unselectAll();
  std::set<int> originales;
  for (int i = 0; i < lineas.recordCount(); ++i) originales.insert(lineas.recordAt(i).asInteger("ID"));
  for (auto _ : state) {
    lineas.first();
    marco.Pegar();
    state.PauseTiming();
    if (lineas.recordCount() != gMaxLineas) state.SkipWithError("no se pegaron las 500 filas");
    for (int i = 0; i < lineas.recordCount(); ++i) {
      if (originales.count(lineas.recordAt(i).asInteger("ID"))) continue;
      lineas.goToRow(i);
      marco.GridActual->selectRecord();
    }
    marco.Borrar();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Pegar500)->Unit(benchmark::kMillisecond);

// A subject picked in the quick filter and then cleared again: each change
// commits the page, filters, orders and renumbers the 10,000 lines.
void BM_FiltroRapido(benchmark::State& state) {
  Escuela escuela(true);
  TMarcoDatos marco(nullptr, escuela.datos(), 0);
  EnAsignaturas(marco);
  auto* combo = marco.findChild<QComboBox*>(QStringLiteral("CBAsigFiltro"));
  const QString asignatura = QString::fromLatin1(TextoCampo(gNomAsig[0].ABREV).data());
  bool filtrar = true;
  for (auto _ : state) {
    combo->setCurrentText(filtrar ? asignatura : QString());
    marco.CBFiltroChange();
    benchmark::DoNotOptimize(marco.TablaActual->recordCount());
    filtrar = !filtrar;
  }
}
BENCHMARK(BM_FiltroRapido)->Unit(benchmark::kMillisecond);
// The Profes. page of the 10,000-line school on its first teacher with lines.
TMarcoDatos& EnProfes(TMarcoDatos& marco, TDataMod& datos) {
  marco.show();
  marco.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(TMarcoDatos::kProfes);
  const std::string profe(TextoCampo(DameLinea(0)->PROF));
  datos.TablaProf.locate([&](const platform::dbase::RecordView& r) { return r.asString("ABREV") == profe; });
  return marco;
}

// The first teacher with lines renamed, one keystroke a run.
void TeclasDeRenombre(benchmark::State& state, Escuela& escuela) {
  TMarcoDatos marco(nullptr, escuela.datos(), 0);
  EnProfes(marco, escuela.datos());
  platform::dbase::Table& profes = escuela.datos().TablaProf;
  profes.edit();
  int tecla = 0;
  for (auto _ : state) {
    profes.field("ABREV").setString(++tecla % 2 ? "RENOMBRA" : "RENOMBRB");
    benchmark::DoNotOptimize(gNumLineas);
  }
  profes.cancel();
}

// One keystroke of a teacher rename: the new abbreviation reaches every
// line and allocation row of the teacher, in memory and in the files.
void BM_RenombrarProfesorUnaTecla(benchmark::State& state) {
  Escuela escuela(true);
  TeclasDeRenombre(state, escuela);
}
BENCHMARK(BM_RenombrarProfesorUnaTecla)->Unit(benchmark::kMillisecond);

// The teacher under the cursor changes: the lines refiltered and numbered,
// the keys resolved, the side windows refreshed.
void BM_CambioDeProfesor(benchmark::State& state) {
  Escuela escuela(true);
  TMarcoDatos marco(nullptr, escuela.datos(), 0);
  EnProfes(marco, escuela.datos());
  platform::dbase::Table& profes = escuela.datos().TablaProf;
  int paso = 0;
  for (auto _ : state) {
    if (++paso % 2) {
      profes.next();
    } else {
      profes.prior();
    }
    benchmark::DoNotOptimize(escuela.datos().TablaAsigEstruct.recordCount());
  }
}
BENCHMARK(BM_CambioDeProfesor)->Unit(benchmark::kMillisecond);

// "Reemplazar todo" over the subject column of the 10,000 lines, one
// subject's lines renamed there and back in turn.
void BM_ReemplazarTodo(benchmark::State& state) {
  Escuela escuela(true);
  TMarcoDatos marco(nullptr, escuela.datos(), 0);
  marco.show();
  marco.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(TMarcoDatos::kAsig);
  marco.findChild<wwDBGrid*>(QStringLiteral("DBGridAsig"))->setCurrentField("ASIG");
  marco.MBuscarClick(nullptr);
  auto* buscar = FormBuscar->findChild<QLineEdit*>(QStringLiteral("TextoBuscar"));
  auto* reemplazar = FormBuscar->findChild<QLineEdit*>(QStringLiteral("TextoReemplazar"));
  FormBuscar->findChild<QCheckBox*>(QStringLiteral("CBPalabraCompleta"))->setChecked(true);
  const QString asignatura = QString::fromLatin1(std::string(TextoCampo(DameLinea(0)->ASIG)).c_str());
  const QString otra = QStringLiteral("ZZOTRA");
  const std::string buscada = ACp1252(asignatura);
  int reemplazadas = 0;
  for (int i = 0; i < gNumLineas; ++i) reemplazadas += TextoCampo(DameLinea(i)->ASIG) == buscada ? 1 : 0;
  int paso = 0;
  for (auto _ : state) {
    const bool ida = ++paso % 2;
    buscar->setText(ida ? asignatura : otra);
    reemplazar->setText(ida ? otra : asignatura);
    escuela.datos().TablaAsig.first();
    FormBuscar->ReemplazaTodo0Click();
  }
  state.counters["filas"] = escuela.datos().TablaAsig.recordCount();
  state.counters["reemplazadas"] = reemplazadas;
  delete FormBuscar.data();
}
BENCHMARK(BM_ReemplazarTodo)->Unit(benchmark::kMillisecond);

// A block of 99 new teachers merged into prof.dbf; the block is laid into
// the working copy outside the timing.
void BM_FusionaNoventaYNueveProfesores(benchmark::State& state) {
  constexpr int kNuevos = 99;
  Escuela escuela;
  dialogs::Bloque bloque;
  bloque.numero = kNuevos;
  bloque.prefijoAbrev = "Nv";
  bloque.prefijoNombre = "Profesor";
  for (auto _ : state) {
    state.PauseTiming();
    if (GrabarTablaProf(escuela.datos()) != 1) std::abort();
    dialogs::AnadirBloques reglas(escuela.datos(), dialogs::kAnadirProfes, {});
    if (reglas.LlenaCopia() != 1 || !reglas.AnadeBloque(bloque)) std::abort();
    state.ResumeTiming();
    if (!reglas.Fusiona()) std::abort();
  }
}
BENCHMARK(BM_FusionaNoventaYNueveProfesores)->Unit(benchmark::kMillisecond);

void BM_TraducirMarco(benchmark::State& state) {
  Escuela escuela;
  TMarcoDatos marco(nullptr, escuela.datos(), 0);
  for (auto _ : state) marco.TraducirMarco();
}
BENCHMARK(BM_TraducirMarco)->Unit(benchmark::kMillisecond);
// ---- the department lines ----

constexpr char kDepartamentoBench[] = "BENCH";
constexpr int kLineasDepartBench = 1000;

// 1000 active lines of one department, each a subject of the school's lines
// for all the groups of a level and course, taken by one teacher.
void LlenaDepartamento() {
  int hecha = 0;
  for (int i = 0; i < gNumLineas && hecha < kLineasDepartBench; ++i) {
    const TLineaAsig* l = DameLinea(i);
    if (l->IdGrupo < 0 || l->IdGrupo >= gMaxGrupos || l->IdProfe < 0 || l->IdProfe >= gMaxProfes) continue;
    TEntidad& grupo = gGrupos[l->IdGrupo];
    TAsigDepart& a = gAsigDepart[hecha];
    a.ID = hecha;
    a.MARCA = 1;
    CopiaTexto(a.DEPART, kDepartamentoBench);
    std::memcpy(a.ASIG, l->ASIG, sizeof a.ASIG);
    CopiaTexto(a.NIVEL, std::string_view(grupo.NIVEL()));
    CopiaTexto(a.CURSO, std::string_view(grupo.CURSO()));
    std::memcpy(a.NHORAS, l->NHORAS, sizeof a.NHORAS);
    std::memcpy(a.SESI, l->SESI, sizeof a.SESI);
    CopiaTexto(a.PR[0], TextoCampo(gProfes[l->IdProfe].ABREV));
    int grupos = 0;
    for (int g = 0; g < gMaxGrupos; ++g) {
      TEntidad& otro = gGrupos[g];
      grupos += otro.ID == g && std::string_view(otro.NIVEL()) == grupo.NIVEL() &&
                std::string_view(otro.CURSO()) == grupo.CURSO();
    }
    a.NGRUPOS = grupos;
    a.NGR[0] = grupos;
    gNumAsigDepart = ++hecha;
  }
}

// The Depart. page on the bench's department.
TMarcoDatos& EnDepartamento(TMarcoDatos& marco, TDataMod& datos) {
  marco.show();
  marco.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(TMarcoDatos::kDepart);
  datos.TablaDepart.locate(
      [](const platform::dbase::RecordView& r) { return r.asString("DEP") == kDepartamentoBench; });
  return marco;
}

// "Crear Asignaturas desde aquí": 1000 department lines checked and merged
// into the 10,000 lines (each finds its lines and gives them the teacher),
// asig.dbf and AsigProf.DBF written again.
void BM_CrearAsignaturasDesdeAqui(benchmark::State& state) {
  platform::RecordingUi ui;
  const platform::ScopedUi usada(ui);
  Escuela escuela(true);
  AsignaClav();
  LlenaDepartamento();
  TMarcoDatos marco(nullptr, escuela.datos(), 0);
  EnDepartamento(marco, escuela.datos());
  for (auto _ : state) {
    marco.BCrearAsignaturasClick();
    if (gHayErrores) state.SkipWithError("la creación encontró errores");
  }
  state.counters["lineasDepart"] = gNumAsigDepart;
}
BENCHMARK(BM_CrearAsignaturasDesdeAqui)->Unit(benchmark::kMillisecond);

// "Reconstruir líneas desde Asignaturas" over the 10,000 lines, for the
// department of the first line's teacher; AsigDepart.DBF written again.
void BM_ReconstruirLineasDesdeAsignaturas(benchmark::State& state) {
  platform::RecordingUi ui;
  const platform::ScopedUi usada(ui);
  Escuela escuela(true);
  AsignaClav();
  TMarcoDatos marco(nullptr, escuela.datos(), 0);
  marco.show();
  marco.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(TMarcoDatos::kDepart);
  const std::string departamento(TextoCampo(gProfes[DameLinea(0)->IdProfe].DESCRIP));
  escuela.datos().TablaDepart.locate(
      [&](const platform::dbase::RecordView& r) { return r.asString("DEP") == departamento; });
  for (auto _ : state) marco.BReconstruirDepartClick();
  state.counters["lineasDepart"] = gNumAsigDepart;
}
BENCHMARK(BM_ReconstruirLineasDesdeAsignaturas)->Unit(benchmark::kMillisecond);

// One keystroke of a teacher rename with 1000 department lines that name
// the teacher: memory and AsigDepart.DBF follow, with the lines and
// allocations.
void BM_RenombrarProfesorConDepartamentos(benchmark::State& state) {
  Escuela escuela(true);
  AsignaClav();
  LlenaDepartamento();
  const std::string profe(TextoCampo(DameLinea(0)->PROF));
  for (int i = 0; i < gNumAsigDepart; ++i) {
    CopiaTexto(gAsigDepart[i].PR[1], profe);
    gAsigDepart[i].IdProfes[1] = DameLinea(0)->IdProfe;
  }
  TeclasDeRenombre(state, escuela);
}
BENCHMARK(BM_RenombrarProfesorConDepartamentos)->Unit(benchmark::kMillisecond);

}  // namespace
