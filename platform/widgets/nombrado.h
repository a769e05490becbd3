#pragma once
// The one helper that names a Qt object as it is built: the name is the
// component's objectName, by which the language file translates it and the
// tests find it. Component names are plain ASCII identifiers, read as Latin-1.
//
// Guarantees: returns the object it was given, so a construction and its
// naming stay one expression. Expects a live object and a name that outlives
// the call. Never changes anything but the objectName.

#include <QLatin1String>

namespace platform::widgets {

template <typename W>
W* Nombrado(W* w, const char* nombre) {
  w->setObjectName(QLatin1String(nombre));
  return w;
}

}  // namespace platform::widgets
