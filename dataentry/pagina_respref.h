#pragma once
// PaginaResPref: the "Resumen de pref." page of the data frame. Four
// look-up boxes (subject, group, teacher, room patterns, "*" for any) and
// four buttons; a button fills the table SGResPref with the allowed and
// forbidden preferences of each day and hour, summed by the button's kind.
//
// Guarantees: entering the page fills the boxes from the list tables again
// and sets each to "*"; it offers no edit command and no side window.
// Expects: the frame and the data module outlive it. GUI thread.

#include <QWidget>
#include "dataentry/pagina_marco.h"

class TDataMod;
class TMarcoDatos;

namespace dataentry {

class PaginaResPref : public QWidget, public PaginaMarco {
 public:
  PaginaResPref(TMarcoDatos& marco, TDataMod& datos, QWidget* padre = nullptr);
  PaginaResPref(const PaginaResPref&) = delete;
  PaginaResPref& operator=(const PaginaResPref&) = delete;

  void TabResPrefShow();
  // The sender's Tag (1..4) chooses what is summed; without a sender, lines.
  void BResPrefClick(QObject* Sender);

 private:
};

}  // namespace dataentry
