#pragma once
// PaginaComent: the comment page of a solution frame ("Comentarios"). It
// holds the private comment of the whole solution and the comment of the
// frame's current teacher, group or room, stored for every entity of its
// kind that the pattern "Aplicar a:" names.
//
// Guarantees:
// - Showing the page reads the comments of the entity of the frame's last
//   grid page into its memos; the side windows stay hidden.
// - Leaving the page, or GuardarComentarios, stores what was shown or typed
//   since the last store, once; with nothing new it stores nothing.
// - The memos keep to the byte limits of the stored comments.
// Expects: the frame outlives the page and its widgets are children of the
// frame's page control. GUI thread only.

#include <QObject>

class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TMarcoSoluc;
namespace platform::widgets {
class LimitadorMemo;
}

class PaginaComent : public QObject {
 public:
  explicit PaginaComent(TMarcoSoluc& marco) : marco_(marco) {}

  // The page "TabComent", for the frame's page control.
  QWidget* ConstruyeComent();
  void TabComentShow();
  void TabComentExit();
  void GuardarComentarios();

 private:
  TMarcoSoluc& marco_;
  QPlainTextEdit* MemoComent = nullptr;
  QPlainTextEdit* MemoComentIndiv = nullptr;
  QLineEdit* EdAplicar = nullptr;
  platform::widgets::LimitadorMemo* limiteComent_ = nullptr;
  platform::widgets::LimitadorMemo* limiteComentIndiv_ = nullptr;
  bool comentariosPendientes_ = false;  // shown or typed since last stored
};
