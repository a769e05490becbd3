// The validator of the assignment lines.

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/modelo.h"
#include "engine/patrones.h"
#include "engine/validacion.h"
#include "engine/validacion_comun.h"
#include "platform/text/literal_cp1252.h"

namespace {

constexpr std::string_view kTablaAsigValidacionLineas = "ASIG";
constexpr std::string_view kComodinValidacionLineas = "*";
constexpr char kAbre = '(';
constexpr char kCierra = ')';
constexpr char kPunto = '.';
// Overwrites matched characters in the working copies of Emparejan, so that none is matched twice.
constexpr char kConsumido = '*';
constexpr int kMaxSesiones = 14;
constexpr int kMaxConexion = 999;
constexpr int kMaxNivel = 20;
constexpr int kNumAulas = 5;

// ---- the line being checked ----

struct Linea {
  // Slot in gLineas, used to leave the line out when it is compared with the others.
  int i;
  TLineaAsig& l;
  int numero;    // its display number: its row + 1
  int mostrado;  // the number its row shows in the Nº column, which messages give
  int horas;   // weekly half-hours
  std::string_view asig, grup, prof, sesi, sesicon;
  std::string_view aulas[kNumAulas];

  // kVacio in the record means that no number was given. These tests tell presence only; the range
  // is checked separately.
  bool Ncon() const { return l.NCON != kVacio; }
  bool Nconflex() const { return l.NCONFLEX != kVacio; }
  bool Nivel() const { return l.NIVELCON != kVacio; }
  bool Ambas() const { return Ncon() && Nconflex(); }
  // A connection number out of range is reported and never used as an index.
  bool NconflexValida() const { return l.NCONFLEX >= 1 && l.NCONFLEX <= kMaxConexion; }
};

int NumLineasValidacionLineas() { return std::clamp(gNumLineas, 0, gMaxLineas); }
// Half-hours per step: 1 in half-hour mode, else 2.
int PasoLineas() { return gMediasHoras ? 1 : 2; }
bool EnUsoValidacionLineas(int j) { return gLineas[j].ID != kVacio; }
bool Contiene(std::string_view t, char c) { return t.find(c) != std::string_view::npos; }
bool Contiene(std::string_view t, std::string_view s) { return t.find(s) != std::string_view::npos; }
bool EsDigitoValidacionLineas(char c) { return c >= '0' && c <= '9'; }

bool AmbasDe(const TLineaAsig& j) { return j.NCON != kVacio && j.NCONFLEX != kVacio; }

// Whether some line in use (other than this one unless otra is false) passes.
template <typename Prueba>
bool Alguna(const Linea& x, bool otra, Prueba prueba) {
  // Compares against the whole table, so a check of one line also sees lines that come later. With
  // otra false the line itself may be the match, which lets a check catch a line that contradicts
  // itself.
  for (int j = 0; j < NumLineasValidacionLineas(); ++j) {
    if (!EnUsoValidacionLineas(j) || (otra && j == x.i)) continue;
    if (prueba(gLineas[j])) return true;
  }
  return false;
}

// The time frame of a line: its group's, with two frames.
int Marco(const TLineaAsig& l) {
  // Frame 0 stands in whenever no frame can be told: a single frame, a blank or unknown group, or
  // a frame number outside the occupation layers. Trimming is needed here because another line's
  // field may not have gone through Recorta yet.
  if (!gDosMarcos) return 0;
  const int g = BuscaGrupo(SinBlancos(l.GRUP));
  if (!EsIndice(g, gMaxGrupos)) return 0;
  const int marco = gGrupos[g].BANDAH;
  return EsIndice(marco, gCapasOcupacion) ? marco : 0;
}

// Sum of the lengths of a pattern: '½' is one half-hour and any other
// character c is 2 × (c − '0') half-hours, so a digit d counts 2d; the
// characters listed in sinValor count nothing. A character that is no digit
// is reported by a check of its own.
int Total(std::string_view patron, std::string_view sinValor = {}) {
  // "2½1" gives 4 + 1 + 2 = 7 half-hours, and "0½" gives 0 + 1 = 1.
  int total = 0;
  for (char c : patron) {
    if (c == kMediaHora) {
      total += 1;
    } else if (!Contiene(sinValor, c)) {
      total += 2 * (c - '0');
    }
  }
  return total;
}

// What a connected pattern holds besides its sessions.
constexpr std::string_view kSignosConexion = "().";

// Sum of the session lengths of a connected pattern, element by element.
int SumaConectadas(const TLineaAsig& l) {
  // Works on a terminated copy, since the line may be one whose fields have not been trimmed yet.
  // An element of 0 ends the pattern; brackets and points come back as elements too and are left
  // out of the sum.
  char patron[kLongPatron + 1];
  CopiaTexto(patron, TextoCampo(l.SESICON));
  int suma = 0;
  for (int n = 0;; ++n) {
    const int e = ElementoPatron(patron, n);
    if (e == 0) return suma;
    if (e != kAbre && e != kCierra && e != kPunto) suma += e;
  }
}

// Takes the width of the connection's own matrix when it has one, and otherwise the columns of a
// full week: 5 days of 6 hours give 30, or 60 in half-hour mode. The caller must have checked n.
int ColumnasConexion(int n) {
  const TConexion* c = gConexiones ? &gConexiones[n] : nullptr;
  if (c && c->matriz) return c->columnas;
  return std::clamp(gNumDias, 0, 7) * std::clamp(gHorasDia, 0, 20) * (gMediasHoras ? 2 : 1);
}

// Every connected session must be one of the line's sessions, used once.
bool Emparejan(std::string_view sesiones, std::string_view conectadas) {
  // Works on copies because matched characters are overwritten. An empty connected pattern pairs
  // trivially.
  std::string s(sesiones);
  std::string c(conectadas);
  // Digits followed by '½' are paired first, as units. With sessions "2½2" and connected "22½",
  // matching single digits first would spend the 2 of "2½" on the plain 2 and leave the '½'
  // without its partner.
  for (std::size_t p = 1; p < c.size(); ++p) {
    if (c[p] != kMediaHora) continue;
    for (std::size_t k = 1; k < s.size(); ++k) {
      if (s[k] != kMediaHora || s[k - 1] != c[p - 1]) continue;
      s[k - 1] = s[k] = c[p - 1] = c[p] = kConsumido;
      break;
    }
  }
  // What remains are whole sessions, each taking one equal digit from the copy of the sessions.
  // With sessions "21" and connected "11" the second 1 finds nothing and stays. An unpaired '½' is
  // skipped here and so makes the final test fail.
  for (char& e : c) {
    if (e == kPunto || e == kConsumido || e == kMediaHora || e == kAbre || e == kCierra) continue;
    const std::size_t k = s.find(e);
    if (k != std::string::npos) s[k] = e = kConsumido;
  }
  for (char& e : c)
    if (e == kPunto || e == kAbre || e == kCierra) e = kConsumido;
  return c.find_first_not_of(kConsumido) == std::string::npos;
}

// A session pattern holds digits and '½' only, and a '0' only as "0½"
// (ElementoPatron reads a lone '0' as the end of the pattern, and the rest of
// the system gives a '.' no meaning there).
bool PatronIncorrecto(std::string_view sesi) {
  // "0½" and "20½" pass, while "10" fails on its last character. A misplaced '½' is accepted here,
  // since MediaSinNumero reports it.
  for (std::size_t k = 0; k < sesi.size(); ++k) {
    const char c = sesi[k];
    if (c == kMediaHora) continue;
    if (!EsDigitoValidacionLineas(c)) return true;
    if (c == '0' && (k + 1 == sesi.size() || sesi[k + 1] != kMediaHora)) return true;
  }
  return false;
}

// ---- the checks ----

int AsigDesconocida(const Linea& x) { return BuscaAsig(x.asig) == kVacio; }

// A blank activity is allowed. Otherwise the name must resolve to a real slot, tested before
// gNomAsig is indexed because a failed search returns a number that is no slot, and that record
// must be flagged as an activity.
int ActivDesconocida(const Linea& x) {
  const std::string_view activ = SinBlancos(x.l.ACTIV);
  if (activ.empty()) return 0;
  const int id = BuscaAsig(activ);
  return !EsIndice(id, gMaxNomAsig) || gNomAsig[id].ACTIV == 0;
}

// Blank is allowed here, unlike the subject, whose empty text looks up as kVacio and is reported.
// A wildcard result is not kVacio and passes; GrupIndet deals with '*' in groups.
int GrupDesconocido(const Linea& x) { return !x.grup.empty() && BuscaGrupo(x.grup) == kVacio; }
int ProfDesconocido(const Linea& x) { return !x.prof.empty() && BuscaProfe(x.prof) == kVacio; }
// A '*' on its own is a legal teacher; "P*" is not.
int ProfIndet(const Linea& x) { return Contiene(x.prof, '*') && x.prof.size() > 1; }
// A '*' teacher is looked up by the level and course of the group, so without a group there is
// nothing to look up.
int ProfIndetSinGrupo(const Linea& x) { return x.prof == kComodinValidacionLineas && x.grup.empty(); }
int GrupIndet(const Linea& x) { return Contiene(x.grup, '*'); }

// Returns a count rather than a yes or no: two unknown rooms among the five produce two error
// rows.
int AulasDesconocidas(const Linea& x) {
  return static_cast<int>(std::count_if(std::begin(x.aulas), std::end(x.aulas), [](std::string_view a) {
    return !a.empty() && BuscaAula(a) == kVacio;
  }));
}

// The hours are in half-hours, hence the factor 2: 5 days of 6 hours allow from 1 to 60. The
// product is taken in long long so that large settings cannot overflow an int.
int HorasIncorrectas(const Linea& x) {
  const long long semana = 2LL * gNumDias * gHorasDia;  // whatever the structure holds
  return x.horas < 1 || x.horas > semana;
}

// Catches "½2", which starts with the sign, and "2½½", where the second '½' follows another
// instead of a digit.
int MediaSinNumero(const Linea& x) {
  const std::string dosMedias{kMediaHora, kMediaHora};
  return (!x.sesi.empty() && x.sesi.front() == kMediaHora) || Contiene(x.sesi, dosMedias);
}

int CaracterEnSesiones(const Linea& x) { return PatronIncorrecto(x.sesi); }
int TotalSesiones(const Linea& x) { return Total(x.sesi) != x.horas; }
// Elements count from 0, so a nonzero element at index 14 means a fifteenth session.
int DemasiadasSesiones(const Linea& x) { return ElementoPatron(x.l.SESI, kMaxSesiones) != 0; }

int TipoIncorrecto(const Linea& x) {
  const char t = x.l.TIPO;
  return t != '\0' && t != ' ' && t != 'G' && t != 'B';
}

int NconIncorrecto(const Linea& x) { return x.Ncon() && (x.l.NCON < 1 || x.l.NCON > kMaxConexion); }
int NconflexIncorrecto(const Linea& x) { return x.Nconflex() && !x.NconflexValida(); }
int NivelIncorrecto(const Linea& x) { return x.Nivel() && (x.l.NIVELCON < 0 || x.l.NIVELCON > kMaxNivel); }
int NivelSinFlex(const Linea& x) { return x.Nivel() && !x.Nconflex(); }
int FlexSinNivel(const Linea& x) { return x.Nconflex() && !x.Nivel(); }
int PuntosEnFlex(const Linea& x) { return x.Nconflex() && x.Nivel() && Contiene(x.sesicon, kPunto); }

// The line itself is among those compared, harmlessly, as its frame equals its own. The connection
// number is compared first, which spares a group search for unrelated lines.
int MarcoEnConex(const Linea& x) {
  if (!gDosMarcos || !x.Ncon()) return 0;
  const int marco = Marco(x.l);
  return Alguna(x, false, [&](const TLineaAsig& j) { return j.NCON == x.l.NCON && Marco(j) != marco; });
}

int MarcoEnConexFlex(const Linea& x) {
  if (!gDosMarcos || !x.Nconflex()) return 0;
  const int marco = Marco(x.l);
  return Alguna(x, false, [&](const TLineaAsig& j) { return j.NCONFLEX == x.l.NCONFLEX && Marco(j) != marco; });
}

// Another line shares this line's numbers, used as both kinds at once, and
// its level: the number is already reported as used both ways.
int IgualNivelEnFlex(const Linea& x) {
  // Only a line whose own two numbers are equal can match: two lines with 7 as both normal and
  // flexible number at level 2 report each other.
  return Alguna(x, true, [&](const TLineaAsig& j) {
    return AmbasDe(j) && j.NCONFLEX == x.l.NCON && j.NCONFLEX == x.l.NCONFLEX && j.NCON == x.l.NCON &&
           j.NIVELCON == x.l.NIVELCON;
  });
}

// The lines of this level of the flexible connection, up to this one, take
// more columns than the connection has.
int DemasiadasHorasNivel(const Linea& x) {
  if (!x.NconflexValida()) return 0;
  int suma = 0;
  // The sum stops at this line, so the lines that still fit are not blamed: the report starts at
  // the line that passes the limit. Lines of the same level after it are reported as well, because
  // the sum does not go down.
  for (int j = 0; j <= x.i; ++j) {
    const TLineaAsig& o = gLineas[j];
    if (EnUsoValidacionLineas(j) && o.NCONFLEX == x.l.NCONFLEX && o.NIVELCON == x.l.NIVELCON) suma += SumaConectadas(o);
  }
  // Divided as double so that a leftover half-hour counts: 61 half-hours at a step of 2 are 30.5,
  // more than 30 columns, where integer division would give 30 and let it pass.
  return static_cast<double>(suma) / PasoLineas() > ColumnasConexion(x.l.NCONFLEX);
}

int ProfIndetEnFlex(const Linea& x) { return x.Nconflex() && x.prof.starts_with(kComodinValidacionLineas); }

// Rejects two or more rooms, which are alternatives, as well as a '*' in a single one.
int AulaIndetEnFlex(const Linea& x) {
  if (!x.Nconflex()) return 0;
  const auto dadas = std::count_if(std::begin(x.aulas), std::end(x.aulas), [](std::string_view a) { return !a.empty(); });
  const bool comodin = std::any_of(std::begin(x.aulas), std::end(x.aulas), [](std::string_view a) { return Contiene(a, '*'); });
  return dadas >= 2 || comodin;
}

// This line's normal number is somebody's flexible number, possibly its own. AmbasDe keeps out
// lines without a flexible number, so a blank normal number here cannot match a blank there.
int NormalUsadaComoFlex(const Linea& x) {
  return x.Nconflex() && Alguna(x, false, [&](const TLineaAsig& j) { return AmbasDe(j) && j.NCONFLEX == x.l.NCON; });
}

int MismoNivelEnNormal(const Linea& x) {
  return x.Ambas() && Alguna(x, true, [&](const TLineaAsig& j) {
           return AmbasDe(j) && j.NCON == x.l.NCON && j.NIVELCON == x.l.NIVELCON;
         });
}

// Compares total lengths, not how many sessions there are: "31" and "22" both add up to 8
// half-hours and agree.
int DistintasSesionesEnNormal(const Linea& x) {
  if (!x.Ambas()) return 0;
  const int suma = SumaConectadas(x.l);
  return Alguna(x, true, [&](const TLineaAsig& j) {
    return AmbasDe(j) && j.NCON == x.l.NCON && SumaConectadas(j) != suma;
  });
}

// A line that has the same normal number and no flexible one also counts as different, since
// kVacio is unequal to this line's number.
int NormalEnOtraFlex(const Linea& x) {
  return x.Ambas() && Alguna(x, false, [&](const TLineaAsig& j) {
           return j.NCON != kVacio && j.NCONFLEX != x.l.NCONFLEX && j.NCON == x.l.NCON;
         });
}

int NormalFueraDeFlex(const Linea& x) {
  return x.Nconflex() && Alguna(x, false, [&](const TLineaAsig& j) {
           return j.NCONFLEX == kVacio && j.NCON != kVacio && j.NCON == x.l.NCON;
         });
}

// The mirror of NormalUsadaComoFlex: here this line's flexible number is looked for among the
// normal ones, in lines with or without a flexible number.
int FlexUsadaComoNormal(const Linea& x) {
  return x.Nconflex() && Alguna(x, false, [&](const TLineaAsig& j) { return j.NCON == x.l.NCONFLEX; });
}

int ConexSinSesiones(const Linea& x) { return x.sesicon.empty() && (x.Ncon() || x.Nconflex()); }
int SesionesSinConex(const Linea& x) { return !x.sesicon.empty() && !x.Ncon() && !x.Nconflex(); }

// Applies only when the teacher is exactly '*'. Brackets and points are given no value, so
// "(11).2" counts 2 + 2 + 4 = 8 half-hours and needs 4 hours.
int TotalConectadasDistinto(const Linea& x) {
  return x.prof == kComodinValidacionLineas && !x.sesicon.empty() && Total(x.sesicon, kSignosConexion) != x.horas;
}

int ConectadasSinPareja(const Linea& x) { return !Emparejan(x.sesi, x.sesicon); }

// Emparejan accepts a pattern of nothing but points, because it marks signs as matched, so that
// case needs this test of its own.
int ConectadasSoloPuntos(const Linea& x) {
  return !x.sesicon.empty() && x.sesicon.find_first_not_of(kPunto) == std::string_view::npos;
}

// A '*' teacher comes from the allocation row of its subject for the level
// and course of its group.
int ProfNoDefinido(const Linea& x) {
  // A group that is not found yields no row here, since GrupDesconocido already reports it. Every
  // group in use with this abbreviation must have an allocation row; the first one without is
  // enough to fail. x.asig is already trimmed, as FilaAsigProfDe requires.
  if (!x.prof.starts_with(kComodinValidacionLineas) || !gGrupos) return 0;
  const int n = std::clamp(gNumGrupos, 0, gMaxGrupos);
  for (int g = 0; g < n; ++g) {
    TEntidad& grupo = gGrupos[g];
    if (grupo.ID == kVacio || SinBlancos(grupo.ABREV) != x.grup) continue;
    if (FilaAsigProfDe(x.asig, grupo) < 0) return 1;
  }
  return 0;
}

int FaltaParentesis(const Linea& x) { return Contiene(x.sesicon, kAbre) && !Contiene(x.sesicon, kCierra); }

int ParentesisVacio(const Linea& x) {
  const std::size_t abre = x.sesicon.rfind(kAbre);
  const std::size_t cierra = x.sesicon.rfind(kCierra);
  // Both tests against npos are needed: for a lone ")" the missing bracket's npos + 1 wraps to 0
  // and would equal the closing bracket's position.
  return abre != std::string_view::npos && cierra != std::string_view::npos && abre + 1 == cierra;
}

// What a check's message is formatted with.
enum class Valores { Numero, Ninguno, NconNumero, NconflexNumero, NivelNconflexNumero, NconNconflexNumero };

// One entry of the check tables: a test, the message for a failure and where to file it. The order
// of valores must follow the placeholders of defecto and of its translations, because
// FormateaMensaje fills them by position.
struct ChequeoLinea {
  // A yes-or-no check returns 0 or 1; a larger result repeats the same message that many times.
  int (*fallos)(const Linea& x);  // rows to write
  const char* clave;
  const char* defecto;
  Valores valores;
  int item;
};

// Run from top to bottom for each line, so this order is the order of the line's error rows. A
// failed check does not stop the next ones; each test therefore guards its own preconditions, such
// as a number's range before it is used as an index. Two entries may share a key when they differ
// only in the values they pass.
constexpr ChequeoLinea kChequeos[] = {
    {AsigDesconocida, "SErrAsigDesc", platform::cp1252("Asignatura desconocida en línea nº %d"), Valores::Numero, 0},
    {ActivDesconocida, "SErrActivDesc", platform::cp1252("Actividad desconocida en línea nº %d"), Valores::Numero, 0},
    {GrupDesconocido, "SErrGrupDesc", platform::cp1252("Grupo desconocido en línea nº %d"), Valores::Numero, 1},
    {ProfDesconocido, "SErrProfDesc", platform::cp1252("Profesor desconocido en línea nº %d"), Valores::Numero, 2},
    {ProfIndet, "SErrProfIndet", platform::cp1252("Profesor indeterminado (prohibido 'P*' p.ej.) en línea nº %d"), Valores::Numero, 2},
    {ProfIndetSinGrupo, "SErrProfIndet2", platform::cp1252("Profesor indeterminado y sin grupo en línea nº %d"), Valores::Numero, 2},
    {GrupIndet, "SErrGrupIndet", platform::cp1252("Grupo indeterminado (prohibido 'G*' p.ej.) en línea nº %d"), Valores::Numero, 2},
    {AulasDesconocidas, "SErrAulaDesc", platform::cp1252("Aula desconocida en línea nº %d"), Valores::Numero, 3},
    {HorasIncorrectas, "SErrNHIncorr", platform::cp1252("Nº de horas incorrecto en línea nº %d"), Valores::Numero, 4},
    {MediaSinNumero, "SErrAntesDe", platform::cp1252("En sesiones. Antes del '½' debe haber un número (0,1,2..)"), Valores::Ninguno, 4},
    {CaracterEnSesiones, "SErrCaracSesi", platform::cp1252("Carácter no válido en sesiones (solo números y '½') en línea nº %d"),
     Valores::Numero, 4},
    {TotalSesiones, "SErrTotSes", platform::cp1252("Total de sesiones diferente de nº de horas. Línea nº %d"), Valores::Numero, 5},
    {DemasiadasSesiones, "SErrDemaSes", platform::cp1252("Demasiadas sesiones (más de 14) en línea nº %d"), Valores::Numero, 5},
    {TipoIncorrecto, "SErrTipoIncorr", platform::cp1252("Tipo incorrecto (' ' o 'G' o 'B') en línea nº %d"), Valores::Numero, 6},
    {NconIncorrecto, "SErrNConIncorr", platform::cp1252("Nº de conexión incorrecto (nº con<1 o nº con>999) en línea nº %d"),
     Valores::Numero, 8},
    {NconflexIncorrecto, "SErrNConFlexIncorr",
     platform::cp1252("Nº de conexión flexible incorrecto (nº con<1 o nº con>999) en línea nº %d"), Valores::Numero, 8},
    {NivelIncorrecto, "SErrNivConIncorr", platform::cp1252("Nivel de conexión incorrecto (nivel<1 o nivel>5) en línea nº %d"),
     Valores::Numero, 8},
    {NivelSinFlex, "SErrNivSinNconF", platform::cp1252("Hay nivel de conexión sin nº de conexión flexible en línea nº %d"),
     Valores::Numero, 8},
    {FlexSinNivel, "SErrConFSinNiv", platform::cp1252("Nº de conexión flexible sin nivel en línea nº %d"), Valores::Numero, 8},
    {PuntosEnFlex, "SErrNoPtosFlex", platform::cp1252("No se puede poner puntos en conexión flexible - línea nº %d"), Valores::Numero,
     8},
    {MarcoEnConex, "SErrDifMarcoEnConex", platform::cp1252("Marco horario diferente dentro de conexión %d en línea nº %d"),
     Valores::NconNumero, 8},
    {MarcoEnConexFlex, "SErrDifMarcoEnConex", platform::cp1252("Marco horario diferente dentro de conexión %d en línea nº %d"),
     Valores::NconflexNumero, 8},
    {IgualNivelEnFlex, "SErrIgualNivCon",
     platform::cp1252("Igual nivel en la conexión %d dentro de conexión flexible %d en línea nº %d"), Valores::NconNconflexNumero, 8},
    {DemasiadasHorasNivel, "SErrDemasHorasNiv",
     platform::cp1252("Demasiadas horas en el nivel %d de la conexión flexible %d en línea nº %d"), Valores::NivelNconflexNumero, 8},
    {ProfIndetEnFlex, "SErrProfIndetConF", platform::cp1252("Profesor indeterminado usado en conexión flexible en línea nº %d"),
     Valores::Numero, 8},
    {AulaIndetEnFlex, "SErrAulaindetConF",
     platform::cp1252("Aula indeterminada o alternativa usada en Conexión Flexible en línea nº %d."), Valores::Numero, 8},
    {NormalUsadaComoFlex, "SErrNUsaConConF",
     platform::cp1252("Conexión %d usada como conexión normal y como conexión flexible en línea nº %d"), Valores::NconNumero, 8},
    {MismoNivelEnNormal, "SErr2AsigNivelCon",
     platform::cp1252("Dos asignaturas del mismo nivel conectadas en conexión flexible %d en línea nº %d"), Valores::NconflexNumero, 8},
    {DistintasSesionesEnNormal, "SErrAsigIgualNSes",
     platform::cp1252("Dos asig. conectadas en conex. flexible deben tener el mismo nº de sesiones. Línea nº %d"), Valores::Numero, 8},
    {NormalEnOtraFlex, "SErrNConFlexNoFlex", platform::cp1252("Conex. normal %d usada dentro y fuera de conex. flexible %d. Línea nº %d"),
     Valores::NconNconflexNumero, 8},
    {NormalFueraDeFlex, "SErrNConFlexNoFlex",
     platform::cp1252("Conex. normal %d usada dentro y fuera de conex. flexible %d. Línea nº %d"), Valores::NconNconflexNumero, 8},
    {FlexUsadaComoNormal, "SErrNUsaConConF",
     platform::cp1252("Conexión %d usada como conexión normal y como conexión flexible en línea nº %d"), Valores::NconflexNumero, 8},
    {ConexSinSesiones, "SErrConexSinSes", platform::cp1252("Hay nº de conexión y no hay sesiones conectadas en línea nº %d"),
     Valores::Numero, 8},
    {SesionesSinConex, "SErrSesSinConex", platform::cp1252("Hay sesiones conectadas y no hay nº de conexión en línea nº %d"),
     Valores::Numero, 8},
    {TotalConectadasDistinto, "SErrTotSesDif",
     platform::cp1252("Total de sesiones conectadas diferente de nº de horas (y profesor *). Línea nº %d"), Valores::Numero, 5},
    {ConectadasSinPareja, "SErrSesConexIncorr", platform::cp1252("Sesiones de conexión incorrectas en línea nº %d"), Valores::Numero,
     8},
    {ConectadasSoloPuntos, "SErrSesConexIncorr", platform::cp1252("Sesiones de conexión incorrectas en línea nº %d"), Valores::Numero,
     8},
    {ProfNoDefinido, "SErrProfNoDef", platform::cp1252("Profesor '*' no definido en asig. de profesores en línea nº %d"),
     Valores::Numero, 8},
};

// Checked after the half-hour switch.
constexpr ChequeoLinea kChequeosParentesis[] = {
    {FaltaParentesis, "SErrFaltParent", platform::cp1252("Falta cierre de paréntesis en línea nº %d"), Valores::Numero, 2},
    {ParentesisVacio, "SErrParentVac", platform::cp1252("Paréntesis vacío en línea nº %d"), Valores::Numero, 2},
};

// The displayed line number comes last in every form that has values, as in "nivel %d ... flexible
// %d ... línea nº %d", filled with the level, the flexible number and the row.
std::string TextoValidacionLineas(const ChequeoLinea& c, const Linea& x) {
  const int ncon = x.l.NCON, nconflex = x.l.NCONFLEX, nivel = x.l.NIVELCON;
  switch (c.valores) {
    case Valores::Ninguno:
      return Mensaje(c.clave, c.defecto);
    case Valores::NconNumero:
      return Mensaje(c.clave, c.defecto, {ncon, x.mostrado});
    case Valores::NconflexNumero:
      return Mensaje(c.clave, c.defecto, {nconflex, x.mostrado});
    case Valores::NivelNconflexNumero:
      return Mensaje(c.clave, c.defecto, {nivel, nconflex, x.mostrado});
    case Valores::NconNconflexNumero:
      return Mensaje(c.clave, c.defecto, {ncon, nconflex, x.mostrado});
    case Valores::Numero:
      break;
  }
  return Mensaje(c.clave, c.defecto, {x.mostrado});
}

template <std::size_t N>
void Aplica(const ChequeoLinea (&chequeos)[N], const Linea& x) {
  for (const ChequeoLinea& c : chequeos) {
    const int filas = c.fallos(x);
    // Turns the number into a row counted from 0. A line without a number has 0 and gives -1,
    // which makes Problema raise the error flag itself.
    for (int k = 0; k < filas; ++k) Problema(TextoValidacionLineas(c, x), kTablaAsigValidacionLineas, x.numero - 1, c.item);
  }
}

// A '½' anywhere in the hours or sessions turns half-hour mode on.
void ActivaMediasHoras(const Linea& x) {
  // Only switches the mode on. PasoLineas and ColumnasConexion read it, so both the step and the
  // computed week width change for whatever is checked afterwards.
  if (Contiene(SinBlancos(x.l.NHORAS), kMediaHora) || Contiene(x.sesi, kMediaHora) ||
      Contiene(x.sesicon, kMediaHora))
    gMediasHoras = 1;
}

int NumeroDe(int i) {
  // Falls back to 0, meaning no number, when the line data cannot be reserved or the line has
  // none; negative numbers are treated the same way.
  const TDatosLinea* d = ReservaDatosLineas() ? DameDatosLinea(i) : nullptr;
  return d ? std::max(d->numero, 0) : 0;
}

int UltimaLineaEnUso() {
  // Searches down from the full capacity instead of trusting gNumLineas, since free slots may lie
  // between used ones.
  for (int i = gMaxLineas - 1; i >= 0; --i)
    if (gLineas[i].ID != kVacio) return i;
  return -1;
}

}  // namespace

// Checks one slot and does nothing for a free or invalid one. It alters the record: Recorta
// terminates the text fields and cuts their trailing blanks, so that the views and the checks that
// read the raw field see the same text. Other lines may still be untrimmed when this one is
// compared with them.
void CompruebaLineaAsig(int i) {
  if (!gLineas || !EsIndice(i, gMaxLineas) || gLineas[i].ID == kVacio) return;
  TLineaAsig& l = gLineas[i];
  Linea x{i,
          l,
          NumeroDe(i),
          NumeroEnRejilla(TablaTrabajo::Asig, i),
          LeeHoras(l.NHORAS),
          Recorta(l.ASIG),
          Recorta(l.GRUP),
          Recorta(l.PROF),
          Recorta(l.SESI),
          Recorta(l.SESICON),
          {}};
  // Blank rooms stay in the array as empty views, which the room checks skip or count by
  // emptiness.
  for (int k = 0; k < kNumAulas; ++k) x.aulas[k] = Recorta(l.AULA[k]);
  Aplica(kChequeos, x);
  // Runs after the main checks, so a '½' in this line changes the mode for the bracket checks and
  // the following lines, not for the checks just made.
  ActivaMediasHoras(x);
  Aplica(kChequeosParentesis, x);
}

// Validates the whole table. Numbering must come before the checks, which put those numbers in
// their messages and rows, and the error count must be reset before the first check, since the end
// of the function decides by it. The frame and the window are optional; the checks run without
// them.
void CompruebaAsig() {
  if (!gValidarDatos || !gLineas) return;
  MarcoDatosValidacion* marco = MarcoDatosActual();
  VentanaValidacion* ventana = VentanaActual();
  // Done before numbering, so that the walk finds the lines in subject order.
  if (marco && marco->TablaActual() == MarcoDatosValidacion::Tabla::AsigEstruct)
    RecorridoActual().OrdenaLineasPorAsignatura();
  // The walk writes pending edits first, which may add a line.
  NumeraTabla(TablaTrabajo::Asig);
  // Taken after the walk so that a line it added is included. With no line in use the result is -1
  // + 1 = 0 and nothing is checked.
  gNumLineas = UltimaLineaEnUso() + 1;
  gErroresAsig = 0;
  // The heading goes straight to AnadeError: Problema with line -1 would mark the document as
  // having errors although none was found.
  AnadeError(Mensaje("SErrAsig", "EN ASIGNATURAS"), kTablaAsigValidacionLineas, -1, -1);
  // Free slots below the last used line are passed over inside the call.
  for (int i = 0; i < gNumLineas; ++i) CompruebaLineaAsig(i);
  // The filter is offered before the outcome is known, and taken back below only if there were
  // errors and the frame removed an active filter.
  if (marco) marco->MuestraFiltroRapido();
  if (ventana) ventana->HabilitaFiltro(true);
  if (!gErroresAsig) return;
  // QuitaFiltroRapido stands before the window test so that the filter is removed even when no
  // window is installed.
  if (marco && marco->QuitaFiltroRapido() && ventana) ventana->HabilitaFiltro(false);
  if (marco) marco->MuestraPestana(MarcoDatosValidacion::Pestana::Asig);
}
