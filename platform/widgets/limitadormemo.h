// A memo (QPlainTextEdit) held to what its buffer can store.
//
// The limit counts the bytes the text takes stored: one CP1252 byte per
// character and, where the buffer keeps line breaks as CR LF, two per line
// break. Typing past the limit is refused; what a paste brings beyond it is
// cut from the end of the paste, the text around it kept. Where the buffer
// takes CP1252 only, a typed or pasted character without a CP1252 byte is
// refused too. Text set through FijaTexto is taken as it is. GUI thread.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace platform::widgets {

struct LimiteTexto {
  int maxBytes = 0;
  bool saltoCrLf = false;   // a line break is stored as CR LF
  bool soloCp1252 = false;  // characters without a CP1252 byte are refused
};

// The bytes texto takes stored under that limit.
int BytesGuardados(const QString& texto, const LimiteTexto& limite);

// The memo's text as a buffer with CR LF line breaks keeps it (CP1252), and
// back.
std::string TextoCrLf(const QString& texto);
QString TextoDeCrLf(std::string_view cp1252);

class LimitadorMemo : public QObject {
  Q_OBJECT
 public:
  LimitadorMemo(QPlainTextEdit* memo, LimiteTexto limite);
  // Replaces the memo's text without holding it to the limit.
  void FijaTexto(const QString& texto);
  // Called after a change of more than one character was cut (a paste).
  std::function<void()> AlCortar;

 private:
  void Limita();
  int QuitaAjenos(int inicio, int fin);
  bool Recorta(int inicio, int fin);

  QPlainTextEdit* memo_;
  LimiteTexto limite_;
  bool limitando_ = false;
  int posicion_ = 0;  // where the memo last changed
  int anadidos_ = 0;  // characters it added there
};

}  // namespace platform::widgets
