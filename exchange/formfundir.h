#pragma once
// The merge wizard, "Asistente para combinar horarios": page 1 chooses two
// timetable files, page 2 shows their hours and where each starts in the
// merged day (EdCom1, EdCom2), page 3 merges them.
//
// Guarantees: a borderless, stay-on-top dialog centred on the screen, its
// components named as the program knows them (Draw3D1 to Draw3D3,
// BHorario1, BHorario2, LHorario11, LHorario12, LHorario21, LHorario22,
// LnHoras1, LnHoras2, EdCom1, EdCom2, LComHor, LFinHor, BAnterior,
// BSiguiente, BAyuda, BCerrar). Nothing of the open timetable changes (its
// model, windows, working tables, name, flags or gUltimaSesion) until both
// files have been read whole and merged into a fresh content that passes the
// reader's checks; only then is it installed as the open command installs a
// file, and the Tag becomes 1. A file that cannot be read, of a version
// before 'M' (before 'I' on page 2), damaged, or a merge that does not fit
// the model gives its message, the wizard closes with Tag 0 and the open
// timetable stays. "Siguiente" leaves page 2 only when both starts are hours
// of the merged day (1 to kHorasFusionMax), else it says which is not. The
// files chosen are only read. Expects: a QApplication,
// the main window (MainForm) and the data module; the GUI thread.
#include <QDialog>
#include <QString>
#include <array>
#include <filesystem>
#include <memory>

#include "exchange/fundir/fundir_horarios.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace exchange {

class TFormAsistenteFundirHorarios : public QDialog {
  Q_OBJECT
 public:
  explicit TFormAsistenteFundirHorarios(QWidget* dueno);
  ~TFormAsistenteFundirHorarios() override;

  int Pagina() const { return pagina_; }
  ComienzosFusion Comienzos() const { return {comienzo1_, comienzo2_}; }
  DiaFusionado Dia() const { return dia_; }

  void MostrarPagina();
  void BHorario1Click(QPushButton* emisor);
  void EdComChange();
  // 1 when the header at ruta is of a timetable of version 'I' or later;
  // keeps its hours per day. Reads nothing into the model.
  int LeerCabecera(const QString& ruta);
  // 1 when the file at ruta (f 1 or 2) was read whole, of version 'M' or
  // later, into its content; 0 after its message.
  int CargarHorario(const QString& ruta, int f);
  void BSiguienteClick();
  void BAnteriorClick();
  void BAyudaClick();
  void BCerrarClick() { reject(); }

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void Construye();
  QFrame* ConstruyePagina1();
  QFrame* ConstruyePagina2();
  QFrame* ConstruyePagina3();
  QWidget* ConstruyeBarra();
  void MuestraPagina2();
  void Combina();
  void MuestraDia();
  bool ComienzosValidos();
  void AvisaRechazo(const InformeFusion& informe);
  void AvisaDescartes(const InformeFusion& informe);
  void Termina(int tag);

  int pagina_ = 1;
  int horas_ = 0;  // of the last header read
  int horas1_ = 0, horas2_ = 0, comienzo1_ = 0, comienzo2_ = 0;
  DiaFusionado dia_;
  int cabecerasLeidas_ = 0;
  std::array<std::unique_ptr<ContenidoHorario>, 2> contenidos_;

  QFrame *Draw3D1 = nullptr, *Draw3D2 = nullptr, *Draw3D3 = nullptr;
  QPushButton *BHorario1 = nullptr, *BHorario2 = nullptr;
  QLabel *LHorario11 = nullptr, *LHorario12 = nullptr, *LHorario21 = nullptr, *LHorario22 = nullptr;
  QLabel *LnHoras1 = nullptr, *LnHoras2 = nullptr, *LComHor = nullptr, *LFinHor = nullptr;
  QLabel* LTexto31 = nullptr;
  QLineEdit *EdCom1 = nullptr, *EdCom2 = nullptr;
  QPushButton *BAnterior = nullptr, *BSiguiente = nullptr, *BAyuda = nullptr, *BCerrar = nullptr;
};

// The factory of Dialogo::AsistenteFundirHorarios.
std::unique_ptr<QDialog> CreaAsistenteFundirHorarios(QWidget* dueno);

}  // namespace exchange
