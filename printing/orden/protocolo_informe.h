#pragma once
// The protocol every list report form follows once it is built: it lives in
// its global while it exists, and is previewed only when its paper step was
// confirmed (Tag 1).
// Expects: the GUI thread; the main window as the preview's owner.
#include "printing/listados/informe_lista.h"
#include "printing/preview/preview.h"
#include "shell/mainform.h"

// A form held in its global while it lives.
template <class F>
class EnGlobal {
 public:
  EnGlobal(F*& global, F& form) : global_(global) { global_ = &form; }
  EnGlobal(const EnGlobal&) = delete;
  EnGlobal& operator=(const EnGlobal&) = delete;
  ~EnGlobal() { global_ = nullptr; }

 private:
  F*& global_;
};

inline void Previsualiza(TInformeLista& form) {
  if (form.Tag != 1) return;
  const report::PageList paginas = form.Paginas();
  report::showPreview(paginas, MainForm);
}
