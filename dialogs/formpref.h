#pragma once
// TFormPref: the preferences window beside the data frame. Four panels (the
// line with its group, teacher and room, or one entity) each show a week
// grid of condition codes and a macro edit; every typed cell and every
// edited macro goes into the engine record at once (dialogs/datos/preferencias.h
// holds the rules). The data frame loads the members in `datos` and calls
// MostrarPref; when the record an edit is meant for is gone, the window asks
// the frame to load it again. GUI thread.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>

#include "dialogs/datos/portapapeles_pref.h"
#include "dialogs/datos/preferencias.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TMarcoLaterales;
class ModeloPref;

// The translated caption, kept by the constructor.
extern QString gTituloPref;

class TFormPref : public QWidget {
  Q_OBJECT
 public:
  // marco may be null (the window then never asks for a reload).
  TFormPref(QWidget* owner, TMarcoLaterales* marco);

  TDatosPref datos;

  void MostrarPref();
  void MostrarTotales();
  void FormActivate();
  void FormDeactivate();
  // The cell (r, c) of a panel took the value typed into it.
  void gridPrefDoneEdit(char letra, int r, int c);
  // The macro edit of the active panel is committed.
  void EditPrefExit();
  // The button bar (dialogs/formpref_portapapeles.cpp).
  void BCortarClick();
  void BCopiarClick();
  void BPegarClick();
  void BPegarEnClick();
  void BAsistenteClick();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void changeEvent(QEvent* evento) override;

 private:
  struct PanelQt {
    char letra = 0;
    QWidget* contenedor = nullptr;
    QLabel* titulo = nullptr;
    QLabel* recuento = nullptr;
    QPlainTextEdit* macro = nullptr;
    QTableView* rejilla = nullptr;
    ModeloPref* modelo = nullptr;
  };

  void Construye();
  QWidget* ConstruyePanel(PanelQt& p, const char* contenedor, const char* titulo, const char* recuento,
                          const char* macro, const char* rejilla, const char* editor);
  void DisponRejilla(PanelQt& p);
  QWidget* ConstruyeBotones();
  PanelQt* PanelDe(QObject* objeto);
  bool TeclaEnRejilla(PanelQt& p, int tecla, const QString& texto);
  void Entra(PanelQt& p);
  void Sale();
  void ColoreaTitulos(char activo);
  void RefrescaRejillas();
  void Recarga();
  void PonBotones(const BotonesPref& b);
  void BotonesTrasCopiar();
  PanelQt* PanelActivoQt();
  void SincronizaPanelActivo();
  void MuestraEscrito(bool escrito);

  TMarcoLaterales* marco_;
  std::array<PanelQt, 4> paneles_;  // line, teacher, group, room (kPanelesPref)
  QLabel* ImagePref = nullptr;
  QPushButton* BCortar = nullptr;
  QPushButton* BCopiar = nullptr;
  QPushButton* BPegar = nullptr;
  QPushButton* BPegarEn = nullptr;
  QPushButton* BAsistente = nullptr;
};
