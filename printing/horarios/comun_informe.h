// What the two timetable reports (all entities in one grid, one timetable
// per entity) are both made of: the pools of report items shown per row,
// the header with the logo and the elements the layout's header slots
// place, and the cells: which sessions a cell holds, how a session over
// several periods becomes one cell, and what each line of a cell prints.
//
// Guarantees: nothing is created while rows print; every row first hides
// the cells it may show, so nothing of an earlier row remains; every cell
// printed is told, with its reach and its texts, to the report (which
// declares them as a table for the row-wise exports). A cell's
// texts and line backgrounds are cut 4 pixels inside its rectangle. Session
// and entity indices are checked before use: a session of another entity
// writes nothing, a cell that does not exist writes nothing.
// Expects: the GUI thread; the engine model as the solution frame left it;
// the report (and its bands) outlive the objects made here.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "printing/estilo/estilo.h"
#include "printing/horarios/datos/columnas.h"
#include "printing/report/pagelist.h"
#include "printing/report/report.h"
#include "solutions/datos/sesiones_dia.h"
#include "solutions/datos/vista.h"

struct ElementoCelda;
struct CeldaElemento;
struct TTextoLibre;
class QWidget;

inline const QColor kPlata(192, 192, 192);
inline const QColor kGranate(128, 0, 0);
inline constexpr int kMargenEtiqueta = 4;  // texts end this far inside their cell
inline constexpr int kCeldaPorDefecto = 100;  // cell width of a layout without one

// What a report of a view kind prints with: the layout, the kind's word in
// the title (as the settings hold it now) and the header elements the kind
// never prints (null: no more).
struct TipoInforme {
  TTipoVista vista;
  TipoFormato formato;
  const char* titulo;
  std::array<const char*, 3> ocultos;
};

// The kind of a view, or null for none.
const TipoInforme* TipoDe(TTipoVista vista);

// Items made once and shown per row or page: the n-th taken is enabled,
// the rest stay hidden.
template <class T>
class Reserva {
 public:
  T& Nuevo(report::Band& banda) {
    T& item = banda.add<T>();
    item.enabled = false;
    items_.push_back(&item);
    return item;
  }
  T& operator[](std::size_t i) { return *items_[i]; }
  std::size_t size() const { return items_.size(); }
  void Oculta() {
    for (T* i : items_) i->enabled = false;
  }

 private:
  std::vector<T*> items_;
};

// What a label of ancho report pixels prints of a text in that font: the
// whole text where it fits, else its longest beginning followed by "…",
// never a text cut inside a letter at the label's edge.
QString TextoQueCabe(const QString& texto, const QFont& fuente, double ancho);

// A new label of a band, made as every caption and cell text is: fixed
// size, no frame, left-aligned, transparent.
report::Label& AnadirEtiquetaBanda(Reserva<report::Label>& reserva, report::Band& banda, QRectF lugar);

// A new rectangle of a band, drawn as the layout's lines ask.
report::Shape& AnadirFormaBanda(Reserva<report::Shape>& reserva, report::Band& banda, const TFormatoHorario& f,
                                QRectF lugar, QColor relleno, Qt::BrushStyle estilo);

// The paper, margins and report columns of a layout; columns side by side
// are 5 mm apart.
report::PageSetup PaginaDeFormato(const TFormatoHorario& f, int columnas);

// Lays a report out under the hourglass and shows it in the preview, or
// the reason it cannot be printed; then the layout's colour option gets
// back enColorAntes, its value before the print options were asked.
void MuestraInforme(const std::function<std::optional<report::PageList>(QString* error)>& paginas,
                    TFormatoHorario& formato, std::uint8_t enColorAntes, QWidget* parent);

// The header of a report on a band: the logo at the top left, the
// program's caption and the centre (always printed, at their own places
// unless a slot names them), the title and the page number (printed only
// where a slot names them), and what the report adds. Each element a slot
// names goes to the slot's place, 80 pixels right of the logo, in the
// slot's font.
class TCabeceraInforme {
  // First: the labels below are made on them.
  report::Band& banda_;
  const TFormatoHorario& f_;

 public:
  TCabeceraInforme(report::Band& banda, const TFormatoHorario& f, const QString& centro, const QString& titulo);

  report::Label& LabVelmarin;
  report::Label& LabCentro;
  report::Label& LabTitulo;
  report::SystemField& QRSysData1;  // the page number

  // Adds an element the report prints where a slot names it (hidden until
  // then); `muestra` is the text its width is measured with.
  template <class T>
  T& Anade(const char* codigo, const QString& muestra) {
    T& item = banda_.add<T>();
    item.enabled = false;
    elementos_.push_back({codigo, &item, muestra});
    return item;
  }

  // Places the elements the slots name; with a limit (the report column's
  // width) each reaches it and nothing passes it: a label starting beyond
  // it is not printed.
  void Coloca(double limite = 0);

 private:
  struct Elemento {
    const char* codigo;
    report::Label* label;
    QString muestra;
  };
  report::Label& Nueva(const QString& texto, double arriba, const QFont& fuente);

  std::vector<Elemento> elementos_;
};

// Which sessions, free texts and preference codes the cells of one
// entity's timetable print, for either report: the report places the cells
// (LugarCelda), says which exist on the page being printed (CeldaDe,
// EnPagina) and whose timetable it is (Entidad).
class TCeldasInforme {
 public:
  // The pools of one cell: its rectangle, a background per line and, per
  // line, a label per element slot up to the last used, then the
  // whole-line label.
  struct Celda {
    report::Shape* rect = nullptr;
    std::size_t primerFondo = 0, primeraEtiqueta = 0;
  };
  using SesionesSemana = std::array<TSesionesCelda, kDiasSemana>;

  virtual ~TCeldasInforme() = default;

 protected:
  // What the one-timetable report does otherwise: it writes "HorD", and
  // its draft mode prints no subject colours.
  struct Variante {
    bool horaDelDia = false;
    bool colorEnBorrador = true;
  };
  TCeldasInforme(TTipoVista vista, TFormatoHorario& f, const TFiltroMarcos& verMarcosAula, Variante variante);

  virtual Celda* CeldaDe(int marco, int dia, int franja) = 0;
  virtual bool EnPagina(int marco, int dia, int franja) const = 0;
  // Where the cell of (marco, dia, franja) lies when it reaches down to or
  // across to the half-slot `hasta` of the same day.
  virtual QRectF LugarCelda(int marco, int dia, int franja, int hasta) const = 0;
  virtual int Entidad() const = 0;
  // A cell just printed, reaching down to or across to the half-slot
  // `hasta`, and what it shows: its lines, the texts of a line one space
  // apart (empty for an empty cell).
  virtual void CeldaImpresa(int marco, int dia, int franja, int hasta, const QString& texto) = 0;

  // The last slot with an element (J), from the layout.
  void BuscaUltimoElemento();
  // The pools of a cell, in three passes so that each prints over the one
  // before: rectangles, then line backgrounds, then texts.
  Celda NuevoRect(report::Band& banda, int marco);
  void NuevosFondos(report::Band& banda, Celda& celda);
  void NuevasEtiquetas(report::Band& banda, Celda& celda);
  void OcultaCeldas();
  SesionesSemana Recoge(int entidad) const;
  // One cell of the row or timetable being printed.
  void ImprimeCelda(int marco, int dia, int franja, const SesionesSemana& sesiones);
  int Lineas() const { return std::clamp(f_.NumLineas, 1, kElementosFormato); }
  // The session a cell shows in a frame.
  int Capa(int marco, int dia, int franja, const SesionesSemana& s) const {
    return SesionMostrada(s[static_cast<std::size_t>(dia)], vista_, verMarcosAula_, marco, franja);
  }

  TTipoVista vista_;
  TFormatoHorario& f_;
  const TEntidad* array_;
  TFranjasInforme franjas_;
  int ultimoElemento_ = -1;  // J: the last slot with an element
  // How much a report grew its cells beyond the layout's to fill the page:
  // the element rectangles and the cell lines grow with them.
  double escalaAncho_ = 1, escalaAlto_ = 1;

 private:
  int EtiquetasPorLinea() const { return ultimoElemento_ + 2; }
  std::size_t EtiquetaDe(const Celda& celda, int linea, int slot) const {
    return celda.primeraEtiqueta + static_cast<std::size_t>(linea * EtiquetasPorLinea() + slot);
  }
  std::size_t LineaEntera(const Celda& celda, int linea) const {
    return EtiquetaDe(celda, linea, ultimoElemento_ + 1);
  }
  int UltimaCubierta(int marco, int dia, int franja, int sesion, const SesionesSemana& s) const;
  bool CubiertaAntes(int marco, int dia, int franja, int sesion, const SesionesSemana& s) const;
  bool OtroMarcoOcupa(int dia, int franja, const SesionesSemana& s) const;
  void ColocaLineas(const Celda& celda, const QRectF& lugar);
  void ColocaCelda(Celda& celda, int marco, int dia, int franja, int hasta, const SesionesSemana& s);
  QString TextoCelda(const Celda& celda);
  void Sesiones(int marco, int dia, int franja, int sesion, const SesionesSemana& s, int& linea);
  void TextoLibre(const Celda& celda, const TTextoLibre& t, int linea);
  int LlenarCelda(int sesion, int dia, int franja, int linea);
  QString TextoElemento(const ElementoCelda& e, const CeldaElemento& celda) const;

  TFiltroMarcos verMarcosAula_;
  Variante variante_;
  Reserva<report::Shape> rects_, fondos_;
  Reserva<report::Label> etiquetas_;
  // Each element label's text before it was shortened to the label: what
  // the report's table (and the exports that read it) keeps.
  std::vector<QString> completos_;
};
