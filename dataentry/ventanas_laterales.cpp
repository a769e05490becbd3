// The side windows of the data frame (preferences, subject colour,
// connection distribution) and the loading of the preferences window with
// the object under the cursor.

#include "dataentry/ventanas_laterales.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <span>
#include <array>
#include <cstring>
#include <string>

#include "database/datamod.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/pagina_asig.h"
#include "dataentry/pagina_conex.h"
#include "dataentry/pagina_pga.h"
#include "dataentry/pagina_respref.h"
#include "dialogs/datos/distribucion.h"
#include "dialogs/formcolor.h"
#include "dialogs/formdistriconex.h"
#include "dialogs/formpref.h"
#include "engine/cadenas.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/wwdbgrid.h"
#include "shell/config/configuracion.h"
#include "shell/mainform.h"
#include "shell/paneles.h"
#include "shell/traducir.h"

using platform::dbase::RecordView;
using platform::dbase::Table;

namespace {

constexpr std::array<const char*, 5> kCamposAula = {"AULA0", "AULA1", "AULA2", "AULA3", "AULA4"};

// The teacher and room controls the '*' row disables.
constexpr const char* kControlesProf[] = {"wwDBEditNumProf", "wwDBEditNomProf", "wwDBEditMaxHProf",
                                          "wwDBEditMinHProf", "wwDBLookupDepartProf"};
constexpr const char* kControlesAula[] = {"wwDBEditNumAula", "wwDBEditNomAula", "wwDBEditMaxAAula", "wwDBEditEdif"};

// Docked: in PanelInfo, filling it, without a border. A panel narrower
// than the window opens to the window's width, so that it can be used.
void Acopla(QWidget* ventana) {
  if (MainForm) {
    TPaneles& paneles = MainForm->Paneles();
    QWidget* panel = paneles.PanelInfo;
    if (panel->layout()->indexOf(ventana) < 0) panel->layout()->addWidget(ventana);
    paneles.AbrePanelInfoPara(*ventana);
  }
  ventana->show();
}

void Oculta(std::initializer_list<QPointer<QWidget>*> ventanas) {
  for (QPointer<QWidget>* v : ventanas)
    if (*v) (*v)->hide();
}

QWidget* Dueno() { return MainForm ? MainForm->Paneles().PanelInfo : nullptr; }

TFormPref* VentanaPref() { return qobject_cast<TFormPref*>(FormPref.data()); }

bool PaginaConPref(TMarcoDatos::Pagina p) {
  using M = TMarcoDatos;
  return p == M::kProfes || p == M::kGrupos || p == M::kAulas || p == M::kAsig || p == M::kPGA;
}

std::string Recortado(std::string texto) {
  const auto blanco = [](unsigned char c) { return c == ' '; };
  while (!texto.empty() && blanco(texto.back())) texto.pop_back();
  texto.erase(texto.begin(), std::find_if_not(texto.begin(), texto.end(), blanco));
  return texto;
}

// The connection number of a conex.dbf ABREV; kVacio when it names none.
int NumeroConexion(const std::string& abrev) {
  const std::string texto = Recortado(abrev);
  if (texto.empty() || !std::all_of(texto.begin(), texto.end(), [](unsigned char c) { return std::isdigit(c); }))
    return kVacio;
  const int n = std::stoi(texto.substr(0, 4));
  return n >= 1 && n <= kConexionMaxima ? n : kVacio;
}

}  // namespace

// Calls an action of the frame when the current row of a table moves while
// the frame shows a page.
class TMarcoDatos::Laterales::Observador : public platform::dbase::TableObserver {
 public:
  Observador(Table& tabla, TMarcoDatos& marco, void (TMarcoDatos::*accion)(), Pagina pagina)
      : tabla_(tabla), marco_(marco), accion_(accion), pagina_(pagina) {
    tabla_.addObserver(this);
  }
  ~Observador() override { tabla_.removeObserver(this); }
  void rowsInserted(int, int) override {}
  void rowsRemoved(int, int) override {}
  void rowChanged(int) override {}
  void tableReset() override {}
  void currentRowChanged(int) override {
    if (marco_.PaginaActiva() == pagina_) (marco_.*accion_)();
  }

 private:
  Table& tabla_;
  TMarcoDatos& marco_;
  void (TMarcoDatos::*accion_)();
  Pagina pagina_;
};

TMarcoDatos::Laterales::Laterales(TMarcoDatos& marco, TDataMod& datos) : marco_(marco), datos_(datos) {
  Observa(datos_.TablaNomAsg, &TMarcoDatos::MostrarVentanaColor, kNomAsg);
  Observa(datos_.TablaConex, &TMarcoDatos::MostrarVentanaConex, kConex);
  Observa(datos_.TablaProf, &TMarcoDatos::ActualizarVentanaPref, kProfes);
  Observa(datos_.TablaGrup, &TMarcoDatos::ActualizarVentanaPref, kGrupos);
  Observa(datos_.TablaAula, &TMarcoDatos::ActualizarVentanaPref, kAulas);
}

TMarcoDatos::Laterales::~Laterales() = default;

void TMarcoDatos::Laterales::Observa(Table& tabla, void (TMarcoDatos::*accion)(), Pagina pagina) {
  observadores_.push_back(std::make_unique<Observador>(tabla, marco_, accion, pagina));
}

Table& TMarcoDatos::Laterales::TablaNomAsgColores() { return datos_.TablaNomAsg; }
Table& TMarcoDatos::Laterales::TablaConexColores() { return datos_.TablaConex; }

void TMarcoDatos::Laterales::FijaLFlex(const QString& texto) {
  if (auto* l = marco_.findChild<QLabel*>(QStringLiteral("LFlex"))) l->setText(texto);
}

// The window acts on the current conex.dbf row: its lines as the page lists
// them, by the connection's kind as it stands now.
void TMarcoDatos::Laterales::RefiltraLineasConex(const std::string& /*abrev*/, bool /*flexible*/) {
  marco_.Conex().FiltraLineasConex();
  RepintaConex();
}

void TMarcoDatos::Laterales::RepintaConex() {
  if (marco_.DBGridConex) marco_.DBGridConex->viewport()->update();
}

// ---- the frame's side ----

void TMarcoDatos::ConectaVentanasLaterales() {
  laterales_ = std::make_unique<Laterales>(*this, datos_);
  // The lines grids reload the preferences window on every cell move: the
  // room shown is the one of the column under the cursor.
  for (wwDBGrid* rejilla : {paginaAsig_->Rejilla(), RejillaLineas(kProfes), RejillaLineas(kGrupos), RejillaLineas(kAulas)}) {
    connect(rejilla->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, rejilla] {
      if (GridActual == rejilla) ActualizarVentanaPref();
    });
  }
}

void TMarcoDatos::MuestraVentanaDePagina(Pagina pagina) {
  if (!laterales_) return;
  switch (pagina) {
    case kNomAsg:
      MostrarVentanaColor();
      break;
    case kConex:
      MostrarVentanaConex();
      break;
    case kResPref:
      respref_->TabResPrefShow();
      break;
    default:
      MostrarVentanaConex();  // hides it
      MostrarVentanaPref();
      break;
  }
}

void TMarcoDatos::MostrarVentanaPref() {
  Oculta({&FormDistriConex, &FormColorNomAsg, &FormInfoSesion});
  if (!PaginaConPref(PaginaActiva())) {
    Oculta({&FormPref});
    return;
  }
  if (!FormPref) FormPref = new TFormPref(Dueno(), laterales_.get());
  Acopla(FormPref);
  TraducirForm(FormPref);
  VentanaPref()->FormActivate();  // the macro edits follow the options
  FormPref->show();
  ActualizarVentanaPref();
}

void TMarcoDatos::MostrarVentanaColor() {
  Oculta({&FormPref, &FormDistriConex, &FormInfoSesion});
  if (PaginaActiva() != kNomAsg) {
    Oculta({&FormColorNomAsg});
    return;
  }
  if (!FormColorNomAsg) FormColorNomAsg = new TFormColorNomAsg(Dueno(), *laterales_);
  Acopla(FormColorNomAsg);
  static_cast<TFormColorNomAsg*>(FormColorNomAsg.data())->MuestraColores(LeeColoresFila(datos_.TablaNomAsg));
}

void TMarcoDatos::MostrarVentanaConex() {
  if (PaginaActiva() != kConex) {
    Oculta({&FormDistriConex});
    return;
  }
  Oculta({&FormPref, &FormColorNomAsg, &FormInfoSesion});
  if (!FormDistriConex) FormDistriConex = new TFormDistriConex(Dueno(), *laterales_);
  auto* ventana = static_cast<TFormDistriConex*>(FormDistriConex.data());
  TraducirForm(ventana);
  Acopla(ventana);
  laterales_->FijaLFlex(QString());
  Table& conex = datos_.TablaConex;
  if (!conex.active() && conex.exists()) conex.open();
  const std::string abrev = conex.active() && !conex.isEmpty() ? conex.record().asString("ABREV") : std::string();
  const int n = NumeroConexion(abrev);
  if (n == kVacio) {
    ventana->MostrarDistribucion(kVacio);
    return;
  }
  const bool flexible = ConexionFlexible(n);
  ventana->MuestraControlesFlexibles(flexible);
  if (flexible) laterales_->FijaLFlex(marcodatos::Texto("SFlexible", "Flexible"));
  const ColoresFila colores = LeeColoresFila(conex);
  ventana->MuestraColores(colores.hayFondo, colores.fondo, colores.estilo, colores.hayFuente, colores.fuente);
  ventana->MostrarDistribucion(n);
  ventana->Repinta();
}

// The window hidden on the '*' row comes back on the next row: it is
// reloaded on every page that has it, shown or not.
void TMarcoDatos::ActualizarVentanaPref() {
  if (datos_.CargaMasiva || datos_.Validando) return;
  TFormPref* pref = VentanaPref();
  if (!pref || !PaginaConPref(PaginaActiva())) return;
  CargarPref();
  pref->MostrarPref();
}

void TMarcoDatos::CargarPref() {
  TFormPref* pref = VentanaPref();
  if (!pref || TablaEntidad == &datos_.TablaDepart) return;
  ReiniciaPref(pref->datos);
  const Pagina pagina = PaginaActiva();
  if (pagina == kAsig) {
    if (!TablaActual || !GridActual) return;
    if (gNoNuevosNomasgProfGrupAula)
      HabilitaEdicion({"MSuprimirLinea", "MInsertar", "MDuplicarLinea", "MRecuperarLinea"}, true);
    CargarPrefLinea();
    return;
  }
  if (pagina == kPGA) {
    CargarPrefCeldaPGA();
    return;
  }
  if (!TablaActual || !TablaEntidad || !TablaEntidad->active() || TablaEntidad->isEmpty()) return;
  static constexpr std::pair<Pagina, char> kLetras[] = {{kProfes, kPanelProf}, {kGrupos, kPanelGrup}, {kAulas, kPanelAula}};
  const auto letra = std::find_if(std::begin(kLetras), std::end(kLetras), [&](auto p) { return p.first == pagina; });
  if (letra == std::end(kLetras)) return;
  pref->show();
  const std::string abrev = TablaEntidad->record().asString("ABREV");
  // gLineasConFoco: the lines grid is the widget that takes the keys in the
  // frame's window (whether that window is active or not).
  const bool lineasConFoco = GridActual && GridActual->window()->focusWidget() == GridActual;
  if (CargaEntidadPref(pref->datos, letra->second, abrev.c_str()) && lineasConFoco) CargarPrefLinea();
  if (pagina == kGrupos) return;
  const bool asterisco = abrev == "*";
  const bool profes = pagina == kProfes;
  const auto habilita = [this](const char* nombre, bool habilitado) {
    if (auto* control = findChild<QWidget*>(QString::fromLatin1(nombre))) control->setEnabled(habilitado);
  };
  for (const char* nombre : profes ? std::span<const char* const>(kControlesProf) : std::span<const char* const>(kControlesAula))
    habilita(nombre, !asterisco);
  habilita(profes ? "wwDBEditAbrevProf" : "wwDBEditAbrevAula", !asterisco && !gNoNuevosNomasgProfGrupAula);
  if (asterisco) pref->hide();
}

void TMarcoDatos::CargarPrefLinea() {
  TFormPref* pref = VentanaPref();
  Table* tabla = TablaActual;
  if (!pref || !tabla || !tabla->active() || tabla->isEmpty()) return;
  const RecordView fila = tabla->record();
  const int id = fila.asInteger("ID");
  int linea = kVacio;
  for (int i = 0; i < gNumLineas && linea == kVacio; ++i)
    if (const TLineaAsig* l = DameLinea(i); l && l->ID == id && id != kVacio) linea = i;
  TDatosPref& d = pref->datos;
  if (!CargaLineaPref(d, linea, fila.asString("ASIG").c_str())) return;
  CargaEntidadPref(d, kPanelGrup, fila.asString("GRUP").c_str());
  CargaEntidadPref(d, kPanelProf, fila.asString("PROF").c_str());
  // The room of the field under the cursor, whatever columns the grid hides
  // or has moved.
  std::string campoAula = "AULA0";
  if (gAulasAlter) {
    if (!GridActual) return;
    const std::string campo = GridActual->currentField();
    if (std::find(kCamposAula.begin(), kCamposAula.end(), campo) != kCamposAula.end()) campoAula = campo;
  }
  CargaEntidadPref(d, kPanelAula, fila.asString(campoAula).c_str());
}

// The cross table's active cell: its line from memory, with the line's own
// group, teacher and first room.
void TMarcoDatos::CargarPrefCeldaPGA() {
  TFormPref* pref = VentanaPref();
  if (!pref || !PaginaPGA) return;
  const auto [fila, columna] = PaginaPGA->CeldaActiva();
  if (fila < 1 || columna < 1) return;
  const int linea = PaginaPGA->LineaCeldaPGA(fila, columna);
  const TLineaAsig* l = linea == kVacio ? nullptr : DameLinea(linea);
  if (!l) return;
  TDatosPref& d = pref->datos;
  if (!CargaLineaPref(d, linea, l->ASIG)) return;
  CargaEntidadPref(d, kPanelGrup, l->GRUP);
  CargaEntidadPref(d, kPanelProf, l->PROF);
  CargaEntidadPref(d, kPanelAula, l->AULA[0]);
}
