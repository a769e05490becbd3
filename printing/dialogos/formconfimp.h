#pragma once
// The paper and orientation dialog that every list report asks before it
// is built, and the paper step that runs it.
//
// Guarantees: every run opens at A4 portrait, whatever was chosen the last
// time; only OK accepts, and the choice read after any answer is the one
// shown. The dialog keeps no state of its own between runs.
// Expects: the GUI thread.
#include <QDialog>
#include <QPageLayout>
#include <QPageSize>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QPushButton;

class TFormConfImp : public QDialog {
  Q_OBJECT

 public:
  explicit TFormConfImp(QWidget* parent = nullptr);

  // Item indexes: paper 0 = A4, 1 = A3; orientation 0 = portrait,
  // 1 = landscape.
  int PapelIndex() const;
  int OrientaIndex() const;
  void FijaPapel(int item);
  void FijaOrienta(int item);

  QGroupBox* RGPapel = nullptr;
  QGroupBox* RGOrienta = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BitBtn1 = nullptr;

  // Runs a dialog modally and gives its result; tests replace it to answer
  // the dialog instead.
  static std::function<int(TFormConfImp&)>& Ejecutor();

 private:
  QButtonGroup* papel_ = nullptr;
  QButtonGroup* orienta_ = nullptr;
};

// The dialog while the paper step shows it.
extern TFormConfImp* FormConfImp;

// What the paper step leaves: whether it was confirmed (the report form's
// Tag: 1 or 0) and the page the report takes either way.
struct EleccionPapel {
  int Tag = 0;
  QPageSize::PageSizeId papel = QPageSize::A4;
  QPageLayout::Orientation orientacion = QPageLayout::Portrait;
};

// The paper step: the dialog owned by `owner`, translated, at A4 portrait,
// run modally and freed.
EleccionPapel PasoPapel(QWidget* owner);
