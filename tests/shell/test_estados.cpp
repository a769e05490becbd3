// State snapshots: naming, saving the smallest free number, the dialog's
// list, deletion and recovery, on a school written by the real writer.
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/textoclave.h"
#include "shell/archivos/estados.h"
#include "shell/formestados.h"
#include "test_antigua_escritor.h"
#include "test_respaldo_comun.h"

namespace {

namespace fs = std::filesystem;
using platform::Answer;

// One file name tried against the stem "escuela"; a numero of 0 means the name must not count as a
// snapshot.
struct CasoNombre {
  const char* archivo;
  int numero;
};

// The value decides, not the count of digits: "P7" gives 7 and "P001" gives 1, while "P100" is out
// of range and gives 0. Anything after the digits, a sign, or a number too long for an int also
// gives 0. The upper-case names show that the stem is matched without regard to case.
TEST(NumeroDeEstado, SoloLasExtensionesP1aP99DelMismoNombre) {
  const CasoNombre casos[] = {
      {"ESCUELA.P01", 1},     {"escuela.p99", 99},   {"Escuela.P7", 7},     {"ESCUELA.P001", 1},
      {"ESCUELA.P3x", 0},     {"ESCUELA.P00", 0},    {"ESCUELA.P100", 0},   {"ESCUELA.POM", 0},
      {"ESCUELA.P", 0},       {"ESCUELA.DAT", 0},    {"ESCUELA", 0},        {"OTRA.P01", 0},
      {"ESCUELA.P01.bak", 0}, {"ESCUELA2.P01", 0},   {"ESCUELA.P99999999999999999999", 0},
      {"ESCUELA.P1x", 0},     {"ESCUELA.P01 ", 0},   {"ESCUELA.P-1", 0},    {"ESCUELA.P+1", 0},
  };
  for (const CasoNombre& c : casos) EXPECT_EQ(NumeroDeEstado(c.archivo, "escuela"), c.numero) << c.archivo;
}

// A row of the dialog begins with its number in two digits, so "07   2024-01-31..." gives 7. Text
// without leading digits gives 0, which cannot be mistaken for a snapshot because P00 is not one.
TEST(NumeroDeTexto, LeeLasDosPrimerasCifras) {
  EXPECT_EQ(NumeroDeTexto("07   2024-01-31  08:05:09"), 7);
  EXPECT_EQ(NumeroDeTexto("42"), 42);
  EXPECT_EQ(NumeroDeTexto(""), 0);
  EXPECT_EQ(NumeroDeTexto("x1"), 0);
}

class EstadosTest : public EscuelaAbiertaTest {
 protected:
  fs::path Estado(const char* extension) const { return datos_ / (std::string("escuela") + extension); }
  // The content "viejo" is no timetable, which is enough for tests of numbering, listing and
  // deletion. Tests that recover a snapshot make theirs with SalvarEstadoActual instead.
  void CreaEstados(std::initializer_list<int> numeros) {
    for (int n : numeros) {
      char extension[8];
      std::snprintf(extension, sizeof extension, ".P%02d", n);
      Escribe(Estado(extension), "viejo");
    }
  }
  // A set, because directory_iterator promises no order. Names keep their case, so "ESCUELA.p5"
  // and "escuela.P05" would be two entries.
  std::set<std::string> Archivos() const {
    std::set<std::string> nombres;
    for (const auto& e : fs::directory_iterator(datos_)) nombres.insert(e.path().filename().string());
    return nombres;
  }
  // Sorted here, so the tests check which rows exist and not the order in which the list shows
  // them.
  std::vector<std::string> Items(const TFormEstados& form) const {
    std::vector<std::string> items;
    for (int i = 0; i < form.ListBoxEstados->count(); ++i)
      items.push_back(form.ListBoxEstados->item(i)->text().toStdString());
    std::sort(items.begin(), items.end());
    return items;
  }
  // The prefix must match exactly one row, so two files with the same number would fail here. A
  // failed ASSERT leaves this helper only, and the calling test goes on.
  void Selecciona(TFormEstados& form, const char* inicio) {
    const auto encontrados = form.ListBoxEstados->findItems(QString::fromLatin1(inicio), Qt::MatchStartsWith);
    ASSERT_EQ(encontrados.size(), 1) << inicio;
    form.ListBoxEstados->setCurrentItem(encontrados.front());
  }
  // The window's frames and the model as they stand.
  struct Foto {
    // The frame pointers are kept for comparison only and are not dereferenced later; a frame that
    // was replaced shows up as a different address.
    QObject* datos;
    QObject* soluc;
    std::string modelo, archivo;
    int datosModificados, solucionModificada;
  };
  Foto Toma() const {
    return {MarcoDatos, MarcoSoluc, Modelo(), gArchivoActual, gDatosModificados, gSolucionModificada};
  }
  // The models are compared inside EXPECT_TRUE, so a failure prints the short message rather than
  // the bytes of two whole files.
  void EsperaIgual(const Foto& antes) const {
    EXPECT_EQ(MarcoDatos, antes.datos);
    EXPECT_EQ(MarcoSoluc, antes.soluc);
    EXPECT_TRUE(Modelo() == antes.modelo) << "the model changed";
    EXPECT_EQ(gArchivoActual, antes.archivo);
    EXPECT_EQ(gDatosModificados, antes.datosModificados);
    EXPECT_EQ(gSolucionModificada, antes.solucionModificada);
  }
  void AbreMarcos() {
    Ventana().MostrarMarcoDatos(0);
    Ventana().NuevoMarcoSoluciones();
    ASSERT_NE(MarcoDatos, nullptr);
    ASSERT_NE(MarcoSoluc, nullptr);
  }
};

// With 1, 2 and 4 taken the smallest free number is 3, not the 5 that follows the highest. The
// .POM file also starts with ".P" but must neither take a number nor be overwritten. Both modified
// flags are raised beforehand, so a save that cleared them as an ordinary save does would be
// noticed.
TEST_F(EstadosTest, SalvarEscribeElMenorNumeroLibreComoCopiaExacta) {
  CreaEstados({1, 2, 4});
  Escribe(Estado(".POM"), "comentarios");
  gEstadoDocumento.CambioDeDatos();
  gEstadoDocumento.CambioDeSolucion();
  const std::string modelo = Modelo();

  EXPECT_EQ(SalvarEstadoActual(), 1);

  ASSERT_TRUE(fs::exists(Estado(".P03")));
  EXPECT_TRUE(Contenido(Estado(".P03")) == modelo);
  EXPECT_EQ(Contenido(Estado(".P04")), "viejo");
  EXPECT_EQ(Contenido(Estado(".POM")), "comentarios");
  // A copy: the open file, its name and its flags stay.
  EXPECT_EQ(fs::path(gArchivoActual), abierto_);
  EXPECT_EQ(gDatosModificados, 1);
  EXPECT_EQ(gSolucionModificada, 1);
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(EstadosTest, ElMenuSalvaElEstadoPorSuGancho) {
  Ganchos g = GanchosCompletos(llamadas_);
  // The window's click handler reaches the snapshot code through this table of hooks, so the real
  // function is put in place of the recording one before the click.
  g.orden(Orden::MSalvarestadoactual) = [] { SalvarEstadoActual(); };
  FijaGanchos(std::move(g));
  Ventana().MSalvarestadoactualClick();
  EXPECT_TRUE(fs::exists(Estado(".P01")));
}

TEST_F(EstadosTest, ConLos99OcupadosAvisaDelLimiteYNoEscribeNada) {
  for (int n = kPrimerEstado; n <= kUltimoEstado; ++n) CreaEstados({n});
  const std::set<std::string> antes = Archivos();

  EXPECT_EQ(SalvarEstadoActual(), 0);

  ASSERT_EQ(Mensajes().size(), 1u);
  EXPECT_NE(Mensajes()[0].find("limite de estados"), std::string::npos);
  EXPECT_EQ(Archivos(), antes);
  // The set of names cannot reveal a file that was overwritten, so the content of one in the
  // middle is checked as well.
  EXPECT_EQ(Contenido(Estado(".P50")), "viejo");
}

TEST_F(EstadosTest, SinCarpetaQueListarNoHaceNada) {
  std::strcpy(gArchivoActual, (carpeta_ / "no-existe" / "escuela.dat").c_str());
  EXPECT_EQ(SalvarEstadoActual(), 0);
  // No value means that the folder could not be listed, which is different from a folder holding
  // no snapshots. The dialog must still be constructible then, with an empty list.
  EXPECT_FALSE(ListaEstados().has_value());
  EXPECT_TRUE(Mensajes().empty());
  TFormEstados form;
  EXPECT_EQ(form.ListBoxEstados->count(), 0);
}

TEST_F(EstadosTest, LaListaMuestraNumeroYFechaLocalDeCadaEstadoYNadaMas) {
  const char* zona = std::getenv("TZ");
  // The value is copied because the setenv below may invalidate the pointer that getenv returned.
  // The zone is fixed because the rows show local time, and tzset makes the C library take up the
  // change.
  const std::string zonaAntes = zona ? zona : "";
  setenv("TZ", "UTC", 1);
  tzset();
  CreaEstados({1, 4});
  Escribe(Estado(".POM"), "comentarios");
  Escribe(datos_ / "otra.P02", "otro horario");
  // 2024-01-31 08:05:09 UTC
  const auto instante = fs::file_time_type::clock::from_sys(std::chrono::sys_seconds{std::chrono::seconds{1706688309}});
  fs::last_write_time(Estado(".P04"), instante);
  // One day later crosses into February, and it gives the lower number the later date, so a mix-up
  // between the files' dates would show.
  fs::last_write_time(Estado(".P01"), instante + std::chrono::hours(24));

  TFormEstados form;
  EXPECT_EQ(Items(form), (std::vector<std::string>{"01   2024-02-01  08:05:09", "04   2024-01-31  08:05:09"}));

  // An unset TZ and an empty one mean different things to the C library, so the variable is
  // removed again if it was not there before.
  if (zona) setenv("TZ", zonaAntes.c_str(), 1); else unsetenv("TZ");
  tzset();
}

// A user's file whose extension only starts like a snapshot's is neither
// listed nor deleted by "Borrar todos".
TEST_F(EstadosTest, UnaExtensionConAlgoTrasLasCifrasNoEsUnEstado) {
  CreaEstados({1});
  Escribe(Estado(".P1x"), "del usuario");
  TFormEstados form;
  EXPECT_EQ(form.ListBoxEstados->count(), 1);
  form.BBorrartodos->click();
  EXPECT_EQ(Archivos(), (std::set<std::string>{"escuela.P1x", "escuela.dat"}));
  EXPECT_EQ(Contenido(Estado(".P1x")), "del usuario");
}

TEST_F(EstadosTest, BorrarQuitaElSeleccionadoYBorrarTodosDejaElPOMYElHorario) {
  CreaEstados({1, 2, 3});
  Escribe(Estado(".POM"), "comentarios");
  Escribe(datos_ / "ESCUELA.p5", "otro caso");
  TFormEstados form;

  form.BBorrar->click();  // nothing selected
  EXPECT_EQ(form.ListBoxEstados->count(), 4);
  Selecciona(form, "02");
  form.BBorrar->click();
  EXPECT_FALSE(fs::exists(Estado(".P02")));
  EXPECT_TRUE(fs::exists(Estado(".P01")));
  EXPECT_EQ(form.ListBoxEstados->count(), 3);

  form.BBorrartodos->click();
  EXPECT_EQ(form.ListBoxEstados->count(), 0);
  EXPECT_EQ(Archivos(), (std::set<std::string>{"escuela.POM", "escuela.dat"}));
}

TEST_F(EstadosTest, RecuperarLeeElEstadoQueDesdeEntoncesEsElArchivoAbierto) {
  AbreMarcos();
  ASSERT_EQ(SalvarEstadoActual(), 1);
  const std::string guardado = Modelo();
  CambiaModelo();
  // If the change had no effect, the later comparison with guardado would hold even without a
  // recovery.
  ASSERT_NE(Modelo(), guardado);
  QObject* marcoAntes = MarcoDatos;
  TFormEstados form;
  Selecciona(form, "01");

  form.BRecuperar->click();
  Vacia();

  EXPECT_TRUE(Modelo() == guardado);
  EXPECT_EQ(fs::path(gArchivoActual), Estado(".P01"));
  EXPECT_EQ(gDatosModificados, 0);
  EXPECT_NE(MarcoDatos, nullptr);
  EXPECT_NE(MarcoDatos, marcoAntes);
  EXPECT_NE(MarcoSoluc, nullptr);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(Mensajes().empty());  // nothing was unsaved: no question

  // Saving now writes the snapshot, not the file it was taken from.
  const std::string original = Contenido(abierto_);
  CambiaModelo();
  ASSERT_EQ(SalvarArchivoHorario(), 1);
  EXPECT_TRUE(Contenido(Estado(".P01")) == Modelo());
  EXPECT_TRUE(Contenido(abierto_) == original);
}

struct CasoPregunta {
  // The modified flags forced before the recovery; either one alone is enough to bring up the
  // question.
  int datos, solucion;
  Answer respuesta;
  bool recupera;
  const char* guardado;  // the hook's save of the open file, or ""
};

TEST_F(EstadosTest, ConCambiosSinSalvarPreguntaAntesYCancelarLoDejaTodoIgual) {
  const CasoPregunta casos[] = {
      {1, 0, Answer::Cancel, false, ""},
      {0, 1, Answer::Cancel, false, ""},
      {1, 0, Answer::No, true, ""},
      {1, 1, Answer::Yes, true, "Salvar"},
  };
  for (const CasoPregunta& c : casos) {
    SCOPED_TRACE(std::to_string(c.datos) + std::to_string(c.solucion) + " answer " + std::to_string(int(c.respuesta)));
    // A round that recovered leaves .P01 as the open file. The path is put back and the snapshots
    // are deleted, so that SalvarEstadoActual returns 1 again in each round.
    std::strcpy(gArchivoActual, abierto_.c_str());
    Ventana().ActualizarTitulo();
    BorrarEstados(kTodosLosEstados);
    AbreMarcos();
    ASSERT_EQ(SalvarEstadoActual(), 1);
    CambiaModelo();
    // Set after CambiaModelo, so the case's own pair of flags holds whatever the change left in
    // them.
    gEstadoDocumento.RestauraModificados(c.datos, c.solucion);
    const Foto antes = Toma();
    ui_.clear();
    llamadas_.clear();
    ui_.queueAnswer(c.respuesta);
    TFormEstados form;
    Selecciona(form, "01");

    form.BRecuperar->click();
    Vacia();

    // One question only, even in the case where both data and solution are modified.
    ASSERT_EQ(Mensajes().size(), 1u);
    EXPECT_NE(Mensajes()[0].find("ha sido modificado"), std::string::npos);
    if (!c.recupera) {
      EsperaIgual(antes);
      continue;
    }
    EXPECT_EQ(fs::path(gArchivoActual), Estado(".P01"));
    EXPECT_NE(Modelo(), antes.modelo);
    // Answering Yes runs the save hook once, recorded as "Salvar"; No must not run it. The first
    // character of guardado tells the two apart, being zero for "".
    EXPECT_EQ(std::count(llamadas_.begin(), llamadas_.end(), "Salvar"), *c.guardado ? 1 : 0);
  }
}

TEST_F(EstadosTest, UnEstadoDanadoODesaparecidoSeRechazaSinTocarVentanasNiModelo) {
  AbreMarcos();
  ASSERT_EQ(SalvarEstadoActual(), 1);
  ASSERT_EQ(SalvarEstadoActual(), 1);
  const std::string bueno = Contenido(Estado(".P01"));
  // The first half is intact, so the file still starts like a valid one and the error appears only
  // on reading further.
  Escribe(Estado(".P01"), bueno.substr(0, bueno.size() / 2));  // truncated
  CambiaModelo();
  // With a change pending, a save question would appear if the dialog asked before checking the
  // file. The single message expected below shows that the check comes first.
  gEstadoDocumento.CambioDeDatos();
  const Foto antes = Toma();
  {
    TFormEstados form;
    Selecciona(form, "01");
    form.BRecuperar->click();
    Vacia();
  }
  EsperaIgual(antes);
  ASSERT_EQ(Mensajes().size(), 1u) << "the reader's message, no save question";
  EXPECT_NE(Mensajes()[0].find("incompleto"), std::string::npos) << Mensajes()[0];

  ui_.clear();
  TFormEstados form;
  Selecciona(form, "02");
  // Removed after the dialog has listed it, so the selected row names a file that is gone. The
  // recovery then gives up without a message.
  fs::remove(Estado(".P02"));
  form.BRecuperar->click();
  Vacia();
  EsperaIgual(antes);
  EXPECT_TRUE(Mensajes().empty());
}

struct CasoComprobacion {
  const char* caso;
  std::string bytes;  // empty: no file
  int resultado;
  const char* mensaje;  // part of the message, or "" for none
};

TEST_F(EstadosTest, LaComprobacionLeeElArchivoEnteroSinTocarElModelo) {
  const std::string actual = Contenido(abierto_);
  const std::string viejo = prueba_antigua::ArchivoViejo('G', prueba_antigua::Escuela('G'));
  const CasoComprobacion casos[] = {
      {"current version", actual, 1, ""},
      {"version G", viejo, 1, ""},
      {"truncated", actual.substr(0, actual.size() - 7), 0, "incompleto"},
      {"version G truncated", viejo.substr(0, viejo.size() / 2), 0, "incompleto"},
      {"foreign", "no es un horario", 0, "incompatible"},
      {"missing", "", 0, "Imposible abrir"},
  };
  CambiaModelo();
  gEstadoDocumento.CambioDeDatos();
  const Foto antes = Toma();
  for (const CasoComprobacion& c : casos) {
    SCOPED_TRACE(c.caso);
    ui_.clear();
    const fs::path ruta = Estado(".P07");
    // The same path serves all the cases, so what the previous one wrote is removed first; the
    // case with empty bytes then finds no file.
    fs::remove(ruta);
    if (!c.bytes.empty()) Escribe(ruta, c.bytes);
    EXPECT_EQ(CompruebaArchivoHorario(ruta.c_str()), c.resultado);
    EsperaIgual(antes);
    if (!*c.mensaje) {
      EXPECT_TRUE(Mensajes().empty());
      continue;
    }
    ASSERT_EQ(Mensajes().size(), 1u);
    EXPECT_NE(Mensajes()[0].find(c.mensaje), std::string::npos) << Mensajes()[0];
  }
}

TEST_F(EstadosTest, ElMenuAbreElDialogoModalYRecuperaElElegido) {
  Ganchos g = GanchosCompletos(llamadas_);
  g.orden(Orden::MRecuperarEstadosAnteriores) = [] { MRecuperarEstadosAnteriores(MainForm); };
  FijaGanchos(std::move(g));
  AbreMarcos();  // the keys resolved, as the recovery leaves them
  ASSERT_EQ(SalvarEstadoActual(), 1);
  const std::string guardado = Modelo();
  CambiaModelo();
  bool visto = false;
  // The menu call does not return until the modal dialog closes, so the timer is armed beforehand
  // and fires inside the dialog's own event loop. The reference to visto stays valid because this
  // test is still waiting in that call.
  QTimer::singleShot(0, [&visto] {
    ASSERT_TRUE(FormEstados);
    visto = FormEstados->isModal() && FormEstados->isVisible();
    FormEstados->ListBoxEstados->setCurrentRow(0);
    FormEstados->BRecuperar->click();
  });

  Ventana().MRecuperarEstadosAnterioresClick();
  Vacia();

  EXPECT_TRUE(visto);
  EXPECT_FALSE(FormEstados);
  EXPECT_TRUE(Modelo() == guardado);
  EXPECT_EQ(fs::path(gArchivoActual), Estado(".P01"));
}

}  // namespace
