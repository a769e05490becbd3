// The "Resumen de pref." page of the data frame: the preference summary of
// the subjects, groups, teachers and rooms the four patterns choose.

#include "dataentry/pagina_respref.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "database/datamod.h"
#include "database/reglas_comun.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "engine/disponibilidad.h"
#include "engine/modelo.h"
#include "engine/nombresdias.h"
#include "platform/qt/texto_qt.h"
#include "shell/config/configuracion.h"
#include "shell/mainform.h"
#include "shell/paneles.h"

using platform::dbase::Table;

namespace dataentry {

namespace {

// Longest pattern passed on, in CP1252 bytes: of 12 characters typed, the first 10 count.
constexpr int kLongPatronResumen = 10;

// The summary's buttons (Tag 1..4) and look-up boxes.
struct BotonResumen {
  // The name is the widget's object name, and tag is stored as the button's "Tag" property, which
  // BResPrefClick reads to choose the kind of summary.
  const char* nombre;
  const char* texto;
  int tag;
};
constexpr BotonResumen kBotonesResumen[] = {{"BPrefAsig", "Asignaturas", 1},
                                            {"BPrefGrup", "Grupos", 2},
                                            {"BPrefProf", "Profesores", 3},
                                            {"BPrefAula", "Aulas", 4}};
struct CajaResumen {
  const char* nombre;
  const char* etiqueta;
  // A pointer to member lets the table of boxes be constant; it is resolved against datos_ each
  // time the page is entered.
  Table TDataMod::*lista;
};
// The order is fixed: BResPrefClick takes box i as pattern i and passes them on as subject, group,
// teacher and room. Swapping two rows would apply a pattern to the wrong kind of record.
constexpr CajaResumen kCajasResumen[] = {{"wwDBLookupComboDlgNomAsg1", "Asig:", &TDataMod::TablaNomAsgList},
                                         {"wwDBLookupComboDlgGrupos1", "Grupo:", &TDataMod::TablaGrupList},
                                         {"wwDBLookupComboDlgProfes1", "Profesor:", &TDataMod::TablaProfList},
                                         {"wwDBLookupComboDlgAulas1", "Aula:", &TDataMod::TablaAulaList}};

}  // namespace

// The summary, with the buttons and the look-up boxes above it.
PaginaResPref::PaginaResPref(TMarcoDatos& marco, TDataMod& datos, QWidget* padre)
    : QWidget(padre), PaginaMarco(marco, datos) {
  setObjectName(QStringLiteral("TabResPref"));
  QWidget* pagina = this;
  auto* capa = new QVBoxLayout(pagina);
  auto* resumen = new QTableWidget(pagina);
  // The table and the boxes are not kept in fields; the other methods find them by these object
  // names.
  resumen->setObjectName(QStringLiteral("SGResPref"));
  capa->addWidget(resumen);
  auto* cajas = new QHBoxLayout;
  for (const CajaResumen& c : kCajasResumen) {
    cajas->addWidget(new QLabel(QString::fromUtf8(c.etiqueta), pagina));
    auto* caja = new QComboBox(pagina);
    caja->setObjectName(QString::fromLatin1(c.nombre));
    // Editable, so that a pattern that is not in the list can be typed.
    caja->setEditable(true);
    cajas->addWidget(caja, 1);
  }
  auto* botones = new QHBoxLayout;
  for (const BotonResumen& b : kBotonesResumen) {
    auto* boton = new QPushButton(QString::fromUtf8(b.texto), pagina);
    boton->setObjectName(QString::fromLatin1(b.nombre));
    boton->setProperty("Tag", b.tag);
    connect(boton, &QPushButton::clicked, this, [this, boton] { BResPrefClick(boton); });
    botones->addWidget(boton);
  }
  botones->addStretch(1);
  // The table is already in the layout, so inserting at 0 and then at 1 gives buttons, boxes and
  // table from top to bottom.
  capa->insertLayout(0, botones);
  capa->insertLayout(1, cajas);
}

void PaginaResPref::TabResPrefShow() {
  marco_.TablaActual = nullptr;
  marco_.GridActual = nullptr;
  marco_.DesactivarEdicion();
  // MuestraVentanaDePagina does nothing else for this page, so the side windows of the page left
  // behind have to be hidden here.
  marcodatos::OcultaLaterales({&FormDistriConex, &FormColorNomAsg, &FormInfoSesion, &FormPref});
  QWidget* pagina = this;
  for (const CajaResumen& c : kCajasResumen) {
    Table& lista = datos_.*c.lista;
    // A list table that is closed is opened on demand. If its file does not exist, the box offers
    // just "*".
    if (!lista.active() && lista.exists()) lista.open();
    auto* caja = pagina->findChild<QComboBox*>(QString::fromLatin1(c.nombre));
    if (!caja) continue;
    QStringList abrevs{QStringLiteral("*")};
    if (lista.active())
      for (int fila = 0; fila < lista.recordCount(); ++fila) abrevs << DeCp1252(lista.recordAt(fila).asString("ABREV"));
    caja->clear();
    caja->addItems(abrevs);
    caja->setCurrentText(QStringLiteral("*"));
  }
}

void PaginaResPref::BResPrefClick(QObject* Sender) {
  // Tags count from 1 and the summary kinds lie one below, so Tag 3 (teachers) asks for kind 2.
  const int tipo = Sender ? Sender->property("Tag").toInt() - 1 : kResumenLineas;
  QWidget* pagina = this;
  std::array<std::string, 4> patrones;
  for (std::size_t i = 0; i < patrones.size(); ++i) {
    const auto* caja = pagina->findChild<QComboBox*>(QString::fromLatin1(kCajasResumen[i].nombre));
    // The cut is made after the conversion to CP1252, where a character is one byte, so it cannot
    // split an accented letter. A box left blank gives an empty pattern; "*" stands in just for a
    // box that is not found.
    patrones[i] =
        database::Recortado(caja ? ACp1252(caja->currentText()).substr(0, kLongPatronResumen) : std::string("*"));
  }
  // One entry per day and hour, with at least one so that data() points to real storage even when
  // there are no days or hours.
  std::vector<TResumenPref> resumen(static_cast<std::size_t>(std::max(1, gNumDias * gHorasDia)));
  ResumenPreferencias(patrones[0].c_str(), patrones[1].c_str(), patrones[2].c_str(), patrones[3].c_str(),
                      std::clamp(tipo, kResumenLineas, kResumenAulas), resumen.data());
  auto* rejilla = pagina->findChild<QTableWidget*>(QStringLiteral("SGResPref"));
  const QFont fuente = QFontDe(gFuente);
  rejilla->setFont(fuente);
  rejilla->clear();
  // QTableWidget::clear leaves the spans in place, so day names merged in half-hour mode would
  // stay merged after switching it off.
  rejilla->clearSpans();
  // Column 0 holds the hours and each day takes two columns; three heading rows come above the
  // hours. Five days of six hours give 11 columns and 9 rows.
  rejilla->setColumnCount(2 * gNumDias + 1);
  rejilla->setRowCount(gHorasDia + 3);
  rejilla->horizontalHeader()->hide();
  rejilla->verticalHeader()->hide();
  const int ancho = QFontMetrics(fuente).horizontalAdvance(QStringLiteral("O0000000"));
  for (int c = 0; c < rejilla->columnCount(); ++c) {
    // Even columns after 0 are the second halves of the hours. The hidden flag is set in both
    // directions, so they come back when half-hour mode is turned on.
    const bool segunda = c > 0 && c % 2 == 0;
    rejilla->setColumnWidth(c, segunda && !gMediasHoras ? 0 : ancho);
    rejilla->setColumnHidden(c, segunda && !gMediasHoras);
  }
  auto pon = [rejilla](int fila, int columna, const QString& texto) {
    rejilla->setItem(fila, columna, new QTableWidgetItem(texto));
  };
  pon(1, 0, marcodatos::Texto("SHora", "Hora"));
  // A day's name over both its columns in half-hour mode, and in the form of
  // it that the width holds (never cut by the grid into "MIERC…").
  const int columnasDia = gMediasHoras ? 2 : 1;
  // The space the cell's margins take on both sides of the text, subtracted below from the width
  // offered to the day's name.
  const int margenes = 2 * (rejilla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rejilla) + 1);
  const QFontMetrics medida(fuente);
  // The text is measured after conversion from CP1252, as it will be drawn.
  const auto mide = [&medida](std::string_view texto) { return medida.horizontalAdvance(DeCp1252(texto)); };
  for (int d = 0; d < gNumDias; ++d) {
    // Qt warns about a span of a single cell, so none is set when a day shows one column.
    if (columnasDia > 1) rejilla->setSpan(0, 2 * d + 1, 1, columnasDia);
    pon(0, 2 * d + 1, DeCp1252(FormaDeDia(NombreDia(d), ancho * columnasDia - margenes, mide)));
    if (gMediasHoras) {
      pon(1, 2 * d + 1, QStringLiteral("1ª/2"));
      pon(1, 2 * d + 2, QStringLiteral("2ª/2"));
    }
    pon(2, 2 * d + 1, QStringLiteral(".p/xz"));
    pon(2, 2 * d + 2, QStringLiteral(".p/xz"));
  }
  for (int h = 0; h < gHorasDia; ++h) {
    pon(3 + h, 0, QString::asprintf("%2d", h + 1));
    for (int d = 0; d < gNumDias; ++d) {
      // The summary is stored day after day: with six hours a day, the fourth hour of the third
      // day (d = 2, h = 3) is entry 15, shown in row 6, columns 5 and 6.
      const TResumenPref& r = resumen[static_cast<std::size_t>(d * gHorasDia + h)];
      pon(3 + h, 2 * d + 1, QStringLiteral("%1/%2").arg(r.permitidas1).arg(r.prohibidas1));
      // Written in both modes; without half hours the column is simply hidden.
      pon(3 + h, 2 * d + 2, QStringLiteral("%1/%2").arg(r.permitidas2).arg(r.prohibidas2));
    }
  }
}

}  // namespace dataentry
