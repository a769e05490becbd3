// The generation dialog's settings: the condition tree files and the tree
// the dialog falls back on, the conditions shown and read back, the clamps
// of the time edits, the wizard's presets with their weight sets, the entry
// LanzaGeneracion and where the sounds are found.

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTreeWidget>
#include <sys/stat.h>

#include <iterator>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "database/tablas_trabajo.h"
#include "fixtures/escuelas.h"
#include "fixtures/mutacion.h"
#include "fixtures/pasada.h"
#include "fixtures/verificador.h"
#include "generation/adelanto.h"
#include "generation/asistente_presets.h"
#include "generation/dialogos/arbolcondiciones.h"
#include "generation/dialogos/sonidos.h"
#include "platform/dbase/support.h"
#include "platform/dbase/table.h"
#include "platform/ini/registry.h"
#include "platform/qt/texto_qt.h"
#include "test_asistente_soporte.h"
#include "test_dialogo_soporte.h"

namespace dialogo_prueba {
namespace {

namespace c = arbol::clave;

// ---- the tree files ----

TEST(ArbolCondiciones, LeeElFormatoYRechazaLoQueNoLoCumple) {
  struct Caso {
    const char* nombre;
    std::string bytes;
    bool valido;
  };
  const Caso casos[] = {
      {"condicion y opciones", "; comentario\r\nA|1\r\n\tNo|0|1\r\n\tSi|1|0\r\n\r\n", true},
      {"cortado antes del salto final", "A|1\n\tNo|0|1", false},
      {"cortado tras el salto final", "A|1\n\tNo|0|1\n", true},
      {"vacio", "", false},
      {"solo comentarios y blancos", "; nada\r\n\r\n", false},
      {"condicion sin opciones", "A|1\n\tNo|0|1\nB|0\n", false},
      {"cortado tras el retorno", "A|1\r\n\tNo|0|1\r", false},
      {"opcion sin condicion", "\tNo|0|1\n", false},
      {"dos sangrias", "A|1\n\t\tNo|0|1\n", false},
      {"imagen fuera", "A|8\n", false},
      {"imagen negativa", "A|-1\n", false},
      {"marca que no es 0 ni 1", "A|1\n\tNo|0|2\n", false},
      {"campos de mas", "A|1|0\n", false},
      {"campos de menos", "A|1\n\tNo|0\n", false},
      {"clave vacia", "|1\n", false},
      {"numero con basura", "A|1x\n", false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(arbol::LeeArbol(caso.bytes).has_value(), caso.valido);
  }
  const auto nodos = arbol::LeeArbol(casos[0].bytes);
  ASSERT_EQ(nodos->size(), 1u);
  EXPECT_EQ((*nodos)[0].clave, "A");
  EXPECT_EQ((*nodos)[0].imagen, 1);
  ASSERT_EQ((*nodos)[0].opciones.size(), 2u);
  EXPECT_TRUE((*nodos)[0].opciones[0].marcada);
  EXPECT_EQ((*nodos)[0].opciones[1].imagen, 1);
}

// The shipped trees hold the ten conditions with their options in order,
// like the built-in one.
TEST(ArbolCondiciones, LosArbolesDelProgramaTienenLasDiezCondiciones) {
  const arbol::Arbol incorporado = arbol::ArbolIncorporado();
  ASSERT_EQ(incorporado.size(), 10u);
  for (const char* archivo : {arbol::kArchivoNormal, arbol::kArchivoAvanzado}) {
    SCOPED_TRACE(archivo);
    const auto nodos = arbol::CargaArbol(kDatos / archivo);
    ASSERT_TRUE(nodos);
    ASSERT_EQ(nodos->size(), incorporado.size());
    for (std::size_t k = 0; k < nodos->size(); ++k) {
      EXPECT_EQ((*nodos)[k].clave, incorporado[k].clave);
      ASSERT_EQ((*nodos)[k].opciones.size(), incorporado[k].opciones.size());
      for (std::size_t o = 0; o < incorporado[k].opciones.size(); ++o)
        EXPECT_EQ((*nodos)[k].opciones[o].clave, incorporado[k].opciones[o].clave);
    }
  }
  EXPECT_EQ(incorporado[1].clave, ACp1252(c::kAlternancia));
  EXPECT_EQ(incorporado[1].opciones[3].imagen, 7);
}

// A tree file that is no regular file would hang the dialog (a FIFO with
// no writer, a device with no end); one far larger than any tree is none.
TEST(ArbolCondiciones, LoQueNoEsUnArchivoRegularSeRechazaSinEsperar) {
  platform::test_support::TempFolder carpeta;
  ASSERT_EQ(::mkfifo((carpeta / "tuberia.tvw").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", carpeta / "cero.tvw");
  {
    std::ofstream grande(carpeta / "grande.tvw", std::ios::binary);
    for (int k = 0; k < 100000; ++k) grande << "A|1\n\tNo|0|1\n";
  }
  for (const char* nombre : {"tuberia.tvw", "cero.tvw", "grande.tvw"})
    EXPECT_FALSE(arbol::CargaArbol(carpeta / nombre)) << nombre;
}

// The tree as a file holds it, with the line ends the shipped ones use.
std::string EscribeArbol(const arbol::Arbol& nodos) {
  std::string bytes;
  for (const arbol::Nodo& n : nodos) {
    bytes += n.clave + "|" + std::to_string(n.imagen) + "\r\n";
    for (const arbol::Opcion& o : n.opciones)
      bytes += "\t" + o.clave + "|" + std::to_string(o.imagen) + "|" + (o.marcada ? "1" : "0") + "\r\n";
  }
  return bytes;
}

// The numbers of a tree file are its images and check marks: the
// eleccion-th one, in file order, takes valor.
void PonNumeroDelArbol(std::string& bytes, std::int64_t valor, std::uint32_t eleccion) {
  std::vector<std::size_t> numeros;
  for (std::size_t p = bytes.find('|'); p != std::string::npos; p = bytes.find('|', p + 1)) numeros.push_back(p + 1);
  if (numeros.empty()) return;
  const std::size_t desde = numeros[eleccion % numeros.size()];
  const std::size_t hasta = bytes.find_first_of("|\r\n", desde);
  bytes.replace(desde, (hasta == std::string::npos ? bytes.size() : hasta) - desde, std::to_string(valor));
}

// The shipped tree through the mutation harness: a refused file leaves the
// tree last read and the file as they were; an accepted one is written and
// reads back the same.
TEST(ArbolCondiciones, MutacionesNiRompenNiDejanAMedias) {
  platform::test_support::TempFolder carpeta;
  arbol::Arbol leido;
  const fixtures::LectorMutable lector{
      "árbol de condiciones",
      carpeta / "nodos1.tvw",
      [&] {
        auto nodos = arbol::CargaArbol(carpeta / "nodos1.tvw");
        if (nodos) leido = std::move(*nodos);
        return nodos.has_value();
      },
      [&] { return EscribeArbol(leido); },
      [&] { return EscribeArbol(leido); },
      PonNumeroDelArbol,
      nullptr};
  std::ifstream base(kDatos / arbol::kArchivoNormal, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(base), std::istreambuf_iterator<char>()};
  constexpr int kMutaciones = fixtures::CasosDeLaPasada(1000, 200);
  constexpr int kCortes = fixtures::CasosDeLaPasada(1000, 200);
  const fixtures::CifrasMutacion cifras = fixtures::PruebaLector(lector, bytes, 20261217, kMutaciones, kCortes);
  EXPECT_GT(cifras.idasYVueltas, 0);
  EXPECT_GT(cifras.rechazos, 0);
}

// The condition tree of a dialog, over any dialog fixture.
template <typename Base>
class ConArbol : public Base {
 protected:
  QTreeWidget& Arbol(TFormGenerar& d) { return *d.findChild<QTreeWidget*>("TreeCondiciones"); }
  // The checked option of a condition, -1 for none.
  int Marcada(TFormGenerar& d, const QString& clave) {
    QTreeWidgetItem* nodo = arbol::BuscaNodo(Arbol(d), clave);
    for (int k = 0; nodo && k < nodo->childCount(); ++k)
      if (nodo->child(k)->checkState(0) == Qt::Checked) return k;
    return -1;
  }
  QCheckBox& Avanzada(TFormGenerar& d) { return *d.findChild<QCheckBox*>("CBGenAvanzada"); }
};

class CondicionesTest : public ConArbol<DialogoTest> {};

TEST_F(CondicionesTest, SinArchivoDeArbolUnAvisoYElArbolIncorporado) {
  fs::remove(carpeta_ / "nodos1.tvw");
  gGeneracionAvanzada = 0;
  auto d = Dialogo();
  const auto avisos = ui_.messages();
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_NE(avisos[0].text.find("nodos1.tvw"), std::string::npos);
  EXPECT_EQ(Arbol(*d).topLevelItemCount(), 10);
  EXPECT_EQ(Marcada(*d, c::kPonderacion), 1);  // the golden settings: Si
}

TEST_F(CondicionesTest, UnArchivoConOtraMayusculaSeEncuentra) {
  fs::rename(carpeta_ / "nodos1.tvw", carpeta_ / "NODOS1.TVW");
  auto d = Dialogo();
  EXPECT_TRUE(ui_.messages().empty());
}

// Every option of every condition, checked by hand, reads into the settings
// and shows again as the same option in a new dialog.
TEST_F(CondicionesTest, CadaOpcionSeLeeYSeVuelveAMostrar) {
  gMediasHoras = 1;
  for (const arbol::Nodo& nodo : arbol::ArbolIncorporado()) {
    const QString clave = DeCp1252(nodo.clave);
    for (int k = 0; k < static_cast<int>(nodo.opciones.size()); ++k) {
      SCOPED_TRACE(nodo.clave + " " + std::to_string(k));
      {
        auto d = Dialogo();
        Avanzada(*d).setChecked(true);
        arbol::MarcaCondicion(Arbol(*d), clave, k);
        d->LeeCondiciones();
      }
      auto d = Dialogo();
      Avanzada(*d).setChecked(true);
      EXPECT_EQ(Marcada(*d, clave), k);
      gMostrarCambios = 0;
    }
  }
}

TEST_F(CondicionesTest, LoQueEscribeCadaOpcion) {
  struct Caso {
    const QString& clave;
    int opcion;
    const char* modo;
    int pasada;
    std::function<bool()> comprueba;
  };
  const Caso casos[] = {
      {c::kPonderacion, 2, "PonerTodas", 0, [] { return gPonderacionDesde == 1 && gPonderacionHasta == 1; }},
      {c::kAlternancia, 1, "PonerTodas", 0, [] { return gAlternanciaDesde == 2 && gAlternanciaHasta == 0; }},
      {c::kAlternancia, 3, "PonerTodas", 0, [] { return gAlternanciaDesde == 3 && gAlternanciaHasta == 3; }},
      {c::kContiguidad, 1, "PonerTodas", 0, [] { return gContiguidadDesde == 2 && gContiguidadHasta == 0; }},
      {c::kContiguidad, 1, "MoverMarcadas", 0, [] { return gContiguidadDesde == 2 && gContiguidadHasta == 1; }},
      {c::kContiguidad, 0, "PonerTodas", 2, [] { return gContiguidadDesde == 2 && gContiguidadHasta == 1; }},
      {c::kPreferencias, 0, "PonerTodas", 0, [] { return gPreferenciasDesde == 0 && gPreferenciasHasta == 0; }},
      {c::kProhibiciones, 0, "PonerTodas", 0, [] { return gProhibiciones == 0; }},
      {c::kPonderacionAlta, 2, "PonerTodas", 0, [] { return gPonderacionAlta == 'F'; }},
      {c::kCambioEdificio, 0, "PonerTodas", 0, [] { return gCambioEdificioCortes == 0; }},
      {c::kMinimoSesiones, 0, "PonerTodas", 0, [] { return gMinimoSesiones == 0; }},
      // Without half-hour mode sessions never start on a half hour.
      {c::kMitadHora, 1, "PonerTodas", 0, [] { return gIniciosMediaHora == 0; }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.clave.toStdString() + " " + std::to_string(caso.opcion) + " " + caso.modo);
    auto d = Dialogo();
    gModoGeneracion = caso.modo;
    gPasadaRepaso = caso.pasada;
    arbol::MarcaCondicion(Arbol(*d), caso.clave, caso.opcion);
    d->LeeCondiciones();
    EXPECT_TRUE(caso.comprueba());
    gPasadaRepaso = 0;
  }
  auto d = Dialogo();
  EXPECT_EQ(Marcada(*d, c::kMitadHora), 0);
  // Contiguity read in a moving run (2..1) shows as Si again.
  gContiguidadDesde = 2;
  gContiguidadHasta = 1;
  auto otro = Dialogo();
  EXPECT_EQ(Marcada(*otro, c::kContiguidad), 1);
}

TEST_F(CondicionesTest, LasEdicionesDeTiempoSeAcotanAlLeer) {
  struct Caso {
    int escrito, leido;
  };
  const Caso casos[] = {{75, 59}, {60, 59}, {59, 59}, {-5, 0}, {0, 0}, {7, 7}};
  auto d = Dialogo();
  auto* minutos = d->findChild<QSpinBox*>("EdTiempoMaxSesion");
  auto* segundos = d->findChild<QSpinBox*>("EdTiempoParada");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.escrito);
    minutos->setValue(caso.escrito);
    segundos->setValue(caso.escrito);
    d->LeeCondiciones();
    EXPECT_EQ(gMinutosPorSesion, caso.leido);
    EXPECT_EQ(minutos->value(), caso.leido);
    EXPECT_EQ(gSegundosParada, caso.leido);
    EXPECT_EQ(segundos->value(), caso.leido);
  }
}

TEST_F(CondicionesTest, LaPotenciaEsUnoDuranteLasPasadasDeRepaso) {
  auto d = Dialogo();
  d->findChild<QSlider*>("TrackBarPotencia")->setValue(5);
  d->LeeCondiciones();
  EXPECT_EQ(gPotencia, 5);
  gPasadaRepaso = 1;
  d->LeeCondiciones();
  EXPECT_EQ(gPotencia, 1);
  gPasadaRepaso = 0;
}

TEST_F(CondicionesTest, MostrarCambiosActivaLaGeneracionAvanzadaYQuitarlaLoBorra) {
  gGeneracionAvanzada = 0;
  auto d = Dialogo();
  ASSERT_FALSE(Avanzada(*d).isChecked());
  EXPECT_EQ(Arbol(*d).height(), 177);
  arbol::MarcaCondicion(Arbol(*d), c::kMostrarCambios, 1);
  d->LeeCondiciones();
  EXPECT_TRUE(Avanzada(*d).isChecked());
  EXPECT_EQ(gGeneracionAvanzada, 1);
  EXPECT_EQ(Arbol(*d).height(), 144);
  EXPECT_EQ(Marcada(*d, c::kMostrarCambios), 1);
  Avanzada(*d).setChecked(false);
  EXPECT_EQ(gMostrarCambios, 0);
  EXPECT_EQ(Marcada(*d, c::kMostrarCambios), 0);
}

TEST_F(CondicionesTest, MarcarUnaOpcionDesmarcaLasDemasYCambiaElIcono) {
  auto d = Dialogo();
  QTreeWidgetItem* nodo = arbol::BuscaNodo(Arbol(*d), c::kAlternancia);
  ASSERT_NE(nodo, nullptr);
  nodo->child(3)->setCheckState(0, Qt::Checked);  // as a click does
  EXPECT_EQ(Marcada(*d, c::kAlternancia), 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(nodo->child(k)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(arbol::ImagenDe(*nodo), 7);
  nodo->child(3)->setCheckState(0, Qt::Unchecked);  // a click on the checked one
  EXPECT_EQ(Marcada(*d, c::kAlternancia), 3);
}

// ---- the wizard's presets and the weight sets ----

class AsistenteTest : public ConArbol<DatosTest> {
 protected:
  // The five weights of every row of confgen.DBF, read afresh.
  std::vector<std::vector<int>> Filas() {
    platform::dbase::Table t(datos_->Sesion());
    t.setDatabaseName(kAliasPalvex);
    t.setTableName("confgen.DBF");
    t.open();
    std::vector<std::vector<int>> filas;
    for (int f = 0; f < t.recordCount(); ++f) {
      std::vector<int> pesos;
      for (const char* campo : kCamposPesos) pesos.push_back(t.recordAt(f).asInteger(campo));
      filas.push_back(pesos);
    }
    return filas;
  }
};

TEST_F(AsistenteTest, CadaFuerzaPoneSusAjustesYEligeOAnadeSuJuegoDePesos) {
  using F = EleccionAsistente::Fuerza;
  struct Caso {
    F fuerza;
    int minutos, parada, potencia;
    bool avanzada;
    std::vector<int> pesos;
  };
  const Caso casos[] = {
      {F::Prueba, 1, 0, 2, false, {100, 0, 0, 0, 0}},
      {F::Media1, 1, 0, 3, true, {100, 100, 0, 0, 0}},
      {F::Media2, 0, 0, 4, true, {100, 80, 50, 50, 100}},
      {F::Alta, 0, 0, 6, true, {100, 100, 25, 25, 100}},
  };
  int ocultado = 0;
  gGanchosGenerar.OcultaAsistente = [&] { ++ocultado; };
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    for (const Caso& caso : casos) {
      SCOPED_TRACE(static_cast<int>(caso.fuerza));
      auto d = Dialogo();
      d->AplicaAsistente({caso.fuerza, vuelta == 1});
      d->LeeCondiciones();
      EXPECT_EQ(gMinutosPorSesion, caso.minutos);
      EXPECT_EQ(gSegundosParada, caso.parada);
      EXPECT_EQ(gPotencia, caso.potencia);
      EXPECT_EQ(gGeneracionAvanzada, caso.avanzada || vuelta == 1 ? 1 : 0);
      EXPECT_EQ(std::vector<int>(gPesosGen, gPesosGen + kNumPesosGen), caso.pesos);
      EXPECT_EQ(gMostrarCambios, vuelta);
      EXPECT_EQ(gMinimoSesiones, 1);
      EXPECT_EQ(gPonderacionAlta, '?');
      EXPECT_EQ(gCambioEdificioCortes, 0);
      if (caso.fuerza == F::Prueba) {
        EXPECT_EQ(gProhibiciones + gPonderacionDesde + gAlternanciaDesde, 0);
      }
    }
  }
  EXPECT_EQ(ocultado, 8);
  // One row per weight set after the shipped one: the second round found
  // the rows the first added.
  const auto filas = Filas();
  ASSERT_EQ(filas.size(), 1 + std::size(casos));
  for (std::size_t k = 0; k < std::size(casos); ++k) EXPECT_EQ(filas[k + 1], casos[k].pesos);
  // An independent reader sees the same rows, descriptions included.
  const auto vista = platform::dbase::test::readWithDbfread(carpeta_ / "confgen.DBF");
  ASSERT_EQ(vista.records.size(), 1 + std::size(casos));
  EXPECT_EQ(vista.records[1][0], "sMínimo de huecos (100,0,0,0,0)");
  EXPECT_EQ(vista.records[4][0],
            "sMínimo de huecos respetando las prohibiciones y teniendo en cuenta las preferencias con alternancia "
            "y ponderación (100,100,25,25,100)");
  EXPECT_EQ(vista.records[3][1], "i100");  // HUECOS
  EXPECT_EQ(vista.records[3][5], "i50");   // PONDER
}

// The shipped weight sets hold one row, the weights the program starts
// with: the dialog, which reads the row it opens on before every ring,
// gives the advanced search those weights and not zeros.
TEST_F(AsistenteTest, ElJuegoDePesosDelProgramaDaLosPesosIniciales) {
  const auto vista = platform::dbase::test::readWithDbfread(kDatos / "confgen.DBF");
  ASSERT_EQ(vista.records.size(), 1u);
  ASSERT_EQ(vista.fields.size(), 1 + kCamposPesos.size());
  EXPECT_EQ(vista.records[0][0], "sConfiguración por defecto (50,20,10,50,5)");
  for (std::size_t k = 0; k < kCamposPesos.size(); ++k) {
    const auto campo = std::find_if(vista.fields.begin(), vista.fields.end(),
                                    [&](const auto& f) { return f.name == kCamposPesos[k]; });
    ASSERT_NE(campo, vista.fields.end()) << kCamposPesos[k];
    const auto columna = static_cast<std::size_t>(campo - vista.fields.begin());
    EXPECT_EQ(vista.records[0][columna], "i" + std::to_string(kPesosGenPorDefecto[k])) << kCamposPesos[k];
  }
  std::fill(gPesosGen, gPesosGen + kNumPesosGen, -1);
  auto d = Dialogo();
  d->LeeCondiciones();
  EXPECT_EQ(std::vector<int>(gPesosGen, gPesosGen + kNumPesosGen),
            std::vector<int>(kPesosGenPorDefecto.begin(), kPesosGenPorDefecto.end()));
}

// The progress grid has one row per row of the groups table whose ID is a
// group slot; a cell shows the colour of the subject placed there.
TEST_F(AsistenteTest, LaRejillaDeProgresoSigueLaTablaDeGrupos) {
  platform::dbase::Table grupos(datos_->Sesion());
  grupos.setDatabaseName(kAliasPalvex);
  grupos.setTableName("grup.dbf");
  grupos.open();
  for (int id : {3, gMaxGrupos, 1}) {
    ASSERT_TRUE(grupos.append());
    grupos.field("ID").setInteger(id);
    ASSERT_TRUE(grupos.post());
  }
  grupos.close();
  auto d = Dialogo();
  ASSERT_EQ(gNumOrdenGrupos, 2);
  EXPECT_EQ(gOrdenGrupos[0], 3);
  EXPECT_EQ(gOrdenGrupos[1], 1);
  EXPECT_EQ(gOrdenGrupos[2], -1);

  constexpr std::uint32_t kRejilla = 14008331;
  constexpr std::uint32_t kAzul = 0xFF0000;
  ASSERT_NE(gGrupos[1].ocupacion, nullptr);
  const int ultima = gUltimaSesion;
  gUltimaSesion = 0;
  gSesiones[0].asig = 2;
  gNomAsig[2].COLORFONDO = static_cast<std::int32_t>(kAzul);
  gGrupos[1].ocupacion[gRanurasMax + 4] = 0;  // second time-frame layer, half-slot 4
  EXPECT_EQ(TFormGenerar::DGCuadritosDrawCell(2, 1), kAzul);  // whole hours: column 2 is half-slot 4
  EXPECT_EQ(TFormGenerar::DGCuadritosDrawCell(1, 1), kRejilla);
  EXPECT_EQ(TFormGenerar::DGCuadritosDrawCell(2, 0), kRejilla);
  gSesiones[0].asig = kVacio;
  EXPECT_EQ(TFormGenerar::DGCuadritosDrawCell(2, 1), std::nullopt);
  gGrupos[1].ocupacion[gRanurasMax + 4] = -1;
  gUltimaSesion = ultima;
}

// ---- LanzaGeneracion ----

class LanzaTest : public AsistenteTest {
 protected:
  void SetUp() override {
    AsistenteTest::SetUp();
    gNumLineas = 1;
    gGanchosGenerar.TraducirForm = [this](QWidget&) { llamadas_.push_back("Traducir"); };
    gGanchosGenerar.HayMarcoSoluciones = [this] { return hayMarco_; };
    gGanchosGenerar.NuevoMarcoSoluciones = [this] { llamadas_.push_back("NuevoMarco"); };
    gGanchosGenerar.MuestraIncidencias = [this](QWidget*) { llamadas_.push_back("Incidencias"); };
  }
  // LanzaGeneracion, with the dialog closed by Salir once it shows, after
  // accion has run in it.
  void Lanza(std::function<void(TFormGenerar&)> accion = {}, const char* modo = "PonerNoColocadas") {
    QTimer::singleShot(0, [this, accion] {
      ASSERT_NE(FormGenerar, nullptr);
      llamadas_.push_back("Dialogo");
      if (accion) accion(*FormGenerar);
      FormGenerar->BSalirClick();
    });
    LanzaGeneracion(modo);
    EXPECT_EQ(FormGenerar, nullptr);
  }
  std::vector<std::string> llamadas_;
  bool hayMarco_ = false;
};

TEST_F(LanzaTest, SinLineasUnAvisoYNingunDialogo) {
  gNumLineas = 0;
  LanzaGeneracion("PonerTodas");
  const auto avisos = ui_.messages();
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].text, "No hay asignaturas para colocar.");
  EXPECT_EQ(avisos[0].icon, platform::Icon::Error);
  EXPECT_TRUE(llamadas_.empty());
}

TEST_F(LanzaTest, ConErroresEnLosDatosNadaNiSiquieraUnAviso) {
  gGanchosGenerar.ComprobarDatos = [] { return true; };
  LanzaGeneracion("PonerTodas");
  EXPECT_TRUE(ui_.messages().empty());
  EXPECT_TRUE(llamadas_.empty());
}

TEST_F(LanzaTest, PreparaLaEjecucionYAlCerrarAbreUnMarcoDeSoluciones) {
  gCacheCargaProf[3] = 7;
  gCacheDiasSinMinimo[5] = 2;
  Lanza([](TFormGenerar& d) { EXPECT_FALSE(d.EnCurso()); });
  EXPECT_EQ(gCacheCargaProf[3], -1);
  EXPECT_EQ(gCacheDiasSinMinimo[5], -1);
  EXPECT_EQ(gModoGeneracion, "PonerNoColocadas");
  EXPECT_EQ(gPruebasCompletas, 0);
  EXPECT_EQ(gSesionActualGen, -1);
  EXPECT_EQ(gResolverClaves, 1);
  EXPECT_EQ(llamadas_, (std::vector<std::string>{"Traducir", "Dialogo", "NuevoMarco"}));
  llamadas_.clear();
  hayMarco_ = true;
  Lanza();
  EXPECT_EQ(llamadas_, (std::vector<std::string>{"Traducir", "Dialogo"}));
}

// The incidences of the last run only: the table is emptied before the
// dialog shows, and the incidences dialog opens only when a row was written.
TEST_F(LanzaTest, ElDialogoDeIncidenciasSoloCuandoHayFilas) {
  hayMarco_ = true;
  Lanza([](TFormGenerar& d) {
    EXPECT_FALSE(d.TieneIncidencia(4));
    d.AnadeIncidencia(4, "texto");
    EXPECT_TRUE(d.TieneIncidencia(4));
  });
  EXPECT_EQ(llamadas_, (std::vector<std::string>{"Traducir", "Dialogo", "Incidencias"}));
  llamadas_.clear();
  Lanza([](TFormGenerar& d) { EXPECT_FALSE(d.TieneIncidencia(4)); });
  EXPECT_EQ(llamadas_, (std::vector<std::string>{"Traducir", "Dialogo"}));
}

TEST_F(LanzaTest, ConElAsistenteEnMarchaSeAplicaSuEleccion) {
  gGanchosGenerar.Asistente = [] { return std::optional<EleccionAsistente>({EleccionAsistente::Fuerza::Alta, false}); };
  Lanza();
  EXPECT_EQ(gPotencia, 6);
  EXPECT_EQ(std::vector<int>(gPesosGen, gPesosGen + kNumPesosGen), (std::vector<int>{100, 100, 25, 25, 100}));
}

// The search's thread count comes from the registry value at every launch;
// a missing or unusable value means one thread.
TEST_F(LanzaTest, LosHilosDeLaBusquedaSeLeenDelRegistro) {
  const char* antes = std::getenv("XDG_CONFIG_HOME");
  const std::optional<std::string> anterior = antes ? std::optional<std::string>(antes) : std::nullopt;
  setenv("XDG_CONFIG_HOME", (carpeta_.path() / "config").c_str(), 1);
  struct Caso {
    const char* valor;  // nullptr: the value is not there
    int hilos;
  };
  for (const Caso& caso : {Caso{nullptr, 1}, Caso{"4", 4}, Caso{"16", 16}, Caso{"tres", 1}, Caso{"17", 1}}) {
    SCOPED_TRACE(caso.valor ? caso.valor : "(none)");
    if (caso.valor) {
      EXPECT_TRUE(platform::registry::writeValue("HilosGeneracion", caso.valor));
    }
    gHilosBusqueda = 7;
    Lanza();
    EXPECT_EQ(gHilosBusqueda, caso.hilos);
  }
  gHilosBusqueda = 1;
  if (anterior) {
    setenv("XDG_CONFIG_HOME", anterior->c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

// The whole entry with a real run: Generar pressed in the modal dialog, the
// run resumed after every pause until its end, then Salir.
TEST_F(LanzaTest, UnaGeneracionCompletaDentroDelDialogoModal) {
  fixtures::LlenaEscuela(fixtures::Escuela::Pequena);
  int copias = 0;
  gGanchosGenerar.EscribeCopiaFinal = [&] { ++copias; };
  ui_.queueAnswer(platform::Answer::No);  // " ¿ HACER COMPROBACIONES ? ": the warnings would stop the run
  Lanza(
      [this](TFormGenerar& d) {
        d.findChild<QTimer*>("Timer1")->stop();
        PonSemilla(d, kSemilla);
        Boton(d, "BGenerar")->click();
        ReanudaHastaTerminar(d, 2000);
        EXPECT_TRUE(Termino(d));
      },
      "PonerTodas");
  EXPECT_EQ(gPruebasCompletas, 1);
  EXPECT_EQ(copias, 1);
  EXPECT_EQ(gHaySolucion, 1);
  const auto faltas = fixtures::VerificaHorario();
  EXPECT_TRUE(faltas.empty()) << fixtures::Describe(faltas);
  EXPECT_EQ(llamadas_, (std::vector<std::string>{"Traducir", "Dialogo", "NuevoMarco"}));
}

// ---- captions ----

// The language file reaches a caption by its component's name: a fixed
// text without a name would stay Spanish in every language.
TEST_F(DialogoTest, CadaTextoFijoDelDialogoTieneNombre) {
  auto d = Dialogo();
  std::vector<QString> sinNombre;
  for (const QLabel* l : d->findChildren<QLabel*>())
    if (!l->text().isEmpty() && l->objectName().isEmpty()) sinNombre.push_back(l->text());
  for (const QAbstractButton* b : d->findChildren<QAbstractButton*>())
    if (!b->text().isEmpty() && b->objectName().isEmpty()) sinNombre.push_back(b->text());
  EXPECT_TRUE(sinNombre.empty()) << ACp1252(QStringList(sinNombre.begin(), sinNombre.end()).join(" | "));
}

// ---- sounds ----

TEST_F(DialogoTest, LosSonidosSeBuscanEnLaCarpetaActualYLuegoEnLaDelPrograma) {
  platform::test_support::TempFolder actual;
  const fs::path antes = fs::current_path();
  fs::current_path(actual.path());
  EXPECT_FALSE(BuscaSonido("eureka.wav"));
  fs::copy_file(kDatos / "eureka.wav", carpeta_ / "eureka.wav");
  EXPECT_EQ(BuscaSonido("eureka.wav").value_or(""), carpeta_ / "eureka.wav");
  std::ofstream(actual / "EUREKA.WAV") << "x";
  EXPECT_EQ(BuscaSonido("eureka.wav").value_or(""), actual / "EUREKA.WAV");
  // No audio device here: nothing is heard, nothing fails.
  ReproduceSonido("eureka.wav");
  ReproduceSonido("nopuedo.wav");
  fs::current_path(antes);
}

}  // namespace
}  // namespace dialogo_prueba
