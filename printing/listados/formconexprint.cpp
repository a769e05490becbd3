/*
 * Prints each connection as a heading band followed by the rows of a second table linked to it.
 * The constructor ties the two tables by the ABREV of the master, then places the column headings
 * on the connection's own band and the fields on the sub-detail band. Before a connection prints,
 * its number decides both its caption and the index through which its linked rows are found.
 */
#include "printing/listados/formconexprint.h"

#include <charconv>

#include "database/datamod.h"
#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"
#include "printing/listado/listado.h"
#include "printing/listados/etiquetas.h"
#include "shell/config/centro.h"

TFormConexPrint* FormConexPrint = nullptr;

namespace {

// Top of the column headings inside the connection's band; the caption stands in the space above
// them.
constexpr double kAltoCaption = 20;

std::vector<ColumnaTabla> Columnas() {
  const QString con = TextoListado("SCon", "Con");
  const QString sesiones = TextoListado("SSesiones", "Sesiones");
  // Defaults passed to TextoListado are CP1252, hence the byte escape in the first heading, while
  // the QStringLiteral headings are Unicode and do not go through the language file.
  return {
      {TextoListado("SNum", "N\xBA"), "N", 4},
      {TextoListado("SAsig", "Asig"), "ASIG", 6},
      {TextoListado("SGrup", "Grup"), "GRUP", 5},
      {TextoListado("SProf", "Prof"), "PROF", 7},
      {TextoListado("SAula", "Aula"), "AULA0", 7},
      {QStringLiteral("NALUM"), "NALUM", 3},
      {QStringLiteral("NºH"), "NHORAS", 2},
      {sesiones, "SESI", 8},
      {QStringLiteral("TIPO"), "TIPO", 1},
      {con, "NCON", 3},
      {sesiones, "SESICON", 8},
      {con + TextoListado("SFlex", "Flex"), "NCONFLEX", 3},
      {TextoListado("SNiv", "Niv") + con, "NIVELCON", 2},
  };
}

// The connection a row names: its ABREV as a number, -1 when it is none.
int Conexion(const platform::dbase::Table& conex) {
  const std::string abrev = conex.record().asString("ABREV");
  const auto inicio = abrev.find_first_not_of(' ');
  int n = -1;
  if (inicio == std::string::npos) return n;
  const auto [fin, error] = std::from_chars(abrev.data() + inicio, abrev.data() + abrev.size(), n);
  // The number has to reach the end of the text: "  12" gives 12, while "12A" stops early and
  // gives -1, as does a value too large for an int.
  return error == std::errc() && fin == abrev.data() + abrev.size() ? n : -1;
}

}  // namespace

TFormConexPrint::TFormConexPrint(QWidget* owner, platform::dbase::Session& sesion) : Table1(sesion), Table2(sesion) {
  Table1.setDatabaseName(kAliasPalvex);
  Table1.setTableName("conex.DBF");
  Table2.setDatabaseName(kAliasPalvex);
  Table2.setTableName("asig.DBF");
  Table2.setIndexName("NCON");
  Table2.setMasterLink(Table1, "ABREV");
  QR.printIfEmpty = false;
  const TPatronListado patron(QR, owner, TextoListado("SConexiones", "Conexi\xF3nes"), kProductoConexiones);
  Tag = patron.Tag;
  // The pattern object ends with this constructor, but the label belongs to the report's header
  // band, so the pointer remains good for QRBeforePrint.
  QRLabel3 = &patron.LabelCentro;
  const MedidaLetra o(patron.fuente);
  report::Band& QRBand1 = QR.detail();
  QRLabel2 = &EtiquetaListado(QRBand1, patron.fuente, QRectF(0, 2, 0, o.h));
  QRLabel2->clip = false;
  // Each column here names a field, so there are no labels for the form to fill, and only the
  // report columns are kept.
  columnas_ = ColocaColumnas(QRBand1, kAltoCaption, QR.subDetail(), Table2, Columnas(), patron.fuente).columnas;
  QRBand1.height = kAltoCaption + o.h + 2;
  QR.subDetail().height = o.h + 1;
  QR.detailData.table = &Table1;
  QR.subDetailData.table = &Table2;
  QR.beforePrint = [this](bool&) { QRBeforePrint(); };
  QRBand1.beforePrint = [this](report::Band&, bool&) { QRBand1BeforePrint(); };
}

// The centre's name is read again as a run starts, and the label is resized to it, so a name
// changed since the form was made is the one printed.
void TFormConexPrint::QRBeforePrint() { TPatronListado::Texto(*QRLabel3, DeCp1252(NombreCentro())); }

void TFormConexPrint::QRBand1BeforePrint() {
  const bool flexible = ConexionFlexible(Conexion(Table1));
  const QString caption = flexible ? TextoListado("SConexionFlex", "Conexi\xF3n flexible") : TextoListado("SConexion", "Conexi\xF3n");
  TPatronListado::Texto(*QRLabel2, caption + QStringLiteral(" nº: ") + DeCp1252(Table1.record().asString("ABREV")));
  // The index is set in both cases because Table2 keeps the last one chosen: after a flexible
  // connection, a plain one would otherwise still look its rows up by NCONFLEX.
  Table2.setIndexName(flexible ? "NCONFLEX" : "NCON");
}
