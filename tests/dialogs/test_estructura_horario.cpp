// The structure dialog, offscreen, driven by its components' names: what an
// operation changes, what a refusal leaves (the model, the open dialog), and
// how the general parameters dialog reaches it.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <string>

#include "dialogs/estructura_horario.h"
#include "dialogs/formparagen.h"
#include "platform/qt/texto_qt.h"
#include "platform/widgets/ancho_titulo.h"
#include "soporte_paragen.h"

namespace dialogos_prueba {
namespace {

class EstructuraHorarioTest : public DialogosTest {
 protected:
  std::unique_ptr<TFormModifEstructHorario> Abre() {
    auto d = std::make_unique<TFormModifEstructHorario>();
    d->show();
    return d;
  }
  static void Elige(QDialog& d, const char* caja, int numero) {
    d.findChild<QComboBox*>(caja)->setCurrentIndex(numero - 1);
  }
  static void Pulsa(QDialog& d, const char* boton) { d.findChild<QPushButton*>(boton)->click(); }
};

TEST_F(EstructuraHorarioTest, LasCajasOfrecenUnaEntradaMasQueHorasYDias) {
  gTextosLibres[0].posicion = 3;
  gTextosLibres[7].posicion = 20;
  gNumTextosLibres = 0;
  auto d = Abre();
  EXPECT_EQ(d->findChild<QComboBox*>("CBHora")->count(), gHorasDia + 1);
  EXPECT_EQ(d->findChild<QComboBox*>("CBDia")->count(), gNumDias + 1);
  EXPECT_EQ(d->findChild<QComboBox*>("CBHora")->currentText(), "1");
  EXPECT_EQ(gNumTextosLibres, 2);
}

// The bar above the dialog shows its whole title, not the start of it: the
// dialog is as wide as the title in bold and the bar's icon and buttons.
TEST_F(EstructuraHorarioTest, ElDialogoEsTanAnchoComoSuTitulo) {
  auto d = Abre();
  ASSERT_EQ(d->windowTitle(), QStringLiteral("Modificar la estructura del horario"));
  QFont negrita = d->font();
  negrita.setBold(true);
  EXPECT_GE(d->width(), QFontMetrics(negrita).horizontalAdvance(d->windowTitle()) +
                            platform::widgets::kMargenBarraTitulo);
}

TEST_F(EstructuraHorarioTest, InsertarHoraMueveElCuadroYCierraConUno) {
  int grupos = 0;
  TEntidad& g = Entidad(gGrupos, grupos, 0);
  g.cuadro[4] = 'x';  // day 0, hour 3
  auto d = Abre();
  Elige(*d, "CBHora", 3);
  Pulsa(*d, "BInsertarHora");
  EXPECT_EQ(d->result(), TFormModifEstructHorario::kHecho);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(gHorasDia, 7);
  EXPECT_EQ(g.cuadro[4], '.');
  EXPECT_EQ(g.cuadro[6], 'x');
  EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(EstructuraHorarioTest, UnRechazoLoDiceYDejaElDialogoAbiertoYElModeloIgual) {
  struct Caso {
    int dias, horas;
    const char* caja;
    int numero;
    const char* boton;
    const char* aviso;
  };
  const Caso casos[] = {
      {5, 20, "CBHora", 3, "BInsertarHora", "máximo de 20 horas"},
      {5, 1, "CBHora", 1, "BEliminarHora", "única hora"},
      {1, 6, "CBDia", 1, "BEliminarDia", "único día"},
      {5, 6, "CBHora", 7, "BEliminarHora", "no existe"},
  };
  for (const Caso& c : casos) {
    VaciaTodo();
    ui_.clear();
    gNumDias = c.dias;
    gHorasDia = c.horas;
    int grupos = 0;
    Entidad(gGrupos, grupos, 0).cuadro[0] = 'x';
    auto d = Abre();
    Elige(*d, c.caja, c.numero);
    Pulsa(*d, c.boton);
    EXPECT_TRUE(d->isVisible()) << c.boton;
    EXPECT_EQ(gNumDias, c.dias);
    EXPECT_EQ(gHorasDia, c.horas);
    EXPECT_EQ(gGrupos[0].cuadro[0], 'x');
    ASSERT_EQ(ui_.messages().size(), 1u) << c.boton;
    EXPECT_TRUE(DeCp1252(ui_.messages()[0].text).contains(QString::fromUtf8(c.aviso)))
        << c.aviso;
  }
}

TEST_F(EstructuraHorarioTest, CancelarCierraConDosSinCambiarNada) {
  auto d = Abre();
  Pulsa(*d, "BCancelar");
  EXPECT_EQ(d->result(), TFormModifEstructHorario::kCancelado);
  EXPECT_EQ(gHorasDia, 6);
  EXPECT_EQ(gNumDias, 5);
}

// From the general parameters: the structure button opens the dialog; once
// an operation ran, the parameters close as accepted with every layout
// showing the whole new day.
TEST_F(EstructuraHorarioTest, DesdeParametrosGeneralesUnaOperacionLosCierraAceptados) {
  auto p = std::make_unique<TFormParaGen>();
  p->show();
  auto* boton = p->findChild<QPushButton*>("BEstructHor");
  ASSERT_TRUE(boton->isEnabled());
  QTimer::singleShot(0, [] {
    auto* estructura = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(estructura, nullptr);
    estructura->findChild<QComboBox*>("CBDia")->setCurrentIndex(5);  // append a day
    estructura->findChild<QPushButton*>("BInsertarDia")->click();
  });
  boton->click();
  EXPECT_EQ(gNumDias, 6);
  EXPECT_EQ(p->result(), TFormParaGen::kAceptado);
  for (const TFormatoHorario& f : gFormatosHorario) {
    EXPECT_EQ(f.HoraDesde, 1);
    EXPECT_EQ(f.HoraHasta, gHorasDia);
  }
}

}  // namespace
}  // namespace dialogos_prueba
