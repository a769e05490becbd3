#include "solutions/drawgrid.h"

#include <QMenu>
#include <QScrollBar>

TDrawGrid::TDrawGrid(QWidget* padre) : QAbstractScrollArea(padre) {
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
    if (menu_ && !menu_->isEmpty()) menu_->popup(viewport()->mapToGlobal(punto));
  });
  for (QScrollBar* barra : {horizontalScrollBar(), verticalScrollBar()})
    connect(barra, &QScrollBar::valueChanged, this, &TDrawGrid::TopLeftChanged);
}

void TDrawGrid::FijaMenu(QMenu* menu) { menu_ = menu; }
