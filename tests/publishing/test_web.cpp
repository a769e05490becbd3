// "Publicar en la web" on the example schools: every page read back by an
// independent reader (comprueba_web.py: html5lib in strict mode, every link
// followed, every grid cell compared with what the publication says for that
// day and row), two pages rendered by headless Chromium, and the folder that
// cannot be written, names no file system takes, a partial choice and
// sessions not placed yet.
#include "publishing/datos/web.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/modelo.h"
#include "engine/modelo_fixture.h"
#include "engine/ocupacion.h"
#include "engine/preferencias.h"
#include "fixtures/escuelas.h"
#include "fixtures/sesiones.h"
#include "platform/tempfolder.h"
#include "solutions/datos/listas_sesiones.h"

namespace {

using fixtures::Escuela;
using platform::test_support::TempFolder;
namespace fs = std::filesystem;

constexpr TipoPublicado kTipos[] = {TipoPublicado::Profe, TipoPublicado::Grupo, TipoPublicado::Aula};

// --- The expectation, from the publication alone ---------------------------------

std::string Cadena(std::string_view texto) {
  std::string s = "\"";
  for (const char c : texto) {
    if (c == '"' || c == '\\') s += '\\';
    if (static_cast<unsigned char>(c) < 0x20) {
      char u[8];
      std::snprintf(u, sizeof u, "\\u%04x", c);
      s += u;
      continue;
    }
    s += c;
  }
  return s + "\"";
}

std::string Lista(const std::vector<std::string>& elementos) {
  std::string s = "[";
  for (std::size_t i = 0; i < elementos.size(); ++i) s += (i ? "," : "") + elementos[i];
  return s + "]";
}

// What a name shows and its title: the chosen one, the other when it differs.
std::vector<std::string> Rotulo(const std::string& abrev, const std::string& nombre, bool nombres) {
  std::string visto = nombres ? nombre : abrev, otro = nombres ? abrev : nombre;
  if (visto.empty()) std::swap(visto, otro);
  if (otro == visto) otro.clear();
  return {visto, otro};
}

class Esperado {
 public:
  Esperado(const Publicacion& p, bool nombres) : p_(p), nombres_(nombres) {}

  std::string Json() const {
    std::vector<std::string> paginas, listas;
    for (const TipoPublicado tipo : kTipos) {
      std::vector<std::string> lista;
      for (const EntidadPublicada& e : p_.De(tipo)) {
        if (!e.publicada) continue;
        paginas.push_back(Pagina(e));
        lista.push_back(Entidad(e));
      }
      listas.push_back(Cadena(TituloTipo(tipo)) + ":" + Lista(lista));
    }
    std::string listasJson = "{";
    for (std::size_t i = 0; i < listas.size(); ++i) listasJson += (i ? "," : "") + listas[i];
    return "{\"paginas\":" + Lista(paginas) + ",\"listas\":" + listasJson + "},\"departamentos\":" +
           Departamentos() + ",\"sinColocar\":" + SinColocar() + ",\"calidad\":" + Calidad() + "}";
  }

 private:
  std::string Entidad(const EntidadPublicada& e) const {
    const auto r = Rotulo(e.abrev, e.nombre, nombres_);
    return "[" + Cadena(r[0]) + "," + Cadena(r[1]) + "," + (e.publicada ? Cadena(e.archivo + ".html") : "null") + "]";
  }

  std::string Asignatura(int asig) const {
    if (asig < 0) return "[\"\",\"\"]";
    const AsignaturaPublicada& a = p_.asignaturas.at(static_cast<std::size_t>(asig));
    const auto r = Rotulo(a.abrev, a.nombre, nombres_);
    return "[" + Cadena(r[0]) + "," + Cadena(r[1]) + "]";
  }

  // The other entities a session names, in the order group, teacher, room.
  std::string Entidades(const std::vector<RefEntidad>& refs, TipoPublicado propio, bool saltaPropio) const {
    std::vector<std::string> ents;
    for (const RefEntidad ref : refs)
      if (const EntidadPublicada* e = p_.Entidad(ref); e && !(saltaPropio && ref.tipo == propio))
        ents.push_back(Entidad(*e));
    return Lista(ents);
  }

  std::string Sesion(const SesionPublicada& s, TipoPublicado propio) const {
    return "{\"asig\":" + Asignatura(s.asig) + ",\"ents\":" + Entidades({s.grupo, s.profe, s.aula}, propio, true) + "}";
  }

  // Every (row, day) of the frame: each session of the entity lying there.
  std::string Rejilla(const EntidadPublicada& e, int marco) const {
    const auto& periodos = p_.periodos.at(static_cast<std::size_t>(marco));
    std::vector<std::vector<std::vector<std::string>>> celdas(
        periodos.size(), std::vector<std::vector<std::string>>(p_.dias.size()));
    for (const int i : e.sesiones) {
      const SesionPublicada& s = p_.sesiones.at(static_cast<std::size_t>(i));
      if (s.marco != marco) continue;
      for (int f = s.fila; f < s.fila + s.filas; ++f)
        celdas.at(static_cast<std::size_t>(f)).at(static_cast<std::size_t>(s.dia)).push_back(Sesion(s, e.tipo));
    }
    std::vector<std::string> filas, horas, dias;
    for (std::size_t f = 0; f < periodos.size(); ++f) {
      std::vector<std::string> fila;
      for (const auto& c : celdas[f]) fila.push_back(Lista(c));
      filas.push_back(Lista(fila));
      std::vector<std::string> cabecera;
      if (!periodos[f].etiqueta.empty()) cabecera.push_back(Cadena(periodos[f].etiqueta));
      if (p_.conHoras) cabecera.push_back(Cadena(HoraTexto(periodos[f].inicio) + "–" + HoraTexto(periodos[f].fin)));
      horas.push_back(Lista(cabecera));
    }
    for (const std::string& d : p_.dias) dias.push_back(Cadena(d));
    std::string caption = "Horario de " + Rotulo(e.abrev, e.nombre, nombres_)[0];
    if (e.marcos.size() > 1) caption += " (franja horaria " + std::to_string(marco + 1) + ")";
    return "{\"caption\":" + Cadena(caption) + ",\"dias\":" + Lista(dias) + ",\"periodos\":" + Lista(horas) +
           ",\"celdas\":" + Lista(filas) + "}";
  }

  std::string Pagina(const EntidadPublicada& e) const {
    std::vector<std::string> rejillas;
    for (const int m : e.marcos) rejillas.push_back(Rejilla(e, m));
    return "{\"archivo\":" + Cadena(e.archivo + ".html") + ",\"rejillas\":" + Lista(rejillas) + "}";
  }

  std::string Departamentos() const {
    std::vector<std::string> deps;
    for (const DepartamentoPublicado& d : p_.departamentos) {
      std::vector<std::string> abrevs;
      for (const int a : d.asignaturas) abrevs.push_back(Cadena(p_.asignaturas.at(static_cast<std::size_t>(a)).abrev));
      deps.push_back(Lista({Cadena(d.nombre), Lista(abrevs)}));
    }
    return Lista(deps);
  }

  // The length as the program's own "Sin colocar" list shows the session.
  std::string SinColocar() const {
    std::vector<std::string> filas;
    for (const SesionSinColocar& s : p_.sinColocar)
      filas.push_back(Lista({Asignatura(s.asig), Entidades({s.grupo, s.profe, s.aula}, TipoPublicado::Profe, false),
                             Cadena(FilaListaSesiones(s.sesion, 0).SESION)}));
    return Lista(filas);
  }

  // The quality figures, each under its name, the teachers above the
  // threshold out of those who teach.
  std::string Calidad() const {
    const CalidadHorario& c = p_.calidad;
    const auto fila = [](const std::string& rotulo, const std::string& valor) {
      return Lista({Cadena(rotulo), Cadena(valor)});
    };
    const auto n = [](int v) { return std::to_string(v); };
    std::vector<std::string> filas = {fila("Huecos de profesores", n(c.huecosProfes)),
                  fila("Profesores con más de 3 huecos", n(c.profesSobreUmbral) + " de " + n(c.profesConClase)),
                  fila("Huecos de grupos", n(c.huecosGrupos)),
                  fila("Repeticiones de una asignatura en el día", n(c.repeticionesDia)),
                  fila("Días de profesor con una sola clase", n(c.diasUnaClase)),
                  fila("Clases a última hora", n(c.ultimaHora)),
                  fila("Horas en celdas no preferidas", n(c.horasNoPreferidas)),
                  fila("Horas en celdas prohibidas", n(c.horasProhibidas))};
    if (c.conDeseos)
      filas.insert(filas.end(), {fila("Sesiones el mismo día contra su reparto", n(c.sesionesMismoDia)),
                                 fila("Penalización del reparto en días", n(c.penalizacionReparto)),
                                 fila("Profesores sobre su máximo de huecos en la semana", n(c.profesSobreDeseoSemana)),
                                 fila("Profesores sobre su máximo de huecos en algún día", n(c.profesSobreDeseoDia)),
                                 fila("Penalización de los huecos", n(c.penalizacionHuecos)),
                                 fila("Máximos de huecos obligatorios incumplidos", n(c.deseosHuecosIncumplidos))});
    return Lista(filas);
  }

  const Publicacion& p_;
  bool nombres_;
};

// --- Running the reader ------------------------------------------------------------

struct Salida {
  int estado = -1;
  std::string texto;
};

Salida Ejecuta(const std::string& orden) {
  Salida salida;
  FILE* tubo = ::popen((orden + " 2>&1").c_str(), "r");
  if (!tubo) return salida;
  char trozo[4096];
  while (const std::size_t n = std::fread(trozo, 1, sizeof trozo, tubo)) salida.texto.append(trozo, n);
  const int estado = ::pclose(tubo);
  salida.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return salida;
}

std::string Entrecomilla(const fs::path& ruta) { return "'" + ruta.string() + "'"; }

// The counts the reader prints when it has read the folder the publication
// describes (the links it followed are left out: every one is checked).
struct Cuentas {
  int paginas = 0, rejillas = 0, celdas = 0, sinColocar = 0;
};

// The (row, day) cells of an entity's grids.
int Celdas(const Publicacion& p, const EntidadPublicada& e) {
  int celdas = 0;
  for (const int m : e.marcos)
    celdas += static_cast<int>(p.periodos.at(static_cast<std::size_t>(m)).size() * p.dias.size());
  return celdas;
}

Cuentas CuentasDe(const Publicacion& p) {
  Cuentas c;
  c.paginas = 1;
  for (const auto& lista : p.entidades)
    for (const EntidadPublicada& e : lista) {
      if (!e.publicada) continue;
      ++c.paginas;
      c.rejillas += static_cast<int>(e.marcos.size());
      c.celdas += Celdas(p, e);
    }
  c.sinColocar = static_cast<int>(p.sinColocar.size());
  return c;
}

std::string Resumen(const Cuentas& c) {
  return "paginas=" + std::to_string(c.paginas) + " rejillas=" + std::to_string(c.rejillas) +
         " celdas=" + std::to_string(c.celdas) + " sin_colocar=" + std::to_string(c.sinColocar) + " enlaces=";
}

int PublicadasDe(const Publicacion& p) {
  int n = 0;
  for (const auto& lista : p.entidades)
    for (const EntidadPublicada& e : lista) n += e.publicada ? 1 : 0;
  return n;
}

std::vector<std::string> Contenido(const fs::path& carpeta) {
  std::set<std::string> nombres;
  for (const auto& entrada : fs::directory_iterator(carpeta)) nombres.insert(entrada.path().filename().string());
  return {nombres.begin(), nombres.end()};
}

class WebTest : public ModeloTest {
 protected:
  static void Llena(Escuela escuela) {
    fixtures::LlenaEscuela(escuela);
    ASSERT_TRUE(fixtures::ConstruyeSesiones());
    fixtures::ColocaSinChoques();
  }

  static OpcionesPublicacion Opciones() {
    OpcionesPublicacion o;
    o.centro = "IES «La Safor» & <Cía> \"O'Neil\"";
    o.curso = "2026-2027";
    o.fecha = "2026-12-14";
    return o;
  }

  // Publishes into a fresh folder and has the reader compare every page with
  // the publication; its whole summary matches the publication's counts.
  void PublicaYComprueba(const Publicacion& p, bool nombres) {
    const ResultadoPublicar r = PublicaWeb(p, {nombres}, carpeta());
    ASSERT_TRUE(r.bien) << r.error;
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.archivos, PublicadasDe(p) + 2);
    EscribeEsperado(p, nombres);
    const Salida s = Ejecuta(std::string(PYTHON3) + " " + COMPRUEBA_WEB + " " + Entrecomilla(carpeta()) + " " +
                             Entrecomilla(esperado()));
    EXPECT_EQ(s.estado, 0) << s.texto;
    EXPECT_EQ(s.texto.rfind(Resumen(CuentasDe(p)), 0), 0u) << s.texto;
  }

  void EscribeEsperado(const Publicacion& p, bool nombres) const {
    platform::test_support::writeRaw(esperado(), Esperado(p, nombres).Json());
  }

  fs::path carpeta() const { return dir_ / "web"; }
  fs::path esperado() const { return dir_ / "esperado.json"; }

  TempFolder dir_;
};

// --- Whole schools -------------------------------------------------------------------

struct CasoEscuela {
  const char* nombre;
  Escuela escuela;
  bool nombres;
};

constexpr CasoEscuela kEscuelas[] = {
    {"PequenaAbreviaturas", Escuela::Pequena, false},
    {"MedianaNombres", Escuela::Mediana, true},  // half-hour rows, sessions of different lengths
    {"Grande", Escuela::Grande, false},          // two time frames
};

class PorEscuela : public WebTest, public ::testing::WithParamInterface<CasoEscuela> {};

TEST_P(PorEscuela, CadaPaginaEsValidaYCadaCeldaLaDelModelo) {
  Llena(fixtures::EscuelaEntera(GetParam().escuela));
  const Publicacion p = RecogePublicacion(Opciones());
  ASSERT_FALSE(p.sesiones.empty());
  PublicaYComprueba(p, GetParam().nombres);
}

INSTANTIATE_TEST_SUITE_P(Escuelas, PorEscuela, ::testing::ValuesIn(kEscuelas),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The large school has teachers in both time frames: their pages hold one
// grid per frame, each with its own rows.
TEST_F(WebTest, DosFranjasDanDosRejillas) {
  Llena(Escuela::Grande);
  const Publicacion p = RecogePublicacion(Opciones());
  int conDos = 0;
  for (const auto& lista : p.entidades)
    for (const EntidadPublicada& e : lista) conDos += e.marcos.size() == 2 ? 1 : 0;
  ASSERT_GT(conDos, 0);
  PublicaYComprueba(p, false);
}

// Chromium renders a teacher's page and the index; the DOM it built holds
// the same cells, and the page prints one timetable per A4 sheet. The
// pictures and the PDF stay in the build folder to be looked at. Each case
// is a suite of its own: Chromium starts slowly on a busy machine.
// The reader in one of its Chromium modes on the folder written; its whole
// summary is `resumen`, and the picture or PDF is left in the build folder.
class ConChromium : public WebTest {
 protected:
  void Comprueba(const char* modo, const std::string& pagina, const char* salida, const std::string& resumen) const {
    const fs::path ruta = fs::path(CARPETA_SALIDA) / salida;
    fs::remove(ruta);
    const Salida s = Ejecuta(std::string(PYTHON3) + " " + COMPRUEBA_WEB + " " + modo + " " + Entrecomilla(carpeta()) +
                             " " + Entrecomilla(esperado()) + " " + Entrecomilla(pagina) + " " + Entrecomilla(ruta));
    EXPECT_EQ(s.estado, 0) << s.texto;
    EXPECT_EQ(s.texto, resumen + "\n");
    EXPECT_TRUE(fs::is_regular_file(ruta));
    EXPECT_GT(fs::file_size(ruta), 0u);
  }
};

class ChromiumTest : public ConChromium {
 protected:
  void SetUp() override {
    ConChromium::SetUp();
    Llena(Escuela::Grande);
    const std::vector<int> anillos = fixtures::Anillos();
    ASSERT_GE(anillos.size(), 1u);
    QuitaAnillo(anillos.front());  // so that the index lists a session not placed
    p_ = RecogePublicacion(Opciones());
    ASSERT_FALSE(p_.sinColocar.empty());
    ASSERT_TRUE(PublicaWeb(p_, {}, carpeta()).bien);
    EscribeEsperado(p_, false);
    // The busiest teacher of both time frames: two grids on the page.
    const auto carga = [](const EntidadPublicada& e) { return std::pair(e.marcos.size(), e.sesiones.size()); };
    for (const EntidadPublicada& e : p_.De(TipoPublicado::Profe))
      if (!profe_ || carga(e) > carga(*profe_)) profe_ = &e;
    ASSERT_NE(profe_, nullptr);
    ASSERT_EQ(profe_->marcos.size(), 2u);
  }

  Publicacion p_;
  const EntidadPublicada* profe_ = nullptr;
};

class ChromiumProfesor : public ChromiumTest {};
TEST_F(ChromiumProfesor, ElDomTieneLasCeldasDelModelo) {
  Comprueba("--chromium", profe_->archivo + ".html", "web_profesor.png",
            "pagina rejillas=2 celdas=" + std::to_string(Celdas(p_, *profe_)));
}

class ChromiumIndice : public ChromiumTest {};
TEST_F(ChromiumIndice, ElDomTieneListasYSesionesSinColocar) {
  Comprueba("--chromium", "index.html", "web_indice.png", "indice sin_colocar=" + std::to_string(p_.sinColocar.size()));
}

// A half-hour school: Chromium builds the teacher's grid with its rows
// headed by clock times and each session of several pieces one cell over
// its rows (web_medias_horas.png), cell for cell as the publication says.
class ChromiumMediasHoras : public ConChromium {};
TEST_F(ChromiumMediasHoras, CadaSesionEsUnaCeldaSobreSusFilas) {
  Llena(Escuela::Mediana);
  const Publicacion p = RecogePublicacion(Opciones());
  ASSERT_TRUE(PublicaWeb(p, {}, carpeta()).bien);
  EscribeEsperado(p, false);
  // The teacher with the most sessions longer than a row.
  const auto largas = [&](const EntidadPublicada& e) {
    return std::count_if(e.sesiones.begin(), e.sesiones.end(),
                         [&](int i) { return p.sesiones[static_cast<std::size_t>(i)].filas > 1; });
  };
  const EntidadPublicada* profe = nullptr;
  for (const EntidadPublicada& e : p.De(TipoPublicado::Profe))
    if (!profe || largas(e) > largas(*profe)) profe = &e;
  ASSERT_NE(profe, nullptr);
  ASSERT_GT(largas(*profe), 1);
  Comprueba("--chromium", profe->archivo + ".html", "web_medias_horas.png",
            "pagina rejillas=1 celdas=" + std::to_string(Celdas(p, *profe)));
}

class ChromiumImpresion : public ChromiumTest {};
TEST_F(ChromiumImpresion, UnaHojaA4PorRejilla) {
  Comprueba("--imprime", profe_->archivo + ".html", "web_profesor.pdf", "impresion hojas=2");
}

// --- Blocks, options side by side and sessions of different lengths ------------------

// A week made by hand, as the example schools have no session longer than a
// row: a two-row block; two options of one group side by side over the same
// two rows; a three-row session with a one-row one inside it; a session
// without subject or room whose teacher gets no page; a second group in the
// second time frame, whose teacher teaches in both.
struct SesionAMano {
  int dia, marco, fila, filas, asig, grupo, profe, aula;
};
constexpr SesionAMano kSemanaAMano[] = {
    {0, 0, 0, 2, 0, 0, 0, 0},   // block: one cell over two rows everywhere
    {1, 0, 2, 2, 1, 0, 0, -1},  // options of group 1A side by side
    {1, 0, 2, 2, 2, 0, 1, -1},
    {2, 0, 0, 3, 0, 0, 0, -1},  // a longer session with a shorter one inside
    {2, 0, 1, 1, 1, 0, 1, -1},
    {4, 0, 5, 1, -1, 0, 2, -1},  // no subject, no room, a teacher without page
    {3, 1, 0, 2, 2, 1, 1, 0},    // the second frame
};
constexpr int kFilasAMano = 6;

Publicacion PublicacionAMano() {
  Publicacion p;
  p.centro = "IES Prueba";
  p.curso = "2026-2027";
  p.fecha = "2026-12-14";
  p.dias = {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes"};
  constexpr int kInicio[] = {8 * 60 + 30, 15 * 60};
  constexpr int kDuracion[] = {55, 50};
  for (std::size_t m = 0; m < 2; ++m)
    for (int f = 0; f < kFilasAMano; ++f)
      p.periodos[m].push_back(
          {std::to_string(f + 1), kInicio[m] + f * kDuracion[m], kInicio[m] + (f + 1) * kDuracion[m]});
  p.asignaturas = {{"MAT", "Matemáticas", 0xFFE0E0, 0x800000}, {"LEN", "Lengua & Literatura", 0xE0FFE0, 0x004000},
                   {"ING", "Inglés", 0x202080, 0xFFFFFF}};
  const struct {
    TipoPublicado tipo;
    const char *abrev, *nombre;
    bool publicada;
  } kEntidades[] = {
      {TipoPublicado::Profe, "P1", "Ana Pérez", true}, {TipoPublicado::Profe, "P2", "Luis Gil", true},
      {TipoPublicado::Profe, "P3", "Eva Sanz", false}, {TipoPublicado::Grupo, "1A", "Primero A", true},
      {TipoPublicado::Grupo, "2B", "Segundo B", true}, {TipoPublicado::Aula, "A1", "Aula 1", true},
  };
  for (const auto& e : kEntidades) {
    const auto k = static_cast<std::size_t>(e.tipo);
    const int indice = static_cast<int>(p.entidades[k].size());
    p.posiciones[k].push_back(indice);
    p.entidades[k].push_back({e.tipo, indice, e.abrev, e.nombre, "", std::string(PalabraTipo(e.tipo)) + "-" + e.abrev,
                              e.publicada, {}, {}});
  }
  for (const SesionAMano& s : kSemanaAMano) {
    const int i = static_cast<int>(p.sesiones.size());
    SesionPublicada sp;
    sp.sesion = i;
    sp.clave = "L" + std::to_string(i) + "-0";
    sp.dia = s.dia;
    sp.marco = s.marco;
    sp.fila = s.fila;
    sp.filas = s.filas;
    sp.asig = s.asig;
    sp.grupo = {TipoPublicado::Grupo, s.grupo};
    sp.profe = {TipoPublicado::Profe, s.profe};
    sp.aula = {TipoPublicado::Aula, s.aula};
    p.sesiones.push_back(sp);
    for (const RefEntidad ref : {sp.grupo, sp.profe, sp.aula})
      if (ref.Hay())
        p.entidades[static_cast<std::size_t>(ref.tipo)][static_cast<std::size_t>(ref.indice)].sesiones.push_back(i);
  }
  for (auto& lista : p.entidades)
    for (EntidadPublicada& e : lista) {
      std::sort(e.sesiones.begin(), e.sesiones.end(), [&](int a, int b) {
        const SesionPublicada& x = p.sesiones[static_cast<std::size_t>(a)];
        const SesionPublicada& y = p.sesiones[static_cast<std::size_t>(b)];
        return std::tie(x.dia, x.fila, a) < std::tie(y.dia, y.fila, b);
      });
      std::set<int> marcos;
      for (const int i : e.sesiones) marcos.insert(p.sesiones[static_cast<std::size_t>(i)].marco);
      if (marcos.empty()) marcos.insert(0);
      e.marcos.assign(marcos.begin(), marcos.end());
    }
  return p;
}

int Cuenta(const std::string& texto, std::string_view que) {
  int n = 0;
  for (std::size_t i = texto.find(que); i != std::string::npos; i = texto.find(que, i + que.size())) ++n;
  return n;
}

// One cell spans the rows of a block (the options of a group as one block
// listing both); where lengths differ each row lists what lies in it; and
// every cell still holds what the week says (the reader checks each row).
TEST_F(WebTest, BloquesYOpcionesDanCeldasQueAbarcanSusFilas) {
  const Publicacion p = PublicacionAMano();
  PublicaYComprueba(p, false);
  const struct {
    const char* archivo;
    int rowspan2, rowspan3, varias, rejillas;
  } kPaginas[] = {
      {"grupo-1A.html", 2, 0, 2, 1},    // the block, the options; day 2's three cells stand apart
      {"profesor-P1.html", 2, 1, 0, 1},  // the block, option 1, the long session
      {"profesor-P2.html", 2, 0, 0, 2},  // option 2, and the second frame's grid
      {"grupo-2B.html", 1, 0, 0, 1},
      {"aula-A1.html", 2, 0, 0, 2},
  };
  for (const auto& pagina : kPaginas) {
    const std::string html = platform::test_support::readRaw(carpeta() / pagina.archivo);
    EXPECT_EQ(Cuenta(html, "rowspan=\"2\""), pagina.rowspan2) << pagina.archivo;
    EXPECT_EQ(Cuenta(html, "rowspan=\"3\""), pagina.rowspan3) << pagina.archivo;
    EXPECT_EQ(Cuenta(html, "class=\"varias\""), pagina.varias) << pagina.archivo;
    EXPECT_EQ(Cuenta(html, "<table class=\"rejilla\">"), pagina.rejillas) << pagina.archivo;
  }
  EXPECT_FALSE(fs::exists(carpeta() / "profesor-P3.html"));
  const std::string grupo = platform::test_support::readRaw(carpeta() / "grupo-1A.html");
  EXPECT_EQ(Cuenta(grupo, "<span class=\"ent\" title=\"Eva Sanz\">P3</span>"), 1);
  EXPECT_EQ(Cuenta(grupo, "P3"), 1);  // named, never linked
}

// --- What goes wrong -------------------------------------------------------------

// A folder under a regular file cannot be made, not even by root: nothing is
// written, and the planner reads why.
TEST_F(WebTest, UnaCarpetaImposibleNoDejaNada) {
  Llena(Escuela::Pequena);
  const Publicacion p = RecogePublicacion(Opciones());
  const fs::path archivo = dir_ / "archivo";
  platform::test_support::writeRaw(archivo, "no es una carpeta");
  const fs::path imposible = archivo / "web";
  const ResultadoPublicar r = PublicaWeb(p, {}, imposible);
  EXPECT_FALSE(r.bien);
  EXPECT_EQ(r.archivos, 0);
  EXPECT_EQ(r.error, "No se puede crear la carpeta «" + imposible.string() + "»: no es una carpeta.");
  EXPECT_EQ(Contenido(dir_.path()), std::vector<std::string>{"archivo"});
  EXPECT_EQ(platform::test_support::readRaw(archivo), "no es una carpeta");
}

// A file that cannot be put in place (a folder stands under its name)
// fails the publication, and no temporary file is left behind.
TEST_F(WebTest, UnArchivoImposibleNoDejaTemporales) {
  Llena(Escuela::Pequena);
  const Publicacion p = RecogePublicacion(Opciones());
  fs::create_directories(carpeta() / kEstiloWeb / "dentro");
  const ResultadoPublicar r = PublicaWeb(p, {}, carpeta());
  EXPECT_FALSE(r.bien);
  EXPECT_EQ(r.archivos, 0);
  const std::string motivo = "No se puede poner en su sitio el archivo «" + (carpeta() / kEstiloWeb).string() + "»";
  EXPECT_EQ(r.error.rfind(motivo, 0), 0u)
      << r.error;
  EXPECT_EQ(Contenido(carpeta()), std::vector<std::string>{kEstiloWeb});
}

void PonTexto(char* campo, std::size_t largo, const char* cp1252) {
  std::memset(campo, 0, largo);
  std::strncpy(campo, cp1252, largo - 1);
}

// Abbreviations no file system takes, and two that become the same stem:
// every page has a safe name of its own, the links reach them, and the
// texts show as typed, markup characters included.
TEST_F(WebTest, NombresImposiblesDanArchivosSegurosYEnlacesBuenos) {
  Llena(Escuela::Pequena);
  ASSERT_GE(gNumGrupos, 2);
  ASSERT_GE(gNumAulas, 1);
  PonTexto(gGrupos[0].ABREV, sizeof gGrupos[0].ABREV, "1/A");
  PonTexto(gGrupos[1].ABREV, sizeof gGrupos[1].ABREV, "1_A");
  PonTexto(gAulas[0].ABREV, sizeof gAulas[0].ABREV, "AULA*");
  PonTexto(gProfes[0].NOMBRE, sizeof gProfes[0].NOMBRE, "P\xE9rez <b>\"O'Neil\" & C\xED" "a</b>");
  const Publicacion p = RecogePublicacion(Opciones());
  const auto archivo = [&](TipoPublicado tipo, int i) {
    return p.Entidad({tipo, i}) ? p.Entidad({tipo, i})->archivo : std::string("?");
  };
  EXPECT_EQ(archivo(TipoPublicado::Grupo, 0), "grupo-1_A");
  EXPECT_EQ(archivo(TipoPublicado::Grupo, 1), "grupo-1_A-2");
  EXPECT_EQ(archivo(TipoPublicado::Aula, 0), "aula-AULA_");
  EXPECT_EQ(p.Entidad({TipoPublicado::Profe, 0})->nombre, "Pérez <b>\"O'Neil\" & Cía</b>");
  PublicaYComprueba(p, true);
  EXPECT_TRUE(fs::is_regular_file(carpeta() / "grupo-1_A.html"));
  EXPECT_TRUE(fs::is_regular_file(carpeta() / "grupo-1_A-2.html"));
  EXPECT_TRUE(fs::is_regular_file(carpeta() / "aula-AULA_.html"));
}

// Only the chosen pages are written; the others are named as plain text.
TEST_F(WebTest, SoloLasElegidasTienenPaginaYEnlace) {
  Llena(Escuela::Pequena);
  OpcionesPublicacion o = Opciones();
  o.tipos = {false, true, false};
  const Publicacion p = RecogePublicacion(o);
  ASSERT_EQ(PublicadasDe(p), static_cast<int>(p.De(TipoPublicado::Grupo).size()));
  PublicaYComprueba(p, false);
  std::vector<std::string> esperados{"estilo.css", "index.html"};
  for (const EntidadPublicada& e : p.De(TipoPublicado::Grupo)) esperados.push_back(e.archivo + ".html");
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(Contenido(carpeta()), esperados);
}

// A timetable still being made publishes what is placed and lists the rest,
// each session with the length the program's "Sin colocar" list shows: in
// whole hours, and in half hours, where a session is two to four pieces.
TEST_F(WebTest, LasSesionesSinColocarSeListanEnElIndice) {
  const struct {
    Escuela escuela;
    std::size_t cada;  // every how many rings one is taken out
    std::map<std::string, int> duraciones;  // how many rows of the index give each length
  } kCasos[] = {
      {Escuela::Pequena, 2, {{"1.0", 55}, {"2.0", 4}}},
      {Escuela::Mediana, 40, {{"1.0", 10}, {"1.5", 2}, {"2.0", 1}}},
  };
  for (const auto& caso : kCasos) {
    Llena(caso.escuela);
    const std::vector<int> anillos = fixtures::Anillos();
    for (std::size_t a = 0; a < anillos.size(); a += caso.cada) QuitaAnillo(anillos[a]);
    const Publicacion p = RecogePublicacion(Opciones());
    ASSERT_GE(p.sinColocar.size(), 2u);
    fs::remove_all(carpeta());
    PublicaYComprueba(p, false);
    // The last cell of each row of the index's unplaced sessions without
    // markup: the length.
    std::map<std::string, int> duraciones;
    const std::string pagina = platform::test_support::readRaw(carpeta() / kIndiceWeb);
    const std::size_t seccion = pagina.find("<h2>Sesiones sin colocar</h2>");
    ASSERT_NE(seccion, std::string::npos);
    const std::string indice = pagina.substr(seccion, pagina.find("</section>", seccion) - seccion);
    for (std::size_t fin = indice.find("</td></tr>"); fin != std::string::npos; fin = indice.find("</td></tr>", fin + 1)) {
      const std::size_t inicio = indice.rfind("<td>", fin);
      if (inicio != std::string::npos && indice.find('<', inicio + 4) == fin) ++duraciones[indice.substr(inicio + 4, fin - inicio - 4)];
    }
    EXPECT_EQ(duraciones, caso.duraciones) << fixtures::NombreEscuela(caso.escuela);
  }
}

// With wishes on the shape of the week in force, their figures follow the
// others in the index's quality table, as the independent reader finds them.
TEST_F(WebTest, LosDeseosSeMidenEnElIndice) {
  Llena(Escuela::Pequena);
  gDeseoHuecosGeneral = CodificaDeseoHuecos({0, 0, 25});
  PonPesoRepartoDias(gNomAsig[0], 60);
  const Publicacion p = RecogePublicacion(Opciones());
  gDeseoHuecosGeneral = 0;
  ASSERT_TRUE(p.calidad.conDeseos);
  ASSERT_GT(p.calidad.penalizacionHuecos, 0);
  fs::remove_all(carpeta());
  PublicaYComprueba(p, false);
}

// The rows of a half-hour school are headed by their clock times, read here
// from the hour table itself, and a teacher's session of several pieces is
// one cell over its rows: as many session cells as sessions, a rowspan for
// each that is longer than a row.
TEST_F(WebTest, LasMediasHorasMuestranSusHorasYCadaSesionEsUnaCelda) {
  Llena(Escuela::Mediana);
  ASSERT_EQ(Paso(), 1);
  const Publicacion p = RecogePublicacion(Opciones());
  ASSERT_TRUE(PublicaWeb(p, {}, carpeta()).bien);
  std::string cabeceras;
  for (int r = 0; r < gHorasDia * 2; ++r) {
    const TFilaHoras& h = gTablaHoras[0][r];
    cabeceras += "<th scope=\"row\"><span class=\"hora\">" + HoraTexto(h.minutoInicio) + "–" +
                 HoraTexto(h.minutoInicio + h.minutosDuracion) + "</span></th>";
  }
  // The teachers whose sessions never share a cell: each session its own cell.
  int comprobados = 0;
  for (int profe = 0; profe < gNumProfes; ++profe) {
    const EntidadPublicada* e = p.Entidad({TipoPublicado::Profe, profe});
    if (!e) continue;
    std::vector<int> ocupadas(static_cast<std::size_t>(gNumDias * gHorasDia * 2), 0);
    int sesiones = 0, largas = 0;
    bool juntas = false;
    for (int i = 0; i <= gUltimaSesion; ++i) {
      const TSesion& s = gSesiones[i];
      if (s.posicion < 0 || s.linea < 0 || s.linea >= gMaxLineas || s.profe != profe) continue;
      juntas = juntas || ocupadas[static_cast<std::size_t>(s.posicion)]++ > 0;
      if (s.desplSegmento != 0) continue;
      ++sesiones;
      largas += s.segmentos > 1 ? 1 : 0;
    }
    if (juntas || largas == 0) continue;
    const std::string html = platform::test_support::readRaw(carpeta() / (e->archivo + ".html"));
    std::string leidas;
    for (std::size_t i = html.find("<th scope=\"row\">"); i != std::string::npos; i = html.find("<th scope=\"row\">", i + 1))
      leidas += html.substr(i, html.find("</th>", i) + 5 - i);
    EXPECT_EQ(leidas, cabeceras) << e->archivo;
    EXPECT_EQ(Cuenta(html, "<div class=\"ses"), sesiones) << e->archivo;
    EXPECT_EQ(Cuenta(html, " rowspan=\""), largas) << e->archivo;
    ++comprobados;
  }
  EXPECT_GT(comprobados, 5);
}

// Without the timetable's clock times the rows go by their numbers and no
// page holds a time; the result says so.
TEST_F(WebTest, SinHorasDeRelojLasFilasNoTienenHora) {
  Llena(Escuela::Pequena);
  OpcionesPublicacion o = Opciones();
  o.horasConocidas = false;
  const Publicacion p = RecogePublicacion(o);
  PublicaYComprueba(p, false);
  const ResultadoPublicar r = PublicaWeb(p, {}, carpeta());
  EXPECT_EQ(r.aviso, AvisoSinHoras(p));
  EXPECT_NE(r.aviso, "");
  for (const auto& entrada : fs::directory_iterator(carpeta())) {
    const std::string html = platform::test_support::readRaw(entrada.path());
    EXPECT_EQ(Cuenta(html, "class=\"hora\""), 0) << entrada.path();
    EXPECT_EQ(Cuenta(html, ":00"), 0) << entrada.path();
  }
  const std::string pagina = platform::test_support::readRaw(carpeta() / (p.De(TipoPublicado::Grupo).at(0).archivo + ".html"));
  EXPECT_EQ(Cuenta(pagina, "<th scope=\"row\"><span class=\"periodo\">1</span></th>"), 1);
  EXPECT_EQ(Cuenta(pagina, "<th scope=\"row\"><span class=\"periodo\">"), gHorasDia);
}

// --- The one escaping rule -------------------------------------------------------------

TEST(EscapaHtml, CadaCaracterPeligrosoEsUnaReferencia) {
  const struct {
    std::string_view texto, escapado;
  } kCasos[] = {
      {"", ""},
      {"Matemáticas 1ºA", "Matemáticas 1ºA"},
      {"a & b", "a &amp; b"},
      {"<script>x</script>", "&lt;script&gt;x&lt;/script&gt;"},
      {"\"O'Neil\"", "&quot;O&#39;Neil&quot;"},
      {"&amp;", "&amp;amp;"},
      {std::string_view("a\0b", 3), "a b"},
      {"tab\tlínea\nfin", "tab\tlínea\nfin"},
      {"\x01\x1F\x7F", "   "},
      {"\xC2\x81x\xC2\xA0", " x\xC2\xA0"},  // C1 control out, no-break space kept
  };
  for (const auto& caso : kCasos) EXPECT_EQ(EscapaHtml(caso.texto), caso.escapado) << caso.texto;
}

}  // namespace
