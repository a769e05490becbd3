/*
 * Shows a row's stored colours on a pair of samples: background and style wait in fields until
 * paintEvent draws them, while the font colour goes straight into the label's palette.
 */
#include "dialogs/muestra_color.h"

#include <QPainter>
#include <QVBoxLayout>

#include "platform/qt/color_qt.h"

TMuestraColor::TMuestraColor(const char* nombreEtiqueta, const char* nombreForma, QWidget* padre)
    : QWidget(padre), etiqueta_(new QLabel(QStringLiteral("Texto"), this)) {
  setObjectName(QString::fromLatin1(nombreForma));
  etiqueta_->setObjectName(QString::fromLatin1(nombreEtiqueta));
  etiqueta_->setAlignment(Qt::AlignCenter);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(etiqueta_);
  setMinimumSize(60, 30);
}

void TMuestraColor::FijaFondo(std::int32_t color, int estilo) {
  fondo_ = color;
  estilo_ = estilo;
  update();
}

void TMuestraColor::FijaFuente(std::int32_t color) {
  QPalette paleta = etiqueta_->palette();
  paleta.setColor(QPalette::WindowText, ColorDelphi(static_cast<std::uint32_t>(color)));
  etiqueta_->setPalette(paleta);
}

void TMuestraColor::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  // A patterned brush leaves the gaps between its lines unpainted, so white goes under it first.
  pintor.fillRect(rect(), Qt::white);
  pintor.setPen(Qt::black);
  pintor.setBrush(QBrush(ColorDelphi(static_cast<std::uint32_t>(fondo_)), EstiloPincel(estilo_)));
  // The outline would fall a pixel beyond the right and bottom edges, so a 60 by 30 widget draws
  // 59 by 29.
  pintor.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MuestraColores(TMuestraColor& muestra, TMuestraColor& solido, const ColoresFila& colores) {
  if (colores.hayFondo) {
    muestra.FijaFondo(colores.fondo, colores.estilo);
    solido.FijaFondo(colores.fondo, 0);
  } else {
    // Without a background only the style changes: the sample is given its own colour again.
    muestra.FijaFondo(muestra.Fondo(), colores.estilo);
  }
  if (colores.hayFuente) {
    muestra.FijaFuente(colores.fuente);
    solido.FijaFuente(colores.fuente);
  }
}
