/*
 * Holds the six timetable layouts in memory, gives them their defaults and cell models, and turns
 * layouts and fonts into fixed-size records and back. One field description serves both
 * directions: CamposFormato and CamposRegistroFuente walk the fields, and the visitor passed in,
 * LectorCampos or EscritorCampos, decides whether they are read or written. A layout record is the
 * fixed part followed by its font records in the order of kOrdenFuentes. Numbers are clamped on
 * both ways, while a text without its terminator makes the read fail. The defaults depend on the
 * layout's Tipo and on gHorasDia, so both must be set before they are applied.
 */
#include "shell/config/formato_impresion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/cadenas.h"
#include "shell/archivos/formato_horario.h"

// Tipo is not among the stored fields, so reading a layout leaves it as set here; the page
// defaults and the cell models are chosen by it.
TFormatoHorario gFormatosHorario[kNumFormatos] = {
    {.Tipo = kFormatoGrupo},  {.Tipo = kFormatoGrupos}, {.Tipo = kFormatoProfesor},
    {.Tipo = kFormatoProfesores}, {.Tipo = kFormatoAula}, {.Tipo = kFormatoAulas},
};

namespace {

// ---- stored fields, one description for reading and writing ----

inline constexpr std::size_t kRellenoFuente = 3;
inline constexpr std::size_t kRellenoOpciones = 1;  // after AjustarVentana
inline constexpr std::size_t kTamReferencia = 4;

// R is deduced as const when writing and as mutable when reading, so one body fixes the order for
// both. Moving a line here changes the stored format.
template <class V, class R>
void CamposRegistroFuente(V& v, R& registro) {
  v.Entero(registro.color);
  v.Texto(registro.nombre);
  v.Entero(registro.puntos);
  v.Byte(registro.estilo);
  v.Ceros(kRellenoFuente);
}

// The 704 bytes of a layout in their order.
template <class V, class F>
void CamposFormato(V& v, F& f) {
  // The order of the pointers in these lists is the order in the file, whatever the order of the
  // members in the struct.
  for (auto* entero : {&f.NumLineas, &f.AltoLinea, &f.AnchoCelda, &f.AltoCabecera, &f.AnchoCabecera})
    v.Entero(*entero);
  for (auto& codigo : f.CodigosCelda) v.Texto(codigo);
  for (auto& codigo : f.CodigosCabecera) v.Texto(codigo);
  for (auto& rect : f.RectCelda) v.Rect(rect);
  for (auto& rect : f.RectCabecera) v.Rect(rect);
  v.Entero(f.HoraDesde);
  v.Entero(f.HoraHasta);
  // Eleven one-byte options and one byte of filler make twelve, so the integers after them stay on
  // a multiple of four.
  for (auto* opcion : {&f.DibujarLineas, &f.Borrador, &f.EnColor, &f.ListaAsignaturas, &f.Comentarios,
                       &f.UnoPorHoja, &f.AjustarCeldas, &f.AcumularGrupos, &f.RepEnCadaCelda,
                       &f.OcultarColumnaHoras, &f.AjustarVentana})
    v.Byte(*opcion);
  v.Ceros(kRellenoOpciones);
  for (auto* entero : {&f.Marco, &f.IndicePapel, &f.Orientacion}) v.Entero(*entero);
  v.Real(f.AnchoPapel);
  v.Real(f.AltoPapel);
  v.Entero(f.Columnas);
  for (auto* margen : {&f.MargenSup, &f.MargenIzq, &f.MargenInf, &f.MargenDer}) v.Real(*margen);
  v.Crudo(f.Reservado);
  v.Ceros(kTamReferencia);  // the entity array is set again before use
  for (auto* entero : {&f.EntidadSeleccionada, &f.DiaSeleccionado, &f.FranjaSeleccionada,
                       &f.SesionSeleccionada})
    v.Entero(*entero);
  v.Ceros(kRanurasFuente * kTamReferencia);  // the fonts follow as records
}

// The font slots in the order of the stored records: the four page-wide
// fonts, then each cell element followed by the header element of its slot.
constexpr std::array<int, kFuentesGuardadas> kOrdenFuentes = {
    kFuenteBase, kFuenteFila0, kFuenteColumna0, kFuenteListados,
    0, 11, 1, 12, 2, 13, 3, 14, 4, 15, 5, 16, 6, 17, 7, 18, 8, 19, 9, 20,
};

// ---- ranges ----

// Values that index arrays, divide, or size what is drawn are kept inside
// these bounds whenever a layout is read or written, so that a value typed
// out of range, or one of a foreign file, costs that value and not the file.
inline constexpr int kMaxLineasCelda = 10;
inline constexpr int kMaxPixeles = 10000;    // designer sizes and positions
inline constexpr float kMaxMilimetros = 10000.0f;
inline constexpr int kFilasPapel = 100;      // the paper combo lists at most these rows
inline constexpr int kMaxColumnas = 100;
inline constexpr int kSesionDefecto = -11;   // the defaults' "no session yet"
// The bound for EntidadSeleccionada does not look at the layout's Tipo, so it takes the largest of
// the three capacities.
inline constexpr int kMaxEntidades = std::max({gMaxGrupos, gMaxProfes, gMaxAulas});

// Pointing at the member lets one loop in AcotaFormato clamp fields of different meaning. Both
// bounds are inclusive.
struct RangoEntero {
  std::int32_t TFormatoHorario::*campo;
  int minimo, maximo;
};

// Minimums of 1 keep line and column counts from being zero. SesionSeleccionada goes down to
// kSesionDefecto so that the default of -11 survives a save and a read; a stored -20 would come
// back as -11.
constexpr RangoEntero kRangos[] = {
    {&TFormatoHorario::NumLineas, 1, kMaxLineasCelda},
    {&TFormatoHorario::AltoLinea, 0, kMaxPixeles},
    {&TFormatoHorario::AnchoCelda, 0, kMaxPixeles},
    {&TFormatoHorario::AltoCabecera, 0, kMaxPixeles},
    {&TFormatoHorario::AnchoCabecera, 0, kMaxPixeles},
    {&TFormatoHorario::Marco, 0, gCapasOcupacion - 1},
    {&TFormatoHorario::IndicePapel, 0, kFilasPapel - 1},
    {&TFormatoHorario::Orientacion, 0, 1},
    {&TFormatoHorario::Columnas, 1, kMaxColumnas},
    {&TFormatoHorario::EntidadSeleccionada, -1, kMaxEntidades - 1},
    {&TFormatoHorario::DiaSeleccionado, -1, kMaxDias - 1},
    {&TFormatoHorario::FranjaSeleccionada, -1, 2 * kMaxHorasDia - 1},
    {&TFormatoHorario::SesionSeleccionada, kSesionDefecto, gMaxSesiones - 1},
};

// Each edge is clamped by itself, so 12000 becomes 10000, but the edges are not put in order: a
// Left greater than Right stays so.
void AcotaRect(TRectangulo& c) {
  for (std::int32_t* v : {&c.Left, &c.Top, &c.Right, &c.Bottom}) *v = std::clamp(*v, -kMaxPixeles, kMaxPixeles);
}

// A measure that is no number becomes 0.
float MedidaAcotada(float mm) { return std::isnan(mm) ? 0 : std::clamp(mm, 0.0f, kMaxMilimetros); }

void AcotaFormato(TFormatoHorario& f) {
  for (const RangoEntero& r : kRangos) f.*(r.campo) = std::clamp(f.*(r.campo), r.minimo, r.maximo);
  // The NaN test in MedidaAcotada has to come before the clamp, because comparisons with NaN are
  // false and std::clamp would hand it back unchanged.
  for (float* mm : {&f.AnchoPapel, &f.AltoPapel, &f.MargenSup, &f.MargenIzq, &f.MargenInf, &f.MargenDer})
    *mm = MedidaAcotada(*mm);
  std::for_each(std::begin(f.RectCelda), std::end(f.RectCelda), AcotaRect);
  std::for_each(std::begin(f.RectCabecera), std::end(f.RectCabecera), AcotaRect);
  // Only the value 1 counts as on; a stored 2 or 255 becomes 0.
  f.AjustarVentana = f.AjustarVentana == 1 ? 1 : 0;
}

// ---- defaults ----

inline constexpr char kCaraPorDefecto[] = "Arial";
inline constexpr int kPuntosPorDefecto = 10;

constexpr unsigned Bit(TipoFormato t) { return BitFormato(t); }
inline constexpr unsigned kTodos = kTodosLosFormatos;
inline constexpr unsigned kIndividuales = Bit(kFormatoGrupo) | Bit(kFormatoProfesor) | Bit(kFormatoAula);

// A header element of the page defaults: its slot, code and place, and the
// layouts that show it.
struct ElementoCabecera {
  // Indexes both CodigosCabecera and RectCabecera, so a code and its place stay paired.
  int ranura;
  const char* codigo;
  TRectangulo rect;
  unsigned formatos;
};

// Slots 6 and 7 start at the same point, and slots 8 and 9 share one rectangle. They do not
// collide because their layout masks have no kind in common; widening a mask would draw one over
// the other.
constexpr ElementoCabecera kCabeceraPorDefecto[] = {
    {0, "VMM", {0, 0, 100, 18}, kTodos},
    {1, "Cen", {120, 0, 420, 18}, kTodos},
    {2, "Tit", {0, 20, 150, 38}, kTodos},
    {3, "Pag", {200, 20, 280, 38}, kTodos},
    {4, "Num", {0, 40, 50, 58}, kIndividuales},
    {5, "Abr", {60, 40, 120, 58}, kIndividuales},
    {6, "Nom", {200, 40, 500, 58}, Bit(kFormatoProfesor) | Bit(kFormatoAula)},
    {7, "TNCG", {200, 40, 370, 58}, Bit(kFormatoGrupo)},
    {8, "Dep", {0, 60, 200, 78}, Bit(kFormatoProfesor)},
    {9, "Tut", {0, 60, 200, 78}, Bit(kFormatoGrupo)},
};

// The position in this list is the slot in CodigosCelda; the cell models below rely on these slots
// 0, 1 and 2.
constexpr const char* kCodigosCeldaPorDefecto[] = {"As4", "Pr4", "Gr"};

inline constexpr int kLineasPorDefecto = 2, kAltoLineaPorDefecto = 24, kAnchoCeldaPorDefecto = 92;
inline constexpr int kAnchoCabeceraPorDefecto = 700;
inline constexpr int kPapelA4 = 7;
inline constexpr float kAnchoA4 = 210, kAltoA4 = 297, kMargenPorDefecto = 10;

// The heights follow the lowest element of kCabeceraPorDefecto for the kind, plus 2: group and
// teacher headers end at 78 and get 80, the single room ends at 58 and gets 60, the plural kinds
// end at 38 and get 40.
int AltoCabeceraPorDefecto(TipoFormato t) {
  switch (t) {
    case kFormatoGrupo:
    case kFormatoProfesor: return 80;
    case kFormatoAula: return 60;
    default: return 40;
  }
}

// Both ends of the slot range are included.
void FuentesPorDefecto(TFormatoHorario& f, int desde, int hasta) {
  for (int i = desde; i <= hasta; ++i) f.Fuentes[i] = FuenteDe(kCaraPorDefecto, kPuntosPorDefecto);
}

// Resets what belongs to the cell, its options, the hour range and the selections, and leaves
// header, paper and margins alone, so a cell model can be applied without losing the page design.
void CeldaPorDefecto(TFormatoHorario& f) {
  f.NumLineas = kLineasPorDefecto;
  f.AltoLinea = kAltoLineaPorDefecto;
  f.AnchoCelda = kAnchoCeldaPorDefecto;
  // Clears the slots beyond the three default codes too, which would otherwise keep the elements
  // of the earlier design.
  std::memset(f.CodigosCelda, 0, sizeof f.CodigosCelda);
  for (std::size_t i = 0; i < std::size(kCodigosCeldaPorDefecto); ++i)
    CopiaTexto(f.CodigosCelda[i], kCodigosCeldaPorDefecto[i]);
  std::fill(std::begin(f.RectCelda), std::end(f.RectCelda), TRectangulo{});
  f.DibujarLineas = 1;
  f.Borrador = 0;
  f.EnColor = 1;
  f.ListaAsignaturas = f.Comentarios = f.UnoPorHoja = f.AjustarCeldas = 0;
  f.AcumularGrupos = f.RepEnCadaCelda = f.OcultarColumnaHoras = f.AjustarVentana = 0;
  f.HoraDesde = 1;
  // Takes the day length in force at the moment of the call; after a change of structure,
  // FormatosDiaEntero has to set the range again.
  f.HoraHasta = gHorasDia;
  f.Marco = 0;
  f.DiaSeleccionado = 0;
  f.FranjaSeleccionada = 0;
  f.SesionSeleccionada = kSesionDefecto;
  FuentesPorDefecto(f, 0, kElementosFormato - 1);
  // The base font is reset together with the cell, while the other page-wide fonts are reset by
  // PaginaPorDefecto.
  f.Fuentes[kFuenteBase] = FuenteDe(kCaraPorDefecto, kPuntosPorDefecto);
}

void PaginaPorDefecto(TFormatoHorario& f) {
  std::memset(f.CodigosCabecera, 0, sizeof f.CodigosCabecera);
  std::fill(std::begin(f.RectCabecera), std::end(f.RectCabecera), TRectangulo{});
  for (const ElementoCabecera& e : kCabeceraPorDefecto) {
    // A slot skipped here keeps the empty code and zero rectangle from the clearing above.
    if (!(e.formatos & Bit(f.Tipo))) continue;
    CopiaTexto(f.CodigosCabecera[e.ranura], e.codigo);
    f.RectCabecera[e.ranura] = e.rect;
  }
  f.AltoCabecera = AltoCabeceraPorDefecto(f.Tipo);
  f.AnchoCabecera = kAnchoCabeceraPorDefecto;
  // The paper index and the two measures describe the same sheet and are stored separately, so
  // they must be changed together.
  f.IndicePapel = kPapelA4;
  f.AnchoPapel = kAnchoA4;
  f.AltoPapel = kAltoA4;
  f.Columnas = 1;
  f.MargenSup = f.MargenIzq = f.MargenInf = f.MargenDer = kMargenPorDefecto;
  FuentesPorDefecto(f, kFuenteCabecera0, kFuenteCabecera0 + kElementosFormato - 1);
  // Runs by slot number, so a font slot placed between these two would be reset here as well.
  FuentesPorDefecto(f, kFuenteFila0, kFuenteListados);
}

}  // namespace

// ---- visitors ----

void LectorCampos::Real(float& v) {
  // The float travels as its 32-bit pattern, so a NaN can arrive from a file; AcotaFormato removes
  // it afterwards.
  std::uint32_t bits = 0;
  r_.u32(bits);
  v = std::bit_cast<float>(bits);
}

// The order Left, Top, Right, Bottom must match EscritorCampos::Rect.
void LectorCampos::Rect(TRectangulo& c) {
  for (std::int32_t* v : {&c.Left, &c.Top, &c.Right, &c.Bottom}) Entero(*v);
}

// Takes the n raw bytes of a stored text into a field of the same size. The two buffers must not
// overlap, since campo is cleared before the copy.
void LectorCampos::Termina(const char* leido, std::size_t n, char* campo) {
  const std::string_view texto(leido, n);
  const std::size_t fin = texto.find('\0');
  // A text that fills its field without a terminator marks the whole read as invalid and leaves
  // the field untouched.
  if (fin == std::string_view::npos) {
    valido_ = false;
    return;
  }
  // Bytes after the terminator are dropped, so leftovers in a file are not carried into the next
  // save.
  std::memset(campo, 0, n);
  CopiaTexto(campo, n, texto.substr(0, fin));
}

void EscritorCampos::Real(const float& v) { w_.u32(std::bit_cast<std::uint32_t>(v)); }

void EscritorCampos::Rect(const TRectangulo& c) {
  for (std::int32_t v : {c.Left, c.Top, c.Right, c.Bottom}) Entero(v);
}

// ---- fonts ----

bool operator==(const Fuente& a, const Fuente& b) {
  // Two default fonts are equal whatever their other fields hold, and a default font never equals
  // a chosen one.
  if (a.porDefecto || b.porDefecto) return a.porDefecto == b.porDefecto;
  return a.color == b.color && TextoCampo(a.nombre) == TextoCampo(b.nombre) && a.puntos == b.puntos &&
         a.estilo == b.estilo;
}

// Clears porDefecto, which makes the font a chosen one; colour and style keep the initial values
// of Fuente.
Fuente FuenteDe(const char* nombre, int puntos) {
  Fuente f;
  f.porDefecto = false;
  CopiaTexto(f.nombre, nombre);
  f.puntos = puntos;
  return f;
}

// A default font, or one without a name, yields the record in its initial state. On the way back
// FuenteDeRegistro takes an empty name as the sign of the default font.
TRegistroFuente RegistroDeFuente(const Fuente& fuente) {
  TRegistroFuente r;
  if (fuente.porDefecto || TextoCampo(fuente.nombre).empty()) return r;
  r.color = fuente.color;
  CopiaTexto(r.nombre, TextoCampo(fuente.nombre));
  r.puntos = std::clamp(fuente.puntos, 1, kMaxPuntosFuente);
  r.estilo = fuente.estilo & kEstilosFuente;
  return r;
}

// Applies the same size and style limits as RegistroDeFuente, because the record may come from a
// foreign file: a size of 0 becomes 1, and style bits outside kEstilosFuente are dropped.
Fuente FuenteDeRegistro(const TRegistroFuente& registro) {
  if (TextoCampo(registro.nombre).empty()) return Fuente{};
  Fuente f = FuenteDe(registro.nombre, std::clamp(registro.puntos, 1, kMaxPuntosFuente));
  f.color = registro.color;
  f.estilo = registro.estilo & kEstilosFuente;
  return f;
}

bool LeerRegistroFuente(platform::RecordReader& r, TRegistroFuente& registro) {
  LectorCampos lector(r);
  CamposRegistroFuente(lector, registro);
  return lector.Valido();
}

void SalvarRegistroFuente(platform::RecordWriter& w, const TRegistroFuente& registro) {
  EscritorCampos escritor(w);
  CamposRegistroFuente(escritor, registro);
}

// ---- layouts ----

void FormatosDiaEntero() {
  for (TFormatoHorario& formato : gFormatosHorario) {
    formato.HoraDesde = 1;
    formato.HoraHasta = gHorasDia;
  }
}

// kDefectoTodo runs both halves; a mode that is none of the three changes nothing.
void FormatoHorarioPorDefecto(TFormatoHorario& formato, int modo) {
  if (modo == kDefectoTodo || modo == kDefectoCelda) CeldaPorDefecto(formato);
  if (modo == kDefectoTodo || modo == kDefectoPagina) PaginaPorDefecto(formato);
}

namespace {

// The elements of one cell model: slot and rectangle, and the cell width.
struct ColocacionModelo {
  // How many entries of elementos count. The unused third entry of a two-element model is slot 0
  // with a zero rectangle, so placing it as well would wipe the place of slot 0.
  int ranuras;
  std::array<std::pair<int, TRectangulo>, 3> elementos;
  int ancho;
};

// A layout kind's two models; `quitada` is the slot of the kind's own
// element, -1 when it keeps all three.
struct ModelosDeFormato {
  int quitada;
  ColocacionModelo pequeno, grande;
};

// The width is the right edge of the last element plus the left margin of 4: 168 + 4 = 172 here,
// 88 + 4 = 92 in the small model.
constexpr ColocacionModelo GrandeDos(int a, int b) {
  return {2, {{{a, {4, 4, 84, 20}}, {b, {88, 4, 168, 20}}, {}}}, 172};
}
constexpr ColocacionModelo PequenoDos(int a, int b, int finPrimero = 44) {
  return {2, {{{a, {4, 4, finPrimero, 20}}, {b, {48, 4, 88, 20}}, {}}}, 92};
}

// By TipoFormato. The small group grid's first element ends at 42, not 44,
// as the layouts already made with it have it.
constexpr ModelosDeFormato kModelosCelda[kNumFormatos] = {
    {2, PequenoDos(0, 1), GrandeDos(0, 1)},      // kFormatoGrupo
    {2, PequenoDos(0, 1, 42), GrandeDos(0, 1)},  // kFormatoGrupos
    {1, PequenoDos(0, 2), GrandeDos(0, 2)},      // kFormatoProfesor
    {1, PequenoDos(0, 2), GrandeDos(0, 2)},      // kFormatoProfesores
    {-1,
     {3, {{{0, {4, 4, 44, 20}}, {1, {48, 4, 88, 20}}, {2, {92, 4, 132, 20}}}}, 136},
     {3, {{{0, {4, 4, 84, 20}}, {1, {88, 4, 168, 20}}, {2, {172, 4, 252, 20}}}}, 256}},  // kFormatoAula
    {-1,
     {3, {{{0, {4, 4, 44, 20}}, {1, {48, 4, 88, 20}}, {2, {92, 4, 132, 20}}}}, 136},
     {3, {{{0, {4, 4, 84, 20}}, {1, {88, 4, 168, 20}}, {2, {172, 4, 252, 20}}}}, 256}},  // kFormatoAulas
};

}  // namespace

// Starts from the default cell and then places the elements of the model. For kFormatoProfesor and
// the small model, slot 1 changes from "Pr4" to ".", slot 0 spans 4 to 44, slot 2 spans 48 to 88,
// and the cell is 92 wide.
void FormatoCeldaModelo(TFormatoHorario& formato, ModeloCelda modelo) {
  FormatoHorarioPorDefecto(formato, kDefectoCelda);
  // Tipo indexes the table below; with an unknown kind the cell keeps the plain defaults just
  // applied.
  if (formato.Tipo < 0 || formato.Tipo >= kNumFormatos) return;
  const ModelosDeFormato& m = kModelosCelda[formato.Tipo];
  if (m.quitada >= 0) CopiaTexto(formato.CodigosCelda[m.quitada], ".");
  const ColocacionModelo& c = modelo == ModeloCelda::Pequeno ? m.pequeno : m.grande;
  for (int i = 0; i < c.ranuras; ++i) formato.RectCelda[c.elementos[i].first] = c.elementos[i].second;
  formato.AnchoCelda = c.ancho;
}

// On false the layout may already be partly overwritten, so a caller that must keep the old one
// reads into a copy.
bool LeerFormatoHorario(platform::RecordReader& r, TFormatoHorario& formato) {
  LectorCampos lector(r);
  CamposFormato(lector, formato);
  if (!lector.Valido()) return false;
  AcotaFormato(formato);
  // Slots that kOrdenFuentes does not name would otherwise keep the font of the layout held
  // before.
  std::fill(std::begin(formato.Fuentes), std::end(formato.Fuentes), Fuente{});
  for (int ranura : kOrdenFuentes) {
    TRegistroFuente registro;
    if (!LeerRegistroFuente(r, registro)) return false;
    formato.Fuentes[ranura] = FuenteDeRegistro(registro);
  }
  return true;
}

void SalvarFormatoHorario(platform::RecordWriter& w, const TFormatoHorario& formato) {
  // Clamps a copy, so saving does not alter the layout in use.
  TFormatoHorario acotado = formato;
  AcotaFormato(acotado);
  EscritorCampos escritor(w);
  CamposFormato(escritor, acotado);
  // The fonts can come from the original because AcotaFormato does not touch them;
  // RegistroDeFuente limits them itself.
  for (int ranura : kOrdenFuentes) SalvarRegistroFuente(w, RegistroDeFuente(formato.Fuentes[ranura]));
}
