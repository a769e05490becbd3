#pragma once
// A widget's own shortcuts before its window's. Qt calls a key that two
// actions of one window carry ambiguous and runs neither: a list whose menu
// gives a key a meaning of its own there (Ctrl+G places the listed session)
// would lose it, and the window's menu its own meaning (Ctrl+G saves).
//
// Guarantees: while the widget has the focus, a key that one of its own
// enabled actions carries runs that action and no shortcut of the window;
// any other key, and every key while the focus is elsewhere, goes its usual
// way. The filter lives as long as the widget. GUI thread.

class QWidget;

namespace platform::widgets {

void DaPrioridadASusAtajos(QWidget& widget);

}  // namespace platform::widgets
