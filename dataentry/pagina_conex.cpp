// The Conex. page of the data frame: conex.dbf written from the engine's
// connections, and the lines of the connection under the cursor.

#include "dataentry/pagina_conex.h"

#include <QLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "database/avisos.h"
#include "database/datamod.h"
#include "dataentry/datos/filtros.h"
#include "dataentry/datos/ordenes.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "engine/claves.h"
#include "engine/modelo.h"
#include "platform/dbase/errors.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/nombrado.h"
#include "platform/widgets/wwdbgrid.h"
#include "platform/widgets/wwdbnavigator.h"
#include "platform/widgets/wwsearchdialog.h"
#include "shell/mainform.h"
#include "shell/traducir.h"

using platform::dbase::Table;
using platform::widgets::Nombrado;
using platform::widgets::wwDBGrid;
using platform::widgets::wwDBNavigator;
using platform::widgets::wwSearchDialog;

namespace dataentry {

namespace {

constexpr std::int32_t kColorMaximo = 16777215;  // white: from here on no colour of its own
constexpr std::int32_t kColorFuenteDefecto = 0;  // black
constexpr std::int32_t kEstilosFondo = 8;
constexpr int kMinConexion = 1;
constexpr int kMaxConexion = 999;

bool TieneLineas(const TConexion& c) { return c.lineas && c.lineas[0] >= 0; }

std::string Abrev(int n) {
  char texto[8];
  std::snprintf(texto, sizeof texto, "%03d", n);
  return texto;
}

// The connection a conex.dbf row names: its ABREV read as 1..999; none for
// an empty or other text (a row added by hand through the navigator).
std::optional<int> ConexionDeAbrev(const std::string& abrev) {
  const auto inicio = abrev.find_first_not_of(' ');
  if (inicio == std::string::npos) return std::nullopt;
  const std::string texto = abrev.substr(inicio, abrev.find_last_not_of(' ') - inicio + 1);
  int n = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (error != std::errc() || fin != texto.data() + texto.size() || n < kMinConexion || n > kMaxConexion)
    return std::nullopt;
  return n;
}

// The defaults a write supplies are stored into the record, so that the
// solution views draw the same colours.
void CompletaColores(TConexion& c, int n) {
  if (c.COLORFONDO >= kColorMaximo) c.COLORFONDO = ColorConexion(n);
  if (c.ESTILOFOND >= kEstilosFondo) c.ESTILOFOND = 0;
  if (c.COLORFUENT >= kColorMaximo) c.COLORFUENT = kColorFuenteDefecto;
}

void AnadeFila(Table& t, int n, const TConexion& c) {
  if (!t.append()) return;
  t.field("ABREV").setString(Abrev(n));
  t.field("COLORFONDO").setString(std::to_string(c.COLORFONDO));
  t.field("ESTILOFOND").setInteger(c.ESTILOFOND);
  t.field("COLORFUENT").setString(std::to_string(c.COLORFUENT));
  t.post();
}

}  // namespace

PaginaConex::PaginaConex(TMarcoDatos& marco, TDataMod& datos, QWidget* padre)
    : QWidget(padre), PaginaMarco(marco, datos) {
  Construye();
}

void PaginaConex::Construye() {
  QWidget* pagina = this;
  pagina->setObjectName(QStringLiteral("TabConex"));
  auto* capa = new QVBoxLayout(pagina);
  auto* cabecera = new QHBoxLayout;
  cabecera->addWidget(Nombrado(new QLabel(pagina), "DBTextConex"));
  cabecera->addWidget(Nombrado(new QLabel(pagina), "LFlex"));
  cabecera->addStretch(1);
  cabecera->addWidget(marcodatos::Navegador(pagina, "wwDBNavigatorConex"));
  capa->addLayout(cabecera);
  DBGridConex = Nombrado(new wwDBGrid(pagina), "DBGridConex");
  capa->addWidget(DBGridConex, 1);
}

// The data source over conex.dbf, its handler, and the header.
void PaginaConex::Enlaza() {
  DataSourceConex.setTable(&datos_.TablaConex);
  DataSourceConex.onDataChange = [this](Table& t, int campo) { DataSourceConexDataChange(t, campo); };
  ConectaConex();
}

// Another connection under the cursor: its lines, renumbered, their keys
// resolved. A row being added names no connection yet and shows none.
void PaginaConex::DataSourceConexDataChange(Table& conex, int campo) {
  if (campo >= 0 || marco_.GridActual != DBGridConex || !marco_.TablaEntidad || !marco_.TablaActual) return;
  if (datos_.CargaMasiva || datos_.Validando || !conex.active()) return;
  FiltraLineasConex();
  AsignaClav();
  marco_.DBGridAsigEstructExit();
}

void PaginaConex::GrabarTablaConex() {
  Table& t = datos_.TablaConex;
  if (!gConexiones) return;
  t.close();
  if (!datos_.VaciaTabla(t)) return;
  try {
    t.open();
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
    return;
  }
  t.disableControls();
  std::optional<CargaMasiva> carga(std::in_place, datos_);
  try {
    for (int n = 0; n < gMaxConexiones; ++n) {
      TConexion& c = gConexiones[n];
      if (!TieneLineas(c) || t.findKey(Abrev(n))) continue;
      CompletaColores(c, n);
      AnadeFila(t, n, c);
    }
  } catch (const platform::dbase::Error& e) {
    database::AvisaError(e.what());
  }
  carga.reset();
  t.first();
  DBGridConex->setVisible(!t.isEmpty());
  t.enableControls();
}

// The lines grid shows the lines of the connection under the cursor: those
// that name it in NCONFLEX when it is flexible, in NCON otherwise.
void PaginaConex::FiltraLineasConex() {
  Table& lineas = datos_.TablaAsigEstruct;
  Table& conex = datos_.TablaConex;
  if (!lineas.active() || !conex.active() || marco_.TablaEntidad != &conex) return;
  const std::string abrev = conex.isEmpty() ? std::string() : conex.record().asString("ABREV");
  const std::optional<int> n = ConexionDeAbrev(abrev);
  const bool flexible = n && ConexionFlexible(*n);
  findChild<QLabel*>(QStringLiteral("DBTextConex"))->setText(DeCp1252(abrev));
  findChild<QLabel*>(QStringLiteral("LFlex"))->setText(flexible ? marcodatos::Texto("SFlexible", "Flexible") : QString());
  lineas.clearFilter();
  lineas.setFilter(n ? dataentry::FiltroY({{flexible ? "NCONFLEX" : "NCON", abrev}}) : dataentry::Filtro({}));
  Table* const actual = marco_.TablaActual;
  marco_.TablaActual = &lineas;
  marco_.OrdenaTablaActual(gOrdenConex);
  lineas.first();
  if (!lineas.isEmpty()) marco_.Renumerar();
  marco_.TablaActual = actual;
}

void PaginaConex::TabConexShow() {
  if (marco_.GridActual == DBGridConex) return;
  marcodatos::OcultaLaterales({&FormColorNomAsg, &FormInfoSesion, &FormPref});
  marco_.DesactivarEdicion();
  Table& lineas = datos_.TablaAsigEstruct;
  marco_.AbreTablas({&lineas, &datos_.TablaConex});
  marco_.TablaActual = &lineas;
  marco_.TablaEntidad = &datos_.TablaConex;
  marco_.OcultarColumnas();
  if (!datos_.TablaConex.active() || datos_.TablaConex.isEmpty()) {
    // No grid of this page is the current one: no command reaches the grid of the page left.
    marco_.GridActual = nullptr;
    DBGridConex->setEnabled(false);
    datos_.CargaMasiva = 0;
    return;
  }
  DBGridConex->setEnabled(true);
  FiltraLineasConex();
  marco_.GridActual = DBGridConex;
  DBGridConex->goToFirstColumn();
}

void PaginaConex::wwNavButton42Click() {
  if (marco_.GridActual) marco_.GridActual->goToFirstColumn();
}

// The header of the page: the navigator over conex.dbf and, at its end, the
// search for a connection number.
void PaginaConex::ConectaConex() {
  auto* navegador = findChild<wwDBNavigator*>(QStringLiteral("wwDBNavigatorConex"));
  navegador->setDataSource(&DataSourceConex);
  navegador->setDeleteQuestion(marcodatos::Texto("SwwBorrarRegistro", "¿Borrar registro actual?"));
  auto* buscar = new QToolButton(navegador);
  buscar->setObjectName(QStringLiteral("wwNavButton42"));
  buscar->setText(QStringLiteral("?"));
  MarcaTextoPropio(buscar);  // a glyph, as the navigator's own buttons
  buscar->setToolTip(QStringLiteral("Buscar conexión"));
  navegador->layout()->addWidget(buscar);
  auto* dialogo = new wwSearchDialog(this);
  dialogo->setObjectName(QStringLiteral("wwSearchDialogConex"));
  dialogo->setWindowTitle(QStringLiteral("Buscar conexión"));
  dialogo->setDataSource(&DataSourceConex);
  dialogo->setSearchField("ABREV", QStringLiteral("Conexión"));
  connect(buscar, &QToolButton::clicked, this, [this, dialogo] {
    dialogo->execute();
    wwNavButton42Click();
  });
}

}  // namespace dataentry
