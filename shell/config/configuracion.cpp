#include "shell/config/configuracion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "engine/cadenas.h"
#include "engine/disponibilidad.h"
#include "engine/mensajes.h"
#include "engine/modelo.h"
#include "engine/regenera.h"
#include "engine/textoclave.h"
#include "generation/ajustes.h"
#include "generation/pesos_mejorar.h"
#include "platform/files/files.h"
#include "platform/text/literal_cp1252.h"
#include "platform/ui/uihooks.h"
#include "shell/archivos/formato_horario.h"
#include "shell/archivos/programa.h"

char gNombreRespaldo[kLongNombreRespaldo] = "RESPALDO";
double gIntervaloRespaldo = 10;
char gTituloHorario[kLongTituloImpreso] = "HORARIO";
char gTituloProfesor[kLongTituloImpreso] = "PROFESOR";
char gTituloGrupo[kLongTituloImpreso] = "GRUPO";
char gTituloAula[kLongTituloImpreso] = "AULA";
char gPlantillaActual[kLongPlantilla] = "";
char gTextosDiaHora[gCapasOcupacion][kDiasSemana][kFilasHoras][kLongTextoDiaHora] = {};
Fuente gFuente;
int gAnchoPanelInfo = 5;
int gAltoPanelSol = 5;
int gAltoPanelSolUsuario = 5;
int gPosSplitNomAsgPl = 450;
int gPosSplitCursosPl = 540;
std::uint8_t gSincro = 1;
char gHistoria[kRanurasHistoria][kLongRuta] = {};

namespace {

inline constexpr char kProductoConfig[] = "PALVEX-VR";  // compared with its case
inline constexpr std::size_t kLongProductoConfig = sizeof kProductoConfig - 1;
inline constexpr std::size_t kTamEtiqueta = 20;
inline constexpr char kSeparador = '/';
inline constexpr char kRespaldoPorDefecto[] = "RESPALDO";
inline constexpr double kIntervaloPorDefecto = 10;

// ---- what a file holds, before it is taken ----

inline constexpr int kValoresEstructura = 10;
inline constexpr int kValoresVentana = 10;
inline constexpr int kTitulos = 4;
inline constexpr std::size_t kLongNumeroGuardado = kLongNumeroHora;
inline constexpr std::size_t kLongInicioGuardado = kMaxTextoInicioHora;
inline constexpr std::size_t kLongDuracionGuardada = kMaxTextoDuracionHora;

struct ContenidoConfig {
  std::array<TFormatoHorario, kNumFormatos> formatos;
  char nombreRespaldo[kLongNombreRespaldo] = "";
  double intervalo = 0;
  std::int16_t estructura[kValoresEstructura] = {};
  char carpetaDatos[kLongCarpetaGuardada] = "";
  char titulos[kTitulos][kLongTituloImpreso] = {};
  char idioma[kLongIdioma] = "";
  char plantilla[kLongPlantilla] = "";
  char nombresDias[kDiasSemana][kLongNombreDia] = {};
  TFilaHoras tablaHoras[gCapasOcupacion][kFilasHoras] = {};
  char textosDiaHora[gCapasOcupacion][kDiasSemana][kFilasHoras][kLongTextoDiaHora] = {};
  TRegistroFuente fuente;
  std::uint8_t reorganizar = 0;
  std::int16_t ventanas[kValoresVentana] = {};
  std::uint8_t sincro = 0;
  char historia[kRanurasHistoria][kLongHistoriaGuardada] = {};
};

// A start or duration text of the hour table: a length byte and the text,
// which ends at the length or at a NUL, whichever comes first.
template <std::size_t N>
void TextoCorto(LectorCampos& v, std::uint8_t& longitud, char (&texto)[N]) {
  constexpr std::size_t kGuardado = N - 1;
  char leido[kGuardado] = {};
  v.Byte(longitud);
  if (!v.Lector().bytes(leido, kGuardado)) return;
  if (longitud > kGuardado) v.Falla();
  const std::string_view guardado(leido, std::min<std::size_t>(longitud, kGuardado));
  std::memset(texto, 0, N);
  CopiaTexto(texto, guardado.substr(0, guardado.find('\0')));
  longitud = static_cast<std::uint8_t>(std::strlen(texto));
}

template <std::size_t N>
void TextoCorto(EscritorCampos& v, const std::uint8_t&, const char (&texto)[N]) {
  constexpr std::size_t kGuardado = N - 1;
  v.Byte(static_cast<std::uint8_t>(TextoCampo(texto).substr(0, kGuardado).size()));
  v.Escritor().text(texto, kGuardado);
}

template <class V, class F>
void CamposFilaHoras(V& v, F& fila) {
  static_assert(sizeof fila.numero == kLongNumeroGuardado);
  v.Texto(fila.numero);
  v.Texto(fila.etiqueta);
  static_assert(sizeof fila.inicio == kLongInicioGuardado + 1);
  TextoCorto(v, fila.longInicio, fila.inicio);
  static_assert(sizeof fila.duracion == kLongDuracionGuardada + 1);
  TextoCorto(v, fila.longDuracion, fila.duracion);
}

void CampoFuente(LectorCampos& v, TRegistroFuente& registro) {
  if (!LeerRegistroFuente(v.Lector(), registro)) v.Falla();
}
void CampoFuente(EscritorCampos& v, const TRegistroFuente& registro) { SalvarRegistroFuente(v.Escritor(), registro); }

void CampoFormato(LectorCampos& v, TFormatoHorario& f) {
  if (!LeerFormatoHorario(v.Lector(), f)) v.Falla();
}
void CampoFormato(EscritorCampos& v, const TFormatoHorario& f) { SalvarFormatoHorario(v.Escritor(), f); }

// Everything after the tag, in the order of the file.
template <class V, class C>
void CamposConfig(V& v, C& c, bool conHistoria) {
  for (auto& f : c.formatos) CampoFormato(v, f);
  v.Texto(c.nombreRespaldo);
  v.Real64(c.intervalo);
  for (auto& valor : c.estructura) v.Entero16(valor);
  v.Texto(c.carpetaDatos);
  for (auto& titulo : c.titulos) v.Texto(titulo);
  v.Texto(c.idioma);
  v.Texto(c.plantilla);
  for (auto& dia : c.nombresDias) v.Texto(dia);
  for (auto& marco : c.tablaHoras)
    for (auto& fila : marco) CamposFilaHoras(v, fila);
  for (auto& marco : c.textosDiaHora)
    for (auto& dia : marco)
      for (auto& texto : dia) v.Texto(texto);
  CampoFuente(v, c.fuente);
  v.Byte(c.reorganizar);
  v.Ceros(1);
  for (auto& valor : c.ventanas) v.Entero16(valor);
  v.Byte(c.sincro);
  v.Ceros(1);
  if (!conHistoria) return;
  for (auto& ruta : c.historia) v.Texto(ruta);
}

// ---- the globals behind the stored values ----

struct ValorEstructura {
  int* global;
  int minimo, maximo;
};

// The structure sizes the engine's grids; a count of hours a day never
// exceeds the half hours of a day.
const ValorEstructura kEstructura[kValoresEstructura] = {
    {&gNumDias, 1, kMaxDias},
    {&gHorasDia, 1, kMaxHorasDia},
    {&gCortes[0], 0, kMaxHorasDia},
    {&gCortes[1], 0, kMaxHorasDia},
    {&gCortes[2], 0, kMaxHorasDia},
    {&gCortes[3], 0, kMaxHorasDia},
    {&gCortes[4], 0, kMaxHorasDia},
    {&gCortes[5], 0, kMaxHorasDia},
    {&gMaxHorasDia, 0, 2 * kMaxHorasDia},
    {&gMinHorasDia, 0, 2 * kMaxHorasDia},
};

// The window sizes and the generation weights; null: a value of no use.
// The solution panel's height kept is the one the user chose: while errors
// are listed the panel is closed, and that is not a height to come back to.
int* const kVentanas[kValoresVentana] = {
    &gAnchoPanelInfo, &gAltoPanelSolUsuario, nullptr, &gPosSplitNomAsgPl, &gPosSplitCursosPl,
    &gPesosGen[kPesoHuecos], &gPesosGen[kPesoProhib], &gPesosGen[kPesoPrefer],
    &gPesosGen[kPesoPonder], &gPesosGen[kPesoAlter],
};

// The main window's panels belong to the window, not to a timetable: a
// timetable's file keeps them as it was written but never moves them, so
// that the sizes of the last exit come back whatever timetable opens.
bool EsPanelDeVentana(const int* valor) { return valor == &gAnchoPanelInfo || valor == &gAltoPanelSolUsuario; }

bool SeLee(const int* valor, int modo) { return valor && (modo == kConfigGlobal || !EsPanelDeVentana(valor)); }

char (*const kTitulosImpresos[kTitulos])[kLongTituloImpreso] = {
    &gTituloHorario, &gTituloProfesor, &gTituloGrupo, &gTituloAula};

std::int16_t A16(int v) {
  return static_cast<std::int16_t>(
      std::clamp(v, int{std::numeric_limits<std::int16_t>::min()}, int{std::numeric_limits<std::int16_t>::max()}));
}

// A path goes into its stored field whole or not at all.
template <std::size_t N>
void GuardaRutaEntera(char (&campo)[N], std::string_view ruta) {
  std::memset(campo, 0, N);
  if (ruta.size() < N) CopiaTexto(campo, ruta);
}

void CopiaFilaHoras(TFilaHoras& destino, const TFilaHoras& origen) {
  // The minute counts are derived by key resolution; they stay as they are.
  const std::int32_t inicio = destino.minutoInicio, duracion = destino.minutosDuracion;
  destino = origen;
  destino.minutoInicio = inicio;
  destino.minutosDuracion = duracion;
}

// The weights of Mejorar ride in ten of the reserved bytes of the first
// layout, which files of before them hold as 0: one byte a weight in the
// order of kPesosEditables, then a check byte. The defaults are stored as
// ten zeros, so that a file whose weights were never changed is written back
// as it was read; a file without the check byte gives the defaults, and a
// weight beyond the range its bound.
constexpr std::size_t kPrimerBytePesos = 60;
constexpr std::size_t kByteMarcaPesos = kPrimerBytePesos + kNumPesosEditables;
constexpr std::uint8_t kMarcaPesosMejorar = 'M';
static_assert(kByteMarcaPesos < std::tuple_size_v<decltype(TFormatoHorario::Reservado)>);
static_assert(kMaxPesoMejorar <= std::numeric_limits<std::uint8_t>::max());

bool SonLosDeDefecto(const PesosMejorar& pesos) {
  const PesosMejorar defecto;
  return std::all_of(kPesosEditables.begin(), kPesosEditables.end(),
                     [&](const PesoEditable& e) { return pesos.*(e.campo) == defecto.*(e.campo); });
}

void GuardaPesosMejorar(TFormatoHorario& f, const PesosMejorar& pesos) {
  std::uint8_t* bytes = f.Reservado.data() + kPrimerBytePesos;
  std::fill(bytes, f.Reservado.data() + kByteMarcaPesos + 1, std::uint8_t{0});
  if (SonLosDeDefecto(pesos)) return;
  const PesosMejorar acotados = PesosMejorarAcotados(pesos);
  for (std::size_t i = 0; i < kPesosEditables.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(acotados.*(kPesosEditables[i].campo));
  f.Reservado[kByteMarcaPesos] = kMarcaPesosMejorar;
}

PesosMejorar PesosMejorarGuardados(const TFormatoHorario& f) {
  PesosMejorar pesos;
  if (f.Reservado[kByteMarcaPesos] != kMarcaPesosMejorar) return pesos;
  for (std::size_t i = 0; i < kPesosEditables.size(); ++i)
    pesos.*(kPesosEditables[i].campo) = f.Reservado[kPrimerBytePesos + i];
  return PesosMejorarAcotados(pesos);
}

// The time limit of Mejorar follows the weights in the same reserved bytes:
// the seconds as a little-endian 16-bit number, then a check byte 'S'. The
// default is stored as three zeros, as a file of before it holds; a file
// without the check byte gives the default, and seconds beyond the range its
// bound.
constexpr std::size_t kPrimerByteSegundos = kByteMarcaPesos + 1;
constexpr std::size_t kByteMarcaSegundos = kPrimerByteSegundos + 2;
constexpr std::uint8_t kMarcaSegundosMejorar = 'S';
static_assert(kByteMarcaSegundos < std::tuple_size_v<decltype(TFormatoHorario::Reservado)>);
static_assert(kSegundosMejorarMax <= std::numeric_limits<std::uint16_t>::max());

void GuardaSegundosMejorar(TFormatoHorario& f, int segundos) {
  std::uint8_t* bytes = f.Reservado.data() + kPrimerByteSegundos;
  std::fill(bytes, f.Reservado.data() + kByteMarcaSegundos + 1, std::uint8_t{0});
  if (segundos == kSegundosMejorarInicial) return;
  const auto acotados = static_cast<std::uint16_t>(std::clamp(segundos, kSegundosMejorarMin, kSegundosMejorarMax));
  bytes[0] = static_cast<std::uint8_t>(acotados & 0xFF);
  bytes[1] = static_cast<std::uint8_t>(acotados >> 8);
  f.Reservado[kByteMarcaSegundos] = kMarcaSegundosMejorar;
}

int SegundosMejorarGuardados(const TFormatoHorario& f) {
  if (f.Reservado[kByteMarcaSegundos] != kMarcaSegundosMejorar) return kSegundosMejorarInicial;
  const int segundos = f.Reservado[kPrimerByteSegundos] | (f.Reservado[kPrimerByteSegundos + 1] << 8);
  return std::clamp(segundos, kSegundosMejorarMin, kSegundosMejorarMax);
}

std::unique_ptr<ContenidoConfig> Recoge(int modo) {
  auto c = std::make_unique<ContenidoConfig>();
  std::copy(std::begin(gFormatosHorario), std::end(gFormatosHorario), c->formatos.begin());
  GuardaPesosMejorar(c->formatos[0], gPesosMejorar);
  GuardaSegundosMejorar(c->formatos[0], gSegundosMejorar);
  CopiaTexto(c->nombreRespaldo, TextoCampo(gNombreRespaldo));
  c->intervalo = gIntervaloRespaldo;
  for (int i = 0; i < kValoresEstructura; ++i) c->estructura[i] = A16(*kEstructura[i].global);
  GuardaRutaEntera(c->carpetaDatos, TextoCampo(gCarpetaDatos));
  for (int i = 0; i < kTitulos; ++i) CopiaTexto(c->titulos[i], TextoCampo(*kTitulosImpresos[i]));
  CopiaTexto(c->idioma, TextoCampo(gIdioma));
  CopiaTexto(c->plantilla, TextoCampo(gPlantillaActual));
  std::memcpy(c->nombresDias, gNombresDias, sizeof c->nombresDias);
  std::memcpy(c->tablaHoras, gTablaHoras, sizeof c->tablaHoras);
  std::memcpy(c->textosDiaHora, gTextosDiaHora, sizeof c->textosDiaHora);
  c->fuente = RegistroDeFuente(gFuente);
  c->reorganizar = gReorganizarAutomat;
  for (int i = 0; i < kValoresVentana; ++i) c->ventanas[i] = kVentanas[i] ? A16(*kVentanas[i]) : 0;
  c->sincro = gSincro;
  if (modo == kConfigGlobal)
    for (int i = 0; i < kRanurasHistoria; ++i) GuardaRutaEntera(c->historia[i], TextoCampo(gHistoria[i]));
  return c;
}

// A language name names files of the program folder: a plain base name.
bool IdiomaValido(std::string_view idioma) {
  return !idioma.empty() && idioma != "." && idioma != ".." &&
         idioma.find_first_of("/\\") == std::string_view::npos;
}

bool EstructuraValida(const ContenidoConfig& c) {
  for (int i = 0; i < kValoresEstructura; ++i)
    if (c.estructura[i] < kEstructura[i].minimo || c.estructura[i] > kEstructura[i].maximo) return false;
  return true;
}

std::size_t TamDe(int modo) { return modo == kConfigGlobal ? kTamConfigGlobal : kTamConfigHorario; }

// The content of a sound file of the mode, or null.
std::unique_ptr<ContenidoConfig> Analiza(std::string_view datos, int modo) {
  if (datos.size() != TamDe(modo) || datos.substr(0, kLongProductoConfig) != kProductoConfig)
    return nullptr;
  auto c = std::make_unique<ContenidoConfig>();
  std::copy(std::begin(gFormatosHorario), std::end(gFormatosHorario), c->formatos.begin());
  platform::RecordReader r(datos);
  r.skip(kTamEtiqueta);
  LectorCampos lector(r);
  CamposConfig(lector, *c, modo == kConfigGlobal);
  if (!lector.Valido() || r.remaining() != 0) return nullptr;
  if (!EstructuraValida(*c) || !IdiomaValido(TextoCampo(c->idioma))) return nullptr;
  return c;
}

double IntervaloAcotado(double minutos) {
  if (!(minutos >= kMinIntervaloRespaldo)) return kMinIntervaloRespaldo;  // NaN too
  return std::min(minutos, kMaxIntervaloRespaldo);
}

void Instala(const ContenidoConfig& c, int modo) {
  std::copy(c.formatos.begin(), c.formatos.end(), std::begin(gFormatosHorario));
  gPesosMejorar = PesosMejorarGuardados(c.formatos[0]);
  gSegundosMejorar = SegundosMejorarGuardados(c.formatos[0]);
  CopiaTexto(gNombreRespaldo, TextoCampo(c.nombreRespaldo).empty() ? kRespaldoPorDefecto
                                                                    : TextoCampo(c.nombreRespaldo));
  gIntervaloRespaldo = IntervaloAcotado(c.intervalo);
  for (int i = 0; i < kValoresEstructura; ++i) *kEstructura[i].global = c.estructura[i];
  ReconstruyeBloques();
  if (modo == kConfigGlobal && !TextoCampo(c.carpetaDatos).empty())
    CopiaTexto(gCarpetaDatos, TextoCampo(c.carpetaDatos));
  for (int i = 0; i < kTitulos; ++i) CopiaTexto(*kTitulosImpresos[i], TextoCampo(c.titulos[i]));
  if (modo == kConfigGlobal) CopiaTexto(gIdioma, TextoCampo(c.idioma));
  CopiaTexto(gPlantillaActual, TextoCampo(c.plantilla));
  std::memcpy(gNombresDias, c.nombresDias, sizeof c.nombresDias);
  for (int m = 0; m < gCapasOcupacion; ++m)
    for (int f = 0; f < kFilasHoras; ++f) CopiaFilaHoras(gTablaHoras[m][f], c.tablaHoras[m][f]);
  std::memcpy(gTextosDiaHora, c.textosDiaHora, sizeof c.textosDiaHora);
  gFuente = FuenteDeRegistro(c.fuente);
  gReorganizarAutomat = c.reorganizar;
  for (int i = 0; i < kValoresVentana; ++i)
    if (SeLee(kVentanas[i], modo)) *kVentanas[i] = c.ventanas[i];
  gSincro = c.sincro;
  if (modo != kConfigGlobal) return;
  gAltoPanelSol = gAltoPanelSolUsuario;
  for (int i = 0; i < kRanurasHistoria; ++i) CopiaTexto(gHistoria[i], TextoCampo(c.historia[i]));
}

// ---- defaults ----

constexpr const char* kTitulosPorDefecto[kTitulos] = {"HORARIO", "PROFESOR", "GRUPO", "AULA"};
constexpr const char* kNombresDiasPorDefecto[kDiasSemana] = {"LUNES",   "MARTES", "MIERCOLES", "JUEVES",
                                                      "VIERNES", "SABADO", "DOMINGO"};
inline constexpr int kMinutosHora = 60;
inline constexpr int kMinutosMediaHora = 30;

// The start minute of each row of a frame past its whole hour: even rows,
// odd rows.
constexpr int kMinutoInicio[gCapasOcupacion][2] = {{0, 30}, {30, 45}};

constexpr const char* kMediaHora = platform::cp1252("½");

std::string ConMedia(int numero, bool media) { return std::to_string(numero) + (media ? kMediaHora : ""); }

std::string DosCifras(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void FilaHorasPorDefecto(TFilaHoras& fila, int marco, int r) {
  const int hora = r / 2;
  const bool media = r % 2 != 0;
  std::memset(&fila, 0, offsetof(TFilaHoras, minutoInicio));
  CopiaTexto(fila.numero, ConMedia(hora + 1, media));
  CopiaTexto(fila.inicio, DosCifras(hora) + ":" + DosCifras(kMinutoInicio[marco][media]));
  CopiaTexto(fila.duracion, std::to_string(media ? kMinutosMediaHora : kMinutosHora));
  fila.longInicio = static_cast<std::uint8_t>(std::strlen(fila.inicio));
  fila.longDuracion = static_cast<std::uint8_t>(std::strlen(fila.duracion));
}

void TextoDiaHoraPorDefecto(char (&texto)[kLongTextoDiaHora], int dia, int r) {
  std::memset(texto, 0, sizeof texto);
  CopiaTexto(texto, std::to_string(dia + 1) + "-" + ConMedia(r / 2 + 1, r % 2 != 0));
}

// What a new global setting adds to the defaults of the layouts.
struct RectAnadido {
  unsigned formatos;
  int ranura;
  TRectangulo rect;
};

constexpr unsigned B(TipoFormato t) { return BitFormato(t); }

constexpr RectAnadido kRectsAnadidos[] = {
    {kTodosLosFormatos & ~B(kFormatoGrupos), 0, {4, 4, 44, 20}},
    {B(kFormatoGrupos), 0, {4, 4, 42, 20}},
    {B(kFormatoGrupo) | B(kFormatoGrupos) | B(kFormatoAula) | B(kFormatoAulas), 1, {48, 4, 88, 20}},
    {B(kFormatoProfesor) | B(kFormatoProfesores), 2, {48, 4, 88, 20}},
    {B(kFormatoAula) | B(kFormatoAulas), 2, {92, 4, 132, 20}},
};

struct CodigoAnadido {
  unsigned formatos;
  int ranura;
};

// The slot of the element that the kind's own name would repeat is left empty.
constexpr CodigoAnadido kCodigosVaciados[] = {
    {B(kFormatoGrupo) | B(kFormatoGrupos), 2},
    {B(kFormatoProfesor) | B(kFormatoProfesores), 1},
};
inline constexpr char kCodigoVacio[] = ".";
inline constexpr unsigned kFormatosAnchos = B(kFormatoAula) | B(kFormatoAulas);
inline constexpr int kAnchoCeldaAnchas = 136;

void AnadeDefectosNuevos(TFormatoHorario& f) {
  const unsigned bit = BitFormato(f.Tipo);
  for (const RectAnadido& a : kRectsAnadidos)
    if (a.formatos & bit) f.RectCelda[a.ranura] = a.rect;
  for (const CodigoAnadido& a : kCodigosVaciados)
    if (a.formatos & bit) CopiaTexto(f.CodigosCelda[a.ranura], kCodigoVacio);
  if (kFormatosAnchos & bit) f.AnchoCelda = kAnchoCeldaAnchas;
}

// The current directory with its trailing slash, when it fits.
void CarpetaDatosPorDefecto() {
  std::string carpeta = DirectorioActual();
  if (carpeta.empty() || carpeta.back() != kSeparador) carpeta += kSeparador;
  CopiaTexto(gCarpetaDatos, carpeta.size() < kLongRuta ? carpeta : std::string());
}

void AplicaDefectos() {
  gNumDias = kDiasPorDefecto;
  gHorasDia = kHorasDiaPorDefecto;
  std::fill(std::begin(gCortes), std::end(gCortes), 0);
  gMaxHorasDia = kMaxHorasDiaPorDefecto;
  gMinHorasDia = kMinHorasDiaPorDefecto;
  ReconstruyeBloques();
  for (int i = 0; i < kNumFormatos; ++i) {
    gFormatosHorario[i].Tipo = static_cast<TipoFormato>(i);
    FormatoHorarioPorDefecto(gFormatosHorario[i], kDefectoTodo);
    AnadeDefectosNuevos(gFormatosHorario[i]);
  }
  gSincro = 1;
  CarpetaDatosPorDefecto();
  TextosHorarioPorDefecto();
  gReorganizarAutomat = 1;
  gAnchoPanelInfo = gAltoPanelSol = gAltoPanelSolUsuario = 5;
  gPosSplitNomAsgPl = 450;
  gPosSplitCursosPl = 540;
  std::copy(kPesosGenPorDefecto.begin(), kPesosGenPorDefecto.end(), gPesosGen);
  gPesosMejorar = PesosMejorar{};
  gSegundosMejorar = kSegundosMejorarInicial;
  CopiaTexto(gNombreRespaldo, kRespaldoPorDefecto);
  gIntervaloRespaldo = kIntervaloPorDefecto;
  CopiaTexto(gIdioma, kIdiomaPorDefecto);
  for (auto& ruta : gHistoria) std::memset(ruta, 0, sizeof ruta);
}

// ---- files and messages ----

// The settings files refused at their last read this run, damaged or there
// but unreadable: they are the user's to mend, so they stay on disk as they
// are until a later read takes them.
std::set<std::filesystem::path>& Rechazados() {
  static std::set<std::filesystem::path> rechazados;
  return rechazados;
}

void AvisaArchivo(const char* clave, const char* defecto, const std::string& ruta, const char* titulo,
                  platform::Icon icono) {
  Avisa(TextoDe(clave, defecto) + "\n" + ruta, titulo, icono);
}

void AvisaDanado(const std::string& ruta) {
  AvisaArchivo("SConfigDanada",
               platform::cp1252("Archivo de configuración dañado o incompleto. No se ha leído ni se ha borrado:"), ruta,
               gTituloAdvertencia, platform::Icon::Warning);
}

void AvisaIlegible(const std::string& ruta) {
  AvisaArchivo("SConfigIlegible", platform::cp1252("No se puede leer el archivo de configuración. No se ha borrado:"), ruta,
               gTituloAdvertencia, platform::Icon::Warning);
}

void AvisaNoSalvada(const std::string& ruta) {
  AvisaArchivo("SConfigNoSalvada", platform::cp1252("No se ha podido guardar la configuración en el archivo:"), ruta,
               gTituloAtencion, platform::Icon::Error);
}

// Reads the file of the mode over the settings in force; a damaged or
// unreadable one (no regular file, larger than any settings file) changes
// nothing, says so and is kept from being written.
void LeeArchivoConfig(int modo) {
  const std::filesystem::path archivo = platform::resolveNoCase(ArchivoConfiguracion(modo));
  if (archivo.empty()) return;
  const std::string ruta = platform::cp1252FromPath(archivo);
  Rechazados().erase(archivo);
  if (!platform::findNoCase(archivo)) return;
  const std::optional<std::string> datos = platform::readWholeFile(archivo, kTamConfigMaximo);
  if (!datos) {
    Rechazados().insert(archivo);
    AvisaIlegible(ruta);
    return;
  }
  const std::unique_ptr<ContenidoConfig> contenido = Analiza(*datos, modo);
  if (!contenido) {
    Rechazados().insert(archivo);
    AvisaDanado(ruta);
    return;
  }
  Instala(*contenido, modo);
}

}  // namespace

std::string RutaConfiguracion(int modo) {
  if (modo != kConfigGlobal) return platform::cp1252FromPath(ArchivoConfiguracion(modo));
  std::string ruta(TextoCampo(gCarpetaPrograma));
  if (!ruta.empty() && ruta.back() != kSeparador) ruta += kSeparador;
  return ruta + kNombreConfigGlobal;
}

std::filesystem::path ArchivoConfiguracion(int modo) {
  if (modo == kConfigGlobal) return platform::pathFromCp1252(RutaConfiguracion(modo));
  std::filesystem::path ruta = RutaArchivoActual();
  if (ruta.empty()) return {};
  return ruta.replace_extension(kExtensionConfig);
}

void TextosHorarioPorDefecto() {
  for (int i = 0; i < kTitulos; ++i) CopiaTexto(*kTitulosImpresos[i], kTitulosPorDefecto[i]);
  for (int d = 0; d < kDiasSemana; ++d) CopiaTexto(gNombresDias[d], kNombresDiasPorDefecto[d]);
  for (int m = 0; m < gCapasOcupacion; ++m)
    for (int r = 0; r < kFilasHoras; ++r) FilaHorasPorDefecto(gTablaHoras[m][r], m, r);
  for (auto& marco : gTextosDiaHora)
    for (int d = 0; d < kDiasSemana; ++d)
      for (int r = 0; r < kFilasHoras; ++r) TextoDiaHoraPorDefecto(marco[d][r], d, r);
}

void ConfiguracionDeHorarioNuevo() {
  TextosHorarioPorDefecto();
  FormatosDiaEntero();
}

namespace {

bool FilaHorasSinCambiar(int marco, int r) {
  TFilaHoras defecto;
  FilaHorasPorDefecto(defecto, marco, r);
  const TFilaHoras& fila = gTablaHoras[marco][r];
  return TextoCampo(fila.inicio) == TextoCampo(defecto.inicio) &&
         TextoCampo(fila.duracion) == TextoCampo(defecto.duracion);
}

}  // namespace

bool TablaHorasPorDefecto() {
  const int medias = std::clamp(gHorasDia, 0, kFilasHoras / 2) * 2;
  const int marcos = gDosMarcos ? gCapasOcupacion : 1;
  for (int m = 0; m < marcos; ++m)
    for (int r = 0; r < medias; r += std::max(Paso(), 1))
      if (!FilaHorasSinCambiar(m, r)) return false;
  return true;
}

void LeerConfiguracion(int modo) {
  if (modo == kConfigHorario) {
    LeeArchivoConfig(modo);
    return;
  }
  AplicaDefectos();
  if (modo == kConfigGlobal) LeeArchivoConfig(modo);
}

namespace {

// The bytes of the settings file of a mode; empty if they came out of
// another size than the layout's.
std::string ComponeConfiguracion(int modo) {
  const std::unique_ptr<ContenidoConfig> contenido = Recoge(modo);
  platform::RecordWriter w;
  w.text(kEtiquetaConfig, sizeof kEtiquetaConfig);
  w.zeros(kTamEtiqueta - sizeof kEtiquetaConfig);
  EscritorCampos escritor(w);
  CamposConfig(escritor, *contenido, modo == kConfigGlobal);
  return w.size() == TamDe(modo) ? std::string(w.data()) : std::string();
}

bool EscribeConfiguracion(const std::filesystem::path& archivo, int modo) {
  const std::string bytes = ComponeConfiguracion(modo);
  if (!bytes.empty() && platform::writeFileAtomically(archivo, bytes)) return true;
  AvisaNoSalvada(platform::cp1252FromPath(archivo));
  return false;
}

}  // namespace

bool SalvarConfiguracion(int modo) {
  const std::filesystem::path archivo = platform::resolveNoCase(ArchivoConfiguracion(modo));
  if (archivo.empty()) return false;
  if (Rechazados().contains(archivo)) return false;  // its read said so already
  return EscribeConfiguracion(archivo, modo);
}

bool SalvarConfiguracionEn(const std::filesystem::path& archivo) {
  if (archivo.empty()) return false;
  return EscribeConfiguracion(platform::resolveNoCase(archivo), kConfigHorario);
}

std::optional<ArchivoJunto> ConfiguracionJunto(const std::filesystem::path& destino) {
  std::filesystem::path archivo = destino;
  archivo = platform::resolveNoCase(archivo.replace_extension(kExtensionConfig));
  if (Rechazados().contains(archivo)) return std::nullopt;
  std::string bytes = ComponeConfiguracion(kConfigHorario);
  if (bytes.empty()) return std::nullopt;
  return ArchivoJunto{archivo, std::move(bytes)};
}
