#pragma once
// The gradient band of the exchange windows: a panel that runs from a light
// blue on the left to the wizards' blue on the right, behind whatever its
// owner lays out in it. Keeps no state; draws nothing else.

#include <QFrame>

namespace platform::widgets {

QFrame* BandaDegradada(QWidget* dueno);

}  // namespace platform::widgets
