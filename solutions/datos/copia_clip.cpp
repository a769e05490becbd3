#include "solutions/datos/copia_clip.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "engine/cadenas.h"
#include "engine/claves.h"
#include "engine/nombresdias.h"
#include "engine/textoslibres.h"
#include "solutions/datos/elementos.h"
#include "solutions/datos/filtro_horarios.h"
#include "solutions/datos/rejilla.h"
#include "solutions/datos/sesiones_dia.h"

namespace {

constexpr char kTab = '\t';
constexpr char kFinLinea = '\n';
constexpr char kSeparadorCopiaClip = ' ';  // between the elements of a cell
constexpr std::string_view kMarcaInicio = "PINICIO";
constexpr std::string_view kMarcaFin = "PFIN";

// The two halves of an hour: the lines of a cell written for each.
enum class Mitad { Primera, Segunda };
constexpr Mitad kMitades[] = {Mitad::Primera, Mitad::Segunda};

using SesionesSemana = std::array<TSesionesCelda, kDiasSemana>;

int DiasSemana() { return std::clamp(gNumDias, 0, kDiasSemana); }

// A line ends where its last tab stood.
void TerminaLinea(std::string& texto) {
  if (!texto.empty() && texto.back() == kTab)
    texto.back() = kFinLinea;
  else
    texto += kFinLinea;
}

void Tabuladores(std::string& texto, int n) { texto.append(static_cast<std::size_t>(std::max(n, 0)), kTab); }

std::string_view NombreDiaCopiaClip(int dia) { return TextoCampo(gNombresDias[dia]); }

// The label of the hour's first half-hour row, first time frame.
std::string_view EtiquetaHora(int hora) { return TextoCampo(gTablaHoras[0][2 * (hora - 1)].etiqueta); }

// Line k of a free text; the fifth keeps the text's time frame in its last
// byte, which is no part of the line.
std::string_view LineaTextoLibre(const TTextoLibre& texto, int k) {
  if (k < 0 || k >= kLineasTextoLibre) return {};
  const char* linea = texto.lineas[k];
  return {linea, strnlen(linea, kLongLineaTextoLibre - 1)};
}

// The index of the entity whose ID is id among those in use; -1 for none.
int EntidadDeId(const TEntidad* array, int cuenta, int id) {
  if (id == kVacio || id == kIndeterminado) return -1;
  for (int i = 0; i < cuenta; ++i)
    if (array[i].ID == id) return i;
  return -1;
}

class Copia {
 public:
  Copia(TTipoVista vista, const TFormatoHorario& formato, int actual, const TOpcionesClip& op)
      : vista_(vista), formato_(formato), op_(op), array_(ArrayVista(vista)), cuenta_(NumEntidadesVista(vista)),
        dias_(DiasSemana()) {
    AcotaFormatoRejilla(formato_);
    if (actual >= 0 && actual < cuenta_) abrevActual_ = TextoCampo(array_[actual].ABREV);
  }

  std::string Texto(std::span<const int> ids) {
    if (!array_) return texto_;
    if (!EsVistaIndividual(vista_)) CabecerasTodas();
    int n = 0;
    for (int id : ids) {
      const int e = EntidadDeId(array_, cuenta_, id);
      if (e < 0) continue;
      if (!Copiada(++n, array_[e])) continue;
      if (EsVistaIndividual(vista_))
        Horario(e);
      else
        FilaTodas(e);
    }
    if (EsVistaIndividual(vista_)) LineaVacia();
    gPrimeraMedia = 1;
    return std::move(texto_);
  }

 private:
  // ---- which timetables ----

  bool Copiada(int n, const TEntidad& e) const {
    const std::string_view abrev = TextoCampo(e.ABREV);
    if (!EnRangoHorarios(op_.desde, op_.hasta, n)) return false;
    if (Escrito(op_.abreviaturas) && !ListaNombraAbreviatura(op_.abreviaturas, abrev)) return false;
    if (op_.soloActual && abrev != abrevActual_) return false;
    const bool profes = ClaseVista(vista_) == kVistaProfe;
    return !profes || !Escrito(op_.departamento) || ProfeDeDepartamento(e, op_.departamento);
  }

  // ---- cells ----

  // Text lines of a cell in each half of the hour: in half-hour mode the
  // layout's lines are shared between the halves, the first taking the odd
  // one; otherwise the first half takes them all.
  int Lineas(Mitad mitad) const {
    const int n = formato_.NumLineas;
    if (!gMediasHoras) return mitad == Mitad::Primera ? n : 0;
    return mitad == Mitad::Primera ? (n + 1) / 2 : n / 2;
  }

  SesionesSemana Sesiones(int entidad) const {
    SesionesSemana s{};
    for (int d = 0; d < dias_; ++d) s[static_cast<std::size_t>(d)] = RecogeSesionesDia(vista_, entidad, d);
    return s;
  }

  // Line `linea` of the cell of hour `hora` (from 1), ending with its tab.
  void Celda(const VistaCelda& v, const SesionesSemana& sesiones, int dia, int hora, Mitad mitad, int linea) {
    const int media = 2 * (hora - 1) + (mitad == Mitad::Primera ? 0 : 1);
    const int sesion = sesiones[static_cast<std::size_t>(dia)].En(0, media);
    if (sesion >= 0) {
      gPrimeraMedia = mitad == Mitad::Primera ? 1 : 0;
      if (TextoCeldaClip(v, sesion, celda_, kTab, kSeparadorCopiaClip, linea, hora, dia) == 1)
        texto_ += celda_;
      else
        texto_ += kTab;
      return;
    }
    if (const TTextoLibre* libre = DameTextoLibre(BuscaTextoLibre(dia, media, v.entidades, v.entidad)))
      texto_ += LineaTextoLibre(*libre, linea);
    texto_ += kTab;
  }

  // ---- one timetable per entity ----

  void LineaMarcada(std::string_view inicio) {
    texto_ += inicio;
    Tabuladores(texto_, dias_);
    TerminaLinea(texto_);
  }

  void LineaVacia() { LineaMarcada({}); }

  void Horario(int entidad) {
    const VistaCelda v{&formato_, array_, entidad};
    if (op_.marcas) LineaMarcada(kMarcaInicio);
    if (op_.identificador) LineaMarcada(TextoCampo(array_[entidad].ABREV));
    if (op_.dias) CabeceraDias();
    const SesionesSemana sesiones = Sesiones(entidad);
    for (int hora = formato_.HoraDesde; hora <= formato_.HoraHasta; ++hora)
      for (Mitad mitad : kMitades)
        for (int linea = 0; linea < Lineas(mitad); ++linea) {
          if (op_.horas) {
            if (mitad == Mitad::Primera && linea == 0) texto_ += EtiquetaHora(hora);
            texto_ += kTab;
          }
          for (int d = 0; d < dias_; ++d) Celda(v, sesiones, d, hora, mitad, linea);
          TerminaLinea(texto_);
        }
    if (op_.marcas) LineaMarcada(kMarcaFin);
  }

  void CabeceraDias() {
    if (op_.horas) texto_ += kTab;
    for (int d = 0; d < dias_; ++d) {
      texto_ += NombreDiaCopiaClip(d);
      texto_ += kTab;
    }
    TerminaLinea(texto_);
  }

  // ---- one row per entity ----

  void CabecerasTodas() {
    const int horas = formato_.HoraHasta - formato_.HoraDesde + 1;
    if (op_.dias) {
      texto_ += kTab;
      for (int d = 0; d < dias_; ++d) {
        texto_ += NombreDiaCopiaClip(d);
        Tabuladores(texto_, horas);
      }
      TerminaLinea(texto_);
    }
    if (!op_.horas) return;
    texto_ += kTab;
    for (int d = 0; d < dias_; ++d)
      for (int hora = formato_.HoraDesde; hora <= formato_.HoraHasta; ++hora) {
        texto_ += EtiquetaHora(hora);
        texto_ += kTab;
      }
    TerminaLinea(texto_);
  }

  // Unlike the heading lines, an entity's lines keep their last tab: the
  // line end follows it.
  void FilaTodas(int entidad) {
    const VistaCelda v{&formato_, array_, entidad};
    const SesionesSemana sesiones = Sesiones(entidad);
    bool primera = true;
    for (Mitad mitad : kMitades)
      for (int linea = 0; linea < Lineas(mitad); ++linea) {
        if (primera) texto_ += NombreFilaVista(vista_, array_[entidad]);
        primera = false;
        texto_ += kTab;
        for (int d = 0; d < dias_; ++d)
          for (int hora = formato_.HoraDesde; hora <= formato_.HoraHasta; ++hora)
            Celda(v, sesiones, d, hora, mitad, linea);
        texto_ += kFinLinea;
      }
  }

  TTipoVista vista_;
  TFormatoHorario formato_;  // a copy: its shown hours are clamped here
  const TOpcionesClip& op_;
  TEntidad* array_;
  int cuenta_;
  int dias_;
  std::string abrevActual_;
  std::string texto_;
  std::string celda_;
};

}  // namespace

std::string TextoClipHorarios(TTipoVista vista, const TFormatoHorario& formato, std::span<const int> ids,
                              int actual, const TOpcionesClip& opciones) {
  return Copia(vista, formato, actual, opciones).Texto(ids);
}
