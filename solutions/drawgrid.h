// TDrawGrid: the timetable grid of a solution frame's page.
//
// It scrolls, takes the keyboard focus and shows the frame's popup menu;
// the cells of the timetable are not drawn here yet: the grid's layout and
// painting come with the grid-painting work, over this same widget.
// GUI thread only; owned by its page.
#pragma once

#include <QAbstractScrollArea>

class QMenu;

class TDrawGrid : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TDrawGrid(QWidget* padre);

  // The menu its right button opens (PopupMenuSol); null: none. A menu
  // without items is not opened.
  void FijaMenu(QMenu* menu);

 signals:
  // The first visible row or column changed (the grid was scrolled).
  void TopLeftChanged();

 private:
  QMenu* menu_ = nullptr;
};
