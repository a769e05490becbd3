#pragma once
// A colour sample of the colour windows: a shape filled with a background
// colour in a brush style, and a label "Texto" in the font colour. The
// shape carries the component's name (ShapeMuestra...), the label its own
// (LabelMuestra...). Colours are stored values 0x00BBGGRR.

#include <QLabel>
#include <QWidget>
#include <cstdint>

class TMuestraColor : public QWidget {
  Q_OBJECT
 public:
  TMuestraColor(const char* nombreEtiqueta, const char* nombreForma, QWidget* padre);
  void FijaFondo(std::int32_t color, int estilo);
  void FijaFuente(std::int32_t color);
  std::int32_t Fondo() const { return fondo_; }
  int Estilo() const { return estilo_; }
  QLabel* Etiqueta() const { return etiqueta_; }

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  QLabel* etiqueta_;
  std::int32_t fondo_ = 0xFFFFFF;
  int estilo_ = 0;
};

// The three display attributes as the tables store them: COLORFONDO and
// COLORFUENT decimal text (empty: not set), ESTILOFOND the style index.
struct ColoresFila {
  bool hayFondo = false, hayFuente = false;
  std::int32_t fondo = 0, fuente = 0;
  int estilo = 0;
};

// The two samples of a subject show its attributes: the patterned one the
// background in its style, the solid one in a solid brush; both the font
// colour. An attribute not set leaves its sample as it was.
void MuestraColores(TMuestraColor& muestra, TMuestraColor& solido, const ColoresFila& colores);
