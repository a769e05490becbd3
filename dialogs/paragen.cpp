/*
 * Moves the general parameters and hour tables between the model's globals and plain copies,
 * checks the copies and stores them. DelModelo takes them; CompruebaCortes, ErroresMarcos and
 * HaySesionesFuera judge them, FuerzaOpciones switches on what the data require, and Guarda writes
 * the lot. ErroresMarcos puts its copies into the globals for a moment, because the check it runs
 * reads them there. Guarda tests nothing beforehand, so the checks come first.
 */
#include "dialogs/paragen.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "dialogs/redimensiona.h"
#include "engine/anillos.h"
#include "engine/busqueda.h"
#include "engine/disponibilidad.h"
#include "engine/grupos_usados.h"
#include "engine/ocupacion.h"
#include "engine/validacion.h"
#include "engine/validacion_enlaces.h"
#include "shell/config/formato_impresion.h"

namespace {

// The option switches and the globals that hold them, in one table.
struct Opcion {
  int ParametrosGenerales::*campo;
  int* global;
};
// Pairing a member with its global lets DelModelo and Guarda walk one table in opposite
// directions; a switch without a row here is neither read nor stored.
const Opcion kOpciones[] = {
    {&ParametrosGenerales::maxHoras, &gMaxHorasDia},
    {&ParametrosGenerales::minHoras, &gMinHorasDia},
    {&ParametrosGenerales::mediasHoras, &gMediasHoras},
    {&ParametrosGenerales::vistaPrGrAs, &gVistaPrGrAs},
    {&ParametrosGenerales::profIndet, &gProfIndet},
    {&ParametrosGenerales::aulaIndet, &gAulaIndet},
    {&ParametrosGenerales::aulasAlter, &gAulasAlter},
    {&ParametrosGenerales::conexFlex, &gConexFlex},
    {&ParametrosGenerales::macrosPref, &gMacrosPref},
    {&ParametrosGenerales::dosMarcos, &gDosMarcos},
    {&ParametrosGenerales::noNuevos, &gNoNuevosNomasgProfGrupAula},
};

bool TieneCondiciones(const TCondicionesPref& c) { return c[0] != '\0'; }

template <typename T>
bool AlgunaConCondiciones(const T* array, int cuenta, int capacidad) {
  if (!array) return false;
  const int n = std::clamp(cuenta, 0, capacidad);
  for (int i = 0; i < n; ++i)
    if (array[i].ID >= 0 && array[i].ID < capacidad && TieneCondiciones(array[i].condiciones)) return true;
  return false;
}

int AulasEscritas(const TLineaAsig& l) {
  return static_cast<int>(std::count_if(std::begin(l.AULA), std::end(l.AULA), [](const char* a) { return a[0] != '\0'; }));
}

int LineasEnUso() { return gLineas ? std::clamp(gNumLineas, 0, gMaxLineas) : 0; }

// Records the rows the validators write, instead of the errors table.
class FilasRecogidas : public DestinoErrores {
 public:
  void AnadeFila(std::string_view texto, std::string_view, int, int) override { filas.emplace_back(texto); }
  void Vacia() override { filas.clear(); }
  std::vector<std::string> filas;
};

// The globals the time-frame check reads, set from the dialog's values for
// the length of the check and given back afterwards, with the check's
// destination in place of the errors table.
class PruebaMarcos {
 public:
  // The members are initialised before this body runs, so they already hold the old globals,
  // tables and destination when the trial values go in.
  PruebaMarcos(const ParametrosGenerales& p, const TablasHorario& t) : antes_(TablasHorario::DelModelo()) {
    std::copy(std::begin(gMarcosUsados), std::end(gMarcosUsados), std::begin(marcosUsados_));
    t.AlModelo();
    gHorasDia = p.horas;
    gMediasHoras = p.mediasHoras;
    gDosMarcos = p.dosMarcos;
    FijaDestinoErrores(&recogidas_);
  }
  ~PruebaMarcos() {
    // The old destination has to go back because recogidas_ dies with this object.
    FijaDestinoErrores(destino_);
    antes_.AlModelo();
    std::copy(std::begin(marcosUsados_), std::end(marcosUsados_), std::begin(gMarcosUsados));
    gHorasDia = horas_;
    gMediasHoras = medias_;
    gDosMarcos = dosMarcos_;
    gEstadoDocumento.RestauraErrores(errores_);
  }
  PruebaMarcos(const PruebaMarcos&) = delete;
  PruebaMarcos& operator=(const PruebaMarcos&) = delete;

  std::vector<std::string> Comprueba() {
    CalculaTiemposMarcos();
    gEstadoDocumento.ErroresVaciados();
    CompruebaMarcosHorarios();
    // gHayErrores decides, not the rows: whatever was gathered while it stays zero is dropped.
    if (!gHayErrores) return {};
    return recogidas_.filas;
  }

 private:
  TablasHorario antes_;
  int marcosUsados_[gCapasOcupacion];
  int horas_ = gHorasDia, medias_ = gMediasHoras, dosMarcos_ = gDosMarcos, errores_ = gHayErrores;
  DestinoErrores* destino_ = DestinoErroresActual();
  FilasRecogidas recogidas_;
};

// Must run while gHorasDia still holds the old hours. Going from 6 hours to 5, position 23 is day
// 1, half-slot 11, beyond the 10 half-slots left, and is taken out; position 27 is day 2,
// half-slot 3, and stays if day 2 does.
void QuitaSesionesFuera(int dias, int horas) {
  if (!gSesiones) return;
  const int n = std::clamp(gUltimaSesion + 1, 0, gMaxSesiones);
  for (int s = 0; s < n; ++s) {
    // Fetched afresh each turn, so a session that an earlier SacaAnillo left without a position is
    // skipped.
    const TSesion* sesion = DameSesion(s);
    if (sesion && sesion->posicion >= 0 && PosicionRedimensionada(sesion->posicion, gHorasDia, dias, horas) < 0)
      SacaAnillo(s);
  }
}

// Sessions and grids are measured by the old gNumDias and gHorasDia, so the new shape is stored
// only after both calls. It must lie within Redimensiona's limits, outside which no grid is
// re-laid.
void CambiaForma(int dias, int horas) {
  QuitaSesionesFuera(dias, horas);
  Redimensiona(dias, horas);
  gNumDias = dias;
  gHorasDia = horas;
  FormatosDiaEntero();
  gEstadoDocumento.CambioDeDatos();
}

}  // namespace

ParametrosGenerales ParametrosGenerales::DelModelo() {
  ParametrosGenerales p;
  p.dias = gNumDias;
  p.horas = gHorasDia;
  std::copy(std::begin(gCortes), std::end(gCortes), p.cortes.begin());
  for (const Opcion& o : kOpciones) p.*o.campo = *o.global;
  return p;
}

TablasHorario TablasHorario::DelModelo() {
  TablasHorario t;
  std::memcpy(t.horas, gTablaHoras, sizeof t.horas);
  std::memcpy(t.textos, gTextosDiaHora, sizeof t.textos);
  return t;
}

void TablasHorario::AlModelo() const {
  std::memcpy(gTablaHoras, horas, sizeof horas);
  std::memcpy(gTextosDiaHora, textos, sizeof textos);
}

// The first pass refuses a filled cut after an empty one, so the second may stop at the first
// empty one. In a day of 6 hours, cuts 2 and 4 pass, 4 and 4 are Desordenados, and 2 and 6 are
// FueraDelDia.
FalloCortes CompruebaCortes(const std::array<int, kNumCortes>& cortes, int horas) {
  for (int k = 0; k + 1 < kNumCortes; ++k)
    if (cortes[k] <= 0 && std::any_of(cortes.begin() + k + 1, cortes.end(), [](int c) { return c > 0; }))
      return FalloCortes::NoAcumulados;
  int anterior = 0;
  for (int c : cortes) {
    if (c <= 0) break;
    if (c <= anterior) return FalloCortes::Desordenados;
    if (c >= horas) return FalloCortes::FueraDelDia;
    anterior = c;
  }
  return FalloCortes::Ninguno;
}

std::vector<std::string> ErroresMarcos(const ParametrosGenerales& p, const TablasHorario& t) {
  PruebaMarcos prueba(p, t);
  return prueba.Comprueba();
}

bool HaySesionesFuera(int dias, int horas) {
  if (!gSesiones) return false;
  const int n = std::clamp(gUltimaSesion + 1, 0, gMaxSesiones);
  for (int s = 0; s < n; ++s) {
    const TSesion* sesion = DameSesion(s);
    if (sesion && sesion->posicion >= 0 && PosicionRedimensionada(sesion->posicion, gHorasDia, dias, horas) < 0)
      return true;
  }
  return false;
}

// Only switches options on: one already set stays set even when the data do not need it.
void FuerzaOpciones(ParametrosGenerales& p) {
  const int n = LineasEnUso();
  for (int i = 0; i < n; ++i) {
    TLineaAsig& l = gLineas[i];
    if (l.ID < 0 || l.ID >= gMaxLineas) continue;
    const int aulas = AulasEscritas(l);
    if (aulas >= 2) {
      // Settled before the tests below, so a line with two rooms switches on aulasAlter and,
      // through IdAula, aulaIndet as well.
      l.IdAula = kIndeterminado;
    } else {
      l.IdAula = BuscaEntidad(gAulas, gNumAulas, l.AULA[0], -1);
    }
    if (aulas >= 2) p.aulasAlter = 1;
    if (l.IdAula == kIndeterminado) p.aulaIndet = 1;
    if (l.IdProfe == kIndeterminado) p.profIndet = 1;
    if (l.NCONFLEX < kIndeterminado) p.conexFlex = 1;
    if (TieneCondiciones(l.condiciones)) p.macrosPref = 1;
  }
  if (AlgunaConCondiciones(gProfes, gNumProfes, gMaxProfes) || AlgunaConCondiciones(gGrupos, gNumGrupos, gMaxGrupos) ||
      AlgunaConCondiciones(gAulas, gNumAulas, gMaxAulas))
    p.macrosPref = 1;
}

// The shape is compared while the globals still hold the old one, and the bands are rebuilt once
// tables and shape are in place. The errors list is emptied before the time-frame check so that
// the rows it writes remain.
void Guarda(const ParametrosGenerales& p, const TablasHorario& t) {
  std::copy(p.cortes.begin(), p.cortes.end(), std::begin(gCortes));
  for (const Opcion& o : kOpciones) *o.global = p.*o.campo;
  t.AlModelo();
  if (p.dias != gNumDias || p.horas != gHorasDia) CambiaForma(p.dias, p.horas);
  ReconstruyeBloques();
  LimpiarErrores();
  AsignaClav();
  CompruebaMarcosHorarios();
}
