#pragma once
// PaginaComent: the "Coment." page of the data frame, the general comment of
// the timetable (gComentarioGeneral) in a memo.
//
// Guarantees:
// - The memo keeps what the comment buffer can: typing stops at the limit,
//   and what a paste brings beyond it is cut, with a word to the planner.
// - Entering the page shows the comment as stored; CopiaComentario stores
//   what the memo holds (the frame's commit cycle calls it).
// - The page offers no grid, nothing to print and no grid font.
// Expects: the frame outlives it. GUI thread.

#include <QWidget>

class QPlainTextEdit;
class TMarcoDatos;
namespace platform::widgets {
class LimitadorMemo;
}

namespace dataentry {

class PaginaComent : public QWidget {
 public:
  explicit PaginaComent(TMarcoDatos& marco, QWidget* padre = nullptr);
  PaginaComent(const PaginaComent&) = delete;
  PaginaComent& operator=(const PaginaComent&) = delete;

  void TabComentShow();
  // The memo into gComentarioGeneral.
  void CopiaComentario();

  QPlainTextEdit* MemoComent = nullptr;

 private:
  TMarcoDatos& marco_;
  platform::widgets::LimitadorMemo* limitadorComentario_ = nullptr;  // a child of MemoComent
};

}  // namespace dataentry
