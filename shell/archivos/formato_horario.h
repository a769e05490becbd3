// The layout of the timetable data file (".DAT"), every version from 'H' on.
//
// A text header (the tag and thirty integers) and then the records of the
// engine model, part after part, in the 32-bit little-endian layout the
// files have always had. This unit only describes: which global each header
// integer is, how each record lies in each version, and the sizes of the
// parts. The tables are checked when they are compiled; reading and writing
// live in lectura_horario and escritura_horario.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/modelo.h"
#include "shell/archivos/campos.h"

inline constexpr char kEtiquetaHorario[] = "PALVEX-VR.00E";
inline constexpr char kProductoEtiqueta[] = "PALVEX-V";  // compared without regard to case
inline constexpr std::size_t kLongProductoEtiqueta = 8;
inline constexpr char kVersionActual = 'R';

// The thirty integers of the header, in their order.
enum CampoCabecera : int {
  kCabDias, kCabHorasDia, kCabNumNomAsig, kCabNumGrupos, kCabNumProfes, kCabNumAulas,
  kCabNumLineas, kCabNumAsigProf, kCabUltimaSesion, kCabNumTextosLibres,
  kCabCorte0, kCabCorte1, kCabCorte2, kCabCorte3, kCabCorte4, kCabCorte5,
  kCabMaxHorasDia, kCabMinHorasDia, kCabMediasHoras, kCabIniciosMediaHora, kCabVistaPrGrAs,
  kCabProfIndet, kCabAulaIndet, kCabConexFlex, kCabMacrosPref, kCabNoNuevos,
  kCabNumAsigDepart, kCabAulasAlter, kCabDosMarcos, kCabReservado,
  kCamposCabecera
};

// The global behind each header integer; null for the last, always 0.
extern int* const kGlobalesCabecera[kCamposCabecera];

inline constexpr int kMaxDias = 7;
inline constexpr int kMaxHorasDia = 20;

// Fixed sizes of the parts that do not change between versions.
inline constexpr std::size_t kTamConexion = 32;
inline constexpr std::size_t kTamCeldaConex = 24;
inline constexpr std::size_t kTamComentario = 308;
inline constexpr std::size_t kTamComentarioBloque = kLongComentarioGeneral;

// A free text as a file holds it. Version 'H' names its teacher, group and
// room by abbreviation, resolved once the entities are in the model.
struct TextoLibreLeido {
  TTextoLibre texto;  // first, so that a table of TTextoLibre also fits here
  char profe[kLongAbrev];
  char grupo[kLongAbrev];
  char aula[kLongAbrev];
};

// How the records of one range of versions lie.
struct FormatoVersion {
  char desde, hasta;
  Disposicion nomAsig, entidad, linea, asigProf;
  const Disposicion* asigDepart;  // null: the version stores no department rows
  Disposicion sesion, textoLibre;
  bool conMatrices;              // connection matrices follow the headers
  bool textosConAbreviaturas;    // free texts name their entities by abbreviation
};

// The layout of versions desde..hasta holding version v; null when v is
// outside 'H'..'R'.
const FormatoVersion* FormatoDe(char version);
const FormatoVersion& FormatoActual();

// The largest file of any version from 'H' on, every count at the model's
// capacity; the versions before 'H' hold no connection matrices and stay far
// below it. Nothing longer is read as a timetable.
extern const std::size_t kTamMaximoArchivoHorario;

// Records of the current version that have no older forms.
extern const Disposicion kDispConexion;
extern const Disposicion kDispCeldaConex;
extern const Disposicion kDispComentario;
