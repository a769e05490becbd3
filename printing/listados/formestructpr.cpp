/*
 * Builds a three-level master-detail report and fills in, while it prints, the texts that no
 * single field supplies. The constructor takes the entity's table, line index and title from one
 * row of kTipos, chains the three tables by links, places the labels and opens the tables. After
 * that the report walks Table1 and Table2, and the beforePrint handlers copy from the current
 * records into the labels. The handlers therefore count on the tables already standing on the row
 * about to print.
 */
#include "printing/listados/formestructpr.h"

#include <array>

#include "database/datamod.h"
#include "platform/qt/texto_qt.h"
#include "printing/listado/listado.h"
#include "printing/listados/etiquetas.h"
#include "shell/config/centro.h"

TFormEstructPr* FormEstructPr = nullptr;

namespace {

constexpr double kAltoNombre = 20;

// What each kind of entity reads and prints.
struct TipoEntidad {
  const char* tabla;
  const char* indiceLineas;  // the lines' index its ABREV is matched on
  const char* clave;
  const char* titulo;
};

// Indexed directly by the enum value, so the rows must stay in the order Profes, Grupos, Aulas:
// Entidad::Aulas is 2 and takes the third row.
constexpr std::array<TipoEntidad, 3> kTipos{{
    {"Prof.dbf", "PROF", "SListaProf", "Lista de profesores"},
    {"Grup.dbf", "GRUP", "SListaGrup", "Lista de grupos"},
    {"Aula.dbf", "AULA0", "SListaAulas", "Lista de aulas"},
}};

const TipoEntidad& Tipo(TFormEstructPr::Entidad e) { return kTipos[static_cast<std::size_t>(e)]; }

constexpr const char* kCamposGrupo[] = {"TURNO", "NIVEL", "CURSO", "GRUPO"};
constexpr const char* kSeparacionGrupo = "  ";
constexpr const char* kCamposAula[] = {"AULA0", "AULA1", "AULA2", "AULA3", "AULA4"};

// A column given its own table reads its field there instead of in the lines' table, which is how
// the subject's name stands in for its abbreviation. The column with a null field has no field to
// read; its label is filled by SubDetalleBeforePrint.
std::vector<ColumnaTabla> ColumnasFormestructpr(const platform::dbase::Table& nombres) {
  const QString sesiones = TextoListado("SSesiones", "Sesiones");
  return {
      {TextoListado("SNum", "N\xBA"), "N", 4},
      {TextoListado("SAsig", "Asig."), "NOMBRE", 16, &nombres},
      {TextoListado("SGrupo", "Grupo"), "GRUP", 5},
      {TextoListado("SProf", "Prof."), "PROF", 7},
      {TextoListado("SAula", "Aula"), nullptr, 12},  // the five rooms
      {QStringLiteral("NALUM"), "NALUM", 3},
      {QStringLiteral("NºH"), "NHORAS", 2},
      {sesiones, "SESI", 8},
      {QStringLiteral("TIPO"), "TIPO", 1},
      {QStringLiteral("NCon"), "NCON", 3},
      {sesiones + TextoListado("SCon", "Con"), "SESICON", 8},
      {TextoListado("SNivel", "Nivel"), "NCONFLEX", 3},
      {QStringLiteral("NivCon"), "NIVELCON", 2},
  };
}

// Texts joined by `separacion`, each as dBASE concatenates it.
template <std::size_t N>
std::string Une(const platform::dbase::Table& t, const char* const (&campos)[N], const char* separacion,
                bool relleno) {
  std::string texto;
  for (std::size_t i = 0; i < N; ++i) {
    // The separator goes in whether or not the texts are empty, so five room fields always give
    // four separators.
    if (i > 0) texto += separacion;
    texto += relleno ? CampoRelleno(t, campos[i]) : t.record().asString(campos[i]);
  }
  return texto;
}

}  // namespace

TFormEstructPr::TFormEstructPr(QWidget* owner, platform::dbase::Session& sesion, Entidad entidad,
                               const std::string& indice)
    : Table1(sesion), Table2(sesion), Table3(sesion), entidad_(entidad) {
  const TipoEntidad& tipo = Tipo(entidad);
  QR.printIfEmpty = false;
  const TPatronListado patron(QR, owner, TextoListado(tipo.clave, tipo.titulo));
  Tag = patron.Tag;
  LabelCentro = &patron.LabelCentro;
  // Names, indexes and links are set with the tables closed; they are opened once everything,
  // labels included, is in place.
  for (platform::dbase::Table* t : {&Table1, &Table2, &Table3}) t->close();
  Table1.setDatabaseName(kAliasPalvex);
  Table1.setTableName(tipo.tabla);
  Table1.setIndexName(indice);
  Table2.setDatabaseName(kAliasPalvex);
  Table2.setTableName("asig.DBF");
  Table2.setIndexName(tipo.indiceLineas);
  // ABREV of Table1's current row is matched on the index named just above, so that index decides
  // which field of a line ties it to the entity.
  Table2.setMasterLink(Table1, "ABREV");
  Table3.setDatabaseName(kAliasPalvex);
  Table3.setTableName("NomAsg.DBF");
  Table3.setIndexName("ABREV");
  Table3.setMasterLink(Table2, "ASIG");

  const MedidaLetra o(patron.fuente);
  report::Band& detalle = QR.detail();
  auto& abrev = detalle.add<report::DataField>();
  abrev.font = patron.fuente;
  abrev.geometry = QRectF(0, 2, 10 * o.w, o.h);
  abrev.table = &Table1;
  abrev.fieldName = "ABREV";
  QRExprNombre = &EtiquetaListado(detalle, patron.fuente, QRectF(11 * o.w, 2, 0, o.h));
  // The label is given width 0 because the name's length is not known here; clipped to that box
  // the name would not show.
  QRExprNombre->clip = false;
  ColumnasTabla hechas = ColocaColumnas(detalle, kAltoNombre, QR.subDetail(), Table2, ColumnasFormestructpr(Table3), patron.fuente);
  // at(0) is the label of the one column without a field, and it throws if the column list stops
  // having one.
  aulas_ = hechas.propias.at(0);
  columnas_ = std::move(hechas.columnas);
  // Room for the name and, 20 below the band's top, one line of headings: a letter height of 14
  // gives 20 + 14 + 2 = 36.
  detalle.height = kAltoNombre + o.h + 2;
  QR.subDetail().height = o.h + 1;
  QR.detailData.table = &Table1;
  QR.subDetailData.table = &Table2;
  QR.beforePrint = [this](bool&) { QRBeforePrint(); };
  detalle.beforePrint = [this](report::Band&, bool&) { DetalleBeforePrint(); };
  QR.subDetail().beforePrint = [this](report::Band&, bool&) { SubDetalleBeforePrint(); };
  // Masters are opened before the tables linked to them, and the destructor closes in the reverse
  // order.
  for (platform::dbase::Table* t : {&Table1, &Table2, &Table3}) t->open();
}

TFormEstructPr::~TFormEstructPr() {
  for (platform::dbase::Table* t : {&Table3, &Table2, &Table1}) t->close();
}

// The centre's name is fetched at each print run, not when the form is made.
void TFormEstructPr::QRBeforePrint() { TPatronListado::Texto(*LabelCentro, DeCp1252(NombreCentro())); }

// A group is headed by four of its fields, padded and two blanks apart, while teachers and rooms
// use NOMBRE.
void TFormEstructPr::DetalleBeforePrint() {
  const std::string nombre = entidad_ == Entidad::Grupos ? Une(Table1, kCamposGrupo, kSeparacionGrupo, true)
                                                          : Table1.record().asString("NOMBRE");
  TPatronListado::Texto(*QRExprNombre, DeCp1252(nombre));
}

void TFormEstructPr::SubDetalleBeforePrint() { aulas_->text = DeCp1252(Une(Table2, kCamposAula, " ", false)); }
