// The six timetable layouts that the views draw with and the reports print
// with, their fonts, and how one layout lies in a settings file.
//
// A layout is 704 stored bytes followed by 24 font records of 64 bytes, all
// little-endian, written and read one field at a time. Fonts are held as
// plain values (Fuente) that the main window turns into its toolkit's fonts;
// a font left to the platform is stored as a record with an empty face name,
// so that every colour, black included, survives a round trip.
// Guarantees: LeerFormatoHorario never reads past the reader's bytes and
// reports a text without its NUL instead of taking it; what it read is then
// only in the layout it was given, which the caller may drop. Both ways, the
// values that index, divide or size what is drawn (lines per cell, pixel
// sizes and positions, time frame, paper row, orientation, columns, the
// selected cell, millimetres) are brought inside their bounds, so a layout
// written here always reads back. SalvarFormatoHorario appends exactly
// kTamFormatoConFuentes bytes.
// Never: writes a struct's memory image, or includes a GUI toolkit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/modelo.h"

#include "platform/binio/recordio.h"

// Left, top, right and bottom in designer pixels.
struct TRectangulo {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// ---- stored fields ----

// The settings records are described once, as a function template that names
// their fields in order (Campos...(visitante, registro)); these two visitors
// read and write such a description, so the two directions cannot drift.

// Reads the fields a description names. A text must end in a NUL inside its
// field (what follows it is dropped); the first short or damaged field
// spoils the rest, and Valido() says so at the end.
class LectorCampos {
 public:
  explicit LectorCampos(platform::RecordReader& r) : r_(r) {}

  void Entero(std::int32_t& v) { r_.i32(v); }
  void Entero16(std::int16_t& v) { r_.i16(v); }
  void Byte(std::uint8_t& v) { r_.u8(v); }
  void Real(float& v);
  void Real64(double& v) { r_.f64(v); }
  template <std::size_t N>
  void Texto(char (&campo)[N]) {
    char leido[N] = {};
    if (!r_.bytes(leido, N)) return;
    Termina(leido, N, campo);
  }
  template <std::size_t N>
  void Crudo(std::array<std::uint8_t, N>& bytes) { r_.bytes(bytes.data(), N); }
  void Ceros(std::size_t n) { r_.skip(n); }
  void Rect(TRectangulo& c);
  void Falla() { valido_ = false; }
  platform::RecordReader& Lector() { return r_; }

  bool Valido() const { return valido_ && !r_.failed(); }

 private:
  // Copies the text of leido into campo, zeros after it; no NUL fails.
  void Termina(const char* leido, std::size_t n, char* campo);

  platform::RecordReader& r_;
  bool valido_ = true;
};

class EscritorCampos {
 public:
  explicit EscritorCampos(platform::RecordWriter& w) : w_(w) {}

  void Entero(const std::int32_t& v) { w_.i32(v); }
  void Entero16(const std::int16_t& v) { w_.i16(v); }
  void Byte(const std::uint8_t& v) { w_.u8(v); }
  void Real(const float& v);
  void Real64(const double& v) { w_.f64(v); }
  // A text that fills its whole field is cut by one character, so that what
  // is written always ends in its NUL.
  template <std::size_t N>
  void Texto(const char (&campo)[N]) {
    char terminado[N] = {};
    std::memcpy(terminado, campo, N - 1);
    w_.text(terminado, N);
  }
  template <std::size_t N>
  void Crudo(const std::array<std::uint8_t, N>& bytes) { w_.bytes(bytes.data(), N); }
  void Ceros(std::size_t n) { w_.zeros(n); }
  void Rect(const TRectangulo& c);
  platform::RecordWriter& Escritor() { return w_; }

 private:
  platform::RecordWriter& w_;
};

// ---- fonts ----

inline constexpr std::size_t kLongNombreFuente = 52;  // face name and its NUL
inline constexpr int kMaxPuntosFuente = 1000;         // sizes are kept within 1..this

// Style bits of a font.
enum EstiloFuente : std::uint8_t {
  kNegrita = 1,
  kCursiva = 2,
  kSubrayada = 4,
  kTachada = 8,
  kEstilosFuente = kNegrita | kCursiva | kSubrayada | kTachada,
};

// A font as the core keeps it. porDefecto: the platform's default font, and
// then nothing else counts. The colour is a platform colour value: 0x00BBGGRR,
// or, in files of the original platform, a system colour (high byte set)
// that stands for the platform's text colour.
struct Fuente {
  bool porDefecto = true;
  std::int32_t color = 0;
  char nombre[kLongNombreFuente] = "";
  std::int32_t puntos = 0;
  std::uint8_t estilo = 0;

  friend bool operator==(const Fuente& a, const Fuente& b);
};

// A font of the given face and size, black, no style.
Fuente FuenteDe(const char* nombre, int puntos);

// One stored font record: colour, face, size, style and three zero bytes.
inline constexpr std::size_t kTamRegistroFuente = 64;
struct TRegistroFuente {
  std::int32_t color = 0;
  char nombre[kLongNombreFuente] = "";
  std::int32_t puntos = 0;
  std::uint8_t estilo = 0;
};

// The record of a font: all zeros for the platform's default font.
TRegistroFuente RegistroDeFuente(const Fuente& fuente);
// The font of a record: an empty face name means the platform's default;
// a size outside 1..kMaxPuntosFuente is brought inside, unknown style bits
// are dropped.
Fuente FuenteDeRegistro(const TRegistroFuente& registro);

// Reads one record; false when it does not fit or its face name has no NUL.
bool LeerRegistroFuente(platform::RecordReader& r, TRegistroFuente& registro);
void SalvarRegistroFuente(platform::RecordWriter& w, const TRegistroFuente& registro);

// ---- layouts ----

// The six layouts in the order the settings files keep them: the single
// timetable and the all-entities grid of groups, teachers and rooms.
enum TipoFormato : int {
  kFormatoGrupo,
  kFormatoGrupos,
  kFormatoProfesor,
  kFormatoProfesores,
  kFormatoAula,
  kFormatoAulas,
  kNumFormatos
};

// The bit of a layout in a set of layouts.
constexpr unsigned BitFormato(TipoFormato t) { return 1u << t; }
inline constexpr unsigned kTodosLosFormatos = (1u << kNumFormatos) - 1;

inline constexpr int kElementosFormato = 10;  // cell and header elements
inline constexpr std::size_t kLongCodigo = 5;  // up to four letters and a NUL
inline constexpr int kRanurasFuente = 26;
// Font slots: 0..9 cell elements, 11..20 header elements, then these.
inline constexpr int kFuenteCabecera0 = 11;
inline constexpr int kFuenteBase = 22;     // grid and other texts
inline constexpr int kFuenteFila0 = 23;    // "Fuente de la fila 0"
inline constexpr int kFuenteColumna0 = 24; // "Fuente de la columna 0"
inline constexpr int kFuenteListados = 25; // "Fuente de los listados"
inline constexpr int kFuentesGuardadas = 24;

inline constexpr std::size_t kTamFormato = 704;
inline constexpr std::size_t kTamFormatoConFuentes =
    kTamFormato + kFuentesGuardadas * kTamRegistroFuente;

// Modes of FormatoHorarioPorDefecto.
enum ModoDefecto : int { kDefectoTodo = 0, kDefectoCelda = 1, kDefectoPagina = 2 };

struct TFormatoHorario {
  // Which of the six layouts this is; not stored, kept by every read.
  TipoFormato Tipo = kFormatoGrupo;

  std::int32_t NumLineas = 0;  // text lines per cell, 1..10
  std::int32_t AltoLinea = 0;
  std::int32_t AnchoCelda = 0;
  std::int32_t AltoCabecera = 0;
  std::int32_t AnchoCabecera = 0;
  char CodigosCelda[kElementosFormato][kLongCodigo] = {};
  char CodigosCabecera[kElementosFormato][kLongCodigo] = {};
  TRectangulo RectCelda[kElementosFormato] = {};
  TRectangulo RectCabecera[kElementosFormato] = {};
  std::int32_t HoraDesde = 0;  // views clamp both to 1..gHorasDia
  std::int32_t HoraHasta = 0;
  std::uint8_t DibujarLineas = 0;
  std::uint8_t Borrador = 0;
  std::uint8_t EnColor = 0;
  std::uint8_t ListaAsignaturas = 0;
  std::uint8_t Comentarios = 0;
  std::uint8_t UnoPorHoja = 0;
  std::uint8_t AjustarCeldas = 0;
  std::uint8_t AcumularGrupos = 0;
  std::uint8_t RepEnCadaCelda = 0;
  std::uint8_t OcultarColumnaHoras = 0;
  // The views' cells grow to fill the window ("Ajustar a la ventana"). Kept
  // in the first byte after the option bytes, which older files leave 0;
  // only the value 1 counts, any other byte there reads as off.
  std::uint8_t AjustarVentana = 0;
  std::int32_t Marco = 0;  // time frame of the selected cell, 0 or 1
  std::int32_t IndicePapel = 0;
  std::int32_t Orientacion = 0;  // 0 portrait, 1 landscape
  float AnchoPapel = 0, AltoPapel = 0;  // mm
  std::int32_t Columnas = 0;
  float MargenSup = 0, MargenIzq = 0, MargenInf = 0, MargenDer = 0;  // mm
  // Bytes this program does not interpret, kept as read; but for ten bytes
  // of the first layout, where the settings file keeps the weights of
  // Mejorar (configuracion.cpp).
  std::array<std::uint8_t, 80> Reservado{};
  // The entity array of the layout's kind; set by the views before use.
  const TEntidad* Entidades = nullptr;
  std::int32_t EntidadSeleccionada = 0;
  std::int32_t DiaSeleccionado = 0;
  std::int32_t FranjaSeleccionada = 0;
  std::int32_t SesionSeleccionada = 0;  // -1 none
  Fuente Fuentes[kRanurasFuente] = {};
};

extern TFormatoHorario gFormatosHorario[kNumFormatos];

// Every one of the six layouts shows the whole day again: hours 1..gHorasDia.
// A change of the day's length leaves the shown hours meaningless.
void FormatosDiaEntero();

// The defaults of the cell part (kDefectoCelda), the page part
// (kDefectoPagina) or both (kDefectoTodo) of a layout of its Tipo.
void FormatoHorarioPorDefecto(TFormatoHorario& formato, int modo);

// The two cell models the cell layout dialog offers as defaults: the cell
// defaults of the layout's kind (kDefectoCelda), less the kind's own element
// (the group in group layouts, the teacher in teacher layouts), the others
// side by side on one line, 40 pixels wide each (small) or 80 (large), the
// cell as wide as they are.
enum class ModeloCelda { Pequeno, Grande };
void FormatoCeldaModelo(TFormatoHorario& formato, ModeloCelda modelo);

// One layout and its 24 fonts at the reader's position. Tipo and Entidades
// stay as they were; slots 10 and 21 become the platform's default. False on
// a short or damaged record (formato is then partly read).
bool LeerFormatoHorario(platform::RecordReader& r, TFormatoHorario& formato);
void SalvarFormatoHorario(platform::RecordWriter& w, const TFormatoHorario& formato);
