// The Conex. and Coment. pages of the data frame: conex.dbf written from the
// engine's connections, the lines of the connection under the cursor, and
// the general comment of the timetable.

#include <QLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "database/avisos.h"
#include "database/datamod.h"
#include "dataentry/filtros.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "dataentry/ordenes.h"
#include "engine/modelo.h"
#include "platform/dbase/errors.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/dbnavigator.h"
#include "platform/widgets/limite_memo.h"
#include "platform/widgets/searchdialog.h"
#include "shell/mainform.h"
#include "shell/paneles.h"
#include "shell/traducir.h"

using platform::dbase::Table;
using platform::widgets::LimitadorMemo;
using platform::widgets::wwDBNavigator;
using platform::widgets::wwSearchDialog;

namespace {

constexpr std::int32_t kColorMaximo = 16777215;  // white: from here on no colour of its own
constexpr std::int32_t kColorFuenteDefecto = 0;  // black
constexpr std::int32_t kEstilosFondo = 8;
constexpr int kMinConexion = 1;
constexpr int kMaxConexion = 999;
constexpr int kLongMemo = 1190;  // what the comment buffer keeps of the memo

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

bool Flexible(int n) { return gConexiones && gConexiones[n].tipo != TConexion::kNormal; }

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

void OcultaLaterales(std::initializer_list<QPointer<QWidget>*> laterales) {
  for (QPointer<QWidget>* lateral : laterales)
    if (*lateral) (*lateral)->hide();
}

// The Coment. page has nothing to print (the print button follows its item)
// and no grid font to choose.
void SinImprimir(TMarcoBase& marco) {
  marco.Ofrece({"MImprimir"}, false);
  if (!MainForm) return;
  TPaneles& paneles = MainForm->Paneles();
  paneles.OvcFontComboBox->hide();
  paneles.OvcComboSizeFontBox->hide();
}

void AvisaComentarioLargo() {
  const std::string texto = database::TextoConValores(
      "SComentarioLargo",
      ACp1252(QStringLiteral("El comentario admite %s caracteres como máximo: se ha cortado lo que sobraba.")).c_str(),
      {std::to_string(kLongMemo)});
  platform::ui().messageBox(marcodatos::TextoCp1252("SAtencion", "Atención"), texto, platform::Icon::Warning,
                            platform::Buttons::Ok);
}

QString TextoComentario() {
  const std::size_t largo = strnlen(gComentarioGeneral, sizeof gComentarioGeneral);
  QString texto = DeCp1252(std::string_view(gComentarioGeneral, largo));
  // A text that ends with a line break would show an empty last line.
  if (texto.endsWith(QStringLiteral("\r\n"))) {
    texto.chop(2);
  } else if (texto.endsWith(QLatin1Char('\n'))) {
    texto.chop(1);
  }
  return texto;
}

}  // namespace

// ---- Conex. ----

void TMarcoDatos::GrabarTablaConex() {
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
  datos_.CargaMasiva = 1;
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
  datos_.CargaMasiva = 0;
  t.first();
  DBGridConex->setVisible(!t.isEmpty());
  t.enableControls();
}

// The lines grid shows the lines of the connection under the cursor: those
// that name it in NCONFLEX when it is flexible, in NCON otherwise.
void TMarcoDatos::FiltraLineasConex() {
  Table& lineas = datos_.TablaAsigEstruct;
  Table& conex = datos_.TablaConex;
  if (!lineas.active() || !conex.active() || TablaEntidad != &conex) return;
  const std::string abrev = conex.isEmpty() ? std::string() : conex.record().asString("ABREV");
  const std::optional<int> n = ConexionDeAbrev(abrev);
  const bool flexible = n && Flexible(*n);
  findChild<QLabel*>(QStringLiteral("DBTextConex"))->setText(DeCp1252(abrev));
  findChild<QLabel*>(QStringLiteral("LFlex"))->setText(flexible ? marcodatos::Texto("SFlexible", "Flexible") : QString());
  lineas.clearFilter();
  lineas.setFilter(n ? dataentry::FiltroY({{flexible ? "NCONFLEX" : "NCON", abrev}}) : dataentry::Filtro({}));
  Table* const actual = TablaActual;
  TablaActual = &lineas;
  OrdenaTablaActual(gOrdenConex);
  lineas.first();
  if (!lineas.isEmpty()) Renumerar();
  TablaActual = actual;
}

void TMarcoDatos::TabConexShow() {
  if (GridActual == DBGridConex) return;
  OcultaLaterales({&FormColorNomAsg, &FormInfoSesion, &FormPref});
  DesactivarEdicion();
  Table& lineas = datos_.TablaAsigEstruct;
  AbreTablas({&lineas, &datos_.TablaConex});
  TablaActual = &lineas;
  TablaEntidad = &datos_.TablaConex;
  OcultarColumnas();
  if (!datos_.TablaConex.active() || datos_.TablaConex.isEmpty()) {
    // No grid of this page is the current one: no command reaches the grid of the page left.
    GridActual = nullptr;
    DBGridConex->setEnabled(false);
    datos_.CargaMasiva = 0;
    return;
  }
  DBGridConex->setEnabled(true);
  FiltraLineasConex();
  GridActual = DBGridConex;
  DBGridConex->goToFirstColumn();
}

void TMarcoDatos::wwNavButton42Click() {
  if (GridActual) GridActual->goToFirstColumn();
}

// The header of the page: the navigator over conex.dbf and, at its end, the
// search for a connection number.
void TMarcoDatos::ConectaConex() {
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
  // The memo keeps what the comment buffer can: typing stops at the limit,
  // and what a paste brings beyond it is cut, with a word to the planner.
  limitadorComentario_ = new LimitadorMemo(MemoComent, {.maxBytes = kLongMemo});
  limitadorComentario_->AlCortar = AvisaComentarioLargo;
}

// ---- Coment. ----

void TMarcoDatos::TabComentShow() {
  TablaActual = nullptr;
  TablaEntidad = nullptr;
  GridActual = nullptr;
  DesactivarEdicion();
  OcultaLaterales({&FormDistriConex, &FormColorNomAsg, &FormInfoSesion, &FormPref});
  SinImprimir(*this);
  limitadorComentario_->FijaTexto(TextoComentario());
}
