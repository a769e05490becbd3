// The Coment. page of the data frame: the general comment of the timetable.

#include "dataentry/pagina_coment.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <string>

#include "database/avisos.h"
#include "dataentry/marcodatos.h"
#include "dataentry/marcodatos_interno.h"
#include "engine/modelo.h"
#include "platform/qt/texto_qt.h"
#include "platform/ui/uihooks.h"
#include "platform/widgets/limitadormemo.h"
#include "shell/mainform.h"
#include "shell/paneles.h"

using platform::widgets::LimitadorMemo;

namespace dataentry {

namespace {

constexpr int kLongMemo = 1190;  // what the comment buffer keeps of the memo
// What the comment buffer takes of the text, behind which it stays zero.
constexpr std::size_t kLongComentarioCopiado = kLongMemo;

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

PaginaComent::PaginaComent(TMarcoDatos& marco, QWidget* padre) : QWidget(padre), marco_(marco) {
  setObjectName(QStringLiteral("TabComent"));
  auto* capa = new QVBoxLayout(this);
  auto* etiqueta = new QLabel(QStringLiteral("Comentarios generales privados a este archivo de datos"), this);
  etiqueta->setObjectName(QStringLiteral("LabelComent"));
  capa->addWidget(etiqueta);
  MemoComent = new QPlainTextEdit(this);
  MemoComent->setObjectName(QStringLiteral("MemoComent"));
  capa->addWidget(MemoComent, 1);
  // The memo keeps what the comment buffer can: typing stops at the limit,
  // and what a paste brings beyond it is cut, with a word to the planner.
  limitadorComentario_ = new LimitadorMemo(MemoComent, {.maxBytes = kLongMemo});
  limitadorComentario_->AlCortar = AvisaComentarioLargo;
}

void PaginaComent::TabComentShow() {
  marco_.TablaActual = nullptr;
  marco_.TablaEntidad = nullptr;
  marco_.GridActual = nullptr;
  marco_.DesactivarEdicion();
  marcodatos::OcultaLaterales({&FormDistriConex, &FormColorNomAsg, &FormInfoSesion, &FormPref});
  SinImprimir(marco_);
  limitadorComentario_->FijaTexto(TextoComentario());
}

// A comment with characters the timetable file cannot store would reach it
// with '?' in their place: it stays in the memo, unsaved, and the planner is
// told.
void PaginaComent::CopiaComentario() {
  const QString memo = MemoComent->toPlainText();
  const std::string texto = ACp1252(memo);
  if (DeCp1252(texto) != memo) {
    platform::ui().messageBox(
        marcodatos::TextoCp1252("SAtencion", "Atención"),
        marcodatos::TextoCp1252("SComentarioNoCp1252",
                                "El comentario tiene caracteres que el archivo no puede guardar. "
                                "Cámbielos para que se guarde."),
        platform::Icon::Warning, platform::Buttons::Ok);
    return;
  }
  std::memset(gComentarioGeneral, 0, sizeof gComentarioGeneral);
  std::memcpy(gComentarioGeneral, texto.data(), std::min(texto.size(), kLongComentarioCopiado));
}

}  // namespace dataentry
